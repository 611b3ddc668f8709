#pragma once

// What the pile-cap and shallow-footing values share: a key table maps each
// name of a family to the way its text is built, and a key set is the part of
// that table one report component answers.

#include "reports/report_values.h"

#include "platform/core/numbers.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace reports::detail {

// Whether (col, row) is a cell of the table.
bool hasCell(const Table &table, int col, int row);

// How a key builds its text; no text leaves the request unanswered.
template <typename Sources>
using Answer = std::function<std::optional<std::string>(const DesignState &, const Sources &)>;

template <typename Sources>
using KeyTable = std::unordered_map<std::string, Answer<Sources>>;

using Member = double DesignState::*;

// A number as the reports write it: F(pattern, x × scale) + unit.
struct Shape {
    const char *pattern;
    const char *unit;
    double scale = 1;
};

inline std::string numberText(const Shape &shape, double x)
{
    return platform::formatPattern(shape.pattern, x * shape.scale) + shape.unit;
}

// Keys that show one design result each, all in the same shape.
template <typename Sources>
void addNumbers(KeyTable<Sources> &table, Shape shape,
                std::initializer_list<std::pair<const char *, Member>> keys)
{
    for (const auto &[name, x] : keys)
        table[name] = [shape, x](const DesignState &s, const Sources &) -> std::optional<std::string> {
            return numberText(shape, s.*x);
        };
}

// Keys that pass a text of the design state on unchanged.
template <typename Sources>
void addTexts(KeyTable<Sources> &table,
              std::initializer_list<std::pair<const char *, std::string DesignState::*>> keys)
{
    for (const auto &[name, text] : keys)
        table[name] = [text](const DesignState &s, const Sources &) -> std::optional<std::string> {
            return s.*text;
        };
}

// Keys that pass on the cells of one table row, the row being a cursor of the
// design state; keys[i] reads column firstCol + i.
template <typename Sources>
void addCells(KeyTable<Sources> &table, Table Sources::*grid, int DesignState::*row, int firstCol,
              std::initializer_list<const char *> keys)
{
    int col = firstCol;
    for (const char *name : keys) {
        table[name] = [grid, row, col](const DesignState &s, const Sources &src)
            -> std::optional<std::string> { return cellText(src.*grid, col, s.*row); };
        ++col;
    }
}

// The answers of one key set. Every name must be in the family's table; a
// missing one is a slip in the key lists, caught when the set is first built.
template <typename Sources>
KeyTable<Sources> keySet(const KeyTable<Sources> &family, const std::vector<std::string> &names)
{
    KeyTable<Sources> set;
    for (const std::string &name : names)
        set.emplace(name, family.at(name));
    return set;
}

template <typename Sources>
bool answer(const KeyTable<Sources> &set, const std::string &name, const DesignState &s,
            const Sources &src, std::string &value)
{
    const auto it = set.find(name);
    if (it == set.end())
        return false;
    std::optional<std::string> text = it->second(s, src);
    if (!text)
        return false;
    value = std::move(*text);
    return true;
}

} // namespace reports::detail
