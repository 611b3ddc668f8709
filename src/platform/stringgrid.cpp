// StringGrid: construction, cells and shape, column definitions, options.
#include "platform/stringgrid.h"

#include "platform/colour.h"
#include "platform/core/errors.h"
#include "platform/guard.h"
#include "platform/stringgrid_model.h"
#include "platform/stringgrid_paint.h"
#include "platform/stringgrid_private.h"

#include <QScrollBar>

#include <utility>

namespace platform {

// Member order matters: m_model and d are built before the body runs, and the model starts 5 by 5
// because the counts include the fixed row 0 and column 0. Both headers and the delegate are given
// the grid as their QObject parent, so Qt deletes them with it.
StringGrid::StringGrid(const QString &name, QWidget *parent)
    : QTableView(parent), m_model(std::make_unique<StringGridModel>(5, 5)),
      d(std::make_unique<Private>())
{
    setObjectName(name);
    d->columnHeader = new StringGridHeader(Qt::Horizontal, this);
    d->rowHeader = new StringGridHeader(Qt::Vertical, this);
    setHorizontalHeader(d->columnHeader);
    setVerticalHeader(d->rowHeader);
    // This must come before selectionModel() is used below. setModel replaces the selection model,
    // so a connection made earlier would sit on the discarded one.
    setModel(m_model.get());
    setItemDelegate(new StringGridDelegate(this));
    setShowGrid(false); // the delegate draws the lines, in the grid's own colour
    setSelectionBehavior(SelectItems);
    setHorizontalScrollMode(ScrollPerPixel);
    setVerticalScrollMode(ScrollPerPixel);
    setWordWrap(false);
    setTabKeyNavigation(false); // Tab leaves the grid for the next control
    setMouseTracking(true);
    viewport()->setMouseTracking(true);

    // Header clicks select nothing; a title click may sort instead.
    for (QHeaderView *header : {static_cast<QHeaderView *>(d->columnHeader),
                                static_cast<QHeaderView *>(d->rowHeader)}) {
        // QTableView links header presses and drags to its row and column selection, and
        // setHorizontalHeader/setVerticalHeader have just made those links. Dropping every
        // connection from these two signals to the grid stops a header press from selecting a
        // whole row or column.
        disconnect(header, &QHeaderView::sectionPressed, this, nullptr);
        disconnect(header, &QHeaderView::sectionEntered, this, nullptr);
        header->setHighlightSections(false);
        // Allows sections to shrink to 1 pixel, so a width from a column definition is not raised
        // to Qt's default minimum.
        header->setMinimumSectionSize(1);
    }
    d->columnHeader->setSectionsClickable(true);
    d->columnHeader->setDefaultSectionSize(64);
    d->rowHeader->setSectionResizeMode(QHeaderView::Fixed);
    // One height serves the data rows (the row header's default section size) and the title row
    // (the column header's fixed height).
    d->rowHeader->setDefaultSectionSize(d->rowHeight);
    d->columnHeader->setFixedHeight(d->rowHeight);
    d->rowHeader->setFixedWidth(d->fixedColWidth);
    // Header sections count only non-fixed columns, so section s is grid column s + 1. The option
    // is read at click time, which is why setTitleClickSort needs no applyOptions.
    connect(d->columnHeader, &QHeaderView::sectionClicked, this, [this](int section) {
        if (d->options.titleClickSort)
            guarded([&] { titleClick(section + 1); });
    });
    connect(d->columnHeader, &QHeaderView::sectionResized, this,
            [this](int section, int, int size) {
                // Definition i is grid column i + 1, which is section i. The bound skips sections
                // of a grid without definitions, so a user drag (or resizeSection in setColWidth
                // and putColumns) is copied into the definition's width.
                if (size_t(section) < m_model->columns.size())
                    m_model->columns[size_t(section)].width = size;
            });
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { reportSelection(); });
    const auto hide = [this] { hideCustomEditor(); };
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, hide);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, hide);

    // The view's corner button is taken as a direct child button. The event filter then paints it
    // as cell (0, 0) and handles its clicks.
    d->corner = findChild<QAbstractButton *>(QString(), Qt::FindDirectChildrenOnly);
    if (d->corner)
        d->corner->installEventFilter(this);

    // Brings the selection mode, edit triggers and header resizing into line with the default
    // GridOptions.
    applyOptions();
    quietly([] {});
}

// The borrowed editor is a child of the viewport while it shows. Without this it would be deleted
// along with the viewport's children instead of going back to its window.
StringGrid::~StringGrid()
{
    // A window's own widget borrowed as an editor goes back to its window.
    hideCustomEditor();
}

// --- cells and shape ---

void StringGrid::checkCell(int col, int row) const
{
    // Every read and write goes through this test, so a bad coordinate throws GridError naming the
    // cell and never reaches the model.
    if (!m_model->contains(col, row))
        throw GridError(stringgrid_detail::cellText(col, row).toStdString());
}

QString StringGrid::cell(int col, int row) const
{
    // Returns a copy made from cellRef, so it has the same check.
    return cellRef(col, row);
}

const QString &StringGrid::cellRef(int col, int row) const
{
    checkCell(col, row);
    return m_model->at(col, row);
}

void StringGrid::setCell(int col, int row, QString text)
{
    checkCell(col, row);
    // Hidden or locked grids are painted afresh later: no signal per cell.
    m_model->set(col, row, std::move(text), d->updateLock == 0 && isVisible());
    // The corner cell is drawn by the event filter on the corner button and not by a header
    // section, so a new (0, 0) text needs its own repaint.
    if (row == 0 && col == 0 && d->corner)
        d->corner->update();
}

int StringGrid::rowCount() const { return m_model->gridRows(); }
int StringGrid::colCount() const { return m_model->gridCols(); }

void StringGrid::setRowCount(int rows)
{
    // The count includes the fixed row, so setRowCount(1) leaves only the titles.
    if (rows < 1)
        throw GridError(QStringLiteral("Invalid grid row count: %1").arg(rows).toStdString());
    if (rows != rowCount())
        quietly([&] { m_model->setGridRows(rows); });
}

void StringGrid::setColCount(int cols)
{
    // The equal-count test comes first, so setting the current count on a grid with definitions
    // succeeds silently.
    if (cols == colCount())
        return;
    if (!m_model->columns.empty())
        throw GridError("Use Columns property to add/remove columns");
    if (cols < 1)
        throw GridError(QStringLiteral("Invalid grid column count: %1").arg(cols).toStdString());
    quietly([&] { m_model->setGridCols(cols); });
}

void StringGrid::copyRow(int from, int to)
{
    // Checking column 0 of each row proves that both rows exist. Repaints are held under the same
    // rule as setCell.
    checkCell(0, from);
    checkCell(0, to);
    m_model->copyGridRow(from, to, d->updateLock == 0 && isVisible());
}

void StringGrid::insertRow(int index)
{
    // Row 0 is the fixed row and cannot be displaced. Passing index == rowCount() appends: with 5
    // rows, index 5 makes row 5 the new last row.
    if (index < 1 || index > rowCount())
        throw GridError(
            QStringLiteral("Grid index out of range: row %1").arg(index).toStdString());
    quietly([&] { m_model->insertGridRow(index); });
    if (OnColRowInserted)
        guarded([&] { OnColRowInserted(this, false, index, index); });
}

void StringGrid::beginUpdate() { ++d->updateLock; }

void StringGrid::endUpdate()
{
    // An endUpdate without a matching beginUpdate is ignored. Only the call that brings the lock
    // from 1 to 0 repaints, so begin, begin, end leaves the lock at 1 with no repaint, and the
    // second end repaints.
    if (d->updateLock == 0 || --d->updateLock > 0)
        return;
    viewport()->update();
    d->columnHeader->viewport()->update();
    d->rowHeader->viewport()->update();
    if (d->corner)
        d->corner->update();
}

// --- column definitions ---

void StringGrid::setColumns(const std::vector<GridColumn> &columns)
{
    quietly([&] {
        m_model->columns = columns;
        // There is one grid column per definition plus column 0, so 3 definitions give colCount 4.
        // The cells must exist before putColumns writes their titles.
        m_model->setGridCols(int(columns.size()) + 1);
        putColumns(1, columns);
    });
    viewport()->update();
}

// Titles and widths of `columns`, from grid column `first` on. A file may
// define hundreds of thousands: the header hears of the titles once, and
// takes the widths with its repainting off, since each repainting resize
// measures the header anew.
void StringGrid::putColumns(int first, const std::vector<GridColumn> &columns)
{
    if (columns.empty())
        return;
    for (size_t i = 0; i < columns.size(); ++i)
        m_model->set(first + int(i), 0, columns[i].title, false);
    // One notice covers the whole range: first 1 with 3 columns gives 1..3.
    m_model->titlesChanged(first, first + int(columns.size()) - 1);
    QHeaderView &header = *d->columnHeader;
    const bool updates = header.updatesEnabled();
    header.setUpdatesEnabled(false);
    for (size_t i = 0; i < columns.size(); ++i)
        header.resizeSection(first - 1 + int(i), columns[i].width);
    // Restores the earlier state rather than forcing updates on, so a caller that had them off
    // keeps them off.
    header.setUpdatesEnabled(updates);
}

const std::vector<GridColumn> &StringGrid::columns() const { return m_model->columns; }

void StringGrid::addColumn(const GridColumn &column)
{
    quietly([&] {
        m_model->columns.push_back(column);
        // The old count is the new column's index. With colCount 4, the new column is 4 and its
        // header section is 3, which exists only after setGridCols.
        const int col = colCount();
        m_model->setGridCols(col + 1);
        m_model->set(col, 0, column.title, true);
        d->columnHeader->resizeSection(col - 1, column.width);
    });
}

void StringGrid::deleteColumn(int index)
{
    if (index < 0 || size_t(index) >= m_model->columns.size())
        throw GridError(
            QStringLiteral("Grid index out of range: column %1").arg(index).toStdString());
    quietly([&] {
        m_model->columns.erase(m_model->columns.begin() + index);
        // Definition index is grid column index + 1.
        m_model->removeGridCol(index + 1);
    });
}

void StringGrid::replaceColumnsFrom(int index, const std::vector<GridColumn> &columns)
{
    // An index equal to the definition count drops nothing and only appends.
    if (index < 0 || size_t(index) > m_model->columns.size())
        throw GridError(
            QStringLiteral("Grid index out of range: column %1").arg(index).toStdString());
    quietly([&] {
        m_model->replaceColumnsFrom(index, columns);
        putColumns(index + 1, columns);
    });
}

void StringGrid::clearColumns()
{
    // The cells, titles and column count stay as they are. With no definitions left, setColCount
    // may change the count again.
    m_model->columns.clear();
    viewport()->update();
}

void StringGrid::setColumnTitle(int index, const QString &title)
{
    if (index < 0 || size_t(index) >= m_model->columns.size())
        throw GridError(
            QStringLiteral("Grid index out of range: column %1").arg(index).toStdString());
    // Notifies at once, whatever the update lock or visibility.
    m_model->set(index + 1, 0, title, true);
}

void StringGrid::setColWidth(int col, int width)
{
    checkCell(col, 0);
    // Column 0 is the row header's fixed width, kept in d so colWidth can read it back. Any other
    // column is its header section, whose resize also reaches the definition through the
    // sectionResized handler.
    if (col == 0) {
        d->fixedColWidth = width;
        d->rowHeader->setFixedWidth(width);
    } else {
        d->columnHeader->resizeSection(col - 1, width);
    }
}

int StringGrid::colWidth(int col) const
{
    checkCell(col, 0);
    return col == 0 ? d->fixedColWidth : d->columnHeader->sectionSize(col - 1);
}

void StringGrid::setDefaultRowHeight(int height)
{
    d->rowHeight = height;
    d->rowHeader->setDefaultSectionSize(height);
    d->columnHeader->setFixedHeight(height);
}

int StringGrid::defaultRowHeight() const { return d->rowHeight; }

// --- options ---

GridOptions StringGrid::options() const { return d->options; }

void StringGrid::setOptions(const GridOptions &options)
{
    d->options = options;
    applyOptions();
}

void StringGrid::applyOptions()
{
    const GridOptions &o = d->options;
    // ContiguousSelection allows one rectangle, which is what GridRect can describe.
    setSelectionMode(o.rangeSelect ? ContiguousSelection : SingleSelection);
    // The triggers are double-click, the edit key (F2) and typing.
    setEditTriggers(o.editing ? EditTriggers(DoubleClicked | EditKeyPressed | AnyKeyPressed)
                              : EditTriggers(NoEditTriggers));
    // The model's flag feeds the ItemIsEditable test in edit().
    m_model->editable = o.editing;
    d->columnHeader->setSectionResizeMode(o.colSizing ? QHeaderView::Interactive
                                                      : QHeaderView::Fixed);
    // Qt allows the same connection twice. Disconnecting first keeps repeated applyOptions calls
    // from fitting the column once per call.
    disconnect(d->columnHeader, &QHeaderView::sectionHandleDoubleClicked, this, nullptr);
    if (o.dblClickAutoSize)
        connect(d->columnHeader, &QHeaderView::sectionHandleDoubleClicked, this,
                &QTableView::resizeColumnToContents);
    viewport()->update();
}

void StringGrid::setEditingEnabled(bool enabled)
{
    d->options.editing = enabled;
    applyOptions();
}

bool StringGrid::editingEnabled() const { return d->options.editing; }

void StringGrid::setTitleClickSort(bool enabled) { d->options.titleClickSort = enabled; }
bool StringGrid::titleClickSort() const { return d->options.titleClickSort; }

void StringGrid::setGridLineColour(const QColor &colour)
{
    d->gridLine = colour;
    // The delegate draws the lines in this colour, so the cells must repaint.
    viewport()->update();
}

QColor StringGrid::gridLineColour() const { return d->gridLine; }

} // namespace platform
