#pragma once

#include "platform/chart_layout.h"

#include <QPen>

class QPainter;

// The pieces of a chart drawing, each placed by the layout.
namespace platform {

class Chart;
class ChartSeries;
class LineSeries;
class BubbleSeries;

namespace chart_detail {

// The pen at the drawing's scale; a zero width counts as one pixel.
QPen scaledPen(const QPen &pen, double scale);

void drawAxis(QPainter &p, const Chart &chart, const Layout &L);
void drawLine(QPainter &p, const LineSeries &series, const Layout &L);
void drawBubbles(QPainter &p, const BubbleSeries &series, const Layout &L);
void drawMarks(QPainter &p, const ChartSeries &series, const Layout &L);
void drawLegend(QPainter &p, const Chart &chart, const Layout &L);

} // namespace chart_detail
} // namespace platform
