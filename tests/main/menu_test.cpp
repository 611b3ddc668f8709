// The main menu and the load tables' pop-up menu, chosen through the real
// menus of a shown window: the items of each page, the moment-axis group, the
// dialogs each command opens, the report marks, the copy and delete commands.
#include "design/design_state.h"
#include "main/program.h"
#include "main/unit1.h"
#include "main/unit10.h"
#include "main/unit11.h"
#include "main/unit12.h"
#include "main/unit13.h"
#include "main/unit2.h"
#include "main/unit3.h"
#include "main/unit4.h"
#include "main/unit5.h"
#include "main/unit6.h"
#include "main/unit7.h"
#include "main/unit8.h"
#include "main/unit9.h"
#include "support/menu_driver.h"
#include "support/print_qstring.h"
#include "support/scripted_ui.h"

#include <QApplication>
#include <QMenuBar>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>

#include <map>

using menu_driver::choose;
using menu_driver::choosePopup;

namespace {

using Cells = std::vector<std::vector<QString>>; // [row][col]

// Copies every cell of a grid into a vector indexed [row][col]. Note that StringGrid::cell takes
// the column first. Tests compare two snapshots with EXPECT_EQ to prove that a table did or did
// not change.
Cells snapshot(const platform::StringGrid &g)
{
    // The snapshot is sized from the grid's current row and column counts. A table that gained or
    // lost rows therefore differs in shape as well as in text, and the comparison fails on either.
    Cells out(std::size_t(g.rowCount()), std::vector<QString>(std::size_t(g.colCount())));
    for (int r = 0; r < g.rowCount(); ++r)
        for (int c = 0; c < g.colCount(); ++c)
            out[std::size_t(r)][std::size_t(c)] = g.cell(c, r);
    return out;
}

// Shared fixture: one fresh Session per test, its main form, its design state and a scripted UI.
// Members are initialised in declaration order, so w, form and state must follow session, and
// install must follow ui, since each is bound from the one before.
class Menus : public ::testing::Test {
protected:
    // Owns the windows and the design state; every reference below points into it and is valid for
    // the whole test.
    Session session;
    Windows &w = session.windows();
    TForm1 &form = *w.Form1;
    DesignState &state = session.state();
    ScriptedUi ui;
    // Kept for the test's lifetime, so the scripted UI stays in place from construction to
    // teardown. Tests read ui.shown and ui.texts(kind) to see which messages, errors and file
    // dialogs came up.
    ScriptedUi::Install install{ui};

    void SetUp() override
    {
        // The window must be shown and exposed before menus are driven or the tab bar is clicked.
        // The ASSERT in SetUp stops the test if the window never appears.
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    }

    // A click on the page's tab, as the engineer switches pages.
    void showPage(bool pileCap)
    {
        // Tab 0 is the pile-cap page and tab 1 the shallow page. The click lands on the tab's
        // centre, as a real click would.
        QTabBar *tabs = form.PageControl1->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(pileCap ? 0 : 1).center());
        // Confirms the click really switched pages, so later checks don't run against the wrong
        // page.
        ASSERT_EQ(form.pileCapPageShowing(), pileCap);
    }

    platform::StringGrid &loadTable(bool pileCap) const
    {
        // StringGrid1 is the pile-cap load table and StringGrid6 the shallow one. Every helper and
        // test that takes a pileCap flag goes through this choice.
        return pileCap ? *form.StringGrid1 : *form.StringGrid6;
    }

    // n rows whose cells name their place ("r3c5"), column 0 numbered.
    void fill(bool pileCap, int n)
    {
        // Each page has its own count field and its own editing-done handler.
        platform::Edit *count = pileCap ? form.Ed_num_comb : form.Ed_n_comb_superf;
        // The count is typed and then the handler is called directly, so the table takes its n
        // data rows before any cell is written below.
        count->setText(QString::number(n));
        if (pileCap)
            form.Ed_num_combEditingDone(count);
        else
            form.Ed_n_comb_superfEditingDone(count);
        platform::StringGrid &g = loadTable(pileCap);
        // Starts at row 1 and column 1, leaving the title row and column 0 untouched. For example,
        // row 3, column 5 gets "r3c5", so a moved or overwritten cell shows up in a snapshot.
        for (int r = 1; r <= n; ++r)
            for (int c = 1; c < g.colCount(); ++c)
                g.setCell(c, r, QStringLiteral("r%1c%2").arg(r).arg(c));
    }

    // Rows first..last selected in the table, as a drag over them does.
    void select(bool pileCap, int first, int last)
    {
        // Selects columns 2 to 4 of rows first to last. The commands tested here read only the
        // selected rows.
        loadTable(pileCap).setSelection({2, first, 4, last});
    }

    bool popup(bool pileCap, QAction *item)
    {
        // Opens PopupMenu1 over the table's viewport and picks the item. It returns false when the
        // item cannot be chosen, which the tests treat as a failed assertion.
        return choosePopup(*loadTable(pileCap).viewport(), *form.PopupMenu1, item);
    }
};

// --- the menu of each page ---

struct PageState {
    // Object name of the QAction, looked up with findChild.
    const char *item;
    bool pileCap, shallow; // visible with "SU PALI" / "SUPERFICIALE" in front
};

// Each entry gives an item's expected visibility on the pile-cap page and on the shallow page. For
// example, MenuItem9 is {true, false}: it is visible only while "SU PALI" is in front.
const PageState pageStates[] = {
    {"MenuItem1", true, true},   {"MenuItem2", true, false},  {"MenuItem3", true, false},
    {"MenuItem6", true, false},  {"MenuItem11", false, true}, {"MenuItem13", false, true},
    {"MenuItem14", false, true}, {"MenuItem4", true, true},   {"MenuItem5", true, true},
    {"MenuItem10", true, false}, {"MenuItem19", false, true}, {"MenuItem20", true, true},
    {"MenuItem21", true, true},  {"MenuItem32", true, true},  {"MenuItem17", true, true},
    {"MenuItem26", false, true}, {"MenuItem28", true, true},  {"MenuItem31", false, true},
    {"MenuItem7", true, true},   {"MenuItem8", true, true},   {"MenuItem12", true, true},
    {"MenuItem18", false, true}, {"MenuItem9", true, false},  {"MenuItem23", true, true},
    {"MenuItem24", true, true},  {"MenuItem30", true, true},  {"MenuItem15", true, true},
    {"MenuItem16", true, true},  {"MenuItem25", false, true}, {"MenuItem22", true, true},
    {"MenuItem29", true, true},  {"MenuItem27", false, true},
};

// Looks each item up by object name, so a renamed or missing action fails the ASSERT with its
// name. MenuItem24 and MenuItem22 keep their visibility but change their text with the page.
void expectMenuOf(const TForm1 &form, bool pileCap)
{
    for (const PageState &p : pageStates) {
        // findChild searches the form's children for a QAction with exactly this object name.
        const auto *item = form.findChild<QAction *>(QString::fromLatin1(p.item));
        ASSERT_NE(item, nullptr) << p.item;
        EXPECT_EQ(item->isVisible(), pileCap ? p.pileCap : p.shallow) << p.item;
    }
    EXPECT_EQ(form.MenuItem24->text(), pileCap ? "Spessore suola" : "Dimensioni suola");
    EXPECT_EQ(form.MenuItem22->text(), pileCap ? "Inserisci spessore suola (selez.)"
                                               : "Inserisci dati suola (selezione)");
}

// No fixture and no show(): the shallow page's menu must already be in place when the session is
// built.
TEST(MenuOfEachPage, SuperficialeFromTheStartEvenBeforeTheWindowShows)
{
    Session session;
    expectMenuOf(*session.windows().Form1, false);
}

// choose returns false when any step of the path is a hidden item.
TEST_F(Menus, EachPageShowsItsOwnCommands)
{
    expectMenuOf(form, false);
    showPage(true);
    expectMenuOf(form, true);
    // A command of the other page cannot be reached in the menus.
    EXPECT_FALSE(choose(form, {form.MenuItem1, form.MenuItem13}));
    // MenuItem19 is visible only on the shallow page, so this path fails at its last step while
    // the pile-cap page is in front.
    EXPECT_FALSE(choose(form, {form.MenuItem4, form.MenuItem5, form.MenuItem19}));
    // A refused menu path shows nothing.
    EXPECT_TRUE(ui.shown.empty());
    showPage(false);
    expectMenuOf(form, false);
    // MenuItem9 is pile-cap only, so it is hidden once the shallow page is back in front.
    EXPECT_FALSE(choose(form, {form.MenuItem9}));
    EXPECT_FALSE(choose(form, {form.MenuItem1, form.MenuItem3}));
    // MenuItem9's dialog (Form3) did not open.
    EXPECT_FALSE(w.Form3->isVisible());
}

// --- File ---

// Each project command runs its own file dialog (cancelled here).
TEST_F(Menus, ProjectCommandsRunTheirFileDialogs)
{
    // MenuItem11 and MenuItem13 are the shallow page's project commands; MenuItem2 and MenuItem3
    // below are the pile-cap page's.
    ASSERT_TRUE(choose(form, {form.MenuItem1, form.MenuItem11}));
    ASSERT_TRUE(choose(form, {form.MenuItem1, form.MenuItem13}));
    showPage(true);
    ASSERT_TRUE(choose(form, {form.MenuItem1, form.MenuItem2}));
    ASSERT_TRUE(choose(form, {form.MenuItem1, form.MenuItem3}));
    // The scripted UI cancels each file dialog and records its filter. The shallow commands run
    // first, so their .pls filters lead both the open and the save lists.
    EXPECT_EQ(ui.texts("open"), (QStringList{"Prog files(*.pls)|*.pls", "Prog files(*.plp)|*.plp"}));
    EXPECT_EQ(ui.texts("save"), (QStringList{"Prog files (*.pls)|*.pls", "Prog files (*.plp)|*.plp"}));
    // Cancelling a file dialog brings up no message.
    EXPECT_TRUE(ui.texts("message").isEmpty());
}

// MenuItem14 (shallow) and MenuItem6 (pile cap) each keep their own check mark. Choosing one does
// not touch the other, and choosing it again clears it.
TEST_F(Menus, ReportPreviewSwitchesToggleTheirOwnMark)
{
    ASSERT_TRUE(choose(form, {form.MenuItem1, form.MenuItem14}));
    EXPECT_TRUE(form.MenuItem14->isChecked());
    EXPECT_FALSE(form.MenuItem6->isChecked());
    showPage(true);
    ASSERT_TRUE(choose(form, {form.MenuItem1, form.MenuItem6}));
    EXPECT_TRUE(form.MenuItem6->isChecked());
    EXPECT_TRUE(form.MenuItem14->isChecked());
    ASSERT_TRUE(choose(form, {form.MenuItem1, form.MenuItem6}));
    EXPECT_FALSE(form.MenuItem6->isChecked());
}

// --- moment axis ---

struct AxisCase {
    const char *what;
    // Item numbers index the map built in the test.
    std::vector<int> clicks; // 20, 21 or 32, in order
    std::array<bool, 3> marks; // "Filo pilastro ", "Mezzeria suola", "Custom"
    // Counts the clicks after which Form13 was visible.
    int customShown;           // times "Asse custom" came up
};

// Lets gtest print a case by its name instead of dumping the struct's bytes.
void PrintTo(const AxisCase &c, std::ostream *os)
{
    *os << c.what;
}

class MomentAxis : public Menus, public ::testing::WithParamInterface<AxisCase> {};

// Checks that at most one axis item is marked, and that the custom item shows Form13 on every
// choice, whether it checks or unchecks.
TEST_P(MomentAxis, OneItemAtMostAndCustomShowsItsDialog)
{
    // at() throws for any click number other than 20, 21 or 32.
    const std::map<int, platform::MenuItem *> items{
        {20, form.MenuItem20}, {21, form.MenuItem21}, {32, form.MenuItem32}};
    int customShown = 0;
    for (int click : GetParam().clicks) {
        // Hiding Form13 before each click means customShown counts only the showings caused by
        // that click. For example, {32, 32} gives 2.
        w.Form13->hide();
        ASSERT_TRUE(choose(form, {form.MenuItem4, form.MenuItem5, form.MenuItem19, items.at(click)}));
        // A bool adds as 0 or 1.
        customShown += w.Form13->isVisible();
    }
    // The marks are read once, after all the clicks.
    const std::array<bool, 3> marks{form.MenuItem20->isChecked(), form.MenuItem21->isChecked(),
                                    form.MenuItem32->isChecked()};
    EXPECT_EQ(marks, GetParam().marks);
    EXPECT_EQ(customShown, GetParam().customShown);
}

// Each case's what field becomes its test name. AtStart shows that MenuItem20 starts checked.
INSTANTIATE_TEST_SUITE_P(
    Menus, MomentAxis,
    ::testing::Values(AxisCase{"AtStart", {}, {true, false, false}, 0},
                      AxisCase{"CheckedOneUnchecksItself", {20}, {false, false, false}, 0},
                      AxisCase{"MidWidthTakesOver", {21}, {false, true, false}, 0},
                      AxisCase{"FaceBackAfterMidWidth", {21, 20}, {true, false, false}, 0},
                      AxisCase{"CustomChecksAndShows", {32}, {false, false, true}, 1},
                      AxisCase{"CustomAgainUnchecksAndShowsAgain", {32, 32}, {false, false, false}, 2},
                      AxisCase{"MidWidthAfterCustom", {32, 21}, {false, true, false}, 1}),
    [](const ::testing::TestParamInfo<AxisCase> &info) { return info.param.what; });

// --- dialogs ---

struct DialogCase {
    const char *what;
    bool pileCap;                        // page in front
    std::vector<const char *> path;      // menu items from the menu bar
    // A plain function pointer is used because the cases are built before any fixture exists. Each
    // lambda picks its window from the Windows of the test's own session, and a lambda without
    // captures converts to this pointer type.
    platform::Form *(*dialog)(const Windows &);
};

void PrintTo(const DialogCase &c, std::ostream *os)
{
    *os << c.what;
}

class DialogCommands : public Menus, public ::testing::WithParamInterface<DialogCase> {};

// Checks the dialog opens non-modally, and that closing it and choosing the command again brings
// back the same window with its edits intact.
TEST_P(DialogCommands, ShowTheirDialogWithoutBlocking)
{
    const DialogCase &c = GetParam();
    if (c.pileCap)
        showPage(true);
    std::vector<QAction *> path;
    // Names are resolved against this test's form. A missing name would push a null action.
    for (const char *name : c.path)
        path.push_back(form.findChild<QAction *>(QString::fromLatin1(name)));
    platform::Form *dialog = c.dialog(w);
    // The dialog must start hidden, or the visibility check below would prove nothing.
    ASSERT_FALSE(dialog->isVisible());

    // choose takes a braced list, so the path is expanded by its length. The cases have 1 to 3
    // items, and any longer path would use only its first three.
    const auto chooseIt = [&] {
        switch (path.size()) {
        case 1: return choose(form, {path[0]});
        case 2: return choose(form, {path[0], path[1]});
        default: return choose(form, {path[0], path[1], path[2]});
        }
    };
    ASSERT_TRUE(chooseIt());
    EXPECT_TRUE(dialog->isVisible());
    // Non-modal and no active modal widget, so the command returns and the test carries on without
    // blocking.
    EXPECT_FALSE(dialog->isModal());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // Opening a dialog brings up no message.
    EXPECT_TRUE(ui.shown.empty());

    // Closing only hides it; the command brings it back as it was left.
    auto *field = dialog->findChild<QLineEdit *>();
    if (field)
        field->setText("7.5");
    // close() only hides the window, so the second choice shows the same object.
    dialog->close();
    EXPECT_FALSE(dialog->isVisible());
    ASSERT_TRUE(chooseIt());
    EXPECT_TRUE(dialog->isVisible());
    if (field) {
        // The typed text must survive hiding and showing again.
        EXPECT_EQ(field->text(), "7.5");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Menus, DialogCommands,
    ::testing::Values(
        DialogCase{"ArmaturaDiffusa", true, {"MenuItem4", "MenuItem5", "MenuItem10"},
                   [](const Windows &w) -> platform::Form * { return w.Form2; }},
        DialogCase{"Punzonamento", true, {"MenuItem9"}, [](const Windows &w) -> platform::Form * { return w.Form3; }},
        DialogCase{"SuolaIsTheMaterials", false, {"MenuItem7", "MenuItem12"}, [](const Windows &w) -> platform::Form * { return w.Form4; }},
        DialogCase{"Pilastro", false, {"MenuItem7", "MenuItem8"}, [](const Windows &w) -> platform::Form * { return w.Form5; }},
        DialogCase{"Convenzione", true, {"MenuItem4", "MenuItem17"}, [](const Windows &w) -> platform::Form * { return w.Form6; }},
        DialogCase{"AggiungiPilastro", false, {"MenuItem7", "MenuItem18"}, [](const Windows &w) -> platform::Form * { return w.Form7; }},
        DialogCase{"SpessoreSuola", true, {"MenuItem23", "MenuItem24"}, [](const Windows &w) -> platform::Form * { return w.Form8; }},
        DialogCase{"Computo", false, {"MenuItem4", "MenuItem26"}, [](const Windows &w) -> platform::Form * { return w.Form9; }},
        DialogCase{"Relazione", false, {"MenuItem4", "MenuItem28"}, [](const Windows &w) -> platform::Form * { return w.Form10; }},
        DialogCase{"CarichiConcentrati", false, {"MenuItem23", "MenuItem30"}, [](const Windows &w) -> platform::Form * { return w.Form11; }},
        DialogCase{"VerificaATaglio", false, {"MenuItem4", "MenuItem31"}, [](const Windows &w) -> platform::Form * { return w.Form12; }}),
    [](const ::testing::TestParamInfo<DialogCase> &info) { return info.param.what; });

// On the pile-cap page Form8 shows only Label3 and Edit_s. On the shallow page all six widgets are
// visible.
TEST_F(Menus, SlabDialogAsksOnlyTheThicknessForAPileCap)
{
    TForm8 &slab = *w.Form8;
    const auto shown = [&] {
        return std::vector<bool>{slab.Edit_Lx->isVisible(), slab.Edit_Ly->isVisible(),
                                 slab.Label1->isVisible(), slab.Label2->isVisible(),
                                 slab.Label3->isVisible(), slab.Edit_s->isVisible()};
    };
    showPage(true);
    ASSERT_TRUE(choose(form, {form.MenuItem23, form.MenuItem24}));
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false, false, true, true}));
    showPage(false);
    ASSERT_TRUE(choose(form, {form.MenuItem23, form.MenuItem24}));
    EXPECT_EQ(shown(), (std::vector<bool>(6, true)));
}

// --- report marks ---

TEST_F(Menus, MarksOnlyTheRowsOfThePageInFront)
{
    fill(true, 4);
    fill(false, 3);
    // Taken after both fills, so it records the pile-cap table as the shallow command must leave
    // it.
    const Cells pileCap = snapshot(*form.StringGrid1);

    // MenuItem15 writes "1" into column 1 of every shallow data row.
    ASSERT_TRUE(popup(false, form.MenuItem15));
    for (int r = 1; r <= 3; ++r)
        EXPECT_EQ(form.StringGrid6->cell(1, r), "1") << r;
    EXPECT_EQ(snapshot(*form.StringGrid1), pileCap);
    // MenuItem16 writes "0" into the same cells.
    ASSERT_TRUE(popup(false, form.MenuItem16));
    for (int r = 1; r <= 3; ++r)
        EXPECT_EQ(form.StringGrid6->cell(1, r), "0") << r;

    showPage(true);
    const Cells shallow = snapshot(*form.StringGrid6);
    ASSERT_TRUE(popup(true, form.MenuItem15));
    for (int r = 1; r <= 4; ++r)
        EXPECT_EQ(form.StringGrid1->cell(1, r), "1") << r;
    // With the pile-cap page in front, the shallow table stays as it was.
    EXPECT_EQ(snapshot(*form.StringGrid6), shallow);
    ASSERT_TRUE(popup(true, form.MenuItem16));
    for (int r = 1; r <= 4; ++r)
        EXPECT_EQ(form.StringGrid1->cell(1, r), "0") << r;
    EXPECT_EQ(snapshot(*form.StringGrid6), shallow);
    EXPECT_TRUE(ui.shown.empty());
}

// The count is emptied after the fill, so the table still has 3 rows but the command's conversion
// of the count fails. This gives one error and no cell written.
TEST_F(Menus, MarksWithAnEmptyCountEndInTheConversionErrorWritingNothing)
{
    fill(false, 3);
    form.Ed_n_comb_superf->setText("");
    const Cells before = snapshot(*form.StringGrid6);
    ASSERT_TRUE(popup(false, form.MenuItem15));
    EXPECT_EQ(ui.texts("error").size(), 1);
    EXPECT_EQ(snapshot(*form.StringGrid6), before);
}

// --- copying the dialogs' data into rows ---

struct CopyCase {
    const char *what;
    bool pileCap;             // page in front when the command is chosen
    const char *item;
    // A value of 0 means the range comes from state.comb_da and state.comb_a instead of a grid
    // selection.
    int selectIn;             // 0: no selection, 1: StringGrid1, 6: StringGrid6
    int first, last;          // the selected rows (or comb_da, comb_a when selectIn is 0)
    // These rows get values[0..] written into firstCol, firstCol+1, and so on.
    std::vector<int> rows;    // rows written
    int firstCol;             // from this column on
    std::vector<QString> values;
};

// Typed into Form8 as Lx, Ly, s, in that order.
const std::vector<QString> slabSizes{"2.4", "3.1", "0.7"};
// Typed into Form11 as N1, e1x, e1y, N2, e2x, e2y.
const std::vector<QString> concentrated{"150", "0.2", "-0.3", "90", "-0.4", "0.5"};

void PrintTo(const CopyCase &c, std::ostream *os)
{
    *os << c.what;
}

class CopyCommands : public Menus, public ::testing::WithParamInterface<CopyCase> {};

// Loads 8 pile-cap rows and 5 shallow rows, so the tables differ in length and a range from one
// can overrun the other.
TEST_P(CopyCommands, WriteOnlyTheRowsOfTheTableInFront)
{
    const CopyCase &c = GetParam();
    w.Form8->Edit_Lx->setText(slabSizes[0]);
    w.Form8->Edit_Ly->setText(slabSizes[1]);
    w.Form8->Edit_s->setText(slabSizes[2]);
    TForm11 &loads = *w.Form11;
    for (auto [edit, text] : {std::pair{loads.Ed_N1add, concentrated[0]},
                              {loads.Ed_e1xadd, concentrated[1]}, {loads.Ed_e1yadd, concentrated[2]},
                              {loads.Ed_N2add, concentrated[3]}, {loads.Ed_e2xadd, concentrated[4]},
                              {loads.Ed_e2yadd, concentrated[5]}})
        edit->setText(text);
    fill(true, 8);
    fill(false, 5);
    if (c.pileCap)
        showPage(true);
    // The selection may be made in the table that is not in front, which shows that the command
    // uses its row numbers in the table in front.
    if (c.selectIn == 1)
        select(true, c.first, c.last);
    else if (c.selectIn == 6)
        select(false, c.first, c.last);
    else {
        // With no selection, the command's range is set in the design state directly.
        state.comb_da = c.first;
        state.comb_a = c.last;
    }
    // Expected result: the table before, with values laid over the listed rows. For example,
    // SlabDataIntoSelectedShallowRows writes 2.4, 3.1 and 0.7 into columns 9 to 11 of rows 2 and
    // 3.
    Cells expected = snapshot(loadTable(c.pileCap));
    for (int r : c.rows)
        for (std::size_t k = 0; k < c.values.size(); ++k)
            expected[std::size_t(r)][std::size_t(c.firstCol) + k] = c.values[k];
    // The other table must come through untouched.
    const Cells other = snapshot(loadTable(!c.pileCap));

    ASSERT_TRUE(popup(c.pileCap, form.findChild<QAction *>(QString::fromLatin1(c.item))));

    // gtest streams the message only when the expectation fails, so front() is reached only when
    // shown has an entry.
    EXPECT_TRUE(ui.shown.empty()) << ui.shown.front().text.toStdString();
    EXPECT_EQ(snapshot(loadTable(c.pileCap)), expected);
    EXPECT_EQ(snapshot(loadTable(!c.pileCap)), other);
}

// The load columns start at 12 in the shallow table and at 10 in the pile-cap one. MenuItem25
// ignores the selection and writes every shallow row.
INSTANTIATE_TEST_SUITE_P(
    Menus, CopyCommands,
    ::testing::Values(
        CopyCase{"SlabDataIntoSelectedShallowRows", false, "MenuItem22", 6, 2, 3, {2, 3}, 9,
                 slabSizes},
        CopyCase{"ThicknessIntoSelectedPileCapRows", true, "MenuItem22", 1, 4, 6, {4, 5, 6}, 9,
                 {"0.7"}},
        CopyCase{"SlabDataIntoEveryShallowRow", false, "MenuItem25", 6, 2, 2, {1, 2, 3, 4, 5}, 9,
                 slabSizes},
        CopyCase{"LoadsIntoSelectedShallowRows", false, "MenuItem29", 6, 1, 2, {1, 2}, 12,
                 concentrated},
        CopyCase{"LoadsIntoSelectedPileCapRows", true, "MenuItem29", 1, 3, 3, {3}, 10,
                 concentrated},
        // Rows 4 to 8 chosen in the pile-cap table: the shallow table has 5.
        CopyCase{"SelectionFromTheLongerTableStopsAtTheLastRow", false, "MenuItem22", 1, 4, 8,
                 {4, 5}, 9, slabSizes},
        CopyCase{"LoadsFromTheLongerTableStopAtTheLastRow", false, "MenuItem29", 1, 5, 8, {5}, 12,
                 concentrated},
        CopyCase{"SelectionBeyondTheTableWritesNothing", false, "MenuItem29", 1, 7, 8, {}, 12,
                 concentrated},
        CopyCase{"ReversedRangeWritesNothing", true, "MenuItem22", 0, 3, 2, {}, 9, {"0.7"}},
        CopyCase{"TitleRowIsNeverWritten", false, "MenuItem22", 0, 0, 1, {1}, 9, slabSizes}),
    [](const ::testing::TestParamInfo<CopyCase> &info) { return info.param.what; });

// --- deleting rows ---

struct DeleteCase {
    const char *what;
    // Only the columns whose box is checked lose the deleted rows.
    std::array<bool, 3> active;     // further columns 2, 3, 4 checked
    // Each further table gets this many data rows plus its title row.
    std::array<int, 3> furtherRows; // data rows of their tables
    int first, last;                // rows selected in StringGrid6 (5 rows)
    // Former row numbers of StringGrid6 that remain, in their new order.
    std::vector<int> kept;          // former rows of StringGrid6 left, in order
    std::vector<std::vector<int>> furtherKept; // per further column
};

void PrintTo(const DeleteCase &c, std::ostream *os)
{
    *os << c.what;
}

class DeleteRows : public Menus, public ::testing::WithParamInterface<DeleteCase> {};

// Deleting shallow rows must delete the same rows from each active further column's table, as far
// as that table reaches. Inactive tables stay unchanged.
TEST_P(DeleteRows, GoFromTheLoadTableAndTheActiveFurtherColumns)
{
    const DeleteCase &c = GetParam();
    TForm7 &columns = *w.Form7;
    const std::array boxes{columns.CB_pilastro2, columns.CB_pilastro3, columns.CB_pilastro4};
    const std::array tables{columns.StringGrid_pilastro2, columns.StringGrid_pilastro3,
                            columns.StringGrid_pilastro4};
    for (std::size_t k = 0; k < 3; ++k) {
        boxes[k]->setChecked(c.active[k]);
        // The row count includes the title row, and every cell is named like "p3r2c1" so moved
        // rows can be traced.
        tables[k]->setRowCount(c.furtherRows[k] + 1);
        for (int r = 0; r <= c.furtherRows[k]; ++r)
            for (int col = 0; col < tables[k]->colCount(); ++col)
                tables[k]->setCell(col, r, QStringLiteral("p%1r%2c%3").arg(k + 2).arg(r).arg(col));
    }
    fill(false, 5);
    // Column 0 is numbered 1 to 5, so the surviving rows show which rows they were.
    for (int r = 1; r <= 5; ++r)
        form.StringGrid6->setCell(0, r, QString::number(r));
    const Cells before = snapshot(*form.StringGrid6);
    std::array<Cells, 3> furtherBefore;
    for (std::size_t k = 0; k < 3; ++k)
        furtherBefore[k] = snapshot(*tables[k]);
    // Selects rows first to last of StringGrid6, the rows MenuItem27 then deletes.
    select(false, c.first, c.last);

    ASSERT_TRUE(popup(false, form.MenuItem27));

    EXPECT_TRUE(ui.shown.empty());
    // Rows keep their numbers in column 0 until the table is renumbered.
    Cells expected{before[0]};
    for (int r : c.kept)
        expected.push_back(before[std::size_t(r)]);
    EXPECT_EQ(snapshot(*form.StringGrid6), expected);
    // The shallow count field follows the new number of data rows.
    EXPECT_EQ(form.Ed_n_comb_superf->text(), QString::number(c.kept.size()));
    for (std::size_t k = 0; k < 3; ++k) {
        Cells further{furtherBefore[k][0]};
        for (int r : c.furtherKept[k])
            further.push_back(furtherBefore[k][std::size_t(r)]);
        EXPECT_EQ(snapshot(*tables[k]), further) << "further column " << k + 2;
    }
}

// Data-row lists for further tables of 4 and 5 rows that lose nothing.
const std::vector<int> all4{1, 2, 3, 4}, all5{1, 2, 3, 4, 5};

// In ShorterFurtherTableLosesOnlyTheRowsItHas, column 3's table has rows 1 and 2. Deleting 2 to 3
// removes only its row 2 and leaves {1}.
INSTANTIATE_TEST_SUITE_P(
    Menus, DeleteRows,
    ::testing::Values(
        DeleteCase{"NoFurtherColumn", {false, false, false}, {4, 4, 4}, 2, 3, {1, 4, 5},
                   {all4, all4, all4}},
        DeleteCase{"ColumnTwoActive", {true, false, false}, {5, 5, 5}, 2, 3, {1, 4, 5},
                   {{1, 4, 5}, all5, all5}},
        DeleteCase{"AllThreeActive", {true, true, true}, {5, 5, 5}, 2, 3, {1, 4, 5},
                   {{1, 4, 5}, {1, 4, 5}, {1, 4, 5}}},
        // Column 3's table holds two rows: only its row 2 goes.
        DeleteCase{"ShorterFurtherTableLosesOnlyTheRowsItHas", {true, true, false}, {5, 2, 5}, 2,
                   3, {1, 4, 5}, {{1, 4, 5}, {1}, all5}},
        DeleteCase{"FurtherTableEndingBeforeTheSelection", {true, true, false}, {5, 1, 5}, 2, 3,
                   {1, 4, 5}, {{1, 4, 5}, {1}, all5}},
        // Column 4 alone is read by the run, so it keeps its rows in step too.
        DeleteCase{"ActiveColumnFourAlone", {false, false, true}, {5, 5, 5}, 2, 3, {1, 4, 5},
                   {all5, all5, {1, 4, 5}}},
        DeleteCase{"SelectionReachingTheLastRow", {true, false, false}, {5, 5, 5}, 4, 5,
                   {1, 2, 3}, {{1, 2, 3}, all5, all5}},
        DeleteCase{"EveryRow", {true, false, false}, {5, 5, 5}, 1, 5, {}, {{}, all5, all5}}),
    [](const ::testing::TestParamInfo<DeleteCase> &info) { return info.param.what; });

// The shallow table starts with its title row and one empty row. Deleting that row leaves only the
// titles and a count of "0".
TEST_F(Menus, DeletingFromAnEmptyTableKeepsTheTitleRow)
{
    const Cells before = snapshot(*form.StringGrid6);
    ASSERT_EQ(form.StringGrid6->rowCount(), 2); // one empty row at start
    select(false, 1, 1);
    ASSERT_TRUE(popup(false, form.MenuItem27));
    ASSERT_EQ(form.StringGrid6->rowCount(), 1);
    EXPECT_EQ(form.Ed_n_comb_superf->text(), "0");
    // Nothing left to select: the command leaves the titles alone.
    ASSERT_TRUE(popup(false, form.MenuItem27));
    // A second delete with no data row left changes nothing, not even the title row.
    EXPECT_EQ(snapshot(*form.StringGrid6), Cells{before[0]});
    EXPECT_EQ(form.Ed_n_comb_superf->text(), "0");
    EXPECT_TRUE(ui.shown.empty());
}

// --- as a new user would ---

TEST_F(Menus, NewUserChangesFckInTheMaterialsAndThePileCapUsesIt)
{
    // Dati > Suola opens "Materiali"; the engineer types a new strength.
    ASSERT_TRUE(choose(form, {form.MenuItem7, form.MenuItem12}));
    // Form4 is the window opened by Dati > Suola.
    TForm4 &materials = *w.Form4;
    ASSERT_TRUE(materials.isVisible());
    // selectAll first, so the typed "30" replaces the old value instead of joining it.
    materials.Ed_fck->selectAll();
    QTest::keyClicks(materials.Ed_fck, "30");
    ASSERT_EQ(materials.Ed_fck->text(), "30");
    materials.close();

    // "SU PALI": two combinations, every row computed.
    showPage(true);
    form.Ed_num_comb->setText("2");
    // Two rows, given through the count field and its handler, as on the shallow page.
    form.Ed_num_combEditingDone(form.Ed_num_comb);
    const QStringList rows[] = {{"0", "A", "0", "0", "1200", "0", "0", "SLU", "0.8"},
                                {"0", "B", "0", "0", "900", "50", "0", "SLU", "0.8"}};
    for (int r = 1; r <= 2; ++r)
        for (int c = 1; c <= 9; ++c)
            form.StringGrid1->setCell(c, r, rows[r - 1][c - 1]);
    // The click is sent only when the box is unchecked, so a box already checked is not turned
    // off. It lands 7 px from the left edge at mid-height, on the box itself.
    if (!form.CB_selezione->isChecked())
        QTest::mouseClick(form.CB_selezione, Qt::LeftButton, {},
                          QPoint(7, form.CB_selezione->height() / 2));
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    EXPECT_TRUE(ui.shown.empty()) << ui.shown.front().text.toStdString();
    // Column 15 is the first pile column, titled P1, which the run adds only when it computes.
    EXPECT_EQ(form.StringGrid1->columns()[15].title, "P1");

    // "Punzonamento plinto su pali" shows the strength the run used.
    ASSERT_TRUE(choose(form, {form.MenuItem9}));
    TForm3 &punching = *w.Form3;
    EXPECT_TRUE(punching.isVisible());
    EXPECT_EQ(punching.Ed_fck_p->text(), "30.00");
    // The punching dialog carries the strength typed in the materials window and its design value,
    // 0.85·30/1.5 = 17.00.
    EXPECT_EQ(punching.Ed_fcd_p->text(), "17.00"); // 0.85·30/1.5
}

} // namespace
