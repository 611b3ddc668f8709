/*
 * Sizes the bottom steel of a rectangular footing slab, then derives its bar layout and take-off,
 * storing each result in the design state. Each step reads what earlier steps stored.
 * setMomentArms picks the cantilever arm for each direction. setSlabPressure and setEffectiveDepth
 * set the self-weight and d. setFlexuralSteel turns the arm into a moment, K, lever arm and
 * required area. setMinimumSteel and setBarCount turn areas into bar counts. The remaining
 * functions derive provided area, spacing, drawing points, weights and incidence. The Layer view
 * lets one routine serve both directions by binding references to either the X or the Y fields.
 */
#include "shallow/reinforcement.h"

#include "platform/core/fperror.h"
#include "platform/core/numbers.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace shallow {

using platform::checked;

namespace {

constexpr double kConcreteWeight = 25.0; // [kN/m³]
constexpr double kSteelDensity = 7.85;   // [kg/dm³]

// The state fields of one layer.
struct Layer {
    // These are references, so writing through a Layer stores directly into the DesignState it was
    // made from; a Layer must not outlive that state.
    double &moment, &K, &z, &need, &min1, &min2, &minimum, &count;
    int &extra;
    const std::vector<double> &arm, &effectiveWidth, &width;
};

// Y pairs the Mx moment with the Lx sizes and the Y-named results; X pairs My with Ly. The
// initialiser order must follow Layer's member order.
Layer layer(DesignState &s, Direction d)
{
    if (d == Direction::Y)
        return {s.Mx_max_suola, s.K_y,       s.z_y,     s.Anec_Y,    s.Asmin1_y,
                s.Asmin2_y,     s.Asminy,    s.n_barre_y, s.n_agg_y, s.braccio_y,
                s.Lx_eff,       s.Lx_comb};
    return {s.My_max_suola, s.K_x,       s.z_x,     s.Anec_X,    s.Asmin1_x,
            s.Asmin2_x,     s.Asminx,    s.n_barre_x, s.n_agg_x, s.braccio_x,
            s.Ly_eff,       s.Ly_comb};
}

// coprif is in cm, hence /100 for metres and ×10 for millimetres. For example, length 2 m, coprif
// 5 and d_util 440 give a straight part of 1900 mm and legs of 390 mm. Weight is mm² × mm × 7.85 /
// 1e6, which gives kg.
LayerTakeOff layerTakeOff(const DesignState &s, double length, double count, double topDiameter)
{
    const double cover = s.coprif / 100.0; // [m]
    LayerTakeOff t;
    t.straight = checked((length - 2.0 * cover) * 1000.0);
    t.leg = checked(s.d_util - s.coprif * 10.0);
    const double total = (2.0 * t.leg / 1000.0 + length - 2.0 * cover) * 1000.0 * count; // [mm]
    t.bottomWeight = checked(barArea(s.fi_barre) * total * kSteelDensity / 1e6);
    t.topWeight = checked(barArea(topDiameter) * total * kSteelDensity / 1e6);
    // The top mesh is sufficient when count·Ab covers 0.1% of the length-by-d section, both in mm.
    t.topMeshOk = length * 1000.0 * s.d_util * 0.001 <= barArea(topDiameter) * count;
    return t;
}

} // namespace

// A positive moment takes the negative-side arm and a negative moment the positive-side arm. Zero
// moment with nonzero axial load takes the shorter arm, and zero for both gives 0.
double faceArm(double moment, double ntot, double armNegative, double armPositive)
{
    if (moment > 0)
        return armNegative;
    if (moment < 0)
        return armPositive;
    if (ntot != 0)
        return armPositive < armNegative ? armPositive : armNegative;
    return 0.0;
}

void setMomentArms(DesignState &s, int q, const MomentAxes &axes)
{
    // Only one row's arms are ever set: clearing that row keeps a run linear,
    // where clearing the whole table at each row made it quadratic. A table of
    // another size, or one whose arms were not set here, is cleared in full.
    const std::size_t size = std::size_t(std::max(s.comb_a, q)) + 1;
    const std::size_t last = s.braccio_riga;
    if (s.braccio_x.size() == size && s.braccio_y.size() == size && last < size) {
        s.braccio_x[last] = 0.0;
        s.braccio_y[last] = 0.0;
    } else {
        s.braccio_x.assign(size, 0.0);
        s.braccio_y.assign(size, 0.0);
    }
    // braccio_riga records the row set here, so the next call clears only that row.
    s.braccio_riga = std::size_t(q);
    // The three choices are applied in this order, so when several are set the last one wins for
    // both the arms and asse_flessione.
    if (axes.columnFace) {
        s.braccio_x[q] = faceArm(s.Mytot, s.Ntot, s.mensola_xn.at(q), s.mensola_xp.at(q));
        s.braccio_y[q] = faceArm(s.Mxtot, s.Ntot, s.mensola_yn.at(q), s.mensola_yp.at(q));
        s.asse_flessione.clear();
    }
    if (axes.midWidth) {
        s.braccio_x[q] = s.Lx_comb.at(q) / 2.0;
        s.braccio_y[q] = s.Ly_comb.at(q) / 2.0;
        s.asse_flessione = "Il momento flettente è calcolato in mezzeria del plinto";
    }
    if (axes.custom) {
        s.braccio_x[q] = axes.lx;
        s.braccio_y[q] = axes.ly;
        s.asse_flessione = "Il momento flettente è calcolato :Lx = " +
                           platform::formatFixed(axes.lx, 2, 10) + "m " + " Ly = " +
                           platform::formatFixed(axes.ly, 2, 10) + "m " + "dal bordo del plinto";
    }
}

void setSlabPressure(DesignState &s, int q)
{
    const std::string &type = s.tipo_comb.at(q);
    // Self-weight is s·25 kN/m², times 1.3 for "SLU". Any other combination type leaves p_suola as
    // it was.
    const double weight = s.s_comb.at(q) * kConcreteWeight;
    if (type == "SLV" || type == "SLE_qp")
        s.p_suola = weight;
    else if (type == "SLU")
        s.p_suola = weight * 1.3;
}

void setEffectiveDepth(DesignState &s, int q)
{
    platform::FloatScope scope;
    // d in mm is the thickness in mm less the cover in mm less one bar diameter. For example, s =
    // 0.5, coprif = 4 and φ = 16 give 444 mm.
    s.d_util = checked(s.s_comb.at(q) * 1000.0 - s.coprif * 10.0 - s.fi_barre);
}

std::optional<double> leverArm(double K, double d)
{
    // K = 0.1 gives a remainder of 0.162 and z ≈ 0.902·d. A negative remainder has no real root.
    const double rest = 0.25 - K / 1.134;
    if (rest < 0)
        return std::nullopt;
    return (0.5 + std::sqrt(rest)) * d;
}

bool setFlexuralSteel(DesignState &s, int q, Direction d)
{
    platform::FloatScope scope;
    Layer l = layer(s, d);
    const double arm = l.arm.at(q);
    // The cantilever moment per metre is arm²·(q_eq − p_suola)/2. For example, arm 0.8 m with net
    // 200 kPa gives 64 kNm/m.
    l.moment = checked(arm * arm * (s.q_eq.at(q) - s.p_suola) * 0.5);
    const double M = std::fabs(l.moment) * 1e6; // [Nmm/m]
    l.K = checked(M / (s.d_util * s.d_util * l.effectiveWidth.at(q) * 1000.0 * s.fck));
    const std::optional<double> z = leverArm(l.K, s.d_util);
    // On false, the moment and K are already stored, but z and the required area keep their
    // earlier values.
    if (!z)
        return false;
    l.z = checked(*z);
    // The required area per metre, M/(0.87·fyk·z), times the full slab width gives the layer
    // total.
    l.need = checked(M / 0.87 / s.fyk / l.z * l.width.at(q));
    return true;
}

double meanTensileStrength(double fck, double fckClass)
{
    platform::FloatScope scope;
    // fck^(2/3) is taken through exp and log; for example, fck = 25 gives about 2.56.
    if (fckClass <= 50)
        return checked(0.3 * std::exp(2.0 * std::log(fck) / 3.0));
    return checked(2.12 * std::log(1.0 + (fck + 8.0) / 10.0));
}

void setMeanTensileStrength(DesignState &s, double fckClass)
{
    s.fctm = meanTensileStrength(s.fck, fckClass);
}

// Ties go to the even neighbour: 2.5 → 2, 3.5 → 4 and −2.5 → −2; other values go to the nearest
// integer.
double roundHalfEven(double v)
{
    const double down = std::floor(v);
    const double rest = v - down;
    if (rest < 0.5)
        return down;
    if (rest > 0.5)
        return down + 1.0;
    return std::fmod(down, 2.0) == 0.0 ? down : down + 1.0;
}

double barArea(double diameter)
{
    return diameter * diameter * std::numbers::pi * 0.25;
}

double barCount(double need, double minimum, double Ab, int extra, bool withMinimum)
{
    platform::FloatScope scope;
    if (!withMinimum) {
        const double n = roundHalfEven(checked(need / Ab)) + extra;
        return n == 0 ? 1.0 : n;
    }
    if (minimum <= need)
        return roundHalfEven(checked(need / Ab)) + extra;
    double n = extra + roundHalfEven(checked(minimum / Ab));
    // At least one bar more; a count too large to grow by one stops the loop.
    do
        n += 1.0;
    while (n * Ab <= minimum && n + 1.0 != n);
    return n;
}

void setMinimumSteel(DesignState &s, int q, Direction d)
{
    platform::FloatScope scope;
    Layer l = layer(s, d);
    const double width = l.width.at(q);
    l.min1 = checked(s.fctm / s.fyk * 0.26 * width * 1000.0 * s.d_util);
    l.min2 = checked(width * 0.0013 * 1000.0 * s.d_util);
    // The larger of the two minimums governs.
    l.minimum = l.min1 < l.min2 ? l.min2 : l.min1;
}

void setBarCount(DesignState &s, Direction d, int extra, MinimumRule rule)
{
    Layer l = layer(s, d);
    l.extra = extra;
    // NotChosen stores only extra and leaves the bar count unchanged.
    if (rule != MinimumRule::NotChosen)
        l.count = barCount(l.need, l.minimum, barArea(s.fi_barre), extra,
                           rule == MinimumRule::Required);
}

void setProvidedSteel(DesignState &s)
{
    platform::FloatScope scope;
    const double Ab = barArea(s.fi_barre);
    s.A_x = checked(Ab * s.n_barre_x);
    s.A_y = checked(Ab * s.n_barre_y);
}

SpacingCaptions setSpacing(DesignState &s, int q)
{
    // With one bar or fewer in either layer, passo_x and passo_y keep their values and the
    // captions show no spacing.
    if (s.n_barre_y <= 1 || s.n_barre_x <= 1)
        return {"aggiungi in X ", "aggiungi in Y "};
    platform::FloatScope scope;
    const double covers = s.coprif * 2.0 * 10.0; // [mm]
    // Spacing is the slab length less two covers, divided into n − 1 gaps. For example, Lx 2 m,
    // coprif 5 and 11 bars give 190 mm.
    s.passo_y = checked((s.Lx_comb.at(q) * 1000.0 - covers) / (s.n_barre_y - 1.0));
    s.passo_x = checked((s.Ly_comb.at(q) * 1000.0 - covers) / (s.n_barre_x - 1.0));
    return {"aggiungi in X   (passo " + platform::formatFixed(s.passo_x, 0, 10) + " mm)",
            "aggiungi in Y   (passo " + platform::formatFixed(s.passo_y, 0, 10) + " mm)"};
}

BarDrawing barDrawing(const DesignState &s, int q)
{
    const double c = s.coprif / 100.0;
    const double halfX = s.Lx_comb.at(q) / 2.0;
    const double halfY = s.Ly_comb.at(q) / 2.0;
    BarDrawing drawing;
    // Counts are rounded half to even so that only whole bars are drawn, each drawn as its two end
    // points inside the cover.
    const double inY = roundHalfEven(s.n_barre_y);
    for (double j = 1; j <= inY; ++j) {
        const double x = (j - 1.0) * s.passo_y / 1000.0 + c - halfX;
        drawing.inY.push_back({x, -(halfY - c)});
        drawing.inY.push_back({x, halfY - c});
    }
    const double inX = roundHalfEven(s.n_barre_x);
    for (double j = 1; j <= inX; ++j) {
        const double y = (j - 1.0) * s.passo_x / 1000.0 + c - halfY;
        drawing.inX.push_back({-(halfX - c), y});
        drawing.inX.push_back({halfX - c, y});
    }
    return drawing;
}

TakeOff takeOff(const DesignState &s, int q)
{
    platform::FloatScope scope;
    TakeOff t;
    // The Y layer runs along Ly with the Y count and top diameter fi_sup_y; the X layer runs along
    // Lx.
    t.y = layerTakeOff(s, s.Ly_comb.at(q), s.n_barre_y, s.fi_sup_y);
    t.x = layerTakeOff(s, s.Lx_comb.at(q), s.n_barre_x, s.fi_sup_x);
    return t;
}

double steelIncidence(const DesignState &s, int q, const TakeOff &t)
{
    platform::FloatScope scope;
    const double weight = t.x.bottomWeight + t.x.topWeight + t.y.bottomWeight + t.y.topWeight;
    // Total steel weight in kg divided by the slab volume in m³.
    return checked(weight / (s.Lx_comb.at(q) * s.Ly_comb.at(q) * s.s_comb.at(q)));
}

} // namespace shallow
