// The largest projects the program makes at its allowed counts, saved and
// opened again: a shallow footing of 100,000 combinations computed, with the
// three further columns' tables and 100,000 soil layers, and a pile cap of
// 16 piles over 100,000 combinations computed. Prints each file's size and
// cells, the time of saving and opening, and the peak memory of a fresh
// process that opens it. Then a small pile-cap project against the same
// project crafted to set all five grids to their largest shape without a
// cell (about two kilobytes), each opened in a fresh process. Run by hand,
// not by ctest:
//   project_limit_benchmark            all of them
//   project_limit_benchmark open FILE  (the child that opens one file)
#include "design/counts.h"
#include "main/program.h"
#include "main/unit1.h"
#include "main/unit7.h"
#include "platform/control_records.h"
#include "platform/core/component_stream.h"
#include "platform/core/numbers.h"
#include "platform/guard.h"
#include "platform/pool_threads.h"
#include "platform/ui.h"
#include "../support/benchmark_app.h"
#include "../support/benchmark_forms.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Each filled table gets this many rows, the allowed maximum count from design/counts.h, so the
// saved projects are the largest the program makes.
constexpr int rows = kMaxCount;

void fillShallow(TForm1 &f, TForm7 &f7)
{
    f.CB_processa->setChecked(true);
    // The combination count goes in through its editing handler, as typing it would, before any
    // cell of StringGrid6 is written; the soil layer count below follows the same order.
    f.Ed_n_comb_superf->setText(QString::number(rows));
    f.Ed_n_comb_superfEditingDone(f.Ed_n_comb_superf);
    platform::StringGrid &grid = *f.StringGrid6;
    // beginUpdate and endUpdate bracket each bulk fill of a grid.
    grid.beginUpdate();
    // Rows 1 to rows and columns 1 to 17 are written, and column 0 is left as it is. The values
    // vary with r so that rows differ: for r = 401 the fifth cell is 800 + 1 = "801.00", and odd
    // rows get "SLU", even ones "SLV".
    for (int r = 1; r <= rows; ++r) {
        const QString cells[] = {"0", QStringLiteral("comb %1").arg(r), "5.50", "-3.25",
                                 QString::number(800 + r % 400) + ".00", bench::number(r, 6),
                                 bench::number(r, 7), r % 2 ? "SLU" : "SLV", "4.50", "4.20", "0.80",
                                 "0.00", "0.00", "0.00", "0.00", "0.00", "0.00"};
        for (int c = 0; c < 17; ++c)
            grid.setCell(c + 1, r, cells[c]);
    }
    grid.endUpdate();
    // The three further columns are switched on, each with an eccentricity, so that their tables
    // are part of the project.
    for (platform::CheckBox *box : {f7.CB_pilastro2, f7.CB_pilastro3, f7.CB_pilastro4})
        box->setChecked(true);
    f7.Ed_ex_coll2->setText("0.5");
    f7.Ed_ex_coll3->setText("-0.5");
    f7.Ed_ey_coll4->setText("0.5");
    for (platform::StringGrid *table :
         {f7.StringGrid_pilastro2, f7.StringGrid_pilastro3, f7.StringGrid_pilastro4}) {
        table->beginUpdate();
        // These tables are sized directly with setRowCount, one more than rows, so that rows 1 to
        // rows exist beside row 0.
        table->setRowCount(rows + 1);
        for (int r = 1; r <= rows; ++r) {
            const QString cells[] = {QStringLiteral("comb %1").arg(r), "1.50", "-2.50",
                                     QString::number(300 + r % 200) + ".00", bench::number(r, 5),
                                     bench::number(r, 6),
                                     r % 2 ? "SLU" : "SLV"};
            for (int c = 0; c < 7; ++c)
                table->setCell(c + 1, r, cells[c]);
        }
        table->endUpdate();
    }
    // Like the combination count, the soil layer count goes through its editing handler before
    // StringGrid7 takes three cells per layer.
    f.ED_n_livelli->setText(QString::number(rows));
    f.ED_n_livelliEditingDone(f.ED_n_livelli);
    platform::StringGrid &layers = *f.StringGrid7;
    layers.beginUpdate();
    for (int r = 1; r <= rows; ++r) {
        layers.setCell(1, r, "0.50");
        layers.setCell(2, r, "10");
        layers.setCell(3, r, "25.50");
    }
    layers.endUpdate();
}

void fillPileCap(TForm1 &f)
{
    // Sixteen piles and the selection box are set first, then the combination count through its
    // handler, then 15 cells per row from bench::pileCapRow.
    f.Cb_num_pali->setText("16");
    f.CB_selezione->setChecked(true);
    f.Ed_num_comb->setText(QString::number(rows));
    f.Ed_num_combEditingDone(f.Ed_num_comb);
    platform::StringGrid &grid = *f.StringGrid1;
    grid.beginUpdate();
    for (int r = 1; r <= rows; ++r) {
        const QStringList cells = bench::pileCapRow(r);
        for (int c = 0; c < 15; ++c)
            grid.setCell(c + 1, r, cells[c]);
    }
    grid.endUpdate();
}

// For each record of the saved file that has a Cells property, prints its name, its RowCount (5
// when the record has none) and the first item of Cells as the count of non-empty cells. A file
// that fails to open prints nothing.
void describe(const QString &name)
{
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = file.readAll();
    const auto records = platform::stream::readRecords(
        std::string_view(bytes.constData(), std::size_t(bytes.size())));
    for (const auto &record : records)
        if (const auto *cells = platform::stream::findProperty(record, "Cells")) {
            const auto *rowCount = platform::stream::findProperty(record, "RowCount");
            std::printf("  %-22s %8lld rows, %9lld non-empty cells\n", record.name.c_str(),
                        rowCount ? static_cast<long long>(rowCount->value.integer) : 5LL,
                        static_cast<long long>(cells->value.items.front().integer));
        }
}

// Every grid of `small` at the largest shape one grid may have, no cells.
QByteArray allGridsAtTheirLargest(const QByteArray &small)
{
    auto records = platform::stream::readRecords(
        std::string_view(small.constData(), std::size_t(small.size())));
    std::string out;
    for (platform::stream::Component &c : records) {
        if (c.className == "TStringGrid") {
            // The old shape and contents are dropped before the new ColCount and RowCount are
            // appended, so no property appears twice. Five columns of kMaxGridCells / 5 rows come
            // to at most kMaxGridCells cells, with none written.
            std::erase_if(c.properties, [](const platform::stream::Property &p) {
                return p.name == "Columns" || p.name == "Cells" || p.name == "ColCount"
                       || p.name == "RowCount";
            });
            c.properties.push_back({"ColCount", platform::stream::Value::fromInteger(5)});
            c.properties.push_back(
                {"RowCount", platform::stream::Value::fromInteger(platform::kMaxGridCells / 5)});
        }
        // Every component, changed or not, is written back in the order it was read.
        platform::stream::appendRecord(out, c);
    }
    return QByteArray::fromStdString(out);
}

int openInFreshProcess(const QString &name)
{
    // The Answers given to setUi carry the file name the open uses. They are cleared again before
    // this frame ends and answers is destroyed.
    bench::Answers answers;
    answers.name = name;
    platform::setUi(&answers);
    Session session;
    TForm1 &f = *session.windows().Form1;
    // This is taken after the Session is built, so the "before" figure already includes the empty
    // program's own peak.
    const double before = bench::peakMegabytes();
    QElapsedTimer timer;
    timer.start();
    // The extension chooses the open: .pls for a shallow footing, anything else for a pile cap.
    const bool shallow = name.endsWith(QLatin1String(".pls"));
    const bool ok = shallow ? f.openShallowProject() : f.openPileCapProject();
    std::printf("  open %10.1f ms, peak memory %8.1f MB before, %8.1f MB after: %s\n",
                double(timer.nsecsElapsed()) / 1e6, before, bench::peakMegabytes(),
                ok ? "opened" : "REFUSED");
    platform::setUi(nullptr);
    // The exit code tells openInChild the outcome: 0 if the file opened, 1 if it was refused.
    return ok ? 0 : 1;
}

// Whether a fresh process of this program opened the file.
bool openInChild(const QString &name)
{
    // Flushed first so that this process's buffered lines print before the child's, which share
    // stdout through ForwardedChannels.
    std::fflush(stdout);
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    // The child is this same executable with "open FILE", which main hands to openInFreshProcess.
    child.start(QCoreApplication::applicationFilePath(), {"open", name});
    // True only when the child ends within the 30 passed to bench::endedWithin and exits with 0.
    return bench::endedWithin(child, 30) && child.exitCode() == 0;
}

} // namespace

int main(int argc, char **argv)
{
    bench::offscreenUnlessSet();
    platform::Application app(argc, argv);
    if (platform::startPoolThreads() == 0) // as the program starts, before anything is painted
        return 1;
    // The filled cells write decimals with '.'. It is set before the open branch, so a child reads
    // files with the same settings.
    platform::setFormatSettings('.', ',');
    // Exactly "open FILE" makes this the child process; anything else runs the whole benchmark.
    if (argc == 3 && QByteArray(argv[1]) == "open")
        return openInFreshProcess(QString::fromLocal8Bit(argv[2]));

    QTemporaryDir folder;
    bool allOpened = true;
    for (const bool shallow : {true, false}) {
        bench::Answers answers;
        answers.name = folder.filePath(shallow ? "grande.pls" : "grande.plp");
        platform::setUi(&answers);
        {
            // The Session lives in this block, so it and all its grids are destroyed before the
            // file is described and opened in a child.
            Session session;
            TForm1 &f = *session.windows().Form1;
            if (shallow) {
                fillShallow(f, *session.windows().Form7);
                // The click computes the combinations, Button4 for the shallow footing and Button1
                // for the pile cap, so the saved file holds computed results.
                platform::guarded([&f] { f.Button4->click(); });
            } else {
                fillPileCap(f);
                platform::guarded([&f] { f.Button1->click(); });
            }
            QElapsedTimer timer;
            timer.start();
            // Only the save is timed; filling and computing are not.
            const bool saved = shallow ? f.saveShallowProject() : f.savePileCapProject();
            std::fflush(stdout);
            platform::StringGrid &table = shallow ? *f.StringGrid6 : *f.StringGrid1;
            QStringList last;
            // Every column of the last row, from column 0, is printed to show what the table holds
            // at row rows.
            for (int c = 0; c < table.colCount(); ++c)
                last << table.cell(c, rows);
            std::printf("last row: %s\n", qPrintable(last.join(QLatin1Char('|'))));
            std::printf("%s: save %s in %.1f ms, %lld bytes\n",
                        shallow ? "shallow footing" : "pile cap", saved ? "done" : "REFUSED",
                        double(timer.nsecsElapsed()) / 1e6, QFileInfo(answers.name).size());
        }
        platform::setUi(nullptr);
        describe(answers.name);
        // openInChild is called first, so a child is started even after an earlier failure.
        allOpened = openInChild(answers.name) && allOpened;
    }

    // A small project, then the same crafted to ask for the most cells.
    const QString small = folder.filePath("piccolo.plp");
    const QString crafted = folder.filePath("griglie_massime.plp");
    QFile smallFile(small);
    QFile craftedFile(crafted);
    // Any failure to save, read or write the crafted copy ends the benchmark with 1.
    if (!bench::saveDefaultPileCap(small) || !smallFile.open(QIODevice::ReadOnly)
        || !craftedFile.open(QIODevice::WriteOnly)
        || craftedFile.write(allGridsAtTheirLargest(smallFile.readAll())) < 0)
        return 1;
    // Closed so the written bytes are on disk before a child opens the file.
    craftedFile.close();
    for (const QString &name : {small, crafted}) {
        std::printf("%s: %lld bytes\n", qPrintable(QFileInfo(name).fileName()),
                    QFileInfo(name).size());
        const bool opened = openInChild(name);
        // The small project must open and the crafted one must be refused; either result the other
        // way makes the run fail.
        allOpened = allOpened && opened == (name == small);
    }
    return allOpened ? 0 : 1;
}
