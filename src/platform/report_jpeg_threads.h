#pragma once

#include <functional>
#include <optional>
#include <thread>

// Threads of the page export. A system may refuse a thread (a process limit,
// a container's, no memory for its stack): the work is then done on the
// calling thread, never left waiting for a thread that does not come.
namespace platform::report_detail {

// A thread running `work`, or none when the system refuses one.
std::optional<std::thread> tryStartThread(const std::function<void()> &work);

// Runs work(0) to work(count - 1), each on a thread of its own where the
// system gives one and on the calling thread otherwise (work(0) always), and
// returns when all have ended; then throws the first exception a piece threw.
void runPieces(int count, const std::function<void(int)> &work);

} // namespace platform::report_detail
