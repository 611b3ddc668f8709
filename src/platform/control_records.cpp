/*
 * Turns controls into records of the component stream and records back into controls. Writing goes
 * through ControlWriter, which appends property by property to the caller's string and lays out a
 * grid's cells column by column in one reserved block. Reading has two steps. checkRecord collects
 * a record's properties in one walk, refuses wrong kinds, sizes or cells by throwing Error, and
 * for a grid notes where each column's cells start. checkRecordsTogether judges the file's records
 * as a whole, and only then does applyRecord change the control, with its signals blocked. A
 * CheckedRecord carries the check's findings into the apply step and holds a view, so the record's
 * bytes must outlive it.
 */
#include "platform/control_records.h"

#include "platform/controls.h"
#include "platform/core/errors.h"
#include "platform/core/record_writer.h"
#include "platform/stringgrid.h"
#include "platform/utf8.h"

#include <QLineEdit>
#include <QSignalBlocker>
#include <QStringList>
#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>

namespace platform {

namespace {

using stream::ListCursor;
using stream::PropertyCursor;
using stream::RecordView;
using stream::RecordWriter;
using stream::ValueKind;
using stream::ValueView;

// The limits shared with the header, held as 64-bit values so they compare directly with the
// 64-bit integers read from records.
constexpr std::int64_t maxCount = kMaxGridCount;
constexpr std::int64_t maxCells = kMaxGridCells;
// What a record leaves out: a grid of 5 x 5, and the column width that ControlWriter::columns
// omits when writing.
constexpr int defaultGridSize = 5;
constexpr int defaultColumnWidth = 64;

// The length is passed along, so the view needs no terminating zero.
QString q(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

// --- writing ---

std::size_t utf8Size(const QString &text)
{
    // Must count exactly the bytes putText writes, because cells() reserves its block from these
    // sizes. An ASCII text takes one byte per UTF-16 unit; any other text is measured by encoding
    // it.
    return isAscii(text) ? std::size_t(text.size()) : std::size_t(text.toUtf8().size());
}

// A text's head and UTF-8 bytes at `to`, as RecordWriter::text writes them.
char *putText(char *to, const QString &text)
{
    // In an ASCII text each UTF-16 unit is below 128 and is its own UTF-8 byte, so the units are
    // copied as bytes without building a QByteArray.
    if (isAscii(text)) {
        to = RecordWriter::putTextHead(to, std::size_t(text.size()));
        const char16_t *units = reinterpret_cast<const char16_t *>(text.utf16());
        for (qsizetype i = 0; i < text.size(); ++i)
            *to++ = char(units[i]);
        return to;
    }
    const QByteArray bytes = text.toUtf8();
    to = RecordWriter::putTextHead(to, std::size_t(bytes.size()));
    std::memcpy(to, bytes.constData(), std::size_t(bytes.size()));
    return to + bytes.size();
}

// Writes one control's properties through a RecordWriter that appends to the caller's string.
// m_buffer is scratch space that every text conversion reuses.
class ControlWriter {
public:
    explicit ControlWriter(std::string &out) : w(out) {}

    void text(const char *name, const QString &value)
    {
        w.property(name);
        w.text(utf8(value, m_buffer));
    }

    void textUnlessEmpty(const char *name, const QString &value)
    {
        if (!value.isEmpty())
            text(name, value);
    }

    void integer(const char *name, std::int64_t value)
    {
        w.property(name);
        w.integer(value);
    }

    void isTrue(const char *name)
    {
        w.property(name);
        w.boolean(true);
    }

    // Visible and Enabled where the program may have changed them.
    void shown(const QWidget &widget)
    {
        // Hidden is written only when the program hid the widget itself. A widget that is merely
        // not shown yet, because its window is not shown, has no explicit hide and keeps the
        // default.
        if (widget.isHidden() && widget.testAttribute(Qt::WA_WState_ExplicitShowHide)) {
            w.property("Visible");
            w.boolean(false);
        }
        if (!widget.isEnabled()) {
            w.property("Enabled");
            w.boolean(false);
        }
    }

    void columns(const StringGrid &grid)
    {
        w.property("Columns");
        w.beginCollection();
        for (const GridColumn &column : grid.columns()) {
            w.beginItem();
            if (column.checkBox) {
                w.property("ButtonStyle");
                w.ident("cbsCheckboxColumn");
            }
            // Check values of "1" and "0" and a width equal to defaultColumnWidth are left out.
            // The title is always written.
            if (column.valueChecked != QLatin1String("1"))
                text("ValueChecked", column.valueChecked);
            if (column.valueUnchecked != QLatin1String("0"))
                text("ValueUnchecked", column.valueUnchecked);
            if (column.width != defaultColumnWidth)
                integer("Width", column.width);
            text("Title.Caption", column.title);
            w.endItem();
        }
        w.endCollection();
    }

    // The non-empty cells, column by column: their count, then column, row
    // and text of each. A defined column's title row is its title, kept in
    // Columns. The grid keeps its cells in rows, so they are read row by
    // row: once to measure each column's bytes, once to put each cell in its
    // column's place.
    void cells(const StringGrid &grid)
    {
        const bool defined = !grid.columns().empty();
        const int cols = grid.colCount();
        const int rows = grid.rowCount();
        // Row 0 of a defined column is its title.
        const auto written = [defined](int col, int row) {
            // With column definitions, row 0 of every column after the first is a title and is
            // skipped. Column 0, and every row of a grid without definitions, is written.
            return row > 0 || col == 0 || !defined;
        };
        // First pass: each column's share of the block, counting the bytes of column, row and text
        // for each non-empty cell.
        std::vector<std::size_t> columnBytes(std::size_t(cols), 0);
        std::int64_t count = 0;
        for (int row = 0; row < rows; ++row)
            for (int col = 0; col < cols; ++col) {
                const QString &cell = grid.cellRef(col, row);
                if (cell.isEmpty() || !written(col, row))
                    continue;
                ++count;
                columnBytes[std::size_t(col)] += RecordWriter::integerSize(col)
                                                 + RecordWriter::integerSize(row)
                                                 + w.textSize(utf8Size(cell));
            }
        w.property("Cells");
        w.beginList();
        w.integer(count);
        std::size_t total = 0;
        // Turns sizes into start offsets: each entry takes the running total before its own size
        // is added. Sizes {10, 20, 5} become {0, 10, 30}, with a total of 35.
        for (std::size_t &bytes : columnBytes)
            total += std::exchange(bytes, total); // now where each column starts
        // One block of the summed size is reserved at once. Its bytes are then written in place
        // column by column, even though the second pass walks the grid row by row.
        const std::size_t start = w.reserve(total);
        for (int row = 0; row < rows; ++row)
            for (int col = 0; col < cols; ++col) {
                const QString &cell = grid.cellRef(col, row);
                if (cell.isEmpty() || !written(col, row))
                    continue;
                std::size_t &at = columnBytes[std::size_t(col)];
                // Each cell goes at its column's current offset, which then moves past it, so the
                // column's next cell (in a later row) follows directly.
                char *const first = w.at(start + at);
                char *to = RecordWriter::putInteger(first, col);
                to = RecordWriter::putInteger(to, row);
                to = putText(to, cell);
                at += std::size_t(to - first);
            }
        w.endList();
    }

    // Public so that appendRecordOf can begin and end the record and write lists directly.
    RecordWriter w;

private:
    std::string m_buffer;
};

// --- reading ---

[[noreturn]] void refuse(const RecordView &record, const QString &what)
{
    // Every refusal names the record and its class before the reason, and throws, so callers need
    // nothing after it.
    throw Error(QStringLiteral("%1 (%2): %3")
                    .arg(q(record.name), q(record.className), what)
                    .toStdString());
}

bool isInteger(const ValueView &v)
{
    // A value counts as an integer only when its kind is Integer and qword() is false. Every
    // integer check here goes through this test.
    return v.kind() == ValueKind::Integer && !v.qword();
}

bool isText(const ValueView &v)
{
    return v.kind() == ValueKind::String;
}

bool isBool(const ValueView &v)
{
    return v.kind() == ValueKind::Boolean;
}

QString textOf(const ValueView &v)
{
    // q copies the text before scratch goes out of scope, since the returned view may point into
    // it.
    std::string scratch;
    return q(v.utf8(scratch));
}

// The properties a control keeps, the first of each name, found in one walk.
struct Properties {
    // A slot stays empty when the record lacks the property. A repeated name keeps its first
    // value, because a slot is filled only while it is empty.
    std::optional<ValueView> text, caption, checked, visible, enabled, itemIndex, colCount,
        rowCount, columns, cells;

    explicit Properties(const RecordView &record)
    {
        const std::pair<const char *, std::optional<ValueView> *> names[] = {
            {"Text", &text},           {"Caption", &caption},   {"Checked", &checked},
            {"Visible", &visible},     {"Enabled", &enabled},   {"ItemIndex", &itemIndex},
            {"ColCount", &colCount},   {"RowCount", &rowCount}, {"Columns", &columns},
            {"Cells", &cells}};
        for (PropertyCursor p = record.propertyCursor(); p.next();)
            for (const auto &[name, slot] : names)
                if (p.name() == name && !*slot)
                    *slot = p.value();
    }
};

void expect(const RecordView &record, const char *name, const std::optional<ValueView> &v,
            bool (*ok)(const ValueView &), const char *kind)
{
    // Only a value that is present is judged, so a missing property passes here and takes its
    // default when applied.
    if (v && !ok(*v))
        refuse(record, QStringLiteral("la proprietà %1 non è %2")
                           .arg(QLatin1String(name), QString::fromUtf8(kind)));
}

QString textOr(const std::optional<ValueView> &v, const QString &fallback = {})
{
    return v ? textOf(*v) : fallback;
}

bool boolOr(const std::optional<ValueView> &v, bool fallback)
{
    // Reads the value as a Boolean; checkRecord's expect has required that kind for Checked,
    // Visible and Enabled.
    return v ? v->boolean() : fallback;
}

void applyShown(QWidget &w, const Properties &p)
{
    // Both default to true, matching ControlWriter::shown, which writes them only when false.
    w.setVisible(boolOr(p.visible, true));
    w.setEnabled(boolOr(p.enabled, true));
}

// A grid's shape as a record gives it, checked.
struct GridShape {
    // defined means the record has a non-empty Columns collection. cols and rows start at 5.
    bool defined = false;
    int cols = defaultGridSize;
    int rows = defaultGridSize;
};

GridShape gridShape(const RecordView &record, const Properties &p)
{
    GridShape shape;
    const auto count = [&](const char *name, const std::optional<ValueView> &v) {
        if (!v)
            return defaultGridSize;
        // A count that is not an integer, or lies outside 1 to maxCount, is refused. A missing
        // count takes the default.
        if (!isInteger(*v) || v->integer() < 1 || v->integer() > maxCount)
            refuse(record, QStringLiteral("%1 deve essere un intero da 1 a %2")
                               .arg(QLatin1String(name))
                               .arg(maxCount));
        return int(v->integer());
    };
    std::int64_t defined = 0;
    if (p.columns) {
        if (p.columns->kind() != ValueKind::Collection)
            refuse(record, QStringLiteral("la proprietà Columns non è una collezione"));
        // Counting stops with a refusal once it reaches maxCount, so cols, which adds one leading
        // column, never exceeds maxCount.
        for (stream::ItemCursor item = p.columns->collection(); item.next();)
            if (++defined >= maxCount)
                refuse(record, QStringLiteral("troppe colonne"));
        shape.defined = defined > 0;
    }
    // With definitions, the column count is their number plus one leading column, and ColCount is
    // not read: 3 definitions give 4 columns.
    shape.cols = shape.defined ? int(defined) + 1 : count("ColCount", p.colCount);
    shape.rows = count("RowCount", p.rowCount);
    // Multiplied in 64 bits, since two counts of a million each would overflow int.
    if (std::int64_t(shape.cols) * shape.rows > maxCells)
        refuse(record, QStringLiteral("%1 x %2 celle sono più di %3")
                           .arg(shape.cols)
                           .arg(shape.rows)
                           .arg(maxCells));
    return shape;
}

// Walks the cells of a checked shape, giving each to `cell` (col, row, text,
// the cell's offset in the list) while they are sound; a wrong count or a
// cell outside the grid is refused once the walk is over, the count first.
template <class Cell>
void walkCells(const RecordView &record, const GridShape &shape, const ValueView &cells,
               Cell &&cell)
{
    // The list's first item must be an integer: the declared number of cells.
    ListCursor list = cells.items();
    if (cells.kind() != ValueKind::List || !list.next() || !isInteger(list.value()))
        refuse(record, QStringLiteral("la proprietà Cells non è un elenco di celle"));
    const std::int64_t n = list.value().integer();
    // A count larger than the grid's cell total is refused before any cell is read.
    if (n < 0 || n > std::int64_t(shape.cols) * shape.rows)
        refuse(record,
               QStringLiteral("le celle dichiarate (%1) non corrispondono alla griglia").arg(n));
    // items counts every value read, the count included, so a complete list of n cells ends with
    // items at n * 3 + 1.
    std::int64_t items = 1;
    std::int64_t outside = 0; // the first cell outside, from 1
    // A column or row that is not an integer becomes -1 and so falls outside the grid.
    const auto integerOf = [](const ValueView &v) { return isInteger(v) ? v.integer() : -1; };
    while (list.next()) {
        ++items;
        const std::int64_t col = integerOf(list.value());
        // at is the offset of the cell's column value, where a later read can restart the triple.
        const std::size_t at = list.value().offset();
        // A list that ends inside a triple stops the walk. Its item total then misses n * 3 + 1,
        // and the list is refused below.
        if (!list.next())
            break;
        ++items;
        const std::int64_t row = integerOf(list.value());
        if (!list.next())
            break;
        ++items;
        // After the first bad cell the rest are only counted, so `cell` never sees a cell beyond
        // it.
        if (outside != 0)
            continue;
        const ValueView &text = list.value();
        if (col < 0 || row < 0 || col >= shape.cols || row >= shape.rows || !isText(text))
            outside = items / 3;
        else
            cell(int(col), int(row), text, at);
    }
    if (n * 3 + 1 != items)
        refuse(record,
               QStringLiteral("le celle dichiarate (%1) non corrispondono alla griglia").arg(n));
    if (outside != 0)
        refuse(record, QStringLiteral("la cella %1 è fuori dalla griglia").arg(outside));
}

std::vector<GridColumn> columnsOf(const ValueView &columns)
{
    std::vector<GridColumn> out;
    for (stream::ItemCursor item = columns.collection(); item.next();) {
        std::optional<ValueView> title, width, buttonStyle, valueChecked, valueUnchecked;
        const std::pair<const char *, std::optional<ValueView> *> names[] = {
            {"Title.Caption", &title},
            {"Width", &width},
            {"ButtonStyle", &buttonStyle},
            {"ValueChecked", &valueChecked},
            {"ValueUnchecked", &valueUnchecked}};
        for (PropertyCursor p = item.properties(); p.next();)
            for (const auto &[name, slot] : names)
                if (p.name() == name && !*slot)
                    *slot = p.value();
        // Values of the wrong kind, or a width outside 0 to 100000, are passed over and leave
        // GridColumn's own value. No column is refused here.
        GridColumn column;
        if (title && isText(*title))
            column.title = textOf(*title);
        if (width && isInteger(*width) && width->integer() >= 0 && width->integer() <= 100000)
            column.width = int(width->integer());
        // A ButtonStyle other than the identifier cbsCheckboxColumn sets checkBox to false.
        if (buttonStyle)
            column.checkBox = buttonStyle->kind() == ValueKind::Ident
                              && buttonStyle->stored() == "cbsCheckboxColumn";
        if (valueChecked && isText(*valueChecked))
            column.valueChecked = textOf(*valueChecked);
        if (valueUnchecked && isText(*valueUnchecked))
            column.valueUnchecked = textOf(*valueUnchecked);
        out.push_back(column);
    }
    return out;
}

// Where each column's cells start, while they come in the usual order.
void findColumns(CheckedRecord &checked, const GridShape &shape, const ValueView &cells)
{
    std::vector<CellRun> &runs = checked.columns;
    bool &usual = checked.cellsInColumns;
    // A cell in a column higher than the last run's column starts a new run. A cell in the same
    // column continues that run only when its row is higher. Anything else ends the usual order.
    // Example: (0,1), (0,3), (2,0) give runs for columns 0 and 2; a following (0,4) makes the
    // order unusual.
    walkCells(checked.view, shape, cells,
              [&](int col, int row, const ValueView &, std::size_t at) {
                  if (!usual)
                      return;
                  if (runs.empty() || col > runs.back().col)
                      runs.push_back({at, col, row});
                  else
                      usual = col == runs.back().col && row > runs.back().row;
                  if (usual)
                      runs.back().row = row;
              });
    // An unusual order keeps no runs, so fillCells takes the plain walk instead.
    if (!usual)
        runs.clear();
}

// Fills the grid with checked cells. The grid keeps its cells in rows, the
// file in columns: cells in the file's usual order are filled a block of
// rows at a time, read from one place in the file per column; any other
// order is filled as it comes.
void fillCells(StringGrid &grid, const CheckedRecord &checked, const GridShape &shape,
               const ValueView &cells)
{
    const RecordView &record = checked.view;
    const bool usual = checked.cellsInColumns;
    // A copy, because each run's offset and row are moved along as its cells are consumed.
    std::vector<CellRun> runs = checked.columns;
    std::string scratch;
    // Out of the usual order, the cells are walked again and set one by one in the order the
    // record gives them.
    if (!usual) {
        walkCells(record, shape, cells,
                  [&](int col, int row, const ValueView &text, std::size_t) {
                      grid.setCell(col, row, q(text.utf8(scratch)));
                  });
        return;
    }
    const ListCursor list = cells.items();
    // The check left each run's row at that column's last row, so the first row is read back from
    // the run's start: it is the value after the column.
    for (CellRun &run : runs) { // back to each column's first cell
        ListCursor first = list.from(run.at);
        first.next();
        first.next();
        run.row = int(first.value().integer());
    }
    // A block of rows at a time, each column's cells in it read in one run:
    // long reads in the file, writes to rows that stay in the cache.
    constexpr int blockRows = 64;
    for (int first = 0; first < shape.rows; first += blockRows) {
        const int end = std::min(shape.rows, first + blockRows);
        // A run resumes where the previous block left it, but only if its next row falls in this
        // block.
        for (CellRun &run : runs) {
            if (run.row < first || run.row >= end)
                continue;
            ListCursor cell = list.from(run.at);
            cell.next(); // the column
            cell.next(); // the row
            while (run.row >= first && run.row < end) {
                cell.next();
                grid.setCell(run.col, run.row, q(cell.value().utf8(scratch)));
                run.row = -1;
                // The value after a text is the next triple's column. If it is the same column,
                // the run continues there; otherwise, at another column or at the list's end, row
                // becomes -1 and the run is done. Example: column 2 with rows 10 and 70 writes row
                // 10 in the first block, then stops with at and row 70 kept for the second block.
                if (cell.next() && cell.value().integer() == run.col) {
                    run.at = cell.value().offset();
                    cell.next();
                    run.row = int(cell.value().integer());
                }
            }
        }
    }
}

void applyGrid(StringGrid &grid, const CheckedRecord &checked, const Properties &p)
{
    const RecordView &record = checked.view;
    const GridShape shape = gridShape(record, p);
    const GridUpdate batch(&grid);
    // Emptied first, so nothing of the grid's earlier content survives.
    grid.setRowCount(1);
    if (shape.defined) {
        grid.setColumns(columnsOf(*p.columns));
    } else {
        grid.clearColumns();
        // Without definitions the grid is cut to one column, then grown to the record's count.
        grid.setColCount(1);
        grid.setColCount(shape.cols);
    }
    // Row 0 survives the cut to one row, so its cells are emptied here. The exception is the
    // titles of defined columns, which come from Columns.
    for (int col = 0; col < grid.colCount(); ++col)
        if (!shape.defined || col == 0)
            grid.setCell(col, 0, QString());
    // Grown to the record's rows before filling, so cells the record leaves out are empty.
    grid.setRowCount(shape.rows);
    if (p.cells)
        fillCells(grid, checked, shape, *p.cells);
    applyShown(grid, p);
}

// A text longer than its field holds would be cut without a word.
void checkFits(const RecordView &record, const Properties &p, const QLineEdit *field)
{
    if (!p.text || !field)
        return;
    // Counted in UTF-16 units, the same unit QLineEdit::maxLength uses.
    const qsizetype length = textOf(*p.text).size();
    if (length > field->maxLength())
        refuse(record, QStringLiteral("il testo di %1 caratteri supera i %2 del campo")
                           .arg(length)
                           .arg(field->maxLength()));
}

// An item index outside the list would leave the choice the list had
// before, unless the text names the item meant.
void checkItemIndex(const RecordView &record, const Properties &p, const ComboBox &combo)
{
    if (!p.itemIndex)
        return;
    // The kind was already required by checkRecord's expect for ItemIndex.
    const std::int64_t index = p.itemIndex->integer();
    if (index >= 0 && index < combo.count())
        return;
    // An index out of range passes only when Text matches an item exactly, case included.
    if (p.text && combo.findText(textOf(*p.text), Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0)
        return;
    refuse(record, QStringLiteral("ItemIndex %1 è fuori dalle voci dell'elenco (da 0 a %2) e "
                                  "nessun testo nomina una voce")
                       .arg(index)
                       .arg(combo.count() - 1));
}

} // namespace

QString recordClassName(const QObject &control)
{
    // The first class that matches decides the name. A control of none of these classes gets an
    // empty name.
    if (qobject_cast<const StringGrid *>(&control))
        return QStringLiteral("TStringGrid");
    if (qobject_cast<const ComboBox *>(&control))
        return QStringLiteral("TComboBox");
    if (qobject_cast<const Edit *>(&control))
        return QStringLiteral("TEdit");
    if (qobject_cast<const CheckBox *>(&control))
        return QStringLiteral("TCheckBox");
    if (qobject_cast<const RadioButton *>(&control))
        return QStringLiteral("TRadioButton");
    if (qobject_cast<const MenuItem *>(&control))
        return QStringLiteral("TMenuItem");
    return QString();
}

// A record that cannot be written leaves `out` as it was.
void appendRecordOf(std::string &out, const QObject &control)
{
    // Writing appends in place, so on any exception the string is cut back to its earlier size
    // before the exception is passed on.
    const std::size_t before = out.size();
    try {
        ControlWriter c(out);
        c.w.beginRecord(recordClassName(control).toStdString(), control.objectName().toStdString());
        if (const auto *grid = qobject_cast<const StringGrid *>(&control)) {
            // A grid with column definitions writes them instead of ColCount, and reading derives
            // the column count from them.
            if (grid->columns().empty())
                c.integer("ColCount", grid->colCount());
            else
                c.columns(*grid);
            c.integer("RowCount", grid->rowCount());
            c.shown(*grid);
            c.cells(*grid);
        } else if (const auto *combo = qobject_cast<const ComboBox *>(&control)) {
            // An index of -1, meaning nothing is chosen, is left out, and so is an empty item
            // list.
            if (combo->currentIndex() >= 0)
                c.integer("ItemIndex", combo->currentIndex());
            if (combo->count() > 0) {
                c.w.property("Items.Strings");
                c.w.beginList();
                std::string buffer;
                for (int i = 0; i < combo->count(); ++i)
                    c.w.text(utf8(combo->itemText(i), buffer));
                c.w.endList();
            }
            c.textUnlessEmpty("Text", combo->text());
            c.shown(*combo);
        } else if (const auto *edit = qobject_cast<const Edit *>(&control)) {
            c.textUnlessEmpty("Text", edit->text());
            c.shown(*edit);
        } else if (const auto *box = qobject_cast<const CheckBox *>(&control)) {
            c.textUnlessEmpty("Caption", box->text());
            if (box->isChecked())
                c.isTrue("Checked");
            c.shown(*box);
        } else if (const auto *radio = qobject_cast<const RadioButton *>(&control)) {
            c.textUnlessEmpty("Caption", radio->text());
            if (radio->isChecked())
                c.isTrue("Checked");
            c.shown(*radio);
        } else if (const auto *item = qobject_cast<const MenuItem *>(&control)) {
            c.textUnlessEmpty("Caption", item->text());
            if (item->isChecked())
                c.isTrue("Checked");
        }
        c.w.endProperties();
        c.w.endComponent();
    } catch (...) {
        out.resize(before);
        throw;
    }
}

stream::Component recordOf(const QObject &control)
{
    // The record is written into a local string and read back from its start.
    std::string bytes;
    appendRecordOf(bytes, control);
    std::size_t offset = 0;
    return stream::readRecord(bytes, offset);
}

CheckedRecord checkRecord(const QObject &control, const RecordView &record)
{
    CheckedRecord checked{record, true, {}, {}};
    const QString className = recordClassName(control);
    // Class and name must both match the control. The message quotes the record's values as found.
    if (q(record.className) != className || q(record.name) != control.objectName())
        throw Error(QStringLiteral("atteso %1 (%2), trovato %3 (%4)")
                        .arg(control.objectName(), className, q(quotedText(record.name)),
                             q(quotedText(record.className)))
                        .toStdString());
    const Properties p(record);
    expect(record, "Text", p.text, isText, "un testo");
    expect(record, "Caption", p.caption, isText, "un testo");
    expect(record, "Checked", p.checked, isBool, "vero o falso");
    expect(record, "Visible", p.visible, isBool, "vero o falso");
    expect(record, "Enabled", p.enabled, isBool, "vero o falso");
    expect(record, "ItemIndex", p.itemIndex, isInteger, "un intero");
    // Kept for checkRecordsTogether's radio-button rule.
    checked.facts.checked = boolOr(p.checked, false);
    if (qobject_cast<const StringGrid *>(&control)) {
        const GridShape shape = gridShape(record, p);
        // Counts every cell of the shape, filled or not, toward the limit for the whole file.
        checked.facts.cells = std::int64_t(shape.cols) * shape.rows;
        if (p.cells)
            findColumns(checked, shape, *p.cells);
    } else if (const auto *combo = qobject_cast<const ComboBox *>(&control)) {
        checkFits(record, p, combo->lineEdit());
        checkItemIndex(record, p, *combo);
    } else if (const auto *edit = qobject_cast<const Edit *>(&control)) {
        checkFits(record, p, edit);
    }
    return checked;
}

void checkRecordsTogether(const std::vector<QObject *> &controls,
                          const std::vector<RecordFacts> &facts)
{
    std::int64_t cells = 0;
    for (const RecordFacts &f : facts)
        cells += f.cells;
    // Summed over every record before any radio group is judged.
    if (cells > kMaxFileCells)
        throw Error(QStringLiteral("le griglie del file chiedono in tutto %1 celle, più delle %2 "
                                   "che un file può avere")
                        .arg(cells)
                        .arg(kMaxFileCells)
                        .toStdString());
    // Groups in the order of their first button; within one, the file's order.
    std::vector<std::pair<const QObject *, std::vector<std::size_t>>> groups;
    // Only indexes present in both vectors are looked at.
    for (std::size_t k = 0; k < controls.size() && k < facts.size(); ++k) {
        const auto *radio = qobject_cast<const RadioButton *>(controls[k]);
        // Only auto-exclusive buttons that have a parent form groups, and each group is keyed by
        // that parent.
        if (!radio || !radio->autoExclusive() || !radio->parent())
            continue;
        const auto group = std::find_if(groups.begin(), groups.end(),
                                        [&](const auto &g) { return g.first == radio->parent(); });
        if (group == groups.end())
            groups.push_back({radio->parent(), {k}});
        else
            group->second.push_back(k);
    }
    for (const auto &[parent, members] : groups) {
        // A button alone in its group needs no checked member.
        if (members.size() < 2
            || std::any_of(members.begin(), members.end(),
                           [&](std::size_t k) { return facts[k].checked; }))
            continue;
        QStringList names;
        for (std::size_t k : members)
            names << controls[k]->objectName();
        throw Error(QStringLiteral("%1 (TRadioButton): nessuno del gruppo è scelto, uno deve esserlo")
                        .arg(names.join(QStringLiteral(", ")))
                        .toStdString());
    }
}

void applyRecord(QObject &control, const RecordView &record)
{
    // Without a prior check, the record starts in the usual order. For a grid, its runs are found
    // again here; that walks the cells, so a bad cell still throws.
    CheckedRecord checked{record, true, {}, {}};
    if (qobject_cast<StringGrid *>(&control)) {
        const Properties p(record);
        if (p.cells)
            findColumns(checked, gridShape(record, p), *p.cells);
    }
    applyRecord(control, checked);
}

void applyRecord(QObject &control, const CheckedRecord &checked)
{
    const RecordView &record = checked.view;
    // Signals stay blocked for the whole application, so the control's handlers do not see these
    // changes.
    const QSignalBlocker quiet(&control);
    const Properties p(record);
    if (auto *grid = qobject_cast<StringGrid *>(&control)) {
        applyGrid(*grid, checked, p);
    } else if (auto *combo = qobject_cast<ComboBox *>(&control)) {
        const std::optional<ValueView> &index = p.itemIndex;
        // An index out of range is ignored and leaves the earlier choice.
        if (index && index->integer() >= 0 && index->integer() < combo->count())
            combo->setCurrentIndex(int(index->integer()));
        // Without a Text property, the combo shows the chosen item's text when the record gave an
        // index and an item is chosen; otherwise its text is empty.
        combo->setText(textOr(p.text, index && combo->currentIndex() >= 0 ? combo->currentText()
                                                                          : QString()));
        applyShown(*combo, p);
    } else if (auto *edit = qobject_cast<Edit *>(&control)) {
        edit->setText(textOr(p.text));
        applyShown(*edit, p);
    } else if (auto *box = qobject_cast<CheckBox *>(&control)) {
        box->setText(textOr(p.caption));
        box->setChecked(boolOr(p.checked, false));
        applyShown(*box, p);
    } else if (auto *radio = qobject_cast<RadioButton *>(&control)) {
        radio->setText(textOr(p.caption));
        radio->setChecked(boolOr(p.checked, false));
        applyShown(*radio, p);
    } else if (auto *item = qobject_cast<MenuItem *>(&control)) {
        item->setText(textOr(p.caption));
        item->setCheckMark(boolOr(p.checked, false));
    }
}

void checkRecord(const QObject &control, const stream::Component &record)
{
    // bytes lasts until the check returns, and the check reads the view only during the call.
    const std::string bytes = stream::writeRecord(record);
    std::size_t offset = 0;
    checkRecord(control, stream::scanRecord(bytes, offset));
}

void applyRecord(QObject &control, const stream::Component &record)
{
    // The view passed on points into bytes, which lasts through the whole application.
    const std::string bytes = stream::writeRecord(record);
    std::size_t offset = 0;
    applyRecord(control, stream::scanRecord(bytes, offset));
}

} // namespace platform
