#pragma once

#include <string>
#include <string_view>
#include <vector>

// A block of text as a spreadsheet puts it on the clipboard: lines of
// TAB-separated fields.
namespace platform {

struct TextBlock {
    std::vector<std::vector<std::string>> lines; // every line has at least one field
    int width = 0;                               // the largest field count of any line
};

// Lines end at CR LF, LF or CR; a line break at the very end adds no empty
// line, so "" has no line and "\n" one empty line. A line with k TABs has
// k + 1 fields, empty ones included.
TextBlock splitTextBlock(std::string_view text);

} // namespace platform
