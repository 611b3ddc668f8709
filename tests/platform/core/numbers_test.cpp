#include "platform/core/numbers.h"

#include "platform/core/errors.h"
#include "platform/core/fperror.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

using namespace platform;

namespace {

// One parse case: the text, whether it must be accepted, and the value expected when it is.
struct FloatParse {
    std::string text;
    bool valid;
    double value;
};

TEST(NumbersParse, FloatTextsAcceptedAndRefused)
{
    // Accepted: blanks around the number, a sign, a missing integer or fraction part and an
    // exponent. Refused: thousands characters, hexadecimal, named infinities and NaN, and any
    // value that overflows or underflows a double.
    const std::vector<FloatParse> cases = {
        {"1.5", true, 1.5},
        {"  1.5  ", true, 1.5},
        {"\t-2\t", true, -2},
        {"+3.25", true, 3.25},
        {"1.", true, 1},
        {".5", true, 0.5},
        {"007", true, 7},
        {"1e3", true, 1000},
        {"2.5E-2", true, 0.025},
        {"-1.5e+2", true, -150},
        {"1.7976931348623157e308", true, DBL_MAX},
        {"", false, 0},
        {"   ", false, 0},
        {"abc", false, 0},
        {" 1,5 ", false, 0}, // the thousands character is not a decimal separator
        {"1,000.5", false, 0},
        {"1 000", false, 0},
        {"1.2.3", false, 0},
        {"-", false, 0},
        {".", false, 0},
        {"--1", false, 0},
        {"+-1", false, 0},
        {"1e", false, 0},
        {"1e+", false, 0},
        {"e5", false, 0},
        {"1.5x", false, 0},
        {"0x10", false, 0},
        {"inf", false, 0},
        {"-Infinity", false, 0},
        {"nan", false, 0},
        {"1e400", false, 0},  // beyond the largest double
        {"-1e400", false, 0},
        {"1e-400", false, 0}, // below the smallest double
    };
    for (const auto &c : cases) {
        SCOPED_TRACE("text: [" + c.text + "]");
        // -99 is never an expected result, so a refused text that still wrote to value shows up
        // below.
        double value = -99;
        EXPECT_EQ(tryToDouble(c.text, value), c.valid);
        if (c.valid) {
            EXPECT_EQ(value, c.value);
            EXPECT_EQ(toDouble(c.text), c.value);
        } else {
            EXPECT_EQ(value, -99) << "a refused text must leave the value alone";
            try {
                toDouble(c.text);
                ADD_FAILURE() << "no error";
            } catch (const ConversionError &e) {
                // The message quotes the text exactly as given, blanks included.
                EXPECT_EQ(std::string(e.what()), "\"" + c.text + "\" is an invalid float");
            }
        }
    }
}

struct IntParse {
    std::string text;
    bool valid;
    int value;
};

TEST(NumbersParse, IntegerTextsAcceptedAndRefused)
{
    // A $ prefix reads hexadecimal as 32 bits: $FFFFFFFF wraps to -1, while $100000000 needs a
    // 33rd bit and is refused. Decimal texts must fit in an int.
    const std::vector<IntParse> cases = {
        {"42", true, 42},
        {"  -7 ", true, -7},
        {"+5", true, 5},
        {"0", true, 0},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, -2147483647 - 1},
        {"$FF", true, 255},
        {"$7fffffff", true, 2147483647},
        {"$FFFFFFFF", true, -1},
        {"-$10", true, -16},
        {"1.5", false, 0},
        {"", false, 0},
        {"-", false, 0},
        {"$", false, 0},
        {"$G1", false, 0},
        {"$100000000", false, 0},
        {"2147483648", false, 0},
        {"-2147483649", false, 0},
        {"99999999999999999999", false, 0},
        {"1e3", false, 0},
        {"12a", false, 0},
        {"1 2", false, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE("text: [" + c.text + "]");
        int value = -99;
        EXPECT_EQ(tryToInt(c.text, value), c.valid);
        if (c.valid) {
            EXPECT_EQ(value, c.value);
            EXPECT_EQ(toInt(c.text), c.value);
        } else {
            EXPECT_EQ(value, -99);
            try {
                toInt(c.text);
                ADD_FAILURE() << "no error";
            } catch (const ConversionError &e) {
                EXPECT_EQ(std::string(e.what()), "\"" + c.text + "\" is an invalid integer");
            }
        }
    }
}

struct Fixed {
    double value;
    int decimals;
    std::string expected;
};

TEST(NumbersFormat, FixedRoundsExactHalvesAwayFromZero)
{
    // formatFixed rounds the stored binary value half away from zero. 0.125 is exact and gives
    // 0.13, but 2.675 is stored a little below 2.675 and gives 2.67. A result that rounds to zero
    // prints with no minus sign, and one whose integer part needs more than 15 digits switches to
    // the exponent form of formatGeneral.
    const std::vector<Fixed> cases = {
        // exact binary halves
        {0.125, 2, "0.13"},
        {0.375, 2, "0.38"},
        {-0.125, 2, "-0.13"},
        {-0.375, 2, "-0.38"},
        {2.5, 0, "3"},
        {-2.5, 0, "-3"},
        {0.5, 0, "1"},
        {1.5, 0, "2"},
        {0.25, 1, "0.3"},
        {0.0625, 3, "0.063"},
        {-0.0625, 3, "-0.063"},
        {999.5, 0, "1000"},
        {999999999999999.5, 1, "999999999999999.5"},
        // stored just below the half: rounds down
        {1.005, 2, "1.00"},
        {2.675, 2, "2.67"},
        {9.995, 2, "9.99"},
        {1.0005, 3, "1.000"},
        {0.045, 2, "0.04"},
        // stored just above the half: rounds up
        {-0.005, 2, "-0.01"},
        {-0.05, 1, "-0.1"},
        // ordinary values, carries and zero
        {123.456, 1, "123.5"},
        {1234567.891, 2, "1234567.89"},
        {9.9999, 2, "10.00"},
        {-9.9999, 3, "-10.000"},
        {7, 0, "7"},
        {7, 3, "7.000"},
        {0, 2, "0.00"},
        {-0.0, 2, "0.00"},
        {-0.001, 2, "0.00"},
        {-0.004999, 2, "0.00"},
        {-0.4, 0, "0"},
        {1e-300, 2, "0.00"},
        // integer part within and beyond 15 digits
        {999999999999999.0, 0, "999999999999999"},
        {-123456789012345.0, 2, "-123456789012345.00"},
        {999999999999999.5, 0, "1E15"}, // the rounding adds a sixteenth digit
        {1e15, 2, "1E15"},
        {-2.5e15, 2, "-2.5E15"},
        {123456789012345678.0, 2, "1.23456789012346E17"},
        {DBL_MAX, 2, "1.79769313486232E308"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(formatFixed(c.value, c.decimals), c.expected);
    }
}

TEST(NumbersFormat, PatternsMatchFixedAndUnknownPatternsThrow)
{
    // Only the patterns 0, 0.0, 0.00 and 0.000 are accepted, each giving the same result as
    // formatFixed with that many decimals; any other pattern throws Error.
    const std::vector<std::pair<std::string, Fixed>> cases = {
        {"0", {2.5, 0, "3"}},
        {"0", {-0.5, 0, "-1"}},
        {"0.0", {-0.05, 1, "-0.1"}},
        {"0.0", {-0.04, 1, "0.0"}},
        {"0.00", {0.125, 2, "0.13"}},
        {"0.00", {1.005, 2, "1.00"}},
        {"0.000", {1.0005, 3, "1.000"}},
        {"0.000", {-0.0625, 3, "-0.063"}},
    };
    for (const auto &[pattern, c] : cases) {
        SCOPED_TRACE(pattern + " -> " + c.expected);
        EXPECT_EQ(formatPattern(pattern, c.value), c.expected);
    }
    for (const std::string pattern : {"", "0.0000", "#.##", "0,00", "00"}) {
        SCOPED_TRACE(pattern);
        EXPECT_THROW(formatPattern(pattern, 1.0), Error);
    }
}

TEST(NumbersFormat, GeneralUsesFifteenDigitsAndExponentOutsidePlainRange)
{
    // formatGeneral keeps 15 significant digits and drops trailing zeros. It writes an exponent
    // with no plus sign or leading zeros for magnitudes of 1E15 and above or 1.5E-6 and below, and
    // decides after rounding: 9.99999999999999999e-6 rounds to 0.00001 and so stays plain.
    const std::vector<std::pair<double, std::string>> cases = {
        {0.0, "0"},
        {-0.0, "0"},
        {1.25, "1.25"},
        {-0.6, "-0.6"},
        {0.1, "0.1"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3.0, "0.333333333333333"},
        {2.0 / 3.0, "0.666666666666667"},
        {-2.0 / 3.0, "-0.666666666666667"},
        {100, "100"},
        {1234567.125, "1234567.125"},
        {0.00001, "0.00001"},
        {0.0000123, "0.0000123"},
        {999999999999999.0, "999999999999999"},
        {123456789012344.5, "123456789012345"}, // exact half at the 16th digit
        {999999999999999.5, "1E15"},
        {1e15, "1E15"},
        {-2.5e15, "-2.5E15"},
        {1e20, "1E20"},
        {12345678901234450.0, "1.23456789012345E16"}, // exact half, whole number
        {1.5e-6, "1.5E-6"},
        {2e-7, "2E-7"},
        {9.99999999999999999e-6, "0.00001"},
        {DBL_MAX, "1.79769313486232E308"},
        {-DBL_MIN, "-2.2250738585072E-308"},
        {4.9406564584124654e-324, "4.94065645841247E-324"},
    };
    for (const auto &[value, expected] : cases) {
        SCOPED_TRACE(expected);
        EXPECT_EQ(formatGeneral(value), expected);
    }
}

TEST(NumbersFormat, Integers)
{
    EXPECT_EQ(formatInt(0), "0");
    EXPECT_EQ(formatInt(-42), "-42");
    // A double cannot hold this value exactly, so the result shows that the integer is written
    // without passing through a double.
    EXPECT_EQ(formatInt(9007199254740993LL), "9007199254740993");
}

// A comma as decimal separator, as under an Italian locale.
class CommaSeparator : public ::testing::Test {
protected:
    // The first argument is the decimal separator and the second the thousands one; TearDown puts
    // back '.' and ',' so that later tests see the usual settings.
    void SetUp() override { setFormatSettings(',', '.'); }
    void TearDown() override { setFormatSettings('.', ','); }
};

TEST_F(CommaSeparator, ParsingFollowsTheSeparatorInForce)
{
    EXPECT_EQ(toDouble("1,5"), 1.5);
    EXPECT_EQ(toDouble(" -0,25e1 "), -2.5);
    EXPECT_EQ(toInt("12"), 12);
    double value = 0;
    // With a comma in force the point is refused, and so is a thousands character inside a number.
    EXPECT_FALSE(tryToDouble("1.5", value));
    EXPECT_FALSE(tryToDouble("1.000,5", value));
    try {
        toDouble("1.5");
        ADD_FAILURE() << "no error";
    } catch (const ConversionError &e) {
        EXPECT_EQ(std::string(e.what()), "\"1.5\" is an invalid float");
    }
}

TEST_F(CommaSeparator, FormattingWritesTheSeparatorInForce)
{
    EXPECT_EQ(formatFixed(1.5, 2), "1,50");
    EXPECT_EQ(formatFixed(-0.125, 2), "-0,13");
    EXPECT_EQ(formatFixed(1234567.0, 1), "1234567,0"); // no thousands separator
    EXPECT_EQ(formatPattern("0.00", 2.675), "2,67");
    EXPECT_EQ(formatGeneral(0.25), "0,25");
    EXPECT_EQ(formatGeneral(-1.5e-6), "-1,5E-6");
    // The exponent form also uses the separator in force.
    EXPECT_EQ(formatFixed(2.5e15, 2), "2,5E15");
}

// A file format that fixes its separator reads and writes it whatever the
// one in force.
TEST_F(CommaSeparator, AGivenSeparatorOverridesTheOneInForce)
{
    double value = 0;
    // The third argument sets the decimal separator for this call only.
    EXPECT_TRUE(tryToDouble(" -1.25E+001 ", value, '.'));
    EXPECT_EQ(value, -12.5);
    EXPECT_FALSE(tryToDouble("1,5", value, '.'));
    EXPECT_EQ(formatGeneral(-0.6, '.'), "-0.6");
    EXPECT_EQ(formatGeneral(1.5e-6, '.'), "1.5E-6");
    EXPECT_EQ(formatGeneral(0.25), "0,25"); // the setting itself is untouched
}

TEST(NumbersFlags, ConversionsRaiseNoFloatingPointFlag)
{
    // A conversion inside a checked computation must not look like its error.
    FloatScope scope;
    double value = 0;
    // A parse that overflows or underflows is refused without leaving a flag, while a subnormal
    // result such as 4e-320 is accepted.
    EXPECT_FALSE(tryToDouble("1e400", value));
    EXPECT_FALSE(tryToDouble("1e-400", value));
    EXPECT_EQ(toDouble("4e-320"), 4e-320);
    formatFixed(DBL_MAX, 2);
    // Even 400 decimals of a tiny value must leave no flag that checkFloatFlags reports.
    formatFixed(1e-300, 400);
    formatGeneral(4.9406564584124654e-324);
    formatGeneral(1.0 / 3.0);
    EXPECT_NO_THROW(checkFloatFlags());
}

} // namespace
