/*
 * Starts threads so that a refused one yields nothing instead of throwing, and spreads numbered
 * pieces of work over them. runPieces gives each piece its own exception slot and keeps piece 0,
 * and every piece no thread took, for the calling thread. It joins every started thread and only
 * then rethrows the exception of the lowest-numbered piece that failed.
 */
#include "platform/report_jpeg_threads.h"

#include <exception>
#include <new>
#include <system_error>
#include <vector>

namespace platform::report_detail {

std::optional<std::thread> tryStartThread(const std::function<void()> &work)
{
    try {
        return std::thread(work);
    } catch (const std::system_error &) {
        return std::nullopt;
    } catch (const std::bad_alloc &) {
        return std::nullopt;
    }
}

void runPieces(int count, const std::function<void(int)> &work)
{
    // A negative count gives no slots and runs no pieces.
    std::vector<std::exception_ptr> errors(size_t(std::max(count, 0)));
    const auto guarded = [&](int k) {
        try {
            work(k);
        } catch (...) {
            errors[size_t(k)] = std::current_exception();
        }
    };
    // Reserved first: once a thread runs, nothing here may throw before it is joined.
    std::vector<std::thread> threads;
    std::vector<int> mine;
    threads.reserve(errors.size());
    mine.reserve(errors.size());
    for (int k = 0; k < count; ++k) {
        std::optional<std::thread> thread;
        if (k > 0) {
            try {
                // The std::function is built here, outside tryStartThread's own catches, so
                // anything it throws leaves the piece to the calling thread.
                thread = tryStartThread([&guarded, k] { guarded(k); });
            } catch (...) {
            }
        }
        if (thread)
            threads.push_back(std::move(*thread));
        else
            mine.push_back(k);
    }
    for (int k : mine)
        guarded(k);
    for (std::thread &thread : threads)
        thread.join();
    for (const std::exception_ptr &error : errors)
        if (error)
            std::rethrow_exception(error);
}

} // namespace platform::report_detail
