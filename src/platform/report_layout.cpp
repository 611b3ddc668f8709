// Filling a template into pages: bands from the top margin down, the page
// header and footer on every page, data bands once per dataset row, the
// master header again on every page its rows run onto.
#include "platform/report_p.h"

#include <cmath>
#include <stdexcept>

namespace platform::report_detail {

namespace {

using Type = TemplateBand::Type;

// A hair of tolerance so that bands whose heights add up exactly to the body still fit.
constexpr double kEpsilon = 1e-6;

// Lays template pages into `pages` with a cursor `m_y` that moves down the body of the current
// page. render always draws into the last page, so each page is pushed before anything is drawn on
// it.
class Layouter {
public:
    Layouter(Report &report, const std::vector<ReportDataset *> &datasets)
        : m_report(report), m_datasets(datasets)
    {
    }

    void layPage(const TemplatePage &tp);
    std::vector<PreparedPage> pages;

private:
    Report &m_report;
    const std::vector<ReportDataset *> &m_datasets;
    const TemplatePage *m_page = nullptr;
    const TemplateBand *m_header = nullptr;
    const TemplateBand *m_footer = nullptr;
    const TemplateBand *m_repeat = nullptr; // master header of the rows being printed
    QSizeF m_pagePx;
    // These are page pixels. The body runs from below the page header to the top of the page
    // footer, and m_left shifts every view by the left margin.
    double m_left = 0, m_bodyTop = 0, m_bodyBottom = 0, m_footerTop = 0;
    double m_y = 0;

    bool fits(double height) const { return m_y + height <= m_bodyBottom + kEpsilon; }
    // This is false on a fresh page, so a band that does not fit there is printed anyway rather
    // than opening page after page.
    bool pageHasBody() const { return m_y > m_bodyTop + kEpsilon; }
    void startPage();
    void finishPage();
    void newPage();
    void place(const TemplateBand &band);
    void walk(const TemplateBand *header, const TemplateBand &data);
    void render(const TemplateBand &band, double top);
    QString expand(const QString &line);
    ReportDataset *dataset(const QString &name) const;
};

void Layouter::layPage(const TemplatePage &tp)
{
    m_page = &tp;
    m_header = m_footer = m_repeat = nullptr;
    std::vector<const TemplateBand *> body;
    for (const TemplateBand &band : tp.bands) {
        if (band.type == Type::PageHeader) {
            // Only the first page header and the first page footer count; later ones are dropped,
            // not printed as body bands.
            if (!m_header)
                m_header = &band;
        } else if (band.type == Type::PageFooter) {
            if (!m_footer)
                m_footer = &band;
        } else {
            body.push_back(&band);
        }
    }
    // Rounded to whole pixels: an A4 page of 210 by 297 mm gives 793.7 by 1122.5, so 794 by 1123.
    m_pagePx = QSizeF(std::round(mmToPx(tp.sizeMm.width())), std::round(mmToPx(tp.sizeMm.height())));
    m_left = mmToPx(tp.leftMargin);
    const double top = mmToPx(tp.topMargin);
    m_bodyTop = top + (m_header ? m_header->height : 0);
    m_footerTop = m_pagePx.height() - mmToPx(tp.bottomMargin) - (m_footer ? m_footer->height : 0);
    m_bodyBottom = m_footerTop;

    startPage();
    for (size_t i = 0; i < body.size(); ++i) {
        const TemplateBand &band = *body[i];
        // A master header counts as heading rows only directly before a master data band; anywhere
        // else it is placed as an ordinary band.
        const bool headsData = band.type == Type::MasterHeader && i + 1 < body.size() &&
                               body[i + 1]->type == Type::MasterData;
        if (headsData)
            continue; // printed with the rows of the data band after it
        if (band.type == Type::MasterData) {
            const bool headed = i > 0 && body[i - 1]->type == Type::MasterHeader;
            walk(headed ? body[i - 1] : nullptr, band);
        } else {
            place(band);
        }
    }
    finishPage();
}

void Layouter::startPage()
{
    PreparedPage page;
    page.size = m_pagePx;
    page.sizeMm = m_page->sizeMm;
    pages.push_back(std::move(page));
    if (m_header)
        render(*m_header, mmToPx(m_page->topMargin));
    m_y = m_bodyTop;
}

void Layouter::finishPage()
{
    if (m_footer)
        render(*m_footer, m_footerTop);
}

void Layouter::newPage()
{
    finishPage();
    startPage();
    // The master header of the rows still running is printed again at the top of the body, and the
    // cursor moves below it.
    if (m_repeat) {
        render(*m_repeat, m_y);
        m_y += m_repeat->height;
    }
}

// A band taller than a whole page is still printed once, on a page of its own.
void Layouter::place(const TemplateBand &band)
{
    if (!fits(band.height) && pageHasBody())
        newPage();
    render(band, m_y);
    m_y += band.height;
}

ReportDataset *Layouter::dataset(const QString &name) const
{
    if (name.isEmpty())
        return nullptr;
    ReportDataset *found = nullptr;
    for (ReportDataset *d : m_datasets) {
        // Null entries are skipped, and a second match by name throws before any row of this band
        // is printed.
        if (!d || d->name != name)
            continue;
        // Walking either would print the other's rows under this band.
        if (found)
            throw std::runtime_error(
                QStringLiteral("Due insiemi di dati si chiamano \"%1\": "
                               "non si sa quale stampare").arg(name).toStdString());
        found = d;
    }
    return found;
}

void Layouter::walk(const TemplateBand *header, const TemplateBand &data)
{
    ReportDataset *ds = dataset(data.dataset);
    if (!ds)
        return;
    if (ds->OnFirst)
        ds->OnFirst();
    for (int row = 0;; ++row) {
        bool eof = true; // a dataset that cannot tell its end gives no rows
        if (ds->OnCheckEOF) {
            eof = false;
            // The handler reports the end through eof, which starts false here, so a handler that
            // leaves it alone keeps giving rows up to the limit below.
            ds->OnCheckEOF(eof);
        }
        if (eof)
            break;
        // This is checked after the end test, so a dataset of exactly kMaxDatasetRows rows passes;
        // the error comes only when the row at index 100000 is still not the end.
        if (row >= kMaxDatasetRows)
            throw std::runtime_error(
                QStringLiteral("I dati \"%1\" non finiscono: fermati dopo %2 righe "
                               "(OnCheckEOF non ha mai segnalato la fine)")
                    .arg(ds->name)
                    .arg(kMaxDatasetRows)
                    .toStdString());
        if (row == 0 && header) {
            // The header goes with the first row: both on this page or both on the next.
            if (!fits(header->height + data.height) && pageHasBody())
                newPage();
            render(*header, m_y);
            m_y += header->height;
            // It is set only after the header is printed, so pages broken by the rows below repeat
            // it. It is cleared when the rows end, so later bands open pages without it.
            m_repeat = header;
        }
        place(data);
        if (ds->OnNext)
            ds->OnNext();
    }
    m_repeat = nullptr;
}

// "[name]" is asked of OnGetValue; the innermost '[' before a ']' opens the
// name, and a '[' without a ']' stays as it is.
QString Layouter::expand(const QString &line)
{
    if (!line.contains(u'['))
        return line;
    QString out;
    out.reserve(line.size());
    qsizetype i = 0;
    while (i < line.size()) {
        const qsizetype open = line.indexOf(u'[', i);
        const qsizetype close = open < 0 ? -1 : line.indexOf(u']', open + 1);
        if (close < 0) {
            out += QStringView(line).mid(i);
            break;
        }
        // Trace of "a[b[c]d": open 1, close 5, inner 3. "a[b" is copied and the value of c
        // follows. The scan resumes at 6, where no '[' is left, and "d" is added.
        const qsizetype inner = line.lastIndexOf(u'[', close);
        out += QStringView(line).mid(i, inner - i);
        const QString name = line.mid(inner + 1, close - inner - 1);
        // "[]" names nothing and stays in the text as written. A name asked with no OnGetValue set
        // gives the empty text.
        if (name.isEmpty()) {
            out += QStringLiteral("[]");
        } else {
            QString value;
            if (m_report.OnGetValue)
                m_report.OnGetValue(name, value);
            out += value;
        }
        i = close + 1;
    }
    return out;
}

// Text stands a little inside the memo's sides, clear of its frame.
constexpr double kTextGap = 2;

void Layouter::render(const TemplateBand &band, double top)
{
    for (const TemplateView &tv : band.views) {
        // This copy is what OnEnterRect is given, and its rect, memo and picture are read after it
        // returns; the template view stays as read for the next row.
        ReportView view;
        view.kind = tv.kind;
        view.name = tv.name;
        view.rect = tv.rect;
        view.memo = tv.lines;
        if (m_report.OnEnterRect)
            m_report.OnEnterRect(tv.lines, view);
        const QRectF rect = view.rect.translated(m_left, top);
        std::vector<PageItem> &items = pages.back().items;
        switch (tv.kind) {
        case ReportView::Kind::Line:
            // A line runs from the top-left to the bottom-right corner of its rect. The continue
            // skips the frame, which lines never get.
            if (tv.penWidth > 0)
                items.push_back(LineItem{QLineF(rect.topLeft(), rect.bottomRight()), tv.penWidth,
                                         tv.colour});
            continue;
        case ReportView::Kind::Memo: {
            if (tv.fill.isValid())
                items.push_back(FillItem{rect, tv.fill});
            QStringList lines;
            lines.reserve(view.memo.size());
            for (const QString &line : std::as_const(view.memo))
                lines << expand(line);
            QString text = lines.join(u'\n');
            // Text left empty after expansion adds no item, though the fill above and the frame
            // below still do.
            if (!text.isEmpty()) {
                const int flags =
                    int(tv.align | tv.valign) | (tv.wordWrap ? int(Qt::TextWordWrap) : 0);
                items.push_back(TextItem{rect.adjusted(kTextGap, 0, -kTextGap, 0), std::move(text),
                                         tv.font, tv.colour, flags});
            }
            break;
        }
        case ReportView::Kind::Picture:
            if (tv.fill.isValid())
                items.push_back(FillItem{rect, tv.fill});
            if (!view.picture.isNull() && !rect.isEmpty()) {
                // The picture is scaled to fit and centred: a 200 by 100 picture in a 100 by 100
                // rect becomes 100 by 50, its top 25 below the rect's.
                const QSizeF fitted = QSizeF(view.picture.size()).scaled(rect.size(), Qt::KeepAspectRatio);
                const QRectF target(rect.center() - QPointF(fitted.width(), fitted.height()) / 2,
                                    fitted);
                items.push_back(ImageItem{target, view.picture});
            }
            break;
        }
        if (tv.frameSides && tv.frameWidth > 0)
            items.push_back(FrameItem{rect, tv.frameSides, tv.frameWidth, tv.frameColour});
    }
}

} // namespace

std::vector<PreparedPage> layOut(const Template &tpl, Report &report,
                                 const std::vector<ReportDataset *> &datasets)
{
    // One layouter serves the whole template, so the pages of every template page follow one
    // another in a single list.
    Layouter layouter(report, datasets);
    for (const TemplatePage &page : tpl.pages)
        layouter.layPage(page);
    return std::move(layouter.pages);
}

} // namespace platform::report_detail
