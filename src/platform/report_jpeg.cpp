// The prepared pages as JPEG images, one file per page.
#include "platform/guard.h"
#include "platform/report_page_buffer.h"
#include "platform/report_p.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <cmath>
#include <new>

namespace platform {

using namespace report_detail;

namespace {

// How long the page image outlives the export that used it.
constexpr int kKeepMs = 10000;

// The buffer kept for the application's thread, freed when no export has
// used it for a while; another thread paints on a buffer of its own.
PageBuffer *sharedBuffer()
{
    // Only the application's thread gets the shared buffer; with no application object, or on any
    // other thread, the caller paints on a local buffer freed when the export returns.
    const QCoreApplication *app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread())
        return nullptr;
    // A function-local static: made on first use and kept for the program's life.
    static PageBuffer buffer;
    return &buffer;
}

void releaseLater(PageBuffer &buffer)
{
    // One timer, parented to the application, serves every export; each call restarts it, so the
    // buffer is released 10 seconds after the last export, not the first.
    static QPointer<QTimer> timer;
    if (!timer) {
        timer = new QTimer(QCoreApplication::instance());
        timer->setSingleShot(true);
        QObject::connect(timer, &QTimer::timeout, [&buffer] { buffer.release(); });
    }
    timer->start(kKeepMs);
}

} // namespace

namespace report_detail {

std::optional<QString> jpegSettings(Report &report, const std::vector<PreparedPage> &pages,
                                    JpegSettings &out)
{
    // With no pages the filter handler is never called.
    if (pages.empty())
        return noPagesText();
    ImageExportFilter filter;
    QSizeF largest;
    // expandedTo takes the larger width and height separately, so pages of 794 x 1123 and 1123 x
    // 794 give 1123 x 1123.
    for (const PreparedPage &page : pages)
        largest = largest.expandedTo(page.size);
    filter.largestPage = largest;
    if (report.OnExportFilterSetup) {
        try {
            report.OnExportFilterSetup(filter);
        } catch (...) {
            return currentErrorText();
        }
    }
    const double zoom = filter.zoom;
    // Written as !(zoom > 0) so that NaN is refused too; isfinite refuses infinity.
    if (!(zoom > 0) || !std::isfinite(zoom))
        return QStringLiteral("Zoom dell'immagine non valido: %1 (deve essere maggiore di 0)")
            .arg(zoom);
    if (filter.quality < 0 || filter.quality > 100)
        return QStringLiteral("Qualità JPEG non valida: %1 (deve essere tra 0 e 100)")
            .arg(filter.quality);
    std::vector<QSize> sizes;
    for (size_t i = 0; i < pages.size(); ++i) {
        // Rounded before the check: an A4 page of 794 x 1123 at zoom 1.5 gives 1191 x 1685, since
        // 1684.5 rounds away from zero.
        const double w = std::round(pages[i].size.width() * zoom);
        const double h = std::round(pages[i].size.height() * zoom);
        // The lower bound refuses a zoom so small that a side rounds to 0.
        if (w > kMaxImageSide || h > kMaxImageSide || w < 1 || h < 1)
            return QStringLiteral("Con zoom %1 la pagina %2 misurerebbe %3 x %4 pixel: "
                                  "ogni lato deve stare tra 1 e %5 pixel")
                .arg(zoom)
                .arg(i + 1)
                .arg(w, 0, 'f', 0)
                .arg(h, 0, 'f', 0)
                .arg(kMaxImageSide);
        sizes.emplace_back(int(w), int(h));
    }
    // out is written only when every check has passed.
    out = JpegSettings{zoom, filter.quality, std::move(sizes)};
    return std::nullopt;
}

} // namespace report_detail

bool Report::exportJpeg(const QString &fileName)
{
    JpegSettings settings;
    if (const std::optional<QString> refused = jpegSettings(*this, d->pages, settings)) {
        d->error = *refused;
        return false;
    }

    PageBuffer local;
    PageBuffer *shared = sharedBuffer();
    PageBuffer &buffer = shared ? *shared : local;
    // Runs on every return, failed or not, so a release of the shared buffer is always scheduled
    // after its use.
    struct Later {
        PageBuffer *shared;
        ~Later()
        {
            if (shared)
                releaseLater(*shared);
        }
    } later{shared};

    // The pages of an earlier export to these names that this one does not
    // write go, so the names hold this export's pages only.
    for (size_t i = 0; i < d->pages.size(); ++i) {
        const int number = int(i) + 1;
        QString error;
        try {
            const QImage &image =
                buffer.render(d->pages[i], settings.sizes[i], settings.zoom, shared != nullptr);
            QByteArray bytes;
            // A null image is reported as lack of memory for that page size.
            if (image.isNull())
                error = noMemoryText(number, settings.sizes[i]);
            else if (const QString why = encodePage(image, settings.quality, bytes); !why.isEmpty())
                error = notWrittenText(number, pageFileName(fileName, number), why);
            else
                error = writePage(fileName, number, bytes);
        } catch (const std::bad_alloc &) {
            error = noMemoryText(number, settings.sizes[i]);
        }
        // On the first failing page, the files from that page on are removed; the earlier pages of
        // this export stay written.
        if (!error.isEmpty()) {
            removePagesFrom(fileName, number);
            d->error = error;
            return false;
        }
    }
    // After success, files numbered past the last page, left by a longer earlier export, are
    // removed.
    removePagesFrom(fileName, int(d->pages.size()) + 1);
    d->error.clear();
    return true;
}

} // namespace platform
