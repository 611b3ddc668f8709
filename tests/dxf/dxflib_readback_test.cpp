// Every drawing we write, read back by an independent DXF library (dxflib):
// it must find the entity layers, the outlines' vertices and the piles with
// their radii, exactly as the design state held them.
#include "dxf/dxf_drawings.h"

#include <dl_creationadapter.h>
#include <dl_dxf.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// The layer and colour come from dxflib's attributes when the POLYLINE starts; the vertices follow
// it.
struct Polyline {
    std::string layer;
    int colour = 0;
    std::vector<std::pair<double, double>> vertices;
};

struct Circle {
    std::string layer;
    int colour = 0;
    double x = 0, y = 0, r = 0;
};

// dxflib calls these overrides while parsing. It reports each POLYLINE before its VERTEXes, so
// each vertex is added to the last polyline.
class Collector : public DL_CreationAdapter {
public:
    std::vector<std::string> tableLayers;
    std::vector<Polyline> polylines;
    std::vector<Circle> circles;
    std::string acadver;

    // Only layers declared in the LAYER table are listed here, not the layers the entities use.
    void addLayer(const DL_LayerData &d) override { tableLayers.push_back(d.name); }
    void addPolyline(const DL_PolylineData &) override
    {
        polylines.push_back({getAttributes().getLayer(), getAttributes().getColor(), {}});
    }
    void addVertex(const DL_VertexData &d) override
    {
        // A vertex with no polyline before it fails the test instead of indexing an empty vector.
        ASSERT_FALSE(polylines.empty());
        polylines.back().vertices.emplace_back(d.x, d.y);
    }
    void addCircle(const DL_CircleData &d) override
    {
        circles.push_back({getAttributes().getLayer(), getAttributes().getColor(), d.cx, d.cy,
                           d.radius});
    }
    // Only $ACADVER is kept, to confirm the header's version.
    void setVariableString(const std::string &name, const std::string &value, int) override
    {
        if (name == "$ACADVER")
            acadver = value;
    }
};

Collector readBack(const std::string &drawing)
{
    Collector c;
    std::stringstream in(drawing);
    DL_Dxf dxf;
    // The collector is returned even when parsing fails, so the later checks report what was read.
    EXPECT_TRUE(dxf.in(in, &c));
    return c;
}

using Points = std::vector<std::pair<double, double>>;

TEST(DxflibReadsOurDrawings, PileCapOfAFixedLayout)
{
    // A six-sided cap stored with its closing repeat, three piles of D 0.6.
    const suola_dati suola{{0, 1.2, 1.2, 0, -1.2, -1.2, 0, 1.2},
                           {0, -0.7, 0.7, 1.4, 0.7, -0.7, -1.4, -0.7},
                           7};
    // The piles have no diameters, so each circle's radius comes from fi: 0.6 / 2 = 0.3.
    const pali_dati pali{{0, 0.6, -0.6, 0}, {0, -0.35, -0.35, 0.7}, {}, 3};
    std::ostringstream out;
    dxf::disegno_plinto_pali(out, suola, pali, false, 0.6);
    const Collector c = readBack(out.str());

    EXPECT_EQ(c.acadver, "AC1009");
    // The table declares only layer "0", though the entities stand on P1 and PALO.
    EXPECT_EQ(c.tableLayers, std::vector<std::string>{"0"});
    ASSERT_EQ(c.polylines.size(), 1u);
    EXPECT_EQ(c.polylines[0].layer, "P1");
    EXPECT_EQ(c.polylines[0].colour, 1);
    // The count of 7 includes the closing repeat, which is not written, so six vertices come back.
    EXPECT_EQ(c.polylines[0].vertices,
              (Points{{1.2, -0.7}, {1.2, 0.7}, {0, 1.4}, {-1.2, 0.7}, {-1.2, -0.7}, {0, -1.4}}));
    ASSERT_EQ(c.circles.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const Circle &k = c.circles[std::size_t(i)];
        EXPECT_EQ(k.layer, "PALO");
        EXPECT_EQ(k.colour, 2);
        // Exact equality holds because the 17 written digits bring every double back unchanged.
        EXPECT_EQ(k.x, pali.x[std::size_t(i + 1)]);
        EXPECT_EQ(k.y, pali.y[std::size_t(i + 1)]);
        EXPECT_EQ(k.r, 0.3);
    }
}

TEST(DxflibReadsOurDrawings, PileCapOfTheCustomLayout)
{
    // Awkward values on purpose: 17 digits must carry every bit.
    const double third = 1.0 / 3.0;
    const suola_dati suola{{0, -1, -third, 2.5e-7, -1}, {0, -1, 1e3, -0.1, -1}, 3};
    const pali_dati pali{{0, -0.1}, {0, 0.2}, {0, 0.123456789012345678}, 1};
    std::ostringstream out;
    // In the custom layout the pile's own diameter gives the radius, so fi = 0 has no effect.
    dxf::disegno_plinto_pali(out, suola, pali, true, 0);
    const Collector c = readBack(out.str());

    ASSERT_EQ(c.polylines.size(), 1u);
    EXPECT_EQ(c.polylines[0].vertices, (Points{{-1, -1}, {-third, 1e3}, {2.5e-7, -0.1}}));
    ASSERT_EQ(c.circles.size(), 1u);
    EXPECT_EQ(c.circles[0].colour, 3);
    // Halving is exact in binary, so the radius read back equals half the diameter bit for bit.
    EXPECT_EQ(c.circles[0].r, 0.123456789012345678 * 0.5);
}

TEST(DxflibReadsOurDrawings, ShallowFootingWithColumnTwo)
{
    const suola_dati suola{{0, 1.5, -1.5, -1.5, 1.5, 1.5}, {0, -1, -1, 1, 1, -1}, 2};
    const pilastro_dati p1{{0, 0.3, 0.3, -0.3, -0.3, 0.3}, {0, -0.2, 0.2, 0.2, -0.2, -0.2}};
    const pilastro_dati p2{{0, 1, 1, 0.8, 0.8, 1}, {0, 0.5, 0.7, 0.7, 0.5, 0.5}};
    for (const pilastro_dati *second : {static_cast<const pilastro_dati *>(nullptr), &p2}) {
        std::ostringstream out;
        dxf::disegno_plinto_superficiale(out, suola, p1, second);
        const Collector c = readBack(out.str());
        ASSERT_EQ(c.polylines.size(), second ? 3u : 2u);
        EXPECT_TRUE(c.circles.empty());
        // The polylines come back in drawing order: the footing in colour 7, then the first column
        // in 2 and the second in 3.
        const std::vector<std::pair<const pilastro_dati *, int>> expected = {
            {nullptr, 7}, {&p1, 2}, {&p2, 3}};
        for (std::size_t k = 0; k < c.polylines.size(); ++k) {
            const std::vector<double> &x = k == 0 ? suola.x : expected[k].first->x;
            const std::vector<double> &y = k == 0 ? suola.y : expected[k].first->y;
            EXPECT_EQ(c.polylines[k].layer, "P1");
            EXPECT_EQ(c.polylines[k].colour, expected[k].second);
            // Shallow outlines come back with five vertices, the first repeated last, unlike the
            // pile cap's outline.
            EXPECT_EQ(c.polylines[k].vertices,
                      (Points{{x[1], y[1]}, {x[2], y[2]}, {x[3], y[3]}, {x[4], y[4]}, {x[1], y[1]}}));
        }
    }
}

} // namespace
