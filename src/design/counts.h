#pragma once

#include <string>

// The most combinations, layers, vertices or piles a count field takes: far
// beyond any footing, small enough for tables and arrays to stay bounded.
inline constexpr int kMaxCount = 100000;

// A count typed into a field (combinations, layers, vertices, piles): a whole
// number from 0 up to kMaxCount. Anything else ends the command with a
// conversion error that names the text, before any table or array is touched.
int parseCount(const std::string &text);
