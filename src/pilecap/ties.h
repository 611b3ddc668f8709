#pragma once

#include "design/design_state.h"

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

// tab_pali := the pile table of the row (rows 1-4: force, x, y and, for the
// custom layout only, diameter; piles 1..n), resized keeping what fits; then
// the most loaded pile as palo_piu_caricato finds it.
MostLoadedPile tabella_pali(DesignState &s, bool custom);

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

// Throws platform::Error, with a message naming row g, when the cap
// thickness s_comb[g] is not greater than the cover coprif: the strut would
// have no height and the effective depth would be nil or negative, and the
// checks would go on with meaningless numbers. The run calls it for every
// reported row before computing any row; verifica_blocco calls it again
// before the strut angle.
void controlla_spessore(const DesignState &s, int g);

// The checks of one block for row g: strut angle, tie and its steel, pile
// node, strut at the column, column node, and the four verdict texts.
// A result that is no finite number throws platform::FloatError, a thickness
// not above the cover the error of controlla_spessore; what was stored before
// either stays. `progress`, when given, is filled as the node widths are
// computed, so a caller that catches a later error can still set the
// captions of the two formula buttons.
BlockOutcome verifica_blocco(DesignState &s, int g, int block, const MostLoadedPile &m, double D,
                             const NodeFormulas &formulas, BlockOutcome *progress = nullptr);

// What the two node-formula buttons and Ed_u/Label18 show after a block.
// `changed` is false when no formula ran: the controls keep what they show.
struct NodeCaptions {
    bool changed = false;
    std::string formula1; // caption of RadioButton4
    std::string formula2; // caption of RadioButton5
    bool uVisible = true; // Ed_u and Label18
};
NodeCaptions didascalie_nodi(const BlockOutcome &outcome);

} // namespace pilecap
