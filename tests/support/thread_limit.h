#pragma once

// What the tests under a process limit share. RLIMIT_NPROC counts every
// process and thread of a user, so a test limits a user of its own, in a
// range no account has; only root can become one.
#include <sys/types.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace thread_limit {

inline constexpr const char *kNotRoot =
    "threads can be limited only for a user of the test's own, which only root can become";

// A user of this test process alone.
inline uid_t ownUser()
{
    return uid_t(200000 + getpid());
}

// Whether the system refuses a new thread now.
inline bool newThreadRefused()
{
    try {
        std::thread probe([] {});
        probe.join();
        return false;
    } catch (const std::system_error &) {
        return true;
    }
}

} // namespace thread_limit
