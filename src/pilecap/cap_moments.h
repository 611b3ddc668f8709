#pragma once

#include "design/design_state.h"

// Distributed bottom reinforcement of the cap by plain bending.
namespace pilecap {

// The larger moment of the pile forces on either side of each axis through
// the column [kNm], from the pile table (rows 1-3: force, x, y; piles 1..n).
void momenti_plinto(const Tmatrice &tab, int n, double &My, double &Mx);

// Steel areas [mm²] for the moments M1, M2 [kNm] on widths b1, b2 [m] of a
// slab s [m] thick, with the cover and characteristic strengths of the state.
// As1 is stored before As2 is computed. A moment beyond the section's reach
// or a nil effective depth throws platform::FloatError; the run keeps a
// thickness not above the cover away with controlla_spessore (ties.h).
void armatura_flessione(const DesignState &st, double M1, double M2, double b1, double b2,
                        double s, double &As1, double &As2);

// The cap's extents along x and y [m] (every element of the outline counts,
// element 0 included).
void larghezze_calcolo(const DesignState &st, double &larg_x, double &larg_y);

} // namespace pilecap
