#pragma once

#include "platform/report_p.h"

#include <QByteArray>
#include <QImage>
#include <QRegion>

#include <functional>

namespace platform::report_detail {

// The image a page is painted on: RGB32, on which text is blended fastest
// (on RGB888, which the JPEG writer would take without converting, text costs
// three times what the conversion saves). Pages are exported one after
// another at the same zoom, and a new image of 50 MB costs more to map and
// whiten than a page costs to paint: so the image is kept between pages, and
// only where the last page left ink is whitened again.
class PageBuffer {
public:
    PageBuffer() = default;
    ~PageBuffer();
    PageBuffer(const PageBuffer &) = delete;
    PageBuffer &operator=(const PageBuffer &) = delete;

    // Page `page` painted at `zoom` on a white image of `size` pixels; a null
    // image when there is no memory for it. `threads`: whether a large page
    // may be whitened and painted in horizontal strips, one per thread (on
    // the caller's thread where the system gives none); the strips add up to
    // exactly one painting.
    const QImage &render(const PreparedPage &page, QSize size, double zoom, bool threads);
    void release();
    // What its image holds.
    qint64 bytes() const;

    // The most bytes that page images held at once in this process since the
    // last reset, to check what an export keeps in memory.
    static qint64 peakImageBytes();
    static qint64 liveImageBytes();
    static void resetPeakImageBytes();

private:
    QImage m_image;
    QRegion m_dirty; // where the last page may have left ink

    void inked(const PreparedPage &page, double zoom);
    void setImage(QImage image);
};

// The texts of a page that cannot be made; the same for every way of export.
inline QString noMemoryText(int pageNumber, QSize size)
{
    return QStringLiteral("Memoria insufficiente per l'immagine della pagina %1 (%2 x %3 pixel)")
        .arg(pageNumber)
        .arg(size.width())
        .arg(size.height());
}

inline QString notWrittenText(int pageNumber, const QString &fileName, const QString &reason)
{
    return QStringLiteral("Impossibile scrivere la pagina %1 in %2: %3")
        .arg(pageNumber)
        .arg(fileName, reason);
}

// A page image as JPEG bytes at `quality`; on failure the encoder's reason.
QString encodePage(const QImage &image, int quality, QByteArray &out);

// Writes a page's file whole: nothing under its name unless every byte is on
// the disk. The empty text, or why not.
using PageFileWriter = std::function<QString(const QString &fileName, const QByteArray &bytes)>;

// Writes page `pageNumber` of the export to `fileName` through `write`
// (platform::writeWholeFile when empty); the empty text, or notWrittenText
// with the reason. Throws nothing.
QString writePage(const QString &fileName, int pageNumber, const QByteArray &bytes,
                  const PageFileWriter &write = {});

// Removes the pages of an earlier export to `fileName` from `pageNumber` on,
// so that the names hold one export's pages only.
void removePagesFrom(const QString &fileName, int pageNumber);

} // namespace platform::report_detail
