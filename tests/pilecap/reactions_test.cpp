// Rotation of cap and piles, and the pile forces of a rigid cap: hand values
// for symmetric and off-centre groups, and equilibrium with the loads for
// every layout at several rotations.
#include "pilecap/reactions.h"

#include "pilecap/layouts.h"
#include "platform/core/errors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>

namespace {

constexpr double deg = 0.017453292519943295;

// ---- Rotation ---------------------------------------------------------------

TEST(Rotation, TurnsClockwiseAndShifts)
{
    struct Row {
        double alfa, x0, y0, x, y, ex, ey;
    };
    // x' = cos·x + sin·y − x0, y' = −sin·x + cos·y − y0.
    const Row rows[] = {
        {0, 0, 0, 0.5, -0.3, 0.5, -0.3},
        // cos 90° is 6.123e-17 in doubles, so 0.5 goes to 3.06e-17, not 0.
        {90 * deg, 0, 0, 0.5, 0, 3.061616997868383e-17, -0.5},
        {30 * deg, 0, 0, 1, 0, 0.8660254037844387, -0.5},
        {30 * deg, 0, 0, 0, 1, 0.5, 0.8660254037844387},
        // (1, 1) by 45°: (√2, 0)
        {45 * deg, 0, 0, 1, 1, 1.4142135623730951, 0},
        {-90 * deg, 0, 0, 1, 0, 0, 1},
        {0, 1, 2, 1, 0, 0, -2},
        // (2, 0) by 90° is (0, −2), then shifted by (−0.5, −0.5)
        {90 * deg, 0.5, 0.5, 2, 0, -0.5, -2.5},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.alfa / deg);
        DesignState s;
        s.pali.x = {0, r.x};
        s.pali.y = {0, r.y};
        s.pali.n = 1;
        pilecap::ruota_pali(s, s.pali.x, s.pali.y, r.x0, r.y0, r.alfa);
        EXPECT_NEAR(s.pali.x[1], r.ex, 1e-15);
        EXPECT_NEAR(s.pali.y[1], r.ey, 1e-15);
    }
}

// The record's own arrays are passed in: each point must be turned from its
// coordinates on entry, element 0 included, and nothing else may change.
TEST(Rotation, WorksOnCopiesAndKeepsCountsAndLengths)
{
    DesignState s;
    pilecap::CustomGrids none;
    pilecap::disposizione_pali(s, "4", 1.0, none);
    pilecap::contorno_suola_pali(s, "4", 1.0, 0.32, 0.25, none);
    s.pali.diam = {0, 0.3};
    pilecap::ruota_suola(s, s.suola.x, s.suola.y, 0.0, 0.0, 90 * deg);
    pilecap::ruota_pali(s, s.pali.x, s.pali.y, 0.0, 0.0, 90 * deg);

    // (0.5, −0.5) → (−0.5, −0.5), (0.5, 0.5) → (0.5, −0.5), (−0.5, 0.5) → (0.5, 0.5)
    const double px[] = {0, -0.5, 0.5, 0.5, -0.5}, py[] = {0, -0.5, -0.5, 0.5, 0.5};
    ASSERT_EQ(s.pali.x.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_NEAR(s.pali.x[i], px[i], 1e-15) << i;
        EXPECT_NEAR(s.pali.y[i], py[i], 1e-15) << i;
    }
    EXPECT_EQ(s.pali.n, 4);
    EXPECT_EQ(s.pali.diam, (std::vector<double>{0, 0.3}));

    // The outline X = Y = 0.91: vertex 1 (0.91, −0.91) → (−0.91, −0.91).
    EXPECT_EQ(s.suola.n, 5);
    ASSERT_EQ(s.suola.x.size(), 6u);
    EXPECT_NEAR(s.suola.x[1], -0.91, 1e-15);
    EXPECT_NEAR(s.suola.y[1], -0.91, 1e-15);
    EXPECT_EQ(s.suola.x[5], s.suola.x[1]);
    EXPECT_EQ(s.suola.y[0], 0.0);
}

// ---- Reactions --------------------------------------------------------------

struct Group {
    std::vector<double> x, y; // element 0 unused
    int n() const { return int(x.size()) - 1; }
};

std::vector<double> reactions(const Group &g, double Mx, double My, double N)
{
    DesignState s;
    pilecap::reazioni_pali(s, g.x, g.y, Mx, My, N, g.n());
    return s.reaz_pali;
}

struct ReactionCase {
    const char *what;
    Group g;
    double Mx, My, N;
    std::vector<double> expected; // piles 1..n
};

TEST(Reactions, HandValues)
{
    const Group four{{0, 0.5, 0.5, -0.5, -0.5}, {0, -0.5, 0.5, 0.5, -0.5}};
    const Group two{{0, 0.5, -0.5}, {0, 0, 0}};
    const ReactionCase rows[] = {
        // "4", S = 1: Σx² = Σy² = 1, R = N/4 + Mx·y + My·x.
        // 100 + 40·(−0.5) = 80, 100 + 40·0.5 = 120
        {"4 piles, Mx", four, 40, 0, 400, {80, 120, 120, 80}},
        {"4 piles, My", four, 0, 40, 400, {120, 120, 80, 80}},
        // 100 + 40·(x + y): 100, 140, 100, 60
        {"4 piles, Mx and My", four, 40, 40, 400, {100, 140, 100, 60}},
        // "2", S = 1: on the x axis, Mx is not carried; Σx² = 0.5,
        // R = 50 ± 20·0.5/0.5 = 70, 30
        {"2 piles", two, 50, 20, 100, {70, 30}},
        // "9", S = 1: Σx² = 6, R = 100 + 60·x/6 = 110, 100 or 90
        {"9 piles, My",
         {{0, 1, 1, 1, 0, -1, -1, -1, 0, 0}, {0, -1, 0, 1, 1, 1, 0, -1, -1, 0}},
         0, 60, 900, {110, 110, 110, 100, 90, 90, 90, 100, 100}},
        // Off-centre: the column stands on pile 1, so with no moment the whole
        // load goes there (ΣR·x = 2·R2 = 0, ΣR·y = R3 = 0).
        {"off-centre triangle, N", {{0, 0, 2, 0}, {0, 0, 0, 1}}, 0, 0, 300, {300, 0, 0}},
        // With My = 60: 2·R2 = 60, R3 = 0, R1 = 300 − 30.
        {"off-centre triangle, My", {{0, 0, 2, 0}, {0, 0, 0, 1}}, 0, 60, 300, {270, 30, 0}},
        // Centroid (2, 1), Iuu = Ivv = 4: Mu = −400·2, Mv = −400·1, so
        // R = 100 − 200·u − 100·v with u, v = ±1: 400, 0, 200, −200.
        {"off-centre square",
         {{0, 1, 3, 1, 3}, {0, 0, 0, 2, 2}},
         0, 0, 400, {400, 0, 200, -200}},
        // Centroid 0, Iuu = 4, Ivv = 2, Iuv = 2, det = 4: b = −2·10/4 = −5,
        // c = 4·10/4 = 10, R = 10 − 5·x + 10·y: 15, 5, 5, 15.
        {"product of inertia",
         {{0, 1, -1, 1, -1}, {0, 1, -1, 0, 0}},
         10, 0, 40, {15, 5, 5, 15}},
    };
    for (const ReactionCase &c : rows) {
        SCOPED_TRACE(c.what);
        const std::vector<double> r = reactions(c.g, c.Mx, c.My, c.N);
        ASSERT_EQ(r.size(), c.expected.size() + 1);
        EXPECT_EQ(r[0], 0.0);
        for (std::size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_NEAR(r[i + 1], c.expected[i], 1e-9) << "pile " << i + 1;
    }
}

// Layout "2" turned by exactly 90°: the piles lie at x = ±3e-17 and y = ∓0.5.
// The tiny Σx² must not be taken for a real lever arm: Mx is carried along
// the row (R = 50 ∓ 50·0.5/0.5), My across it is not.
TEST(Reactions, RowTurnedBy90DegreesStaysFinite)
{
    DesignState s;
    pilecap::CustomGrids none;
    pilecap::disposizione_pali(s, "2", 1.0, none);
    pilecap::ruota_pali(s, s.pali.x, s.pali.y, 0, 0, 90 * deg);
    pilecap::reazioni_pali(s, s.pali.x, s.pali.y, 50, 20, 100, s.pali.n);
    ASSERT_EQ(s.reaz_pali.size(), 3u);
    EXPECT_NEAR(s.reaz_pali[1], 0, 1e-9);
    EXPECT_NEAR(s.reaz_pali[2], 100, 1e-9);
}

// Every built-in layout, turned by 0, 30, 45 and 90 degrees, and an
// off-centre custom group: the forces add up to N and their moments about
// the column axis are Mx and My. For "2", a single row, only the moment along
// the row is carried.
TEST(Reactions, EquilibriumForEveryLayoutAndRotation)
{
    const double N = 1234, Mx = 150, My = -80;
    std::vector<std::string> layouts;
    for (const std::string &name : pilecap::nomi_layout())
        if (name != "custom")
            layouts.push_back(name);
    layouts.push_back("off-centre");

    for (const std::string &layout : layouts)
        for (double angle : {0.0, 30.0, 45.0, 90.0}) {
            SCOPED_TRACE(layout + " at " + std::to_string(angle));
            DesignState s;
            if (layout == "off-centre") {
                s.pali.x = {0, 1.2, 3.1, 2.0, 0.4, 2.7};
                s.pali.y = {0, -0.3, 0.2, 1.9, 1.1, 2.4};
                s.pali.n = 5;
            } else {
                pilecap::disposizione_pali(s, layout, 1.3, pilecap::CustomGrids{});
            }
            const double a = angle * deg;
            pilecap::ruota_pali(s, s.pali.x, s.pali.y, 0, 0, a);
            pilecap::reazioni_pali(s, s.pali.x, s.pali.y, Mx, My, N, s.pali.n);

            double sum = 0, mx = 0, my = 0;
            for (int i = 1; i <= s.pali.n; ++i) {
                const auto k = std::size_t(i);
                ASSERT_TRUE(std::isfinite(s.reaz_pali[k]));
                sum += s.reaz_pali[k];
                mx += s.reaz_pali[k] * s.pali.y[k];
                my += s.reaz_pali[k] * s.pali.x[k];
            }
            EXPECT_NEAR(sum, N, 1e-9);
            if (layout == "2") {
                // The row runs along (cos a, −sin a).
                const double ex = std::cos(a), ey = -std::sin(a);
                EXPECT_NEAR(my * ex + mx * ey, My * ex + Mx * ey, 1e-9);
            } else {
                EXPECT_NEAR(mx, Mx, 1e-9);
                EXPECT_NEAR(my, My, 1e-9);
            }
        }
}

// Piles that all stand on one point cannot carry a moment: the group is
// refused, with the count of its piles, before any force is written. A row
// of piles, however short or wherever it lies, is a group (see above).
TEST(Reactions, PilesOnOnePointAreRefused)
{
    const std::string onePile = "Un solo palo: il plinto non può portare i momenti. Servono "
                                "pali in almeno due punti distinti.";
    const auto several = [](int n) {
        return "I " + std::to_string(n) +
               " pali stanno tutti in un solo punto: il plinto non può portare i momenti. "
               "Servono pali in almeno due punti distinti.";
    };
    struct Case {
        const char *what;
        Group g;
        double angle; // the group is turned by this first [deg]
        std::string message; // empty: a group that carries moments
    };
    const Case rows[] = {
        {"one pile on the axis", {{0, 0}, {0, 0}}, 0, onePile},
        {"one pile off the axis", {{0, 0.1}, {0, 0}}, 0, onePile},
        {"one pile off both axes, turned", {{0, 0.7}, {0, -1.3}}, 30, onePile},
        {"two piles on the axis", {{0, 0, 0}, {0, 0, 0}}, 0, several(2)},
        // The centroid of three 0.1 is not exactly 0.1 in doubles.
        {"three circles at one centre", {{0, 0.1, 0.1, 0.1}, {0, 0.7, 0.7, 0.7}}, 0, several(3)},
        {"five circles at one centre, turned",
         {{0, 1.3, 1.3, 1.3, 1.3, 1.3}, {0, -0.2, -0.2, -0.2, -0.2, -0.2}}, 45, several(5)},
        {"two piles 1 mm apart", {{0, 0.1, 0.101}, {0, 0, 0}}, 0, ""},
        {"two piles on a line off the axes", {{0, 1, 2}, {0, 1, 2}}, 30, ""},
        {"two piles 1 mm apart far off", {{0, 10, 10}, {0, 10, 10.001}}, 0, ""},
    };
    for (const Case &c : rows) {
        SCOPED_TRACE(c.what);
        DesignState s;
        pilecap::ruota_pali(s, c.g.x, c.g.y, 0, 0, c.angle * deg);
        s.reaz_pali = {0, 7};
        const auto call = [&] {
            pilecap::reazioni_pali(s, s.pali.x, s.pali.y, 30, 50, 100, c.g.n());
        };
        const auto check = [&] { pilecap::controlla_gruppo_pali(s.pali.x, s.pali.y, c.g.n()); };
        if (c.message.empty()) {
            EXPECT_NO_THROW(check());
            EXPECT_NO_THROW(call());
            continue;
        }
        for (const auto &f : {std::function<void()>(check), std::function<void()>(call)}) {
            try {
                f();
                ADD_FAILURE() << "not refused";
            } catch (const platform::Error &e) {
                EXPECT_EQ(e.what(), c.message);
            }
        }
        // Nothing written: the forces of the last group stay.
        EXPECT_EQ(s.reaz_pali, (std::vector<double>{0, 7}));
    }
}

TEST(Reactions, ResizedOnEveryCallWithElementZeroAtZero)
{
    DesignState s;
    const std::vector<double> x = {0, 0.5, 0.5, -0.5, -0.5}, y = {0, -0.5, 0.5, 0.5, -0.5};
    pilecap::reazioni_pali(s, x, y, 0, 0, 400, 4);
    ASSERT_EQ(s.reaz_pali.size(), 5u);
    pilecap::reazioni_pali(s, x, y, 0, 0, 400, 2);
    // The first two piles alone: centroid (0.5, 0), a row along y, 200 each.
    EXPECT_EQ(s.reaz_pali, (std::vector<double>{0, 200, 200}));
    pilecap::reazioni_pali(s, x, y, 10, 10, 400, 0);
    EXPECT_EQ(s.reaz_pali, (std::vector<double>{0}));
}

TEST(Reactions, RefusesMorePilesThanCoordinates)
{
    DesignState s;
    const std::vector<double> x = {0, 1, -1}, y = {0, 0};
    EXPECT_THROW(pilecap::reazioni_pali(s, x, y, 0, 0, 100, 2), std::invalid_argument);
    EXPECT_THROW(pilecap::reazioni_pali(s, x, x, 0, 0, 100, 3), std::invalid_argument);
    EXPECT_THROW(pilecap::reazioni_pali(s, x, x, 0, 0, 100, -1), std::invalid_argument);
}

} // namespace
