/*
 * Computes the geometry that Chart::draw and the painters share: the data extent, padded axis
 * ranges with round tick steps, and the rectangles for legend, tick labels, titles and plot.
 * computeLayout trims the target in order: margins, then the legend's room, then room for tick
 * labels and titles, then the plot, which it sizes in up to two passes because the width of the
 * left labels depends on the ticks. Text is measured at screen size and multiplied by the scale,
 * so a scaled drawing keeps the same proportions.
 */
#include "platform/chart_layout.h"

#include "platform/chart.h"
#include "platform/core/numbers.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cmath>

namespace platform::chart_detail {

namespace {

// Example: data 0..10 gives the range -0.5..10.5.
constexpr double padding = 0.05;     // of the data span, on each side
constexpr double xTickSpacing = 70;  // screen pixels wanted between x ticks
constexpr double yTickSpacing = 35;
constexpr double sampleWidth = 20;   // legend pen sample
constexpr double gap = 4;

// The range of data with a margin; a single value gets a span of its own so
// nothing divides by zero.
AxisRange padded(double lo, double hi)
{
    AxisRange r;
    double span = hi - lo;
    // A zero span (one value) or NaN span gets half-width max(1, 10% of |lo|): lo = hi = 50 gives
    // 45..55, lo = hi = 0 gives -1..1.
    if (!(span > 0) || !std::isfinite(span)) {
        const double half = std::max(1.0, std::abs(lo) * 0.1);
        r.min = lo - half, r.max = lo + half;
        return r;
    }
    r.min = lo - span * padding, r.max = hi + span * padding;
    return r;
}

void widen(AxisRange &r, double span)
{
    // Keeps the centre and sets the span.
    const double centre = (r.min + r.max) / 2;
    r.min = centre - span / 2, r.max = centre + span / 2;
}

std::vector<int> legendSeries(const Chart &chart)
{
    std::vector<int> list;
    // An empty list leaves Layout::entries empty, so drawLegend draws nothing.
    if (!chart.legendVisible)
        return list;
    for (int i = 0; i < int(chart.series().size()); ++i)
        if (chart.series()[size_t(i)]->showInLegend)
            list.push_back(i);
    return list;
}

} // namespace

void Extent::add(double a0, double a1, double b0, double b1)
{
    // The first box is copied whole; without `any` the zero defaults would pull 0 into every
    // extent.
    if (!any) {
        x0 = a0, x1 = a1, y0 = b0, y1 = b1;
        any = true;
        return;
    }
    x0 = std::min(x0, a0), x1 = std::max(x1, a1);
    y0 = std::min(y0, b0), y1 = std::max(y1, b1);
}

Extent extentOf(const Chart &chart)
{
    Extent e;
    for (const auto &series : chart.series()) {
        const bool bubble = series->kind() == ChartSeries::Kind::Bubble;
        for (const ChartPoint &p : series->points()) {
            // A negative radius counts by its size; non-finite points or radii are left out.
            const double r = bubble ? std::abs(p.radius) : 0.0;
            if (std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(r))
                e.add(p.x - r, p.x + r, p.y - r, p.y + r);
        }
    }
    return e;
}

std::vector<double> AxisRange::ticks() const
{
    std::vector<double> list;
    if (!(step > 0) || !std::isfinite(min) || !std::isfinite(max))
        return list;
    // First tick = smallest multiple of step not below min; the 1e-9 keeps a min sitting on a
    // multiple from being pushed one step up by rounding. Example: min -0.5, step 2 gives 0, 2,
    // 4...
    const double first = std::ceil(min / step - 1e-9);
    // At most 1000 ticks, which bounds the loop when the step is tiny against the range.
    for (int k = 0; k < 1000; ++k) {
        const double v = (first + k) * step;
        if (v > max + step * 1e-9)
            break;
        list.push_back(v);
    }
    return list;
}

double niceStep(double raw)
{
    if (!(raw > 0) || !std::isfinite(raw))
        return 1;
    // Decade of raw. Example: raw 0.37 gives power 0.1; 0.1 and 0.2 are too small, so 0.5 is
    // returned. The 1e-12 lets a raw that is 2 up to rounding return 2, not 5.
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (m * power >= raw * (1 - 1e-12))
            return m * power;
    return 10 * power;
}

QString tickText(double value, double step)
{
    // Snaps to the nearest multiple of the step; a value within 1e-9 step of zero, including a
    // negative zero from rounding, prints as 0.
    double v = std::round(value / step) * step;
    if (std::abs(v) < step * 1e-9)
        v = 0;
    return QString::fromStdString(formatGeneral(v));
}

double fontPixels(const QFont &font)
{
    // Point-sized fonts convert at the primary screen's logical dpi, 96 without a screen: 9 pt at
    // 96 dpi is 12 px.
    if (font.pixelSize() > 0)
        return font.pixelSize();
    const QScreen *screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
    return font.pointSizeF() * dpi / 72.0;
}

QFont deviceFont(const QFont &font, double pixels, double deviceDpi)
{
    QFont f = font;
    if (!(deviceDpi > 0))
        deviceDpi = 96;
    // Pixels are held to at least 0.5 and a non-positive dpi counts as 96. Example: 24 px at 300
    // dpi is 5.76 pt.
    f.setPointSizeF(std::max(pixels, 0.5) * 72.0 / deviceDpi);
    return f;
}

double textWidth(const QFont &font, const QString &text)
{
    // Metrics with no device, so screen sizes; callers multiply by the scale.
    return QFontMetricsF(font).horizontalAdvance(text);
}

double textHeight(const QFont &font) { return QFontMetricsF(font).height(); }

Layout computeLayout(const Chart &chart, const QRectF &target, double scale)
{
    Layout L;
    L.target = target;
    L.scale = scale;
    const double s = scale;
    const QFont font = chart.font();
    // One scaled line height, used for every legend row, tick label and title.
    const double th = textHeight(font) * s;
    L.tickLabelHeight = th;

    QRectF inner = target.adjusted(chart.marginLeft * s, chart.marginTop * s,
                                   -chart.marginRight * s, -chart.marginBottom * s);

    // Legend first: it takes its room from the side it sits on.
    const std::vector<int> shown = legendSeries(chart);
    if (!shown.empty()) {
        const double pad = gap * s;
        // Right legend: width = 2 pads + sample + gap + widest title, centred vertically on the
        // right edge. Example at scale 1 with one 60 px title: 8 + 20 + 4 + 60 = 92, and the plot
        // loses 92 + 8.
        if (chart.legendAlign == Chart::LegendAlign::Right) {
            double widest = 0;
            for (int i : shown)
                widest = std::max(widest, textWidth(font, chart.series()[size_t(i)]->title) * s);
            const double w = 2 * pad + sampleWidth * s + gap * s + widest;
            const double h = 2 * pad + th * double(shown.size());
            L.legend = QRectF(inner.right() - w, inner.center().y() - h / 2, w, h);
            inner.setRight(inner.right() - w - 2 * gap * s);
            double y = L.legend.top() + pad;
            for (int i : shown) {
                const QRectF sample(L.legend.left() + pad, y, sampleWidth * s, th);
                L.entries.push_back({i, sample, QPointF(sample.right() + gap * s, y)});
                y += th;
            }
        } else {
            // Bottom legend: one row, entries separated by three gaps. Example at scale 1, titles
            // of 50 and 70 px: widths 74 and 94, total 8 + 168 + 12 = 188.
            std::vector<double> widths;
            double total = 2 * pad;
            for (int i : shown) {
                widths.push_back(sampleWidth * s + gap * s +
                                 textWidth(font, chart.series()[size_t(i)]->title) * s);
                total += widths.back();
            }
            // shown is not empty here, so size() - 1 cannot wrap.
            total += double(shown.size() - 1) * 3 * gap * s;
            const double h = 2 * pad + th;
            L.legend = QRectF(inner.center().x() - total / 2, inner.bottom() - h, total, h);
            inner.setBottom(inner.bottom() - h - gap * s);
            double x = L.legend.left() + pad;
            for (size_t k = 0; k < shown.size(); ++k) {
                const QRectF sample(x, L.legend.top() + pad, sampleWidth * s, th);
                L.entries.push_back({shown[k], sample, QPointF(sample.right() + gap * s,
                                                               sample.top())});
                x += widths[k] + 3 * gap * s;
            }
        }
    }

    // Room for tick labels and titles.
    inner.setTop(inner.top() + th / 2);
    inner.setBottom(inner.bottom() - th - gap * s);
    if (!chart.bottomAxis.title.isEmpty())
        inner.setBottom(inner.bottom() - th);
    // Taken before the title's room is removed; drawAxis places the left title from this edge.
    L.leftTitleLeft = inner.left();
    // A rotated title takes one line height, an upright one its own width.
    if (!chart.leftAxis.title.isEmpty())
        inner.setLeft(inner.left() + (chart.leftAxis.titleRotated
                                          ? th + gap * s
                                          : textWidth(font, chart.leftAxis.title) * s + gap * s));

    const Extent e = extentOf(chart);
    // With no data the ranges stay at the -1..1 defaults.
    const AxisRange dataX = e.any ? padded(e.x0, e.x1) : AxisRange{};
    const AxisRange dataY = e.any ? padded(e.y0, e.y1) : AxisRange{};

    // The left labels' width depends on the ticks, which depend on the plot
    // size: guess from the data, then measure once more.
    double labelWidth = std::max(textWidth(font, tickText(dataY.min, 1)),
                                 textWidth(font, tickText(dataY.max, 1))) * s;
    for (int pass = 0; pass < 2; ++pass) {
        QRectF plot = inner;
        plot.setLeft(inner.left() + labelWidth + gap * s);
        plot.setRight(inner.right() - 2 * gap * s);
        // At least one pixel each way, so the per-unit divisions never divide by zero.
        if (plot.width() < 1)
            plot.setWidth(1);
        if (plot.height() < 1)
            plot.setHeight(1);
        AxisRange x = dataX, y = dataY;
        // Proportional: the smaller pixels-per-unit wins and the other axis is widened to fill the
        // plot. Example: plot 400 x 200, both spans 10: unit = min(40, 20) = 20, x widens to 20, y
        // stays 10.
        if (chart.proportional) {
            const double unit = std::min(plot.width() / x.span(), plot.height() / y.span());
            widen(x, plot.width() / unit);
            widen(y, plot.height() / unit);
        }
        // Span over the number of tick slots, at least one. Example: width 700 at scale 1 is 10
        // slots; span 37 gives raw 3.7 and step 5.
        x.step = niceStep(x.span() / std::max(1.0, plot.width() / (xTickSpacing * s)));
        y.step = niceStep(y.span() / std::max(1.0, plot.height() / (yTickSpacing * s)));
        L.plot = plot, L.x = x, L.y = y;
        L.leftLabelWidth = labelWidth;
        double measured = 0;
        for (double t : y.ticks())
            measured = std::max(measured, textWidth(font, tickText(t, y.step)) * s);
        // Stops once the labels measure within half a scaled pixel of the room given; otherwise
        // the second pass uses the measured width.
        if (std::abs(measured - labelWidth) < 0.5 * s)
            break;
        labelWidth = measured;
    }
    return L;
}

} // namespace platform::chart_detail
