// The DXF import's rules without a window: which outline and piles a drawing
// gives a custom pile cap, or the one reason it gives none, naming its lines.
// Drawings are small R12 texts written here, and a few written by dxflib.
#include "dxf/import_dxf.h"
#include "dxflib_cap.h"

#include "platform/core/numbers.h"

#include <dl_creationadapter.h>
#include <dl_dxf.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using std::string;

// Drawings in the R12 layout, as small as the scanner needs (the same lines
// as the window's tests, so that the lines named below match theirs).
string vertex(const string &layer, const string &x, const string &y)
{
    return "  0\nVERTEX\n  8\n" + layer + "\n 10\n" + x + "\n 20\n" + y + "\n 30\n0.0\n";
}

string polyline(const string &layer, const string &vertices)
{
    return "  0\nPOLYLINE\n  8\n" + layer + "\n 66\n1\n" + vertices + "  0\nSEQEND\n";
}

string circle(const string &layer, const string &x, const string &y, const string &r)
{
    return "  0\nCIRCLE\n  8\n" + layer + "\n 10\n" + x + "\n 20\n" + y + "\n 30\n0.0\n 40\n" + r +
           "\n";
}

string insert(const string &block, const string &x, const string &y, const string &layer = "0")
{
    return "  0\nINSERT\n  8\n" + layer + "\n  2\n" + block + "\n 10\n" + x + "\n 20\n" + y +
           "\n 30\n0.0\n";
}

// An outline of vertices on "P1", given as x, y texts.
string onP1(std::initializer_list<std::pair<const char *, const char *>> points)
{
    string vertices;
    for (const auto &[x, y] : points)
        vertices += vertex("P1", x, y);
    return polyline("P1", vertices);
}

string section(const string &name, const string &content)
{
    return "  0\nSECTION\n  2\n" + name + "\n" + content + "  0\nENDSEC\n";
}

string drawing(const string &entities)
{
    return section("ENTITIES", entities) + "  0\nEOF\n";
}

// A BLOCKS section before the drawing's entities.
string withBlocks(const string &blocks, const string &entities)
{
    return section("BLOCKS", blocks) + drawing(entities);
}

string block(const string &name, const string &entities)
{
    return "  0\nBLOCK\n  8\n0\n  2\n" + name + "\n 70\n0\n 10\n0.0\n 20\n0.0\n 30\n0.0\n  3\n" +
           name + "\n" + entities + "  0\nENDBLK\n  8\n0\n";
}

// The text with its first `from` changed to `to`.
string replaced(string text, const string &from, const string &to)
{
    const std::size_t at = text.find(from);
    EXPECT_NE(at, string::npos) << from;
    return at == string::npos ? text : text.replace(at, from.size(), to);
}

// The entity with group code 67 (model or paper space) after its keyword
// line; of several entities, the first.
string inSpace(const string &entity, const string &space)
{
    const std::size_t keyword = entity.find('\n', entity.find('\n') + 1) + 1;
    return entity.substr(0, keyword) + " 67\n" + space + "\n" + entity.substr(keyword);
}

// The entity on a sheet (paper space).
string onSheet(const string &entity)
{
    return inSpace(entity, "1");
}

const string square = onP1({{"0", "0"}, {"0", "2"}, {"2", "2"}, {"2", "0"}});
const string twoPiles = circle("PALO", "0.5", "1", "0.3") + circle("PALO", "1.5", "1", "0.3");

// A header section that declares the drawing's unit, its value on line 12.
string withUnits(const string &insunits, const string &entities)
{
    return "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  9\n$INSUNITS\n 70\n" +
           insunits + "\n  0\nENDSEC\n" + drawing(entities);
}

// As many as a drawn cap may have, written as literals so that the test does
// not lean on the program's own constants.
constexpr int kMostPiles = 200;
constexpr int kMostVertices = 10000;

// n piles of diameter 0.5 in a row.
string piles(int n)
{
    string out;
    for (int i = 0; i < n; ++i)
        out += circle("PALO", std::to_string(i), "0", "0.25");
    return out;
}

string number(double v)
{
    return platform::formatGeneral(v, '.');
}

// An outline of n vertices on a circle of radius 10, clockwise.
string outline(int n)
{
    string vertices;
    for (int i = 0; i < n; ++i) {
        const double a = -2 * 3.141592653589793 * i / n;
        vertices += vertex("P1", number(10 * std::cos(a)), number(10 * std::sin(a)));
    }
    return polyline("P1", vertices);
}

// What an import gives, as "[x,y; ...](x,y d)..." or the reason it refuses.
string describe(const dxf::ImportDXF &r)
{
    if (!r.rifiuto.empty()) {
        EXPECT_TRUE(r.contorno.empty() && r.pali.empty()) << "a refusal gives no cap";
        return r.rifiuto;
    }
    string out = "[";
    for (std::size_t k = 0; k < r.contorno.size(); ++k)
        out += (k ? "; " : "") + number(r.contorno[k].x) + "," + number(r.contorno[k].y);
    out += "]";
    for (const dxf::Palo &p : r.pali)
        out += "(" + number(p.x) + "," + number(p.y) + " " + number(p.diametro) + ")";
    return out;
}

const string squareAndPiles = "[0,0; 0,2; 2,2; 2,0](0.5,1 0.6)(1.5,1 0.6)";

// The name the user sees in the messages.
const string kName = "pàli.dxf";
const string premessa = "Il file DXF \"" + kName + "\" non è stato caricato: ";

class ImportDxf : public ::testing::Test {
protected:
    fs::path folder = fs::temp_directory_path() /
                      ("varnok_import_dxf_" + std::to_string(::getpid()));
    TReadDXF lettore;

    void SetUp() override { fs::create_directories(folder); }
    void TearDown() override { fs::remove_all(folder); }

    fs::path write(const string &text)
    {
        const fs::path name = folder / "disegno.dxf";
        std::ofstream out(name, std::ios::binary);
        out << text;
        return name;
    }

    dxf::ImportDXF import(const string &text)
    {
        return dxf::importa_dxf(lettore, write(text).string(), kName);
    }

    // Each drawing gives what describe() tells.
    struct Case {
        const char *name;
        string drawing;
        string gives;
    };
    void expectEach(const std::vector<Case> &cases)
    {
        for (const Case &c : cases)
            EXPECT_EQ(describe(import(c.drawing)), c.gives) << c.name;
    }
};

TEST_F(ImportDxf, OutlineAndPilesOfADrawing)
{
    const dxf::ImportDXF r = import(drawing(square + twoPiles));
    EXPECT_EQ(r.rifiuto, "");
    ASSERT_EQ(r.contorno.size(), 4u);
    EXPECT_EQ(r.contorno[2].x, 2);
    EXPECT_EQ(r.contorno[2].y, 2);
    ASSERT_EQ(r.pali.size(), 2u);
    EXPECT_EQ(r.pali[1].x, 1.5);
    EXPECT_EQ(r.pali[1].y, 1);
    EXPECT_EQ(r.pali[1].diametro, 0.6);
    EXPECT_EQ(describe(r), squareAndPiles);
}

// The outline is the last polyline whose first vertex lies on "P1".
TEST_F(ImportDxf, TakesTheLastOutlineStartingOnP1)
{
    const string first = onP1({{"9", "9"}, {"9", "8"}, {"8", "8"}});
    const string second =
        polyline("p1", vertex("p1", "1", "1") + vertex("P1", "5", "5") + vertex("P1", "3", "1"));
    const string notStartingOnP1 =
        polyline("P1", vertex("QUOTE", "7", "7") + vertex("P1", "6", "6") + vertex("P1", "6", "7"));
    EXPECT_EQ(describe(import(drawing(first + circle("ALTRO", "0", "0", "5") + second +
                                      notStartingOnP1 + circle("PALO", "2", "2", "0.25")))),
              "[1,1; 5,5; 3,1](2,2 0.5)");
}

// An entity is read whole: its group codes count in whatever order they
// stand. In drawing(square + ...) the first entity after the outline has its
// keyword on line 54.
TEST_F(ImportDxf, AnEntitysGroupCodesInAnyOrder)
{
    // The square and its piles, its second vertex (line 22) as given.
    const auto squareWithSecond = [](const string &second) {
        return drawing(polyline("P1", vertex("P1", "0", "0") + second + vertex("P1", "2", "2") +
                                          vertex("P1", "2", "0")) +
                       twoPiles);
    };
    expectEach({
        {"circle with its layer after its radius, then an ordinary one",
         drawing(square + "  0\nCIRCLE\n 10\n0.5\n 20\n1\n 30\n0.0\n 40\n0.3\n  8\nPALO\n" +
                 circle("PALO", "1.5", "1", "0.3")),
         squareAndPiles},
        {"circle with its radius before its centre",
         drawing(square + "  0\nCIRCLE\n  8\nPALO\n 40\n0.3\n 10\n0.5\n 20\n1\n 30\n0.0\n" +
                 circle("PALO", "1.5", "1", "0.3")),
         squareAndPiles},
        {"circle with its direction first",
         drawing(square + "  0\nCIRCLE\n230\n-1\n 40\n0.3\n  8\nPALO\n 20\n1\n 10\n-0.5\n" +
                 circle("PALO", "1.5", "1", "0.3")),
         squareAndPiles},
        {"vertex with its z before x and y",
         drawing(polyline("P1", vertex("P1", "0", "0") + vertex("P1", "0", "2") +
                                    vertex("P1", "2", "2") +
                                    "  0\nVERTEX\n  8\nP1\n 30\n0.0\n 10\n2\n 20\n0\n") +
                 twoPiles),
         squareAndPiles},
        {"vertex with its layer last",
         squareWithSecond("  0\nVERTEX\n 10\n0\n 20\n2\n 30\n0.0\n  8\nP1\n"),
         squareAndPiles},
        {"first vertex with its layer last",
         drawing(polyline("P1", "  0\nVERTEX\n 10\n0\n 20\n0\n 30\n0.0\n 70\n0\n  8\nP1\n" +
                                    vertex("P1", "0", "2") + vertex("P1", "2", "2") +
                                    vertex("P1", "2", "0")) +
                 twoPiles),
         squareAndPiles},
        {"mirrored polyline with its flags and direction after its layer",
         drawing("  0\nPOLYLINE\n 66\n1\n230\n-1\n  8\nP1\n 70\n0\n" +
                 vertex("P1", "0", "0") + vertex("P1", "0", "2") + vertex("P1", "-2", "2") +
                 vertex("P1", "-2", "0") + "  0\nSEQEND\n" + twoPiles),
         squareAndPiles},
        // A vertex on another layer is refused wherever its layer line stands.
        {"vertex with another layer last",
         squareWithSecond("  0\nVERTEX\n 10\n0\n 20\n2\n 30\n0.0\n  8\nTESTO\n"),
         premessa + "il vertice alla riga 22 del contorno sul layer P1 sta su un altro layer: "
                    "tutti i vertici del contorno devono stare sul layer P1."},
        // A bad value names its own line, wherever it stands.
        {"bad value before the layer line",
         drawing(square + "  0\nCIRCLE\n 10\n1,5\n  8\nPALO\n 20\n1\n 40\n0.3\n" + twoPiles),
         premessa + "alla riga 56 il valore \"1,5\" non è un numero (il separatore decimale del "
                    "DXF è il punto)."},
    });
}

// What a block draws, CAD shows only where model space places it. The
// reader inserts no block: a pile or an outline that model space shows
// through a block is refused, naming the block model space places and the
// line of its INSERT, and the block the entity stands in when nested. In
// withBlocks(block(...), ...) the BLOCK keyword is on line 6 and the block's
// first entity keyword on line 22; after one block of one circle, the
// drawing's first entity keyword is on line 44.
TEST_F(ImportDxf, BlocksAsModelSpacePlacesThem)
{
    const string refused = "; il programma non legge i blocchi: esplodere ";
    const string explode = " nel programma CAD e salvare di nuovo il disegno.";
    const string otherLayers =
        circle("0", "0", "0", "0.3") + "  0\nLINE\n  8\nQUOTE\n 10\n0\n 20\n0\n 11\n1\n 21\n1\n" +
        polyline("MURO", vertex("MURO", "0", "0") + vertex("MURO", "1", "1")) +
        circle("TREFOLI", "0", "0", "0.01");
    const string pileBlock = block("P60", circle("PALO", "0", "0", "0.3"));
    expectEach({
        {"piles drawn as a block inserted three times beside two plain circles",
         withBlocks(block("PALO_D60", circle("PALO", "0", "0", "0.3")),
                    square + insert("PALO_D60", "0.5", "0.5") + insert("PALO_D60", "1.5", "0.5") +
                        insert("PALO_D60", "1", "1.5") + twoPiles),
         premessa + "il cerchio sul layer PALO alla riga 22 sta nel blocco \"PALO_D60\" (BLOCK "
                    "alla riga 6), che il disegno inserisce con l'INSERT alla riga 92" +
             refused + "il blocco \"PALO_D60\"" + explode},
        {"outline only in a block inserted at 10, 10",
         withBlocks(block("Suola", square), insert("Suola", "10", "10") + twoPiles),
         premessa + "il contorno sul layer P1 (POLYLINE alla riga 22) sta nel blocco \"Suola\" "
                    "(BLOCK alla riga 6), che il disegno inserisce con l'INSERT alla riga 80" +
             refused + "il blocco \"Suola\"" + explode},
        {"outline vertices on P1 in a polyline of another layer in a block",
         withBlocks(block("B", polyline("0", vertex("P1", "0", "0") + vertex("P1", "0", "2") +
                                                 vertex("P1", "2", "2"))),
                    square + twoPiles + insert("B", "0", "0")),
         premessa + "il vertice sul layer P1 alla riga 28 sta nel blocco \"B\" (BLOCK alla riga "
                    "6), che il disegno inserisce con l'INSERT alla riga 142" +
             refused + "il blocco \"B\"" + explode},
        {"a block's name matched without case and quoted short",
         withBlocks(block(string(100, 'b'), circle("PALO", "0", "0", "0.3")),
                    square + twoPiles + insert(string(100, 'B'), "0", "0")),
         premessa + "il cerchio sul layer PALO alla riga 22 sta nel blocco \"" + string(60, 'b') +
             "…\" (BLOCK alla riga 6), che il disegno inserisce con l'INSERT alla riga 116" +
             refused + "il blocco \"" + string(60, 'b') + "…\"" + explode},
        // What is left in the file of a block the user exploded, as the
        // refusal above asks: CAD keeps the definition, placed nowhere.
        {"a block of piles placed nowhere", withBlocks(pileBlock, square + twoPiles),
         squareAndPiles},
        {"an outline block placed only by a block placed nowhere",
         withBlocks(block("Suola", square) + block("Tavola", insert("Suola", "0", "0")),
                    square + twoPiles),
         squareAndPiles},
        {"a block with entities on other layers only",
         withBlocks(block("*Model_Space", "") + block("*Paper_Space", "") +
                        block("QUOTE", otherLayers),
                    square + insert("QUOTE", "0", "0") + twoPiles),
         squareAndPiles},
        // A block's entities on layer 0 take the layer of the insert in CAD:
        // these are piles, which the drawing places where the reader cannot.
        {"piles as a block of a circle on layer 0 inserted on PALO",
         withBlocks(block("P60", circle("0", "0", "0", "0.3")),
                    square + twoPiles + insert("P60", "1", "0.5", "PALO")),
         premessa + "il cerchio sul layer 0 alla riga 22, che nel programma CAD prende il layer "
                    "PALO dall'INSERT alla riga 116, sta nel blocco \"P60\" (BLOCK alla riga 6), "
                    "che il disegno inserisce con l'INSERT alla riga 116" +
             refused + "il blocco \"P60\"" + explode},
        {"an outline as a block inserted on p1",
         withBlocks(block("S", polyline("0", vertex("0", "0", "0") + vertex("0", "0", "2") +
                                                 vertex("0", "2", "2"))),
                    twoPiles + insert("S", "0", "0", "p1")),
         premessa + "la polilinea sul layer 0 (POLYLINE alla riga 22), che nel programma CAD "
                    "prende il layer P1 dall'INSERT alla riga 94, sta nel blocco \"S\" (BLOCK "
                    "alla riga 6), che il disegno inserisce con l'INSERT alla riga 94" +
             refused + "il blocco \"S\"" + explode},
        // Placed on PALO or P1, a block of lines, texts or circles on other
        // layers draws no pile and no outline.
        {"a block of lines on layer 0 inserted on PALO",
         withBlocks(block("FRECCIA", "  0\nLINE\n  8\n0\n 10\n0\n 20\n0\n 11\n1\n 21\n1\n"),
                    square + twoPiles + insert("FRECCIA", "1", "1", "PALO")),
         squareAndPiles},
        {"a circle on layer 0 of a block inserted on P1",
         withBlocks(block("C", circle("0", "0", "0", "0.3")),
                    square + twoPiles + insert("C", "1", "1", "P1")),
         squareAndPiles},
        {"an outline on layer 0 of a block inserted on PALO",
         withBlocks(block("S", square), twoPiles + square + insert("S", "0", "0", "PALO")),
         premessa + "il contorno sul layer P1 (POLYLINE alla riga 22) sta nel blocco \"S\" "
                    "(BLOCK alla riga 6), che il disegno inserisce con l'INSERT alla riga 152" +
             refused + "il blocco \"S\"" + explode},
        // Nested: GRUPPO places P60 twice, model space places GRUPPO. A block
        // of one entity is 32 lines long, of two inserts 44.
        {"a block of piles inside a block model space places",
         withBlocks(block("GRUPPO", insert("P60", "0", "0") + insert("P60", "1", "0")) +
                        pileBlock,
                    square + insert("GRUPPO", "0.5", "1") + twoPiles),
         premessa + "il cerchio sul layer PALO alla riga 66 sta nel blocco \"P60\" (BLOCK alla "
                    "riga 50), contenuto nel blocco \"GRUPPO\" (BLOCK alla riga 6), che il "
                    "disegno inserisce con l'INSERT alla riga 136" +
             refused + "in quest'ordine i blocchi \"GRUPPO\" e \"P60\"" + explode},
        // The layer passes down through inserts on layer 0.
        {"a circle on layer 0 two blocks down from an insert on PALO",
         withBlocks(block("GRUPPO", insert("C", "0", "0")) +
                        block("C", circle("0", "0", "0", "0.3")),
                    square + insert("GRUPPO", "0.5", "1", "PALO") + twoPiles),
         premessa + "il cerchio sul layer 0 alla riga 54, che nel programma CAD prende il layer "
                    "PALO dall'INSERT alla riga 124, sta nel blocco \"C\" (BLOCK alla riga 38), "
                    "contenuto nel blocco \"GRUPPO\" (BLOCK alla riga 6), che il disegno "
                    "inserisce con l'INSERT alla riga 124" +
             refused + "in quest'ordine i blocchi \"GRUPPO\" e \"C\"" + explode},
        {"nesting named short",
         withBlocks(block("A", insert("B", "0", "0")) + block("B", insert("C", "0", "0")) +
                        block("C", insert("D", "0", "0")) + block("D", insert("E", "0", "0")) +
                        block("E", circle("PALO", "0", "0", "0.3")),
                    square + twoPiles + insert("a", "0", "0")),
         premessa + "il cerchio sul layer PALO alla riga 150 sta nel blocco \"E\" (BLOCK alla "
                    "riga 134), contenuto nel blocco \"A\" (BLOCK alla riga 6), che il disegno "
                    "inserisce con l'INSERT alla riga 244" +
             refused + "in quest'ordine i blocchi \"A\", \"B\", … e \"E\"" + explode},
        // Blocks that place each other, as a damaged file may: read once.
        {"blocks that place each other",
         withBlocks(block("A", insert("B", "0", "0") + circle("0", "0", "0", "1")) +
                        block("B", insert("A", "0", "0")),
                    square + twoPiles + insert("A", "0", "0", "QUOTE")),
         squareAndPiles},
        {"an insert of a block the drawing does not define",
         drawing(square + twoPiles + insert("NESSUNO", "0", "0", "PALO")), squareAndPiles},
    });
}

// Nesting as deep as a damaged or generated file may hold is followed
// without recursion, each block once, and named short.
TEST_F(ImportDxf, DeepNestingOfBlocks)
{
    constexpr int depth = 20000;
    string blocks;
    for (int k = 0; k < depth; ++k)
        blocks += block("B" + std::to_string(k), insert("B" + std::to_string(k + 1), "0", "0") +
                                                     insert("B" + std::to_string(k + 1), "1", "0"));
    blocks += block("B" + std::to_string(depth), circle("PALO", "0", "0", "0.3"));
    const dxf::ImportDXF r = import(withBlocks(blocks, square + twoPiles + insert("B0", "0", "0")));
    EXPECT_NE(r.rifiuto.find("sta nel blocco \"B20000\""), string::npos) << r.rifiuto;
    EXPECT_NE(r.rifiuto.find("esplodere in quest'ordine i blocchi \"B0\", \"B1\", … e "
                             "\"B20000\" nel programma CAD"),
              string::npos)
        << r.rifiuto;
}

// Where model space places a block, which entity and which blocks are named.
// In withBlocks the n-th block of one entity or one insert (32 lines each)
// has its BLOCK keyword on line 6 + 32 (n - 1) and its entity keyword 16
// lines further; after b such blocks the drawing's first entity keyword is
// on line 12 + 32 b, and after the square and the two piles an insert's on
// 12 + 32 b + 72.
TEST_F(ImportDxf, EveryPlacementOfABlockAndTheFirstOfItsEntities)
{
    const string refused = "; il programma non legge i blocchi: esplodere ";
    const string explode = " nel programma CAD e salvare di nuovo il disegno.";
    const string pile = circle("PALO", "0", "0", "0.3");
    const string layer0 = block("C", circle("0", "0", "0", "0.3"));
    // Columns, rows and their spacings, after an insert's own group codes.
    const string threeByTwo = " 70\n3\n 71\n2\n 44\n1\n 45\n1\n";
    expectEach({
        // An array of inserts is one INSERT with counts: its block is
        // followed like any other.
        {"an array insert of three columns by two rows of a block of piles",
         withBlocks(block("P60", pile), square + twoPiles + insert("P60", "0.5", "1") + threeByTwo),
         premessa + "il cerchio sul layer PALO alla riga 22 sta nel blocco \"P60\" (BLOCK alla "
                    "riga 6), che il disegno inserisce con l'INSERT alla riga 116" +
             refused + "il blocco \"P60\"" + explode},
        // A block seen once on another layer is seen again where PALO places it.
        {"a circle on layer 0 of a block placed on MURO, then on PALO",
         withBlocks(layer0, square + twoPiles + insert("C", "0", "0", "MURO") +
                                insert("C", "1", "1", "PALO")),
         premessa + "il cerchio sul layer 0 alla riga 22, che nel programma CAD prende il layer "
                    "PALO dall'INSERT alla riga 128, sta nel blocco \"C\" (BLOCK alla riga 6), "
                    "che il disegno inserisce con l'INSERT alla riga 128" +
             refused + "il blocco \"C\"" + explode},
        {"the same block on layer 0 in a block placed on MURO and in one placed on PALO",
         withBlocks(block("A", insert("C", "0", "0")) + block("B", insert("C", "0", "0")) +
                        layer0,
                    square + twoPiles + insert("A", "0", "0", "MURO") +
                        insert("B", "0", "0", "PALO")),
         premessa + "il cerchio sul layer 0 alla riga 86, che nel programma CAD prende il layer "
                    "PALO dall'INSERT alla riga 192, sta nel blocco \"C\" (BLOCK alla riga 70), "
                    "contenuto nel blocco \"B\" (BLOCK alla riga 38), che il disegno inserisce "
                    "con l'INSERT alla riga 192" +
             refused + "in quest'ordine i blocchi \"B\" e \"C\"" + explode},
        // Only an insert on layer 0 passes its block's layer down: in CAD the
        // circle is on MURO.
        {"a circle on layer 0 of a block placed on MURO in a block placed on PALO",
         withBlocks(block("GRUPPO", insert("C", "0", "0", "MURO")) + layer0,
                    square + twoPiles + insert("GRUPPO", "0", "0", "PALO")),
         squareAndPiles},
        // Through two inserts on layer 0 the layer still comes from model space.
        {"a circle on layer 0 three blocks down from an insert on PALO",
         withBlocks(block("A", insert("B", "0", "0")) + block("B", insert("C", "0", "0")) +
                        layer0,
                    square + twoPiles + insert("A", "0", "0", "PALO")),
         premessa + "il cerchio sul layer 0 alla riga 86, che nel programma CAD prende il layer "
                    "PALO dall'INSERT alla riga 180, sta nel blocco \"C\" (BLOCK alla riga 70), "
                    "contenuto nel blocco \"A\" (BLOCK alla riga 6), che il disegno inserisce "
                    "con l'INSERT alla riga 180" +
             refused + "in quest'ordine i blocchi \"A\", \"B\" e \"C\"" + explode},
        // The first of each kind is named: a block of two entities is 44
        // lines long, the drawing's first entity keyword after it on 56.
        {"a block of two piles",
         withBlocks(block("P2", pile + circle("PALO", "1", "0", "0.3")),
                    square + twoPiles + insert("P2", "0.5", "1")),
         premessa + "il cerchio sul layer PALO alla riga 22 sta nel blocco \"P2\" (BLOCK alla "
                    "riga 6), che il disegno inserisce con l'INSERT alla riga 128" +
             refused + "il blocco \"P2\"" + explode},
        {"a circle on layer 0, then one on PALO, in a block placed on PALO",
         withBlocks(block("P2", circle("0", "0", "0", "0.3") + pile),
                    square + twoPiles + insert("P2", "0.5", "1", "PALO")),
         premessa + "il cerchio sul layer 0 alla riga 22, che nel programma CAD prende il layer "
                    "PALO dall'INSERT alla riga 128, sta nel blocco \"P2\" (BLOCK alla riga 6), "
                    "che il disegno inserisce con l'INSERT alla riga 128" +
             refused + "il blocco \"P2\"" + explode},
        // A polyline on layer 0 of three vertices is 38 lines long, its
        // vertices' keywords on lines 28, 38 and 48; the square follows on 60,
        // and the drawing's first entity keyword is on 118.
        {"a polyline on layer 0 with vertices on P1, then an outline on P1, in a block",
         withBlocks(block("S", polyline("0", vertex("P1", "0", "0") + vertex("P1", "0", "2") +
                                                  vertex("P1", "2", "2")) +
                                   square),
                    twoPiles + insert("S", "0", "0")),
         premessa + "il vertice sul layer P1 alla riga 28 sta nel blocco \"S\" (BLOCK alla riga "
                    "6), che il disegno inserisce con l'INSERT alla riga 142" +
             refused + "il blocco \"S\"" + explode},
        // GRUPPO (44 lines) places P80 before P60, defined the other way round.
        {"a block placing two blocks of piles",
         withBlocks(block("GRUPPO", insert("P80", "0", "0") + insert("P60", "1", "0")) +
                        block("P60", pile) + block("P80", pile),
                    square + twoPiles + insert("GRUPPO", "0.5", "1")),
         premessa + "il cerchio sul layer PALO alla riga 98 sta nel blocco \"P80\" (BLOCK alla "
                    "riga 82), contenuto nel blocco \"GRUPPO\" (BLOCK alla riga 6), che il "
                    "disegno inserisce con l'INSERT alla riga 192" +
             refused + "in quest'ordine i blocchi \"GRUPPO\" e \"P80\"" + explode},
        // Only five or more names are shortened.
        {"four blocks nested",
         withBlocks(block("A", insert("B", "0", "0")) + block("B", insert("C", "0", "0")) +
                        block("C", insert("D", "0", "0")) + block("D", pile),
                    square + twoPiles + insert("A", "0", "0")),
         premessa + "il cerchio sul layer PALO alla riga 118 sta nel blocco \"D\" (BLOCK alla "
                    "riga 102), contenuto nel blocco \"A\" (BLOCK alla riga 6), che il disegno "
                    "inserisce con l'INSERT alla riga 212" +
             refused + "in quest'ordine i blocchi \"A\", \"B\", \"C\" e \"D\"" + explode},
    });
}

// A block is followed once for each class of layer it is placed on, however
// many INSERTs of model space place it: n inserts of a block nested n deep
// cost some n visits, not n times n. Only the judgement is timed: a
// sanitizer build takes under a tenth of a second, n times n visits take
// half a minute in an optimised build.
TEST_F(ImportDxf, ManyInsertsOfADeepBlockInLinearTime)
{
    constexpr int n = 20000;
    const string line = "  0\nLINE\n  8\nQUOTE\n 10\n0\n 20\n0\n 11\n1\n 21\n1\n";
    string blocks;
    for (int k = 0; k < n; ++k)
        blocks += block("B" + std::to_string(k),
                        insert("B" + std::to_string(k + 1), "0", "0") + line);
    blocks += block("B" + std::to_string(n), line);
    string inserts;
    for (int k = 0; k < n; ++k)
        inserts += insert("B0", std::to_string(k), "0");
    ASSERT_TRUE(lettore.leggi_testo(withBlocks(blocks, square + twoPiles + inserts)));
    ASSERT_EQ(lettore.inserimenti.size(), std::size_t(n));

    const auto start = std::chrono::steady_clock::now();
    const dxf::ImportDXF r = dxf::esito_dxf(lettore, kName);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(describe(r), squareAndPiles);
    EXPECT_LT(took.count(), 3.0) << "seconds to judge " << n << " inserts";
}

// The keyword EOF and the prefix of a dimension's block name are read
// without case, as CAD reads them.
TEST_F(ImportDxf, EofAndDimensionBlocksInAnyCase)
{
    const string dot = block("_PUNTO", circle("0", "0", "0", "0.05"));
    expectEach({
        {"a lowercase eof before a circle on PALO and a second EOF",
         section("ENTITIES", square + twoPiles) + "  0\neof\n" + circle("PALO", "3", "3", "0.3") +
             "  0\nEOF\n",
         squareAndPiles},
        {"a dimension block named *d1 holding a circle on PALO, placed",
         withBlocks(block("*d1", circle("PALO", "1", "1", "0.05")),
                    square + twoPiles + insert("*d1", "0", "0")),
         squareAndPiles},
        {"a dimension block named *d2 with arrowheads on PALO of a circle on layer 0, placed",
         withBlocks(dot + block("*d2", insert("_PUNTO", "0.5", "1", "PALO") +
                                           insert("_PUNTO", "1.5", "1", "PALO")),
                    square + twoPiles + insert("*d2", "0", "0")),
         squareAndPiles},
    });
}

// Of the outlines on sheets, the first is named. In drawing(twoPiles + ...)
// the first polyline's keyword is on line 30, and 67 = 1 adds two lines.
TEST_F(ImportDxf, TheFirstOutlineOnASheetIsNamed)
{
    const string frame = onP1({{"0", "0"}, {"0", "29.7"}, {"42", "29.7"}, {"42", "0"}});
    const string moveIt = " sta nello spazio carta, non nello spazio modello: spostarlo nello "
                          "spazio modello.";
    expectEach({
        {"two outlines on P1 on the sheet, none in the plan",
         drawing(twoPiles + onSheet(square) + onSheet(frame)),
         premessa + "il contorno sul layer P1 (POLYLINE alla riga 30)" + moveIt},
        // A polyline with a vertex on P1 is an outline wherever its own layer.
        {"a polyline with its vertices on P1 on the sheet, then an outline on P1",
         drawing(twoPiles + onSheet(polyline("CORNICE", vertex("P1", "0", "0") +
                                                            vertex("P1", "0", "2") +
                                                            vertex("P1", "2", "2"))) +
                 onSheet(frame)),
         premessa + "il contorno sul layer P1 (POLYLINE alla riga 30)" + moveIt},
    });
}

// A dimension's own block holds its lines, texts and arrowheads, the
// arrowheads inserted on the dimension's layer: dimensioning the piles or the
// outline on their own layers places no pile and no outline.
TEST_F(ImportDxf, DimensionsOnThePilesLayer)
{
    const string arrow = block("_CLOSEDFILLED", "  0\nSOLID\n  8\n0\n 10\n0\n 20\n0\n 11\n-1\n"
                                                " 21\n0.1\n 12\n-1\n 22\n-0.1\n");
    const string dimensionBlock =
        block("*D1", "  0\nLINE\n  8\nPALO\n 10\n0.5\n 20\n1\n 11\n1.5\n 21\n1\n" +
                         insert("_CLOSEDFILLED", "0.5", "1", "PALO") +
                         insert("_CLOSEDFILLED", "1.5", "1", "PALO") +
                         "  0\nTEXT\n  8\nPALO\n 10\n1\n 20\n1.1\n 40\n0.1\n  1\n1.00\n" +
                         circle("PALO", "1", "1", "0.05"));
    const string dimension = "  0\nDIMENSION\n  8\nPALO\n  2\n*D1\n 10\n1.5\n 20\n1\n 13\n0.5\n"
                             " 23\n1\n 14\n1.5\n 24\n1\n 70\n0\n";
    expectEach({
        {"piles dimensioned on PALO",
         withBlocks(arrow + dimensionBlock, square + twoPiles + dimension), squareAndPiles},
        {"a dimension block placed as a block all the same",
         withBlocks(arrow + dimensionBlock, square + twoPiles + insert("*D1", "0", "0")),
         squareAndPiles},
    });
}

// Paper space is no part of the plan: entities with group code 67 = 1, and
// the blocks of further layouts, are left out as CAD's model space leaves
// them out. Where the plan has no pile or no outline and a sheet has, the
// user is told to move them.
TEST_F(ImportDxf, PaperSpaceIsNotThePlan)
{
    const string frame = polyline(
        "P1", onSheet(vertex("P1", "0", "0")) + onSheet(vertex("P1", "0", "29.7")) +
                  onSheet(vertex("P1", "42", "29.7")) + onSheet(vertex("P1", "42", "0")));
    const string titleBlock = block("CARTIGLIO", circle("0", "1", "1", "0.5"));
    expectEach({
        {"a circle on PALO on the sheet beside the plan's piles",
         drawing(square + twoPiles + onSheet(circle("PALO", "30", "10", "0.3"))), squareAndPiles},
        {"a frame on P1 on the sheet after the plan's outline",
         drawing(square + twoPiles + onSheet(frame)), squareAndPiles},
        {"a title block placed on PALO on the sheet",
         withBlocks(titleBlock,
                    square + twoPiles + onSheet(insert("CARTIGLIO", "40", "2", "PALO"))),
         squareAndPiles},
        {"a second layout holding a circle on PALO",
         withBlocks(block("*Paper_Space0", circle("PALO", "5", "5", "0.3") + frame) +
                        block("*PAPER_SPACE1", insert("CARTIGLIO", "0", "0", "PALO")) + titleBlock,
                    square + twoPiles),
         squareAndPiles},
        // The circles' keywords stand on lines 54 and 68 (67 = 1 adds two).
        {"the outline in the plan, the piles only on the sheet",
         drawing(square + onSheet(circle("PALO", "0.5", "1", "0.3")) +
                 onSheet(circle("PALO", "1.5", "1", "0.3"))),
         premessa + "i cerchi sul layer PALO (pali) stanno nello spazio carta (il primo alla riga "
                    "54), non nello spazio modello: spostarli nello spazio modello."},
        {"the outline only on a sheet, the piles in the plan",
         drawing(twoPiles + onSheet(square)),
         premessa + "il contorno sul layer P1 (POLYLINE alla riga 30) sta nello spazio carta, non "
                    "nello spazio modello: spostarlo nello spazio modello."},
        {"the outline in a layout's block, no pile anywhere",
         withBlocks(block("*Paper_Space", square), circle("TESTO", "0", "0", "1")),
         premessa + "il contorno sul layer P1 (POLYLINE alla riga 22) sta nello spazio carta, non "
                    "nello spazio modello: spostarlo nello spazio modello; nessun cerchio sul "
                    "layer PALO (pali)."},
        {"both only on the sheet",
         drawing(onSheet(square) + onSheet(circle("PALO", "0.5", "1", "0.3"))),
         premessa + "il contorno sul layer P1 (POLYLINE alla riga 6) sta nello spazio carta, non "
                    "nello spazio modello: spostarlo nello spazio modello; i cerchi sul layer "
                    "PALO (pali) stanno nello spazio carta (il primo alla riga 56), non nello "
                    "spazio modello: spostarli nello spazio modello."},
        // 67 = 0 is model space, as written by programs that write it always.
        {"group code 67 = 0", drawing(inSpace(square, "0") + inSpace(twoPiles, "     0")),
         squareAndPiles},
    });
}

// The circles on PALO of model space, as dxflib reads them: not in a block
// definition, not on a sheet.
struct ModelSpacePiles : DL_CreationAdapter {
    int piles = 0;
    bool inBlock = false;
    void addBlock(const DL_BlockData &) override { inBlock = true; }
    void endBlock() override { inBlock = false; }
    void addCircle(const DL_CircleData &) override
    {
        const DL_Attributes a = getAttributes();
        if (!inBlock && !a.isInPaperSpace() && a.getLayer() == "PALO")
            ++piles;
    }
};

// An independent reader sees the same piles in the plan as the import, with
// circles on PALO on sheets.
TEST_F(ImportDxf, ThePilesDxflibReadsInModelSpace)
{
    const std::vector<string> drawings = {
        drawing(square + twoPiles + onSheet(circle("PALO", "30", "10", "0.3"))),
        drawing(square + onSheet(circle("PALO", "0", "0", "0.2")) + twoPiles +
                circle("PALO", "1", "1.5", "0.2")),
        withBlocks(block("*Paper_Space0", circle("PALO", "5", "5", "0.3")), square + twoPiles),
        // Not past EOF: there dxflib reads on, where CAD stops.
    };
    for (const string &text : drawings) {
        std::istringstream in(text);
        ModelSpacePiles dxflib;
        DL_Dxf().in(in, &dxflib);
        const dxf::ImportDXF r = import(text);
        EXPECT_EQ(r.rifiuto, "");
        EXPECT_EQ(int(r.pali.size()), dxflib.piles) << text;
    }
}

// A drawing ends at its first EOF: what follows is not read.
TEST_F(ImportDxf, ADrawingEndsAtItsFirstEof)
{
    expectEach({
        {"a line of text after EOF", drawing(square + twoPiles) + "Salvato da un altro programma\n",
         squareAndPiles},
        {"a circle and a second EOF after EOF",
         drawing(square + twoPiles) + circle("PALO", "3", "3", "0.3") + "  0\nEOF\n",
         squareAndPiles},
        {"a second drawing after EOF",
         drawing(square + twoPiles) + drawing(onP1({{"0", "0"}, {"0", "9"}, {"9", "0"}})),
         squareAndPiles},
        {"an unfinished entity after EOF", drawing(square + twoPiles) + "  0\nCIRCLE\n  8\n",
         squareAndPiles},
        {"a DOS end-of-file mark", drawing(square + twoPiles) + "\x1a", squareAndPiles},
    });
}

// A drawing written by dxflib: its header, the blocks `blocks` writes, the
// entities `entities` writes and the cap of dxflib_cap.h.
using Writes = std::function<void(DL_Dxf &, DL_WriterA &)>;
fs::path byDxflib(const fs::path &name, DL_Codes::version version, const Writes &blocks,
                  const Writes &entities)
{
    DL_Dxf dxf;
    std::unique_ptr<DL_WriterA> dw(dxf.out(name.c_str(), version));
    EXPECT_TRUE(dw);
    dxf.writeHeader(*dw);
    dw->sectionEnd();
    dw->sectionBlocks();
    blocks(dxf, *dw);
    dw->sectionEnd();
    dw->sectionEntities();
    entities(dxf, *dw);
    writeDxflibCap(dxf, *dw);
    dw->sectionEnd();
    dw->dxfEOF();
    dw->close();
    return name;
}

// dxflib writes an R12 drawing with a block of piles inserted twice: refused;
// the same with a block of dimension lines on another layer imports.
TEST_F(ImportDxf, BlocksInADrawingOfAnotherProgram)
{
    const auto written = [&](const char *layerInBlock) {
        return byDxflib(
            folder / "dxflib.dxf", DL_Codes::AC1009,
            [&](DL_Dxf &dxf, DL_WriterA &dw) {
                dxf.writeBlock(dw, DL_BlockData("ELEMENTO", 0, 0, 0, 0));
                dxf.writeCircle(dw, DL_CircleData(0, 0, 0, 0.3),
                                DL_Attributes(layerInBlock, 256, -1, "BYLAYER", 1.0));
                dxf.writeEndBlock(dw, "ELEMENTO");
            },
            [](DL_Dxf &dxf, DL_WriterA &dw) {
                const DL_Attributes layer0("0", 256, -1, "BYLAYER", 1.0);
                for (const double x : {0.5, 1.5})
                    dxf.writeInsert(
                        dw, DL_InsertData("ELEMENTO", x, 0.5, 0, 1, 1, 1, 0, 1, 1, 0, 0), layer0);
            });
    };
    const dxf::ImportDXF piles = dxf::importa_dxf(lettore, written("PALO").string(), kName);
    EXPECT_NE(piles.rifiuto.find("il cerchio sul layer PALO alla riga "), string::npos)
        << piles.rifiuto;
    EXPECT_NE(piles.rifiuto.find("esplodere il blocco \"ELEMENTO\""), string::npos)
        << piles.rifiuto;
    EXPECT_EQ(describe(dxf::importa_dxf(lettore, written("QUOTE").string(), kName)),
              squareAndPiles);
}

// dxflib's DXF 2000 writer puts the *Model_Space and *Paper_Space blocks in
// the BLOCKS section and the outline as an LWPOLYLINE: the message is about
// the polyline, not about blocks.
TEST_F(ImportDxf, ADxf2000DrawingOfAnotherProgram)
{
    const fs::path name = byDxflib(
        folder / "r2000.dxf", DL_Codes::AC1015,
        [](DL_Dxf &dxf, DL_WriterA &dw) {
            for (const char *b : {"*Model_Space", "*Paper_Space", "*Paper_Space0"}) {
                dxf.writeBlock(dw, DL_BlockData(b, 0, 0, 0, 0));
                dxf.writeEndBlock(dw, b);
            }
        },
        [](DL_Dxf &, DL_WriterA &) {});
    const dxf::ImportDXF r = dxf::importa_dxf(lettore, name.string(), kName);
    EXPECT_EQ(r.rifiuto.rfind(premessa + "il contorno sul layer P1 è una polilinea leggera "
                                         "(LWPOLYLINE alla riga ",
                              0),
              0u)
        << r.rifiuto;
    EXPECT_EQ(lettore.cerchi_pali.size(), 2u);
    for (const TReadDXF::Blocco &b : lettore.blocchi)
        EXPECT_EQ(b.palo.riga + b.contorno.riga + b.inserimenti.size(), 0u) << b.nome;
}

// Every reason a drawing gives no pile cap, in one message naming its lines.
TEST_F(ImportDxf, EveryReasonForARefusal)
{
    const auto inUnit = [](const string &unit, const string &code) {
        return "il disegno è in " + unit + " ($INSUNITS = " + code +
               " alla riga 12), non in metri: salvarlo con unità di misura metri.";
    };
    const auto unknownUnit = [](const string &code) {
        return "il disegno dichiara l'unità di misura di codice " + code +
               " ($INSUNITS alla riga 12), non i metri: salvarlo con unità di misura metri.";
    };
    struct Case {
        const char *name;
        string drawing;
        string said; // after the message's premise
    };
    const std::vector<Case> cases = {
        // Lines 5-6 hold "  0" and "LWPOLYLINE".
        {"outline as LWPOLYLINE",
         drawing("  0\nLWPOLYLINE\n  8\nP1\n 90\n2\n 10\n0\n 20\n0\n 10\n1\n 20\n1\n" + twoPiles),
         "il contorno sul layer P1 è una polilinea leggera (LWPOLYLINE alla riga 6), che il "
         "programma non legge: salvare il disegno nel formato AutoCAD R12 DXF."},
        {"binary DXF", string("AutoCAD Binary DXF\r\n\x1a\0", 22) + drawing(square + twoPiles),
         "il file è un DXF binario, che il programma non legge: salvare il disegno come DXF "
         "ASCII nel formato AutoCAD R12."},
        {"no pile", drawing(square + circle("ALTRO", "1", "1", "0.3")),
         "nessun cerchio sul layer PALO (pali)."},
        {"nothing at all", drawing(""),
         "nessuna polilinea sul layer P1 (contorno della suola) e nessun cerchio sul layer PALO "
         "(pali)."},
        {"no outline", drawing(twoPiles), "nessuna polilinea sul layer P1 (contorno della suola)."},
        {"decimal comma", drawing(square + circle("PALO", "1,5", "1", "0.3")),
         "alla riga 58 il valore \"1,5\" non è un numero (il separatore decimale del DXF è il "
         "punto)."},
        {"empty file", "\n", "il file è vuoto."},
        // In drawing(square + ...) the first entity after the outline starts at
        // line 53, its keyword on line 54; the second keyword is on line 66.
        {"circle without radius",
         drawing(square + "  0\nCIRCLE\n  8\nPALO\n 10\n0.5\n 20\n1\n 30\n0.0\n" + twoPiles),
         "il cerchio sul layer PALO alla riga 54 è incompleto: manca il raggio (codice 40)."},
        {"circle without y",
         drawing(square + circle("PALO", "0.5", "1", "0.3") +
                 "  0\nCIRCLE\n  8\nPALO\n 10\n0.5\n 30\n0.0\n 40\n0.3\n"),
         "il cerchio sul layer PALO alla riga 66 è incompleto: manca la coordinata y (codice "
         "20)."},
        {"circle with layer only", drawing(square + "  0\nCIRCLE\n  8\nPALO\n"),
         "il cerchio sul layer PALO alla riga 54 è incompleto: mancano la coordinata x (codice "
         "10), la coordinata y (codice 20) e il raggio (codice 40)."},
        {"file ending inside a circle",
         "  0\nSECTION\n  2\nENTITIES\n" + square + "  0\nCIRCLE\n  8\nPALO\n 10\n0.5\n",
         "il file termina alla riga 58 senza la riga finale EOF: il disegno è incompleto o "
         "troncato."},
        {"no EOF", "  0\nSECTION\n  2\nENTITIES\n" + square + twoPiles + "  0\nENDSEC\n",
         "il file termina alla riga 78 senza la riga finale EOF: il disegno è incompleto o "
         "troncato."},
        {"EOF only as a later entity's value",
         replaced(drawing(square + twoPiles), "  0\nEOF", "999\nEOF") + "  0\nCIRCLE\n",
         "il file termina alla riga 82 senza la riga finale EOF: il disegno è incompleto o "
         "troncato."},
        {"radius zero", drawing(square + circle("PALO", "0.5", "1", "0") + twoPiles),
         "il cerchio sul layer PALO alla riga 54 ha raggio 0: il raggio di un palo deve essere "
         "maggiore di zero."},
        {"radius negative", drawing(square + twoPiles + circle("PALO", "2", "2", "-0.3")),
         "il cerchio sul layer PALO alla riga 78 ha raggio -0.3: il raggio di un palo deve "
         "essere maggiore di zero."},
        // Vertices start at lines 12, 22, 32 and 42.
        {"vertex without y",
         drawing(polyline("P1", vertex("P1", "0", "0") + vertex("P1", "0", "2") +
                                    vertex("P1", "2", "2") +
                                    "  0\nVERTEX\n  8\nP1\n 10\n2\n 30\n0\n") +
                 twoPiles),
         "il vertice alla riga 42 del contorno sul layer P1 è incompleto: manca la coordinata y "
         "(codice 20)."},
        {"vertex without x and y",
         drawing(polyline("P1", vertex("P1", "0", "0") + vertex("P1", "0", "2") +
                                    vertex("P1", "2", "2") + "  0\nVERTEX\n  8\nP1\n") +
                 twoPiles),
         "il vertice alla riga 42 del contorno sul layer P1 è incompleto: mancano la coordinata "
         "x (codice 10) e la coordinata y (codice 20)."},
        // A vertex on another layer would come in at 0, 0.
        {"vertex on another layer",
         drawing(polyline("P1", vertex("P1", "0", "0") + vertex("TESTO", "0", "2") +
                                    vertex("P1", "2", "2") + vertex("P1", "2", "0")) +
                 twoPiles),
         "il vertice alla riga 22 del contorno sul layer P1 sta su un altro layer: tutti i "
         "vertici del contorno devono stare sul layer P1."},
        {"drawing in millimetres", withUnits("4", square + twoPiles),
         inUnit("millimetri", "4")},
        {"drawing in centimetres", withUnits("5", square + twoPiles),
         inUnit("centimetri", "5")},
        {"drawing in inches", withUnits("     1", square + twoPiles),
         inUnit("pollici", "1")},
        {"drawing in feet", withUnits("2", square + twoPiles),
         inUnit("piedi", "2")},
        {"drawing in ångström", withUnits("11", square + twoPiles),
         inUnit("ångström", "11")},
        {"drawing in parsecs, the last unit named", withUnits("20", square + twoPiles),
         inUnit("parsec", "20")},
        {"the first code past the named units", withUnits("21", square + twoPiles),
         unknownUnit("21")},
        {"drawing in an unknown unit", withUnits("42", square + twoPiles), unknownUnit("42")},
        {"unit of a long text", withUnits(string(500, 'u'), square + twoPiles),
         "il disegno dichiara l'unità di misura di codice \"" + string(60, 'u') +
             "…\" ($INSUNITS alla riga 12), non i metri: salvarlo con unità di misura metri."},
        {"too many piles", drawing(square + piles(kMostPiles + 1)),
         "il disegno ha 201 cerchi sul layer PALO: un plinto disegnato ha al massimo 200 pali."},
        {"too many vertices", drawing(outline(kMostVertices + 1) + twoPiles),
         "il contorno sul layer P1 ha 10001 vertici: un plinto disegnato ne ha al massimo 10000."},
        // The outline's POLYLINE keyword is on line 6, its vertices on 12, 22, 32, 42.
        {"bow-tie outline",
         drawing(onP1({{"0", "0"}, {"0", "4"}, {"4", "0"}, {"4", "4"}}) +
                 twoPiles),
         "il contorno sul layer P1 (POLYLINE alla riga 6) non racchiude un'area: il lato tra i "
         "vertici alle righe 22 e 32 tocca o incrocia il lato tra i vertici alle righe 42 e 12."},
        {"outline folding back on itself",
         drawing(onP1({{"0", "0"}, {"0", "2"}, {"2", "2"}, {"2", "0"}, {"3", "0"}}) +
                 twoPiles),
         "il contorno sul layer P1 (POLYLINE alla riga 6) non racchiude un'area: il lato tra i "
         "vertici alle righe 32 e 42 tocca o incrocia il lato tra i vertici alle righe 52 e 12."},
        {"outline on one line",
         drawing(onP1({{"0", "0"}, {"1", "1"}, {"2", "2"}, {"3", "3"}}) +
                 twoPiles),
         "il contorno sul layer P1 (POLYLINE alla riga 6) ha area nulla: i suoi vertici stanno "
         "su una retta."},
        {"outline of one point repeated",
         drawing(onP1({{"1", "1"}, {"1", "1"}, {"1", "1"}}) +
                 twoPiles),
         "il contorno sul layer P1 (POLYLINE alla riga 6) ha area nulla: i suoi vertici stanno "
         "su una retta."},
        {"pile standing up",
         drawing(square + circle("PALO", "0.5", "1", "0.3") + "210\n1\n220\n0\n230\n0\n" +
                 twoPiles),
         "il cerchio sul layer PALO alla riga 54 non sta nel piano della pianta (direzione di "
         "estrusione 1, 0, 0): disegnare i pali e il contorno in pianta."},
        {"outline standing up",
         drawing("  0\nPOLYLINE\n  8\nP1\n 66\n1\n210\n0\n220\n-1\n230\n0\n" +
                 vertex("P1", "0", "0") + vertex("P1", "0", "2") + vertex("P1", "2", "2") +
                 "  0\nSEQEND\n" + twoPiles),
         "il contorno sul layer P1 (POLYLINE alla riga 6) non sta nel piano della pianta "
         "(direzione di estrusione 0, -1, 0): disegnare i pali e il contorno in pianta."},
        {"outline as polyface mesh",
         drawing("  0\nPOLYLINE\n  8\nP1\n 66\n1\n 70\n64\n 71\n4\n 72\n1\n" +
                 vertex("P1", "0", "0") + " 70\n192\n" + vertex("P1", "0", "4") +
                 " 70\n192\n" + vertex("P1", "4", "4") + " 70\n192\n" +
                 vertex("P1", "4", "0") + " 70\n192\n" +
                 "  0\nVERTEX\n  8\nP1\n 10\n0\n 20\n0\n 30\n0\n 70\n128\n 71\n1\n"
                 " 72\n2\n 73\n3\n 74\n4\n  0\nSEQEND\n" +
                 twoPiles),
         "il contorno sul layer P1 (POLYLINE alla riga 6) è una mesh polyface (codice 70 = 64), "
         "non una polilinea: disegnare il contorno come polilinea 2D."},
        {"outline as polygon mesh",
         drawing("  0\nPOLYLINE\n  8\nP1\n 66\n1\n 70\n16\n 71\n2\n 72\n2\n" +
                 vertex("P1", "0", "0") + vertex("P1", "0", "4") + vertex("P1", "4", "4") +
                 vertex("P1", "4", "0") + "  0\nSEQEND\n" + twoPiles),
         "il contorno sul layer P1 (POLYLINE alla riga 6) è una mesh poligonale (codice 70 = "
         "16), non una polilinea: disegnare il contorno come polilinea 2D."},
        {"pile in a placed block",
         withBlocks(block("P", circle("PALO", "0", "0", "0.3")),
                    square + twoPiles + insert("P", "1", "1")),
         "il cerchio sul layer PALO alla riga 22 sta nel blocco \"P\" (BLOCK alla riga 6), che "
         "il disegno inserisce con l'INSERT alla riga 116; il programma non legge i blocchi: "
         "esplodere il blocco \"P\" nel programma CAD e salvare di nuovo il disegno."},
        // z is read as a number like x and y, though the plan does not use it.
        {"circle with a z that is not a number",
         replaced(drawing(square + circle("PALO", "0.5", "1", "0.3") + twoPiles), "0.0\n 40",
                  "z\n 40"),
         "alla riga 62 il valore \"z\" non è un numero (il separatore decimale del DXF è il "
         "punto)."},
        {"vertex with a z that is not a number",
         drawing(polyline("P1", vertex("P1", "0", "0") + vertex("P1", "0", "2") +
                                    "  0\nVERTEX\n  8\nP1\n 10\n2\n 20\n2\n 30\n0,0\n" +
                                    vertex("P1", "2", "0")) +
                 twoPiles),
         "alla riga 40 il valore \"0,0\" non è un numero (il separatore decimale del DXF è il "
         "punto)."},
    };
    for (const Case &c : cases)
        EXPECT_EQ(describe(import(c.drawing)), premessa + c.said) << c.name;
}

TEST_F(ImportDxf, AFileThatCannotBeRead)
{
    EXPECT_EQ(describe(dxf::importa_dxf(lettore, (folder / "nessuno.dxf").string(), kName)),
              "Impossibile leggere il file DXF \"" + kName + "\".");
    EXPECT_EQ(describe(dxf::importa_dxf(lettore, folder.string(), kName)),
              "Impossibile leggere il file DXF \"" + kName + "\".")
        << "a folder";
}

// Drawings the import takes: in metres or without a unit, at the limits of a
// drawn cap, with CR LF line ends and blank lines after EOF.
TEST_F(ImportDxf, MetresNoUnitAndTheLimits)
{
    string crlf = drawing(square + twoPiles) + "\n\n";
    for (std::size_t at = crlf.find('\n'); at != string::npos; at = crlf.find('\n', at + 2))
        crlf.replace(at, 1, "\r\n");
    struct Case {
        const char *name;
        string drawing;
        std::size_t vertices;
        std::size_t piles;
    };
    const std::vector<Case> cases = {
        {"metres", withUnits("     6", square + twoPiles), 4, 2},
        {"no unit", withUnits("0", square + twoPiles), 4, 2},
        {"most piles", drawing(square + piles(kMostPiles)), 4, 200},
        {"most vertices", drawing(outline(kMostVertices) + twoPiles), 10000, 2},
        {"CR LF and blank lines after EOF", crlf, 4, 2},
        // The LWPOLYLINE is named only where it would be the outline.
        {"an outline POLYLINE beside an LWPOLYLINE on P1",
         drawing(square + "  0\nLWPOLYLINE\n  8\nP1\n 90\n2\n 10\n0\n 20\n0\n 10\n1\n 20\n1\n" +
                 twoPiles),
         4, 2},
        // Keywords are only the values of group code 0.
        {"line on a layer named Polyline between the piles",
         drawing(square + twoPiles + "  0\nLINE\n  8\nPolyline\n 10\n0\n 20\n0\n 11\n1\n 21\n1\n" +
                 circle("PALO", "2.5", "1", "0.3") + circle("PALO", "3.5", "1", "0.3")),
         4, 4},
        {"text reading polyline before the piles",
         drawing("  0\nTEXT\n  8\nNOTE\n 10\n0\n 20\n0\n 40\n0.2\n  1\npolyline\n" + square +
                 twoPiles),
         4, 2},
    };
    for (const Case &c : cases) {
        const dxf::ImportDXF r = import(c.drawing);
        EXPECT_EQ(r.rifiuto, "") << c.name;
        EXPECT_EQ(r.contorno.size(), c.vertices) << c.name;
        EXPECT_EQ(r.pali.size(), c.piles) << c.name;
    }
}

// A mirror command keeps an entity's own coordinates and writes the extrusion
// (0, 0, -1): the pile and the outline come in where the drawing shows them.
TEST_F(ImportDxf, MirroredEntitiesWhereTheDrawingShowsThem)
{
    const string mirrored = "210\n0.0\n220\n0.0\n230\n-1.0\n";
    EXPECT_EQ(describe(import(drawing(
                  "  0\nPOLYLINE\n  8\nP1\n 66\n1\n" + mirrored + vertex("P1", "0", "0") +
                  vertex("P1", "0", "2") + vertex("P1", "2", "2") + vertex("P1", "2", "0") +
                  "  0\nSEQEND\n" + circle("PALO", "-1", "1", "0.3") + mirrored +
                  circle("PALO", "-0.5", "1", "0.3")))),
              "[0,0; 0,2; -2,2; -2,0](1,1 0.6)(-0.5,1 0.6)");
}

// The judgement alone, over what the reader holds: the next read replaces it.
TEST_F(ImportDxf, TheJudgementOfTheLastRead)
{
    ASSERT_TRUE(lettore.leggi_testo(drawing(square + twoPiles)));
    EXPECT_EQ(describe(dxf::esito_dxf(lettore, kName)), squareAndPiles);
    ASSERT_TRUE(lettore.leggi_testo(drawing(twoPiles)));
    EXPECT_EQ(describe(dxf::esito_dxf(lettore, kName)),
              premessa + "nessuna polilinea sul layer P1 (contorno della suola).");
}

// A vertex with a bulge (group code 42) after its coordinates.
string bulged(const string &x, const string &y, const string &bulge)
{
    return vertex("P1", x, y) + " 42\n" + bulge + "\n";
}

// A polyline on P1 with its flags (group code 70: 1 closed, 0 open).
string polylineFlagged(const string &flags, const string &vertices, const string &more = "")
{
    return "  0\nPOLYLINE\n  8\nP1\n 66\n1\n 70\n" + flags + "\n" + more + vertices +
           "  0\nSEQEND\n";
}

// The area the outline encloses (shoelace), and how far its points reach.
struct Shape {
    double area = 0;
    double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
};

Shape shapeOf(const std::vector<dxf::Punto> &p)
{
    Shape s{0, p.at(0).x, p.at(0).x, p.at(0).y, p.at(0).y};
    for (std::size_t k = 0; k < p.size(); ++k) {
        const dxf::Punto &a = p[k];
        const dxf::Punto &b = p[(k + 1) % p.size()];
        s.area += (a.x * b.y - b.x * a.y) / 2;
        s.xmin = std::min(s.xmin, a.x);
        s.xmax = std::max(s.xmax, a.x);
        s.ymin = std::min(s.ymin, a.y);
        s.ymax = std::max(s.ymax, a.y);
    }
    s.area = std::fabs(s.area);
    return s;
}

// The straight sides that follow an arc of centre (cx, cy) and radius r from
// `from` to `to` (points of the outline): every point on the circle, the
// ends where drawn, and no side straying more than a millimetre from it.
void expectFollowsArc(const std::vector<dxf::Punto> &p, std::size_t from, std::size_t to,
                      double cx, double cy, double r, const char *name)
{
    for (std::size_t k = from; k != to; k = (k + 1) % p.size()) {
        const dxf::Punto &a = p[k];
        const dxf::Punto &b = p[(k + 1) % p.size()];
        EXPECT_NEAR(std::hypot(a.x - cx, a.y - cy), r, 1e-9) << name << " point " << k;
        const double chord = std::hypot(b.x - a.x, b.y - a.y);
        const double sagitta = r - std::sqrt(r * r - chord * chord / 4);
        EXPECT_LE(sagitta, 0.001) << name << " side from point " << k;
    }
}

// A side with a bulge is an arc, as CAD draws it: the import follows it with
// points on it, its ends exactly where drawn. Hand calculations:
// - a 4 x 3 cap whose right side, a chord of 3, has bulge 0.5: included angle
//   4 atan 0.5 = 1.85459 rad, radius 3 (1 + 0.25) / (4 0.5) = 1.875, centre at
//   (4 + 0.75 - 1.875, 1.5) = (2.875, 1.5), reaching x = 4.75; the segment adds
//   1.875² / 2 (1.85459 - sin 1.85459) = 1.57251 to 12. A piece of angle 2φ
//   strays 2 r sin²(φ/2): within 1 mm for 2φ <= 4 asin √(0.001 / 3.75) =
//   0.065324, so 29 pieces, 28 points between the corners;
// - corners rounded with radius 0.5 (bulge tan 22.5°): 12 - 4 (1 - π/4) 0.25
//   = 11.78540, where chords would leave 11.5;
// - two half circles of radius 1 (bulge 1): π.
TEST_F(ImportDxf, ArcsComeInAsDrawn)
{
    const string capWithArc = polylineFlagged(
        "1", vertex("P1", "0", "0") + bulged("4", "0", "0.5") + vertex("P1", "4", "3") +
                 vertex("P1", "0", "3"));
    const dxf::ImportDXF arc = import(drawing(capWithArc + twoPiles));
    ASSERT_EQ(arc.rifiuto, "");
    ASSERT_EQ(arc.contorno.size(), 4u + 28u);
    const Shape s = shapeOf(arc.contorno);
    EXPECT_NEAR(s.area, 13.57251, 0.001 * 3.48) << "within 1 mm along the arc's 3.48 m";
    EXPECT_NEAR(s.xmax, 4.75, 0.001);
    EXPECT_EQ(arc.contorno[1].x, 4);
    EXPECT_EQ(arc.contorno[1].y, 0);
    EXPECT_EQ(arc.contorno[30].x, 4);
    EXPECT_EQ(arc.contorno[30].y, 3);
    expectFollowsArc(arc.contorno, 1, 30, 2.875, 1.5, 1.875, "right side");

    const string t = "0.41421356237309503"; // tan 22.5°
    const dxf::ImportDXF rounded = import(drawing(
        polylineFlagged("1", bulged("0.5", "0", "0") + bulged("3.5", "0", t) +
                                 bulged("4", "0.5", "0") + bulged("4", "2.5", t) +
                                 bulged("3.5", "3", "0") + bulged("0.5", "3", t) +
                                 bulged("0", "2.5", "0") + bulged("0", "0.5", t)) +
        twoPiles));
    ASSERT_EQ(rounded.rifiuto, "");
    EXPECT_NEAR(shapeOf(rounded.contorno).area, 11.78540, 0.001 * 3.15);
    EXPECT_EQ(rounded.pali.size(), 2u);

    const dxf::ImportDXF round =
        import(drawing(polylineFlagged("1", bulged("-1", "0", "1") + bulged("1", "0", "1")) +
                       circle("PALO", "0", "0.5", "0.2") + circle("PALO", "0", "-0.5", "0.2")));
    ASSERT_EQ(round.rifiuto, "");
    EXPECT_NEAR(shapeOf(round.contorno).area, 3.14159, 0.001 * 6.3);
    expectFollowsArc(round.contorno, 0, 0, 0, 0, 1, "round cap");
    EXPECT_EQ(shapeOf(round.contorno).ymin, -shapeOf(round.contorno).ymax);

    // More than half a turn: a round cap of radius 1 cut by a flat side from
    // (-0.6, -0.8) to (0.6, -0.8), then round the top with bulge 3 (the
    // included angle 2π - 2 acos 0.6 = 4.99618 rad = 4 atan 3): the area
    // π - (1.28700 - sin 1.28700) / 2 = 2.97800.
    const dxf::ImportDXF major = import(
        drawing(polylineFlagged("1", vertex("P1", "-0.6", "-0.8") + bulged("0.6", "-0.8", "3")) +
                circle("PALO", "0", "0.5", "0.2") + circle("PALO", "0", "-0.5", "0.2")));
    ASSERT_EQ(major.rifiuto, "");
    EXPECT_NEAR(shapeOf(major.contorno).area, 2.97800, 0.001 * 5);
    EXPECT_NEAR(shapeOf(major.contorno).ymax, 1, 0.001);
    expectFollowsArc(major.contorno, 1, 0, 0, 0, 1, "round cap cut flat");

    // A mirrored polyline (extrusion 0, 0, -1) turns its arcs with it: the
    // cap comes in where the drawing shows it, its arc reaching x = -4.75.
    const dxf::ImportDXF mirrored = import(drawing(
        polylineFlagged("1", vertex("P1", "0", "0") + bulged("4", "0", "0.5") +
                                 vertex("P1", "4", "3") + vertex("P1", "0", "3"),
                        "210\n0\n220\n0\n230\n-1\n") +
        twoPiles));
    ASSERT_EQ(mirrored.rifiuto, "");
    ASSERT_EQ(mirrored.contorno.size(), arc.contorno.size());
    for (std::size_t k = 0; k < arc.contorno.size(); ++k) {
        EXPECT_NEAR(mirrored.contorno[k].x, -arc.contorno[k].x, 1e-12) << k;
        EXPECT_NEAR(mirrored.contorno[k].y, arc.contorno[k].y, 1e-12) << k;
    }
}

// The last vertex's bulge makes the closing side an arc only where the
// polyline is closed: an open one is closed by a straight side, as today.
// A 3D polyline's sides are straight.
TEST_F(ImportDxf, WhichSidesAreArcs)
{
    // Clockwise: the closing side, from (2, 0) to (0, 0), bulges out (down)
    // with a negative bulge.
    const auto square2 = [](const string &flags) {
        return drawing(polylineFlagged(flags, vertex("P1", "0", "0") + vertex("P1", "0", "2") +
                                                  vertex("P1", "2", "2") +
                                                  bulged("2", "0", "-1")) +
                       twoPiles);
    };
    struct Case {
        const char *name;
        string drawing;
        double area; // a half disc of radius 1 below the 2 x 2 square adds π/2
    };
    const std::vector<Case> cases = {
        {"closed", square2("1"), 4 + 3.14159265 / 2},
        {"open", square2("0"), 4},
        {"3D polyline, closed", square2("9"), 4},
    };
    for (const Case &c : cases) {
        const dxf::ImportDXF r = import(c.drawing);
        ASSERT_EQ(r.rifiuto, "") << c.name;
        EXPECT_NEAR(shapeOf(r.contorno).area, c.area, 0.004) << c.name;
    }
}

// A point drawn twice is one vertex: the side between the two has no length.
// The bulge that counts is that of the side that has.
TEST_F(ImportDxf, APointDrawnTwiceIsOneVertex)
{
    expectEach({
        {"open, snapped back to the first point, one corner clicked twice",
         drawing(polylineFlagged("0", vertex("P1", "0", "0") + vertex("P1", "0", "2") +
                                          vertex("P1", "2", "2") + vertex("P1", "2", "2.0") +
                                          vertex("P1", "2", "0") + vertex("P1", "0", "0")) +
                 twoPiles),
         squareAndPiles},
        {"closed, the first point drawn again last", drawing(polylineFlagged(
             "1", vertex("P1", "0", "0") + vertex("P1", "0", "2") + vertex("P1", "2", "2") +
                      vertex("P1", "2", "0") + vertex("P1", "0", "0")) + twoPiles),
         squareAndPiles},
        {"the first point drawn three times", drawing(polylineFlagged(
             "0", vertex("P1", "0", "0") + vertex("P1", "0", "0") + vertex("P1", "0", "0") +
                      vertex("P1", "0", "2") + vertex("P1", "2", "2") + vertex("P1", "2", "0")) +
                                                   twoPiles),
         squareAndPiles},
        // Points apart by a hundredth of a millimetre are two corners.
        {"two points close but apart", drawing(onP1({{"0", "0"}, {"0", "2"}, {"2", "2"},
                                                     {"2", "0"}, {"0.00001", "0"}}) +
                                               twoPiles),
         "[0,0; 0,2; 2,2; 2,0; 0.00001,0](0.5,1 0.6)(1.5,1 0.6)"},
        {"a point drawn once and nothing else", drawing(onP1({{"1", "1"}, {"1", "1"}}) + twoPiles),
         premessa + "il contorno sul layer P1 (POLYLINE alla riga 6) ha area nulla: i suoi "
                    "vertici stanno su una retta."},
    });
    // The bulge of a vertex drawn twice: the first side has no length.
    const dxf::ImportDXF twice = import(drawing(
        polylineFlagged("1", vertex("P1", "0", "0") + bulged("4", "0", "-0.5") +
                                 bulged("4", "0", "0.5") + vertex("P1", "4", "3") +
                                 vertex("P1", "0", "3")) +
        twoPiles));
    ASSERT_EQ(twice.rifiuto, "");
    EXPECT_EQ(twice.contorno.size(), 4u + 28u);
    EXPECT_NEAR(shapeOf(twice.contorno).xmax, 4.75, 0.001);
    // Snapped back to the first point, the last side before it keeps its arc
    // though the polyline is open.
    const dxf::ImportDXF snapped = import(drawing(
        polylineFlagged("0", vertex("P1", "0", "0") + vertex("P1", "0", "2") +
                                 vertex("P1", "2", "2") + bulged("2", "0", "-1") +
                                 vertex("P1", "0", "0")) +
        twoPiles));
    ASSERT_EQ(snapped.rifiuto, "");
    EXPECT_NEAR(shapeOf(snapped.contorno).area, 4 + 3.14159265 / 2, 0.004);
}

// The run takes no more vertices than a drawn cap may have: counted with the
// points that follow the arcs, and refused before any is made.
TEST_F(ImportDxf, ArcsAndTheVertexLimit)
{
    const auto circleOfRadius = [](const string &r, const string &bulge) {
        return drawing(polylineFlagged("1", bulged("-" + r, "0", bulge) + bulged(r, "0", bulge)) +
                       twoPiles);
    };
    const string tooMany =
        premessa + "il contorno sul layer P1 ha più di " + std::to_string(kMostVertices) +
        " vertici una volta diviso ogni arco in lati che se ne scostano al più di un millimetro: "
        "un plinto disegnato ne ha al massimo " + std::to_string(kMostVertices) + ".";
    // Two half circles of radius r take 2 ceil(π / (4 asin √(0.001 / 2r)))
    // points: 2 ceil(4967.3) = 9,936 for 20 km, 2 ceil(6083.7) = 12,168 for 30 km.
    const dxf::ImportDXF km20 = import(circleOfRadius("20000", "1"));
    EXPECT_EQ(km20.rifiuto, "");
    EXPECT_EQ(km20.contorno.size(), 9936u);
    EXPECT_EQ(describe(import(circleOfRadius("30000", "1"))), tooMany);
    EXPECT_EQ(describe(import(circleOfRadius("1e300", "1"))), tooMany);
    EXPECT_EQ(describe(import(circleOfRadius("1", "1e300"))), tooMany);
}

// A crossing names the sides the user drew, an arc as an arc. The vertices
// stand at lines 14, 24, 34 and 44; the last one's side back to the first,
// 2 long, bulges into the square with bulge 1.5: more than half a turn
// (4 atan 1.5 = 3.931 rad) of radius 2 (1 + 2.25) / 6 = 1.0833 about
// (1, 0.4167), out through the left side at (0, 0.8333).
TEST_F(ImportDxf, ACrossingArcIsNamed)
{
    EXPECT_EQ(describe(import(drawing(
                  polylineFlagged("1", vertex("P1", "0", "0") + vertex("P1", "0", "2") +
                                           vertex("P1", "2", "2") + bulged("2", "0", "1.5")) +
                  twoPiles))),
              premessa + "il contorno sul layer P1 (POLYLINE alla riga 6) non racchiude "
                         "un'area: il lato tra i vertici alle righe 14 e 24 tocca o incrocia "
                         "l'arco tra i vertici alle righe 44 e 14.");
}

// An outline drawn as a lightweight polyline of two points: 14 lines.
string lwpolyline(const string &layer)
{
    return "  0\nLWPOLYLINE\n  8\n" + layer + "\n 90\n2\n 10\n0\n 20\n0\n 10\n1\n 20\n1\n";
}

// A message names what the drawing holds: an outline drawn as an LWPOLYLINE
// in a block that model space places is refused as a POLYLINE there is, and
// piles or an outline that only a block on a sheet shows are to be moved,
// as loose ones on a sheet are. In withBlocks(block(...), ...) the BLOCK
// keyword is on line 6, the block's first entity keyword on line 22; after a
// block of one circle the drawing's first entity keyword is on line 44,
// after one of an LWPOLYLINE on line 46.
TEST_F(ImportDxf, MessagesNameWhatIsDrawn)
{
    const string refused = "; il programma non legge i blocchi: esplodere ";
    const string explode = " nel programma CAD e salvare di nuovo il disegno.";
    const string pileBlock = block("P60", circle("PALO", "0", "0", "0.3"));
    const string moveThem = ", non nello spazio modello: spostarli nello spazio modello.";
    expectEach({
        // twoPiles takes lines 45 to 68.
        {"the outline an LWPOLYLINE on P1 in a block model space places",
         withBlocks(block("S", lwpolyline("P1")), twoPiles + insert("S", "0", "0")),
         premessa + "il contorno sul layer P1 (LWPOLYLINE alla riga 22) sta nel blocco \"S\" "
                    "(BLOCK alla riga 6), che il disegno inserisce con l'INSERT alla riga 70" +
             refused + "il blocco \"S\"" + explode},
        {"the outline an LWPOLYLINE on layer 0 in a block placed on P1",
         withBlocks(block("S", lwpolyline("0")), twoPiles + insert("S", "0", "0", "P1")),
         premessa + "la polilinea leggera sul layer 0 (LWPOLYLINE alla riga 22), che nel "
                    "programma CAD prende il layer P1 dall'INSERT alla riga 70, sta nel blocco "
                    "\"S\" (BLOCK alla riga 6), che il disegno inserisce con l'INSERT alla riga "
                    "70" +
             refused + "il blocco \"S\"" + explode},
        {"an LWPOLYLINE on layer 0 in a block placed on another layer",
         withBlocks(block("S", lwpolyline("0")),
                    square + twoPiles + insert("S", "0", "0", "MURO")),
         squareAndPiles},
        {"an LWPOLYLINE on P1 in a block placed nowhere",
         withBlocks(block("S", lwpolyline("P1")), square + twoPiles), squareAndPiles},
        // The square takes lines 43 to 90 after a block of one circle.
        {"the piles a block placed on the sheet, the outline in model space",
         withBlocks(pileBlock, square + onSheet(insert("P60", "1", "1"))),
         premessa + "i cerchi sul layer PALO (pali) stanno nello spazio carta, nel blocco \"P60\" "
                    "inserito con l'INSERT alla riga 92" + moveThem},
        {"piles on layer 0 of a block placed on PALO on the sheet",
         withBlocks(block("P60", circle("0", "0", "0", "0.3")),
                    square + onSheet(insert("P60", "1", "1", "PALO"))),
         premessa + "i cerchi sul layer PALO (pali) stanno nello spazio carta, nel blocco \"P60\" "
                    "inserito con l'INSERT alla riga 92" + moveThem},
        // Named by the block the sheet places, where the user finds it.
        {"piles in a block inside a title block on the sheet",
         withBlocks(pileBlock + block("CARTIGLIO", insert("P60", "0", "0")),
                    square + onSheet(insert("CARTIGLIO", "1", "1"))),
         premessa + "i cerchi sul layer PALO (pali) stanno nello spazio carta, nel blocco "
                    "\"CARTIGLIO\" inserito con l'INSERT alla riga 124" + moveThem},
        // A layout's block is its sheet: its INSERT at line 22.
        {"the outline in a block a layout places, no pile anywhere",
         withBlocks(block("*Paper_Space", insert("S", "0", "0")) + block("S", square),
                    circle("TESTO", "0", "0", "1")),
         premessa + "il contorno sul layer P1 sta nello spazio carta, nel blocco \"S\" inserito "
                    "con l'INSERT alla riga 22, non nello spazio modello: spostarlo nello spazio "
                    "modello; nessun cerchio sul layer PALO (pali)."},
        // Of loose piles and a block of piles on the sheet, the first in the
        // file is named: the loose circle's keyword at line 92, and after it
        // (67 = 1 adds two lines) the INSERT's at 106.
        {"a loose circle on the sheet before a block of piles there",
         withBlocks(pileBlock, square + onSheet(circle("PALO", "0.5", "1", "0.3")) +
                                   onSheet(insert("P60", "1", "1"))),
         premessa + "i cerchi sul layer PALO (pali) stanno nello spazio carta (il primo alla riga "
                    "92)" + moveThem},
        {"a block of piles on the sheet before a loose circle there",
         withBlocks(pileBlock, square + onSheet(insert("P60", "1", "1")) +
                                   onSheet(circle("PALO", "0.5", "1", "0.3"))),
         premessa + "i cerchi sul layer PALO (pali) stanno nello spazio carta, nel blocco \"P60\" "
                    "inserito con l'INSERT alla riga 92" + moveThem},
        // A block on the sheet drawing nothing of ours leaves the message as it was.
        {"a block of lines on the sheet, no pile",
         withBlocks(block("QUOTE", "  0\nLINE\n  8\nPALO\n 10\n0\n 20\n0\n 11\n1\n 21\n1\n"),
                    square + onSheet(insert("QUOTE", "1", "1", "PALO"))),
         premessa + "nessun cerchio sul layer PALO (pali)."},
    });
}

} // namespace
