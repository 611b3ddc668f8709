#pragma once

#include "design/design_state.h"

#include <vector>

// Rotation of cap and piles, and the pile forces of a rigid cap.
namespace pilecap {

// suola.x/y (resp. pali.x/y) := the points (x, y) turned clockwise by `alfa`
// [rad] about the origin, then shifted by (-x0, -y0). Works on copies; y
// must be at least as long as x (else std::invalid_argument).
void ruota_suola(DesignState &s, std::vector<double> x, std::vector<double> y, double x0,
                 double y0, double alfa);
void ruota_pali(DesignState &s, std::vector<double> x, std::vector<double> y, double x0,
                double y0, double alfa);

// reaz_pali[1..n] := the axial forces [kN, compression positive] of piles at
// (x[i], y[i]) under N [kN] and the moments Mx, My [kNm] about the column axis,
// in equilibrium with them (ΣR = N, ΣR·y = Mx, ΣR·x = My) for any group. Piles
// on one line carry no moment across it; piles on one point share N alone.
// reaz_pali has n + 1 elements, element 0 = 0. Throws std::invalid_argument
// when x or y hold fewer than n + 1 elements.
void reazioni_pali(DesignState &s, const std::vector<double> &x, const std::vector<double> &y,
                   double Mx, double My, double N, int n);

} // namespace pilecap
