#include "design/geometry.h"

#include "design/design_state.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

constexpr double kTol = 1e-12;

struct Props {
    double A, Sx, Sy, Ix, Iy, Ixy;
};

Props props(const std::vector<double> &x, const std::vector<double> &y)
{
    // Start from junk, so a skipped reset would show.
    Props p{9, 9, 9, 9, 9, 9};
    proprieta_poligono(x, y, p.A, p.Sx, p.Sy, p.Ix, p.Iy, p.Ixy);
    return p;
}

struct PolygonCase {
    std::string name;
    std::vector<double> x; // element 0 holds junk: it must be ignored
    std::vector<double> y;
    Props expected;
};

TEST(ProprietaPoligono, HandComputedPolygons)
{
    const double third = 1.0 / 3.0;
    const std::vector<PolygonCase> cases{
        // unit square [0,1]²: A 1, Sx = Sy = 1/2, Ix = Iy = 1/3, Ixy = 1/4
        {"unit square clockwise", {7, 0, 0, 1, 1}, {-7, 0, 1, 1, 0}, {1, 0.5, 0.5, third, third, 0.25}},
        {"unit square counterclockwise", {7, 0, 1, 1, 0}, {-7, 0, 0, 1, 1},
         {-1, -0.5, -0.5, -third, -third, -0.25}},
        // 2 x 2 centred: A 4, first moments 0, Ix = Iy = 2·2³/12 = 4/3
        {"2x2 square clockwise", {7, 1, -1, -1, 1}, {-7, -1, -1, 1, 1}, {4, 0, 0, 4 * third, 4 * third, 0}},
        {"2x2 square counterclockwise", {7, 1, 1, -1, -1}, {-7, -1, 1, 1, -1},
         {-4, 0, 0, -4 * third, -4 * third, 0}},
        // right triangle (0,0) (0,3) (2,0), legs b = 2 along x, h = 3 along y:
        // A = bh/2 = 3; centroid (2/3, 1) so Sx = 3, Sy = 2;
        // Ix = bh³/12 = 4.5, Iy = hb³/12 = 2, Ixy = b²h²/24 = 1.5
        {"triangle clockwise", {7, 0, 0, 2}, {-7, 0, 3, 0}, {3, 3, 2, 4.5, 2, 1.5}},
        {"triangle closed by a repeat of vertex 1", {7, 0, 0, 2, 0}, {-7, 0, 3, 0, 0}, {3, 3, 2, 4.5, 2, 1.5}},
        {"triangle starting elsewhere", {7, 2, 0, 0}, {-7, 0, 0, 3}, {3, 3, 2, 4.5, 2, 1.5}},
        // too few vertices, mismatched or empty arrays: all zero
        {"two vertices", {7, 0, 1}, {-7, 0, 1}, {0, 0, 0, 0, 0, 0}},
        {"two vertices and their repeat is three", {7, 0, 1, 0}, {-7, 0, 1, 0}, {0, 0, 0, 0, 0, 0}},
        {"y longer than x", {7, 0, 0, 1, 1}, {-7, 0, 1, 1, 0, 0}, {0, 0, 0, 0, 0, 0}},
        {"x longer than y", {7, 0, 0, 1, 1, 0}, {-7, 0, 1, 1, 0}, {0, 0, 0, 0, 0, 0}},
        {"empty", {}, {}, {0, 0, 0, 0, 0, 0}},
    };
    for (const PolygonCase &c : cases) {
        SCOPED_TRACE(c.name);
        const Props p = props(c.x, c.y);
        EXPECT_NEAR(p.A, c.expected.A, kTol);
        EXPECT_NEAR(p.Sx, c.expected.Sx, kTol);
        EXPECT_NEAR(p.Sy, c.expected.Sy, kTol);
        EXPECT_NEAR(p.Ix, c.expected.Ix, kTol);
        EXPECT_NEAR(p.Iy, c.expected.Iy, kTol);
        EXPECT_NEAR(p.Ixy, c.expected.Ixy, kTol);
    }
}

struct ColumnCase {
    int k;
    void (*routine)(DesignState &);
    double DesignState::*bx;
    double DesignState::*by;
    double DesignState::*ex;
    double DesignState::*ey;
    pilastro_dati DesignState::*outline;
};

TEST(ContornoPilastro, EachRoutineWritesItsOwnOutlineFromItsOwnSizes)
{
    const std::vector<ColumnCase> cases{
        {1, contorno_pilastro1, &DesignState::bx, &DesignState::by, &DesignState::ex_coll,
         &DesignState::ey_coll, &DesignState::pilastro},
        {2, contorno_pilastro2, &DesignState::bx2, &DesignState::by2, &DesignState::ex_coll2,
         &DesignState::ey_coll2, &DesignState::pilastro2},
        {3, contorno_pilastro3, &DesignState::bx3, &DesignState::by3, &DesignState::ex_coll3,
         &DesignState::ey_coll3, &DesignState::pilastro3},
        {4, contorno_pilastro4, &DesignState::bx4, &DesignState::by4, &DesignState::ex_coll4,
         &DesignState::ey_coll4, &DesignState::pilastro4},
    };
    const std::array<pilastro_dati DesignState::*, 4> all{&DesignState::pilastro, &DesignState::pilastro2,
                                                          &DesignState::pilastro3, &DesignState::pilastro4};
    for (const ColumnCase &c : cases) {
        SCOPED_TRACE("column " + std::to_string(c.k));
        DesignState s;
        // Every column gets other sizes, so reading the wrong ones shows.
        s.bx = s.by = s.ex_coll = s.ey_coll = 5;
        s.bx2 = s.by2 = s.ex_coll2 = s.ey_coll2 = 6;
        s.bx3 = s.by3 = s.ex_coll3 = s.ey_coll3 = 7;
        s.bx4 = s.by4 = s.ex_coll4 = s.ey_coll4 = 8;
        s.*c.bx = 0.6;
        s.*c.by = 0.4;
        s.*c.ex = 0.1;
        s.*c.ey = 0;
        // A longer outline from before is cut back to six elements.
        (s.*c.outline).x.assign(9, 0.0);
        (s.*c.outline).y.assign(9, 0.0);

        c.routine(s);

        const pilastro_dati &o = s.*c.outline;
        ASSERT_EQ(o.x.size(), 6u);
        ASSERT_EQ(o.y.size(), 6u);
        const std::vector<double> x{0, 0.4, 0.4, -0.2, -0.2, 0.4};
        const std::vector<double> y{0, -0.2, 0.2, 0.2, -0.2, -0.2};
        for (std::size_t v = 0; v < 6; ++v) {
            EXPECT_NEAR(o.x[v], x[v], kTol) << "vertex " << v;
            EXPECT_NEAR(o.y[v], y[v], kTol) << "vertex " << v;
        }
        // Counterclockwise: the area comes out as minus bx·by.
        EXPECT_NEAR(props(o.x, o.y).A, -0.24, kTol);
        for (auto other : all) {
            if (other != c.outline) {
                EXPECT_TRUE((s.*other).x.empty());
            }
        }
    }
}

TEST(ContornoSuolaRett, ClockwiseRectangleKeepsTheVertexCount)
{
    DesignState s;
    // As a seven-vertex pile cap leaves it.
    s.suola.n = 7;
    s.suola.x.assign(8, 1.0);
    s.suola.y.assign(8, 1.0);
    s.suola.x[0] = s.suola.y[0] = 0;

    contorno_suola_rett(s, 3, 2);

    EXPECT_EQ(s.suola.n, 7);
    EXPECT_EQ(s.suola.x, (std::vector<double>{0, 1.5, -1.5, -1.5, 1.5, 1.5}));
    EXPECT_EQ(s.suola.y, (std::vector<double>{0, -1, -1, 1, 1, -1}));
    // Clockwise: positive area Lx·Ly, Ix = Lx·Ly³/12 = 2, Iy = Ly·Lx³/12 = 4.5.
    const Props p = props(s.suola.x, s.suola.y);
    EXPECT_NEAR(p.A, 6, kTol);
    EXPECT_NEAR(p.Sx, 0, kTol);
    EXPECT_NEAR(p.Sy, 0, kTol);
    EXPECT_NEAR(p.Ix, 2, kTol);
    EXPECT_NEAR(p.Iy, 4.5, kTol);
    EXPECT_NEAR(p.Ixy, 0, kTol);
}

} // namespace
