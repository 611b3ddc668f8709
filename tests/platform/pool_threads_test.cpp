// Qt's pool as a program holds it from its start, under a process limit of
// a user of the test's own: it holds every thread the system gives, counts
// none that the system refused (Qt's wait for the pool would never end), and
// does the work handed to it.
#include "platform/pool_threads.h"

#include "support/child_process.h"
#include "support/thread_limit.h"

#include <QFile>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QThread>
#include <QThreadPool>
#include <gtest/gtest.h>

#include <unistd.h>

namespace {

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
