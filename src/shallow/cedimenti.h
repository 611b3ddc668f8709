#pragma once

#include "design/design_state.h"

#include <array>
#include <string>
#include <vector>

// Settlement of a rectangular shallow footing on layered soil, for one
// quasi-permanent combination: elastic compression of the sub-layers under
// the centre and under a corner of the slab.
namespace shallow {

// One row of the soil-layer table `StringGrid7`, as typed.
struct SoilLayerText {
    std::string s;      // column 1 "s[m]": thickness
    std::string n_sudd; // column 2 "n.sudd": number of sub-layers
    std::string Es;     // column 3 "Es[MPa]": elastic modulus
};

struct SettlementInput {
    std::string n_livelli;             // text of `ED_n_livelli`
    std::vector<SoilLayerText> strati; // rows 1, 2, ... of `StringGrid7` (strati[0] is row 1)
    // Check states of `TForm7::CB_pilastro2` ... `CB_pilastro4`.
    bool pilastro2 = false;
    bool pilastro3 = false;
    bool pilastro4 = false;
};

// One row of the sub-layer table `StringGrid8`, columns 0 to 7:
// k, z, Δh, Es, Δσ centre, s centre, Δσ corner, s corner.
using SubLayerRow = std::array<std::string, 8>;

// The numbers of one row of `StringGrid8`.
struct SubLayerValues {
    std::size_t k = 0;
    double z = 0, dh = 0, E = 0; // E [kPa]
    double sigmaCentre = 0, settlementCentre = 0, sigmaCorner = 0, settlementCorner = 0;
};

struct SettlementResult {
    // False when the combination is not quasi-permanent: the caller shows
    // kNotQuasiPermanentMessage and nothing was computed or written.
    bool computed = false;
    std::vector<SubLayerRow> rows; // rows 1 to m of `StringGrid8`, when asked for
    std::vector<SubLayerValues> values; // the same rows as numbers
};

// The texts of the sub-layer rows.
std::vector<SubLayerRow> settlementRows(const std::vector<SubLayerValues> &values);

inline constexpr const char *kNotQuasiPermanentMessage =
    "Per il calcolo dei cedimenti usare la combinazione quasi permanente e selezionare SLE_qp";

// More sub-layers than this are refused: a slip of the keyboard in "n.sudd"
// must not fill the memory with table rows.
inline constexpr int kMaxSubLayers = 10000;

// Settlement of combination `i` (its row in `StringGrid6`). Reads `tipo_comb`,
// `soll`, `soll2` ... `soll4` (only for the checked further columns),
// `Lx_comb`, `Ly_comb`, `N_suola_fatt`, `N_terreno`, `gamma_t`, `D`; writes
// `ced_centro`, `ced_spigolo`, `stot_centro`, `stot_spigolo` and
// `cedimento`[i] (grown to i + 1 when shorter).
//
// Throws platform::ConversionError for a text that is not a number (nothing
// written), platform::GridError when `n_livelli` names more rows than the
// table has, platform::FloatError for a slab of zero area or a sub-layer of
// zero modulus. All results are computed before any is stored.
// Without `texts` the rows are left empty: a run formats them only for the
// combinations whose table is seen.
SettlementResult cedimenti(DesignState &state, int i, const SettlementInput &input,
                           bool texts = true);

} // namespace shallow
