#pragma once

// Child processes for tests, safe in a process that has threads: between
// fork and exec the child makes system calls only (no allocation, no lock a
// thread of the parent may have held at the fork), and the parent waits for
// it within a time limit, after which the child and everything it started
// are killed.
//
// A test that needs limits of its own (a file size, a process count, a small
// disk) runs itself again as such a child: `runThisTest` starts this test
// binary with a filter naming the running test and `kChildVariable` set to
// it; in the child, `inChild()` is true and the test does its part and ends
// with `finish(code)`.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <optional>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace child_process {

// Names the test that a child runs; set only in children.
inline constexpr const char *kChildVariable = "VARNOK_TEST_CHILD";

// The exit code of a child that could not be set up as asked (no namespace
// for its disk, a limit or a user refused): the test is skipped then.
inline constexpr int kNotSetUp = 77;

struct Options {
    std::string program = "/proc/self/exe";
    std::vector<std::string> arguments; // after the program's name
    std::vector<std::string> environment; // "NAME=value", over the parent's
    std::string folder;                   // working folder, if any
    std::string output;                   // file for standard output and error, if any
    std::chrono::seconds limit{120};
    std::optional<rlim_t> fileSize;       // RLIMIT_FSIZE, with SIGXFSZ ignored
    std::optional<rlim_t> processes;      // RLIMIT_NPROC
    std::optional<uid_t> user;            // as root: becomes this user and its own group
    // A tmpfs of `diskBytes` mounted on `disk` (which must exist), in a mount
    // namespace of the child's own: it goes with the child.
    std::string disk;
    long diskBytes = 0;
};

struct Result {
    enum class How { Exited, Signalled, TimedOut, NotStarted } how = How::NotStarted;
    int code = -1; // the exit code, or the signal
    std::string output; // what the child wrote, when Options::output named a file

    bool exited(int expected) const { return how == How::Exited && code == expected; }
    bool notSetUp() const { return how == How::Exited && code == kNotSetUp; }
};

inline std::ostream &operator<<(std::ostream &os, const Result &r)
{
    switch (r.how) {
    case Result::How::Exited:
        os << "exited with " << r.code;
        break;
    case Result::How::Signalled:
        os << "killed by signal " << r.code << " (" << strsignal(r.code) << ")";
        break;
    case Result::How::TimedOut:
        os << "still running at its time limit: killed";
        break;
    case Result::How::NotStarted:
        os << "not started";
        break;
    }
    if (!r.output.empty())
        os << "; its output:\n" << r.output;
    return os;
}

inline std::string readFile(const std::string &name)
{
    std::string text;
    if (FILE *f = std::fopen(name.c_str(), "rb")) {
        char buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;)
            text.append(buffer, n);
        std::fclose(f);
    }
    return text;
}

// Starts the child, waits at most `options.limit` for it, and kills its whole
// process group past that.
inline Result run(const Options &options)
{
    // Everything the child needs is made here, before the fork.
    std::vector<std::string> argumentTexts{options.program};
    argumentTexts.insert(argumentTexts.end(), options.arguments.begin(), options.arguments.end());
    std::vector<char *> argv;
    for (std::string &a : argumentTexts)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    // A name given in options.environment replaces the parent's value: the
    // C library reads the first of two equal names.
    const auto name = [](const std::string &entry) { return entry.substr(0, entry.find('=')); };
    std::vector<std::string> environmentTexts;
    for (char **e = environ; *e; ++e) {
        const std::string entry(*e);
        if (std::none_of(options.environment.begin(), options.environment.end(),
                         [&](const std::string &own) { return name(own) == name(entry); }))
            environmentTexts.push_back(entry);
    }
    environmentTexts.insert(environmentTexts.end(), options.environment.begin(),
                            options.environment.end());
    std::vector<char *> envp;
    for (std::string &e : environmentTexts)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    const std::string diskOptions = "size=" + std::to_string(options.diskBytes);
    // Opened as root before any change of user: the new user need not reach
    // the binary's folder, only run the file.
    const int programFile = open(options.program.c_str(), O_RDONLY | O_CLOEXEC);
    if (programFile < 0)
        return {};
    int outputFile = -1;
    if (!options.output.empty())
        outputFile = open(options.output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);

    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        setpgid(0, 0); // its own group, so that a timeout kills all it started
        if (outputFile >= 0) {
            dup2(outputFile, STDOUT_FILENO);
            dup2(outputFile, STDERR_FILENO);
        }
        if (!options.folder.empty() && chdir(options.folder.c_str()) != 0)
            _exit(kNotSetUp);
        if (!options.disk.empty() &&
            (unshare(CLONE_NEWNS) != 0 ||
             mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
             mount("varnok-test", options.disk.c_str(), "tmpfs", 0, diskOptions.c_str()) != 0))
            _exit(kNotSetUp);
        if (options.fileSize) {
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit cap{*options.fileSize, *options.fileSize};
            if (setrlimit(RLIMIT_FSIZE, &cap) != 0)
                _exit(kNotSetUp);
        }
        if (options.user && getuid() == 0 &&
            (setgroups(0, nullptr) != 0 || setgid(gid_t(*options.user)) != 0 ||
             setuid(*options.user) != 0))
            _exit(kNotSetUp);
        if (options.processes) {
            const rlimit cap{*options.processes, *options.processes};
            if (setrlimit(RLIMIT_NPROC, &cap) != 0)
                _exit(kNotSetUp);
        }
        fexecve(programFile, argv.data(), envp.data());
        _exit(127);
    }
    close(programFile);
    if (outputFile >= 0)
        close(outputFile);
    Result result;
    if (child < 0)
        return result;
    setpgid(child, child); // also here: the child may not have run yet
    const auto deadline = std::chrono::steady_clock::now() + options.limit;
    int status = 0;
    for (;;) {
        const pid_t ended = waitpid(child, &status, WNOHANG);
        if (ended == child)
            break;
        if (ended < 0 && errno != EINTR)
            return result;
        if (std::chrono::steady_clock::now() >= deadline) {
            kill(-child, SIGKILL);
            kill(child, SIGKILL);
            while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
            }
            result.how = Result::How::TimedOut;
            if (!options.output.empty())
                result.output = readFile(options.output);
            return result;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (WIFEXITED(status)) {
        result.how = Result::How::Exited;
        result.code = WEXITSTATUS(status);
    } else {
        result.how = Result::How::Signalled;
        result.code = WTERMSIG(status);
    }
    if (!options.output.empty())
        result.output = readFile(options.output);
    return result;
}

// The full name of the running test, as a filter takes it.
inline std::string currentTest()
{
    const ::testing::TestInfo *info = ::testing::UnitTest::GetInstance()->current_test_info();
    return info ? std::string(info->test_suite_name()) + "." + info->name() : std::string();
}

// True in the child that `runThisTest` started for the running test.
inline bool inChild()
{
    const char *name = std::getenv(kChildVariable);
    return name && currentTest() == name;
}

// Ends the child with `code`, without running the rest of the test or any
// destructor (the parent's files are the parent's to clean).
[[noreturn]] inline void finish(int code)
{
    std::fflush(nullptr);
    _exit(code);
}

// Runs the running test again in a child set up by `options`; the child's
// `inChild()` is true. The values in `options.environment` reach the child.
inline Result runThisTest(Options options)
{
    options.program = "/proc/self/exe";
    options.arguments.insert(options.arguments.begin(),
                             {"--gtest_filter=" + currentTest(), "--gtest_repeat=1"});
    options.environment.push_back(std::string(kChildVariable) + "=" + currentTest());
    return run(options);
}

} // namespace child_process
