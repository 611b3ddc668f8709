#include "dxf/outline_arcs.h"

#include <cmath>

namespace dxf {

namespace {

// Of corners and of points of the outline alike.
template <typename A, typename B> bool stessoPunto(const A &a, const B &b)
{
    return a.x == b.x && a.y == b.y;
}

// The arc from corner `a` to corner `b`, by its bulge: its included angle is
// 4 atan(bulge), from just above 0 to just below a full turn.
struct Arco {
    double angolo = 0; // signed, counterclockwise positive
    double raggio = 0;
};

Arco arcoDi(const VerticeDisegnato &a, const VerticeDisegnato &b)
{
    Arco arco;
    arco.angolo = 4 * std::atan(a.bulge);
    const double corda = std::hypot(b.x - a.x, b.y - a.y);
    arco.raggio = corda / (2 * std::sin(std::fabs(arco.angolo) / 2));
    return arco;
}

// How many straight pieces follow the side from `a` to `b`: a piece spanning
// an angle 2φ of an arc of radius R strays R (1 - cos φ) = 2 R sin²(φ/2) from
// it. Infinite for an arc no drawing of metres holds.
double pezzi(const VerticeDisegnato &a, const VerticeDisegnato &b)
{
    if (a.bulge == 0)
        return 1;
    const Arco arco = arcoDi(a, b);
    const double q = std::fmin(kFrecciaMassima / (2 * arco.raggio), 1.0);
    const double pezzo = 4 * std::asin(std::sqrt(q)); // the widest piece's angle
    return std::ceil(std::fabs(arco.angolo) / pezzo);
}

// Far from the origin, rounding may put a point of an arc where the one
// before it is: it adds no vertex.
void aggiungi(std::vector<PuntoContorno> &punti, const PuntoContorno &p)
{
    if (punti.empty() || !stessoPunto(punti.back(), p))
        punti.push_back(p);
}

// The points strictly inside the arc from `a` to `b`, in `n` equal pieces.
void puntiDellArco(const VerticeDisegnato &a, const VerticeDisegnato &b, int n, std::size_t lato,
                   std::vector<PuntoContorno> &punti)
{
    const Arco arco = arcoDi(a, b);
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double corda = std::hypot(dx, dy);
    // The centre lies off the chord's midpoint: on its left for a
    // counterclockwise arc of less than half a turn, on its right for one of
    // more (the cosine turns negative).
    const double verso = arco.angolo < 0 ? -1 : 1;
    const double scosta = verso * arco.raggio * std::cos(std::fabs(arco.angolo) / 2) / corda;
    const double cx = a.x + dx / 2 - dy * scosta;
    const double cy = a.y + dy / 2 + dx * scosta;
    const double inizio = std::atan2(a.y - cy, a.x - cx);
    for (int k = 1; k < n; ++k) {
        const double t = inizio + arco.angolo * k / n;
        aggiungi(punti, {cx + arco.raggio * std::cos(t), cy + arco.raggio * std::sin(t), lato});
    }
}

} // namespace

std::vector<VerticeDisegnato> vertici_distinti(const TPoligonoSingolo &vertici, bool chiusa)
{
    std::vector<VerticeDisegnato> out;
    for (std::size_t k = 0; k < vertici.size(); ++k) {
        const TVertex &v = vertici[k];
        VerticeDisegnato d{v.x, v.y, v.bulge, v.riga};
        if (!chiusa && k + 1 == vertici.size())
            d.bulge = 0;
        if (!out.empty() && stessoPunto(out.back(), d)) {
            out.back().bulge = d.bulge;
            continue;
        }
        out.push_back(d);
    }
    if (out.size() > 1 && stessoPunto(out.back(), out.front()))
        out.pop_back();
    return out;
}

bool contorno_con_archi(const std::vector<VerticeDisegnato> &vertici, std::size_t massimo,
                        std::vector<PuntoContorno> &punti)
{
    punti.clear();
    const std::size_t n = vertici.size();
    const auto seguente = [&](std::size_t k) -> const VerticeDisegnato & {
        return vertici[(k + 1) % n];
    };
    // Counted first, so that an arc no limit allows makes no point.
    std::vector<double> conta(n);
    double totale = 0;
    for (std::size_t k = 0; k < n; ++k)
        totale += conta[k] = pezzi(vertici[k], seguente(k));
    if (!(totale <= double(massimo)))
        return false;
    punti.reserve(std::size_t(totale));
    for (std::size_t k = 0; k < n; ++k) {
        const VerticeDisegnato &v = vertici[k];
        aggiungi(punti, {v.x, v.y, k});
        if (const int m = int(conta[k]); m > 1)
            puntiDellArco(v, seguente(k), m, k, punti);
    }
    while (punti.size() > 1 && stessoPunto(punti.back(), punti.front()))
        punti.pop_back();
    return true;
}

} // namespace dxf
