// The main menu, the load tables' pop-up menu and the designed charts.
#include "main/unit1.h"

#include "platform/colour.h"

#include <QMenuBar>

namespace {
// Colours are given as BGR values and turned into a QColor by platform::fromBgr; the style is
// solid unless one is passed.
QPen pen(unsigned bgr, int width, Qt::PenStyle style = Qt::SolidLine)
{
    return QPen(platform::fromBgr(bgr), width, style);
}

// Point labels are shown 5 pixels from their point, with no background and no frame. With
// boldLabels they are also bold at 15 pixels, as for series 5 and 6; series 11 keeps the default
// font.
void showMarks(platform::ChartSeries *series, bool boldLabels)
{
    series->marks.visible = true;
    series->marks.distance = 5;
    series->marks.transparent = true;
    series->marks.frame = false;
    if (boldLabels) {
        series->marks.font.setBold(true);
        series->marks.font.setPixelSize(15);
    }
}

// A submenu title is an item of its own whose menu opens on a click.
QMenu *submenu(QWidget *window, platform::MenuItem *item)
{
    // The menu is parented to the window, so the window owns and deletes it.
    auto *menu = new QMenu(item->text(), window);
    menu->setObjectName(item->objectName() + QStringLiteral("_menu"));
    item->setMenu(menu);
    // Opening the submenu clicks the item, so the OnClick set in bindMenuEvents runs each time the
    // submenu is about to show, not only on a direct click.
    QObject::connect(menu, &QMenu::aboutToShow, item, [item] { item->click(); });
    return menu;
}
} // namespace

// The three charts and every series are kept in members, so the other handlers can clear and
// refill them by name. For example, CB_press_sleEditingDone empties series 10, 11 and the bubble
// series when the SLE pressure box is unchecked.
void TForm1::buildCharts()
{
    Chart1 = new platform::Chart(QStringLiteral("Chart1"));
    // Chart1 gets a grid on both axes in the scroll-bar colour; Chart2 below uses silver.
    for (platform::ChartAxis *axis : {&Chart1->leftAxis, &Chart1->bottomAxis}) {
        axis->grid = true;
        axis->gridColour = platform::fromBgr(platform::bgr::scrollBar);
    }
    Chart1->proportional = true;
    Chart1->background = Qt::white;
    Chart1->frame = false;

    Chart2 = new platform::Chart(QStringLiteral("Chart2"));
    // A 15-pixel margin on all four sides of Chart2.
    Chart2->marginLeft = Chart2->marginTop = Chart2->marginRight = Chart2->marginBottom = 15;
    for (platform::ChartAxis *axis : {&Chart2->leftAxis, &Chart2->bottomAxis}) {
        axis->grid = true;
        axis->gridColour = platform::fromBgr(platform::bgr::silver);
    }
    Chart2->proportional = true;
    Chart2->background = Qt::white;
    Chart2->frame = false;
    // Each line series is named like the member that holds it, so the object name and the member
    // always match.
    const auto line = [this](const char *name) {
        return Chart2->addLineSeries(QString::fromLatin1(name));
    };
    using platform::bgr::black;
    Chart2LineSeries1 = line("Chart2LineSeries1");
    Chart2LineSeries1->pen = pen(black, 2, Qt::DashLine);
    Chart2LineSeries2 = line("Chart2LineSeries2");
    Chart2LineSeries2->pen = pen(black, 2);
    Chart2LineSeries3 = line("Chart2LineSeries3");
    Chart2LineSeries3->pen = pen(platform::bgr::red, 1, Qt::DashDotLine);
    Chart2LineSeries4 = line("Chart2LineSeries4");
    Chart2LineSeries4->pen = pen(platform::bgr::red, 1, Qt::DashDotLine);
    Chart2LineSeries5 = line("Chart2LineSeries5");
    showMarks(Chart2LineSeries5, true);
    Chart2LineSeries6 = line("Chart2LineSeries6");
    showMarks(Chart2LineSeries6, true);
    Chart2LineSeries7 = line("Chart2LineSeries7");
    Chart2LineSeries7->pen = pen(black, 2, Qt::DashLine);
    Chart2LineSeries8 = line("Chart2LineSeries8");
    Chart2LineSeries8->pen = pen(black, 2, Qt::DashLine);
    Chart2LineSeries9 = line("Chart2LineSeries9");
    Chart2LineSeries9->pen = pen(black, 2, Qt::DashLine);
    Chart2LineSeries10 = line("Chart2LineSeries10");
    // A wide aqua line, cleared together with series 11 and the bubble series.
    Chart2LineSeries10->pen = pen(platform::bgr::aqua, 8);
    Chart2LineSeries11 = line("Chart2LineSeries11");
    showMarks(Chart2LineSeries11, false);
    Chart2LineSeries12 = line("Chart2LineSeries12");
    Chart2LineSeries12->pen = pen(platform::bgr::blue, 1);
    // Series 12 and 13 draw in steps instead of straight segments between points.
    Chart2LineSeries12->stepped = true;
    Chart2LineSeries13 = line("Chart2LineSeries13");
    Chart2LineSeries13->pen = pen(platform::bgr::blue, 1);
    Chart2LineSeries13->stepped = true;
    // The bubble series is the only non-line series of Chart2.
    Chart2BubbleSeries1 = Chart2->addBubbleSeries(QStringLiteral("Chart2BubbleSeries1"));
    Chart2BubbleSeries1->pen = pen(platform::bgr::yellow, 2);

    Chart3 = new platform::Chart(QStringLiteral("Chart3"));
    // Chart3 plots vEd/vRd against a/d. Its two series, for eccentricity in X and in Y, are the
    // only titled ones, so only they fill the legend.
    Chart3->leftAxis.title = QStringLiteral("vEd/vRd");
    Chart3->leftAxis.titleRotated = true;
    Chart3->bottomAxis.title = QStringLiteral("a/d");
    Chart3->legendVisible = true;
    Chart3->legendAlign = platform::Chart::LegendAlign::BottomCentre;
    Chart3->legendFrame = false;
    Chart3->background = Qt::white;
    Chart3LineSeries1 = Chart3->addLineSeries(QStringLiteral("Chart3LineSeries1"));
    Chart3LineSeries1->title = QStringLiteral("eccentricità in X");
    Chart3LineSeries1->pen = pen(platform::bgr::blue, 2);
    Chart3LineSeries2 = Chart3->addLineSeries(QStringLiteral("Chart3LineSeries2"));
    Chart3LineSeries2->title = QStringLiteral("eccentricità in Y");
    Chart3LineSeries2->pen = pen(platform::bgr::green, 2);
    // Chart3 starts hidden.
    Chart3->hide();
}

// The order of the calls matters. Each build step creates the items it later adds, and
// bindMenuEvents dereferences every bound item, so it must run after all menus, including the
// pop-up, exist.
void TForm1::buildMenus()
{
    buildFileMenu();
    buildOptionsMenu();
    buildDataMenu();
    // MenuItem9 has no submenu: it sits on the menu bar as a plain command between "Dati" and
    // "Inserisci".
    MenuItem9 = newItem("MenuItem9", "Punzonamento plinto su pali");
    buildInsertMenu();
    menuBar()->addActions({MenuItem1, MenuItem4, MenuItem7, MenuItem9, MenuItem23});

    // These five items start without a check mark: the two report toggles and the three choices of
    // the moment axis.
    for (platform::MenuItem *item : {MenuItem6, MenuItem14, MenuItem20, MenuItem21, MenuItem32})
        item->setCheckMark(false);

    buildPopupMenu1();
    bindMenuEvents();
}

void TForm1::buildFileMenu()
{
    MenuItem1 = newItem("MenuItem1", "File");
    QMenu *file = submenu(this, MenuItem1);
    MenuItem2 = newItem("MenuItem2", "Open");
    MenuItem3 = newItem("MenuItem3", "Save as");
    // Separators are created as items too, so they can be placed with addActions like any other
    // entry.
    Separator1 = newSeparator("Separator1");
    MenuItem6 = newItem("MenuItem6", "Show report plinto su pali");
    MenuItem11 = newItem("MenuItem11", "Open_superf");
    MenuItem13 = newItem("MenuItem13", "Save_superf");
    Separator3 = newSeparator("Separator3");
    MenuItem14 = newItem("MenuItem14", "Show report plinto superficiale");
    file->addActions({MenuItem2, MenuItem3, Separator1, MenuItem6, MenuItem11, MenuItem13,
                      Separator3, MenuItem14});
}

void TForm1::buildOptionsMenu()
{
    MenuItem4 = newItem("MenuItem4", "Opzioni");
    QMenu *options = submenu(this, MenuItem4);
    Separator2 = newSeparator("Separator2");
    // MenuItem5 is created inside buildSteelMenu, so that call must come before it is added to the
    // options menu.
    buildSteelMenu();
    MenuItem17 = newItem("MenuItem17", "Convenzione Azioni");
    MenuItem26 = newItem("MenuItem26", "Computo armatura");
    MenuItem28 = newItem("MenuItem28", "Relazione ");
    MenuItem31 = newItem("MenuItem31", "Verifica a taglio");
    // Separator2 opens the "Opzioni" menu, above "Armatura".
    options->addActions({Separator2, MenuItem5, MenuItem17, MenuItem26, MenuItem28, MenuItem31});
}

// "Armatura" with its submenu of the moment axis.
void TForm1::buildSteelMenu()
{
    MenuItem5 = newItem("MenuItem5", "Armatura");
    QMenu *steel = submenu(this, MenuItem5);
    MenuItem10 = newItem("MenuItem10", "Armatura diffusa plinto su pali");
    MenuItem19 = newItem("MenuItem19", "Asse calcolo momenti ");
    // A nested submenu: "Asse calcolo momenti" opens from inside "Armatura" and holds the three
    // axis choices.
    QMenu *axis = submenu(this, MenuItem19);
    MenuItem20 = newItem("MenuItem20", "Filo pilastro ");
    MenuItem21 = newItem("MenuItem21", "Mezzeria suola");
    MenuItem32 = newItem("MenuItem32", "Custom");
    axis->addActions({MenuItem20, MenuItem21, MenuItem32});
    steel->addActions({MenuItem10, MenuItem19});
}

void TForm1::buildDataMenu()
{
    MenuItem7 = newItem("MenuItem7", "Dati");
    QMenu *data = submenu(this, MenuItem7);
    MenuItem8 = newItem("MenuItem8", "Pilastro");
    MenuItem12 = newItem("MenuItem12", "Suola");
    MenuItem18 = newItem("MenuItem18", "Aggiungi pilastro");
    data->addActions({MenuItem8, MenuItem12, MenuItem18});
}

void TForm1::buildInsertMenu()
{
    MenuItem23 = newItem("MenuItem23", "Inserisci");
    QMenu *insert = submenu(this, MenuItem23);
    MenuItem24 = newItem("MenuItem24", "Dimensione suola ");
    MenuItem30 = newItem("MenuItem30", "Carichi concentrati");
    insert->addActions({MenuItem24, MenuItem30});
}

// The pop-up menu of both load tables.
void TForm1::buildPopupMenu1()
{
    // One pop-up menu serves both load tables; showPopupMenu opens it over the grid that asked for
    // it.
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    MenuItem15 = newItem("MenuItem15", "Seleziona tutto");
    MenuItem16 = newItem("MenuItem16", "Deseleziona tutto");
    Separator4 = newSeparator("Separator4");
    MenuItem25 = newItem("MenuItem25", "Iserisci dati suola (tutto)");
    MenuItem22 = newItem("MenuItem22", "Inserisci dati suola (selezione)");
    MenuItem29 = newItem("MenuItem29", "Inserisci carichi concentrati (selezione)");
    Separator5 = newSeparator("Separator5");
    MenuItem27 = newItem("MenuItem27", "Elimina righe selezionate");
    PopupMenu1->addActions({MenuItem15, MenuItem16, Separator4, MenuItem25, MenuItem22,
                            MenuItem29, Separator5, MenuItem27});
}

void TForm1::bindMenuEvents()
{
    // Wraps a member handler into the item's OnClick. It captures this, so the items must not
    // outlive the window.
    const auto bind = [this](platform::MenuItem *item, void (TForm1::*handler)(QObject *)) {
        item->OnClick = [this, handler](QObject *s) { (this->*handler)(s); };
    };

    bind(MenuItem1, &TForm1::MenuItem1Click);
    bind(MenuItem2, &TForm1::MenuItem2Click);
    bind(MenuItem3, &TForm1::MenuItem3Click);
    bind(MenuItem5, &TForm1::MenuItem5Click);
    bind(MenuItem6, &TForm1::MenuItem6Click);
    bind(MenuItem7, &TForm1::MenuItem7Click);
    bind(MenuItem8, &TForm1::MenuItem8Click);
    bind(MenuItem9, &TForm1::MenuItem9Click);
    bind(MenuItem10, &TForm1::MenuItem10Click);
    bind(MenuItem11, &TForm1::MenuItem11Click);
    bind(MenuItem12, &TForm1::MenuItem12Click);
    bind(MenuItem13, &TForm1::MenuItem13Click);
    bind(MenuItem14, &TForm1::MenuItem14Click);
    bind(MenuItem15, &TForm1::MenuItem15Click);
    bind(MenuItem16, &TForm1::MenuItem16Click);
    bind(MenuItem17, &TForm1::MenuItem17Click);
    bind(MenuItem18, &TForm1::MenuItem18Click);
    // MenuItem19 and MenuItem23 get no handler here, although their submenus click them when
    // opening.
    bind(MenuItem20, &TForm1::MenuItem20Click);
    bind(MenuItem21, &TForm1::MenuItem21Click);
    bind(MenuItem22, &TForm1::MenuItem22Click);
    bind(MenuItem24, &TForm1::MenuItem24Click);
    bind(MenuItem25, &TForm1::MenuItem25Click);
    bind(MenuItem26, &TForm1::MenuItem26Click);
    bind(MenuItem27, &TForm1::MenuItem27Click);
    bind(MenuItem28, &TForm1::MenuItem28Click);
    bind(MenuItem29, &TForm1::MenuItem29Click);
    bind(MenuItem30, &TForm1::MenuItem30Click);
    bind(MenuItem31, &TForm1::MenuItem31Click);
    bind(MenuItem32, &TForm1::MenuItem32Click);
}

// Every grid event is forwarded to the matching member-function pointer in h. h is captured by
// value, so the struct passed in can be a temporary.
void TForm1::bindLoadTable(platform::StringGrid *g, const LoadTableHandlers &h)
{
    g->OnColRowInserted = [this, h](QObject *s, bool isCol, int from, int to) {
        (this->*h.colRowInserted)(s, isCol, from, to);
    };
    g->OnCompareCells = [this, h](QObject *s, int ac, int ar, int bc, int br, int &result) {
        (this->*h.compareCells)(s, ac, ar, bc, br, result);
    };
    g->OnKeyDown = [this, h](QObject *s, int &key, Qt::KeyboardModifiers shift) {
        (this->*h.keyDown)(s, key, shift);
    };
    g->OnMouseMove = [this, h](QObject *s, Qt::KeyboardModifiers shift, int x, int y) {
        (this->*h.mouseMove)(s, shift, x, y);
    };
    g->OnPrepareCanvas = [this, h](QObject *s, int c, int r, platform::CellStyle &st) {
        (this->*h.prepareCanvas)(s, c, r, st);
    };
    g->OnSelectEditor = [this, h](QObject *s, int c, int r, QWidget *&editor) {
        (this->*h.selectEditor)(s, c, r, editor);
    };
    // OnSelection is the event that records the selected range used by the runs and the pop-up
    // commands.
    g->OnSelection = [this, h](QObject *s, int c, int r) { (this->*h.selection)(s, c, r); };
    // With the custom policy the grid emits customContextMenuRequested instead of showing a
    // default menu, so a right click opens PopupMenu1.
    g->setContextMenuPolicy(Qt::CustomContextMenu);
    // The grid pointer is captured so the menu is placed over the grid that was clicked.
    connect(g, &QWidget::customContextMenuRequested, this,
            [this, g](const QPoint &pos) { showPopupMenu(g, pos); });
}

void TForm1::showPopupMenu(platform::StringGrid *grid, const QPoint &pos)
{
    // The position arrives in the coordinates of the grid's viewport, while popup needs screen
    // coordinates; mapToGlobal converts one into the other.
    PopupMenu1->popup(grid->viewport()->mapToGlobal(pos));
}
