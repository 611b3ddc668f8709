// Pile layouts and cap outlines: every built-in layout against hand values,
// the custom layout read from its two tables, and the names that are refused.
#include "pilecap/layouts.h"

#include "design/geometry.h"
#include "platform/core/errors.h"
#include "platform/core/numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <stdexcept>

namespace {

using pilecap::CustomGrids;

// A point in metres, used both for the expected pile centres and for the expected outline
// vertices.
struct P {
    double x;
    double y;
};

// The hand values carry about seventeen significant digits, so the built-in layouts must match
// them to rounding error. The rounded factors such as 1.74 and 0.57736 are matched exactly, not
// approximated.
constexpr double tol = 1e-12;

// S = 2, D = 0.4, c = 0.3, so r = D/2 + c = 0.5. By hand:
//   h·S = 2·cos30° = 1.7320508075688772 (H), also T·S/2 = tan60° = H
//   q = 2/√2 = 1.4142135623730951
//   t·r = 0.5·tan30° = 0.28867513459481287, r/h = 0.5/cos30° = 0.5773502691896258
//   0.87·S = 1.74, 0.28868·S = 0.57736, 0.57735·S = 1.1547
constexpr double S = 2, D = 0.4, C = 0.3;
// With S = 2 this is √3, the y of the upper and lower hexagon rows.
constexpr double H = 1.7320508075688772;
// The corner piles of "5" sit at (±Q, ±Q), which is a distance of exactly S = 2 from the centre
// pile.
constexpr double Q = 1.4142135623730951;

// The four vertices of a box, in the order the layouts store them: lower right, lower left, upper
// left, upper right. That order runs clockwise, and the comparison below is vertex by vertex, so
// the order matters.
std::vector<P> rect(double X, double Y) { return {{X, -Y}, {-X, -Y}, {-X, Y}, {X, Y}}; }

// One built-in layout: its name as both routines take it, and the piles in storage order from pile
// 1.
struct LayoutCase {
    std::string name;
    std::vector<P> piles;
    std::vector<P> outline; // distinct vertices, without the closing repeat
};

// The six hexagon piles at radius S = 2, starting at the lower right.
const std::vector<P> esag = {{1, -H}, {2, 0}, {1, H}, {-1, H}, {-2, 0}, {-1, -H}};
// The 2 × 3 grid at spacing S, listed down the x = 1 column and then back up the x = −1 column.
const std::vector<P> sei = {{1, -2}, {1, 0}, {1, 2}, {-1, 2}, {-1, 0}, {-1, -2}};
// The eight piles on the ring of a 3 × 3 grid, starting at the lower right corner. "9" and "15"
// extend this list.
const std::vector<P> otto = {{2, -2}, {2, 0}, {2, 2}, {0, 2}, {-2, 2}, {-2, 0}, {-2, -2}, {0, -2}};

// `a` is taken by value, so the shared lists such as `otto` stay unchanged. The piles of `a` keep
// their numbers and `b` is numbered after them.
std::vector<P> plus(std::vector<P> a, const std::vector<P> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Hexagon outline "6esag"/"7": t·r + S/2 = 1.2886751345948129, r + h·S = 2.2320508075688772,
// r/h + S = 2.5773502691896258.
const std::vector<P> esagOutline = {{1.2886751345948129, -2.2320508075688772},
                                    {-1.2886751345948129, -2.2320508075688772},
                                    {-2.5773502691896258, 0},
                                    {-1.2886751345948129, 2.2320508075688772},
                                    {1.2886751345948129, 2.2320508075688772},
                                    {2.5773502691896258, 0}};
// Its enclosing box "6esa_mod"/"7_mod": X = 2.5773502691896258, Y = 2.2320508075688772.
const std::vector<P> esagBox = {{2.5773502691896258, -2.2320508075688772},
                                {-2.5773502691896258, -2.2320508075688772},
                                {-2.5773502691896258, 0},
                                {-2.5773502691896258, 2.2320508075688772},
                                {2.5773502691896258, 2.2320508075688772},
                                {2.5773502691896258, 0}};
// The hexagon of "7" uses the rounded row height 0.87·S = 1.74 in place of H, and adds the centre
// pile last, as pile 7.
const std::vector<P> pali7 = {{1, -1.74}, {2, 0}, {1, 1.74}, {-1, 1.74}, {-2, 0}, {-1, -1.74}, {0, 0}};

// Built once on the first call and shared by the two tests that walk every layout. "custom" is
// absent because it needs its tables.
const std::vector<LayoutCase> &cases()
{
    static const std::vector<LayoutCase> table = {
        {"2", {{1, 0}, {-1, 0}}, {{1.5, -0.5}, {-1.5, -0.5}, {-1.5, 0.5}, {1.5, 0.5}}},
        // Triangle: t·r + S/2 = 1.2886751345948129, r + 0.57736 = 1.07736,
        // r/h + S/2 = 1.5773502691896258, r + 1.1547 = 1.6547.
        {"3",
         {{1, -0.57736}, {0, 1.1547}, {-1, -0.57736}},
         {{1.2886751345948129, -1.07736},
          {-1.2886751345948129, -1.07736},
          {-1.5773502691896258, -0.57736},
          {-0.28867513459481287, 1.6547},
          {0.28867513459481287, 1.6547},
          {1.5773502691896258, -0.57736}}},
        {"4", {{1, -1}, {1, 1}, {-1, 1}, {-1, -1}}, rect(1.5, 1.5)},
        // r + q = 1.9142135623730951
        {"5",
         {{Q, -Q}, {Q, Q}, {-Q, Q}, {-Q, -Q}, {0, 0}},
         rect(1.9142135623730951, 1.9142135623730951)},
        {"6", sei, rect(1.5, 2.5)},
        {"6esag", esag, esagOutline},
        {"6esa_mod", esag, esagBox},
        {"7", pali7, esagOutline},
        {"7_mod", pali7, esagBox},
        // Y = r + T·S/2 = 2.2320508075688772
        {"8",
         {{2, -1.74}, {1, 0}, {2, 1.74}, {0, 1.74}, {-2, 1.74}, {-1, 0}, {-2, -1.74}, {0, -1.74}},
         rect(2.5, 2.2320508075688772)},
        {"8bis", otto, rect(2.5, 2.5)},
        {"9", plus(otto, {{0, 0}}), rect(2.5, 2.5)},
        // t·r + S = 2.2886751345948129, r/h + 1.5·S = 3.5773502691896258
        {"10",
         {{2, -H}, {3, 0}, {2, H}, {0, H}, {-2, H}, {-3, 0}, {-2, -H}, {0, -H}, {1, 0}, {-1, 0}},
         {{2.2886751345948129, -2.2320508075688772},
          {-2.2886751345948129, -2.2320508075688772},
          {-3.5773502691896258, 0},
          {-2.2886751345948129, 2.2320508075688772},
          {2.2886751345948129, 2.2320508075688772},
          {3.5773502691896258, 0}}},
        {"11",
         plus(esag, {{0, 0}, {3, -H}, {3, H}, {-3, H}, {-3, -H}}),
         rect(3.5, 2.2320508075688772)},
        {"12", plus(sei, {{3, -2}, {3, 0}, {3, 2}, {-3, 2}, {-3, 0}, {-3, -2}}), rect(3.5, 2.5)},
        {"15",
         plus(plus(otto, {{0, 0}}), {{4, -2}, {4, 0}, {4, 2}, {-4, 2}, {-4, 0}, {-4, -2}}),
         rect(4.5, 2.5)},
        {"16",
         {{1, -1},
          {1, 1},
          {-1, 1},
          {-1, -1},
          {3, -3},
          {3, -1},
          {3, 1},
          {3, 3},
          {1, 3},
          {-1, 3},
          {-3, 3},
          {-3, 1},
          {-3, -1},
          {-3, -3},
          {-1, -3},
          {1, -3}},
         rect(3.5, 3.5)},
    };
    return table;
}

// Empty tables, which are all a built-in layout is given.
CustomGrids noGrids() { return {}; }

// Piles and outline are stored from index 1, with element 0 left at 0.
TEST(Layouts, EveryBuiltInLayoutGivesItsPilesAndOutline)
{
    // 17 entries: the eighteen names of the layout box less "custom".
    ASSERT_EQ(cases().size(), 17u);
    for (const LayoutCase &c : cases()) {
        SCOPED_TRACE(c.name);
        DesignState s;
        // The piles are laid out before the outline, both with the same S. Only the outline takes
        // D and c.
        pilecap::disposizione_pali(s, c.name, S, noGrids());
        pilecap::contorno_suola_pali(s, c.name, S, D, C, noGrids());

        const std::size_t n = c.piles.size();
        ASSERT_EQ(s.pali.n, int(n));
        ASSERT_EQ(s.pali.x.size(), n + 1);
        ASSERT_EQ(s.pali.y.size(), n + 1);
        EXPECT_EQ(s.pali.x[0], 0.0);
        EXPECT_EQ(s.pali.y[0], 0.0);
        // Only the custom layout fills in diameters.
        EXPECT_TRUE(s.pali.diam.empty());
        for (std::size_t i = 0; i < n; ++i) {
            EXPECT_NEAR(s.pali.x[i + 1], c.piles[i].x, tol) << "pile " << i + 1;
            EXPECT_NEAR(s.pali.y[i + 1], c.piles[i].y, tol) << "pile " << i + 1;
        }

        // Stored with the closing repeat, which the count includes.
        const std::size_t m = c.outline.size() + 1;
        // For "2" the four distinct vertices give n = 5, and the vectors are 6 long, counting
        // element 0.
        ASSERT_EQ(s.suola.n, int(m));
        ASSERT_EQ(s.suola.x.size(), m + 1);
        ASSERT_EQ(s.suola.y.size(), m + 1);
        EXPECT_EQ(s.suola.x[0], 0.0);
        for (std::size_t i = 0; i < c.outline.size(); ++i) {
            EXPECT_NEAR(s.suola.x[i + 1], c.outline[i].x, tol) << "vertex " << i + 1;
            EXPECT_NEAR(s.suola.y[i + 1], c.outline[i].y, tol) << "vertex " << i + 1;
        }
        // The closing vertex is an exact copy of vertex 1, so it is compared with EXPECT_EQ, not
        // with a tolerance.
        EXPECT_EQ(s.suola.x[m], s.suola.x[1]);
        EXPECT_EQ(s.suola.y[m], s.suola.y[1]);
    }
}

// Signed distance of p from the edge a→b, positive on the right-hand side
// (the inside of a clockwise outline).
double inside(P a, P b, P p)
{
    // A cross product over the edge length. For a = (1, −1), b = (−1, −1) and p = (0, 0): ex = −2
    // and ey = 0, so the result is (0 − 1·(−2))/2 = 1, inside.
    const double ex = b.x - a.x, ey = b.y - a.y;
    return ((p.x - a.x) * ey - (p.y - a.y) * ex) / std::hypot(ex, ey);
}

// With the window's defaults S = 1, D = 0.32, c = 0.25 (r = 0.41): every
// outline runs clockwise (positive area for the cap weight) and keeps every
// pile at least r from its edges, less the 0.0039 by which the 0.87·S rows
// of "7" and "8" stand outside the cos30° lines of their outlines.
TEST(Layouts, OutlinesAreClockwiseAndHoldEveryPile)
{
    // r = D/2 + c = 0.16 + 0.25.
    const double r = 0.41;
    for (const LayoutCase &c : cases()) {
        SCOPED_TRACE(c.name);
        DesignState s;
        pilecap::disposizione_pali(s, c.name, 1.0, noGrids());
        pilecap::contorno_suola_pali(s, c.name, 1.0, 0.32, 0.25, noGrids());
        double A, Sx, Sy, Ix, Iy, Ixy;
        // Only the area A is checked; the other section properties are discarded.
        proprieta_poligono(s.suola.x, s.suola.y, A, Sx, Sy, Ix, Iy, Ixy);
        EXPECT_GT(A, 0.0);
        for (int i = 1; i <= s.pali.n; ++i)
            for (int v = 1; v < s.suola.n; ++v) {
                const P a{s.suola.x[std::size_t(v)], s.suola.y[std::size_t(v)]};
                const P b{s.suola.x[std::size_t(v) + 1], s.suola.y[std::size_t(v) + 1]};
                // Every pile is tested against every edge, not only the nearest one.
                EXPECT_GE(inside(a, b, {s.pali.x[std::size_t(i)], s.pali.y[std::size_t(i)]}),
                          r - 0.004)
                    << "pile " << i << " edge " << v;
            }
    }
}

// The values worked out for the window's defaults S = 1, D = 0.32, c = 0.25.
TEST(Layouts, DefaultInputsGiveTheWorkedValues)
{
    // `vertex` is the 1-based storage index.
    struct Row {
        std::string name;
        int vertex;
        double x, y;
    };
    // With r = 0.41: for "2", x = S/2 + r = 0.91 and y = −r. For "5", x = r + S/√2 = 0.41 +
    // 0.7071068 = 1.1171068.
    const Row rows[] = {
        {"2", 1, 0.91, -0.41},
        {"2", 3, -0.91, 0.41},
        {"3", 1, 0.7367136103677465, -0.69868},
        {"3", 3, -0.9734272207354931, -0.28868},
        {"3", 4, -0.23671361036774657, 0.98735},
        {"7", 1, 0.7367136103677465, -1.2760254037844387},
        {"7", 6, 1.473427220735493, 0},
        {"6esa_mod", 2, -1.473427220735493, -1.2760254037844387},
        {"6esa_mod", 3, -1.473427220735493, 0},
        {"8", 4, 1.41, 1.2760254037844383},
        {"5", 1, 1.1171067811865476, -1.1171067811865476},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name + " vertex " + std::to_string(row.vertex));
        DesignState s;
        // The outline is built here without the piles being laid out first, so its values depend
        // only on the name and on S, D and c.
        pilecap::contorno_suola_pali(s, row.name, 1.0, 0.32, 0.25, noGrids());
        EXPECT_NEAR(s.suola.x[std::size_t(row.vertex)], row.x, 1e-15);
        EXPECT_NEAR(s.suola.y[std::size_t(row.vertex)], row.y, 1e-15);
    }
    DesignState s;
    // Pile 2 of "5" lies at (S/√2, S/√2), a distance of S from the centre.
    pilecap::disposizione_pali(s, "5", 1.0, noGrids());
    EXPECT_NEAR(s.pali.x[2], 0.7071067811865475, 1e-15);
    EXPECT_NEAR(s.pali.y[2], 0.7071067811865475, 1e-15);
}

// The list is compared as a whole, so its order counts.
TEST(Layouts, NamesAreTheEighteenOfTheLayoutBox)
{
    const std::vector<std::string> expected = {"2",  "3",  "4",  "5",  "6",    "6esag",
                                               "6esa_mod", "7", "7_mod", "8", "8bis", "9",
                                               "10", "11", "12", "15", "16",   "custom"};
    EXPECT_EQ(pilecap::nomi_layout(), expected);
    for (const auto &name : expected)
        EXPECT_TRUE(pilecap::layout_noto(name)) << name;
    // Names must match exactly: case, blanks and the empty text are all refused.
    for (const char *name : {"13", "Custom", "2 ", " 2", "", "6ESAG"})
        EXPECT_FALSE(pilecap::layout_noto(name)) << '"' << name << '"';
}

// The two tables of the custom layout, as the DXF import leaves them.
struct Grids {
    // Sparse cells keyed by (column, row). A cell never written reads as an empty text.
    std::map<std::pair<int, int>, std::string> piles;    // (col, row) -> text
    std::map<std::pair<int, int>, std::string> vertices;
    // One past the highest row written, taken as the table's row count.
    int pileRows = 0;
    int vertexRows = 0;

    static std::string cell(const std::map<std::pair<int, int>, std::string> &m, int rows,
                            int col, int row)
    {
        // A row at or past the count, or a column past 3, raises GridError. With vertex rows 1 to
        // 4 the count is 5, so a vertex count of "5" asks for row 5 and fails.
        if (row >= rows || col > 3)
            throw platform::GridError("Index Out of range Cell[Col=" + std::to_string(col) +
                                      " Row=" + std::to_string(row) + "]");
        auto it = m.find({col, row});
        return it == m.end() ? std::string() : it->second;
    }

    void pile(int row, const std::string &x, const std::string &y, const std::string &d)
    {
        piles[{1, row}] = x;
        piles[{2, row}] = y;
        piles[{3, row}] = d;
        // The `max` keeps the count right when a row is written again, as the bad-cell test does
        // with row 2.
        pileRows = std::max(pileRows, row + 1);
    }
    void vertex(int row, const std::string &x, const std::string &y)
    {
        vertices[{1, row}] = x;
        vertices[{2, row}] = y;
        vertexRows = std::max(vertexRows, row + 1);
    }
    CustomGrids grids(const std::string &pileCount, const std::string &vertexCount) const
    {
        // The lambdas capture `this`, so the Grids must outlive the CustomGrids returned. The
        // counts stay texts so that "tre", "-2" or "4.5" reach the layouts' own conversion.
        return {pileCount, [this](int c, int r) { return cell(piles, pileRows, c, r); },
                vertexCount, [this](int c, int r) { return cell(vertices, vertexRows, c, r); }};
    }
};

// A 3 m by 2 m cap, offset from the column, on three piles.
Grids customCap(bool clockwise)
{
    Grids g;
    if (clockwise) {
        g.vertex(1, "3", "-0.5");
        g.vertex(2, "0", "-0.5");
        g.vertex(3, "0", "1.5");
        g.vertex(4, "3", "1.5");
    } else {
        // The same rectangle as the clockwise case, starting at the same vertex, but drawn the
        // other way round.
        g.vertex(1, "3", "-0.5");
        g.vertex(2, "3", "1.5");
        g.vertex(3, "0", "1.5");
        g.vertex(4, "0", "-0.5");
    }
    // Columns 1 to 3 hold x, y and the diameter.
    g.pile(1, "0.5", "0", "0.4");
    g.pile(2, "2.5", "0", "0.5");
    g.pile(3, "1.5", "1", "0.6");
    return g;
}

TEST(Layouts, CustomLayoutReadsBothTables)
{
    const Grids g = customCap(true);
    DesignState s;
    // S = 99, D = 9 and c = 9 are far from the table values, yet the results equal the tables. The
    // custom layout therefore takes its piles and vertices from the cells alone.
    pilecap::disposizione_pali(s, "custom", 99.0, g.grids("3", "4"));
    pilecap::contorno_suola_pali(s, "custom", 99.0, 9.0, 9.0, g.grids("3", "4"));

    ASSERT_EQ(s.pali.n, 3);
    ASSERT_EQ(s.pali.x.size(), 4u);
    // Element 0 is 0 in x, y and diam alike.
    const double px[] = {0, 0.5, 2.5, 1.5}, py[] = {0, 0, 0, 1}, pd[] = {0, 0.4, 0.5, 0.6};
    for (std::size_t i = 0; i <= 3; ++i) {
        EXPECT_EQ(s.pali.x[i], px[i]);
        EXPECT_EQ(s.pali.y[i], py[i]);
        EXPECT_EQ(s.pali.diam[i], pd[i]);
    }

    // n counts the distinct vertices; the fifth repeats row 1.
    ASSERT_EQ(s.suola.n, 4);
    // Six entries: element 0, the four distinct vertices and the repeat. Unlike the built-ins,
    // whose n includes the repeat ("4" gives 5), custom n is 4.
    ASSERT_EQ(s.suola.x.size(), 6u);
    const double vx[] = {0, 3, 0, 0, 3, 3}, vy[] = {0, -0.5, -0.5, 1.5, 1.5, -0.5};
    for (std::size_t i = 0; i <= 5; ++i) {
        EXPECT_EQ(s.suola.x[i], vx[i]) << i;
        EXPECT_EQ(s.suola.y[i], vy[i]) << i;
    }

    // A built-in layout afterwards leaves the custom diameters alone.
    pilecap::disposizione_pali(s, "2", 1.0, noGrids());
    EXPECT_EQ(s.pali.n, 2);
    // x and y shrink to n + 1 = 3 entries, while diam keeps its four.
    EXPECT_EQ(s.pali.x.size(), 3u);
    ASSERT_EQ(s.pali.diam.size(), 4u);
    EXPECT_EQ(s.pali.diam[3], 0.6);
}

// Drawn either way round, the outline is stored clockwise from row 1, so its
// area is +6 m² (3 × 2) both times.
TEST(Layouts, CounterClockwiseCustomOutlineIsStoredClockwise)
{
    DesignState cw, ccw;
    const Grids a = customCap(true), b = customCap(false);
    pilecap::contorno_suola_pali(cw, "custom", 1, 0.3, 0.2, a.grids("3", "4"));
    pilecap::contorno_suola_pali(ccw, "custom", 1, 0.3, 0.2, b.grids("3", "4"));
    EXPECT_EQ(ccw.suola.n, 4);
    // The counter-clockwise rows are stored as the clockwise ones: row 1 stays first and the
    // remaining rows are reversed.
    EXPECT_EQ(ccw.suola.x, cw.suola.x);
    EXPECT_EQ(ccw.suola.y, cw.suola.y);
    for (DesignState *s : {&cw, &ccw}) {
        double A, Sx, Sy, Ix, Iy, Ixy;
        proprieta_poligono(s->suola.x, s->suola.y, A, Sx, Sy, Ix, Iy, Ixy);
        EXPECT_DOUBLE_EQ(A, 6.0);
    }
}

// What stops the layout: each case names the routine, the layout, the counts
// and the error kind. Nothing of the earlier layout may change on a refusal
// that comes before the tables are read.
TEST(Layouts, RefusedLayoutsAndCounts)
{
    // Which exception type the call must raise.
    enum Kind { Invalid, Conversion, Grid };
    struct Row {
        const char *what;
        bool piles; // disposizione_pali, else contorno_suola_pali
        std::string layout, pileCount, vertexCount;
        Kind kind;
        // True where the refusal comes before any cell is read, so the earlier "4" layout must
        // survive whole.
        bool untouched;
    };
    // A count of "0" converts and is then refused, whereas "-2" already fails conversion. "more
    // piles than rows" asks for row 4 of a three-row table, after the earlier rows were read, so
    // the state is not checked there.
    const Row rows[] = {
        {"unknown name", true, "13", "3", "4", Invalid, true},
        {"wrong case", true, "Custom", "3", "4", Invalid, true},
        {"trailing blank", false, "2 ", "3", "4", Invalid, true},
        {"empty name", false, "", "3", "4", Invalid, true},
        {"no piles", true, "custom", "0", "4", Invalid, true},
        {"negative piles", true, "custom", "-2", "4", Conversion, true},
        {"pile count not a number", true, "custom", "tre", "4", Conversion, true},
        {"two vertices", false, "custom", "3", "2", Invalid, true},
        {"vertex count not whole", false, "custom", "3", "4.5", Conversion, true},
        {"more piles than rows", true, "custom", "4", "4", Grid, false},
        {"more vertices than rows", false, "custom", "3", "5", Grid, false},
    };
    const Grids g = customCap(true);
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        DesignState s;
        // Lays out "4" first, giving 4 piles and 5 stored vertices, so any change made by a
        // refused call would show.
        pilecap::disposizione_pali(s, "4", 1.0, noGrids());
        pilecap::contorno_suola_pali(s, "4", 1.0, 0.32, 0.25, noGrids());
        const auto px = s.pali.x, sx = s.suola.x;
        const CustomGrids grids = g.grids(row.pileCount, row.vertexCount);
        // Wrapped so that each EXPECT_THROW takes a single expression.
        auto call = [&] {
            if (row.piles)
                pilecap::disposizione_pali(s, row.layout, 1.0, grids);
            else
                pilecap::contorno_suola_pali(s, row.layout, 1.0, 0.32, 0.25, grids);
        };
        switch (row.kind) {
        case Invalid:
            EXPECT_THROW(call(), std::invalid_argument);
            break;
        case Conversion:
            EXPECT_THROW(call(), platform::ConversionError);
            break;
        case Grid:
            EXPECT_THROW(call(), platform::GridError);
            break;
        }
        if (row.untouched) {
            EXPECT_EQ(s.pali.n, 4);
            EXPECT_EQ(s.pali.x, px);
            EXPECT_EQ(s.suola.n, 5);
            EXPECT_EQ(s.suola.x, sx);
        }
    }
}

// A typed outline must enclose the slab, as a drawn one must: a bow-tie or
// vertices on one line would give the cap a weight of 0.
TEST(Layouts, CustomOutlineWithoutAnAreaIsRefused)
{
    struct Row {
        const char *what;
        std::vector<P> vertices;
        // An empty message means the outline must be accepted.
        const char *message; // empty: taken
    };
    const Row rows[] = {
        {"square", {{0, 0}, {0, 4}, {4, 4}, {4, 0}}, ""},
        {"bow-tie", {{0, 0}, {0, 4}, {4, 0}, {4, 4}},
         "Il contorno \"custom\" della suola non racchiude un'area: il lato tra i vertici 2 e 3 "
         "tocca o incrocia il lato tra i vertici 4 e 1"},
        {"on one line", {{0, 0}, {1, 1}, {2, 2}, {3, 3}},
         "Il contorno \"custom\" della suola ha area nulla: i suoi vertici stanno su una retta"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        Grids g = customCap(true);
        // Rows 1 to 4 of the clockwise cap are overwritten. formatGeneral with '.' writes texts
        // that read back as numbers.
        for (std::size_t i = 0; i < row.vertices.size(); ++i)
            g.vertex(int(i) + 1, platform::formatGeneral(row.vertices[i].x, '.'),
                     platform::formatGeneral(row.vertices[i].y, '.'));
        DesignState s;
        // The vertex count equals the number of rows written, so no cell from customCap is read.
        const CustomGrids grids = g.grids("3", std::to_string(row.vertices.size()));
        // Tests the first character for an empty message.
        if (!*row.message) {
            EXPECT_NO_THROW(pilecap::contorno_suola_pali(s, "custom", 1.0, 0.32, 0.25, grids));
            continue;
        }
        try {
            pilecap::contorno_suola_pali(s, "custom", 1.0, 0.32, 0.25, grids);
            ADD_FAILURE() << "taken";
        } catch (const std::invalid_argument &e) {
            EXPECT_STREQ(e.what(), row.message);
        }
    }
}

// The message quotes the refused name exactly as passed.
TEST(Layouts, UnknownNameMessageIsItalianAndNamesTheText)
{
    DesignState s;
    try {
        pilecap::disposizione_pali(s, "13", 1.0, noGrids());
        FAIL() << "no error";
    } catch (const std::invalid_argument &e) {
        EXPECT_STREQ(e.what(), "Disposizione dei pali sconosciuta: \"13\"");
    }
}

// A cell that is not a number stops the reading at that row.
TEST(Layouts, BadCustomCellRaisesTheConversionError)
{
    Grids g = customCap(true);
    // The comma decimal "2,5" is not a number, and the error quotes the cell as typed.
    g.pile(2, "2,5", "0", "0.5");
    DesignState s;
    try {
        pilecap::disposizione_pali(s, "custom", 1.0, g.grids("3", "4"));
        FAIL() << "no error";
    } catch (const platform::ConversionError &e) {
        EXPECT_STREQ(e.what(), "\"2,5\" is an invalid float");
    }
}

} // namespace
