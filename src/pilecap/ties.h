#pragma once

#include "main/core/design_state.h"

#include <string>
#include <vector>

// Strut-and-tie and node checks of a reported row.
namespace pilecap {

struct MostLoadedPile {
    int index = 1;
    double R = 0, x = 0, y = 0;
};

// The pile with the largest force in reaz_pali (the lower number on equal
// forces); for the custom layout fipalomin := its diameter.
MostLoadedPile palo_piu_caricato(DesignState &s, bool custom);

// The layout blocks (1 to 14, in their fixed order) whose test holds for the
// layout name and the pile count.
std::vector<int> blocchi_layout(const std::string &layout, int nPali);
// Whether block `block` computes a tie (Trad; T1 too for block 2).
bool blocco_con_tirante(int block);
// The pile diameter a block uses: fipalomin for block 14, fi_palo otherwise.
double diametro_blocco(const DesignState &s, int block);

// Which node-width formulas to evaluate ("formula 1", "formula 2" buttons).
struct NodeFormulas {
    bool formula1 = true;
    bool formula2 = false;
};
// The node widths computed, for the captions of the two buttons.
struct BlockOutcome {
    bool formula1Ran = false;
    double a2Formula1 = 0;
    bool formula2Ran = false;
    double a2Formula2 = 0;
};

// The checks of one block for row g: strut angle, tie and its steel, pile
// node, strut at the column, column node, and the four verdict texts.
BlockOutcome verifica_blocco(DesignState &s, int g, int block, const MostLoadedPile &m, double D,
                             const NodeFormulas &formulas);

} // namespace pilecap
