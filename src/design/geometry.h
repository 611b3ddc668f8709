#pragma once

#include <vector>

struct DesignState;

// Section properties of a closed polygon, vertices at indices 1..n of x and y
// (index 0 is ignored; the edge from vertex n back to vertex 1 is always
// taken, so repeating vertex 1 at the end changes nothing). The sums are about
// the origin: A area, Sx = ∫y dA, Sy = ∫x dA, Ix = ∫y² dA, Iy = ∫x² dA,
// Ixy = ∫xy dA. A is positive for clockwise vertices (x right, y up) and the
// moments carry the sign of A. Fewer than three vertices, or x and y of
// different lengths, give six zeros.
void proprieta_poligono(const std::vector<double> &x, const std::vector<double> &y, double &A,
                        double &Sx, double &Sy, double &Ix, double &Iy, double &Ixy);

// Rectangular column outlines, vertices 1..5 counterclockwise from the
// corner (+x, -y), vertex 5 repeating vertex 1:
//   pilastro  from bx,  by,  ex_coll,  ey_coll
//   pilastro2 from bx2, by2, ex_coll2, ey_coll2 (and so on for 3 and 4).
void contorno_pilastro1(DesignState &state);
void contorno_pilastro2(DesignState &state);
void contorno_pilastro3(DesignState &state);
void contorno_pilastro4(DesignState &state);

// The shallow-footing slab, Lx by Ly centred on the origin, into suola.x and
// suola.y: vertices 1..5 clockwise from (Lx/2, -Ly/2), vertex 5 repeating
// vertex 1, so its area comes out positive. suola.n is left alone.
void contorno_suola_rett(DesignState &state, double Lx, double Ly);
