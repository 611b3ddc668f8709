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
#include <filesystem>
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
// The descriptor on which a child of `runThisTest` tells that it finished.
inline constexpr const char *kFinishVariable = "VARNOK_TEST_CHILD_FINISH";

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
    // Unfinished: a child of `runThisTest` that exited without reaching
    // `finish` (a filter that found no test, an assertion that failed first).
    enum class How { Exited, Signalled, TimedOut, NotStarted, Unfinished } how = How::NotStarted;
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
    case Result::How::Unfinished:
        os << "exited with " << r.code << " before the test reached finish()";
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

// What a write past the file size limit does.
enum class PastLimit { WriteFails, ProcessKilled };

// In a child: no file grows past `bytes` from here on; a write past it fails
// (SIGXFSZ ignored), or the system ends the process with SIGXFSZ. System
// calls only, so that it may also run between fork and exec.
inline bool limitFileSize(rlim_t bytes, PastLimit past = PastLimit::WriteFails)
{
    std::signal(SIGXFSZ, past == PastLimit::WriteFails ? SIG_IGN : SIG_DFL);
    const rlimit cap{bytes, bytes};
    return setrlimit(RLIMIT_FSIZE, &cap) == 0;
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
    // A name given in `options.environment` replaces the parent's value: the
    // first of two entries is the one the child's getenv finds.
    const auto given = [&options](const char *entry) {
        const char *equals = std::strchr(entry, '=');
        const std::size_t length = equals ? std::size_t(equals - entry) : std::strlen(entry);
        for (const std::string &e : options.environment)
            if (e.size() > length && e[length] == '=' && e.compare(0, length, entry, length) == 0)
                return true;
        return false;
    };
    std::vector<std::string> environmentTexts;
    for (char **e = environ; *e; ++e)
        if (!given(*e))
            environmentTexts.emplace_back(*e);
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
        // A signal the forking thread had blocked stays blocked across exec.
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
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
        if (options.fileSize && !limitFileSize(*options.fileSize))
            _exit(kNotSetUp);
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
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (result.how != Result::How::TimedOut) {
        result.how = WIFEXITED(status) ? Result::How::Exited : Result::How::Signalled;
        result.code = WIFEXITED(status) ? WEXITSTATUS(status) : WTERMSIG(status);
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
// destructor (its temporary files go with the folder `runThisTest` gave it).
[[noreturn]] inline void finish(int code)
{
    std::fflush(nullptr);
    // Only the test's own child tells: a program it started inherits the
    // variable too.
    if (const char *told = std::getenv(kFinishVariable); told && inChild()) {
        const char done = 'f';
        [[maybe_unused]] const ssize_t n = write(std::atoi(told), &done, 1);
    }
    _exit(code);
}

// Runs the running test again in a child set up by `options`; the child's
// `inChild()` is true. The values in `options.environment` reach the child.
// The child's temporary files (its fixture's folder, say) go in a folder that
// is removed after it, as its own destructors never run; its output is kept
// in the result unless `options.output` names a file of the caller's.
inline Result runThisTest(Options options)
{
    const char *base = std::getenv("TMPDIR");
    std::string scratch = std::string(base && *base ? base : "/tmp") + "/varnok-child-XXXXXX";
    if (!mkdtemp(scratch.data()))
        return {};
    chmod(scratch.c_str(), 01777); // open to a user the child may become, as /tmp is
    // Not closed on exec: the child's `finish` writes on it.
    int told[2];
    if (pipe(told) != 0) {
        rmdir(scratch.c_str());
        return {};
    }
    fcntl(told[0], F_SETFD, FD_CLOEXEC);
    fcntl(told[0], F_SETFL, O_NONBLOCK);
    options.program = "/proc/self/exe";
    options.arguments.insert(options.arguments.begin(),
                             {"--gtest_filter=" + currentTest(), "--gtest_repeat=1"});
    options.environment.push_back(std::string(kChildVariable) + "=" + currentTest());
    options.environment.push_back(std::string(kFinishVariable) + "=" + std::to_string(told[1]));
    options.environment.push_back("TMPDIR=" + scratch);
    if (options.output.empty())
        options.output = scratch + "/output.txt";
    Result result = run(options);
    close(told[1]);
    char done = 0;
    const bool finished = read(told[0], &done, 1) == 1;
    close(told[0]);
    std::error_code ignored;
    std::filesystem::remove_all(scratch, ignored);
    if (result.how == Result::How::Exited && !finished && result.code != kNotSetUp)
        result.how = Result::How::Unfinished;
    return result;
}

} // namespace child_process
