/*
 * Renders the chart into white ARGB images and finds coloured pixels, then compares where they
 * fall with what Chart::mapToTarget reports for the same data point, target rectangle and scale.
 * Small helpers sort pixels into red, blue or dark ones, take the bounding box of the matching
 * pixels, or probe a small square around a mapped point. Two-point series with a NoPen line set
 * the axis range, so each test knows the extent it measures against while its colours come from
 * the series it styles. Further cases cover proportional axes, scaled output, drawing order, the
 * legend, degenerate data, the series list and the tick helpers.
 */
#include "platform/chart.h"
#include "platform/chart_layout.h"

#include <QImage>
#include <QPainter>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

using platform::BubbleSeries;
using platform::Chart;
using platform::LineSeries;

namespace {

// The resolution is set from dpi divided by 0.0254 metres per inch, so 96 dpi gives round(3779.5)
// = 3780 dots per metre. Tests can then change the device resolution apart from the pixel size and
// the scale. The image is filled white first so that only what draw paints carries colour.
QImage render(const Chart &chart, QSize size, double scale = 1.0, int dpi = 96)
{
    QImage image(size, QImage::Format_ARGB32);
    image.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
    image.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
    image.fill(Qt::white);
    QPainter painter(&image);
    chart.draw(painter, QRectF(QPointF(0, 0), QSizeF(size)), scale);
    return image;
}

// A channel must beat both others by more than 80. This keeps out antialiased edges blended toward
// white, where all three channels are high. Pure red scores 255 on both differences.
bool isRed(QRgb c) { return qRed(c) - qBlue(c) > 80 && qRed(c) - qGreen(c) > 80; }
bool isBlue(QRgb c) { return qBlue(c) - qRed(c) > 80 && qBlue(c) - qGreen(c) > 80; }
// qGray below 128 catches black and other dark greys, such as axis lines and tick text, but not
// the white fill.
bool isDark(QRgb c) { return qGray(c) < 128; }

// Bounding box of the pixels that pass `test` (empty when none).
QRect boxOf(const QImage &image, const std::function<bool(QRgb)> &test)
{
    // The box starts as a null QRect, and QRect::united with a null rectangle returns the other
    // operand. So the first match sets the box and later matches only grow it, and no match leaves
    // it empty.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (test(image.pixel(x, y)))
                box = box.united(QRect(x, y, 1, 1));
    return box;
}

// The probe scans a square of side 2*reach+1 around the rounded point, so reach 1 reads 9 pixels.
// This allows for a pixel of rounding or antialiasing. Points that fall off the image are skipped
// instead of read.
bool near(const QImage &image, QPointF at, const std::function<bool(QRgb)> &test, int reach = 1)
{
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx) {
            const QPoint p(int(std::lround(at.x())) + dx, int(std::lround(at.y())) + dy);
            if (image.rect().contains(p) && test(image.pixel(p)))
                return true;
        }
    return false;
}

// A chart with no grid, so only what the test draws is coloured.
void plain(Chart &chart)
{
    chart.leftAxis.grid = chart.bottomAxis.grid = false;
}

// The two points make the data extent span (x0,y0) to (x1,y1), which fixes the axes the test
// measures against. The NoPen line leaves the test's own series as the source of colour.
LineSeries *invisible(Chart &chart, double x0, double y0, double x1, double y1)
{
    LineSeries *s = chart.addLineSeries();
    s->pen = QPen(Qt::NoPen);
    s->addXY(x0, y0);
    s->addXY(x1, y1);
    return s;
}

} // namespace

// With proportional axes, one data unit must cover the same number of pixels across and down,
// whether the target is wide (600x300) or tall (300x600). A bubble of radius 0.3 must then come
// out as a round blue disc centred on its mapped point.
TEST(Chart, BubbleIsACircleOfItsRadiusOnProportionalAxes)
{
    Chart chart;
    plain(chart);
    chart.proportional = true;
    invisible(chart, -2, -1, 2, 1);
    BubbleSeries *pile = chart.addBubbleSeries();
    pile->pen = QPen(Qt::red, 3);
    pile->addBubble(0.5, 0.2, 0.3, QString(), QColor(Qt::blue)); // the point's colour wins

    for (QSize size : {QSize(600, 300), QSize(300, 600)}) {
        SCOPED_TRACE(size.width());
        const QRectF target(QPointF(0, 0), QSizeF(size));
        const QPointF o = chart.mapToTarget(0, 0, target);
        const double unitX = chart.mapToTarget(1, 0, target).x() - o.x();
        const double unitY = o.y() - chart.mapToTarget(0, 1, target).y();
        // A unit of more than 10 pixels rules out a collapsed mapping, where equal units would
        // hold trivially.
        ASSERT_GT(unitX, 10);
        EXPECT_NEAR(unitX, unitY, 1e-9);

        const QImage image = render(chart, size);
        const QRect box = boxOf(image, isBlue);
        // Any red would mean the series pen colour was used. The point's own colour replaces it
        // for the outline as well as the fill.
        EXPECT_TRUE(boxOf(image, isRed).isEmpty());
        // Outer edge of a 3-pixel outline: 0.6 m plus one pen width.
        EXPECT_NEAR(box.width(), 0.6 * unitX + 3, 2.5);
        EXPECT_NEAR(box.height(), 0.6 * unitY + 3, 2.5);
        const QPointF centre = chart.mapToTarget(0.5, 0.2, target);
        EXPECT_NEAR(box.center().x(), centre.x(), 1.5);
        EXPECT_NEAR(box.center().y(), centre.y(), 1.5);
    }
}

// A drawing at scale 2 into a rectangle offset by (30,10) must be the screen drawing doubled and
// then shifted, margins, titles and legend included. For example, a point mapped to (100,50) on
// screen must land at (230,110).
TEST(Chart, ScaledDrawingIsTheScreenDrawingEnlarged)
{
    Chart chart;
    plain(chart);
    chart.leftAxis.title = QStringLiteral("vEd/vRd");
    chart.leftAxis.titleRotated = true;
    chart.bottomAxis.title = QStringLiteral("a/d");
    chart.legendVisible = true;
    chart.legendAlign = Chart::LegendAlign::BottomCentre;
    chart.marginLeft = chart.marginRight = chart.marginTop = chart.marginBottom = 15;
    LineSeries *line = chart.addLineSeries();
    line->title = QStringLiteral("eccentricità in X");
    line->pen = QPen(Qt::red, 2);
    line->addXY(0, 1);
    line->addXY(4, 1);
    invisible(chart, 0, 0, 4, 2);

    const QRectF screen(0, 0, 400, 300);
    const QRectF big(30, 10, 800, 600);
    for (QPointF p : {QPointF(0, 1), QPointF(4, 1), QPointF(4, 2)}) {
        const QPointF a = chart.mapToTarget(p.x(), p.y(), screen, 1.0);
        const QPointF b = chart.mapToTarget(p.x(), p.y(), big, 2.0);
        EXPECT_NEAR(b.x(), 30 + 2 * a.x(), 1e-6);
        EXPECT_NEAR(b.y(), 10 + 2 * a.y(), 1e-6);
    }

    // Pen width: the red line's thickness in a column through its middle.
    auto thickness = [&](double scale) {
        // The image and the scale grow together, and the count is taken in the column under x=2,
        // where the horizontal line at y=1 crosses. A 2-pixel pen should count about 2 strongly
        // red pixels at scale 1 and about 4 at scale 2.
        const QImage image = render(chart, QSize(400, 300) * scale, scale);
        const int column = int(chart.mapToTarget(2, 1, QRectF(image.rect()), scale).x());
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            count += qRed(image.pixel(column, y)) > 200 && qGreen(image.pixel(column, y)) < 128;
        return count;
    };
    const int one = thickness(1), two = thickness(2);
    EXPECT_GE(one, 1);
    EXPECT_NEAR(two, 2 * one, 1);
}

// Mark text drawn at 600 dpi must measure within 2 pixels of the 96 dpi result, so the font
// follows the drawing scale and not the device's dots per inch. Scale 2 must double both sides of
// the glyph box.
TEST(Chart, MarkTextScalesWithTheDrawingNotWithTheDeviceResolution)
{
    Chart chart;
    plain(chart);
    LineSeries *label = chart.addLineSeries();
    label->pen = QPen(Qt::NoPen);
    label->marks.visible = true;
    label->marks.font = QFont(QStringLiteral("Arial"), 16);
    label->marks.colour = Qt::red;
    label->addXY(1, 1, QStringLiteral("P12"));
    invisible(chart, 0, 0, 2, 2);

    const QRect screen = boxOf(render(chart, QSize(300, 200)), isRed);
    const QRect printer = boxOf(render(chart, QSize(300, 200), 1.0, 600), isRed);
    const QRect doubled = boxOf(render(chart, QSize(600, 400), 2.0), isRed);
    ASSERT_GT(screen.height(), 8);
    EXPECT_NEAR(printer.height(), screen.height(), 2);
    EXPECT_NEAR(printer.width(), screen.width(), 2);
    // A pixel of rounding at each edge of the glyphs.
    EXPECT_NEAR(doubled.height(), 2.0 * screen.height(), 3);
    EXPECT_NEAR(doubled.width(), 2.0 * screen.width(), 3);
}

TEST(Chart, SteppedLineGoesHorizontalThenVertical)
{
    Chart chart;
    plain(chart);
    LineSeries *bars = chart.addLineSeries();
    bars->pen = QPen(Qt::red, 2);
    bars->stepped = true;
    bars->addXY(0, 0);
    bars->addXY(2, 2);
    bars->addXY(3, 1);

    // The points (0,0), (2,2) and (3,1) should give four segments: along y=0 to x=2, up at x=2,
    // along y=2 to x=3, then down at x=3 to y=1. Each probe below sits on one of these segments or
    // away from all of them.
    const QImage image = render(chart, QSize(400, 300));
    const QRectF t(image.rect());
    EXPECT_TRUE(near(image, chart.mapToTarget(1, 0, t), isRed));   // along y = 0
    EXPECT_TRUE(near(image, chart.mapToTarget(2, 1, t), isRed));   // up at x = 2
    EXPECT_TRUE(near(image, chart.mapToTarget(2.5, 2, t), isRed)); // along y = 2
    EXPECT_TRUE(near(image, chart.mapToTarget(3, 1.5, t), isRed)); // down at x = 3
    EXPECT_FALSE(near(image, chart.mapToTarget(1, 1, t), isRed));  // no diagonal
    EXPECT_FALSE(near(image, chart.mapToTarget(0, 1, t), isRed));  // not vertical first
    EXPECT_FALSE(near(image, chart.mapToTarget(1.5, 0.5, t), isRed)); // never closed
}

TEST(Chart, NoLineSeriesWithMarksShowsOnlyTheTexts)
{
    struct Case {
        int distance;
    };
    for (Case c : {Case{0}, Case{5}, Case{20}}) {
        SCOPED_TRACE(c.distance);
        Chart chart;
        plain(chart);
        LineSeries *labels = chart.addLineSeries();
        // The pen is red and 3 wide, but its style is NoPen, so only the mark texts may carry red.
        labels->pen = QPen(Qt::red, 3, Qt::NoPen);
        labels->marks.visible = true;
        labels->marks.colour = Qt::red;
        labels->marks.distance = c.distance;
        labels->addXY(0, 0, QStringLiteral("X"));
        labels->addXY(4, 0, QStringLiteral("Y"));
        invisible(chart, 0, -2, 4, 2);

        const QImage image = render(chart, QSize(400, 300));
        const QRectF t(image.rect());
        EXPECT_FALSE(near(image, chart.mapToTarget(2, 0, t), isRed, 3)); // no line between
        const QRect text = boxOf(image, [&](QRgb px) { return isRed(px); });
        ASSERT_FALSE(text.isEmpty());
        const QPointF left = chart.mapToTarget(0, 0, t);
        // Screen y grows downward, so a mark raised by distance pixels has its centre at the
        // point's y minus distance. At distance 0 the text centres on the point itself, within 3
        // pixels.
        EXPECT_NEAR(text.center().y(), left.y() - c.distance, 3);
    }
}

TEST(Chart, LaterSeriesPaintsOverEarlier)
{
    for (bool redFirst : {true, false}) {
        SCOPED_TRACE(redFirst);
        Chart chart;
        plain(chart);
        for (QColor colour : redFirst ? std::vector<QColor>{Qt::red, Qt::blue}
                                      : std::vector<QColor>{Qt::blue, Qt::red}) {
            LineSeries *s = chart.addLineSeries();
            s->pen = QPen(colour, 6);
            s->addXY(0, 0);
            s->addXY(4, 2);
        }
        const QImage image = render(chart, QSize(400, 300));
        // Both 6-pixel lines run from (0,0) to (4,2) and cover the same pixels. The pixel at the
        // mapped midpoint (2,1) must show the colour of the series added last.
        const QRgb middle = image.pixelColor(chart.mapToTarget(2, 1, QRectF(image.rect()))
                                                 .toPoint())
                                .rgb();
        EXPECT_EQ(redFirst ? isBlue(middle) : isRed(middle), true);
    }
}

TEST(Chart, DegenerateDataNeverGivesNaNOrACrash)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char *name;
        std::vector<QPointF> points;
        QSizeF size;
        bool proportional;
    };
    // Each case must map to finite coordinates, give a finite extent and draw without crashing.
    // The cases include a NaN among the points, values of 1e20 and a target too small to hold the
    // margins.
    const std::vector<Case> cases = {
        {"empty", {}, {300, 200}, true},
        {"one point", {{3, 4}}, {300, 200}, true},
        {"all equal", {{1, 1}, {1, 1}, {1, 1}}, {300, 200}, false},
        {"flat line", {{0, 2}, {5, 2}}, {300, 200}, true},
        {"huge", {{1e20, 1e20}, {1e20, 1e20}}, {300, 200}, true},
        {"NaN among points", {{0, 0}, {nan, 1}, {2, 2}}, {300, 200}, false},
        {"zero size", {{0, 0}, {1, 1}}, {0, 0}, true},
        {"smaller than the margins", {{0, 0}, {1, 1}}, {3, 2}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Chart chart;
        chart.proportional = c.proportional;
        chart.legendVisible = true;
        LineSeries *s = chart.addLineSeries();
        s->title = QStringLiteral("s");
        s->marks.visible = true;
        BubbleSeries *b = chart.addBubbleSeries();
        for (QPointF p : c.points) {
            s->addXY(p.x(), p.y(), QStringLiteral("P"));
            b->addBubble(p.x(), p.y(), 0);
        }
        const QRectF target(QPointF(0, 0), c.size);
        for (QPointF p : c.points) {
            // A point with a non-finite coordinate has no finite position to check, so only the
            // finite points are mapped.
            if (!std::isfinite(p.x()) || !std::isfinite(p.y()))
                continue;
            const QPointF at = chart.mapToTarget(p.x(), p.y(), target);
            EXPECT_TRUE(std::isfinite(at.x()) && std::isfinite(at.y()));
            // Containment is asserted only for targets wider than 100 pixels. The zero-size and
            // 3x2 targets cannot hold the plot inside their margins.
            if (c.size.width() > 100) {
                EXPECT_TRUE(target.contains(at)) << at.x() << "," << at.y();
            }
        }
        const QPointF origin = chart.mapToTarget(0, 0, target);
        EXPECT_TRUE(std::isfinite(origin.x()) && std::isfinite(origin.y()));
        const QRectF extent = chart.dataExtent();
        EXPECT_TRUE(std::isfinite(extent.width()) && std::isfinite(extent.height()));
        // The image stays 300x200 whatever the case's size, so the painter always has a valid
        // device even when the target rectangle is empty.
        QImage image(QSize(300, 200), QImage::Format_ARGB32);
        QPainter painter(&image);
        chart.draw(painter, target);
        // The widget is resized to the case's size, zero included, so its own paint path meets the
        // same degenerate geometry when grab renders it.
        chart.resize(c.size.toSize());
        chart.grab(); // paintEvent
    }
}

TEST(Chart, EmptyChartDrawsBackgroundAndAxesAroundMinusOneToOne)
{
    Chart chart;
    chart.background = QColor(0, 255, 0);
    const QRectF t(0, 0, 300, 200);
    // With no series the extent falls back to -1..1 on both axes.
    EXPECT_EQ(chart.dataExtent(), QRectF(QPointF(-1, -1), QPointF(1, 1)));
    const QPointF lo = chart.mapToTarget(-1, -1, t), hi = chart.mapToTarget(1, 1, t);
    EXPECT_TRUE(t.contains(lo) && t.contains(hi));
    EXPECT_LT(lo.x(), hi.x());
    EXPECT_GT(lo.y(), hi.y()); // y upward
    const QImage image = render(chart, QSize(300, 200));
    // Pixel (2,2) lies in the corner, outside the plot area, so the background must fill the whole
    // target and not only the plot.
    EXPECT_EQ(image.pixelColor(2, 2), QColor(0, 255, 0));
    EXPECT_FALSE(boxOf(image, isDark).isEmpty()); // axis lines and tick labels
}

TEST(Chart, ExtentCountsBubbleRadiiAndIgnoresNonFinitePoints)
{
    Chart chart;
    LineSeries *line = chart.addLineSeries();
    line->addXY(0, 0);
    line->addXY(std::numeric_limits<double>::infinity(), 1);
    line->addXY(2, 1);
    chart.addBubbleSeries()->addBubble(3, 0, 0.5);
    // The infinite x is ignored, so the line gives x from 0 to 2 and y from 0 to 1. The bubble at
    // x=3 with radius 0.5 stretches x to 3.5 and y down to -0.5, which makes the rectangle from
    // (0,-0.5) to (3.5,1).
    EXPECT_EQ(chart.dataExtent(), QRectF(QPointF(0, -0.5), QPointF(3.5, 1)));
}

TEST(Chart, LegendAtTheBottomShowsThePenSampleBelowThePlot)
{
    Chart chart;
    plain(chart);
    chart.legendVisible = true;
    chart.legendAlign = Chart::LegendAlign::BottomCentre;
    LineSeries *x = chart.addLineSeries();
    x->title = QStringLiteral("eccentricità in X");
    x->pen = QPen(Qt::blue, 2);
    x->addXY(0, 0);
    x->addXY(1, 1);
    const QImage image = render(chart, QSize(400, 300));
    const double plotBottom = chart.mapToTarget(0, 0, QRectF(image.rect())).y();
    const QRect blue = boxOf(image, isBlue);
    EXPECT_GT(blue.bottom(), plotBottom + 20); // the sample sits under the axis labels
    chart.legendVisible = false;
    // The image is not drawn again: mapToTarget follows the chart's current state. Hiding the
    // legend returns its space to the plot, so y=0 moves more than 10 pixels lower.
    EXPECT_GT(chart.mapToTarget(0, 0, QRectF(image.rect())).y(), plotBottom + 10);
}

TEST(Chart, SeriesListAndHint)
{
    Chart chart(QStringLiteral("Chart2"));
    LineSeries *a = chart.addLineSeries(QStringLiteral("Chart2LineSeries1"));
    BubbleSeries *b = chart.addBubbleSeries(QStringLiteral("Chart2BubbleSeries1"));
    a->addXY(1, 1);
    b->addBubble(0, 0, 0.03);
    EXPECT_EQ(chart.seriesByName(QStringLiteral("Chart2BubbleSeries1")), b);
    EXPECT_EQ(chart.seriesByName(QStringLiteral("none")), nullptr);
    // clearSeries empties the points of each series but keeps the series themselves.
    // removeAllSeries then takes away the series.
    chart.clearSeries();
    ASSERT_EQ(chart.series().size(), 2u);
    EXPECT_EQ(a->count() + b->count(), 0);
    chart.removeAllSeries();
    EXPECT_TRUE(chart.series().empty());

    chart.hint = QStringLiteral("Area zona compressa = 1.00m²\r\nBaricentro Xg =0.10 ; Yg =0.20");
    // refresh copies the hint into the widget's tooltip while showHint is set. After showHint
    // turns false, the tooltip is emptied.
    chart.refresh();
    EXPECT_EQ(chart.toolTip(), chart.hint);
    chart.showHint = false;
    chart.refresh();
    EXPECT_TRUE(chart.toolTip().isEmpty());
}

TEST(ChartTicks, NiceStepIsOneTwoOrFiveTimesAPowerOfTen)
{
    // Each raw step rounds up to the next 1, 2 or 5 times a power of ten: 3 gives 5, 7 gives 10
    // and 4200 gives 5000. A zero or negative raw step gives 1.
    const std::vector<std::pair<double, double>> rows = {
        {0.3, 0.5}, {1, 1}, {1.2, 2}, {2, 2}, {3, 5}, {7, 10}, {0.07, 0.1}, {4200, 5000},
        {0, 1}, {-3, 1},
    };
    for (auto [raw, step] : rows)
        EXPECT_DOUBLE_EQ(platform::chart_detail::niceStep(raw), step) << raw;
    // 0.1 + 0.2 is 0.30000000000000004 in doubles, yet with a step of 0.1 the label reads "0.3".
    // -1e-17 at a step of 0.5 reads "0" with no minus sign.
    EXPECT_EQ(platform::chart_detail::tickText(0.1 + 0.2, 0.1), QStringLiteral("0.3"));
    EXPECT_EQ(platform::chart_detail::tickText(-1e-17, 0.5), QStringLiteral("0"));
}
