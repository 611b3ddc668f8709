// Times the string grid on a load table of 10,000 rows by 28 columns:
// filling, sorting through a numeric compare callback, painting offscreen.
#include "platform/core/numbers.h"
#include "platform/guard.h"
#include "platform/pool_threads.h"
#include "platform/stringgrid.h"
#include "../support/benchmark_app.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <cstdio>

using platform::StringGrid;

namespace {

// Data rows only; row 0 holds the titles, which is why setRowCount below is given rows + 1.
constexpr int rows = 10000;

const char *const titles[] = {"relaz.", "comb.", "Fx[kN]", "Fy[kN]", "Fz[kN]", "Mx[kNm]",
                              "My[kNm]", "SLE/SLU", "Lx[m]", "Ly[m]", "s[m]", "N1[kN]",
                              "e1x[m]", "e1y[m]", "N2[kN]", "e2x[m]", "e2y[m]", "ex[m]",
                              "ey[m]", "q eq. [kPa]", "qₐₘₘ [kPa]", "chk", "c.s.", "n°Y",
                              "n°X", "chk Vx", "chk Vy"};

// Prints the time since the last restart and restarts the timer, so each reported step covers only
// the work since the previous report.
void report(const char *step, QElapsedTimer &timer)
{
    std::printf("%-44s %8.1f ms\n", step, double(timer.nsecsElapsed()) / 1e6);
    timer.restart();
}

// Column 0 gets the row number, column 1 "1", column 2 a name, and every later column a value in
// -1000.5..1000.5. For example, row 1, column 3, seed 0 gives 322106 % 20011 = 1930, minus 10005
// is -8075, shown as "-807.5". A different seed changes the numbers, so the second fill writes new
// text into every numeric cell.
void fill(StringGrid &grid, int seed)
{
    for (int row = 1; row <= rows; ++row) {
        grid.setCell(0, row, QString::number(row));
        grid.setCell(1, row, QStringLiteral("1"));
        grid.setCell(2, row, QStringLiteral("comb %1").arg(row));
        for (int col = 3; col < grid.colCount(); ++col) {
            const int v = (row * 7919 + col * 104729 + seed) % 20011 - 10005;
            grid.setCell(col, row, QString::number(v / 10.0, 'f', 1));
        }
    }
}

// A cell that does not parse counts as 0, so text cells compare equal to zeros in the numeric
// sort.
double number(const StringGrid &grid, int col, int row)
{
    double value = 0;
    return platform::tryToDouble(grid.cell(col, row).toStdString(), value) ? value : 0.0;
}

} // namespace

int main(int argc, char **argv)
{
    bench::offscreenUnlessSet();
    platform::Application app(argc, argv);
    if (platform::startPoolThreads() == 0) // as the program starts, before anything is painted
        return 1;
    platform::setFormatSettings('.', ',');

    StringGrid grid(QStringLiteral("StringGrid6"));
    std::vector<platform::GridColumn> columns;
    for (const char *title : titles)
        columns.push_back({QString::fromUtf8(title), 67});
    columns[0].checkBox = true;
    grid.setColumns(columns);
    grid.setEditingEnabled(true);
    grid.resize(1366, 768);
    // Compares the two cells as numbers, giving -1, 0 or 1. The callback negates the result itself
    // when the sort order is descending.
    grid.OnCompareCells = [&grid](QObject *, int aCol, int aRow, int bCol, int bRow, int &result) {
        const double a = number(grid, aCol, aRow), b = number(grid, bCol, bRow);
        result = a < b ? -1 : (a > b ? 1 : 0);
        if (grid.sortOrder() == platform::SortOrder::Descending)
            result = -result;
    };
    // Centres every cell and gives the title cells of columns 2 to 17 a light blue background, so
    // the paint timings include these styles.
    grid.OnPrepareCanvas = [](QObject *, int col, int row, platform::CellStyle &style) {
        style.alignment = Qt::AlignCenter;
        if (row == 0 && col > 1 && col < 18)
            style.background = QColor(166, 202, 240);
    };

    QElapsedTimer timer;
    timer.start();
    grid.setRowCount(rows + 1);
    report("setRowCount(10001)", timer);
    fill(grid, 0);
    report("fill 10,000 x 28 cells (hidden grid)", timer);

    // The events from show are processed before the restart, so the first painting of the grid is
    // not counted in the second fill.
    grid.show();
    QCoreApplication::processEvents();
    timer.restart();
    fill(grid, 17);
    report("fill 10,000 x 28 cells again (shown grid)", timer);
    // Repaints queued by the shown fill run here and are timed as a step of their own.
    QCoreApplication::processEvents();
    report("  events after the shown fill", timer);

    // Two clicks on the same title sort ascending, then descending, both through the callback.
    grid.titleClick(5);
    report("sort by Fz, numeric callback, ascending", timer);
    grid.titleClick(5);
    report("sort by Fz, numeric callback, descending", timer);
    // With the callback cleared, the next sort compares the cell texts.
    grid.OnCompareCells = nullptr;
    grid.titleClick(2);
    report("sort by comb., text order", timer);

    QImage image(1366, 768, QImage::Format_ARGB32_Premultiplied);
    // Restarted after the image is allocated, so only the render is timed.
    timer.restart();
    {
        QPainter painter(&image);
        grid.render(&painter);
    }
    report("paint once offscreen (1366 x 768)", timer);
    // The scroll takes effect once events are processed, so the second render paints the last
    // rows.
    grid.scrollToBottom();
    QCoreApplication::processEvents();
    timer.restart();
    {
        QPainter painter(&image);
        grid.render(&painter);
    }
    report("paint once more at the last rows", timer);
    return 0;
}
