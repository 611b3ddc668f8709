// DXF exchange through the real window: "carica DXF" fills the custom layout's
// grids or, when the drawing cannot give a pile cap, says why and changes
// nothing; "salva DXF" and "Save DXF" write the footing of the last run of
// their kind, refuse otherwise, and never leave a half-written file behind.
#include "design/design_state.h"
#include "dxf/read_dxf.h"
#include "main/program.h"
#include "main/unit1.h"
#include "main/unit4.h"
#include "main/unit5.h"
#include "main/unit6.h"
#include "main/unit7.h"
#include "platform/core/numbers.h"
#include "support/program_test.h"
#include "support/child_process.h"
#include "support/print_qstring.h"
#include "support/scripted_ui.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

namespace {

using Texts = std::vector<QString>;

QByteArray contents(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void write(const QString &file, const QByteArray &bytes)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// Drawings in the R12 layout, as small as the scanner needs.
QByteArray vertex(const char *layer, const char *x, const char *y)
{
    return QByteArray("  0\nVERTEX\n  8\n") + layer + "\n 10\n" + x + "\n 20\n" + y + "\n 30\n0.0\n";
}

QByteArray polyline(const char *layer, const QByteArray &vertices)
{
    return QByteArray("  0\nPOLYLINE\n  8\n") + layer + "\n 66\n1\n" + vertices + "  0\nSEQEND\n";
}

QByteArray circle(const char *layer, const char *x, const char *y, const char *r)
{
    return QByteArray("  0\nCIRCLE\n  8\n") + layer + "\n 10\n" + x + "\n 20\n" + y +
           "\n 30\n0.0\n 40\n" + r + "\n";
}

QByteArray drawing(const QByteArray &entities)
{
    return "  0\nSECTION\n  2\nENTITIES\n" + entities + "  0\nENDSEC\n  0\nEOF\n";
}

const QByteArray square =
    polyline("P1", vertex("P1", "0", "0") + vertex("P1", "0", "2") + vertex("P1", "2", "2") +
                       vertex("P1", "2", "0"));
const QByteArray twoPiles = circle("PALO", "0.5", "1", "0.3") + circle("PALO", "1.5", "1", "0.3");

// A header section that declares the drawing's unit, its value on line 12.
QByteArray withUnits(const char *insunits, const QByteArray &entities)
{
    return QByteArray("  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n"
                      "  9\n$INSUNITS\n 70\n") +
           insunits + "\n  0\nENDSEC\n" + drawing(entities);
}

// The clockwise cap of the committed fixture written by dxflib: its five
// vertices, and three piles as x, y, diameter.
const std::vector<Texts> fixtureOutline{
    {"1", "-1.2", "-0.9"}, {"2", "-1.2", "0.9"}, {"3", "0.6", "1.5"},
    {"4", "1.8", "0"},     {"5", "0.6", "-1.5"}, {"", "-1.2", "-0.9"}};
const std::vector<Texts> fixturePiles{
    {"1", "-0.6", "-0.3", "0.6"}, {"2", "-0.6", "0.45", "0.6"}, {"3", "0.75", "0", "0.8"}};

class DxfExchange : public ProgramTest {
protected:
    QTemporaryDir folder;

    QString file(const char *name) const { return folder.filePath(QString::fromLatin1(name)); }

    void import(const QString &name)
    {
        ui.fileNames.push_back(name);
        form.Button2->click();
    }
    void exportPileCap(const QString &name)
    {
        ui.fileNames.push_back(name);
        form.Button3->click();
    }
    void exportShallow(const QString &name)
    {
        ui.fileNames.push_back(name);
        form.Button5->click();
    }

    static std::vector<Texts> rows(const platform::StringGrid &grid, int columns)
    {
        std::vector<Texts> out;
        for (int r = 1; r < grid.rowCount(); ++r) {
            Texts row;
            for (int c = 0; c < columns; ++c)
                row.push_back(grid.cell(c, r));
            out.push_back(row);
        }
        return out;
    }

    // Everything an import may change.
    Texts snapshot() const
    {
        Texts out{form.Cb_num_pali->text(), form.E_vertici->text(), form.E_pali->text()};
        for (const auto &row : rows(*form.StringGrid2, 3))
            out.insert(out.end(), row.begin(), row.end());
        out.push_back("|");
        for (const auto &row : rows(*form.StringGrid3, 4))
            out.insert(out.end(), row.begin(), row.end());
        return out;
    }

    // The custom cap of the fixture typed into the grids, and run.
    void runFixtureCap()
    {
        form.Cb_num_pali->setText("custom");
        form.E_vertici->setText("5");
        form.E_verticiEditingDone(form.E_vertici);
        form.E_pali->setText("3");
        form.E_paliEditingDone(form.E_pali);
        for (int i = 1; i <= 5; ++i)
            for (int c = 1; c <= 2; ++c)
                form.StringGrid2->setCell(c, i, fixtureOutline[std::size_t(i - 1)][std::size_t(c)]);
        for (int i = 1; i <= 3; ++i)
            for (int c = 1; c <= 3; ++c)
                form.StringGrid3->setCell(c, i, fixturePiles[std::size_t(i - 1)][std::size_t(c)]);
        runPileCap();
    }
};

// --- import ---

TEST_F(DxfExchange, ImportFillsTheCustomLayout)
{
    write(file("quadrato.dxf"), drawing(square + twoPiles));
    import(file("quadrato.dxf"));

    EXPECT_TRUE(ui.texts("message").isEmpty());
    EXPECT_EQ(ui.shown.at(0).kind, "open");
    EXPECT_EQ(ui.shown.at(0).text, "Prog files(*.dxf)|*.dxf");
    EXPECT_EQ(form.Cb_num_pali->text(), "custom");
    EXPECT_EQ(form.E_vertici->text(), "4");
    EXPECT_EQ(form.E_pali->text(), "2");
    EXPECT_EQ(rows(*form.StringGrid2, 3),
              (std::vector<Texts>{{"1", "0", "0"}, {"2", "0", "2"}, {"3", "2", "2"},
                                  {"4", "2", "0"}, {"", "0", "0"}}));
    EXPECT_EQ(rows(*form.StringGrid3, 4),
              (std::vector<Texts>{{"1", "0.5", "1", "0.6"}, {"2", "1.5", "1", "0.6"}}));
    EXPECT_EQ(form.StringGrid3->cell(3, 0), "Dpalo"); // titles untouched
}

TEST_F(DxfExchange, ImportOfADrawingByAnotherProgram)
{
    import(VARNOK_DXF_FIXTURES "/dxflib_r12.dxf");
    EXPECT_TRUE(ui.texts("message").isEmpty());
    EXPECT_EQ(form.E_vertici->text(), "5");
    EXPECT_EQ(rows(*form.StringGrid2, 3), fixtureOutline);
    EXPECT_EQ(form.E_pali->text(), "3");
    EXPECT_EQ(rows(*form.StringGrid3, 4), fixturePiles);
}

// "n° vertici" counts the corners the user drew: an outline drawn open and
// snapped back to its first point, one corner clicked twice, has four.
TEST_F(DxfExchange, ImportCountsAPointDrawnTwiceOnce)
{
    write(file("quadrato.dxf"),
          drawing(polyline("P1", vertex("P1", "0", "0") + vertex("P1", "0", "2") +
                                     vertex("P1", "2", "2") + vertex("P1", "2", "2") +
                                     vertex("P1", "2", "0") + vertex("P1", "0", "0")) +
                  twoPiles));
    import(file("quadrato.dxf"));
    EXPECT_TRUE(ui.texts("message").isEmpty()) << ui.texts("message").join("\n").toStdString();
    EXPECT_EQ(form.E_vertici->text(), "4");
    EXPECT_EQ(rows(*form.StringGrid2, 3),
              (std::vector<Texts>{{"1", "0", "0"}, {"2", "0", "2"}, {"3", "2", "2"},
                                  {"4", "2", "0"}, {"", "0", "0"}}));
}

// A cap whose right side is drawn as an arc (bulge 0.5 over a chord of 3,
// reaching x = 4.75) weighs as drawn: the run's slab is 12 + 1.5725 m².
TEST_F(DxfExchange, ACapDrawnWithAnArcWeighsAsDrawn)
{
    write(file("arco.dxf"),
          drawing(polyline("P1", vertex("P1", "0", "0") + vertex("P1", "4", "0") +
                                     " 42\n0.5\n" + vertex("P1", "4", "3") +
                                     vertex("P1", "0", "3")) +
                  circle("PALO", "1", "1.5", "0.3") + circle("PALO", "3", "1.5", "0.3")));
    import(file("arco.dxf"));
    EXPECT_TRUE(ui.texts("message").isEmpty()) << ui.texts("message").join("\n").toStdString();
    EXPECT_EQ(form.E_vertici->text(), "32");
    runPileCap();
    EXPECT_TRUE(ui.texts("error").isEmpty()) << ui.texts("error").join("\n").toStdString();
    ASSERT_EQ(state.plan, DesignState::PlanKind::PileCapCustom);
    EXPECT_NEAR(state.A_suola, 13.5725, 0.004);
}

// The run reads the grids with '.', so the import writes '.' even while a
// user's ',' is in force (before any run has set '.').
TEST_F(DxfExchange, ImportWritesPointsWhateverTheSeparatorInForce)
{
    platform::setFormatSettings(',', '.');
    // Two piles: a group on one point would stop the run with its own message.
    write(file("quadrato.dxf"), drawing(square + circle("PALO", "1.25", "-0.5", "0.3") +
                                        circle("PALO", "0.75", "1.5", "0.3")));
    import(file("quadrato.dxf"));
    EXPECT_EQ(rows(*form.StringGrid3, 4), (std::vector<Texts>{{"1", "1.25", "-0.5", "0.6"},
                                                              {"2", "0.75", "1.5", "0.6"}}));
    runPileCap();
    platform::setFormatSettings('.', ',');
    EXPECT_TRUE(ui.texts("message").isEmpty()) << ui.texts("message").join("\n").toStdString();
    EXPECT_TRUE(ui.texts("error").isEmpty()) << ui.texts("error").join("\n").toStdString();
    ASSERT_EQ(state.pali.n, 2);
    EXPECT_EQ(state.pali.x[1], 1.25);
    EXPECT_EQ(state.pali.diam[1], 0.6);
}

// A cancelled dialog or a drawing that cannot give a pile cap changes
// nothing; each case but the cancel says why in one message.
TEST_F(DxfExchange, ImportThatCannotGiveAPileCapChangesNothing)
{
    write(file("quadrato.dxf"), drawing(square + twoPiles));
    import(file("quadrato.dxf"));
    form.Cb_num_pali->setText("4");
    const Texts before = snapshot();
    ui.clear();

    struct Case {
        const char *name;
        QByteArray drawing; // empty: no file of that name
        const char *said;   // part of the one message; empty for none
    };
    // Every reason is told by dxf::importa_dxf (tests/dxf/import_dxf_test.cpp);
    // here the window shows it and keeps the earlier import.
    const std::vector<Case> cases = {
        {"cancelled", "cancel", ""},
        {"missing file", "", "Impossibile leggere il file DXF"},
        {"decimal comma", drawing(square + circle("PALO", "1,5", "1", "0.3")),
         "alla riga 58 il valore \"1,5\" non è un numero"},
        {"nothing at all", drawing(""),
         "nessuna polilinea sul layer P1 (contorno della suola) e nessun cerchio sul layer PALO"},
        {"vertex on another layer",
         drawing(polyline("P1", vertex("P1", "0", "0") + vertex("TESTO", "0", "2") +
                                    vertex("P1", "2", "2") + vertex("P1", "2", "0")) +
                 twoPiles),
         "il vertice alla riga 22 del contorno sul layer P1 sta su un altro layer"},
        // The BLOCK keyword is on line 6, the circle's on line 22.
        {"piles drawn as a block",
         "  0\nSECTION\n  2\nBLOCKS\n  0\nBLOCK\n  8\n0\n  2\nPALO_D60\n 70\n0\n 10\n0.0\n"
         " 20\n0.0\n 30\n0.0\n  3\nPALO_D60\n" +
             circle("PALO", "0", "0", "0.3") + "  0\nENDBLK\n  8\n0\n  0\nENDSEC\n" +
             drawing(square + twoPiles +
                     "  0\nINSERT\n  8\n0\n  2\nPALO_D60\n 10\n1\n 20\n1\n 30\n0.0\n"),
         "Il file DXF \"%1\" non è stato caricato: il cerchio sul layer PALO alla riga 22 sta "
         "nel blocco \"PALO_D60\" (BLOCK alla riga 6), che il disegno inserisce con l'INSERT "
         "alla riga 116; il programma non legge i blocchi: esplodere il blocco \"PALO_D60\" nel "
         "programma CAD e salvare di nuovo il disegno."},
        {"drawing in millimetres", withUnits("4", square + twoPiles),
         "il disegno è in millimetri ($INSUNITS = 4 alla riga 12)"},
    };
    for (const Case &c : cases) {
        ui.clear();
        const QString name = file(c.name);
        if (c.drawing == "cancel") {
            ui.fileNames.push_back(std::nullopt);
            form.Button2->click();
        } else {
            if (!c.drawing.isEmpty())
                write(name, c.drawing);
            import(name);
        }
        const QStringList said = ui.texts("message");
        const QString expected = QString::fromUtf8(c.said);
        if (*c.said) {
            EXPECT_EQ(said.size(), 1) << c.name;
            if (said.size() == 1 && expected.contains("%1")) {
                EXPECT_EQ(said[0], expected.arg(name)) << c.name;
            } else if (said.size() == 1) {
                EXPECT_TRUE(said[0].contains(expected)) << c.name << ": " << said[0].toStdString();
            }
        } else {
            EXPECT_TRUE(said.isEmpty()) << c.name;
        }
        EXPECT_EQ(snapshot(), before) << c.name;
    }
}

// A damaged file of 20 MB whose pile x is a run of letters: refused in about
// the time it takes to read it, with a message that quotes a short piece.
TEST_F(DxfExchange, ImportOfAHugeDamagedValueIsRefusedQuickly)
{
    write(file("quadrato.dxf"), drawing(square + twoPiles));
    import(file("quadrato.dxf"));
    const Texts before = snapshot();

    {
        // Written a megabyte at a time, so that the peak below is the import's.
        const QByteArray around =
            drawing(square + "  0\nCIRCLE\n  8\nPALO\n 10\n@\n 20\n1\n 40\n0.3\n");
        const qsizetype at = around.indexOf('@');
        QFile damaged(file("danneggiato.dxf"));
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
        damaged.write(around.left(at));
        const QByteArray megabyte(1024 * 1024, 'x');
        for (int i = 0; i < 20; ++i)
            ASSERT_EQ(damaged.write(megabyte), megabyte.size());
        damaged.write(around.mid(at + 1));
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const long peakBefore = usage.ru_maxrss;
    ui.clear();
    QElapsedTimer clock;
    clock.start();
    import(file("danneggiato.dxf"));
    const qint64 ms = clock.elapsed();
    getrusage(RUSAGE_SELF, &usage);
    std::printf("20 MB damaged value: %lld ms, peak memory up by %ld kB\n",
                static_cast<long long>(ms), usage.ru_maxrss - peakBefore);

    EXPECT_LT(ms, 2000);
    // The file's bytes once, and short copies of its lines.
    EXPECT_LT(usage.ru_maxrss - peakBefore, 30 * 1024) << "kB";
    const QStringList said = ui.texts("message");
    ASSERT_EQ(said.size(), 1);
    EXPECT_LT(said[0].size(), 400) << said[0].left(400).toStdString();
    EXPECT_TRUE(said[0].contains(QStringLiteral("alla riga 58 il valore \"") + QString(60, 'x') +
                                 QStringLiteral("…\" non è un numero")))
        << said[0].left(400).toStdString();
    EXPECT_EQ(snapshot(), before);
}

// Names are handed to the file system in its own encoding (UTF-8), not as
// Latin-1 or the locale's 8-bit form.
TEST_F(DxfExchange, ImportFromAPathWithAccentedLetters)
{
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("Università")));
    const QString name = folder.filePath(QStringLiteral("Università/pàli.dxf"));
    write(name, drawing(square + twoPiles));
    import(name);
    EXPECT_TRUE(ui.texts("message").isEmpty()) << ui.texts("message").join("\n").toStdString();
    EXPECT_EQ(form.E_vertici->text(), "4");
    EXPECT_EQ(rows(*form.StringGrid3, 4),
              (std::vector<Texts>{{"1", "0.5", "1", "0.6"}, {"2", "1.5", "1", "0.6"}}));
}

// --- export ---

TEST_F(DxfExchange, ExportRefusedWithoutARunOfItsKind)
{
    exportPileCap(file("a.dxf"));
    exportShallow(file("b.dxf"));
    EXPECT_EQ(ui.texts("message"),
              (QStringList{"Nessun plinto su pali da esportare: eseguire prima il calcolo del "
                           "plinto su pali (CALCOLA).",
                           "Nessun plinto superficiale da esportare: eseguire prima il calcolo "
                           "del plinto superficiale (Calcola)."}));
    EXPECT_TRUE(ui.texts("save").isEmpty()) << "no file is asked for";

    // A shallow run leaves its rectangle in the shared outline: no pile cap.
    runShallow();
    ui.clear();
    exportPileCap(file("a.dxf"));
    ASSERT_EQ(ui.texts("message").size(), 1);
    EXPECT_TRUE(ui.texts("message")[0].startsWith("Nessun plinto su pali"));
    EXPECT_FALSE(QFile::exists(file("a.dxf")));

    runFixtureCap();
    ui.clear();
    exportShallow(file("b.dxf"));
    ASSERT_EQ(ui.texts("message").size(), 1);
    EXPECT_TRUE(ui.texts("message")[0].startsWith("Nessun plinto superficiale"));
    EXPECT_FALSE(QFile::exists(file("b.dxf")));
}

// What "salva DXF" writes, "carica DXF" reads back as the same cap.
TEST_F(DxfExchange, ExportThenImportGivesBackTheCustomCap)
{
    runFixtureCap();
    ASSERT_EQ(state.plan, DesignState::PlanKind::PileCapCustom);
    ui.clear();
    exportPileCap(file("plinto.dxf"));
    EXPECT_TRUE(ui.texts("message").isEmpty()) << ui.texts("message").join("\n").toStdString();
    EXPECT_EQ(ui.texts("save"), QStringList{"Prog files(*.dxf)|*.dxf"});

    form.E_pali->setText("1");
    form.E_paliEditingDone(form.E_pali);
    form.E_vertici->setText("3");
    form.E_verticiEditingDone(form.E_vertici);
    import(file("plinto.dxf"));
    EXPECT_EQ(rows(*form.StringGrid2, 3), fixtureOutline);
    EXPECT_EQ(rows(*form.StringGrid3, 4), fixturePiles);
}

// A fixed layout stores its closing vertex: written once, not twice, and the
// piles take the diameter of the field.
TEST_F(DxfExchange, ExportOfAFixedLayout)
{
    form.Cb_num_pali->setText("4");
    runPileCap();
    ASSERT_EQ(state.suola.n, 5);
    exportPileCap(file("quattro.dxf"));
    // The layout shown now does not matter: the run's own is drawn.
    form.Cb_num_pali->setText("custom");
    exportPileCap(file("ancora.dxf"));
    EXPECT_EQ(contents(file("ancora.dxf")), contents(file("quattro.dxf")));

    TReadDXF r;
    ASSERT_TRUE(r.leggi_dxf(file("quattro.dxf").toStdString()));
    ASSERT_EQ(r.poligoni.size(), 1u);
    ASSERT_EQ(r.poligoni[0].size(), 4u);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(r.poligoni[0][std::size_t(k)].x, state.suola.x[std::size_t(k + 1)]);
        EXPECT_EQ(r.poligoni[0][std::size_t(k)].y, state.suola.y[std::size_t(k + 1)]);
    }
    ASSERT_EQ(r.cerchi_pali.size(), 4u);
    for (const TVertex &c : r.cerchi_pali)
        EXPECT_EQ(c.raggio, 0.16);
    const QByteArray text = contents(file("quattro.dxf"));
    EXPECT_TRUE(text.startsWith("  0\r\nSECTION\r\n  2\r\nHEADER\r\n"));
    EXPECT_TRUE(text.endsWith("ENDSEC\r\n  0\r\nEOF\r\n"));
}

TEST_F(DxfExchange, ShallowExportWithColumnTwoWhenItsBoxIsChecked)
{
    runShallow();
    ASSERT_EQ(state.plan, DesignState::PlanKind::Shallow);
    exportShallow(file("suola.dxf"));
    TReadDXF r;
    ASSERT_TRUE(r.leggi_dxf(file("suola.dxf").toStdString()));
    ASSERT_EQ(r.poligoni.size(), 2u);
    EXPECT_EQ(r.poligoni[0].size(), 5u);
    EXPECT_EQ(r.poligoni[0][0].x, 1.0); // the 2 x 3 slab
    EXPECT_EQ(r.poligoni[0][0].y, -1.5);
    EXPECT_EQ(r.poligoni[0][4].x, 1.0);

    w.Form7->CB_pilastro2->setChecked(true);
    runShallow();
    ui.clear();
    exportShallow(file("suola.dxf")); // replaced without a question
    EXPECT_TRUE(ui.texts("dialog").isEmpty());
    ASSERT_TRUE(r.leggi_dxf(file("suola.dxf").toStdString()));
    ASSERT_EQ(r.poligoni.size(), 3u);
    EXPECT_EQ(r.poligoni[2][0].x, state.pilastro2.x[1]);
}

// The column-2 box ticked or cleared after the run does not change the plan:
// the drawing has column 2 exactly when the run that drew the plan had it.
TEST_F(DxfExchange, ShallowExportDrawsTheColumnsOfTheLastRun)
{
    TReadDXF r;
    runShallow();
    w.Form7->CB_pilastro2->setChecked(true);
    exportShallow(file("senza.dxf"));
    EXPECT_TRUE(ui.texts("message").isEmpty()) << ui.texts("message").join("\n").toStdString();
    ASSERT_TRUE(r.leggi_dxf(file("senza.dxf").toStdString()));
    EXPECT_EQ(r.poligoni.size(), 2u);

    runShallow();
    const double x2 = state.pilastro2.x.at(1);
    w.Form7->CB_pilastro2->setChecked(false);
    ui.clear();
    exportShallow(file("con.dxf"));
    EXPECT_TRUE(ui.texts("message").isEmpty()) << ui.texts("message").join("\n").toStdString();
    ASSERT_TRUE(r.leggi_dxf(file("con.dxf").toStdString()));
    ASSERT_EQ(r.poligoni.size(), 3u);
    EXPECT_EQ(r.poligoni[2][0].x, x2);
}

// A cancelled dialog writes nothing, also where the dialog still holds the
// name chosen the time before.
TEST_F(DxfExchange, CancelledExportWritesNothing)
{
    runFixtureCap();
    exportPileCap(file("plinto.dxf"));
    ASSERT_TRUE(QFile::remove(file("plinto.dxf")));
    runShallow();
    exportShallow(file("suola.dxf"));
    ASSERT_TRUE(QFile::remove(file("suola.dxf")));
    ui.clear();

    ui.fileNames.push_back(std::nullopt);
    form.Button5->click();
    runFixtureCap();
    ui.clear();
    ui.fileNames.push_back(std::nullopt);
    form.Button3->click();

    EXPECT_EQ(ui.texts("save").size(), 1) << "the dialog was shown";
    EXPECT_TRUE(ui.texts("message").isEmpty()) << ui.texts("message").join("\n").toStdString();
    const QStringList left = QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries);
    EXPECT_TRUE(left.isEmpty()) << left.join(" ").toStdString();
}

// Through the real file dialog: choosing a file that exists asks nothing
// (no question box on top of the dialog) and the drawing replaces it.
TEST_F(DxfExchange, ExportOverAnExistingFileAsksNothing)
{
    runFixtureCap();
    const QString name = file("plinto.dxf");
    write(name, "un disegno di prima\n");
    platform::setUi(nullptr);

    QStringList boxes; // every window shown on top of the file dialog
    bool chosen = false;
    QTimer driver;
    driver.setInterval(20);
    // Queued, so that a box opened by the dialog's accept finds this timer
    // free to close it.
    QObject::connect(&driver, &QTimer::timeout, [&] {
        QWidget *top = QApplication::activeModalWidget();
        auto *dialog = qobject_cast<QFileDialog *>(top);
        if (dialog && !chosen) {
            chosen = true;
            if (auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
                edit->setText(name);
            QMetaObject::invokeMethod(static_cast<QDialog *>(dialog), &QDialog::accept,
                                      Qt::QueuedConnection);
        } else if (dialog) {
            dialog->reject(); // still open: the box before refused the name
        } else if (top) {
            boxes << top->metaObject()->className();
            top->close();
        }
    });
    driver.start();
    form.Button3->click();
    driver.stop();
    platform::setUi(&ui);

    EXPECT_TRUE(chosen) << "no file dialog was shown";
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(" ").toStdString();
    EXPECT_TRUE(contents(name).startsWith("  0\r\nSECTION\r\n")) << "the file was not replaced";
}

TEST_F(DxfExchange, ExportThatCannotWriteSaysWhy)
{
    runFixtureCap();
    ui.clear();
    exportPileCap(file("nessuna_cartella/plinto.dxf"));
    ASSERT_EQ(ui.texts("message").size(), 1);
    EXPECT_TRUE(ui.texts("message")[0].startsWith("Errore durante il salvataggio del file DXF"))
        << ui.texts("message")[0].toStdString();
}

// The export is stopped by the system in the middle of writing (a file size
// limit kills the process): the drawing saved before is still whole.
TEST_F(DxfExchange, ExportKilledMidWriteLeavesTheOldFileWhole)
{
    // The parent's drawing, over which its child (the test run again)
    // exports; and what the child tells just before it does.
    constexpr const char *kDrawingVariable = "VARNOK_DXF_FILE";
    constexpr const char *kExporting = "esportazione sotto il limite";
    runFixtureCap();
    exportPileCap(file("plinto.dxf"));
    const QByteArray old = contents(file("plinto.dxf"));
    ASSERT_GT(old.size(), 8000);

    if (child_process::inChild()) {
        std::puts(kExporting);
        std::fflush(stdout);
        if (!child_process::limitFileSize(4000, child_process::PastLimit::ProcessKilled))
            child_process::finish(1);
        state.pali.x[1] = 99; // a different drawing, should it ever land
        exportPileCap(QString::fromLocal8Bit(qgetenv(kDrawingVariable)));
        child_process::finish(0); // not reached: the limit ends the process while it writes
    }
    child_process::Options o;
    o.environment = {kDrawingVariable + ("=" + file("plinto.dxf").toStdString())};
    const child_process::Result r = child_process::runThisTest(o);
    ASSERT_EQ(r.how, child_process::Result::How::Signalled) << "the export was not stopped: " << r;
    EXPECT_EQ(r.code, SIGXFSZ) << r;
    EXPECT_NE(r.output.find(kExporting), std::string::npos) << "stopped before the export: " << r;
    EXPECT_EQ(contents(file("plinto.dxf")), old);
}

} // namespace
