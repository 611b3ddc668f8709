// Whether a drawn cap outline encloses an area: its edges may meet only where
// neighbours share a vertex, and its vertices may not all lie on one line.
#include "pilecap/outline_check.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

namespace {

using pilecap::DifettoContorno;

struct P {
    double x;
    double y;
};

DifettoContorno check(const std::vector<P> &points, double scale = 1)
{
    std::vector<double> x, y;
    for (const P &p : points) {
        x.push_back(p.x * scale);
        y.push_back(p.y * scale);
    }
    return pilecap::difetto_contorno(x, y);
}

// "ok", "area", or the two edges that meet as "a-b x c-d" (vertex indices
// from 0, the edge of the lower first vertex first); "x" where several pairs
// meet and any of them may be named.
std::string verdict(const DifettoContorno &d, bool anyPair)
{
    switch (d.tipo) {
    case DifettoContorno::Tipo::nessuno:
        return "ok";
    case DifettoContorno::Tipo::area_nulla:
        return "area";
    case DifettoContorno::Tipo::lati_incrociati:
        break;
    }
    if (anyPair)
        return "x";
    return std::to_string(d.primo.da) + "-" + std::to_string(d.primo.a) + " x " +
           std::to_string(d.secondo.da) + "-" + std::to_string(d.secondo.a);
}

struct Case {
    const char *name;
    std::vector<P> points;
    std::string expected;
};

const std::vector<Case> cases = {
    {"square", {{0, 0}, {0, 2}, {2, 2}, {2, 0}}, "ok"},
    {"square counter-clockwise", {{0, 0}, {2, 0}, {2, 2}, {0, 2}}, "ok"},
    {"closed by its first vertex again", {{0, 0}, {0, 2}, {2, 2}, {2, 0}, {0, 0}}, "ok"},
    {"consecutive repeats",
     {{0, 0}, {0, 0}, {0, 2}, {2, 2}, {2, 2}, {2, 2}, {2, 0}, {0, 0}, {0, 0}}, "ok"},
    {"triangle", {{0, 0}, {1, 3}, {2, 0}}, "ok"},
    {"vertex in the middle of a straight edge", {{0, 0}, {0, 1}, {0, 2}, {2, 2}, {2, 0}}, "ok"},
    {"L shape", {{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}}, "ok"},
    {"bow-tie", {{0, 0}, {0, 4}, {4, 0}, {4, 4}}, "1-2 x 3-0"},
    {"bow-tie closed", {{0, 0}, {0, 4}, {4, 0}, {4, 4}, {0, 0}}, "1-2 x 3-0"},
    {"star drawn in one stroke", {{0, 3}, {2, -3}, {-3, 1}, {3, 1}, {-2, -3}}, "x"},
    {"vertices on one line", {{0, 0}, {1, 1}, {2, 2}, {3, 3}}, "area"},
    {"going back along the line", {{0, 0}, {2, 0}, {1, 0}}, "area"},
    {"one point", {{1, 1}, {1, 1}, {1, 1}}, "area"},
    {"two points", {{0, 0}, {1, 0}, {0, 0}, {1, 0}}, "area"},
    {"vertex on a far edge", {{0, 0}, {4, 0}, {4, 4}, {2, 0}, {0, 4}}, "x"},
    {"two squares touching at a corner",
     {{0, 0}, {0, 1}, {1, 1}, {2, 1}, {2, 2}, {1, 2}, {1, 1}, {1, 0}}, "x"},
    {"spike back along the last edge", {{0, 0}, {0, 4}, {4, 4}, {4, 0}, {6, 0}}, "x"},
    {"spike out and back", {{0, 0}, {0, 2}, {2, 2}, {2, 0}, {1, 0}, {1, -3}, {1, 0}}, "x"},
    {"slit into the slab", {{0, 0}, {0, 4}, {2, 4}, {2, 2}, {2, 4}, {4, 4}, {4, 0}}, "x"},
};

// The same verdict at any size: the tolerance follows the outline's size.
TEST(OutlineCheck, EnclosesAnAreaAtAnyScale)
{
    for (const double scale : {1.0, 1e-3, 1e6})
        for (const Case &c : cases)
            EXPECT_EQ(verdict(check(c.points, scale), c.expected == "x"), c.expected)
                << c.name << " at scale " << scale;
}

// Two edges closer than a billionth of the outline's size meet; a
// millionth apart they do not.
TEST(OutlineCheck, ToleranceIsABillionthOfTheSize)
{
    const auto notch = [](double gap) {
        // A square of side 2 whose notch reaches to `gap` from the far edge.
        return check({{0, 0}, {0, 2}, {1, 2}, {1, gap}, {1.5, gap}, {1.5, 2}, {2, 2}, {2, 0}});
    };
    EXPECT_EQ(notch(1e-12).tipo, DifettoContorno::Tipo::lati_incrociati);
    EXPECT_EQ(notch(0).tipo, DifettoContorno::Tipo::lati_incrociati);
    EXPECT_EQ(notch(1e-6).tipo, DifettoContorno::Tipo::nessuno);
    EXPECT_EQ(check({{0, 0}, {1, 1e-12}, {2, 0}}).tipo, DifettoContorno::Tipo::area_nulla);
    EXPECT_EQ(check({{0, 0}, {1, 1e-6}, {2, 0}}).tipo, DifettoContorno::Tipo::nessuno);
}

// As many vertices as a drawn cap may have: on a circle, and as a zigzag whose
// every edge spans the whole width (the worst case of the search).
TEST(OutlineCheck, TenThousandVerticesInAFewTenthsOfASecond)
{
    constexpr int n = 10000;
    std::vector<P> circle;
    for (int i = 0; i < n; ++i) {
        const double a = -2 * 3.141592653589793 * i / n;
        circle.push_back({10 * std::cos(a), 10 * std::sin(a)});
    }
    std::vector<P> zigzag;
    for (int i = 0; i < n - 2; ++i)
        zigzag.push_back({i % 2 ? 10.0 : 0.0, 0.001 * i});
    zigzag.push_back({11, 0.001 * (n - 3)});
    zigzag.push_back({11, 0});
    std::vector<P> crossedLast = zigzag;
    crossedLast.back() = {-1, 0.005}; // the closing edges now cross the first ones

    for (const auto &[name, points, expected] :
         {std::tuple{"circle", circle, DifettoContorno::Tipo::nessuno},
          std::tuple{"zigzag", zigzag, DifettoContorno::Tipo::nessuno},
          std::tuple{"zigzag crossed", crossedLast, DifettoContorno::Tipo::lati_incrociati}}) {
        const auto start = std::chrono::steady_clock::now();
        const DifettoContorno d = check(points);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_EQ(d.tipo, expected) << name;
        EXPECT_LT(seconds, 2.0) << name;
        std::printf("%s: %.3f s\n", name, seconds);
    }
}

} // namespace
