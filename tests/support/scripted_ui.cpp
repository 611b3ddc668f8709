/*
 * Records every message box and file dialog the program asks for in `shown`, and answers each from
 * the front of the answers or fileNames queue, one scripted entry per call, in call order. Tests
 * read back what was shown through texts(kind), and clear() empties the record without touching
 * the queues.
 */
#include "support/scripted_ui.h"

void ScriptedUi::showMessage(const QString &text)
{
    // Plain messages and errors take no answer, so they leave both queues as they are.
    shown.push_back({QStringLiteral("message"), QString(), text, platform::MsgIcon::None, {}});
}

platform::ModalResult ScriptedUi::messageDialog(const QString &title, const QString &text,
                                                platform::MsgIcon icon,
                                                platform::MsgButtons buttons)
{
    shown.push_back({QStringLiteral("dialog"), title, text, icon, buttons});
    // With no scripted answer left, the dialog answers Cancel.
    if (answers.empty())
        return platform::ModalResult::Cancel;
    const platform::ModalResult answer = answers.front();
    answers.pop_front();
    return answer;
}

void ScriptedUi::showError(const QString &text)
{
    shown.push_back({QStringLiteral("error"), QString(), text, platform::MsgIcon::Error, {}});
}

// Takes the answer apart before returning it: GCC 12 at -O2 sees a copied
// optional<QString> as maybe uninitialised.
std::optional<QString> ScriptedUi::nextFileName()
{
    if (fileNames.empty())
        return std::nullopt;
    // An entry with no value stands for a cancelled dialog: it is still taken off the queue, so
    // the next dialog gets the next entry.
    const bool chosen = fileNames.front().has_value();
    const QString name = chosen ? *fileNames.front() : QString();
    fileNames.pop_front();
    if (!chosen)
        return std::nullopt;
    return name;
}

std::optional<QString> ScriptedUi::openFileName(const QString &filter, const QString &fileName)
{
    // For file dialogs the title slot holds the suggested file name and the text slot holds the
    // filter, so texts("open") lists the filters.
    shown.push_back({QStringLiteral("open"), fileName, filter, platform::MsgIcon::None, {}});
    return nextFileName();
}

std::optional<QString> ScriptedUi::saveFileName(const QString &filter, const QString &fileName)
{
    shown.push_back({QStringLiteral("save"), fileName, filter, platform::MsgIcon::None, {}});
    return nextFileName();
}

QStringList ScriptedUi::texts(const QString &kind) const
{
    QStringList out;
    // Texts come out in the order they were shown.
    for (const auto &s : shown)
        if (s.kind == kind)
            out << s.text;
    return out;
}
