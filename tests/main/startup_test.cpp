// The windows as the engineer finds them right after the program starts:
// every caption, default text, check state, list, hint, hidden or disabled
// control, grid shape, chart series and menu entry, compared with the table
// in defaults_table.h. The windows are found by the names of their controls.
#include "main/defaults_table.h"
#include "main/program.h"
#include "main/unit1.h"
#include "main/unit10.h"
#include "main/unit11.h"
#include "main/unit12.h"
#include "main/unit13.h"
#include "main/unit2.h"
#include "main/unit3.h"
#include "main/unit4.h"
#include "main/unit5.h"
#include "main/unit6.h"
#include "main/unit7.h"
#include "main/unit8.h"
#include "main/unit9.h"
#include "platform/chart.h"
#include "platform/colour.h"
#include "platform/controls.h"
#include "platform/core/errors.h"
#include "platform/stringgrid.h"
#include "support/print_qstring.h"
#include "support/scripted_ui.h"

#include <QGroupBox>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <gtest/gtest.h>
#include <ostream>
#include <utility>

using namespace defaults;

namespace {

// The defaults table keeps its texts as UTF-8 C strings, which can hold characters such as °, φ or
// γ, so every comparison with a widget's text converts them here as UTF-8.
QString u8(const char *s) { return QString::fromUtf8(s); }

// What a caption shows on screen: a single '&' marks a mnemonic and is not
// drawn, "&&" draws one '&'.
QString shown(const QString &caption)
{
    // Scans left to right: an ordinary character is copied, a single '&' is dropped, and "&&"
    // copies the second '&' and steps past it. For example "&Salva" gives "Salva", "A&&B" gives
    // "A&B", and a lone '&' at the end is dropped.
    QString out;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] != u'&')
            out += caption[i];
        else if (i + 1 < caption.size() && caption[i + 1] == u'&')
            out += caption[++i];
    }
    return out;
}

// Forms are numbered from 1 as in their class names, so n runs from 1, the main window, to 13 and
// picks the array entry at n − 1; the looks and dialogs tables use the same numbers.
QWidget *form(Windows &w, int n)
{
    QWidget *const all[] = {w.Form1, w.Form2,  w.Form3,  w.Form4,  w.Form5,  w.Form6, w.Form7,
                            w.Form8, w.Form9, w.Form10, w.Form11, w.Form12, w.Form13};
    return all[n - 1];
}

// The one control of that name living in `window`. The dialogs are children
// of the main window, so their controls are told apart by their window.
QWidget *control(QWidget *window, const char *name)
{
    // Only matches whose top-level window is `window` count, because a dialog is a child of the
    // main window and a control of the same name in it would otherwise also be found there.
    QList<QWidget *> hits;
    for (QWidget *c : window->findChildren<QWidget *>(u8(name)))
        if (c->window() == window)
            hits << c;
    // No match and several matches both record a failure but let the test go on; value(0) then
    // gives nullptr for none and the first match for several, and every caller skips a null
    // control.
    if (hits.size() != 1) {
        ADD_FAILURE() << "control " << name << " found " << hits.size() << " times";
    }
    return hits.value(0);
}

template <class T>
T *controlAs(QWidget *window, const char *name)
{
    // A missing control has already been reported by control(), so this returns nullptr without a
    // second failure.
    QWidget *c = control(window, name);
    if (!c)
        return nullptr;
    // A control of the wrong class is reported here and also gives nullptr, so the caller skips
    // its checks.
    T *t = qobject_cast<T *>(c);
    if (!t) {
        ADD_FAILURE() << name << " is a " << c->metaObject()->className() << ", not a "
                      << T::staticMetaObject.className();
    }
    return t;
}

void checkControl(QWidget *window, const Control &row)
{
    // Each row names one control, its kind, an optional text and hint, and a bitmask of the
    // Checked, Hidden and Disabled flags.
    SCOPED_TRACE(row.name);
    QWidget *c = control(window, row.name);
    if (!c)
        return;
    QString text;
    // Check boxes and radio buttons share this: the caption is read as drawn, without mnemonic
    // marks, and the check state must match the Checked flag.
    auto checkButton = [&](QAbstractButton *b) {
        text = shown(b->text());
        EXPECT_EQ(b->isChecked(), bool(row.flags & Checked));
    };
    const char *className = c->metaObject()->className();
    // Each kind reads its own text; a failed ASSERT_TRUE returns from this function, so a control
    // of the wrong class skips the rest of its row. Kind::Any reads no text and checks only hidden
    // state, enabled state and hint.
    switch (row.kind) {
    case Kind::Edit: {
        auto *e = qobject_cast<QLineEdit *>(c);
        ASSERT_TRUE(e) << "not an edit but a " << className;
        text = e->text();
        break;
    }
    case Kind::Label: {
        auto *l = qobject_cast<QLabel *>(c);
        ASSERT_TRUE(l) << "not a label but a " << className;
        text = l->text();
        break;
    }
    case Kind::CheckBox: {
        auto *b = qobject_cast<QCheckBox *>(c);
        ASSERT_TRUE(b) << "not a check box but a " << className;
        checkButton(b);
        break;
    }
    case Kind::Radio: {
        auto *b = qobject_cast<QRadioButton *>(c);
        ASSERT_TRUE(b) << "not a radio button but a " << className;
        checkButton(b);
        break;
    }
    case Kind::Button: {
        auto *b = qobject_cast<QPushButton *>(c);
        ASSERT_TRUE(b) << "not a button but a " << className;
        text = shown(b->text());
        break;
    }
    case Kind::Group: {
        auto *g = qobject_cast<QGroupBox *>(c);
        ASSERT_TRUE(g) << "not a group box but a " << className;
        text = shown(g->title());
        break;
    }
    case Kind::Any:
        break;
    }
    // A null text means the row does not fix the text; an empty string is still compared.
    if (row.text) {
        EXPECT_EQ(text, u8(row.text));
    }
    // isHidden is the control's own flag, not whether it is on screen, so the controls of the
    // hidden dialogs are still compared by their own state.
    EXPECT_EQ(c->isHidden(), bool(row.flags & Hidden));
    EXPECT_EQ(c->isEnabled(), !(row.flags & Disabled));
    if (row.hint) {
        EXPECT_EQ(c->toolTip(), u8(row.hint));
    }
}

void checkCombo(QWidget *window, const Combo &row)
{
    SCOPED_TRACE(row.name);
    auto *c = controlAs<QComboBox>(window, row.name);
    if (!c)
        return;
    // The items are compared as a list, so their order and count matter as well as their texts.
    QStringList items;
    for (int i = 0; i < c->count(); ++i)
        items << c->itemText(i);
    EXPECT_EQ(items, row.items);
    EXPECT_EQ(c->currentText(), u8(row.text));
    EXPECT_EQ(c->isHidden(), bool(row.flags & Hidden));
    // Every combo box listed in the tables must be editable.
    EXPECT_TRUE(c->isEditable());
}

// A column title: the column definition's where the grid has them, else
// the text of row 0.
QString title(const platform::StringGrid &g, int col)
{
    // Column definitions start after the fixed column 0, so column c uses definition c − 1; column
    // 3, for example, reads columns()[2]. Column 0, and any column past the definitions, falls
    // back to the text of row 0.
    if (col >= 1 && size_t(col) <= g.columns().size())
        return g.columns()[size_t(col) - 1].title;
    return g.cell(col, 0);
}

void checkGrid(QWidget *window, const Grid &row)
{
    SCOPED_TRACE(row.name);
    auto *g = controlAs<platform::StringGrid>(window, row.name);
    if (!g)
        return;
    EXPECT_EQ(g->colCount(), row.cols);
    EXPECT_EQ(g->rowCount(), row.rows);
    EXPECT_EQ(g->isHidden(), bool(row.flags & Hidden));
    EXPECT_EQ(g->editingEnabled(), row.editing);
    EXPECT_EQ(g->titleClickSort(), row.titleSort);
    // Both loops stop at the grid's column count, so a table entry longer than the grid checks
    // only the columns the grid has; the count mismatch itself is reported above. A null title
    // skips its column.
    for (int c = 0; c < int(row.titles.size()) && c < g->colCount(); ++c) {
        if (!row.titles[size_t(c)])
            continue;
        SCOPED_TRACE(testing::Message() << "title of column " << c);
        EXPECT_EQ(title(*g, c), u8(row.titles[size_t(c)]));
    }
    for (int c = 0; c < int(row.widths.size()) && c < g->colCount(); ++c) {
        SCOPED_TRACE(testing::Message() << "width of column " << c);
        EXPECT_EQ(g->colWidth(c), row.widths[size_t(c)]);
    }
}

// Every action of the main window, from its children and from every menu.
QList<QAction *> allActions(QWidget *mainWindow)
{
    // Starts from the actions parented to the main window, then walks the menu bar, every menu
    // and, breadth first, every submenu reached from an action.
    QList<QAction *> found = mainWindow->findChildren<QAction *>();
    QList<QMenu *> menus = mainWindow->findChildren<QMenu *>();
    QList<QAction *> pending = static_cast<QMainWindow *>(mainWindow)->menuBar()->actions();
    for (QMenu *m : menus)
        pending += m->actions();
    while (!pending.isEmpty()) {
        QAction *a = pending.takeFirst();
        // Actions already collected are skipped, so an action listed in two menus appears once and
        // the walk ends even when menus lead back to each other.
        if (found.contains(a))
            continue;
        found << a;
        if (auto *sub = a->menu())
            pending += sub->actions();
    }
    return found;
}

// An action's name; a submenu title made from a named menu counts as that name.
QString actionName(const QAction *a)
{
    // An action that only opens a submenu may have no object name of its own, and then the named
    // menu stands for it.
    if (a->objectName().isEmpty() && a->menu())
        return a->menu()->objectName();
    return a->objectName();
}

QAction *findAction(QWidget *mainWindow, const char *name)
{
    QList<QAction *> hits;
    for (QAction *a : allActions(mainWindow))
        if (actionName(a) == u8(name))
            hits << a;
    // As with controls, none or several matches record a failure and the first match, or nullptr,
    // is returned.
    if (hits.size() != 1) {
        ADD_FAILURE() << "menu item " << name << " found " << hits.size() << " times";
    }
    return hits.value(0);
}

QStringList entryNames(const QList<QAction *> &actions)
{
    QStringList names;
    for (const QAction *a : actions)
        names << actionName(a);
    return names;
}

bool isSubsequence(const QStringList &wanted, const QStringList &all)
{
    // Greedy walk: `at` advances only when the next wanted name turns up, so the wanted names must
    // appear in order with anything between them. Wanted {A, C} in {A, B, C} gives true, {C, A}
    // gives false, and an empty wanted list always gives true.
    qsizetype at = 0;
    for (const QString &name : all)
        if (at < wanted.size() && name == wanted[at])
            ++at;
    return at == wanted.size();
}

class Startup : public ::testing::Test {
protected:
    // The scripted UI is declared before the session, so it is installed before any window is
    // built and catches a message shown during start-up; members are built in declaration order
    // and destroyed in reverse.
    ScriptedUi ui;
    ScriptedUi::Install install{ui};
    Session session;
    Windows &w = session.windows();
    QWidget *mainWindow() { return form(w, 1); }
};

TEST_F(Startup, MainWindowShowsTheShallowFootingPageWithItsColours)
{
    EXPECT_EQ(mainWindow()->windowTitle(), "VARNOK v.1.0");
    // The streamed text is built only when the expectation fails, that is when the list is not
    // empty, so front() is not reached on an empty list.
    EXPECT_TRUE(ui.shown.empty()) << "a message at start: " << ui.shown.front().text.toStdString();

    auto *pages = controlAs<platform::PageControl>(mainWindow(), "PageControl1");
    ASSERT_TRUE(pages);
    // The pile page comes first and the shallow page second, and the second is the one open at
    // start.
    ASSERT_EQ(pages->count(), 2);
    EXPECT_EQ(pages->widget(0)->objectName(), "TabSheet1");
    EXPECT_EQ(shown(pages->tabText(0)), "SU PALI");
    EXPECT_EQ(pages->widget(1)->objectName(), "TabSheet2");
    EXPECT_EQ(shown(pages->tabText(1)), "SUPERFICIALE");
    EXPECT_EQ(pages->currentWidget()->objectName(), "TabSheet2");

    // $C0DCC0 and $FAEBD7 are blue-green-red values: the second is a pale blue.
    EXPECT_EQ(pages->widget(0)->palette().color(QPalette::Window), QColor(192, 220, 192));
    EXPECT_EQ(pages->widget(1)->palette().color(QPalette::Window), QColor(215, 235, 250));

    for (const char *name : {"StatusBar1", "StatusBar2"}) {
        SCOPED_TRACE(name);
        auto *bar = controlAs<platform::StatusBar>(mainWindow(), name);
        ASSERT_TRUE(bar);
        // Both status bars have two panels, both empty before any run.
        ASSERT_EQ(bar->panelCount(), 2);
        EXPECT_EQ(bar->panelText(0), "");
        EXPECT_EQ(bar->panelText(1), "");
    }
    for (const char *name : {"ProgressBar1", "ProgressBar2"}) {
        SCOPED_TRACE(name);
        auto *bar = controlAs<QProgressBar>(mainWindow(), name);
        ASSERT_TRUE(bar);
        EXPECT_TRUE(bar->isHidden());
    }
}

TEST_F(Startup, MainWindowControlsHoldTheirDefaults)
{
    for (const Control &row : form1Controls)
        checkControl(mainWindow(), row);
    for (const Combo &row : form1Combos)
        checkCombo(mainWindow(), row);

    // Only the start and the end of this label are fixed; the text between them is left free.
    if (auto *ref = controlAs<QLabel>(mainWindow(), "Label35")) {
        EXPECT_TRUE(ref->text().startsWith(" J.E.Mervik - ")) << ref->text().toStdString();
        EXPECT_TRUE(ref->text().endsWith(" 5a ed.")) << ref->text().toStdString();
    }

    // Texts come from every label of the main window proper, named or not, so each listed text
    // only has to appear on some label there.
    QStringList labelTexts;
    for (QLabel *l : mainWindow()->findChildren<QLabel *>())
        if (l->window() == mainWindow())
            labelTexts << l->text();
    for (const char *text : form1LabelTexts)
        EXPECT_TRUE(labelTexts.contains(u8(text))) << "no label \"" << text << "\"";
}

TEST_F(Startup, MainWindowControlsSitOnTheirPagesAndGroups)
{
    // Radio buttons in the wrong box would uncheck each other.
    for (const Holds &row : form1Containers) {
        SCOPED_TRACE(row.container);
        // A missing container ends the test at once, since none of its children could be placed.
        QWidget *box = control(mainWindow(), row.container);
        ASSERT_TRUE(box);
        for (const char *child : row.children) {
            if (QWidget *c = control(mainWindow(), child)) {
                // isAncestorOf holds through any depth, so a control inside a panel inside the
                // group still counts as inside it.
                EXPECT_TRUE(box->isAncestorOf(c)) << child << " is not inside";
            }
        }
    }
}

TEST_F(Startup, FontsAndColoursOfMarkedControls)
{
    for (const Look &row : looks) {
        SCOPED_TRACE(testing::Message() << "TForm" << row.form << "." << row.name);
        QWidget *c = control(form(w, row.form), row.name);
        if (!c)
            continue;
        // Polishing applies the style before the font and palette are read, so the values compared
        // are the ones that would be drawn.
        c->ensurePolished();
        // In a row, false bold, zero pixels and an invalid colour each mean that property is not
        // checked.
        if (row.bold) {
            EXPECT_TRUE(c->font().bold());
        }
        if (row.pixels) {
            EXPECT_EQ(c->font().pixelSize(), row.pixels);
        }
        if (row.text.isValid()) {
            EXPECT_EQ(c->palette().color(c->foregroundRole()), row.text);
        }
        if (row.background.isValid()) {
            // An editable combo box paints its text field in the base colour.
            const QPalette::ColorRole role =
                qobject_cast<QComboBox *>(c) ? QPalette::Base : c->backgroundRole();
            EXPECT_EQ(c->palette().color(role), row.background);
        }
    }
}

TEST_F(Startup, GridsHaveTheirShapeTitlesAndOptions)
{
    for (const Grid &row : form1Grids)
        checkGrid(mainWindow(), row);
}

TEST_F(Startup, LoadTablesHaveOneEmptyRowAndFixedColumns)
{
    for (const char *name : {"StringGrid1", "StringGrid6"}) {
        SCOPED_TRACE(name);
        auto *g = controlAs<platform::StringGrid>(mainWindow(), name);
        ASSERT_TRUE(g);
        const int cols = g->colCount();
        // The grid keeps one definition for each column after the fixed one, hence cols − 1; the
        // first is the check-box column whose cells hold "1" when checked and "0" when not.
        ASSERT_EQ(g->columns().size(), size_t(cols - 1));
        const platform::GridColumn &relaz = g->columns().front();
        EXPECT_TRUE(relaz.checkBox);
        EXPECT_EQ(relaz.valueChecked, "1");
        EXPECT_EQ(relaz.valueUnchecked, "0");
        // Row 1 is the single row and must be empty in every column but the fixed column 0, which
        // is not read.
        for (int c = 1; c < cols; ++c)
            EXPECT_EQ(g->cell(c, 1), "") << "column " << c;

        // Setting the count directly must throw; if it does not, a failure is recorded and the
        // count check below still runs.
        try {
            g->setColCount(cols + 3);
            ADD_FAILURE() << "the column count was changed";
        } catch (const platform::GridError &e) {
            EXPECT_STREQ(e.what(), "Use Columns property to add/remove columns");
        }
        EXPECT_EQ(g->colCount(), cols);
    }
}

TEST_F(Startup, ChartsHaveTheirSettingsAndDesignedSeries)
{
    auto *chart1 = controlAs<platform::Chart>(mainWindow(), "Chart1");
    auto *chart2 = controlAs<platform::Chart>(mainWindow(), "Chart2");
    auto *chart3 = controlAs<platform::Chart>(mainWindow(), "Chart3");
    ASSERT_TRUE(chart1 && chart2 && chart3);

    EXPECT_TRUE(chart1->series().empty());
    EXPECT_TRUE(chart1->proportional);
    EXPECT_FALSE(chart1->frame);
    EXPECT_EQ(chart1->background, QColor(Qt::white));
    for (const platform::ChartAxis *axis : {&chart1->leftAxis, &chart1->bottomAxis}) {
        EXPECT_TRUE(axis->grid);
        // Both axes use the platform's scroll-bar colour, converted from its blue-green-red form.
        EXPECT_EQ(axis->gridColour, platform::fromBgr(platform::bgr::scrollBar));
    }

    EXPECT_TRUE(chart2->proportional);
    EXPECT_FALSE(chart2->frame);
    EXPECT_EQ(chart2->background, QColor(Qt::white));
    EXPECT_EQ(chart2->marginLeft, 15);
    EXPECT_EQ(chart2->marginTop, 15);
    EXPECT_EQ(chart2->marginRight, 15);
    EXPECT_EQ(chart2->marginBottom, 15);
    EXPECT_EQ(chart2->leftAxis.gridColour, QColor(192, 192, 192));
    EXPECT_EQ(chart2->bottomAxis.gridColour, QColor(192, 192, 192));

    EXPECT_TRUE(chart3->isHidden());
    EXPECT_EQ(chart3->leftAxis.title, "vEd/vRd");
    EXPECT_TRUE(chart3->leftAxis.titleRotated);
    EXPECT_EQ(chart3->bottomAxis.title, "a/d");
    EXPECT_TRUE(chart3->legendVisible);
    EXPECT_EQ(chart3->legendAlign, platform::Chart::LegendAlign::BottomCentre);
    EXPECT_FALSE(chart3->legendFrame);
    EXPECT_EQ(chart3->background, QColor(Qt::white));

    // The series are drawn in the order they were designed.
    for (auto [name, chart] : {std::pair{"Chart2", chart2}, std::pair{"Chart3", chart3}}) {
        QStringList wanted, have;
        for (const Series &s : chartSeries)
            if (u8(s.chart) == name)
                wanted << u8(s.name);
        for (const auto &s : chart->series())
            have << s->name;
        EXPECT_EQ(have, wanted) << name;
    }

    for (const Series &row : chartSeries) {
        SCOPED_TRACE(row.name);
        const platform::ChartSeries *s =
            (u8(row.chart) == "Chart2" ? chart2 : chart3)->seriesByName(u8(row.name));
        ASSERT_TRUE(s);
        EXPECT_EQ(s->kind(), row.bubble ? platform::ChartSeries::Kind::Bubble
                                        : platform::ChartSeries::Kind::Line);
        if (row.title) {
            EXPECT_EQ(s->title, u8(row.title));
        }
        // A pen style or marks distance of −1 and a width or pixel size of 0 mean not checked;
        // stepped is compared only for line series.
        if (row.penStyle >= 0) {
            EXPECT_EQ(int(s->pen.style()), row.penStyle);
        }
        if (row.penWidth) {
            EXPECT_EQ(s->pen.width(), row.penWidth);
        }
        if (row.colour.isValid()) {
            EXPECT_EQ(s->pen.color(), row.colour);
        }
        if (auto *line = dynamic_cast<const platform::LineSeries *>(s)) {
            EXPECT_EQ(line->stepped, row.stepped);
        }
        if (row.marksDistance >= 0) {
            EXPECT_TRUE(s->marks.visible);
            EXPECT_EQ(s->marks.distance, row.marksDistance);
            EXPECT_TRUE(s->marks.transparent);
            EXPECT_FALSE(s->marks.frame);
        }
        if (row.marksBold) {
            EXPECT_TRUE(s->marks.font.bold());
        }
        if (row.marksPixels) {
            EXPECT_EQ(s->marks.font.pixelSize(), row.marksPixels);
        }
    }
}

TEST_F(Startup, MenuItemsHaveTheirCaptionsChecksAndPlaces)
{
    for (const Item &row : menuItems) {
        SCOPED_TRACE(row.name);
        QAction *a = findAction(mainWindow(), row.name);
        if (!a)
            continue;
        // A row without a caption stands for a separator.
        if (!row.caption) {
            EXPECT_TRUE(a->isSeparator());
            continue;
        }
        EXPECT_FALSE(a->isSeparator());
        EXPECT_EQ(shown(a->text()), u8(row.caption));
        if (row.checked >= 0) {
            EXPECT_EQ(a->isChecked(), bool(row.checked));
        }
    }

    for (const MenuEntries &row : menuTree) {
        SCOPED_TRACE(*row.menu ? row.menu : "MainMenu1");
        QList<QAction *> entries;
        // An empty menu name means the menu bar itself; the popup is found as a menu because no
        // action opens it; any other name is the action that opens a submenu.
        if (!*row.menu) {
            entries = static_cast<QMainWindow *>(mainWindow())->menuBar()->actions();
        } else if (u8(row.menu) == "PopupMenu1") {
            auto *popup = mainWindow()->findChild<QMenu *>("PopupMenu1");
            ASSERT_TRUE(popup) << "no menu PopupMenu1";
            entries = popup->actions();
        } else {
            QAction *parent = findAction(mainWindow(), row.menu);
            ASSERT_TRUE(parent && parent->menu()) << "no submenu";
            entries = parent->menu()->actions();
        }
        QStringList wanted;
        for (const char *e : row.entries)
            wanted << u8(e);
        const QStringList have = entryNames(entries);
        // Exact rows must list every entry in order; the others only need their names to appear in
        // that order among the entries.
        if (row.exact) {
            EXPECT_EQ(have, wanted);
        } else {
            EXPECT_TRUE(isSubsequence(wanted, have)) << have.join(' ').toStdString();
        }
    }
    QAction *options = findAction(mainWindow(), "MenuItem4");
    // Checked only when the options submenu exists and has entries; otherwise the menu tree rows
    // above already report it.
    if (options && options->menu() && !options->menu()->actions().isEmpty()) {
        EXPECT_EQ(actionName(options->menu()->actions().front()), "Separator2");
    }
}

TEST_F(Startup, DialogsAreHiddenWithTheirCaptionsAndDefaults)
{
    for (const Dialog &d : dialogs) {
        SCOPED_TRACE(testing::Message() << "TForm" << d.form);
        QWidget *window = form(w, d.form);
        ASSERT_TRUE(window);
        // Each dialog is a top-level window of its own although it is a child of the main window,
        // and none is shown at start.
        EXPECT_TRUE(window->isWindow());
        EXPECT_TRUE(window->isHidden());
        EXPECT_EQ(window->windowTitle(), u8(d.caption));
        for (const Control &row : d.controls)
            checkControl(window, row);
        for (const Combo &row : d.combos)
            checkCombo(window, row);
        for (const Grid &row : d.grids)
            checkGrid(window, row);
    }
}

} // namespace
