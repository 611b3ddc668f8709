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
    QString title;         // the row-0 cell of the column
    int width = 64;        // pixels; follows the column when the user resizes it
    bool checkBox = false; // shows its cells as check boxes
    QString valueChecked = QStringLiteral("1");
    QString valueUnchecked = QStringLiteral("0");
    bool operator==(const GridColumn &) const = default;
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

// The switchable behaviour of a grid, in one place so that it can be stored
// and restored with the grid.
struct GridOptions {
    bool gridLines = true;       // lines between the cells
    bool rangeSelect = true;     // a rectangle of cells may be selected, not just one
    bool editing = false;        // cells open an editor (double-click, F2, typing)
    bool colSizing = true;       // the user may drag column widths
    bool dblClickAutoSize = true; // a double-click on a title border fits the column
    bool titleClickSort = false; // a click on a column title sorts the rows
    bool operator==(const GridOptions &) const = default;
};

class StringGrid : public QTableView {
    Q_OBJECT
public:
    explicit StringGrid(const QString &name = QString(), QWidget *parent = nullptr);
    ~StringGrid() override;

    // --- cells and shape (default 5 columns x 5 rows) ---
    // Reading or writing outside the grid throws GridError. Writing a row-0
    // cell of a defined column changes that column's title.
    QString cell(int col, int row) const;
    // The cell's own text, without a copy: for loops reading many cells. The
    // reference holds until the grid next changes.
    const QString &cellRef(int col, int row) const;
    void setCell(int col, int row, QString text); // a temporary text moves in
    int rowCount() const;
    int colCount() const;
    // Growing adds empty cells, shrinking drops them. A count below 1 is
    // refused with GridError (the fixed row and column always stay).
    void setRowCount(int rows);
    // Refused with GridError "Use Columns property to add/remove columns"
    // when the grid has column definitions and `cols` differs from the count.
    void setColCount(int cols);
    // Whole rows: copies every cell of row `from` into row `to`.
    void copyRow(int from, int to);
    // Inserts an empty row at `index` (1 .. rowCount(); rowCount() appends)
    // and reports it through OnColRowInserted(false, index, index).
    void insertRow(int index);
    // Many writes at once: between beginUpdate and endUpdate the grid is not
    // repainted; endUpdate repaints it once. Calls nest.
    void beginUpdate();
    void endUpdate();

    // --- column definitions ---
    void setColumns(const std::vector<GridColumn> &columns); // colCount := size + 1
    const std::vector<GridColumn> &columns() const;
    void addColumn(const GridColumn &column);
    void deleteColumn(int index); // index into columns()
    // Drops the columns from index on, cells included, and appends these: what
    // deleteColumn and addColumn column by column do, in one pass over the rows.
    void replaceColumnsFrom(int index, const std::vector<GridColumn> &columns);
    void clearColumns();          // keeps the column count, drops the definitions
    void setColumnTitle(int index, const QString &title);
    void setColWidth(int col, int width); // col 0 = the fixed column
    int colWidth(int col) const;
    void setDefaultRowHeight(int height); // every row, the title row included
    int defaultRowHeight() const;

    // --- options ---
    GridOptions options() const;
    void setOptions(const GridOptions &options);
    void setEditingEnabled(bool enabled);
    bool editingEnabled() const;
    void setTitleClickSort(bool enabled);
    bool titleClickSort() const;
    void setGridLineColour(const QColor &colour); // silver until set
    QColor gridLineColour() const;

    // --- current cell and selection ---
    // The current cell is never a fixed cell while the grid has non-fixed
    // cells; without any, its coordinate in that direction reads 0.
    int currentCol() const;
    int currentRow() const;
    // Moves to a non-fixed cell (GridError otherwise), asking OnSelectCell
    // first; the selection becomes that cell alone.
    void setCurrentCell(int col, int row);
    GridRect selection() const; // the current cell alone when nothing wider is selected
    // Selects the rectangle (non-fixed cells, GridError otherwise) and makes
    // its top-left cell the current one.
    void setSelection(const GridRect &rect);

    // --- sorting ---
    // Sorts rows 1.. by `col` through OnCompareCells (text order when unbound);
    // rows move whole, column 0 included; equal rows keep their order. The
    // current cell and the selection stay where they are on screen.
    void sortByColumn(int col, SortOrder order);
    SortOrder sortOrder() const;
    int sortColumn() const; // -1 before the first sort
    // A title click: sorts by the column, ascending on the first click of a
    // column and alternating on each further click of the same column;
    // clicking another column starts ascending again.
    void titleClick(int col);

    // --- events (each runs inside the handler guard) ---
    // Compares cell (aCol, aRow) with (bCol, bRow): result < 0, 0, > 0. The
    // handler reads sortOrder() (already the new order) and negates itself.
    std::function<void(QObject *sender, int aCol, int aRow, int bCol, int bRow, int &result)>
        OnCompareCells;
    // Called before a cell is drawn (row 0 and column 0 included). A painting
    // error is shown once, then again only after the user acts on the grid.
    std::function<void(QObject *sender, int col, int row, CellStyle &style)> OnPrepareCanvas;
    // Called when editing of a cell starts (editor == nullptr on entry). A
    // widget returned instead is placed over the cell and shown; the grid
    // hides it (and gives it back to its own parent) when the current cell
    // changes, on Escape or Enter in it, or when the grid scrolls.
    std::function<void(QObject *sender, int col, int row, QWidget *&editor)> OnSelectEditor;
    // The selection changed (selection() already reads the new one).
    std::function<void(QObject *sender, int col, int row)> OnSelection;
    // Key pressed in the grid (a Qt::Key code); setting key to 0 consumes it.
    std::function<void(QObject *sender, int &key, Qt::KeyboardModifiers shift)> OnKeyDown;
    // x, y in the grid's own coordinates.
    std::function<void(QObject *sender, Qt::KeyboardModifiers shift, int x, int y)> OnMouseMove;
    std::function<void(QObject *sender, bool isColumn, int fromIndex, int toIndex)>
        OnColRowInserted;
    std::function<void(QObject *sender)> OnDblClick;
    // Asked before the current cell moves; canSelect = false refuses the move.
    std::function<void(QObject *sender, int col, int row, bool &canSelect)> OnSelectCell;

    // The rectangle of cell (col, row) in viewport coordinates; fixed cells
    // give their header section, at negative coordinates.
    QRect cellRect(int col, int row) const;
    // The style a cell is drawn with: the defaults, then OnPrepareCanvas.
    CellStyle cellStyle(int col, int row) const;
    // The widget shown as the cell editor by OnSelectEditor, if showing.
    QWidget *customEditor() const;

    using QTableView::edit;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class StringGridDelegate;
    friend class StringGridHeader;
    void checkCell(int col, int row) const;
    void putColumns(int first, const std::vector<GridColumn> &columns);
    void ensureCurrent();
    bool askSelectCell(const QModelIndex &index);
    void reportSelection();
    void hideCustomEditor();
    void applyOptions();
    void toggleCheck(int col, int row);
    CellStyle paintStyle(int col, int row) const; // cellStyle, errors reported once
    template <class F> void batched(F &&f);
    template <class F> void quietly(F &&f);

    std::unique_ptr<StringGridModel> m_model;
    struct Private;
    std::unique_ptr<Private> d;
};

// Holds a grid's repainting while a command writes many cells: the grid
// repaints once when the object goes, however the command ends.
class GridUpdate {
public:
    explicit GridUpdate(StringGrid *grid) : m_grid(grid) { m_grid->beginUpdate(); }
    ~GridUpdate() { m_grid->endUpdate(); }
    GridUpdate(const GridUpdate &) = delete;
    GridUpdate &operator=(const GridUpdate &) = delete;

private:
    StringGrid *m_grid;
};

} // namespace platform
