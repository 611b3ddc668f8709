#include "shallow/cedimenti.h"

#include "platform/core/errors.h"
#include "platform/core/fperror.h"
#include "platform/core/numbers.h"

#include <cmath>

namespace shallow {

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kHalfPi = 1.5707963267948966;
constexpr int kDecimals = 2;
constexpr int kPrecision = 10;

struct SubLayer {
    double z = 0;  // depth of its bottom below the base [m]
    double dh = 0; // thickness [m]
    double E = 0;  // modulus [kPa]
};

// The layers cut into sub-layers, in order of depth. Conversion order per
// row: sub-layer count, then thickness and modulus, the last two only for a
// row that gives at least one sub-layer.
std::vector<SubLayer> subLayers(const SettlementInput &input)
{
    const int n = platform::toInt(input.n_livelli);
    std::vector<SubLayer> result;
    double z = 0;
    for (int j = 1; j <= n; ++j) {
        if (j > static_cast<int>(input.strati.size()))
            throw platform::GridError("Grid index out of range: cell [col 2, row " +
                                      std::to_string(j) + "]");
        const SoilLayerText &row = input.strati[j - 1];
        const int parts = platform::toInt(row.n_sudd);
        if (parts < 1)
            continue;
        if (parts > kMaxSubLayers - static_cast<int>(result.size()))
            throw platform::ConversionError(platform::quotedText(row.n_sudd) +
                                            " sottostrati sono troppi: al massimo " +
                                            std::to_string(kMaxSubLayers) + " in tutto");
        const double h = platform::toDouble(row.s);
        const double E = 1000 * platform::toDouble(row.Es);
        const double dh = h / parts;
        for (int k = 0; k < parts; ++k) {
            z += dh;
            result.push_back({z, dh, E});
        }
    }
    return result;
}

// Vertical stress increase at depth z below the corner of a uniformly loaded
// a x b rectangle, times c.
double stressIncrease(double z, double a, double b, double c, double qn)
{
    const double ab = a * b;
    double bracket;
    if (z == 0) {
        // Right at the base: the limit from below, where the arc tangent
        // tends to a right angle and the second term vanishes.
        bracket = std::copysign(kHalfPi, ab);
    } else {
        const double R3 = std::sqrt(z * z + a * a + b * b);
        bracket = std::atan(ab / (z * R3)) +
                  (ab * z / R3) * (1 / (z * z + a * a) + 1 / (z * z + b * b));
    }
    return platform::checked(c * qn / kTwoPi * bracket);
}

std::string fixed(double value)
{
    return platform::formatFixed(value, kDecimals, kPrecision);
}

} // namespace

std::vector<SubLayerRow> settlementRows(const std::vector<SubLayerValues> &values)
{
    std::vector<SubLayerRow> rows;
    rows.reserve(values.size());
    for (const SubLayerValues &v : values)
        rows.push_back({platform::formatInt(static_cast<long long>(v.k)), fixed(v.z), fixed(v.dh),
                        fixed(v.E / 1000), fixed(v.sigmaCentre), fixed(v.settlementCentre),
                        fixed(v.sigmaCorner), fixed(v.settlementCorner)});
    return rows;
}

SettlementResult cedimenti(DesignState &state, int i, const SettlementInput &input, bool texts)
{
    SettlementResult result;
    if (state.tipo_comb.at(i) != "SLE_qp")
        return result;

    const std::vector<SubLayer> layers = subLayers(input);
    const std::size_t m = layers.size();

    platform::FloatScope scope;
    const soll_est &F = state.soll.at(i);
    // Only the checked further columns: a column left unchecked keeps the
    // loads of whatever table was read last, or none at all.
    double extra = 0;
    if (input.pilastro2)
        extra += state.soll2.at(i).Fz;
    if (input.pilastro3)
        extra += state.soll3.at(i).Fz;
    if (input.pilastro4)
        extra += state.soll4.at(i).Fz;
    const double Lx = state.Lx_comb.at(i);
    const double Ly = state.Ly_comb.at(i);
    const double qn = platform::checked(
        (F.Fz + F.N1 + F.N2 + extra + state.N_suola_fatt + state.N_terreno -
         state.gamma_t * Lx * Ly * state.D) /
        (Lx * Ly));

    std::vector<double> sigmaCentre(m + 1), sigmaCorner(m + 1);
    std::vector<double> cedCentre(m + 1), cedCorner(m + 1);
    double totCentre = 0, totCorner = 0;
    for (std::size_t k = 1; k <= m; ++k) {
        const SubLayer &l = layers[k - 1];
        sigmaCentre[k] = stressIncrease(l.z, Lx / 2, Ly / 2, 4, qn);
        cedCentre[k] = platform::checked(sigmaCentre[k] * 1000 * l.dh / l.E);
        totCentre = platform::checked(totCentre + cedCentre[k]);
    }
    for (std::size_t k = 1; k <= m; ++k) {
        const SubLayer &l = layers[k - 1];
        sigmaCorner[k] = stressIncrease(l.z, Lx, Ly, 1, qn);
        cedCorner[k] = platform::checked(sigmaCorner[k] * 1000 * l.dh / l.E);
        totCorner = platform::checked(totCorner + cedCorner[k]);
    }
    // 1.1 times the weighted mean (2 centre + corner) / 3.
    const double settlement = platform::checked((2 * totCentre + totCorner) * 0.3666666666666667);

    // Everything is known: store it in one go, so an error above leaves the
    // previous combination's results whole.
    state.ced_centro = std::move(cedCentre);
    state.ced_spigolo = std::move(cedCorner);
    state.stot_centro = totCentre;
    state.stot_spigolo = totCorner;
    if (state.cedimento.size() <= static_cast<std::size_t>(i))
        state.cedimento.resize(i + 1);
    state.cedimento[i] = settlement;

    result.computed = true;
    result.values.reserve(m);
    for (std::size_t k = 1; k <= m; ++k) {
        const SubLayer &l = layers[k - 1];
        result.values.push_back({k, l.z, l.dh, l.E, sigmaCentre[k], state.ced_centro[k],
                                 sigmaCorner[k], state.ced_spigolo[k]});
    }
    if (texts)
        result.rows = settlementRows(result.values);
    return result;
}

} // namespace shallow
