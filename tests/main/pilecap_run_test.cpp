// "CALCOLA" on the page "SU PALI", through the real window: the pile
// reactions in the load table, the extreme reactions, the plan chart, the
// checks of a reported row, the distributed reinforcement, the punching
// dialog's data, and the runs that must stop or skip rows.
#include "design/design_state.h"
#include "main/program.h"
#include "main/unit1.h"
#include "main/unit2.h"
#include "main/unit3.h"
#include "main/unit4.h"
#include "main/unit5.h"
#include "platform/colour.h"
#include "support/print_qstring.h"
#include "support/scripted_ui.h"

#include <QCoreApplication>
#include <QDir>
#include <gtest/gtest.h>

#include <vector>

using platform::BubbleSeries;
using platform::ChartSeries;
using platform::LineSeries;

namespace {

using Texts = std::vector<QString>;

// One load-table row from column 1: relaz., name, Fx, Fy, Fz, Mx, My, type,
// s, N1, e1x, e1y, N2, e2x, e2y. Empty cells are left empty: the run writes
// "0" into them.
struct Row {
    QString relaz, name, Fx, Fy, Fz, Mx, My, tipo, s;
};

class PileCapRun : public ::testing::Test {
protected:
    Session session;
    Windows &w = session.windows();
    TForm1 &form = *w.Form1;
    DesignState &state = session.state();
    ScriptedUi ui;
    ScriptedUi::Install install{ui};

    void SetUp() override
    {
        // Materials and column of the worked cases unless a test says otherwise.
        w.Form4->Ed_fck->setText("25");
        w.Form4->Ed_gammac->setText("1.5");
        w.Form4->Ed_fyk->setText("450");
        w.Form4->Ed_gammaa->setText("1.15");
        w.Form4->Ed_coprif->setText("10");
        column("0.5", "0.5");
    }

    void column(const QString &bx, const QString &by)
    {
        w.Form5->Ed_bx->setText(bx);
        w.Form5->Ed_by->setText(by);
        w.Form5->Ed_ex_coll->setText("0");
        w.Form5->Ed_ey_coll->setText("0");
    }

    void table(const std::vector<Row> &rows)
    {
        form.Ed_num_comb->setText(QString::number(rows.size()));
        form.Ed_num_combEditingDone(form.Ed_num_comb);
        for (std::size_t k = 0; k < rows.size(); ++k) {
            const Row &r = rows[k];
            const int row = int(k) + 1;
            int c = 1;
            for (const QString &text : {r.relaz, r.name, r.Fx, r.Fy, r.Fz, r.Mx, r.My, r.tipo, r.s})
                form.StringGrid1->setCell(c++, row, text);
        }
    }

    void run() { form.Button1->click(); }

    Texts cells(int row, int firstCol, int count) const
    {
        Texts out;
        for (int c = firstCol; c < firstCol + count; ++c)
            out.push_back(form.StringGrid1->cell(c, row));
        return out;
    }

    Texts titles() const
    {
        Texts out;
        for (const platform::GridColumn &c : form.StringGrid1->columns())
            out.push_back(c.title);
        return out;
    }

    // The series of Chart1 of one kind, in drawing order.
    template <class S>
    std::vector<const S *> series() const
    {
        std::vector<const S *> out;
        for (const auto &s : form.Chart1->series())
            if (auto *typed = dynamic_cast<const S *>(s.get()))
                out.push_back(typed);
        return out;
    }
};

QColor bgr(unsigned value)
{
    return platform::fromBgr(value);
}

// --- a four-pile cap with a moment, two combinations ---

TEST_F(PileCapRun, FourPilesTwoCombinationsWithPileWeight)
{
    // S = 1, D = 0.32, c = 0.25: piles (±0.5, ±0.5) numbered (0.5,-0.5),
    // (0.5,0.5), (-0.5,0.5), (-0.5,-0.5); cap 1.82 x 1.82, A = 3.3124 m².
    form.Cb_num_pali->setText("4");
    form.Ed_Lpalo->setText("10");
    form.CB_selezione->setChecked(true);
    w.Form2->CheckBox1->setChecked(true); // the run switches it off for "4"
    table({{"0", "A", "", "", "1600", "100", "", "SLU", "0.8"},
           {"0", "B", "", "", "800", "", "500", "SLV", "0.5"}});

    run();

    EXPECT_TRUE(ui.shown.empty()) << ui.shown.front().text.toStdString();
    // W = 0.32²·π/4·10·25 = 20.106 kN.
    EXPECT_EQ(form.Ed_peso_p_tc->text(), "20.11");
    EXPECT_FALSE(w.Form2->CheckBox1->isChecked());
    const Texts t = titles();
    ASSERT_EQ(t.size(), 19u);
    EXPECT_EQ(Texts(t.begin() + 15, t.end()), (Texts{"P1", "P2", "P3", "P4"}));
    EXPECT_EQ(form.StatusBar2->panelText(1), "STRAUS7");
    // Empty cells of the rows read became "0".
    EXPECT_EQ(cells(1, 3, 2), (Texts{"0", "0"}));

    // A (SLU): cap 1.3·3.3124·0.8·25 = 86.122, piles 4·20.106·1.5 = 120.637,
    // N = 1806.760, N/4 = 451.690; Mx = 100 over Σy² = 1: ±50.
    EXPECT_EQ(cells(1, 16, 4), (Texts{"402", "502", "502", "402"}));
    // B (SLV): cap 3.3124·0.5·25 = 41.405, piles 4·20.106 = 80.425,
    // N = 921.830, N/4 = 230.457; My = 500 over Σx² = 1: ±250.
    EXPECT_EQ(cells(2, 16, 4), (Texts{"480", "480", "-20", "-20"}));
    EXPECT_NEAR(state.reaz_max[1], 501.690, 1e-3);
    EXPECT_EQ(state.reaz_min[1], 0.0);
    EXPECT_NEAR(state.reaz_max[2], 480.457, 1e-3);
    EXPECT_NEAR(state.reaz_min[2], -19.543, 1e-3);
    EXPECT_EQ(state.comb_corrente, 2);

    EXPECT_EQ(form.Ed_maxP->text(), "502");
    EXPECT_EQ(form.Lbl_combomax->text(), "COMPRESSIONE MAX    A");
    EXPECT_EQ(form.Ed_minP->text(), "-20");
    EXPECT_EQ(form.Lbl_combomin->text(), "TRAZIONE MAX               B");

    // The punching dialog: the largest reaction and the thickness of its
    // row A (0.8), not of the last row B (0.5).
    const TForm3 &f3 = *w.Form3;
    EXPECT_EQ(f3.Ed_Ved->text(), "502");
    EXPECT_EQ(f3.VEd_p, 502.0);
    EXPECT_EQ(f3.Ed_dpalo_punz->text(), "0.32");
    EXPECT_EQ(f3.Ed_hsuola_punz->text(), "0.8");
    EXPECT_EQ(f3.Ed_cf_punz->text(), "10");
    EXPECT_EQ(f3.Ed_fcd_p->text(), "14.17"); // 0.85·25/1.5
    EXPECT_EQ(f3.Ed_fck_p->text(), "25.00");
    EXPECT_EQ(f3.Ed_gammac_p->text(), "1.5");

    // The plan shows row B: column, blue labels, circles of radius D/2 with
    // piles 3 and 4 (in tension) red, cap.
    const auto lines = series<LineSeries>();
    const auto bubbles = series<BubbleSeries>();
    ASSERT_EQ(lines.size(), 6u);
    ASSERT_EQ(bubbles.size(), 4u);
    EXPECT_EQ(lines[0]->count(), 5);
    EXPECT_EQ(lines[0]->pen.width(), 2);
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(lines[std::size_t(i)]->points().at(0).label, QStringLiteral("P%1 ").arg(i));
        EXPECT_EQ(lines[std::size_t(i)]->marks.colour, bgr(platform::bgr::blue));
        EXPECT_EQ(lines[std::size_t(i)]->pen.style(), Qt::NoPen);
    }
    const Texts expectedColours{"blue", "blue", "red", "red"};
    for (std::size_t i = 0; i < 4; ++i) {
        const QColor colour = bubbles[i]->pen.color();
        EXPECT_EQ(colour == bgr(platform::bgr::red) ? "red" : colour == bgr(platform::bgr::blue) ? "blue" : "?",
                  expectedColours[i]);
        EXPECT_DOUBLE_EQ(bubbles[i]->points().at(0).radius, 0.16);
        EXPECT_EQ(bubbles[i]->pen.width(), 3);
    }
    EXPECT_EQ(lines[5]->count(), 5); // the closed cap outline
    EXPECT_DOUBLE_EQ(lines[5]->points().at(0).x, 0.91);
    EXPECT_DOUBLE_EQ(lines[5]->points().at(0).y, -0.91);
}

TEST_F(PileCapRun, AllPilesInCompressionAndSelectionMarks)
{
    // Two SLV rows with the same largest reaction: the later one is named and
    // marked. Layout "4", no pile weight, s = 0.4: cap 3.3124·0.4·25 = 33.1;
    // row 1: N = 433.12 → 108.28 each; row 2 the same.
    form.Cb_num_pali->setText("4");
    form.CB_selezione->setChecked(true);
    form.CB_select->setChecked(true);
    form.CB_select_traz->setChecked(true);
    table({{"0", "X", "", "", "400", "", "", "SLV", "0.4"},
           {"0", "Y", "", "", "400", "", "", "SLV", "0.4"}});

    run();

    EXPECT_EQ(cells(1, 16, 4), (Texts{"108", "108", "108", "108"}));
    EXPECT_EQ(form.Ed_peso_p_tc->text(), "0.00");
    EXPECT_EQ(form.Ed_maxP->text(), "108");
    EXPECT_EQ(form.Lbl_combomax->text(), "COMPRESSIONE MAX    Y");
    EXPECT_EQ(form.Ed_minP->text(), "0");
    EXPECT_EQ(form.Lbl_combomin->text(), "PALI TUTTI IN COMPRESSIONE");
    EXPECT_EQ(form.StringGrid1->cell(1, 1), "0");
    EXPECT_EQ(form.StringGrid1->cell(1, 2), "1");
}

TEST_F(PileCapRun, PileColumnsFollowTheLastLayout)
{
    form.CB_selezione->setChecked(true);
    table({{"0", "A", "", "", "600", "", "", "SLV", "0.5"}});
    form.Cb_num_pali->setText("6");
    run();
    EXPECT_EQ(form.StringGrid1->colCount(), 22);
    form.Cb_num_pali->setText("4");
    run();
    EXPECT_EQ(form.StringGrid1->colCount(), 20);
    EXPECT_EQ(titles().back(), "P4");
}

// --- a reported two-pile cap ---

TEST_F(PileCapRun, ReportedTwoPileCap)
{
    // Piles (0.5, 0), (-0.5, 0), D = 0.4: r = 0.2 + 0.25 = 0.45, cap
    // 1.9 x 0.9, A = 1.71 m².
    // Column 0.3 x 0.25.
    form.Cb_num_pali->setText("2");
    form.Ed_D_palo->setText("0.4");
    form.CB_selezione->setChecked(true);
    form.CB_relazione->setChecked(true);
    column("0.3", "0.25");
    table({{"1", "R", "", "", "1000", "", "100", "SLV", "0.8"}});

    run();

    EXPECT_TRUE(ui.shown.empty()) << ui.shown.front().text.toStdString();
    // N = 1000 + 1.71·0.8·25 = 1034.2; every pile on the x axis, so
    // R = N/2 ± 100·0.5/0.5 = 617.1, 417.1.
    EXPECT_EQ(cells(1, 16, 2), (Texts{"617", "417"}));
    // Pile table, hidden for a fixed layout.
    EXPECT_EQ(form.StringGrid5->rowCount(), 3);
    EXPECT_EQ((Texts{form.StringGrid5->cell(0, 1), form.StringGrid5->cell(1, 1),
                     form.StringGrid5->cell(2, 1), form.StringGrid5->cell(3, 1)}),
              (Texts{"P1", "617", "0.50", "0.00"}));
    EXPECT_EQ(form.StringGrid5->cell(2, 2), "-0.50");
    EXPECT_TRUE(form.StringGrid5->isHidden());
    ASSERT_EQ(state.tab_pali.size(), 5u);
    EXPECT_DOUBLE_EQ(state.tab_pali[1][2], 417.1);

    // Most loaded pile 1 at a = 0.5 m; θ = atan((0.8 − 0.1)/0.5) = atan 1.4
    // = 0.950547 rad, sin θ = 0.813733, cos θ = 0.581238.
    EXPECT_NEAR(state.teta, 0.950547, 1e-6);
    // T = 617.1/1.4 = 440.786 kN; As = 440786/(450/1.15) = 1126.45 mm².
    EXPECT_NEAR(state.Trad, 440.786, 1e-3);
    EXPECT_NEAR(state.areaacciaio, 1126.45, 1e-2);
    // σc1 = 617100/(400²·π/4) = 4.9107; C = 617.1/0.813733 = 758.356 kN;
    // a₂ = 0.581238·100 + 0.813733·400 = 383.617 mm; σc2 = 758356/(383.617·400)
    // = 4.9421 MPa, below 0.9·0.85·14.1667 = 10.8375.
    EXPECT_NEAR(state.sig_c1, 4.9107, 1e-4);
    EXPECT_NEAR(state.Cmax, 758.356, 1e-3);
    EXPECT_NEAR(state.a2, 383.617, 1e-3);
    EXPECT_NEAR(state.sig_c2, 4.9421, 1e-4);
    EXPECT_EQ(form.RadioButton4->text(), "formula 1 ( a₂= 384mm )");
    EXPECT_EQ(form.RadioButton5->text(), "formula 2");
    EXPECT_EQ(form.Label19->text(), "Verifica soddisfatta          max(σ𝑐₁;σ𝑐₂) < σ₂ Rd,ₘₐₓ");
    // b = 0.25: L = 0.5·250/0.813733 = 153.613 mm; σp = 758356/(153.613·250)
    // = 19.747 MPa, above 0.9·0.4·25 = 9.00 and 12.75.
    EXPECT_NEAR(state.sigp, 19.747, 1e-3);
    EXPECT_EQ(state.risultato2, "> 0.4(1-f𝑐𝑘/250) f𝑐𝑘 = 9.00 MPa   Verifica NON soddisfatta");
    // σ1 = 1000·1000/(300·250) = 13.333 > 12.75.
    EXPECT_NEAR(state.sigma1, 13.3333, 1e-4);
    EXPECT_EQ(state.risultato3,
              "> (1-f𝑐𝑘/250)0.85 f𝑐𝑘/1.5 = 12.75 MPa   Verifica NON soddisfatta");
    EXPECT_EQ(state.risultato4,
              "> (1-f𝑐𝑘/250)0.85 f𝑐𝑘/1.5 = 12.75 MPa   Verifica NON soddisfatta");

    // The chart keeps the report pass (black labels) under the display pass
    // (blue labels, drawn last).
    std::vector<QColor> labelColours;
    for (const LineSeries *s : series<LineSeries>())
        if (s->marks.visible)
            labelColours.push_back(s->marks.colour);
    const QColor black = bgr(platform::bgr::black), blue = bgr(platform::bgr::blue);
    EXPECT_EQ(labelColours, (std::vector<QColor>{black, black, blue, blue}));
}

TEST_F(PileCapRun, ReportImageNameAndTemplate)
{
    const QString folder = QCoreApplication::applicationDirPath();
    EXPECT_EQ(TForm1::pileCapImageName(7, "_4P_"), QDir(folder).filePath("7_4P_.jpg"));
    struct Case {
        int block;
        const char *component, *templateFile, *tag;
    };
    for (const Case &c : {Case{1, "frReport2", "due_pali.lrf", "_2P_"},
                          Case{5, "frReport6_esag", "sei_esag_pali.lrf", "_6P_"},
                          Case{7, "frReport8", "otto_pali.lrf", "_8P_"},
                          Case{14, "frReport_custom", "custom.lrf", "_cstm_"}}) {
        const TForm1::PileCapReport r = TForm1::pileCapReport(c.block);
        EXPECT_STREQ(r.component, c.component);
        EXPECT_STREQ(r.templateFile, c.templateFile);
        EXPECT_STREQ(r.tag, c.tag);
    }
    // No report engine yet: nothing is produced and nothing claims it was.
    EXPECT_FALSE(form.produciRelazionePali(1, 1));
}

// --- a nine-pile cap with distributed reinforcement ---

TEST_F(PileCapRun, NinePilesDistributedReinforcement)
{
    // S = 1: piles at x, y ∈ {-1, 0, 1}; cap 2.82 x 2.82, A = 7.9524 m².
    form.Cb_num_pali->setText("9");
    form.CB_selezione->setChecked(true);
    form.CB_relazione->setChecked(true);
    table({{"1", "N", "", "", "900", "", "180", "SLV", "1"}});

    run();

    EXPECT_TRUE(ui.shown.empty()) << ui.shown.front().text.toStdString();
    const TForm2 &f2 = *w.Form2;
    EXPECT_TRUE(f2.CheckBox1->isChecked());
    // N = 900 + 7.9524·25 = 1098.81, N/9 = 122.09; My = 180 over Σx² = 6:
    // ±30 on the piles at x = ±1.
    EXPECT_EQ(cells(1, 16, 9),
              (Texts{"152", "152", "152", "122", "92", "92", "92", "122", "122"}));
    // My = 3·152.09 = 456.27 (x > 0); Mx = 152.09 + 122.09 + 92.09 = 366.27 (y > 0).
    EXPECT_NEAR(state.My_suola, 456.27, 1e-9);
    EXPECT_NEAR(state.Mx_suola, 366.27, 1e-9);
    EXPECT_EQ(f2.Label24->text(), "456 kNm");
    EXPECT_EQ(f2.Label25->text(), "366 kNm");
    EXPECT_EQ(f2.Edit1->text(), "2.82");
    EXPECT_EQ(f2.Edit2->text(), "2.82");
    EXPECT_FALSE(f2.Edit1->isEnabled());
    // d = 1000 − 100 = 900 mm; x: K = 456.27e6/(900²·2820·25) = 0.0079900,
    // z = (0.5 + √(0.25 − K/1.134))·900 = 893.613 mm,
    // As = 456.27e6/(0.87·450·893.613) = 1304.19 mm²;
    // y: K = 0.0064140, z = 894.880, As = 1045.45 mm².
    EXPECT_NEAR(state.Ax, 1304.19, 1e-2);
    EXPECT_NEAR(state.Ay, 1045.45, 1e-2);
    EXPECT_EQ(f2.Label28->text(), "Armatura direzione X    1304 mm²");
    EXPECT_EQ(f2.Label29->text(), "Armatura direzione Y    1045 mm²");
}

TEST_F(PileCapRun, TypedCalculationWidths)
{
    // The widths typed in the dialog: x 2, y 3 (same row as above).
    form.Cb_num_pali->setText("9");
    form.CB_selezione->setChecked(true);
    form.CB_relazione->setChecked(true);
    w.Form2->CheckBox2->setChecked(true);
    w.Form2->Edit1->setText("2");
    w.Form2->Edit2->setText("3");
    table({{"1", "N", "", "", "900", "", "180", "SLV", "1"}});

    run();

    // x: K = 456.27e6/(900²·2000·25) = 0.0112659, z = 890.968,
    // As = 456.27e6/(0.87·450·890.968) = 1308.06 mm².
    EXPECT_NEAR(state.Ax, 1308.06, 1e-2);
    EXPECT_EQ(w.Form2->Edit1->text(), "2.00");
    EXPECT_TRUE(w.Form2->Edit1->isEnabled());
}

// --- a reported custom layout ---

TEST_F(PileCapRun, ReportedCustomLayout)
{
    // Four piles at (±0.6, ±0.6) of diameters 0.4, 0.4, 0.6, 0.6; the outline
    // 2 x 2 typed anticlockwise, A = 4 m² all the same.
    form.Cb_num_pali->setText("custom");
    form.E_pali->setText("4");
    form.E_vertici->setText("4");
    const std::vector<Texts> piles{{"0.6", "-0.6", "0.4"}, {"0.6", "0.6", "0.4"},
                                   {"-0.6", "0.6", "0.6"}, {"-0.6", "-0.6", "0.6"}};
    const std::vector<Texts> vertices{{"1", "-1"}, {"1", "1"}, {"-1", "1"}, {"-1", "-1"}};
    for (int i = 1; i <= 4; ++i) {
        for (int c = 1; c <= 3; ++c)
            form.StringGrid3->setCell(c, i, piles[std::size_t(i - 1)][std::size_t(c - 1)]);
        for (int c = 1; c <= 2; ++c)
            form.StringGrid2->setCell(c, i, vertices[std::size_t(i - 1)][std::size_t(c - 1)]);
    }
    form.Ed_Lpalo->setText("10");
    form.CB_selezione->setChecked(true);
    form.CB_relazione->setChecked(true);
    table({{"1", "K", "", "", "1000", "", "144", "SLV", "0.5"}});

    run();

    EXPECT_TRUE(ui.shown.empty()) << ui.shown.front().text.toStdString();
    // One pile weighs as the mean section: (0.16+0.16+0.36+0.36)/4 = 0.26 m²
    // of diameter squared, W = 0.26·π/4·10·25 = 51.051 kN.
    EXPECT_EQ(form.Ed_peso_p_tc->text(), "51.05");
    EXPECT_TRUE(form.Ed_ricopr_suola->isHidden());
    // N = 4·51.051 + 1000 + 4·0.5·25 = 1254.204, N/4 = 313.551;
    // My = 144 over Σx² = 1.44: ±60.
    EXPECT_EQ(cells(1, 16, 4), (Texts{"374", "374", "254", "254"}));
    EXPECT_FALSE(form.StringGrid5->isHidden());
    Texts diameters;
    for (int i = 1; i <= 4; ++i)
        diameters.push_back(form.StringGrid5->cell(4, i));
    EXPECT_EQ(diameters, (Texts{"0.40", "0.40", "0.60", "0.60"}));
    // Piles 1 and 2 carry the most; the lower number gives the diameter.
    EXPECT_EQ(form.Ed_Dpalo_verifica->text(), "0.40");
    EXPECT_EQ(w.Form3->Ed_dpalo_punz->text(), "0.4");
    // The outline is drawn twice round so that it closes; bubbles by diameter.
    const auto lines = series<LineSeries>();
    EXPECT_EQ(lines.back()->count(), 8);
    const auto bubbles = series<BubbleSeries>();
    ASSERT_EQ(bubbles.size(), 8u); // report pass and display pass
    EXPECT_DOUBLE_EQ(bubbles[6]->points().at(0).radius, 0.3);
}

TEST_F(PileCapRun, ShearAddsItsMomentOverTheCapThickness)
{
    // Layout "4", SLV, Fx = 10, s = 1: Mytot = 10·1 = 10 with the box, 0
    // without. N = 400 + 3.3124·25 = 482.81, N/4 = 120.70; ±10·0.5/1 = ±5.
    struct Case {
        bool taglio;
        double Mytot;
        Texts P;
    };
    for (const Case &c : {Case{true, 10, {"126", "126", "116", "116"}},
                          Case{false, 0, {"121", "121", "121", "121"}}}) {
        form.Cb_num_pali->setText("4");
        form.CB_selezione->setChecked(true);
        form.CB_contrib_Taglio->setChecked(c.taglio);
        table({{"0", "T", "10", "", "400", "", "", "SLV", "1"}});
        run();
        EXPECT_EQ(state.Mytot, c.Mytot);
        EXPECT_EQ(cells(1, 16, 4), c.P);
    }
}

// The column's eccentricities and the concentrated loads move the vertical
// force off the axis: ey, e1y and e2y give Mx, ex, e1x and e2x give My. Each
// is chosen different from its partner so that a swap shows in the piles.
TEST_F(PileCapRun, EccentricitiesOfColumnAndConcentratedLoads)
{
    form.Cb_num_pali->setText("4");
    form.CB_selezione->setChecked(true);
    w.Form5->Ed_ex_coll->setText("0.1");
    w.Form5->Ed_ey_coll->setText("0.2");
    table({{"0", "E", "", "", "1000", "20", "30", "SLV", "0.4"}});
    // N1 = 100 at (0.3, -0.4), N2 = 50 at (-0.2, 0.6).
    int c = 10;
    for (const char *text : {"100", "0.3", "-0.4", "50", "-0.2", "0.6"})
        form.StringGrid1->setCell(c++, 1, text);

    run();

    EXPECT_TRUE(ui.shown.empty()) << ui.shown.front().text.toStdString();
    // Mxtot = Mx + ey·Fz + N1·e1y + N2·e2y = 20 + 200 − 40 + 30 = 210;
    // Mytot = My + ex·Fz + N1·e1x + N2·e2x = 30 + 100 + 30 − 10 = 150.
    EXPECT_NEAR(state.Mxtot, 210, 1e-9);
    EXPECT_NEAR(state.Mytot, 150, 1e-9);
    // SLV, no pile weight: N = 1000 + 100 + 50 + 3.3124·0.4·25 = 1183.124,
    // N/4 = 295.781; layout "4" with S = 1 has Σx² = Σy² = 1, so
    // R = 295.781 + 150·x + 210·y at x, y = ±0.5:
    // (0.5, −0.5) 265.781, (0.5, 0.5) 475.781, (−0.5, 0.5) 325.781,
    // (−0.5, −0.5) 115.781.
    EXPECT_EQ(cells(1, 16, 4), (Texts{"266", "476", "326", "116"}));
    EXPECT_NEAR(state.reaz_max[1], 475.781, 1e-3);
}

// --- errors and the rows that cannot be computed ---

TEST_F(PileCapRun, ConversionErrorInFckEndsTheRun)
{
    form.Cb_num_pali->setText("4");
    form.CB_selezione->setChecked(true);
    table({{"0", "A", "", "", "1000", "", "", "SLU", "0.8"}});
    state.fck = 30;
    w.Form2->CheckBox1->setChecked(true);
    w.Form4->Ed_fck->setText("abc");
    w.Form5->Ed_bx->setText("0.7");

    run();

    EXPECT_EQ(ui.texts("error"), QStringList{"\"abc\" is an invalid float"});
    // Written before the field: the switch, the "0" cells, the status panel,
    // the column sizes.
    EXPECT_FALSE(w.Form2->CheckBox1->isChecked());
    EXPECT_EQ(cells(1, 3, 2), (Texts{"0", "0"}));
    EXPECT_EQ(form.StatusBar2->panelText(1), "STRAUS7");
    EXPECT_EQ(state.bx, 0.7);
    // Not reached: fck, the piles, the pile columns, the results.
    EXPECT_EQ(state.fck, 30.0);
    EXPECT_EQ(state.pali.n, 0);
    EXPECT_EQ(form.StringGrid1->colCount(), 17);
    EXPECT_EQ(form.Ed_maxP->text(), "");
    EXPECT_EQ(w.Form3->Ed_Ved->text(), "Ed_Ved");
}

TEST_F(PileCapRun, TableTextsComeThroughAsTyped)
{
    // Names and load cells beyond plain ASCII and beyond a short string: a
    // name reaches the labels as it stands, a load that is no number stops
    // the run quoting it as typed.
    struct Case {
        QString name, Fz;
        QString error, label;
    };
    const std::vector<Case> cases{
        {"Comb. sismica γ=1,0 (α)", "1000", "", "COMPRESSIONE MAX    Comb. sismica γ=1,0 (α)"},
        {"Combinazione fondamentale 1", "1000", "",
         "COMPRESSIONE MAX    Combinazione fondamentale 1"},
        {"A", "1000 kN·m", "\"1000 kN·m\" is an invalid float", ""},
        {"A", "½", "\"½\" is an invalid float", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString() + " / " + c.Fz.toStdString());
        ui.shown.clear();
        form.Lbl_combomax->setText("");
        form.Cb_num_pali->setText("4");
        form.CB_selezione->setChecked(true);
        table({{"0", c.name, "", "", c.Fz, "", "", "SLV", "0.8"}});

        run();

        EXPECT_EQ(ui.texts("error"), c.error.isEmpty() ? QStringList{} : QStringList{c.error});
        EXPECT_EQ(form.Lbl_combomax->text(), c.label);
        if (c.error.isEmpty()) {
            EXPECT_EQ(state.nome_comb.at(1), c.name.toStdString());
        }
    }
}

TEST_F(PileCapRun, FloatErrorInAReportedRowKeepsWhatWasWritten)
{
    // The two-pile row above with a column of no width: the strut at the
    // column divides by b = 0 after the pile node was checked.
    form.Cb_num_pali->setText("2");
    form.Ed_D_palo->setText("0.4");
    form.CB_selezione->setChecked(true);
    form.CB_relazione->setChecked(true);
    column("0", "0.25");
    table({{"0", "Q", "", "", "1000", "", "100", "SLV", "0.8"},
           {"1", "R", "", "", "1000", "", "100", "SLV", "0.8"},
           {"0", "S", "", "", "1000", "", "100", "SLV", "0.8"}});

    run();

    EXPECT_EQ(ui.texts("error"), QStringList{"Floating point division by zero"});
    EXPECT_EQ(cells(1, 16, 2), (Texts{"617", "417"}));
    EXPECT_EQ(cells(2, 16, 2), (Texts{"617", "417"}));
    EXPECT_EQ(cells(3, 16, 2), (Texts{"", ""}));
    EXPECT_EQ(form.RadioButton4->text(), "formula 1 ( a₂= 384mm )");
    EXPECT_EQ(state.comb_corrente, 2);
    EXPECT_EQ(form.Ed_maxP->text(), "");
    EXPECT_EQ(w.Form3->Ed_Ved->text(), "Ed_Ved");
}

struct StopCase {
    const char *what;
    QString layout, piles, vertices;
    QString message;
};

class PileCapStops : public PileCapRun, public ::testing::WithParamInterface<StopCase> {};

TEST_P(PileCapStops, BeforeAnythingIsComputed)
{
    const StopCase &c = GetParam();
    form.Cb_num_pali->setText(c.layout);
    form.E_pali->setText(c.piles);
    form.E_vertici->setText(c.vertices);
    form.CB_selezione->setChecked(true);
    table({{"0", "A", "", "", "1000", "", "", "SLU", "0.8"}});

    run();

    EXPECT_EQ(ui.texts("message"), QStringList{c.message});
    EXPECT_TRUE(ui.texts("error").isEmpty());
    EXPECT_EQ(form.StringGrid1->cell(3, 1), ""); // not even the "0" cells
    EXPECT_EQ(state.pali.n, 0);
    EXPECT_EQ(form.StringGrid1->colCount(), 17);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, PileCapStops,
    ::testing::Values(
        StopCase{"unknown", "13", "", "", "Disposizione pali sconosciuta: \"13\"."},
        StopCase{"trailing blank", "2 ", "", "", "Disposizione pali sconosciuta: \"2 \"."},
        StopCase{"long text", QString(100000, 'p'), "", "",
                 "Disposizione pali sconosciuta: \"" + QString(60, 'p') + "…\"."},
        StopCase{"custom, no count", "custom", "", "4",
                 "Disposizione custom senza pali: indicarli nella tabella dei pali o "
                 "caricarli da DXF."},
        StopCase{"custom, 0 piles", "custom", "0", "4",
                 "Disposizione custom senza pali: indicarli nella tabella dei pali o "
                 "caricarli da DXF."},
        StopCase{"custom, 2 vertices", "custom", "3", "2",
                 "Contorno della suola custom con meno di tre vertici: indicarli nella "
                 "tabella dei vertici o caricarli da DXF."}),
    [](const auto &info) {
        std::string name = info.param.what;
        for (char &ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

// Piles drawn or typed all on one point cannot carry the moments: the run
// says so before any reaction is written, and the load table gains no pile
// column. One pile, and three circles at one centre as a drawing may give.
TEST_F(PileCapRun, CustomPilesOnOnePointStop)
{
    struct Case {
        const char *what;
        std::vector<Texts> piles;
        QString message;
    };
    const std::vector<Case> cases{
        {"one pile",
         {{"0.2", "0.1", "0.8"}},
         "Un solo palo: il plinto non può portare i momenti. Servono pali in almeno due "
         "punti distinti."},
        {"circles at one centre",
         {{"0.1", "0.7", "0.4"}, {"0.1", "0.7", "0.6"}, {"0.1", "0.7", "0.4"}},
         "I 3 pali stanno tutti in un solo punto: il plinto non può portare i momenti. "
         "Servono pali in almeno due punti distinti."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ui.clear();
        form.Cb_num_pali->setText("custom");
        form.E_pali->setText(QString::number(c.piles.size()));
        form.E_vertici->setText("4");
        const std::vector<Texts> vertices{{"1", "-1"}, {"1", "1"}, {"-1", "1"}, {"-1", "-1"}};
        for (int i = 1; i <= 4; ++i)
            for (int k = 1; k <= 2; ++k)
                form.StringGrid2->setCell(k, i, vertices[std::size_t(i - 1)][std::size_t(k - 1)]);
        for (std::size_t i = 0; i < c.piles.size(); ++i)
            for (int k = 1; k <= 3; ++k)
                form.StringGrid3->setCell(k, int(i) + 1, c.piles[i][std::size_t(k - 1)]);
        form.Ed_alfa->setText("30");
        form.CB_selezione->setChecked(true);
        table({{"0", "A", "", "", "1000", "50", "20", "SLV", "0.5"},
               {"0", "B", "", "", "800", "", "", "SLU", "0.5"}});

        run();

        EXPECT_EQ(ui.texts("message"), QStringList{c.message});
        EXPECT_TRUE(ui.texts("error").isEmpty());
        EXPECT_EQ(form.StringGrid1->colCount(), 17);
        EXPECT_EQ(cells(1, 16, 1), Texts{""});
        EXPECT_EQ(form.Ed_maxP->text(), "");
        EXPECT_EQ(w.Form3->Ed_Ved->text(), "Ed_Ved");
    }
}

struct RangeCase {
    const char *what;
    int comb_da, comb_a;
    Texts computed; // P1 of rows 1..3
    QString message;
};

class PileCapRange : public PileCapRun, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(PileCapRange, ClampedToTheCombinations)
{
    const RangeCase &c = GetParam();
    // Layout "2" turned by nothing, 200 kN on two piles with no cap weight
    // (s = 0.2, A = 1.4924 → 7.462 kN): P1 = 103.731 → "104".
    form.Cb_num_pali->setText("2");
    table({{"0", "A", "", "", "200", "", "", "SLV", "0.2"},
           {"0", "B", "", "", "200", "", "", "SLV", "0.2"},
           {"0", "C", "", "", "200", "", "", "SLV", "0.2"}});
    state.comb_da = c.comb_da;
    state.comb_a = c.comb_a;

    run();

    EXPECT_EQ(ui.texts("message"), c.message.isEmpty() ? QStringList{} : QStringList{c.message});
    EXPECT_EQ((Texts{form.StringGrid1->cell(16, 1), form.StringGrid1->cell(16, 2),
                     form.StringGrid1->cell(16, 3)}),
              c.computed);
    // The title row keeps its titles.
    EXPECT_EQ(form.StringGrid1->cell(2, 0), "comb.");
}

INSTANTIATE_TEST_SUITE_P(
    Rows, PileCapRange,
    ::testing::Values(
        RangeCase{"no selection", 0, 0, {"", "", ""},
                  "Selezionare le righe da calcolare oppure spuntare \"Processa tutto\"."},
        RangeCase{"title row included", 0, 2, {"104", "104", ""}, ""},
        RangeCase{"beyond the table", 2, 9, {"", "104", "104"}, ""},
        RangeCase{"past the last row", 5, 9, {"", "", ""},
                  "Selezionare le righe da calcolare oppure spuntare \"Processa tutto\"."}),
    [](const auto &info) {
        std::string name = info.param.what;
        for (char &ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

TEST_F(PileCapRun, RowsOfOtherTypesAreSkippedWithOneMessage)
{
    // Row 1 SLU: 1.3·1.4924·0.2·25 = 9.70 kN of cap, N = 209.70 → 104.85;
    // row 4 SLV: 7.462 kN of cap → 103.73.
    form.Cb_num_pali->setText("2");
    form.CB_selezione->setChecked(true);
    table({{"0", "A", "", "", "200", "", "", "SLU", "0.2"},
           {"0", "B", "", "", "900", "", "", "SLE_qp", "0.2"},
           {"0", "C", "", "", "900", "", "", "", "0.2"},
           {"0", "D", "", "", "200", "", "", "SLV", "0.2"}});

    run();

    EXPECT_EQ(ui.texts("message"),
              QStringList{"Righe non calcolate, tipo di combinazione diverso da SLU e SLV: 2, 3."});
    EXPECT_EQ(cells(1, 16, 2), (Texts{"105", "105"}));
    EXPECT_EQ(cells(2, 16, 2), (Texts{"", ""}));
    EXPECT_EQ(cells(3, 16, 2), (Texts{"", ""}));
    EXPECT_EQ(cells(4, 16, 2), (Texts{"104", "104"}));
    EXPECT_EQ(state.reaz_max[2], 0.0);
    EXPECT_EQ(form.Ed_maxP->text(), "105");
    EXPECT_EQ(form.Lbl_combomax->text(), "COMPRESSIONE MAX    A");
}

// A reported row whose cap is no thicker than its cover stops the run before
// any row is computed; the same table without the report gives reactions.
TEST_F(PileCapRun, CapNoThickerThanItsCoverStops)
{
    form.Cb_num_pali->setText("4");
    form.CB_selezione->setChecked(true);
    form.CB_relazione->setChecked(true);
    table({{"0", "A", "", "", "1000", "", "", "SLU", "0.8"},
           {"1", "B", "", "", "1000", "", "", "SLU", "0.1"}});

    run();

    EXPECT_EQ(ui.texts("message"),
              QStringList{"Riga 2: lo spessore del plinto (0.1 m) non supera il copriferro (10 cm)"});
    EXPECT_EQ(form.StringGrid1->colCount(), 17);
    EXPECT_EQ(form.Ed_maxP->text(), "");

    // Row 2 not marked for the report: both rows get their reactions.
    ui.clear();
    form.StringGrid1->setCell(1, 2, "0");
    run();
    EXPECT_TRUE(ui.texts("message").isEmpty());
    EXPECT_EQ(form.StringGrid1->colCount(), 20);
    EXPECT_FALSE(form.Ed_maxP->text().isEmpty());
}

} // namespace
