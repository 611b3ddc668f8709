// Outputs of the pile-cap run besides the load table: the plan chart, the
// pile table of a reported row and the report of each layout block.
#include "design/design_state.h"
#include "main/unit1.h"
#include "main/unit_texts.h"
#include "platform/colour.h"
#include "platform/core/numbers.h"

#include <QCoreApplication>
#include <QDir>

namespace {

using texts::fixed;

// Reads v[i] when i lies inside the vector and 0 for any other index, negative ones included. The
// loops here count from 1, so a point or pile missing from a vector lands at 0.
double at(const std::vector<double> &v, int i)
{
    return i >= 0 && std::size_t(i) < v.size() ? v[std::size_t(i)] : 0.0;
}

// Adds a new line series to the chart with a solid black pen 2 wide and returns it for the caller
// to fill with points.
platform::LineSeries *outlineSeries(platform::Chart &chart)
{
    platform::LineSeries *series = chart.addLineSeries();
    series->pen = QPen(platform::fromBgr(platform::bgr::black), 2, Qt::SolidLine);
    return series;
}

} // namespace

void TForm1::drawColumnOutline()
{
    const DesignState &s = windows.state;
    platform::LineSeries *column = outlineSeries(*Chart1);
    // Draws points 1 to 5 of the column outline. A point the vectors lack reads as (0, 0), so a
    // short outline runs back to the origin.
    for (int j = 1; j <= 5; ++j)
        column->addXY(at(s.pilastro.x, j), at(s.pilastro.y, j));
}

void TForm1::drawPileCapPlan(const QColor &labelColour)
{
    const DesignState &s = windows.state;
    const int n = s.pali.n;
    // The layout is custom only when the combo's text is exactly "custom". This choice sets how
    // pile sizes, the cap outline and the pile table are read.
    const bool custom = Cb_num_pali->text() == QLatin1String("custom");

    QFont labelFont(QStringLiteral("Arial"));
    labelFont.setPointSize(10);
    // Each pile gets its own series with no pen, so only its mark shows: the text "P1 ", "P2 ",
    // ... placed at the pile's centre.
    for (int i = 1; i <= n; ++i) {
        platform::LineSeries *label = Chart1->addLineSeries();
        label->pen = QPen(Qt::NoPen);
        label->marks.visible = true;
        label->marks.font = labelFont;
        label->marks.colour = labelColour;
        label->marks.distance = 0;
        label->marks.transparent = true;
        label->marks.frame = false;
        // The label is centred on the pile together with its trailing blank.
        label->addXY(at(s.pali.x, i), at(s.pali.y, i), QStringLiteral("P%1 ").arg(i));
    }

    for (int i = 1; i <= n; ++i) {
        platform::BubbleSeries *circle = Chart1->addBubbleSeries();
        circle->brush = Qt::NoBrush;
        // A pile in tension is drawn red; zero or compression blue.
        const bool tension = at(s.reaz_pali, i) < 0;
        circle->pen = QPen(platform::fromBgr(tension ? platform::bgr::red : platform::bgr::blue), 3);
        // A custom layout sizes each circle from that pile's own diameter, and a fixed layout uses
        // fi_palo for every pile. The bubble takes the radius, so D = 0.6 draws a circle of radius
        // 0.3.
        const double D = custom ? at(s.pali.diam, i) : s.fi_palo;
        circle->addBubble(at(s.pali.x, i), at(s.pali.y, i), D / 2);
    }

    // A fixed layout's count includes the closing vertex; the custom one's
    // does not, so its outline is drawn twice round to close it.
    platform::LineSeries *cap = outlineSeries(*Chart1);
    for (int pass = 0; pass < (custom ? 2 : 1); ++pass) {
        for (int j = 1; j <= s.suola.n; ++j)
            cap->addXY(at(s.suola.x, j), at(s.suola.y, j));
    }
}

void TForm1::fillPileTable()
{
    const DesignState &s = windows.state;
    const int n = s.pali.n;
    const bool custom = Cb_num_pali->text() == QLatin1String("custom");
    // A row missing from tab_pali, like a missing pile index, reads as 0 instead of failing.
    const auto cell = [&s](int row, int i) {
        return std::size_t(row) < s.tab_pali.size() ? at(s.tab_pali[std::size_t(row)], i) : 0.0;
    };
    StringGrid5->beginUpdate();
    // Row 0 is left for the header, so n piles take n + 1 rows: 4 piles give rows 0 to 4.
    StringGrid5->setRowCount(n + 1);
    for (int i = 1; i <= n; ++i) {
        StringGrid5->setCell(0, i, QStringLiteral("P%1").arg(i));
        // Column 1 is written with no decimals and columns 2 and 3 with two. Column 4 is filled
        // only for a custom layout.
        StringGrid5->setCell(1, i, fixed(cell(1, i), 0));
        StringGrid5->setCell(2, i, fixed(cell(2, i), 2));
        StringGrid5->setCell(3, i, fixed(cell(3, i), 2));
        if (custom)
            StringGrid5->setCell(4, i, fixed(cell(4, i), 2));
    }
    StringGrid5->endUpdate();
}

// Maps a block from 1 to 14 to its report, layout file and image tag. Block 3 reads variants[2],
// which is "frReport4", "quattro_pali.lrf" and "_4P_". Any block outside 1 to 14 gets three empty
// strings.
TForm1::PileCapReport TForm1::pileCapReport(int blocco)
{
    static const PileCapReport variants[14] = {
        {"frReport2", "due_pali.lrf", "_2P_"},
        {"frReport3", "tre_pali.lrf", "_3P_"},
        {"frReport4", "quattro_pali.lrf", "_4P_"},
        {"frReport5", "cinque_pali.lrf", "_5P_"},
        {"frReport6_esag", "sei_esag_pali.lrf", "_6P_"},
        {"frReport7", "sette_pali.lrf", "_7P_"},
        {"frReport8", "otto_pali.lrf", "_8P_"},
        {"frReport9", "nove_pali.lrf", "_9P_"},
        {"frReport10", "dieci_pali.lrf", "_10P_"},
        {"frReport11", "undici_pali.lrf", "_11P_"},
        {"frReport12", "dodici_pali.lrf", "_12P_"},
        {"frReport15", "quindici_pali.lrf", "_15P_"},
        {"frReport16", "sedici_pali.lrf", "_16P_"},
        {"frReport_custom", "custom.lrf", "_cstm_"},
    };
    if (blocco < 1 || blocco > 14)
        return {"", "", ""};
    return variants[blocco - 1];
}

// The image sits in the program's own folder and is named from the row and the tag: row 2 with
// "_4P_" gives "2_4P_.jpg".
QString TForm1::pileCapImageName(int riga, const char *tag)
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QString::number(riga) +
                                                                 QString::fromLatin1(tag) +
                                                                 QStringLiteral(".jpg"));
}
