#include "pilecap/reactions.h"

#include "platform/core/fperror.h"

#include <cmath>
#include <stdexcept>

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
// the piles are taken to lie on one line.
constexpr double tolleranza = 1e-10;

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

// A rigid cap on piles of equal stiffness: R = a + b·x + c·y, with a, b, c
// such that the reactions balance N and the moments about the column axis
// (ΣR = N, ΣR·y = Mx, ΣR·x = My). Working about the centroid of the group and
// with its product of inertia keeps this true for an off-centre or turned
// group; for a group symmetric about the column it reduces to
// R = N/n + My·x/Σx² + Mx·y/Σy².
void reazioni_pali(DesignState &s, const std::vector<double> &x, const std::vector<double> &y,
                   double Mx, double My, double N, int n)
{
    if (n < 0 || x.size() < std::size_t(n) + 1 || y.size() < std::size_t(n) + 1)
        throw std::invalid_argument("Reazioni dei pali: coordinate mancanti per " +
                                    std::to_string(n) + " pali");
    s.reaz_pali.assign(std::size_t(n) + 1, 0.0);
    if (n == 0)
        return;

    platform::FloatScope scope;
    const auto count = std::size_t(n);
    double xc = 0, yc = 0, scala = 0;
    for (std::size_t i = 1; i <= count; ++i) {
        xc += x[i];
        yc += y[i];
        scala += x[i] * x[i] + y[i] * y[i];
    }
    xc /= n;
    yc /= n;

    double Iuu = 0, Ivv = 0, Iuv = 0; // about the centroid
    for (std::size_t i = 1; i <= count; ++i) {
        const double u = x[i] - xc;
        const double v = y[i] - yc;
        Iuu += u * u;
        Ivv += v * v;
        Iuv += u * v;
    }

    // Moments left once N acts at the centroid.
    const double Mu = My - N * xc; // pairs with u
    const double Mv = Mx - N * yc; // pairs with v

    // Principal second moments of the group.
    const double media = (Iuu + Ivv) / 2;
    const double raggio = std::hypot((Iuu - Ivv) / 2, Iuv);
    const double I1 = media + raggio;
    const double I2 = media - raggio;

    double a = N / n, b = 0, c = 0;
    if (I1 <= tolleranza * scala) {
        // All piles on one point: no moment is carried.
    } else if (I2 <= tolleranza * I1) {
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
