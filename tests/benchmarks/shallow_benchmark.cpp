// Times "Calcola" on the page "SUPERFICIALE" over 10,000 quasi-permanent
// combinations with "Pressioni SLE" and settlements on, in the shown main
// window, and prints the time.
#include "main/program.h"
#include "main/unit1.h"
#include "main/unit6.h"
#include "platform/core/numbers.h"
#include "platform/guard.h"
#include "platform/ui.h"
#include "../support/benchmark_app.h"

#include <QElapsedTimer>
#include <cstdio>

namespace {

constexpr int rows = 10000;

// Message boxes would stop the clock: count them instead.
class CountingUi : public platform::QtUserInterface {
public:
    int shown = 0;
    void showMessage(const QString &) override { ++shown; }
    void showError(const QString &) override { ++shown; }
};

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
    form->CB_press_sle->setChecked(true);
    form->CB_cedimenti->setChecked(true);
    form->ED_n_livelli->setText("3");
    const char *layers[][3] = {{"2", "4", "10"}, {"3", "5", "20"}, {"5", "5", "40"}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            form->StringGrid7->setCell(c + 1, r + 1, layers[r][c]);

    platform::StringGrid *grid = form->StringGrid6;
    form->Ed_n_comb_superf->setText(QString::number(rows));
    form->Ed_n_comb_superfEditingDone(form->Ed_n_comb_superf);
    for (int r = 1; r <= rows; ++r) {
        const double fz = 800 + r % 400, mx = (r % 61) - 30, my = (r % 83) - 41;
        const QString cells[] = {QStringLiteral("qp %1").arg(r), "5", "-3", QString::number(fz),
                                 QString::number(mx), QString::number(my), "SLE_qp", "2.5", "2.2",
                                 "0.6"};
        for (int c = 0; c < 10; ++c)
            grid->setCell(c + 2, r, cells[c]);
    }

    QElapsedTimer timer;
    timer.start();
    const bool ok = platform::guarded([form] { form->Button4->click(); });
    std::printf("Calcola over %d combinations, Pressioni SLE and settlements: %8.1f ms\n", rows,
                double(timer.nsecsElapsed()) / 1e6);
    timer.restart();
    QCoreApplication::processEvents();
    std::printf("  events and repaint after the run: %8.1f ms\n", double(timer.nsecsElapsed()) / 1e6);

    const bool done = ok && ui.shown == 0 && form->ED_cedimento->text().endsWith(" mm") &&
                      form->Chart2BubbleSeries1->count() == rows;
    std::printf("boxes %d, largest settlement \"%s\", last row q eq. %s: %s\n", ui.shown,
                qPrintable(form->ED_cedimento->text()), qPrintable(grid->cell(20, rows)),
                done ? "ok" : "WRONG");
    platform::setUi(nullptr);
    return done ? 0 : 1;
}
