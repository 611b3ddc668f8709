// Times Ctrl+V of a spreadsheet block of 5,000 lines by 17 fields into the
// shallow-footing load table of the shown main window, through its handler.
#include "main/program.h"
#include "main/unit1.h"
#include "platform/core/numbers.h"
#include "platform/guard.h"
#include "platform/pool_threads.h"
#include "../support/benchmark_app.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <cstdio>

namespace {

constexpr int lines = 5000;
constexpr int fields = 17;

void report(const char *step, QElapsedTimer &timer)
{
    std::printf("%-44s %8.1f ms\n", step, double(timer.nsecsElapsed()) / 1e6);
    timer.restart();
}

// "1", a name, then loads and slab data as a spreadsheet copies them (CR LF).
QString block()
{
    QString text;
    for (int line = 1; line <= lines; ++line) {
        text += QStringLiteral("1\tSLU %1").arg(line);
        for (int f = 2; f < fields; ++f) {
            const int v = (line * 7919 + f * 104729) % 20011 - 10005;
            text += '\t' + (f == 7 ? QStringLiteral("SLV") : QString::number(v / 10.0, 'f', 1));
        }
        text += QStringLiteral("\r\n");
    }
    return text;
}

} // namespace

int main(int argc, char **argv)
{
    bench::offscreenUnlessSet();
    platform::Application app(argc, argv);
    if (platform::startPoolThreads() == 0) // as the program starts, before anything is painted
        return 1;
    platform::setFormatSettings('.', ',');

    Session session;
    TForm1 *form = session.windows().Form1;
    form->show();
    QCoreApplication::processEvents();
    platform::StringGrid *grid = form->StringGrid6;
    grid->setCurrentCell(1, 1);
    QGuiApplication::clipboard()->setText(block());

    QElapsedTimer timer;
    timer.start();
    int key = Qt::Key_V;
    form->StringGrid6KeyDown(grid, key, Qt::ControlModifier);
    report("paste 5,000 x 17 fields into StringGrid6", timer);
    QCoreApplication::processEvents();
    report("  events and repaint after the paste", timer);

    const bool ok = grid->rowCount() == lines + 1 && grid->cell(2, lines) == QStringLiteral("SLU 5000");
    std::printf("rows %d, last name \"%s\": %s\n", grid->rowCount() - 1,
                qPrintable(grid->cell(2, lines)), ok ? "ok" : "WRONG");
    return ok ? 0 : 1;
}
