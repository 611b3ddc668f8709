/*
 * Decides whether a drawn cap outline encloses an area. It first reduces the points to distinct
 * vertices within a tolerance scaled to the bounding box. It reports area_nulla when fewer than
 * three remain, when they lie along one segment, or when the tolerance is not positive. Otherwise
 * it sweeps the edges, sorted by their left end, and reports the first pair that crosses, touches
 * or folds back. Both edges are given by the indices of the points as passed in.
 */
#include "pilecap/outline_check.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace pilecap {

namespace {

struct Punto {
    double x;
    double y;
};

// For a 4 m by 2 m outline, eps = 1e-9 · 4 = 4e-9 m.
constexpr double tolleranza_relativa = 1e-9;

double distanza(Punto a, Punto b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Distance of p from the segment ab.
double distanza_segmento(Punto p, Punto a, Punto b)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double l2 = dx * dx + dy * dy;
    // A zero-length ab takes t = 0, so the distance is to a. For a=(0,0), b=(2,0), p=(3,1): t =
    // 1.5, clamped to 1, so the distance is to (2,0), which is √2.
    double t = l2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / l2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return distanza(p, {a.x + t * dx, a.y + t * dy});
}

double orientamento(Punto a, Punto b, Punto c)
{
    // Twice the signed area of abc: positive when c lies left of a→b, zero when the three are
    // collinear.
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Whether ab and cd come within eps of each other.
bool si_toccano(Punto a, Punto b, Punto c, Punto d, double eps)
{
    const double o1 = orientamento(a, b, c), o2 = orientamento(a, b, d);
    const double o3 = orientamento(c, d, a), o4 = orientamento(c, d, b);
    // A proper crossing needs each segment's ends strictly on opposite sides of the other's line.
    // Collinear overlaps and near misses fall through to the eps distance tests.
    if (((o1 > 0 && o2 < 0) || (o1 < 0 && o2 > 0)) && ((o3 > 0 && o4 < 0) || (o3 < 0 && o4 > 0)))
        return true;
    return distanza_segmento(c, a, b) <= eps || distanza_segmento(d, a, b) <= eps ||
           distanza_segmento(a, c, d) <= eps || distanza_segmento(b, c, d) <= eps;
}

} // namespace

DifettoContorno difetto_contorno(const std::vector<double> &x, const std::vector<double> &y)
{
    DifettoContorno difetto;
    // Elements of the longer vector past the shorter one's size are ignored.
    const std::size_t n = std::min(x.size(), y.size());
    if (n == 0) {
        difetto.tipo = DifettoContorno::Tipo::area_nulla;
        return difetto;
    }
    const auto [xmin, xmax] = std::minmax_element(x.begin(), x.begin() + std::ptrdiff_t(n));
    const auto [ymin, ymax] = std::minmax_element(y.begin(), y.begin() + std::ptrdiff_t(n));
    const double eps = tolleranza_relativa * std::max(*xmax - *xmin, *ymax - *ymin);
    const auto punto = [&](std::size_t i) { return Punto{x[i], y[i]}; };

    // The distinct vertices, by their index as given.
    std::vector<std::size_t> v;
    // A vertex is kept only if it is farther than eps from the last one kept. For example,
    // (0,0),(0,0),(1,0) keeps indices 0 and 2.
    for (std::size_t i = 0; i < n; ++i)
        if (v.empty() || distanza(punto(i), punto(v.back())) > eps)
            v.push_back(i);
    // Trailing repeats of the first vertex go, so closed and open outlines give the same list.
    while (v.size() > 1 && distanza(punto(v.back()), punto(v.front())) <= eps)
        v.pop_back();
    const std::size_t m = v.size();

    // All on one line: the one through the first vertex and the farthest.
    std::size_t lontano = 0;
    for (std::size_t k = 1; k < m; ++k)
        if (distanza(punto(v[k]), punto(v[0])) > distanza(punto(v[lontano]), punto(v[0])))
            lontano = k;
    bool allineati = true;
    for (std::size_t k = 0; k < m && allineati; ++k)
        allineati = distanza_segmento(punto(v[k]), punto(v[0]), punto(v[lontano])) <= eps;
    // All points on one spot give eps = 0; a span that is not a number also fails eps > 0.
    if (m < 3 || allineati || !(eps > 0)) {
        difetto.tipo = DifettoContorno::Tipo::area_nulla;
        return difetto;
    }

    // Edge k runs from v[k] to v[k + 1]. Sorted by their left end, an edge
    // needs comparing only with those that start before its right end and
    // overlap it in y, within eps.
    struct Lato {
        std::size_t k;
        double sinistra, destra, basso, alto;
    };
    const auto inizio = [&](std::size_t k) { return punto(v[k]); };
    const auto fine = [&](std::size_t k) { return punto(v[(k + 1) % m]); };
    std::vector<Lato> lati(m);
    for (std::size_t k = 0; k < m; ++k) {
        const Punto a = inizio(k), b = fine(k);
        // The right end and both y bounds are widened by eps. The sweep and the y filter then keep
        // pairs that come within eps of each other.
        lati[k] = {k, std::min(a.x, b.x), std::max(a.x, b.x) + eps, std::min(a.y, b.y) - eps,
                   std::max(a.y, b.y) + eps};
    }
    std::sort(lati.begin(), lati.end(),
              [](const Lato &a, const Lato &b) { return a.sinistra < b.sinistra; });
    for (std::size_t p = 0; p < m; ++p) {
        const Lato &li = lati[p];
        // The edges are sorted by left end, so once one starts past li's widened right end, every
        // later one does too.
        for (std::size_t q = p + 1; q < m && lati[q].sinistra <= li.destra; ++q) {
            const Lato &lj = lati[q];
            if (lj.alto < li.basso || lj.basso > li.alto)
                continue;
            const std::size_t i = li.k, j = lj.k;
            const Punto a = inizio(i), b = fine(i), c = inizio(j), d = fine(j);
            bool incontro = false;
            // Neighbouring edges share a vertex. They meet elsewhere only if the far end of one
            // lies within eps of the other.
            if ((i + 1) % m == j) // b is c: meeting elsewhere folds the outline back
                incontro = distanza_segmento(a, c, d) <= eps || distanza_segmento(d, a, b) <= eps;
            else if ((j + 1) % m == i) // d is a
                incontro = distanza_segmento(c, a, b) <= eps || distanza_segmento(b, c, d) <= eps;
            else
                incontro = si_toccano(a, b, c, d, eps);
            if (incontro) {
                // The lower edge index is reported first, and each edge is translated back to the
                // indices of the points as given.
                const std::size_t primo = std::min(i, j), secondo = std::max(i, j);
                difetto.tipo = DifettoContorno::Tipo::lati_incrociati;
                difetto.primo = {v[primo], v[(primo + 1) % m]};
                difetto.secondo = {v[secondo], v[(secondo + 1) % m]};
                return difetto;
            }
        }
    }
    // No pair met: tipo stays nessuno.
    return difetto;
}

} // namespace pilecap
