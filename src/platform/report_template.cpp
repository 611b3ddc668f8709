// Reading the .lrf template (report_format.h): the subset the engine draws,
// anything else skipped so that a template written by a newer tool still loads.
#include "platform/report_p.h"

#include <cmath>

namespace platform::report_detail {

namespace {

// An attribute as a number; `fallback` when absent or not a number.
double number(const QXmlStreamAttributes &attributes, QLatin1StringView key, double fallback)
{
    // Surrounding spaces are ignored, so " 12 " reads as 12; text that is not a number, or that
    // gives an infinite or NaN value, returns the fallback.
    if (!attributes.hasAttribute(key))
        return fallback;
    bool ok = false;
    const double value = attributes.value(key).trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? value : fallback;
}

// Only "1" or "true", in any case, count as true; an absent attribute, "yes" or "0" gives false.
bool flag(const QXmlStreamAttributes &attributes, QLatin1StringView key)
{
    const QStringView value = attributes.value(key).trimmed();
    return value == u"1" || value.compare(u"true", Qt::CaseInsensitive) == 0;
}

// An absent attribute or an unreadable colour gives the fallback; for Fill that fallback is an
// invalid QColor.
QColor colour(const QXmlStreamAttributes &attributes, QLatin1StringView key, const QColor &fallback)
{
    if (!attributes.hasAttribute(key))
        return fallback;
    const QColor c = QColor::fromString(attributes.value(key).trimmed());
    return c.isValid() ? c : fallback;
}

// Matches are exact and case-sensitive, so "center" or an absent value gives left alignment.
Qt::Alignment horizontal(QStringView value)
{
    if (value == u"Center")
        return Qt::AlignHCenter;
    if (value == u"Right")
        return Qt::AlignRight;
    if (value == u"Justify")
        return Qt::AlignJustify;
    return Qt::AlignLeft;
}

Qt::Alignment vertical(QStringView value)
{
    if (value == u"Center")
        return Qt::AlignVCenter;
    if (value == u"Bottom")
        return Qt::AlignBottom;
    return Qt::AlignTop;
}

// An unknown type gives no value, and readBand then skips the whole band along with its views.
std::optional<TemplateBand::Type> bandType(QStringView value)
{
    using T = TemplateBand::Type;
    if (value == u"PageHeader")
        return T::PageHeader;
    if (value == u"ReportTitle")
        return T::ReportTitle;
    if (value == u"MasterHeader")
        return T::MasterHeader;
    if (value == u"MasterData")
        return T::MasterData;
    if (value == u"ReportSummary")
        return T::ReportSummary;
    if (value == u"PageFooter")
        return T::PageFooter;
    return std::nullopt;
}

// Reads the attributes, then every child element up to the view's end tag, so the reader is left
// where readBand expects it. Each Text child adds one line, with any elements inside it skipped;
// every other child is skipped.
void readView(QXmlStreamReader &xml, ReportView::Kind kind, TemplateView &view)
{
    const QXmlStreamAttributes a = xml.attributes();
    view.kind = kind;
    view.name = a.value(QLatin1StringView("Name")).toString();
    const double left = number(a, QLatin1StringView("Left"), 0), top = number(a, QLatin1StringView("Top"), 0);
    const double width = number(a, QLatin1StringView("Width"), 0), height = number(a, QLatin1StringView("Height"), 0);
    if (kind == ReportView::Kind::Line) {
        // A line may run in any direction: its width and height keep their signs.
        view.rect = QRectF(left, top, width, height);
        view.penWidth = std::max(0.0, number(a, QLatin1StringView("PenWidth"), 1));
        view.colour = colour(a, QLatin1StringView("Colour"), Qt::black);
    } else {
        // Unlike a line's, a negative width or height here becomes 0.
        view.rect = QRectF(left, top, std::max(0.0, width), std::max(0.0, height));
        QFont font(a.hasAttribute(QLatin1StringView("Font")) ? a.value(QLatin1StringView("Font")).toString()
                                           : QStringLiteral("DejaVu Sans"));
        const double size = number(a, QLatin1StringView("Size"), 10);
        // A size of 0 or less falls back to 10 points, as does an absent one.
        font.setPointSizeF(size > 0 ? size : 10);
        font.setBold(flag(a, QLatin1StringView("Bold")));
        font.setItalic(flag(a, QLatin1StringView("Italic")));
        font.setUnderline(flag(a, QLatin1StringView("Underline")));
        // Unhinted glyphs keep the same line breaks at every zoom and on every device.
        font.setHintingPreference(QFont::PreferNoHinting);
        // No ligatures: "fi" of "verifica" stays two letters that a PDF search finds.
        font.setStyleStrategy(QFont::PreferNoShaping);
        view.font = font;
        view.colour = colour(a, QLatin1StringView("Colour"), Qt::black);
        view.align = horizontal(a.value(QLatin1StringView("Align")));
        view.valign = vertical(a.value(QLatin1StringView("VAlign")));
        view.wordWrap = flag(a, QLatin1StringView("WordWrap"));
        const QStringView sides = a.value(QLatin1StringView("Frame"));
        // Letters may come in any order, and letters other than these four are ignored: "TB" draws
        // only the top and bottom, and an absent attribute draws none.
        view.frameSides = (sides.contains(u'L') ? Left : 0) | (sides.contains(u'T') ? Top : 0) |
                          (sides.contains(u'R') ? Right : 0) | (sides.contains(u'B') ? Bottom : 0);
        view.frameWidth = std::max(0.0, number(a, QLatin1StringView("FrameWidth"), 1));
        view.frameColour = colour(a, QLatin1StringView("FrameColour"), Qt::black);
        view.fill = colour(a, QLatin1StringView("Fill"), QColor());
    }
    // Child elements are read only after every attribute, since the attributes belong to the start
    // element the reader is on now.
    while (xml.readNextStartElement()) {
        if (xml.name() == u"Text")
            view.lines << xml.readElementText(QXmlStreamReader::SkipChildElements);
        else
            xml.skipCurrentElement();
    }
}

void readBand(QXmlStreamReader &xml, TemplatePage &page)
{
    const QXmlStreamAttributes a = xml.attributes();
    const std::optional<TemplateBand::Type> type = bandType(a.value(QLatin1StringView("Type")));
    // The unknown band is consumed whole, up to its end tag, so the page loop goes on with the
    // next sibling.
    if (!type) {
        xml.skipCurrentElement();
        return;
    }
    TemplateBand band;
    band.type = *type;
    band.height = std::max(0.0, number(a, QLatin1StringView("Height"), 0));
    band.dataset = a.value(QLatin1StringView("DataSet")).toString();
    while (xml.readNextStartElement()) {
        std::optional<ReportView::Kind> kind;
        if (xml.name() == u"Memo")
            kind = ReportView::Kind::Memo;
        else if (xml.name() == u"Picture")
            kind = ReportView::Kind::Picture;
        else if (xml.name() == u"Line")
            kind = ReportView::Kind::Line;
        // Unknown child elements are skipped whole, so one that a newer tool adds does not stop
        // the band from loading.
        if (!kind) {
            xml.skipCurrentElement();
            continue;
        }
        TemplateView view;
        readView(xml, *kind, view);
        band.views.push_back(std::move(view));
    }
    page.bands.push_back(std::move(band));
}

void readPage(QXmlStreamReader &xml, Template &tpl)
{
    const QXmlStreamAttributes a = xml.attributes();
    TemplatePage page;
    const double width = number(a, QLatin1StringView("Width"), 210), height = number(a, QLatin1StringView("Height"), 297);
    // A missing size, or one of 0 or less, falls back to A4: 210 x 297 mm.
    page.sizeMm = QSizeF(width > 0 ? width : 210, height > 0 ? height : 297);
    // Margins default to 10 mm, and a negative margin becomes 0.
    page.leftMargin = std::max(0.0, number(a, QLatin1StringView("LeftMargin"), 10));
    page.topMargin = std::max(0.0, number(a, QLatin1StringView("TopMargin"), 10));
    page.rightMargin = std::max(0.0, number(a, QLatin1StringView("RightMargin"), 10));
    page.bottomMargin = std::max(0.0, number(a, QLatin1StringView("BottomMargin"), 10));
    while (xml.readNextStartElement()) {
        if (xml.name() == u"Band")
            readBand(xml, page);
        else
            xml.skipCurrentElement();
    }
    tpl.pages.push_back(std::move(page));
}

void readLazReport(QXmlStreamReader &xml, Template &tpl)
{
    while (xml.readNextStartElement()) {
        if (xml.name() == u"Page")
            readPage(xml, tpl);
        else
            xml.skipCurrentElement();
    }
}

} // namespace

// Returns no value on success, otherwise the reason. The root may be LazReport itself or a CONFIG
// element that holds it; any other root leaves `found` false. `out` is assigned only on success,
// so on any failure the caller's template is left unchanged.
std::optional<QString> readTemplate(const QByteArray &data, const QString &fileName, Template &out)
{
    QXmlStreamReader xml(data);
    Template tpl;
    bool found = false;
    if (xml.readNextStartElement()) {
        if (xml.name() == u"LazReport") {
            found = true;
            readLazReport(xml, tpl);
        } else if (xml.name() == u"CONFIG") {
            while (xml.readNextStartElement()) {
                // Only the first LazReport in CONFIG is read; any later one is skipped whole.
                if (xml.name() == u"LazReport" && !found) {
                    found = true;
                    readLazReport(xml, tpl);
                } else {
                    xml.skipCurrentElement();
                }
            }
        } else {
            xml.skipCurrentElement();
        }
    }
    // The rest of the document must be well formed too.
    while (!xml.atEnd() && !xml.hasError())
        xml.readNext();
    // A syntax error anywhere in the document, even after the template's own elements, makes the
    // whole read fail, with the line where it was found.
    if (xml.hasError())
        return QStringLiteral("Modello non leggibile: %1 (riga %2: %3)")
            .arg(fileName)
            .arg(xml.lineNumber())
            .arg(xml.errorString());
    if (!found)
        return QStringLiteral("Modello non valido: %1 (manca l'elemento LazReport)").arg(fileName);
    if (tpl.pages.empty())
        return QStringLiteral("Modello non valido: %1 (nessuna pagina)").arg(fileName);
    // Built in a local template first, so a document that fails any check leaves `out` untouched.
    out = std::move(tpl);
    return std::nullopt;
}

} // namespace platform::report_detail
