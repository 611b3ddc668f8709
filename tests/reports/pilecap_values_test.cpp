// The values of the pile-cap reports: every key of the four key sets against a
// reported row set up by hand, in the order the sets try them; what the sets
// do not answer; the layout, the pile cursor and the typed load cells.
#include "reports/report_values.h"

#include "fake_table.h"
#include "platform/core/errors.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using reports::PileCapKeys;

// Row 2 of the load table reported, pile row 3 being printed.
struct PileCapValues : ::testing::Test {
    DesignState s;
    reports::PileCapSources src;

    void SetUp() override
    {
        // comb_corrente picks row 2 of the load table and riga_pali picks pile row 3, P3.
        s.comb_corrente = 2;
        s.riga_pali = 3;
        s.fi_palo = 0.6;
        s.i_pali = 1.8;
        s.ric_palo = 0.35;
        s.fipalomin = 0.5;
        s.A_suola = 7.2;
        s.N_suola = 216;
        s.bx = 0.5;
        s.by = 0.4;
        s.ex_coll = -0.125; // -12.5 cm: a half, away from zero
        s.ey_coll = 0;
        // Angles are in radians: π/6 is reported as 30.0° and π/4 as 45.0°.
        s.alfaplinto = 0.5235987755982988;
        s.teta = 0.7853981633974483;
        // Halves round away from zero: 1234.5 gives "1235 kN", 612.5 gives "613 kN" and -0.5 gives
        // "-1 kN".
        s.Ntot = 1234.5;
        s.Mxtot = -85.4;
        s.Mytot = -0.4; // rounds to a zero without sign
        s.coprif = 5;
        s.fck = 30;
        s.fcd = 17;
        s.fyk = 450;
        s.fyd = 391.304347826087;
        s.MaxxP = 612.5;
        s.MinnP = -12;
        s.Trad = 500.2;
        s.T1 = 288.7;
        s.areaacciaio = 1277.7778;
        s.sig_c1 = 0.125; // an exact binary half: 0.13, not the even 0.12
        s.Cmax = 781;
        s.u = 100;
        s.a2 = 212.13;
        s.sig_c2 = 4.2;
        s.S2Rdmax = 10.8;
        s.risultato = "Verifica soddisfatta";
        s.risultato2 = "ok nodo";
        s.risultato3 = "";
        s.risultato4 = "Verifica NON soddisfatta";
        s.Lpuntone = 1173.9;
        s.Apunt = 282743.3;
        s.Bpunt = 600;
        s.sigp = 2.122066;
        s.Fcd1 = -0.5;
        s.sigma1 = 9;
        s.My_suola = 321.5;
        s.Mx_suola = 210.25;
        s.Ax = 2513.27;
        s.Ay = 1884.96;

        // Three rows of sixteen "0" cells with row 0 as titles. Column 2 holds the combination
        // name, columns 3 and 4 the Tx and Ty forces, and column 9 h_suola, so 7.5 is shown as "8
        // kN".
        Rows load(3, std::vector<std::string>(16, "0"));
        load[0][2] = "comb.";
        load[2][2] = "SLU 2";
        load[2][3] = "-12";
        load[2][4] = "7.5";
        load[2][9] = "1.2";
        src.loadTable = fakeTable(load);
        // Columns are name, load, x, y and diameter. P3's 0.80 differs from the others, which
        // tells fi_palo_i (read from the table) apart from fi_palo (read from the state).
        src.pileTable = fakeTable({{"", "P[kN]", "x[m]", "y[m]", "Φ [m]"},
                                   {"P1", "480.00", "-1.20", "-0.60", "0.60"},
                                   {"P2", "495.10", "1.20", "-0.60", "0.60"},
                                   {"P3", "512.34", "1.20", "0.60", "0.80"},
                                   {"P4", "530.00", "-1.20", "0.60", "0.60"}});
        // Any layout other than the exact text "custom" shows the pile spacings.
        src.layout = "4";
    }

    // The value starts as kUntouched, and the returned flag must match whether it changed, so an
    // answered key has to write a value (even an empty one like risultato3) and an unknown key
    // must leave it alone.
    std::string ask(PileCapKeys set, const std::string &name)
    {
        std::string value = kUntouched;
        const bool answered = reports::pileCapValue(set, name, s, src, value);
        EXPECT_EQ(answered, value != kUntouched) << name;
        return value;
    }
};

// The tie key set, in its order, with the texts of the row above.
const Answers kTie = {
    {"fi_palo", "Φ 60 cm"},
    {"i_pali", "180 cm"},
    {"ric_palo", "35 cm"},
    {"A_suola", "7.20 m²"},
    {"h_suola", "1.20 m"},
    {"N_suola", "216.00 kN"},
    {"cx", "50 cm"},
    {"cy", "40 cm"},
    {"ex", "-13 cm"},
    {"ey", "0 cm"},
    {"alfaplinto", "30.0°"},
    {"combo", "SLU 2"},
    {"N", "1235 kN"},
    {"Mx", "-85 kNm"},
    {"My", "0 kNm"},
    {"Tx", "-12 kN"},
    {"Ty", "8 kN"},
    {"num", "P3"},
    {"Np", "512.34"},
    {"xp", "1.20"},
    {"yp", "0.60"},
    {"coprif", "5 cm"},
    {"fck", "30 MPa"},
    {"fcd", "17.00 MPa"},
    {"fyk", "450 MPa"},
    {"fyd", "391.30 MPa"},
    {"MaxxP", "613 kN"},
    {"MinnP", "-12 kN"},
    {"Trad", "500 kN"},
    {"areaacciaio", "1278 mm²"},
    {"sig_c1", "0.13 MPa"},
    {"Cmax", "781 kN"},
    {"u", "100 mm"},
    {"teta", "45.0°"},
    {"a2", "212 mm"},
    {"sig_c2", "4.20 MPa"},
    {"S2Rdmax", "10.80 MPa"},
    {"risultato", "Verifica soddisfatta"},
    {"Lpuntone", "1174 mm"},
    {"Apunt", "282743 mm²"},
    {"Bpunt", "600 mm"},
    {"sigp", "2.12 MPa"},
    {"risultato2", "ok nodo"},
    {"Fcd1", "-1 kN"},
    {"sigma1", "9.00 MPa"},
    {"risultato3", ""},
    {"risultato4", "Verifica NON soddisfatta"},
};

const Answers kReinforcement = {
    {"My_suola", "322 kNm"}, {"Mx_suola", "210 kNm"}, {"Ax", "2513 mm²"}, {"Ay", "1885 mm²"}};

// Returns end() when the key is absent; every caller here passes a key that is present.
Answers::iterator at(Answers &rows, const std::string &key)
{
    return std::find_if(rows.begin(), rows.end(), [&](const Expected &e) { return e.key == key; });
}

// The other sets, as the tie set changed.
Answers threePile()
{
    // Adds T1 after Trad: 47 + 1 = 48 keys.
    Answers rows = kTie;
    rows.insert(at(rows, "Trad") + 1, Expected{"T1", "289 kN"});
    return rows;
}

Answers reinforcement()
{
    Answers rows = kTie;
    // Trad and areaacciaio are adjacent in kTie, so the two-element erase removes both; four
    // reinforcement keys take their place: 47 - 2 + 4 = 49.
    const auto trad = rows.erase(at(rows, "Trad"), at(rows, "Trad") + 2); // Trad, areaacciaio
    rows.insert(trad, kReinforcement.begin(), kReinforcement.end());
    return rows;
}

Answers custom()
{
    // Drops the three pile-spacing keys (44 left), adds fi_palo_i after yp (45), and adds the four
    // reinforcement keys plus fipalomin after areaacciaio, for 50.
    Answers rows(kTie.begin() + 3, kTie.end()); // without fi_palo, i_pali, ric_palo
    rows.insert(at(rows, "yp") + 1, Expected{"fi_palo_i", "0.80"});
    Answers after = kReinforcement;
    after.push_back({"fipalomin", "Φ 50 cm"});
    rows.insert(at(rows, "areaacciaio") + 1, after.begin(), after.end());
    return rows;
}

TEST(PileCapKeyLists, Counts)
{
    const std::pair<PileCapKeys, std::size_t> counts[] = {
        {PileCapKeys::Tie, 47},
        {PileCapKeys::ThreePile, 48},
        {PileCapKeys::Reinforcement, 49},
        {PileCapKeys::Custom, 50}};
    for (const auto &[set, n] : counts)
        EXPECT_EQ(reports::pileCapKeys(set).size(), n) << int(set);
}

// Besides each answer, the collected order must equal pileCapKeys(set), so a reordered or missing
// key fails.
TEST_F(PileCapValues, EveryKeyOfEverySetInOrder)
{
    const std::pair<PileCapKeys, Answers> sets[] = {{PileCapKeys::Tie, kTie},
                                                    {PileCapKeys::ThreePile, threePile()},
                                                    {PileCapKeys::Reinforcement, reinforcement()},
                                                    {PileCapKeys::Custom, custom()}};
    for (const auto &[set, rows] : sets) {
        SCOPED_TRACE(int(set));
        std::vector<std::string> order;
        for (const Expected &e : rows) {
            order.push_back(e.key);
            EXPECT_EQ(ask(set, e.key), e.text) << e.key;
        }
        EXPECT_EQ(reports::pileCapKeys(set), order);
    }
}

// Names are matched exactly, with no trimming or case folding, and each set refuses the keys that
// belong only to the others.
TEST_F(PileCapValues, NamesOutsideTheSetLeaveTheValue)
{
    const std::pair<PileCapKeys, const char *> rows[] = {
        {PileCapKeys::Tie, "n"},                  // case
        {PileCapKeys::Tie, "N "},                 // a blank
        {PileCapKeys::Tie, " N"},
        {PileCapKeys::Tie, "fi_Palo"},
        {PileCapKeys::Tie, ""},
        {PileCapKeys::Tie, "T1"},                 // three-pile only
        {PileCapKeys::Tie, "Ax"},                 // reinforcement and custom
        {PileCapKeys::Tie, "fipalomin"},          // custom only
        {PileCapKeys::Tie, "fi_palo_i"},
        {PileCapKeys::Tie, "Lx"},                 // a shallow-footing key
        {PileCapKeys::ThreePile, "My_suola"},
        {PileCapKeys::Reinforcement, "Trad"},
        {PileCapKeys::Reinforcement, "areaacciaio"},
        {PileCapKeys::Reinforcement, "T1"},
        {PileCapKeys::Custom, "fi_palo"},
        {PileCapKeys::Custom, "i_pali"},
        {PileCapKeys::Custom, "ric_palo"},
        {PileCapKeys::Custom, "T1"},
    };
    for (const auto &[set, name] : rows)
        EXPECT_EQ(ask(set, name), kUntouched) << int(set) << " '" << name << "'";
}

// Only the exact text "custom" replaces both spacings with a single blank. The Custom set is left
// out because it has neither key.
TEST_F(PileCapValues, CustomLayoutLeavesTheSpacingsBlank)
{
    const struct {
        const char *layout;
        const char *i_pali;
        const char *ric_palo;
    } rows[] = {
        {"custom", " ", " "},
        {"Custom", "180 cm", "35 cm"}, // the layout text is compared exactly
        {"custom ", "180 cm", "35 cm"},
        {"9", "180 cm", "35 cm"},
    };
    for (const auto &r : rows)
        for (PileCapKeys set : {PileCapKeys::Tie, PileCapKeys::ThreePile, PileCapKeys::Reinforcement}) {
            src.layout = r.layout;
            EXPECT_EQ(ask(set, "i_pali"), r.i_pali) << r.layout;
            EXPECT_EQ(ask(set, "ric_palo"), r.ric_palo) << r.layout;
        }
}

// Rows outside 1..4 must give empty text instead of reaching the fake table, which would throw.
// Row 0 is read like any other row, which yields its titles.
TEST_F(PileCapValues, PileKeysFollowTheCursorAndStayInsideTheTable)
{
    const struct {
        int row;
        const char *num, *Np, *fi_palo_i;
    } rows[] = {
        {1, "P1", "480.00", "0.60"},
        {4, "P4", "530.00", "0.60"}, // the last row
        {5, "", "", ""},             // the band has run past the end
        {-1, "", "", ""},
        {0, "", "P[kN]", "Φ [m]"},   // the title row is a row of the table
    };
    for (const auto &r : rows) {
        s.riga_pali = r.row;
        EXPECT_EQ(ask(PileCapKeys::Custom, "num"), r.num) << r.row;
        EXPECT_EQ(ask(PileCapKeys::Custom, "Np"), r.Np) << r.row;
        EXPECT_EQ(ask(PileCapKeys::Custom, "fi_palo_i"), r.fi_palo_i) << r.row;
    }

    // A pile table without its diameter column.
    src.pileTable = fakeTable({{"", "P[kN]", "x[m]", "y[m]"}, {"P1", "480.00", "-1.20", "-0.60"}});
    // Without a diameter column, fi_palo_i is empty while the other pile columns are still read.
    s.riga_pali = 1;
    EXPECT_EQ(ask(PileCapKeys::Custom, "yp"), "-0.60");
    EXPECT_EQ(ask(PileCapKeys::Custom, "fi_palo_i"), "");
}

TEST_F(PileCapValues, TypedLoadCells)
{
    // A reported row beyond the load table has nothing to show or to parse.
    s.comb_corrente = 3;
    for (const char *key : {"combo", "h_suola", "Tx", "Ty"})
        EXPECT_EQ(ask(PileCapKeys::Tie, key), "") << key;

    // A text that is not a number stops the report with the conversion error.
    const struct {
        const char *key;
        int col;
    } cells[] = {{"h_suola", 9}, {"Tx", 3}, {"Ty", 4}};
    // Text that is not a number, an empty cell and a decimal comma all throw ConversionError
    // before the value is written, so it stays kUntouched.
    for (const char *text : {"abc", "", "1,5"})
        for (const auto &c : cells) {
            // Two rows, so comb_corrente 1 is the only data row and holds the bad text in the
            // key's column.
            Rows load(2, std::vector<std::string>(16, "0"));
            load[1][c.col] = text;
            src.loadTable = fakeTable(load);
            s.comb_corrente = 1;
            std::string value = kUntouched;
            EXPECT_THROW(reports::pileCapValue(PileCapKeys::Tie, c.key, s, src, value),
                         platform::ConversionError)
                << c.key << " '" << text << "'";
            EXPECT_EQ(value, kUntouched);
        }
}

} // namespace
