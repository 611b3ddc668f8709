#pragma once

#include "design/design_state.h"

#include <optional>
#include <string>
#include <vector>

// Bottom reinforcement of a shallow footing for one load row: the slab as two
// cantilevers under the net soil pressure, the steel they need, the minimum
// steel, bar counts, spacing, the bars to draw and the steel take-off.
// Each function is one step of the row; the window calls them in order and
// reads its controls in between, so a bad text stops the row where the
// control is read. Results go into the design state and pass through
// platform::checked(): no infinity or NaN is stored.
namespace shallow {

// The two bar layers. Bars in Y resist the moment about x and are spread
// over the width Lx; bars in X are spread over Ly.
enum class Direction { X, Y };

// The most bars a direction may take: a 100 m mat at 1 mm spacing. Beyond
// it the inputs describe no footing, and drawing or counting the bars would
// not end in useful time.
inline constexpr double kMaxBars = 100000;

// The checked items of the menu "Asse calcolo momenti " and, for "Custom",
// the distances from the slab edge [m]. The menu keeps one item checked;
// should several be, the later one in this order wins.
struct MomentAxes {
    bool columnFace = false; // "Filo pilastro "
    bool midWidth = false;   // "Mezzeria suola"
    bool custom = false;     // "Custom"
    double lx = 0;
    double ly = 0;
};

// Cantilever arm at the column face: the side opposite the moment's pull,
// the shorter side when there is no moment but a load, none without either.
double faceArm(double moment, double ntot, double armNegative, double armPositive);

// braccio_x / braccio_y (only row q set, the rest 0) and asse_flessione.
void setMomentArms(DesignState &s, int q, const MomentAxes &axes);

// p_suola [kPa]: slab weight, factored 1.3 for "SLU"; other types keep it.
void setSlabPressure(DesignState &s, int q);

// d_util [mm] = s·1000 − cover·10 − bar diameter.
void setEffectiveDepth(DesignState &s, int q);

// Lever arm of the rectangular block, 0.5 + √(0.25 − K/1.134) times d;
// none when the section cannot take the moment (0.25 − K/1.134 < 0).
std::optional<double> leverArm(double K, double d);

// Moment per metre, K, lever arm and required steel of one layer. False
// when K is over the limit: the moment and K are stored, the rest is not.
bool setFlexuralSteel(DesignState &s, int q, Direction d);

// fctm [MPa] of fck; `fckClass` chooses the formula (up to 50 MPa, above).
double meanTensileStrength(double fck, double fckClass);
void setMeanTensileStrength(DesignState &s, double fckClass);

// Round to the nearest whole number, halves to the even neighbour.
double roundHalfEven(double v);

// Area of one bar [mm²] of diameter [mm].
double barArea(double diameter);

// Number of bars for the required steel `need`, the minimum steel `minimum`
// and bar area `Ab`, with `extra` bars added. Without the minimum rule an
// empty layer still gets one bar; with it, a layer governed by the minimum
// gets bars until their area exceeds it, one at least.
double barCount(double need, double minimum, double Ab, int extra, bool withMinimum);

// Asmin1, Asmin2 and Asmin of a layer over its full width.
void setMinimumSteel(DesignState &s, int q, Direction d);

// The choice of the group "Armatura minima inferiore": "sì", "no", or
// neither button checked, which leaves the layer's count as it was.
enum class MinimumRule { NotChosen, Required, Ignored };

// n_agg and n_barre of a layer.
void setBarCount(DesignState &s, Direction d, int extra, MinimumRule rule);

// A_x, A_y: the bars provided.
void setProvidedSteel(DesignState &s);

// Spacing of the bars over the slab less the covers; the captions of the
// extra-bar boxes show it. With one bar or fewer in either layer the
// spacings keep their previous values and the captions lose their spacing.
struct SpacingCaptions {
    std::string x; // caption beside "aggiungi in X"
    std::string y;
};
SpacingCaptions setSpacing(DesignState &s, int q);

// The bars in plan [m], slab centred on the origin: a pair of points per bar,
// bars in Y first along x, bars in X along y.
struct PlanPoint {
    double x = 0;
    double y = 0;
};
struct BarDrawing {
    std::vector<PlanPoint> inY;
    std::vector<PlanPoint> inX;
};
BarDrawing barDrawing(const DesignState &s, int q);

// Steel take-off of one layer: bar lengths [mm] and weights [kg], bottom
// bars with the bottom diameter, the top mesh with the same count and the
// top diameter, and whether the top mesh reaches 1 ‰ of the section.
struct LayerTakeOff {
    double straight = 0; // straight length between the covers
    double leg = 0;      // bent-up leg at each end
    double bottomWeight = 0;
    double topWeight = 0;
    bool topMeshOk = false;
};
struct TakeOff {
    LayerTakeOff y;
    LayerTakeOff x;
};
TakeOff takeOff(const DesignState &s, int q);

// Steel of both layers, bottom and top, per m³ of slab [kg/m³].
double steelIncidence(const DesignState &s, int q, const TakeOff &t);

} // namespace shallow
