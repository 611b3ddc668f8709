/*
 * GoogleTest cases for the platform controls, each building real Qt widgets and driving them with
 * QTest key and mouse events or with calls from code. The tests count how often the controls'
 * On... handler callbacks run. Most tests put the controls in a shown, active Window, and move
 * focus through focus() so that focus-in and focus-out handling has run before each check.
 * Table-driven tests build a fresh Window or Form for each case, so no handler, focus or
 * visibility state carries over between cases. The close tests install a ScriptedUi and count the
 * texts it collects under "error".
 */
#include "platform/controls.h"
#include "support/scripted_ui.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace platform;

namespace {

// A shown, active top-level window, so focus moves as it does for a user.
struct Window {
    QWidget widget;
    // The layout is parented to widget, and each child passed to add() is reparented into it, so
    // the Window's destruction deletes them all.
    QVBoxLayout *layout = new QVBoxLayout(&widget);
    template <class T> T *add(T *child)
    {
        layout->addWidget(child);
        return child;
    }
    bool show()
    {
        widget.show();
        // Both calls are made because key events and focus changes reach children only once the
        // window is really active.
        QApplication::setActiveWindow(&widget);
        widget.activateWindow();
        // This returns false if the window never becomes active; callers ASSERT on it, so a case
        // stops rather than checking focus that never moved.
        return QTest::qWaitForWindowActive(&widget);
    }
};

void focus(QWidget *w)
{
    w->setFocus(Qt::OtherFocusReason);
    // Focus events are queued, so without this the OnEditingDone count could be read before
    // focus-out was handled.
    QApplication::processEvents();
}

} // namespace

TEST(Edit, EditingDoneOnEnterAndOnLeavingAfterAChange)
{
    struct Case {
        const char *name;
        QString typed;
        bool enter;
        // Counts of OnEditingDone, checked only after focus has moved to the second field.
        int expected; // after the focus has left the field
    };
    // Leaving a field raises editing-done only after a change, while Enter raises it even on
    // untouched text. Typing, Enter and then leaving still count once: the leave after Enter adds
    // nothing.
    const Case cases[] = {
        {"typed, then left", QStringLiteral("12"), false, 1},
        {"left untouched", QString(), false, 0},
        {"Enter on untouched text", QString(), true, 1},
        {"typed, Enter, then left", QStringLiteral("3"), true, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Window w;
        Edit *a = w.add(new Edit(QStringLiteral("Ed_fck"), QStringLiteral("25")));
        Edit *b = w.add(new Edit(QStringLiteral("Ed_fyk"), QStringLiteral("450")));
        ASSERT_TRUE(w.show());
        int done = 0;
        // The handler is set after show() and before focus, so only user editing is counted.
        a->OnEditingDone = [&](QObject *sender) {
            EXPECT_EQ(sender, a);
            ++done;
        };
        focus(a);
        if (!c.typed.isEmpty())
            QTest::keyClicks(a, c.typed);
        if (c.enter)
            QTest::keyClick(a, Qt::Key_Return);
        focus(b);
        EXPECT_EQ(done, c.expected);
    }
}

TEST(Edit, KeyPressGetsTheCharacterAndEnterMovesTheFocus)
{
    Window w;
    Edit *a = w.add(new Edit(QStringLiteral("Ed_gamma_sat"), QString()));
    Edit *b = w.add(new Edit(QStringLiteral("Ed_gamma_terr"), QString()));
    ASSERT_TRUE(w.show());
    std::string keys;
    // The handler sees each typed character and may refuse it by setting key to 0. With "1x." the
    // x is dropped, so the text is "1.", while keys still records all three.
    a->OnKeyPress = [&](QObject *, char &key) {
        keys += key;
        if (key == 'x')
            key = 0; // refused
        focusNextOnEnter(key, b);
    };
    focus(a);
    QTest::keyClicks(a, QStringLiteral("1x."));
    EXPECT_EQ(a->text(), QStringLiteral("1."));
    EXPECT_TRUE(a->hasFocus());
    int done = 0;
    // Set after typing, so only the Return and the leave it causes are counted.
    a->OnEditingDone = [&](QObject *) { ++done; };
    QTest::keyClick(a, Qt::Key_Return);
    // Return reaches OnKeyPress as '\r'.
    EXPECT_EQ(keys, std::string("1x.\r"));
    EXPECT_TRUE(b->hasFocus());
    EXPECT_EQ(done, 1); // the Enter and the leaving are one end of editing
}

TEST(CheckBox, EditingDoneOnAUserClickOnly)
{
    Window w;
    CheckBox *box = w.add(new CheckBox(QStringLiteral("CB_cedimenti"), QStringLiteral("calcolo cedimenti")));
    ASSERT_TRUE(w.show());
    int done = 0, changed = 0;
    box->OnEditingDone = [&](QObject *) { ++done; };
    box->OnChange = [&](QObject *) { ++changed; };

    // A change from code raises OnChange but not OnEditingDone.
    box->setChecked(true);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(changed, 1);

    // Clicked 8 pixels in from the left at mid-height; the user click toggles the box off and
    // raises both handlers once.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(done, 1);
    EXPECT_EQ(changed, 2);
}

TEST(ComboBox, EditingDoneOnceForAChoiceOrATypedText)
{
    enum class Do { Nothing, Choose, TypeAndEnter, Type };
    struct Case {
        const char *name;
        Do action;
        QString typed;
        int expected;
        QString text;
    };
    // The combo starts at EC7 with items EC7 and HANSEN. Down moves to the next item, HANSEN.
    // Typed text, whether an item or not, is reported once, on Enter or on leaving. The untouched
    // case leaves seen as an empty QString.
    const Case cases[] = {
        {"item chosen", Do::Choose, QString(), 1, QStringLiteral("HANSEN")},
        {"free text and Enter", Do::TypeAndEnter, QStringLiteral("VESIC"), 1, QStringLiteral("VESIC")},
        {"item typed and Enter", Do::TypeAndEnter, QStringLiteral("HANSEN"), 1, QStringLiteral("HANSEN")},
        {"typed, then left", Do::Type, QStringLiteral("EC"), 1, QStringLiteral("EC")},
        {"left untouched", Do::Nothing, QString(), 0, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Window w;
        ComboBox *combo = w.add(new ComboBox(QStringLiteral("CB_autore"),
                                             {QStringLiteral("EC7"), QStringLiteral("HANSEN")},
                                             QStringLiteral("EC7")));
        Edit *other = w.add(new Edit(QStringLiteral("Ed_D"), QStringLiteral("1")));
        ASSERT_TRUE(w.show());
        int done = 0;
        QString seen;
        combo->OnEditingDone = [&](QObject *) {
            ++done;
            seen = combo->text();
        };
        // Setting the text from code must not count as an edit, so done stays 0 in the untouched
        // case.
        combo->setText(QStringLiteral("EC7")); // from code: not an edit
        focus(combo);
        if (c.action == Do::Choose) {
            QTest::keyClick(combo, Qt::Key_Down);
        } else if (c.action != Do::Nothing) {
            // Selecting all first makes the typed text replace EC7 instead of being added to it.
            combo->lineEdit()->selectAll();
            QTest::keyClicks(combo->lineEdit(), c.typed);
            if (c.action == Do::TypeAndEnter)
                QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
        }
        focus(other); // leaving without a further change adds nothing
        EXPECT_EQ(done, c.expected);
        EXPECT_EQ(seen, c.text);
    }
}

TEST(MenuItem, TheHandlerDecidesTheCheckMark)
{
    for (bool handlerToggles : {false, true}) {
        SCOPED_TRACE(handlerToggles);
        // Run once with a handler that leaves the mark alone and once with one that flips it; the
        // mark after trigger() must equal handlerToggles.
        MenuItem item(QStringLiteral("MenuItem6"), QStringLiteral("Show report plinto su pali"));
        item.setCheckMark(false);
        int clicks = 0;
        item.OnClick = [&](QObject *) {
            ++clicks;
            // The item itself must not toggle the mark, so the handler always sees it still false.
            EXPECT_FALSE(item.checkMark()); // not toggled before the handler runs
            if (handlerToggles)
                item.setCheckMark(!item.checkMark());
        };
        item.trigger(); // as a choice from the menu
        EXPECT_EQ(clicks, 1);
        EXPECT_EQ(item.checkMark(), handlerToggles);
    }
}

TEST(Button, ClickFromCodeAndFromTheMouseRunOnClickOnce)
{
    Window w;
    Button *button = w.add(new Button(QStringLiteral("Button4"), QStringLiteral("Calcola")));
    ASSERT_TRUE(w.show());
    int clicks = 0;
    button->OnClick = [&](QObject *sender) {
        EXPECT_EQ(sender, button);
        ++clicks;
    };
    // A click from code and a mouse click must each run OnClick exactly once, with the button as
    // sender.
    button->click();
    EXPECT_EQ(clicks, 1);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks, 2);
}

TEST(StatusBar, PanelsHoldTheirTexts)
{
    StatusBar bar(QStringLiteral("StatusBar1"));
    bar.addPanel(600);
    bar.addPanel(200);
    ASSERT_EQ(bar.panelCount(), 2);
    bar.setPanelText(1, QStringLiteral("SEGNI EFFETTIVI"));
    bar.setPanelText(0, QStringLiteral("/tmp/plinto.plp"));
    EXPECT_EQ(bar.panelText(0), QStringLiteral("/tmp/plinto.plp"));
    EXPECT_EQ(bar.panelText(1), QStringLiteral("SEGNI EFFETTIVI"));
    // Index 2 is past the two panels, so the write is dropped, and reads at 2 or -1 give an empty
    // string.
    bar.setPanelText(2, QStringLiteral("x")); // no such panel: ignored
    EXPECT_EQ(bar.panelText(2), QString());
    EXPECT_EQ(bar.panelText(-1), QString());
}

TEST(Form, CloseHidesOrAsksFirst)
{
    enum class Query { None, Allow, Refuse, Throw };
    struct Case {
        const char *name;
        bool hideOnClose;
        Query query;
        bool visibleAfter;
        int errors;
    };
    // A hide-on-close form with no query just hides. OnCloseQuery decides otherwise, and a refusal
    // keeps even a hide-on-close form visible. A throwing handler also keeps the form open and
    // leads to exactly one error text.
    const Case cases[] = {
        {"dialog hides", true, Query::None, false, 0},
        {"main window closes", false, Query::Allow, false, 0},
        {"refused", false, Query::Refuse, true, 0},
        {"refused by a dialog's handler", true, Query::Refuse, true, 0},
        {"handler fails", false, Query::Throw, true, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedUi scripted;
        ScriptedUi::Install install(scripted);
        Form form(QStringLiteral("Form1"), QStringLiteral("VARNOK"));
        form.setHideOnClose(c.hideOnClose);
        if (c.query != Query::None)
            form.OnCloseQuery = [&](QObject *, bool &canClose) {
                if (c.query == Query::Throw)
                    throw std::runtime_error("errore");
                canClose = c.query == Query::Allow;
            };
        int shown = 0;
        form.OnShow = [&](QObject *) { ++shown; };
        form.show();
        EXPECT_EQ(shown, 1);
        form.close();
        EXPECT_EQ(form.isVisible(), c.visibleAfter);
        EXPECT_EQ(int(scripted.texts(QStringLiteral("error")).size()), c.errors);
    }
}

TEST(TabSheet, OnShowWhenItsPageBecomesCurrent)
{
    // Showing the control makes the first page current and runs its OnShow once. That first
    // display is not counted as a change, so the two later switches give changes == 2.
    PageControl pages(QStringLiteral("PageControl1"));
    auto *first = new TabSheet(QStringLiteral("TabSheet1"));
    auto *second = new TabSheet(QStringLiteral("TabSheet2"));
    pages.addTab(first, QStringLiteral("SU PALI"));
    pages.addTab(second, QStringLiteral("SUPERFICIALE"));
    int firstShown = 0, secondShown = 0, changes = 0;
    first->OnShow = [&](QObject *) { ++firstShown; };
    second->OnShow = [&](QObject *) { ++secondShown; };
    pages.OnChange = [&](QObject *) { ++changes; };
    pages.show();
    EXPECT_EQ(firstShown, 1);
    EXPECT_EQ(secondShown, 0);
    pages.setCurrentWidget(second);
    EXPECT_EQ(secondShown, 1);
    EXPECT_TRUE(pages.isShowing(second));
    pages.setCurrentIndex(0);
    EXPECT_EQ(firstShown, 2);
    EXPECT_EQ(changes, 2);
}

TEST(Form, ShowNonModalPlacesOnceOnScreenAndBringsBackAsLeft)
{
    Form owner(QStringLiteral("Form1"), QStringLiteral("VARNOK"));
    const QRect screen = owner.screen()->availableGeometry();
    // The owner fills the available screen less 20 pixels on each side, so the dialogs have room
    // around it.
    owner.setGeometry(screen.adjusted(20, 20, -20, -20));
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));

    // Without a place of its own: over the middle of its owner.
    Form small(QStringLiteral("Form4"), QStringLiteral("Materiali"), &owner);
    small.resize(200, 150);
    small.showNonModal();
    EXPECT_TRUE(small.isVisible());
    EXPECT_FALSE(small.isModal());
    // A form with no place of its own is centred over its owner, within 4 pixels in Manhattan
    // distance.
    EXPECT_LE((small.geometry().center() - owner.geometry().center()).manhattanLength(), 4);

    // A designed place that runs off the screen is pulled back onto it.
    Form tall(QStringLiteral("Form3"), QStringLiteral("Punzonamento"), &owner);
    // Worked case: the form is 100 pixels taller than the screen and starts 50 pixels left of the
    // right edge. It is pulled left to screen.right() - width, and up to screen.top() because its
    // height cannot fit.
    tall.resize(screen.width() / 2, screen.height() + 100);
    tall.move(screen.right() - 50, screen.top() + 200);
    tall.showNonModal();
    EXPECT_EQ(tall.pos(), QPoint(screen.right() - tall.width(), screen.top()));

    // Closed, moved by the engineer, minimised: shown again where it was left.
    small.close();
    EXPECT_FALSE(small.isVisible());
    // Placing happens only on the first showNonModal(), so the position set after closing is kept.
    small.move(screen.left() + 5, screen.top() + 5);
    small.showNonModal();
    EXPECT_EQ(small.pos(), QPoint(screen.left() + 5, screen.top() + 5));
    small.showMinimized();
    // showNonModal() also restores a minimised form.
    small.showNonModal();
    EXPECT_FALSE(small.isMinimized());
    EXPECT_TRUE(small.isVisible());
}
