#include "platform/control_records.h"

#include "platform/controls.h"
#include "platform/core/errors.h"
#include "platform/stringgrid.h"

#include <QSignalBlocker>
#include <limits>

namespace platform {

namespace {

using stream::Component;
using stream::Property;
using stream::Value;
using stream::ValueKind;

constexpr std::int64_t maxCount = kMaxGridCount;
constexpr std::int64_t maxCells = kMaxGridCells;
constexpr int defaultGridSize = 5;
constexpr int defaultColumnWidth = 64;

QString q(const std::string &utf8)
{
    return QString::fromStdString(utf8);
}

std::string s(const QString &text)
{
    return text.toStdString();
}

[[noreturn]] void refuse(const Component &record, const QString &what)
{
    throw Error(s(QStringLiteral("%1 (%2): %3").arg(q(record.name), q(record.className), what)));
}

// --- writing ---

void add(Component &c, const char *name, Value value)
{
    c.properties.push_back({name, std::move(value)});
}

// Visible and Enabled where the program may have changed them.
void addShown(Component &c, const QWidget &w)
{
    if (w.isHidden() && w.testAttribute(Qt::WA_WState_ExplicitShowHide))
        add(c, "Visible", Value::fromBool(false));
    if (!w.isEnabled())
        add(c, "Enabled", Value::fromBool(false));
}

void addText(Component &c, const char *name, const QString &text)
{
    if (!text.isEmpty())
        add(c, name, Value::fromText(s(text)));
}

Value columnsOf(const StringGrid &grid)
{
    std::vector<stream::CollectionItem> items;
    for (const GridColumn &column : grid.columns()) {
        stream::CollectionItem item;
        if (column.checkBox)
            item.properties.push_back({"ButtonStyle", Value::fromIdent("cbsCheckboxColumn")});
        if (column.valueChecked != QLatin1String("1"))
            item.properties.push_back({"ValueChecked", Value::fromText(s(column.valueChecked))});
        if (column.valueUnchecked != QLatin1String("0"))
            item.properties.push_back({"ValueUnchecked", Value::fromText(s(column.valueUnchecked))});
        if (column.width != defaultColumnWidth)
            item.properties.push_back({"Width", Value::fromInteger(column.width)});
        item.properties.push_back({"Title.Caption", Value::fromText(s(column.title))});
        items.push_back(std::move(item));
    }
    return Value::fromCollection(std::move(items));
}

// The non-empty cells, column by column: their count, then column, row and
// text of each. A defined column's title row is its title, kept in Columns.
Value cellsOf(const StringGrid &grid)
{
    const bool defined = !grid.columns().empty();
    std::vector<Value> list{Value::fromInteger(0)};
    std::int64_t count = 0;
    for (int col = 0; col < grid.colCount(); ++col)
        for (int row = (defined && col > 0) ? 1 : 0; row < grid.rowCount(); ++row) {
            const QString text = grid.cell(col, row);
            if (text.isEmpty())
                continue;
            list.push_back(Value::fromInteger(col));
            list.push_back(Value::fromInteger(row));
            list.push_back(Value::fromText(s(text)));
            ++count;
        }
    list.front() = Value::fromInteger(count);
    return Value::fromList(std::move(list));
}

// --- reading ---

const Value *valueOf(const Component &record, std::string_view name)
{
    const Property *p = stream::findProperty(record, name);
    return p ? &p->value : nullptr;
}

bool isText(const Value &v)
{
    return v.kind == ValueKind::String;
}

void expect(const Component &record, std::string_view name, bool (*ok)(const Value &),
            const char *kind)
{
    if (const Value *v = valueOf(record, name); v && !ok(*v))
        refuse(record, QStringLiteral("la proprietà %1 non è %2").arg(q(std::string(name)),
                                                                        QString::fromUtf8(kind)));
}

bool isBool(const Value &v)
{
    return v.kind == ValueKind::Boolean;
}

bool isInteger(const Value &v)
{
    return v.kind == ValueKind::Integer && !v.qword;
}

QString textOr(const Component &record, std::string_view name, const QString &fallback = {})
{
    const Value *v = valueOf(record, name);
    return v ? q(v->text) : fallback;
}

bool boolOr(const Component &record, std::string_view name, bool fallback)
{
    const Value *v = valueOf(record, name);
    return v ? v->boolean : fallback;
}

void applyShown(QWidget &w, const Component &record)
{
    w.setVisible(boolOr(record, "Visible", true));
    w.setEnabled(boolOr(record, "Enabled", true));
}

// A grid's shape and cells as a record gives them, checked.
struct GridImage {
    std::vector<GridColumn> columns;
    bool defined = false;
    int cols = defaultGridSize;
    int rows = defaultGridSize;
    struct Cell {
        int col, row;
        const std::string *text;
    };
    std::vector<Cell> cells;
};

GridImage gridImage(const Component &record)
{
    GridImage image;
    const auto count = [&](std::string_view name, int fallback) {
        const Value *v = valueOf(record, name);
        if (!v)
            return fallback;
        if (!isInteger(*v) || v->integer < 1 || v->integer > maxCount)
            refuse(record, QStringLiteral("%1 deve essere un intero da 1 a %2")
                               .arg(q(std::string(name)))
                               .arg(maxCount));
        return int(v->integer);
    };
    if (const Value *columns = valueOf(record, "Columns")) {
        if (columns->kind != ValueKind::Collection)
            refuse(record, QStringLiteral("la proprietà Columns non è una collezione"));
        if (std::int64_t(columns->collection.size()) >= maxCount)
            refuse(record, QStringLiteral("troppe colonne"));
        image.defined = !columns->collection.empty();
        for (const stream::CollectionItem &item : columns->collection) {
            GridColumn column;
            const auto itemValue = [&item](std::string_view name) {
                return stream::findProperty(item.properties, name);
            };
            if (const Property *p = itemValue("Title.Caption"); p && isText(p->value))
                column.title = q(p->value.text);
            if (const Property *p = itemValue("Width"); p && isInteger(p->value) &&
                                                         p->value.integer >= 0 &&
                                                         p->value.integer <= 100000)
                column.width = int(p->value.integer);
            if (const Property *p = itemValue("ButtonStyle"))
                column.checkBox = p->value.kind == ValueKind::Ident &&
                                  p->value.text == "cbsCheckboxColumn";
            if (const Property *p = itemValue("ValueChecked"); p && isText(p->value))
                column.valueChecked = q(p->value.text);
            if (const Property *p = itemValue("ValueUnchecked"); p && isText(p->value))
                column.valueUnchecked = q(p->value.text);
            image.columns.push_back(column);
        }
    }
    image.cols = image.defined ? int(image.columns.size()) + 1 : count("ColCount", defaultGridSize);
    image.rows = count("RowCount", defaultGridSize);
    if (std::int64_t(image.cols) * image.rows > maxCells)
        refuse(record, QStringLiteral("%1 x %2 celle sono più di %3")
                           .arg(image.cols)
                           .arg(image.rows)
                           .arg(maxCells));

    if (const Value *cells = valueOf(record, "Cells")) {
        const std::vector<Value> &list = cells->items;
        if (cells->kind != ValueKind::List || list.empty() || !isInteger(list.front()))
            refuse(record, QStringLiteral("la proprietà Cells non è un elenco di celle"));
        const std::int64_t n = list.front().integer;
        if (n < 0 || n > std::int64_t(image.cols) * image.rows ||
            std::size_t(n) * 3 + 1 != list.size())
            refuse(record, QStringLiteral("le celle dichiarate (%1) non corrispondono alla griglia")
                               .arg(n));
        for (std::size_t k = 1; k < list.size(); k += 3) {
            const Value &col = list[k], &row = list[k + 1], &text = list[k + 2];
            if (!isInteger(col) || !isInteger(row) || !isText(text) || col.integer < 0 ||
                row.integer < 0 || col.integer >= image.cols || row.integer >= image.rows)
                refuse(record, QStringLiteral("la cella %1 è fuori dalla griglia").arg((k + 2) / 3));
            image.cells.push_back({int(col.integer), int(row.integer), &text.text});
        }
    }
    return image;
}

} // namespace

QString recordClassName(const QObject &control)
{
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

Component recordOf(const QObject &control)
{
    Component c;
    c.className = s(recordClassName(control));
    c.name = s(control.objectName());
    if (const auto *grid = qobject_cast<const StringGrid *>(&control)) {
        if (grid->columns().empty())
            add(c, "ColCount", Value::fromInteger(grid->colCount()));
        else
            add(c, "Columns", columnsOf(*grid));
        add(c, "RowCount", Value::fromInteger(grid->rowCount()));
        addShown(c, *grid);
        add(c, "Cells", cellsOf(*grid));
    } else if (const auto *combo = qobject_cast<const ComboBox *>(&control)) {
        if (combo->currentIndex() >= 0)
            add(c, "ItemIndex", Value::fromInteger(combo->currentIndex()));
        std::vector<Value> items;
        for (int i = 0; i < combo->count(); ++i)
            items.push_back(Value::fromText(s(combo->itemText(i))));
        if (!items.empty())
            add(c, "Items.Strings", Value::fromList(std::move(items)));
        addText(c, "Text", combo->text());
        addShown(c, *combo);
    } else if (const auto *edit = qobject_cast<const Edit *>(&control)) {
        addText(c, "Text", edit->text());
        addShown(c, *edit);
    } else if (const auto *box = qobject_cast<const CheckBox *>(&control)) {
        addText(c, "Caption", box->text());
        if (box->isChecked())
            add(c, "Checked", Value::fromBool(true));
        addShown(c, *box);
    } else if (const auto *radio = qobject_cast<const RadioButton *>(&control)) {
        addText(c, "Caption", radio->text());
        if (radio->isChecked())
            add(c, "Checked", Value::fromBool(true));
        addShown(c, *radio);
    } else if (const auto *item = qobject_cast<const MenuItem *>(&control)) {
        addText(c, "Caption", item->text());
        if (item->isChecked())
            add(c, "Checked", Value::fromBool(true));
    }
    return c;
}

void checkRecord(const QObject &control, const Component &record)
{
    const QString className = recordClassName(control);
    if (q(record.className) != className || q(record.name) != control.objectName())
        throw Error(s(QStringLiteral("atteso %1 (%2), trovato %3 (%4)")
                          .arg(control.objectName(), className, q(record.name),
                               q(record.className))));
    expect(record, "Text", isText, "un testo");
    expect(record, "Caption", isText, "un testo");
    expect(record, "Checked", isBool, "vero o falso");
    expect(record, "Visible", isBool, "vero o falso");
    expect(record, "Enabled", isBool, "vero o falso");
    expect(record, "ItemIndex", isInteger, "un intero");
    if (qobject_cast<const StringGrid *>(&control))
        gridImage(record);
}

void applyRecord(QObject &control, const Component &record)
{
    const QSignalBlocker quiet(&control);
    if (auto *grid = qobject_cast<StringGrid *>(&control)) {
        const GridImage image = gridImage(record);
        const GridUpdate batch(grid);
        // Emptied first, so nothing of the grid's earlier content survives.
        grid->setRowCount(1);
        if (image.defined) {
            grid->setColumns(image.columns);
        } else {
            grid->clearColumns();
            grid->setColCount(1);
            grid->setColCount(image.cols);
        }
        for (int col = 0; col < grid->colCount(); ++col)
            if (!image.defined || col == 0)
                grid->setCell(col, 0, QString());
        grid->setRowCount(image.rows);
        for (const GridImage::Cell &cell : image.cells)
            grid->setCell(cell.col, cell.row, q(*cell.text));
        applyShown(*grid, record);
    } else if (auto *combo = qobject_cast<ComboBox *>(&control)) {
        const Value *index = valueOf(record, "ItemIndex");
        if (index && index->integer >= 0 && index->integer < combo->count())
            combo->setCurrentIndex(int(index->integer));
        combo->setText(textOr(record, "Text", index && combo->currentIndex() >= 0
                                                  ? combo->currentText()
                                                  : QString()));
        applyShown(*combo, record);
    } else if (auto *edit = qobject_cast<Edit *>(&control)) {
        edit->setText(textOr(record, "Text"));
        applyShown(*edit, record);
    } else if (auto *box = qobject_cast<CheckBox *>(&control)) {
        box->setText(textOr(record, "Caption"));
        box->setChecked(boolOr(record, "Checked", false));
        applyShown(*box, record);
    } else if (auto *radio = qobject_cast<RadioButton *>(&control)) {
        radio->setText(textOr(record, "Caption"));
        radio->setChecked(boolOr(record, "Checked", false));
        applyShown(*radio, record);
    } else if (auto *item = qobject_cast<MenuItem *>(&control)) {
        item->setText(textOr(record, "Caption"));
        item->setCheckMark(boolOr(record, "Checked", false));
    }
}

} // namespace platform
