/*
 * Computes the EC7 limit bearing pressure of one load combination and stores it in the design
 * state. portanza_ec7 takes the friction angle from bearingFrictionAngle. It then sets the shape,
 * inclination and base-inclination factors in that order, adds the seismic factors for "SLV" rows,
 * and evaluates either the drained three-term sum or the undrained cohesion form once for each
 * plan direction. The two helpers write the inclination factors of one direction. The smaller of
 * each x/y pair and of the two limit pressures is kept, with Nq, Nc and Ng read as already stored.
 */
#include "shallow/portanza_ec7.h"

#include "platform/core/fperror.h"
#include "shallow/seismic.h"

#include <algorithm>
#include <cmath>

namespace shallow {

using platform::checked;

namespace {

// Inclination factors of one direction, φ > 0.
void drainedInclination(const DesignState &s, double H, double Dv, double tanPhi, double &iq,
                        double &ig, double &ic)
{
    // m_incl must already be set before this runs. For example, H/Dv = 0.2 with m = 1.5 gives iq =
    // 0.8^1.5 ≈ 0.716 and iγ = 0.8^2.5 ≈ 0.572. A base below zero has no logarithm, so the checked
    // result throws.
    iq = checked(bearingPower(1.0 - H / Dv, s.m_incl));
    ig = checked(bearingPower(1.0 - H / Dv, s.m_incl + 1.0));
    ic = checked(iq - (1.0 - iq) / (s.Nc * tanPhi));
}

// Undrained inclination factor of one direction; no value once H reaches A'c.
void undrainedInclination(double H, double Ac, double &ic)
{
    // When H ≥ A'c, ic keeps its previous value, since the square root would have no real result.
    if (H < Ac)
        ic = checked(0.5 + 0.5 * std::sqrt(1.0 - H / Ac));
}

} // namespace

void portanza_ec7(DesignState &s, int i, const BearingOptions &options)
{
    platform::FloatScope scope;
    const std::string &tipo = s.tipo_comb.at(i);
    if (tipo == "SLU")
        s.autore_formula = "R/A'= c'Nc bc sc ic + q'Nq bq sq iq + 0,5 γ'B'Nγ bγ sγ iγ";
    else if (tipo == "SLV")
        s.autore_formula = "R/A'= c'Nc bc sc ic zc + q'Nq bq sq iq zq + 0,5 γ'B'Nγ bγ sγ iγ zγ";

    const std::string &drenata = options.CB_drenata;
    const double fi = bearingFrictionAngle(s, drenata);
    const double phi = fi * kDegToRad;
    const double Bx = s.Lx_eff.at(i);
    const double By = s.Ly_eff.at(i);
    const double A = s.A_eff.at(i);
    const double c = s.coesione;
    const double alfa = s.alfa_t * kDegToRad;
    const double Fx = s.soll.at(i).Fx;
    const double Fy = s.soll.at(i).Fy;
    const double Hx = std::abs(Fx);
    const double Hy = std::abs(Fy);

    // Shape: the ratio is always the smaller effective size over the larger.
    if (fi > 0) {
        // With Bx = 2 and By = 3 the ratio is 0.667, so for φ = 30° sq = 1.333 and sγ = 0.8.
        const double ratio = Bx <= By ? Bx / By : By / Bx;
        s.sq = checked(1.0 + ratio * std::sin(phi));
        s.sg = checked(1.0 - 0.3 * ratio);
        s.sc = checked((s.sq * s.Nq - 1.0) / (s.Nq - 1.0));
    } else if (fi == 0) {
        s.sc = checked(1.0 + 0.2 * std::min(Bx, By) / std::max(Bx, By));
        // A square slab keeps the square's factor whatever the eccentricity.
        if (s.Lx_comb.at(i) == s.Ly_comb.at(i))
            s.sc = 1.2;
    }

    // Inclination exponent from the direction of the horizontal load.
    s.mB = checked((2.0 + Bx / By) / (1.0 + Bx / By));
    // Equal sizes give mB = mL = 1.5.
    s.mL = checked((2.0 + By / Bx) / (1.0 + By / Bx));
    // With both horizontal components, the exponent blends mL and mB by θ = atan(Hx/Hy). With one
    // component it takes the matching exponent. With no horizontal load, m_incl keeps its earlier
    // value.
    if (Hx > 0 && Hy > 0) {
        s.theta_H = checked(std::atan(Hx / Hy));
        s.m_incl = checked(s.mL * bearingPower(std::cos(s.theta_H), 2.0) +
                           s.mB * bearingPower(std::sin(s.theta_H), 2.0));
    } else if (Hx > 0 && Fy == 0) {
        s.m_incl = s.mB;
    } else if (Fx == 0 && Hy > 0) {
        s.m_incl = s.mL;
    }

    if (fi > 0) {
        const double tanPhi = std::tan(phi);
        // Dv adds the adhesion A'·c'·cot φ to the vertical load, so cohesion delays the drop of
        // iq.
        const double Dv = checked(s.V_tot + A * c / tanPhi);
        drainedInclination(s, Hx, Dv, tanPhi, s.iq_x, s.ig_x, s.ic_x);
        drainedInclination(s, Hy, Dv, tanPhi, s.iq_y, s.ig_y, s.ic_y);
    } else if (fi == 0) {
        undrainedInclination(Hx, A * c, s.ic_x);
        undrainedInclination(Hy, A * c, s.ic_y);
    }
    // The governing factor of each kind is the smaller of the two directions.
    s.iq = std::min(s.iq_x, s.iq_y);
    s.ig = std::min(s.ig_x, s.ig_y);
    s.ic = std::min(s.ic_x, s.ic_y);

    // Base inclination.
    if (fi > 0) {
        const double tanPhi = std::tan(phi);
        s.bq = checked(bearingPower(1.0 - alfa * tanPhi, 2.0));
        s.bg = s.bq;
        s.bc = checked(s.bq - (1.0 - s.bq) / (s.Nc * tanPhi));
    } else if (fi == 0) {
        s.bc = checked(1.0 - 2.0 * alfa / 5.141592653589793);
    }

    if (tipo == "SLV")
        seismicFactors(s, options, phi);

    // The width in the γ' term goes with the direction of the inclination factors.
    const auto drained = [&](double B, double iq, double ig, double ic, bool seismic) {
        const double zg = seismic ? s.zg : 1.0;
        const double zq = seismic ? s.zq : 1.0;
        const double zc = seismic ? s.zc : 1.0;
        return checked(0.5 * s.gamma_eff * B * s.Ng * s.sg * ig * s.bg * zg +
                       s.sigmasd * s.Nq * s.sq * iq * s.bq * zq + c * s.Nc * s.sc * ic * s.bc * zc);
    };
    // Drained values are computed only for "SLU" and "SLV" rows. A "drenata" row of another type
    // keeps qlim_x and qlim_y from the previous call, and qlim then takes their minimum.
    if (drenata == "drenata" && (tipo == "SLU" || tipo == "SLV")) {
        const bool seismic = tipo == "SLV";
        s.qlim_x = drained(Bx, s.iq_x, s.ig_x, s.ic_x, seismic);
        s.qlim_y = drained(By, s.iq_y, s.ig_y, s.ic_y, seismic);
    } else if (drenata == "non drenata") {
        // Undrained: c·Nc·sc·ic·bc plus the overburden sigmasd, where Nc is the 5.14 stored by
        // bearingFrictionAngle.
        s.qlim_x = checked(c * s.Nc * s.sc * s.ic_x * s.bc + s.sigmasd);
        s.qlim_y = checked(c * s.Nc * s.sc * s.ic_y * s.bc + s.sigmasd);
    }
    s.qlim = std::min(s.qlim_x, s.qlim_y);
    // q_amm must already hold row i, or at() throws after qlim has been stored.
    s.q_amm.at(i) = checked(s.qlim / s.gammar);
}

} // namespace shallow
