#pragma once

// One shallow-footing combination (row 1) set up the way the run leaves the
// state before it calls a bearing routine, for the bearing tests.
#include "design/design_state.h"
#include "shallow/bearing_factors.h"

#include <string>

namespace shallow::test {

// Every value a routine may keep starts here, as a previous row would leave it.
inline constexpr double kStale = 7.0;
inline const std::string kStaleText = "previous";

struct Footing {
    double fi = 30;   // friction angle typed [degrees]
    double c = 10;    // cohesion [kPa]
    double Bx = 2;    // effective sizes [m]; A' = Bx·By
    double By = 3;
    double Lx = 2;    // nominal sizes [m]
    double Ly = 3;
    double Fx = 50;   // horizontal loads [kN]
    double Fy = 0;
    double V = 1000;  // vertical load [kN]
    double q = 20;    // overburden [kPa]
    double gamma = 9; // effective unit weight [kN/m³]
    double alfa = 0;  // base inclination [degrees]
    double beta = 0;  // ground slope [degrees]
    double D = 1;     // depth [m]
    std::string tipo = "SLU";
    std::string autore = "EC7"; // chooses Nγ
};

inline void prepare(DesignState &s, const Footing &f)
{
    s.tipo_comb = {"", f.tipo};
    s.soll.assign(2, {});
    s.soll[1].Fx = f.Fx;
    s.soll[1].Fy = f.Fy;
    s.Lx_eff = {0, f.Bx};
    s.Ly_eff = {0, f.By};
    s.A_eff = {0, f.Bx * f.By};
    s.Lx_comb = {0, f.Lx};
    s.Ly_comb = {0, f.Ly};
    s.q_amm = {0, kStale};
    s.fi_terr = f.fi;
    s.coesione = f.c;
    s.alfa_t = f.alfa;
    s.beta_t = f.beta;
    s.D = f.D;
    s.V_tot = f.V;
    s.sigmasd = f.q;
    s.gamma_eff = f.gamma;
    s.gammar = 2.3;
    s.autore = f.autore;
    setBearingFactors(s);
    for (double *v : {&s.sq, &s.sg, &s.sc, &s.gc, &s.gq, &s.gg, &s.dc, &s.dq, &s.dg, &s.iq_x,
                      &s.iq_y, &s.ig_x, &s.ig_y, &s.ic_x, &s.ic_y, &s.bq, &s.bg, &s.bc, &s.zq,
                      &s.zg, &s.zc, &s.mB, &s.mL, &s.m_incl, &s.theta_H, &s.iq, &s.ig, &s.ic,
                      &s.alfauno, &s.alfadue, &s.agmax, &s.ag, &s.beta_s, &s.kh, &s.qlim_x,
                      &s.qlim_y, &s.qlim})
        *v = kStale;
    s.autore_formula = kStaleText;
    s.cat_terr = kStaleText;
}

} // namespace shallow::test
