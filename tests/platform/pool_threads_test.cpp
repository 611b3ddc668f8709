// Qt's pool as a program holds it from its start: it keeps its threads, starts
// as many as it wants and no more, quickly; and under a process limit of a user
// of the test's own it holds every thread the system gives, counts none that
// the system refused (Qt's wait for the pool would never end), and does the
// work handed to it.
#include "platform/pool_threads.h"

#include "support/child_process.h"
#include "support/thread_limit.h"

#include <QFile>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QThread>
#include <QThreadPool>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <set>
#include <string_view>
#include <thread>
#include <unistd.h>

namespace {

// Qt lets a pool thread go after 30 s without work. The child of
// PoolStart.KeepsItsThreads gives its pool 50 ms instead, before the
// program's start-up, so that a start-up that leaves the expiry as it found
// it shows within a second.
[[maybe_unused]] const bool shortExpiryInChild = [] {
    const char *test = std::getenv(child_process::kChildVariable);
    if (test && std::string_view(test) == "PoolStart.KeepsItsThreads")
        QThreadPool::globalInstance()->setExpiryTimeout(50);
    return true;
}();

// The system's ids of the threads that run the pool's maximum of pieces at
// once, each piece on a thread of its own; none if they do not all run
// within 10 s. The pieces share their state: one the pool started late may
// run after this returns. Not waitForDone: that ends all the pool's threads.
std::set<pid_t> threadsAtOnce()
{
    struct Pieces {
        QSemaphore arrived;
        QSemaphore go;
        QSemaphore done;
        std::mutex mutex;
        std::set<pid_t> threads;
    };
    const auto pieces = std::make_shared<Pieces>();
    QThreadPool *pool = QThreadPool::globalInstance();
    const int count = pool->maxThreadCount();
    for (int k = 0; k < count; ++k)
        pool->start([pieces] {
            {
                std::lock_guard lock(pieces->mutex);
                pieces->threads.insert(gettid());
            }
            pieces->arrived.release();
            pieces->go.tryAcquire(1, 10000);
            pieces->done.release();
        });
    const bool all = pieces->arrived.tryAcquire(count, 10000);
    pieces->go.release(count);
    pieces->done.tryAcquire(count, 10000);
    std::lock_guard lock(pieces->mutex);
    return all ? pieces->threads : std::set<pid_t>{};
}

// A thread let go is started again for the next piece, and the system may
// refuse that one: Qt's painter then waits for it forever. After many spans
// of the expiry, the same threads still do the work.
TEST(PoolStart, KeepsItsThreads)
{
    if (child_process::inChild()) {
        const std::set<pid_t> before = threadsAtOnce();
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        const std::set<pid_t> after = threadsAtOnce();
        child_process::finish(before.empty() || after.empty() ? 2 : before == after ? 0 : 1);
    }
    child_process::Options o;
    o.limit = std::chrono::seconds(30);
    const child_process::Result r = child_process::runThisTest(o);
    EXPECT_TRUE(r.exited(0)) << "1: the pool let its threads go and started others; 2: its "
                                "maximum of pieces did not run at once; "
                             << r;
}

// One start past the pool's maximum is queued and never runs during the
// start-up, which waits out its 10 s net for it: every start of the program
// would. Without a limit the pool holds one thread for each the machine runs
// at once, all there.
TEST(PoolStart, StartsTheThreadsItWantsAtOnce)
{
    if (child_process::inChild()) {
        const int held = QThreadPool::globalInstance()->maxThreadCount();
        const int wanted = QThread::idealThreadCount();
        int faults = 0;
        if (held > wanted)
            faults |= 1;
        if (held < wanted && !thread_limit::newThreadRefused())
            faults |= 2;
        if (int(threadsAtOnce().size()) != held)
            faults |= 4;
        child_process::finish(faults);
    }
    child_process::Options o;
    o.limit = std::chrono::seconds(30);
    const auto start = std::chrono::steady_clock::now();
    const child_process::Result r = child_process::runThisTest(o);
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_TRUE(r.exited(0)) << "1: the pool's maximum is more than it wants; 2: less, though the "
                                "system gives another thread; 4: not as many threads as its "
                                "maximum; "
                             << r;
    // Generous: the whole child takes a few tens of milliseconds.
    EXPECT_LT(took, std::chrono::seconds(5))
        << "the start-up waited for a thread that never came";
}

class PoolThreads : public ::testing::TestWithParam<int> {};

// The test main started the pool as the program does: in the child, the
// process itself and its pool threads fill the limit.
TEST_P(PoolThreads, HoldsWhatTheSystemGivesAndNoRefusedThread)
{
    const int processes = GetParam();
    if (child_process::inChild()) {
        QThreadPool *pool = QThreadPool::globalInstance();
        int faults = 0;
        if (pool->maxThreadCount() != std::min(processes - 1, QThread::idealThreadCount()))
            faults |= 1;
        if (processes - 1 <= QThread::idealThreadCount() && !thread_limit::newThreadRefused())
            faults |= 2;
        QSemaphore done;
        for (int k = 0; k < 20; ++k)
            pool->start([&done] { done.release(); });
        if (!done.tryAcquire(20, 10000))
            faults |= 4;
        if (!pool->waitForDone(10000))
            faults |= 8;
        child_process::finish(faults);
    }
    if (geteuid() != 0)
        GTEST_SKIP() << thread_limit::kNotRoot;
    child_process::Options o;
    o.user = thread_limit::ownUser();
    o.processes = rlim_t(processes);
    o.limit = std::chrono::seconds(30);
    o.output = testing::TempDir() + "pool_threads_output.txt";
    // A runtime folder of the user's: Qt would leave one in /tmp.
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    ASSERT_EQ(chown(QFile::encodeName(runtime.path()).constData(), *o.user, gid_t(*o.user)), 0);
    o.environment = {"XDG_RUNTIME_DIR=" + runtime.path().toStdString()};
    const child_process::Result r = child_process::runThisTest(o);
    if (r.notSetUp())
        GTEST_SKIP() << "threads cannot be limited here";
    EXPECT_TRUE(r.exited(0)) << "1: the pool's maximum is not the threads the system gave; 2: a "
                                "thread is left to start; 4: work handed to the pool not done; "
                                "8: the pool counts a thread that never ran; "
                             << r;
}

INSTANTIATE_TEST_SUITE_P(Limits, PoolThreads, ::testing::Values(2, 3, 6));

} // namespace
