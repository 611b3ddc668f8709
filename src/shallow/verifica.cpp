// Section analysis of the compressed zone: building the slab section and
// its properties. The no-tension solve is in verifica_parzializzata.cpp.
#include "shallow/verifica.h"

#include "design/design_state.h"
#include "platform/core/fperror.h"
#include "shallow/verifica_detail.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace shallow {

namespace {

constexpr double kQuarterPi = 0.7853981633974483;
constexpr double kHalfPi = 1.5707963267948966;

double suolaVertex(const std::vector<double> &coords, std::size_t i)
{
    // A slab never drawn has no vertices; its section is then empty rather
    // than read out of range.
    return i < coords.size() ? coords[i] : 0.0;
}

// 0.5 * atan(num / den) for den != 0, without forming the quotient, which can
// overflow when den is tiny.
double halfArcTangent(double num, double den)
{
    // Moving den's sign into num keeps the result in (−π/4, π/4). Example: num = 1 and den = −1
    // give 0.5·atan2(−1, 1) = −π/8, equal to 0.5·atan(−1).
    return 0.5 * std::atan2(den < 0 ? -num : num, std::fabs(den));
}

void store(proprieta_sezione &result, const EdgeSums &s)
{
    // Each sum passes checked(), so none is stored unless all are finite.
    result.A = platform::checked(s.A);
    result.Sx = platform::checked(s.Sx);
    result.Sy = platform::checked(s.Sy);
    result.Ix = platform::checked(s.Ix);
    result.Iy = platform::checked(s.Iy);
    result.Ixy = platform::checked(s.Ixy);
}

} // namespace

int vertexCount(const poligono_sezione &p)
{
    // Polygons are indexed from 1, so n vertices need n+1 entries. Example: five stored entries
    // with n = 6 give 4. A negative n or fewer than two entries gives 0.
    const auto stored = std::min(p.x.size(), p.y.size());
    if (p.n < 1 || stored < 2)
        return 0;
    return std::min(p.n, static_cast<int>(stored) - 1);
}

void addEdgeSums(EdgeSums &s, int n_poligoni, const std::vector<poligono_sezione> &polygons,
                 double xr, double yr, bool first, bool second)
{
    // The polygon list is also indexed from 1, and the count is capped by its size.
    const int last = std::min(n_poligoni, static_cast<int>(polygons.size()) - 1);
    for (int p = 1; p <= last; ++p) {
        const poligono_sezione &pol = polygons[p];
        const int n = vertexCount(pol);
        const double w = pol.coeff;
        for (int c = 1; c <= n; ++c) {
            // The last edge runs back to vertex 1 and closes the polygon.
            const int next = c == n ? 1 : c + 1;
            const double dx = pol.x[next] - pol.x[c];
            const double dy = pol.y[next] - pol.y[c];
            const double xc = pol.x[c] - xr;
            const double yc = pol.y[c] - yr;
            if (first) {
                // Trapezoid sums under each edge, measured from (xr, yr). Example: the square
                // (0,0), (0,1), (1,1), (1,0) gives A = 1, and the reverse order gives −1.
                s.A += w * dx * (yc + dy / 2);
                s.Sx += w * dx * (yc * yc + yc * dy + dy * dy / 3) / 2;
                s.Sy -= w * dy * (xc * xc + xc * dx + dx * dx / 3) / 2;
            }
            if (second) {
                // Passing the centroid as (xr, yr) makes these the centroidal second moments.
                s.Ix += w * dx * (yc * yc * yc + 1.5 * yc * yc * dy + yc * dy * dy + dy * dy * dy / 4) / 3;
                s.Iy -= w * dy * (xc * xc * xc + 1.5 * xc * xc * dx + xc * dx * dx + dx * dx * dx / 4) / 3;
                s.Ixy += w * dx
                         * (dx * (yc * yc / 2 + (2.0 / 3.0) * yc * dy + dy * dy / 4) / 2
                            + xc * (yc * yc + yc * dy + dy * dy / 3) / 2);
            }
        }
    }
}

void prepara_sezione_suola(VerificaState &v, const DesignState &state, bool intero)
{
    // Slot 0 stays unused and slot 1 is the slab. Each coordinate list has 5 entries for 4
    // vertices indexed from 1.
    v.poligoni_sezione.resize(2);
    poligono_sezione &p = v.poligoni_sezione[1];
    p.x.assign(5, 0.0);
    p.y.assign(5, 0.0);
    p.n = 4;
    p.coeff = 1.0;
    p.intero = intero ? 1 : 0;
    for (std::size_t i = 1; i <= 4; ++i) {
        p.x[i] = suolaVertex(state.suola.x, i);
        p.y[i] = suolaVertex(state.suola.y, i);
    }
    v.n_poligoni = 1;

    // T is the same trapezoid sum as A. A negative T means the reverse order, so the vertices are
    // flipped and the sums come out positive.
    for (int k = 1; k <= v.n_poligoni; ++k) {
        const poligono_sezione &pol = v.poligoni_sezione[k];
        const int n = vertexCount(pol);
        double T = 0;
        for (int c = 1; c <= n; ++c) {
            const int next = c == n ? 1 : c + 1;
            T += 0.5 * (pol.y[next] + pol.y[c]) * (pol.x[next] - pol.x[c]);
        }
        if (T < 0)
            inverti_poligono(v, k);
    }
}

void inverti_poligono(VerificaState &v, int p)
{
    // An index outside the list is ignored.
    if (p < 1 || p >= static_cast<int>(v.poligoni_sezione.size()))
        return;
    poligono_sezione &pol = v.poligoni_sezione[p];
    const int n = vertexCount(pol);
    // Swaps k with n+1−k. For n = 4 that swaps 1 with 4 and 2 with 3, so the first vertex changes
    // too.
    for (int k = 1; k <= n / 2; ++k) {
        std::swap(pol.x[k], pol.x[n + 1 - k]);
        std::swap(pol.y[k], pol.y[n + 1 - k]);
    }
}

void caratteristiche_sezione(int n_poligoni, const std::vector<poligono_sezione> &polygons,
                             const armo_sezione &bars1, const armp_sezione &bars2,
                             proprieta_sezione &result, bool with_bars)
{
    // Only what this computation raises counts, not a flag left by the windows.
    platform::FloatScope scope;
    EdgeSums s;
    // The first pass locates the centroid. The second pass takes the second moments about it.
    addEdgeSums(s, n_poligoni, polygons, 0.0, 0.0, true, false);
    if (with_bars) {
        forEachBar(bars1, bars2, [&](double aw, double x, double y) {
            s.A += aw;
            s.Sx += aw * y;
            s.Sy += aw * x;
        });
    }
    double xG = 0;
    double yG = 0;
    // A zero area leaves the centroid at the origin instead of dividing 0 by 0.
    if (s.A != 0) {
        xG = s.Sy / s.A;
        yG = s.Sx / s.A;
    }
    addEdgeSums(s, n_poligoni, polygons, xG, yG, false, true);
    if (with_bars) {
        forEachBar(bars1, bars2, [&](double aw, double x, double y) {
            s.Ix += aw * (y - yG) * (y - yG);
            s.Iy += aw * (x - xG) * (x - xG);
            s.Ixy += aw * (x - xG) * (y - yG);
        });
    }
    store(result, s);
    result.xG = platform::checked(xG);
    result.yG = platform::checked(yG);

    const double diff = s.Ix - s.Iy;
    // Equal Ix and Iy give π/4. The quarter turn below moves alfa to the other principal axis when
    // Ix < Iy.
    double alfa = diff == 0 ? kQuarterPi : halfArcTangent(-2 * s.Ixy, diff);
    if (s.Ix < s.Iy)
        alfa += kHalfPi;
    // R is twice the radius of Mohr's circle, so I1 and I2 sit at the mean ± R/2.
    const double R = std::sqrt(4 * s.Ixy * s.Ixy + diff * diff);
    result.alfa = platform::checked(alfa);
    result.I1 = platform::checked((s.Ix + s.Iy) / 2 + R / 2);
    result.I2 = platform::checked((s.Ix + s.Iy) / 2 - R / 2);
}

void caratteristiche_sezione_punto(int n_poligoni, const std::vector<poligono_sezione> &polygons,
                                   const armo_sezione &bars1, const armp_sezione &bars2,
                                   proprieta_sezione &result, double x0, double y0)
{
    platform::FloatScope scope;
    EdgeSums s;
    // Moments are taken about (x0, y0), not the centroid. The bars are always included here.
    addEdgeSums(s, n_poligoni, polygons, x0, y0, true, true);
    forEachBar(bars1, bars2, [&](double aw, double x, double y) {
        const double u = x - x0;
        const double w = y - y0;
        s.A += aw;
        s.Sx += aw * w;
        s.Sy += aw * u;
        s.Ix += aw * w * w;
        s.Iy += aw * u * u;
        s.Ixy += aw * u * w;
    });
    store(result, s);
    // A zero area leaves xG and yG as they were in result.
    if (s.A != 0) {
        result.xG = platform::checked(s.Sy / s.A);
        result.yG = platform::checked(s.Sx / s.A);
    }

    // Here the difference and the angle use the opposite sign convention to
    // caratteristiche_sezione. Equal Ix and Iy give ∓π/4 by the sign of Ixy, and 0 when Ixy is
    // also 0.
    const double diff = s.Iy - s.Ix;
    double alfa = 0;
    if (diff == 0)
        alfa = s.Ixy > 0 ? -kQuarterPi : (s.Ixy < 0 ? kQuarterPi : 0.0);
    else
        alfa = halfArcTangent(2 * s.Ixy, diff);
    const double m = (s.Ix + s.Iy) / 2;
    const double r = std::sqrt(s.Ixy * s.Ixy + (s.Ix - s.Iy) * (s.Ix - s.Iy) / 4);
    result.alfa = platform::checked(alfa);
    // I1 stays with the x side. Example: Ix = 2, Iy = 4 and Ixy = 0 give m = 3 and r = 1, so I1 =
    // 2 and I2 = 4.
    result.I1 = platform::checked(s.Ix >= s.Iy ? m + r : m - r);
    result.I2 = platform::checked(s.Ix >= s.Iy ? m - r : m + r);
}

} // namespace shallow
