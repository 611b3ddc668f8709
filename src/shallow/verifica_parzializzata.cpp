// The no-tension solution: clip the section at the neutral line of the
// current plane, take the properties of what is compressed, solve the plane
// that balances the actions on it, and repeat until the plane settles.
#include "platform/core/fperror.h"
#include "shallow/verifica.h"
#include "shallow/verifica_detail.h"

#include <algorithm>
#include <cmath>

namespace shallow {

namespace {

// Below this share of its scale a sum or determinant is taken as cancelled:
// the compressed zone has shrunk to a line or a point.
constexpr double kDegenerate = 1e-12;

struct Plane {
    double a = 0;
    double b = 0;
    double c = 0;
};

int lastPolygon(const VerificaState &v)
{
    return std::min(v.n_poligoni, static_cast<int>(v.poligoni_sezione.size()) - 1);
}

void append(poligono_sezione &p, double x, double y)
{
    ++p.n;
    p.x.resize(p.n + 1);
    p.y.resize(p.n + 1);
    p.x[p.n] = x;
    p.y[p.n] = y;
}

poligono_sezione emptyPart(const poligono_sezione &src)
{
    poligono_sezione part;
    part.x.assign(1, 0.0);
    part.y.assign(1, 0.0);
    part.coeff = src.coeff;
    return part;
}

} // namespace

// A vertex on the neutral line comes out twice in a row, which adds a
// zero-length edge and changes no integral.
poligono_sezione clipPolygon(const poligono_sezione &src, double a, double b, double c, double x0, double y0)
{
    poligono_sezione part = emptyPart(src);
    const int n = vertexCount(src);
    if (n == 0)
        return part;
    const auto sigma = [&](int i) { return a + b * (src.y[i] - y0) + c * (src.x[i] - x0); };
    double sPrev = sigma(n);
    for (int v = 1; v <= n; ++v) {
        const int prev = v == 1 ? n : v - 1;
        const double s = sigma(v);
        // Signs, not the product, so tiny values cannot underflow to a false
        // crossing; an edge lying on the line has no single crossing point.
        const bool crosses = (sPrev <= 0 && s >= 0) || (sPrev >= 0 && s <= 0);
        if (crosses && !(sPrev == 0 && s == 0)) {
            const double t = s / (s - sPrev);
            append(part, src.x[v] - (src.x[v] - src.x[prev]) * t, src.y[v] - (src.y[v] - src.y[prev]) * t);
        }
        if (s > 0)
            append(part, src.x[v], src.y[v]);
        sPrev = s;
    }
    return part;
}

namespace {

double cross(double ox, double oy, double ax, double ay, double bx, double by)
{
    return (ax - ox) * (by - oy) - (ay - oy) * (bx - ox);
}

// Whether (px, py) lies strictly inside the convex hull of every vertex of
// the section. A pressure that is nowhere negative has its resultant there,
// so outside it, or on its boundary, nothing can balance the actions.
bool strictlyInsideHull(const VerificaState &v, double px, double py)
{
    struct Pt {
        double x;
        double y;
    };
    std::vector<Pt> pts;
    for (int p = 1; p <= lastPolygon(v); ++p) {
        const poligono_sezione &pol = v.poligoni_sezione[p];
        for (int k = 1; k <= vertexCount(pol); ++k)
            pts.push_back({pol.x[k], pol.y[k]});
    }
    std::sort(pts.begin(), pts.end(), [](const Pt &l, const Pt &r) { return l.x < r.x || (l.x == r.x && l.y < r.y); });
    if (pts.size() < 3)
        return false;
    // Monotone chain, counterclockwise, collinear points dropped.
    std::vector<Pt> hull(2 * pts.size());
    std::size_t k = 0;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        while (k >= 2 && cross(hull[k - 2].x, hull[k - 2].y, hull[k - 1].x, hull[k - 1].y, pts[i].x, pts[i].y) <= 0)
            --k;
        hull[k++] = pts[i];
    }
    for (std::size_t i = pts.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && cross(hull[k - 2].x, hull[k - 2].y, hull[k - 1].x, hull[k - 1].y, pts[i].x, pts[i].y) <= 0)
            --k;
        hull[k++] = pts[i];
    }
    const std::size_t corners = k - 1; // the last point repeats the first
    if (corners < 3)
        return false;
    for (std::size_t i = 0; i < corners; ++i) {
        if (cross(hull[i].x, hull[i].y, hull[i + 1].x, hull[i + 1].y, px, py) <= 0)
            return false;
    }
    return true;
}

// Whether a solution can be ruled out before iterating. That holds for a
// section that is all clipped, of positive weights and without bars: then
// the pressure is nowhere negative and its resultant must be compressive and
// inside the section's hull.
bool plainlyUnsolvable(const VerificaState &v, const soll_esterne &act, double x0, double y0)
{
    if (barCount(v.armo) > 0 || barCount(v.armp) > 0)
        return false;
    for (int p = 1; p <= lastPolygon(v); ++p) {
        if (v.poligoni_sezione[p].intero == 1 || !(v.poligoni_sezione[p].coeff > 0))
            return false;
    }
    if (!(act.N > 0))
        return true;
    return !strictlyInsideHull(v, x0 + act.My / act.N, y0 + act.Mx / act.N);
}

// Solves N = a*A + b*Sx + c*Sy, Mx = a*Sx + b*Ix + c*Ixy, My = a*Sy + b*Ixy +
// c*Iy; false when the compressed part is too thin to carry a plane.
bool solvePlane(const proprieta_sezione &p, const soll_esterne &act, Plane &out)
{
    if (!(std::fabs(p.A) > 0))
        return false;
    const double d1 = p.Ix * p.A - p.Sx * p.Sx;
    const double e = p.Ixy * p.A - p.Sx * p.Sy;
    const double d2 = p.Iy * p.A - p.Sy * p.Sy;
    const double den = d2 * d1 - e * e;
    if (!(std::fabs(d1) > kDegenerate * std::fabs(p.Ix * p.A)))
        return false;
    if (!(std::fabs(den) > kDegenerate * std::fabs(p.Iy * p.A) * std::fabs(p.Ix * p.A)))
        return false;
    out.c = ((act.My * p.A - act.N * p.Sy) * d1 - e * (act.Mx * p.A - act.N * p.Sx)) / den;
    out.b = ((act.Mx * p.A - act.N * p.Sx) - e * out.c) / d1;
    out.a = act.N / p.A - out.b * p.Sx / p.A - out.c * p.Sy / p.A;
    if (std::isfinite(out.a) && std::isfinite(out.b) && std::isfinite(out.c))
        return true;
    // Reported as no solution: the overflow must not resurface in the
    // caller's next check.
    platform::clearFloatFlags();
    return false;
}

// A zero plane and empty compressed parts: the all-zero actions, and every
// case without a solution, so nothing half-solved is drawn.
SectionSolve withoutPlane(const VerificaState &v, deform &result, SectionOutcome why, int iterations)
{
    result.a = 0;
    result.b = 0;
    result.c = 0;
    for (int p = 1; p < static_cast<int>(result.parte_compressa.size()); ++p) {
        result.parte_compressa[p] = p <= lastPolygon(v) ? emptyPart(v.poligoni_sezione[p]) : poligono_sezione{};
    }
    return {why, iterations};
}

} // namespace

SectionSolve sezione_parzializzata(VerificaState &v, const soll_esterne &actions, deform &result,
                                   double x0, double y0, int max_iterations)
{
    platform::FloatScope scope;
    result.parte_compressa.resize(std::max(v.n_poligoni, 0) + 1);
    if (actions.N == 0 && actions.Mx == 0 && actions.My == 0)
        return withoutPlane(v, result, SectionOutcome::Solved, 0);
    if (plainlyUnsolvable(v, actions, x0, y0))
        return withoutPlane(v, result, SectionOutcome::NoSolution, 0);

    Plane plane{1, 0, 0}; // the whole section compressed
    double r = 1;
    for (int it = 1; it <= max_iterations; ++it) {
        const double rPrev = r;
        for (int p = 1; p <= lastPolygon(v); ++p) {
            const poligono_sezione &src = v.poligoni_sezione[p];
            result.parte_compressa[p] = src.intero == 1 ? src : clipPolygon(src, plane.a, plane.b, plane.c, x0, y0);
        }
        caratteristiche_sezione_punto(v.n_poligoni, result.parte_compressa, v.armo, v.armp, v.prop_compressa,
                                      x0, y0);
        if (!solvePlane(v.prop_compressa, actions, plane))
            return withoutPlane(v, result, SectionOutcome::NoSolution, it);
        r = std::hypot(plane.a, std::hypot(plane.b, plane.c));
        if (std::fabs(r - rPrev) < 0.001) {
            result.a = platform::checked(plane.a);
            result.b = platform::checked(plane.b);
            result.c = platform::checked(plane.c);
            return {SectionOutcome::Solved, it};
        }
    }
    return withoutPlane(v, result, SectionOutcome::NotConverged, std::max(max_iterations, 0));
}

} // namespace shallow
