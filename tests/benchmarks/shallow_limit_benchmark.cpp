// "Calcola" on the page "SUPERFICIALE" over the largest table the count field
// takes, 100,000 combinations, in the shown main window: prints the time of
// the run and the peak memory of the process before and after it.
#include "design/counts.h"
#include "main/program.h"
#include "main/unit1.h"
#include "platform/core/numbers.h"
#include "platform/guard.h"
#include "platform/pool_threads.h"
#include "platform/ui.h"
#include "../support/benchmark_app.h"
#include "../support/benchmark_forms.h"

#include <QElapsedTimer>
#include <cstdio>

namespace {

constexpr int rows = kMaxCount;

} // namespace

int main(int argc, char **argv)
{
    bench::offscreenUnlessSet();
    platform::Application app(argc, argv);
    if (platform::startPoolThreads() == 0) // as the program starts, before anything is painted
        return 1;
    platform::setFormatSettings('.', ',');
    bench::CountingUi ui;
    platform::setUi(&ui);

    Session session;
    TForm1 *form = session.windows().Form1;
    bench::showShallow(*form, rows, QStringLiteral("c "), [](int r) {
        return r % 2 ? QStringLiteral("SLU") : QStringLiteral("SLV");
    });
    const platform::StringGrid *grid = form->StringGrid6;
    const double before = bench::peakMegabytes();

    QElapsedTimer timer;
    timer.start();
    const bool ok = platform::guarded([form] { form->Button4->click(); });
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    const double after = bench::peakMegabytes();
    std::printf("Calcola over %d combinations: %10.1f ms\n", rows, ms);
    std::printf("peak memory: %8.1f MB with the table filled, %8.1f MB after the run\n", before,
                after);

    const bool done = ok && ui.shown == 0 && !grid->cell(20, rows).isEmpty() &&
                      grid->cell(20, rows) != QLatin1String("0");
    std::printf("boxes %d, last row q eq. %s: %s\n", ui.shown, qPrintable(grid->cell(20, rows)),
                done ? "ok" : "WRONG");
    platform::setUi(nullptr);
    return done ? 0 : 1;
}
