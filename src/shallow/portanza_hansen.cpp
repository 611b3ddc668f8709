/*
 * Computes the HANSEN limit bearing pressure of one load combination and stores it in the design
 * state. portanza_hansen reads the exponents α₁ and α₂ from the options and gets the friction
 * angle from bearingFrictionAngle. It then sets the factors in a fixed order: inclination first,
 * because shapeFactors may scale by the inclination factors; then shape, ground and base; then the
 * seismic factors for "SLV"; then depth. The drained lambda multiplies the factors within each
 * term, while the additive lambda sums them for the undrained φ = 0 form. Each direction gets its
 * own limit pressure, and the smaller one becomes qlim.
 */
#include "shallow/portanza_hansen.h"

#include "platform/core/fperror.h"
#include "platform/core/numbers.h"
#include "shallow/seismic.h"

#include <algorithm>
#include <cmath>

namespace shallow {

using platform::checked;

namespace {

// Effective sizes, area and absolute horizontal loads of the combination, gathered so that the
// helpers share one copy.
struct Geometry {
    double Bx; // effective sizes [m]
    double By;
    double A; // effective area [m²]
    double Hx; // horizontal loads [kN]
    double Hy;
};

// Inclination factors, φ > 0 (α₁, α₂ exponents; η the base inclination in degrees).
void drainedInclination(DesignState &s, const Geometry &g, double phi, double eta)
{
    // D0 adds A·c·cot φ to the vertical load. For example, V_tot = 1000 kN, A = 4 m², c = 10 kPa
    // and φ = 30° give D0 ≈ 1000 + 69.3 = 1069.3 kN.
    const double D0 = checked(s.V_tot + g.A * s.coesione / std::tan(phi));
    // With α₁ = 2.5 and Hx = 200 kN over that D0, the base is 1 − 0.0935 ≈ 0.906, so iq_x ≈
    // 0.906^2.5 ≈ 0.782.
    s.iq_x = checked(bearingPower(1.0 - 0.5 * g.Hx / D0, s.alfauno));
    s.iq_y = checked(bearingPower(1.0 - 0.5 * g.Hy / D0, s.alfauno));
    s.ic_x = checked(s.iq_x - (1.0 - s.iq_x) / (s.Nq - 1.0));
    s.ic_y = checked(s.iq_y - (1.0 - s.iq_y) / (s.Nq - 1.0));
    // A negative η sets no iγ, so ig_x and ig_y keep their previous values.
    if (eta == 0) {
        s.ig_x = checked(bearingPower(1.0 - 0.7 * g.Hx / D0, s.alfadue));
        s.ig_y = checked(bearingPower(1.0 - 0.7 * g.Hy / D0, s.alfadue));
    } else if (eta > 0) {
        // η in degrees lowers the 0.7 coefficient; for example, η = 10° gives 0.678.
        s.ig_x = checked(bearingPower(1.0 - (0.7 - eta / 450.0) * g.Hx / D0, s.alfadue));
        s.ig_y = checked(bearingPower(1.0 - (0.7 - eta / 450.0) * g.Hy / D0, s.alfadue));
    }
}

// Undrained inclination in the additive form: 0 without horizontal load,
// 0.5 when the load reaches the adhesion A·c; beyond that it has no value.
void undrainedInclination(DesignState &s, const Geometry &g)
{
    const double Ac = g.A * s.coesione;
    // A horizontal load above A·c, or c = 0, leaves no finite result, so the checked call throws.
    s.ic_x = checked(0.5 - 0.5 * std::sqrt(1.0 - g.Hx / Ac));
    s.ic_y = checked(0.5 - 0.5 * std::sqrt(1.0 - g.Hy / Ac));
}

void shapeFactors(DesignState &s, const Geometry &g, double fi, bool withInclination)
{
    const double sinPhi = std::sin(fi * kDegToRad);
    if (!withInclination) {
        // The ratio is always the smaller effective size over the larger, so it never exceeds 1.
        const double ratio = g.Bx <= g.By ? g.Bx / g.By : g.By / g.Bx;
        if (fi > 0)
            s.sc = checked(1.0 + (s.Nq / s.Nc) * ratio);
        else if (fi == 0)
            s.sc = checked(0.2 * ratio);
        s.sq = checked(1.0 + sinPhi * ratio);
        s.sg = checked(1.0 - 0.4 * ratio);
    } else {
        // B is the smaller effective size, each size with its own direction's factors.
        const bool xShorter = g.Bx <= g.By;
        const double B = xShorter ? g.Bx : g.By;
        const double L = xShorter ? g.By : g.Bx;
        const double icB = xShorter ? s.ic_x : s.ic_y;
        const double iqB = xShorter ? s.iq_x : s.iq_y;
        const double igB = xShorter ? s.ig_x : s.ig_y;
        const double igL = xShorter ? s.ig_y : s.ig_x;
        // For φ = 0 this branch sets only sc, so sq and sγ keep their previous values and only the
        // clamp below can change sγ.
        if (fi > 0)
            s.sc = checked(1.0 + (s.Nq / s.Nc) * (B * icB / L));
        else if (fi == 0)
            s.sc = checked(0.2 * B * icB / L);
        if (fi > 0) {
            s.sq = checked(1.0 + sinPhi * (B * iqB / L));
            // sγ uses the iγ of both directions. For example, B = 2, L = 3, igB = 0.6 and igL =
            // 0.8 give 1 − 0.48/2.4 = 0.8.
            s.sg = checked(1.0 - 0.4 * (B * igB) / (L * igL));
        }
    }
    // On return sγ is never below 0.6, whichever branch set it.
    if (s.sg < 0.6)
        s.sg = 0.6;
}

void depthFactors(DesignState &s, int i, double fi, bool unitFactors, bool undrained)
{
    if (unitFactors) {
        // A unit depth factor means no depth term, which in the additive
        // (undrained) form is a term of 0.
        s.dc = undrained ? 0.0 : 1.0;
        s.dq = 1.0;
        s.dg = 1.0;
        return;
    }
    // D/B uses the smaller nominal slab size, not the effective one. Beyond D/B = 1 the arctangent
    // in radians limits growth; for example, D = 1.5 m and B = 1 m give k ≈ 0.983.
    const double B = std::min(s.Lx_comb.at(i), s.Ly_comb.at(i));
    const double ratio = s.D / B;
    const double k = ratio <= 1 ? ratio : std::atan(ratio);
    if (fi > 0)
        s.dc = checked(1.0 + 0.4 * k);
    else if (fi == 0)
        s.dc = checked(0.4 * k);
    const double phi = fi * kDegToRad;
    // For φ = 0, tan φ is 0, so dq comes out as 1.
    s.dq = checked(1.0 + 2.0 * std::tan(phi) * bearingPower(1.0 - std::sin(phi), 2.0) * k);
    s.dg = 1.0;
}

} // namespace

void portanza_hansen(DesignState &s, int i, const BearingOptions &options)
{
    platform::FloatScope scope;
    const std::string &tipo = s.tipo_comb.at(i);
    if (tipo == "SLU")
        s.autore_formula =
            "q lim = 0,5 γ B Nγ sγ iγ bγ gγ + c'Nc sc dc ic bc gc + q Nq sq dq iq bq gq ";
    else if (tipo == "SLV")
        s.autore_formula = "q lim = 0,5 γ B Nγ sγ iγ bγ gγ zγ + c'Nc sc dc ic bc gc zc + "
                           "q Nq sq dq iq bq gq zq ";
    // Both are converted on every call, drained or not. A bad text throws with autore_formula
    // already stored, and alfauno too when only α₂ fails.
    s.alfauno = platform::toDouble(options.Ed_alfauno);
    s.alfadue = platform::toDouble(options.Ed_alfadue);

    const std::string &drenata = options.CB_drenata;
    const bool undrained = drenata == "non drenata";
    const double fi = bearingFrictionAngle(s, drenata);
    const double phi = fi * kDegToRad;
    const double eta = s.alfa_t; // degrees
    const double beta = s.beta_t;
    const double c = s.coesione;
    const Geometry g{s.Lx_eff.at(i), s.Ly_eff.at(i), s.A_eff.at(i), std::abs(s.soll.at(i).Fx),
                     std::abs(s.soll.at(i).Fy)};

    // Inclination must precede shapeFactors, which reads ic, iq and iγ of both directions when
    // shape factors go with inclination.
    if (fi > 0)
        drainedInclination(s, g, phi, eta);
    else if (fi == 0)
        undrainedInclination(s, g);
    // The governing factor of each kind is the smaller of the two directions.
    s.iq = std::min(s.iq_x, s.iq_y);
    s.ig = std::min(s.ig_x, s.ig_y);
    s.ic = std::min(s.ic_x, s.ic_y);

    shapeFactors(s, g, fi, options.CB_hansen_shapef);

    // Ground and base; for φ = 0 the additive forms.
    if (fi > 0) {
        // φ = 0 sets only gc and bc, as increments for the additive form. gq, gγ, bq and bγ keep
        // their earlier values and do not enter the additive sum.
        s.gc = checked(1.0 - beta / 147.0);
        s.gq = checked(bearingPower(1.0 - 0.5 * std::tan(beta * kDegToRad), 5.0));
        s.gg = s.gq;
        s.bc = checked(1.0 - eta / 147.0);
        s.bq = checked(std::exp(-2.0 * eta * kDegToRad * std::tan(phi)));
        s.bg = checked(std::exp(-2.7 * eta * kDegToRad * std::tan(phi)));
    } else if (fi == 0) {
        s.gc = checked(beta / 147.0);
        s.bc = checked(eta / 147.0);
    }

    if (tipo == "SLV")
        seismicFactors(s, options, phi);

    depthFactors(s, i, fi, options.CB_d_unitari, undrained);

    const auto drained = [&](double B, double iq, double ig, double ic, bool seismic) {
        const double zg = seismic ? s.zg : 1.0;
        const double zc = seismic ? s.zc : 1.0;
        const double zq = seismic ? s.zq : 1.0;
        return checked(0.5 * s.gamma_eff * B * s.Ng * s.sg * s.dg * ig * s.bg * s.gg * zg +
                       c * s.Nc * s.sc * s.dc * ic * s.bc * s.gc * zc +
                       s.sigmasd * s.Nq * s.sq * s.dq * iq * s.bq * s.gq * zq);
    };
    const auto additive = [&](double ic) {
        // For example, sc = 0.13, dc = 0, ic = 0.1 and bc = gc = 0 give 1.03·c·Nc + sigmasd.
        return checked((1.0 + s.sc + s.dc - ic - s.bc - s.gc) * c * s.Nc + s.sigmasd);
    };
    // Drained values are computed only for "SLU" and "SLV" rows. A "drenata" row of another type
    // keeps qlim_x and qlim_y from the previous call.
    if (drenata == "drenata" && (tipo == "SLU" || tipo == "SLV")) {
        const bool seismic = tipo == "SLV";
        s.qlim_x = drained(g.Bx, s.iq_x, s.ig_x, s.ic_x, seismic);
        s.qlim_y = drained(g.By, s.iq_y, s.ig_y, s.ic_y, seismic);
    } else if (undrained) {
        s.qlim_x = additive(s.ic_x);
        s.qlim_y = additive(s.ic_y);
    }
    s.qlim = std::min(s.qlim_x, s.qlim_y);
    s.q_amm.at(i) = checked(s.qlim / s.gammar);
}

} // namespace shallow
