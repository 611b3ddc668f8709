#pragma once

#include "design/design_state.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

// The values a calculation report asks for by name: each answer is a text
// built from the design state of the last run and from the tables of the
// windows, which are read through the small views below.
namespace reports {

// A table of the windows as the values read it: row 0 holds the titles.
// A view whose functions are unset has no cells.
struct Table {
    std::function<int()> rowCount;
    std::function<int()> colCount;
    std::function<std::string(int col, int row)> cell;
};

// The text of a cell, or the empty text when (col, row) lies outside the
// table: a template may ask for a row after its band has run to the end, and
// that must not end the report.
std::string cellText(const Table &table, int col, int row);

// --- pile caps ---

enum class PileCapKeys { Tie, ThreePile, Reinforcement, Custom };

struct PileCapSources {
    Table loadTable;    // StringGrid1
    Table pileTable;    // StringGrid5
    std::string layout; // the text of Cb_num_pali
};

// The names of a key set, in the order they are tried.
const std::vector<std::string> &pileCapKeys(PileCapKeys set);

// When `name` is a key of `set`: `value` := its text, true. Otherwise false,
// with `value` untouched. `h_suola`, `Tx` and `Ty` parse a load-table cell:
// a text that is not a number throws platform::ConversionError, `value`
// untouched.
bool pileCapValue(PileCapKeys set, const std::string &name, const DesignState &s,
                  const PileCapSources &src, std::string &value);

// --- shallow footings and settlements ---

enum class ShallowKeys { Main, Column2, Columns23, Columns234, Settlement };

struct ShallowSources {
    Table loadTable;               // StringGrid6
    std::array<Table, 3> further;  // Form7.StringGrid_pilastro2, 3, 4
    Table layers;                  // StringGrid7
    Table sublayers;               // StringGrid8
    std::string waterTable;        // the text of CB_falda
    bool withoutBearing = false;   // the reported row has no bearing resistance of its own
};

const std::vector<std::string> &shallowKeys(ShallowKeys set);

// As pileCapValue. One key answers nothing although it is in the set:
// `falda_si_no` while the water-table text is neither "presente" nor
// "non presente" (false, `value` untouched). A row without a bearing
// resistance answers "-" for its allowable pressure and safety factor
// (`qultima`, `q_ult`, `eta_rel`), as the load table shows it. A direction
// without a horizontal force (`Fx_`, `Fy_`) answers "-" for its sliding factor
// (`slitta_x`, `slitta_y`), and one without a resultant moment (`Mytot`,
// `Mxtot`) for its overturning factor (`grib_x`, `grib_y`).
bool shallowValue(ShallowKeys set, const std::string &name, const DesignState &s,
                  const ShallowSources &src, std::string &value);

} // namespace reports
