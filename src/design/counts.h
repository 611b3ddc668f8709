#pragma once

#include <string>

// A count typed into a field (combinations, layers, vertices, piles): a whole
// number from 0 up. Anything else ends the command with a conversion error
// that names the text, before any table or array is touched.
int parseCount(const std::string &text);
