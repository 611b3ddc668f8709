/*
 * Builds the main window and handles its life cycle. The constructor makes the page control with
 * its two pages, then has the builders make the charts, pages, menus and report bindings, puts
 * "SUPERFICIALE" in front and runs FormCreate last. FormCreate makes the DXF reader together with
 * its disposer, which FormDestroy, called from the destructor, uses to release it. FormCloseQuery
 * asks whether to save the project named in the status bar and lets the window close only on No or
 * on a save that reached its file. The small shared builders give fields, combos, menu items and
 * group boxes the same fonts and spacing.
 */
#include "main/unit1.h"

#include "dxf/read_dxf.h"
#include "platform/colour.h"
#include "platform/guard.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

TForm1::TForm1(Windows &windows, QWidget *parent)
    : platform::Form(QStringLiteral("Form1"), QStringLiteral("VARNOK v.1.0"), parent),
      windows(windows)
{
    setHideOnClose(false);
    OnCloseQuery = [this](QObject *s, bool &canClose) { FormCloseQuery(s, canClose); };

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(4, 4, 4, 4);
    PageControl1 = new platform::PageControl(QStringLiteral("PageControl1"), central);
    TabSheet1 = new platform::TabSheet(QStringLiteral("TabSheet1"));
    TabSheet2 = new platform::TabSheet(QStringLiteral("TabSheet2"));
    PageControl1->addTab(TabSheet1, QStringLiteral("SU PALI"));
    PageControl1->addTab(TabSheet2, QStringLiteral("SUPERFICIALE"));
    layout->addWidget(PageControl1);
    setCentralWidget(central);

    buildCharts();
    buildPagePali();
    buildPageSuperf();
    buildMenus();
    bindReports();

    PageControl1->setCurrentWidget(TabSheet2);
    // Bound after the front page is chosen, so that choice never reaches PageControl1Change.
    PageControl1->OnChange = [this](QObject *s) { PageControl1Change(s); };
    TabSheet1->OnShow = [this](QObject *s) { TabSheet1Show(s); };
    TabSheet2->OnShow = [this](QObject *s) { TabSheet2Show(s); };
    bindContextPopup(TabSheet1, &TForm1::TabSheet1ContextPopup);
    bindContextPopup(TabSheet2, &TForm1::TabSheet2ContextPopup);
    // ProgressBar2 is dereferenced here, so buildPageSuperf must already have made it.
    bindContextPopup(ProgressBar2, &TForm1::ProgressBar2ContextPopup);
    // The menu of the page in front from the start, also before the window shows.
    TabSheet2Show(TabSheet2);

    resize(1366, 768);
    // FormCreate touches the progress bars and menu items made by the builders, so it must run
    // after them.
    platform::guarded([this] { FormCreate(this); });
}

TForm1::~TForm1()
{
    FormDestroy(this);
}

// A right click calls `handler` with the widget as sender and the click position; the handled flag
// is local and is discarded after the call.
void TForm1::bindContextPopup(QWidget *widget,
                              void (TForm1::*handler)(QObject *, const QPoint &, bool &))
{
    widget->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(widget, &QWidget::customContextMenuRequested, this, [this, widget, handler](QPoint pos) {
        bool handled = false;
        platform::guarded([&] { (this->*handler)(widget, pos, handled); });
    });
}

QFont TForm1::fixedFont()
{
    // The TypeWriter hint makes Qt fall back to a monospace face when Courier New is missing; the
    // pixel size keeps the same height on any screen resolution.
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter);
    font.setPixelSize(13);
    return font;
}

namespace {
void compact(QLayout *layout)
{
    layout->setContentsMargins(8, 6, 8, 6);
    // A form layout gets only its vertical spacing, so the gap between labels and fields keeps its
    // default.
    if (auto *form = qobject_cast<QFormLayout *>(layout))
        form->setVerticalSpacing(4);
    else
        layout->setSpacing(4);
}
} // namespace

QGroupBox *TForm1::newBox(const QString &title, QLayout *content)
{
    auto *box = new QGroupBox(title);
    // The margins are set before the box takes the layout.
    compact(content);
    box->setLayout(content);
    return box;
}

QWidget *TForm1::inputColumns(std::initializer_list<QWidget *> left,
                              std::initializer_list<QWidget *> right,
                              std::initializer_list<QWidget *> below)
{
    auto *inputs = new QWidget;
    auto *page = new QVBoxLayout(inputs);
    page->setContentsMargins(2, 2, 2, 2);
    auto *columns = new QHBoxLayout;
    columns->setContentsMargins(0, 0, 0, 0);
    for (const auto &groups : {left, right}) {
        auto *column = new QVBoxLayout;
        column->setSpacing(6);
        for (QWidget *group : groups)
            column->addWidget(group);
        // The stretch packs each column's groups at the top.
        column->addStretch(1);
        columns->addLayout(column);
    }
    page->addLayout(columns);
    for (QWidget *group : below)
        page->addWidget(group);
    page->addStretch(1);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(inputs);
    // With a 600 px wide input area and a 17 px scroll bar, the minimum is 617 px, so no
    // horizontal bar appears while the vertical one shows.
    scroll->setMinimumWidth(inputs->sizeHint().width() + scroll->verticalScrollBar()->sizeHint().width());
    return scroll;
}

platform::Edit *TForm1::newEdit(const char *name, const QString &text, bool courier)
{
    auto *edit = new platform::Edit(QString::fromLatin1(name), text);
    edit->setAlignment(Qt::AlignCenter);
    if (courier)
        edit->setFont(fixedFont());
    return edit;
}

platform::ComboBox *TForm1::newCombo(const char *name, const QStringList &items,
                                     const QString &text)
{
    auto *combo = new platform::ComboBox(QString::fromLatin1(name), items, text);
    combo->setFont(fixedFont());
    return combo;
}

platform::MenuItem *TForm1::newItem(const char *name, const QString &caption)
{
    return new platform::MenuItem(QString::fromLatin1(name), caption, this);
}

QAction *TForm1::newSeparator(const char *name)
{
    // Parented to the window, so it is deleted with it.
    auto *separator = new QAction(this);
    separator->setObjectName(QString::fromLatin1(name));
    separator->setSeparator(true);
    return separator;
}

void TForm1::FormCreate(QObject *)
{
    lettore_dxf = new TReadDXF;
    lettore_dxf_disposer = [](TReadDXF *lettore) { delete lettore; };
    ProgressBar1->hide();
    ProgressBar2->hide();
    // MenuItem20 starts checked unless MenuItem21 already is.
    if (!MenuItem21->checkMark())
        MenuItem20->setCheckMark(true);
    TabSheet1->setColour(0xC0DCC0);
    TabSheet2->setColour(0xFAEBD7);
}

void TForm1::FormCloseQuery(QObject *, bool &canClose)
{
    const QString question =
        QStringLiteral("Salvare le modifiche apportate a  ") + StatusBar1->panelText(0) + QStringLiteral("?");
    const platform::ModalResult answer =
        platform::ui().messageDialog(QStringLiteral("VARNOK"), question, platform::MsgIcon::Warning,
                                     platform::MsgButtons::yesNoCancel());
    switch (answer) {
    case platform::ModalResult::Yes: {
        // Close only when the project really reached its file: a cancelled or
        // failed save must not lose the work.
        bool saved = false;
        // Only the page in front is saved; with neither page showing, `saved` stays false and the
        // window stays open.
        if (PageControl1->isShowing(TabSheet1))
            saved = savePileCapProject();
        if (PageControl1->isShowing(TabSheet2))
            saved = saveShallowProject();
        canClose = saved;
        break;
    }
    case platform::ModalResult::No:
        canClose = true;
        break;
    // Cancel, or any other answer, keeps the window open.
    default:
        canClose = false;
        break;
    }
}

void TForm1::FormDestroy(QObject *)
{
    if (lettore_dxf) {
        if (lettore_dxf_disposer)
            lettore_dxf_disposer(lettore_dxf);
        // Cleared so a second call does nothing; without a disposer the reader is dropped without
        // being deleted.
        lettore_dxf = nullptr;
    }
}




