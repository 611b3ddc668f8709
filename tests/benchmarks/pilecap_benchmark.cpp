// Times "CALCOLA" on the page "SU PALI" over 10,000 combinations of a
// 16-pile cap, without report, in the shown main window.
#include "design/design_state.h"
#include "main/program.h"
#include "main/unit1.h"
#include "platform/core/numbers.h"
#include "platform/guard.h"
#include "../support/benchmark_app.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

namespace {

constexpr int rows = 10000;

void report(const char *step, QElapsedTimer &timer)
{
    std::printf("%-44s %8.1f ms\n", step, double(timer.nsecsElapsed()) / 1e6);
    timer.restart();
}

} // namespace

int main(int argc, char **argv)
{
    bench::offscreenUnlessSet();
    platform::Application app(argc, argv);
    platform::setFormatSettings('.', ',');

    Session session;
    TForm1 *form = session.windows().Form1;
    form->show();
    form->PageControl1->setCurrentWidget(form->TabSheet1);
    QCoreApplication::processEvents();

    form->Cb_num_pali->setText(QStringLiteral("16"));
    form->Ed_Lpalo->setText(QStringLiteral("12"));
    form->CB_selezione->setChecked(true);
    form->Ed_num_comb->setText(QString::number(rows));
    form->Ed_num_combEditingDone(form->Ed_num_comb);
    platform::StringGrid *grid = form->StringGrid1;
    grid->beginUpdate();
    for (int r = 1; r <= rows; ++r) {
        const int v = (r * 7919) % 2001 - 1000;
        grid->setCell(2, r, QStringLiteral("C%1").arg(r));
        grid->setCell(5, r, QString::number(3000 + v));
        grid->setCell(6, r, QString::number(v / 2));
        grid->setCell(7, r, QString::number(-v / 3));
        grid->setCell(8, r, r % 2 ? QStringLiteral("SLU") : QStringLiteral("SLV"));
        grid->setCell(9, r, QStringLiteral("1.2"));
    }
    grid->endUpdate();
    QCoreApplication::processEvents();

    QElapsedTimer timer;
    timer.start();
    form->Button1->click();
    report("CALCOLA, 10,000 combinations on 16 piles", timer);
    QCoreApplication::processEvents();
    report("  events and repaint after the run", timer);

    const DesignState &s = session.state();
    const bool ok = s.comb_corrente == rows && grid->colCount() == 32 &&
                    !grid->cell(31, rows).isEmpty();
    std::printf("rows %d, P16 of the last row \"%s\", largest %s: %s\n", s.comb_corrente,
                qPrintable(grid->cell(31, rows)), qPrintable(form->Ed_maxP->text()),
                ok ? "ok" : "WRONG");
    return ok ? 0 : 1;
}
