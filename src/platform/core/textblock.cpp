/*
 * Splits text into lines at CR LF, LF or CR, and each line into TAB-separated fields, then sets
 * the block's width to the largest field count of any line.
 */
#include "platform/core/textblock.h"

#include <algorithm>

namespace platform {

namespace {

// A line with no TAB, empty or not, gives one field holding all of it; "a\t" gives "a" and an
// empty field, so there is always at least one field.
std::vector<std::string> splitFields(std::string_view line)
{
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        const size_t tab = line.find('\t', start);
        if (tab == std::string_view::npos) {
            fields.emplace_back(line.substr(start));
            return fields;
        }
        fields.emplace_back(line.substr(start, tab - start));
        start = tab + 1;
    }
}

} // namespace

TextBlock splitTextBlock(std::string_view text)
{
    TextBlock block;
    size_t start = 0;
    // The loop stops once start reaches the end, so for "a\n" start becomes 2, equal to the size,
    // and no empty line follows.
    while (start < text.size()) {
        const size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            block.lines.push_back(splitFields(text.substr(start)));
            break;
        }
        block.lines.push_back(splitFields(text.substr(start, end - start)));
        start = end + 1;
        if (text[end] == '\r' && start < text.size() && text[start] == '\n')
            ++start; // CR LF is one break
    }
    for (const auto &fields : block.lines)
        block.width = std::max(block.width, int(fields.size()));
    return block;
}

} // namespace platform
