#pragma once

#include "main/core/design_state.h"

#include <vector>

// Rotation of cap and piles, and the pile forces of a rigid cap.
namespace pilecap {

// suola.x/y (resp. pali.x/y) := the points (x, y) turned clockwise by `alfa`
// [rad] about the origin, then shifted by (-x0, -y0). Works on copies.
void ruota_suola(DesignState &s, std::vector<double> x, std::vector<double> y, double x0,
                 double y0, double alfa);
void ruota_pali(DesignState &s, std::vector<double> x, std::vector<double> y, double x0,
                double y0, double alfa);

// reaz_pali[1..n] := the axial forces [kN, compression positive] of piles at
// (x[i], y[i]) under N [kN] and the moments Mx, My [kNm] about the column axis.
void reazioni_pali(DesignState &s, const std::vector<double> &x, const std::vector<double> &y,
                   double Mx, double My, double N, int n);

} // namespace pilecap
