// "Calcola" on the page "SUPERFICIALE", through the real window: the result
// columns of the load table, the plan chart with the compressed zone, the
// settlement table, further columns, and the runs that must stop or skip
// rows with a word to the engineer.
//
// Worked values use φ = 30°: Nq = tan²60°·e^(π tan 30°) = 3·6.13373 = 18.4011,
// Nc = 17.4011 / tan 30° = 30.1396, Nγ(EC7) = 2·17.4011·tan 30° = 20.0931,
// Nγ(HANSEN) = 1.5·17.4011·tan 30° = 15.0698.
#include "design/design_state.h"
#include "main/program.h"
#include "main/unit1.h"
#include "main/unit4.h"
#include "main/unit5.h"
#include "main/unit6.h"
#include "main/unit7.h"
#include "platform/guard.h"
#include "support/program_test.h"
#include "support/print_qstring.h"
#include "support/scripted_ui.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using Texts = std::vector<QString>;

// Columns 2 to 11 of a load-table row: name, Fx, Fy, Fz, Mx, My, type, Lx,
// Ly, s. N1, N2 and their eccentricities are left empty (the run makes them 0).
struct Row {
    QString name, Fx, Fy, Fz, Mx, My, tipo, Lx, Ly, s;
};

class ShallowRun : public ProgramTest {
protected:
    void SetUp() override
    {
        // Defaults of the window: sand γ = 19, φ = 30°, c = 0, D = 1 m, no
        // water table, EC7 drained, slab and soil weights, reduced slab,
        // column 0.6 × 0.6 centred, fck 25, fyk 450, cover 10 cm, φ16 bars.
        w.Form6->RadioButton3->setChecked(true); // loads as typed
        form.CB_processa->setChecked(true);
    }

    void table(const std::vector<Row> &rows)
    {
        form.Ed_n_comb_superf->setText(QString::number(rows.size()));
        form.Ed_n_comb_superfEditingDone(form.Ed_n_comb_superf);
        for (std::size_t k = 0; k < rows.size(); ++k) {
            const Row &r = rows[k];
            int c = 2;
            for (const QString &text : {r.name, r.Fx, r.Fy, r.Fz, r.Mx, r.My, r.tipo, r.Lx, r.Ly, r.s})
                form.StringGrid6->setCell(c++, int(k) + 1, text);
        }
    }

    // The run as the button starts it: an error ends it in the error box.
    bool run()
    {
        return platform::guarded([this] { form.Button4->click(); });
    }

    Texts cells(int row, int firstCol, int lastCol) const
    {
        Texts out;
        for (int c = firstCol; c <= lastCol; ++c)
            out.push_back(form.StringGrid6->cell(c, row));
        return out;
    }

    void weightsOff()
    {
        form.CB_peso_suola->setChecked(false);
        form.CB_peso_terr->setChecked(false);
    }
};

// Centred square footing 2 × 2 × 0.5 m on sand, EC7, Fz = 1000 kN "SLU".
// Slab 2·2·0.5·25 = 50 kN, ×1.3 = 65; soil (1 − 0.5)·(4 − 0.36)·19 = 34.58,
// ×1.5 = 51.87; Ntot = 1116.87, q_eq = Ntot/4 = 279.2175.
// sq = 1 + sin 30° = 1.5, sγ = 0.7, no inclination, flat ground:
// qlim = 0.5·19·2·20.0931·0.7 + 19·18.4011·1.5 = 267.238 + 524.431 = 791.670,
// q_amm = 791.670/2.3 = 344.204; c.s. = 344.204·4/1116.87 = 1.23.
// Bars: arm 0.7 m, p = 0.5·25·1.3 = 16.25, M = 0.49·262.9675/2 = 64.427 kNm/m,
// d = 500 − 100 − 16 = 384 mm, Anec = 863.8 < Asmin = 0.3·25^(2/3)/450·0.26·2000·384
// = 1138.2 mm²: round(1138.2/201.06 = 5.66) = 6, then 7 (7·201 > 1138).
// Shear: 262.97·(0.7 − 0.384)·2 = 166.2 kN < VRd,min = 5·1.7217^1.5·0.035·768 = 303.6.
TEST_F(ShallowRun, CentredSquareFootingOnSandByEc7)
{
    table({{"c1", "0", "0", "1000", "0", "0", "SLU", "2", "2", "0.5"}});
    ASSERT_TRUE(run());
    EXPECT_EQ(cells(1, 18, 23), (Texts{"0.00", "0.00", "279.22", "344.20", "", "1.23"}));
    EXPECT_EQ(cells(1, 24, 25), (Texts{"7", "7"})) << "minimum steel: one bar more than 6";
    EXPECT_EQ(cells(1, 26, 27), (Texts{"", ""}));
    EXPECT_NEAR(state.Ntot, 1116.87, 1e-9);
    EXPECT_NEAR(state.N_suola_fatt, 65.0, 1e-12);
    EXPECT_NEAR(state.N_terreno, 51.87, 1e-9);
    EXPECT_NEAR(state.sigmasd, 19.0, 1e-12);
    EXPECT_NEAR(state.gamma_eff, 19.0, 1e-12);
    EXPECT_NEAR(state.qultima, 344.2044, 1e-3);
    EXPECT_EQ(form.CB_peso_suola->text(), "Considera peso suola  50.00 kN");
    EXPECT_EQ(form.CB_peso_terr->text(), "Considera peso terreno  34.58 kN"); // before ×1.5
    EXPECT_EQ(state.comb_corrente, 1);
    // The slab outline and the axes of the row.
    ASSERT_EQ(form.Chart2LineSeries2->count(), 5);
    EXPECT_EQ(form.Chart2LineSeries2->points()[0].x, 1.0);
    EXPECT_EQ(form.Chart2LineSeries2->points()[0].y, -1.0);
    EXPECT_EQ(form.Chart2LineSeries5->points().at(0).label, "X");
    EXPECT_DOUBLE_EQ(form.Chart2LineSeries6->points().at(0).y, 1.1);
    EXPECT_FALSE(form.ProgressBar2->isVisibleTo(&form));
    EXPECT_TRUE(ui.texts("message").isEmpty());
    // The governing combination of a single row is that row.
    EXPECT_EQ(form.Ed_min_qult->text(), "1.23");
    EXPECT_EQ(form.Lbl_qult_min->text(), "coeff. sicurezza carico limite minimo    c1");
}

// HANSEN, 2.5 × 2 × 0.6 m, Fz = 800, Fx = 100, My = 120 "SLU".
// Slab 75·1.3 = 97.5; soil 0.4·4.64·19·1.5 = 52.896; Ntot = 950.396;
// ex = 120/950.396 = 0.1263; B'x = 2.5 − 0.2525 = 2.2475, B'y = 2;
// q_eq = 950.396/4.4950 = 211.437. V = 800 + 52.896 = 852.896:
// iq,x = (1 − 0.5·100/V)^2.5 = 0.85982, iγ,x = (1 − 0.7·100/V)^3.5 = 0.74102,
// By < Bx: sq = 1 + 0.5·2/2.2475 = 1.44494, sγ = 1 − 0.4·2/(2.2475·0.74102)
// = 0.5196, raised to 0.6; unit depth, base and ground factors.
// qlim,x = 0.5·19·2.2475·15.0698·0.6·0.74102 + 19·18.4011·1.44494·0.85982 = 577.42
// qlim,y = 0.5·19·2·15.0698·0.6 + 19·18.4011·1.44494 = 676.98; q_amm = 577.42/2.3 = 251.05.
TEST_F(ShallowRun, EccentricFootingWithHorizontalForceByHansen)
{
    form.CB_autore->setText("HANSEN");
    table({{"h1", "100", "0", "800", "0", "120", "SLU", "2.5", "2", "0.6"}});
    ASSERT_TRUE(run());
    EXPECT_EQ(cells(1, 18, 22), (Texts{"0.13", "0.00", "211.44", "251.05", ""}));
    EXPECT_NEAR(state.Lx_eff[1], 2.247474, 1e-6);
    EXPECT_NEAR(state.V_tot, 852.896, 1e-9);
    EXPECT_NEAR(state.iq_x, 0.859821, 1e-6);
    EXPECT_NEAR(state.ig_x, 0.741017, 1e-6);
    EXPECT_NEAR(state.sg, 0.6, 1e-12);
    EXPECT_NEAR(state.q_amm[1], 251.0534, 1e-3);
    EXPECT_NEAR(state.ecx, 0.126263, 1e-6);

    // "contributo del taglio": Fx·s joins My, 120 + 100·0.6 = 180, ex = 180/950.396.
    form.CB_taglio->setChecked(true);
    ASSERT_TRUE(run());
    EXPECT_NEAR(state.Mytot, 180.0, 1e-12);
    EXPECT_EQ(form.StringGrid6->cell(18, 1), "0.19");
}

// The main column off the centre along y only, weights off, Fz = 500 on a
// 2 × 2 footing: its axial force gives Mx = 500·0.2 = 100 and no My; the
// cantilevers beyond the 0.6 × 0.6 column are 1 ± 0.2 − 0.3 along y and
// 1 − 0.3 both ways along x.
TEST_F(ShallowRun, MainColumnOffTheCentreAlongY)
{
    weightsOff();
    w.Form5->Ed_ex_coll->setText("0");
    w.Form5->Ed_ey_coll->setText("0.2");
    table({{"ey", "0", "0", "500", "0", "0", "SLU", "2", "2", "0.5"}});
    ASSERT_TRUE(run());
    EXPECT_NEAR(state.Mxtot, 100.0, 1e-12);
    EXPECT_EQ(state.Mytot, 0.0);
    EXPECT_NEAR(state.mensola_yp[1], 0.9, 1e-12);
    EXPECT_NEAR(state.mensola_yn[1], 0.5, 1e-12);
    EXPECT_NEAR(state.mensola_yp[1] - state.mensola_yn[1], 0.4, 1e-12);
    EXPECT_NEAR(state.mensola_xp[1], 0.7, 1e-12);
    EXPECT_EQ(state.mensola_xp[1], state.mensola_xn[1]);
    EXPECT_EQ(cells(1, 18, 19), (Texts{"0.00", "0.20"}));
}

// "contributo del taglio" with a force along y only: Fy·s = 100·0.6 joins
// Mx, nothing joins My.
TEST_F(ShallowRun, ShearAlongYJoinsMx)
{
    weightsOff();
    form.CB_taglio->setChecked(true);
    table({{"fy", "0", "100", "500", "0", "0", "SLU", "2", "2", "0.6"}});
    ASSERT_TRUE(run());
    EXPECT_NEAR(state.Mxtot, 60.0, 1e-12);
    EXPECT_EQ(state.Mytot, 0.0);
    EXPECT_EQ(cells(1, 18, 19), (Texts{"0.00", "0.12"})); // 60/500
}

// Seismic "SLV", EC7, 2 × 2 × 0.4 m, Fz = 600, Fx = 50, category B,
// agmax 0.25, ag 0.15: βs = 0.24, kh = 0.06, zc = 0.9808,
// zq = zγ = (1 − 0.06/tan 30°)^0.35 = 0.96232. Slab 40 (not factored), soil
// 0.6·3.64·19 = 41.496 (not factored): Ntot = 681.496, q_eq = 170.374.
// V = 641.496; load along x only: m = mB = 1.5; iq,x = (1 − 50/V)^1.5 = 0.88539,
// iγ,x = (1 − 50/V)^2.5 = 0.81638; qlim,x = (0.5·19·2·20.0931·0.7·0.81638
// + 19·18.4011·1.5·0.88539)·0.96232 = 656.78; q_amm = 656.78/2.3 = 285.56.
TEST_F(ShallowRun, SeismicRowByEc7)
{
    form.Ed_agmax->setText("0.25");
    form.Ed_ag->setText("0.15");
    table({{"sisma", "50", "0", "600", "0", "0", "SLV", "2", "2", "0.4"}});
    ASSERT_TRUE(run());
    EXPECT_EQ(cells(1, 18, 22), (Texts{"0.00", "0.00", "170.37", "285.56", ""}));
    EXPECT_NEAR(state.N_suola_fatt, 40.0, 1e-12);
    EXPECT_NEAR(state.N_terreno, 41.496, 1e-9);
    EXPECT_NEAR(state.kh, 0.06, 1e-12);
    EXPECT_NEAR(state.zc, 0.9808, 1e-12);
    EXPECT_NEAR(state.zq, 0.962323, 1e-6);
    EXPECT_NEAR(state.q_amm[1], 285.558, 1e-3);
}

// Water table, weights off, 2 × 2 m, N/A' = 400/4 = 100 kPa, D = 0.8 and
// lean concrete 0.2 (Df = 1), γsat = 20, γt = 18, γw = 9.8, γsat − γw = 10.2.
TEST_F(ShallowRun, WaterTableCases)
{
    struct Case {
        QString falda, hw;
        double sigmasd, gammaEff;
        QString qEq;
    };
    const std::vector<Case> cases{
        // 0.6·20 + 0.4·18 − 0.6·9.8 = 13.32; q = 100 − 10.2·0.6 = 93.88
        {"presente", "0.4", 13.32, 10.2, "93.88"},
        {"presente", "1", 18, 10.2, "100.00"},
        // d = 1.5 ≤ B = 2: (0.5·10.2 + 1.5·18)/2 = 16.05
        {"presente", "2.5", 18, 16.05, "100.00"},
        {"presente", "4", 18, 18, "100.00"}, // d = 3 > B
        {"non presente", "0.4", 18, 18, "100.00"},
        {"boh", "0.4", 77, 77, "0.00"}, // unknown text: nothing set, q_eq stays 0
    };
    weightsOff();
    form.Ed_D->setText("0.8");
    form.Ed_hmagro->setText("0.2");
    form.Ed_gamma_sat->setText("20");
    form.Ed_gamma_terr->setText("18");
    table({{"w", "0", "0", "400", "0", "0", "SLU", "2", "2", "0.5"}});
    for (const Case &c : cases) {
        SCOPED_TRACE((c.falda + " " + c.hw).toStdString());
        form.CB_falda->setText(c.falda);
        form.Ed_h_falda->setText(c.hw);
        state.sigmasd = state.gamma_eff = 77;
        ASSERT_TRUE(run());
        EXPECT_NEAR(state.sigmasd, c.sigmasd, 1e-9);
        EXPECT_NEAR(state.gamma_eff, c.gammaEff, 1e-9);
        EXPECT_EQ(form.StringGrid6->cell(20, 1), c.qEq);
    }
}

// Weights off, 2 × 2 m, N = 1000, Mx = 50, My = 80: ex = 0.08, ey = 0.05,
// 6·0.08/2 + 6·0.05/2 = 0.39 ≤ 1, inside the kern, the whole slab presses:
// σ = 1000/4 + 50·y/1.3333 + 80·x/1.3333 = 250 + 37.5 y + 60 x, at the corners
// (1, −1) 272.5, (−1, −1) 152.5, (−1, 1) 227.5, (1, 1) 347.5.
TEST_F(ShallowRun, PressuresUnderBiaxialEccentricityInsideTheKern)
{
    weightsOff();
    form.CB_press_sle->setChecked(true);
    form.CheckBox_tensioni->setChecked(true);
    table({{"kern", "0", "0", "1000", "50", "80", "SLU", "2", "2", "0.5"}});
    ASSERT_TRUE(run());
    EXPECT_EQ(cells(1, 18, 19), (Texts{"0.08", "0.05"}));

    const auto &zone = form.Chart2LineSeries10->points();
    ASSERT_EQ(zone.size(), 5u); // four corners and the first again
    const double corners[][2] = {{1, -1}, {-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
    for (std::size_t k = 0; k < 5; ++k) {
        EXPECT_NEAR(zone[k].x, corners[k][0], 1e-12) << k;
        EXPECT_NEAR(zone[k].y, corners[k][1], 1e-12) << k;
    }
    const auto &stress = form.Chart2LineSeries11->points();
    ASSERT_EQ(stress.size(), 4u);
    EXPECT_EQ((Texts{stress[0].label, stress[1].label, stress[2].label, stress[3].label}),
              (Texts{"272.50", "152.50", "227.50", "347.50"}));
    ASSERT_EQ(form.Chart2BubbleSeries1->count(), 1);
    EXPECT_NEAR(form.Chart2BubbleSeries1->points()[0].x, 0.0, 1e-12);
    EXPECT_EQ(form.Chart2BubbleSeries1->points()[0].radius, 0.03);
    EXPECT_TRUE(form.Chart2->showHint);
    EXPECT_EQ(form.Chart2->hint, "Area zona compressa = 4.00m²\r\nBaricentro Xg =0.00 ; Yg =0.00");
    EXPECT_TRUE(ui.texts("message").isEmpty());
}

// Outside the kern, N = 100, My = 60 on 2 × 2 m: e = 0.6, the pressure runs
// from x = 1 − 3·(1 − 0.6) = −0.2 to 1, zone 1.2 × 2 = 2.40 m², centroid
// x = 0.40, peak 2·100/(1.2·2) = 83.33 kPa at x = 1. The bubbles of both rows stay.
TEST_F(ShallowRun, PressuresOutsideTheKernCompressPartOfTheSlab)
{
    weightsOff();
    form.CB_press_sle->setChecked(true);
    form.CheckBox_tensioni->setChecked(true);
    table({{"kern", "0", "0", "1000", "50", "80", "SLU", "2", "2", "0.5"},
           {"fuori", "0", "0", "100", "0", "60", "SLU", "2", "2", "0.5"}});
    ASSERT_TRUE(run());
    EXPECT_EQ(form.Chart2->hint, "Area zona compressa = 2.40m²\r\nBaricentro Xg =0.40 ; Yg =0.00");
    double minX = 9, maxX = -9;
    for (const auto &p : form.Chart2LineSeries10->points())
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    EXPECT_NEAR(minX, -0.2, 1e-3);
    EXPECT_EQ(maxX, 1.0);
    QStringList labels;
    for (const auto &p : form.Chart2LineSeries11->points())
        labels << p.label;
    EXPECT_TRUE(labels.contains("83.33")) << labels.join(' ').toStdString();
    ASSERT_EQ(form.Chart2BubbleSeries1->count(), 2);
    EXPECT_NEAR(form.Chart2BubbleSeries1->points()[1].x, 0.4, 1e-3);
}

// The same footing pulled upward: no compressed zone can balance a tension.
// The run says so once, naming the row, instead of iterating for ever.
TEST_F(ShallowRun, PressuresWithoutSolutionAreReportedForTheRow)
{
    weightsOff();
    form.CB_press_sle->setChecked(true);
    table({{"ok", "0", "0", "1000", "0", "0", "SLU", "2", "2", "0.5"},
           {"tiro", "0", "0", "-100", "0", "0", "SLU", "2", "2", "0.5"}});
    ASSERT_TRUE(run());
    const QStringList messages = ui.texts("message");
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages[0], "Attenzione  Fz<0 (+ COMPRESSIONE - TRAZIONE)");
    EXPECT_TRUE(messages[1].startsWith("Pressioni SLE: nessuna zona compressa")) << messages[1].toStdString();
    EXPECT_TRUE(messages[1].endsWith("2 (tiro)")) << messages[1].toStdString();
    EXPECT_EQ(form.Chart2LineSeries10->count(), 0);
    EXPECT_EQ(form.Chart2BubbleSeries1->count(), 1); // only the row with a solution
    EXPECT_EQ(form.StringGrid6->cell(20, 2), "-25.00");
}

// Settlements: weights off, 2 × 2 m, γ·D = 19 kPa, one layer 1 m in one
// sub-layer, Es = 10 MPa. Fz = 476: q_n = (476 − 19·4)/4 = 100 kPa;
// Fz = 876: q_n = 200 kPa. At z = 1 below the centre (a = b = 1, c = 4) and the
// corner (a = b = 2, c = 1): Δσ = 70.089 and 23.247 kPa per 100 kPa, so
// s = 7.009 and 2.325 mm, cedimento = (2·7.009 + 2.325)·11/30 = 5.99 mm, and
// 11.98 mm at 200 kPa, the largest.
TEST_F(ShallowRun, SettlementsFillTheSubLayerTableAndNameTheLargest)
{
    weightsOff();
    form.CB_cedimenti->setChecked(true);
    form.ED_n_livelli->setText("1");
    form.StringGrid7->setCell(1, 1, "1");
    form.StringGrid7->setCell(2, 1, "1");
    form.StringGrid7->setCell(3, 1, "10");
    table({{"qp1", "0", "0", "476", "0", "0", "SLE_qp", "2", "2", "0.5"},
           {"qp2", "0", "0", "876", "0", "0", "SLE_qp", "2", "2", "0.5"}});
    ASSERT_TRUE(run());
    EXPECT_NEAR(state.cedimento[1], 5.9922, 1e-4);
    EXPECT_NEAR(state.cedimento[2], 11.9844, 1e-4);
    EXPECT_NEAR(state.stot, 11.9844, 1e-4);
    ASSERT_EQ(form.StringGrid8->rowCount(), 2);
    Texts sub;
    for (int c = 0; c < 8; ++c)
        sub.push_back(form.StringGrid8->cell(c, 1));
    EXPECT_EQ(sub, (Texts{"1", "1.00", "1.00", "10.00", "140.18", "14.02", "46.49", "4.65"}));
    EXPECT_FALSE(form.StringGrid8->isVisibleTo(&form));
    EXPECT_TRUE(form.StringGrid7->isVisibleTo(&form));
    EXPECT_EQ(form.ED_cedimento->text(), "12 mm");
    EXPECT_EQ(form.Label_cedimento_max->text(), "cedimento massimo\r\nqp2");
    // Quasi-permanent rows have no drained bearing resistance of their own:
    // no allowable pressure, no verdict, no safety factor, and the search by
    // safety factor shows no stale result.
    EXPECT_EQ(cells(1, 21, 23), (Texts{"-", "", "-"}));
    EXPECT_EQ(form.Ed_min_qult->text(), "-");
    EXPECT_EQ(form.Lbl_qult_min->text(),
              "coeff. sicurezza carico limite minimo    nessuna combinazione calcolata");
}

// With settlements on, an "SLU" row ends the run at that row with the
// settlement routine's message; what the row wrote before stays.
TEST_F(ShallowRun, SettlementsStopAtARowThatIsNotQuasiPermanent)
{
    weightsOff();
    form.CB_cedimenti->setChecked(true);
    form.Ed_min_qult->setText("earlier");
    table({{"u", "0", "0", "400", "0", "0", "SLU", "2", "2", "0.5"},
           {"qp", "0", "0", "400", "0", "0", "SLE_qp", "2", "2", "0.5"}});
    ASSERT_TRUE(run());
    EXPECT_EQ(ui.texts("message"),
              QStringList{"Per il calcolo dei cedimenti usare la combinazione quasi permanente e "
                          "selezionare SLE_qp"});
    EXPECT_EQ(cells(1, 20, 21), (Texts{"100.00", "344.20"})) << "written before the stop";
    EXPECT_EQ(form.StringGrid6->cell(20, 2), "0");
    EXPECT_EQ(form.Ed_min_qult->text(), "earlier"); // no search after an early end
    EXPECT_TRUE(form.ProgressBar2->isVisibleTo(&form));
}

// Main column and further columns 2 (at x = 0.8) and 3 (at x = −0.8,
// y = 0.5), weights off, "SLU", 3 × 2 m:
// Ntot = 500 + 300 + 200 = 1000;
// Mxtot = 0 + (−20 + |200|·0.5) = 80, Mytot = (10 + |300|·0.8) + (0 + |200|·(−0.8)) = 90;
// ex = 0.09, ey = 0.08, A' = (3 − 0.18)(2 − 0.16) = 5.1888, q_eq = 192.72.
TEST_F(ShallowRun, FootingWithTwoFurtherColumns)
{
    weightsOff();
    TForm7 &f7 = *w.Form7;
    f7.CB_pilastro2->setChecked(true);
    f7.CB_pilastro3->setChecked(true);
    f7.Ed_ex_coll2->setText("0.8");
    f7.Ed_ex_coll3->setText("-0.8");
    f7.Ed_ey_coll3->setText("0.5");
    table({{"p", "0", "0", "500", "0", "0", "SLU", "3", "2", "0.5"}});
    f7.StringGrid_pilastro2->setRowCount(2);
    int c = 1;
    for (const char *text : {"p2", "0", "0", "300", "0", "10", "SLU"})
        f7.StringGrid_pilastro2->setCell(c++, 1, text);
    f7.StringGrid_pilastro3->setRowCount(2);
    c = 1;
    for (const char *text : {"p3", "", "0", "200", "-20", "0", "SLU"}) // Fx left empty
        f7.StringGrid_pilastro3->setCell(c++, 1, text);

    ASSERT_TRUE(run());
    EXPECT_EQ(cells(1, 18, 20), (Texts{"0.09", "0.08", "192.72"}));
    EXPECT_NEAR(state.Mxtot, 80.0, 1e-12);
    EXPECT_NEAR(state.Mytot, 90.0, 1e-12);
    EXPECT_EQ(state.Fz2_, 300.0);
    EXPECT_EQ(state.Fz3_, 200.0);
    // The empty cell of column 3's table: name "xxx", "0", the main row's type.
    EXPECT_EQ(f7.StringGrid_pilastro3->cell(1, 1), "xxx");
    EXPECT_EQ(f7.StringGrid_pilastro3->cell(2, 1), "0");
    EXPECT_EQ(f7.StringGrid_pilastro3->cell(0, 1), "1");
    EXPECT_EQ(f7.StringGrid_pilastro2->cell(1, 1), "p2");
    // Outlines of columns 2 and 3; column 4 is off.
    ASSERT_EQ(form.Chart2LineSeries7->count(), 5);
    double minX = 9, maxX = -9;
    for (const auto &p : form.Chart2LineSeries7->points())
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    EXPECT_NEAR(minX, 0.5, 1e-12);
    EXPECT_NEAR(maxX, 1.1, 1e-12);
    EXPECT_EQ(form.Chart2LineSeries8->count(), 5);
    EXPECT_EQ(form.Chart2LineSeries9->count(), 0);
}

// A bad number in a field read in the middle of the run: row 1 is complete,
// row 2 ("SLV") stops in the bearing routine at the seismic field with the
// platform's message; its eccentricities and equivalent pressure stay.
TEST_F(ShallowRun, ConversionErrorMidRunKeepsWhatWasWritten)
{
    weightsOff();
    form.Ed_agmax->setText("0,25");
    table({{"a", "0", "0", "400", "0", "0", "SLU", "2", "2", "0.5"},
           {"b", "0", "0", "800", "0", "0", "SLV", "2", "2", "0.5"}});
    EXPECT_FALSE(run());
    EXPECT_EQ(ui.texts("error"), QStringList{"\"0,25\" is an invalid float"});
    EXPECT_EQ(cells(1, 20, 22), (Texts{"100.00", "344.20", ""}));
    EXPECT_EQ(cells(2, 18, 21), (Texts{"0.00", "0.00", "200.00", "0"}));
}

// --- the mends ---

// A typed text that is no number ends the run before anything is computed,
// naming the cell; an empty cell is 0 and signed numbers stay.
TEST_F(ShallowRun, LoadCellsThatAreNoNumberStopTheRunNamingTheCell)
{
    struct Case {
        int col;
        QString text;
        QString title;
    };
    const std::vector<Case> cases{
        {5, "1,5", "Fz[kN]"}, {3, "2e3", "Fx[kN]"}, {11, "12 ", "s[m]"}, {4, "1-2", "Fy[kN]"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        ui.clear();
        table({{"a", "0", "0", "400", "0", "0", "SLU", "2", "2", "0.5"},
               {"b", "0", "0", "400", "0", "0", "SLU", "2", "2", "0.5"}});
        form.StringGrid6->setCell(18, 1, "old");
        form.StringGrid6->setCell(c.col, 2, c.text);
        ASSERT_TRUE(run());
        EXPECT_EQ(ui.texts("message"),
                  QStringList{QStringLiteral("Riga 2, colonna \"%1\": il testo \"%2\" non è un "
                                             "numero.\nCorreggere la tabella e ricalcolare.")
                                  .arg(c.title, c.text)});
        EXPECT_EQ(form.StringGrid6->cell(18, 1), "old");
        EXPECT_EQ(form.StringGrid6->cell(c.col, 2), c.text);
    }

    // A cell of a megabyte is named by its first characters.
    ui.clear();
    table({{"a", "0", "0", "400", "0", "0", "SLU", "2", "2", "0.5"}});
    form.StringGrid6->setCell(5, 1, QString(1 << 20, 'x'));
    ASSERT_TRUE(run());
    EXPECT_EQ(ui.texts("message"),
              QStringList{"Riga 1, colonna \"Fz[kN]\": il testo \"" + QString(60, 'x') +
                          "…\" non è un numero.\nCorreggere la tabella e ricalcolare."});

    ui.clear();
    table({{"a", "", "+3", "-12.5", "", "", "SLU", "2", "2", "0.5"}});
    ASSERT_TRUE(run());
    EXPECT_EQ(cells(1, 3, 7), (Texts{"0", "+3", "-12.5", "0", "0"}));
    EXPECT_EQ(cells(1, 12, 17), (Texts{"0", "0", "0", "0", "0", "0"}));
}

// fck is a real number: "25.5" gives fcd = 0.85·25.5/1.5 = 14.45 and the run
// goes through.
TEST_F(ShallowRun, FckWithDecimals)
{
    w.Form4->Ed_fck->setText("25.5");
    table({{"a", "0", "0", "400", "0", "0", "SLU", "2", "2", "0.5"}});
    ASSERT_TRUE(run());
    EXPECT_NEAR(state.fck, 25.5, 1e-12);
    EXPECT_NEAR(state.fcd, 14.45, 1e-12);
    EXPECT_TRUE(ui.texts("error").isEmpty());
    EXPECT_NE(form.StringGrid6->cell(25, 1), "0");
}

// The drained formulas know only "SLU" and "SLV": a quasi-permanent row
// shows "-" and no verdict rather than the previous row's 344.20 (weights
// off, 2 × 2 m, q_eq = 400/4 = 100 > 0). A method without a formula of
// its own ("VESIC") gives no row a bearing resistance.
TEST_F(ShallowRun, RowsWithoutABearingResistanceShowADash)
{
    weightsOff();
    table({{"u", "0", "0", "400", "0", "0", "SLU", "2", "2", "0.5"},
           {"qp", "0", "0", "400", "0", "0", "SLE_qp", "2", "2", "0.5"}});
    ASSERT_TRUE(run());
    EXPECT_EQ(cells(1, 20, 22), (Texts{"100.00", "344.20", ""}));
    EXPECT_EQ(cells(2, 20, 22), (Texts{"100.00", "-", ""}));
    EXPECT_EQ(state.q_amm[2], 0.0);
    EXPECT_EQ(form.Lbl_qult_min->text(), "coeff. sicurezza carico limite minimo    u");

    form.CB_autore->setText("VESIC");
    ASSERT_TRUE(run());
    EXPECT_EQ(cells(1, 20, 22), (Texts{"100.00", "-", ""}));
    EXPECT_EQ(cells(2, 20, 22), (Texts{"100.00", "-", ""}));
    EXPECT_NEAR(state.Ng, 2 * 19.4011 * std::tan(M_PI / 6), 1e-3); // 2(Nq + 1) tan φ
}

// Effective width exactly 0: My = 100 on N = 100 gives ex = 1 = Lx/2.
TEST_F(ShallowRun, ZeroEffectiveAreaStopsNamingTheRow)
{
    weightsOff();
    table({{"a", "0", "0", "400", "0", "0", "SLU", "2", "2", "0.5"},
           {"bordo", "0", "0", "100", "0", "100", "SLU", "2", "2", "0.5"},
           {"c", "0", "0", "400", "0", "0", "SLU", "2", "2", "0.5"}});
    ASSERT_TRUE(run());
    const QStringList messages = ui.texts("message");
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith("Combinazione 2 (bordo): l'area efficace della suola è nulla"))
        << messages[0].toStdString();
    EXPECT_EQ(cells(2, 18, 20), (Texts{"1.00", "0.00", "0"}));
    EXPECT_EQ(form.StringGrid6->cell(20, 3), "0"); // not reached
}

// Effective width below zero: the message of the window, then the stop.
TEST_F(ShallowRun, NegativeEffectiveSizeAsksForALargerFooting)
{
    weightsOff();
    table({{"a", "0", "0", "100", "150", "0", "SLU", "2", "2", "0.5"}});
    ASSERT_TRUE(run());
    EXPECT_EQ(ui.texts("message"), QStringList{"Aumentare la dimensione del plinto"});
    EXPECT_EQ(cells(1, 18, 20), (Texts{"0.00", "1.50", "0"}));
}

// Rows whose type the run does not know are skipped with one message; the
// others are computed.
TEST_F(ShallowRun, RowsOfUnknownTypeAreSkippedWithOneMessage)
{
    weightsOff();
    table({{"a", "0", "0", "400", "0", "0", "slu", "2", "2", "0.5"},
           {"b", "0", "0", "400", "0", "0", "SLU", "2", "2", "0.5"},
           {"c", "0", "0", "400", "0", "0", "", "2", "2", "0.5"}});
    form.StringGrid6->setCell(26, 1, "NO"); // from an earlier run
    ASSERT_TRUE(run());
    EXPECT_EQ(ui.texts("message"),
              QStringList{"Righe non calcolate, tipo di combinazione non riconosciuto (SLU, SLV, "
                          "SLE_qp): 1 (\"slu\"), 3 (\"\")"});
    EXPECT_EQ(cells(1, 18, 27), Texts(10, QString()));
    EXPECT_EQ(cells(3, 18, 27), Texts(10, QString()));
    EXPECT_EQ(form.StringGrid6->cell(20, 2), "100.00");
    EXPECT_EQ(form.Lbl_qult_min->text(), "coeff. sicurezza carico limite minimo    b");

    // A type of a megabyte is named by its first characters.
    ui.clear();
    table({{"a", "0", "0", "400", "0", "0", QString(1 << 20, 't'), "2", "2", "0.5"}});
    ASSERT_TRUE(run());
    EXPECT_EQ(ui.texts("message"),
              QStringList{"Righe non calcolate, tipo di combinazione non riconosciuto (SLU, SLV, "
                          "SLE_qp): 1 (\"" + QString(60, 't') + "…\")"});
}

// The range is clamped to the rows read; the title row is never written; an
// empty range tells the engineer what to do and computes nothing.
TEST_F(ShallowRun, RangeIsClampedAndAnEmptyRangeAsksForASelection)
{
    weightsOff();
    form.CB_processa->setChecked(false);
    table({{"a", "0", "0", "400", "0", "0", "SLU", "2", "2", "0.5"},
           {"b", "0", "0", "800", "0", "0", "SLU", "2", "2", "0.5"}});
    state.comb_da = 0;
    state.comb_a = 7;
    ASSERT_TRUE(run());
    EXPECT_EQ(state.comb_da, 1);
    EXPECT_EQ(state.comb_a, 2);
    EXPECT_EQ(cells(2, 20, 20), Texts{"200.00"});
    EXPECT_EQ(form.StringGrid6->columns()[17].title, "ex[m]");

    ui.clear();
    state.comb_da = 2;
    state.comb_a = 1;
    form.StringGrid6->setCell(20, 1, "kept");
    ASSERT_TRUE(run());
    EXPECT_EQ(ui.texts("message"),
              QStringList{"Nessuna combinazione da calcolare: selezionare nella tabella le righe "
                          "da calcolare oppure spuntare \"Processa tutto\"."});
    EXPECT_EQ(form.StringGrid6->cell(20, 1), "0"); // cleaned, not computed
    EXPECT_FALSE(form.ProgressBar2->isVisibleTo(&form));
}

// No moment axis chosen: the run warns and goes on; the status bar names
// the convention.
TEST_F(ShallowRun, MissingMomentAxisWarnsAndGoesOn)
{
    form.MenuItem20->setCheckMark(false);
    form.MenuItem21->setCheckMark(false);
    form.MenuItem32->setCheckMark(false);
    table({{"a", "0", "0", "400", "0", "0", "SLU", "2", "2", "0.5"}});
    ASSERT_TRUE(run());
    EXPECT_EQ(ui.texts("message"),
              QStringList{"Selezionare  'Asse calcolo momenti' in Opzioni ->Armatura"});
    EXPECT_NE(form.StringGrid6->cell(20, 1), "0");
    EXPECT_EQ(form.StatusBar1->panelText(1), "SEGNI EFFETTIVI");
}

// Rows out of order with a further column: the run ends before computing.
TEST_F(ShallowRun, RowsOutOfOrderWithFurtherColumns)
{
    w.Form7->CB_pilastro2->setChecked(true);
    table({{"a", "0", "0", "400", "0", "0", "SLU", "2", "2", "0.5"},
           {"b", "0", "0", "400", "0", "0", "SLU", "2", "2", "0.5"}});
    form.StringGrid6->setCell(0, 1, "2");
    form.StringGrid6->setCell(0, 2, "1");
    ASSERT_TRUE(run());
    EXPECT_EQ(ui.texts("message"), QStringList{"Attenzione ordinare le righe in ordine crescente"});
    EXPECT_EQ(form.StringGrid6->cell(18, 1), "");
}

} // namespace
