/*
 * Tests the range helpers and the count parser. Each Range must accept a value just inside its
 * bound, reject one just outside, reject NaN and render its bound as Italian text, and
 * rangeMessage joins field name, bound and page. parseCount accepts 0 to 100000 and throws
 * ConversionError otherwise.
 */
#include "design/counts.h"
#include "design/ranges.h"
#include "platform/core/errors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(Ranges, BoundsAndTheirTexts)
{
    struct Case {
        Range range;
        double inside, outside;
        const char *text;
    };
    const Case cases[] = {
        {atLeast(0), 0, -1e-9, "≥ 0"},
        {above(0), 1e-9, 0, "> 0"},
        {fromBelow(0, 90), 89.999, 90, "≥ 0 e < 90"},
        {between(0, 100000), 100000, 100001, "≥ 0 e ≤ 100000"},
        {openBetween(0, 250), 249.9, 250, "> 0 e < 250"},
        {openBetween(0, 250), 0.1, 0, "> 0 e < 250"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_TRUE(c.range.contains(c.inside));
        EXPECT_FALSE(c.range.contains(c.outside));
        // NaN fails every comparison, so every range, open or closed, must reject it.
        EXPECT_FALSE(c.range.contains(std::numeric_limits<double>::quiet_NaN()));
        EXPECT_EQ(c.range.text(), c.text);
    }
    EXPECT_EQ(rangeMessage("h riporto [m]", "pagina SUPERFICIALE", atLeast(0)),
              "h riporto [m] deve essere ≥ 0 (pagina SUPERFICIALE)");
}

TEST(Counts, FromZeroToAHundredThousand)
{
    EXPECT_EQ(parseCount("0"), 0);
    EXPECT_EQ(parseCount("100000"), 100000);
    for (const char *text : {"100001", "1000000", "999999999", "-1", "x"})
        EXPECT_THROW(parseCount(text), platform::ConversionError) << text;
    try {
        parseCount("999999999");
    } catch (const platform::ConversionError &e) {
        // The message quotes the rejected text and states the upper limit.
        EXPECT_STREQ(e.what(), "\"999999999\" è troppo grande: al massimo 100000");
    }
}

} // namespace
