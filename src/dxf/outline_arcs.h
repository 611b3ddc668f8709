#pragma once

#include "dxf/read_dxf.h"

#include <cstddef>
#include <vector>

// The cap's outline as CAD draws it from a polyline's vertices: a point drawn
// twice is one corner, and a side with a bulge is an arc, which the run's
// straight-sided outline follows within a millimetre.
namespace dxf {

// How far the straight sides that follow an arc may stray from it [m].
inline constexpr double kFrecciaMassima = 0.001;

// A corner the user drew, and the side from it to the next corner.
struct VerticeDisegnato {
    double x = 0;
    double y = 0;
    double bulge = 0; // 0: a straight side
    int riga = 0;     // line of its VERTEX keyword
};

// The corners of a polyline in file order. A vertex where the one before it
// is, and a last vertex where the first is, add no corner: the side between
// them has no length, and the bulge that counts is that of the side that
// has. An open polyline's last vertex starts no arc: the import closes it
// with a straight side.
std::vector<VerticeDisegnato> vertici_distinti(const TPoligonoSingolo &vertici, bool chiusa);

// A point of the outline as it comes in, and the side of the corners it lies
// on: from corner `lato` to the next.
struct PuntoContorno {
    double x = 0;
    double y = 0;
    std::size_t lato = 0;
};

// The outline through the corners, closed from the last back to the first:
// each corner, then along an arc as many points as keep every straight piece
// within kFrecciaMassima of it. False, and `punti` empty, when that takes
// more than `massimo` points; the count is known before any point is made.
bool contorno_con_archi(const std::vector<VerticeDisegnato> &vertici, std::size_t massimo,
                        std::vector<PuntoContorno> &punti);

} // namespace dxf
