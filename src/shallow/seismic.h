#pragma once

#include "design/design_state.h"
#include "shallow/bearing_factors.h"

#include <optional>
#include <string>

// Seismic reduction of the bearing resistance (Paolucci & Pecker) for "SLV"
// combinations, the same for both bearing methods.
namespace shallow {

// β_s of the soil category ("A" to "E", exact text) and of ag [g], bands
// closed at the top: up to 0.1, up to 0.2, up to 0.4. No value above 0.4 or
// for another category.
std::optional<double> seismicBeta(const std::string &category, double ag);

// Reads `CB_cat_terr`, then `Ed_agmax`, then `Ed_ag` into `cat_terr`,
// `agmax`, `ag` (a bad text throws platform::ConversionError with the earlier
// ones already stored), sets `beta_s` when the table has a value (else keeps
// it), `kh` = β_s·agmax and, for "drenata" only, zc = 1 − 0.32 kh and
// zq = zγ = (1 − kh/tan φ)^0.35 with `phi` in radians.
void seismicFactors(DesignState &state, const BearingOptions &options, double phi);

} // namespace shallow
