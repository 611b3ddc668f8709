// The values of the shallow-footing and settlement reports: every key of the
// five key sets against a reported row set up by hand, in the order the sets
// try them; the rows without a bearing resistance of their own; the water
// table; the row cursors; what the sets do not answer.
#include "reports/report_values.h"

#include "fake_table.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using reports::ShallowKeys;

// Row 2 of the load table reported, layer row 2 and sub-layer row 1 printed.
struct ShallowValues : ::testing::Test {
    // The design state the value sets read. SetUp picks numbers whose rounding shows in the
    // expected texts: 0.125 becomes "0.13", 1180.375 becomes "1180.38" and 520.125 becomes
    // "520.13", so halves round away from zero.
    DesignState s;
    reports::ShallowSources src;

    void SetUp() override
    {
        // Selects row 2 of the load table and of each further table. The answers are therefore
        // "SLU 2" and "P2 SLU"; the "SLU 1" and "xxx" of row 1 would show if the wrong row were
        // read.
        s.comb_corrente = 2;
        // The layer cursor reads row 2 of the layer table, so livelli, s, n_sudd and Es answer
        // "2", "3.5", "5" and "25".
        s.riga_strati = 2;
        // The sub-layer cursor reads row 1, which holds the "0.45" and "120.5" texts. Row 2
        // differs in every asked column, so a wrong row fails.
        s.riga_sottostrati = 1;
        s.Lx = 2.5;
        s.Ly = 3;
        s.Hsuola = 0.8;
        s.bx = 0.5;
        s.by = 0.6;
        s.D = 1.5;
        s.falda = 4;
        s.ex_coll = 0.125; // halves, away from zero
        s.ey_coll = -0.125;
        s.coprif = 4;
        // d_util is also the base for acr_d_x and acr_d_y, which are given as multiples of it. It
        // yields "900 mm" for 2 and "675 mm" for 1.5.
        s.d_util = 450;
        s.fck = 30;
        s.fcd = 17;
        s.fyk = 450;
        s.fyd = 391.304347826087;
        s.gamma_t = 18;
        s.gamma_sat = 20.5;
        s.fi_terr = 30;
        s.beta_t = 0;
        s.alfa_t = 5;
        s.coesione = 10;
        s.Fx_ = 50;
        s.Fy_ = -12;
        s.Fz_ = 1000;
        s.Mx_ = 25.5;
        s.My_ = -40;
        s.Ntot = 1180.375;
        s.Mxtot = 12.5;
        s.Mytot = -0.004; // rounds to a zero without sign
        s.ecx = 0.11;
        s.ecy = -0.02;
        // Held per metre of slab. The main set multiplies Mx_max_suola by Lx and My_max_suola by
        // Ly, so the answers are 125 and 120 kNm rather than 50 and 40.
        s.Mx_max_suola = 50;
        s.My_max_suola = 40;
        s.Nc = 30.1396;
        s.Nq = 18.4011;
        s.Ng = 20.0931;
        s.sc = 1.3525;
        s.sq = 1.3333;
        s.sg = 0.8;
        s.ic = 0.92441;
        s.iq = 0.92852;
        s.ig = 0.88647;
        s.bc = 0.71;
        s.bq = 0.72;
        s.bg = 0.73;
        s.dc = 1.21;
        s.dq = 1.22;
        s.dg = 1.23;
        s.gc = 0.81;
        s.gq = 0.82;
        s.gg = 0.83;
        s.zc = 0.61;
        s.zq = 0.62;
        s.zg = 0.63;
        s.sigmasd = 27;
        s.Area_effettiva = 6.25;
        // qultima itself answers q_ult as "200 kPa". The qultima key shows it times gammar, 200 ×
        // 2.3 = "460 kPa".
        s.qultima = 200; // the allowable pressure
        s.q_equiv = 157.5;
        s.gammar = 2.3;
        s.gammars = 1.1;
        s.grib_x = 3.456;
        s.grib_y = 2.1;
        s.slitta_x = 1.5;
        s.slitta_y = 4;
        s.eta_rel = 2.875;
        s.asse_flessione = "filo pilastro";
        s.Anec_X = 980.4;
        s.Anec_Y = 1000.5;
        s.Asminx = 700;
        s.Asminy = 812.49;
        s.A_x = 1130.97;
        // A_x, n_barre_x and fi_barre are joined into one text, "1131 mm² - 10ϕ12", with the area
        // rounded to a whole number.
        s.n_barre_x = 10;
        s.A_y = 904.78;
        s.n_barre_y = 8;
        s.fi_barre = 12;
        s.Vxrd = 400;
        s.Vyrd = 380.254;
        s.Vxed = -12;
        s.Vyed = 150;
        s.u0 = 2200;
        s.A0 = 150000;
        s.P_netta = 0.16;
        s.vedx_0 = 0.52;
        s.vRDmax = 4.5;
        s.beta_Mx_0 = 1.15;
        s.vedy_0 = 0.48;
        s.beta_My_0 = 1.1;
        s.rapp_max_x = 0.456;
        s.acr_d_x = 2;
        s.perim_x = 5027.4;
        s.beta_x_cr = 1.234;
        s.rapp_max_y = 0.987;
        s.acr_d_y = 1.5;
        s.perim_y = 4800;
        s.beta_y_cr = 1;
        // Reported wrapped as " (EC7)", with a leading space and brackets. autore_formula, by
        // contrast, comes back exactly as stored.
        s.autore = "EC7";
        s.autore_formula = "R/A' = (c'Nc sc ic + q'Nq sq iq + 0,5γ'B'Nγ sγ iγ)";

        s.bx2 = 0.3;
        s.by2 = 0.35;
        s.ex_coll2 = 1.1;
        s.ey_coll2 = -0.9;
        s.Fx2_ = 10;
        s.Fy2_ = 20;
        s.Fz2_ = 500;
        s.Mx2_ = 5;
        s.My2_ = -6;
        s.bx3 = 0.4;
        s.by3 = 0.45;
        s.ex_coll3 = -1.1;
        s.ey_coll3 = 0.9;
        s.Fx3_ = 11;
        s.Fy3_ = 21;
        s.Fz3_ = 510;
        s.Mx3_ = 7;
        s.My3_ = -8;
        s.bx4 = 0.25;
        s.by4 = 0.3;
        s.ex_coll4 = 0;
        s.ey_coll4 = 1.25;
        s.Fx4_ = 12;
        s.Fy4_ = -22;
        s.Fz4_ = 520.125;
        s.Mx4_ = 9;
        s.My4_ = 0.5;

        // Settlement totals are shown as whole millimetres: 12.4 gives "12", while 6.5 and 12.5
        // round up to "7" and "13".
        s.stot_centro = 12.4;
        s.stot_spigolo = 6.5;
        s.stot = 12.5;

        // Row 0 is the heading. combo reads the third column at row comb_corrente.
        src.loadTable = fakeTable({{"", "relaz.", "comb."}, {"1", "", "SLU 1"}, {"2", "1", "SLU 2"}});
        const char *further[] = {"P2 SLU", "P3 SLU", "P4 SLU"};
        // Each further table carries its combination name in column 1. Row 2 differs per table, so
        // combo2, combo3 and combo4 must each read their own table.
        for (int k = 0; k < 3; ++k)
            src.further[k] = fakeTable({{"", "comb."}, {"1", "xxx"}, {"2", further[k]}});
        // The settlement keys livelli, s, n_sudd and Es read columns 0 to 3 of this table at the
        // layer cursor.
        src.layers = fakeTable({{"livelli", "s[m]", "n.sudd", "Es[MPa]"},
                                {"1", "2", "4", "15"},
                                {"2", "3.5", "5", "25"}});
        // z, h, Es1, sig_c, sc, sig_sp and sspig read columns 1 to 7 at the sub-layer cursor, and
        // the numbering column is never asked for. The two Es columns are kept apart by the names
        // Es and Es1.
        src.sublayers = fakeTable(
            {{"", "z[m]", "Δh[m]", "Es[MPa]", "Δσ [kPa]", "s(centr)[mm]", "Δσ[kPa]", "s(spig)[mm]"},
             {"1", "0.45", "0.90", "15", "120.5", "4.3", "30.1", "1.1"},
             {"2", "1.35", "0.90", "15", "98.2", "3.5", "28.7", "1.0"}});
        // falda_si_no returns this text only when it is one of the two listed items.
        // WaterTableOnlyAsItsItems checks the rest.
        src.waterTable = "presente";
    }

    // Starts the output at kUntouched and checks that shallowValue's return agrees with whether it
    // wrote. A name it declines thus returns kUntouched, and an answer can never be mistaken for a
    // silent pass.
    std::string ask(ShallowKeys set, const std::string &name)
    {
        std::string value = kUntouched;
        const bool answered = reports::shallowValue(set, name, s, src, value);
        EXPECT_EQ(answered, value != kUntouched) << name;
        return value;
    }
};

// The shallow key set, in its order, with the texts of the row above.
const Answers kMain = {
    {"combo", "SLU 2"},
    {"Lx", "2.50 m"},
    {"Ly", "3.00 m"},
    {"Hsuola", "0.80 m"},
    {"bx", "0.50 m"},
    {"by", "0.60 m"},
    {"D", "1.50 m"},
    {"falda", "4.00 m"},
    {"eccx", "0.13 m"},
    {"eccy", "-0.13 m"},
    {"c", "40 mm"},
    {"d_util", "450 mm"},
    {"fck", "30.00 MPa"},
    {"fcd", "17.00 MPa"},
    {"pscls", "25 kN/m³"},
    {"BC", "B450C"},
    {"fyk", "450.00 MPa"},
    {"fyd", "391.30 MPa"},
    {"gamma_t", "18.00 kN/m³"},
    {"gamma_sat", "20.50 kN/m³"},
    {"fi_terr", "30.00 °"},
    {"beta_t", "0.00 °"},
    {"alfa_t", "5.00 °"},
    {"coesione", "10.00 kPa"},
    {"Fx_", "50.00 kN"},
    {"Fy_", "-12.00 kN"},
    {"Fz_", "1000.00 kN"},
    {"Mx_", "25.50 kNm"},
    {"My_", "-40.00 kNm"},
    {"Ntot", "1180.38 kN"},
    {"Mxtot", "12.50 kNm"},
    {"Mytot", "0.00 kNm"},
    {"ecx", "0.11 m"},
    {"ecy", "-0.02 m"},
    {"Mx_max_suola", "125.00 kNm"}, // 50 kNm/m × 2.5 m
    {"My_max_suola", "120.00 kNm"}, // 40 kNm/m × 3 m
    {"Nc", "30.14"},
    {"Nq", "18.40"},
    {"Ng", "20.09"},
    {"sc", "1.35"},
    {"sq", "1.33"},
    {"sg", "0.80"},
    {"ic", "0.92"},
    {"iq", "0.93"},
    {"ig", "0.89"},
    {"bc", "0.71"},
    {"bq", "0.72"},
    {"bg", "0.73"},
    {"dc", "1.21"},
    {"dq", "1.22"},
    {"dg", "1.23"},
    {"gc", "0.81"},
    {"gq", "0.82"},
    {"gg", "0.83"},
    {"zc", "0.61"},
    {"zq", "0.62"},
    {"zg", "0.63"},
    {"sigmasd", "27.00 kPa"},
    {"Area_effettiva", "6.25 m²"},
    {"qultima", "460 kPa"}, // 200 × 2.3
    {"q_ult", "200 kPa"},
    {"q_equiv", "158 kPa"},
    {"gammar", "2.3"},
    {"gammars", "1.1"},
    {"grib_x", "3.46"},
    {"grib_y", "2.10"},
    {"slitta_x", "1.50"},
    {"slitta_y", "4.00"},
    {"eta_rel", "2.88"},
    {"asse_flessione", "filo pilastro"},
    {"Anec_X", "980 mm²"},
    {"Anec_Y", "1001 mm²"},
    {"Asminx", "700 mm²"},
    {"Asminy", "812 mm²"},
    {"A_x", "1131 mm² - 10ϕ12"},
    {"A_y", "905 mm² - 8ϕ12"},
    {"Vxrd", "400.00 kN"},
    {"Vyrd", "380.25 kN"},
    {"Vxed", "-12.00 kN"},
    {"Vyed", "150.00 kN"},
    {"u0", "2200 mm"},
    {"A0", "150000 mm²"},
    {"P_netta", "0.16 MPa"},
    {"vedx_0", "0.52 MPa"},
    {"vRDmax", "4.50 MPa"},
    {"beta_Mx_0", "1.15"},
    {"vedy_0", "0.48 MPa"},
    {"beta_My_0", "1.10"},
    {"rapp_max_x", "0.46"},
    {"acr_d_x", "900 mm"}, // 2 × 450 mm
    {"perim_x", "5027 mm"},
    {"beta_x_cr", "1.23"},
    {"rapp_max_y", "0.99"},
    {"acr_d_y", "675 mm"},
    {"perim_y", "4800 mm"},
    {"beta_y_cr", "1.00"},
    {"autore", " (EC7)"},
    {"autore_formula", "R/A' = (c'Nc sc ic + q'Nq sq iq + 0,5γ'B'Nγ sγ iγ)"},
    {"falda_si_no", "presente"},
};

// The block of each further column, columns 2, 3, 4.
const Answers kFurther[] = {
    {{"combo2", "P2 SLU"}, {"bx2", "0.30 m"}, {"by2", "0.35 m"}, {"eccx2", "1.10 m"},
     {"eccy2", "-0.90 m"}, {"Fx2_", "10.00 kN"}, {"Fy2_", "20.00 kN"}, {"Fz2_", "500.00 kN"},
     {"Mx2_", "5.00 kNm"}, {"My2_", "-6.00 kNm"}},
    {{"combo3", "P3 SLU"}, {"bx3", "0.40 m"}, {"by3", "0.45 m"}, {"eccx3", "-1.10 m"},
     {"eccy3", "0.90 m"}, {"Fx3_", "11.00 kN"}, {"Fy3_", "21.00 kN"}, {"Fz3_", "510.00 kN"},
     {"Mx3_", "7.00 kNm"}, {"My3_", "-8.00 kNm"}},
    {{"combo4", "P4 SLU"}, {"bx4", "0.25 m"}, {"by4", "0.30 m"}, {"eccx4", "0.00 m"},
     {"eccy4", "1.25 m"}, {"Fx4_", "12.00 kN"}, {"Fy4_", "-22.00 kN"}, {"Fz4_", "520.13 kN"},
     {"Mx4_", "9.00 kNm"}, {"My4_", "0.50 kNm"}},
};

const Answers kSettlement = {
    {"combo", "SLU 2"},
    {"livelli", "2"},
    {"s", "3.5"},
    {"n_sudd", "5"},
    {"Es", "25"},
    {"z", "0.45"},
    {"h", "0.90"},
    {"Es1", "15"},
    {"sig_c", "120.5"},
    {"sc", "4.3"}, // the centre settlement here, not the shape factor
    {"sig_sp", "30.1"},
    {"sspig", "1.1"},
    {"stot_centro", "12 mm"},
    {"stot_spigolo", "7 mm"},
    {"stot", "13 mm"},
};

// A further-column set: slab, materials, soil and main column first, then the
// blocks of columns 2 to `last`, then the main set from Ntot on.
Answers withFurther(int last)
{
    // The 29 keys that open every further-column set. They cover slab, materials and soil in an
    // order other than the main set's, then the main column from combo to My_. combo therefore
    // sits at index 19.
    const char *head[] = {"Lx", "Ly", "Hsuola", "D", "falda", "c", "d_util", "fck", "fcd", "pscls",
                          "BC", "fyk", "fyd", "gamma_t", "gamma_sat", "fi_terr", "beta_t",
                          "alfa_t", "coesione", "combo", "bx", "by", "eccx", "eccy", "Fx_", "Fy_",
                          "Fz_", "Mx_", "My_"};
    // Looks each head key up in kMain, so the further-column sets expect the same texts as the
    // main set.
    const auto inMain = [](const std::string &key) {
        return std::find_if(kMain.begin(), kMain.end(), [&](const Expected &e) { return e.key == key; });
    };
    Answers rows;
    for (const char *key : head)
        rows.push_back(*inMain(key));
    // Each block adds ten keys, from combo2 through My2_.
    for (int n = 2; n <= last; ++n)
        rows.insert(rows.end(), kFurther[n - 2].begin(), kFurther[n - 2].end());
    // kMain from Ntot to its end holds 70 keys. That gives 29 + 10 + 70 = 109 for column 2, and
    // ten more for each further column.
    rows.insert(rows.end(), inMain("Ntot"), kMain.end());
    return rows;
}

TEST(ShallowKeyLists, Counts)
{
    // The main set has 99 keys, and each further column adds its block of ten. The settlement set
    // is separate, with 15.
    const std::pair<ShallowKeys, std::size_t> counts[] = {{ShallowKeys::Main, 99},
                                                          {ShallowKeys::Column2, 109},
                                                          {ShallowKeys::Columns23, 119},
                                                          {ShallowKeys::Columns234, 129},
                                                          {ShallowKeys::Settlement, 15}};
    for (const auto &[set, n] : counts)
        EXPECT_EQ(reports::shallowKeys(set).size(), n) << int(set);
}

// Each set is checked twice: every expected text by name, and the key order collected from the
// same lists against shallowKeys.
TEST_F(ShallowValues, EveryKeyOfEverySetInOrder)
{
    const std::pair<ShallowKeys, Answers> sets[] = {{ShallowKeys::Main, kMain},
                                                    {ShallowKeys::Column2, withFurther(2)},
                                                    {ShallowKeys::Columns23, withFurther(3)},
                                                    {ShallowKeys::Columns234, withFurther(4)},
                                                    {ShallowKeys::Settlement, kSettlement}};
    for (const auto &[set, rows] : sets) {
        SCOPED_TRACE(int(set));
        std::vector<std::string> order;
        for (const Expected &e : rows) {
            order.push_back(e.key);
            EXPECT_EQ(ask(set, e.key), e.text) << e.key;
        }
        EXPECT_EQ(reports::shallowKeys(set), order);
    }
}

TEST_F(ShallowValues, FurtherColumnOrderSpelledOut)
{
    // The seams of the column-2 set, written out: the main column ends the
    // head, the block follows, then the main set resumes at Ntot.
    const std::vector<std::string> &keys = reports::shallowKeys(ShallowKeys::Column2);
    ASSERT_EQ(keys.size(), 109u);
    // Indices 19 to 41 hold 23 keys. They are the ten main-column keys, the ten of block 2, then
    // Ntot, Mxtot and Mytot.
    const std::vector<std::string> seam(keys.begin() + 19, keys.begin() + 42);
    const std::vector<std::string> expected = {
        "combo", "bx",   "by",   "eccx", "eccy", "Fx_",  "Fy_",  "Fz_",  "Mx_",  "My_",  "combo2", "bx2",
        "by2",   "eccx2", "eccy2", "Fx2_", "Fy2_", "Fz2_", "Mx2_", "My2_", "Ntot", "Mxtot", "Mytot"};
    EXPECT_EQ(seam, expected);
    EXPECT_EQ(keys.front(), "Lx");
    EXPECT_EQ(keys.back(), "falda_si_no");
}

TEST_F(ShallowValues, RowWithoutBearingShowsADash)
{
    // Marks the reported row as having no bearing resistance. Only qultima, q_ult and eta_rel turn
    // to "-"; factors, safety factors and other checks keep their values.
    src.withoutBearing = true;
    const Answers rows = {
        {"qultima", "-"}, {"q_ult", "-"}, {"eta_rel", "-"},
        // what does not come from the bearing resistance is still shown
        {"q_equiv", "158 kPa"}, {"gammar", "2.3"}, {"Nc", "30.14"}, {"grib_x", "3.46"},
        {"slitta_x", "1.50"},
    };
    for (ShallowKeys set :
         {ShallowKeys::Main, ShallowKeys::Column2, ShallowKeys::Columns23, ShallowKeys::Columns234})
        for (const Expected &e : rows)
            EXPECT_EQ(ask(set, e.key), e.text) << int(set) << " " << e.key;
    // The settlement set has no bearing keys, so the flag leaves its totals alone.
    EXPECT_EQ(ask(ShallowKeys::Settlement, "stot"), "13 mm");
}

// A row without a horizontal force in a direction has no sliding check there,
// one without a moment no overturning check: "-", not the factor an earlier
// row left, nor the 0.00 of a first row, which would read as a failed check.
TEST_F(ShallowValues, DirectionWithoutForceOrMomentShowsADash)
{
    // The pairing crosses over: Fx governs slitta_x and Fy governs slitta_y, while Mytot governs
    // grib_x and Mxtot governs grib_y.
    struct Row {
        double Fx, Fy, Mytot, Mxtot;
        const char *slittaX, *slittaY, *gribX, *gribY;
    };
    // Mytot of -0.004 reports "0.00" yet keeps grib_x at "3.46", so the dash depends on an exact
    // zero, not on the rounded text. The last row shows that -0.0 counts as zero too.
    const Row rows[] = {
        {50, -12, -0.004, 12.5, "1.50", "4.00", "3.46", "2.10"},
        {0, -12, -0.004, 12.5, "-", "4.00", "3.46", "2.10"},
        {50, 0, -0.004, 12.5, "1.50", "-", "3.46", "2.10"},
        {50, -12, 0, 12.5, "1.50", "4.00", "-", "2.10"},
        {50, -12, -0.004, 0, "1.50", "4.00", "3.46", "-"},
        {-0.0, 0, 0, -0.0, "-", "-", "-", "-"},
    };
    // s is not reset between rows. Each row rewrites all four inputs, so no dash or factor carries
    // over from the previous row.
    for (const Row &r : rows) {
        s.Fx_ = r.Fx;
        s.Fy_ = r.Fy;
        s.Mytot = r.Mytot;
        s.Mxtot = r.Mxtot;
        for (ShallowKeys set : {ShallowKeys::Main, ShallowKeys::Column2, ShallowKeys::Columns23,
                                ShallowKeys::Columns234}) {
            SCOPED_TRACE(testing::Message() << int(set) << ": " << r.Fx << " " << r.Fy << " "
                                            << r.Mytot << " " << r.Mxtot);
            EXPECT_EQ(ask(set, "slitta_x"), r.slittaX);
            EXPECT_EQ(ask(set, "slitta_y"), r.slittaY);
            EXPECT_EQ(ask(set, "grib_x"), r.gribX);
            EXPECT_EQ(ask(set, "grib_y"), r.gribY);
            // The actions themselves are still shown.
            EXPECT_NE(ask(set, "Mytot"), "-");
        }
    }
}

TEST_F(ShallowValues, WaterTableOnlyAsItsItems)
{
    // Only an exact match answers. A different case, a trailing space, another word or the empty
    // text leave the value untouched.
    const std::pair<const char *, std::string> rows[] = {
        {"presente", "presente"},
        {"non presente", "non presente"},
        {"Presente", kUntouched},
        {"presente ", kUntouched},
        {"si", kUntouched},
        {"", kUntouched},
    };
    for (const auto &[text, expected] : rows) {
        src.waterTable = text;
        EXPECT_EQ(ask(ShallowKeys::Main, "falda_si_no"), expected) << "'" << text << "'";
        EXPECT_EQ(ask(ShallowKeys::Columns234, "falda_si_no"), expected) << "'" << text << "'";
    }
}

TEST_F(ShallowValues, NamesOutsideTheSetLeaveTheValue)
{
    // Names are matched exactly: case, spacing and empty names are refused. So are keys of another
    // set or of a column beyond the set's last, and names that are in no set at all.
    const std::pair<ShallowKeys, const char *> rows[] = {
        {ShallowKeys::Main, "lx"},  {ShallowKeys::Main, "Lx "},         {ShallowKeys::Main, "LX"},
        {ShallowKeys::Main, ""},    {ShallowKeys::Main, "combo2"},      {ShallowKeys::Main, "stot"},
        {ShallowKeys::Main, "livelli"}, {ShallowKeys::Main, "Trad"},    {ShallowKeys::Main, "iq_x"},
        {ShallowKeys::Column2, "combo3"}, {ShallowKeys::Column2, "Fx3_"},
        {ShallowKeys::Columns23, "combo4"}, {ShallowKeys::Columns234, "combo5"},
        {ShallowKeys::Settlement, "Lx"}, {ShallowKeys::Settlement, "qultima"},
        {ShallowKeys::Settlement, "Nc"}, {ShallowKeys::Settlement, "Z"},
    };
    for (const auto &[set, name] : rows)
        EXPECT_EQ(ask(set, name), kUntouched) << int(set) << " '" << name << "'";
}

TEST_F(ShallowValues, CursorsOutsideTheirTablesAnswerEmpty)
{
    // Both cursors fall outside their tables, one past the end and one before the start. The keys
    // are still answered, but with the empty text.
    s.riga_strati = 3;       // past the last layer
    s.riga_sottostrati = -1;
    for (const char *key : {"livelli", "Es", "z", "sspig"})
        EXPECT_EQ(ask(ShallowKeys::Settlement, key), "") << key;

    // The last valid rows are still read, which shows the bounds stop exactly at the table ends.
    s.riga_strati = 1;
    s.riga_sottostrati = 2; // the last sub-layer
    EXPECT_EQ(ask(ShallowKeys::Settlement, "s"), "2");
    EXPECT_EQ(ask(ShallowKeys::Settlement, "z"), "1.35");
    EXPECT_EQ(ask(ShallowKeys::Settlement, "sspig"), "1.0");

    // Row 3 exists in none of the load tables. Each set answers its combo keys with the empty text
    // rather than leaving the value.
    s.comb_corrente = 3; // past the last combination of every load table
    EXPECT_EQ(ask(ShallowKeys::Main, "combo"), "");
    EXPECT_EQ(ask(ShallowKeys::Columns234, "combo4"), "");
    EXPECT_EQ(ask(ShallowKeys::Settlement, "combo"), "");

    // A further table that has only its numbering column, and one never given.
    s.comb_corrente = 2;
    // This table has no column 1, and the next one has no cells at all. Either way combo2 and
    // combo3 come back empty.
    src.further[0] = fakeTable({{""}, {"1"}, {"2"}});
    src.further[1] = reports::Table{};
    EXPECT_EQ(ask(ShallowKeys::Columns23, "combo2"), "");
    EXPECT_EQ(ask(ShallowKeys::Columns23, "combo3"), "");
}

} // namespace
