/*
 * Tests the seismic part of the bearing calculation. seismicBeta looks up β_s from a table keyed
 * by soil category and design acceleration. seismicFactors reads the category and the two
 * accelerations from text options into DesignState, then sets kh and the z factors. Each case
 * starts from shallow::test::prepare, so kStale shows which fields a call left untouched. The
 * inputs are read in order, so a failure part-way keeps what was read before it.
 */
#include "shallow/seismic.h"

#include "footing_fixture.h"
#include "platform/core/errors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

using namespace shallow;
using shallow::test::kStale;

namespace {

TEST(SeismicBeta, TableByCategoryAndAcceleration)
{
    struct Case {
        const char *category;
        double ag;
        std::optional<double> beta;
    };
    // Band edges are inclusive: for A, ag 0.1 gives 0.2 and 0.4 gives 0.3, while values just above
    // an edge move to the next band or get none. A negative ag falls in the lowest band. The
    // category must match exactly, so lowercase, empty or padded text has no β.
    const std::vector<Case> cases = {
        {"A", 0.0, 0.2},  {"A", 0.1, 0.2},   {"A", 0.1000001, 0.27}, {"A", 0.2, 0.27},
        {"A", 0.3, 0.3},  {"A", 0.4, 0.3},   {"A", 0.4000001, {}},   {"A", -0.1, 0.2},
        {"B", 0.1, 0.2},  {"B", 0.15, 0.24}, {"B", 0.4, 0.28},       {"C", 0.15, 0.24},
        {"D", 0.05, 0.2}, {"D", 0.2, 0.24},  {"E", 0.35, 0.28},      {"E", 0.5, {}},
        {"F", 0.1, {}},   {"a", 0.1, {}},    {"", 0.1, {}},          {"B ", 0.1, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.category) + " " + std::to_string(c.ag));
        EXPECT_EQ(seismicBeta(c.category, c.ag), c.beta);
    }
}

TEST(SeismicFactors, ReductionOfTheDrainedTermsOnly)
{
    struct Case {
        const char *drenata;
        const char *category, *agmax, *ag;
        // kStale marks a field that the call must leave as prepare set it.
        double beta_s, kh, zc, zq; // hand values; kStale where kept
    };
    // φ = 30°: tan φ = 0.57735
    const std::vector<Case> cases = {
        // kh = 0.24·0.3 = 0.072; zq = (1 − 0.072/0.57735)^0.35
        {"drenata", "C", "0.3", "0.15", 0.24, 0.072, 0.97696, 0.954451},
        // kh = 0.3·0.35 = 0.105; zq = (1 − 0.181865)^0.35
        {"drenata", "A", "0.35", "0.4", 0.3, 0.105, 0.9664, 0.932156},
        {"drenata", "B", "0", "0", 0.2, 0, 1, 1},
        // undrained: coefficients but no z factors
        {"non drenata", "C", "0.3", "0.15", 0.24, 0.072, kStale, kStale},
        // no β_s for this category: the previous one makes kh
        {"drenata", "Z", "0.01", "0.15", kStale, 0.07, 0.9776, 0.955771},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.drenata) + " " + c.category);
        DesignState s;
        shallow::test::prepare(s, {});
        BearingOptions o;
        o.CB_drenata = c.drenata;
        o.CB_cat_terr = c.category;
        o.Ed_agmax = c.agmax;
        o.Ed_ag = c.ag;
        // φ is passed in radians. Case C with agmax 0.3: kh = 0.24·0.3 = 0.072 and zq = (1 −
        // 0.072/0.57735)^0.35 = 0.954451. For category Z, β_s keeps its stale value and still
        // multiplies agmax 0.01 to give kh 0.07.
        seismicFactors(s, o, 30 * kDegToRad);
        EXPECT_EQ(s.cat_terr, c.category);
        EXPECT_NEAR(s.beta_s, c.beta_s, 1e-12);
        EXPECT_NEAR(s.kh, c.kh, 1e-12);
        EXPECT_NEAR(s.zc, c.zc, 1e-6);
        EXPECT_NEAR(s.zq, c.zq, 1e-6);
        EXPECT_EQ(s.zg, s.zq);
    }
}

TEST(SeismicFactors, AccelerationBeyondTheSoilsFrictionHasNoFactor)
{
    struct Case {
        double phiDegrees;
        const char *agmax;
    };
    // kh = 0.3·2 = 0.6 > tan 30°; and any kh over tan 0 for a drained φ = 0
    const std::vector<Case> cases = {{30, "2"}, {0, "0.3"}, {0, "0"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.phiDegrees);
        DesignState s;
        shallow::test::prepare(s, {});
        BearingOptions o;
        o.CB_cat_terr = "A";
        o.Ed_agmax = c.agmax;
        o.Ed_ag = "0.3";
        // The call throws when kh exceeds tan φ (0.6 > 0.577), and also at φ = 0 even with kh = 0.
        // zq and zg then stay stale.
        EXPECT_THROW(seismicFactors(s, o, c.phiDegrees * kDegToRad), platform::FloatError);
        EXPECT_EQ(s.zq, kStale);
        EXPECT_EQ(s.zg, kStale);
    }
}

TEST(SeismicFactors, BadTextStopsAfterWhatWasReadBeforeIt)
{
    DesignState s;
    shallow::test::prepare(s, {});
    BearingOptions o;
    o.CB_cat_terr = "D";
    o.Ed_agmax = "0.2";
    o.Ed_ag = "0,1";
    try {
        seismicFactors(s, o, 30 * kDegToRad);
        FAIL() << "no error";
    } catch (const platform::ConversionError &e) {
        // A comma decimal separator is rejected.
        EXPECT_STREQ(e.what(), "\"0,1\" is an invalid float");
    }
    // Category and agmax were stored before ag failed to parse, while ag and kh remain stale.
    EXPECT_EQ(s.cat_terr, "D");
    EXPECT_EQ(s.agmax, 0.2);
    EXPECT_EQ(s.ag, kStale);
    EXPECT_EQ(s.kh, kStale);
}

} // namespace
