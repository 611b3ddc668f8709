// The single fields of the main window: count fields that size their
// tables, options that show and hide, the layout choice that sets the
// distributed reinforcement, the Enter chain, the rerun of the shallow footing.
#include "main/program.h"
#include "main/unit1.h"
#include "main/unit2.h"
#include "support/scripted_ui.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

using platform::StringGrid;

namespace {

// Each test gets a fresh Session and its main window. ScriptedUi is installed so that ui.texts can
// read back the messages raised during the test. Members initialise in declaration order, so form
// is read from an existing session and install is built from an existing ui.
class Fields : public ::testing::Test {
protected:
    Session session;
    TForm1 *form = session.windows().Form1;
    ScriptedUi ui;
    ScriptedUi::Install install{ui};

    // The key clicks below go to the focused widget, so the window must be active before any test
    // runs. If it never becomes active, the ASSERT stops the test here rather than letting keys be
    // sent to nothing.
    void SetUp() override
    {
        form->show();
        QApplication::setActiveWindow(form);
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    }

    // What the user does: types the text, presses Enter.
    static void enter(platform::Edit *field, const QString &text)
    {
        // Select all and Delete empty the field first, so the typed text replaces the old text
        // instead of being appended. Return then fires the field's Enter handling. An empty text
        // only clears the field and presses Enter, which is how the "empty" case reaches the
        // parser.
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    }
    // The same steps as for an Edit, but sent to the combo box's line edit, since that is where
    // typed text lands and where Return is handled.
    static void enter(platform::ComboBox *combo, const QString &text)
    {
        combo->setFocus();
        combo->lineEdit()->selectAll();
        QTest::keyClick(combo->lineEdit(), Qt::Key_Delete);
        QTest::keyClicks(combo->lineEdit(), text);
        QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
    }
    // Rows start at 1 so the title row 0 is skipped. A grid that has only its title row gives an
    // empty vector, as the "zero leaves the titles only" case expects.
    static std::vector<QString> column(const StringGrid *grid, int col)
    {
        std::vector<QString> texts;
        for (int r = 1; r < grid->rowCount(); ++r)
            texts.push_back(grid->cell(col, r));
        return texts;
    }
};

using Texts = std::vector<QString>;

// --- count fields ---

struct CountCase {
    const char *what;
    // The field and grid are selectors taking the form, so the case table can be written without a
    // live form and resolved per case against the fixture's window.
    std::function<platform::Edit *(TForm1 *)> field;
    std::function<StringGrid *(TForm1 *)> grid;
    Texts marksBefore; // column 1 of rows 1.. before; the row count follows
    QString text;
    Texts numbers;     // column 0 afterwards
    Texts marks;       // column 1 afterwards
    QString error;     // empty: none
};

// Named selectors, so the case table below can put plain functions into its std::function members.
platform::Edit *numComb(TForm1 *f) { return f->Ed_num_comb; }
platform::Edit *nCombSuperf(TForm1 *f) { return f->Ed_n_comb_superf; }
StringGrid *grid1(TForm1 *f) { return f->StringGrid1; }
StringGrid *grid6(TForm1 *f) { return f->StringGrid6; }

// The expected message for "-3", matched exactly including its wording. Both the count-field cases
// and the plain-count test compare against it.
const QString negative =
    QStringLiteral("\"-3\" non è un numero valido: serve un intero da 0 in su");

TEST_F(Fields, ACountFieldSizesAndNumbersItsTable)
{
    // Take "shallow: a 1 stays": four marks {"1","x","","1"} with "4" entered keep four rows, and
    // the marks become 1,0,0,1. For rejected text the numbers stay "" because the loop below
    // blanks column 0 first, so an empty number shows that no renumbering happened.
    const std::vector<CountCase> cases = {
        {"pile cap: every mark cleared", numComb, grid1, {"1"}, "3", {"1", "2", "3"},
         {"0", "0", "0"}, ""},
        {"shallow: a 1 stays, any other mark becomes 0", nCombSuperf, grid6, {"1", "x", "", "1"},
         "4", {"1", "2", "3", "4"}, {"1", "0", "0", "1"}, ""},
        {"shallow: rows added get 0", nCombSuperf, grid6, {"1"}, " 3", {"1", "2", "3"},
         {"1", "0", "0"}, ""},
        {"lowering drops the rows beyond", nCombSuperf, grid6, {"1", "1", "1", "1", "1"}, "2",
         {"1", "2"}, {"1", "1"}, ""},
        {"zero leaves the titles only", numComb, grid1, {"1", "1"}, "0", {}, {}, ""},
        {"not a number", numComb, grid1, {"1", "1"}, "x", {"", ""}, {"1", "1"},
         "\"x\" is an invalid integer"},
        {"empty", nCombSuperf, grid6, {"x"}, "", {""}, {"x"}, "\"\" is an invalid integer"},
        {"negative", nCombSuperf, grid6, {"1", "x"}, "-3", {"", ""}, {"1", "x"}, negative},
        {"not whole", numComb, grid1, {"1"}, "1.5", {""}, {"1"}, "\"1.5\" is an invalid integer"},
    };
    for (const CountCase &c : cases) {
        SCOPED_TRACE(c.what);
        StringGrid *grid = c.grid(form);
        // One row per mark plus the title row. Column 0 is blanked so renumbering becomes visible,
        // and column 3 gets F1, F2… tags to show which rows survive a resize.
        grid->setRowCount(int(c.marksBefore.size()) + 1);
        for (int r = 1; r < grid->rowCount(); ++r) {
            grid->setCell(0, r, "");
            grid->setCell(1, r, c.marksBefore[size_t(r - 1)]);
            grid->setCell(3, r, QStringLiteral("F%1").arg(r));
        }
        // Captured to check that entering a count never changes the number of columns.
        const int cols = grid->colCount();
        // Cleared so that only the messages from this case are compared.
        ui.clear();

        enter(c.field(form), c.text);

        // No message is expected when c.error is empty; otherwise exactly one, equal to it.
        EXPECT_EQ(ui.texts("error"), c.error.isEmpty() ? QStringList{} : QStringList{c.error});
        EXPECT_EQ(column(grid, 0), c.numbers);
        EXPECT_EQ(column(grid, 1), c.marks);
        EXPECT_EQ(grid->colCount(), cols);
        // Rows that stay keep their loads; new rows are empty.
        for (int r = 1; r < grid->rowCount(); ++r)
            EXPECT_EQ(grid->cell(3, r),
                      r <= int(c.marksBefore.size()) ? QStringLiteral("F%1").arg(r) : QString());
    }
}

// Raising to 5, tagging column 2, lowering to 2 and raising to 5 again brings rows 3 to 5 back
// empty. The contents of dropped rows are discarded, not kept for later.
TEST_F(Fields, ACountDroppedAndRaisedAgainGivesEmptyRows)
{
    StringGrid *grid = form->StringGrid6;
    enter(form->Ed_n_comb_superf, "5");
    for (int r = 1; r <= 5; ++r)
        grid->setCell(2, r, QStringLiteral("C%1").arg(r));
    enter(form->Ed_n_comb_superf, "2");
    enter(form->Ed_n_comb_superf, "5");
    EXPECT_EQ(column(grid, 2), (Texts{"C1", "C2", "", "", ""}));
    EXPECT_EQ(column(grid, 0), (Texts{"1", "2", "3", "4", "5"}));
}

// Tables with no mark column: their count fields only resize and renumber, leaving column 1 text
// as it was.
struct PlainCountCase {
    std::function<platform::Edit *(TForm1 *)> field;
    std::function<StringGrid *(TForm1 *)> grid;
};

// For each of the three tables, entering "3" numbers rows 1 to 3 and keeps the column 1 texts, the
// title and the column count. "-3" is then refused, and "1" trims the table back to its first row.
TEST_F(Fields, TheLayerVertexAndPileCountsNumberTheirTables)
{
    const std::vector<PlainCountCase> cases = {
        {[](TForm1 *f) { return f->ED_n_livelli; }, [](TForm1 *f) { return f->StringGrid7; }},
        {[](TForm1 *f) { return f->E_vertici; }, [](TForm1 *f) { return f->StringGrid2; }},
        {[](TForm1 *f) { return f->E_pali; }, [](TForm1 *f) { return f->StringGrid3; }},
    };
    for (const PlainCountCase &c : cases) {
        StringGrid *grid = c.grid(form);
        SCOPED_TRACE(grid->objectName().toStdString());
        // The title of column 1, checked afterwards to prove that resizing never touches row 0.
        const QString title = grid->cell(1, 0);
        const int cols = grid->colCount();
        grid->setCell(1, 1, "0.5");
        grid->setCell(1, 2, "keep");

        enter(c.field(form), "3");
        EXPECT_EQ(column(grid, 0), (Texts{"1", "2", "3"}));
        EXPECT_EQ(column(grid, 1), (Texts{"0.5", "keep", ""}));
        EXPECT_EQ(grid->cell(1, 0), title);
        EXPECT_EQ(grid->colCount(), cols);

        enter(c.field(form), "-3");
        EXPECT_EQ(ui.texts("error").back(), negative);
        // The title row plus the three data rows from the earlier "3": the refused text changed
        // nothing.
        EXPECT_EQ(grid->rowCount(), 4);
        enter(c.field(form), "1");
        EXPECT_EQ(column(grid, 1), (Texts{"0.5"}));
    }
}

// --- visibility and enabling ---

TEST_F(Fields, TheMethodChoiceShowsOrHidesTheHansenOptions)
{
    // The page holding the fields is brought to the front, since Qt gives no focus to widgets on a
    // hidden page.
    form->PageControl1->setCurrentWidget(form->TabSheet2);
    // Only the exact text "HANSEN" shows the panel and only the exact "EC7" hides it. Any other
    // text (a trailing space, lower case, empty) leaves the panel as it was, for example {"HANSEN
    // ", true, true}.
    const struct {
        QString text;
        bool before, after;
    } cases[] = {
        {"HANSEN", false, true}, {"EC7", true, false},     {"HANSEN ", false, false},
        {"HANSEN ", true, true}, {"hansen", false, false}, {"EC7 ", true, true},
        {"", true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE("\"" + c.text.toStdString() + "\"");
        form->Panel1->setVisible(c.before);
        enter(form->CB_autore, c.text);
        // isHidden checks the panel's own flag, independent of whether its parents are shown,
        // which is the state the handler sets.
        EXPECT_EQ(!form->Panel1->isHidden(), c.after);
    }
}

// StringGrid8 is shown again before each click, so its hidden state afterwards is proved by that
// click alone, whether the box is being checked or unchecked.
TEST_F(Fields, SettlementsShowTheLayerTableButNotTheSubLayers)
{
    form->PageControl1->setCurrentWidget(form->TabSheet2);
    const std::vector<QWidget *> shown = {form->ED_n_livelli, form->ED_cedimento,
                                          form->StringGrid7, form->Label_cedimento_max,
                                          form->Label_num_livelli};
    form->StringGrid8->show();
    // Space toggles the check box as a user would, firing its click handling.
    QTest::keyClick(form->CB_cedimenti, Qt::Key_Space);
    ASSERT_TRUE(form->CB_cedimenti->isChecked());
    for (QWidget *w : shown)
        EXPECT_FALSE(w->isHidden()) << w->objectName().toStdString();
    EXPECT_TRUE(form->StringGrid8->isHidden());

    form->StringGrid8->show();
    QTest::keyClick(form->CB_cedimenti, Qt::Key_Space);
    ASSERT_FALSE(form->CB_cedimenti->isChecked());
    for (QWidget *w : shown)
        EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
    EXPECT_TRUE(form->StringGrid8->isHidden());
}

// The series are given points first so that the clearing on uncheck can be seen. LineSeries9 also
// gets one, to prove that it survives.
TEST_F(Fields, ServicePressuresShowTheStressSwitchAndUncheckingClearsTheirSeries)
{
    form->PageControl1->setCurrentWidget(form->TabSheet2);
    // The list holds base ChartSeries pointers, so each is cast to LineSeries to reach addXY.
    for (platform::ChartSeries *s : std::initializer_list<platform::ChartSeries *>{
             form->Chart2LineSeries10, form->Chart2LineSeries11, form->Chart2LineSeries9})
        static_cast<platform::LineSeries *>(s)->addXY(1, 2);
    form->Chart2BubbleSeries1->addBubble(0, 0, 1);

    // Checking shows the switch and leaves every series as it was; only unchecking clears them.
    QTest::keyClick(form->CB_press_sle, Qt::Key_Space);
    ASSERT_TRUE(form->CB_press_sle->isChecked());
    EXPECT_FALSE(form->CheckBox_tensioni->isHidden());
    EXPECT_EQ(form->Chart2LineSeries10->count(), 1);
    EXPECT_EQ(form->Chart2BubbleSeries1->count(), 1);

    QTest::keyClick(form->CB_press_sle, Qt::Key_Space);
    EXPECT_TRUE(form->CheckBox_tensioni->isHidden());
    EXPECT_EQ(form->Chart2LineSeries10->count(), 0);
    EXPECT_EQ(form->Chart2LineSeries11->count(), 0);
    EXPECT_EQ(form->Chart2BubbleSeries1->count(), 0);
    EXPECT_EQ(form->Chart2LineSeries9->count(), 1); // the footing's own outline stays
}

// The check box is shown explicitly so the test does not depend on its starting visibility. Each
// Space toggles both the check and the enabled state of Ed_Dpalo_verifica.
TEST_F(Fields, TheDesignDiameterSwitchEnablesItsField)
{
    form->PageControl1->setCurrentWidget(form->TabSheet1);
    form->CB_Diam_design->show();
    ASSERT_FALSE(form->Ed_Dpalo_verifica->isEnabled());
    QTest::keyClick(form->CB_Diam_design, Qt::Key_Space);
    EXPECT_TRUE(form->Ed_Dpalo_verifica->isEnabled());
    QTest::keyClick(form->CB_Diam_design, Qt::Key_Space);
    EXPECT_FALSE(form->Ed_Dpalo_verifica->isEnabled());
}

// Form2's CheckBox1 is set to the opposite of the expected state before each entry, so each
// assertion proves that the entered layout set it. Exact texts such as "8", "12" or "custom" check
// it, while "7_mod", "2", "13" and near-misses like "8 " or "Custom" uncheck it.
TEST_F(Fields, TheLargerPileLayoutsSwitchOnDistributedReinforcement)
{
    form->PageControl1->setCurrentWidget(form->TabSheet1);
    QCheckBox *distributed = session.windows().Form2->CheckBox1;
    const struct {
        QString layout;
        bool checked;
    } cases[] = {
        {"7_mod", false}, {"8", true},   {"8bis", true}, {"2", false},  {"9", true},
        {"12", true},     {"13", false}, {"15", true},   {"16", true},  {"custom", true},
        {"8 ", false},    {"Custom", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.layout.toStdString());
        distributed->setChecked(!c.checked);
        enter(form->Cb_num_pali, c.layout);
        EXPECT_EQ(distributed->isChecked(), c.checked);
    }
}

// --- Enter chain ---

TEST_F(Fields, EnterWalksThroughTheSoilFields)
{
    // Each field's Return must move the focus to the next field in this order.
    form->PageControl1->setCurrentWidget(form->TabSheet2);
    const std::vector<platform::Edit *> chain = {
        form->Ed_gamma_sat, form->Ed_gamma_terr, form->Ed_fi,         form->Ed_coesione,
        form->Ed_D,         form->Ed_beta,       form->Ed_alf,        form->Ed_h_falda,
        form->Ed_h_riporto, form->Ed_gamma_riporto};
    chain.front()->setFocus();
    QApplication::processEvents();
    // Every field but the last is tested: typing "5" at the end keeps the focus, and Return moves
    // it to the next field.
    for (size_t i = 0; i + 1 < chain.size(); ++i) {
        ASSERT_EQ(QApplication::focusWidget(), chain[i]);
        // Another key types into the field and keeps the focus.
        QTest::keyClick(chain[i], Qt::Key_End);
        QTest::keyClick(chain[i], Qt::Key_5);
        EXPECT_EQ(QApplication::focusWidget(), chain[i]);
        EXPECT_TRUE(chain[i]->text().endsWith('5'));
        QTest::keyClick(chain[i], Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), chain[i + 1]) << chain[i]->objectName().toStdString();
    }
    QTest::keyClick(chain.back(), Qt::Key_Return); // the last one keeps the focus
    EXPECT_EQ(QApplication::focusWidget(), chain.back());
}

// --- rerun of the shallow footing ---

TEST_F(Fields, ShowingReinforcementUnchecksTheReportAndRecalculates)
{
    // Button4's click handler is replaced to record CB_relazione2 at the moment of each rerun.
    // That shows the report box is already unchecked when the recalculation runs.
    form->PageControl1->setCurrentWidget(form->TabSheet2);
    std::vector<bool> reportAtRun;
    form->Button4->OnClick = [&](QObject *) {
        reportAtRun.push_back(form->CB_relazione2->isChecked());
    };
    // Each Space toggles CB_visu_arm, first on and then off, and both directions must rerun.
    for (bool expectedVisuArm : {true, false}) {
        form->CB_relazione2->setChecked(true);
        QTest::keyClick(form->CB_visu_arm, Qt::Key_Space);
        EXPECT_EQ(form->CB_visu_arm->isChecked(), expectedVisuArm);
        EXPECT_FALSE(form->CB_relazione2->isChecked());
    }
    // Exactly two runs, one per toggle, each seeing the report box already cleared.
    EXPECT_EQ(reportAtRun, (std::vector<bool>{false, false}));
}

} // namespace
