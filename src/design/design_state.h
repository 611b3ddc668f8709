#pragma once

#include <fstream>
#include <string>
#include <vector>

// The program-wide design state: the load combinations, the outlines, the row
// range and the results of the last run of either footing kind. One instance
// lives for the whole program (created by main/program.cpp) and every routine
// reaches its variables directly by name. It is never reset between runs: a
// run overwrites what it computes and leaves the rest as the previous run of
// either kind left it.
//
// Arrays indexed by pile, vertex or combination are sized to count + 1 and
// used from index 1; element 0 stays 0. A combination's index is its row in
// the load table it was read from.

// Piles of a pile cap [m].
struct pali_dati {
    std::vector<double> x;
    std::vector<double> y;
    std::vector<double> diam; // filled only for the "custom" layout
    int n = 0;
};

// Slab outline [m]. For a fixed pile-cap layout `n` counts the stored
// vertices including the closing repeat of vertex 1; for "custom" it counts the
// distinct vertices (the repeat is stored after them).
struct suola_dati {
    std::vector<double> x;
    std::vector<double> y;
    int n = 0;
};

// Column outline [m]: vertices 1 to 5, vertex 5 repeating vertex 1.
struct pilastro_dati {
    std::vector<double> x;
    std::vector<double> y;
};

// Loads of one combination on the main column [kN, kNm], already in the
// program's sign convention; N1 and N2 act at (e1x, e1y) and (e2x, e2y).
struct soll_est {
    double Mx = 0;
    double My = 0;
    double Fx = 0;
    double Fy = 0;
    double Fz = 0; // compression positive
    double N1 = 0;
    double N2 = 0;
};

// Loads of one combination on the further columns 2, 3 and 4.
struct soll_est2 {
    double Mx = 0;
    double My = 0;
    double Fx = 0;
    double Fy = 0;
    double Fz = 0;
};

struct soll_est3 {
    double Mx = 0;
    double My = 0;
    double Fx = 0;
    double Fy = 0;
    double Fz = 0;
};

struct soll_est4 {
    double Mx = 0;
    double My = 0;
    double Fx = 0;
    double Fy = 0;
    double Fz = 0;
};

// Two-dimensional table; the pile table uses rows 1 to 4 (force, x, y,
// diameter) and one column per pile, counted from 1.
using Tmatrice = std::vector<std::vector<double>>;

struct DesignState {
    DesignState();
    ~DesignState();
    DesignState(const DesignState &) = delete;
    DesignState &operator=(const DesignState &) = delete;

    // Load combinations, written by the load-table readers before each run.
    int n_comb = 0;
    std::vector<soll_est> soll;
    std::vector<soll_est2> soll2;
    std::vector<soll_est3> soll3;
    std::vector<soll_est4> soll4;
    std::vector<std::string> tipo_comb; // "SLU", "SLV", "SLE_qp" or whatever the cell holds
    std::vector<std::string> nome_comb;
    std::vector<double> s_comb; // [m] slab thickness
    std::vector<double> e1x;    // [m] eccentricities of N1 and N2
    std::vector<double> e1y;
    std::vector<double> e2x;
    std::vector<double> e2y;
    std::vector<double> Lx_comb; // [m] shallow-footing slab sizes
    std::vector<double> Ly_comb;

    // Outlines [m], from the geometry helpers; `suola` and `pali` also from
    // the pile-cap layouts and their rotation.
    pilastro_dati pilastro;
    pilastro_dati pilastro2;
    pilastro_dati pilastro3;
    pilastro_dati pilastro4;
    suola_dati suola;
    pali_dati pali;
    // Which run's geometry step last finished writing the plan above (suola,
    // pali, pilastro), so a DXF export draws only the footing it is meant for.
    enum class PlanKind { None, PileCapFixed, PileCapCustom, Shallow };
    PlanKind plan = PlanKind::None;
    // Whether the shallow run that drew the plan had further column 2: the
    // box may change after the run, the plan does not.
    bool plan_pilastro2 = false;

    // Range of load-table rows to process and the row being computed.
    int comb_da = 0;
    int comb_a = 0;
    int comb_corrente = 0;

    // Written by both runs from their own inputs.
    double bx = 0; // [m] main column size and eccentricity
    double by = 0;
    double ex_coll = 0;
    double ey_coll = 0;
    double fck = 0; // [MPa]
    double fyk = 0;
    double fcd = 0;
    double fyd = 0;
    double gammac = 0;
    double gammaa = 0;
    double coprif = 0; // [cm]
    double Ntot = 0;   // [kN] totals of the current combination at the base
    double Mxtot = 0;  // [kNm]
    double Mytot = 0;
    double N_suola = 0; // [kN] slab self-weight, plain and factored
    double N_suola_fatt = 0;

    // Pile-cap run: inputs kept for the reports.
    double fi_palo = 0; // [m]
    double i_pali = 0;
    double ric_palo = 0;
    double fipalomin = 0;
    double alfaplinto = 0; // [rad]
    double u = 0;          // [mm]
    double A_suola = 0;    // [m²]
    // Pile reactions [kN].
    std::vector<double> reaz_pali;
    std::vector<double> reaz_max; // per combination
    std::vector<double> reaz_min;
    double reaz_max_tot = 0;
    double reaz_min_tot = 0;
    double MaxxP = 0;
    double MinnP = 0;
    Tmatrice tab_pali;
    // Tie and node checks.
    double Trad = 0; // [kN]
    double T1 = 0;
    double Cmax = 0;
    double Fcd1 = 0;
    double areaacciaio = 0; // [mm²]
    double Apunt = 0;
    double a2 = 0; // [mm]
    double Lpuntone = 0;
    double Bpunt = 0;
    double teta = 0;   // [rad]
    double sig_c1 = 0; // [MPa]
    double sig_c2 = 0;
    double sigp = 0;
    double sigma1 = 0;
    double sRdmax_CCC = 0;
    double S2Rdmax = 0;
    double sRd_nodo_pil = 0;
    std::string risultato; // verdicts
    std::string risultato2;
    std::string risultato3;
    std::string risultato4;
    // Distributed reinforcement.
    double My_suola = 0; // [kNm]
    double Mx_suola = 0;
    double larg_x = 0; // [m]
    double larg_y = 0;
    double Ax = 0; // [mm²]
    double Ay = 0;

    // Shallow-footing run: per-combination results.
    std::vector<double> grib_x_comb; // [-]
    std::vector<double> grib_y_comb;
    std::vector<double> slitta_x_comb;
    std::vector<double> slitta_y_comb;
    std::vector<double> eta_rel_comb;
    std::vector<double> mensola_xp; // [m]
    std::vector<double> mensola_xn;
    std::vector<double> mensola_yp;
    std::vector<double> mensola_yn;
    std::vector<double> Lx_eff;
    std::vector<double> Ly_eff;
    std::vector<double> braccio_x;
    std::vector<double> braccio_y;
    // The one row whose arms setMomentArms left in braccio_x/_y; none before.
    std::size_t braccio_riga = std::size_t(-1);
    std::vector<double> A_eff; // [m²]
    std::vector<double> q_amm; // [kPa]
    std::vector<double> q_eq;
    std::vector<double> cedimento; // [mm]
    // Values of the current combination.
    double grib_x = 0; // [-]
    double grib_y = 0;
    double slitta_x = 0;
    double slitta_y = 0;
    double eta_rel = 0;
    double Lx = 0; // [m]
    double Ly = 0;
    double ecx = 0;
    double ecy = 0;
    double Hsuola = 0;
    double Area_effettiva = 0; // [m²]
    // Loads of the current combination [kN, kNm].
    double Fx_ = 0;
    double Fy_ = 0;
    double Fz_ = 0;
    double Fx2_ = 0;
    double Fy2_ = 0;
    double Fz2_ = 0;
    double Fx3_ = 0;
    double Fy3_ = 0;
    double Fz3_ = 0;
    double Fx4_ = 0;
    double Fy4_ = 0;
    double Fz4_ = 0;
    double Mx_ = 0;
    double My_ = 0;
    double Mx2_ = 0;
    double My2_ = 0;
    double Mx3_ = 0;
    double My3_ = 0;
    double Mx4_ = 0;
    double My4_ = 0;
    double V_tot = 0;
    double N_terreno = 0;
    // Further columns [m].
    double bx2 = 0;
    double by2 = 0;
    double ex_coll2 = 0;
    double ey_coll2 = 0;
    double bx3 = 0;
    double by3 = 0;
    double ex_coll3 = 0;
    double ey_coll3 = 0;
    double bx4 = 0;
    double by4 = 0;
    double ex_coll4 = 0;
    double ey_coll4 = 0;
    // Soil and method.
    double D = 0; // [m]
    double hmagro = 0;
    double falda = 0;
    double coesione = 0; // [kPa]
    double sigmasd = 0;
    double q_equiv = 0;
    double qultima = 0;
    double p_suola = 0;
    double fi_terr = 0; // [degrees]
    double alfa_t = 0;
    double beta_t = 0;
    double gamma_sat = 0; // [kN/m³]
    double gamma_t = 0;
    double gamma_eff = 0;
    double gammar = 0; // [-]
    double gammars = 0;
    double fctm = 0; // [MPa]
    std::string autore;
    std::string asse_flessione;
    // Bearing factors [-] (the bearing formulas rewrite them too).
    double Nq = 0;
    double Nc = 0;
    double Ng = 0;
    double sq = 0;
    double sg = 0;
    double sc = 0;
    double gc = 0;
    double gq = 0;
    double gg = 0;
    double dc = 0;
    double dq = 0;
    double dg = 0;
    double iq_x = 0;
    double iq_y = 0;
    double ig_x = 0;
    double ig_y = 0;
    double ic_x = 0;
    double ic_y = 0;
    double bq = 0;
    double bg = 0;
    double bc = 0;
    double zq = 0;
    double zg = 0;
    double zc = 0;
    // Reinforcement.
    double d_util = 0; // [mm]
    double z_x = 0;
    double z_y = 0;
    double fi_barre = 0;
    double fi_sup_x = 0;
    double fi_sup_y = 0;
    double passo_x = 0;
    double passo_y = 0;
    double Mx_max_suola = 0; // [kNm/m]
    double My_max_suola = 0;
    double K_x = 0; // [-]
    double K_y = 0;
    double n_barre_x = 0;
    double n_barre_y = 0;
    double A_x = 0; // [mm²]
    double A_y = 0;
    double Anec_X = 0;
    double Anec_Y = 0;
    double Asmin1_x = 0;
    double Asmin2_x = 0;
    double Asminx = 0;
    double Asmin1_y = 0;
    double Asmin2_y = 0;
    double Asminy = 0;
    int n_agg_x = 0;
    int n_agg_y = 0;
    // Shear.
    double k_taglio = 0; // [-]
    double rho_l_x = 0;
    double rho_l_y = 0;
    double Vxed = 0; // [kN]
    double Vyed = 0;
    double VRdc1_x = 0;
    double VRdc1_y = 0;
    double VRdmin_x = 0;
    double VRdmin_y = 0;
    double Vxrd = 0;
    double Vyrd = 0;
    // Punching.
    double c1_punz = 0; // [m]
    double c2_punz = 0;
    double V_punz = 0;  // [kN]
    double Mx_punz = 0; // [kNm]
    double My_punz = 0;
    double P_netta = 0; // [MPa]
    double vRDmax = 0;
    double vedx_0 = 0;
    double vedy_0 = 0;
    double u0 = 0; // [mm]
    double c1_mm = 0;
    double c2_mm = 0;
    double perim_x = 0;
    double perim_y = 0;
    double A0 = 0; // [mm²]
    double W1_x = 0;
    double W1_y = 0;
    double R_punz0 = 0; // [N]
    double VEd_red0 = 0;
    double k_beta_x = 0; // [-]
    double k_beta_y = 0;
    double beta_Mx_0 = 0;
    double beta_My_0 = 0;
    double rapp_max_x = 0;
    double rapp_max_y = 0;
    double acr_d_x = 0;
    double acr_d_y = 0;
    double beta_x_cr = 0;
    double beta_y_cr = 0;
    double stot = 0; // [mm] settlement of the combination

    // Bearing resistance formulas.
    double mB = 0; // [-]
    double mL = 0;
    double m_incl = 0;
    double iq = 0;
    double ig = 0;
    double ic = 0;
    double alfauno = 0;
    double alfadue = 0;
    double agmax = 0;
    double ag = 0;
    double beta_s = 0;
    double kh = 0;
    double theta_H = 0; // [rad]
    double qlim_x = 0;  // [kPa]
    double qlim_y = 0;
    double qlim = 0;
    std::string autore_formula;
    std::string cat_terr;
    // Settlements [mm].
    double stot_centro = 0;
    double stot_spigolo = 0;
    std::vector<double> ced_centro; // one element per sub-layer
    std::vector<double> ced_spigolo;

    // Row positions of the report datasets over the pile, soil-layer and
    // settlement tables; moved only by the dataset handlers.
    int riga_pali = 1;
    int riga_strati = 1;
    int riga_sottostrati = 1;

    // The text file a DXF export writes.
    std::ofstream file_dxf;
};
