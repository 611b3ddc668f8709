#pragma once

#include "design/design_state.h"

#include <ostream>

// Whole drawings of a footing, from the outlines a design run left. Every
// vertex and pile the drawing reads is checked against its arrays first: what
// is missing throws dxf::GeometryError before anything is written.
namespace dxf {

// The cap outline as one polyline of its distinct vertices (colour 1, "P1"):
// for a fixed layout `suola.n` counts the closing repeat, for "custom" it
// does not. Then one circle per pile on "PALO": radius fi_palo / 2 in colour 2
// for a fixed layout, the pile's own diameter / 2 in colour 3 for "custom".
void disegno_plinto_pali(std::ostream &file_dxf, const suola_dati &suola, const pali_dati &pali,
                         bool custom, double fi_palo);

// The slab (colour 7), the main column (2) and, when given, column 2 (3):
// each a polyline of its four corners and the first again.
void disegno_plinto_superficiale(std::ostream &file_dxf, const suola_dati &suola,
                                 const pilastro_dati &pilastro,
                                 const pilastro_dati *pilastro2);

} // namespace dxf
