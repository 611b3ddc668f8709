#include "pilecap/punching.h"

#include "platform/core/fperror.h"
#include "platform/core/numbers.h"

#include <cmath>

namespace pilecap {

namespace {

constexpr double pi = 3.141592653589793;

using platform::checked;
using platform::toDouble;

void run(PunchingValues &v, const PunchingFields &f, PunchingOutcome &out)
{
    const platform::FloatScope scope;

    v.fcd_p = toDouble(f.Ed_fcd_p);
    v.cf_punz = toDouble(f.Ed_cf_punz);
    v.dpalo_punz = toDouble(f.Ed_dpalo_punz);
    v.hsuola_punz = toDouble(f.Ed_hsuola_punz);
    out.step = 1;

    v.d_p = checked(v.hsuola_punz * 1000 - v.cf_punz * 10);
    out.step = 2;

    // The engineer's u0 is for a pile cut off by the cap's edges; the full
    // circle is the most it can be.
    v.u0_utente = toDouble(f.Ed_u0_utente);
    v.u0_p = v.u0_utente;
    if (pi * v.dpalo_punz < v.u0_utente)
        v.u0_p = pi * v.dpalo_punz;
    v.u0_p = checked(v.u0_p);
    out.step = 3;

    // kN and m·mm to N/mm².
    v.NiEd0_p = checked(v.VEd_p * 1000 / (v.u0_p * 1000 * v.d_p));
    out.step = 4;

    v.NiRdmax_p = checked(0.25 * v.fcd_p);
    out.step = 5;

    out.ratio0 = checked(v.NiEd0_p / v.NiRdmax_p);
    out.step = 7; // the verdict on u0 needs nothing more than the ratio

    // u1 lies at 2d from the pile's face, d in metres.
    v.u1_utente = toDouble(f.Ed_u1_utente);
    v.u1_p = v.u1_utente;
    const double circle1 = pi * (4 * v.d_p / 1000 + v.dpalo_punz);
    if (circle1 < v.u1_utente)
        v.u1_p = circle1;
    v.u1_p = checked(v.u1_p);
    out.step = 8;

    v.roly_p = toDouble(f.Ed_roly);
    v.rolx_p = toDouble(f.Ed_rolx);
    v.rol_p = 0.02;
    const double mean = checked(std::sqrt(v.roly_p * v.rolx_p));
    if (mean < v.rol_p)
        v.rol_p = mean;
    out.step = 9;

    v.fck_p = toDouble(f.Ed_fck_p);
    v.gammac_p = toDouble(f.Ed_gammac_p);
    out.step = 10;

    v.k_p = 2;
    const double k = checked(1 + std::sqrt(200 / v.d_p));
    if (k < v.k_p)
        v.k_p = k;
    out.step = 11;

    // Powers go through exp and ln, so a base not above 0 is an error here.
    if (v.rol_p != 0)
        v.NI_1_p = checked(std::exp(std::log(100 * v.rol_p * v.fck_p) * 1 / 3) *
                           (0.18 / v.gammac_p * v.k_p));
    else
        v.NI_1_p = 0;
    out.step = 12;

    v.NI_min_p = checked(std::sqrt(v.fck_p) * (std::exp(std::log(v.k_p) * 1.5) * 0.035));
    out.step = 13;

    v.Ni_Rdc_p = v.NI_1_p;
    if (v.NI_1_p < v.NI_min_p)
        v.Ni_Rdc_p = v.NI_min_p;
    out.step = 14;

    v.NiEd1_p = checked(v.VEd_p * 1000 / (v.u1_p * 1000 * v.d_p));
    out.ratio1 = checked(v.NiEd1_p / v.Ni_Rdc_p);
    out.step = 16; // nor the one on u1
}

} // namespace

PunchingOutcome verifica_punzonamento(PunchingValues &v, const PunchingFields &f)
{
    PunchingOutcome out;
    try {
        run(v, f, out);
    } catch (...) {
        out.error = std::current_exception();
    }
    return out;
}

} // namespace pilecap
