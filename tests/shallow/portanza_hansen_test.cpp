/*
 * Checks the HANSEN bearing routine portanza_hansen on row 1 of a state that prepare fills with a
 * footing and with kStale in every result field, comparing hand-worked factors and pressures and
 * marking with kStale the fields that a branch must leave as the previous row had them. hansen()
 * and clay() give the drained and undrained footings with autore set to HANSEN. options() picks
 * the drainage form, whether the shape factors carry inclination, and whether the depth factors
 * are unit. Error tests show that α₁ and α₂ are parsed before any factor, that shape and base
 * factors precede the seismic step, and that depth factors follow it.
 */
#include "shallow/portanza_hansen.h"

#include "footing_fixture.h"
#include "platform/core/errors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace shallow;
using shallow::test::Footing;
using shallow::test::kStale;
using shallow::test::kStaleText;
using shallow::test::prepare;

namespace {

// Tolerances: factors 5e-5 (the hand values carry five decimals), pressures
// 0.01 kPa.
constexpr double kFactor = 5e-5;
constexpr double kPressure = 0.01;

// The exact formula texts written to autore_formula for SLU and SLV rows; the SLV one adds the z
// factors, and both end with a space that EXPECT_EQ compares.
const char *const kFormulaSLU =
    "q lim = 0,5 γ B Nγ sγ iγ bγ gγ + c'Nc sc dc ic bc gc + q Nq sq dq iq bq gq ";
const char *const kFormulaSLV =
    "q lim = 0,5 γ B Nγ sγ iγ bγ gγ zγ + c'Nc sc dc ic bc gc zc + q Nq sq dq iq bq gq zq ";

// The drained footing of the worked examples, with HANSEN's Nγ.
Footing hansen(Footing f = {})
{
    f.autore = "HANSEN";
    return f;
}

// An undrained footing 2 × 2 on cu 50, φ 30° left in the field, no horizontal load.
Footing clay(Footing f = {.c = 50, .Bx = 2, .By = 2, .Lx = 2, .Ly = 2, .Fx = 0})
{
    f.autore = "HANSEN";
    return f;
}

// With shapef true the shape factors include the inclination factors, as the worked values show;
// with unitDepth true dc and dq are 1 in the drained form and dc is 0 in the undrained additive
// form.
BearingOptions options(const char *drenata, bool shapef = true, bool unitDepth = true)
{
    BearingOptions o;
    o.CB_drenata = drenata;
    o.CB_hansen_shapef = shapef;
    o.CB_d_unitari = unitDepth;
    return o;
}

// Hand values of the x inclination factors and of the shape and depth factors, with both axis
// pressures and q_amm, for one worked example.
struct ExampleCase {
    const char *name;
    Footing footing;
    BearingOptions options;
    double iq_x, ic_x, ig_x, sc, sq, sg, dc, dq, qlim_x, qlim_y, q_amm;
};

// φ 30°, c 10, B 2 × 3, Fx 50, V 1000, q 20, γ 9, α₁ 2.5, α₂ 3.5, drained "SLU".
TEST(PortanzaHansen, WorkedExamplesWithTheirIntermediateFactors)
{
    // iq_x = (1 − 0.5 · 50/1103.92)^2.5 = 0.94434, ig_x = (1 − 0.7 · 50/1103.92)^3.5 = 0.89336,
    // ic_x = iq − (1 − iq)/(Nq − 1) = 0.94114. With shapef, sq = 1 + (2/3) sin 30° · iq = 1.31478
    // and sc = 1 + (Nq/Nc)(2/3) ic = 1.38306; without shapef they are 1.33333 and 1.40702.
    const std::vector<ExampleCase> cases = {
        {"default options", hansen(), options("drenata"), 0.94434, 0.94114, 0.89336, 1.38306,
         1.31478, 0.76177, 1, 1, 941.55, 1055.70, 409.37},
        {"plain shape and depth factors, D 3 m: k = atan 1.5",
         hansen({.D = 3}), options("drenata", false, false), 0.94434, 0.94114, 0.89336, 1.40702,
         1.33333, 0.73333, 1.39312, 1.28371, 1239.71, 1369.88, 539.01},
        {"the same footing turned: the y factors take the load",
         hansen({.Bx = 3, .By = 2, .Lx = 3, .Ly = 2, .Fx = 0, .Fy = 50}), options("drenata"), 1,
         1, 1, 1.38306, 1.31478, 0.76177, 1, 1, 1055.70, 941.55, 409.37},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        DesignState s;
        prepare(s, c.footing);
        portanza_hansen(s, 1, c.options);
        EXPECT_EQ(s.autore_formula, kFormulaSLU);
        // With the default exponent texts, α₁ and α₂ are stored as 2.5 and 3.5.
        EXPECT_EQ(s.alfauno, 2.5);
        EXPECT_EQ(s.alfadue, 3.5);
        // Nγ = 1.5 (Nq − 1) tan φ = 1.5 · 17.4011 · 0.57735 = 15.0698, which replaces the value
        // prepare left.
        EXPECT_NEAR(s.Ng, 15.0698, kFactor);
        EXPECT_NEAR(s.iq_x, c.iq_x, kFactor);
        EXPECT_NEAR(s.ic_x, c.ic_x, kFactor);
        EXPECT_NEAR(s.ig_x, c.ig_x, kFactor);
        // The row's iq and ic are the smaller of the two axes; in the turned case the x factors
        // are 1 and the y ones carry the load.
        EXPECT_EQ(s.iq, std::min(s.iq_x, s.iq_y));
        EXPECT_EQ(s.ic, std::min(s.ic_x, s.ic_y));
        EXPECT_NEAR(s.sc, c.sc, kFactor);
        EXPECT_NEAR(s.sq, c.sq, kFactor);
        EXPECT_NEAR(s.sg, c.sg, kFactor);
        // dc = 1 + 0.4 k, where k = D/B up to 1 and atan(D/B) above it: D 3 with B 2 gives atan
        // 1.5 = 0.98279 and dc 1.39312.
        EXPECT_NEAR(s.dc, c.dc, kFactor);
        EXPECT_NEAR(s.dq, c.dq, kFactor);
        EXPECT_EQ(s.dg, 1.0);
        // flat ground and base
        for (double v : {s.gc, s.gq, s.gg, s.bc, s.bq, s.bg})
            EXPECT_EQ(v, 1.0);
        // q_amm[1] = 941.55/2.3 = 409.37, the smaller axis pressure over γR.
        EXPECT_NEAR(s.qlim_x, c.qlim_x, kPressure);
        EXPECT_NEAR(s.qlim_y, c.qlim_y, kPressure);
        EXPECT_NEAR(s.q_amm[1], c.q_amm, kPressure);
        // the EC7 exponents are not HANSEN's
        EXPECT_EQ(s.m_incl, kStale);
    }
}

struct ResistanceCase {
    const char *name;
    Footing footing;
    BearingOptions options;
    double qlim_x, qlim_y, q_amm; // hand calculation [kPa]
};

TEST(PortanzaHansen, ResistanceByCondition)
{
    // slvC is drained category C at agmax 0.3 and ag 0.15, so kh = 0.24 · 0.3 = 0.072;
    // slvUndrained copies it and changes only the drainage text.
    BearingOptions slvC = options("drenata");
    slvC.CB_cat_terr = "C";
    slvC.Ed_agmax = "0.3";
    slvC.Ed_ag = "0.15";
    BearingOptions slvUndrained = slvC;
    slvUndrained.CB_drenata = "non drenata";
    // At 10°, gc = bc = 1 − 10/147 = 0.93197, gq = (1 − 0.5 tan 10°)^5 = 0.63036 and bq = e^(−2 ·
    // 0.17453 · tan 30°) = 0.81748. In the undrained rows, sc 0.2 gives 1.2 · 257 + 20 = 328.4,
    // and ic_x 0.5 at H = A·c gives 0.7 · 257 + 20 = 199.9.
    const std::vector<ResistanceCase> cases = {
        {"drained SLV, category C: kh 0.072, zc 0.97696, zq = zγ 0.95445",
         hansen({.tipo = "SLV"}), slvC, 907.50, 1016.99, 394.56},
        {"ground 10° and base 10°: gc = bc 0.93197, gq 0.63036, bq 0.81748, bg 0.76180",
         hansen({.alfa = 10, .beta = 10}), options("drenata"), 620.65, 685.74, 269.85},
        // undrained, additive form: (1 + sc + dc − ic − bc − gc) 5.14 cu + q
        {"undrained, plain shape factors, unit depth: (1 + 0.2) 5.14 cu + q", clay(),
         options("non drenata", false), 328.4, 328.4, 142.78},
        {"undrained, depth factors on, D/B 0.5: dc 0.2", clay(),
         options("non drenata", false, false), 379.8, 379.8, 165.13},
        {"undrained, shape factors with inclination, no load: sc 0", clay(),
         options("non drenata"), 277.0, 277.0, 120.43},
        {"undrained SLV: no z factor", clay({.c = 50, .Bx = 2, .By = 2, .Lx = 2, .Ly = 2,
                                             .Fx = 0, .tipo = "SLV"}),
         slvUndrained, 277.0, 277.0, 120.43},
        {"undrained, H = A·c along x: ic_x 0.5",
         clay({.c = 50, .Bx = 2, .By = 2, .Lx = 2, .Ly = 2, .Fx = 200}),
         options("non drenata", false), 199.9, 328.4, 86.91},
        {"undrained 2 x 3, H = 0.75 A·c, ground and base 10°, D 3 m: ic_x 0.25, dc 0.39312",
         clay({.c = 50, .Fx = 225, .alfa = 10, .beta = 10, .D = 3}),
         options("non drenata", false, false), 313.08, 377.33, 136.12},
        {"undrained 2 x 3, H = 0.75 A·c, shape with inclination: sc 0.03333",
         clay({.c = 50, .Fx = 225, .alfa = 10, .beta = 10}), options("non drenata"), 186.35,
         250.60, 81.02},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        DesignState s;
        prepare(s, c.footing);
        portanza_hansen(s, 1, c.options);
        EXPECT_NEAR(s.qlim_x, c.qlim_x, kPressure);
        EXPECT_NEAR(s.qlim_y, c.qlim_y, kPressure);
        // qlim is exactly the smaller of the two axis pressures.
        EXPECT_EQ(s.qlim, std::min(s.qlim_x, s.qlim_y));
        EXPECT_NEAR(s.q_amm[1], c.q_amm, kPressure);
    }
}

// Undrained: φ = 0 factors whatever the field holds, ic 0 without horizontal
// load, and a unit depth factor adds no depth term.
TEST(PortanzaHansen, UndrainedAdditiveFormFactors)
{
    struct Case {
        const char *name;
        Footing footing;
        BearingOptions options;
        // Expected undrained factors; in the additive form, 0 is the value that adds no term.
        double ic_x, sc, dc, bc, gc;
    };
    // ic_x = 0.5 − 0.5 √(1 − H/(A·c)): H 150 on A·c = 4 · 50 = 200 gives 0.25. dc = 0.4 k: D/B 0.5
    // gives 0.2 and D/B 1.5 gives 0.4 atan 1.5 = 0.39312. Undrained bc = gc = 10/147 = 0.06803.
    const std::vector<Case> cases = {
        {"no horizontal load", clay(), options("non drenata", false), 0, 0.2, 0, 0, 0},
        {"unit depth factors off, D/B 0.5", clay(), options("non drenata", false, false), 0, 0.2,
         0.2, 0, 0},
        {"unit depth factors off, D/B 1.5: 0.4 atan 1.5", clay({.c = 50, .Bx = 2, .By = 2,
                                                              .Lx = 2, .Ly = 2, .Fx = 0, .D = 3}),
         options("non drenata", false, false), 0, 0.2, 0.39312, 0, 0},
        {"H 0.75 A·c, slopes 10°", clay({.c = 50, .Bx = 2, .By = 2, .Lx = 2, .Ly = 2, .Fx = 150,
                                          .alfa = 10, .beta = 10}),
         options("non drenata", false), 0.25, 0.2, 0, 0.06803, 0.06803},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        DesignState s;
        prepare(s, c.footing);
        // prepare computed the φ 30° factors, so the checks below show that the undrained form
        // replaced them.
        ASSERT_NEAR(s.Nc, 30.14, 0.01); // the run's factors of φ 30°
        portanza_hansen(s, 1, c.options);
        EXPECT_EQ(s.Nq, 1.0);
        EXPECT_EQ(s.Nc, 5.14);
        EXPECT_EQ(s.Ng, 0.0);
        EXPECT_NEAR(s.ic_x, c.ic_x, kFactor);
        // With Fy 0, ic_y is the no-load value 0 of the additive form.
        EXPECT_EQ(s.ic_y, 0.0);
        EXPECT_NEAR(s.sc, c.sc, kFactor);
        // sq, dq and dγ are written as 1, while the drained inclination, ground and base factors
        // keep 7.
        EXPECT_EQ(s.sq, 1.0);
        EXPECT_NEAR(s.dc, c.dc, kFactor);
        EXPECT_EQ(s.dq, 1.0);
        EXPECT_EQ(s.dg, 1.0);
        EXPECT_NEAR(s.bc, c.bc, kFactor);
        EXPECT_NEAR(s.gc, c.gc, kFactor);
        // the drained factors are not computed
        for (double v : {s.iq_x, s.iq_y, s.ig_x, s.ig_y, s.gq, s.gg, s.bq, s.bg})
            EXPECT_EQ(v, kStale);
    }
}

TEST(PortanzaHansen, ShapeAndDepthFactors)
{
    struct Case {
        const char *name;
        Footing footing;
        BearingOptions options;
        double sq, sg, dc, dq;
    };
    // Plain shape: sγ = 1 − 0.4 B/L gives 0.6 for a square and 0.84 for 2 × 5, and sq = 1 + (B/L)
    // sin φ gives 1.5 and 1.2. dq = 1 + 2 tan φ (1 − sin φ)² k, so k 0.5 gives 1 + 0.28868 · 0.5 =
    // 1.14434.
    const std::vector<Case> cases = {
        {"square, plain shape: sγ 0.6", hansen({.Bx = 2, .By = 2, .Lx = 2, .Ly = 2}),
         options("drenata", false), 1.5, 0.6, 1, 1},
        {"2 x 5, plain shape: sγ 0.84", hansen({.Bx = 2, .By = 5, .Lx = 2, .Ly = 5}),
         options("drenata", false), 1.2, 0.84, 1, 1},
        {"D/B 1: k 1", hansen({.D = 2}), options("drenata", true, false), 1.31478, 0.76177, 1.4,
         1.28868},
        {"D/B 0.5: k 0.5", hansen(), options("drenata", true, false), 1.31478, 0.76177, 1.2,
         1.14434},
        {"D/B 1.5: k atan 1.5", hansen({.D = 3}), options("drenata", true, false), 1.31478,
         0.76177, 1.39312, 1.28371},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        DesignState s;
        prepare(s, c.footing);
        portanza_hansen(s, 1, c.options);
        EXPECT_NEAR(s.sq, c.sq, kFactor);
        EXPECT_NEAR(s.sg, c.sg, kFactor);
        EXPECT_NEAR(s.dc, c.dc, kFactor);
        EXPECT_NEAR(s.dq, c.dq, kFactor);
    }
}

// Branches that assign nothing leave the previous row's values in place.
TEST(PortanzaHansen, UnassignedResultsKeepTheirValues)
{
    struct Case {
        const char *name;
        Footing footing;
        BearingOptions options;
        // before runs between prepare and the routine, to seed a field whose rewriting the check
        // must see.
        std::function<void(DesignState &)> before;
        std::function<void(const DesignState &)> check;
    };
    const auto none = [](DesignState &) {};
    const std::vector<Case> cases = {
        {"no horizontal load, any exponents: inclination 1", hansen({.Fx = 0}),
         [] {
             BearingOptions o;
             o.Ed_alfauno = "4.5";
             o.Ed_alfadue = "2";
             return o;
         }(),
         none,
         [](const DesignState &s) {
             // With no horizontal load every inclination factor is exactly 1, whatever exponents
             // (4.5 and 2 here) were given.
             for (double v : {s.iq, s.ig, s.ic, s.iq_y, s.ig_y, s.ic_y})
                 EXPECT_EQ(v, 1.0);
         }},
        {"negative base inclination: iγ not assigned", hansen({.alfa = -5}), {}, none,
         [](const DesignState &s) {
             // A negative α skips iγ on both axes, while iq_x is still computed as in the worked
             // example.
             EXPECT_EQ(s.ig_x, kStale);
             EXPECT_EQ(s.ig_y, kStale);
             EXPECT_NEAR(s.iq_x, 0.94434, kFactor);
         }},
        {"type SLE_qp drained: no formula text, no resistance", hansen({.tipo = "SLE_qp"}), {},
         none,
         [](const DesignState &s) {
             EXPECT_EQ(s.autore_formula, kStaleText);
             EXPECT_EQ(s.qlim_x, kStale);
             EXPECT_EQ(s.qlim_y, kStale);
             // q_amm[1] is derived from the kept qlim 7, which gives 7/2.3.
             EXPECT_NEAR(s.q_amm[1], kStale / 2.3, 1e-12);
         }},
        {"another drainage text: no resistance", hansen(), options(""), none,
         [](const DesignState &s) {
             EXPECT_EQ(s.qlim_x, kStale);
             // Shape factors are written even though no resistance is.
             EXPECT_NEAR(s.sc, 1.38306, kFactor);
         }},
        {"drained φ 0, shape with inclination: sq kept, sγ raised to 0.6",
         hansen({.fi = 0, .Fx = 0}), {},
         [](DesignState &s) { s.sg = 0.3; },
         [](const DesignState &s) {
             // The prepared 7 in sq stays, while the seeded 0.3 in sγ comes back as 0.6, so sγ is
             // raised to 0.6 rather than left.
             EXPECT_EQ(s.sq, kStale);
             EXPECT_EQ(s.sg, 0.6);
             // ic_x takes the no-load value 0, and the φ > 0 factors keep 7.
             EXPECT_EQ(s.ic_x, 0.0);
             for (double v : {s.iq_x, s.ig_x, s.gq, s.gg, s.bq, s.bg})
                 EXPECT_EQ(v, kStale);
             EXPECT_EQ(s.dc, 1.0); // the drained form keeps its unit depth factor
         }},
        {"negative φ: no inclination, ground or base factor", hansen({.fi = -5}), {}, none,
         [](const DesignState &s) {
             // A negative φ matches no branch, so all of these keep 7, sc included.
             for (double v : {s.iq_x, s.ig_x, s.ic_x, s.gc, s.gq, s.bc, s.bq, s.sc})
                 EXPECT_EQ(v, kStale);
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        DesignState s;
        prepare(s, c.footing);
        c.before(s);
        portanza_hansen(s, 1, c.options);
        c.check(s);
    }
}

TEST(PortanzaHansen, SeismicCategoriesAtoE)
{
    struct Case {
        const char *category, *ag;
        double beta_s, q_amm; // agmax 0.3, drained SLV; q_amm by hand [kPa]
    };
    const std::vector<Case> cases = {
        {"A", "0.1", 0.2, 397.10}, {"A", "0.2", 0.27, 392.64}, {"A", "0.4", 0.3, 390.71},
        {"B", "0.15", 0.24, 394.56}, {"C", "0.3", 0.28, 392.00}, {"D", "0.05", 0.2, 397.10},
        {"E", "0.2", 0.24, 394.56},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.category) + " " + c.ag);
        DesignState s;
        prepare(s, hansen({.tipo = "SLV"}));
        // A default BearingOptions gives the drained form here, as the expected values show.
        BearingOptions o;
        o.CB_cat_terr = c.category;
        o.Ed_agmax = "0.3";
        o.Ed_ag = c.ag;
        portanza_hansen(s, 1, o);
        EXPECT_EQ(s.autore_formula, kFormulaSLV);
        EXPECT_EQ(s.beta_s, c.beta_s);
        EXPECT_NEAR(s.kh, c.beta_s * 0.3, 1e-12);
        // zγ is expected to equal zq exactly.
        EXPECT_EQ(s.zg, s.zq);
        EXPECT_NEAR(s.q_amm[1], c.q_amm, kPressure);
    }
}

TEST(PortanzaHansen, BadNumberTextEndsWithWhatWasWritten)
{
    struct Case {
        const char *name;
        Footing footing;
        BearingOptions options;
        const char *message;
        std::function<void(const DesignState &)> check;
    };
    const auto bad = [](const char *alfauno, const char *alfadue) {
        BearingOptions o;
        o.Ed_alfauno = alfauno;
        o.Ed_alfadue = alfadue;
        return o;
    };
    // agmax is valid and ag is not, so agmax 0.3 is stored before the failure.
    BearingOptions badAg;
    badAg.Ed_agmax = "0.3";
    badAg.Ed_ag = "g";
    const std::vector<Case> cases = {
        {"α₁ with a comma", hansen(), bad("2,5", "3.5"), "\"2,5\" is an invalid float",
         [](const DesignState &s) {
             // The formula text is written before α₁ is parsed, so it is in place while alfauno
             // and iq_x keep 7.
             EXPECT_EQ(s.autore_formula, kFormulaSLU);
             EXPECT_EQ(s.alfauno, kStale);
             EXPECT_EQ(s.iq_x, kStale);
         }},
        {"α₂ empty", hansen(), bad("3", ""), "\"\" is an invalid float",
         [](const DesignState &s) {
             // α₁ is parsed and stored before α₂, so 3 is in place when the α₂ text fails.
             EXPECT_EQ(s.alfauno, 3.0);
             EXPECT_EQ(s.alfadue, kStale);
         }},
        {"read even where the formula does not use them", clay(), bad("x", "3.5"),
         "\"x\" is an invalid float",
         [](const DesignState &s) { EXPECT_EQ(s.ic_x, kStale); }},
        {"ag of an SLV row", hansen({.tipo = "SLV"}), badAg, "\"g\" is an invalid float",
         [](const DesignState &s) {
             EXPECT_EQ(s.autore_formula, kFormulaSLV);
             EXPECT_NEAR(s.sc, 1.38306, kFactor); // written before the seismic step
             EXPECT_EQ(s.bc, 1.0);
             // agmax is stored and ag is not, since ag's own text failed.
             EXPECT_EQ(s.agmax, 0.3);
             EXPECT_EQ(s.ag, kStale);
             EXPECT_EQ(s.dc, kStale); // the depth step comes after
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        DesignState s;
        prepare(s, c.footing);
        try {
            portanza_hansen(s, 1, c.options);
            ADD_FAILURE() << "no error";
        } catch (const platform::ConversionError &e) {
            EXPECT_STREQ(e.what(), c.message);
        }
        // check runs after the error; in every case qlim_x and q_amm[1] must still hold 7.
        c.check(s);
        EXPECT_EQ(s.qlim_x, kStale);
        EXPECT_EQ(s.q_amm[1], kStale);
    }
}

TEST(PortanzaHansen, NoFiniteResultRaisesInsteadOfStoring)
{
    struct Case {
        const char *name;
        Footing footing;
        BearingOptions options;
    };
    // H 201 exceeds A·c = 200, so √(1 − H/(A·c)) has no real value, and c 0 makes A·c zero. H 1700
    // gives 1 − 0.7 · 1700/1103.92 < 0, and tan 70° = 2.747 makes 1 − 0.5 tan β negative.
    const std::vector<Case> cases = {
        {"undrained, H above A·c", clay({.c = 50, .Bx = 2, .By = 2, .Lx = 2, .Ly = 2, .Fx = 201}),
         options("non drenata")},
        {"undrained without cohesion", clay({.c = 0, .Fx = 0}), options("non drenata")},
        // 1 − 0.7 H/D₀ < 0 with D₀ = 1103.9 kN
        {"horizontal load above D₀ / 0.7", hansen({.Fx = 1700}), {}},
        {"ground slope with 1 − 0.5 tan β < 0", hansen({.beta = 70}), {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        DesignState s;
        prepare(s, c.footing);
        EXPECT_THROW(portanza_hansen(s, 1, c.options), platform::FloatError);
        // The FloatError is raised before q_amm[1] is stored, so it keeps 7.
        EXPECT_EQ(s.q_amm[1], kStale);
    }
}

} // namespace
