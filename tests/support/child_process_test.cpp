// The tests' child processes: a child that ends is told as it ended, one that
// does not is killed at its time limit, and a test runs itself as a child.
#include "support/child_process.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

using child_process::Options;
using child_process::Result;

Options shell(const std::string &script, std::chrono::seconds limit = std::chrono::seconds(20))
{
    Options o;
    o.program = "/bin/sh";
    o.arguments = {"-c", script};
    o.limit = limit;
    return o;
}

TEST(ChildProcess, TellsHowTheChildEnded)
{
    EXPECT_TRUE(child_process::run(shell("exit 3")).exited(3));
    const Result killed = child_process::run(shell("kill -TERM $$"));
    EXPECT_EQ(killed.how, Result::How::Signalled);
    EXPECT_EQ(killed.code, SIGTERM);
}

// A child that never ends, and a grandchild it left behind, are killed at the
// limit; the wait does not outlast it by much.
TEST(ChildProcess, KillsAChildPastItsLimit)
{
    const auto start = std::chrono::steady_clock::now();
    const Result r = child_process::run(shell("sleep 1000 & sleep 1000", std::chrono::seconds(1)));
    EXPECT_EQ(r.how, Result::How::TimedOut);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

// Whether `pid` is still the sleep the test started: not a zombie, not gone,
// not another program under a number given again.
bool sleepRunning(pid_t pid)
{
    const std::string proc = "/proc/" + std::to_string(pid);
    if (child_process::readFile(proc + "/comm") != "sleep\n")
        return false;
    const std::string stat = child_process::readFile(proc + "/stat");
    const std::size_t name = stat.rfind(')');
    return name != std::string::npos && name + 2 < stat.size() && stat[name + 2] != 'Z' &&
           stat[name + 2] != 'X';
}

// Killed with the child's group: a grandchild left running would outlive the
// test, unseen until CTest's own timeout. It is killed here if it is not, so
// that the suite leaves no process behind.
TEST(ChildProcess, KillsTheGrandchildPastTheLimit)
{
    // Of this process alone: copies of this test may run at once.
    const std::string told =
        testing::TempDir() + "child_process_grandchild_" + std::to_string(getpid()) + ".txt";
    const Result r = child_process::run(shell(
        "sleep 600 >/dev/null 2>&1 & echo $! > '" + told + "'; wait", std::chrono::seconds(1)));
    const pid_t grandchild = pid_t(std::atol(child_process::readFile(told).c_str()));
    std::remove(told.c_str());
    EXPECT_EQ(r.how, Result::How::TimedOut) << r;
    ASSERT_GT(grandchild, 1) << "the child told no grandchild";
    // The system ends a killed process soon, not at once: up to 3 s.
    bool running = sleepRunning(grandchild);
    for (int k = 0; k < 300 && running; ++k) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        running = sleepRunning(grandchild);
    }
    if (running)
        kill(grandchild, SIGKILL);
    EXPECT_FALSE(running) << "grandchild " << grandchild << " still running";
}

TEST(ChildProcess, PassesEnvironmentAndKeepsOutput)
{
    Options o = shell("echo \"$VARNOK_PROVA\"; echo errore >&2");
    o.environment = {"VARNOK_PROVA=valore"};
    // Of this process alone: copies of this test may run at once.
    o.output = testing::TempDir() + "child_process_output_" + std::to_string(getpid()) + ".txt";
    const Result r = child_process::run(o);
    std::remove(o.output.c_str());
    EXPECT_TRUE(r.exited(0)) << r;
    EXPECT_EQ(r.output, "valore\nerrore\n");
}

// A variable the parent has too takes the child's value.
TEST(ChildProcess, ATestRunsItselfAsAChild)
{
    if (child_process::inChild()) {
        const char *home = std::getenv("HOME");
        child_process::finish(std::getenv("VARNOK_PROVA") && home && std::string(home) == "/altrove"
                                  ? 42
                                  : 1);
    }
    setenv("HOME", "/root", 0);
    Options o;
    o.environment = {"VARNOK_PROVA=1", "HOME=/altrove"};
    const Result r = child_process::runThisTest(o);
    EXPECT_TRUE(r.exited(42)) << r;
}

// A child that ends without reaching finish() (here: its test returns) is
// not taken for one that finished with that code.
TEST(ChildProcess, ChildThatNeverFinishesIsToldApart)
{
    if (child_process::inChild())
        return;
    const Result r = child_process::runThisTest({});
    EXPECT_EQ(r.how, Result::How::Unfinished) << r;
    EXPECT_FALSE(r.exited(0));
}

// A value given for the child replaces the parent's own; the child's
// temporary folder is gone after it, and its output is kept.
TEST(ChildProcess, ChildGetsItsValuesAndATemporaryFolderThatGoes)
{
    if (child_process::inChild()) {
        std::printf("%s\n%s\n", std::getenv("VARNOK_PROVA"), std::getenv("TMPDIR"));
        child_process::finish(0);
    }
    ASSERT_EQ(setenv("VARNOK_PROVA", "del genitore", 1), 0);
    Options o;
    o.environment = {"VARNOK_PROVA=del figlio"};
    const Result r = child_process::runThisTest(o);
    unsetenv("VARNOK_PROVA");
    ASSERT_TRUE(r.exited(0)) << r;
    const std::string told = "del figlio\n";
    ASSERT_NE(r.output.find(told), std::string::npos) << r.output;
    const std::size_t from = r.output.find(told) + told.size();
    const std::string folder = r.output.substr(from, r.output.find('\n', from) - from);
    EXPECT_NE(folder.find("varnok-child-"), std::string::npos) << folder;
    EXPECT_NE(access(folder.c_str(), F_OK), 0) << folder << " is still there";
}

// Under limitFileSize a write past the limit fails with the system's reason
// and the process goes on.
TEST(ChildProcess, FileSizeLimitFailsTheWriteAndKeepsTheProcess)
{
    if (child_process::inChild()) {
        const std::string name = std::string(std::getenv("TMPDIR")) + "/limitato";
        if (!child_process::limitFileSize(10))
            child_process::finish(3);
        FILE *f = std::fopen(name.c_str(), "wb");
        const bool cut = f && std::fwrite("01234567890123456789", 1, 20, f) == 20 &&
                         std::fflush(f) != 0 && errno == EFBIG;
        child_process::finish(cut ? 0 : 1);
    }
    const Result r = child_process::runThisTest({});
    EXPECT_TRUE(r.exited(0)) << r;
}

} // namespace
