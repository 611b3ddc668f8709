/*
 * Checks the EC7 bearing routine portanza_ec7 on row 1 of a DesignState that prepare fills with
 * one footing and with kStale or kStaleText in every result field. Because of that seeding, each
 * test can tell which fields the routine wrote and which it left as the previous row had them.
 * Hand-calculated factors and pressures are compared within kFactor or kPressure, and the options
 * choose the drained, undrained or seismic (SLV) form. Other tests fix the order of writes: a bad
 * number text raises ConversionError with the earlier fields already written, and a non-finite
 * result raises FloatError while q_amm[1] keeps its previous value.
 */
#include "shallow/portanza_ec7.h"

#include "footing_fixture.h"
#include "platform/core/errors.h"

#include <gtest/gtest.h>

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

// Options for the undrained form, which the tests show replaces Nq, Nc and Nγ with 1, 5.14 and 0
// whatever φ the state holds; every other option keeps its default.
BearingOptions undrained()
{
    BearingOptions o;
    o.CB_drenata = "non drenata";
    return o;
}

// The seismic texts are passed to the routine as they stand, so its own parsing of agmax and ag is
// what the tests reach, including its rejection of text such as "0,1".
BearingOptions seismic(const char *drenata, const char *category, const char *agmax,
                       const char *ag)
{
    BearingOptions o;
    o.CB_drenata = drenata;
    o.CB_cat_terr = category;
    o.Ed_agmax = agmax;
    o.Ed_ag = ag;
    return o;
}

// φ 30°, c 10, B' 2 × 3, Fx 50, V 1000, q' 20, γ' 9, drained "SLU".
TEST(PortanzaEc7, WorkedExampleWithItsIntermediateFactors)
{
    DesignState s;
    prepare(s, {});
    // prepare fills only index 1 of the per-row vectors, so row 1 is the row to compute; the
    // default options give the drained form.
    portanza_ec7(s, 1, {});
    EXPECT_EQ(s.autore_formula, "R/A'= c'Nc bc sc ic + q'Nq bq sq iq + 0,5 γ'B'Nγ bγ sγ iγ");
    // Nq, Nc and Nγ already come from setBearingFactors in prepare; Nγ = 2 (Nq − 1) tan φ = 2 ·
    // 17.4011 · 0.57735 = 20.0931.
    EXPECT_NEAR(s.Nq, 18.4011, kFactor);
    EXPECT_NEAR(s.Nc, 30.1396, kFactor);
    EXPECT_NEAR(s.Ng, 20.0931, kFactor);
    // B'/L' = 2/3: sq = 1 + (2/3) sin 30° = 1.33333, sγ = 1 − 0.3 · 2/3 = 0.8, sc = (sq Nq −
    // 1)/(Nq − 1) = 23.5348/17.4011 = 1.35249.
    EXPECT_NEAR(s.sq, 1.33333, kFactor);
    EXPECT_NEAR(s.sg, 0.8, kFactor);
    EXPECT_NEAR(s.sc, 1.35249, kFactor);
    // mB = (2 + 2/3)/(1 + 2/3) = 1.6 and mL = (2 + 1.5)/(1 + 1.5) = 1.4; with only Fx acting, the
    // exponent taken is mB.
    EXPECT_NEAR(s.mB, 1.6, kFactor);
    EXPECT_NEAR(s.mL, 1.4, kFactor);
    EXPECT_NEAR(s.m_incl, 1.6, kFactor);
    EXPECT_EQ(s.theta_H, kStale); // written only when both loads act
    // iq_x = (1 − H/(V + A'c cot φ))^m = (1 − 50/1103.92)^1.6 = 0.92852; iγ uses m + 1 = 2.6 and
    // gives 0.88647; ic_x = iq − (1 − iq)/(Nc tan φ) = 0.92441.
    EXPECT_NEAR(s.iq_x, 0.92852, kFactor);
    EXPECT_NEAR(s.ig_x, 0.88647, kFactor);
    EXPECT_NEAR(s.ic_x, 0.92441, kFactor);
    // With Fy 0 the y factors are exactly 1, and the row's iq, iγ and ic take the x values
    // exactly.
    EXPECT_EQ(s.iq_y, 1.0);
    EXPECT_EQ(s.ig_y, 1.0);
    EXPECT_EQ(s.ic_y, 1.0);
    EXPECT_EQ(s.iq, s.iq_x);
    EXPECT_EQ(s.ig, s.ig_x);
    EXPECT_EQ(s.ic, s.ic_x);
    // With a flat base (α 0) every base factor is exactly 1.
    EXPECT_EQ(s.bq, 1.0);
    EXPECT_EQ(s.bg, 1.0);
    EXPECT_EQ(s.bc, 1.0);
    // qlim_x uses B' = 2 and qlim_y uses B' = 3; qlim takes the smaller, so q_amm[1] = 960.69/2.3
    // = 417.69.
    EXPECT_NEAR(s.qlim_x, 960.69, kPressure);
    EXPECT_NEAR(s.qlim_y, 1115.34, kPressure);
    EXPECT_EQ(s.qlim, s.qlim_x);
    EXPECT_NEAR(s.q_amm[1], 417.69, kPressure);
    // HANSEN's own factors and the seismic ones are not EC7's
    for (double v : {s.dc, s.dq, s.dg, s.gc, s.gq, s.gg, s.zc, s.zq, s.zg, s.kh, s.beta_s})
        EXPECT_EQ(v, kStale);
    // cat_terr is written only on a seismic row, so this SLU row keeps the previous text.
    EXPECT_EQ(s.cat_terr, kStaleText);
}

// One footing and option set, with hand values of both axis pressures and the allowable pressure
// of row 1.
struct ResistanceCase {
    const char *name;
    Footing footing;
    BearingOptions options;
    double qlim_x, qlim_y, q_amm; // hand calculation [kPa]
};

TEST(PortanzaEc7, ResistanceByCondition)
{
    // Names carry the key intermediate values, e.g. kh = 0.24 · 0.3 = 0.072 for category C at ag
    // 0.15, and m = 1.4 · 0.64 + 1.6 · 0.36 = 1.472 for loads 30 and 40; undrained rows give (50 ·
    // 5.14 · 1.2 + 20)/2.3 = 142.78.
    const std::vector<ResistanceCase> cases = {
        {"drained SLV, category C, ag 0.15, agmax 0.3: kh 0.072, zc 0.97696, zq 0.95445",
         {.tipo = "SLV"}, seismic("drenata", "C", "0.3", "0.15"), 925.41, 1073.71, 402.35},
        {"loads along both axes: theta = atan(30/40), m 1.472", {.Fx = 30, .Fy = 40}, {},
         996.84, 1047.67, 433.41},
        {"base inclined 10°: bq = bg 0.80862, bc 0.79762", {.alfa = 10}, {}, 772.69, 897.40,
         335.95},
        {"negative loads act by their size", {.Fx = -50}, {}, 960.69, 1115.34, 417.69},
        // undrained: 5.14 cu sc ic bc + q, whatever φ was typed
        {"undrained 2 x 2 on cu 50 with φ 30 typed: Nc 5.14, sc 1.2",
         {.c = 50, .Bx = 2, .By = 2, .Lx = 2, .Ly = 2, .Fx = 0}, undrained(), 328.4, 328.4,
         142.78},
        {"undrained SLV: no z factor",
         {.c = 50, .Bx = 2, .By = 2, .Lx = 2, .Ly = 2, .Fx = 0, .tipo = "SLV"},
         seismic("non drenata", "A", "0.3", "0.3"), 328.4, 328.4, 142.78},
        {"undrained φ 0, square slab, eccentric: sc 1.2, ic_x 0.91458",
         {.fi = 0, .c = 50, .Bx = 1.6, .By = 2.4, .Lx = 2, .Ly = 2, .Fx = 60}, undrained(),
         302.06, 328.4, 131.33},
        {"undrained 2 x 3, both loads, base 10°: sc 1.13333, bc 0.93211",
         {.fi = 0, .c = 50, .Fx = 60, .Fy = 150, .alfa = 10}, undrained(), 277.16, 251.73,
         109.45},
    };
    // Each case starts from a fresh state, so no value from an earlier case can pass as a result.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        DesignState s;
        prepare(s, c.footing);
        portanza_ec7(s, 1, c.options);
        EXPECT_NEAR(s.qlim_x, c.qlim_x, kPressure);
        EXPECT_NEAR(s.qlim_y, c.qlim_y, kPressure);
        EXPECT_NEAR(s.q_amm[1], c.q_amm, kPressure);
    }
}

TEST(PortanzaEc7, UndrainedUsesTheZeroAngleFactorsNotTheTypedAngle)
{
    DesignState s;
    prepare(s, {.c = 50, .Bx = 2, .By = 2, .Lx = 2, .Ly = 2, .Fx = 0});
    ASSERT_NEAR(s.Nc, 30.14, 0.01); // the run's factors of φ 30°
    portanza_ec7(s, 1, undrained());
    // The undrained form overwrites the φ 30° factors with the φ 0 values; sc = 1 + 0.2 · 2/2 =
    // 1.2, and ic is 1 with no horizontal load.
    EXPECT_EQ(s.Nq, 1.0);
    EXPECT_EQ(s.Nc, 5.14);
    EXPECT_EQ(s.Ng, 0.0);
    EXPECT_EQ(s.sc, 1.2);
    EXPECT_EQ(s.ic, 1.0);
    EXPECT_EQ(s.bc, 1.0);
    // the drained factors are not computed
    for (double v : {s.sq, s.sg, s.iq_x, s.iq_y, s.ig_x, s.ig_y, s.bq, s.bg})
        EXPECT_EQ(v, kStale);
    // (50 · 5.14 · 1.2 + 20)/2.3: the γ term drops out because Nγ is 0.
    EXPECT_NEAR(s.q_amm[1], (50 * 5.14 * 1.2 + 20) / 2.3, 1e-9);
}

TEST(PortanzaEc7, InclinationExponentFollowsTheLoadDirection)
{
    // m is the expected m_incl and theta the expected theta_H in radians, or kStale where the
    // routine must leave the field alone.
    struct Case {
        double Fx, Fy;
        double m, theta; // kStale where kept
    };
    // B' 2 × 3: mB = 1.6, mL = 1.4
    const std::vector<Case> cases = {
        {50, 0, 1.6, kStale},
        {-50, 0, 1.6, kStale},
        {0, 50, 1.4, kStale},
        {30, 40, 1.4 * 0.64 + 1.6 * 0.36, 0.643501}, // cos² θ 0.64, sin² θ 0.36
        {0, 0, kStale, kStale},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.Fx) + ", " + std::to_string(c.Fy));
        DesignState s;
        prepare(s, {.Fx = c.Fx, .Fy = c.Fy});
        portanza_ec7(s, 1, {});
        // theta_H = atan(Fx/Fy) = atan(30/40) = 0.643501; m then blends mL and mB by cos² θ and
        // sin² θ.
        EXPECT_NEAR(s.m_incl, c.m, 1e-6);
        EXPECT_NEAR(s.theta_H, c.theta, 1e-6);
        // With both loads zero, neither the exponent nor the angle is written, yet every
        // inclination factor comes out as 1.
        if (c.Fx == 0 && c.Fy == 0) {
            // no horizontal load: every inclination factor 1 whatever m
            for (double v : {s.iq, s.ig, s.ic, s.iq_x, s.ig_y})
                EXPECT_EQ(v, 1.0);
        }
    }
}

TEST(PortanzaEc7, ShapeAndBaseFactors)
{
    struct Case {
        const char *name;
        Footing footing;
        BearingOptions options;
        // Expected shape and base factors; kStale marks a factor that the chosen form must not
        // write.
        double sq, sg, sc, bq, bc; // kStale where kept
    };
    // A square base gives sq = 1 + sin 30° = 1.5 and sγ = 0.7. The ratio is taken short side over
    // long side, so 3 × 2 matches 2 × 3. At α 10°, bq = (1 − 0.17453 · 0.57735)² = 0.80862;
    // undrained bc = 1 − 2 · 0.17453/5.14159 = 0.93211.
    const std::vector<Case> cases = {
        {"square, φ 30: 1 + sin φ, 0.7", {.Bx = 2, .By = 2, .Lx = 2, .Ly = 2}, {}, 1.5, 0.7,
         1.52873, 1, 1},
        {"longer in x: ratio By/Bx", {.Bx = 3, .By = 2, .Lx = 3, .Ly = 2}, {}, 1.33333, 0.8,
         1.35249, 1, 1},
        {"base 10°", {.alfa = 10}, {}, 1.33333, 0.8, 1.35249, 0.80862, 0.79762},
        {"φ 0, rectangle: 1 + 0.2 B'/L'", {.fi = 0, .c = 50, .Fx = 0}, undrained(), kStale,
         kStale, 1.13333, kStale, 1},
        {"φ 0, longer in x", {.fi = 0, .c = 50, .Bx = 3, .By = 2, .Lx = 3, .Ly = 2, .Fx = 0},
         undrained(), kStale, kStale, 1.13333, kStale, 1},
        {"φ 0, square slab, eccentric effective area: 1.2",
         {.fi = 0, .c = 50, .Bx = 1.5, .By = 2, .Lx = 2, .Ly = 2, .Fx = 0}, undrained(), kStale,
         kStale, 1.2, kStale, 1},
        {"φ 0, base 10°: 1 − 2α/(π + 2)", {.fi = 0, .c = 50, .Fx = 0, .alfa = 10}, undrained(),
         kStale, kStale, 1.13333, kStale, 0.93211},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        DesignState s;
        prepare(s, c.footing);
        portanza_ec7(s, 1, c.options);
        EXPECT_NEAR(s.sq, c.sq, kFactor);
        EXPECT_NEAR(s.sg, c.sg, kFactor);
        EXPECT_NEAR(s.sc, c.sc, kFactor);
        EXPECT_NEAR(s.bq, c.bq, kFactor);
        // bγ is expected to equal bq in every case, including when both keep the value 7.
        EXPECT_EQ(s.bg, s.bq);
        EXPECT_NEAR(s.bc, c.bc, kFactor);
    }
}

// Branches that assign nothing leave the previous row's values in place.
TEST(PortanzaEc7, UnassignedResultsKeepTheirValues)
{
    struct Case {
        const char *name;
        Footing footing;
        BearingOptions options;
        // Each case checks its own fields, since which ones stay at kStale differs by branch.
        std::function<void(const DesignState &)> check;
    };
    const std::vector<Case> cases = {
        {"type SLE_qp drained: no formula text, no resistance",
         {.tipo = "SLE_qp"}, {},
         [](const DesignState &s) {
             EXPECT_EQ(s.autore_formula, kStaleText);
             EXPECT_EQ(s.qlim_x, kStale);
             EXPECT_EQ(s.qlim_y, kStale);
             // q_amm[1] is still written from the kept qlim, so it becomes 7/2.3 although no
             // resistance was computed.
             EXPECT_NEAR(s.q_amm[1], kStale / 2.3, 1e-12);
             EXPECT_NEAR(s.sq, 1.33333, kFactor); // the factors are still computed
         }},
        {"another drainage text: no resistance", {}, seismic("", "B", "0", "0"),
         [](const DesignState &s) {
             EXPECT_EQ(s.qlim_x, kStale);
             // An unrecognised drainage text still has the drained factors computed, e.g. iq_x
             // 0.92852, but qlim is not.
             EXPECT_NEAR(s.iq_x, 0.92852, kFactor);
         }},
        {"drained with φ 0: the φ > 0 factors enter as they were",
         {.fi = 0}, {},
         [](const DesignState &s) {
             // Under the drained form with φ 0, the φ > 0 factors are not written, so their kept
             // values enter the q term.
             for (double v : {s.sq, s.sg, s.iq_x, s.ig_x, s.bq, s.bg})
                 EXPECT_EQ(v, kStale);
             // c Nc sc ic bc + q Nq sq iq bq, ic_x = 0.5 + 0.5·√(1 − 50/60)
             const double icx = 0.5 + 0.5 * std::sqrt(1.0 - 50.0 / 60.0);
             // ic_x = 0.5 + 0.5 √(1 − H/(A'c)), with H 50 and A'c = 6 · 10 = 60, which gives about
             // 0.70412.
             EXPECT_NEAR(s.ic_x, icx, 1e-12);
             // The q term is 20 · Nq 1 · 7 · 7 · 7 from the kept sq, iq and bq, and the c term
             // uses sc = 1 + 0.2 · 2/3.
             EXPECT_NEAR(s.qlim_x, 10 * 5.14 * (1 + 0.2 * 2 / 3) * icx + 20 * 7 * 7 * 7, 1e-9);
         }},
        {"negative φ: no shape, inclination or base factor", {.fi = -5}, {},
         [](const DesignState &s) {
             // A negative φ matches neither the φ > 0 nor the φ 0 branch, so no shape, inclination
             // or base factor is written, while mB is still computed.
             for (double v : {s.sq, s.sg, s.sc, s.iq_x, s.ig_x, s.ic_x, s.bq, s.bg, s.bc})
                 EXPECT_EQ(v, kStale);
             EXPECT_NEAR(s.mB, 1.6, 1e-12);
         }},
        {"φ 0 with H at A'c: ic_x not assigned", {.fi = 0, .c = 10, .Fx = 60}, undrained(),
         [](const DesignState &s) {
             // H 60 equals A'c = 6 · 10, so ic_x keeps 7, while ic_y and the row's ic both come
             // out as 1.
             EXPECT_EQ(s.ic_x, kStale);
             EXPECT_EQ(s.ic_y, 1.0);
             EXPECT_EQ(s.ic, 1.0);
         }},
        {"SLV, category outside A to E: beta_s kept", {.tipo = "SLV"},
         seismic("drenata", "F", "0.01", "0.15"),
         [](const DesignState &s) {
             // An unknown category writes no beta_s, so kh = kept 7 · agmax 0.01 = 0.07.
             EXPECT_EQ(s.beta_s, kStale);
             EXPECT_NEAR(s.kh, 0.07, 1e-12);
         }},
        {"SLV, ag above 0.4: beta_s kept", {.tipo = "SLV"}, seismic("drenata", "A", "0.01", "0.5"),
         [](const DesignState &s) { EXPECT_EQ(s.beta_s, kStale); }},
        {"SLU: the seismic values are not read", {}, seismic("drenata", "A", "x", "y"),
         [](const DesignState &s) {
             // On an SLU row the seismic texts are not read, so even unparseable ones raise
             // nothing and cat_terr and agmax stay as they were.
             EXPECT_EQ(s.cat_terr, kStaleText);
             EXPECT_EQ(s.agmax, kStale);
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        DesignState s;
        prepare(s, c.footing);
        portanza_ec7(s, 1, c.options);
        c.check(s);
    }
}

TEST(PortanzaEc7, SeismicCategoriesAtoE)
{
    struct Case {
        const char *category, *ag;
        double beta_s, q_amm; // agmax 0.3, drained SLV; q_amm by hand [kPa]
    };
    // Expected beta_s: category A gives 0.2, 0.27 and 0.3 at ag 0.1, 0.2 and 0.4; B and E give
    // 0.24; C at 0.3 gives 0.28; D at 0.05 gives 0.2. q_amm falls as kh rises.
    const std::vector<Case> cases = {
        {"A", "0.1", 0.2, 404.98}, {"A", "0.2", 0.27, 400.36}, {"A", "0.4", 0.3, 398.35},
        {"B", "0.15", 0.24, 402.35}, {"C", "0.3", 0.28, 399.70}, {"D", "0.05", 0.2, 404.98},
        {"E", "0.2", 0.24, 402.35},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.category) + " " + c.ag);
        DesignState s;
        prepare(s, {.tipo = "SLV"});
        portanza_ec7(s, 1, seismic("drenata", c.category, "0.3", c.ag));
        EXPECT_EQ(s.autore_formula,
                  "R/A'= c'Nc bc sc ic zc + q'Nq bq sq iq zq + 0,5 γ'B'Nγ bγ sγ iγ zγ");
        EXPECT_EQ(s.cat_terr, c.category);
        EXPECT_EQ(s.beta_s, c.beta_s);
        // kh = beta_s · agmax, e.g. 0.27 · 0.3 = 0.081 for category A at ag 0.2.
        EXPECT_NEAR(s.kh, c.beta_s * 0.3, 1e-12);
        EXPECT_NEAR(s.q_amm[1], c.q_amm, kPressure);
    }
}

TEST(PortanzaEc7, BadSeismicTextEndsAfterTheFactors)
{
    struct Case {
        const char *agmax, *ag, *message;
        // The expected agmax after the error is kStale when agmax itself fails, and 0.3 when ag
        // fails, which shows that agmax is parsed and stored first.
        double agmaxAfter; // kStale when not reached
    };
    const std::vector<Case> cases = {
        {"abc", "0.1", "\"abc\" is an invalid float", kStale},
        {"0.3", "0,1", "\"0,1\" is an invalid float", 0.3},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message);
        DesignState s;
        prepare(s, {.tipo = "SLV"});
        try {
            // The checks after the try block run whether or not the error was raised, and they
            // test what was written before it.
            portanza_ec7(s, 1, seismic("drenata", "B", c.agmax, c.ag));
            ADD_FAILURE() << "no error";
        } catch (const platform::ConversionError &e) {
            EXPECT_STREQ(e.what(), c.message);
        }
        // the formula text and the factors before the seismic step are in place
        EXPECT_EQ(s.autore_formula,
                  "R/A'= c'Nc bc sc ic zc + q'Nq bq sq iq zq + 0,5 γ'B'Nγ bγ sγ iγ zγ");
        EXPECT_NEAR(s.sq, 1.33333, kFactor);
        EXPECT_NEAR(s.ic, 0.92441, kFactor);
        EXPECT_EQ(s.bc, 1.0);
        // cat_terr is written before either number is parsed.
        EXPECT_EQ(s.cat_terr, "B");
        EXPECT_EQ(s.agmax, c.agmaxAfter);
        // ag is not stored when its own text fails, and qlim_x and q_amm[1] keep 7 because the
        // resistance comes after the seismic step.
        EXPECT_EQ(s.ag, kStale);
        EXPECT_EQ(s.qlim_x, kStale);
        EXPECT_EQ(s.q_amm[1], kStale);
    }
}

TEST(PortanzaEc7, NoFiniteResultRaisesInsteadOfStoring)
{
    struct Case {
        const char *name;
        Footing footing;
        BearingOptions options;
        double gammar = 2.3;
    };
    // D = V + A'c cot φ = 1000 + 60 · 1.73205 = 1103.92 kN, so H 1200 makes the inclination base
    // negative; φ 0 under SLV divides kh by tan 0; γR 0 makes q_amm a division by zero.
    const std::vector<Case> cases = {
        // 1 − H/D < 0 with D = V + A'c cot φ = 1103.9 kN
        {"horizontal load above V + A'c cot φ", {.Fx = 1200}, {}},
        {"drained φ 0 under SLV: kh / tan 0", {.fi = 0, .tipo = "SLV"},
         seismic("drenata", "B", "0.3", "0.15")},
        {"no partial factor", {}, {}, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        DesignState s;
        prepare(s, c.footing);
        // Set after prepare, which writes 2.3 into gammar.
        s.gammar = c.gammar;
        EXPECT_THROW(portanza_ec7(s, 1, c.options), platform::FloatError);
        // A FloatError leaves q_amm[1] at its previous value instead of storing an infinite or NaN
        // result.
        EXPECT_EQ(s.q_amm[1], kStale);
    }
}

} // namespace
