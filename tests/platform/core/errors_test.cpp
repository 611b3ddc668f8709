#include "platform/core/errors.h"
#include "platform/core/numbers.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace {

using platform::kQuotedLength;
using platform::quotedText;

// Exactly kQuotedLength characters, the longest text that is quoted whole.
const std::string sixty(kQuotedLength, 'x');

TEST(Quoted, KeepsShortTextsAndCutsLongOnesAfterTheirFirstCharacters)
{
    struct Case {
        std::string text;
        std::string expected;
    };
    // For example, kQuotedLength - 1 letters and then two accented ones make kQuotedLength + 1
    // characters: the first accent is kept as the last character and the second gives way to the
    // ellipsis.
    const Case cases[] = {
        {"", "\"\""},
        {"1,5", "\"1,5\""},
        {sixty, "\"" + sixty + "\""},
        {sixty + "y", "\"" + sixty + "…\""},
        // Accented letters count as one character each and are never split.
        {std::string(kQuotedLength - 1, 'x') + "àè", "\"" + std::string(kQuotedLength - 1, 'x') + "à…\""},
        {std::string(kQuotedLength, 'x') + "à", "\"" + sixty + "…\""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(quotedText(c.text), c.expected) << c.text;

    std::string accents;
    for (std::size_t i = 0; i < kQuotedLength + 5; ++i)
        accents += "é";
    const std::string q = quotedText(accents);
    // Each é is two UTF-8 bytes, so the first kQuotedLength characters are the first 2 *
    // kQuotedLength bytes.
    EXPECT_EQ(q, "\"" + accents.substr(0, 2 * kQuotedLength) + "…\"");
}

TEST(Quoted, AConversionErrorOfADamagedValueIsShortAndQuick)
{
    // 20 MiB of letters: quoting all of it would give a message of that size.
    const std::string damaged(20 * 1024 * 1024, 'x');
    const auto start = std::chrono::steady_clock::now();
    for (auto convert : {+[](const std::string &t) { platform::toDouble(t); },
                         +[](const std::string &t) { platform::toInt(t); }}) {
        try {
            convert(damaged);
            FAIL() << "a text of letters was taken as a number";
        } catch (const platform::ConversionError &e) {
            EXPECT_LT(std::string(e.what()).size(), 100u);
            EXPECT_EQ(std::string(e.what()).substr(0, kQuotedLength + 1), "\"" + sixty);
        }
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    // Short texts keep the message they always had.
    EXPECT_THROW(
        {
            try {
                platform::toDouble("abc");
            } catch (const platform::ConversionError &e) {
                EXPECT_STREQ(e.what(), "\"abc\" is an invalid float");
                throw;
            }
        },
        platform::ConversionError);
}

} // namespace
