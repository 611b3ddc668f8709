#include "platform/report_page_buffer.h"

#include <QPainter>
#include <QThread>
#include <QThreadPool>

#include <cmath>
#include <cstring>
#include <latch>

namespace platform::report_detail {

namespace {

// A strip of a page image painted by one thread, in pixels at least.
constexpr qint64 kStripPixels = 1000000;

int stripCount(qint64 area)
{
    const qint64 byArea = std::max<qint64>(1, area / kStripPixels);
    return int(std::min<qint64>({byArea, qint64(std::max(1, QThread::idealThreadCount())), 8}));
}

} // namespace

const QImage &PageBuffer::render(const PreparedPage &page, QSize size, double zoom, bool threads)
{
    if (m_image.size() != size) {
        m_image = QImage(); // the old buffer goes before the new one comes
        m_image = QImage(size, QImage::Format_RGB32);
        if (m_image.isNull())
            return m_image;
        m_dirty = m_image.rect();
    }
    // Printed size: the page's own at 96 dots per inch times the zoom.
    const int dotsPerMeter = int(std::lround(96.0 * zoom / 0.0254));
    m_image.setDotsPerMeterX(dotsPerMeter);
    m_image.setDotsPerMeterY(dotsPerMeter);

    qint64 dirtyArea = 0;
    for (const QRect &r : m_dirty)
        dirtyArea += qint64(r.width()) * r.height();
    const qint64 area = qint64(size.width()) * size.height();
    const bool whole = 2 * dirtyArea >= area; // one sweep beats many pieces
    const int strips = threads ? stripCount(area) : 1;
    uchar *const bits = m_image.bits();
    const qsizetype stride = m_image.bytesPerLine();

    const auto work = [&](int k) {
        const int top = int(qint64(size.height()) * k / strips);
        const int bottom = int(qint64(size.height()) * (k + 1) / strips); // exclusive
        if (whole) {
            std::memset(bits + top * stride, 0xff, size_t(stride) * size_t(bottom - top));
        } else {
            const QRect rows(0, top, size.width(), bottom - top);
            for (const QRect &dirty : m_dirty) {
                const QRect r = dirty & rows;
                for (int y = r.top(); y <= r.bottom(); ++y)
                    std::memset(bits + y * stride + r.left() * 4, 0xff, size_t(r.width()) * 4);
            }
        }
        // A view of the same pixels, no copy, clipped to the strip: the same
        // transform as for the whole page, so the strips add up to exactly
        // the painting of the whole page.
        QImage view(bits, size.width(), size.height(), stride, QImage::Format_RGB32);
        view.setDotsPerMeterX(dotsPerMeter);
        view.setDotsPerMeterY(dotsPerMeter);
        QPainter painter(&view);
        if (strips > 1)
            painter.setClipRect(QRect(0, top, size.width(), bottom - top));
        painter.scale(zoom, zoom);
        paint(painter, page, QRectF(0, top / zoom, size.width() / zoom, (bottom - top) / zoom));
    };
    if (strips == 1) {
        work(0);
    } else {
        std::latch done(strips - 1);
        for (int k = 1; k < strips; ++k)
            QThreadPool::globalInstance()->start([&work, &done, k] {
                work(k);
                done.count_down();
            });
        work(0);
        done.wait();
    }
    inked(page, zoom);
    return m_image;
}

void PageBuffer::release()
{
    m_image = QImage();
    m_dirty = QRegion();
}

void PageBuffer::inked(const PreparedPage &page, double zoom)
{
    QRegion ink;
    const QRect bounds = m_image.rect();
    for (const PageItem &item : page.items) {
        const QRectF r = inkRect(item);
        ink += QRectF(r.x() * zoom, r.y() * zoom, r.width() * zoom, r.height() * zoom)
                   .toAlignedRect()
                   .adjusted(-2, -2, 2, 2) &
               bounds;
    }
    m_dirty = ink;
}

} // namespace platform::report_detail
