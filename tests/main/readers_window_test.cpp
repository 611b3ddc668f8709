// The main window's load readers: the count field, the load table, the
// convention chosen in "CONVENZIONE" and the status panel, through the real
// widgets of one session.
#include "design/design_state.h"
#include "main/program.h"
#include "main/unit1.h"
#include "main/unit6.h"
#include "main/unit7.h"
#include "platform/core/errors.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

using Loads = std::array<double, 7>; // Fx Fy Fz Mx My N1 N2

// Packs the seven fields into one array in the order of Loads, so a row compares in one EXPECT_EQ
// and a mismatch prints all seven values.
Loads loadsOf(const soll_est &v)
{
    return {v.Fx, v.Fy, v.Fz, v.Mx, v.My, v.N1, v.N2};
}

// The references below are bound after session is built because members are initialised in
// declaration order; placed above it they would bind into an unconstructed object.
class ReadersWindowTest : public ::testing::Test {
protected:
    Session session;
    Windows &w = session.windows();
    TForm1 &form = *w.Form1;
    DesignState &state = session.state();

    // Writes cells[k] at column firstCol + k of one row; with firstCol 2, superfRow's sixteen
    // texts land in columns 2 to 17, the type in column 8.
    void fill(platform::StringGrid *grid, int row, int firstCol, const std::vector<QString> &cells)
    {
        for (std::size_t k = 0; k < cells.size(); ++k)
            grid->setCell(firstCol + int(k), row, cells[k]);
    }

    // Shallow-footing row: name, Fx..My, type, Lx, Ly, s, N1 e1x e1y, N2 e2x e2y.
    void superfRow(int row, const QString &tipo)
    {
        // The name carries the row number, so row 2 is "comb2" as checked in nome_comb; every row
        // has the same loads and only the type differs.
        fill(form.StringGrid6, row, 2,
             {QStringLiteral("comb%1").arg(row), "10", "-20", "300", "5", "-6", tipo, "2.5", "3.5", "0.6",
              "40", "0.1", "0.2", "8", "-0.3", "-0.4"});
    }

    void choose(platform::RadioButton *button) { button->setChecked(true); }
};

TEST_F(ReadersWindowTest, ShallowTableUnderEachConvention)
{
    struct Case {
        platform::RadioButton *TForm6::*button;
        const char *status;
        Loads slu;
    };
    // Table values are Fx 10, Fy −20, Fz 300, Mx 5, My −6, N1 40, N2 8: STRAUS7 and SAP2000 turn
    // the signs of Fx, Fy and My on the SLU row, and SLU scales N1 and N2 by 1.5 (40 → 60, 8 →
    // 12).
    const std::vector<Case> cases{
        {&TForm6::RadioButton1, "STRAUS7", {-10, 20, 300, 5, 6, 60, 12}},
        {&TForm6::RadioButton2, "SAP2000", {-10, 20, 300, 5, 6, 60, 12}},
        {&TForm6::RadioButton3, "SEGNI EFFETTIVI", {10, -20, 300, 5, -6, 60, 12}},
    };
    // Rows 1 to 3 carry the combinations, and state.soll likewise keeps one entry more than
    // n_comb.
    form.StringGrid6->setRowCount(4);
    superfRow(1, "SLU");
    superfRow(2, "SLV");
    superfRow(3, "slu");
    form.Ed_n_comb_superf->setText("3");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.status);
        choose(w.Form6->*c.button);
        // Filled with 77 so that a zero afterwards shows the reader wrote it rather than left it.
        state.soll.assign(4, soll_est{77, 77, 77, 77, 77, 77, 77});
        form.StatusBar1->setPanelText(1, QString());

        form.leggi_soll_superf();

        EXPECT_EQ(state.n_comb, 3);
        ASSERT_EQ(state.soll.size(), 4u);
        EXPECT_EQ(loadsOf(state.soll[1]), c.slu);
        // The SLV row keeps the table's signs and its N1 and N2 under every convention.
        EXPECT_EQ(loadsOf(state.soll[2]), (Loads{10, -20, 300, 5, -6, 40, 8}));
        // Lower-case "slu" matches no type, so its loads are zero, yet its Ly is still read as
        // 3.5.
        EXPECT_EQ(loadsOf(state.soll[3]), Loads{});
        EXPECT_EQ(state.nome_comb[2], "comb2");
        EXPECT_EQ(state.Ly_comb[3], 3.5);
        EXPECT_EQ(form.StatusBar1->panelText(1), QString::fromUtf8(c.status));
        EXPECT_EQ(form.StatusBar1->panelText(0), QString()); // the project name stays
        EXPECT_EQ(form.StatusBar2->panelText(1), QString()); // the other page's bar is not touched
    }
}

TEST_F(ReadersWindowTest, NoConventionCheckedStoresZerosAndLeavesTheStatus)
{
    for (auto *b : {w.Form6->RadioButton1, w.Form6->RadioButton2, w.Form6->RadioButton3}) {
        // Auto-exclusivity is turned off first so that setChecked(false) can leave all three
        // unchecked.
        b->setAutoExclusive(false);
        b->setChecked(false);
    }
    form.StringGrid6->setRowCount(2);
    superfRow(1, "SLU");
    form.Ed_n_comb_superf->setText("1");
    form.StatusBar1->setPanelText(1, "STRAUS7");
    state.soll.assign(2, soll_est{77, 77, 77, 77, 77, 77, 77});

    form.leggi_soll_superf();

    // With no convention the loads are stored as zeros, while the type is still read and the
    // status panel keeps its earlier text.
    EXPECT_EQ(loadsOf(state.soll[1]), Loads{});
    EXPECT_EQ(state.tipo_comb[1], "SLU");
    EXPECT_EQ(form.StatusBar1->panelText(1), "STRAUS7");
}

TEST_F(ReadersWindowTest, PileCapTableWritesTheStatusOfItsOwnPage)
{
    choose(w.Form6->RadioButton2);
    form.StringGrid1->setRowCount(3);
    // name, Fx..My, type, s, N1 e1x e1y, N2 e2x e2y
    fill(form.StringGrid1, 1, 2, {"a", "1", "2", "3", "4", "5", "SLU", "0.8", "10", "0.5", "0.6", "0", "0", "0"});
    fill(form.StringGrid1, 2, 2, {"b", "1", "2", "3", "4", "5", "SLE_qp", "0.8", "10", "0", "0", "0", "0", "0"});
    form.Ed_num_comb->setText("2");
    state.soll.assign(3, soll_est{77, 77, 77, 77, 77, 77, 77});

    form.leggi_soll_pali();

    // Under SAP2000 Fx, Fy and My change sign (1, 2, 5 → −1, −2, −5), and the SLU factor takes N1
    // from 10 to 15; N2 is 0 in the table.
    EXPECT_EQ(loadsOf(state.soll[1]), (Loads{-1, -2, 3, 4, -5, 15, 0}));
    EXPECT_EQ(loadsOf(state.soll[2]), Loads{}); // not a pile-cap type
    EXPECT_EQ(state.s_comb[1], 0.8);
    EXPECT_EQ(state.e1y[1], 0.6);
    // The pile-cap reader writes its convention to StatusBar2 and leaves StatusBar1 empty.
    EXPECT_EQ(form.StatusBar2->panelText(1), "SAP2000");
    EXPECT_EQ(form.StatusBar1->panelText(1), QString());
}

TEST_F(ReadersWindowTest, FurtherColumnReadsItsTableInTheColumnsDialog)
{
    form.StringGrid6->setRowCount(3);
    superfRow(1, "SLE_qp");
    superfRow(2, "XX");
    form.Ed_n_comb_superf->setText("2");
    // Reading the main table first sets n_comb to 2, the value the failed read below must leave
    // unchanged.
    form.leggi_soll_superf();

    platform::StringGrid *table = w.Form7->StringGrid_pilastro3;
    table->setRowCount(3);
    fill(table, 1, 1, {"p3a", "1.5", "-2", "30", "4", "-5", "SLU"});
    fill(table, 2, 1, {"p3b", "abc", "", "", "", "", "SLU"}); // main type XX: not read

    form.leggi_soll_pilastro3();

    ASSERT_EQ(state.soll3.size(), 3u);
    const soll_est3 &r1 = state.soll3[1];
    EXPECT_EQ((std::array<double, 5>{r1.Fx, r1.Fy, r1.Fz, r1.Mx, r1.My}),
              (std::array<double, 5>{1.5, -2, 30, 4, -5}));
    EXPECT_EQ(state.soll3[2].Fz, 0.0);
    EXPECT_TRUE(state.soll2.empty());
    EXPECT_TRUE(state.soll4.empty());

    // A count that is not a number ends the reading before anything changes.
    form.Ed_n_comb_superf->setText("due");
    // The count that fails is the main table's, Ed_n_comb_superf, even though the column table is
    // the one being read.
    EXPECT_THROW(form.leggi_soll_pilastro3(), platform::ConversionError);
    EXPECT_EQ(state.soll3.size(), 3u);
    EXPECT_EQ(state.n_comb, 2);
}

} // namespace
