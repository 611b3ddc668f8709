// Times "CALCOLA" on the page "SU PALI" for 50 combinations of a 16-pile cap,
// every one marked for the report, at JPEG zoom 4: 50 reports of two pages
// each, in the shown main window, with the templates of the program.
// Usage: report_run_benchmark [runs] (run in the folder of the templates).
// "report_run_benchmark peak [zoom]" instead measures the peak memory of one
// "CALCOLA" with 8 reported rows of a 2-pile cap at zoom 8 (16 pages of
// 6352 x 8984) or the zoom given, on all the machine's threads and on one,
// each in a process of its own (this program started again).
#include "main/program.h"
#include "main/unit1.h"
#include "main/unit10.h"
#include "platform/core/numbers.h"
#include "platform/guard.h"
#include "platform/pool_threads.h"
#include "../support/benchmark_app.h"
#include "../support/benchmark_forms.h"
#include "../support/child_process.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sched.h>
#include <unistd.h>
#include <vector>

namespace {

// One run at `zoom` in this process, on one CPU when `one`; prints its pages,
// time and peak memory.
int peakRun(int argc, char **argv, const QString &zoom, bool one)
{
    if (one) {
        cpu_set_t set;
        CPU_ZERO(&set);
        CPU_SET(sched_getcpu(), &set);
        sched_setaffinity(0, sizeof set, &set);
    }
    platform::Application app(argc, argv);
    if (platform::startPoolThreads() == 0) // as the program starts, before anything is painted
        return 1;
    platform::setFormatSettings('.', ',');
    constexpr int rows = 8;
    Session session;
    TForm1 *form = session.windows().Form1;
    bench::showPileCap(*form, rows);
    form->Cb_num_pali->setText(QStringLiteral("2"));
    form->CB_relazione->setChecked(true);
    session.windows().Form10->Ed_res_jpeg->setText(zoom);
    for (int r = 1; r <= rows; ++r)
        form->StringGrid1->setCell(1, r, QStringLiteral("1"));
    QCoreApplication::processEvents();
    const double before = bench::peakMegabytes();
    QElapsedTimer timer;
    timer.start();
    form->Button1->click();
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    const double peak = bench::peakMegabytes();
    const QDir folder(QCoreApplication::applicationDirPath());
    int pages = 0;
    for (int r = 1; r <= rows; ++r)
        for (int p = 1; p <= 9; ++p)
            if (QFile::remove(folder.filePath(p == 1 ? QStringLiteral("%1_2P_.jpg").arg(r)
                                                     : QStringLiteral("%1_2P__%2.jpg").arg(r).arg(p))))
                ++pages;
    std::printf("zoom %s, %2d threads: %d pages in %.0f ms, peak %.0f MB (%.0f MB before "
                "CALCOLA)\n",
                qPrintable(zoom), QThread::idealThreadCount(), pages, ms, peak, before);
    return pages == 2 * rows ? 0 : 1;
}

// peakRun on all threads, then on one CPU, each in a fresh process of this
// program ("peak-run <zoom> all|one"), one after the other.
int peakBoth(int argc, char **argv)
{
    const std::string zoom = argc > 2 ? argv[2] : "8";
    for (const char *cpus : {"all", "one"}) {
        child_process::Options o;
        o.arguments = {"peak-run", zoom, cpus};
        o.limit = std::chrono::minutes(30);
        const child_process::Result r = child_process::run(o);
        if (!r.exited(0)) {
            std::fprintf(stderr, "the run on %s CPUs failed: %s\n", cpus,
                         testing::PrintToString(r).c_str());
            return 1;
        }
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    bench::offscreenUnlessSet();
    if (!QFileInfo::exists(QStringLiteral("due_pali.lrf"))) {
        std::fprintf(stderr, "run in the folder of the templates\n");
        return 1;
    }
    if (argc > 1 && std::strcmp(argv[1], "peak") == 0)
        return peakBoth(argc, argv);
    if (argc > 3 && std::strcmp(argv[1], "peak-run") == 0)
        return peakRun(argc, argv, QString::fromLocal8Bit(argv[2]), std::strcmp(argv[3], "one") == 0);
    platform::Application app(argc, argv);
    if (platform::startPoolThreads() == 0) // as the program starts, before anything is painted
        return 1;
    platform::setFormatSettings('.', ',');
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    constexpr int rows = 50;
    if (!QFileInfo::exists(QStringLiteral("sedici_pali.lrf"))) {
        std::fprintf(stderr, "run in the folder of the templates\n");
        return 1;
    }

    Session session;
    TForm1 *form = session.windows().Form1;
    bench::showPileCap(*form, rows);
    form->CB_relazione->setChecked(true);
    session.windows().Form10->Ed_res_jpeg->setText(QStringLiteral("4"));
    // Every combination marked for the report.
    for (int r = 1; r <= rows; ++r)
        form->StringGrid1->setCell(1, r, QStringLiteral("1"));
    QCoreApplication::processEvents();

    const QDir folder(QCoreApplication::applicationDirPath());
    std::vector<double> times;
    for (int k = 0; k < runs; ++k) {
        QElapsedTimer timer;
        timer.start();
        form->Button1->click();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
        QCoreApplication::processEvents();
    }
    int pages = 0;
    for (int r = 1; r <= rows; ++r)
        for (int p = 1; p <= 9; ++p) {
            const QString name = folder.filePath(p == 1 ? QStringLiteral("%1_16P_.jpg").arg(r)
                                                        : QStringLiteral("%1_16P__%2.jpg").arg(r).arg(p));
            if (QFile::remove(name))
                ++pages;
        }
    std::printf("CALCOLA, %d reported rows of a 16-pile cap at zoom 4 (%d pages): median %.0f ms "
                "of %d runs, %d threads\n",
                rows, pages, bench::median(times), runs, QThread::idealThreadCount());
    return pages == 2 * rows ? 0 : 1;
}
