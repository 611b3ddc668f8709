#pragma once

#include "platform/ui.h"

#include <QStringList>
#include <deque>

// Message boxes and file dialogs answered from a script, for tests. Install
// with ScriptedUi::Install; each box records its text, each dialog its filter.
class ScriptedUi : public platform::UserInterface {
public:
    struct Shown {
        QString kind; // "message", "dialog", "error", "open", "save"
        QString title;
        QString text;
        platform::MsgIcon icon = platform::MsgIcon::None;
        platform::MsgButtons buttons;
    };

    void showMessage(const QString &text) override;
    platform::ModalResult messageDialog(const QString &title, const QString &text,
                                        platform::MsgIcon icon,
                                        platform::MsgButtons buttons) override;
    void showError(const QString &text) override;
    std::optional<QString> openFileName(const QString &filter, const QString &fileName) override;
    std::optional<QString> saveFileName(const QString &filter, const QString &fileName) override;

    // Answers, used in order; an unscripted box answers Cancel, an unscripted
    // file dialog is cancelled.
    std::deque<platform::ModalResult> answers;
    std::deque<std::optional<QString>> fileNames;

    std::vector<Shown> shown;
    QStringList texts(const QString &kind) const;
    void clear() { shown.clear(); }

    // Installs itself for the lifetime of the object.
    struct Install {
        explicit Install(ScriptedUi &ui) { platform::setUi(&ui); }
        ~Install() { platform::setUi(nullptr); }
    };

private:
    std::optional<QString> nextFileName();
};
