/*
 * Paints the dialogs' explanatory pixmaps with QPainter: the sign convention of a column section,
 * the two bar shapes, and the pile-cap punching picture. Every picture is a fixed-size pixmap
 * drawn in pixel coordinates with hard-coded positions. barShapesPicture and barLengthFieldRect
 * must stay in step, because the field rectangles sit beside the bar lines drawn in the same
 * coordinates. A small helper draws force arrows and moment-vector arrows, filling their heads in
 * the pen colour.
 */
#include "main/unit_drawings.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace drawings {
namespace {

void arrowHead(QPainter &p, QPointF tip, QPointF from, double size)
{
    // back runs from the tip toward the tail, so the two side points fan out 25° on either side of
    // it and land behind the tip.
    const QLineF back(tip, from);
    const double a = qDegreesToRadians(back.angle());
    const double spread = qDegreesToRadians(25.0);
    // QLineF angles run counter-clockwise with y pointing down.
    const QPointF left = tip + QPointF(std::cos(a + spread), -std::sin(a + spread)) * size;
    const QPointF right = tip + QPointF(std::cos(a - spread), -std::sin(a - spread)) * size;
    p.drawPolygon(QPolygonF{tip, left, right});
}

// A force has one head, a moment vector two.
void arrow(QPainter &p, QPointF from, QPointF to, int heads)
{
    p.drawLine(from, to);
    // The brush is saved and then restored, so the filled heads do not leave later shapes filled.
    const QBrush keep = p.brush();
    p.setBrush(p.pen().color());
    arrowHead(p, to, from, 11);
    if (heads == 2) {
        const QLineF line(from, to);
        // pointAt takes a fraction of the length, so the second head sits 18 px back from the tip;
        // on a 100 px arrow that is 0.82.
        arrowHead(p, line.pointAt(1.0 - 18.0 / line.length()), from, 11);
    }
    p.setBrush(keep);
}

} // namespace

QPixmap signConventionPicture()
{
    // A 360 x 340 px picture on black, which is why the pens are white, yellow and cyan.
    QPixmap pixmap(360, 340);
    pixmap.fill(Qt::black);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);

    // The column is a 120 px square centred at (180, 170), and both axes cross at that centre.
    const QRectF column(120, 110, 120, 120);
    const QPointF c = column.center();
    const double band = 22;

    // Compressed zones: along the +y edge (Mxx) and the +x edge (Myy).
    const QRectF zoneY(column.left(), column.top(), column.width(), band);
    const QRectF zoneX(column.right() - band, column.top(), band, column.height());
    p.setPen(Qt::NoPen);
    p.setBrush(QBrush(QColor(150, 150, 150), Qt::BDiagPattern));
    p.drawRect(zoneY);
    p.drawRect(zoneX);

    p.setPen(QPen(Qt::white, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(column);

    // Axes.
    p.setPen(QPen(QColor(120, 120, 120), 1, Qt::DashLine));
    p.drawLine(QPointF(30, c.y()), QPointF(330, c.y()));
    // The vertical axis and the Ty arrow both point up, so positive y is up in the picture.
    p.drawLine(QPointF(c.x(), 320), QPointF(c.x(), 30));

    QFont font = p.font();
    font.setPixelSize(13);
    font.setBold(true);
    p.setFont(font);

    p.setPen(QPen(Qt::yellow, 2));
    arrow(p, c, QPointF(320, c.y()), 1);
    p.drawText(QPointF(300, c.y() - 8), QStringLiteral("Tx"));
    arrow(p, c, QPointF(c.x(), 40), 1);
    p.drawText(QPointF(c.x() - 26, 50), QStringLiteral("Ty"));

    p.setPen(QPen(QColor(0, 200, 255), 2));
    p.setBrush(Qt::NoBrush);
    // The moment vectors start 14 px below and 14 px right of the centre, so they run beside the
    // Tx and Ty arrows instead of over them.
    arrow(p, c + QPointF(0, 14), QPointF(40, c.y() + 14), 2);
    p.drawText(QPointF(40, c.y() + 34), QStringLiteral("Mxx"));
    arrow(p, c + QPointF(14, 0), QPointF(c.x() + 14, 60), 2);
    p.drawText(QPointF(c.x() + 22, 74), QStringLiteral("Myy"));

    font.setBold(false);
    font.setPixelSize(11);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QPointF(column.left() - 98, column.top() + 14), QStringLiteral("zona compressa"));
    // A short leader line joins the left "zona compressa" text to the top band.
    p.drawLine(QPointF(column.left() - 8, column.top() + 10), QPointF(column.left() + 10, column.top() + 10));
    p.drawText(QPointF(column.right() + 6, column.bottom() - 6), QStringLiteral("zona compressa"));
    p.drawText(QPointF(c.x() + 34, c.y() + 12), QStringLiteral("x"));
    p.drawText(QPointF(c.x() - 12, column.top() + 40), QStringLiteral("y"));
    p.drawText(QPointF(20, 325), QStringLiteral("N positivo = compressione"));
    return pixmap;
}

// Top bar at y 40, bottom bar at y 135, both from x 70 to 350.
QRect barLengthFieldRect(int index)
{
    // 60 x 22 px rectangles in picture pixels, in the order the header lists. The horizontal
    // fields are centred on x 210, midway between the legs at 70 and 350. The leg fields sit just
    // outside the legs, inside the 420 px width.
    static const QRect rects[6] = {
        QRect(180, 12, 60, 22),  // top horizontal
        QRect(4, 46, 60, 22),    // top left leg
        QRect(356, 46, 60, 22),  // top right leg
        QRect(4, 104, 60, 22),   // bottom left leg
        QRect(356, 104, 60, 22), // bottom right leg
        QRect(180, 140, 60, 22), // bottom horizontal
    };
    // Any other index gives an empty QRect, so a field placed with it has no size.
    return (index >= 0 && index < 6) ? rects[index] : QRect();
}

QPixmap barShapesPicture()
{
    QPixmap pixmap(420, 170);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setPen(QPen(Qt::black, 3, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    // The top bar's legs run from y 75 up to the bar at y 40; the bottom bar mirrors this between
    // y 100 and 135. The leg fields at y 46 and 104 line up with these legs.
    p.drawPolyline(QPolygon{QPoint(70, 75), QPoint(70, 40), QPoint(350, 40), QPoint(350, 75)});
    p.drawPolyline(QPolygon{QPoint(70, 100), QPoint(70, 135), QPoint(350, 135), QPoint(350, 100)});
    return pixmap;
}

QPixmap punchingPicture()
{
    QPixmap pixmap(496, 438);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);

    // The cap is a 376 px square centred at (248, 219). The piles sit 40 px in from its edges, at
    // the corners and mid-sides, and are numbered 1 to 8 clockwise from the top left.
    const QRectF cap(60, 31, 376, 376);
    // r is the pile radius in pixels; twoD is added to it for the radius of the pile u1 circles
    // and grown onto the column for its u1.
    const double inset = 40, r = 26, twoD = 48;
    const double l = cap.left() + inset, m = cap.center().x(), rr = cap.right() - inset;
    const double t = cap.top() + inset, cy = cap.center().y(), b = cap.bottom() - inset;
    const QPointF piles[8] = {{l, t}, {m, t}, {rr, t}, {rr, cy}, {rr, b}, {m, b}, {l, b}, {l, cy}};

    p.setPen(QPen(Qt::black, 2));
    p.setBrush(QColor(235, 235, 235));
    p.drawRect(cap);

    QFont font = p.font();
    font.setPixelSize(14);
    font.setBold(true);
    p.setFont(font);
    p.setBrush(Qt::white);
    for (int i = 0; i < 8; ++i) {
        p.setPen(QPen(Qt::black, 2));
        p.drawEllipse(piles[i], r, r);
        // The number is centred in the pile circle's bounding square.
        p.drawText(QRectF(piles[i].x() - r, piles[i].y() - r, 2 * r, 2 * r), Qt::AlignCenter,
                   QString::number(i + 1));
    }
    // The column is a 70 px square on the cap centre, drawn after the piles.
    const QRectF column(m - 35, cy - 35, 70, 70);
    p.setBrush(QColor(160, 160, 160));
    p.drawRect(column);

    // Control perimeters, cut by the cap edges where they leave it.
    p.setClipRect(cap);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(200, 0, 0), 2, Qt::DashLine));
    // The u0 radius is inset + 6 = 46 px around pile 1.
    p.drawEllipse(piles[0], inset + 6, inset + 6);           // u0 of the corner pile 1
    p.setPen(QPen(QColor(0, 0, 200), 2, Qt::DashLine));
    p.drawEllipse(piles[1], r + twoD, r + twoD);             // u1 of the edge pile 2
    p.drawEllipse(piles[4], r + twoD, r + twoD);             // u1 of the corner pile 5
    p.setPen(QPen(QColor(0, 130, 0), 2, Qt::DashLine));
    // The column's u1 is the column grown by twoD on every side, with corners rounded to radius
    // twoD.
    p.drawRoundedRect(column.adjusted(-twoD, -twoD, twoD, twoD), twoD, twoD); // u1 of the column
    p.setClipping(false);

    font.setPixelSize(13);
    p.setFont(font);
    p.setPen(QColor(200, 0, 0));
    // The label positions are built from inset, r and twoD, so they follow the perimeters if those
    // constants change.
    p.drawText(QPointF(cap.left() + 4, cap.top() + inset + 66), QStringLiteral("u0 palo"));
    p.setPen(QColor(0, 0, 200));
    p.drawText(QPointF(m + r + twoD - 10, cap.top() + inset + r + twoD - 2), QStringLiteral("u1 palo"));
    p.drawText(QPointF(rr - r - twoD - 40, b - r - twoD + 4), QStringLiteral("u1 palo"));
    p.setPen(QColor(0, 130, 0));
    p.drawText(QPointF(column.left() - twoD + 4, column.bottom() + twoD - 6), QStringLiteral("u1 pilastro"));
    return pixmap;
}

} // namespace drawings
