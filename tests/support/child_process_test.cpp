// The tests' child processes: a child that ends is told as it ended, one that
// does not is killed at its time limit, and a test runs itself as a child.
#include "support/child_process.h"

#include <gtest/gtest.h>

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

TEST(ChildProcess, PassesEnvironmentAndKeepsOutput)
{
    Options o = shell("echo \"$VARNOK_PROVA\"; echo errore >&2");
    o.environment = {"VARNOK_PROVA=valore"};
    o.output = testing::TempDir() + "child_process_output.txt";
    const Result r = child_process::run(o);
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

} // namespace
