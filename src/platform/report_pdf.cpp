// PDF files and the printer, from the same drawing as the images.
#include "platform/report_p.h"

#include <QFile>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

namespace platform {

using namespace report_detail;
namespace {

// The paper size is given with its shorter side first and the orientation says which way it lies,
// with no margins, so the page's own coordinates start at the paper's corner; for example 297 x
// 210 mm becomes a 210 x 297 mm size in Landscape.
QPageLayout layoutFor(const PreparedPage &page)
{
    const QSizeF mm = page.sizeMm;
    const bool landscape = mm.width() > mm.height();
    const QPageSize size(landscape ? mm.transposed() : mm, QPageSize::Millimeter);
    return QPageLayout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

} // namespace

// Fails with noPagesText when nothing is prepared; on any failure it sets d->error and removes the
// file, and on success it clears d->error.
bool Report::exportPdf(const QString &fileName)
{
    if (d->pages.empty()) {
        d->error = noPagesText();
        return false;
    }
    // The file is opened here so that a failure can say why.
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        d->error = QStringLiteral("Impossibile scrivere il PDF %1: %2").arg(fileName, file.errorString());
        return false;
    }
    bool ok = true;
    {
        // The writer writes into `file` and lives only inside this block, so it is gone before the
        // file is closed and checked below.
        QPdfWriter writer(&file);
        writer.setTitle(d->name);
        writer.setCreator(QStringLiteral("Varnok"));
        writer.setPageLayout(layoutFor(d->pages.front()));
        QPainter painter;
        if (!painter.begin(&writer)) {
            ok = false;
        } else {
            // Page items are in pixels at 96 per inch, so at a writer resolution of 1200 every
            // page coordinate is multiplied by 12.5.
            const double scale = writer.resolution() / 96.0;
            for (size_t i = 0; i < d->pages.size(); ++i) {
                // Setting the layout before newPage gives every later page its own size and
                // orientation, so portrait and landscape pages can share one PDF.
                if (i > 0) {
                    writer.setPageLayout(layoutFor(d->pages[i]));
                    writer.newPage();
                }
                painter.save();
                painter.scale(scale, scale);
                paint(painter, d->pages[i]);
                painter.restore();
            }
            ok = painter.end();
        }
    }
    file.close();
    // The file's own error, which close can also raise, is reported in preference to the
    // generator's.
    if (!ok || file.error() != QFileDevice::NoError) {
        d->error = QStringLiteral("Impossibile scrivere il PDF %1: %2")
                       .arg(fileName, file.error() != QFileDevice::NoError
                                          ? file.errorString()
                                          : QStringLiteral("errore del generatore PDF"));
        file.remove();
        return false;
    }
    d->error.clear();
    return true;
}

bool Report::printPreparedReport(QPrinter &printer)
{
    if (d->pages.empty()) {
        d->error = noPagesText();
        return false;
    }
    // The printer counts pages from 1 and d->pages from 0; a fromPage of 0 means no range was
    // chosen. For example, from 3 to 1 prints only the third page, and a toPage past the end stops
    // at the last page.
    int first = 0, last = pageCount() - 1;
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = std::max(first, printer.fromPage() - 1);
        last = std::min(last, std::max(printer.toPage(), printer.fromPage()) - 1);
    }
    if (first > last) {
        d->error = QStringLiteral("Nessuna pagina nell'intervallo da stampare");
        return false;
    }
    QPainter painter;
    if (!painter.begin(&printer)) {
        d->error = QStringLiteral("Impossibile avviare la stampa");
        return false;
    }
    for (int i = first; i <= last; ++i) {
        if (i > first)
            printer.newPage();
        const PreparedPage &page = d->pages[size_t(i)];
        // Each page is scaled to fit the printable area whole, keeping its proportions, then
        // centred across and set against the top.
        const QRectF area = painter.viewport();
        const double scale = std::min(area.width() / page.size.width(),
                                      area.height() / page.size.height());
        painter.save();
        painter.translate((area.width() - page.size.width() * scale) / 2, 0);
        painter.scale(scale, scale);
        paint(painter, page);
        painter.restore();
    }
    if (!painter.end()) {
        d->error = QStringLiteral("La stampa non è riuscita");
        return false;
    }
    d->error.clear();
    return true;
}

} // namespace platform
