#pragma once

#include "design/design_state.h"

#include <cmath>
#include <string>

// What both bearing-resistance routines share: the bearing-capacity factors
// of the friction angle, the options read from the main window, and the
// choice of the angle an undrained analysis works with.
namespace shallow {

// Degrees to radians, the factor every bearing formula uses.
inline constexpr double kDegToRad = 0.017453292519943295;

// The main window's controls the bearing routines read, as plain values.
// Texts stay texts: each routine converts them itself, at the point where
// it needs them, so a bad text ends the run with what was written before it.
// Defaults are those of the window.
struct BearingOptions {
    std::string CB_drenata = "drenata"; // "drenata" or "non drenata"
    std::string CB_cat_terr = "B";      // soil category, "SLV" only
    std::string Ed_agmax = "0";         // agmax/g, "SLV" only
    std::string Ed_ag = "0";            // ag(g), "SLV" only
    bool CB_hansen_shapef = true;       // HANSEN shape factors with the inclination factors
    std::string Ed_alfauno = "2.5";     // HANSEN exponent α₁
    std::string Ed_alfadue = "3.5";     // HANSEN exponent α₂
    bool CB_d_unitari = true;           // HANSEN unit depth factors
};

// Sets `Nq`, `Nc` and `Ng` from `fi_terr` [degrees] and the method text
// `autore`. φ > 0: Nq = tan²(45° + φ/2)·e^(π tan φ), Nc = (Nq − 1)/tan φ,
// Nγ by the first of "VESIC", "HANSEN", "EC7", "BRINCH HANSEN" that equals
// the text (another text keeps `Ng`). φ = 0: 1, 5.14, 0. A negative φ sets
// none of them. Throws platform::FloatError instead of storing a value that
// is not finite.
void setBearingFactors(DesignState &state);

// The friction angle [degrees] a bearing routine computes with. Undrained
// bearing is a total-stress analysis on the undrained cohesion: it runs with
// φ = 0 and stores the φ = 0 factors (Nq 1, Nc 5.14, Nγ 0), whatever the
// friction-angle field holds, so the report shows the factors that were
// used. Any other text keeps `fi_terr` and the run's factors.
double bearingFrictionAngle(DesignState &state, const std::string &drenata);

// xʸ the way the bearing formulas take it, exp(y·ln x): a base of 0 or below
// has no value and is left to the caller's floating-point check.
inline double bearingPower(double x, double y)
{
    return std::exp(y * std::log(x));
}

} // namespace shallow
