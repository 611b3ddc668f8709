#pragma once

#include "design/design_state.h"
#include "shallow/bearing_factors.h"

namespace shallow {

// Limit bearing pressure of combination `i` (a row of the shallow-footing
// load table) by the HANSEN general formula with shape, depth, inclination,
// base and ground factors (drained), or its additive form (undrained, run
// with φ = 0, see bearingFrictionAngle), with the seismic factors for "SLV".
// Reads what the run has set (effective sizes and area, nominal sizes,
// loads, `V_tot`, `sigmasd`, `gamma_eff`, `Nq`, `Nc`, `Ng`, `gammar`, `D`,
// `coesione`, `alfa_t`, `beta_t`); writes `alfauno`, `alfadue`, the factors,
// the seismic values, `autore_formula`, `qlim_x`, `qlim_y`, `qlim` and
// `q_amm[i]` = qlim / gammar. A factor that no branch assigns keeps its
// value. Throws platform::ConversionError for a bad `Ed_alfauno` or
// `Ed_alfadue` (every call) or a bad seismic text ("SLV" rows), and
// platform::FloatError for an operation without a finite result; what was
// stored before stays.
void portanza_hansen(DesignState &state, int i, const BearingOptions &options);

} // namespace shallow
