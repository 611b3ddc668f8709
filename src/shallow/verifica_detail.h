#pragma once

// Pieces shared by the section routines; not part of the module's interface.
#include "shallow/verifica.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace shallow {

struct EdgeSums {
    double A = 0;
    double Sx = 0;
    double Sy = 0;
    double Ix = 0;
    double Iy = 0;
    double Ixy = 0;
};

// Vertices that can be read: n, but no more than the arrays hold.
int vertexCount(const poligono_sezione &p);

// Adds the edge integrals of polygons 1..n_poligoni with coordinates taken
// relative to (xr, yr): `first` the area and first moments, `second` the
// second moments.
void addEdgeSums(EdgeSums &s, int n_poligoni, const std::vector<poligono_sezione> &polygons,
                 double xr, double yr, bool first, bool second);

// Bars that can be read: n, but no more than the arrays hold.
template<typename Bars>
int barCount(const Bars &b)
{
    const std::size_t stored = std::min({b.area.size(), b.x.size(), b.y.size(), b.coeff.size()});
    if (b.n < 1 || stored < 2)
        return 0;
    return std::min(b.n, static_cast<int>(stored) - 1);
}

// Calls f(area * weight, x, y) for the bars of the first group, then of the
// second.
template<typename F>
void forEachBar(const armo_sezione &bars1, const armp_sezione &bars2, F f)
{
    for (int k = 1; k <= barCount(bars1); ++k)
        f(bars1.area[k] * bars1.coeff[k], bars1.x[k], bars1.y[k]);
    for (int k = 1; k <= barCount(bars2); ++k)
        f(bars2.area[k] * bars2.coeff[k], bars2.x[k], bars2.y[k]);
}

// The part of `src` where a + b*(y - y0) + c*(x - x0) > 0, in the same
// order, with the polygon's weight.
poligono_sezione clipPolygon(const poligono_sezione &src, double a, double b, double c, double x0, double y0);

} // namespace shallow
