// Controls as records: what the earlier platform wrote opens in our controls
// (positions, fonts, tab order, options and references skipped), a record
// omitting a property gives its default, and records that do not fit are
// refused before anything changes.
#include "platform/control_records.h"
#include "platform/controls.h"
#include "platform/core/errors.h"
#include "platform/core/record_view.h"
#include "platform/stringgrid.h"
#include "support/print_qstring.h"

#include <QFile>
#include <algorithm>
#include <map>
#include <memory>
#include <gtest/gtest.h>

namespace {

namespace stream = platform::stream;

stream::Component fixture(const char *name)
{
    // VARNOK_CONTROL_FIXTURES is a path macro supplied to the build. Each fixture is a binary file
    // that must hold exactly one record.
    QFile f(QStringLiteral(VARNOK_CONTROL_FIXTURES "/%1.bin").arg(QLatin1String(name)));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    const QByteArray bytes = f.readAll();
    const auto records =
        stream::readRecords(std::string_view(bytes.constData(), std::size_t(bytes.size())));
    EXPECT_EQ(records.size(), 1u);
    return records.front();
}

// checkRecord throws platform::Error on a record that does not fit, and the refusal tests below
// rely on it leaving the control as it was. applyRecord runs only after the check has passed,
// which is the order an open follows.
void load(QObject &control, const stream::Component &record)
{
    platform::checkRecord(control, record);
    platform::applyRecord(control, record);
}

TEST(ControlRecords, WhatTheEarlierPlatformWroteOpens)
{
    platform::Edit edit(QStringLiteral("Ed_int_pali"), QStringLiteral("9"));
    int changes = 0;
    // The counter shows whether applying a record fires OnChange. The message below states the
    // expected rule.
    edit.OnChange = [&](QObject *) { ++changes; };
    load(edit, fixture("edit"));
    EXPECT_EQ(edit.text(), "1.20");
    EXPECT_EQ(changes, 0) << "handlers do not run while a record is read";

    // A text stored as a wide string, beside an extended float we do not keep.
    stream::Component wide;
    wide.className = "TEdit";
    wide.name = "Ed_int_pali";
    // The Tag holds an extended float that is accepted and dropped. The Text is a wide string and
    // must arrive with its accented letters and euro sign intact.
    wide.properties = {{"Tag", stream::Value::fromExtended(2.5)},
                       {"Text", stream::Value::fromString(stream::StringKind::Wide, "città €")}};
    load(edit, wide);
    EXPECT_EQ(edit.text(), "città €");

    platform::CheckBox box(QStringLiteral("CB_contrib_Taglio"), QStringLiteral("x"));
    load(box, fixture("checkbox"));
    EXPECT_TRUE(box.isChecked());
    EXPECT_EQ(box.text(), "contributo del taglio");

    platform::MenuItem item(QStringLiteral("MenuItem21"), QStringLiteral("x"));
    load(item, fixture("menuitem"));
    EXPECT_TRUE(item.isChecked());

    platform::StringGrid grid(QStringLiteral("StringGrid1"));
    // The grid starts with 9 rows and a cell at column 4, row 8. After the load it has 3 rows and
    // no trace of that cell, so the record replaces the grid's contents and does not merge with
    // them.
    grid.setRowCount(9);
    grid.setCell(4, 8, QStringLiteral("vecchio"));
    load(grid, fixture("stringgrid"));
    ASSERT_EQ(grid.columns().size(), 2u);
    EXPECT_EQ(grid.columns()[1].title, "relaz.");
    EXPECT_EQ(grid.columns()[1].width, 500);
    EXPECT_EQ(grid.rowCount(), 3);
    EXPECT_EQ(grid.colCount(), 3);
    EXPECT_EQ(grid.cell(0, 2), "2");
    EXPECT_EQ(grid.cell(2, 2), "SLE_qp");
    EXPECT_EQ(grid.cell(1, 2), "");
}

// Our records read back into fresh controls give the same records.
TEST(ControlRecords, RoundTripOfEachKind)
{
    platform::StringGrid grid(QStringLiteral("StringGrid6"));
    // Column entries give the title, the width, the checkbox flag and then two texts. The checks
    // after the loop read the fifth entry back as valueChecked.
    grid.setColumns({{QStringLiteral("relaz."), 40, true}, {QStringLiteral("comb."), 90},
                     {QStringLiteral("Fz[kN]"), 64, false, QStringLiteral("s"), QStringLiteral("n")}});
    grid.setRowCount(4);
    grid.setCell(0, 3, QStringLiteral("3"));
    grid.setCell(2, 1, QStringLiteral("città ϕ"));
    grid.setCell(3, 3, QStringLiteral("-12.5"));
    platform::ComboBox combo(QStringLiteral("CB_falda"), {QStringLiteral("presente"),
                                                          QStringLiteral("non presente")},
                             QStringLiteral("presente"));
    platform::Edit edit(QStringLiteral("Ed_alfa"), QStringLiteral("15"));
    edit.setEnabled(false);
    edit.hide();
    platform::RadioButton radio(QStringLiteral("RadioButton6"), QStringLiteral("sì"), true);

    // The second set starts from different values (another combo choice, text "0", an unchecked
    // radio), so matching records can only come from the load.
    platform::StringGrid grid2(QStringLiteral("StringGrid6"));
    platform::ComboBox combo2(QStringLiteral("CB_falda"), {QStringLiteral("presente"),
                                                           QStringLiteral("non presente")},
                              QStringLiteral("non presente"));
    platform::Edit edit2(QStringLiteral("Ed_alfa"), QStringLiteral("0"));
    platform::RadioButton radio2(QStringLiteral("RadioButton6"), QStringLiteral("?"));
    const std::pair<QObject *, QObject *> pairs[] = {
        {&grid, &grid2}, {&combo, &combo2}, {&edit, &edit2}, {&radio, &radio2}};
    for (const auto &[from, to] : pairs) {
        SCOPED_TRACE(from->objectName().toStdString());
        // Each control's record is written to bytes, read back from offset 0 and loaded into its
        // twin. The twin's record must then equal the one written.
        const stream::Component written = platform::recordOf(*from);
        const std::string bytes = stream::writeRecord(written);
        std::size_t offset = 0;
        load(*to, stream::readRecord(bytes, offset));
        EXPECT_EQ(platform::recordOf(*to), written);
    }
    EXPECT_TRUE(grid2.columns()[0].checkBox);
    EXPECT_EQ(grid2.columns()[2].valueChecked, "s");
    EXPECT_EQ(combo2.text(), "presente");
    EXPECT_TRUE(edit2.isHidden());
    EXPECT_FALSE(edit2.isEnabled());
}

TEST(ControlRecords, OmittedPropertiesTakeTheirDefaults)
{
    platform::Edit edit(QStringLiteral("Ed_coesione"), QStringLiteral("12"));
    edit.setEnabled(false);
    platform::CheckBox box(QStringLiteral("CB_taglio"), QStringLiteral("taglio"), true);
    platform::StringGrid grid(QStringLiteral("StringGrid7"));
    grid.setColumns({{QStringLiteral("a")}});
    grid.setRowCount(8);
    for (QObject *control : std::initializer_list<QObject *>{&edit, &box, &grid}) {
        // The record carries only the class name and the control name. Every property is left out,
        // so the control must fall back to its defaults: empty text, enabled, unchecked, no
        // defined columns and a 5 by 5 grid.
        stream::Component bare;
        bare.className = platform::recordClassName(*control).toStdString();
        bare.name = control->objectName().toStdString();
        load(*control, bare);
    }
    EXPECT_EQ(edit.text(), "");
    EXPECT_TRUE(edit.isEnabled());
    EXPECT_FALSE(box.isChecked());
    EXPECT_TRUE(grid.columns().empty());
    EXPECT_EQ(grid.rowCount(), 5);
    EXPECT_EQ(grid.colCount(), 5);
}

// spoil changes one thing in a record that fits, and reason is a substring the error message must
// contain.
struct Refusal {
    const char *what;
    void (*spoil)(stream::Component &);
    std::string reason;
};

// The value is replaced in place when the name is already there, keeping the property order.
// Otherwise the property is appended, so a name never appears twice.
void setProperty(stream::Component &c, const std::string &name, stream::Value v)
{
    for (auto &p : c.properties)
        if (p.name == name) {
            p.value = std::move(v);
            return;
        }
    c.properties.push_back({name, std::move(v)});
}

// The last row and column of a grid are inside it: the cell there is read.
TEST(ControlRecords, CellsOnTheLastRowAndColumnAreRead)
{
    platform::StringGrid grid(QStringLiteral("StringGrid1"));
    stream::Component record = platform::recordOf(grid); // 5 x 5
    // The Cells list is a count followed by column, row and text for each cell. Here there is one
    // cell at (4,4), the last valid index of a 5 by 5 grid.
    setProperty(record, "Cells",
                stream::Value::fromList({stream::Value::fromInteger(1), stream::Value::fromInteger(4),
                                         stream::Value::fromInteger(4),
                                         stream::Value::fromText("angolo")}));
    load(grid, record);
    EXPECT_EQ(grid.cell(4, 4), "angolo");
}

struct Cell {
    int col;
    int row;
    std::string text;
};

// The count comes first and is taken from cells.size(). For example, two cells give 1 + 2*3 = 7
// values.
stream::Value cellList(const std::vector<Cell> &cells)
{
    std::vector<stream::Value> items{stream::Value::fromInteger(std::int64_t(cells.size()))};
    for (const Cell &c : cells) {
        items.push_back(stream::Value::fromInteger(c.col));
        items.push_back(stream::Value::fromInteger(c.row));
        items.push_back(stream::Value::fromText(c.text));
    }
    return stream::Value::fromList(std::move(items));
}

// Cells the grid keeps in rows go to the file column by column, whatever
// rows and columns they stand in: row numbers of one, two and four bytes,
// texts short, long and beyond ASCII, empty columns and a defined column's
// title row (kept in Columns, not in Cells).
TEST(ControlRecords, GridCellsAreWrittenColumnByColumnWhereverTheyStand)
{
    const std::string accented = "città ϕ €";
    std::string longAccented;
    for (int i = 0; i < 200; ++i)
        longAccented += "à"; // 400 bytes, 200 characters
    const std::vector<Cell> placed = {
        {3, 40000, "ultima"}, {0, 0, "n."},          {2, 1, std::string(300, 'm')},
        {0, 128, "128"},      {3, 0, "titolo"},      {2, 32768, accented},
        {0, 1, "1"},          {2, 127, longAccented}, {3, 1, "-12.5"},
        {0, 32767, "32767"},  {3, 127, "x"},
    };
    // The grid is built both with plain columns and with defined columns. With defined columns,
    // row 0 of the columns after the first holds titles, which go to Columns instead of Cells.
    for (const bool defined : {false, true}) {
        SCOPED_TRACE(defined ? "defined columns" : "plain columns");
        platform::StringGrid grid(QStringLiteral("StringGrid1"));
        if (defined)
            grid.setColumns({{QStringLiteral("a")}, {QStringLiteral("b")}, {QStringLiteral("c")}});
        else
            grid.setColCount(5); // column 4 and 1 stay empty
        grid.setRowCount(40001);
        for (const Cell &c : placed)
            grid.setCell(c.col, c.row, QString::fromStdString(c.text));
        std::vector<Cell> expected;
        // Scanning the columns in the outer loop and the rows in the inner one gives the
        // column-by-column order the writer must follow. In defined grids, row 0 is skipped for
        // every column after the first.
        for (int col = 0; col < grid.colCount(); ++col)
            for (int row = (defined && col > 0) ? 1 : 0; row < grid.rowCount(); ++row)
                if (!grid.cellRef(col, row).isEmpty())
                    expected.push_back({col, row, grid.cellRef(col, row).toStdString()});
        // Only one placed cell, (3,0,"titolo"), sits in a title row, so defined columns expect one
        // cell fewer.
        ASSERT_EQ(expected.size(), defined ? placed.size() - 1 : placed.size());

        std::string written;
        // appendRecordOf writes the grid straight to bytes. This must match, byte for byte, what
        // the general writer produces from recordOf with Cells replaced by the expected list.
        platform::appendRecordOf(written, grid);
        stream::Component record = platform::recordOf(grid);
        setProperty(record, "Cells", cellList(expected));
        EXPECT_TRUE(written == stream::writeRecord(record)) << "other bytes than the tree writer's";
    }
}

// However the cells of a record are ordered, the grid gets what reading
// them one after another gives: a later cell over an earlier one.
TEST(ControlRecords, CellsOpenTheSameInAnyOrder)
{
    const std::vector<Cell> byColumns = {
        {0, 0, "n."},   {0, 1, "1"},    {0, 300, "300"}, {1, 2, "b2"},
        {1, 200, "b"},  {1, 40000, "z"}, {3, 0, "d0"},    {3, 1, "città"},
        {3, 129, "d"},  {3, 40000, std::string(280, 'q')},
    };
    // A stable sort by row alone puts row 0 of columns 0 and 3 first, mixing the columns.
    std::vector<Cell> byRows = byColumns;
    std::stable_sort(byRows.begin(), byRows.end(),
                     [](const Cell &a, const Cell &b) { return a.row < b.row; });
    // Reversing and then stable-sorting by column keeps the columns ascending but lists each
    // column's rows from the highest down.
    std::vector<Cell> rowsFalling = byColumns;
    std::reverse(rowsFalling.begin(), rowsFalling.end());
    std::stable_sort(rowsFalling.begin(), rowsFalling.end(),
                     [](const Cell &a, const Cell &b) { return a.col < b.col; });
    std::vector<Cell> columnTwice = byColumns; // column 3 in two runs
    // The rotation moves elements 6 and 7, column 3's rows 0 and 1, ahead of the three column-1
    // cells. Column 3 then appears before column 1 and again after it.
    std::rotate(columnTwice.begin() + 3, columnTwice.begin() + 6, columnTwice.begin() + 8);
    std::vector<Cell> overwritten = byColumns;
    // The inserted (1,200,"prima") comes before the later (1,200,"b"), and the appended
    // (0,1,"dopo") comes after (0,1,"1"). In each pair the later text must win.
    overwritten.insert(overwritten.begin() + 2, {1, 200, "prima"});
    overwritten.push_back({0, 1, "dopo"});
    const std::pair<const char *, std::vector<Cell>> orders[] = {
        {"column by column", byColumns}, {"row by row", byRows},
        {"rows falling", rowsFalling},   {"a column in two runs", columnTwice},
        {"cells written twice", overwritten}};
    // Applied as the check left it (what the open does) and on its own.
    for (const bool kept : {true, false}) {
        for (const auto &[what, cells] : orders) {
            SCOPED_TRACE(what);
            SCOPED_TRACE(kept ? "what the check kept" : "applied on its own");
            platform::StringGrid grid(QStringLiteral("StringGrid1"));
            // The cell at (2,3) is not in any list, so the expected map leaves it out: the open
            // must clear it.
            grid.setCell(2, 3, QStringLiteral("vecchio"));
            stream::Component record = platform::recordOf(grid);
            setProperty(record, "ColCount", stream::Value::fromInteger(4));
            // 40001 rows make row 40000, the highest used, the last row inside the grid.
            setProperty(record, "RowCount", stream::Value::fromInteger(40001));
            setProperty(record, "Cells", cellList(cells));
            const std::string bytes = stream::writeRecord(record);
            std::size_t offset = 0;
            const stream::RecordView view = stream::scanRecord(bytes, offset);
            const platform::CheckedRecord checked = platform::checkRecord(grid, view);
            if (kept)
                platform::applyRecord(grid, checked);
            else
                platform::applyRecord(grid, view);
            // Filling the map in list order lets a duplicate overwrite its earlier entry, which is
            // the result that reading the cells one after another gives.
            std::map<std::pair<int, int>, std::string> expected;
            for (const Cell &c : cells)
                expected[{c.col, c.row}] = c.text;
            std::map<std::pair<int, int>, std::string> got;
            for (int row = 0; row < grid.rowCount(); ++row)
                for (int col = 0; col < grid.colCount(); ++col)
                    if (!grid.cellRef(col, row).isEmpty())
                        got[{col, row}] = grid.cellRef(col, row).toStdString();
            EXPECT_EQ(got, expected);
        }
    }
}

// Texts whose byte length stands at the bounds of the short string, whose
// length is one unsigned byte (127 | 128, 255 | 256): ASCII, and accented
// texts whose bytes cross a bound where the characters do not. A grid of
// them written and read back gives every cell as it was.
TEST(ControlRecords, CellsAtTheShortStringBoundsRoundTrip)
{
    const auto ascii = [](std::size_t bytes) { return std::string(bytes, 'a'); };
    // `bytes` bytes ending in "à" (2 bytes) or "€" (3 bytes).
    const auto accented = [](std::size_t bytes, const std::string &tail) {
        // For example, 127 bytes with "€" gives 124 'e' characters and then the 3-byte euro sign.
        return std::string(bytes - tail.size(), 'e') + tail;
    };
    const auto allAccented = [](std::size_t characters) {
        std::string s;
        for (std::size_t i = 0; i < characters; ++i)
            s += "à";
        return s;
    };
    std::vector<std::string> texts;
    for (std::size_t bytes : {1u, 126u, 127u, 128u, 129u, 254u, 255u, 256u, 257u}) {
        texts.push_back(ascii(bytes));
        // The accented forms are skipped below 3 bytes, where the tail would not fit, which leaves
        // only the 1-byte ASCII text.
        if (bytes < 3)
            continue;
        texts.push_back(accented(bytes, "à"));
        texts.push_back(accented(bytes, "€"));
    }
    for (std::size_t characters : {63u, 64u, 127u, 128u}) // 126, 128, 254, 256 bytes
        texts.push_back(allAccented(characters));

    platform::StringGrid grid(QStringLiteral("StringGrid1"));
    grid.setColCount(4);
    // One extra row leaves row 0 empty and puts text i in row i+1.
    grid.setRowCount(int(texts.size()) + 1);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const int row = int(i) + 1;
        // The same text in two columns, and in one beside a short one, so
        // that a length misread shows in what follows it as well.
        grid.setCell(1, row, QString::fromStdString(texts[i]));
        grid.setCell(2, row, QStringLiteral("r%1").arg(row));
        // Column 3 holds the texts in reverse order, so each row pairs two different lengths.
        grid.setCell(3, row, QString::fromStdString(texts[texts.size() - 1 - i]));
    }
    std::string bytes;
    platform::appendRecordOf(bytes, grid);
    std::size_t offset = 0;
    platform::StringGrid reopened(QStringLiteral("StringGrid1"));
    // A thrown error is turned into a test failure with its message, instead of ending the test
    // with an uncaught exception.
    try {
        const stream::RecordView view = stream::scanRecord(bytes, offset);
        platform::applyRecord(reopened, platform::checkRecord(reopened, view));
    } catch (const platform::Error &e) {
        FAIL() << "the record does not read back: " << e.what();
    }
    // The offset must stop exactly at the end, so the scan consumed the whole record and nothing
    // past it.
    EXPECT_EQ(offset, bytes.size());
    ASSERT_EQ(reopened.rowCount(), grid.rowCount());
    ASSERT_EQ(reopened.colCount(), grid.colCount());
    for (int row = 0; row < grid.rowCount(); ++row)
        for (int col = 0; col < grid.colCount(); ++col)
            EXPECT_EQ(reopened.cell(col, row), grid.cell(col, row))
                << "col " << col << " row " << row << ", "
                << grid.cell(col, row).toUtf8().size() << " bytes";

    // The same texts as a property's own value, read apart from lists.
    for (const std::string &text : texts) {
        platform::Edit edit(QStringLiteral("Ed_alfa"), QString::fromStdString(text));
        std::string record;
        platform::appendRecordOf(record, edit);
        // The twin edit starts with an empty text, so a matching text must come from the record.
        platform::Edit again(QStringLiteral("Ed_alfa"), QString());
        try {
            std::size_t at = 0;
            const stream::RecordView view = stream::scanRecord(record, at);
            platform::applyRecord(again, platform::checkRecord(again, view));
        } catch (const platform::Error &e) {
            ADD_FAILURE() << text.size() << " bytes: " << e.what();
        }
        EXPECT_EQ(again.text(), edit.text()) << text.size() << " bytes";
    }
}

TEST(ControlRecords, RecordsThatDoNotFitAreRefused)
{
    const Refusal cases[] = {
        {"another name", [](stream::Component &c) { c.name = "StringGrid2"; }, "trovato \"StringGrid2\""},
        {"a long name, quoted in part",
         [](stream::Component &c) { c.name = std::string(200, 'n'); },
         "trovato \"" + std::string(60, 'n') + "…\" "},
        {"another class", [](stream::Component &c) { c.className = "TDrawGrid"; }, "TDrawGrid"},
        {"rows over a million",
         [](stream::Component &c) { setProperty(c, "RowCount", stream::Value::fromInteger(1000001)); },
         "RowCount deve essere un intero da 1 a 1000000"},
        {"no rows", [](stream::Component &c) { setProperty(c, "RowCount", stream::Value::fromInteger(0)); },
         "RowCount"},
        {"too many cells",
         [](stream::Component &c) {
             // 1000 columns by 10000 rows asks for 10,000,000 cells, over the per-grid bound the
             // message names.
             setProperty(c, "ColCount", stream::Value::fromInteger(1000));
             setProperty(c, "RowCount", stream::Value::fromInteger(10000));
         },
         "sono più di 5000000"},
        {"a cell outside",
         [](stream::Component &c) {
             // The default grid is 5 by 5, so column 9 lies far outside it.
             setProperty(c, "Cells", stream::Value::fromList({stream::Value::fromInteger(1),
                                                              stream::Value::fromInteger(9),
                                                              stream::Value::fromInteger(1),
                                                              stream::Value::fromText("x")}));
         },
         "fuori dalla griglia"},
        // The first row and the first column past the grid, not only far ones.
        {"a cell in the row just past RowCount",
         [](stream::Component &c) {
             setProperty(c, "Cells", stream::Value::fromList({stream::Value::fromInteger(1),
                                                              stream::Value::fromInteger(1),
                                                              stream::Value::fromInteger(5),
                                                              stream::Value::fromText("x")}));
         },
         "fuori dalla griglia"},
        {"a cell in the column just past ColCount",
         [](stream::Component &c) {
             setProperty(c, "Cells", stream::Value::fromList({stream::Value::fromInteger(1),
                                                              stream::Value::fromInteger(5),
                                                              stream::Value::fromInteger(1),
                                                              stream::Value::fromText("x")}));
         },
         "fuori dalla griglia"},
        {"a count larger than the cells",
         [](stream::Component &c) {
             // The count says 3 cells but no column, row and text entries follow it.
             setProperty(c, "Cells", stream::Value::fromList({stream::Value::fromInteger(3)}));
         },
         "non corrispondono"},
        {"a text that is not a text",
         [](stream::Component &c) { setProperty(c, "Visible", stream::Value::fromInteger(1)); },
         "Visible"},
    };
    for (const Refusal &c : cases) {
        SCOPED_TRACE(c.what);
        platform::StringGrid grid(QStringLiteral("StringGrid1"));
        // The cell set here must survive each refused check, which shows that checkRecord changes
        // nothing before it throws.
        grid.setCell(1, 1, QStringLiteral("resta"));
        stream::Component record = platform::recordOf(grid);
        c.spoil(record);
        try {
            platform::checkRecord(grid, record);
            ADD_FAILURE() << "accepted";
        } catch (const platform::Error &e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
        EXPECT_EQ(grid.cell(1, 1), "resta");
    }
}

} // namespace

namespace {

// What an input holds past what its field or list can: refused with a
// message naming the control, the control as it was; what fits is taken.
TEST(ControlRecords, InputsPastWhatTheirFieldsHoldAreRefused)
{
    const QStringList items{QStringLiteral("presente"), QStringLiteral("non presente")};
    struct Case {
        const char *what;
        bool edit; // an edit, or the combo box of `items`
        std::vector<stream::Property> properties;
        std::string reason; // empty: taken
        QString text;       // what the control then shows
    };
    // 32767 characters fill the field exactly and must be taken, while the cases around it go one
    // character past.
    const std::string full(32767, 'x');
    const Case cases[] = {
        {"an edit's text of 40000 characters", true,
         {{"Text", stream::Value::fromText(std::string(40000, '7'))}},
         "Ed_alfa (TEdit): il testo di 40000 caratteri supera i 32767 del campo", {}},
        {"an edit's text of 32768 accented characters", true,
         {{"Text", stream::Value::fromString(stream::StringKind::Wide, [] {
               std::string s;
               for (int i = 0; i < 32768; ++i)
                   s += "à";
               return s;
           }())}},
         "il testo di 32768 caratteri supera i 32767 del campo", {}},
        {"an edit's text that fills the field", true, {{"Text", stream::Value::fromText(full)}}, "",
         QString::fromStdString(full)},
        {"a combo's text past its field", false,
         {{"Text", stream::Value::fromText(std::string(32768, 'p'))}},
         "CB_falda (TComboBox): il testo di 32768 caratteri supera i 32767 del campo", {}},
        {"ItemIndex past the items, no text", false,
         {{"ItemIndex", stream::Value::fromInteger(7)}},
         "CB_falda (TComboBox): ItemIndex 7 è fuori dalle voci dell'elenco (da 0 a 1) e nessun "
         "testo nomina una voce",
         {}},
        {"ItemIndex below the items, no text", false,
         {{"ItemIndex", stream::Value::fromInteger(-1)}}, "ItemIndex -1 è fuori dalle voci", {}},
        {"ItemIndex past the items, a text that is no item", false,
         {{"ItemIndex", stream::Value::fromInteger(2)}, {"Text", stream::Value::fromText("altro")}},
         "ItemIndex 2 è fuori dalle voci", {}},
        {"ItemIndex past the items, a text naming one", false,
         {{"ItemIndex", stream::Value::fromInteger(9)},
          {"Text", stream::Value::fromText("non presente")}},
         "", QStringLiteral("non presente")},
        {"ItemIndex of the last item, no text", false,
         {{"ItemIndex", stream::Value::fromInteger(1)}}, "", QStringLiteral("non presente")},
        {"a text of no item, no ItemIndex", false, {{"Text", stream::Value::fromText("altro")}}, "",
         QStringLiteral("altro")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        platform::Edit edit(QStringLiteral("Ed_alfa"), QStringLiteral("15"));
        platform::ComboBox combo(QStringLiteral("CB_falda"), items, QStringLiteral("presente"));
        // A single control reference serves both kinds, and shown reads back whichever one the
        // case uses.
        QObject &control = c.edit ? static_cast<QObject &>(edit) : combo;
        const auto shown = [&] { return c.edit ? edit.text() : combo.text(); };
        stream::Component record;
        record.className = platform::recordClassName(control).toStdString();
        record.name = control.objectName().toStdString();
        record.properties = c.properties;
        if (c.reason.empty()) {
            EXPECT_NO_THROW(load(control, record));
            EXPECT_EQ(shown(), c.text);
            continue;
        }
        try {
            platform::checkRecord(control, record);
            ADD_FAILURE() << "accepted";
        } catch (const platform::Error &e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
        // After a refusal the control must still show what it was constructed with.
        EXPECT_EQ(shown(), c.edit ? QStringLiteral("15") : QStringLiteral("presente"));
    }
}

// Radio buttons of one parent are a group the program always keeps one of
// checked: records that check none of them are refused, naming the group,
// whatever the buttons held before.
TEST(ControlRecords, ARadioGroupWithNoneCheckedIsRefused)
{
    QWidget parent;
    QWidget other;
    // a, b and c share one parent and form the group. alone is the only button under its own
    // parent.
    auto *a = new platform::RadioButton(QStringLiteral("RadioButton1"), QStringLiteral("a"), true, &parent);
    auto *b = new platform::RadioButton(QStringLiteral("RadioButton2"), QStringLiteral("b"), false, &parent);
    auto *c = new platform::RadioButton(QStringLiteral("RadioButton3"), QStringLiteral("c"), false, &parent);
    auto *alone = new platform::RadioButton(QStringLiteral("RadioButton6"), QStringLiteral("sì"), false, &other);
    platform::Edit edit(QStringLiteral("Ed_alfa"), QStringLiteral("15"));
    // The edit among the buttons has no place in any group and must not affect the check.
    const std::vector<QObject *> controls{a, &edit, b, c, alone};
    const auto facts = [&](std::vector<bool> checked) {
        std::vector<platform::RecordFacts> out;
        for (std::size_t k = 0; k < controls.size(); ++k) {
            stream::Component record = platform::recordOf(*controls[k]);
            setProperty(record, "Checked", stream::Value::fromBool(checked[k]));
            if (!checked[k])
                record.properties.pop_back();
            const std::string bytes = stream::writeRecord(record);
            std::size_t offset = 0;
            // Only the facts from each control's checkRecord reach checkRecordsTogether, in the
            // same order as controls.
            out.push_back(platform::checkRecord(*controls[k], stream::scanRecord(bytes, offset)).facts);
        }
        return out;
    };
    // alone is unchecked in both accepted calls, so a button alone under its parent is not held to
    // the rule. Only the group of a, b and c is.
    EXPECT_NO_THROW(platform::checkRecordsTogether(controls, facts({false, false, true, false, false})));
    EXPECT_NO_THROW(platform::checkRecordsTogether(controls, facts({true, false, false, false, true})));
    try {
        // Only alone is checked, so the group of three has none checked. The message lists the
        // group's names in order.
        platform::checkRecordsTogether(controls, facts({false, false, false, false, true}));
        ADD_FAILURE() << "accepted";
    } catch (const platform::Error &e) {
        EXPECT_STREQ(e.what(), "RadioButton1, RadioButton2, RadioButton3 (TRadioButton): nessuno "
                               "del gruppo è scelto, uno deve esserlo");
    }
    // a keeps its checked state after the refusal.
    EXPECT_TRUE(a->isChecked());
}

// The cells of all grids of one file together: a file may not ask for more
// than kMaxFileCells, however the grids share them.
TEST(ControlRecords, CellsOfAllGridsTogetherAreBounded)
{
    std::vector<std::unique_ptr<platform::StringGrid>> grids;
    std::vector<QObject *> controls;
    for (int i = 1; i <= 5; ++i) {
        grids.push_back(std::make_unique<platform::StringGrid>(QStringLiteral("StringGrid%1").arg(i)));
        controls.push_back(grids.back().get());
    }
    // Every grid gets cols columns. The first four get rowsOfEach rows and the last gets
    // rowsOfLast.
    const auto facts = [&](std::int64_t cols, std::int64_t rowsOfEach, std::int64_t rowsOfLast) {
        std::vector<platform::RecordFacts> out;
        for (std::size_t k = 0; k < controls.size(); ++k) {
            stream::Component record = platform::recordOf(*controls[k]);
            setProperty(record, "ColCount", stream::Value::fromInteger(cols));
            setProperty(record, "RowCount",
                        stream::Value::fromInteger(k + 1 < controls.size() ? rowsOfEach : rowsOfLast));
            const std::string bytes = stream::writeRecord(record);
            std::size_t offset = 0;
            out.push_back(platform::checkRecord(*controls[k], stream::scanRecord(bytes, offset)).facts);
        }
        return out;
    };
    const std::int64_t most = platform::kMaxFileCells;
    // 4 grids of 10 x (most / 50) and one with what is left: exactly the limit.
    const std::int64_t each = most / 50;
    // For example, with a limit of 1000, each is 20, the four grids hold 4*10*20 = 800 cells and
    // last is (1000-800)/10 = 20. The assertion checks that the sum lands exactly on the limit.
    const std::int64_t last = (most - 4 * 10 * each) / 10;
    ASSERT_EQ(4 * 10 * each + 10 * last, most);
    EXPECT_NO_THROW(platform::checkRecordsTogether(controls, facts(10, each, last)));
    try {
        // One more row in the last grid adds 10 cells, which is the most + 10 the message reports.
        platform::checkRecordsTogether(controls, facts(10, each, last + 1));
        ADD_FAILURE() << "accepted";
    } catch (const platform::Error &e) {
        EXPECT_EQ(std::string(e.what()),
                  "le griglie del file chiedono in tutto " + std::to_string(most + 10)
                      + " celle, più delle " + std::to_string(most) + " che un file può avere");
    }
}

} // namespace
