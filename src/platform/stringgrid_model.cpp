/*
 * Keeps a StringGrid's cells as a vector of rows of strings, with row 0 and column 0 holding
 * header texts, and shows the rest to Qt views as a table shifted by one: grid cell (col, row) is
 * model index (row - 1, col - 1). Writes go through set. It skips unchanged text, copies row-0
 * writes into the matching column title and, when asked, sends headerDataChanged or dataChanged
 * through notifyCell. Changes of size, insertions, removals and permutations wrap the vector edits
 * in Qt's begin/end or layout signals, so attached views stay in step. Check-box columns turn a
 * cell's text into a check state by comparing it with the column's checked value.
 */
#include "platform/stringgrid_model.h"

#include <algorithm>

namespace platform {

// Builds `rows` rows of `cols` empty strings each; a 1 x 1 grid holds only the corner and gives
// the views a 0 x 0 table.
StringGridModel::StringGridModel(int cols, int rows, QObject *parent)
    : QAbstractTableModel(parent), m_cols(cols),
      m_cells(size_t(rows), std::vector<QString>(size_t(cols)))
{
}

void StringGridModel::notifyCell(int col, int row)
{
    // The corner has neither a model index nor a header section, so there is nothing to report.
    if (row == 0 && col == 0)
        return; // the corner is painted with the headers
    // Grid row 0 holds the column titles: grid column c is horizontal section c - 1, so set(3, 0,
    // ...) reports section 2.
    if (row == 0)
        emit headerDataChanged(Qt::Horizontal, col - 1, col - 1);
    else if (col == 0)
        emit headerDataChanged(Qt::Vertical, row - 1, row - 1);
    else
        emit dataChanged(index(row - 1, col - 1), index(row - 1, col - 1));
}

// Copies the text and forwards it to the moving overload, so the compare, title and notify steps
// exist once.
void StringGridModel::set(int col, int row, const QString &text, bool notify)
{
    set(col, row, QString(text), notify);
}

void StringGridModel::set(int col, int row, QString &&text, bool notify)
{
    QString &cell = m_cells[size_t(row)][size_t(col)];
    // Equal text returns early: no title update and no signal, so rewriting the same value costs
    // the views nothing.
    if (cell == text)
        return;
    cell = std::move(text);
    // The title follows only for columns that have a definition; other row-0 cells change just the
    // header text.
    if (row == 0 && col >= 1 && size_t(col - 1) < columns.size())
        columns[size_t(col - 1)].title = cell;
    if (notify)
        notifyCell(col, row);
}

void StringGridModel::setGridRows(int rows)
{
    const int old = gridRows();
    if (rows > old) {
        // Model rows are grid rows minus one, so growing the grid from 5 to 8 rows inserts model
        // rows 4..6. The vector changes between the begin and end calls, as Qt requires.
        beginInsertRows(QModelIndex(), old - 1, rows - 2);
        m_cells.resize(size_t(rows), std::vector<QString>(size_t(m_cols)));
        endInsertRows();
    } else if (rows < old) {
        // Shrinking from 8 to 5 rows removes model rows 4..6; resize drops the trailing rows.
        beginRemoveRows(QModelIndex(), rows - 1, old - 2);
        m_cells.resize(size_t(rows));
        endRemoveRows();
    }
}

void StringGridModel::setGridCols(int cols)
{
    const int old = m_cols;
    if (cols > old) {
        // The same shift applies to columns; m_cols changes before endInsertColumns because
        // columnCount reads it.
        beginInsertColumns(QModelIndex(), old - 1, cols - 2);
        for (auto &row : m_cells)
            row.resize(size_t(cols));
        m_cols = cols;
        endInsertColumns();
    } else if (cols < old) {
        beginRemoveColumns(QModelIndex(), cols - 1, old - 2);
        for (auto &row : m_cells)
            row.resize(size_t(cols));
        m_cols = cols;
        endRemoveColumns();
    }
}

void StringGridModel::insertGridRow(int index)
{
    // The new row of m_cols empty strings goes before the row now at grid `index`, which is model
    // row index - 1.
    beginInsertRows(QModelIndex(), index - 1, index - 1);
    m_cells.insert(m_cells.begin() + index, std::vector<QString>(size_t(m_cols)));
    endInsertRows();
}

void StringGridModel::removeGridCol(int col)
{
    beginRemoveColumns(QModelIndex(), col - 1, col - 1);
    for (auto &row : m_cells)
        row.erase(row.begin() + col);
    --m_cols;
    endRemoveColumns();
}

void StringGridModel::copyGridRow(int from, int to, bool notify)
{
    if (from == to)
        return;
    // Goes through set, so each cell gets the unchanged-text skip, title copying when `to` is 0,
    // and optional notification.
    for (int col = 0; col < m_cols; ++col)
        set(col, to, at(col, from), notify);
}

void StringGridModel::permuteRows(const std::vector<int> &order)
{
    // The view's current cell and selection stay at their positions: the
    // persistent indexes are deliberately left unchanged.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // The new vector holds the header row first, then the rows in `order`, moved rather than
    // copied; order {3, 1, 2} gives rows 0, 3, 1, 2.
    std::vector<std::vector<QString>> sorted;
    sorted.reserve(m_cells.size());
    sorted.push_back(std::move(m_cells[0]));
    for (int row : order)
        sorted.push_back(std::move(m_cells[size_t(row)]));
    m_cells = std::move(sorted);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

int StringGridModel::rowCount(const QModelIndex &parent) const
{
    // The header row is not a model row: a grid of 5 rows shows 4. A valid parent has no children
    // in a table.
    return parent.isValid() ? 0 : gridRows() - 1;
}

int StringGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_cols - 1;
}

QVariant StringGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const int col = index.column() + 1, row = index.row() + 1;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return at(col, row);
    case Qt::CheckStateRole:
        // Checked only when the text equals valueChecked exactly; any other text, empty included,
        // reads as Unchecked.
        if (isCheckColumn(col))
            return at(col, row) == columns[size_t(col - 1)].valueChecked ? Qt::Checked
                                                                        : Qt::Unchecked;
        return {};
    default:
        return {};
    }
}

bool StringGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid())
        return false;
    const int col = index.column() + 1, row = index.row() + 1;
    // Reports success even when the text was unchanged and set skipped the write.
    if (role == Qt::EditRole) {
        set(col, row, value.toString(), true);
        return true;
    }
    // A check toggle stores the column's checked or unchecked text, so the cell still holds a
    // string.
    if (role == Qt::CheckStateRole && isCheckColumn(col)) {
        const GridColumn &column = columns[size_t(col - 1)];
        const bool checked = value.toInt() == Qt::Checked;
        set(col, row, checked ? column.valueChecked : column.valueUnchecked, true);
        return true;
    }
    return false;
}

QVariant StringGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || section < 0)
        return {};
    // Section s reads grid cell (s + 1, 0); sections past the grid get an empty variant.
    if (orientation == Qt::Horizontal)
        return section + 1 < m_cols ? QVariant(at(section + 1, 0)) : QVariant();
    return section + 1 < gridRows() ? QVariant(at(0, section + 1)) : QVariant();
}

Qt::ItemFlags StringGridModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    // Check columns are user-checkable but never editable, even with `editable` set, so no text
    // editor opens over a check box.
    if (isCheckColumn(index.column() + 1))
        return result | Qt::ItemIsUserCheckable;
    if (editable)
        result |= Qt::ItemIsEditable;
    return result;
}

int compareText(const QString &a, const QString &b)
{
    // UTF-16 units compare like code points once surrogates are lifted above
    // U+E000..U+FFFF; code point order is the byte order of UTF-8.
    const qsizetype n = std::min(a.size(), b.size());
    const QChar *pa = a.constData(), *pb = b.constData();
    for (qsizetype i = 0; i < n; ++i) {
        int ca = pa[i].unicode(), cb = pb[i].unicode();
        if (ca == cb)
            continue;
        // Below 0xD800 raw unit order already matches code points. Otherwise surrogates
        // (0xD800..0xDFFF) move up by 0x2000 and 0xE000..0xFFFF move down by 0x800. For example,
        // U+FF01 becomes 0xF801 and the high surrogate 0xD83D becomes 0xF83D, so the character
        // above U+FFFF sorts after it.
        if (ca >= 0xD800 && cb >= 0xD800) {
            ca = ca >= 0xE000 ? ca - 0x800 : ca + 0x2000;
            cb = cb >= 0xE000 ? cb - 0x800 : cb + 0x2000;
        }
        return ca < cb ? -1 : 1;
    }
    // With an equal common prefix the shorter text sorts first: "ab" before "abc".
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

} // namespace platform
