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

// Refuses piles 1..n that all stand on one point (one pile, or circles with
// one centre): such a group carries no moment. Throws platform::Error with
// a message naming the count of piles; std::invalid_argument when x or y
// hold fewer than n + 1 elements.
void controlla_gruppo_pali(const std::vector<double> &x, const std::vector<double> &y, int n);

// reaz_pali[1..n] := the axial forces [kN, compression positive] of piles at
// (x[i], y[i]) under N [kN] and the moments Mx, My [kNm] about the column axis,
// in equilibrium with them (ΣR = N, ΣR·y = Mx, ΣR·x = My) for any group. Piles
// on one line carry no moment across it. Piles on one point are refused as by
// controlla_gruppo_pali, before reaz_pali is touched; otherwise reaz_pali has
// n + 1 elements, element 0 = 0. Throws std::invalid_argument when x or y
// hold fewer than n + 1 elements.
void reazioni_pali(DesignState &s, const std::vector<double> &x, const std::vector<double> &y,
                   double Mx, double My, double N, int n);

} // namespace pilecap
