// Splitting clipboard text into lines and TAB-separated fields.
#include "platform/core/textblock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::splitTextBlock;
using Lines = std::vector<std::vector<std::string>>;

namespace {

// One case: a label, the text, the expected lines of fields, and the width, which is the field
// count of the widest line.
struct SplitCase {
    const char *what;
    std::string text;
    Lines lines;
    int width;
};

TEST(TextBlock, SplitsLinesAndFields)
{
    // CR LF, a lone LF and a lone CR each count as one break. A single break at the very end adds
    // no line, but an earlier break before it still makes an empty line. An empty text has no
    // lines and a width of 0.
    const std::vector<SplitCase> cases = {
        {"CR LF", "1\t2\r\n3\t4", {{"1", "2"}, {"3", "4"}}, 2},
        {"LF", "1\t2\n3\t4", {{"1", "2"}, {"3", "4"}}, 2},
        {"CR", "1\t2\r3\t4", {{"1", "2"}, {"3", "4"}}, 2},
        {"mixed breaks", "a\r\nb\nc\rd", {{"a"}, {"b"}, {"c"}, {"d"}}, 1},
        {"LF CR is two breaks", "a\n\rb", {{"a"}, {""}, {"b"}}, 1},
        {"CR CR LF is two breaks", "a\r\r\nb", {{"a"}, {""}, {"b"}}, 1},
        {"final CR LF adds no line", "1\t2\r\n", {{"1", "2"}}, 2},
        {"final CR adds no line", "x\r", {{"x"}}, 1},
        {"two final breaks leave one empty line", "x\n\n", {{"x"}, {""}}, 1},
        {"trailing TAB is one more empty field", "1\t2\t\n3", {{"1", "2", ""}, {"3"}}, 3},
        {"empty line in the middle is one empty field", "1\t2\n\n3\t4",
         {{"1", "2"}, {""}, {"3", "4"}}, 2},
        {"empty fields kept", "\t\t", {{"", "", ""}}, 3},
        {"blanks kept inside fields", " 1 \t a b ", {{" 1 ", " a b "}}, 2},
        {"empty text has no line", "", {}, 0},
        {"only a line break is one empty line", "\n", {{""}}, 1},
        {"only CR LF is one empty line", "\r\n", {{""}}, 1},
        {"widest line decides", "a\na\tb\tc\td\na\tb", {{"a"}, {"a", "b", "c", "d"}, {"a", "b"}}, 4},
        {"UTF-8 bytes pass through", "q\xE2\x82\x90\xE2\x82\x98\xE2\x82\x98\tx",
         {{"q\xE2\x82\x90\xE2\x82\x98\xE2\x82\x98", "x"}}, 2},
    };
    for (const SplitCase &c : cases) {
        SCOPED_TRACE(c.what);
        // Fields are split on TAB only; blanks and bytes outside ASCII stay as they are.
        const platform::TextBlock block = splitTextBlock(c.text);
        EXPECT_EQ(block.lines, c.lines);
        // The width follows the widest line, and shorter lines are not padded to it.
        EXPECT_EQ(block.width, c.width);
    }
}

} // namespace
