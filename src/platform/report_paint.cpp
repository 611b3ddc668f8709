// The one drawing of a prepared page, for JPEG images, PDF, printer and preview.
#include "platform/report_p.h"

#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>

#include <cmath>

namespace platform::report_detail {

namespace {

template <class... Ts> struct Overloaded : Ts... {
    using Ts::operator()...;
};
template <class... Ts> Overloaded(Ts...) -> Overloaded<Ts...>;

bool axisAligned(const QLineF &line)
{
    return qFuzzyCompare(line.x1(), line.x2()) || qFuzzyCompare(line.y1(), line.y2());
}

} // namespace

void paint(QPainter &painter, const PreparedPage &page, const QRectF &visible)
{
    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Fonts hold their point size at 96 dots per inch, the page's own pixels;
    // the painter's transform does the rest of the scaling on any device.
    const int dpi = painter.device() ? painter.device()->logicalDpiY() : 96;
    const double fontScale = dpi > 0 ? 96.0 / dpi : 1.0;
    const bool rescaleFonts = std::abs(fontScale - 1.0) > 1e-9;
    const bool onImage = painter.device() && painter.device()->devType() == QInternal::Image;
    for (const PageItem &item : page.items) {
        if (!visible.isNull() && !inkRect(item).intersects(visible))
            continue;
        std::visit(Overloaded{
                       [&](const FillItem &fill) { painter.fillRect(fill.rect, fill.colour); },
                       [&](const TextItem &text) {
                           if (rescaleFonts) {
                               QFont font = text.font;
                               font.setPointSizeF(font.pointSizeF() * fontScale);
                               painter.setFont(font);
                           } else {
                               painter.setFont(text.font);
                           }
                           painter.setPen(text.colour);
                           painter.drawText(text.rect, text.flags, text.text);
                       },
                       [&](const ImageItem &image) { painter.drawImage(image.target, image.image); },
                       [&](const LineItem &line) {
                           const QPen pen(line.colour, line.width, Qt::SolidLine, Qt::FlatCap);
                           if (axisAligned(line.line)) {
                               painter.setPen(pen);
                               painter.drawLine(line.line);
                           } else if (onImage) {
                               // The outline filled: a stroked line is rasterised
                               // differently where a clip cuts it, and an image
                               // painted in clipped strips must equal one painting.
                               QPainterPath path(line.line.p1());
                               path.lineTo(line.line.p2());
                               painter.setRenderHint(QPainter::Antialiasing, true);
                               painter.fillPath(QPainterPathStroker(pen).createStroke(path), line.colour);
                               painter.setRenderHint(QPainter::Antialiasing, false);
                           } else {
                               painter.setPen(pen);
                               painter.setRenderHint(QPainter::Antialiasing, true);
                               painter.drawLine(line.line);
                               painter.setRenderHint(QPainter::Antialiasing, false);
                           }
                       },
                       [&](const FrameItem &frame) {
                           painter.setPen(QPen(frame.colour, frame.width, Qt::SolidLine,
                                               Qt::SquareCap, Qt::MiterJoin));
                           const QRectF &r = frame.rect;
                           if (frame.sides & Left)
                               painter.drawLine(r.topLeft(), r.bottomLeft());
                           if (frame.sides & Top)
                               painter.drawLine(r.topLeft(), r.topRight());
                           if (frame.sides & Right)
                               painter.drawLine(r.topRight(), r.bottomRight());
                           if (frame.sides & Bottom)
                               painter.drawLine(r.bottomLeft(), r.bottomRight());
                       },
                   },
                   item);
    }
    painter.restore();
}

// Generous on purpose: a pixel left out would carry one page's ink onto the next.
QRectF inkRect(const PageItem &item)
{
    return std::visit(
        Overloaded{
            [](const FillItem &fill) { return fill.rect; },
            [](const TextItem &text) {
                // drawText clips to the rect only when the laid-out text overflows
                // it; glyphs may still overhang their advance (italics) by a part of
                // their size.
                const double size = text.font.pointSizeF() * 96.0 / 72.0;
                const double m = 2 + size / 4;
                return text.rect.adjusted(-m, -m, m, m);
            },
            [](const ImageItem &image) { return image.target; },
            [](const LineItem &line) {
                const double m = line.width / 2 + 1;
                return QRectF(line.line.p1(), line.line.p2()).normalized().adjusted(-m, -m, m, m);
            },
            [](const FrameItem &frame) {
                const double m = frame.width / 2 + 1;
                return frame.rect.adjusted(-m, -m, m, m);
            },
        },
        item);
}

QString pageFileName(const QString &fileName, int pageNumber)
{
    if (pageNumber <= 1)
        return fileName;
    const qsizetype slash = std::max(fileName.lastIndexOf(u'/'), fileName.lastIndexOf(u'\\'));
    const qsizetype dot = fileName.lastIndexOf(u'.');
    const QString suffix = QStringLiteral("_%1").arg(pageNumber);
    if (dot <= slash) // no extension
        return fileName + suffix;
    return fileName.left(dot) + suffix + fileName.mid(dot);
}

} // namespace platform::report_detail
