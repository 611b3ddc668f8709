#pragma once

#include "main/core/design_state.h"

#include <functional>
#include <string>
#include <vector>

// Pile layouts and cap outlines, built unrotated about the column axis.
namespace pilecap {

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

// pali := the piles of `layout` with spacing i_pali [m].
void disposizione_pali(DesignState &s, const std::string &layout, double i_pali,
                       const CustomGrids &custom);
// suola := the cap outline of `layout` (closed by a repeated first vertex)
// and its count.
void contorno_suola_pali(DesignState &s, const std::string &layout, double i_pali,
                         double fi_palo, double ric_palo, const CustomGrids &custom);

} // namespace pilecap
