/*
 * Checks the shallow-section routines against hand-worked values: weighted area properties about
 * the centroid and about a given point, the slab section that `prepara_sezione_suola` builds,
 * polygon reversal, clipping by a pressure plane, and the no-tension solver
 * `sezione_parzializzata`. The helpers build 1-based vertex and polygon arrays: slot 0 holds a
 * placeholder and is never read as data. `section` wraps raw polygons, while `slab` goes through
 * the footing preparation. `area` reuses the about-a-point routine so clipped and reversed
 * polygons can be measured. Most tests run a table of rows, each traced with `SCOPED_TRACE`.
 */
#include "design/design_state.h"
#include "shallow/verifica.h"
#include "shallow/verifica_detail.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

using namespace shallow;

namespace {

constexpr double kPi = 3.14159265358979323846;

using Points = std::vector<std::pair<double, double>>;

// Builds a polygon whose vertex arrays start with a zero placeholder at index 0, so three points
// give `x.size() == 4` and `n == 3`. The first vertex is not repeated at the end, unlike the slab
// input below. `coeff` weights every property, and a negative value makes a hole.
poligono_sezione polygon(const Points &pts, double coeff = 1.0, int intero = 0)
{
    poligono_sezione p;
    p.x.push_back(0);
    p.y.push_back(0);
    for (const auto &[x, y] : pts) {
        p.x.push_back(x);
        p.y.push_back(y);
    }
    p.n = static_cast<int>(pts.size());
    p.coeff = coeff;
    p.intero = intero;
    return p;
}

// Reads only indices 1..n, so it ignores slot 0 and any entry past `n`. The clipping test
// therefore checks `x.size()` separately.
Points vertices(const poligono_sezione &p)
{
    Points out;
    for (int k = 1; k <= p.n; ++k)
        out.emplace_back(p.x[k], p.y[k]);
    return out;
}

// `resize(1)` fills slot 0 with an empty polygon, which keeps `poligoni_sezione.size() ==
// n_poligoni + 1`. The property routines rely on that indexing.
VerificaState section(const std::vector<poligono_sezione> &polys)
{
    VerificaState v;
    v.poligoni_sezione.resize(1);
    for (const auto &p : polys)
        v.poligoni_sezione.push_back(p);
    v.n_poligoni = static_cast<int>(polys.size());
    return v;
}

// The slab as the shallow-footing run lays it: vertices 1..5 of `suola`, the
// fifth repeating the first.
VerificaState slab(const Points &four, bool intero = false)
{
    DesignState state;
    state.suola.x = {0, four[0].first, four[1].first, four[2].first, four[3].first, four[0].first};
    state.suola.y = {0, four[0].second, four[1].second, four[2].second, four[3].second, four[0].second};
    VerificaState v;
    // Replaces whatever section `v` held by the single slab polygon; `intero` is stored on that
    // polygon as 1 or 0.
    prepara_sezione_suola(v, state, intero);
    return v;
}

// Shoelace on this order gives -4, yet the routines here return +4 for it and -4 for `kSquareCcw`.
// Clockwise is their positive sense, which is why the footing preparation reverses
// counterclockwise input.
const Points kSquareCw = {{1, -1}, {-1, -1}, {-1, 1}, {1, 1}};
const Points kSquareCcw = {{1, -1}, {1, 1}, {-1, 1}, {-1, -1}};

// Signed area scaled by `coeff`, taken about the origin with a one-polygon section whose slot 0 is
// empty. A 2.5-weight square thus measures 10.
double area(const poligono_sezione &p)
{
    proprieta_sezione r;
    caratteristiche_sezione_punto(1, {poligono_sezione{}, p}, {}, {}, r, 0, 0);
    return r.A;
}

} // namespace

// Properties about the centroid, each row worked out by hand from the shapes'
// textbook values (rectangle b*h^3/12, right triangle b*h^3/36 and
// -b^2*h^2/72 for its product of inertia, parallel axes for the bar).
TEST(CaratteristicheSezione, TableOfSections)
{
    // The `expected` initialisers follow the member order of `proprieta_sezione`. From the
    // rectangle row that order reads A, Sx, Sy, Ix, Iy, Ixy, alfa, I1, I2, xG, yG: A = 8, Sx =
    // A*yG = 8, Sy = A*xG = 24. Static moments are about the origin, and the inertias are about
    // the centroid.
    struct Row {
        std::string name;
        std::vector<poligono_sezione> polys;
        armo_sezione bars;
        bool withBars;
        proprieta_sezione expected;
    };
    // Bar arrays are 1-based like the polygons: one bar of area 1 and weight 1 at (1, 1). Added to
    // the 2x2 square it moves the centroid to 1/5 = 0.2. Each inertia then gains 4*0.2^2 = 0.16
    // from the square and 1*0.8^2 = 0.64 from the bar.
    armo_sezione bar;
    bar.area = {0, 1};
    bar.x = {0, 1};
    bar.y = {0, 1};
    bar.coeff = {0, 1};
    bar.n = 1;
    const double third = 1.0 / 3.0;
    const std::vector<Row> rows = {
        {"square 2x2", {polygon(kSquareCw)}, {}, false, {4, 0, 0, 4 * third, 4 * third, 0, kPi / 4, 4 * third, 4 * third, 0, 0}},
        {"rectangle 4x2 off the origin", {polygon({{5, 0}, {1, 0}, {1, 2}, {5, 2}})}, {}, false,
         {8, 8, 24, 8 * third, 32 * third, 0, kPi / 2, 32 * third, 8 * third, 3, 1}},
        {"triangle of weight 2", {polygon({{0, 0}, {0, 3}, {3, 0}}, 2.0)}, {}, false,
         {9, 9, 9, 4.5, 4.5, -2.25, kPi / 4, 6.75, 2.25, 1, 1}},
        {"square with a hole of weight -1", {polygon(kSquareCw), polygon({{0.5, -0.5}, {-0.5, -0.5}, {-0.5, 0.5}, {0.5, 0.5}}, -1.0)},
         {}, false, {3, 0, 0, 1.25, 1.25, 0, kPi / 4, 1.25, 1.25, 0, 0}},
        {"square and a bar", {polygon(kSquareCw)}, bar, true,
         {5, 1, 1, 4 * third + 0.16 + 0.64, 4 * third + 0.16 + 0.64, 0.16 + 0.64, kPi / 4, 4 * third + 1.6, 4 * third,
          0.2, 0.2}},
        {"bar left out", {polygon(kSquareCw)}, bar, false, {4, 0, 0, 4 * third, 4 * third, 0, kPi / 4, 4 * third, 4 * third, 0, 0}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        VerificaState v = section(row.polys);
        proprieta_sezione r;
        // The last argument chooses whether `row.bars` counts. The "bar left out" row passes the
        // same bar with `false` and expects the bare square.
        caratteristiche_sezione(v.n_poligoni, v.poligoni_sezione, row.bars, {}, r, row.withBars);
        const proprieta_sezione &e = row.expected;
        // `alfa` is not compared in this loop; `PrincipalAngle` covers it.
        EXPECT_NEAR(r.A, e.A, 1e-12);
        EXPECT_NEAR(r.Sx, e.Sx, 1e-12);
        EXPECT_NEAR(r.Sy, e.Sy, 1e-12);
        EXPECT_NEAR(r.Ix, e.Ix, 1e-12);
        EXPECT_NEAR(r.Iy, e.Iy, 1e-12);
        EXPECT_NEAR(r.Ixy, e.Ixy, 1e-12);
        EXPECT_NEAR(r.xG, e.xG, 1e-12);
        EXPECT_NEAR(r.yG, e.yG, 1e-12);
        EXPECT_NEAR(r.I1, e.I1, 1e-12);
        EXPECT_NEAR(r.I2, e.I2, 1e-12);
    }
}

// Principal angles: pi/4 when Ix = Iy, shifted by pi/2 when Ix < Iy.
TEST(CaratteristicheSezione, PrincipalAngle)
{
    // With Ixy = 0 the angle follows Ix against Iy. The right triangle has Ix = Iy and Ixy =
    // -2.25, and it gives the same pi/4 as the square.
    const std::vector<std::pair<Points, double>> rows = {
        {kSquareCw, kPi / 4},
        {{{5, 0}, {1, 0}, {1, 2}, {5, 2}}, kPi / 2},   // wide: Ix < Iy
        {{{1, -2}, {-1, -2}, {-1, 2}, {1, 2}}, 0.0},    // tall: Ix > Iy
        {{{0, 0}, {0, 3}, {3, 0}}, kPi / 4},           // Ix = Iy, Ixy < 0
    };
    for (const auto &[pts, alfa] : rows) {
        VerificaState v = section({polygon(pts)});
        proprieta_sezione r;
        caratteristiche_sezione(v.n_poligoni, v.poligoni_sezione, {}, {}, r, false);
        EXPECT_NEAR(r.alfa, alfa, 1e-12);
    }
}

// Properties about the point (1, 0) instead of the centroid. The square's centroid lies 1 to the
// left, so Sy = 4*(-1) and Iy gains A*1^2 = 4.
TEST(CaratteristicheSezionePunto, AboutAGivenPoint)
{
    VerificaState v = section({polygon(kSquareCw)});
    proprieta_sezione r;
    caratteristiche_sezione_punto(v.n_poligoni, v.poligoni_sezione, {}, {}, r, 1, 0);
    EXPECT_NEAR(r.A, 4, 1e-12);
    EXPECT_NEAR(r.Sx, 0, 1e-12);
    EXPECT_NEAR(r.Sy, -4, 1e-12);
    EXPECT_NEAR(r.Ix, 4.0 / 3, 1e-12);
    EXPECT_NEAR(r.Iy, 4.0 / 3 + 4, 1e-12);
    EXPECT_NEAR(r.xG, -1, 1e-12); // relative to the point
    // Unlike the centroid routine, where Ix < Iy turned alfa to pi/2, this routine keeps alfa at 0
    // and puts the smaller value in I1.
    EXPECT_NEAR(r.alfa, 0, 1e-12);
    EXPECT_NEAR(r.I1, 4.0 / 3, 1e-12); // Ix < Iy: I1 is the smaller
    EXPECT_NEAR(r.I2, 16.0 / 3, 1e-12);

    // Triangle of weight 2 about the origin: Ix = Iy = 4.5 + 9, Ixy = -2.25 + 9.
    VerificaState t = section({polygon({{0, 0}, {0, 3}, {3, 0}}, 2.0)});
    caratteristiche_sezione_punto(t.n_poligoni, t.poligoni_sezione, {}, {}, r, 0, 0);
    EXPECT_NEAR(r.Ixy, 6.75, 1e-12);
    // Ixy is positive here, and the angle comes out -pi/4 with I1 = 13.5 + 6.75 and I2 = 13.5 -
    // 6.75.
    EXPECT_NEAR(r.alfa, -kPi / 4, 1e-12);
    EXPECT_NEAR(r.I1, 20.25, 1e-12);
    EXPECT_NEAR(r.I2, 6.75, 1e-12);

    // An empty section leaves the previous centroid in place.
    r.xG = 7;
    r.yG = 8;
    // With zero area the centroid cannot be formed, so xG and yG keep the values set just above.
    caratteristiche_sezione_punto(1, {poligono_sezione{}, poligono_sezione{}}, {}, {}, r, 0, 0);
    EXPECT_EQ(r.A, 0);
    EXPECT_EQ(r.xG, 7);
    EXPECT_EQ(r.yG, 8);
}

// The slab comes in as six entries (placeholder plus five vertices, the fifth closing the loop).
// It leaves as five: the closing repeat is dropped, and `coeff` is 1.
TEST(PreparaSezioneSuola, BuildsPolygonOneClockwise)
{
    VerificaState cw = slab(kSquareCw, true);
    ASSERT_EQ(cw.n_poligoni, 1);
    ASSERT_EQ(cw.poligoni_sezione.size(), 2u);
    const poligono_sezione &p = cw.poligoni_sezione[1];
    EXPECT_EQ(p.x.size(), 5u);
    EXPECT_EQ(p.n, 4);
    EXPECT_EQ(p.coeff, 1.0);
    EXPECT_EQ(p.intero, 1);
    EXPECT_EQ(vertices(p), kSquareCw);

    // Given counterclockwise it is reversed, so its area is +4, not -4.
    VerificaState ccw = slab(kSquareCcw);
    EXPECT_EQ(ccw.poligoni_sezione[1].intero, 0);
    // Reversal of the counterclockwise input: the same four vertices in the opposite order.
    EXPECT_EQ(vertices(ccw.poligoni_sezione[1]), (Points{{-1, -1}, {-1, 1}, {1, 1}, {1, -1}}));
    EXPECT_NEAR(area(ccw.poligoni_sezione[1]), 4, 1e-12);
    EXPECT_NEAR(area(polygon(kSquareCcw)), -4, 1e-12);

    // A section of several polygons is replaced by the slab alone.
    VerificaState v = section({polygon(kSquareCcw), polygon(kSquareCcw), polygon(kSquareCcw)});
    DesignState state;
    state.suola.x = {0, 1, -1, -1, 1, 1};
    state.suola.y = {0, -1, -1, 1, 1, -1};
    prepara_sezione_suola(v, state, false);
    EXPECT_EQ(v.n_poligoni, 1);
    EXPECT_EQ(v.poligoni_sezione.size(), 2u);
}

// Reverses vertices 1..n of the polygon at the given index. With five vertices the middle one
// stays put, and with two they swap. Index 3 exceeds `n_poligoni` and changes nothing.
TEST(InvertiPoligono, ReversesOddAndEvenCounts)
{
    VerificaState v = section({polygon({{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}}), polygon({{1, 1}, {2, 2}})});
    inverti_poligono(v, 1);
    inverti_poligono(v, 2);
    inverti_poligono(v, 3); // outside the section: nothing
    EXPECT_EQ(vertices(v.poligoni_sezione[1]), (Points{{5, 0}, {4, 0}, {3, 0}, {2, 0}, {1, 0}}));
    EXPECT_EQ(vertices(v.poligoni_sezione[2]), (Points{{2, 2}, {1, 1}}));
}

// Clipping the clockwise 2x2 square with sigma = a + b*y + c*x.
TEST(ClipPolygon, TableOfPlanes)
{
    // The part kept is where sigma is positive. A plane zero everywhere keeps nothing, whereas
    // single vertices where sigma is 0 are kept, once per edge that reaches them. For example,
    // with sigma = y + x the corners (1,-1) and (-1,1) each appear twice.
    struct Row {
        std::string name;
        double a, b, c;
        Points expected;
        double area;
    };
    const std::vector<Row> rows = {
        {"edges crossed at their middles", 0, 0, 1, {{1, -1}, {0, -1}, {0, 1}, {1, 1}}, 2},
        {"vertices on the line come out twice", 0, 1, 1, {{1, -1}, {1, -1}, {-1, 1}, {-1, 1}, {1, 1}}, 2},
        {"edge with both ends 0 adds no point", 1, 1, 0, {{1, -1}, {-1, -1}, {-1, 1}, {1, 1}}, 4},
        {"all compressed", 5, 0, 0, kSquareCw, 4},
        {"all in tension", -1, 0, 0, {}, 0},
        {"plane zero everywhere", 0, 0, 0, {}, 0},
    };
    // Weight 2.5 checks that the clipped part carries the source `coeff`, so its area is 2.5 times
    // the geometric one.
    const poligono_sezione square = polygon(kSquareCw, 2.5);
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const poligono_sezione part = clipPolygon(square, row.a, row.b, row.c, 0, 0);
        EXPECT_EQ(part.coeff, 2.5);
        ASSERT_EQ(part.n, static_cast<int>(row.expected.size()));
        // Slot 0 plus n vertices, with no closing repeat.
        ASSERT_EQ(part.x.size(), row.expected.size() + 1);
        const Points got = vertices(part);
        for (std::size_t k = 0; k < got.size(); ++k) {
            EXPECT_NEAR(got[k].first, row.expected[k].first, 1e-15);
            EXPECT_NEAR(got[k].second, row.expected[k].second, 1e-15);
        }
        EXPECT_NEAR(area(part), 2.5 * row.area, 1e-12);
    }
    // The plane is taken about the reference point: x - 0.5 > 0 leaves a 0.5 x 2 strip.
    EXPECT_NEAR(area(clipPolygon(square, 0, 0, 1, 0.5, 0)), 2.5 * 1.0, 1e-12);
}

// The no-tension solution on the 2 m x 2 m slab about its centroid (and on
// the same slab moved to x = 1..3), by hand: inside the middle third
// a = N/A, c = My/Iy; outside it the compressed strip is 3*(1 - e) long with
// a triangular pressure, 2N/(3*(1 - e)*2) at the edge.
TEST(SezioneParzializzata, TableOfCases)
{
    // `act` appears to be N, then the moment that tilts the plane along y (b), then the one along
    // x (c). Example: My = 60 gives e = 0.6 > 1/3, so the strip is 3*0.4 = 1.2 long and xMin = 1 -
    // 1.2 = -0.2. The edge pressure is 250/3, and c = (250/3)/1.2 = 625/9, with a = 0.2*c = 125/9.
    struct Row {
        std::string name;
        Points slabPts;
        double x0, y0;
        soll_esterne act;
        double a, b, c, tol;
        int iterations; // 0: not stated by hand
        double xMin, yMin; // extent of the compressed part
        int vertices;
    };
    const Points moved = {{3, -1}, {1, -1}, {1, 1}, {3, 1}};
    const std::vector<Row> rows = {
        {"centred load", kSquareCw, 0, 0, {100, 0, 0}, 25, 0, 0, 1e-9, 2, -1, -1, 4},
        {"inside the middle third", kSquareCw, 0, 0, {100, 0, 20}, 25, 0, 15, 1e-9, 2, -1, -1, 4},
        {"outside the middle third", kSquareCw, 0, 0, {100, 0, 60}, 125.0 / 9, 0, 625.0 / 9, 1e-6, 6, -0.2, -1, 4},
        {"outside the middle third along y", kSquareCw, 0, 0, {100, 60, 0}, 125.0 / 9, 625.0 / 9, 0, 1e-6, 0, -1, -0.2, 4},
        {"slab off the origin", moved, 2, 0, {100, 0, 60}, 125.0 / 9, 0, 625.0 / 9, 1e-6, 6, 1.8, -1, 4},
        {"biaxial: a pentagon", kSquareCw, 0, 0, {100, 40, 40}, 17.997, 42.718, 42.718, 1e-3, 6, -1, -1, 5},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        VerificaState v = slab(row.slabPts);
        deform d;
        // Writes the plane and the compressed polygons into `d`, 1-based with a slot 0. It also
        // stores the compressed part's properties in `v.prop_compressa`.
        const SectionSolve s = sezione_parzializzata(v, row.act, d, row.x0, row.y0);
        ASSERT_TRUE(s.solved());
        if (row.iterations > 0) {
            EXPECT_EQ(s.iterations, row.iterations);
        }
        EXPECT_NEAR(d.a, row.a, row.tol);
        EXPECT_NEAR(d.b, row.b, row.tol);
        EXPECT_NEAR(d.c, row.c, row.tol);
        ASSERT_EQ(d.parte_compressa.size(), 2u);
        const poligono_sezione &part = d.parte_compressa[1];
        EXPECT_EQ(part.n, row.vertices);
        // Start far above any coordinate so the first vertex sets both minima.
        double xMin = 1e9, yMin = 1e9;
        for (const auto &[x, y] : vertices(part)) {
            xMin = std::min(xMin, x);
            yMin = std::min(yMin, y);
        }
        EXPECT_NEAR(xMin, row.xMin, 1e-5);
        EXPECT_NEAR(yMin, row.yMin, 1e-5);
        EXPECT_NEAR(v.prop_compressa.A, area(part), 1e-12);
    }
}

// The triangular pressure carries the load: 0.5 * 250/3 * 1.2 m * 2 m = 100 = N.
TEST(SezioneParzializzata, EccentricLoadPressures)
{
    VerificaState v = slab(kSquareCw);
    deform d;
    ASSERT_TRUE(sezione_parzializzata(v, {100, 0, 60}, d, 0, 0).solved());
    EXPECT_NEAR(d.a + d.c * 1, 250.0 / 3, 1e-5); // at the compressed edge x = 1
    EXPECT_NEAR(d.a + d.c * -0.2, 0, 1e-5);      // the neutral line
    EXPECT_NEAR(v.prop_compressa.A, 2.4, 1e-5);  // 1.2 m x 2 m
}

TEST(SezioneParzializzata, ZeroActionsGiveAZeroPlaneAtOnce)
{
    VerificaState v = slab(kSquareCw);
    deform d;
    // A solved, non-zero plane is left in `d` first, so the zero result below shows a reset rather
    // than untouched fields.
    ASSERT_TRUE(sezione_parzializzata(v, {100, 0, 20}, d, 0, 0).solved());
    const SectionSolve s = sezione_parzializzata(v, {0, 0, 0}, d, 0, 0);
    EXPECT_TRUE(s.solved());
    EXPECT_EQ(s.iterations, 0);
    EXPECT_EQ(d.a, 0);
    EXPECT_EQ(d.b, 0);
    EXPECT_EQ(d.c, 0);
    ASSERT_EQ(d.parte_compressa.size(), 2u);
    EXPECT_EQ(d.parte_compressa[1].n, 0);
}

// A flag left raised by whatever ran before (the windows' painting, say) is
// not a fault of the section: each routine answers as with clear flags.
TEST(SezioneParzializzata, FlagsRaisedBeforeAreNotTheSectionsFault)
{
    // Clears every floating-point flag when the test ends, so the flags raised here do not reach
    // later tests.
    struct Clear {
        ~Clear() { std::feclearexcept(FE_ALL_EXCEPT); }
    } clear;
    // Before each call the flag is raised again. The call must neither throw nor give numbers
    // other than those in the clear-flag tests.
    for (int flag : {FE_INVALID, FE_DIVBYZERO, FE_OVERFLOW}) {
        SCOPED_TRACE(flag);
        VerificaState v = slab(kSquareCw);
        std::feraiseexcept(flag);
        EXPECT_NO_THROW(caratteristiche_sezione(v.n_poligoni, v.poligoni_sezione, v.armo, v.armp,
                                                v.prop_sezione, false));
        EXPECT_NEAR(v.prop_sezione.A, 4.0, 1e-12);
        std::feraiseexcept(flag);
        proprieta_sezione about;
        EXPECT_NO_THROW(caratteristiche_sezione_punto(v.n_poligoni, v.poligoni_sezione, v.armo,
                                                      v.armp, about, 1, 0));
        EXPECT_NEAR(about.Sy, -4.0, 1e-12);
        std::feraiseexcept(flag);
        deform d;
        SectionSolve solve;
        EXPECT_NO_THROW(solve = sezione_parzializzata(v, {100, 0, 60}, d, 0, 0));
        EXPECT_TRUE(solve.solved());
        EXPECT_NEAR(d.a + d.c * 1, 250.0 / 3, 1e-5);
    }
}

// Actions that no compressed zone can carry, and a zone that degenerates:
// each ends with the report, a zero plane and no compressed part, also when
// the same result held a solution before.
TEST(SezioneParzializzata, NoSolutionIsReported)
{
    struct Row {
        std::string name;
        VerificaState v;
        soll_esterne act;
        SectionOutcome outcome;
    };
    // On the edge e = 1 and the strip is 3*(1 - 1) = 0 long. At 99.9999 the strip is only 3e-6
    // long, and that case ends as NotConverged, not NoSolution.
    const std::vector<Row> rows = {
        {"resultant on the slab edge", slab(kSquareCw), {100, 0, 100}, SectionOutcome::NoSolution},
        {"resultant on a corner", slab(kSquareCw), {100, 100, 100}, SectionOutcome::NoSolution},
        {"resultant outside the slab", slab(kSquareCw), {100, 0, 150}, SectionOutcome::NoSolution},
        {"resultant outside a triangle, inside its box", section({polygon({{0, 0}, {0, 3}, {3, 0}})}), {100, 250, 250},
         SectionOutcome::NoSolution},
        {"no axial force, a moment", slab(kSquareCw), {0, 0, 10}, SectionOutcome::NoSolution},
        {"tension", slab(kSquareCw), {-100, 0, 0}, SectionOutcome::NoSolution},
        {"tension with a moment", slab(kSquareCw), {-100, 10, 0}, SectionOutcome::NoSolution},
        {"slab of no width", slab({{0, -1}, {0, -1}, {0, 1}, {0, 1}}), {100, 0, 0}, SectionOutcome::NoSolution},
        {"slab never drawn", [] {
             VerificaState v;
             prepara_sezione_suola(v, DesignState{}, false);
             return v;
         }(),
         {100, 0, 0}, SectionOutcome::NoSolution},
        {"whole polygon of no area", section({polygon({{0, 0}, {1, 1}, {2, 2}}, 1.0, 1)}), {100, 0, 0},
         SectionOutcome::NoSolution},
        {"strip too thin to settle", slab(kSquareCw), {100, 0, 99.9999}, SectionOutcome::NotConverged},
    };
    // Copied, because `sezione_parzializzata` changes the `VerificaState` it is given and the
    // table is const.
    for (Row row : rows) {
        SCOPED_TRACE(row.name);
        VerificaState good = slab(kSquareCw);
        deform d;
        // A good solution is placed in `d` first, so each failing row must clear it.
        ASSERT_TRUE(sezione_parzializzata(good, {100, 40, 40}, d, 0, 0).solved());
        const SectionSolve s = sezione_parzializzata(row.v, row.act, d, 0, 0);
        EXPECT_FALSE(s.solved());
        EXPECT_EQ(s.outcome, row.outcome);
        EXPECT_LE(s.iterations, kMaxIterations);
        EXPECT_EQ(d.a, 0);
        EXPECT_EQ(d.b, 0);
        EXPECT_EQ(d.c, 0);
        // Even on failure `parte_compressa` keeps one entry per polygon plus slot 0, each with no
        // vertices.
        ASSERT_EQ(d.parte_compressa.size(), static_cast<std::size_t>(row.v.n_poligoni + 1));
        for (std::size_t p = 1; p < d.parte_compressa.size(); ++p)
            EXPECT_EQ(d.parte_compressa[p].n, 0);
    }
}

// The eccentric case needs six rounds: a bound of five stops it, six lets it
// through.
TEST(SezioneParzializzata, IterationBound)
{
    // The seventh argument caps the rounds. Stopping after five reports NotConverged with
    // `iterations == 5` and clears the plane, so `c` is 0 even though the load alone gives 625/9.
    VerificaState v = slab(kSquareCw);
    deform d;
    const SectionSolve cut = sezione_parzializzata(v, {100, 0, 60}, d, 0, 0, 5);
    EXPECT_EQ(cut.outcome, SectionOutcome::NotConverged);
    EXPECT_EQ(cut.iterations, 5);
    EXPECT_EQ(d.c, 0);
    const SectionSolve enough = sezione_parzializzata(v, {100, 0, 60}, d, 0, 0, 6);
    EXPECT_TRUE(enough.solved());
    EXPECT_EQ(enough.iterations, 6);
}
