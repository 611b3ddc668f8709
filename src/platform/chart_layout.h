#pragma once

#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <vector>

// Geometry of one chart drawing: where the plot area, the axes and the legend
// go inside a target rectangle. Every pixel quantity is the screen one times
// the scale, so a drawing at scale 2 into a target twice as large is the
// screen drawing twice as large.
namespace platform {

class Chart;

namespace chart_detail {

// Range of one axis with its tick step.
struct AxisRange {
    double min = -1, max = 1;
    double step = 0.5;
    double span() const { return max - min; }
    std::vector<double> ticks() const;
};

// Bounds of every finite point, bubbles with their radius.
struct Extent {
    double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    bool any = false;
    void add(double a0, double a1, double b0, double b1);
};
Extent extentOf(const Chart &chart);

// The smallest of 1, 2, 5 x 10^k not below `raw` (raw > 0).
double niceStep(double raw);

// Tick text: the value rounded to the step, in the general format.
QString tickText(double value, double step);

// Height of a font in screen pixels, then the font that draws `pixels`
// pixels high on a device of `deviceDpi` dots per inch.
double fontPixels(const QFont &font);
QFont deviceFont(const QFont &font, double pixels, double deviceDpi);

// Width and height of a text in screen pixels at scale 1.
double textWidth(const QFont &font, const QString &text);
double textHeight(const QFont &font);

struct LegendEntry {
    int series = 0; // index into Chart::series()
    QRectF sample;  // where the pen sample goes
    QPointF textAt; // left end of the text's base line box (top-left)
};

struct Layout {
    QRectF target;
    double scale = 1;
    QRectF plot; // the plot area
    AxisRange x, y;
    QRectF legend; // empty when no legend
    std::vector<LegendEntry> entries;
    double tickLabelHeight = 0; // scaled
    double leftLabelWidth = 0;  // scaled, room of the left axis' tick labels
    double leftTitleLeft = 0;   // left edge of the left axis title's room

    double unitX() const { return plot.width() / x.span(); }  // pixels per unit
    double unitY() const { return plot.height() / y.span(); }
    QPointF map(double dx, double dy) const
    {
        return {plot.left() + (dx - x.min) * unitX(), plot.bottom() - (dy - y.min) * unitY()};
    }
};

Layout computeLayout(const Chart &chart, const QRectF &target, double scale);

} // namespace chart_detail
} // namespace platform
