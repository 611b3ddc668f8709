// The small dialogs: Enter chains, the rules that grey out, show or hide
// controls, and the life of a dialog (created hidden, closing only hides).
#include "main/program.h"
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
#include "support/scripted_ui.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Members are built in declaration order, so `session` must come before `w`, which is bound to its
// windows, and `ui` before `install`, which takes it by reference.
class DialogsTest : public ::testing::Test {
protected:
    Session session;
    Windows &w = session.windows();
    ScriptedUi ui;
    ScriptedUi::Install install{ui};

    std::vector<platform::Form *> dialogs() const
    {
        // Listed by form number from 2 to 13, so index n - 2 holds Form n.
        return {w.Form2, w.Form3, w.Form4, w.Form5, w.Form6, w.Form7,
                w.Form8, w.Form9, w.Form10, w.Form11, w.Form12, w.Form13};
    }

    // n must lie in 2..13 because `operator[]` checks nothing; for example dialog(7) reads index
    // 5, which is Form7.
    platform::Form *dialog(int n) const { return dialogs()[std::size_t(n - 2)]; }

    // Waiting for exposure is enough for visibility and painting checks, but not for focus, which
    // needs `showActive` below.
    static bool showExposed(QWidget *window)
    {
        window->show();
        return QTest::qWaitForWindowExposed(window);
    }

    // Focus needs an active window; a window shown again after hiding is not
    // activated on the offscreen platform, so each one is activated once.
    static bool showActive(QWidget *window)
    {
        window->show();
        window->activateWindow();
        return QTest::qWaitForWindowActive(window) &&
               QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
    }

    // Presses 7 pixels in from the left edge, halfway down, so the click falls inside the button
    // whatever its width.
    static void clickBox(QAbstractButton *b)
    {
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(7, b->height() / 2));
    }
};

// `form` is the number passed to `dialog()`, and `from` and `to` are line-edit object names; a
// case whose `to` equals its `from` marks the end of a chain, where Enter keeps the focus.
struct ChainCase {
    int form;
    const char *from;
    const char *to; // where the focus is after Enter
};

TEST_F(DialogsTest, EnterMovesAlongEachChainAndStopsAtItsEnd)
{
    // Cases of one form sit together, so each form is shown and activated only once in the loop
    // below.
    const ChainCase cases[] = {
        {4, "Ed_fck", "Ed_gammac"},
        {4, "Ed_gammaa", "Ed_coprif"},
        {4, "Ed_coprif", "Ed_coprif"},
        {5, "Ed_ex_coll", "Ed_ey_coll"},
        {5, "Ed_ey_coll", "Ed_ey_coll"},
        {8, "Edit_Lx", "Edit_Ly"},
        {8, "Edit_s", "Edit_s"},
        {11, "Ed_e1yadd", "Ed_N2add"}, // from load 1 on to load 2
        {11, "Ed_e2yadd", "Ed_e2yadd"},
        {12, "Ed_lbx_V_custom", "Ed_lby_V_custom"},
        {13, "Ed_lx_cstm", "Ed_ly_cstm"},
        {13, "Ed_ly_cstm", "Ed_ly_cstm"},
        {7, "Ed_bx2", "Ed_by2"},
        {7, "Ed_ey_coll2", "Ed_ey_coll2"},
        {7, "Ed_ex_coll3", "Ed_ey_coll3"},
        {7, "Ed_by4", "Ed_ex_coll4"},
        {7, "Ed_lbx_V", "Ed_lby_V"},
        {7, "Ed_BX_punz", "Ed_BY_punz"},
        {7, "Ed_BY_punz", "Ed_BY_punz"},
    };
    // Fields that only show with their check boxes.
    w.Form12->CB_custom_V->setChecked(true);
    w.Form7->CB_pilastro2->setChecked(true);
    w.Form7->CB_pilastro3->setChecked(true);
    w.Form7->CB_pilastro4->setChecked(true);

    // Tracks the dialog on screen: when the next case needs another form, the previous one is
    // hidden first, so only one dialog is active.
    platform::Form *shown = nullptr;
    for (const ChainCase &c : cases) {
        SCOPED_TRACE(std::string("Form") + std::to_string(c.form) + " " + c.from);
        platform::Form *form = dialog(c.form);
        if (form != shown) {
            if (shown)
                shown->hide();
            ASSERT_TRUE(showActive(form));
            shown = form;
        }
        auto *from = form->findChild<QLineEdit *>(QString::fromUtf8(c.from));
        ASSERT_NE(from, nullptr);
        from->setFocus();
        // Checked before Enter, so that a focus failure is not blamed on the chain.
        ASSERT_EQ(QApplication::focusWidget(), from);
        const QString before = from->text();

        QTest::keyClick(from, Qt::Key_Return);

        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromUtf8(c.to));
        // Enter only moves the focus and must leave the text of the edit it leaves unchanged.
        EXPECT_EQ(from->text(), before);
    }
}

TEST_F(DialogsTest, CustomWidthsAreGreyedOutUnlessCustomIsChecked)
{
    TForm2 &f = *w.Form2;
    ASSERT_TRUE(showExposed(&f));
    // As designed, before the box is first used, both widths are open.
    EXPECT_TRUE(f.Edit1->isEnabled());
    EXPECT_TRUE(f.Edit2->isEnabled());
    const struct {
        bool checked;
    } steps[] = {{true}, {false}, {true}};
    for (const auto &step : steps) {
        clickBox(f.CheckBox2);
        ASSERT_EQ(f.CheckBox2->isChecked(), step.checked);
        EXPECT_EQ(f.Edit1->isEnabled(), step.checked);
        EXPECT_EQ(f.Edit2->isEnabled(), step.checked);
    }
    // None of the clicks may bring up anything through the scripted UI.
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(DialogsTest, ActualSignsPictureFollowsTheThirdConvention)
{
    TForm6 &f = *w.Form6;
    ASSERT_TRUE(showExposed(&f));
    EXPECT_TRUE(f.RadioButton1->isChecked());
    EXPECT_TRUE(f.Image1->isHidden());
    // The picture is loaded even while hidden, so showing it later only changes visibility.
    EXPECT_FALSE(f.Image1->pixmap().isNull());

    const struct {
        platform::RadioButton *clicked;
        int checked; // 1, 2 or 3
    } steps[] = {{f.RadioButton3, 3}, {f.RadioButton1, 1}, {f.RadioButton3, 3},
                 {f.RadioButton2, 2}, {f.RadioButton2, 2}};
    for (const auto &step : steps) {
        SCOPED_TRACE(step.clicked->objectName().toStdString());
        QTest::mouseClick(step.clicked, Qt::LeftButton, {}, QPoint(7, step.clicked->height() / 2));
        EXPECT_EQ(f.RadioButton1->isChecked(), step.checked == 1);
        EXPECT_EQ(f.RadioButton2->isChecked(), step.checked == 2);
        EXPECT_EQ(f.RadioButton3->isChecked(), step.checked == 3);
        EXPECT_EQ(!f.Image1->isHidden(), step.checked == 3);
    }
    // A project that restores the convention sets the buttons from code.
    f.RadioButton3->setChecked(true);
    // The picture follows the button's state and not only mouse clicks, so a check set from code
    // also shows it.
    EXPECT_FALSE(f.Image1->isHidden());
    EXPECT_FALSE(f.RadioButton2->isChecked());
}

TEST_F(DialogsTest, CustomShearLengthsShowOnlyWithCustomChecked)
{
    TForm12 &f = *w.Form12;
    const std::vector<QWidget *> lengths = {f.Ed_lbx_V_custom, f.Ed_lby_V_custom, f.Label1, f.Label2};
    // Checks the two edits and their labels together, and that the box itself stays visible in
    // both states.
    const auto shown = [&](bool expected) {
        for (QWidget *c : lengths)
            EXPECT_EQ(c->isVisible(), expected) << c->objectName().toStdString();
        EXPECT_TRUE(f.CB_custom_V->isVisible());
    };
    ASSERT_TRUE(showExposed(&f));
    shown(false);
    clickBox(f.CB_custom_V);
    shown(true);
    clickBox(f.CB_custom_V);
    shown(false);

    // Restored from a project while hidden: the next showing applies it.
    f.hide();
    // While the form is hidden every child reports not visible, so the effect can only be checked
    // after the next show.
    f.CB_custom_V->setChecked(true);
    ASSERT_TRUE(showExposed(&f));
    shown(true);
}

TEST_F(DialogsTest, DialogsStartHiddenAndClosingOnlyHidesThem)
{
    // Every one of the twelve dialogs exists from the start as a separate, hidden top-level
    // window.
    for (int n = 2; n <= 13; ++n) {
        SCOPED_TRACE(n);
        ASSERT_NE(dialog(n), nullptr);
        EXPECT_TRUE(dialog(n)->isHidden());
        EXPECT_TRUE(dialog(n)->isWindow());
    }

    const struct {
        int form;
        QLineEdit *edit;
    } cases[] = {{4, w.Form4->Ed_fck},       {3, w.Form3->Ed_u0_utente},
                 {7, w.Form7->Ed_BX_punz},   {10, w.Form10->Ed_res_jpeg},
                 {13, w.Form13->Ed_lx_cstm}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.form);
        // `QPointer` becomes null if closing deleted the form, so the check below fails cleanly
        // instead of touching freed memory.
        QPointer<platform::Form> form = dialog(c.form);
        ASSERT_TRUE(showExposed(form));
        c.edit->selectAll();
        // The text is selected first, so the typed value replaces it.
        QTest::keyClicks(c.edit, QStringLiteral("0.25"));

        form->close();
        // Lets any events queued by the close run before the form is inspected.
        QApplication::processEvents();

        ASSERT_FALSE(form.isNull());
        EXPECT_TRUE(form->isHidden());
        ASSERT_TRUE(showExposed(form));
        // The typed value survives because closing only hid the same widgets.
        EXPECT_EQ(c.edit->text(), QStringLiteral("0.25"));
        // Hidden again so the next case's dialog is the only one shown.
        form->hide();
    }
}

} // namespace
