// Report pages painted, encoded and written on a pool of threads, each report
// in its page order.
#include "platform/report_jpeg_writer.h"

#include "platform/guard.h"
#include "platform/report_page_buffer.h"
#include "platform/report_p.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QSet>
#include <QThread>
#include <QThreadPool>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <new>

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

// What QImageWriter says when it writes to a file itself, so a page written
// from memory fails with the words of one written directly.
QString writeFile(const QString &name, const QByteArray &bytes)
{
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly))
        return QImageWriter::tr("Cannot open device for writing: %1").arg(file.errorString());
    if (file.write(bytes) != bytes.size() || !file.flush())
        return QImageWriter::tr("Unknown error");
    return {};
}

} // namespace

struct ReportJpegWriter::Private {
    int limit = 1;
    mutable std::mutex mutex;
    std::condition_variable slotFree;
    int painting = 0; // pages given to the pool and not yet encoded
    std::deque<Job> jobs; // a deque: a job stays where it is while others are added
    std::vector<std::unique_ptr<PageBuffer>> buffers; // free ones
    QSet<QString> names; // of the pages added since the last wait
    QThreadPool pool; // last: destroyed, so waited for, first

    std::unique_ptr<PageBuffer> takeBuffer()
    {
        std::lock_guard lock(mutex);
        if (buffers.empty())
            return std::make_unique<PageBuffer>();
        std::unique_ptr<PageBuffer> buffer = std::move(buffers.back());
        buffers.pop_back();
        return buffer;
    }

    Encoded encode(const Job &job, int index, const PreparedPage &page, QSize size, double zoom)
    {
        Encoded out;
        try {
            std::unique_ptr<PageBuffer> buffer = takeBuffer();
            const QImage &image = buffer->render(page, size, zoom, false);
            if (image.isNull()) {
                out.error = noMemoryText(index + 1, size);
                return out;
            }
            QBuffer device(&out.bytes);
            device.open(QIODevice::WriteOnly);
            QImageWriter writer(&device, "jpeg");
            writer.setQuality(job.quality);
            if (!writer.write(image))
                out.error = notWrittenText(index + 1, pageFileName(job.fileName, index + 1),
                                           writer.errorString());
            std::lock_guard lock(mutex);
            buffers.push_back(std::move(buffer));
        } catch (const std::bad_alloc &) {
            out = Encoded{{}, noMemoryText(index + 1, size)};
        } catch (...) {
            out = Encoded{{}, notWrittenText(index + 1, pageFileName(job.fileName, index + 1),
                                             currentErrorText())};
        }
        return out;
    }

    // Writes the job's pages that are ready, in order, from whichever thread
    // finished the page the others waited for; the file is written outside
    // the lock.
    void commit(Job &job, std::unique_lock<std::mutex> &lock)
    {
        if (job.committing)
            return; // the thread writing now takes this page too
        job.committing = true;
        while (!job.stopped && job.written < int(job.ready.size()) && job.ready[size_t(job.written)]) {
            const int page = job.written + 1;
            Encoded encoded = std::move(*job.ready[size_t(page - 1)]);
            job.ready[size_t(page - 1)].reset();
            lock.unlock();
            QString error = encoded.error;
            if (error.isEmpty()) {
                const QString name = pageFileName(job.fileName, page);
                if (const QString reason = writeFile(name, encoded.bytes); !reason.isEmpty())
                    error = notWrittenText(page, name, reason);
            }
            lock.lock();
            if (error.isEmpty()) {
                ++job.written;
            } else {
                job.stopped = true;
                job.failure = error;
                job.ready.clear(); // the later pages are not written
            }
        }
        job.committing = false;
    }

    void paintPage(Job &job, int index, const PreparedPage &page, QSize size, double zoom)
    {
        Encoded encoded = encode(job, index, page, size, zoom);
        std::unique_lock lock(mutex);
        --painting;
        slotFree.notify_one();
        if (job.stopped)
            return;
        job.ready[size_t(index)] = std::move(encoded);
        commit(job, lock);
    }
};

ReportJpegWriter::ReportJpegWriter(int threads) : d(std::make_unique<Private>())
{
    d->limit = threads > 0 ? threads : std::max(1, QThread::idealThreadCount());
    d->pool.setMaxThreadCount(d->limit);
}

ReportJpegWriter::~ReportJpegWriter()
{
    d->pool.waitForDone();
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
    lock.unlock();
    for (size_t i = 0; i < pages.size(); ++i) {
        lock.lock();
        d->slotFree.wait(lock, [this] { return d->painting < d->limit; });
        ++d->painting;
        lock.unlock();
        const QSize size = settings.sizes[i];
        const double zoom = settings.zoom;
        try {
            // A copy of the display list: the report may be prepared again at once.
            auto page = std::make_shared<const PreparedPage>(pages[i]);
            d->pool.start([this, &job, i, page, size, zoom] {
                d->paintPage(job, int(i), *page, size, zoom);
            });
        } catch (const std::bad_alloc &) {
            // This page fails as one without memory for its image: the pages
            // before it are written, those after it are not.
            lock.lock();
            --d->painting;
            if (!job.stopped) {
                job.ready.resize(i + 1);
                job.ready[i] = Encoded{{}, noMemoryText(int(i) + 1, size)};
                d->commit(job, lock);
            }
            break;
        }
    }
    return id;
}

void ReportJpegWriter::wait()
{
    d->pool.waitForDone();
    std::lock_guard lock(d->mutex);
    d->names.clear();
    d->buffers.clear(); // page images are large: none is kept while nothing is written
}

QString ReportJpegWriter::failure(int job) const
{
    std::lock_guard lock(d->mutex);
    if (job < 0 || size_t(job) >= d->jobs.size())
        return {};
    return d->jobs[size_t(job)].failure;
}

} // namespace platform
