#pragma once

#include <exception>
#include <string>

// Punching of the most loaded pile into the cap slab: the shear stress on the
// pile's face perimeter u0 against νRd,max, and on the perimeter u1 at 2d from
// the face against the resistance νRd,c without shear reinforcement.
namespace pilecap {

// The punching dialog's values. VEd_p is the pile-cap run's force; the rest
// hold what the last check read and computed, and keep it until the next one.
struct PunchingValues {
    double VEd_p = 0;       // kN
    double dpalo_punz = 0;  // pile diameter D [m]
    double hsuola_punz = 0; // slab thickness h [m]
    double cf_punz = 0;     // cover [cm]
    double d_p = 0;         // effective depth [mm]
    double fcd_p = 0;       // MPa
    double fck_p = 0;       // MPa
    double gammac_p = 0;
    double u0_utente = 0; // the engineer's perimeters [m]
    double u1_utente = 0;
    double u0_p = 0; // perimeters used [m]
    double u1_p = 0;
    double NiEd0_p = 0; // shear stresses [MPa]
    double NiEd1_p = 0;
    double NiRdmax_p = 0;
    double roly_p = 0;
    double rolx_p = 0;
    double rol_p = 0;
    double k_p = 0;
    double NI_1_p = 0; // CRd,c·k·(100·ρl·fck)^(1/3) [MPa]
    double NI_min_p = 0;
    double Ni_Rdc_p = 0;
};

// The texts of the fields the check reads.
struct PunchingFields {
    std::string Ed_fcd_p;
    std::string Ed_cf_punz;
    std::string Ed_dpalo_punz;
    std::string Ed_hsuola_punz;
    std::string Ed_u0_utente;
    std::string Ed_u1_utente;
    std::string Ed_roly;
    std::string Ed_rolx;
    std::string Ed_fck_p;
    std::string Ed_gammac_p;
};

// How far a check went. The steps, in order:
//  1 read fcd, cover, D, h   2 d             3 u0          4 νEd,0
//  5 νRd,max                 6 ratio at u0   7 verdict u0  8 u1
//  9 read ρly, ρlx; ρl      10 read fck, γc  11 k          12 formula value
// 13 νmin                   14 νRd,c         15 νEd,1 and ratio at u1
// 16 verdict at u1
struct PunchingOutcome {
    int step = 0;       // the last step completed
    double ratio0 = 0;  // νEd,0/νRd,max, from step 6
    double ratio1 = 0;  // νEd,1/νRd,c, from step 15
    std::exception_ptr error; // what ended the check early, if anything
};

// Runs the check, storing into `v` as it goes. A field that is not a number
// (platform::ConversionError) or an operation without a finite result
// (platform::FloatError) ends it: `v` keeps what was stored before, and the
// outcome tells how far it went and carries the error.
PunchingOutcome verifica_punzonamento(PunchingValues &v, const PunchingFields &f);

} // namespace pilecap
