// The DXF writer: the number form, the lines of each entity, the fixed
// header block against its checked-in copy, and whole drawings of both
// footings from the design state, refused when that state is incomplete.
#include "dxf/dxf_drawings.h"
#include "dxf/dxf_header.h"
#include "dxf/dxf_writer.h"

#include "sha256.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Splits at CR LF; a line ending otherwise fails the test.
Lines linesOf(const std::string &text)
{
    // Lines are collected without their CR LF; empty text gives no lines, and text ending in CR LF
    // gives no empty last line, because the loop stops when start reaches the end.
    Lines out;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        // A final fragment with no CR LF after it is reported once and dropped, so the line list
        // never holds a partial line.
        if (end == std::string::npos) {
            ADD_FAILURE() << "text does not end with CR LF";
            break;
        }
        const std::string line = text.substr(start, end - start);
        // Searching for CR LF alone would accept a stray LF or CR inside a line, as in "a\nb\r\n";
        // this catches it.
        EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << "bare CR or LF in " << line;
        out.push_back(line);
        start = end + 2;
    }
    return out;
}

// Runs one writer routine on a fresh stream and splits its output, so each entity is checked alone
// and also gets linesOf's CR LF checks.
template <class F>
Lines written(F &&write)
{
    std::ostringstream out;
    write(out);
    return linesOf(out.str());
}

// The whole-drawing tests compare the start of their output with this text.
std::string header()
{
    std::ostringstream out;
    dxf::dxf_intestazione(out);
    return out.str();
}

// --- the number form ---

TEST(DxfDouble, TwentyFourCharactersWithSeventeenDigits)
{
    // Each text is 24 characters: a sign column (a space when not negative), one digit, the point,
    // 16 decimals, E, the exponent's sign and three exponent digits. -0.0 prints with a space, the
    // same as 0.
    const std::vector<std::pair<double, std::string>> cases = {
        {1.5, " 1.5000000000000000E+000"},
        {-0.75, "-7.5000000000000000E-001"},
        {12.25, " 1.2250000000000000E+001"},
        {0, " 0.0000000000000000E+000"},
        {-0.0, " 0.0000000000000000E+000"},
        {0.1, " 1.0000000000000001E-001"}, // the 17th digit shows the binary value
        {-1234.5678, "-1.2345678000000000E+003"},
        {1e-300, " 1.0000000000000000E-300"},
        {6.02214076e23, " 6.0221407599999999E+023"},
    };
    for (const auto &[value, text] : cases) {
        EXPECT_EQ(dxf::testo_double(value), text) << value;
        // The width is checked for every case, not just through the expected text.
        EXPECT_EQ(text.size(), 24u);
    }
}

TEST(DxfDouble, ANumberThatIsNotFiniteIsRefused)
{
    // Infinity and NaN have no digits for the fixed form, so the routine throws GeometryError
    // instead of writing text.
    for (double v : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                     std::numeric_limits<double>::quiet_NaN()})
        EXPECT_THROW(dxf::testo_double(v), dxf::GeometryError);
}

// --- the entities ---

TEST(DxfEntities, EachRoutineWritesItsLines)
{
    // Each routine pads its group codes and values its own way, for example colour "  1" here, "7"
    // in POLYLINE and "    3" in CIRCLE, so whole lines are compared exactly.
    EXPECT_EQ(written([](std::ostream &o) { dxf::dxf_vertice(o, 1.5, -0.75); }),
              (Lines{"VERTEX", "  8", "P1", "62", "  1", "10", " 1.5000000000000000E+000", "20",
                     "-7.5000000000000000E-001", "30", "0.00", "0"}));
    // The polyline's own 10/20/30 values are the fixed 0.0 origin; group 66 with 1 means vertices
    // follow.
    EXPECT_EQ(written([](std::ostream &o) { dxf::dxf_polilinea(o, 7, "P1"); }),
              (Lines{"POLYLINE", "  8", "P1", "62", "7", "66", "1", "10", "0.0", "20", "0.0", "30",
                     "0.0", "0"}));
    // SEQEND's trailing "  0" opens the next entity.
    EXPECT_EQ(written([](std::ostream &o) { dxf::dxf_fine_sequenza(o); }),
              (Lines{"SEQEND", "  0"}));
    // A radius of 0.3 prints as 2.9999999999999999E-001, the 17 digits showing the stored binary
    // value.
    EXPECT_EQ(written([](std::ostream &o) { dxf::dxf_cerchio(o, 0.5, 1, 0.3, 3, 0, "PALO"); }),
              (Lines{"CIRCLE", "  8", "PALO", "62", "    3", "10", " 5.0000000000000000E-001",
                     "20", " 1.0000000000000000E+000", "30", "0", "40",
                     " 2.9999999999999999E-001", "  0"}));
    // A nonzero fifth argument adds group code 6 with its value before the colour; with 0 that
    // pair is left out.
    EXPECT_EQ(written([](std::ostream &o) { dxf::dxf_cerchio(o, 0, 0, 1, 2, 4, "PALO"); }),
              (Lines{"CIRCLE", "  8", "PALO", "  6", "4", "62", "    2", "10",
                     " 0.0000000000000000E+000", "20", " 0.0000000000000000E+000", "30", "0",
                     "40", " 1.0000000000000000E+000", "  0"}));
    EXPECT_EQ(written([](std::ostream &o) { dxf::dxf_chiusura(o); }),
              (Lines{"ENDSEC", "  0", "EOF"}));
}

// --- the header block ---

TEST(DxfHeader, MatchesTheCheckedInCopyByteForByte)
{
    // Read in binary so the CR LF bytes reach the comparison unchanged.
    std::ifstream file(VARNOK_DXF_FIXTURES "/header_r12.dxf", std::ios::binary);
    ASSERT_TRUE(file);
    const std::string copy{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    // Checks the hash routine against a known digest first, so a mismatch on the next check points
    // at the copy, not at the hash code.
    EXPECT_EQ(sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // Pins the checked-in copy's bytes, so the copy cannot be edited to follow a changed writer
    // without this failing.
    EXPECT_EQ(sha256Hex(copy), "7bb0c6613c5fb2e11c36a82b3f2576fa954ee2e4207ba48e11dc5d417e491dc0");
    EXPECT_EQ(header(), copy);
}

TEST(DxfHeader, HasTheShapeOfAnR12Opening)
{
    const Lines l = linesOf(header());
    // The index checks below and the entities() scan depend on this exact line count.
    ASSERT_EQ(l.size(), 1337u);
    EXPECT_EQ(l[0], "  0");
    EXPECT_EQ(l[3], "HEADER");
    EXPECT_EQ(l[605], "ENDSEC");
    EXPECT_EQ(l[1325], "ENDSEC");
    EXPECT_EQ(l[1335], "ENTITIES");
    EXPECT_EQ(l[1336], "  0");
    int variables = 0;
    int ltypes = 0;
    // Lines alternate between group code and value, so even indices are codes; each code is three
    // characters wide, as in "  0" or " 10".
    for (std::size_t k = 0; k + 1 < l.size(); k += 2) {
        const std::string &code = l[k];
        ASSERT_EQ(code.size(), 3u) << "line " << k + 1;
        const int c = std::stoi(code);
        // Values of group codes 60 to 79 are written six characters wide.
        if (c >= 60 && c <= 79) {
            EXPECT_EQ(l[k + 1].size(), 6u) << "line " << k + 2;
        }
        // Code 9 comes before each header variable name; code 0 followed by LTYPE starts a
        // linetype table entry.
        variables += c == 9;
        ltypes += c == 0 && l[k + 1] == "LTYPE";
    }
    EXPECT_EQ(variables, 136);
    EXPECT_EQ(ltypes, 25);
    // Fixed values, not this drawing's: no date, no extents of its own.
    const auto after = [&l](const std::string &name, int offset) {
        for (std::size_t k = 0; k < l.size(); ++k)
            if (l[k] == name)
                return l[k + std::size_t(offset)];
        return std::string("(missing)");
    };
    EXPECT_EQ(after("$TDCREATE", 2), "2450309.975563773");
    EXPECT_EQ(after("$TDUPDATE", 2), "2450309.975563773");
    EXPECT_EQ(after("$EXTMAX", 4), "28.0");
    EXPECT_EQ(after("$CECOLOR", 2), "   256");
    EXPECT_EQ(after("CENTER", 4), "____ _ ____ _ ____ _ ____ _ ____ _ ____ _ ____ ");
    EXPECT_EQ(after("PHANTOMX2", 4), "____________    ____    ____    ____________   ");
    EXPECT_EQ(after("$DIMBLK", 2), "");
}

// --- whole drawings ---

// The entities after the header: type name, layer, colour, and the x, y of
// each vertex or the x, y, radius of each circle.
struct Entity {
    // The colour is kept as text, so its padding is compared too.
    std::string type, layer, colour;
    std::vector<double> values;
};

std::vector<Entity> entities(const std::string &text)
{
    const Lines l = linesOf(text);
    std::vector<Entity> out;
    // At least the header's 1337 lines plus the closing ENDSEC, 0, EOF.
    EXPECT_GE(l.size(), 1340u);
    EXPECT_EQ(std::vector<std::string>(l.end() - 3, l.end()), (Lines{"ENDSEC", "  0", "EOF"}));
    // Scanning starts right after the header and stops before the three closing lines.
    for (std::size_t k = 1337; k + 3 < l.size(); ++k) {
        const std::string &t = l[k];
        if (t != "POLYLINE" && t != "VERTEX" && t != "SEQEND" && t != "CIRCLE")
            continue;
        Entity e{t, "", "", {}};
        // Reads code/value pairs up to the next code 0, which is written "0" after a vertex or
        // polyline and "  0" after SEQEND or a circle.
        for (std::size_t j = k + 1; j + 1 < l.size(); j += 2) {
            if (l[j] == "0" || l[j] == "  0")
                break;
            if (l[j] == "  8")
                e.layer = l[j + 1];
            else if (l[j] == "62")
                e.colour = l[j + 1];
            else if ((l[j] == "10" || l[j] == "20" || l[j] == "40") && t != "POLYLINE")
                e.values.push_back(std::stod(l[j + 1]));
        }
        out.push_back(e);
    }
    return out;
}

// One line per entity: the type's first letter, layer and colour text, then values in default
// stream form. For example, a circle at (0.5, 0) with radius 0.3 on colour "    2" gives "C/PALO/
// 2 0.5 0 0.3"; SEQEND has neither layer nor colour, so it gives "S//".
std::string summary(const std::vector<Entity> &es)
{
    std::string out;
    for (const Entity &e : es) {
        out += e.type.substr(0, 1) + "/" + e.layer + "/" + e.colour;
        for (double v : e.values) {
            std::ostringstream n;
            n << v;
            out += " " + n.str();
        }
        out += "\n";
    }
    return out;
}

std::string pileCap(const suola_dati &suola, const pali_dati &pali, bool custom, double fi)
{
    std::ostringstream out;
    dxf::disegno_plinto_pali(out, suola, pali, custom, fi);
    return out.str();
}

// A fixed layout stores the closing repeat and counts it.
TEST(DxfDrawings, PileCapOfAFixedLayout)
{
    // Index 0 of each vector is a placeholder. Five points with the fifth repeating the first and
    // a count of 5 give the four distinct vertices below. The piles have no diameters, so each
    // circle takes the radius fi / 2 = 0.3.
    const suola_dati suola{{0, 1, 1, -1, -1, 1}, {0, -1, 1, 1, -1, -1}, 5};
    const pali_dati pali{{0, 0.5, -0.5}, {0, 0, 0}, {}, 2};
    const std::string text = pileCap(suola, pali, false, 0.6);
    // The drawing starts with the exact header bytes.
    EXPECT_EQ(text.substr(0, header().size()), header());
    EXPECT_EQ(summary(entities(text)), "P/P1/1\n"
                                       "V/P1/  1 1 -1\nV/P1/  1 1 1\nV/P1/  1 -1 1\nV/P1/  1 -1 -1\n"
                                       "S//\n"
                                       "C/PALO/    2 0.5 0 0.3\nC/PALO/    2 -0.5 0 0.3\n");
}

// "custom" counts distinct vertices (the repeat follows them) and each pile
// has its own diameter.
TEST(DxfDrawings, PileCapOfTheCustomLayout)
{
    // Here the count 3 covers only the distinct vertices, the fourth being the repeat. The radii
    // come from each pile's diameter (0.4 gives 0.2, 0.8 gives 0.4), so fi = 99 has no effect.
    const suola_dati suola{{0, 0, 0, 2, 0}, {0, 0, 2, 0, 0}, 3};
    const pali_dati pali{{0, 0.5, 1}, {0, 0.5, 0.2}, {0, 0.4, 0.8}, 2};
    EXPECT_EQ(summary(entities(pileCap(suola, pali, true, 99))),
              "P/P1/1\nV/P1/  1 0 0\nV/P1/  1 0 2\nV/P1/  1 2 0\nS//\n"
              "C/PALO/    3 0.5 0.5 0.2\nC/PALO/    3 1 0.2 0.4\n");
}

TEST(DxfDrawings, ShallowFootingWithAndWithoutColumnTwo)
{
    // The count 0 plays no part here: each outline is drawn from its five points, closing repeat
    // included.
    const suola_dati suola{{0, 1, -1, -1, 1, 1}, {0, -2, -2, 2, 2, -2}, 0};
    const pilastro_dati p1{{0, 0.2, 0.2, -0.2, -0.2, 0.2}, {0, -0.2, 0.2, 0.2, -0.2, -0.2}};
    const pilastro_dati p2{{0, 0.6, 0.6, 0.4, 0.4, 0.6}, {0, 1, 1.2, 1.2, 1, 1}};
    const auto draw = [&](const pilastro_dati *second) {
        std::ostringstream out;
        dxf::disegno_plinto_superficiale(out, suola, p1, second);
        return entities(out.str());
    };
    const std::vector<Entity> two = draw(nullptr);
    const std::vector<Entity> three = draw(&p2);
    // The footing and the first column each give a POLYLINE, five VERTEXes and a SEQEND, which is
    // 7 entities each; a second column adds 7 more.
    ASSERT_EQ(two.size(), 14u); // 2 x (header, 5 vertices, end)
    ASSERT_EQ(three.size(), 21u);
    // The footing is drawn in colour 7, the first column in 2 and the second column in 3.
    EXPECT_EQ(two[0].colour, "7");
    EXPECT_EQ(two[7].colour, "2");
    EXPECT_EQ(three[14].colour, "3");
    EXPECT_EQ(two[5].values, two[1].values); // the fifth vertex closes the outline
    EXPECT_EQ(two[1].values, (std::vector<double>{1, -2}));
    // Entities 15 and 19 are the second column's first and fifth vertices.
    EXPECT_EQ(three[15].values, (std::vector<double>{0.6, 1}));
    EXPECT_EQ(three[19].values, (std::vector<double>{0.6, 1}));
}

// What the design state lacks stops the drawing before any byte is written.
TEST(DxfDrawings, IncompleteStateIsRefusedWithoutWriting)
{
    const suola_dati square{{0, 1, 1, -1, -1, 1}, {0, -1, 1, 1, -1, -1}, 5};
    const pali_dati twoPiles{{0, 0.5, -0.5}, {0, 0, 0}, {0, 0.4, 0.4}, 2};
    struct Case {
        const char *name;
        suola_dati suola;
        pali_dati pali;
        bool custom;
    };
    // Each case breaks one rule: empty state, a count past the five vertices, mismatched x and y
    // lengths, a count past the piles, custom piles with no diameters, a negative count, or a NaN
    // pile coordinate.
    const std::vector<Case> cases = {
        {"nothing computed", {}, {}, false},
        {"count beyond the vertices", {square.x, square.y, 6}, twoPiles, true},
        {"y shorter than x", {square.x, {0, 1}, 5}, twoPiles, false},
        {"count beyond the piles", square, {twoPiles.x, twoPiles.y, twoPiles.diam, 3}, false},
        {"custom without diameters", square, {twoPiles.x, twoPiles.y, {}, 2}, true},
        {"negative count", {square.x, square.y, -4}, twoPiles, true},
        {"pile not finite", square, {{0, std::nan("")}, {0, 0}, {}, 1}, false},
    };
    for (const Case &c : cases) {
        std::ostringstream out;
        EXPECT_THROW(dxf::disegno_plinto_pali(out, c.suola, c.pali, c.custom, 0.6),
                     dxf::GeometryError)
            << c.name;
        // Validation runs before the header is written, so even the header bytes are absent.
        EXPECT_TRUE(out.str().empty()) << c.name;
    }
    const pilastro_dati column{{0, 1, 1, 0, 0, 1}, {0, 0, 1, 1, 0, 0}};
    const pilastro_dati none;
    std::ostringstream out;
    EXPECT_THROW(dxf::disegno_plinto_superficiale(out, {}, column, nullptr), dxf::GeometryError);
    EXPECT_THROW(dxf::disegno_plinto_superficiale(out, square, none, nullptr), dxf::GeometryError);
    // A second column that is given but empty is refused just as an empty first column is.
    EXPECT_THROW(dxf::disegno_plinto_superficiale(out, square, column, &none), dxf::GeometryError);
    EXPECT_TRUE(out.str().empty());
    // The same column passed as both first and second is accepted.
    EXPECT_NO_THROW(dxf::disegno_plinto_superficiale(out, square, column, &column));
}

} // namespace
