#pragma once

#include "design/design_state.h"
#include "shallow/reinforcement.h"

#include <optional>
#include <vector>

// One-way shear, overturning, sliding, the bearing safety factor and
// punching of a shallow footing for one load row, after its reinforcement.
// Each function is one step of the row; the window reads its controls in
// between, so a bad text stops the row where that control is read. Divisions
// are not guarded: a result that is not finite raises platform::FloatError,
// and nothing non-finite is stored.
namespace shallow {

// k = 1 + √(200/d), at most 2; d [mm].
double shearSizeFactor(double d);
void setShearSizeFactor(DesignState &s);

// The cantilever of the shear check: the moment arm of the row, replaced by
// the further-columns arm while further columns are on, and by the custom
// arm while that is chosen (the custom one wins).
double shearArm(double rowArm, std::optional<double> furtherColumnsArm,
                std::optional<double> customArm);

// Shear at distance d from the face over the full width, and the resistance
// without shear reinforcement. Direction::X: arm in x, width Ly, bars in x;
// Direction::Y: arm in y, width Lx, bars in y. True when it holds (VEd ≤ VRd).
bool setShear(DesignState &s, int q, Direction dir, double arm);

// Overturning factors: stabilising moment of the slab and soil weights, the
// main column's axial force and the two concentrated loads about the slab
// edge, over the moment at the base. A zero moment leaves both untouched.
void setOverturning(DesignState &s, int q);

// Sliding factors from the friction under the base against the main
// column's horizontal forces. A zero force leaves both untouched.
void setSliding(DesignState &s, int q);

// eta_rel: allowable load on the effective area over the vertical load.
double setBearingSafety(DesignState &s, int q);

// The loaded area and actions of punching. Without further columns they are
// the main column's; with any, the area comes from the further-columns
// dialog and the actions add up the main column and each checked column.
struct PunchingLoads {
    bool column2 = false;
    bool column3 = false;
    bool column4 = false;
    double areaX = 0; // [m] loaded area while a further column is on
    double areaY = 0;
};
void setPunchingActions(DesignState &s, int q, const PunchingLoads &loads);

// Factor of the moment transferred by eccentric shear, by the ratio of the
// loaded area's sides (the side across the moment over the other).
double punchingShapeFactor(double r);

// Net pressure, the loaded-area perimeter, W1 and β of both moments and the
// stresses there.
void setPunchingAtColumn(DesignState &s, int q);

// The moment a set of control perimeters is checked for.
enum class PunchingMoment { Mx, My };

// One control perimeter at distance a from the loaded area.
struct ControlPerimeter {
    double aOverD = 0; // a/d
    double ratio = 0;  // vEd / vRd
    double beta = 0;
};

// The 50 control perimeters from a = 2d/50 to 2d. Sets c1_mm and c2_mm to
// the loaded area's sides as seen by that moment.
std::vector<ControlPerimeter> controlPerimeters(DesignState &s, PunchingMoment m);

// Governing perimeter: the largest ratio, the first of equal ones.
void setGoverningPerimeter(DesignState &s, PunchingMoment m,
                           const std::vector<ControlPerimeter> &perimeters);

} // namespace shallow
