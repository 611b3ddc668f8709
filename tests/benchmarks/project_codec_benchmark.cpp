// Saving and opening a pile-cap project of 100,000 combinations against the
// Ctrl+V paste of the same rows, and what they cost in memory; then a crafted
// project (the first field's Text a list of six million one-byte values)
// against the default project. Each measure runs in a fresh process, whose
// peak memory (VmHWM) is its own. Run by hand, not by ctest:
//   project_codec_benchmark                  everything, with a summary
//   project_codec_benchmark paste-run        (child) paste and run only
//   project_codec_benchmark all FILE         (child) paste, run, save, open
//   project_codec_benchmark open FILE        (child) open one file
#include "main/program.h"
#include "main/unit1.h"
#include "platform/core/numbers.h"
#include "platform/guard.h"
#include "platform/pool_threads.h"
#include "platform/ui.h"
#include "../support/benchmark_app.h"
#include "../support/benchmark_forms.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdio>

namespace {

constexpr int rows = 100000;
constexpr int craftedValues = 6000000;

double lap(QElapsedTimer &timer)
{
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    timer.restart();
    return ms;
}

// The rows as a spreadsheet copies them: 15 fields from column 1 on.
QString block()
{
    QString text;
    for (int r = 1; r <= rows; ++r) {
        const QStringList cells = bench::pileCapRow(r);
        for (int c = 0; c < 15; ++c) {
            text += cells[c];
            text += c < 14 ? QLatin1Char('\t') : QLatin1Char('\n');
        }
    }
    return text;
}

// Paste and run ("CALCOLA", 16 piles: 16 result columns), then save and open
// if `file` is given. Prints one line "key value" per measure.
int pasteRun(const QString &file)
{
    bench::Answers answers;
    answers.name = file;
    platform::setUi(&answers);
    Session session;
    TForm1 &f = *session.windows().Form1;
    f.Cb_num_pali->setText("16");
    f.CB_selezione->setChecked(true);
    // The engineer types the count, which numbers the rows, then pastes.
    f.Ed_num_comb->setText(QString::number(rows));
    f.Ed_num_combEditingDone(f.Ed_num_comb);
    platform::StringGrid &grid = *f.StringGrid1;
    grid.setCurrentCell(1, 1);
    QGuiApplication::clipboard()->setText(block());

    QElapsedTimer timer;
    timer.start();
    int key = Qt::Key_V;
    f.StringGrid1KeyDown(&grid, key, Qt::ControlModifier);
    std::printf("paste_ms %.1f\n", lap(timer));
    platform::guarded([&f] { f.Button1->click(); });
    std::printf("run_ms %.1f\n", lap(timer));
    if (grid.rowCount() != rows + 1 || grid.columns().empty()
        || grid.columns().back().title != QLatin1String("P16")) {
        std::printf("the run did not give 16 result columns over %d rows\n", rows);
        return 1;
    }
    bool ok = true;
    if (!file.isEmpty()) {
        const QString last = grid.cell(grid.colCount() - 1, rows);
        timer.restart();
        ok = f.savePileCapProject();
        std::printf("save_ms %.1f\n", lap(timer));
        std::printf("file_bytes %lld\n", QFileInfo(file).size());
        ok = ok && f.openPileCapProject();
        std::printf("open_ms %.1f\n", lap(timer));
        ok = ok && f.StringGrid1->rowCount() == rows + 1
             && f.StringGrid1->cell(f.StringGrid1->colCount() - 1, rows) == last;
    }
    std::printf("peak_mb %.1f\n", bench::peakMegabytes());
    platform::setUi(nullptr);
    return ok ? 0 : 1;
}

int openOne(const QString &file)
{
    bench::Answers answers;
    answers.name = file;
    platform::setUi(&answers);
    Session session;
    TForm1 &f = *session.windows().Form1;
    QElapsedTimer timer;
    timer.start();
    const bool opened = f.openPileCapProject();
    std::printf("open_ms %.1f\n", lap(timer));
    std::printf("opened %d\n", opened ? 1 : 0);
    std::printf("peak_mb %.1f\n", bench::peakMegabytes());
    platform::setUi(nullptr);
    return 0;
}

// A child's "key value" lines, its messages shown as they come.
QMap<QString, double> child(const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QCoreApplication::applicationFilePath(), arguments);
    const bool ended = bench::endedWithin(process, 30);
    QMap<QString, double> values;
    const QString out = QString::fromLocal8Bit(process.readAllStandardOutput());
    for (const QString &line : out.split('\n', Qt::SkipEmptyParts)) {
        const QStringList parts = line.split(' ');
        if (parts.size() == 2 && !line.startsWith(' '))
            values[parts[0]] = parts[1].toDouble();
        else
            std::printf("  [%s] %s\n", qPrintable(arguments.front()), qPrintable(line));
    }
    values["exit"] = ended ? process.exitCode() : -1;
    return values;
}

// The first record written by hand (the stream's bytes for a TEdit named
// Ed_ricopr_suola whose Text is a list of `count` booleans), then the other
// records of the default project as saved.
QByteArray crafted(const QByteArray &defaults, int count)
{
    static const char head[] = "TPF0\x05TEdit\x0f" "Ed_ricopr_suola\x04Text\x01";
    QByteArray bytes = QByteArray(head, sizeof head - 1) + QByteArray(count, '\x08')
                       + QByteArray(3, '\0'); // the list, the properties, the component end
    const qsizetype second = defaults.indexOf("TPF0", 4);
    return bytes + defaults.mid(second);
}

} // namespace

int main(int argc, char **argv)
{
    bench::offscreenUnlessSet();
    platform::Application app(argc, argv);
    if (platform::startPoolThreads() == 0) // as the program starts, before anything is painted
        return 1;
    platform::setFormatSettings('.', ',');
    const QByteArray mode = argc >= 2 ? QByteArray(argv[1]) : QByteArray();
    const QString file = argc >= 3 ? QString::fromLocal8Bit(argv[2]) : QString();
    if (mode == "paste-run")
        return pasteRun(QString());
    if (mode == "all")
        return pasteRun(file);
    if (mode == "open")
        return openOne(file);

    QTemporaryDir folder;
    const QString big = folder.filePath("grande.plp");
    const auto without = child({"paste-run"});
    const auto with = child({"all", big});
    std::printf("pile cap, %d rows x 16 result columns, %.0f bytes\n", rows, with["file_bytes"]);
    std::printf("  %-34s %9.1f ms\n", "paste (Ctrl+V)", with["paste_ms"]);
    std::printf("  %-34s %9.1f ms\n", "run (CALCOLA)", with["run_ms"]);
    std::printf("  %-34s %9.1f ms  = %5.2f x paste\n", "save", with["save_ms"],
                with["save_ms"] / with["paste_ms"]);
    std::printf("  %-34s %9.1f ms  = %5.2f x paste\n", "open", with["open_ms"],
                with["open_ms"] / with["paste_ms"]);
    std::printf("  %-34s %9.1f MB\n", "peak, paste + run", without["peak_mb"]);
    std::printf("  %-34s %9.1f MB  = %5.2f x\n", "peak, paste + run + save + open",
                with["peak_mb"], with["peak_mb"] / without["peak_mb"]);

    const QString plain = folder.filePath("vuoto.plp");
    const QString hostile = folder.filePath("ostile.plp");
    if (!bench::saveDefaultPileCap(plain))
        return 1;
    QFile defaults(plain), out(hostile);
    if (!defaults.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly))
        return 1;
    out.write(crafted(defaults.readAll(), craftedValues));
    out.close();
    const auto opened = child({"open", plain});
    const auto refused = child({"open", hostile});
    std::printf("crafted project, %lld bytes, %d one-byte values in the first Text\n",
                QFileInfo(hostile).size(), craftedValues);
    std::printf("  %-34s %9.1f MB  (%s)\n", "peak, open the default project", opened["peak_mb"],
                opened["opened"] == 1 ? "opened" : "REFUSED");
    std::printf("  %-34s %9.1f MB  (%s), %+.1f MB, %.1f ms\n", "peak, open the crafted one",
                refused["peak_mb"], refused["opened"] == 1 ? "OPENED" : "refused",
                refused["peak_mb"] - opened["peak_mb"], refused["open_ms"]);
    const bool ok = with["exit"] == 0 && without["exit"] == 0 && opened["opened"] == 1
                    && refused["opened"] == 0;
    return ok ? 0 : 1;
}
