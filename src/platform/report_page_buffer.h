#pragma once

#include "platform/report_p.h"

#include <QImage>
#include <QRegion>

namespace platform::report_detail {

// The image a page is painted on: RGB32, on which text is blended fastest
// (on RGB888, which the JPEG writer would take without converting, text costs
// three times what the conversion saves). Pages are exported one after
// another at the same zoom, and a new image of 50 MB costs more to map and
// whiten than a page costs to paint: so the image is kept between pages, and
// only where the last page left ink is whitened again.
class PageBuffer {
public:
    // Page `page` painted at `zoom` on a white image of `size` pixels; a null
    // image when there is no memory for it. `threads`: whether a large page
    // may be whitened and painted in horizontal strips on the global thread
    // pool, one per thread; the strips add up to exactly one painting.
    const QImage &render(const PreparedPage &page, QSize size, double zoom, bool threads);
    void release();

private:
    QImage m_image;
    QRegion m_dirty; // where the last page may have left ink

    void inked(const PreparedPage &page, double zoom);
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

} // namespace platform::report_detail
