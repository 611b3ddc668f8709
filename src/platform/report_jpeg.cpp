// The prepared pages as JPEG images, one file per page.
#include "platform/guard.h"
#include "platform/report_p.h"

#include <QCoreApplication>
#include <QImageWriter>
#include <QPainter>
#include <QPointer>
#include <QRegion>
#include <QThread>
#include <QThreadPool>
#include <QTimer>

#include <cmath>
#include <cstring>
#include <latch>

namespace platform {

using namespace report_detail;

namespace {

// How long the page image outlives the export that used it.
constexpr int kKeepMs = 10000;
// A strip of a page image painted by one thread, in pixels at least.
constexpr qint64 kStripPixels = 1000000;

// The image pages are painted on: RGB32, on which text is blended fastest
// (on RGB888, which the JPEG writer would take without converting, text costs
// three times what the conversion saves). A run exports one report after
// another at the same zoom, and a new image of 50 MB costs more to map and
// whiten than a page costs to paint: so the image is kept between pages and
// exports, and only where the last page left ink is whitened again. A large
// page is whitened and painted in horizontal strips, one per thread.
class PageBuffer {
public:
    // Page `page` painted at `zoom` on a white image of `size` pixels; a null
    // image when there is no memory for it. `threads`: whether strips may go
    // to the thread pool.
    const QImage &render(const PreparedPage &page, QSize size, double zoom, bool threads)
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

    void release()
    {
        m_image = QImage();
        m_dirty = QRegion();
    }

private:
    QImage m_image;
    QRegion m_dirty; // where the last page may have left ink

    static int stripCount(qint64 area)
    {
        const qint64 byArea = std::max<qint64>(1, area / kStripPixels);
        return int(std::min<qint64>({byArea, qint64(std::max(1, QThread::idealThreadCount())), 8}));
    }

    void inked(const PreparedPage &page, double zoom)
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
};

// The buffer kept for the application's thread, freed when no export has
// used it for a while; another thread paints on a buffer of its own.
PageBuffer *sharedBuffer()
{
    const QCoreApplication *app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread())
        return nullptr;
    static PageBuffer buffer;
    return &buffer;
}

void releaseLater(PageBuffer &buffer)
{
    static QPointer<QTimer> timer;
    if (!timer) {
        timer = new QTimer(QCoreApplication::instance());
        timer->setSingleShot(true);
        QObject::connect(timer, &QTimer::timeout, [&buffer] { buffer.release(); });
    }
    timer->start(kKeepMs);
}

} // namespace

bool Report::exportJpeg(const QString &fileName)
{
    if (d->pages.empty()) {
        d->error = noPagesText();
        return false;
    }
    ImageExportFilter filter;
    QSizeF largest;
    for (const PreparedPage &page : d->pages)
        largest = largest.expandedTo(page.size);
    filter.largestPage = largest;
    if (OnExportFilterSetup) {
        try {
            OnExportFilterSetup(filter);
        } catch (...) {
            d->error = currentErrorText();
            return false;
        }
    }
    const double zoom = filter.zoom;
    if (!(zoom > 0) || !std::isfinite(zoom)) {
        d->error = QStringLiteral("Zoom dell'immagine non valido: %1 (deve essere maggiore di 0)")
                       .arg(zoom);
        return false;
    }
    if (filter.quality < 0 || filter.quality > 100) {
        d->error = QStringLiteral("Qualità JPEG non valida: %1 (deve essere tra 0 e 100)")
                       .arg(filter.quality);
        return false;
    }
    std::vector<QSize> sizes;
    for (size_t i = 0; i < d->pages.size(); ++i) {
        const double w = std::round(d->pages[i].size.width() * zoom);
        const double h = std::round(d->pages[i].size.height() * zoom);
        if (w > kMaxImageSide || h > kMaxImageSide || w < 1 || h < 1) {
            d->error = QStringLiteral("Con zoom %1 la pagina %2 misurerebbe %3 x %4 pixel: "
                                      "ogni lato deve stare tra 1 e %5 pixel")
                           .arg(zoom)
                           .arg(i + 1)
                           .arg(w, 0, 'f', 0)
                           .arg(h, 0, 'f', 0)
                           .arg(kMaxImageSide);
            return false;
        }
        sizes.emplace_back(int(w), int(h));
    }

    PageBuffer local;
    PageBuffer *shared = sharedBuffer();
    PageBuffer &buffer = shared ? *shared : local;
    struct Later {
        PageBuffer *shared;
        ~Later()
        {
            if (shared)
                releaseLater(*shared);
        }
    } later{shared};

    for (size_t i = 0; i < d->pages.size(); ++i) {
        const QImage &image = buffer.render(d->pages[i], sizes[i], zoom, shared != nullptr);
        if (image.isNull()) {
            d->error = QStringLiteral("Memoria insufficiente per l'immagine della pagina %1 "
                                      "(%2 x %3 pixel)")
                           .arg(i + 1)
                           .arg(sizes[i].width())
                           .arg(sizes[i].height());
            return false;
        }
        const QString name = pageFileName(fileName, int(i) + 1);
        QImageWriter writer(name, "jpeg");
        writer.setQuality(filter.quality);
        if (!writer.write(image)) {
            d->error = QStringLiteral("Impossibile scrivere la pagina %1 in %2: %3")
                           .arg(i + 1)
                           .arg(name, writer.errorString());
            return false;
        }
    }
    d->error.clear();
    return true;
}

} // namespace platform
