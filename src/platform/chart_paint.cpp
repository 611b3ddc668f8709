/*
 * Paints a chart's parts into a QPainter from a computed Layout: axes with grid, tick labels and
 * titles, line and bubble series, text marks and the legend. Chart::draw calls drawAxis first,
 * then for each series drawLine or drawBubbles followed by drawMarks, then drawLegend. Pen widths
 * and fonts are multiplied by Layout::scale, and fonts are converted from screen pixels to points
 * at the painter device's dpi, so text keeps its share of the drawing on screens and printers
 * alike.
 */
#include "platform/chart_paint.h"

#include "platform/chart.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace platform::chart_detail {

namespace {

// Points with a non-finite coordinate are skipped by every painter here.
bool finite(const ChartPoint &p) { return std::isfinite(p.x) && std::isfinite(p.y); }

double deviceDpi(const QPainter &painter)
{
    const QPaintDevice *device = painter.device();
    return device ? device->logicalDpiY() : 96.0;
}

QFont scaledFont(const QFont &font, double scale, const QPainter &painter)
{
    // Screen pixel height times scale, turned into points at the device dpi. Example: a 12 px font
    // at scale 2 on a 600 dpi device gives 24 px, 2.88 pt.
    return deviceFont(font, fontPixels(font) * scale,
                                    deviceDpi(painter));
}

} // namespace

QPen scaledPen(const QPen &pen, double scale)
{
    QPen p = pen;
    // Widths under 1, including 0, count as 1 before scaling; non-cosmetic, so the width is in
    // painter units and follows the scale.
    p.setWidthF(std::max(pen.widthF(), 1.0) * scale);
    p.setCapStyle(Qt::RoundCap);
    p.setJoinStyle(Qt::RoundJoin);
    p.setCosmetic(false);
    return p;
}

void drawLine(QPainter &p, const LineSeries &series, const Layout &L)
{
    // A line needs at least two points; with no pen there is nothing to join.
    if (series.pen.style() == Qt::NoPen || series.count() < 2)
        return;
    QPainterPath path;
    bool open = false; // a point that is not finite breaks the line
    QPointF last;
    for (const ChartPoint &point : series.points()) {
        // A non-finite point ends the current stretch; the next finite point starts a new one with
        // moveTo, leaving a gap.
        if (!finite(point)) {
            open = false;
            continue;
        }
        const QPointF at = L.map(point.x, point.y);
        if (!open) {
            path.moveTo(at);
            open = true;
        } else if (series.stepped) {
            path.lineTo(at.x(), last.y());
            path.lineTo(at);
        } else {
            path.lineTo(at);
        }
        last = at;
    }
    p.setPen(scaledPen(series.pen, L.scale));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

void drawBubbles(QPainter &p, const BubbleSeries &series, const Layout &L)
{
    for (const ChartPoint &point : series.points()) {
        // The size of the radius is used; zero, NaN or infinite radii are skipped.
        const double r = std::abs(point.radius);
        if (!finite(point) || !(r > 0) || !std::isfinite(r))
            continue;
        QPen pen = scaledPen(series.pen, L.scale);
        if (point.colour.isValid())
            pen.setColor(point.colour);
        p.setPen(pen);
        p.setBrush(series.brush);
        // x and y radii are converted separately, so circles become ellipses unless both axes have
        // the same pixels per unit.
        p.drawEllipse(L.map(point.x, point.y), r * L.unitX(), r * L.unitY());
    }
}

void drawMarks(QPainter &p, const ChartSeries &series, const Layout &L)
{
    const ChartMarks &marks = series.marks;
    if (!marks.visible)
        return;
    const QFont font = scaledFont(marks.font, L.scale, p);
    p.setFont(font);
    // Measured on the painter's device so the box fits the text as drawn.
    const QFontMetricsF metrics(font, p.device());
    const double pad = 2 * L.scale;
    for (const ChartPoint &point : series.points()) {
        if (!finite(point) || point.label.isEmpty())
            continue;
        QPointF centre = L.map(point.x, point.y);
        // Scaled distance, moved up because y grows downward.
        centre.ry() -= marks.distance * L.scale;
        const QSizeF size(metrics.horizontalAdvance(point.label) + 2 * pad,
                          metrics.height() + 2 * pad);
        const QRectF box(centre.x() - size.width() / 2, centre.y() - size.height() / 2,
                         size.width(), size.height());
        if (!marks.transparent)
            p.fillRect(box, marks.background);
        if (marks.frame) {
            p.setPen(scaledPen(QPen(Qt::black, 1), L.scale));
            p.setBrush(Qt::NoBrush);
            p.drawRect(box);
        }
        // marks.colour, not the point's colour.
        p.setPen(marks.colour);
        p.drawText(box, Qt::AlignCenter, point.label);
    }
}

void drawAxis(QPainter &p, const Chart &chart, const Layout &L)
{
    const double s = L.scale;
    const double th = L.tickLabelHeight;
    p.setFont(scaledFont(chart.font(), s, p));
    const QPen axisPen = scaledPen(QPen(Qt::black, 1), s);
    // Computed once and used for both grid and labels.
    const std::vector<double> xTicks = L.x.ticks(), yTicks = L.y.ticks();

    if (chart.bottomAxis.grid) {
        p.setPen(scaledPen(QPen(chart.bottomAxis.gridColour, 1), s));
        for (double t : xTicks) {
            // Only x is used from this mapping, so the 0 passed for y has no effect.
            const double px = L.map(t, 0).x();
            p.drawLine(QPointF(px, L.plot.top()), QPointF(px, L.plot.bottom()));
        }
    }
    if (chart.leftAxis.grid) {
        p.setPen(scaledPen(QPen(chart.leftAxis.gridColour, 1), s));
        for (double t : yTicks) {
            const double py = L.map(0, t).y();
            p.drawLine(QPointF(L.plot.left(), py), QPointF(L.plot.right(), py));
        }
    }
    // Axis lines come after the grid so they lie on top of it.
    p.setPen(axisPen);
    p.drawLine(L.plot.bottomLeft(), L.plot.bottomRight());
    p.drawLine(L.plot.bottomLeft(), L.plot.topLeft());

    const double wide = 200 * s;
    for (double t : xTicks) {
        const double px = L.map(t, 0).x();
        // Labels start 4 scaled px below the plot, centred on their tick in a 200 px box.
        p.drawText(QRectF(px - wide / 2, L.plot.bottom() + 4 * s, wide, th),
                   Qt::AlignHCenter | Qt::AlignTop, tickText(t, L.x.step));
    }
    for (double t : yTicks) {
        const double py = L.map(0, t).y();
        // Right-aligned to end 4 scaled px left of the plot, centred on the tick.
        p.drawText(QRectF(L.plot.left() - 4 * s - wide, py - th / 2, wide, th),
                   Qt::AlignRight | Qt::AlignVCenter, tickText(t, L.y.step));
    }
    if (!chart.bottomAxis.title.isEmpty())
        p.drawText(QRectF(L.plot.left(), L.plot.bottom() + 4 * s + th, L.plot.width(), th),
                   Qt::AlignHCenter | Qt::AlignTop, chart.bottomAxis.title);
    if (!chart.leftAxis.title.isEmpty()) {
        if (chart.leftAxis.titleRotated) {
            p.save();
            // Origin moves to the middle of the title's column; after -90 degrees the text reads
            // bottom to top, centred on the plot's height.
            p.translate(L.leftTitleLeft + th / 2, L.plot.center().y());
            p.rotate(-90);
            p.drawText(QRectF(-L.plot.height() / 2, -th / 2, L.plot.height(), th),
                       Qt::AlignCenter, chart.leftAxis.title);
            p.restore();
        } else {
            p.drawText(QRectF(L.leftTitleLeft, L.plot.center().y() - th / 2,
                              L.plot.left() - L.leftTitleLeft, th),
                       Qt::AlignLeft | Qt::AlignVCenter, chart.leftAxis.title);
        }
    }
}

void drawLegend(QPainter &p, const Chart &chart, const Layout &L)
{
    if (L.entries.empty())
        return;
    const double s = L.scale;
    // Filled with the chart background so series under the legend are hidden.
    p.setPen(Qt::NoPen);
    p.setBrush(chart.background);
    p.drawRect(L.legend);
    if (chart.legendFrame) {
        p.setPen(scaledPen(QPen(Qt::black, 1), s));
        p.setBrush(Qt::NoBrush);
        p.drawRect(L.legend);
    }
    p.setFont(scaledFont(chart.font(), s, p));
    for (const LegendEntry &entry : L.entries) {
        const ChartSeries &series = *chart.series()[size_t(entry.series)];
        p.setPen(scaledPen(series.pen, s));
        p.setBrush(Qt::NoBrush);
        const QRectF &box = entry.sample;
        if (series.kind() == ChartSeries::Kind::Bubble) {
            // Bubble series show a circle of a third of the row height; line series a horizontal
            // line unless the pen is NoPen.
            const double r = box.height() / 3;
            p.drawEllipse(box.center(), r, r);
        } else if (series.pen.style() != Qt::NoPen) {
            p.drawLine(QPointF(box.left(), box.center().y()), QPointF(box.right(), box.center().y()));
        }
        // Titles are always black, whatever the series pen.
        p.setPen(Qt::black);
        p.drawText(QRectF(entry.textAt, QSizeF(L.legend.right() - entry.textAt.x(), box.height())),
                   Qt::AlignLeft | Qt::AlignVCenter, series.title);
    }
}

} // namespace platform::chart_detail
