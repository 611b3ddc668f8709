// The load tables of the main window driven through the real widgets: paste
// from the clipboard with Ctrl+V, sorting by a title click, the selected
// range, the type chooser, renumbering, painting, the pile-cap options.
#include "design/design_state.h"
#include "main/program.h"
#include "main/unit1.h"
#include "support/scripted_ui.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QTest>
#include <gtest/gtest.h>

#include <vector>

using platform::StringGrid;

namespace {

// Picks the table a case drives: Pali is StringGrid1 on TabSheet1, and Superf is StringGrid6 on
// TabSheet2.
enum class Table { Pali, Superf };

// Same setup as the fields tests: a fresh Session, its main window, and ScriptedUi collecting the
// messages.
class LoadTables : public ::testing::Test {
protected:
    Session session;
    TForm1 *form = session.windows().Form1;
    ScriptedUi ui;
    ScriptedUi::Install install{ui};

    void SetUp() override
    {
        form->show();
        QApplication::setActiveWindow(form);
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    }

    // The table of the page brought to the front.
    StringGrid *table(Table which)
    {
        // The page is switched and events processed, so the grid is laid out before cell
        // rectangles or mouse positions are taken from it.
        const bool pali = which == Table::Pali;
        form->PageControl1->setCurrentWidget(pali ? form->TabSheet1 : form->TabSheet2);
        QApplication::processEvents();
        return pali ? form->StringGrid1 : form->StringGrid6;
    }
    platform::Edit *countEdit(Table which)
    {
        // The count field paired with each table, used to check that a paste does not update it.
        return which == Table::Pali ? form->Ed_num_comb : form->Ed_n_comb_superf;
    }

    static QPoint centre(const StringGrid *grid, int col, int row)
    {
        // The centre in viewport coordinates, which is where mouse events for cells must be sent.
        return grid->cellRect(col, row).center();
    }
    // Column col maps to header section col - 1, so clicking column 3 presses the midpoint of
    // section 2. Column 0 has no section here, so the row-number test calls titleClick(0) directly
    // instead.
    static void clickTitle(StringGrid *grid, int col)
    {
        QHeaderView *header = grid->horizontalHeader();
        const int x = header->sectionViewportPosition(col - 1) + header->sectionSize(col - 1) / 2;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
    }
};

// --- paste ---

struct Cell {
    int col, row;
    QString text;
};

// The rows value includes the title row, so 2 means one data row.
struct PasteCase {
    const char *what;
    Table table;
    int rows;           // row count before, all data cells "old"
    int col, row;       // current cell
    QString clipboard;
    int rowsAfter;
    std::vector<Cell> cells; // expected afterwards
    bool refused;
};

const QString old = QStringLiteral("old");

TEST_F(LoadTables, CtrlVPastesTheClipboardBlockFromTheCurrentCell)
{
    // First case: from (3,1), three lines of five fields fill columns 3 to 7 of rows 1 to 3, and
    // the grid grows from 2 to 4 rows, with cells outside the block in new rows left empty.
    // StringGrid1 has 17 columns, so a five-field block fits from column 12 (ending at 16) but not
    // from 13. That case is refused whole: nothing is pasted and no rows are added. StringGrid6,
    // with 28 columns, fits from column 23 but not from 24.
    const std::vector<PasteCase> cases = {
        {"three lines of five into a table of one row",
         Table::Pali, 2, 3, 1, "1\t2\t3\t4\t5\r\n6\t7\t8\t9\t10\r\n11\t12\t13\t14\t15\r\n", 4,
         {{3, 1, "1"}, {7, 1, "5"}, {3, 2, "6"}, {7, 2, "10"}, {3, 3, "11"}, {7, 3, "15"},
          {2, 1, old}, {8, 1, old}, {0, 2, ""}, {0, 3, ""}, {2, 3, ""}, {8, 3, ""}},
         false},
        {"a trailing TAB empties one more cell; a short line leaves the rest",
         Table::Superf, 3, 3, 1, "1\t2\t\n3", 3,
         {{3, 1, "1"}, {4, 1, "2"}, {5, 1, ""}, {6, 1, old}, {3, 2, "3"}, {4, 2, old}},
         false},
        {"an empty line empties the cell at the current column",
         Table::Superf, 6, 4, 2, "1\t2\n\n3\t4\n", 6,
         {{4, 2, "1"}, {5, 2, "2"}, {4, 3, ""}, {5, 3, old}, {4, 4, "3"}, {5, 4, "4"}, {4, 5, old}},
         false},
        {"a block reaching exactly the last column of StringGrid1",
         Table::Pali, 2, 12, 1, "a\tb\tc\td\te", 2, {{12, 1, "a"}, {16, 1, "e"}, {11, 1, old}},
         false},
        {"a block reaching exactly the last column of StringGrid6",
         Table::Superf, 2, 23, 1, "a\tb\tc\td\te\nf", 3, {{23, 1, "a"}, {27, 1, "e"}, {23, 2, "f"}},
         false},
        {"one field too wide for StringGrid1: nothing pasted, no row added",
         Table::Pali, 2, 13, 1, "a\tb\tc\td\te\nf\ng", 2, {{13, 1, old}, {16, 1, old}}, true},
        {"one field too wide for StringGrid6",
         Table::Superf, 3, 24, 2, "a\tb\tc\td\te", 3, {{24, 2, old}, {27, 2, old}}, true},
        {"non-ASCII text pasted as typed",
         Table::Superf, 2, 2, 1, QStringLiteral("combinazione è\tSLE_qp"), 2,
         {{2, 1, QStringLiteral("combinazione è")}, {3, 1, "SLE_qp"}}, false},
    };
    for (const PasteCase &c : cases) {
        SCOPED_TRACE(c.what);
        StringGrid *grid = table(c.table);
        grid->setRowCount(c.rows);
        // Every data cell from column 1 on starts as "old", so cells the paste leaves alone can be
        // told from cells it emptied.
        for (int r = 1; r < c.rows; ++r)
            for (int col = 1; col < grid->colCount(); ++col)
                grid->setCell(col, r, old);
        // The row number and the count edit are set to "1" to check that a paste renumbers nothing
        // and does not update the count.
        grid->setCell(0, 1, "1");
        countEdit(c.table)->setText("1");
        grid->setCurrentCell(c.col, c.row);
        grid->setFocus();
        QGuiApplication::clipboard()->setText(c.clipboard);
        ui.clear();

        // Ctrl+V goes to the grid, which has the focus.
        QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);

        const QStringList errors = ui.texts("error");
        if (c.refused)
            EXPECT_EQ(errors, QStringList{"Use Columns property to add/remove columns"});
        else
            EXPECT_TRUE(errors.isEmpty()) << errors.join('|').toStdString();
        EXPECT_EQ(grid->rowCount(), c.rowsAfter);
        // Column counts are fixed: 17 for StringGrid1 and 28 for StringGrid6, whatever was pasted.
        EXPECT_EQ(grid->colCount(), c.table == Table::Pali ? 17 : 28);
        for (const Cell &cell : c.cells)
            EXPECT_EQ(grid->cell(cell.col, cell.row), cell.text) << cell.col << "," << cell.row;
        // Neither the row numbers nor the count edit follow a paste.
        EXPECT_EQ(grid->cell(0, 1), "1");
        EXPECT_EQ(countEdit(c.table)->text(), "1");
        // The title row survives, and no chooser is left open as a custom editor after the paste.
        EXPECT_EQ(grid->cell(3, 0), "Fx[kN]");
        EXPECT_EQ(grid->customEditor(), nullptr);
    }
}

// With no combination row there is no current cell: the block lands in the
// first data cell, never on the titles.
TEST_F(LoadTables, CtrlVIntoATableWithoutRowsKeepsTheTitles)
{
    // One row is the titles only. The block starts at column 1 of row 1: "0" lands in column 1, so
    // "C1" reaches column 2 and "12.5" column 3, and the second line adds row 2.
    StringGrid *grid = table(Table::Superf);
    grid->setRowCount(1);
    grid->setFocus();
    QGuiApplication::clipboard()->setText("0\tC1\t12.5\n1\tC2");
    QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(grid->rowCount(), 3);
    EXPECT_EQ(grid->cell(2, 0), "comb.");
    EXPECT_EQ(grid->cell(3, 0), "Fx[kN]");
    EXPECT_EQ(grid->cell(2, 1), "C1");
    EXPECT_EQ(grid->cell(3, 1), "12.5");
    EXPECT_EQ(grid->cell(2, 2), "C2");
}

TEST_F(LoadTables, CtrlVDoesNothingWhenTheTableIsNotEditable)
{
    // With editing disabled, Ctrl+V leaves both the row count and the current cell unchanged.
    StringGrid *grid = table(Table::Superf);
    grid->setCurrentCell(3, 1);
    grid->setEditingEnabled(false);
    QGuiApplication::clipboard()->setText("1\t2\n3\t4");
    QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(grid->cell(3, 1), "");
}

// --- sorting ---

struct SortCase {
    const char *what;
    Table table;
    int col;
    std::vector<QString> values; // rows 1.. top-down, numbered 1..
    int clicks;                  // title clicks: 1 ascending, 2 descending
    std::vector<QString> sorted;
};

TEST_F(LoadTables, ATitleClickSortsByNumberIntegerOrBytes)
{
    // Take "Fz as numbers": 10, 9, abc sort ascending to abc (as 0), 9, 10. Text columns compare
    // bytes, so "10" comes before "9". In "ex as numbers", 1e1 and 10 compare equal and keep their
    // earlier order, 10 first.
    const std::vector<SortCase> cases = {
        {"Fz as numbers, text as 0", Table::Pali, 5, {"10", "9", "abc"}, 1, {"abc", "9", "10"}},
        {"Fz descending", Table::Pali, 5, {"9", "abc", "10"}, 2, {"10", "9", "abc"}},
        {"s of StringGrid1 as numbers", Table::Pali, 9, {"10", "9", "-0.5"}, 1, {"-0.5", "9", "10"}},
        {"pile column as text", Table::Pali, 16, {"9", "10"}, 1, {"10", "9"}},
        {"Lx of StringGrid6 as text", Table::Superf, 9, {"9", "10"}, 1, {"10", "9"}},
        {"e2y of StringGrid6 as text", Table::Superf, 17, {"9", "10"}, 1, {"10", "9"}},
        {"ex as numbers", Table::Superf, 18, {"10", "9", "1e1", "-3"}, 1, {"-3", "9", "10", "1e1"}},
        {"c.s. as numbers", Table::Superf, 23, {"2.5", "12", "x"}, 1, {"x", "2.5", "12"}},
        {"chk as text", Table::Superf, 22, {"OK", "10", "9"}, 1, {"10", "9", "OK"}},
        {"n°Y as text", Table::Superf, 24, {"9", "10"}, 1, {"10", "9"}},
        {"names by bytes: capitals first, prefix first, accents last", Table::Superf, 2,
         {"b", "é", "B", "ab", "a", "z"}, 1, {"B", "a", "ab", "b", "z", "é"}},
        {"names by bytes descending", Table::Pali, 2, {"a", "B", "b"}, 2, {"b", "a", "B"}},
    };
    for (const SortCase &c : cases) {
        SCOPED_TRACE(c.what);
        StringGrid *grid = table(c.table);
        // The click must go to a different column, so column 3 uses column 4 and all others use
        // column 3.
        clickTitle(grid, c.col == 3 ? 4 : 3); // the next click on c.col sorts ascending
        const int n = int(c.values.size());
        // Rows are numbered 1 to n in column 0, so after sorting each number still traces back to
        // the row's starting value.
        grid->setRowCount(n + 1);
        for (int r = 1; r <= n; ++r) {
            grid->setCell(0, r, QString::number(r));
            grid->setCell(c.col, r, c.values[size_t(r - 1)]);
        }
        for (int i = 0; i < c.clicks; ++i)
            clickTitle(grid, c.col);
        for (int r = 1; r <= n; ++r) {
            EXPECT_EQ(grid->cell(c.col, r), c.sorted[size_t(r - 1)]) << "row " << r;
            // Whole rows travel: the number still names the row's value.
            const int number = grid->cell(0, r).toInt();
            ASSERT_TRUE(number >= 1 && number <= n);
            EXPECT_EQ(grid->cell(c.col, r), c.values[size_t(number - 1)]);
        }
    }
}

// The corner is the title of column 0: row numbers compare as integers.
TEST_F(LoadTables, TheRowNumberColumnSortsAsIntegers)
{
    // Starting with 10 down to 1, row 5 is changed to "x", replacing 6. Ascending gives x, 1, 2,
    // 3, 4, 5, 7, 8, 9, 10; the second click reverses that, with "1" at row 9 and "x" last.
    StringGrid *grid = table(Table::Pali);
    grid->setRowCount(11);
    for (int r = 1; r <= 10; ++r)
        grid->setCell(0, r, QString::number(11 - r));
    grid->setCell(0, 5, "x"); // counts as 0
    grid->titleClick(0);
    EXPECT_EQ(grid->cell(0, 1), "x");
    EXPECT_EQ(grid->cell(0, 2), "1");
    EXPECT_EQ(grid->cell(0, 3), "2");
    EXPECT_EQ(grid->cell(0, 10), "10");
    grid->titleClick(0);
    EXPECT_EQ(grid->cell(0, 1), "10");
    EXPECT_EQ(grid->cell(0, 2), "9");
    EXPECT_EQ(grid->cell(0, 9), "1");
    EXPECT_EQ(grid->cell(0, 10), "x");
}

// --- selected range ---

TEST_F(LoadTables, TheLastSelectionInEitherTableIsTheRangeToProcess)
{
    DesignState &state = session.state();
    // The four places a selected range is written: state.comb_da, state.comb_a, and cells 1 and 2
    // of StringGrid4's row 1.
    const auto recorded = [&] {
        return std::vector<QString>{QString::number(state.comb_da), QString::number(state.comb_a),
                                    form->StringGrid4->cell(1, 1), form->StringGrid4->cell(2, 1)};
    };
    for (Table which : {Table::Pali, Table::Superf}) {
        SCOPED_TRACE(which == Table::Pali ? "StringGrid1" : "StringGrid6");
        StringGrid *grid = table(which);
        // Nine rows make row 8 exist, and the ASSERT makes sure it is on screen so the clicks
        // below land on real cells.
        grid->setRowCount(9);
        ASSERT_TRUE(grid->viewport()->rect().contains(centre(grid, 3, 8)));

        // A drag from row 3 to row 5.
        QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, centre(grid, 3, 3));
        QTest::mouseMove(grid->viewport(), centre(grid, 4, 4));
        QTest::mouseMove(grid->viewport(), centre(grid, 4, 5));
        QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, centre(grid, 4, 5));
        EXPECT_EQ(recorded(), (std::vector<QString>{"3", "5", "3", "5"}));

        // A single cell.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centre(grid, 6, 7));
        // A single click on row 7 makes both ends 7.
        EXPECT_EQ(recorded(), (std::vector<QString>{"7", "7", "7", "7"}));

        // From code.
        grid->setSelection({2, 2, 5, 8});
        // Selecting from code records the same way as a mouse selection, here rows 2 to 8.
        EXPECT_EQ(recorded(), (std::vector<QString>{"2", "8", "2", "8"}));
    }
    // One range: only row 1 of StringGrid4 is written.
    EXPECT_EQ(form->StringGrid4->rowCount(), 5);
    EXPECT_EQ(form->StringGrid4->cell(1, 2), "");
}

// --- type chooser ---

struct ChooserCase {
    Table table;
    QString before, after; // the next item down the chooser's list
};

TEST_F(LoadTables, TheTypeCellsOpenTheChooserWhichWritesBack)
{
    // Each case is the item after before in that chooser's list. After SLU, ComboBox1 goes to SLV
    // while ComboBox2 goes to SLE_qp.
    for (const ChooserCase &c : {ChooserCase{Table::Pali, "SLU", "SLV"},
                                  ChooserCase{Table::Superf, "SLV", "SLU"},
                                  ChooserCase{Table::Superf, "SLU", "SLE_qp"}}) {
        StringGrid *grid = table(c.table);
        platform::ComboBox *chooser = c.table == Table::Pali ? form->ComboBox1 : form->ComboBox2;
        SCOPED_TRACE(chooser->objectName().toStdString() + " " + c.before.toStdString());
        grid->setRowCount(4);
        grid->setCell(8, 2, c.before);
        grid->setCell(8, 3, "keep");

        // F2 on column 8 opens the chooser as the cell's custom editor. It lies exactly over the
        // cell and shows the cell's text.
        grid->setCurrentCell(8, 2);
        QTest::keyClick(grid, Qt::Key_F2);
        ASSERT_EQ(grid->customEditor(), chooser);
        EXPECT_TRUE(chooser->isVisible());
        EXPECT_EQ(chooser->geometry(), grid->cellRect(8, 2));
        EXPECT_EQ(chooser->text(), c.before);

        // Down on the open chooser picks the next item and writes it straight back into the cell,
        // with no confirm key. The row below stays as it was.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down); // the next item chosen
        EXPECT_EQ(grid->cell(8, 2), c.after);
        EXPECT_EQ(grid->cell(8, 3), "keep");

        // Another column gets the plain text editor.
        grid->setCurrentCell(7, 2);
        QApplication::processEvents();
        EXPECT_FALSE(chooser->isVisible());
        QTest::keyClick(grid, Qt::Key_F2);
        EXPECT_EQ(grid->customEditor(), nullptr);
        EXPECT_NE(qobject_cast<QLineEdit *>(QApplication::focusWidget()), nullptr);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    }
}

// --- renumbering ---

TEST_F(LoadTables, InsertedRowsRenumberTheTableAndSetTheCount)
{
    // Inserting at row 2 among three data rows sets the count to 4, renumbers column 0 from 1 over
    // the old "x" texts, and moves C2 to row 3.
    for (Table which : {Table::Pali, Table::Superf}) {
        StringGrid *grid = table(which);
        grid->setRowCount(4);
        for (int r = 1; r <= 3; ++r) {
            grid->setCell(0, r, "x");
            grid->setCell(1, r, "1");
            grid->setCell(2, r, QStringLiteral("C%1").arg(r));
        }
        grid->insertRow(2);
        EXPECT_EQ(countEdit(which)->text(), "4");
        for (int r = 1; r <= 4; ++r)
            EXPECT_EQ(grid->cell(0, r), QString::number(r));
        EXPECT_EQ(grid->cell(2, 3), "C2");
        // Only the shallow-footing table clears the report marks.
        const QString mark = which == Table::Pali ? "1" : "0";
        EXPECT_EQ(grid->cell(1, 1), mark);
        EXPECT_EQ(grid->cell(1, 2), which == Table::Pali ? "" : "0");
        EXPECT_EQ(grid->cell(1, 4), mark);
    }
}

// --- painting ---

struct PaintCase {
    const char *what;
    int col, row;
    QString text;
    QColor background; // invalid: the grid's own
    Qt::Alignment alignment;
    bool silver;
};

TEST_F(LoadTables, CellsArePaintedByTheWindowsRules)
{
    // The title backgrounds expected for StringGrid1 and StringGrid6.
    const QColor pali(212, 255, 127), superf(166, 202, 240);
    const Qt::Alignment centre = Qt::AlignCenter, left = Qt::AlignLeft | Qt::AlignVCenter;
    struct GridCases {
        StringGrid *grid;
        std::vector<PaintCase> cases;
    };
    // In both grids, titles such as comb., Fx and e2y take the table's colour, while relaz., the
    // pile column, ex and chk Vy keep the grid's own. Names are left-aligned and every other cell
    // is centred. Text exactly "00:00" is grey in any column, but "00:00 " is not.
    const std::vector<GridCases> grids = {
        {form->StringGrid1,
         {{"relaz. title keeps the fixed colour", 1, 0, "", {}, centre, false},
          {"comb. title", 2, 0, "", pali, left, false},
          {"Fx title", 3, 0, "", pali, centre, false},
          {"e2y title", 15, 0, "", pali, centre, false},
          {"pile column title", 16, 0, "", {}, centre, false},
          {"row number", 0, 1, "1", {}, centre, false},
          {"name", 2, 1, "C1", {}, left, false},
          {"a force", 4, 1, "12.5", {}, centre, false},
          {"no time", 9, 1, "00:00", {}, centre, true},
          {"a name may be silver too", 2, 1, "00:00", {}, left, true},
          {"almost", 9, 1, "00:00 ", {}, centre, false}}},
        {form->StringGrid6,
         {{"relaz. title", 1, 0, "", {}, centre, false},
          {"comb. title", 2, 0, "", superf, left, false},
          {"e2y title", 17, 0, "", superf, centre, false},
          {"ex title", 18, 0, "", {}, centre, false},
          {"chk Vy title", 27, 0, "", {}, centre, false},
          {"name", 2, 3, "", {}, left, false},
          {"no time", 20, 1, "00:00", {}, centre, true}}},
    };
    for (const GridCases &g : grids) {
        g.grid->setRowCount(4);
        QFont bold = g.grid->font();
        bold.setBold(true);
        // The grid font is set bold so the checks can tell title cells (plain) from data cells
        // (bold).
        g.grid->setFont(bold); // titles lose it, other cells keep it
        for (const PaintCase &c : g.cases) {
            SCOPED_TRACE(g.grid->objectName().toStdString() + ": " + c.what);
            // Row 0 is not written, so each title is checked with its own text.
            if (c.row > 0)
                g.grid->setCell(c.col, c.row, c.text);
            const platform::CellStyle style = g.grid->cellStyle(c.col, c.row);
            EXPECT_EQ(style.background, c.background);
            EXPECT_EQ(style.alignment, c.alignment);
            // An invalid QColor means the default text colour.
            EXPECT_EQ(style.textColour, c.silver ? QColor(192, 192, 192) : QColor());
            EXPECT_EQ(style.font.bold(), c.row > 0);
        }
    }
    // The other grids of the window: titles plain, all centred, "00:00" silver.
    for (StringGrid *grid : {form->StringGrid2, form->StringGrid3, form->StringGrid5,
                             form->StringGrid7, form->StringGrid8}) {
        SCOPED_TRACE(grid->objectName().toStdString());
        QFont bold = grid->font();
        bold.setBold(true);
        grid->setFont(bold);
        grid->setCell(2, 1, "00:00");
        grid->setCell(1, 1, "abc");
        for (const auto &[col, row] : std::vector<std::pair<int, int>>{{0, 0}, {2, 0}, {1, 1}, {2, 1}}) {
            const platform::CellStyle style = grid->cellStyle(col, row);
            EXPECT_EQ(style.alignment, centre) << col << "," << row;
            EXPECT_FALSE(style.background.isValid());
            EXPECT_EQ(style.font.bold(), row > 0);
            EXPECT_EQ(style.textColour, col == 2 && row == 1 ? QColor(192, 192, 192) : QColor());
        }
    }
}

TEST_F(LoadTables, MovingOverATableShowsTheArrow)
{
    for (Table which : {Table::Pali, Table::Superf}) {
        StringGrid *grid = table(which);
        // Set to the I-beam first, so the arrow seen after the moves proves that moving over the
        // cells set it.
        grid->setCursor(Qt::IBeamCursor);
        QTest::mouseMove(grid->viewport(), centre(grid, 2, 1));
        QTest::mouseMove(grid->viewport(), centre(grid, 3, 1));
        EXPECT_EQ(grid->cursor().shape(), Qt::ArrowCursor);
    }
}

// --- options of the page "SU PALI" ---

TEST_F(LoadTables, TheNodeAndPileWeightOptionsSwitchTheirFields)
{
    // Called only to bring TabSheet1 forward. RadioButton5 and RadioButton4 hide and show Ed_u
    // with its label, and RadioButton6 and RadioButton7 enable and disable Ed_peso_p_tc, which
    // starts disabled.
    table(Table::Pali);
    form->RadioButton5->click();
    EXPECT_TRUE(form->Ed_u->isHidden());
    EXPECT_TRUE(form->Label18->isHidden());
    form->RadioButton4->click();
    EXPECT_FALSE(form->Ed_u->isHidden());
    EXPECT_FALSE(form->Label18->isHidden());

    EXPECT_FALSE(form->Ed_peso_p_tc->isEnabled());
    form->RadioButton6->click();
    EXPECT_TRUE(form->Ed_peso_p_tc->isEnabled());
    form->RadioButton7->click();
    EXPECT_FALSE(form->Ed_peso_p_tc->isEnabled());
}

} // namespace
