#include "shallow/cedimenti.h"

#include "platform/core/errors.h"
#include "platform/core/numbers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using shallow::cedimenti;
using shallow::SettlementInput;
using shallow::SubLayerRow;

namespace {

// Loads and sizes of combination 1; the default gives a net pressure of
// exactly 100 kPa on a 2 x 2 m slab with every term of the sum in play:
// (300 + 50 + 30 + 40 + 20 - 20 * 2 * 2 * 0.5) / 4 = 100.
struct Loads {
    double Fz = 300, N1 = 50, N2 = 30, N_suola_fatt = 40, N_terreno = 20;
    double gamma_t = 20, D = 0.5, Lx = 2, Ly = 2;
    std::string tipo = "SLE_qp";
};

// A state with combinations 1 and 2 as the run leaves it before the call,
// and earlier settlement results that must survive a call that stores none.
void prepare(DesignState &s, const Loads &l)
{
    s.tipo_comb = {"", l.tipo, "SLU"};
    s.soll.assign(3, soll_est{});
    s.soll[1].Fz = l.Fz;
    s.soll[1].N1 = l.N1;
    s.soll[1].N2 = l.N2;
    s.Lx_comb = {0, l.Lx, 1};
    s.Ly_comb = {0, l.Ly, 1};
    s.N_suola_fatt = l.N_suola_fatt;
    s.N_terreno = l.N_terreno;
    s.gamma_t = l.gamma_t;
    s.D = l.D;
    s.stot_centro = -1;
    s.stot_spigolo = -2;
    s.ced_centro = {0, 9, 9};
    s.ced_spigolo = {0, 8, 8};
    s.cedimento = {0, -7, -7};
}

void expectEarlierResultsKept(const DesignState &s)
{
    EXPECT_EQ(s.stot_centro, -1);
    EXPECT_EQ(s.stot_spigolo, -2);
    EXPECT_EQ(s.ced_centro, (std::vector<double>{0, 9, 9}));
    EXPECT_EQ(s.ced_spigolo, (std::vector<double>{0, 8, 8}));
    EXPECT_EQ(s.cedimento, (std::vector<double>{0, -7, -7}));
}

SettlementInput layers(const std::string &n, std::vector<shallow::SoilLayerText> rows)
{
    SettlementInput in;
    in.n_livelli = n;
    in.strati = std::move(rows);
    return in;
}

struct Computed {
    const char *name;
    SettlementInput input;
    Loads loads;
    std::vector<SubLayerRow> rows;
    double stotCentro, stotSpigolo, cedimento; // [mm], hand-computed
};

TEST(Cedimenti, SubLayersStressesAndSettlements)
{
    // Δσ(z; a, b, c) = c q/2π [atan(ab/(z R3)) + ab z/R3 (1/R1² + 1/R2²)].
    // Example: a = b = 1, z = 1 gives atan(1/√3) + 1/√3 = 1.10095, × 400/2π
    // = 70.09 kPa under the centre; a = b = 2 gives atan(4/3) + 4/3 × 0.4 =
    // 1.46063, × 100/2π = 23.25 kPa under the corner. s = Δσ Δh / E.
    Loads heave;
    heave.Fz = heave.N1 = heave.N2 = heave.N_suola_fatt = heave.N_terreno = 0;
    heave.D = 1; // q = -20 × 4 × 1 / 4 = -20 kPa: a fifth of the example, negated
    Loads wide;
    wide.Lx = 3;
    wide.Fz = 520; // (520 + 50 + 30 + 40 + 20 - 20 × 6 × 0.5) / 6 = 100 kPa

    const std::vector<Computed> cases = {
        {"example",
         layers("1", {{"1", "1", "10"}}),
         {},
         {{"1", "1.00", "1.00", "10.00", "70.09", "7.01", "23.25", "2.32"}},
         7.008859, 2.324663, 5.992206},
        {"one layer of 2 m in 4 sub-layers",
         layers("1", {{"2", "4", "20"}}),
         wide,
         {{"1", "0.50", "0.50", "20.00", "95.13", "2.38", "24.82", "0.62"},
          {"2", "1.00", "0.50", "20.00", "77.46", "1.94", "23.78", "0.59"},
          {"3", "1.50", "0.50", "20.00", "58.03", "1.45", "21.82", "0.55"},
          {"4", "2.00", "0.50", "20.00", "42.83", "1.07", "19.36", "0.48"}},
         6.835996, 2.244590, 5.836080},
        // The middle layer gives no sub-layer: its bad texts are never read,
        // and the next layer goes on from 1 m with number 3.
        {"layer without sub-layers between two others",
         layers("3", {{"1.0", "2", "5"}, {"x", "0", "y"}, {"2.0", "1", "20"}}),
         {},
         {{"1", "0.50", "0.50", "5.00", "92.99", "9.30", "24.73", "2.47"},
          {"2", "1.00", "0.50", "5.00", "70.09", "7.01", "23.25", "2.32"},
          {"3", "3.00", "2.00", "20.00", "17.89", "1.79", "12.10", "1.21"}},
         18.096884, 6.007978, 15.473973},
        {"soil removed weighs more than the loads: heave",
         layers("1", {{"1", "1", "10"}}),
         heave,
         {{"1", "1.00", "1.00", "10.00", "-14.02", "-1.40", "-4.65", "-0.46"}},
         -1.401772, -0.464933, -1.198441},
        // At the base itself the stress is the limit q (centre) and q/4
        // (corner); a sub-layer of no thickness settles by nothing.
        {"first layer of zero thickness",
         layers("2", {{"0", "1", "10"}, {"1", "1", "10"}}),
         {},
         {{"1", "0.00", "0.00", "10.00", "100.00", "0.00", "25.00", "0.00"},
          {"2", "1.00", "1.00", "10.00", "70.09", "7.01", "23.25", "2.32"}},
         7.008859, 2.324663, 5.992206},
        {"no layers", layers("0", {{"1", "1", "10"}}), {}, {}, 0, 0, 0},
        {"negative layer count", layers("-2", {}), {}, {}, 0, 0, 0},
        {"no layer with a sub-layer",
         layers("2", {{"1", "0", "10"}, {"bad", "-1", "bad"}}),
         {},
         {},
         0,
         0,
         0},
    };
    for (const Computed &c : cases) {
        SCOPED_TRACE(c.name);
        DesignState s;
        prepare(s, c.loads);
        const auto result = cedimenti(s, 1, c.input);
        EXPECT_TRUE(result.computed);
        EXPECT_EQ(result.rows, c.rows);
        EXPECT_NEAR(s.stot_centro, c.stotCentro, 1e-6);
        EXPECT_NEAR(s.stot_spigolo, c.stotSpigolo, 1e-6);
        ASSERT_EQ(s.cedimento.size(), 3u);
        EXPECT_NEAR(s.cedimento[1], c.cedimento, 1e-6);
        EXPECT_EQ(s.cedimento[2], -7); // another combination's value
        // One element per sub-layer from 1; element 0 stays 0.
        ASSERT_EQ(s.ced_centro.size(), c.rows.size() + 1);
        ASSERT_EQ(s.ced_spigolo.size(), c.rows.size() + 1);
        EXPECT_EQ(s.ced_centro[0], 0);
        EXPECT_EQ(s.ced_spigolo[0], 0);
        double sumCentre = 0, sumCorner = 0;
        for (std::size_t k = 1; k < s.ced_centro.size(); ++k) {
            EXPECT_EQ(platform::formatFixed(s.ced_centro[k], 2), c.rows[k - 1][5]);
            sumCentre += s.ced_centro[k];
            sumCorner += s.ced_spigolo[k];
        }
        EXPECT_DOUBLE_EQ(sumCentre, s.stot_centro);
        EXPECT_DOUBLE_EQ(sumCorner, s.stot_spigolo);
    }
}

struct Columns {
    const char *name;
    bool p2, p3, p4;
    std::size_t sized2, sized3, sized4; // lengths of soll2 ... soll4
    double extra;                       // [kN] added to the vertical load
};

TEST(Cedimenti, FurtherColumnsAddTheirVerticalLoad)
{
    // Fz 40, 80 and 160 kN on columns 2, 3, 4, so each set has its own sum.
    // Settlement is linear in q: 5.992206 mm × q / 100 kPa, q = 100 + extra / 4.
    // A column whose table was never read has no loads at all (length 0).
    const std::vector<Columns> cases = {
        {"none", false, false, false, 0, 0, 0, 0},
        {"column 2", true, false, false, 3, 0, 0, 40},
        {"columns 2 and 3", true, true, false, 3, 3, 0, 120},
        {"columns 2, 3 and 4", true, true, true, 3, 3, 3, 280},
        {"unchecked columns are ignored even when loaded", false, false, false, 3, 3, 3, 0},
        {"gap: columns 2 and 4", true, false, true, 3, 0, 3, 200},
        {"column 3 alone", false, true, false, 0, 3, 0, 80},
    };
    for (const Columns &c : cases) {
        SCOPED_TRACE(c.name);
        DesignState s;
        prepare(s, {});
        s.soll2.resize(c.sized2);
        s.soll3.resize(c.sized3);
        s.soll4.resize(c.sized4);
        if (c.sized2)
            s.soll2[1].Fz = 40;
        if (c.sized3)
            s.soll3[1].Fz = 80;
        if (c.sized4)
            s.soll4[1].Fz = 160;
        SettlementInput in = layers("1", {{"1", "1", "10"}});
        in.pilastro2 = c.p2;
        in.pilastro3 = c.p3;
        in.pilastro4 = c.p4;
        cedimenti(s, 1, in);
        EXPECT_NEAR(s.cedimento[1], 5.992206 * (100 + c.extra / 4) / 100, 1e-5);
    }
}

TEST(Cedimenti, OnlyQuasiPermanentCombinationsAreComputed)
{
    // The type must match exactly; nothing is parsed before that test, so the
    // bad layer count raises nothing.
    for (const char *type : {"SLU", "SLV", "sle_qp", "SLE_qp ", ""}) {
        SCOPED_TRACE(type);
        DesignState s;
        Loads l;
        l.tipo = type;
        prepare(s, l);
        const auto result = cedimenti(s, 1, layers("abc", {}));
        EXPECT_FALSE(result.computed);
        EXPECT_TRUE(result.rows.empty());
        expectEarlierResultsKept(s);
    }
    EXPECT_STREQ(shallow::kNotQuasiPermanentMessage,
                 "Per il calcolo dei cedimenti usare la combinazione quasi permanente e "
                 "selezionare SLE_qp");
}

struct Failure {
    const char *name;
    SettlementInput input;
    Loads loads;
    std::string message;
};

TEST(Cedimenti, ErrorsLeaveTheEarlierResultsWhole)
{
    Loads flat;
    flat.Ly = 0;
    const std::vector<Failure> cases = {
        {"layer count", layers("2.0", {}), {}, "\"2.0\" is an invalid integer"},
        // Row 2 fails after row 1 was read in full.
        {"sub-layer count of row 2", layers("2", {{"1", "1", "10"}, {"1", "1.5", "10"}}), {},
         "\"1.5\" is an invalid integer"},
        // Thickness is read before modulus.
        {"thickness and modulus both bad", layers("1", {{"1 m", "2", "1,5"}}), {},
         "\"1 m\" is an invalid float"},
        {"modulus", layers("1", {{"1", "2", "1,5"}}), {}, "\"1,5\" is an invalid float"},
        {"more layers than rows", layers("3", {{"1", "1", "10"}, {"1", "1", "10"}}), {},
         "Grid index out of range: cell [col 2, row 3]"},
        {"too many sub-layers in all",
         layers("2", {{"1", "6000", "10"}, {"1", "4001", "10"}}), {},
         "\"4001\" sottostrati sono troppi: al massimo 10000 in tutto"},
        {"zero modulus", layers("2", {{"1", "1", "10"}, {"1", "1", "0"}}), {},
         "Floating point division by zero"},
        {"zero modulus and zero thickness", layers("1", {{"0", "1", "0"}}), {},
         "Invalid floating point operation"},
        {"slab of zero area", layers("1", {{"1", "1", "10"}}), flat,
         "Floating point division by zero"},
    };
    for (const Failure &c : cases) {
        SCOPED_TRACE(c.name);
        DesignState s;
        prepare(s, c.loads);
        try {
            cedimenti(s, 1, c.input);
            ADD_FAILURE() << "no error";
        } catch (const platform::Error &e) {
            EXPECT_EQ(e.what(), c.message);
        }
        expectEarlierResultsKept(s);
    }
}

TEST(Cedimenti, EachCallReplacesTheTablesAndKeepsOneSettlementPerCombination)
{
    DesignState s;
    prepare(s, {});
    s.tipo_comb[2] = "SLE_qp";
    s.soll[2].Fz = 780; // (780 + 40 + 20 - 40) / 4 = 200 kPa on the same slab
    s.Lx_comb[2] = s.Ly_comb[2] = 2;
    s.cedimento = {0}; // shorter than the combination: grown, not overrun

    cedimenti(s, 1, layers("1", {{"2", "4", "10"}}));
    EXPECT_EQ(s.ced_centro.size(), 5u);
    const double first = s.cedimento[1];

    const auto result = cedimenti(s, 2, layers("1", {{"1", "1", "10"}}));
    ASSERT_EQ(result.rows.size(), 1u);
    EXPECT_EQ(result.rows[0][4], "140.18");
    EXPECT_EQ(s.ced_centro.size(), 2u);
    EXPECT_EQ(s.ced_spigolo.size(), 2u);
    EXPECT_NEAR(s.stot_centro, 2 * 7.008859, 1e-6);
    ASSERT_EQ(s.cedimento.size(), 3u);
    EXPECT_EQ(s.cedimento[1], first);
    EXPECT_NEAR(s.cedimento[2], 2 * 5.992206, 1e-5);
}

// A run formats the sub-layer rows only for the combinations it shows: the
// numbers are the same either way, and the texts made from them later are
// those of a call that asks for texts.
TEST(Cedimenti, RowsWithoutTextsKeepTheNumbersTheTextsComeFrom)
{
    DesignState withTexts, without;
    prepare(withTexts, {});
    prepare(without, {});
    const SettlementInput in = layers("2", {{"2", "4", "10"}, {"3", "3", "25"}});
    const auto shown = cedimenti(withTexts, 1, in);
    const auto held = cedimenti(without, 1, in, false);
    ASSERT_TRUE(held.computed);
    EXPECT_TRUE(held.rows.empty());
    ASSERT_EQ(held.values.size(), 7u);
    EXPECT_EQ(settlementRows(held.values), shown.rows);
    EXPECT_EQ(without.cedimento, withTexts.cedimento);
    EXPECT_EQ(without.ced_centro, withTexts.ced_centro);
    EXPECT_EQ(held.values[6].k, 7u);
}

} // namespace
