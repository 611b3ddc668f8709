#pragma once

#include "design/design_state.h"

#include <functional>
#include <string>
#include <vector>

// Pile layouts and cap outlines, built unrotated about the column axis.
namespace pilecap {

// A drawn cap gets one result column per pile: two hundred is far more than a
// cap under one column holds, and keeps the table's size bounded; likewise
// ten thousand outline vertices for any outline drawn by hand.
inline constexpr int kMaxPaliCustom = 200;
inline constexpr int kMaxVerticiCustom = 10000;

// The layout names in the order of the layout box: "2" … "16", "custom".
const std::vector<std::string> &nomi_layout();
bool layout_noto(const std::string &name);

// The custom layout as typed: counts and cells of the pile table (x, y,
// Dpalo in columns 1-3) and of the outline table (x, y in columns 1-2).
// The cell readers throw platform::GridError outside their grid.
struct CustomGrids {
    std::string pileCount;
    std::function<std::string(int col, int row)> pileCell;
    std::string vertexCount;
    std::function<std::string(int col, int row)> vertexCell;
};

// pali := the piles of `layout` with spacing i_pali [m]. For a built-in
// layout pali.diam is left as it was. Throws std::invalid_argument for a name
// that is not a layout and for a custom layout without piles, before pali is
// touched; a count that is not a whole number from 0 up throws
// platform::ConversionError, likewise before. A bad cell stops the reading at
// its row (ConversionError, or the reader's GridError).
void disposizione_pali(DesignState &s, const std::string &layout, double i_pali,
                       const CustomGrids &custom);
// suola := the cap outline of `layout` (closed by a repeated first vertex)
// and its count: stored vertices for a built-in layout, distinct ones for
// "custom". The custom outline is stored clockwise whichever way it was drawn
// (row 1 first, the others reversed if needed), so its area comes out
// positive. Throws as disposizione_pali does, and std::invalid_argument for a
// custom outline of fewer than three vertices.
void contorno_suola_pali(DesignState &s, const std::string &layout, double i_pali,
                         double fi_palo, double ric_palo, const CustomGrids &custom);

} // namespace pilecap
