/*
 * Runs the checks after reinforcement for one load row q: one-way shear of each layer,
 * overturning, sliding, the bearing safety factor, and punching at the loaded area and on 50
 * control perimeters. Each result is written into the design state. Punching needs a fixed order:
 * setPunchingActions fills the area and actions, setPunchingAtColumn derives P_netta,
 * controlPerimeters reads P_netta, k_taglio and the rho_l values left by setShear, and
 * setGoverningPerimeter picks the worst perimeter.
 */
#include "shallow/shear_punching.h"

#include "platform/core/fperror.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace shallow {

using platform::checked;
using std::numbers::pi;

namespace {

// Radians per degree. fi_terr is held in degrees.
constexpr double kDegree = 0.017453292519943295; // [rad]
// Cap on the longitudinal steel ratio ρ used in setShear.
constexpr double kMaxSteelRatio = 0.02;
// Number of control perimeters between the loaded area and 2d.
constexpr int kPerimeters = 50;

// Powers through the logarithm, so that a zero base (no bars, no concrete
// strength) is flagged as the division by zero it is, not passed on as 0.
double cubeRoot(double x)
{
    // log(0) is −∞ and raises the divide-by-zero flag; exp of −∞ then gives 0. A negative x gives
    // NaN.
    return std::exp(std::log(x) / 3.0);
}

double power15(double x)
{
    return std::exp(1.5 * std::log(x));
}

// Resistance per unit length and depth [MPa] without shear reinforcement:
// the larger of the steel-ratio formula and the minimum.
struct ConcreteShear {
    double withSteel = 0;
    double minimum = 0;
    // On a tie, minimum is returned; both values are equal then.
    double governing() const { return minimum < withSteel ? withSteel : minimum; }
};

ConcreteShear concreteShear(double rho, double fck, double k)
{
    // Example: ρ = 0.005, fck = 25 and k = 2 give a cube root of 12.5 ≈ 2.32, so withSteel ≈
    // 2.32·2·0.12 ≈ 0.557 MPa. The minimum is 0.035·2.83·5 ≈ 0.495 MPa, so withSteel governs.
    return {cubeRoot(100.0 * rho * fck) * k * 0.18 / 1.5, std::sqrt(fck) * power15(k) * 0.035};
}

// Section modulus of the control perimeter at distance a from a loaded area
// c1 × c2 [mm], c1 the side across the moment.
double perimeterModulus(double c1, double c2, double a)
{
    // Example: c1 = c2 = 400 and a = 1000 give (600 + 1000·…) → 2·(480000 + 2628318 + 40000) ≈
    // 6.30e6 mm².
    return ((c1 / 2.0 + a) * c2 + (c1 / 2.0 + 2.0 * a / pi) * a * pi + c1 * c1 / 4.0) * 2.0;
}

void sizeKeeping(std::vector<double> &list, const DesignState &s, int q)
{
    // Sizes the list to max(comb_a, q)+1 entries so that index q is in range. Entries below that
    // size keep their values.
    list.resize(std::size_t(std::max(s.comb_a, q)) + 1);
}

} // namespace

double shearSizeFactor(double d)
{
    // Example: d = 500 gives 1 + √0.4 ≈ 1.63. Any d below 200 mm would exceed 2 and is capped.
    const double k = 1.0 + std::sqrt(200.0 / d);
    return k > 2.0 ? 2.0 : k;
}

void setShearSizeFactor(DesignState &s)
{
    platform::FloatScope scope;
    s.k_taglio = checked(shearSizeFactor(s.d_util));
}

double shearArm(double rowArm, std::optional<double> furtherColumnsArm,
                std::optional<double> customArm)
{
    // The custom arm beats the further-columns arm, which beats the row's arm.
    if (customArm)
        return *customArm;
    if (furtherColumnsArm)
        return *furtherColumnsArm;
    return rowArm;
}

bool setShear(DesignState &s, int q, Direction dir, double arm)
{
    platform::FloatScope scope;
    const bool inX = dir == Direction::X;
    const double d = s.d_util;
    const double width = inX ? s.Ly_comb.at(q) : s.Lx_comb.at(q); // [m]
    const double count = inX ? s.n_barre_x : s.n_barre_y;
    double &acting = inX ? s.Vxed : s.Vyed;
    double &rho = inX ? s.rho_l_x : s.rho_l_y;
    double &withSteel = inX ? s.VRdc1_x : s.VRdc1_y;
    double &minimum = inX ? s.VRdmin_x : s.VRdmin_y;
    double &resisting = inX ? s.Vxrd : s.Vyrd;

    // Net pressure over the strip beyond distance d from the face, in kN. Example: (200 − 25)·(1.2
    // − 0.5)·2 = 245.
    acting = checked((s.q_eq.at(q) - s.p_suola) * (arm - d / 1000.0) * width);
    // Bar area times count, over the width and d in mm. A zero d or zero width gives a non-finite
    // value, which checked() rejects.
    rho = checked(std::min(barArea(s.fi_barre) * count / (width * 1000.0) / d, kMaxSteelRatio));
    const ConcreteShear v = concreteShear(rho, s.fck, s.k_taglio);
    // A stress in MPa times b and d in mm gives N; dividing by 1000 gives kN, like acting.
    withSteel = checked(width * 1000.0 * v.withSteel * d / 1000.0);
    minimum = checked(v.minimum * width * 1000.0 * d / 1000.0);
    // Both terms have already passed checked(), so the larger one is stored as it is.
    resisting = minimum < withSteel ? withSteel : minimum;
    return acting <= resisting;
}

void setOverturning(DesignState &s, int q)
{
    platform::FloatScope scope;
    sizeKeeping(s.grib_x_comb, s, q);
    sizeKeeping(s.grib_y_comb, s, q);
    const soll_est &F = s.soll.at(q);
    // The factored slab weight and the soil weight act at the slab centre, half the length from
    // the edge.
    const double weights = s.N_suola_fatt + s.N_terreno;
    // Only a non-zero moment updates the row, so the division never meets a zero. grib_x keeps the
    // value of the last row that had a moment.
    if (s.Mytot != 0) {
        const double half = s.Lx_comb.at(q) / 2.0;
        // Each concentrated load's arm from the edge is half the length less its eccentricity. The
        // column's Fz acts at half its side plus the moment arm.
        const double stabilising = weights * half + (half - s.e2x.at(q)) * F.N2 +
                                   (half - s.e1x.at(q)) * F.N1 +
                                   (s.bx / 2.0 + s.braccio_x.at(q)) * F.Fz;
        // The absolute value makes the factor independent of the moment's sign.
        s.grib_x_comb[q] = checked(std::abs(stabilising / s.Mytot));
        s.grib_x = s.grib_x_comb[q];
    }
    if (s.Mxtot != 0) {
        // Mxtot tips the slab about an edge parallel to x, so the arms run along Ly.
        const double half = s.Ly_comb.at(q) / 2.0;
        const double stabilising = weights * half + (half - s.e2y.at(q)) * F.N2 +
                                   (half - s.e1y.at(q)) * F.N1 +
                                   (s.by / 2.0 + s.braccio_y.at(q)) * F.Fz;
        s.grib_y_comb[q] = checked(std::abs(stabilising / s.Mxtot));
        s.grib_y = s.grib_y_comb[q];
    }
}

void setSliding(DesignState &s, int q)
{
    platform::FloatScope scope;
    sizeKeeping(s.slitta_x_comb, s, q);
    sizeKeeping(s.slitta_y_comb, s, q);
    const soll_est &F = s.soll.at(q);
    // Friction resistance tan φ·Ntot/gammars is shared by both directions. Each direction divides
    // it by the size of its own force.
    const double friction = std::tan(s.fi_terr * kDegree) * s.Ntot / s.gammars;
    if (F.Fx != 0) {
        s.slitta_x_comb[q] = checked(friction / std::abs(F.Fx));
        s.slitta_x = s.slitta_x_comb[q];
    }
    if (F.Fy != 0) {
        s.slitta_y_comb[q] = checked(friction / std::abs(F.Fy));
        s.slitta_y = s.slitta_y_comb[q];
    }
}

double setBearingSafety(DesignState &s, int q)
{
    platform::FloatScope scope;
    // The list only grows here; a longer list keeps its extra rows.
    if (s.eta_rel_comb.size() <= std::size_t(q))
        s.eta_rel_comb.resize(std::size_t(q) + 1);
    // Example: q_amm 300, effective area 2 × 1.8 and Ntot 800 give 300·3.6/800 = 1.35.
    s.eta_rel_comb[q] = checked(s.q_amm.at(q) * s.Lx_eff.at(q) * s.Ly_eff.at(q) / s.Ntot);
    s.eta_rel = s.eta_rel_comb[q];
    return s.eta_rel;
}

void setPunchingActions(DesignState &s, int q, const PunchingLoads &loads)
{
    const soll_est &F = s.soll.at(q);
    s.c1_punz = s.bx;
    s.c2_punz = s.by;
    s.V_punz = F.Fz;
    s.Mx_punz = F.Mx;
    s.My_punz = F.My;
    // Any checked further column swaps in the dialog's area before the actions are added.
    if (loads.column2 || loads.column3 || loads.column4) {
        s.c1_punz = loads.areaX;
        s.c2_punz = loads.areaY;
    }
    // Adds Fz, Mx and My of row q of a checked column to the main column's actions.
    auto add = [&s](const auto &column) {
        s.V_punz += column.Fz;
        s.Mx_punz += column.Mx;
        s.My_punz += column.My;
    };
    if (loads.column2)
        add(s.soll2.at(q));
    if (loads.column3)
        add(s.soll3.at(q));
    if (loads.column4)
        add(s.soll4.at(q));
}

double punchingShapeFactor(double r)
{
    // The two lines meet at r = 1 with 0.6. Example: r = 0.5 gives 0.45, and r = 2 gives 0.7.
    return r <= 1.0 ? (r - 0.5) * 0.3 + 0.45 : (r - 1.0) * 0.1 + 0.6;
}

void setPunchingAtColumn(DesignState &s, int q)
{
    platform::FloatScope scope;
    const double d = s.d_util;
    // kN·1000 over the slab area in mm² gives MPa. Example: 1000 kN on 2 × 2 m gives 0.25.
    s.P_netta = checked(s.V_punz * 1000.0 / (s.Lx_comb.at(q) * 1000.0 * s.Ly_comb.at(q) * 1000.0));
    s.u0 = checked(2.0 * s.c2_punz * 1000.0 + 2.0 * s.c1_punz * 1000.0);
    s.A0 = checked(s.c1_punz * 1000.0 * s.c2_punz * 1000.0);
    s.R_punz0 = checked(s.P_netta * s.A0);
    // The soil reaction under the loaded area is taken off the column load.
    s.VEd_red0 = checked(s.V_punz * 1000.0 - s.R_punz0);

    // Moment about x: the side across it is the one along y.
    const double alongY = s.c2_punz * 1000.0;
    const double alongX = s.c1_punz * 1000.0;
    s.W1_x = checked(perimeterModulus(alongY, alongX, 2.0 * d));
    s.k_beta_x = checked(punchingShapeFactor(alongY / alongX));
    // Adding 1 gives β = 1 + k·|M|·u/(VEd·W1); the factor 1e6 turns kNm into N·mm.
    s.beta_Mx_0 = checked(std::abs(s.Mx_punz) * s.k_beta_x * 1e6 * s.u0 / s.VEd_red0 / s.W1_x + 1.0);
    s.vedx_0 = checked(s.beta_Mx_0 * s.VEd_red0 / s.u0 / d);

    s.vRDmax = checked(s.fck * 0.17 / 1.5);

    // controlPerimeters overwrites these with the sides as seen by its moment.
    s.c1_mm = alongX;
    s.c2_mm = alongY;
    s.W1_y = checked(perimeterModulus(s.c1_mm, s.c2_mm, 2.0 * d));
    s.k_beta_y = checked(punchingShapeFactor(s.c1_mm / s.c2_mm));
    s.beta_My_0 = checked(std::abs(s.My_punz) * s.k_beta_y * 1e6 * s.u0 / s.VEd_red0 / s.W1_y + 1.0);
    s.vedy_0 = checked(s.beta_My_0 * s.VEd_red0 / s.u0 / d);
}

std::vector<ControlPerimeter> controlPerimeters(DesignState &s, PunchingMoment m)
{
    platform::FloatScope scope;
    const bool aboutX = m == PunchingMoment::Mx;
    // For Mx the sides swap, so c1 is always the side across the moment.
    s.c1_mm = (aboutX ? s.c2_punz : s.c1_punz) * 1000.0;
    s.c2_mm = (aboutX ? s.c1_punz : s.c2_punz) * 1000.0;
    const double c1 = s.c1_mm;
    const double c2 = s.c2_mm;
    const double moment = std::abs(aboutX ? s.Mx_punz : s.My_punz);
    // The bars that cross the perimeter's sides resisting this moment.
    const double rho = aboutX ? s.rho_l_y : s.rho_l_x;
    const double d = s.d_util;
    // a runs from 2d/50 to 2d. With d = 500 that is 20, 40, … 1000 mm.
    const double step = 2.0 * d / kPerimeters;
    const double k = punchingShapeFactor(c1 / c2);
    const ConcreteShear unit = concreteShear(rho, s.fck, s.k_taglio);

    std::vector<ControlPerimeter> perimeters;
    perimeters.reserve(kPerimeters);
    for (int i = 1; i <= kPerimeters; ++i) {
        const double a = i * step;
        const double W = perimeterModulus(c1, c2, a);
        // The rounded perimeter at distance a and the area it encloses: a rectangle, four strips
        // and four quarter circles.
        const double u = 2.0 * pi * a + 2.0 * (c1 + c2);
        const double inside = pi * a * a + 2.0 * (c1 + c2) * a + c1 * c2;
        // The soil reaction inside the perimeter is subtracted from the load.
        const double reduced = s.V_punz * 1000.0 - s.P_netta * inside;
        const double beta = moment * k * 1e6 * u / reduced / W + 1.0;
        const double acting = beta * reduced / u / d;
        // Resistance grows by 2d/a near the face. The factor is 1 at a = 2d and 50 at the first
        // perimeter.
        const ConcreteShear v{unit.withSteel * 2.0 * d / a, unit.minimum * 2.0 * d / a};
        // A zero depth gives 0/0 further on; name the division that caused it.
        platform::checkFloatFlags();
        ControlPerimeter p;
        p.aOverD = checked(a / d);
        // A zero governing resistance raises an error here, so no ratio is stored for it.
        p.ratio = checked(acting / v.governing());
        p.beta = checked(beta);
        perimeters.push_back(p);
    }
    return perimeters;
}

void setGoverningPerimeter(DesignState &s, PunchingMoment m,
                           const std::vector<ControlPerimeter> &perimeters)
{
    // An empty list leaves the stored results of this moment unchanged.
    if (perimeters.empty())
        return;
    const bool aboutX = m == PunchingMoment::Mx;
    double &ratio = aboutX ? s.rapp_max_x : s.rapp_max_y;
    double &distance = aboutX ? s.acr_d_x : s.acr_d_y;
    double &beta = aboutX ? s.beta_x_cr : s.beta_y_cr;
    double &perimeter = aboutX ? s.perim_x : s.perim_y;
    ratio = perimeters.front().ratio;
    distance = perimeters.front().aOverD;
    beta = perimeters.front().beta;
    for (const ControlPerimeter &p : perimeters) {
        // The strict comparison keeps the first of equal ratios.
        if (p.ratio > ratio) {
            ratio = p.ratio;
            distance = p.aOverD;
            beta = p.beta;
        }
    }
    platform::FloatScope scope;
    // Length of the governing perimeter, with a = (a/d)·d. It uses the c1_mm and c2_mm left by the
    // last controlPerimeters call, so that call must be for the same moment.
    perimeter = checked(distance * 2.0 * pi * s.d_util + 2.0 * (s.c1_mm + s.c2_mm));
}

} // namespace shallow
