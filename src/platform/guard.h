#pragma once

#include <QApplication>
#include <functional>

// The handler guard. Every event handler runs inside guarded(): an error that
// escapes it is shown in the error box with its message and the program goes
// on, with whatever the handler already wrote left in place. A handler started
// from inside another one (a button clicked from code) lets the error travel
// up to the outermost handler, so the whole command ends at that point.
// Exceptions therefore never cross Qt's dispatch.
namespace platform {

// Returns true when `handler` finished without an error.
bool guarded(const std::function<void()> &handler);

// While alive, handlers run as outermost ones (for the nested event loop of a
// modal box opened inside a handler).
class GuardSuspend {
public:
    GuardSuspend();
    ~GuardSuspend();
    GuardSuspend(const GuardSuspend &) = delete;
    GuardSuspend &operator=(const GuardSuspend &) = delete;

private:
    int m_saved;
};

// The application object: its notify() is the last net for an error thrown
// from a Qt virtual (painting, a delegate) outside any guarded handler.
class Application : public QApplication {
public:
    Application(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};

// Text of the current exception, for the error box.
QString currentErrorText();

} // namespace platform
