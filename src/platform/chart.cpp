/*
 * Holds the point lists of line and bubble series and the Chart widget that owns them, keeping
 * them in the order added. add*Series hands back a raw pointer for filling, and that pointer lives
 * until removeAllSeries. Every drawing goes through draw, which paintEvent calls at scale 1 over
 * the widget and other code may call with any painter, target and scale. draw gets a Layout from
 * computeLayout, then paints the background, the axes, each series with its marks, the frame and
 * the legend. mapToTarget uses the same layout, so its positions match the drawing.
 */
#include "platform/chart.h"

#include "platform/chart_layout.h"
#include "platform/chart_paint.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace platform {

using namespace chart_detail;

void LineSeries::addXY(double x, double y, const QString &label, const QColor &colour)
{
    // Radius stays 0; extentOf reads the radius of bubble series only.
    m_points.push_back({x, y, label, colour, 0.0});
}

void BubbleSeries::addBubble(double x, double y, double radius, const QString &label,
                             const QColor &colour)
{
    m_points.push_back({x, y, label, colour, radius});
}

Chart::Chart(const QString &name, QWidget *parent) : QWidget(parent)
{
    setObjectName(name);
    // draw fills the whole widget rectangle with the background, so Qt does not need to erase it
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

Chart::~Chart() = default;

LineSeries *Chart::addLineSeries(const QString &name)
{
    auto series = std::make_unique<LineSeries>();
    series->name = name;
    // The pointer stays valid after the move because the object is on the heap; removeAllSeries
    // destroys it.
    LineSeries *raw = series.get();
    m_series.push_back(std::move(series));
    update();
    return raw;
}

BubbleSeries *Chart::addBubbleSeries(const QString &name)
{
    auto series = std::make_unique<BubbleSeries>();
    series->name = name;
    BubbleSeries *raw = series.get();
    m_series.push_back(std::move(series));
    update();
    return raw;
}

ChartSeries *Chart::seriesByName(const QString &name) const
{
    // The first series with that name wins, so a later one with the same name is never found;
    // nullptr when none matches.
    for (const auto &series : m_series)
        if (series->name == name)
            return series.get();
    return nullptr;
}

void Chart::clearSeries()
{
    // Series objects and the pointers to them survive; only their points go.
    for (const auto &series : m_series)
        series->clear();
    update();
}

void Chart::removeAllSeries()
{
    // Destroys every series, so pointers from addLineSeries or addBubbleSeries dangle after this.
    m_series.clear();
    update();
}

QRectF Chart::dataExtent() const
{
    const Extent e = extentOf(*this);
    // With no finite point the range is -1..1 on both axes, not a zero-size rectangle.
    if (!e.any)
        return QRectF(QPointF(-1, -1), QPointF(1, 1));
    return QRectF(QPointF(e.x0, e.y0), QPointF(e.x1, e.y1));
}

QPointF Chart::mapToTarget(double x, double y, const QRectF &target, double scale) const
{
    // Zero, negative, NaN or infinite scale falls back to 1, as in draw, so mapped positions agree
    // with the drawing.
    if (!(scale > 0) || !std::isfinite(scale))
        scale = 1;
    return chart_detail::computeLayout(*this, target, scale).map(x, y);
}

void Chart::refresh()
{
    setToolTip(showHint ? hint : QString());
    update();
}

void Chart::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Screen drawing: the whole widget at scale 1.
    draw(painter, QRectF(rect()), 1.0);
}

void Chart::draw(QPainter &painter, const QRectF &target, double scale) const
{
    if (!(scale > 0) || !std::isfinite(scale))
        scale = 1;
    // Also false for NaN sizes, so an empty or invalid target draws nothing.
    if (!(target.width() > 0) || !(target.height() > 0))
        return;
    const Layout L = chart_detail::computeLayout(*this, target, scale);

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setClipRect(target);
    painter.fillRect(target, background);
    drawAxis(painter, *this, L);

    // In the order added, so a later series paints over an earlier one.
    for (const auto &series : m_series) {
        painter.save();
        // Series are clipped to the plot so data outside the axis range is cut off; the restore
        // lets the marks after it reach past the plot, within the target.
        painter.setClipRect(L.plot.intersected(target));
        if (series->kind() == ChartSeries::Kind::Line)
            drawLine(painter, static_cast<const LineSeries &>(*series), L);
        else
            drawBubbles(painter, static_cast<const BubbleSeries &>(*series), L);
        painter.restore();
        drawMarks(painter, *series, L);
    }

    // Drawn after the series, so the frame lies over them.
    if (frame) {
        painter.setPen(scaledPen(QPen(Qt::black, 1), scale));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(L.plot);
    }
    // Last, so its filled box covers any series under it.
    drawLegend(painter, *this, L);
    painter.restore();
}

} // namespace platform
