// The governing combination of a shallow-footing run by the three criteria
// of "criterio di ricerca", the largest settlement, and the choice of a
// row's report, on the real window.
#include "design/design_state.h"
#include "main/program.h"
#include "main/unit1.h"
#include "main/unit7.h"
#include "support/program_test.h"
#include "support/print_qstring.h"
#include "support/scripted_ui.h"

#include <QCoreApplication>
#include <QDir>
#include <gtest/gtest.h>

#include <vector>

namespace {

using Outcome = TForm1::ShallowRowOutcome;

class ShallowSearch : public ProgramTest {
protected:
    // Three computed rows named A, B, C, the whole range.
    void SetUp() override
    {
        // Index 0 of every per-row list is a placeholder, so the names, outcomes and values are
        // sized four for rows 1 to 3.
        state.nome_comb = {"", "A", "B", "C"};
        state.comb_da = 1;
        state.comb_a = 3;
        // Every row starts as computed; the cases below overwrite this with their own outcomes.
        form.shallowOutcome.assign(4, Outcome::Computed);
        // The count goes in through the edit and its handler, the way a user would enter it,
        // rather than being written into the state directly.
        form.Ed_n_comb_superf->setText("3");
        form.Ed_n_comb_superfEditingDone(form.Ed_n_comb_superf);
        // Both fields are preset to a marker value, so a check can tell whether the search
        // overwrote them; the cases with no usable row expect "-" in the edit.
        form.Ed_min_qult->setText("none");
        form.Lbl_qult_min->setText("none");
    }
};

TEST_F(ShallowSearch, EachCriterionWithTies)
{
    struct Case {
        const char *what;
        // A pointer to a member, so each case picks which of the three criterion radio buttons to
        // check.
        platform::RadioButton *TForm1::*criterion;
        std::vector<double> values; // rows 0..3 of the criterion's list
        std::vector<Outcome> outcome;
        int row; // marked row, 0 = none
        QString edit, label;
    };
    // Each case runs on its own values and outcomes, and a case whose expected row is 0 expects no
    // row to be marked.
    const auto all = std::vector<Outcome>(4, Outcome::Computed);
    const std::vector<Case> cases{
        {"smallest q_amm, tie to the last row", &TForm1::RadioButton10, {0, 300, 200, 200}, all, 3,
         "200 kPa", "Portata ammissibile minima    C"},
        {"q_amm of a row without bearing is left out", &TForm1::RadioButton10, {0, 300, 0, 250},
         {Outcome::NotComputed, Outcome::Computed, Outcome::WithoutBearing, Outcome::Computed}, 3,
         "250 kPa", "Portata ammissibile minima    C"},
        {"largest q_eq", &TForm1::RadioButton11, {0, 150.4, 180.6, 120}, all, 2, "181 kPa",
         "Pressione equivalente massima    B"},
        {"largest q_eq, all negative", &TForm1::RadioButton11, {0, -5, -3, -3}, all, 3, "-3 kPa",
         "Pressione equivalente massima    C"},
        {"largest q_eq counts rows without bearing", &TForm1::RadioButton11, {0, 100, 300, 200},
         {Outcome::NotComputed, Outcome::Computed, Outcome::WithoutBearing, Outcome::Computed}, 2,
         "300 kPa", "Pressione equivalente massima    B"},
        {"smallest safety factor, two decimals", &TForm1::RadioButton12, {0, 1.5, 1.234, 2.0}, all,
         2, "1.23", "coeff. sicurezza carico limite minimo    B"},
        {"smallest safety factor, tie", &TForm1::RadioButton12, {0, 1.2, 1.2, 1.3}, all, 2, "1.20",
         "coeff. sicurezza carico limite minimo    B"},
        {"nothing computed: no earlier result left", &TForm1::RadioButton12, {0, 1, 1, 1},
         std::vector<Outcome>(4, Outcome::NotComputed), 0, "-",
         "coeff. sicurezza carico limite minimo    nessuna combinazione calcolata"},
        {"no row with bearing: no earlier result left", &TForm1::RadioButton10, {0, 0, 0, 0},
         std::vector<Outcome>(4, Outcome::WithoutBearing), 0, "-",
         "Portata ammissibile minima    nessuna combinazione calcolata"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // TEST_F runs SetUp once per test, so it is called again here to reset the range and
        // outcomes before each case.
        SetUp();
        // Column 1 of the grid holds the marks, and it is cleared so a mark left by an earlier
        // case cannot pass for this one.
        for (int r = 1; r <= 3; ++r)
            form.StringGrid6->setCell(1, r, "0");
        (form.*c.criterion)->setChecked(true);
        form.CB_sel_relaz->setChecked(true);
        // All three lists get the same values, so only the checked criterion decides the result.
        state.q_amm = state.q_eq = state.eta_rel_comb = c.values;
        form.shallowOutcome = c.outcome;

        form.shallowGoverningCombination();

        // The edit shows the rounded value, so 180.6 gives "181 kPa", while the safety factor
        // keeps two decimals, so 1.234 gives "1.23".
        EXPECT_EQ(form.Ed_min_qult->text(), c.edit);
        EXPECT_EQ(form.Lbl_qult_min->text(), c.label);
        for (int r = 1; r <= 3; ++r)
            EXPECT_EQ(form.StringGrid6->cell(1, r), r == c.row ? "1" : "0") << r;
    }
}

// Only rows of the range count; without "Seleziona in automatico" no row is
// marked and earlier marks stay.
TEST_F(ShallowSearch, RangeAndMarks)
{
    // The automatic selection is off here, so the marks set on rows 1 and 2 must come through
    // unchanged.
    form.RadioButton10->setChecked(true);
    form.CB_sel_relaz->setChecked(false);
    form.StringGrid6->setCell(1, 1, "1");
    form.StringGrid6->setCell(1, 2, "0");
    state.q_amm = {0, 100, 200, 300};
    // The range becomes rows 2 to 3, so row 1's 100 is ignored and the smallest q_amm is row 2's
    // 200, shown with its name B.
    state.comb_da = 2;

    form.shallowGoverningCombination();

    EXPECT_EQ(form.Ed_min_qult->text(), "200 kPa");
    EXPECT_EQ(form.Lbl_qult_min->text(), "Portata ammissibile minima    B");
    EXPECT_EQ(form.StringGrid6->cell(1, 1), "1");
    EXPECT_EQ(form.StringGrid6->cell(1, 2), "0");
}

// The largest settlement starts from the first row of the range; ties go to
// the last row; settlements off leave the fields alone.
TEST_F(ShallowSearch, LargestSettlement)
{
    form.CB_cedimenti->setChecked(true);
    // Every row is without bearing, yet a settlement is still reported, so rows without bearing
    // count in the settlement search.
    form.shallowOutcome.assign(4, Outcome::WithoutBearing);
    // Rows 2 and 3 tie at 7.6, so the tie goes to the last row, C, and 7.6 rounds to "8 mm".
    state.cedimento = {0, 5.4, 7.6, 7.6};
    form.shallowGoverningCombination();
    EXPECT_EQ(form.ED_cedimento->text(), "8 mm");
    EXPECT_EQ(form.Label_cedimento_max->text(), "cedimento massimo\r\nC");

    // With the range cut to row 1 alone, only 5.4 is left, which gives "5 mm" and row A.
    state.comb_da = state.comb_a = 1;
    form.shallowGoverningCombination();
    EXPECT_EQ(form.ED_cedimento->text(), "5 mm");
    EXPECT_EQ(form.Label_cedimento_max->text(), "cedimento massimo\r\nA");

    form.CB_cedimenti->setChecked(false);
    // With settlements turned off, row 1's larger 9.9 must not replace the earlier "5 mm".
    state.cedimento = {0, 9.9, 0, 0};
    form.shallowGoverningCombination();
    EXPECT_EQ(form.ED_cedimento->text(), "5 mm");
}

TEST_F(ShallowSearch, ReportTemplateAndImageOfARow)
{
    struct Case {
        bool cedimenti, p2, p3, p4;
        QString modello;
    };
    // Further columns must fill in order from column 2 to pick the P2, P3 or P4 template, and
    // checking settlements selects the settlement template whatever columns are checked.
    const std::vector<Case> cases{
        {false, false, false, false, "plinto_superf.lrf"},
        {false, true, false, false, "plinto_superf_P2.lrf"},
        {false, true, true, false, "plinto_superf_P3.lrf"},
        {false, true, true, true, "plinto_superf_P4.lrf"},
        {false, false, true, false, ""}, // a gap in the columns: no report
        {false, true, false, true, ""},
        {true, false, false, false, "plinto_superf_cedim.lrf"},
        {true, true, true, false, "plinto_superf_cedim.lrf"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TForm1::shallowReportTemplate(c.cedimenti, c.p2, c.p3, c.p4), c.modello)
            << c.cedimenti << c.p2 << c.p3 << c.p4;

    // The image sits in the application folder, named after the row number with a .jpg extension,
    // written with native separators.
    const QString folder = QDir::toNativeSeparators(QCoreApplication::applicationDirPath() + "/");
    EXPECT_EQ(TForm1::shallowReportImage(12), folder + "12.jpg");
}

// The report scalars of a row: sizes, thickness and the actions of the main
// column and of a checked further column.
TEST_F(ShallowSearch, ReportScalarsOfARow)
{
    state.Lx_comb = {0, 0, 2.5};
    state.Ly_comb = {0, 0, 1.5};
    state.s_comb = {0, 0, 0.6};
    // The action lists are sized three so that index 2 is a valid row; only the first five values
    // of a soll_est are checked against the main column's fields.
    state.soll.assign(3, soll_est{});
    state.soll[2] = soll_est{1, 2, 3, 4, 5, 6, 7};
    state.soll2.assign(3, soll_est2{});
    state.soll2[2] = soll_est2{10, 20, 30, 40, 50};
    // A marker value that the column-3 fields must keep while column 3 is unchecked.
    state.Fz3_ = -1;
    form.shallowRowReport(2);
    EXPECT_EQ((std::vector<double>{state.Lx, state.Ly, state.Hsuola}),
              (std::vector<double>{2.5, 1.5, 0.6}));
    EXPECT_EQ((std::vector<double>{state.Mx_, state.My_, state.Fx_, state.Fy_, state.Fz_}),
              (std::vector<double>{1, 2, 3, 4, 5}));
    EXPECT_EQ(state.Fz2_, 0.0); // column 2 not checked

    // The column-2 switch lives on the Form7 window reached through the session, not on the form
    // under test.
    session.windows().Form7->CB_pilastro2->setChecked(true);
    form.shallowRowReport(2);
    EXPECT_EQ((std::vector<double>{state.Mx2_, state.My2_, state.Fx2_, state.Fy2_, state.Fz2_}),
              (std::vector<double>{10, 20, 30, 40, 50}));
    EXPECT_EQ(state.Fz3_, -1.0); // column 3 not checked: keeps its value
}

} // namespace
