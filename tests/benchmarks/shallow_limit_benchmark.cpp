// "Calcola" on the page "SUPERFICIALE" over the largest table the count field
// takes, 100,000 combinations, in the shown main window: prints the time of
// the run and the peak memory of the process before and after it.
#include "design/counts.h"
#include "main/program.h"
#include "main/unit1.h"
#include "main/unit6.h"
#include "platform/core/numbers.h"
#include "platform/guard.h"
#include "platform/ui.h"
#include "../support/benchmark_app.h"

#include <QElapsedTimer>
#include <cstdio>
#include <sys/resource.h>

namespace {

constexpr int rows = kMaxCount;

// Message boxes would stop the clock: count them instead.
class CountingUi : public platform::QtUserInterface {
public:
    int shown = 0;
    void showMessage(const QString &) override { ++shown; }
    void showError(const QString &) override { ++shown; }
};

double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0; // ru_maxrss is in kB on Linux
}

} // namespace

int main(int argc, char **argv)
{
    bench::offscreenUnlessSet();
    platform::Application app(argc, argv);
    platform::setFormatSettings('.', ',');
    CountingUi ui;
    platform::setUi(&ui);

    Session session;
    TForm1 *form = session.windows().Form1;
    form->show();
    QCoreApplication::processEvents();
    session.windows().Form6->RadioButton3->setChecked(true);
    form->CB_processa->setChecked(true);

    platform::StringGrid *grid = form->StringGrid6;
    form->Ed_n_comb_superf->setText(QString::number(rows));
    form->Ed_n_comb_superfEditingDone(form->Ed_n_comb_superf);
    for (int r = 1; r <= rows; ++r) {
        const double fz = 800 + r % 400, mx = (r % 61) - 30, my = (r % 83) - 41;
        const QString cells[] = {QStringLiteral("c %1").arg(r), "5", "-3", QString::number(fz),
                                 QString::number(mx), QString::number(my),
                                 r % 2 ? "SLU" : "SLV", "2.5", "2.2", "0.6"};
        for (int c = 0; c < 10; ++c)
            grid->setCell(c + 2, r, cells[c]);
    }
    const double before = peakMegabytes();

    QElapsedTimer timer;
    timer.start();
    const bool ok = platform::guarded([form] { form->Button4->click(); });
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    const double after = peakMegabytes();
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
