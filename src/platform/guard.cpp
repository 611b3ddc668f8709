/*
 * Runs event handlers under a depth counter, so only the outermost handler catches an error and
 * shows it in the error box. GuardSuspend zeroes the counter while a nested event loop runs.
 * Application::notify catches what escapes Qt's dispatch and shows it with the guard suspended.
 */
#include "platform/guard.h"

#include "platform/core/numbers.h"
#include "platform/ui.h"

#include <QLocale>

#include <exception>

namespace platform {

namespace {
int depth = 0;
}

// Must be called inside a catch block: the bare throw re-raises the exception being handled so its
// type can be sorted out here.
QString currentErrorText()
{
    try {
        throw;
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Errore sconosciuto");
    }
}

bool guarded(const std::function<void()> &handler)
{
    if (depth > 0) {
        // An inner handler: its error ends the outer one too.
        ++depth;
        // The destructor lowers depth even when handler() throws, so the counter stays right while
        // the error unwinds to the outer handler.
        struct Leave {
            ~Leave() { --depth; }
        } leave;
        handler();
        return true;
    }
    ++depth;
    bool ok = true;
    QString message;
    try {
        handler();
    } catch (...) {
        ok = false;
        message = currentErrorText();
    }
    // Depth drops before the error box opens, so handlers run from the box's own event loop count
    // as outermost.
    --depth;
    if (!ok)
        ui().showError(message);
    return ok;
}

GuardSuspend::GuardSuspend() : m_saved(depth) { depth = 0; }
GuardSuspend::~GuardSuspend() { depth = m_saved; }

Application::Application(int &argc, char **argv) : QApplication(argc, argv)
{
    // Number texts follow the user's locale until a design run sets '.' and ','.
    const QLocale locale = QLocale::system();
    const QString decimal = locale.decimalPoint();
    const QString group = locale.groupSeparator();
    // A separator that is not exactly one character falls back to '.' or ','.
    setFormatSettings(decimal.size() == 1 ? decimal.at(0).toLatin1() : '.',
                      group.size() == 1 ? group.at(0).toLatin1() : ',');
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        const QString message = currentErrorText();
        GuardSuspend suspend;
        ui().showError(message);
        return false;
    }
}

} // namespace platform
