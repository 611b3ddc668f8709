// Report pages painted, encoded and written on threads of the writer's own,
// each report in its page order, within a budget of page images in memory.
#include "platform/report_jpeg_writer.h"

#include "platform/guard.h"
#include "platform/report_jpeg_threads.h"
#include "platform/report_page_buffer.h"
#include "platform/report_p.h"

#include <QSet>
#include <QThread>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <new>
#include <thread>

namespace platform {

using namespace report_detail;

namespace {

// A page encoded in memory, or why it could not be.
struct Encoded {
    QByteArray bytes;
    QString error;
};

struct Job {
    QString fileName;
    int quality = 75;
    int written = 0;      // pages 1 to `written` are on disk
    bool stopped = false; // a page failed: the pages after it are not written
    bool committing = false;
    std::vector<std::optional<Encoded>> ready; // by page, until written
    QString failure;
};

// A page to paint, encode and hand to its job.
struct Task {
    Job *job = nullptr;
    int index = 0;
    std::shared_ptr<const PreparedPage> page; // a copy: the report may be prepared again
    QSize size;
    double zoom = 1;
    qint64 weight = 0; // bytes of its page image
};

qint64 imageWeight(QSize size)
{
    return qint64(size.width()) * size.height() * 4; // RGB32
}

} // namespace

struct ReportJpegWriter::Private {
    int limit = 1;
    qint64 budget = kDefaultBudget;
    PageFileWriter writeFile;

    mutable std::mutex mutex;
    std::condition_variable changed; // a page admitted, painted or committed; a task queued
    std::deque<Task> queue;
    std::vector<std::thread> workers;
    int idleWorkers = 0;
    bool stopping = false;
    int painting = 0;   // pages admitted and not yet encoded
    int committers = 0; // threads writing a job's pages
    qint64 reserved = 0;  // bytes of the page images of the pages admitted
    qint64 idleBytes = 0; // bytes of the images of the free buffers
    std::deque<Job> jobs; // a deque: a job stays where it is while others are added
    std::vector<std::unique_ptr<PageBuffer>> buffers; // free ones
    QSet<QString> names; // of the pages added since the last wait

    std::unique_ptr<PageBuffer> takeBuffer()
    {
        std::lock_guard lock(mutex);
        if (buffers.empty())
            return std::make_unique<PageBuffer>();
        std::unique_ptr<PageBuffer> buffer = std::move(buffers.back());
        buffers.pop_back();
        idleBytes -= buffer->bytes();
        return buffer;
    }

    void giveBack(std::unique_ptr<PageBuffer> buffer)
    {
        std::lock_guard lock(mutex);
        idleBytes += buffer->bytes();
        buffers.push_back(std::move(buffer)); // reserved: never more than `limit` buffers
    }

    Encoded encode(const Task &task)
    {
        const int number = task.index + 1;
        Encoded out;
        try {
            std::unique_ptr<PageBuffer> buffer = takeBuffer();
            const QImage &image = buffer->render(*task.page, task.size, task.zoom, false);
            if (image.isNull()) {
                out.error = noMemoryText(number, task.size);
            } else if (const QString why = encodePage(image, task.job->quality, out.bytes);
                       !why.isEmpty()) {
                out.error = notWrittenText(number, pageFileName(task.job->fileName, number), why);
            }
            giveBack(std::move(buffer));
        } catch (const std::bad_alloc &) {
            out = Encoded{{}, noMemoryText(number, task.size)};
        } catch (...) {
            out = Encoded{{}, notWrittenText(number, pageFileName(task.job->fileName, number),
                                             currentErrorText())};
        }
        return out;
    }

    // Writes the job's pages that are ready, in order, from whichever thread
    // finished the page the others waited for; the files are written outside
    // the lock. When the job has ended, an earlier export's pages beyond its
    // last written one go.
    void commit(Job &job, std::unique_lock<std::mutex> &lock)
    {
        if (job.committing)
            return; // the thread writing now takes this page too
        job.committing = true;
        ++committers;
        const int pages = int(job.ready.size());
        while (!job.stopped && job.written < pages && job.ready[size_t(job.written)]) {
            const int page = job.written + 1;
            Encoded encoded = std::move(*job.ready[size_t(page - 1)]);
            job.ready[size_t(page - 1)].reset();
            lock.unlock();
            QString error = std::move(encoded.error);
            if (error.isEmpty())
                error = writePage(job.fileName, page, encoded.bytes, writeFile);
            encoded.bytes.clear();
            lock.lock();
            if (error.isEmpty()) {
                ++job.written;
            } else {
                job.stopped = true;
                job.failure = std::move(error);
            }
        }
        if (job.stopped || job.written == pages) {
            const int next = job.written + 1;
            job.ready.clear(); // the later pages are not written
            lock.unlock();
            removePagesFrom(job.fileName, next);
            lock.lock();
        }
        job.committing = false;
        --committers;
        changed.notify_all();
    }

    // Paints, encodes and commits one page; throws nothing.
    void run(Task &task)
    {
        Encoded encoded = encode(task);
        std::unique_lock lock(mutex);
        --painting;
        reserved -= task.weight;
        changed.notify_all();
        Job &job = *task.job;
        if (job.stopped)
            return;
        job.ready[size_t(task.index)] = std::move(encoded);
        commit(job, lock);
    }

    void work()
    {
        std::unique_lock lock(mutex);
        for (;;) {
            ++idleWorkers;
            changed.wait(lock, [this] { return stopping || !queue.empty(); });
            --idleWorkers;
            if (queue.empty())
                return; // stopping
            Task task = std::move(queue.front());
            queue.pop_front();
            lock.unlock();
            run(task);
            lock.lock();
        }
    }

    // Waits until a page of `weight` bytes may be painted: a thread free and
    // its image within the budget beside the others, or no other page in hand.
    void admit(qint64 weight, std::unique_lock<std::mutex> &lock)
    {
        for (;;) {
            if (reserved + idleBytes + weight > budget) {
                buffers.clear(); // images kept for reuse give way to the page
                idleBytes = 0;
            }
            if (painting == 0 || (painting < limit && reserved + weight <= budget))
                break;
            changed.wait(lock);
        }
        ++painting;
        reserved += weight;
    }

    // Hands the queued task to a thread: a free worker, a new one, or the
    // caller's own when the system refuses a thread and no worker runs.
    void dispatch(std::unique_lock<std::mutex> &lock)
    {
        if (int(queue.size()) > idleWorkers && int(workers.size()) < limit) {
            if (std::optional<std::thread> thread = tryStartThread([this] { work(); }))
                workers.push_back(std::move(*thread)); // reserved up to `limit`
        }
        if (!workers.empty()) {
            changed.notify_all();
            return;
        }
        while (!queue.empty()) {
            Task task = std::move(queue.front());
            queue.pop_front();
            lock.unlock();
            run(task);
            lock.lock();
        }
    }
};

ReportJpegWriter::ReportJpegWriter(int threads) : ReportJpegWriter(Options{threads, kDefaultBudget, {}})
{
}

ReportJpegWriter::ReportJpegWriter(Options options) : d(std::make_unique<Private>())
{
    d->limit = options.threads > 0 ? options.threads : std::max(1, QThread::idealThreadCount());
    d->budget = options.budget;
    d->writeFile = std::move(options.writeFile);
    d->workers.reserve(size_t(d->limit));
    d->buffers.reserve(size_t(d->limit));
}

ReportJpegWriter::~ReportJpegWriter()
{
    wait();
    {
        std::lock_guard lock(d->mutex);
        d->stopping = true;
    }
    d->changed.notify_all();
    for (std::thread &worker : d->workers)
        worker.join();
}

int ReportJpegWriter::add(Report &report, const QString &fileName)
{
    const std::vector<PreparedPage> &pages = report.d->pages;
    JpegSettings settings;
    const std::optional<QString> refused = jpegSettings(report, pages, settings);
    QStringList names;
    if (!refused) {
        for (size_t i = 0; i < pages.size(); ++i)
            names << pageFileName(fileName, int(i) + 1);
        // A name whose earlier pages are still going out waits for them, so
        // the later export of a name is the one left, as one after another.
        std::unique_lock lock(d->mutex);
        bool again = false;
        for (const QString &name : std::as_const(names))
            again = again || d->names.contains(name);
        lock.unlock();
        if (again)
            wait();
    }

    std::unique_lock lock(d->mutex);
    const int id = int(d->jobs.size());
    Job &job = d->jobs.emplace_back();
    job.fileName = fileName;
    if (refused) {
        job.stopped = true;
        job.failure = *refused;
        return id;
    }
    job.quality = settings.quality;
    job.ready.resize(pages.size());
    for (const QString &name : std::as_const(names))
        d->names.insert(name);
    for (size_t i = 0; i < pages.size(); ++i) {
        const QSize size = settings.sizes[i];
        const qint64 weight = imageWeight(size);
        d->admit(weight, lock);
        try {
            d->queue.push_back(Task{&job, int(i), std::make_shared<const PreparedPage>(pages[i]),
                                    size, settings.zoom, weight});
        } catch (const std::bad_alloc &) {
            // This page fails as one without memory for its image: the pages
            // before it are written, those after it are not.
            --d->painting;
            d->reserved -= weight;
            if (!job.stopped) {
                job.ready.resize(i + 1);
                job.ready[i] = Encoded{{}, noMemoryText(int(i) + 1, size)};
                d->commit(job, lock);
            }
            break;
        }
        d->dispatch(lock);
    }
    return id;
}

void ReportJpegWriter::wait()
{
    std::unique_lock lock(d->mutex);
    d->changed.wait(lock, [this] { return d->painting == 0 && d->committers == 0; });
    d->names.clear();
    d->buffers.clear(); // page images are large: none is kept while nothing is written
    d->idleBytes = 0;
}

QString ReportJpegWriter::failure(int job) const
{
    std::lock_guard lock(d->mutex);
    if (job < 0 || size_t(job) >= d->jobs.size())
        return {};
    return d->jobs[size_t(job)].failure;
}

} // namespace platform
