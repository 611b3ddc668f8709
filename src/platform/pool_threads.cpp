#include "platform/pool_threads.h"

#include "platform/report_jpeg_threads.h"

#include <QString>
#include <QThread>
#include <QThreadPool>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <unistd.h>

namespace platform {

namespace {

// The pool's refusal is told only by the warning of QThread::start, given
// inside pool->start on the calling thread: a message handler of our own sees
// it at once and for sure, where waiting for a thread that never signals
// would be slow and a guess. The wait stays, generous, as the last net.
std::atomic<QtMessageHandler> previousHandler{nullptr};
std::atomic<Qt::HANDLE> startingThread{nullptr};
bool startRefused = false; // the starting thread's alone
bool refusedHeld = false;

void catchRefusal(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (QThread::currentThreadId() == startingThread.load() &&
        text.startsWith(QLatin1String("QThread::start:")))
        startRefused = true;
    if (const QtMessageHandler previous = previousHandler.load())
        previous(type, context, text);
}

// Whether one more thread can start now, seen by starting one. Its place is
// given back before this returns: a thread that has been joined still counts
// against the limit until the system has released it, which is when its
// entry leaves /proc (about a second at most is waited for that; without
// /proc a refusal may still come, and is caught as above).
bool placeForAThread()
{
    std::atomic<pid_t> task{0};
    std::optional<std::thread> probe =
        report_detail::tryStartThread([&task] { task = gettid(); });
    if (!probe)
        return false;
    probe->join();
    const std::string entry = "/proc/self/task/" + std::to_string(task.load());
    for (int k = 0; k < 10000 && access(entry.c_str(), F_OK) == 0; ++k)
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    return true;
}

// Where the pool's threads wait until all have started: a thread that is
// free would be handed the next start instead of a new thread.
struct Gate {
    std::mutex mutex;
    std::condition_variable changed;
    int running = 0;
    bool open = false;
};

} // namespace

int startPoolThreads()
{
    QThreadPool *pool = QThreadPool::globalInstance();
    pool->setExpiryTimeout(-1);
    const int wanted = pool->maxThreadCount();
    // Shared with the threads: a thread that is only slow may run after this returns.
    const auto gate = std::make_shared<Gate>();
    int started = 0;
    startingThread = QThread::currentThreadId();
    startRefused = false;
    previousHandler = qInstallMessageHandler(catchRefusal);
    // Each start first makes sure there is a place: a start the pool makes
    // and the system refuses stays counted in the pool for good.
    while (started < wanted && placeForAThread()) {
        pool->start([gate] {
            std::unique_lock lock(gate->mutex);
            ++gate->running;
            gate->changed.notify_all();
            gate->changed.wait(lock, [&] { return gate->open; });
        });
        ++started;
        if (startRefused)
            break;
    }
    qInstallMessageHandler(previousHandler.load());
    startingThread = nullptr;

    std::unique_lock lock(gate->mutex);
    const int expected = started - (startRefused ? 1 : 0);
    // A generous wait: a thread that started runs its piece at once.
    gate->changed.wait_for(lock, std::chrono::seconds(10),
                           [&] { return gate->running >= expected; });
    const int running = gate->running;
    refusedHeld = running < started;
    // Every start counts, refused or late: so Qt never starts another.
    pool->setMaxThreadCount(std::max(started, 1));
    gate->open = true;
    gate->changed.notify_all();
    if (running == 0)
        std::fputs("Il sistema non consente altri thread: il programma non può avviarsi.\n",
                   stderr);
    return running;
}

int programEnd(int code)
{
    if (refusedHeld) {
        std::fflush(nullptr);
        std::_Exit(code);
    }
    return code;
}

} // namespace platform
