#include "shallow/bearing_factors.h"

#include "platform/core/errors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace shallow;

namespace {

constexpr double kKept = -99.0; // a factor the case must not touch

struct FactorCase {
    double fi;
    const char *method;
    double Nq, Nc, Ng; // textbook values (Vesic, Hansen, EC7 tables), kKept when unchanged
};

// Tolerance 1e-3: the tables are printed to three decimals.
TEST(BearingFactors, MatchTheTextbookTablesByMethod)
{
    const std::vector<FactorCase> cases = {
        {20, "EC7", 6.399, 14.835, 3.930},
        {20, "HANSEN", 6.399, 14.835, 2.948},
        {20, "VESIC", 6.399, 14.835, 5.386},
        {20, "BRINCH HANSEN", 6.399, 14.835, 5.386},
        {30, "EC7", 18.401, 30.140, 20.093},
        {30, "HANSEN", 18.401, 30.140, 15.070},
        {30, "VESIC", 18.401, 30.140, 22.402},
        {30, "BRINCH HANSEN", 18.401, 30.140, 22.402},
        {35, "EC7", 33.296, 46.124, 45.228},
        {35, "HANSEN", 33.296, 46.124, 33.921},
        {35, "VESIC", 33.296, 46.124, 48.029},
        // a text that names no method sets Nq and Nc but keeps Nγ
        {30, "MEYERHOF", 18.401, 30.140, kKept},
        {30, "hansen", 18.401, 30.140, kKept},
        {30, "", 18.401, 30.140, kKept},
        // φ = 0: the undrained values whatever the method
        {0, "EC7", 1, 5.14, 0},
        {0, "HANSEN", 1, 5.14, 0},
        {0, "MEYERHOF", 1, 5.14, 0},
        // a negative angle sets none of them
        {-5, "EC7", kKept, kKept, kKept},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.fi) + " " + c.method);
        DesignState s;
        s.fi_terr = c.fi;
        s.autore = c.method;
        s.Nq = s.Nc = s.Ng = kKept;
        setBearingFactors(s);
        EXPECT_NEAR(s.Nq, c.Nq, 1e-3);
        EXPECT_NEAR(s.Nc, c.Nc, 1e-3);
        EXPECT_NEAR(s.Ng, c.Ng, 1e-3);
    }
}

TEST(BearingFactors, AnAngleWithoutFiniteFactorsStoresNothing)
{
    DesignState s;
    s.fi_terr = 90; // tan 90° is huge, e^(π tan φ) overflows
    s.autore = "EC7";
    s.Nq = s.Nc = s.Ng = kKept;
    EXPECT_THROW(setBearingFactors(s), platform::FloatError);
    EXPECT_EQ(s.Nq, kKept);
    EXPECT_EQ(s.Nc, kKept);
    EXPECT_EQ(s.Ng, kKept);
}

TEST(BearingFactors, UndrainedAnalysisRunsWithZeroAngleAndItsFactors)
{
    struct Case {
        const char *drenata;
        double angle;      // the angle the routine computes with
        double Nq, Nc, Ng; // stored afterwards
    };
    // φ = 30° typed, the run's factors by EC7 already in place
    const std::vector<Case> cases = {
        {"non drenata", 0, 1, 5.14, 0},
        {"drenata", 30, 18.401, 30.140, 20.093},
        {"", 30, 18.401, 30.140, 20.093},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.drenata);
        DesignState s;
        s.fi_terr = 30;
        s.autore = "EC7";
        setBearingFactors(s);
        EXPECT_EQ(bearingFrictionAngle(s, c.drenata), c.angle);
        EXPECT_EQ(s.fi_terr, 30); // the input is never rewritten
        EXPECT_NEAR(s.Nq, c.Nq, 1e-3);
        EXPECT_NEAR(s.Nc, c.Nc, 1e-3);
        EXPECT_NEAR(s.Ng, c.Ng, 1e-3);
    }
}

} // namespace
