/*
 * Looks up β_s from a three-band table by soil category and ag, then reads the seismic options
 * into the design state and derives kh and, for drained soil only, zc, zq and zγ. When the lookup
 * fails, the previous β_s stays in place and kh is computed from it.
 */
#include "shallow/seismic.h"

#include "platform/core/fperror.h"
#include "platform/core/numbers.h"

namespace shallow {

using platform::checked;

std::optional<double> seismicBeta(const std::string &category, double ag)
{
    struct Band {
        double upTo;
        double rock;  // category "A"
        double other; // categories "B" to "E"
    };
    // The bands are scanned in order, so the first upper bound that ag does not exceed wins. For
    // example, ag = 0.15 passes 0.1, stops at 0.2, and gives 0.24 for category "C".
    static constexpr Band bands[] = {{0.1, 0.2, 0.2}, {0.2, 0.27, 0.24}, {0.4, 0.3, 0.28}};
    const bool rock = category == "A";
    if (!rock && category != "B" && category != "C" && category != "D" && category != "E")
        return std::nullopt;
    for (const Band &band : bands) {
        if (ag <= band.upTo)
            return rock ? band.rock : band.other;
    }
    return std::nullopt;
}

void seismicFactors(DesignState &state, const BearingOptions &options, double phi)
{
    platform::FloatScope scope;
    state.cat_terr = options.CB_cat_terr;
    state.agmax = platform::toDouble(options.Ed_agmax);
    state.ag = platform::toDouble(options.Ed_ag);
    if (const auto beta = seismicBeta(state.cat_terr, state.ag))
        state.beta_s = *beta;
    state.kh = checked(state.beta_s * state.agmax);
    if (options.CB_drenata == "drenata") {
        state.zc = checked(1.0 - 0.32 * state.kh);
        state.zq = checked(bearingPower(1.0 - state.kh / std::tan(phi), 0.35));
        state.zg = checked(bearingPower(1.0 - state.kh / std::tan(phi), 0.35));
    }
}

} // namespace shallow
