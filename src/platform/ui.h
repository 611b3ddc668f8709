#pragma once

#include <QFileDialog>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

// Every message box and file dialog goes through this interface, so tests
// script the answers and read the texts shown.
namespace platform {

enum class MsgIcon { None, Information, Warning, Error, Confirmation };
enum class ModalResult { None, Ok, Cancel, Yes, No };

struct MsgButtons {
    bool ok = false, cancel = false, yes = false, no = false;
    static MsgButtons yesNo() { return {false, false, true, true}; }
    static MsgButtons yesNoCancel() { return {false, true, true, true}; }
    static MsgButtons okOnly() { return {true, false, false, false}; }
};

class UserInterface {
public:
    virtual ~UserInterface() = default;
    // Plain information box with an OK button.
    virtual void showMessage(const QString &text) = 0;
    // Box with a title, an icon and a set of buttons; Escape or the close box
    // answers Cancel (or No when there is no Cancel).
    virtual ModalResult messageDialog(const QString &title, const QString &text, MsgIcon icon,
                                      MsgButtons buttons) = 0;
    // The error box that shows an error escaped from a handler.
    virtual void showError(const QString &text) = 0;
    // File dialogs; `filter` is "Description|*.ext[|...]". No value on Cancel.
    virtual std::optional<QString> openFileName(const QString &filter, const QString &fileName) = 0;
    virtual std::optional<QString> saveFileName(const QString &filter, const QString &fileName) = 0;
};

// The interface in use. Until set it is the Qt implementation below.
UserInterface &ui();
// Installs `ui` (not owned); nullptr restores the Qt implementation.
void setUi(UserInterface *ui);

// Real message boxes and file dialogs.
class QtUserInterface : public UserInterface {
public:
    void showMessage(const QString &text) override;
    ModalResult messageDialog(const QString &title, const QString &text, MsgIcon icon,
                              MsgButtons buttons) override;
    void showError(const QString &text) override;
    std::optional<QString> openFileName(const QString &filter, const QString &fileName) override;
    std::optional<QString> saveFileName(const QString &filter, const QString &fileName) override;

    // "Prog files (*.plp)|*.plp" -> "Prog files (*.plp) (*.plp)": Qt filters by
    // the patterns in the last parentheses.
    static QString toQtFilter(const QString &filter);
    // The dialog that openFileName or saveFileName runs, with `fileName`
    // offered. Each filter shows its label exactly as given (a label such as
    // "Prog files (*.plp)" already names its pattern), while its pattern
    // filters the files.
    static std::unique_ptr<QFileDialog> fileDialog(QFileDialog::AcceptMode mode,
                                                   const QString &filter, const QString &fileName);
};

// A file dialog component of a window: its filter and file name stay with it
// between runs, as the windows expect.
class FileDialog {
public:
    enum class Kind { Open, Save };
    FileDialog(Kind kind, const QString &name) : m_kind(kind), m_name(name) {}
    const QString &name() const { return m_name; }
    QString filter;   // "Description|*.ext"
    QString fileName; // offered on entry, the chosen one after execute()
    // Runs the dialog through ui(); false when it was cancelled.
    bool execute();

private:
    Kind m_kind;
    QString m_name;
};

} // namespace platform
