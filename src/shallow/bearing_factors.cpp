/*
 * Computes the bearing-capacity factors Nq, Nc and Nγ from the soil's friction angle and stores
 * them in the shared design state. bearingFrictionAngle picks the angle a bearing routine runs
 * with: an undrained run gets φ = 0 and has the φ = 0 factors stored, so both functions leave the
 * same factors for that case.
 */
#include "shallow/bearing_factors.h"

#include "platform/core/fperror.h"

#include <numbers>

namespace shallow {

using platform::checked;

void setBearingFactors(DesignState &state)
{
    platform::FloatScope scope;
    const double fi = state.fi_terr;
    if (fi > 0) {
        const double phi = fi * kDegToRad;
        const double tanPhi = std::tan(phi);
        // For φ = 30°, t = tan 60° ≈ 1.732, so Nq = 3·e^(π·0.577) ≈ 18.4 and Nc = 17.4/0.577 ≈
        // 30.1.
        const double t = std::tan((45.0 + fi / 2.0) * kDegToRad);
        state.Nq = checked(t * t * std::exp(std::numbers::pi * tanPhi));
        state.Nc = checked((state.Nq - 1.0) / tanPhi);
        const std::string &method = state.autore;
        if (method == "VESIC")
            state.Ng = checked(2.0 * (state.Nq + 1.0) * tanPhi);
        else if (method == "HANSEN")
            state.Ng = checked(1.5 * (state.Nq - 1.0) * tanPhi);
        else if (method == "EC7")
            state.Ng = checked(2.0 * (state.Nq - 1.0) * tanPhi);
        else if (method == "BRINCH HANSEN")
            state.Ng = checked(2.0 * (state.Nq + 1.0) * tanPhi);
    } else if (fi == 0) {
        state.Nq = 1.0;
        state.Nc = 5.14;
        state.Ng = 0.0;
    }
}

double bearingFrictionAngle(DesignState &state, const std::string &drenata)
{
    if (drenata != "non drenata")
        return state.fi_terr;
    state.Nq = 1.0;
    state.Nc = 5.14;
    state.Ng = 0.0;
    return 0.0;
}

} // namespace shallow
