#pragma once

// Qt's global thread pool, holding its threads from the start.
//
// Qt splits large fills, image conversions and smooth scaling over
// QThreadPool::globalInstance() and waits for the pieces. Where the system
// refuses a thread (a user's process limit, a container's pids limit),
// QThread::start only warns: the piece handed to that thread is lost, the
// pool counts the thread as running, and the painter waits forever. So the
// pool's threads are started once, before anything is painted, and kept; the
// pool's maximum becomes the number of threads it holds, and Qt then hands
// work to a thread it has or queues it, never starting one later.
namespace platform {

// Starts the global pool's threads, up to its maximum, and keeps them for the
// program's life; returns how many run. None means that nothing can be
// painted: it says so on standard error then, and the program cannot start.
// Called once, right after the application object exists.
int startPoolThreads();

// The program's exit code `code`, given back for main() to return; but where
// the pool counts a thread the system refused all the same (another process
// of the user took the place in the instant between our look and the pool's
// start), Qt's wait for the pool at the application object's end would never
// return: the process ends here with `code` then, its windows already gone.
int programEnd(int code);

} // namespace platform
