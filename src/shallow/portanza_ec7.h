#pragma once

#include "design/design_state.h"
#include "shallow/bearing_factors.h"

namespace shallow {

// Bearing resistance of combination `i` (a row of the shallow-footing load
// table) by the EC7 formula, drained or undrained, with the seismic factors
// for "SLV". Reads the effective sizes and area, the loads, `V_tot`,
// `sigmasd`, `gamma_eff`, `Nq`, `Nc`, `Ng`, `gammar` and the soil inputs the
// run has set; writes the shape, inclination and base factors, the seismic
// values, `autore_formula`, `qlim_x`, `qlim_y`, `qlim` and
// `q_amm[i]` = qlim / gammar. A factor that no branch assigns keeps its
// value. Undrained rows run with φ = 0 (see bearingFrictionAngle).
// Throws platform::ConversionError for a bad number text of an "SLV" row and
// platform::FloatError for an operation without a finite result; what was
// stored before stays.
void portanza_ec7(DesignState &state, int i, const BearingOptions &options);

} // namespace shallow
