/*
 * Checks the floating-point error checks. checked returns a finite value unchanged, and throws
 * FloatError when the value is infinite or NaN or when an exception flag is set. checkFloatFlags
 * throws on a set flag alone, and FloatScope clears the flags on entry. Each error carries a Kind
 * and a fixed message, and the tests open a scope first so that flags raised earlier do not count.
 */
#include "platform/core/fperror.h"

#include "platform/core/errors.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace platform;

namespace {

// Inputs read through volatile, so no operation is folded at compile time.
volatile double zero = 0.0;
volatile double one = 1.0;
volatile double minusOne = -1.0;
volatile double largest = DBL_MAX;
volatile double thousand = 1000.0;

using Kind = FloatError::Kind;

// One row: a computation that raises a flag, and the Kind and message expected when it is checked.
struct Failing {
    const char *name;
    std::function<double()> compute;
    Kind kind;
    const char *message;
};

TEST(FloatChecks, OperationsWithoutFiniteResultThrow)
{
    const std::vector<Failing> cases = {
        {"1/0", [] { return one / zero; }, Kind::DivisionByZero, "Floating point division by zero"},
        {"-1/0", [] { return minusOne / zero; }, Kind::DivisionByZero,
         "Floating point division by zero"},
        {"log(0)", [] { return std::log(zero); }, Kind::DivisionByZero,
         "Floating point division by zero"},
        {"sqrt(-1)", [] { return std::sqrt(minusOne); }, Kind::InvalidOperation,
         "Invalid floating point operation"},
        {"0/0", [] { return zero / zero; }, Kind::InvalidOperation,
         "Invalid floating point operation"},
        {"log(-1)", [] { return std::log(minusOne); }, Kind::InvalidOperation,
         "Invalid floating point operation"},
        {"DBL_MAX*2", [] { return largest * 2.0; }, Kind::Overflow, "Floating point overflow"},
        {"exp(1000)", [] { return std::exp(thousand); }, Kind::Overflow, "Floating point overflow"},
        // finite in the end, but an intermediate had no finite value
        {"1/(1/0)", [] { return one / (one / zero); }, Kind::DivisionByZero,
         "Floating point division by zero"},
        {"max*2-max*2", [] { return largest * 2.0 - largest * 2.0; }, Kind::InvalidOperation,
         "Invalid floating point operation"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A scope for each case clears the flags the previous case left, so each case is judged on
        // its own.
        FloatScope scope;
        try {
            // The 1/(1/0) case shows that a set flag counts even when the value passed is finite.
            checked(c.compute());
            ADD_FAILURE() << "no error";
        } catch (const FloatError &e) {
            EXPECT_EQ(e.kind(), c.kind);
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

TEST(FloatChecks, NonFiniteValuesAreCaughtWithoutFlags)
{
    // A value that arrives already infinite or NaN (flags cleared since).
    const double inf = one / zero;
    const double nan = zero / zero;
    // Once the flags are cleared, only the value itself is left to judge: infinity is reported as
    // Overflow and NaN as InvalidOperation.
    clearFloatFlags();
    try {
        checked(inf);
        ADD_FAILURE() << "no error";
    } catch (const FloatError &e) {
        EXPECT_EQ(e.kind(), Kind::Overflow);
    }
    try {
        checked(nan);
        ADD_FAILURE() << "no error";
    } catch (const FloatError &e) {
        EXPECT_EQ(e.kind(), Kind::InvalidOperation);
    }
}

TEST(FloatChecks, FiniteResultsPass)
{
    FloatScope scope;
    EXPECT_EQ(checked(one / 4.0), 0.25);
    EXPECT_EQ(checked(std::sqrt(zero)), 0.0);
    EXPECT_DOUBLE_EQ(checked(one / 3.0), 1.0 / 3.0); // inexact is no error
    EXPECT_EQ(checked(largest), DBL_MAX);
    EXPECT_NO_THROW(checkFloatFlags());
}

TEST(FloatChecks, ScopeClearsEarlierFlags)
{
    // Three different flags are set together; checkFloatFlags must throw for them, and the test
    // does not fix which Kind it reports.
    volatile double sink = one / zero;
    sink = sink + std::sqrt(minusOne);
    sink = largest * 2.0;
    EXPECT_THROW(checkFloatFlags(), FloatError);

    // The division flag is set again just before the scope, so the clean check inside shows that
    // the scope cleared it.
    sink = one / zero;
    {
        FloatScope scope;
        EXPECT_NO_THROW(checkFloatFlags());
        EXPECT_EQ(checked(one + one), 2.0);
    }
    (void)sink;
}

TEST(FloatChecks, FlagsAloneAreReportedAndClearedOnce)
{
    struct Row {
        const char *name;
        std::function<void()> raise;
        Kind kind;
    };
    // It is volatile and captured by reference, so each raise really performs its operation.
    volatile double sink = 0;
    const std::vector<Row> rows = {
        {"division", [&] { sink = one / zero; }, Kind::DivisionByZero},
        {"invalid", [&] { sink = std::sqrt(minusOne); }, Kind::InvalidOperation},
        {"overflow", [&] { sink = largest * 4.0; }, Kind::Overflow},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        FloatScope scope;
        row.raise();
        try {
            // Only a flag is set here; no value is passed to be checked.
            checkFloatFlags();
            ADD_FAILURE() << "no error";
        } catch (const FloatError &e) {
            EXPECT_EQ(e.kind(), row.kind);
        }
        // The error has been reported: the next check starts clean.
        EXPECT_NO_THROW(checkFloatFlags());
    }
}

} // namespace
