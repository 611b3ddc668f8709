/*
 * Wraps Qt widgets so that each one exposes std::function event slots, and routes every signal or
 * overridden event to them through fire. fire skips an unbound slot and runs a bound one under
 * guarded. Edit and ComboBox build one editing-done event from Enter, item choice and focus loss,
 * and each keeps its own state (a counter, or the last reported text) so that one change is
 * reported once. Button and MenuItem run their handlers directly from click(). Form places itself
 * on its first non-modal show and lets OnCloseQuery veto a close before it either hides or closes.
 */
#include "platform/controls.h"

#include "platform/colour.h"
#include "platform/guard.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <algorithm>

namespace platform {

void fire(const NotifyEvent &event, QObject *sender)
{
    // An empty std::function means unbound, and calling one would throw, so it is tested first.
    if (event)
        guarded([&] { event(sender); });
}

void focusNextOnEnter(char key, QWidget *next)
{
    // Only tests the key and never clears it, so the field still gets the Enter after the focus
    // has moved.
    if (key == 13 && next)
        next->setFocus(Qt::OtherFocusReason);
}

// --- Edit -------------------------------------------------------------------

Edit::Edit(QWidget *parent) : QLineEdit(parent)
{
    // Not editingFinished: Qt 6.4 sends it on every focus loss, changed or not.
    connect(this, &QLineEdit::textChanged, this, [this] { fire(OnChange, this); });
}

Edit::Edit(const QString &name, const QString &text, QWidget *parent) : Edit(parent)
{
    setObjectName(name);
    // setText emits textChanged here, but OnChange is still unbound at this point, so nothing
    // runs.
    setText(text);
}

void Edit::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Snapshot of the done counter. If the handler moves the focus, focusOutEvent may call
    // editingDone and raise the counter, and the check after the base call sees that.
    const int doneBefore = m_doneCount;
    if (OnKeyPress) {
        char key = 0;
        // Enter maps to 13; otherwise only a single typed ASCII character reaches the handler, so
        // arrows, function keys and non-ASCII input bypass it.
        if (enter)
            key = 13;
        else if (event->text().size() == 1 && event->text().at(0).unicode() < 128)
            key = char(event->text().at(0).unicode());
        if (key != 0) {
            // The handler gets a copy. Only setting it to 0 has an effect, which stops the key
            // before the base class sees it.
            char typed = key;
            guarded([&] { OnKeyPress(this, typed); });
            if (typed == 0)
                return; // consumed by the handler
        }
    }
    // Runs after the handler, so the handler sees the text as it was before the key is applied.
    QLineEdit::keyPressEvent(event);
    // Enter ends the editing, unless the handler already moved the focus
    // away and the leaving did it.
    if (enter && m_doneCount == doneBefore)
        editingDone();
}

void Edit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // Another window or a pop-up taking the focus is not leaving the field.
    const Qt::FocusReason reason = event->reason();
    // isModified is set by user edits and cleared by editingDone, so a focus loss with no typing
    // since the last report fires nothing.
    if (isModified() && reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
        editingDone();
}

void Edit::editingDone()
{
    // Counted so that keyPressEvent can tell whether a focus change during its handler already
    // reported the edit.
    ++m_doneCount;
    // Clearing the flag keeps the next focus loss from reporting the same change again.
    setModified(false);
    fire(OnEditingDone, this);
}

// --- Label ------------------------------------------------------------------

Label::Label(QWidget *parent) : QLabel(parent) {}

Label::Label(const QString &name, const QString &caption, QWidget *parent) : QLabel(caption, parent)
{
    setObjectName(name);
}

void Label::setFontColour(unsigned bgr)
{
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, fromBgr(bgr));
    setPalette(pal);
}

void Label::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    // A click counts only when the left button is released inside the label, so pressing and then
    // dragging off cancels it.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        fire(OnClick, this);
}

// --- Button -----------------------------------------------------------------

Button::Button(const QString &name, const QString &caption, QWidget *parent)
    : QPushButton(caption, parent)
{
    setObjectName(name);
    connect(this, &QPushButton::clicked, this, [this] { fire(OnClick, this); });
}

void Button::click()
{
    // Calls the handler itself instead of emitting clicked, so none of the button's signals are
    // emitted.
    if (OnClick)
        guarded([&] { OnClick(this); });
}

// --- CheckBox, RadioButton ----------------------------------------------------

CheckBox::CheckBox(const QString &name, const QString &caption, bool checked, QWidget *parent)
    : QCheckBox(caption, parent)
{
    setObjectName(name);
    // Set before the connections, so the initial state fires no OnChange.
    setChecked(checked);
    connect(this, &QCheckBox::toggled, this, [this] { fire(OnChange, this); });
    // setChecked does not emit clicked, so a change made by code runs only OnChange; OnClick runs
    // before OnEditingDone.
    connect(this, &QCheckBox::clicked, this, [this] {
        fire(OnClick, this);
        fire(OnEditingDone, this);
    });
}

RadioButton::RadioButton(const QString &name, const QString &caption, bool checked,
                         QWidget *parent)
    : QRadioButton(caption, parent)
{
    setObjectName(name);
    setChecked(checked);
    connect(this, &QRadioButton::toggled, this, [this] { fire(OnChange, this); });
    connect(this, &QRadioButton::clicked, this, [this] { fire(OnClick, this); });
}

// --- ComboBox ---------------------------------------------------------------

ComboBox::ComboBox(const QString &name, const QStringList &items, const QString &text,
                   QWidget *parent)
    : QComboBox(parent)
{
    setObjectName(name);
    setEditable(true);
    // NoInsert keeps Enter from adding typed text to the item list.
    setInsertPolicy(QComboBox::NoInsert);
    // Typed text stays as typed: "2" must not become the item "20".
    setCompleter(nullptr);
    addItems(items);
    setText(text);
    connect(this, &QComboBox::currentTextChanged, this, [this] { fire(OnChange, this); });
    // activated comes from the user choosing an item, even the current one, so it always reports.
    connect(this, &QComboBox::activated, this, [this] { editingDone(true); });
    // The line edit ends its editing on Enter and on every focus loss, and editingDone(false)
    // filters out the repeats.
    connect(lineEdit(), &QLineEdit::editingFinished, this, [this] { editingDone(false); });
}

void ComboBox::setText(const QString &text)
{
    // Exact and case-sensitive: with items "10" and "20", setText("2") finds no match, sets the
    // index to -1 and still shows "2" through setEditText.
    const int index = findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
        setCurrentIndex(index);
    else
        setCurrentIndex(-1);
    setEditText(text);
    // Recorded so that a focus loss without further typing does not report text set by code as an
    // edit.
    m_lastDone = currentText();
}

void ComboBox::editingDone(bool chosen)
{
    // Enter on an item's text both chooses it and ends the typing, and the
    // line edit ends its editing on every focus loss: run once per change.
    if (!chosen && m_lastDone == currentText() && !lineEdit()->isModified())
        return;
    m_lastDone = currentText();
    // Reset together with m_lastDone, so the next editingFinished without typing is skipped.
    lineEdit()->setModified(false);
    fire(OnEditingDone, this);
}

// --- MenuItem ---------------------------------------------------------------

MenuItem::MenuItem(const QString &name, const QString &caption, QObject *parent)
    : QAction(caption, parent)
{
    setObjectName(name);
    connect(this, &QAction::triggered, this, [this](bool) {
        if (isCheckable()) {
            // Undo Qt's own toggle: the handler decides.
            const QSignalBlocker block(this);
            // QAction has already flipped the check state before triggered is emitted; the blocker
            // keeps the flip back from emitting signals of its own.
            setChecked(!isChecked());
        }
        fire(OnClick, this);
    });
}

void MenuItem::setCheckMark(bool checked)
{
    // The trigger handler undoes the toggle only for checkable items, so setting a mark is what
    // makes an item checkable.
    setCheckable(true);
    setChecked(checked);
}

void MenuItem::click()
{
    if (OnClick)
        guarded([&] { OnClick(this); });
}

// --- StatusBar --------------------------------------------------------------

StatusBar::StatusBar(const QString &name, QWidget *parent) : QStatusBar(parent)
{
    setObjectName(name);
    setSizeGripEnabled(false);
}

void StatusBar::addPanel(int width)
{
    auto *panel = new QLabel(this);
    // Named by position: the third panel of "sb" is "sb_panel2".
    panel->setObjectName(objectName() + QStringLiteral("_panel") + QString::number(m_panels.size()));
    panel->setMinimumWidth(width);
    panel->setFrameShape(QFrame::StyledPanel);
    // The first panel gets stretch 1 and takes the spare width; later panels keep their minimum
    // width at the right.
    addPermanentWidget(panel, m_panels.isEmpty() ? 1 : 0);
    m_panels.append(panel);
}

QString StatusBar::panelText(int index) const
{
    // An index out of range gives an empty string instead of failing.
    return (index >= 0 && index < m_panels.size()) ? m_panels[index]->text() : QString();
}

void StatusBar::setPanelText(int index, const QString &text)
{
    if (index >= 0 && index < m_panels.size())
        m_panels[index]->setText(text);
}

// --- Pages, forms -------------------------------------------------------------

TabSheet::TabSheet(const QString &name, QWidget *parent) : QWidget(parent)
{
    setObjectName(name);
}

void TabSheet::setColour(unsigned bgr)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Window, fromBgr(bgr));
    setPalette(pal);
    // Without auto-fill, the Window colour is not painted behind the page.
    setAutoFillBackground(true);
}

void TabSheet::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    fire(OnShow, this);
}

PageControl::PageControl(const QString &name, QWidget *parent) : QTabWidget(parent)
{
    setObjectName(name);
    connect(this, &QTabWidget::currentChanged, this, [this] { fire(OnChange, this); });
}

Form::Form(const QString &name, const QString &caption, QWidget *parent) : QMainWindow(parent)
{
    setObjectName(name);
    setWindowTitle(caption);
}

void Form::showNonModal()
{
    // Clearing only the minimized bit keeps a maximized state.
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    // Placed only once, so later shows keep the window wherever it was moved.
    if (!m_placed) {
        m_placed = true;
        place();
    }
    show();
    raise();
    activateWindow();
}

// The first time: a window without a designed place comes up over the middle
// of the window it belongs to, as dialogs do; either way it is kept on screen.
void Form::place()
{
    if (!testAttribute(Qt::WA_Resized))
        adjustSize(); // what the first show would do, so the size is known here
    QPoint at = pos();
    if (!testAttribute(Qt::WA_Moved) && parentWidget())
        at = parentWidget()->window()->geometry().center() - rect().center();
    if (const QScreen *screen = (parentWidget() ? parentWidget() : this)->screen()) {
        const QRect free = screen->availableGeometry();
        // On a screen whose free area spans x 0..1919, an 800-wide window gets x clamped to
        // 0..1119. std::max keeps clamp's bounds ordered when the window is wider than the screen,
        // which pins it to the left edge.
        at.setX(std::clamp(at.x(), free.left(), std::max(free.left(), free.right() - width())));
        at.setY(std::clamp(at.y(), free.top(), std::max(free.top(), free.bottom() - height())));
    }
    move(at);
}

void Form::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Spontaneous show events come from the window system, so only a show() from code runs OnShow.
    if (!event->spontaneous())
        fire(OnShow, this);
}

void Form::closeEvent(QCloseEvent *event)
{
    bool canClose = true;
    if (OnCloseQuery) {
        // A handler that fails inside guarded counts as a veto, so an error never closes the
        // window.
        const bool ok = guarded([&] { OnCloseQuery(this, canClose); });
        if (!ok)
            canClose = false;
    }
    if (!canClose) {
        event->ignore();
        return;
    }
    // Hiding and ignoring the event keeps the window and its control values for the next
    // showNonModal.
    if (m_hideOnClose) {
        hide();
        event->ignore();
        return;
    }
    event->accept();
}

} // namespace platform
