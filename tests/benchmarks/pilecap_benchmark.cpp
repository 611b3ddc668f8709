// Times "CALCOLA" on the page "SU PALI" over 1,000, 10,000 and 50,000
// combinations of a 16-pile cap, without report, in the shown main window,
// beside a bare loop computing the same reactions and texts. Prints the
// medians, how they grow with the rows and how far the run is from the loop.
#include "design/design_state.h"
#include "main/program.h"
#include "main/unit1.h"
#include "main/unit_texts.h"
#include "pilecap/reactions.h"
#include "platform/core/numbers.h"
#include "platform/guard.h"
#include "platform/pool_threads.h"
#include "../support/benchmark_app.h"
#include "../support/benchmark_forms.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <vector>

namespace {

constexpr int repeats = 9;

struct Timing {
    double run = 0;  // "CALCOLA" [ms]
    double bare = 0; // the reactions and their texts alone [ms]
    bool ok = false;
};

double ms(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

// The run's own work: per row the loads on the piles, the 16 reactions, and
// their texts, with nothing on the screen.
double bareLoop(DesignState &s, int rows, std::vector<QString> &texts)
{
    QElapsedTimer timer;
    timer.start();
    for (int g = 1; g <= rows; ++g) {
        const soll_est &c = s.soll[std::size_t(g)];
        const double N = c.Fz + s.A_suola * s.s_comb[std::size_t(g)] * 25 * 1.3;
        pilecap::reazioni_pali(s, s.pali.x, s.pali.y, c.Mx, c.My, N, s.pali.n);
        for (int i = 1; i <= s.pali.n; ++i)
            texts[std::size_t((g - 1) * s.pali.n + i - 1)] =
                texts::fixed(s.reaz_pali[std::size_t(i)], 0);
    }
    return ms(timer);
}

Timing measure(int rows)
{
    Session session;
    TForm1 *form = session.windows().Form1;
    bench::showPileCap(*form, rows);
    platform::StringGrid *grid = form->StringGrid1;

    std::vector<double> runs, bares;
    std::vector<QString> texts;
    DesignState &s = session.state();
    for (int k = 0; k < repeats; ++k) {
        QElapsedTimer timer;
        timer.start();
        form->Button1->click();
        runs.push_back(ms(timer));
        QCoreApplication::processEvents();
        texts.assign(std::size_t(rows * s.pali.n), QString());
        bares.push_back(bareLoop(s, rows, texts));
    }
    Timing t;
    t.run = bench::median(runs);
    t.bare = bench::median(bares);
    t.ok = s.comb_corrente == rows && grid->colCount() == 32 && !grid->cell(31, rows).isEmpty() &&
           !texts.back().isEmpty();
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

    const int sizes[] = {1000, 10000, 50000};
    Timing t[3];
    bool ok = true;
    for (int k = 0; k < 3; ++k) {
        t[k] = measure(sizes[k]);
        ok = ok && t[k].ok;
        std::printf("CALCOLA, %6d combinations on 16 piles: %8.1f ms  (bare loop %6.1f ms, %4.1fx)\n",
                    sizes[k], t[k].run, t[k].bare, t[k].run / t[k].bare);
    }
    const double r1 = t[1].run / t[0].run, r2 = t[2].run / t[1].run;
    std::printf("t(10k)/t(1k) = %.2f (linear 10), t(50k)/t(10k) = %.2f (linear 5)\n", r1, r2);
    const bool linear = r1 <= 10 * 1.15 && r2 <= 5 * 1.15;
    const bool close = t[1].run <= 3 * t[1].bare && t[2].run <= 3 * t[2].bare;
    std::printf("linear: %s, within 3 times the bare loop: %s, results: %s\n", linear ? "yes" : "NO",
                close ? "yes" : "NO", ok ? "ok" : "WRONG");
    return ok ? 0 : 1;
}
