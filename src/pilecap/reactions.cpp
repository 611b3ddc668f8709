#include "pilecap/reactions.h"

#include "platform/core/errors.h"
#include "platform/core/fperror.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace pilecap {

namespace {

void ruota(std::vector<double> &outX, std::vector<double> &outY, const std::vector<double> &x,
           const std::vector<double> &y, double x0, double y0, double alfa)
{
    if (y.size() < x.size())
        throw std::invalid_argument("Rotazione: le ordinate sono meno delle ascisse");
    const double c = std::cos(alfa);
    const double s = std::sin(alfa);
    // The record's own arrays may have been passed in: x and y are copies.
    outX.resize(x.size());
    outY.resize(x.size());
    for (std::size_t i = 0; i < x.size(); ++i) {
        outX[i] = c * x[i] + s * y[i] - x0;
        outY[i] = -s * x[i] + c * y[i] - y0;
    }
}

// Below this share of the group's larger principal second moment the smaller
// one is rounding noise (a row of piles turned by 90° leaves ~1e-33 m²), and
// the piles are taken to lie on one line; below this share of Σ(x² + y²) the
// larger one is noise too, and the piles stand on one point.
constexpr double tolleranza = 1e-10;

// The group about its centroid: second moments and product of inertia, and
// the principal ones.
struct Gruppo {
    double xc = 0, yc = 0;
    double Iuu = 0, Ivv = 0, Iuv = 0;
    double I1 = 0, I2 = 0; // I1 ≥ I2
    bool suUnPunto = false;
};

Gruppo gruppo(const std::vector<double> &x, const std::vector<double> &y, std::size_t count)
{
    Gruppo g;
    double scala = 0;
    for (std::size_t i = 1; i <= count; ++i) {
        g.xc += x[i];
        g.yc += y[i];
        scala += x[i] * x[i] + y[i] * y[i];
    }
    g.xc /= double(count);
    g.yc /= double(count);
    for (std::size_t i = 1; i <= count; ++i) {
        const double u = x[i] - g.xc;
        const double v = y[i] - g.yc;
        g.Iuu += u * u;
        g.Ivv += v * v;
        g.Iuv += u * v;
    }
    const double media = (g.Iuu + g.Ivv) / 2;
    const double raggio = std::hypot((g.Iuu - g.Ivv) / 2, g.Iuv);
    g.I1 = media + raggio;
    g.I2 = media - raggio;
    g.suUnPunto = g.I1 <= tolleranza * scala;
    return g;
}

void controllaCoordinate(const std::vector<double> &x, const std::vector<double> &y, int n)
{
    if (n < 0 || x.size() < std::size_t(n) + 1 || y.size() < std::size_t(n) + 1)
        throw std::invalid_argument("Reazioni dei pali: coordinate mancanti per " +
                                    std::to_string(n) + " pali");
}

// A cap on one point of support is a hinge: whatever the moments, it has no
// lever arm to carry them, and sharing N alone would hide them.
[[noreturn]] void suUnPunto(int n)
{
    const std::string rimedio =
        "il plinto non può portare i momenti. Servono pali in almeno due punti distinti.";
    if (n == 1)
        throw platform::Error("Un solo palo: " + rimedio);
    throw platform::Error("I " + std::to_string(n) + " pali stanno tutti in un solo punto: " +
                          rimedio);
}

} // namespace

void ruota_suola(DesignState &s, std::vector<double> x, std::vector<double> y, double x0,
                 double y0, double alfa)
{
    ruota(s.suola.x, s.suola.y, x, y, x0, y0, alfa);
}

void ruota_pali(DesignState &s, std::vector<double> x, std::vector<double> y, double x0,
                double y0, double alfa)
{
    ruota(s.pali.x, s.pali.y, x, y, x0, y0, alfa);
}

void controlla_gruppo_pali(const std::vector<double> &x, const std::vector<double> &y, int n)
{
    controllaCoordinate(x, y, n);
    if (n > 0 && gruppo(x, y, std::size_t(n)).suUnPunto)
        suUnPunto(n);
}

// A rigid cap on piles of equal stiffness: R = a + b·x + c·y, with a, b, c
// such that the reactions balance N and the moments about the column axis
// (ΣR = N, ΣR·y = Mx, ΣR·x = My). Working about the centroid of the group and
// with its product of inertia keeps this true for an off-centre or turned
// group; for a group symmetric about the column it reduces to
// R = N/n + My·x/Σx² + Mx·y/Σy².
void reazioni_pali(DesignState &s, const std::vector<double> &x, const std::vector<double> &y,
                   double Mx, double My, double N, int n)
{
    controllaCoordinate(x, y, n);
    if (n == 0) {
        s.reaz_pali.assign(1, 0.0);
        return;
    }

    platform::FloatScope scope;
    const auto count = std::size_t(n);
    const Gruppo gr = gruppo(x, y, count);
    if (gr.suUnPunto)
        suUnPunto(n);
    const double xc = gr.xc, yc = gr.yc;
    const double Iuu = gr.Iuu, Ivv = gr.Ivv, Iuv = gr.Iuv;

    // Moments left once N acts at the centroid.
    const double Mu = My - N * xc; // pairs with u
    const double Mv = Mx - N * yc; // pairs with v

    s.reaz_pali.assign(count + 1, 0.0);
    double a = N / n, b = 0, c = 0;
    if (gr.I2 <= tolleranza * gr.I1) {
        // All piles on one line: only the moment along the line is carried.
        double ex = 1, ey = 0;
        if (Iuu >= Ivv) {
            ey = Iuv / Iuu;
        } else {
            ex = Iuv / Ivv;
            ey = 1;
        }
        const double len = std::hypot(ex, ey);
        ex /= len;
        ey /= len;
        double Iss = 0;
        for (std::size_t i = 1; i <= count; ++i) {
            const double si = (x[i] - xc) * ex + (y[i] - yc) * ey;
            Iss += si * si;
        }
        const double k = (Mu * ex + Mv * ey) / Iss;
        b = k * ex;
        c = k * ey;
    } else {
        const double det = Iuu * Ivv - Iuv * Iuv;
        b = (Mu * Ivv - Mv * Iuv) / det;
        c = (Mv * Iuu - Mu * Iuv) / det;
    }
    for (std::size_t i = 1; i <= count; ++i)
        s.reaz_pali[i] = platform::checked(a + b * (x[i] - xc) + c * (y[i] - yc));
}

} // namespace pilecap
