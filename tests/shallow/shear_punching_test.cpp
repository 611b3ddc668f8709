// Shear, overturning, sliding, bearing safety and punching of one shallow-
// footing row, against hand calculations (arithmetic in the comments).
#include "shallow/shear_punching.h"

#include "platform/core/errors.h"

#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace {

using shallow::Direction;
using shallow::PunchingMoment;

constexpr double kStale = 7.0; // what an earlier row left behind

// Row 1 of a run over rows 1 and 2, as the bearing and reinforcement steps
// leave it.
class RowTest : public ::testing::Test {
protected:
    DesignState s;

    void SetUp() override
    {
        s.comb_a = 2;
        s.soll.assign(3, {});
        s.soll2.assign(3, {});
        s.soll3.assign(3, {});
        s.soll4.assign(3, {});
        for (auto *list : {&s.Lx_comb, &s.Ly_comb, &s.e1x, &s.e1y, &s.e2x, &s.e2y, &s.q_eq,
                           &s.q_amm, &s.Lx_eff, &s.Ly_eff, &s.braccio_x, &s.braccio_y,
                           &s.eta_rel_comb})
            list->assign(3, 0.0);
        s.fck = 25;
        s.fi_barre = 16;
        s.gammars = 1.1;
        s.grib_x = s.grib_y = s.slitta_x = s.slitta_y = kStale;
    }
};

// --- one-way shear ---

TEST(ShearSizeFactor, RootRuleCappedAtTwo)
{
    struct Case {
        double d, k;
    };
    // 1 + √(200/d): d 800 → 1.5, 400 → 1.70711, 200 → 2, 100 → 2.414 capped to 2.
    for (const Case c : {Case{800, 1.5}, Case{400, 1.7071067811865475}, Case{200, 2.0},
                         Case{100, 2.0}})
        EXPECT_NEAR(shallow::shearSizeFactor(c.d), c.k, 1e-12) << "d = " << c.d;
}

TEST(ShearArm, CustomWinsOverFurtherColumnsOverRow)
{
    struct Case {
        std::optional<double> further, custom;
        double arm;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt, 1.2}, // the moment arm of the row
        {0.0, std::nullopt, 0.0},          // further columns: the dialog's arm, even 0
        {0.9, 0.7, 0.7},                   // the custom arm wins
        {std::nullopt, 0.5, 0.5},
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(shallow::shearArm(1.2, c.further, c.custom), c.arm);
}

TEST_F(RowTest, ShearInXPassesOnTheMinimumResistance)
{
    s.Ly_comb[1] = 2;
    s.q_eq[1] = 200;
    s.p_suola = 25;
    s.d_util = 400;
    s.n_barre_x = 10;
    shallow::setShearSizeFactor(s); // 1 + √0.5 = 1.707107
    EXPECT_TRUE(shallow::setShear(s, 1, Direction::X, 1.2));
    // VEd = (200 − 25)·(1.2 − 0.4)·2 = 280 kN
    EXPECT_NEAR(s.Vxed, 280.0, 1e-9);
    // ρ = 10·201.062 / 2000 / 400 = 0.0025133
    EXPECT_NEAR(s.rho_l_x, 0.002513274, 1e-9);
    // VRd,c = 2000·(6.28319^(1/3)·1.707107·0.12)·0.4 = 2000·1.845270·1.707107·0.12·0.4 = 302.41
    EXPECT_NEAR(s.VRdc1_x, 302.4070, 1e-3);
    // VRd,min = √25·1.707107^1.5·0.035·2000·0.4 = 312.26 > VRd,c: it governs
    EXPECT_NEAR(s.VRdmin_x, 312.2619, 1e-3);
    EXPECT_DOUBLE_EQ(s.Vxrd, s.VRdmin_x);
}

TEST_F(RowTest, ShearInYFailsWithTheSteelRatioCapped)
{
    s.Lx_comb[1] = 1.5;
    s.q_eq[1] = 400;
    s.p_suola = 30;
    s.d_util = 300;
    s.fi_barre = 20;
    s.n_barre_y = 30;
    s.n_barre_x = 0; // the other layer plays no part
    shallow::setShearSizeFactor(s); // 1 + √(2/3) = 1.816497
    EXPECT_FALSE(shallow::setShear(s, 1, Direction::Y, 1.5));
    // VEd = (400 − 30)·(1.5 − 0.3)·1.5 = 666 kN
    EXPECT_NEAR(s.Vyed, 666.0, 1e-9);
    // ρ = 30·314.159 / 1500 / 300 = 0.02094 → 0.02
    EXPECT_DOUBLE_EQ(s.rho_l_y, 0.02);
    // VRd,c = 1500·(50^(1/3)·1.816497·0.12)·0.3 = 361.37; VRd,min = 192.80
    EXPECT_NEAR(s.VRdc1_y, 361.3697, 1e-3);
    EXPECT_NEAR(s.VRdmin_y, 192.7980, 1e-3);
    EXPECT_DOUBLE_EQ(s.Vyrd, s.VRdc1_y);
}

TEST_F(RowTest, FurtherColumnsDefaultArmGivesANegativeShearThatPasses)
{
    s.Ly_comb[1] = 2;
    s.q_eq[1] = 500;
    s.d_util = 400;
    s.n_barre_x = 10;
    shallow::setShearSizeFactor(s);
    // arm 0: VEd = 500·(0 − 0.4)·2 = −400 kN
    EXPECT_TRUE(shallow::setShear(s, 1, Direction::X, shallow::shearArm(1.2, 0.0, std::nullopt)));
    EXPECT_NEAR(s.Vxed, -400.0, 1e-9);
}

// --- overturning, sliding, bearing safety ---

TEST_F(RowTest, OverturningAboutBothEdges)
{
    s.Lx_comb[1] = 2;
    s.Ly_comb[1] = 3;
    s.N_suola_fatt = 100;
    s.N_terreno = 50;
    s.soll[1].Fz = 500;
    s.soll[1].N1 = 20;
    s.soll[1].N2 = 10;
    s.e1x[1] = 0.5;
    s.e1y[1] = -0.5;
    s.e2x[1] = -0.5;
    s.e2y[1] = 1.0;
    s.bx = 0.4;
    s.by = 0.5;
    s.braccio_x[1] = 0.8;
    s.braccio_y[1] = 1.0;
    s.Mytot = -150;
    s.Mxtot = 300;
    shallow::setOverturning(s, 1);
    // x: |(150·1 + (1 + 0.5)·10 + (1 − 0.5)·20 + (0.2 + 0.8)·500) / −150| = 675/150 = 4.5
    EXPECT_NEAR(s.grib_x_comb[1], 4.5, 1e-12);
    EXPECT_DOUBLE_EQ(s.grib_x, s.grib_x_comb[1]);
    // y: (150·1.5 + (1.5 − 1)·10 + (1.5 + 0.5)·20 + (0.25 + 1)·500) / 300 = 895/300
    EXPECT_NEAR(s.grib_y_comb[1], 895.0 / 300.0, 1e-12);
    EXPECT_DOUBLE_EQ(s.grib_y, s.grib_y_comb[1]);
    EXPECT_EQ(s.grib_x_comb.size(), 3u);
}

TEST_F(RowTest, ZeroMomentAndZeroForceLeaveTheEarlierRowsValues)
{
    s.Lx_comb[1] = s.Ly_comb[1] = 2;
    s.soll[1].Fz = 500;
    s.soll[1].Fx = -100;
    s.Mytot = 0;
    s.Mxtot = 0;
    s.Ntot = 800;
    s.fi_terr = 30;
    shallow::setOverturning(s, 1);
    EXPECT_EQ(s.grib_x, kStale);
    EXPECT_EQ(s.grib_y, kStale);
    EXPECT_EQ(s.grib_x_comb[1], 0.0);
    shallow::setSliding(s, 1);
    // tan 30°·800 / 1.1 / |−100| = 0.577350·800/110 = 4.198911
    EXPECT_NEAR(s.slitta_x_comb[1], 4.198911, 1e-6);
    EXPECT_DOUBLE_EQ(s.slitta_x, s.slitta_x_comb[1]);
    EXPECT_EQ(s.slitta_y, kStale); // Fy = 0
    EXPECT_EQ(s.slitta_y_comb[1], 0.0);
}

TEST_F(RowTest, BearingSafetyFactor)
{
    s.q_amm[1] = 300;
    s.Lx_eff[1] = 1.8;
    s.Ly_eff[1] = 2.5;
    s.Ntot = 900;
    // 300·1.8·2.5 / 900 = 1.5
    EXPECT_NEAR(shallow::setBearingSafety(s, 1), 1.5, 1e-12);
    EXPECT_NEAR(s.eta_rel_comb[1], 1.5, 1e-12);
    EXPECT_DOUBLE_EQ(s.eta_rel, s.eta_rel_comb[1]);
}

// --- punching ---

TEST(PunchingShapeFactor, LinearInTheSideRatio)
{
    struct Case {
        double r, k;
    };
    // r ≤ 1: (r − 0.5)·0.3 + 0.45; r > 1: (r − 1)·0.1 + 0.6; no bounds.
    for (const Case c : {Case{0.25, 0.375}, Case{0.5, 0.45}, Case{1.0, 0.6}, Case{1.5, 0.65},
                         Case{2.0, 0.7}, Case{3.0, 0.8}})
        EXPECT_NEAR(shallow::punchingShapeFactor(c.r), c.k, 1e-12) << "r = " << c.r;
}

TEST_F(RowTest, PunchingActionsAddTheCheckedColumns)
{
    s.bx = 0.4;
    s.by = 0.6;
    s.soll[1] = {100, -50, 0, 0, 1000, 0, 0}; // Mx, My, Fx, Fy, Fz
    s.soll2[1] = {-20, 10, 0, 0, 300};
    s.soll3[1] = {5, 5, 0, 0, 200};
    s.soll4[1] = {1, 1, 0, 0, 100};
    struct Case {
        bool c2, c3, c4;
        double c1, cy, V, Mx, My;
    };
    const Case cases[] = {
        {false, false, false, 0.4, 0.6, 1000, 100, -50}, // main column, its own section
        {true, false, false, 1.2, 1.4, 1300, 80, -40},
        {true, true, false, 1.2, 1.4, 1500, 85, -35},
        {true, true, true, 1.2, 1.4, 1600, 86, -34},
    };
    for (const Case &c : cases) {
        shallow::setPunchingActions(s, 1, {c.c2, c.c3, c.c4, 1.2, 1.4});
        EXPECT_DOUBLE_EQ(s.c1_punz, c.c1);
        EXPECT_DOUBLE_EQ(s.c2_punz, c.cy);
        EXPECT_DOUBLE_EQ(s.V_punz, c.V);
        EXPECT_DOUBLE_EQ(s.Mx_punz, c.Mx);
        EXPECT_DOUBLE_EQ(s.My_punz, c.My);
    }
}

// A 0.4 × 0.6 m column with 1000 kN, Mx 100, My −50 kNm on a 2.5 m square
// slab, d = 400 mm, fck 25, k = 1.707107, ρ 0.0025 (x bars) and 0.004 (y).
class PunchingTest : public RowTest {
protected:
    void SetUp() override
    {
        RowTest::SetUp();
        s.Lx_comb[1] = s.Ly_comb[1] = 2.5;
        s.bx = 0.4;
        s.by = 0.6;
        s.soll[1] = {100, -50, 0, 0, 1000, 0, 0};
        s.d_util = 400;
        s.k_taglio = 1.7071067811865475;
        s.rho_l_x = 0.0025;
        s.rho_l_y = 0.004;
        shallow::setPunchingActions(s, 1, {});
    }
};

TEST_F(PunchingTest, StressesAtTheLoadedArea)
{
    shallow::setPunchingAtColumn(s, 1);
    // net pressure 1e6 N / 6.25e6 mm² = 0.16 MPa
    EXPECT_NEAR(s.P_netta, 0.16, 1e-12);
    EXPECT_NEAR(s.u0, 2000.0, 1e-9);             // 2·600 + 2·400
    EXPECT_NEAR(s.A0, 240000.0, 1e-6);           // 400·600
    EXPECT_NEAR(s.R_punz0, 38400.0, 1e-6);       // 0.16·240000
    EXPECT_NEAR(s.VEd_red0, 961600.0, 1e-6);     // 1e6 − 38400
    // Mx: C1 = 600, C2 = 400; W1 = C1²/2 + C1·C2 + 4·C2·d + 16d² + 2π·d·C1
    //   = 180000 + 240000 + 640000 + 2560000 + 1507964.47 = 5127964.47
    EXPECT_NEAR(s.W1_x, 5127964.47, 0.01);
    EXPECT_NEAR(s.k_beta_x, 0.65, 1e-12); // r = 1.5
    // β = 100·0.65·1e6·2000 / 961600 / 5127964.47 + 1 = 1.026364
    EXPECT_NEAR(s.beta_Mx_0, 1.0263635, 1e-6);
    // v = 1.026364·961600 / 2000 / 400 = 1.233689 MPa
    EXPECT_NEAR(s.vedx_0, 1.233689, 1e-6);
    EXPECT_NEAR(s.vRDmax, 25 * 0.17 / 1.5, 1e-12);
    // My: C1 = 400, C2 = 600; W1 = 80000 + 240000 + 960000 + 2560000 + 1005309.65
    EXPECT_NEAR(s.W1_y, 4845309.65, 0.01);
    EXPECT_NEAR(s.k_beta_y, 0.5, 1e-12); // r = 2/3: (0.1667)·0.3 + 0.45
    // β = 50·0.5·1e6·2000 / 961600 / 4845309.65 + 1 = 1.010731
    EXPECT_NEAR(s.beta_My_0, 1.0107313, 1e-6);
    EXPECT_NEAR(s.vedy_0, 1.214899, 1e-6);
    EXPECT_DOUBLE_EQ(s.c1_mm, 400.0);
    EXPECT_DOUBLE_EQ(s.c2_mm, 600.0);
}

// Per perimeter i: a = i·16 mm; W = c1²/2 + c1·c2 + 2·c2·a + 4a² + π·a·c1;
// u = 2πa + 2(c1 + c2); A = πa² + 2(c1 + c2)a + c1·c2; Vred = 1e6 − 0.16·A;
// β = |M|·k·1e6·u/Vred/W + 1; vEd = β·Vred/u/d;
// vRd = max((100ρ·25)^(1/3)·k·0.12, 5·k^1.5·0.035)·2d/a.
TEST_F(PunchingTest, ControlPerimetersForBothMoments)
{
    shallow::setPunchingAtColumn(s, 1);
    struct Case {
        PunchingMoment m;
        int i;
        double aOverD, ratio, beta;
    };
    const Case cases[] = {
        // Mx, c1 = 600, c2 = 400, k 0.65, ρ_y: the steel formula governs.
        // i = 1: a = 16, W = 463983.29, u = 2100.53, Vred = 956351.32,
        //   β = 1.307697, vEd = 1.488523, vRd,c = 1.844... → 22.0671
        {PunchingMoment::Mx, 1, 0.04, 0.06745126, 1.3076966},
        // i = 25: a = 400, W = 2133982.24, u = 4513.27, Vred = 753175.23, β = 1.182523
        {PunchingMoment::Mx, 25, 1.0, 0.55891885, 1.1825233},
        // i = 50: a = 800, W = W1 = 5127964.47, Vred = 383900.91, β = 1.232002
        {PunchingMoment::Mx, 50, 2.0, 0.38128803, 1.2320017},
        // My, c1 = 400, c2 = 600, k 0.5, ρ_x: at i = 25 the minimum governs
        // (vRd,c 0.754684 < v_min 0.780655).
        {PunchingMoment::My, 1, 0.04, 0.06720910, 1.1523881},
        {PunchingMoment::My, 25, 1.0, 0.57563529, 1.0771152},
        {PunchingMoment::My, 50, 2.0, 0.38298233, 1.0944368},
    };
    for (const Case &c : cases) {
        const auto p = shallow::controlPerimeters(s, c.m);
        ASSERT_EQ(p.size(), 50u);
        const auto &row = p[std::size_t(c.i - 1)];
        EXPECT_NEAR(row.aOverD, c.aOverD, 1e-12) << "perimeter " << c.i;
        EXPECT_NEAR(row.ratio, c.ratio, 1e-7) << "perimeter " << c.i;
        EXPECT_NEAR(row.beta, c.beta, 1e-6) << "perimeter " << c.i;
    }
}

TEST_F(PunchingTest, GoverningPerimeterIsTheLargestRatioInside)
{
    shallow::setPunchingAtColumn(s, 1);
    // The ratio rises to perimeter 26 (a/d = 1.04) and falls after it:
    // 0.5592756 (Mx) and 0.5761884 (My).
    const auto px = shallow::controlPerimeters(s, PunchingMoment::Mx);
    shallow::setGoverningPerimeter(s, PunchingMoment::Mx, px);
    const auto py = shallow::controlPerimeters(s, PunchingMoment::My);
    shallow::setGoverningPerimeter(s, PunchingMoment::My, py);
    EXPECT_NEAR(s.rapp_max_x, 0.5592756, 1e-7);
    EXPECT_NEAR(s.acr_d_x, 1.04, 1e-12);
    EXPECT_NEAR(s.beta_x_cr, 1.1814360, 1e-6);
    EXPECT_NEAR(s.rapp_max_y, 0.5761884, 1e-7);
    EXPECT_NEAR(s.acr_d_y, 1.04, 1e-12);
    EXPECT_NEAR(s.beta_y_cr, 1.0764719, 1e-6);
    // 1.04·2π·400 + 2·(400 + 600) = 4613.81 mm, both directions
    EXPECT_NEAR(s.perim_x, 4613.805, 1e-3);
    EXPECT_NEAR(s.perim_y, 4613.805, 1e-3);
    // The sides of the last direction stay.
    EXPECT_DOUBLE_EQ(s.c1_mm, 400.0);
    EXPECT_DOUBLE_EQ(s.c2_mm, 600.0);
}

TEST_F(RowTest, GoverningPerimeterTakesTheFirstOfEqualMaxima)
{
    s.d_util = 100;
    s.c1_mm = 300;
    s.c2_mm = 200;
    shallow::setGoverningPerimeter(
        s, PunchingMoment::Mx, {{0.04, 0.5, 1.1}, {0.08, 0.9, 1.2}, {0.12, 0.9, 1.3}, {0.16, 0.3, 1.4}});
    EXPECT_DOUBLE_EQ(s.rapp_max_x, 0.9);
    EXPECT_DOUBLE_EQ(s.acr_d_x, 0.08);
    EXPECT_DOUBLE_EQ(s.beta_x_cr, 1.2);
    // 0.08·2π·100 + 2·500 = 1050.27
    EXPECT_NEAR(s.perim_x, 1050.265, 1e-3);
    // A falling ratio keeps the first perimeter.
    shallow::setGoverningPerimeter(s, PunchingMoment::My, {{0.04, 0.8, 1.5}, {0.08, 0.7, 1.6}});
    EXPECT_DOUBLE_EQ(s.acr_d_y, 0.04);
    EXPECT_DOUBLE_EQ(s.beta_y_cr, 1.5);
}

// --- divisions without a finite result ---

using Kind = platform::FloatError::Kind;

std::optional<Kind> floatErrorOf(const std::function<void()> &step)
{
    try {
        step();
    } catch (const platform::FloatError &e) {
        return e.kind();
    }
    return std::nullopt;
}

TEST_F(PunchingTest, UnguardedDivisionsRaiseTheFloatingPointError)
{
    EXPECT_EQ(floatErrorOf([&] {
                  s.d_util = 0; // 200/0 in the size factor
                  shallow::setShearSizeFactor(s);
              }),
              Kind::DivisionByZero);
    EXPECT_EQ(floatErrorOf([&] {
                  s.d_util = 0; // a = 0: 2d/a and vEd/u/d
                  shallow::controlPerimeters(s, PunchingMoment::Mx);
              }),
              Kind::DivisionByZero);
    EXPECT_EQ(floatErrorOf([&] {
                  s.d_util = 400;
                  s.c2_punz = 0; // a loaded area without width: 400/0 in the side ratio
                  shallow::setPunchingAtColumn(s, 1);
              }),
              Kind::DivisionByZero);
    // What came before the failing step is stored, nothing after it.
    EXPECT_GT(s.W1_y, 0.0);
    EXPECT_EQ(s.k_beta_y, 0.0);
    EXPECT_EQ(floatErrorOf([&] {
                  // the loaded area covers a 2 m slab: 1e6 − 0.25·4e6 = 0 left to punch
                  s.c1_punz = s.c2_punz = 2;
                  s.Lx_comb[1] = s.Ly_comb[1] = 2;
                  shallow::setPunchingAtColumn(s, 1);
              }),
              Kind::DivisionByZero);
    EXPECT_EQ(s.VEd_red0, 0.0);
    EXPECT_EQ(floatErrorOf([&] {
                  s.Ntot = 0;
                  s.q_amm[1] = 300;
                  s.Lx_eff[1] = s.Ly_eff[1] = 2;
                  shallow::setBearingSafety(s, 1);
              }),
              Kind::DivisionByZero);
}

TEST_F(RowTest, NoBarsInTheLayerRaisesTheFloatingPointErrorAfterTheShearIsStored)
{
    s.Ly_comb[1] = 2;
    s.q_eq[1] = 200;
    s.d_util = 400;
    s.n_barre_x = 0; // ρ = 0: the cube root through ln 0
    shallow::setShearSizeFactor(s);
    EXPECT_EQ(floatErrorOf([&] { shallow::setShear(s, 1, Direction::X, 1.2); }),
              Kind::DivisionByZero);
    EXPECT_NEAR(s.Vxed, 320.0, 1e-9); // 200·0.8·2
    EXPECT_EQ(s.rho_l_x, 0.0);
    EXPECT_EQ(s.Vxrd, 0.0);
}

} // namespace
