#pragma once

#include "platform/stringgrid.h"

#include <QAbstractTableModel>
#include <QString>
#include <vector>

// The cells of a StringGrid, with its column definitions. Grid cell
// (col, row) is model index (row - 1, col - 1): row 0 and column 0 are the
// header texts. Cells are plain rows of strings, no object per cell.
namespace platform {

class StringGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    StringGridModel(int cols, int rows, QObject *parent = nullptr);

    int gridCols() const { return m_cols; }
    int gridRows() const { return int(m_cells.size()); }
    bool contains(int col, int row) const
    {
        return col >= 0 && row >= 0 && col < m_cols && row < gridRows();
    }
    const QString &at(int col, int row) const { return m_cells[size_t(row)][size_t(col)]; }
    // Writes a cell; `notify` tells the views (left out in bulk fills).
    void set(int col, int row, QString text, bool notify);
    // Tells the views that the titles of grid columns first..last changed.
    void titlesChanged(int first, int last)
    {
        emit headerDataChanged(Qt::Horizontal, first - 1, last - 1);
    }
    void setGridRows(int rows);
    void setGridCols(int cols);
    void insertGridRow(int index);
    void removeGridCol(int col);
    // Drops the definitions from `index` on with their cells and appends
    // `added` with empty cells: what setGridCols to index + 1, the new
    // definitions, then setGridCols to the new count do, the views told the
    // same, with each row cut and regrown in one pass.
    void replaceColumnsFrom(int index, const std::vector<GridColumn> &added);
    void copyGridRow(int from, int to, bool notify);
    // Row order := rows[0], rows[order[0]], rows[order[1]], ... (order holds
    // every row from 1 once). Indexes keep their positions.
    void permuteRows(const std::vector<int> &order);

    std::vector<GridColumn> columns;
    bool editable = false;
    bool isCheckColumn(int col) const
    {
        return col >= 1 && size_t(col - 1) < columns.size() && columns[size_t(col - 1)].checkBox;
    }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    void notifyCell(int col, int row);
    int m_cols;
    std::vector<std::vector<QString>> m_cells; // [row][col]
};

// Text order by code point (the byte order of the UTF-8 texts), case-sensitive.
int compareText(const QString &a, const QString &b);

} // namespace platform
