// Distributed reinforcement of a pile cap: the moments of the pile forces on
// either side of the column axes, the calculation widths, the steel areas,
// and a nine-pile cap worked through all three by hand.
#include "pilecap/cap_moments.h"

#include "platform/core/errors.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct Pile {
    double R, x, y;
};

// The pile table as the run fills it: row 1 forces, rows 2 and 3 x and y.
Tmatrice table(const std::vector<Pile> &piles)
{
    Tmatrice tab(5, std::vector<double>(piles.size() + 1, 0.0));
    for (std::size_t i = 0; i < piles.size(); ++i) {
        tab[1][i + 1] = piles[i].R;
        tab[2][i + 1] = piles[i].x;
        tab[3][i + 1] = piles[i].y;
    }
    return tab;
}

TEST(MomentiPlinto, SidesOfTheAxes)
{
    struct Row {
        const char *what;
        std::vector<Pile> piles;
        int n;
        double My, Mx;
    };
    const std::vector<Pile> four = {
        {80, 0.5, -0.5}, {120, 0.5, 0.5}, {120, -0.5, 0.5}, {80, -0.5, -0.5}};
    std::vector<Pile> five = four;
    five.push_back({1000, 0, 0});
    const std::vector<Row> rows = {
        // x: P = 0.5·(80 + 120) = 100, Q = −0.5·(120 + 80) = −100 → 100;
        // y: P' = 0.5·(120 + 120) = 120, Q' = −0.5·(80 + 80) = −80 → 120.
        {"four piles", four, 4, 100, 120},
        {"centre pile in neither sum", five, 5, 100, 120},
        // P = 0.5·(100 − 20) = 40.
        {"pulled pile lowers its side", {{100, 0.5, 0}, {-20, 0.5, 0}}, 2, 40, 0},
        // P = 0.5·(−20) = −10, Q = −0.5·120 = −60 → |Q| = 60.
        {"larger side in magnitude", {{-20, 0.5, 0}, {120, -0.5, 0}}, 2, 60, 0},
        {"no pile", {}, 0, 0, 0},
        // Only piles 1..n count: the third pile at x = 2 is left out.
        {"n below the table", {{10, 1, 1}, {10, -1, -1}, {1000, 2, 2}}, 2, 10, 10},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        double My = -1, Mx = -1;
        pilecap::momenti_plinto(table(row.piles), row.n, My, Mx);
        EXPECT_DOUBLE_EQ(My, row.My);
        EXPECT_DOUBLE_EQ(Mx, row.Mx);
    }
}

TEST(ArmaturaFlessione, WorkedAreas)
{
    DesignState st;
    st.coprif = 10;
    st.fck = 25;
    st.fyk = 450;
    double As1 = -1, As2 = -1;
    // d = 800 − 100 = 700; K = 100e6/(700²·2000·25) = 0.0040816;
    // z = (0.5 + √(0.25 − 0.0040816/1.134))·700 = 697.4713;
    // As = 100e6/(0.87·450·697.4713) = 366.2198. M = 0: K = 0, As = 0.
    pilecap::armatura_flessione(st, 100, 0, 2, 3, 0.8, As1, As2);
    EXPECT_NEAR(As1, 366.21983911982454, 1e-9);
    EXPECT_DOUBLE_EQ(As2, 0);
}

// The first area is stored before the second fails; K above 0.25·1.134 has no
// root, and a nil effective depth divides by 0.
TEST(ArmaturaFlessione, FloatingPointErrors)
{
    struct Row {
        const char *what;
        double M1, M2, s;
        double As1;
        platform::FloatError::Kind kind;
    };
    const std::vector<Row> rows = {
        // K2 = 8000e6/(700²·2000·25) = 0.3265 > 0.2835.
        {"moment beyond reach", 100, 8000, 0.8, 366.21983911982454,
         platform::FloatError::Kind::InvalidOperation},
        {"thickness equal to cover", 100, 100, 0.1, -1, platform::FloatError::Kind::DivisionByZero},
        {"nil moment, nil depth", 0, 0, 0.1, -1, platform::FloatError::Kind::InvalidOperation},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        DesignState st;
        st.coprif = 10;
        st.fck = 25;
        st.fyk = 450;
        st.Ax = -1;
        st.Ay = -1;
        try {
            pilecap::armatura_flessione(st, row.M1, row.M2, 2, 2, row.s, st.Ax, st.Ay);
            ADD_FAILURE() << "no error";
        } catch (const platform::FloatError &e) {
            EXPECT_EQ(e.kind(), row.kind);
        }
        EXPECT_NEAR(st.Ax, row.As1, 1e-9);
        EXPECT_DOUBLE_EQ(st.Ay, -1);
    }
}

TEST(LarghezzeCalcolo, ExtentsCountElementZero)
{
    DesignState st;
    // Element 0 holds 0: an outline lying at x > 0 is widened to the origin.
    st.suola.x = {0, 1, 3, 3, 1, 1};
    st.suola.y = {0, -1, -1, 1, 1, -1};
    st.suola.n = 5;
    pilecap::larghezze_calcolo(st, st.larg_x, st.larg_y);
    EXPECT_DOUBLE_EQ(st.larg_x, 3);
    EXPECT_DOUBLE_EQ(st.larg_y, 2);
}

// Nine piles on a 1.2 m grid under a cap 3.6 m square and 1.2 m thick,
// cover 10 cm, fck 25, fyk 450. Forces (kN), rows from y = 1.2 down:
//   450 550 650 / 400 500 600 / 350 450 550.
TEST(NinePileCap, DistributedReinforcementByHand)
{
    const double i = 1.2;
    const std::vector<Pile> piles = {
        {450, -i, i}, {550, 0, i}, {650, i, i},    {400, -i, 0}, {500, 0, 0},
        {600, i, 0},  {350, -i, -i}, {450, 0, -i}, {550, i, -i},
    };
    DesignState st;
    st.tab_pali = table(piles);
    st.suola.x = {0, -1.8, 1.8, 1.8, -1.8, -1.8};
    st.suola.y = {0, -1.8, -1.8, 1.8, 1.8, -1.8};
    st.suola.n = 5;
    st.coprif = 10;
    st.fck = 25;
    st.fyk = 450;

    pilecap::momenti_plinto(st.tab_pali, 9, st.My_suola, st.Mx_suola);
    // My: P = 1.2·(650 + 600 + 550) = 2160, Q = −1.2·(450 + 400 + 350) = −1440.
    // Mx: P' = 1.2·(450 + 550 + 650) = 1980, Q' = −1.2·(350 + 450 + 550) = −1620.
    EXPECT_NEAR(st.My_suola, 2160, 1e-9);
    EXPECT_NEAR(st.Mx_suola, 1980, 1e-9);

    pilecap::larghezze_calcolo(st, st.larg_x, st.larg_y);
    EXPECT_DOUBLE_EQ(st.larg_x, 3.6);
    EXPECT_DOUBLE_EQ(st.larg_y, 3.6);

    pilecap::armatura_flessione(st, st.My_suola, st.Mx_suola, st.larg_x, st.larg_y, 1.2, st.Ax,
                                st.Ay);
    // d = 1200 − 100 = 1100.
    // Ax: K = 2160e6/(1100²·3600·25) = 0.0198347; z = (0.5 + √(0.25 − 0.0174909))·1100
    //     = 1080.4111; As = 2160e6/(0.87·450·1080.4111) = 5106.613.
    // Ay: K = 1980e6/1.089e11 = 0.0181818; z = (0.5 + √(0.25 − 0.0160333))·1100
    //     = 1082.0711; As = 1980e6/(391.5·1082.0711) = 4673.881.
    EXPECT_NEAR(st.Ax, 5106.613, 1e-3);
    EXPECT_NEAR(st.Ay, 4673.881, 1e-3);
}

} // namespace
