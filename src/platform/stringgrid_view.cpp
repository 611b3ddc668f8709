// StringGrid: current cell, selection, sorting and the style of a cell.
#include "platform/core/errors.h"
#include "platform/guard.h"
#include "platform/stringgrid.h"
#include "platform/stringgrid_model.h"
#include "platform/stringgrid_paint.h"
#include "platform/stringgrid_private.h"
#include "platform/ui.h"

#include <QTimer>

#include <algorithm>
#include <climits>
#include <numeric>

namespace platform {

// --- current cell and selection ---

int StringGrid::currentCol() const
{
    const QModelIndex current = currentIndex();
    // Returns 0 without a current index; 0 is also the number of the fixed column.
    return current.isValid() ? current.column() + 1 : 0;
}

int StringGrid::currentRow() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() + 1 : 0;
}

void StringGrid::ensureCurrent()
{
    // After a change leaves no current cell, body cell (1, 1) becomes current without being
    // selected; a grid with no body cells stays without one.
    if (!currentIndex().isValid() && m_model->rowCount() > 0 && m_model->columnCount() > 0)
        selectionModel()->setCurrentIndex(m_model->index(0, 0), QItemSelectionModel::NoUpdate);
}

void StringGrid::setCurrentCell(int col, int row)
{
    checkCell(col, row);
    // Fixed cells pass the range check but cannot be current, so they throw GridError here.
    if (col == 0 || row == 0)
        throw GridError(stringgrid_detail::cellText(col, row).toStdString());
    const QModelIndex index = m_model->index(row - 1, col - 1);
    // Nothing changes, and no event fires, for the same cell or when OnSelectCell refuses.
    if (index == currentIndex() || !askSelectCell(index))
        return;
    // Inside batched, currentChanged does not report; OnSelection fires once after the move.
    batched([&] {
        hideCustomEditor();
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    });
    scrollTo(index);
}

GridRect StringGrid::selection() const
{
    const int col = currentCol(), row = currentRow();
    const GridRect current{col, row, col, row};
    const QItemSelection selected = selectionModel()->selection();
    if (selected.isEmpty())
        return current;
    // Starts at the extremes so the first range sets the box; model ranges at cols 1..2, row 0 and
    // col 4, row 3 give grid box left 2, top 1, right 5, bottom 4.
    GridRect box{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (const QItemSelectionRange &range : selected) {
        box.left = std::min(box.left, range.left() + 1);
        box.top = std::min(box.top, range.top() + 1);
        box.right = std::max(box.right, range.right() + 1);
        box.bottom = std::max(box.bottom, range.bottom() + 1);
    }
    // A one-cell box gives the current cell instead, like an empty selection.
    return box.left == box.right && box.top == box.bottom ? current : box;
}

void StringGrid::setSelection(const GridRect &rect)
{
    checkCell(rect.left, rect.top);
    checkCell(rect.right, rect.bottom);
    // Fixed cells and reversed corners are refused; the error names the top-left corner.
    if (rect.left < 1 || rect.top < 1 || rect.right < rect.left || rect.bottom < rect.top)
        throw GridError(stringgrid_detail::cellText(rect.left, rect.top).toStdString());
    const QModelIndex topLeft = m_model->index(rect.top - 1, rect.left - 1);
    const QModelIndex bottomRight = m_model->index(rect.bottom - 1, rect.right - 1);
    batched([&] {
        hideCustomEditor();
        // The current cell moves first without touching the selection; the select call then
        // replaces the whole selection with the rectangle.
        selectionModel()->setCurrentIndex(topLeft, QItemSelectionModel::NoUpdate);
        selectionModel()->select(QItemSelection(topLeft, bottomRight),
                                 QItemSelectionModel::ClearAndSelect);
    });
}

bool StringGrid::askSelectCell(const QModelIndex &index)
{
    if (!OnSelectCell)
        return true;
    bool canSelect = true;
    // A false result from guarded also refuses the move.
    if (!guarded([&] { OnSelectCell(this, index.column() + 1, index.row() + 1, canSelect); }))
        return false;
    return canSelect;
}

void StringGrid::reportSelection()
{
    // batched reports once its counter drops; quietly records the selection without any event.
    if (d->batch > 0 || d->quiet > 0)
        return;
    const GridRect now = selection();
    // Only a change of the selection rectangle fires OnSelection; moving a single current cell
    // counts as one.
    if (now == d->lastReported)
        return;
    d->lastReported = now;
    if (OnSelection)
        guarded([&] { OnSelection(this, currentCol(), currentRow()); });
}

void StringGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    // The custom editor goes away once the current cell leaves the cell it was shown for.
    if (d->editor && d->editorIndex != current)
        hideCustomEditor();
    reportSelection();
}

// --- sorting ---

void StringGrid::sortByColumn(int col, SortOrder order)
{
    checkCell(col, 0);
    d->sortOrder = order;
    d->sortColumn = col;
    // The rows are ordered as a permutation first: the comparison reads the
    // cells unchanged, and a comparison that throws leaves them untouched.
    std::vector<int> rows(size_t(rowCount() - 1));
    // Numbers the body rows from 1: with 4 grid rows, {1, 2, 3}.
    std::iota(rows.begin(), rows.end(), 1);
    if (OnCompareCells) {
        const auto compare = OnCompareCells; // a handler may rebind the event
        // The stable sort keeps equal rows in their present order. The handler alone decides the
        // direction; it can read d->sortOrder through sortOrder().
        std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
            int result = 0;
            compare(this, col, a, col, b, result);
            return result < 0;
        });
    } else {
        const bool descending = d->sortOrder == SortOrder::Descending;
        std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
            const int result = compareText(m_model->at(col, a), m_model->at(col, b));
            // Descending flips the comparison rather than reversing the result, so equal rows keep
            // their order in both directions.
            return descending ? result > 0 : result < 0;
        });
    }
    // Inside quietly, the editor is hidden, a current cell is ensured and the resulting selection
    // is taken without an event.
    quietly([&] { m_model->permuteRows(rows); });
    // The row header reads its texts from the model, so it is repainted along with the body.
    d->rowHeader->viewport()->update();
    viewport()->update();
}

SortOrder StringGrid::sortOrder() const { return d->sortOrder; }
int StringGrid::sortColumn() const { return d->sortColumn; }

void StringGrid::titleClick(int col)
{
    // Clicking column 2 sorts ascending, again descending, again ascending; clicking another
    // column starts ascending.
    const bool again = col == d->sortColumn && d->sortOrder == SortOrder::Ascending;
    sortByColumn(col, again ? SortOrder::Descending : SortOrder::Ascending);
}

// --- painting ---

CellStyle StringGrid::cellStyle(int col, int row) const
{
    CellStyle style;
    style.font = font();
    // Defaults before the handler: headers centred, body cells left-aligned and vertically
    // centred.
    style.alignment = col == 0 || row == 0 ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter;
    if (OnPrepareCanvas)
        OnPrepareCanvas(const_cast<StringGrid *>(this), col, row, style);
    return style;
}

CellStyle StringGrid::paintStyle(int col, int row) const
{
    // An exception must not leave the paint path, so any error from OnPrepareCanvas falls back to
    // the default style.
    try {
        return cellStyle(col, row);
    } catch (...) {
        // Shown once, after the paint: a box opened now would repaint the
        // grid and fail again. It shows again once the user acts on the grid.
        if (!d->paintErrorShown) {
            d->paintErrorShown = true;
            const QString message = currentErrorText();
            // The message is captured by value because the box opens after this paint has
            // returned.
            QTimer::singleShot(0, this, [message] { ui().showError(message); });
        }
        // The same defaults cellStyle sets before the handler runs.
        CellStyle style;
        style.font = font();
        style.alignment =
            col == 0 || row == 0 ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter;
        return style;
    }
}

QRect StringGrid::cellRect(int col, int row) const
{
    checkCell(col, row);
    // Fixed cells lie left of or above the viewport, so their offset is minus the header's size: a
    // row header 64 pixels wide gives x = -64.
    const int x = col == 0 ? -d->rowHeader->width() : columnViewportPosition(col - 1);
    const int w = col == 0 ? d->rowHeader->width() : columnWidth(col - 1);
    const int y = row == 0 ? -d->columnHeader->height() : rowViewportPosition(row - 1);
    const int h = row == 0 ? d->columnHeader->height() : rowHeight(row - 1);
    return QRect(x, y, w, h);
}

void StringGrid::toggleCheck(int col, int row)
{
    // Expects a check column. Any text other than valueChecked counts as unchecked and becomes
    // valueChecked.
    const GridColumn &column = m_model->columns[size_t(col - 1)];
    const bool checked = m_model->at(col, row) == column.valueChecked;
    setCell(col, row, checked ? column.valueUnchecked : column.valueChecked);
    if (!isVisible())
        return;
    // Repaints only the toggled cell's rectangle, and only while the grid is visible.
    viewport()->update(visualRect(m_model->index(row - 1, col - 1)));
}

} // namespace platform
