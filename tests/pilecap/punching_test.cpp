// The punching check of a pile into the cap slab: the worked case by hand,
// the caps on the perimeters, ρl and k, exact ratios, and how far the check
// goes before a bad field or a floating-point error stops it.
#include "pilecap/punching.h"

#include "platform/core/errors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

using pilecap::PunchingFields;
using pilecap::PunchingOutcome;
using pilecap::PunchingValues;

// D 0.32 m, h 0.8 m, cover 10 cm, fcd 17, fck 30, γc 1.5, ρly = ρlx = 0.005.
PunchingFields workedFields()
{
    // The fields are text, as typed in the dialog, and are parsed by the check itself. With h 0.8
    // m and a cover of 10 cm, d = 800 − 100 = 700 mm. The entered u0 = 1 and u1 = 3 lie below
    // their caps, so they are used unchanged.
    PunchingFields f;
    f.Ed_fcd_p = "17.00";
    f.Ed_cf_punz = "10";
    f.Ed_dpalo_punz = "0.32";
    f.Ed_hsuola_punz = "0.8";
    f.Ed_u0_utente = "1";
    f.Ed_u1_utente = "3";
    f.Ed_roly = "0.005";
    f.Ed_rolx = "0.005";
    f.Ed_fck_p = "30.00";
    f.Ed_gammac_p = "1.5";
    return f;
}

// VEd is taken from the values record, not from the fields, so it is set before the call. Whatever
// the check stores stays in v, even when it stops early.
PunchingOutcome check(PunchingValues &v, const PunchingFields &f, double VEd)
{
    v.VEd_p = VEd;
    return pilecap::verifica_punzonamento(v, f);
}

// A finished check is one that reports no error and step 16. The outcome is copied out only when a
// pointer is given.
PunchingValues checkedOk(const PunchingFields &f, double VEd, PunchingOutcome *outcome = nullptr)
{
    PunchingValues v;
    const PunchingOutcome out = check(v, f, VEd);
    EXPECT_FALSE(out.error);
    EXPECT_EQ(out.step, 16);
    if (outcome)
        *outcome = out;
    return v;
}

// Rethrowing the stored exception and prefixing it by its type lets one string comparison check
// both the error kind and its message. It gives an empty string when there is no error. Exceptions
// of any other type pass out of this function.
std::string errorText(const PunchingOutcome &out)
{
    try {
        if (out.error)
            std::rethrow_exception(out.error);
    } catch (const platform::ConversionError &e) {
        return std::string("conversion: ") + e.what();
    } catch (const platform::FloatError &e) {
        return std::string("float: ") + e.what();
    }
    return {};
}

// Traced values: νEd,0 = 500/(1·700); k = 1 + √(200/700) = 1.5345. The formula value is
// 0.18/1.5·k·∛(100·0.005·30) = 0.12·1.5345·∛15 = 0.4541. νmin = 0.035·k^1.5·√30 = 0.3644, and
// νRd,c is the larger of the two. νEd,1 = 500/(3·700).
TEST(Punching, WorkedCaseByHand)
{
    PunchingOutcome out;
    const PunchingValues v = checkedOk(workedFields(), 500, &out);

    const struct {
        const char *name;
        double actual, expected;
    } rows[] = {
        {"d", v.d_p, 700},
        {"u0", v.u0_p, 1},
        {"νEd,0", v.NiEd0_p, 0.7142857142857143},
        {"νRd,max", v.NiRdmax_p, 4.25},
        {"ratio at u0", out.ratio0, 0.7142857142857143 / 4.25},
        {"u1", v.u1_p, 3},
        {"ρl", v.rol_p, 0.005},
        {"k", v.k_p, 1.5345224838248488},
        {"formula value", v.NI_1_p, 0.4541349453528511},
        {"νmin", v.NI_min_p, 0.36440854809108214},
        {"νRd,c", v.Ni_Rdc_p, 0.4541349453528511},
        {"νEd,1", v.NiEd1_p, 0.23809523809523808},
        {"ratio at u1", out.ratio1, 0.23809523809523808 / 0.4541349453528511},
    };
    // EXPECT_DOUBLE_EQ allows only a few ulps, so each expected number is the double that the
    // formula itself yields.
    for (const auto &r : rows)
        EXPECT_DOUBLE_EQ(r.actual, r.expected) << r.name;

    // What was read stays with the dialog.
    EXPECT_EQ(v.fcd_p, 17);
    EXPECT_EQ(v.cf_punz, 10);
    EXPECT_EQ(v.dpalo_punz, 0.32);
    EXPECT_EQ(v.hsuola_punz, 0.8);
    EXPECT_EQ(v.u0_utente, 1);
    EXPECT_EQ(v.u1_utente, 3);
    EXPECT_EQ(v.roly_p, 0.005);
    EXPECT_EQ(v.rolx_p, 0.005);
    EXPECT_EQ(v.fck_p, 30);
    EXPECT_EQ(v.gammac_p, 1.5);
}

// u0 is capped at π·D and u1 at π·(4d + D); with d = 0.7 m that gives π·(2.8 + D). When the
// entered value equals the cap, it is kept.
TEST(Punching, PerimetersAreCappedByTheFullCircles)
{
    const struct {
        const char *D, *u0, *u1;
        double u0_p, u1_p;
    } cases[] = {
        {"0.32", "1", "3", 1, 3},                        // both entered ones shorter
        {"0.3", "1", "3", 0.9424777960769379, 3},        // π·0.3 < 1
        {"0.32", "1.0053096491487339", "3", 1.0053096491487339, 3}, // equal: kept
        {"0.32", "1", "12", 1, 9.801769079200154},       // π·(2.8 + 0.32) < 12
        {"0.3", "5", "50", 0.9424777960769379, 9.738937226128359},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.D) + " " + c.u0 + " " + c.u1);
        PunchingFields f = workedFields();
        f.Ed_dpalo_punz = c.D;
        f.Ed_u0_utente = c.u0;
        f.Ed_u1_utente = c.u1;
        const PunchingValues v = checkedOk(f, 500);
        EXPECT_DOUBLE_EQ(v.u0_p, c.u0_p);
        EXPECT_DOUBLE_EQ(v.u1_p, c.u1_p);
        // The stresses must use the capped perimeter, not the entered one: 500/(u·700).
        EXPECT_DOUBLE_EQ(v.NiEd0_p, 500.0 / (c.u0_p * 700));
        EXPECT_DOUBLE_EQ(v.NiEd1_p, 500.0 / (c.u1_p * 700));
    }
}

// ρl = √(ρly·ρlx), at most 0.02. For example, √(0.002·0.008) = 0.004. A zero in either direction
// makes ρl and the formula value 0. k = 1 + √(200/d), at most 2: d 150 gives 2.15, capped to 2; d
// 200 gives 2 exactly; d 800 gives 1.5.
TEST(Punching, ReinforcementRatioAndSizeFactor)
{
    const struct {
        const char *name, *h, *roly, *rolx;
        double rol, k, formula;
    } cases[] = {
        // No reinforcement in one direction: no formula value, νRd,c = νmin.
        {"ρly 0", "0.8", "0", "0.005", 0, 1.5345224838248488, 0},
        {"ρlx 0", "0.8", "0.005", "0", 0, 1.5345224838248488, 0},
        // ρl is at most 0.02.
        {"capped ρl", "0.8", "0.03", "0.04", 0.02, 1.5345224838248488,
         std::cbrt(100 * 0.02 * 30) * 0.12 * 1.5345224838248488},
        {"geometric mean", "0.8", "0.002", "0.008", 0.004, 1.5345224838248488,
         std::cbrt(100 * 0.004 * 30) * 0.12 * 1.5345224838248488},
        // k is at most 2: d = 150 mm, and d = 200 mm exactly.
        {"d 150", "0.25", "0.005", "0.005", 0.005, 2, std::cbrt(15.0) * 0.24},
        {"d 200", "0.3", "0.005", "0.005", 0.005, 2, std::cbrt(15.0) * 0.24},
        {"d 800", "0.9", "0.005", "0.005", 0.005, 1.5, std::cbrt(15.0) * 0.18},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        PunchingFields f = workedFields();
        f.Ed_hsuola_punz = c.h;
        f.Ed_roly = c.roly;
        f.Ed_rolx = c.rolx;
        const PunchingValues v = checkedOk(f, 500);
        EXPECT_DOUBLE_EQ(v.rol_p, c.rol);
        EXPECT_DOUBLE_EQ(v.k_p, c.k);
        // A tolerance is used because the expected value is reached by a different order of
        // operations than the check uses.
        EXPECT_NEAR(v.NI_1_p, c.formula, 1e-14);
        const double nimin = 0.035 * std::pow(c.k, 1.5) * std::sqrt(30.0);
        EXPECT_NEAR(v.NI_min_p, nimin, 1e-14);
        // This is exact equality: νRd,c must be one of the two stored values, not a recomputed
        // one.
        EXPECT_EQ(v.Ni_Rdc_p, std::max(v.NI_1_p, v.NI_min_p));
    }
}

// fcd 16 and d 100 mm: νEd,0 = 4 = νRd,max; ρl 0.02, fck 4, γc 0.18, k 2:
// νRd,c = 8^(1/3)·2 = 4 = νEd,1 on u1 = 1 m.
PunchingFields exactlyOneFields()
{
    // ρly = ρlx = 1 is capped to ρl = 0.02. h 0.2 m with 10 cm of cover gives d = 100 mm, so k = 1
    // + √2, capped to 2. π·0.5 exceeds 1, so both entered perimeters of 1 m are kept.
    PunchingFields f;
    f.Ed_fcd_p = "16";
    f.Ed_cf_punz = "10";
    f.Ed_dpalo_punz = "0.5";
    f.Ed_hsuola_punz = "0.2";
    f.Ed_u0_utente = "1";
    f.Ed_u1_utente = "1";
    f.Ed_roly = "1";
    f.Ed_rolx = "1";
    f.Ed_fck_p = "4";
    f.Ed_gammac_p = "0.18";
    return f;
}

// 400/(1·100) = 4 on both perimeters, so both ratios come out exactly 1, compared without
// tolerance.
TEST(Punching, RatiosOfExactlyOneAndOfZero)
{
    PunchingOutcome out;
    PunchingValues v = checkedOk(exactlyOneFields(), 400, &out);
    EXPECT_EQ(out.ratio0, 1);
    EXPECT_EQ(out.ratio1, 1);
    EXPECT_EQ(v.Ni_Rdc_p, 4);

    // Before any pile-cap run the force is 0: nothing is stressed.
    v = checkedOk(workedFields(), 0, &out);
    EXPECT_EQ(v.NiEd0_p, 0);
    EXPECT_EQ(v.NiEd1_p, 0);
    EXPECT_EQ(out.ratio0, 0);
    EXPECT_EQ(out.ratio1, 0);
}

// This marker is a value that none of the inputs below produce. A field still equal to it was not
// written by the check.
constexpr double kUntouched = -77;

// Every double result of PunchingValues is set to the marker. VEd_p is left out because check()
// sets it.
PunchingValues untouched()
{
    PunchingValues v;
    for (double *p : {&v.dpalo_punz, &v.hsuola_punz, &v.cf_punz, &v.d_p, &v.fcd_p, &v.fck_p,
                      &v.gammac_p, &v.u0_utente, &v.u1_utente, &v.u0_p, &v.u1_p, &v.NiEd0_p,
                      &v.NiEd1_p, &v.NiRdmax_p, &v.roly_p, &v.rolx_p, &v.rol_p, &v.k_p, &v.NI_1_p,
                      &v.NI_min_p, &v.Ni_Rdc_p})
        *p = kUntouched;
    return v;
}

// Each case names the last field written and the first one left alone, which pins where the
// sequence of reads and computations stopped. "d of 0" uses h 0.1 m with 10 cm of cover, so d = 0.
// With 500 kN νEd,0 divides by zero; with no force it is 0/0, an invalid operation.
TEST(Punching, AnErrorEndsTheCheckWithWhatWasStoredBefore)
{
    using V = double PunchingValues::*;
    const struct {
        const char *name;
        std::string PunchingFields::*field; // nullptr: none changed
        const char *text;
        double VEd;
        const char *error;
        int step;  // the last step completed
        V lastStored;
        V firstKept;
    } cases[] = {
        {"fcd not a number", &PunchingFields::Ed_fcd_p, "Ed_fcd_p", 500,
         "conversion: \"Ed_fcd_p\" is an invalid float", 0, nullptr, &PunchingValues::fcd_p},
        {"cover not a number", &PunchingFields::Ed_cf_punz, "10 cm", 500,
         "conversion: \"10 cm\" is an invalid float", 0, &PunchingValues::fcd_p,
         &PunchingValues::cf_punz},
        {"thickness not a number", &PunchingFields::Ed_hsuola_punz, "", 500,
         "conversion: \"\" is an invalid float", 0, &PunchingValues::dpalo_punz,
         &PunchingValues::hsuola_punz},
        {"u0 not a number", &PunchingFields::Ed_u0_utente, "1,0", 500,
         "conversion: \"1,0\" is an invalid float", 2, &PunchingValues::d_p,
         &PunchingValues::u0_utente},
        {"u0 of 0", &PunchingFields::Ed_u0_utente, "0", 500,
         "float: Floating point division by zero", 3, &PunchingValues::u0_p,
         &PunchingValues::NiEd0_p},
        {"d of 0", &PunchingFields::Ed_hsuola_punz, "0.1", 500,
         "float: Floating point division by zero", 3, &PunchingValues::u0_p,
         &PunchingValues::NiEd0_p},
        {"d of 0 and no force", &PunchingFields::Ed_hsuola_punz, "0.1", 0,
         "float: Invalid floating point operation", 3, &PunchingValues::u0_p,
         &PunchingValues::NiEd0_p},
        {"fcd of 0", &PunchingFields::Ed_fcd_p, "0", 500,
         "float: Floating point division by zero", 5, &PunchingValues::NiRdmax_p,
         &PunchingValues::u1_utente},
        {"u1 not a number", &PunchingFields::Ed_u1_utente, "Ed_u1", 500,
         "conversion: \"Ed_u1\" is an invalid float", 7, &PunchingValues::NiRdmax_p,
         &PunchingValues::u1_utente},
        {"ρly·ρlx below 0", &PunchingFields::Ed_roly, "-0.005", 500,
         "float: Invalid floating point operation", 8, &PunchingValues::rolx_p,
         &PunchingValues::fck_p},
        {"ρlx not a number", &PunchingFields::Ed_rolx, "x", 500,
         "conversion: \"x\" is an invalid float", 8, &PunchingValues::roly_p,
         &PunchingValues::rolx_p},
        {"γc not a number", &PunchingFields::Ed_gammac_p, "Ed_gammac_p", 500,
         "conversion: \"Ed_gammac_p\" is an invalid float", 9, &PunchingValues::fck_p,
         &PunchingValues::gammac_p},
        // The cover exceeds the thickness: d < 0, and √(200/d) fails after
        // k has been set to its cap of 2.
        {"negative d", &PunchingFields::Ed_cf_punz, "90", 500,
         "float: Invalid floating point operation", 10, &PunchingValues::k_p,
         &PunchingValues::NI_1_p},
        {"fck of 0", &PunchingFields::Ed_fck_p, "0", 500,
         "float: Floating point division by zero", 11, &PunchingValues::k_p,
         &PunchingValues::NI_1_p},
        {"fck below 0", &PunchingFields::Ed_fck_p, "-30", 500,
         "float: Invalid floating point operation", 11, &PunchingValues::k_p,
         &PunchingValues::NI_1_p},
        {"γc of 0", &PunchingFields::Ed_gammac_p, "0", 500,
         "float: Floating point division by zero", 11, &PunchingValues::k_p,
         &PunchingValues::NI_1_p},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        PunchingFields f = workedFields();
        // The pointer to member picks which of the worked fields gets the bad text.
        f.*c.field = c.text;
        PunchingValues v = untouched();
        // Starting from the marked record makes any write by the check visible.
        const PunchingOutcome out = check(v, f, c.VEd);
        EXPECT_EQ(errorText(out), c.error);
        EXPECT_EQ(out.step, c.step);
        // Only the first read, fcd, has nothing stored before it.
        if (c.lastStored) {
            EXPECT_NE(v.*c.lastStored, kUntouched);
        }
        EXPECT_EQ(v.*c.firstKept, kUntouched);
    }
}

// With ρly = 0 the formula value is 0, so νRd,c falls back to νmin = 0.035·k^1.5·√fck. When fck is
// 0, νmin is 0 and the ratio at u1 divides by zero at step 14. When fck is −30, the square root
// fails at step 12.
TEST(Punching, NoReinforcementAndNoStrengthLeaveNoResistance)
{
    const struct {
        const char *fck;
        const char *error;
        int step;
    } cases[] = {
        {"0", "float: Floating point division by zero", 14}, // νRd,c = νmin = 0
        {"-30", "float: Invalid floating point operation", 12}, // √fck
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fck);
        PunchingFields f = workedFields();
        f.Ed_roly = "0";
        f.Ed_fck_p = c.fck;
        PunchingValues v = untouched();
        const PunchingOutcome out = check(v, f, 500);
        EXPECT_EQ(errorText(out), c.error);
        EXPECT_EQ(out.step, c.step);
        // In both cases the formula value was stored as 0 before the failing step.
        EXPECT_EQ(v.NI_1_p, 0);
        if (c.step == 14) { // the stress at u1 was stored before the ratio failed
            // 500/(3·700), the same as in the worked case.
            EXPECT_DOUBLE_EQ(v.NiEd1_p, 0.23809523809523808);
        }
    }
}

} // namespace
