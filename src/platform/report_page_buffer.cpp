#include "platform/report_page_buffer.h"

#include "platform/guard.h"
#include "platform/report_jpeg_threads.h"
#include "platform/whole_file.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <new>

namespace platform::report_detail {

namespace {

// A strip of a page image painted by one thread, in pixels at least.
constexpr qint64 kStripPixels = 1000000;

int stripCount(qint64 area)
{
    const qint64 byArea = std::max<qint64>(1, area / kStripPixels);
    return int(std::min<qint64>({byArea, qint64(std::max(1, QThread::idealThreadCount())), 8}));
}

// Bytes of page images alive in the process, and the most at once.
std::atomic<qint64> liveBytes{0};
std::atomic<qint64> peakBytes{0};

qint64 imageBytes(const QImage &image)
{
    return image.isNull() ? 0 : qint64(image.sizeInBytes());
}

} // namespace

PageBuffer::~PageBuffer()
{
    release();
}

qint64 PageBuffer::bytes() const
{
    return imageBytes(m_image);
}

qint64 PageBuffer::peakImageBytes()
{
    return peakBytes.load();
}

qint64 PageBuffer::liveImageBytes()
{
    return liveBytes.load();
}

void PageBuffer::resetPeakImageBytes()
{
    peakBytes.store(liveBytes.load());
}

void PageBuffer::setImage(QImage image)
{
    liveBytes -= imageBytes(m_image);
    m_image = QImage(); // the old buffer goes before the new one is counted
    m_image = std::move(image);
    const qint64 live = liveBytes += imageBytes(m_image);
    qint64 peak = peakBytes.load();
    while (live > peak && !peakBytes.compare_exchange_weak(peak, live)) {
    }
}

const QImage &PageBuffer::render(const PreparedPage &page, QSize size, double zoom, bool threads)
{
    if (m_image.size() != size) {
        setImage(QImage()); // the old buffer goes before the new one comes
        setImage(QImage(size, QImage::Format_RGB32));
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
    if (strips == 1)
        work(0);
    else
        runPieces(strips, work);
    inked(page, zoom);
    return m_image;
}

void PageBuffer::release()
{
    setImage(QImage());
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

QString encodePage(const QImage &image, int quality, QByteArray &out)
{
    out.clear();
    QBuffer device(&out);
    device.open(QIODevice::WriteOnly);
    QImageWriter writer(&device, "jpeg");
    writer.setQuality(quality);
    if (writer.write(image))
        return QString();
    out.clear();
    return writer.errorString();
}

QString writePage(const QString &fileName, int pageNumber, const QByteArray &bytes,
                  const PageFileWriter &write)
{
    QString name;
    try {
        name = pageFileName(fileName, pageNumber);
        const QString reason = write ? write(name, bytes)
                                     : writeWholeFile(name, std::string_view(bytes.constData(),
                                                                             size_t(bytes.size())));
        return reason.isEmpty() ? QString() : notWrittenText(pageNumber, name, reason);
    } catch (const std::bad_alloc &) {
        return notWrittenText(pageNumber, name, QStringLiteral("memoria insufficiente"));
    } catch (...) {
        return notWrittenText(pageNumber, name, currentErrorText());
    }
}

void removePagesFrom(const QString &fileName, int pageNumber)
{
    try {
        // An earlier report's pages follow one another from page 1: the first
        // name that is not there (or cannot go) ends them. Only files go: a
        // page may have been written to a device, which must stay.
        for (int n = std::max(1, pageNumber);; ++n) {
            const QString name = pageFileName(fileName, n);
            if (!QFileInfo(name).isFile() || !QFile::remove(name))
                break;
        }
    } catch (...) {
        // Memory for a name: the earlier pages stay, as if they could not be removed.
    }
}

} // namespace platform::report_detail
