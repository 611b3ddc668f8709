// Strut-and-tie and node checks of a reported row: the most loaded pile, the
// pile table, which layout blocks run, a two-pile cap worked by hand with its
// verdict texts, and how far a block gets before an error stops it.
#include "pilecap/ties.h"

#include "platform/core/errors.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace {

using pilecap::BlockOutcome;
using pilecap::MostLoadedPile;
using pilecap::NodeFormulas;

const std::string kNodoOk = "Verifica soddisfatta          max(σ𝑐₁;σ𝑐₂) < σ₂ Rd,ₘₐₓ";
const std::string kNodoNo = "Verifica NON soddisfatta max(σ𝑐₁;σ𝑐₂) > σ₂ Rd,ₘₐₓ";

const NodeFormulas kFormula1{true, false};
const NodeFormulas kFormula2{false, true};

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Row 1 of a two-pile cap: piles at (-0.75, 0) and (0.75, 0) carrying 400 and
// 600 kN; s = 1.0 m, cover 10 cm, piles 0.6 m, u = 100 mm, column 0.5 × 0.5 m
// under Fz = 1000 kN; fck 25, γc 1.5, fyk 450, γa 1.15.
// Limits: fyd = 450/1.15 = 391.3043; sRd_nodo_pil = 0.9·0.4·25 = 9.00;
// fcd = 0.85·25/1.5 = 14.1667, sRdmax_CCC = 0.9·14.1667 = 12.75,
// S2Rdmax = 0.9·0.85·14.1667 = 10.8375.
struct TwoPileCap : ::testing::Test {
    DesignState s;
    void SetUp() override
    {
        s.pali.n = 2;
        s.pali.x = {0, -0.75, 0.75};
        s.pali.y = {0, 0, 0};
        s.reaz_pali = {0, 400, 600};
        s.reaz_max = {0, 600};
        s.reaz_min = {0, 0};
        s.s_comb = {0, 1.0};
        s.soll.resize(2);
        s.soll[1].Fz = 1000;
        s.coprif = 10;
        s.u = 100;
        s.fi_palo = 0.6;
        s.bx = 0.5;
        s.by = 0.5;
        const double fcd = 0.85 * 25 / 1.5;
        s.fyd = 450 / 1.15;
        s.sRd_nodo_pil = (1 - 25.0 / 250) * 0.4 * 25;
        s.sRdmax_CCC = (1 - 25.0 / 250) * fcd;
        s.S2Rdmax = (1 - 25.0 / 250) * 0.85 * fcd;
    }
    BlockOutcome run(int block, const NodeFormulas &f = kFormula1)
    {
        const MostLoadedPile m = pilecap::tabella_pali(s, block == 14);
        return pilecap::verifica_blocco(s, 1, block, m, pilecap::diametro_blocco(s, block), f);
    }
};

TEST_F(TwoPileCap, WorkedByHand)
{
    const auto blocks = pilecap::blocchi_layout("2", s.pali.n);
    ASSERT_EQ(blocks, std::vector<int>{1});
    const BlockOutcome out = run(blocks[0]);

    // Pile 2 at (0.75, 0): a = 0.75; tan θ = 0.9/0.75 = 1.2, θ = 0.876058,
    // sin θ = 1.2/√2.44 = 0.768221, cos θ = 1/√2.44 = 0.640184.
    EXPECT_DOUBLE_EQ(s.MaxxP, 600);
    EXPECT_DOUBLE_EQ(s.MinnP, 0);
    EXPECT_NEAR(s.teta, 0.8760581, 1e-7);
    // Trad = 600/1.2 = 500; steel = 500 000/391.3043 = 500 000·1.15/450.
    EXPECT_NEAR(s.Trad, 500, 1e-9);
    EXPECT_NEAR(s.areaacciaio, 1277.7778, 1e-4);
    // Ap = 600²·π/4 = 282 743.3 mm²; σc1 = 600 000/282 743.3.
    EXPECT_NEAR(s.sig_c1, 2.122066, 1e-6);
    // Cmax = 600/0.768221 = 500·√2.44.
    EXPECT_NEAR(s.Cmax, 781.02497, 1e-5);
    // a2 = 0.640184·100 + 0.768221·600 = 64.018 + 460.933.
    EXPECT_NEAR(s.a2, 524.95121, 1e-5);
    // σc2 = 781 025/(524.951·600).
    EXPECT_NEAR(s.sig_c2, 2.479675, 1e-6);
    EXPECT_EQ(s.risultato, kNodoOk);
    // Lpuntone = 250/0.768221; Apunt = Lpuntone·500; σp = 600 000/(0.5·500·500) = 4.8.
    EXPECT_NEAR(s.Lpuntone, 325.42707, 1e-5);
    EXPECT_DOUBLE_EQ(s.Bpunt, 500);
    EXPECT_NEAR(s.Apunt, 162713.535, 1e-3);
    EXPECT_NEAR(s.sigp, 4.8, 1e-12);
    // σ1 = 1 000 000/(500·500) = 4.
    EXPECT_DOUBLE_EQ(s.Fcd1, 1000);
    EXPECT_DOUBLE_EQ(s.sigma1, 4.0);
    EXPECT_EQ(s.risultato2, "< 0.4(1-f𝑐𝑘/250) f𝑐𝑘 = 9.00 MPa   Verifica soddisfatta");
    EXPECT_EQ(s.risultato3, "< (1-f𝑐𝑘/250)0.85 f𝑐𝑘/1.5 = 12.75 MPa   Verifica soddisfatta");
    EXPECT_EQ(s.risultato4, "< (1-f𝑐𝑘/250)0.85 f𝑐𝑘/1.5 = 12.75 MPa   Verifica soddisfatta");

    const auto captions = pilecap::didascalie_nodi(out);
    EXPECT_TRUE(captions.changed);
    EXPECT_EQ(captions.formula1, "formula 1 ( a₂= 525mm )");
    EXPECT_EQ(captions.formula2, "formula 2");
    EXPECT_TRUE(captions.uVisible);
}

TEST_F(TwoPileCap, Formula2NodeWidth)
{
    const BlockOutcome out = run(1, kFormula2);
    // a2 = 600/0.768221 = 781.025; σc2 = sin θ·Cmax·4000/(600²·π) = 600·4000/(600²·π),
    // the same as σc1.
    EXPECT_NEAR(s.a2, 781.02497, 1e-5);
    EXPECT_NEAR(s.sig_c2, 2.122066, 1e-6);
    const auto captions = pilecap::didascalie_nodi(out);
    EXPECT_EQ(captions.formula1, "formula 1");
    EXPECT_EQ(captions.formula2, "formula 2 ( a₂= 781mm )");
    EXPECT_FALSE(captions.uVisible);
}

TEST_F(TwoPileCap, NoFormulaCheckedKeepsNodeWidthAndCaptions)
{
    s.a2 = 11;
    s.sig_c2 = 20; // left by an earlier block: it still decides the pile node
    const BlockOutcome out = run(1, NodeFormulas{false, false});
    EXPECT_DOUBLE_EQ(s.a2, 11);
    EXPECT_EQ(s.risultato, kNodoNo); // 20 > 10.8375
    EXPECT_FALSE(pilecap::didascalie_nodi(out).changed);
}

// The verdict texts over a table of rows that change one thing each from the
// worked cap.
TEST_F(TwoPileCap, VerdictTexts)
{
    struct Row {
        const char *what;
        double R, D, by, Fz, ccc, s2;
        std::string r1, r2, r3, r4;
    };
    const std::string ok9 = "< 0.4(1-f𝑐𝑘/250) f𝑐𝑘 = 9.00 MPa   Verifica soddisfatta";
    const std::string no9 = "> 0.4(1-f𝑐𝑘/250) f𝑐𝑘 = 9.00 MPa   Verifica NON soddisfatta";
    const std::string ok1275 = "< (1-f𝑐𝑘/250)0.85 f𝑐𝑘/1.5 = 12.75 MPa   Verifica soddisfatta";
    const std::string no1275 = "> (1-f𝑐𝑘/250)0.85 f𝑐𝑘/1.5 = 12.75 MPa   Verifica NON soddisfatta";
    const std::string ok4 = "< (1-f𝑐𝑘/250)0.85 f𝑐𝑘/1.5 = 4.00 MPa   Verifica soddisfatta";
    const std::string no4 = "> (1-f𝑐𝑘/250)0.85 f𝑐𝑘/1.5 = 4.00 MPa   Verifica NON soddisfatta";
    const double ccc = 12.75;
    const double s2 = 10.8375;
    const std::vector<Row> rows = {
        {"worked cap", 600, 0.6, 0.5, 1000, ccc, s2, kNodoOk, ok9, ok1275, ok1275},
        // R 1200, D 0.3: σc1 = 1 200 000/70 685.8 = 16.98, σc2 = 17.68 > 10.84;
        // b = min(0.5, 0.6) = 0.5, σp = 1 200 000/125 000 = 9.6 > 9.00 but < 12.75;
        // σ1 = 4 200 000/(500·600) = 14.0 > 12.75.
        {"heavy row", 1200, 0.3, 0.6, 4200, ccc, s2, kNodoNo, no9, no1275, ok1275},
        // σ1 = 4.0 exactly at a limit of 4.00 passes; σp = 4.8 above it fails.
        {"equal to limit", 600, 0.6, 0.5, 1000, 4.0, s2, kNodoOk, ok9, ok4, no4},
        {"limit not a number", 600, 0.6, 0.5, 1000, ccc, kNaN, kNodoNo, ok9, ok1275, ok1275},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        SetUp();
        s.reaz_pali[2] = row.R;
        s.reaz_max[1] = row.R;
        s.fi_palo = row.D;
        s.by = row.by;
        s.soll[1].Fz = row.Fz;
        s.sRdmax_CCC = row.ccc;
        s.S2Rdmax = row.s2;
        run(1);
        EXPECT_EQ(s.risultato, row.r1);
        EXPECT_EQ(s.risultato2, row.r2);
        EXPECT_EQ(s.risultato3, row.r3);
        EXPECT_EQ(s.risultato4, row.r4);
    }
}

// The row the layout "4" example works: piles at (±0.75, ±0.75), the most
// loaded at (0.75, 0.75) with 500 kN, Fz 1500 kN. As layout "3" the steel
// comes from T1 = Trad/(2 cos 30°) = Trad/√3.
TEST_F(TwoPileCap, FourAndThreePileBlocks)
{
    s.pali.n = 4;
    s.pali.x = {0, -0.75, 0.75, 0.75, -0.75};
    s.pali.y = {0, -0.75, -0.75, 0.75, 0.75};
    s.reaz_pali = {0, 300, 400, 500, 400};
    s.reaz_max = {0, 500};
    s.soll[1].Fz = 1500;
    s.T1 = -1;

    run(3);
    // a = 0.75·√2 = 1.06066; θ = atan(0.9/1.06066) = 0.703639.
    EXPECT_NEAR(s.teta, 0.703639, 1e-6);
    EXPECT_NEAR(s.Trad, 589.256, 1e-3);
    EXPECT_NEAR(s.areaacciaio, 1505.88, 1e-2);
    EXPECT_DOUBLE_EQ(s.T1, -1); // only the three-pile block writes T1
    EXPECT_NEAR(s.sig_c1, 1.7684, 1e-4);
    EXPECT_NEAR(s.Cmax, 772.802, 1e-3);
    EXPECT_NEAR(s.a2, 464.447, 1e-3);
    EXPECT_NEAR(s.sig_c2, 2.7732, 1e-4);
    EXPECT_NEAR(s.Lpuntone, 386.401, 1e-3);
    EXPECT_NEAR(s.Apunt, 1.93200e5, 1);
    EXPECT_NEAR(s.sigp, 4.0, 1e-9);
    EXPECT_NEAR(s.sigma1, 6.0, 1e-12);

    run(2);
    // T1 = 589.256/√3 = 340.207; steel = 340 207/391.3043 = 869.418.
    EXPECT_NEAR(s.T1, 340.207, 1e-3);
    EXPECT_NEAR(s.areaacciaio, 869.418, 1e-3);
}

// Blocks 7 to 13 have no tie; block 14 uses the custom design diameter.
TEST_F(TwoPileCap, BlockWithoutTieAndCustomDiameter)
{
    s.Trad = -1;
    s.T1 = -2;
    s.areaacciaio = -3;
    run(8);
    EXPECT_DOUBLE_EQ(s.Trad, -1);
    EXPECT_DOUBLE_EQ(s.T1, -2);
    EXPECT_DOUBLE_EQ(s.areaacciaio, -3);
    EXPECT_NEAR(s.Cmax, 781.02497, 1e-5);

    s.pali.diam = {0, 0.4, 0.3};
    run(14);
    // fipalomin = 0.3, the most loaded pile's; σc1 = 600 000/(300²·π/4) = 8.48826.
    EXPECT_DOUBLE_EQ(s.fipalomin, 0.3);
    EXPECT_NEAR(s.sig_c1, 8.48826, 1e-5);
    EXPECT_NEAR(s.Trad, 500, 1e-9);
}

// Every pile pulled: the largest force of the row is the 0 of element 0, so
// tie, strut and stresses are 0, while a comes from the least-pulled pile.
TEST_F(TwoPileCap, EveryPileInTension)
{
    s.reaz_pali = {0, -50, -20};
    s.reaz_max = {0, 0};
    s.reaz_min = {0, -50};
    s.pali.x = {0, -0.75, 1.5};
    const MostLoadedPile m = pilecap::tabella_pali(s, false);
    EXPECT_EQ(m.index, 2);
    pilecap::verifica_blocco(s, 1, 1, m, s.fi_palo, kFormula1);
    EXPECT_DOUBLE_EQ(s.MinnP, -50);
    // a = 1.5: θ = atan(0.9/1.5) = 0.540420.
    EXPECT_NEAR(s.teta, 0.5404195, 1e-7);
    for (double v : {s.Trad, s.areaacciaio, s.Cmax, s.sig_c1, s.sig_c2, s.sigp})
        EXPECT_DOUBLE_EQ(v, 0);
    EXPECT_EQ(s.risultato, kNodoOk);
}

TEST(PaloPiuCaricato, TableOfForces)
{
    struct Row {
        const char *what;
        std::vector<double> R;
        bool custom;
        int index;
        double fipalomin;
    };
    const std::vector<Row> rows = {
        {"largest wins", {0, 100, 300, 200}, false, 2, -1},
        {"equal forces: lower number", {0, 100, 300, 300}, false, 2, -1},
        {"not a number never replaces", {0, 100, kNaN, 50}, false, 1, -1},
        {"first pile not a number stays", {0, kNaN, 500, 600}, false, 1, -1},
        {"custom: diameter of pile 1", {0, 400, 300, 200}, true, 1, 0.5},
        {"custom: diameter of the winner", {0, 100, 200, 300}, true, 3, 0.7},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        DesignState s;
        s.pali.n = 3;
        s.pali.x = {0, 1, 2, 3};
        s.pali.y = {0, -1, -2, -3};
        s.pali.diam = {0, 0.5, 0.6, 0.7};
        s.reaz_pali = row.R;
        s.fipalomin = -1;
        const MostLoadedPile m = pilecap::palo_piu_caricato(s, row.custom);
        EXPECT_EQ(m.index, row.index);
        EXPECT_DOUBLE_EQ(m.x, row.index);
        EXPECT_DOUBLE_EQ(m.y, -row.index);
        EXPECT_DOUBLE_EQ(s.fipalomin, row.fipalomin);
    }
}

TEST(TabellaPali, RowsOfThePileTable)
{
    DesignState s;
    s.pali.n = 2;
    s.pali.x = {0, -1, 1};
    s.pali.y = {0, 0.5, -0.5};
    s.pali.diam = {0, 0.4, 0.5};
    s.reaz_pali = {0, 70, 80};
    s.tab_pali = {{}, {}, {}, {}, {9, 9, 9, 9}}; // diameters of an earlier custom row

    pilecap::tabella_pali(s, false);
    ASSERT_EQ(s.tab_pali.size(), 5u);
    EXPECT_EQ(s.tab_pali[1], (std::vector<double>{0, 70, 80}));
    EXPECT_EQ(s.tab_pali[2], (std::vector<double>{0, -1, 1}));
    EXPECT_EQ(s.tab_pali[3], (std::vector<double>{0, 0.5, -0.5}));
    EXPECT_EQ(s.tab_pali[4], (std::vector<double>{9, 9, 9})); // kept, cut to n + 1

    pilecap::tabella_pali(s, true);
    EXPECT_EQ(s.tab_pali[4], (std::vector<double>{9, 0.4, 0.5}));
}

// Which blocks run for each name of the layout box, with its pile count.
TEST(BlocchiLayout, EveryLayoutName)
{
    struct Row {
        std::string layout;
        int n;
        std::vector<int> blocks;
    };
    const std::vector<Row> rows = {
        {"2", 2, {1}},         {"3", 3, {2}},         {"4", 4, {3}},
        {"5", 5, {4}},         {"6", 6, {5}},         {"6esag", 6, {5}},
        {"6esa_mod", 6, {5}},  {"7", 7, {6}},         {"7_mod", 7, {6}},
        {"8", 8, {7}},         {"8bis", 8, {7}},      {"9", 9, {8}},
        {"10", 10, {9}},       {"11", 11, {10}},      {"12", 12, {11}},
        {"15", 15, {12}},      {"16", 16, {13}},      {"custom", 5, {14}},
        {"custom", 2, {1, 14}}, {"custom", 0, {14}},  {"6 ", 6, {}},
        {"Custom", 2, {1}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.layout + " with " + std::to_string(row.n));
        EXPECT_EQ(pilecap::blocchi_layout(row.layout, row.n), row.blocks);
    }

    DesignState s;
    s.fi_palo = 0.6;
    s.fipalomin = 0.8;
    for (int block = 1; block <= 14; ++block) {
        SCOPED_TRACE(block);
        EXPECT_EQ(pilecap::blocco_con_tirante(block), block <= 6 || block == 14);
        EXPECT_DOUBLE_EQ(pilecap::diametro_blocco(s, block), block == 14 ? 0.8 : 0.6);
    }
}

TEST(ControllaSpessore, ThicknessAgainstCover)
{
    struct Row {
        double s, coprif;
        bool fails;
    };
    const std::vector<Row> rows = {
        {1.0, 10, false}, {0.1001, 10, false}, {0.1, 10, true},
        {0.05, 10, true}, {0.3, 30, true},     {kNaN, 10, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.s);
        DesignState s;
        s.s_comb = {0, 0, 0, row.s};
        s.coprif = row.coprif;
        if (row.fails)
            EXPECT_THROW(pilecap::controlla_spessore(s, 3), platform::Error);
        else
            EXPECT_NO_THROW(pilecap::controlla_spessore(s, 3));
    }
}

// A block stops at the first step that cannot go on; what it stored before
// stays, the rest keeps the values of the earlier row.
TEST_F(TwoPileCap, ErrorInTheMiddleKeepsWhatWasStored)
{
    const auto mark = [this] {
        s.MaxxP = s.teta = s.Trad = s.areaacciaio = s.sig_c1 = s.Cmax = s.a2 = s.sig_c2 = -1;
        s.Lpuntone = s.Bpunt = s.Apunt = s.sigp = s.Fcd1 = s.sigma1 = -1;
        s.risultato = s.risultato2 = s.risultato3 = s.risultato4 = "old";
    };

    // Column side 0: b = 0 stores Lpuntone, Bpunt, Apunt = 0, then σp divides by 0.
    mark();
    s.bx = 0;
    BlockOutcome progress;
    const MostLoadedPile m = pilecap::tabella_pali(s, false);
    try {
        pilecap::verifica_blocco(s, 1, 1, m, 0.6, kFormula1, &progress);
        ADD_FAILURE() << "no error";
    } catch (const platform::FloatError &e) {
        EXPECT_EQ(e.kind(), platform::FloatError::Kind::DivisionByZero);
    }
    EXPECT_NEAR(s.sig_c2, 2.479675, 1e-6);
    EXPECT_EQ(s.risultato, kNodoOk);
    EXPECT_DOUBLE_EQ(s.Lpuntone, 0);
    EXPECT_DOUBLE_EQ(s.Apunt, 0);
    EXPECT_DOUBLE_EQ(s.sigp, -1);
    EXPECT_EQ(s.risultato2, "old");
    EXPECT_DOUBLE_EQ(s.Fcd1, -1);
    // The caption of the node width already computed can still be shown.
    EXPECT_EQ(pilecap::didascalie_nodi(progress).formula1, "formula 1 ( a₂= 525mm )");

    // fyd = 0: the tie is stored, its steel divides by 0.
    SetUp();
    mark();
    s.fyd = 0;
    EXPECT_THROW(run(1), platform::FloatError);
    EXPECT_NEAR(s.Trad, 500, 1e-9);
    EXPECT_DOUBLE_EQ(s.areaacciaio, -1);
    EXPECT_DOUBLE_EQ(s.sig_c1, -1);

    // Most loaded pile on the column axis: a = 0 and the angle divides by 0.
    SetUp();
    mark();
    s.pali.x[2] = 0;
    EXPECT_THROW(run(1), platform::FloatError);
    EXPECT_DOUBLE_EQ(s.MaxxP, 600);
    EXPECT_DOUBLE_EQ(s.teta, -1);

    // Thickness equal to the cover: stopped with the row named, before θ.
    SetUp();
    mark();
    s.s_comb[1] = 0.1;
    try {
        run(1);
        ADD_FAILURE() << "no error";
    } catch (const platform::FloatError &) {
        ADD_FAILURE() << "floating-point error instead of the thickness message";
    } catch (const platform::Error &e) {
        EXPECT_EQ(std::string(e.what()),
                  "Riga 1: lo spessore del plinto (0.1 m) non supera il copriferro (10 cm)");
    }
    EXPECT_DOUBLE_EQ(s.MaxxP, 600);
    EXPECT_DOUBLE_EQ(s.teta, -1);
    EXPECT_DOUBLE_EQ(s.Trad, -1);
}

} // namespace
