// The DXF line scanner: which polylines, vertices and circles it keeps from a
// drawing, and where it stops. Each case is a small drawing described by what
// the scanner keeps, "[layer x,y; ...]" per polyline and "(x,y r)" per pile.
#include "dxf/read_dxf.h"
#include "dxflib_cap.h"

#include "platform/core/numbers.h"

#include <dl_dxf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using Lines = std::vector<std::string>;

std::string join(const Lines &lines, const std::string &eol = "\n")
{
    std::string out;
    for (const std::string &l : lines)
        out += l + eol;
    return out;
}

Lines operator+(Lines a, const Lines &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Lines vertex(const std::string &layer, const std::string &x, const std::string &y)
{
    return {"  0", "VERTEX", "  8", layer, " 10", x, " 20", y, " 30", "0.0"};
}

Lines polyline(const std::string &layer, const Lines &vertices)
{
    return Lines{"  0", "POLYLINE", "  8", layer, " 66", "1", " 10", "0.0", " 20", "0.0", " 30",
                 "0.0"} +
           vertices + Lines{"  0", "SEQEND"};
}

Lines circle(const std::string &layer, const std::string &x, const std::string &y,
             const std::string &r)
{
    return {"  0", "CIRCLE", "  8", layer, " 10", x, " 20", y, " 30", "0.0", " 40", r};
}

const Lines square = polyline("P1", vertex("P1", "0", "0") + vertex("P1", "0", "2") +
                                        vertex("P1", "2", "2") + vertex("P1", "2", "0"));
const Lines twoPiles = circle("PALO", "0.5", "1", "0.3") + circle("PALO", "1.5", "1", "0.3");
const Lines header = {"  0", "SECTION", "  2", "ENTITIES"};
const Lines footer = {"  0", "ENDSEC", "  0", "EOF"};

std::string n(double v)
{
    return platform::formatGeneral(v, '.');
}

std::string describe(const TReadDXF &r)
{
    std::string out;
    for (const TPoligonoSingolo &p : r.poligoni) {
        out += "[";
        for (std::size_t k = 0; k < p.size(); ++k)
            out += (k ? "; " : "") + p[k].layer + " " + n(p[k].x) + "," + n(p[k].y);
        out += "]";
    }
    for (const TVertex &c : r.cerchi_pali)
        out += "(" + n(c.x) + "," + n(c.y) + " " + n(c.raggio) + ")";
    return out;
}

struct Case {
    const char *name;
    std::string text;
    bool complete; // read to the end
    std::string kept;
};

void PrintTo(const Case &c, std::ostream *os)
{
    *os << c.name;
}

class Scanner : public ::testing::TestWithParam<Case> {};

TEST_P(Scanner, KeepsWhatTheRulesSay)
{
    const Case &c = GetParam();
    TReadDXF r;
    EXPECT_EQ(r.leggi_testo(c.text), c.complete);
    EXPECT_EQ(describe(r), c.kept);
}

const std::string squareAndPiles = "[P1 0,0; P1 0,2; P1 2,2; P1 2,0](0.5,1 0.3)(1.5,1 0.3)";

INSTANTIATE_TEST_SUITE_P(
    Rules, Scanner,
    ::testing::Values(
        Case{"SquareAndTwoPiles", join(header + square + twoPiles + footer), true, squareAndPiles},
        Case{"CrLfLineEnds", join(header + square + twoPiles + footer, "\r\n"), true,
             squareAndPiles},
        Case{"CrLineEnds", join(header + square + twoPiles + footer, "\r"), true, squareAndPiles},
        Case{"LastLineWithoutEnd",
             join({"0", "CIRCLE", "8", "PALO", "10", "1", "20", "2", "40"}) + "0.25", true,
             "(1,2 0.25)"},
        Case{"BlanksAndControlCharactersTrimmed",
             join({" \t 0", "\tPOLYLINE \x01", "  0", " VERTEX\t", "8", " P1 ", "10\t",
                   "  1.5\x0b", " 20", "-2.5", "30", "0", "0", "SEQEND"}),
             true, "[P1 1.5,-2.5]"},
        Case{"LowerCaseKeywordsAndLayers",
             join({"0", "polyline", "0", "vertex", "8", "p1", "10", "1", "20", "2", "30", "0",
                   "0", "seqend", "0", "circle", "8", "Palo", "10", "3", "20", "4", "40",
                   "0.5"}),
             true, "[p1 1,2](3,4 0.5)"},
        Case{"LaterVertexOnAnotherLayerStaysAsZero",
             join(polyline("P1", vertex("P1", "1", "1") + vertex("ALTRO", "5", "5") +
                                     vertex("P1", "3", "1"))),
             true, "[P1 1,1;  0,0; P1 3,1]"},
        Case{"FirstVertexOnAnotherLayerIsKeptAsGiven",
             join(polyline("P1", vertex("ALTRO", "5", "5") + vertex("P1", "3", "1"))), true,
             "[ 0,0; P1 3,1]"},
        // Judged whole: its layer is not P1, wherever the layer line stands.
        Case{"VertexWithItsLayerLastOnAnotherLayerKeepsNoCoordinates",
             join({"0", "POLYLINE", "0", "VERTEX", "10", "7", "20", "8", "8", "MURO", "30", "0",
                   "0", "SEQEND"}),
             true, "[ 0,0]"},
        Case{"SeveralPolylinesAndCirclesOnOtherLayers",
             join(header + polyline("QUOTE", vertex("QUOTE", "-3", "-3") + vertex("QUOTE", "3", "3")) +
                  circle("ASSI", "0", "0", "9") + square + circle("PALO", "0.5", "1", "0.3") +
                  circle("TESTO", "4", "4", "1") + polyline("P1", vertex("P1", "9", "9")) +
                  circle("PALO", "1.5", "1", "0.3") + footer),
             true,
             "[ 0,0;  0,0][P1 0,0; P1 0,2; P1 2,2; P1 2,0][P1 9,9](0.5,1 0.3)(1.5,1 0.3)"},
        Case{"CircleInsideAPolylineIsIgnored",
             join(polyline("P1", vertex("P1", "1", "1") + circle("PALO", "5", "5", "1") +
                                     vertex("P1", "2", "2"))),
             true, "[P1 1,1; P1 2,2]"},
        Case{"LwpolylineLineAndArcAreIgnored",
             join({"0", "LWPOLYLINE", "8", "P1", "90", "2", "10", "0", "20", "0", "10", "1",
                   "20", "1", "0", "LINE", "8", "PALO", "10", "0", "20", "0", "11", "1", "21",
                   "1", "0", "ARC", "8", "PALO", "10", "0", "20", "0", "40", "1", "50", "0",
                   "51", "90"}),
             true, ""},
        Case{"BulgeAndClosedFlagAreNotRead",
             join({"0", "POLYLINE", "8", "P1", "70", "1", "0", "VERTEX", "8", "P1", "42", "1.0",
                   "10", "1", "20", "0", "30", "0", "0", "VERTEX", "8", "P1", "10", "0", "20",
                   "1", "30", "0", "0", "SEQEND"}),
             true, "[P1 1,0; P1 0,1]"},
        // An entity's group codes count in any order.
        Case{"ValuesBeforeACircleLayerAreKept",
             join({"0", "CIRCLE", "10", "7", "8", "PALO", "20", "2", "40", "0.5"}), true,
             "(7,2 0.5)"},
        Case{"RadiusBeforeTheCentre",
             join({"0", "CIRCLE", "8", "PALO", "40", "0.5", "10", "1", "20", "2", "30", "0"}),
             true, "(1,2 0.5)"},
        Case{"VertexZBeforeXAndY",
             join(polyline("P1", Lines{"  0", "VERTEX", "  8", "P1", " 30", "0", " 10", "1",
                                       " 20", "2"})),
             true, "[P1 1,2]"},
        Case{"VertexLayerLast",
             join(polyline("P1", Lines{"  0", "VERTEX", " 10", "1", " 20", "2", " 30", "0",
                                       "  8", "P1"})),
             true, "[P1 1,2]"},
        // Of a repeated group code the last value counts, as in dxflib.
        Case{"RepeatedGroupCodeTakesTheLast",
             join({"0", "CIRCLE", "10", "1", "8", "TESTO", "40", "1", "8", "PALO", "10", "5",
                   "20", "6", "40", "0.5"}),
             true, "(5,6 0.5)"},
        Case{"GroupCodeNotAnIntegerIgnoresItsValue",
             join({"0", "CIRCLE", "8", "PALO", "1O", "5", "20", "2", "40", "0.5"}), true,
             "(0,2 0.5)"},
        Case{"DecimalCommaStopsKeepingWhatCameBefore",
             join(header + square + circle("PALO", "0.5", "1", "0.3") +
                  circle("PALO", "1,5", "1", "0.3") + circle("PALO", "3", "3", "1")),
             false, "[P1 0,0; P1 0,2; P1 2,2; P1 2,0](0.5,1 0.3)"},
        Case{"NotANumberInAVertexStopsThere",
             join(polyline("P1", vertex("P1", "1", "1") + vertex("P1", "2", "abc") +
                                     vertex("P1", "3", "3"))),
             false, "[P1 1,1]"},
        // Keywords count only as the value of group code 0: a layer, a text
        // or a block name that reads so is only a name.
        Case{"LineOnALayerNamedPolylineBetweenCircles",
             join(header + twoPiles +
                  Lines{"  0", "LINE", "  8", "Polyline", " 10", "0", " 20", "0", " 11", "1",
                        " 21", "1"} +
                  circle("PALO", "2.5", "1", "0.3") + circle("PALO", "3.5", "1", "0.3") + footer),
             true, "(0.5,1 0.3)(1.5,1 0.3)(2.5,1 0.3)(3.5,1 0.3)"},
        Case{"TextReadingPolylineBeforeTheCircles",
             join(header + Lines{"  0", "TEXT", "  8", "NOTE", " 10", "0", " 20", "0", " 40",
                                 "0.2", "  1", "polyline"} +
                  twoPiles + footer),
             true, "(0.5,1 0.3)(1.5,1 0.3)"},
        Case{"InsertOfABlockNamedCircle",
             join(Lines{"  0", "INSERT", "  2", "Circle", "  8", "PALO", " 10", "5", " 20", "5",
                        " 41", "1"} +
                  twoPiles),
             true, "(0.5,1 0.3)(1.5,1 0.3)"},
        Case{"PolylineOnALayerNamedVertex",
             join(polyline("Vertex", vertex("P1", "0", "0") + vertex("P1", "0", "2") +
                                         vertex("P1", "2", "2") + vertex("P1", "2", "0"))),
             true, "[P1 0,0; P1 0,2; P1 2,2; P1 2,0]"},
        Case{"VertexNamedSeqendStaysInThePolyline",
             join(polyline("P1", vertex("P1", "1", "1") +
                                     Lines{"  0", "VERTEX", "  8", "P1", "  1", "seqend", " 10",
                                           "2", " 20", "2", " 30", "0"} +
                                     vertex("P1", "3", "1"))),
             true, "[P1 1,1; P1 2,2; P1 3,1]"},
        // The next group code 0 ends a circle: a text's height is no radius.
        Case{"ValuesOfTheNextEntityAreNotTheCircles",
             join({"0", "CIRCLE", "8", "PALO", "10", "1", "20", "2", "0", "TEXT", "40", "0.25"}),
             true, "(1,2 0)"},
        Case{"ExponentFormsAsWeWriteThem",
             join(polyline("P1", vertex("P1", " 1.5000000000000000E+000",
                                        "-7.5000000000000000E-001"))),
             true, "[P1 1.5,-0.75]"}),
    [](const ::testing::TestParamInfo<Case> &info) { return std::string(info.param.name); });

// Where the drawing shows an entity: a mirror command writes the extrusion
// (0, 0, -1) and keeps its own coordinates, so x changes sign; any other
// direction leaves the entity out of the plan, which the import refuses.
// Polyline headers are listed as "line:flags" with "!" when out of the plan;
// a circle out of the plan ends in "!".
std::string headers(const TReadDXF &r)
{
    std::string out;
    for (const TPolilinea &p : r.polilinee)
        out += (out.empty() ? "" : " ") + std::to_string(p.riga) + ":" + std::to_string(p.flag) +
               (verso_estrusione(p.estrusione) == 0 ? "!" : "");
    return out;
}

std::string circlesOutOfPlan(const TReadDXF &r)
{
    std::string out;
    for (const TVertex &c : r.cerchi_pali)
        out += verso_estrusione(c.estrusione) == 0 ? "!" : ".";
    return out;
}

Lines extruded(Lines entity, const std::string &x, const std::string &y, const std::string &z)
{
    return entity + Lines{"210", x, "220", y, "230", z};
}

Lines polylineWith(const Lines &headerCodes, const Lines &vertices)
{
    return Lines{"  0", "POLYLINE", "  8", "P1", " 66", "1"} + headerCodes + vertices +
           Lines{"  0", "SEQEND"};
}

Lines flaggedVertex(const std::string &x, const std::string &y, const std::string &flags)
{
    return Lines{"  0", "VERTEX", "  8", "P1", " 10", x, " 20", y, " 30", "0", " 70", flags};
}

TEST(ScannerPlan, MirroredAndFlaggedEntities)
{
    const Lines mirrored = {"210", "0", "220", "0", "230", "-1"};
    const Lines threeVertices = vertex("P1", "1", "0") + vertex("P1", "1", "2") +
                                vertex("P1", "3", "2");
    struct Case {
        const char *name;
        std::string text;
        std::string kept;
        std::string headers;
        std::string outOfPlan; // per pile
    };
    const std::vector<Case> cases = {
        {"mirrored circle", join(extruded(circle("PALO", "-1", "1", "0.3"), "0", "0", "-1")),
         "(1,1 0.3)", "", "."},
        {"mirrored circle written as reals",
         join(extruded(circle("PALO", "-1", "1", "0.3"), "0.0", "-0.0", "-1.0")), "(1,1 0.3)",
         "", "."},
        {"round-off in the direction",
         join(extruded(circle("PALO", "-1", "1", "0.3"), "1e-17", "-2e-16", "-1")), "(1,1 0.3)",
         "", "."},
        {"a direction of any length",
         join(extruded(circle("PALO", "-1", "1", "0.3"), "0", "0", "-2")), "(1,1 0.3)", "", "."},
        {"up is the plan", join(extruded(circle("PALO", "-1", "1", "0.3"), "0", "0", "1")),
         "(-1,1 0.3)", "", "."},
        {"circle on the mirror of a pile at 0",
         join(extruded(circle("PALO", "0", "1", "0.3"), "0", "0", "-1")), "(0,1 0.3)", "", "."},
        {"circle standing up", join(extruded(circle("PALO", "-1", "1", "0.3"), "1", "0", "0")),
         "(-1,1 0.3)", "", "!"},
        {"circle tilted", join(extruded(circle("PALO", "-1", "1", "0.3"), "0", "0.001", "-1")),
         "(-1,1 0.3)", "", "!"},
        {"no direction at all", join(extruded(circle("PALO", "-1", "1", "0.3"), "0", "0", "0")),
         "(-1,1 0.3)", "", "!"},
        {"direction before the layer",
         join({"0", "CIRCLE", "230", "-1", "8", "PALO", "10", "-1", "20", "1", "40", "0.3"}),
         "(1,1 0.3)", "", "."},
        {"mirrored polyline", join(polylineWith(mirrored, threeVertices)),
         "[P1 -1,0; P1 -1,2; P1 -3,2]", "2:0", ""},
        {"polyline standing up",
         join(polylineWith({"210", "0", "220", "1", "230", "0"}, threeVertices)),
         "[P1 1,0; P1 1,2; P1 3,2]", "2:0!", ""},
        // A 3D polyline's vertices are world coordinates: no direction applies.
        {"3D polyline", join(polylineWith(Lines{" 70", "8"} + mirrored, threeVertices)),
         "[P1 1,0; P1 1,2; P1 3,2]", "2:8", ""},
        {"polyface mesh",
         join(polylineWith({" 70", "64", " 71", "4", " 72", "1"},
                           flaggedVertex("0", "0", "192") + flaggedVertex("0", "4", "192") +
                               flaggedVertex("4", "4", "192") + flaggedVertex("4", "0", "192") +
                               Lines{"  0", "VERTEX", "  8", "P1", " 10", "0", " 20", "0", " 30",
                                     "0", " 70", "128", " 71", "1", " 72", "2", " 73", "3",
                                     " 74", "4"})),
         "[P1 0,0; P1 0,4; P1 4,4; P1 4,0]", "2:64", ""},
        {"face record without the polyface flag",
         join(polylineWith({}, flaggedVertex("0", "0", "0") + flaggedVertex("0", "4", "0") +
                                   flaggedVertex("4", "4", "0") + flaggedVertex("0", "0", "128"))),
         "[P1 0,0; P1 0,4; P1 4,4]", "2:0", ""},
        {"polygon mesh", join(polylineWith({" 70", "16", " 71", "2", " 72", "2"},
                                           flaggedVertex("0", "0", "64") +
                                               flaggedVertex("0", "4", "64"))),
         "[P1 0,0; P1 0,4]", "2:16", ""},
        // Of a spline-fit polyline the points on the curve are the outline,
        // its frame's control points are not.
        {"spline fit",
         join(polylineWith({" 70", "4"}, flaggedVertex("9", "9", "16") +
                                             flaggedVertex("0", "0", "8") +
                                             flaggedVertex("9", "0", "16") +
                                             flaggedVertex("1", "2", "8") +
                                             flaggedVertex("3", "1", "8"))),
         "[P1 0,0; P1 1,2; P1 3,1]", "2:4", ""},
    };
    for (const Case &c : cases) {
        TReadDXF r;
        EXPECT_TRUE(r.leggi_testo(c.text)) << c.name;
        EXPECT_EQ(describe(r), c.kept) << c.name;
        EXPECT_EQ(headers(r), c.headers) << c.name;
        EXPECT_EQ(circlesOutOfPlan(r), c.outOfPlan) << c.name;
    }
}

// The direction is read as a number like the coordinates: a text stops there.
TEST(ScannerPlan, ADirectionThatIsNotANumberStops)
{
    TReadDXF r;
    EXPECT_FALSE(r.leggi_testo(join(extruded(circle("PALO", "-1", "1", "0.3"), "0", "0", "giù"))));
    EXPECT_EQ(r.interruzione.motivo, TReadDXF::Interruzione::Motivo::valore_non_numerico);
    EXPECT_EQ(r.interruzione.riga, 18);
    EXPECT_EQ(r.interruzione.testo, "giù");
}

// A vertex's bulge (group code 42) turns the side to the next vertex into an
// arc; the scanner keeps it as the plan shows it: turned the other way on a
// mirrored polyline, none on a 3D polyline, whose sides are straight.
// Listed per polyline as "[b b ...]".
std::string bulges(const TReadDXF &r)
{
    std::string out;
    for (const TPoligonoSingolo &p : r.poligoni) {
        out += "[";
        for (std::size_t k = 0; k < p.size(); ++k)
            out += (k ? " " : "") + n(p[k].bulge);
        out += "]";
    }
    return out;
}

TEST(ScannerPlan, BulgesAsThePlanShowsThem)
{
    const Lines arc = {" 42", "0.5"};
    struct Case {
        const char *name;
        std::string text;
        std::string bulges;
    };
    const std::vector<Case> cases = {
        {"after the coordinates, and none",
         join(polylineWith({}, vertex("P1", "0", "0") + arc + vertex("P1", "4", "0"))),
         "[0.5 0]"},
        {"before the coordinates, and repeated",
         join(polylineWith({}, Lines{"  0", "VERTEX", "  8", "P1", " 42", "1", " 10", "0", " 20",
                                     "0", " 42", "-1"} +
                                   vertex("P1", "4", "0"))),
         "[-1 0]"},
        {"mirrored", join(polylineWith({"230", "-1"}, vertex("P1", "0", "0") + arc)), "[-0.5]"},
        {"3D polyline", join(polylineWith({" 70", "8"}, vertex("P1", "0", "0") + arc)), "[0]"},
        {"on a vertex of another layer",
         join(polylineWith({}, vertex("P1", "0", "0") + vertex("MURO", "1", "0") + arc)),
         "[0 0]"},
    };
    for (const Case &c : cases) {
        TReadDXF r;
        EXPECT_TRUE(r.leggi_testo(c.text)) << c.name;
        EXPECT_EQ(bulges(r), c.bulges) << c.name;
    }
}

// A bulge is read as a number like the coordinates: a text stops there.
TEST(ScannerPlan, ABulgeThatIsNotANumberStops)
{
    TReadDXF r;
    EXPECT_FALSE(
        r.leggi_testo(join(polylineWith({}, vertex("P1", "0", "0") + Lines{" 42", "0,5"}))));
    EXPECT_EQ(r.interruzione.motivo, TReadDXF::Interruzione::Motivo::valore_non_numerico);
    EXPECT_EQ(r.interruzione.riga, 18);
    EXPECT_EQ(r.interruzione.testo, "0,5");
}

TEST(ScannerStop, TellsTheLineAndTheValue)
{
    TReadDXF r;
    ASSERT_FALSE(r.leggi_testo(join({"0", "CIRCLE", "8", "PALO", "10", "1,5"}, "\r\n")));
    EXPECT_EQ(r.interruzione.motivo, TReadDXF::Interruzione::Motivo::valore_non_numerico);
    EXPECT_EQ(r.interruzione.riga, 6);
    EXPECT_EQ(r.interruzione.testo, "1,5");
}

// An entity is judged when it ends: a bad value still names its own line,
// the first of them in the file; the values of an entity that is not ours are
// not read at all.
TEST(ScannerStop, NamesTheBadValueOfAnEntityReadWhole)
{
    TReadDXF r;
    ASSERT_FALSE(r.leggi_testo(join({"0", "CIRCLE", "40", "0.3", "10", "1,5", "20", "x", "8",
                                     "PALO", "0", "EOF"})));
    EXPECT_EQ(r.interruzione.riga, 6);
    EXPECT_EQ(r.interruzione.testo, "1,5");
    EXPECT_EQ(describe(r), "");

    ASSERT_FALSE(r.leggi_testo(join(polyline("P1", Lines{"  0", "VERTEX", " 70", "uno", " 10",
                                                         "1", "  8", "P1"}))));
    EXPECT_EQ(r.interruzione.riga, 16);
    EXPECT_EQ(r.interruzione.testo, "uno");

    EXPECT_TRUE(r.leggi_testo(join({"0", "CIRCLE", "10", "1,5", "8", "TESTO", "40", "?", "0",
                                    "VERTEX", "10", "?"})));
}

TEST(ScannerStop, ANumberIsReadWithPointWhateverTheSeparatorInForce)
{
    platform::setFormatSettings(',', '.');
    TReadDXF r;
    const bool read = r.leggi_testo(join(circle("PALO", "1.25", "-2", "0.3")));
    platform::setFormatSettings('.', ',');
    EXPECT_TRUE(read);
    EXPECT_EQ(describe(r), "(1.25,-2 0.3)");
}

TEST(ScannerFile, AMissingFileEmptiesTheListsAndAnswersFalse)
{
    TReadDXF r;
    ASSERT_TRUE(r.leggi_testo(join(square + twoPiles)));
    EXPECT_FALSE(r.leggi_dxf("/nonexistent/folder/disegno.dxf"));
    EXPECT_EQ(r.interruzione.motivo, TReadDXF::Interruzione::Motivo::file_non_aperto);
    EXPECT_EQ(describe(r), "");
}

// A read replaces polylines and piles; the second kind of circle is only added to.
TEST(ScannerFile, AReadReplacesPolylinesAndPilesButAddsStrands)
{
    TReadDXF r;
    ASSERT_TRUE(r.leggi_testo(join(square + twoPiles + circle("trefoli", "1", "1", "0.01"))));
    ASSERT_TRUE(r.leggi_testo(join(circle("PALO", "3", "3", "1") +
                                   circle("TREFOLI", "2", "2", "0.01"))));
    EXPECT_EQ(describe(r), "(3,3 1)");
    ASSERT_EQ(r.cerchi_trefoli.size(), 2u);
    EXPECT_EQ(r.cerchi_trefoli[0].layer, "trefoli");
    EXPECT_EQ(r.cerchi_trefoli[1].x, 2);
}

// What the import checks beyond the entities: where each vertex and circle
// starts, whether the file closes with EOF, the unit the header declares and
// an outline drawn as a lightweight polyline. Lines are counted from 1.
struct Facts {
    std::vector<int> vertexLines;
    std::vector<int> circleLines;
    int lastLine = 0;
    int eofLine = 0;
    std::string insunits;
    int insunitsLine = 0;
    int lwpolylineLine = 0;
    bool operator==(const Facts &) const = default;
};

void PrintTo(const Facts &f, std::ostream *os)
{
    *os << "vertices";
    for (int l : f.vertexLines)
        *os << " " << l;
    *os << ", circles";
    for (int l : f.circleLines)
        *os << " " << l;
    *os << ", last " << f.lastLine << ", EOF " << f.eofLine << ", $INSUNITS \"" << f.insunits
        << "\" at " << f.insunitsLine << ", LWPOLYLINE " << f.lwpolylineLine;
}

Facts factsOf(const TReadDXF &r)
{
    Facts f;
    for (const TPoligonoSingolo &p : r.poligoni)
        for (const TVertex &v : p)
            f.vertexLines.push_back(v.riga);
    for (const TVertex &c : r.cerchi_pali)
        f.circleLines.push_back(c.riga);
    f.lastLine = r.ultima_riga;
    f.eofLine = r.riga_eof;
    f.insunits = r.insunits;
    f.insunitsLine = r.riga_insunits;
    f.lwpolylineLine = r.riga_lwpolilinea;
    return f;
}

TEST(ScannerFacts, WhatTheImportChecks)
{
    const Lines units = {"  0", "SECTION", "  2", "HEADER", "  9", "$INSUNITS", " 70", "     4",
                         "  0", "ENDSEC"};
    const Lines lw = {"  0", "LWPOLYLINE", "  5", "2A", "  8", "p1", " 90", "2", " 10", "0"};
    struct Case {
        const char *name;
        std::string text;
        Facts facts;
    };
    // In header + square + twoPiles + footer the vertices start on lines 18,
    // 28, 38, 48, the circles on 60 and 72, and EOF is line 86.
    const std::vector<Case> cases = {
        {"whole drawing", join(header + square + twoPiles + footer),
         {{18, 28, 38, 48}, {60, 72}, 86, 86, "", 0, 0}},
        {"blank lines and a DOS end mark after EOF",
         join(header + twoPiles + footer, "\r\n") + "\r\n\r\n\x1a",
         {{}, {6, 18}, 32, 32, "", 0, 0}},
        // A drawing ends at its first EOF: nothing after it is read.
        {"EOF with more after it",
         join(twoPiles + footer + circle("PALO", "5", "5", "1") + Lines{"  0", "EOF", "x"}),
         {{}, {2, 14}, 28, 28, "", 0, 0}},
        {"EOF as a value inside the file", join(Lines{"  1", "EOF"} + twoPiles),
         {{}, {4, 16}, 26, 0, "", 0, 0}},
        {"no EOF", join(header + twoPiles), {{}, {6, 18}, 28, 0, "", 0, 0}},
        {"circle on another layer is not a pile",
         join(circle("ALTRO", "0", "0", "1") + circle("PALO", "0", "0", "1")),
         {{}, {14}, 24, 0, "", 0, 0}},
        {"unit in the header", join(units + twoPiles + footer),
         {{}, {12, 24}, 38, 38, "4", 8, 0}},
        {"$INSUNITS not after group code 9",
         join(Lines{"  1", "$INSUNITS", " 70", "4"} + footer), {{}, {}, 8, 8, "", 0, 0}},
        {"$INSUNITS with a blank value", join(Lines{"  9", "$INSUNITS", " 70", "  "} + footer),
         {{}, {}, 8, 8, "", 0, 0}},
        {"$INSUNITS without group code 70",
         join(Lines{"  9", "$INSUNITS", " 40", "4"} + footer), {{}, {}, 8, 8, "", 0, 0}},
        {"LWPOLYLINE on P1", join(header + lw + twoPiles + footer),
         {{}, {16, 28}, 42, 42, "", 0, 6}},
        {"only the first LWPOLYLINE on P1 is named", join(lw + lw), {{}, {}, 20, 0, "", 0, 2}},
        {"LWPOLYLINE on another layer",
         join(Lines{"  0", "LWPOLYLINE", "  8", "MURO", " 90", "2"}), {{}, {}, 6, 0, "", 0, 0}},
        {"layer of the entity after an LWPOLYLINE",
         join(Lines{"  0", "LWPOLYLINE", " 90", "2", "  0", "LINE", "  8", "P1"}),
         {{}, {}, 8, 0, "", 0, 0}},
    };
    for (const Case &c : cases) {
        TReadDXF r;
        EXPECT_TRUE(r.leggi_testo(c.text)) << c.name;
        EXPECT_EQ(factsOf(r), c.facts) << c.name;
    }
}

// Entities in a block definition or on a sheet are not the plan's: none
// enters the lists. Of each block the first entity of each kind that may be
// a pile or the outline where the block is placed is noted, and the blocks
// it places: "name@line PALO:CIRCLE 22 P1:VERTEX 34 0>PALO:CIRCLE 40
// 0>P1:POLYLINE 28 ->inner/layer@line", one block after another; then the
// inserts of model space after "|", what paper space holds after "carta" and
// the inserts of paper space after "carta ->".
std::string notedBlocks(const TReadDXF &r)
{
    using Tipo = TReadDXF::EntitaInBlocco::Tipo;
    const auto entity = [](const char *kind, const TReadDXF::EntitaInBlocco &e) -> std::string {
        if (e.riga == 0)
            return "";
        return std::string(" ") + kind + ":" +
               (e.tipo == Tipo::cerchio       ? "CIRCLE "
                : e.tipo == Tipo::polilinea   ? "POLYLINE "
                : e.tipo == Tipo::lwpolilinea ? "LWPOLYLINE "
                                              : "VERTEX ") +
               std::to_string(e.riga);
    };
    const auto inserts = [](const std::vector<TReadDXF::Inserimento> &list) {
        std::string out;
        for (const TReadDXF::Inserimento &i : list)
            out += " ->" + i.blocco + "/" + i.layer + "@" + std::to_string(i.riga);
        return out;
    };
    std::string out;
    for (const TReadDXF::Blocco &b : r.blocchi)
        out += (out.empty() ? "" : "; ") + b.nome + "@" + std::to_string(b.riga) +
               entity("PALO", b.palo) + entity("P1", b.contorno) +
               entity("0>PALO", b.palo_layer0) + entity("0>P1", b.contorno_layer0) +
               inserts(b.inserimenti);
    if (!r.inserimenti.empty())
        out += " |" + inserts(r.inserimenti);
    if (r.riga_palo_carta || r.riga_contorno_carta)
        out += " carta PALO " + std::to_string(r.riga_palo_carta) + " P1 " +
               std::to_string(r.riga_contorno_carta);
    if (!r.inserimenti_carta.empty())
        out += " carta" + inserts(r.inserimenti_carta);
    return out;
}

Lines block(const std::string &name, const Lines &entities)
{
    return Lines{"  0", "BLOCK", "  8", "0", "  2", name, " 70", "0", " 10", "0.0", " 20", "0.0",
                 " 30", "0.0", "  3", name} +
           entities + Lines{"  0", "ENDBLK", "  8", "0"};
}

Lines section(const std::string &name, const Lines &content)
{
    return Lines{"  0", "SECTION", "  2", name} + content + Lines{"  0", "ENDSEC"};
}

Lines insert(const std::string &name, const std::string &layer)
{
    return {"  0", "INSERT", "  8", layer, "  2", name, " 10", "1", " 20", "1", " 30", "0"};
}

// The entity with group code 67 = 1 (paper space) after its keyword.
Lines onSheet(Lines entity)
{
    entity.insert(entity.begin() + 2, {" 67", "1"});
    return entity;
}

TEST(ScannerBlocks, EntitiesOfABlockOrASheetAreNotThePlans)
{
    const Lines otherLayers = circle("0", "0", "0", "1") +
                              Lines{"  0", "LINE", "  8", "QUOTE", " 10", "0", " 20", "0", " 11",
                                    "1", " 21", "1"} +
                              polyline("MURO", vertex("MURO", "0", "0") + vertex("MURO", "1", "1"));
    const Lines entities = section("ENTITIES", square + twoPiles) + Lines{"  0", "EOF"};
    struct Case {
        const char *name;
        std::string text;
        std::string kept;
        std::string noted;
    };
    // The BLOCKS section starts on line 1, its first BLOCK keyword is on
    // line 6 and the block's first entity keyword on line 22.
    const std::vector<Case> cases = {
        {"pile in a block",
         join(section("BLOCKS", block("PALO_B", circle("PALO", "0", "0", "0.3"))) + entities),
         squareAndPiles, "PALO_B@6 PALO:CIRCLE 22"},
        {"outline in a block",
         join(section("BLOCKS", block("*U1", square)) + entities), squareAndPiles,
         "*U1@6 P1:POLYLINE 22"},
        // An LWPOLYLINE is no outline the import reads, but where a block
        // holding one is placed CAD shows it.
        {"outline as LWPOLYLINE in a block, on P1 and on layer 0",
         join(section("BLOCKS", block("L", Lines{"  0", "LWPOLYLINE", "  8", "0", " 90", "1",
                                                 " 10", "0", " 20", "0", "  0", "LWPOLYLINE",
                                                 "  8", "p1", " 90", "1", " 10", "0", " 20",
                                                 "0"})) +
              entities),
         squareAndPiles, "L@6 P1:LWPOLYLINE 32 0>P1:LWPOLYLINE 22"},
        {"outline vertex in a polyline on layer 0 in a block",
         join(section("BLOCKS", block("C", polyline("0", vertex("p1", "0", "0")))) + entities),
         squareAndPiles, "C@6 P1:VERTEX 34 0>P1:POLYLINE 22"},
        {"the first of each kind",
         join(section("BLOCKS", block("A", otherLayers) +
                                    block("B", circle("palo", "0", "0", "0.3") + square +
                                                   circle("PALO", "1", "1", "0.3"))) +
              entities),
         squareAndPiles, "A@6 0>PALO:CIRCLE 22; B@84 PALO:CIRCLE 100 P1:POLYLINE 112"},
        {"entities on other layers only",
         join(section("BLOCKS", block("*Model_Space", {}) +
                                    block("A", polyline("MURO", vertex("MURO", "0", "0")) +
                                                   circle("TREFOLI", "0", "0", "1"))) +
              entities),
         squareAndPiles, "*Model_Space@6; A@26"},
        // A block ends at its section's end even without ENDBLK.
        {"block without ENDBLK",
         join(section("BLOCKS", Lines{"  0", "BLOCK", "  2", "X"} + circle("0", "0", "0", "1")) +
              entities),
         squareAndPiles, "X@6 0>PALO:CIRCLE 10"},
        // Only a group code 0 starts a block.
        {"BLOCK as a name", join(Lines{"  0", "TEXT", "  8", "BLOCK", "  1", "BLOCK"} + entities),
         squareAndPiles, ""},
        // Inserts are noted where they stand, whatever their layer; a sheet's
        // apart.
        {"inserts of model space and of a block",
         join(section("BLOCKS", block("G", insert("P", "0") + insert("Q", "PALO"))) +
              section("ENTITIES", square + insert("G", "MURO") + onSheet(insert("G", "PALO")) +
                                      twoPiles + insert("g", "0")) +
              Lines{"  0", "EOF"}),
         squareAndPiles, "G@6 ->P/0@22 ->Q/PALO@34 | ->G/MURO@110 ->g/0@160 carta ->G/PALO@122"},
        // The blocks of layouts hold sheets, whose inserts are a sheet's; a
        // dimension's block holds its own lines and arrows: neither is noted.
        {"layouts and a dimension",
         join(section("BLOCKS", block("*Paper_Space", insert("CARTIGLIO", "PALO")) +
                                    block("*paper_space0", circle("PALO", "0", "0", "0.3")) +
                                    block("*D1", insert("_CLOSEDFILLED", "PALO") +
                                                     circle("PALO", "0", "0", "0.1"))) +
              entities),
         squareAndPiles, " carta PALO 54 P1 0 carta ->CARTIGLIO/PALO@22"},
        // A vertex stands where its polyline does.
        {"on a sheet",
         join(section("ENTITIES", square + onSheet(circle("PALO", "9", "9", "0.3")) + twoPiles +
                                      onSheet(polyline("P1", vertex("P1", "0", "0"))) +
                                      polyline("MURO", onSheet(vertex("P1", "7", "7"))) +
                                      Lines{"  0", "LWPOLYLINE", " 67", "1", "  8", "P1"}) +
              Lines{"  0", "EOF"}),
         "[P1 0,0; P1 0,2; P1 2,2; P1 2,0][P1 7,7](0.5,1 0.3)(1.5,1 0.3)",
         " carta PALO 60 P1 98"},
        {"a polyline on a sheet named by a vertex on P1",
         join(onSheet(polyline("MURO", vertex("P1", "0", "0"))) + Lines{"  0", "EOF"}), "",
         " carta PALO 0 P1 2"},
    };
    for (const Case &c : cases) {
        TReadDXF r;
        EXPECT_TRUE(r.leggi_testo(c.text)) << c.name;
        EXPECT_EQ(describe(r), c.kept) << c.name;
        EXPECT_EQ(notedBlocks(r), c.noted) << c.name;
        EXPECT_EQ(r.riga_lwpolilinea, 0) << c.name;
    }
}

// A read starts afresh: nothing of the file before stays in the facts.
TEST(ScannerFacts, ANewReadForgetsTheLastOne)
{
    TReadDXF r;
    ASSERT_TRUE(r.leggi_testo(join(Lines{"  9", "$INSUNITS", " 70", "4", "  0", "LWPOLYLINE",
                                         "  8", "P1"} +
                                   footer)));
    ASSERT_TRUE(r.leggi_testo(join(twoPiles)));
    EXPECT_EQ(factsOf(r), (Facts{{}, {2, 14}, 24, 0, "", 0, 0}));
}

// A damaged value of any size stops the read in about the time it takes to
// read it, and the reader keeps no more of it than a message can quote.
TEST(ScannerStop, AHugeValueIsKeptShort)
{
    const std::string letters(20 * 1024 * 1024, 'x');
    const std::string text = join(header + Lines{"  0", "CIRCLE", "  8", "PALO", " 10", letters});
    TReadDXF r;
    EXPECT_FALSE(r.leggi_testo(text));
    EXPECT_EQ(r.interruzione.motivo, TReadDXF::Interruzione::Motivo::valore_non_numerico);
    EXPECT_EQ(r.interruzione.riga, 10);
    EXPECT_GT(r.interruzione.testo.size(), 64u);
    EXPECT_LE(r.interruzione.testo.size(), 256u);
    EXPECT_EQ(r.interruzione.testo, letters.substr(0, r.interruzione.testo.size()));
}

TEST(ScannerStop, ABinaryDxfIsNotScanned)
{
    const std::string sentinel("AutoCAD Binary DXF\r\n\x1a\0", 22);
    TReadDXF r;
    EXPECT_FALSE(r.leggi_testo(sentinel + join(square + twoPiles + footer)));
    EXPECT_EQ(r.interruzione.motivo, TReadDXF::Interruzione::Motivo::dxf_binario);
    EXPECT_EQ(describe(r), "");

    // The same words in a text file are only words.
    EXPECT_TRUE(r.leggi_testo(join(Lines{"999", "AutoCAD Binary DXF"} + twoPiles + footer)));
    EXPECT_EQ(describe(r), "(0.5,1 0.3)(1.5,1 0.3)");
}

// A drawing written by another program (dxflib's R12 writer): a dimension
// frame on "QUOTE", the five-vertex outline on "P1", three piles, a circle
// and a line on other layers or of another kind.
TEST(ScannerFile, ReadsAnR12DrawingOfAnotherProgram)
{
    TReadDXF r;
    ASSERT_TRUE(r.leggi_dxf(VARNOK_DXF_FIXTURES "/dxflib_r12.dxf"));
    // The frame's vertices lie on another layer: kept, but empty and at 0,0.
    EXPECT_EQ(describe(r), "[ 0,0;  0,0;  0,0;  0,0]"
                           "[P1 -1.2,-0.9; P1 -1.2,0.9; P1 0.6,1.5; P1 1.8,0; P1 0.6,-1.5]"
                           "(-0.6,-0.3 0.3)(-0.6,0.45 0.3)(0.75,0 0.4)");
}

// A drawing that comes through a pipe has no size to read it at.
TEST(ScannerFile, ReadsADrawingFromAPipe)
{
    const std::filesystem::path name =
        std::filesystem::temp_directory_path() /
        ("varnok_pipe_" + std::to_string(::getpid()) + ".dxf");
    ASSERT_EQ(::mkfifo(name.c_str(), 0600), 0);
    std::thread writer([&] {
        std::ofstream out(name, std::ios::binary);
        out << join(header + square + twoPiles + footer);
    });
    TReadDXF r;
    const bool read = r.leggi_dxf(name.string());
    writer.join();
    std::filesystem::remove(name);
    EXPECT_TRUE(read);
    EXPECT_EQ(describe(r), squareAndPiles);
}

// What today's CAD programs write by default (dxflib's writer, DXF 2000): a
// header that declares millimetres, the outline as an LWPOLYLINE on P1 and
// two piles. The scanner names the lines the import will point the user to.
TEST(ScannerFile, NamesTheLinesOfADxf2000DrawingOfAnotherProgram)
{
    const std::filesystem::path name =
        std::filesystem::temp_directory_path() /
        ("varnok_r2000_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         ".dxf");
    {
        DL_Dxf dxf;
        std::unique_ptr<DL_WriterA> dw(dxf.out(name.c_str(), DL_Codes::AC1015));
        ASSERT_TRUE(dw);
        dxf.writeHeader(*dw);
        dw->dxfString(9, "$INSUNITS");
        dw->dxfInt(70, 4);
        dw->sectionEnd();
        dw->sectionEntities();
        writeDxflibCap(dxf, *dw, 1000);
        dw->sectionEnd();
        dw->dxfEOF();
        dw->close();
    }
    TReadDXF r;
    const bool read = r.leggi_dxf(name.string());
    Lines file;
    {
        std::ifstream in(name);
        for (std::string line; std::getline(in, line);)
            file.push_back(dxf_trim(line));
    }
    std::filesystem::remove(name);
    const auto at = [&](int line) {
        return line >= 1 && line <= int(file.size()) ? file[std::size_t(line - 1)]
                                                     : std::string("(none)");
    };

    ASSERT_TRUE(read);
    ASSERT_GT(file.size(), 40u);
    EXPECT_TRUE(r.poligoni.empty()) << "an LWPOLYLINE is not an R12 polyline";
    EXPECT_EQ(at(r.riga_lwpolilinea), "LWPOLYLINE");
    EXPECT_EQ(r.insunits, "4");
    EXPECT_EQ(at(r.riga_insunits - 2), "$INSUNITS");
    EXPECT_EQ(at(r.riga_eof), "EOF");
    EXPECT_EQ(r.riga_eof, r.ultima_riga);
    EXPECT_EQ(describe(r), "(500,1000 300)(1500,1000 300)");
    for (const TVertex &c : r.cerchi_pali)
        EXPECT_EQ(at(c.riga), "CIRCLE");
}

} // namespace
