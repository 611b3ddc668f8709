#pragma once

#include <QColor>
#include <QFont>
#include <QTableView>
#include <functional>
#include <memory>
#include <vector>

// A string grid: a table of texts addressed (column, row), whose row 0 and
// column 0 are fixed cells shown as the column titles and the row headers
// (the corner cell included). Quick with 10,000 rows by 28 columns.
namespace platform {

class StringGridModel;

enum class SortOrder { Ascending, Descending };

// A column definition. A grid with definitions has one column per definition
// plus the fixed column 0, and refuses any other change of its column count.
struct GridColumn {
    QString title;
    int width = 64;
    bool checkBox = false; // shows its cells as check boxes
    QString valueChecked = QStringLiteral("1");
    QString valueUnchecked = QStringLiteral("0");
};

// The look of one cell, as the painting callback may change it. Invalid
// colours mean the grid's own.
struct CellStyle {
    QFont font;
    QColor textColour;
    QColor background;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
};

// The selection: one rectangle of cells, in grid coordinates.
struct GridRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const GridRect &) const = default;
};

class StringGrid : public QTableView {
    Q_OBJECT
public:
    explicit StringGrid(const QString &name = QString(), QWidget *parent = nullptr);
    ~StringGrid() override;

    // --- cells and shape (default 5 columns x 5 rows) ---
    // Reading or writing outside the grid throws GridError.
    QString cell(int col, int row) const;
    void setCell(int col, int row, const QString &text);
    int rowCount() const;
    int colCount() const;
    // Growing adds empty cells, shrinking drops them. A count below 1 is
    // refused with GridError (the fixed row and column always stay).
    void setRowCount(int rows);
    // Refused with GridError "Use Columns property to add/remove columns"
    // when the grid has column definitions.
    void setColCount(int cols);
    // Whole rows: copies every cell of row `from` into row `to`.
    void copyRow(int from, int to);
    // Inserts an empty row at `index` and reports it through OnColRowInserted.
    void insertRow(int index);

    // --- column definitions ---
    void setColumns(const std::vector<GridColumn> &columns); // colCount := size + 1
    const std::vector<GridColumn> &columns() const;
    void addColumn(const GridColumn &column);
    void deleteColumn(int index); // index into columns()
    void clearColumns();          // keeps the column count, drops the definitions
    void setColumnTitle(int index, const QString &title);
    void setColWidth(int col, int width); // col 0 = the fixed column
    int colWidth(int col) const;

    // --- options ---
    void setEditingEnabled(bool enabled);
    bool editingEnabled() const;
    void setTitleClickSort(bool enabled);
    bool titleClickSort() const;
    void setGridLineColour(const QColor &colour);

    // --- current cell and selection ---
    int currentCol() const;
    int currentRow() const;
    void setCurrentCell(int col, int row);
    GridRect selection() const; // the current cell alone when nothing wider is selected
    void setSelection(const GridRect &rect);

    // --- sorting ---
    // Sorts rows 1.. by `col` through OnCompareCells (text order when unbound);
    // rows move whole, column 0 included.
    void sortByColumn(int col, SortOrder order);
    SortOrder sortOrder() const;
    // A title click: sorts by the column, alternating ascending and descending.
    void titleClick(int col);

    // --- events ---
    std::function<void(QObject *sender, int aCol, int aRow, int bCol, int bRow, int &result)>
        OnCompareCells;
    // Called before a cell is drawn (row 0 and column 0 included).
    std::function<void(QObject *sender, int col, int row, CellStyle &style)> OnPrepareCanvas;
    // Called when editing of a cell starts; the handler may return a widget of
    // its own (placed over the cell by the handler or by the grid) instead of
    // the ordinary text editor (editor == nullptr on entry).
    std::function<void(QObject *sender, int col, int row, QWidget *&editor)> OnSelectEditor;
    std::function<void(QObject *sender, int col, int row)> OnSelection;
    // Key pressed in the grid; setting key to 0 consumes it.
    std::function<void(QObject *sender, int &key, Qt::KeyboardModifiers shift)> OnKeyDown;
    std::function<void(QObject *sender, Qt::KeyboardModifiers shift, int x, int y)> OnMouseMove;
    std::function<void(QObject *sender, bool isColumn, int fromIndex, int toIndex)>
        OnColRowInserted;
    std::function<void(QObject *sender)> OnDblClick;
    std::function<void(QObject *sender, int col, int row, bool &canSelect)> OnSelectCell;

    // The rectangle of cell (col, row) in viewport coordinates.
    QRect cellRect(int col, int row) const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    std::unique_ptr<StringGridModel> m_model;
    // (the implementation adds what it needs)
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace platform
