// Times "Calcola" on the page "SUPERFICIALE" over 1,000, 10,000 and 50,000
// quasi-permanent combinations with "Pressioni SLE" and settlements on, in
// the shown main window, and prints the medians and how they grow.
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
#include <vector>

namespace {

// Nine timed clicks per size; the reported figure is bench::median of them, so a single slow click
// does not set it.
constexpr int repeats = 9;

struct Timing {
    double run = 0; // [ms]
    bool ok = false;
};

Timing measure(int rows, bench::CountingUi &ui)
{
    // A fresh Session per size, so each measurement starts from a new main window instead of the
    // previous size's results.
    Session session;
    TForm1 *form = session.windows().Form1;
    bench::showShallow(*form, rows, QStringLiteral("qp "),
                       [](int) { return QStringLiteral("SLE_qp"); });
    form->CB_press_sle->setChecked(true);
    form->CB_cedimenti->setChecked(true);
    form->ED_n_livelli->setText("3");
    // Three soil layers, three text cells each, written to columns 1 to 3 of rows 1 to 3 of
    // StringGrid7 to match the layer count set just above.
    const char *layers[][3] = {{"2", "4", "10"}, {"3", "5", "20"}, {"5", "5", "40"}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            form->StringGrid7->setCell(c + 1, r + 1, layers[r][c]);
    const platform::StringGrid *grid = form->StringGrid6;

    std::vector<double> runs;
    bool ok = true;
    for (int k = 0; k < repeats; ++k) {
        QElapsedTimer timer;
        timer.start();
        // The click comes before `&& ok` so that every repeat still runs after a failed one; the
        // other order would short-circuit and skip the click.
        ok = platform::guarded([form] { form->Button4->click(); }) && ok;
        // Nanoseconds to milliseconds, e.g. 12,500,000 ns gives 12.5 ms.
        runs.push_back(double(timer.nsecsElapsed()) / 1e6);
        QCoreApplication::processEvents();
    }
    Timing t;
    t.run = bench::median(runs);
    // A run passes only if no message box was shown, a settlement with the " mm" unit was written
    // and the bubble chart holds one point per combination.
    t.ok = ok && ui.shown == 0 && form->ED_cedimento->text().endsWith(" mm") &&
           form->Chart2BubbleSeries1->count() == rows;
    std::printf("Calcola, %6d combinations, Pressioni SLE and settlements: %8.1f ms  "
                "(largest settlement \"%s\", last q eq. %s)\n",
                rows, t.run, qPrintable(form->ED_cedimento->text()),
                qPrintable(grid->cell(20, rows)));
    return t;
}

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

    const int sizes[] = {1000, 10000, 50000};
    Timing t[3];
    bool ok = true;
    for (int k = 0; k < 3; ++k) {
        t[k] = measure(sizes[k], ui);
        ok = ok && t[k].ok;
    }
    // Growth ratios between sizes: proportional time would give 10 and 5.
    const double r1 = t[1].run / t[0].run, r2 = t[2].run / t[1].run;
    std::printf("t(10k)/t(1k) = %.2f (linear 10), t(50k)/t(10k) = %.2f (linear 5)\n", r1, r2);
    // Up to 15% over proportional still counts as linear: 10 ms at 1k and 110 ms at 10k gives 11 ≤
    // 11.5. This verdict is only printed; the exit code follows ok alone.
    const bool linear = r1 <= 10 * 1.15 && r2 <= 5 * 1.15;
    std::printf("boxes %d, linear: %s, results: %s\n", ui.shown, linear ? "yes" : "NO",
                ok ? "ok" : "WRONG");
    // Detaches the counting UI before it goes out of scope at the end of main.
    platform::setUi(nullptr);
    return ok ? 0 : 1;
}
