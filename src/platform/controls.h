#pragma once

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>
#include <functional>

// Controls with the events the windows bind their handlers to. Each event is
// one handler slot (empty = unbound) that runs inside the handler guard.
// Controls carry their names as objectName(). Programmatic click() runs the
// handler directly, so an error in it travels to the calling handler.
namespace platform {

using NotifyEvent = std::function<void(QObject *sender)>;
// `key` is the typed character (13 for Enter); setting it to 0 consumes it.
using KeyPressEvent = std::function<void(QObject *sender, char &key)>;
using CloseQueryEvent = std::function<void(QObject *sender, bool &canClose)>;

// Runs `event` for `sender` inside the guard, if bound.
void fire(const NotifyEvent &event, QObject *sender);

// The Enter chain of input fields: Enter typed in a field moves the focus to
// `next`; the character goes on to the field unchanged.
void focusNextOnEnter(char key, QWidget *next);

class Edit : public QLineEdit {
    Q_OBJECT
public:
    explicit Edit(QWidget *parent = nullptr);
    Edit(const QString &name, const QString &text, QWidget *parent = nullptr);

    NotifyEvent OnChange;      // text changed (by the user or by code)
    NotifyEvent OnEditingDone; // Enter, or focus leaving after a change
    KeyPressEvent OnKeyPress;  // a character typed

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void editingDone();
    int m_doneCount = 0;
};

class Label : public QLabel {
    Q_OBJECT
public:
    explicit Label(QWidget *parent = nullptr);
    Label(const QString &name, const QString &caption, QWidget *parent = nullptr);

    // The caption's colour, as a $00BBGGRR value.
    void setFontColour(unsigned bgr);

    NotifyEvent OnClick;

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};

class Button : public QPushButton {
    Q_OBJECT
public:
    Button(const QString &name, const QString &caption, QWidget *parent = nullptr);
    NotifyEvent OnClick;
    // Performs a click from code: runs OnClick.
    void click();
};

class CheckBox : public QCheckBox {
    Q_OBJECT
public:
    CheckBox(const QString &name, const QString &caption, bool checked = false,
             QWidget *parent = nullptr);
    NotifyEvent OnClick;       // the user clicked it
    NotifyEvent OnChange;      // check state changed (by the user or by code)
    NotifyEvent OnEditingDone; // the user finished with it (a click, Space)
};

class RadioButton : public QRadioButton {
    Q_OBJECT
public:
    RadioButton(const QString &name, const QString &caption, bool checked = false,
                QWidget *parent = nullptr);
    NotifyEvent OnClick;  // the user clicked it
    NotifyEvent OnChange; // check state changed (by the user or by code)
};

// An editable combo box: its text may be any text, not only an item.
class ComboBox : public QComboBox {
    Q_OBJECT
public:
    ComboBox(const QString &name, const QStringList &items, const QString &text,
             QWidget *parent = nullptr);
    QString text() const { return currentText(); }
    void setText(const QString &text);

    NotifyEvent OnChange;      // text changed
    NotifyEvent OnEditingDone; // an item chosen, or typing ended (Enter, focus leaving)

private:
    void editingDone(bool chosen);
    QString m_lastDone; // the text when editing was last done or set from code
};

class MenuItem : public QAction {
    Q_OBJECT
public:
    MenuItem(const QString &name, const QString &caption, QObject *parent = nullptr);
    NotifyEvent OnClick;
    // Check marks are the handlers' business: choosing an item does not
    // toggle it by itself.
    void setCheckMark(bool checked);
    bool checkMark() const { return isChecked(); }
    // Performs a click from code: runs OnClick, visible or not.
    void click();
};

class StatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit StatusBar(const QString &name, QWidget *parent = nullptr);
    void addPanel(int width);
    int panelCount() const { return int(m_panels.size()); }
    QString panelText(int index) const;
    void setPanelText(int index, const QString &text);

private:
    QList<QLabel *> m_panels;
};

// A page of a PageControl; OnShow runs whenever it becomes the page shown.
class TabSheet : public QWidget {
    Q_OBJECT
public:
    TabSheet(const QString &name, QWidget *parent = nullptr);
    NotifyEvent OnShow;
    void setColour(unsigned bgr);

protected:
    void showEvent(QShowEvent *event) override;
};

class PageControl : public QTabWidget {
    Q_OBJECT
public:
    explicit PageControl(const QString &name, QWidget *parent = nullptr);
    NotifyEvent OnChange;
    bool isShowing(const QWidget *page) const { return currentWidget() == page; }
};

// A window. Dialog windows only hide when closed; the main window asks
// OnCloseQuery first.
class Form : public QMainWindow {
    Q_OBJECT
public:
    Form(const QString &name, const QString &caption, QWidget *parent = nullptr);
    NotifyEvent OnShow;
    CloseQueryEvent OnCloseQuery;
    // Shows the window without blocking and brings it to the front, with
    // the values its controls hold; the caller goes on at once.
    void showNonModal();
    void setHideOnClose(bool hide) { m_hideOnClose = hide; }
    bool hideOnClose() const { return m_hideOnClose; }

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void place();
    bool m_hideOnClose = true;
    bool m_placed = false;
};

} // namespace platform
