// The modal preview of the prepared pages: navigation, zoom, print, save as PDF.
#include "platform/guard.h"
#include "platform/report_p.h"
#include "platform/ui.h"

#include <QComboBox>
#include <QDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

namespace platform {

namespace {

// Grey space around the page on the screen, in screen pixels.
constexpr int kPageGap = 16;

// One page on grey, at the preview's zoom.
class PageView : public QWidget {
public:
    // paintEvent fills the whole rectangle grey first, so Qt need not erase the background.
    explicit PageView(const Report &report, QWidget *parent) : QWidget(parent), m_report(report)
    {
        setObjectName(QStringLiteral("pageView"));
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    int page() const { return m_page; }
    double zoom() const { return m_zoom; }
    // The widget's fixed size is the page at `zoom`, rounded up, plus the grey gap on every side;
    // for example a 794 x 1123 page at 0.5 gives 397 x 562, so 429 x 594. The scroll area scrolls
    // over this size.
    void display(int page, double zoom)
    {
        m_page = page;
        m_zoom = zoom;
        const QSizeF size = m_report.pageSize(page) * zoom;
        setFixedSize(int(std::ceil(size.width())) + 2 * kPageGap,
                     int(std::ceil(size.height())) + 2 * kPageGap);
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(128, 128, 128));
        // A page of -1, which refresh passes when there are no pages, leaves only the grey.
        if (m_page < 0 || m_page >= m_report.pageCount())
            return;
        const QSizeF size = m_report.pageSize(m_page);
        const QRectF paper(kPageGap, kPageGap, size.width() * m_zoom, size.height() * m_zoom);
        // The shadow is filled first and is offset by 3 pixels, so the white paper covers it
        // except along the right and bottom edges.
        painter.fillRect(paper.translated(3, 3), QColor(64, 64, 64));
        painter.fillRect(paper, Qt::white);
        painter.translate(paper.topLeft());
        painter.scale(m_zoom, m_zoom);
        // The clip is in page pixels, after the scaling, so an item that reaches past the page is
        // not drawn on the grey.
        painter.setClipRect(QRectF(QPointF(0, 0), size));
        m_report.paintPage(painter, m_page);
    }

private:
    const Report &m_report;
    int m_page = -1;
    double m_zoom = 1;
};

// Tells the preview when its width changes, for "fit width".
class PageScroll : public QScrollArea {
public:
    using QScrollArea::QScrollArea;
    // Called after the scroll area has handled the resize, so the viewport's new width is already
    // in place when the zoom is worked out again.
    std::function<void()> onResize;

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QScrollArea::resizeEvent(event);
        if (onResize)
            onResize();
    }
};

// Owns the dialog; every widget below is its child, so all of them are deleted with it. Every
// navigation, zoom change and resize ends in refresh, which redraws the label, the buttons and the
// page view from m_page.
class Preview {
public:
    Preview(Report &report, QWidget *parent);
    void exec();

private:
    Report &m_report;
    QDialog m_dialog;
    PageScroll *m_scroll = nullptr;
    PageView *m_view = nullptr;
    QLabel *m_pageLabel = nullptr;
    QComboBox *m_zoomBox = nullptr;
    QToolButton *m_first = nullptr, *m_previous = nullptr, *m_next = nullptr, *m_last = nullptr;
    QPushButton *m_print = nullptr, *m_savePdf = nullptr;
    // Index of the shown page from 0; goTo keeps it between 0 and the page count minus 1.
    int m_page = 0;

    QPushButton *button(const QString &text, const QString &objectName);
    QToolButton *arrow(const QString &text, const QString &objectName, const QString &tip);
    double chosenZoom() const;
    void goTo(int page);
    void refresh();
    void print();
    void savePdf();
};

QPushButton *Preview::button(const QString &text, const QString &objectName)
{
    auto *b = new QPushButton(text, &m_dialog);
    b->setObjectName(objectName);
    // Off so that none of these buttons becomes the dialog's default, which Enter would press.
    b->setAutoDefault(false);
    return b;
}

QToolButton *Preview::arrow(const QString &text, const QString &objectName, const QString &tip)
{
    auto *b = new QToolButton(&m_dialog);
    b->setText(text);
    b->setObjectName(objectName);
    b->setToolTip(tip);
    b->setMinimumWidth(32);
    return b;
}

Preview::Preview(Report &report, QWidget *parent) : m_report(report), m_dialog(parent)
{
    m_dialog.setObjectName(QStringLiteral("reportPreview"));
    m_dialog.setWindowTitle(report.name().isEmpty() ? QStringLiteral("Anteprima della relazione")
                                                    : report.name());
    m_dialog.setModal(true);

    m_first = arrow(QStringLiteral("|<"), QStringLiteral("firstPageButton"),
                     QStringLiteral("Prima pagina"));
    m_previous = arrow(QStringLiteral("<"), QStringLiteral("previousPageButton"),
                        QStringLiteral("Pagina precedente"));
    m_pageLabel = new QLabel(&m_dialog);
    m_pageLabel->setObjectName(QStringLiteral("pageLabel"));
    m_pageLabel->setAlignment(Qt::AlignCenter);
    // Wide enough for four-digit page numbers, so the arrows do not shift as the label changes.
    m_pageLabel->setMinimumWidth(m_pageLabel->fontMetrics().horizontalAdvance(
        QStringLiteral("Pagina 8888 di 8888")));
    m_next = arrow(QStringLiteral(">"), QStringLiteral("nextPageButton"),
                    QStringLiteral("Pagina successiva"));
    m_last = arrow(QStringLiteral(">|"), QStringLiteral("lastPageButton"),
                    QStringLiteral("Ultima pagina"));

    auto *zoomLabel = new QLabel(QStringLiteral("Zoom:"), &m_dialog);
    m_zoomBox = new QComboBox(&m_dialog);
    m_zoomBox->setObjectName(QStringLiteral("zoomBox"));
    // Data 0 marks "fit width", which chosenZoom and the resize handler test for; every other
    // entry holds its factor, for example 150% holds 1.5.
    m_zoomBox->addItem(QStringLiteral("Adatta alla larghezza"), 0.0);
    for (int percent : {50, 75, 100, 150, 200, 300, 400})
        m_zoomBox->addItem(QStringLiteral("%1%").arg(percent), percent / 100.0);
    zoomLabel->setBuddy(m_zoomBox);

    m_print = button(QStringLiteral("Stampa..."), QStringLiteral("printButton"));
    m_savePdf = button(QStringLiteral("Salva PDF..."), QStringLiteral("savePdfButton"));
    QPushButton *close = button(QStringLiteral("Chiudi"), QStringLiteral("closeButton"));

    auto *bar = new QHBoxLayout;
    bar->addWidget(m_first);
    bar->addWidget(m_previous);
    bar->addWidget(m_pageLabel);
    bar->addWidget(m_next);
    bar->addWidget(m_last);
    bar->addSpacing(16);
    bar->addWidget(zoomLabel);
    bar->addWidget(m_zoomBox);
    bar->addStretch(1);
    bar->addWidget(m_print);
    bar->addWidget(m_savePdf);
    bar->addWidget(close);

    m_scroll = new PageScroll(&m_dialog);
    m_scroll->setObjectName(QStringLiteral("pageScroll"));
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setBackgroundRole(QPalette::Dark);
    // Always there, so that fitting the width never brings it and takes it away in turn.
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_view = new PageView(report, m_scroll);
    m_scroll->setWidget(m_view);
    // Only "fit width" depends on the viewport's width; a fixed zoom is left as it is when the
    // window is resized.
    m_scroll->onResize = [this] {
        if (m_zoomBox->currentData().toDouble() == 0)
            refresh();
    };

    auto *layout = new QVBoxLayout(&m_dialog);
    layout->addLayout(bar);
    layout->addWidget(m_scroll, 1);

    QObject::connect(m_first, &QToolButton::clicked, &m_dialog, [this] { goTo(0); });
    QObject::connect(m_previous, &QToolButton::clicked, &m_dialog, [this] { goTo(m_page - 1); });
    QObject::connect(m_next, &QToolButton::clicked, &m_dialog, [this] { goTo(m_page + 1); });
    QObject::connect(m_last, &QToolButton::clicked, &m_dialog,
                     [this] { goTo(m_report.pageCount() - 1); });
    QObject::connect(m_zoomBox, &QComboBox::currentIndexChanged, &m_dialog, [this] { refresh(); });
    QObject::connect(m_print, &QPushButton::clicked, &m_dialog, [this] { print(); });
    QObject::connect(m_savePdf, &QPushButton::clicked, &m_dialog, [this] { savePdf(); });
    QObject::connect(close, &QPushButton::clicked, &m_dialog, &QDialog::accept);

    // Each shortcut is a child of the dialog and only acts while the dialog is active.
    const auto shortcut = [this](const QKeySequence &key, std::function<void()> action) {
        auto *s = new QShortcut(key, &m_dialog);
        QObject::connect(s, &QShortcut::activated, &m_dialog, std::move(action));
    };
    shortcut(QKeySequence(Qt::Key_PageDown), [this] { goTo(m_page + 1); });
    shortcut(QKeySequence(Qt::Key_PageUp), [this] { goTo(m_page - 1); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Home), [this] { goTo(0); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_End), [this] { goTo(m_report.pageCount() - 1); });

    // A window as tall as most of the screen, wide enough for a page at 100%.
    QSize size(900, 1000);
    // Bounded to nine tenths of the available screen: for example 1920 x 1040 available gives at
    // most 1728 x 936, so the window is 900 x 936.
    if (const QScreen *screen = parent ? parent->screen() : m_dialog.screen()) {
        const QSize available = screen->availableSize();
        size = size.boundedTo(QSize(available.width() * 9 / 10, available.height() * 9 / 10));
    }
    m_dialog.resize(size);
    // Run once before exec, so the label, buttons and view show page 1 when the dialog opens.
    refresh();
}

// With "fit width", the page fills the viewport less the two gaps: a viewport 858 wide and a page
// 794 wide give (858 - 32) / 794 = 1.04. The result is kept between 0.1 and 4, and an empty page
// size gives 1.
double Preview::chosenZoom() const
{
    const double zoom = m_zoomBox->currentData().toDouble();
    if (zoom > 0)
        return zoom;
    const QSizeF page = m_report.pageSize(m_page);
    if (page.isEmpty())
        return 1;
    const int width = m_scroll->viewport()->width() - 2 * kPageGap;
    return std::clamp(width / page.width(), 0.1, 4.0);
}

void Preview::goTo(int page)
{
    const int count = m_report.pageCount();
    if (count == 0)
        return;
    page = std::clamp(page, 0, count - 1);
    // The view's page is tested too, so a view that does not yet show m_page is still refreshed.
    if (page == m_page && m_view->page() == page)
        return;
    m_page = page;
    refresh();
    // A newly shown page always starts scrolled to its top.
    m_scroll->verticalScrollBar()->setValue(0);
}

void Preview::refresh()
{
    const int count = m_report.pageCount();
    const bool any = count > 0;
    m_pageLabel->setText(any ? QStringLiteral("Pagina %1 di %2").arg(m_page + 1).arg(count)
                             : QStringLiteral("Nessuna pagina"));
    m_first->setEnabled(any && m_page > 0);
    m_previous->setEnabled(any && m_page > 0);
    m_next->setEnabled(any && m_page < count - 1);
    m_last->setEnabled(any && m_page < count - 1);
    m_print->setEnabled(any);
    m_savePdf->setEnabled(any);
    m_zoomBox->setEnabled(any);
    // Pages of any size work, since chosenZoom uses the size of m_page itself.
    if (any)
        m_view->display(m_page, chosenZoom());
    else
        m_view->display(-1, 1);
}

void Preview::print()
{
    // The paper is taken from the first page only: shorter side first, plus orientation, as in
    // exportPdf.
    QPrinter printer(QPrinter::HighResolution);
    // With full page on, the viewport used by printPreparedReport covers the whole paper and not
    // just the printable margins.
    printer.setFullPage(true);
    const QSizeF mm = m_report.pageSizeMm(0);
    const bool landscape = mm.width() > mm.height();
    printer.setPageSize(QPageSize(landscape ? mm.transposed() : mm, QPageSize::Millimeter));
    printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    // The range starts as every page; setMinMax below keeps whatever the user types within 1 to
    // the page count, and printPreparedReport clamps the range again.
    printer.setFromTo(1, m_report.pageCount());
    printer.setDocName(m_report.name());
    QPrintDialog dialog(&printer, &m_dialog);
    dialog.setWindowTitle(QStringLiteral("Stampa"));
    dialog.setMinMax(1, m_report.pageCount());
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (!m_report.printPreparedReport(printer))
        ui().showError(m_report.errorString());
}

void Preview::savePdf()
{
    const QString offered =
        (m_report.name().isEmpty() ? QStringLiteral("relazione") : m_report.name()) +
        QStringLiteral(".pdf");
    const std::optional<QString> chosen = ui().saveFileName(QStringLiteral("PDF (*.pdf)|*.pdf"), offered);
    // No value or an empty name means the user cancelled.
    if (!chosen || chosen->isEmpty())
        return;
    QString fileName = *chosen;
    // ".pdf" is added only when the name has no suffix at all; a name such as "a.b" is kept as it
    // is.
    if (QFileInfo(fileName).suffix().isEmpty())
        fileName += QStringLiteral(".pdf");
    // Only a Yes answer overwrites; any other answer cancels the save.
    if (QFileInfo::exists(fileName) &&
        ui().messageDialog(QStringLiteral("Salva PDF"),
                           QStringLiteral("Il file esiste già. Vuoi sovrascriverlo?"),
                           MsgIcon::Confirmation, MsgButtons::yesNo()) != ModalResult::Yes)
        return;
    if (!m_report.exportPdf(fileName))
        ui().showError(m_report.errorString());
}

void Preview::exec()
{
    // Handlers started from the preview's own loop are outermost ones.
    GuardSuspend suspend;
    m_dialog.exec();
}

} // namespace

// The preview is built on the stack and exec blocks until the dialog is closed.
void Report::showPreparedReport(QWidget *parent)
{
    Preview preview(*this, parent);
    preview.exec();
}

} // namespace platform
