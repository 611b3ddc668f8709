// Bottom reinforcement of a shallow footing: moment arms, flexural and
// minimum steel, bar counts with halves rounded to even, spacing, the bars
// in plan and the steel take-off, checked against hand calculations.
#include "design/design_state.h"
#include "shallow/reinforcement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

using namespace shallow;

namespace {

// One row (q = 1) as the run leaves it before the reinforcement: a slab
// Lx × Ly × 0.5 m on a centred 0.4 × 0.4 column, no eccentricity, so the
// effective sizes are the full ones. Cover 4 cm, φ 16, C25, fyk 450.
void footing(DesignState &s, double Lx, double Ly, double qEq)
{
    s.comb_a = 1;
    s.Lx_comb = {0, Lx};
    s.Ly_comb = {0, Ly};
    s.s_comb = {0, 0.5};
    s.tipo_comb = {"", "SLU"};
    s.nome_comb = {"", "SLU1"};
    s.q_eq = {0, qEq};
    s.Lx_eff = {0, Lx};
    s.Ly_eff = {0, Ly};
    s.mensola_xp = {0, Lx / 2 - 0.2};
    s.mensola_xn = {0, Lx / 2 - 0.2};
    s.mensola_yp = {0, Ly / 2 - 0.2};
    s.mensola_yn = {0, Ly / 2 - 0.2};
    s.Ntot = qEq * Lx * Ly;
    s.Mxtot = 0;
    s.Mytot = 0;
    s.fck = 25;
    s.fyk = 450;
    s.coprif = 4;
    s.fi_barre = 16;
    s.fi_sup_x = 16;
    s.fi_sup_y = 16;
}

// The row's steps in the window's order, up to the provided steel.
void reinforce(DesignState &s, MinimumRule rule = MinimumRule::Required, int extraX = 0,
               int extraY = 0)
{
    MomentAxes axes;
    axes.columnFace = true;
    setMomentArms(s, 1, axes);
    setSlabPressure(s, 1);
    setEffectiveDepth(s, 1);
    ASSERT_TRUE(setFlexuralSteel(s, 1, Direction::Y));
    ASSERT_TRUE(setFlexuralSteel(s, 1, Direction::X));
    setMeanTensileStrength(s, s.fck);
    setMinimumSteel(s, 1, Direction::X);
    setBarCount(s, Direction::X, extraX, rule);
    setMinimumSteel(s, 1, Direction::Y);
    setBarCount(s, Direction::Y, extraY, rule);
    setProvidedSteel(s);
}

TEST(RoundHalfEven, NearestWithHalvesToTheEvenNeighbour)
{
    struct Case {
        double in, out;
    };
    for (const Case c : {Case{0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {4.5, 4}, {2.4999, 2},
                         {2.5001, 3}, {4.97, 5}, {-0.5, 0}, {-1.5, -2}, {-2.5, -2}, {-2.6, -3},
                         {7, 7}, {0, 0}})
        EXPECT_EQ(roundHalfEven(c.in), c.out) << c.in;
}

TEST(BarCount, RequiredSteelMinimumAndExtraBars)
{
    const double Ab = 201.06192982974676; // φ16: 16² · π / 4
    struct Case {
        const char *what;
        double need, minimum;
        int extra;
        bool withMinimum;
        double bars;
    };
    const Case cases[] = {
        // 1000 / Ab = 4.97 → 5, 5 · Ab = 1005 > 1000 already, yet one more is added.
        {"minimum governs, at least one added", 500, 1000, 0, true, 6},
        // 500 / Ab = 2.49 → 2 + 3 extra = 5; 5·Ab = 1005 > 500, still one more.
        {"minimum governs with extra bars", 100, 500, 3, true, 6},
        // 1000 / Ab = 4.97 → 5 ≥ minimum 900.
        {"required steel governs", 1000, 900, 0, true, 5},
        {"required equal to the minimum", 1000, 1000, 2, true, 7},
        {"no minimum, nothing needed: one bar", 90, 0, 0, false, 1},
        {"no minimum, extra bars only", 90, 5000, 2, false, 2},
    };
    for (const Case &c : cases)
        EXPECT_EQ(barCount(c.need, c.minimum, Ab, c.extra, c.withMinimum), c.bars) << c.what;

    // A bar of 100 mm² makes the ratios exact halves, which go to the even count.
    const Case halves[] = {
        {"no minimum, 2.5 bars", 250, 0, 0, false, 2},
        {"no minimum, 3.5 bars", 350, 0, 0, false, 4},
        {"required 2.5 bars over the minimum", 250, 200, 0, true, 2},
        {"minimum of 2.5 bars", 0, 250, 0, true, 3}, // round → 2, 200 ≤ 250 → 3
        {"minimum of 3.5 bars", 0, 350, 0, true, 5}, // round → 4, 400 > 350, yet one more
    };
    for (const Case &c : halves)
        EXPECT_EQ(barCount(c.need, c.minimum, 100, c.extra, c.withMinimum), c.bars) << c.what;
}

TEST(BarCount, NoChoiceOfMinimumKeepsTheCount)
{
    DesignState s;
    footing(s, 2, 2, 250);
    s.n_barre_x = 9;
    reinforce(s, MinimumRule::NotChosen, 3, 4);
    EXPECT_EQ(s.n_barre_x, 9);
    EXPECT_EQ(s.n_agg_x, 3);
    EXPECT_EQ(s.n_agg_y, 4);
}

TEST(MomentArms, ColumnFaceTakesTheCantileverOppositeThePull)
{
    struct Case {
        double moment, ntot, arm;
    };
    // Cantilevers: 0.9 m on the negative side, 0.5 m on the positive side.
    for (const Case c : {Case{10, 100, 0.9}, {-10, 100, 0.5}, {0, 100, 0.5}, {0, -5, 0.5},
                         {0, 0, 0}})
        EXPECT_EQ(faceArm(c.moment, c.ntot, 0.9, 0.5), c.arm) << c.moment << " " << c.ntot;
    // Shorter on the negative side: kept when no moment.
    EXPECT_EQ(faceArm(0, 100, 0.4, 0.6), 0.4);
}

TEST(MomentArms, MidWidthCustomAndNone)
{
    DesignState s;
    footing(s, 3, 2, 250);
    s.asse_flessione = "previous";
    s.braccio_x = {5, 5};

    setMomentArms(s, 1, MomentAxes{});
    EXPECT_EQ(s.braccio_x, (std::vector<double>{0, 0}));
    EXPECT_EQ(s.braccio_y, (std::vector<double>{0, 0}));
    EXPECT_EQ(s.asse_flessione, "previous");

    MomentAxes mid;
    mid.midWidth = true;
    setMomentArms(s, 1, mid);
    EXPECT_EQ(s.braccio_x[1], 1.5);
    EXPECT_EQ(s.braccio_y[1], 1.0);
    EXPECT_EQ(s.asse_flessione, "Il momento flettente è calcolato in mezzeria del plinto");

    MomentAxes custom;
    custom.custom = true;
    custom.lx = 0.7;
    custom.ly = 1.2;
    setMomentArms(s, 1, custom);
    EXPECT_EQ(s.braccio_x[1], 0.7);
    EXPECT_EQ(s.braccio_y[1], 1.2);
    EXPECT_EQ(s.asse_flessione,
              "Il momento flettente è calcolato :Lx = 0.70m  Ly = 1.20m dal bordo del plinto");
}

TEST(SlabPressure, FactoredForUltimateRowsOnly)
{
    struct Case {
        const char *type;
        double p;
    };
    // s = 0.5 m: 0.5 · 25 = 12.5 kPa, · 1.3 = 16.25; other types keep 7.
    for (const Case c : {Case{"SLU", 16.25}, {"SLV", 12.5}, {"SLE_qp", 12.5}, {"SLE_rara", 7}}) {
        DesignState s;
        footing(s, 2, 2, 250);
        s.tipo_comb[1] = c.type;
        s.p_suola = 7;
        setSlabPressure(s, 1);
        EXPECT_DOUBLE_EQ(s.p_suola, c.p) << c.type;
    }
}

TEST(LeverArm, HalfTheDepthAtTheLimitNoneBeyond)
{
    EXPECT_EQ(leverArm(1.134 / 4, 400), 200.0); // K/1.134 = 0.25 exactly
    EXPECT_FALSE(leverArm(0.2836, 400).has_value());
    EXPECT_EQ(leverArm(0, 400), 400.0);
}

TEST(MeanTensileStrength, FormulaChosenByTheStrengthClass)
{
    EXPECT_NEAR(meanTensileStrength(50, 50), 4.0716, 1e-4); // 0.3 · 50^(2/3)
    EXPECT_NEAR(meanTensileStrength(51, 51), 4.0948, 1e-4); // 2.12 · ln(1 + 59/10)
    EXPECT_NEAR(meanTensileStrength(25, 25), 2.5650, 1e-4); // 0.3 · 25^(2/3)
}

// Slab 2 × 2 × 0.5 m, q_eq = 250 kPa, SLU, with the minimum rule.
// p = 0.5·25·1.3 = 16.25 kPa; d = 500 − 40 − 16 = 444 mm; arm = 1 − 0.2 = 0.8 m.
// M = 0.8² · (250 − 16.25) / 2 = 74.8 kNm/m.
// K = 74.8e6 / (444² · 2000 · 25) = 0.0075887; z = (0.5 + √(0.25 − K/1.134)) · 444 = 441.009 mm.
// Anec = 74.8e6 / 0.87 / 450 / 441.009 · 2 = 866.47 mm².
// fctm = 0.3 · 25^(2/3) = 2.56496; Asmin1 = 2.56496/450 · 0.26 · 2000 · 444 = 1316.00,
// Asmin2 = 2 · 0.0013 · 1000 · 444 = 1154.4; minimum governs:
// round(1316.00 / 201.062 = 6.545) = 7, one more → 8 bars, A = 8 · 201.062 = 1608.50 mm².
// Spacing (2000 − 80) / 7 = 274.29 mm.
TEST(SquareFooting, SteelBarsSpacingTakeOffAndIncidence)
{
    DesignState s;
    footing(s, 2, 2, 250);
    reinforce(s);

    EXPECT_EQ(s.braccio_x[1], 0.8);
    EXPECT_EQ(s.braccio_y[1], 0.8);
    EXPECT_EQ(s.asse_flessione, "");
    EXPECT_DOUBLE_EQ(s.p_suola, 16.25);
    EXPECT_EQ(s.d_util, 444);
    EXPECT_NEAR(s.Mx_max_suola, 74.8, 1e-9);
    EXPECT_NEAR(s.My_max_suola, 74.8, 1e-9);
    EXPECT_NEAR(s.K_y, 0.0075887, 1e-7);
    EXPECT_NEAR(s.z_y, 441.009, 1e-3);
    EXPECT_NEAR(s.Anec_Y, 866.47, 0.01);
    EXPECT_NEAR(s.Anec_X, 866.47, 0.01);
    EXPECT_NEAR(s.fctm, 2.56496, 1e-5);
    EXPECT_NEAR(s.Asmin1_x, 1316.00, 0.01);
    EXPECT_NEAR(s.Asmin2_x, 1154.4, 1e-9);
    EXPECT_NEAR(s.Asminx, 1316.00, 0.01);
    EXPECT_NEAR(s.Asminy, 1316.00, 0.01);
    EXPECT_EQ(s.n_barre_x, 8);
    EXPECT_EQ(s.n_barre_y, 8);
    EXPECT_NEAR(s.A_x, 1608.50, 0.01);
    EXPECT_NEAR(s.A_y, 1608.50, 0.01);

    const SpacingCaptions captions = setSpacing(s, 1);
    EXPECT_NEAR(s.passo_x, 274.2857, 1e-4);
    EXPECT_NEAR(s.passo_y, 274.2857, 1e-4);
    EXPECT_EQ(captions.x, "aggiungi in X   (passo 274 mm)");
    EXPECT_EQ(captions.y, "aggiungi in Y   (passo 274 mm)");

    // hb = 444 − 40 = 404 mm; straight (2 − 0.08) · 1000 = 1920 mm;
    // L = (0.808 + 1.92) · 1000 · 8 = 21824 mm; W = 201.062 · 21824 · 7.85e-6 = 34.446 kg.
    // Top mesh: 2 · 1000 · 444 · 0.001 = 888 ≤ 1608.50 mm².
    const TakeOff t = takeOff(s, 1);
    for (const LayerTakeOff &l : {t.x, t.y}) {
        EXPECT_NEAR(l.straight, 1920, 1e-9);
        EXPECT_NEAR(l.leg, 404, 1e-9);
        EXPECT_NEAR(l.bottomWeight, 34.446, 1e-3);
        EXPECT_NEAR(l.topWeight, 34.446, 1e-3);
        EXPECT_TRUE(l.topMeshOk);
    }
    // 4 · 34.446 / (2 · 2 · 0.5) = 68.89 kg/m³.
    EXPECT_NEAR(steelIncidence(s, 1, t), 68.891, 1e-3);
}

// Slab 3 × 2 × 0.5 m: the two layers differ, so a swap of x and y shows.
// Bars in Y: arm 0.8, M = 74.8, K = 74.8e6/(444²·3000·25) = 0.0050591, Anec_Y = 1296.76 (× Lx = 3);
//   Asmin1_y = 2.56496/450·0.26·3000·444 = 1974.00 governs: round(9.818) = 10, +1 → 11 bars.
// Bars in X: arm 1.3, M = 1.69·233.75/2 = 197.519, K = 0.0200388, Anec_X = 2314.25 (× Ly = 2)
//   > Asminx = 1316.00: round(2314.25 / 201.062 = 11.51) = 12 bars.
// passo_y = (3000 − 80)/10 = 292; passo_x = (2000 − 80)/11 = 174.55.
TEST(RectangularFooting, LayersKeepTheirOwnWidthsAndDiameters)
{
    DesignState s;
    footing(s, 3, 2, 250);
    s.fi_sup_y = 20;
    s.fi_sup_x = 10;
    reinforce(s);

    EXPECT_EQ(s.braccio_x[1], 1.3);
    EXPECT_EQ(s.braccio_y[1], 0.8);
    EXPECT_NEAR(s.K_y, 0.0050591, 1e-7);
    EXPECT_NEAR(s.K_x, 0.0200388, 1e-7);
    EXPECT_NEAR(s.Anec_Y, 1296.76, 0.01);
    EXPECT_NEAR(s.Anec_X, 2314.25, 0.01);
    EXPECT_NEAR(s.Asminy, 1974.00, 0.01);
    EXPECT_EQ(s.n_barre_y, 11);
    EXPECT_EQ(s.n_barre_x, 12);

    const SpacingCaptions captions = setSpacing(s, 1);
    EXPECT_EQ(captions.y, "aggiungi in Y   (passo 292 mm)");
    EXPECT_EQ(captions.x, "aggiungi in X   (passo 175 mm)");

    // Bars in y run along Ly = 2: L_y = 2728 · 11 = 30008 mm;
    //   bottom 201.062 · 30008 · 7.85e-6 = 47.363 kg, top φ20 314.159 · 30008 · 7.85e-6 = 74.004.
    //   Top mesh 2 · 444 = 888 ≤ 314.159 · 11 = 3455.75: OK.
    // Bars in x run along Lx = 3: L_x = (0.808 + 2.92) · 1000 · 12 = 44736 mm;
    //   bottom 70.608 kg, top φ10 78.540 · 44736 · 7.85e-6 = 27.581.
    //   Top mesh 3 · 444 = 1332 > 78.540 · 12 = 942.48: not met.
    const TakeOff t = takeOff(s, 1);
    EXPECT_NEAR(t.y.straight, 1920, 1e-9);
    EXPECT_NEAR(t.x.straight, 2920, 1e-9);
    EXPECT_NEAR(t.y.bottomWeight, 47.363, 1e-3);
    EXPECT_NEAR(t.y.topWeight, 74.004, 1e-3);
    EXPECT_NEAR(t.x.bottomWeight, 70.608, 1e-3);
    EXPECT_NEAR(t.x.topWeight, 27.581, 1e-3);
    EXPECT_TRUE(t.y.topMeshOk);
    EXPECT_FALSE(t.x.topMeshOk);
    // (47.363 + 74.004 + 70.608 + 27.581) / (3 · 2 · 0.5) = 73.186 kg/m³.
    EXPECT_NEAR(steelIncidence(s, 1, t), 73.186, 1e-3);

    // Bars in plan, c = 0.04 m: bars in Y at x = (j−1)·0.292 + 0.04 − 1.5 from y = −0.96 to 0.96.
    s.passo_y = 292;
    s.passo_x = 1920.0 / 11;
    const BarDrawing bars = barDrawing(s, 1);
    ASSERT_EQ(bars.inY.size(), 22u);
    ASSERT_EQ(bars.inX.size(), 24u);
    EXPECT_NEAR(bars.inY[0].x, -1.46, 1e-12);
    EXPECT_NEAR(bars.inY[0].y, -0.96, 1e-12);
    EXPECT_NEAR(bars.inY[1].y, 0.96, 1e-12);
    EXPECT_NEAR(bars.inY[21].x, 1.46, 1e-12); // 10 · 0.292 + 0.04 − 1.5
    EXPECT_NEAR(bars.inX[0].x, -1.46, 1e-12);
    EXPECT_NEAR(bars.inX[1].x, 1.46, 1e-12);
    EXPECT_NEAR(bars.inX[23].y, 0.96, 1e-12); // 11 · 0.17455 + 0.04 − 1
}

TEST(Spacing, OneBarKeepsThePreviousSpacing)
{
    DesignState s;
    footing(s, 2, 2, 250);
    s.n_barre_x = 1;
    s.n_barre_y = 8;
    s.passo_x = 111;
    s.passo_y = 222;
    const SpacingCaptions captions = setSpacing(s, 1);
    EXPECT_EQ(captions.x, "aggiungi in X ");
    EXPECT_EQ(captions.y, "aggiungi in Y ");
    EXPECT_EQ(s.passo_x, 111);
    EXPECT_EQ(s.passo_y, 222);
}

// An eccentric load narrows the width that takes the moment, not the width
// the steel is spread over: Lx_eff = 1.6 m in the square footing gives
// K_y = 74.8e6 / (444² · 1600 · 25) = 0.0094858, z_y = 440.254 mm and
// Anec_Y = 74.8e6 / 0.87 / 450 / 440.254 · 2 = 867.95 mm².
TEST(FlexuralSteel, EffectiveWidthInKFullWidthInTheSteel)
{
    DesignState s;
    footing(s, 2, 2, 250);
    s.Lx_eff[1] = 1.6;
    reinforce(s);
    EXPECT_NEAR(s.K_y, 0.0094858, 1e-7);
    EXPECT_NEAR(s.z_y, 440.254, 1e-3);
    EXPECT_NEAR(s.Anec_Y, 867.95, 0.01);
    EXPECT_NEAR(s.Anec_X, 866.47, 0.01);
}

// Slab 0.3 m, q_eq = 3000 kPa: d = 244, M = 0.64 · (3000 − 9.75)/2 = 956.88 kNm/m,
// K = 956.88e6 / (244² · 2000 · 25) = 0.3214 > 0.2835.
TEST(FlexuralSteel, SectionThatCannotTakeTheMomentStopsTheLayer)
{
    DesignState s;
    footing(s, 2, 2, 3000);
    s.s_comb[1] = 0.3;
    s.Anec_Y = 5;
    MomentAxes axes;
    axes.columnFace = true;
    setMomentArms(s, 1, axes);
    setSlabPressure(s, 1);
    setEffectiveDepth(s, 1);
    EXPECT_FALSE(setFlexuralSteel(s, 1, Direction::Y));
    EXPECT_NEAR(s.Mx_max_suola, 956.88, 1e-9);
    EXPECT_NEAR(s.K_y, 0.32145, 1e-5);
    EXPECT_EQ(s.Anec_Y, 5);
}

// A run sets the arms row after row: each call leaves only its own row set,
// whichever rows came before, and a table of another size starts clean.
TEST(MomentArms, OnlyTheRowOfTheCallIsSet)
{
    DesignState s;
    s.comb_a = 4;
    s.Lx_comb = {0, 2, 3, 4, 5};
    s.Ly_comb = {0, 1, 2, 3, 4};
    MomentAxes mid;
    mid.midWidth = true;
    const struct {
        int q;
        std::vector<double> x, y;
    } calls[] = {
        {2, {0, 0, 1.5, 0, 0}, {0, 0, 1.0, 0, 0}},
        {3, {0, 0, 0, 2.0, 0}, {0, 0, 0, 1.5, 0}},
        {1, {0, 1.0, 0, 0, 0}, {0, 0.5, 0, 0, 0}},
        {4, {0, 0, 0, 0, 2.5}, {0, 0, 0, 0, 2.0}},
    };
    for (const auto &c : calls) {
        setMomentArms(s, c.q, mid);
        EXPECT_EQ(s.braccio_x, c.x) << c.q;
        EXPECT_EQ(s.braccio_y, c.y) << c.q;
    }
    s.comb_a = 2;
    s.Lx_comb.resize(3);
    s.Ly_comb.resize(3);
    setMomentArms(s, 1, mid);
    EXPECT_EQ(s.braccio_x, (std::vector<double>{0, 1.0, 0}));
    EXPECT_EQ(s.braccio_y, (std::vector<double>{0, 0.5, 0}));
}

} // namespace
