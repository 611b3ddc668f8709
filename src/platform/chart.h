#pragma once

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QPen>
#include <QWidget>
#include <memory>
#include <vector>

// A small chart on QPainter: line series, per-point text marks, bubbles sized
// in data units, equal-scale axes. Series are drawn in the order they were
// added. The same drawing serves the screen and a scaled picture (reports).
namespace platform {

struct ChartPoint {
    double x = 0, y = 0;
    QString label;
    QColor colour;     // invalid = the series colour; used by bubbles (lines keep their pen)
    double radius = 0; // bubbles only, in data units
};

// Text marks of a series: each point's label, centred on the point and moved
// up by `distance` pixels. The text is always in `colour`, whatever the
// point's own colour: the runs choose the text colour per series.
struct ChartMarks {
    bool visible = false;
    QFont font;
    QColor colour = Qt::black;
    int distance = 0;        // offset of the text from its point [px]
    bool transparent = true; // no background behind the text
    QColor background = Qt::white; // behind the text when not transparent
    bool frame = false;
};

class ChartSeries {
public:
    enum class Kind { Line, Bubble };
    virtual ~ChartSeries() = default;
    virtual Kind kind() const = 0;

    QString name;  // the series' own name
    QString title; // shown in the legend
    bool showInLegend = true;
    QPen pen{Qt::black, 1};
    ChartMarks marks;

    void clear() { m_points.clear(); }
    int count() const { return int(m_points.size()); }
    const std::vector<ChartPoint> &points() const { return m_points; }

protected:
    std::vector<ChartPoint> m_points;
};

// Points joined in the order given, never closed automatically. A pen of
// Qt::NoPen draws no line (marks only).
class LineSeries : public ChartSeries {
public:
    Kind kind() const override { return Kind::Line; }
    bool stepped = false; // horizontal then vertical from each point to the next
    void addXY(double x, double y, const QString &label = QString(), const QColor &colour = {});
};

// Circles of a radius in data units, outline only unless a brush is set.
// A point's colour overrides the pen colour of its circle.
class BubbleSeries : public ChartSeries {
public:
    Kind kind() const override { return Kind::Bubble; }
    QBrush brush = Qt::NoBrush;
    void addBubble(double x, double y, double radius, const QString &label = QString(),
                   const QColor &colour = {});
};

struct ChartAxis {
    QString title;
    bool titleRotated = false; // the left axis title turned 90 degrees
    bool grid = true;
    QColor gridColour = QColor(200, 200, 200);
};

class Chart : public QWidget {
    Q_OBJECT
public:
    explicit Chart(const QString &name = QString(), QWidget *parent = nullptr);
    ~Chart() override;

    // Series are owned by the chart.
    LineSeries *addLineSeries(const QString &name = QString());
    BubbleSeries *addBubbleSeries(const QString &name = QString());
    const std::vector<std::unique_ptr<ChartSeries>> &series() const { return m_series; }
    ChartSeries *seriesByName(const QString &name) const;
    void clearSeries(); // removes every point of every series
    void removeAllSeries();

    ChartAxis leftAxis, bottomAxis;
    bool proportional = false; // one data unit is as long on both axes
    QColor background = Qt::white;
    bool frame = false;
    int marginLeft = 4, marginTop = 4, marginRight = 4, marginBottom = 4;
    bool legendVisible = false;
    bool legendFrame = false;
    enum class LegendAlign { Right, BottomCentre } legendAlign = LegendAlign::Right;
    QString hint; // shown as the tool tip
    bool showHint = true;

    // The extent of every point and bubble (x to the right, y upward: top()
    // is the smallest y); -1..1 on both axes when there is no point.
    QRectF dataExtent() const;
    // Draws onto `painter` inside `target` with fonts, pens and margins
    // multiplied by `scale`.
    void draw(QPainter &painter, const QRectF &target, double scale = 1.0) const;
    // Data point -> position inside `target` for that same drawing.
    QPointF mapToTarget(double x, double y, const QRectF &target, double scale = 1.0) const;

    // Call after changing series or settings from code: repaints and puts
    // the hint into the tool tip.
    void refresh();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::vector<std::unique_ptr<ChartSeries>> m_series;
};

} // namespace platform
