#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

namespace platform {

class Report;

// Writes the JPEG pages of prepared reports on the machine's threads while
// the caller goes on to its next report. Each report's pages come out as
// Report::exportJpeg writes them: the same images under the same names, page
// N only after pages 1 to N-1 are written, and the same reason when a page
// cannot be. The settings are asked of OnExportFilterSetup at once, on the
// caller's thread; the painting and encoding go to the writer's threads, or
// to the caller's when the system gives no thread.
class ReportJpegWriter {
public:
    // Page images in memory at once: a page at zoom 8 holds about 230 MB.
    static constexpr qint64 kDefaultBudget = qint64(512) << 20;

    struct Options {
        // How many pages are painted at once at most; 0 for the machine's
        // thread count.
        int threads = 0;
        // Bytes of page images in memory at once; a page larger than this
        // still goes, alone.
        qint64 budget = kDefaultBudget;
        // Writes a page's file whole (platform::writeWholeFile when empty):
        // the empty text, or why not.
        std::function<QString(const QString &fileName, const QByteArray &bytes)> writeFile;
    };

    explicit ReportJpegWriter(int threads = 0);
    explicit ReportJpegWriter(Options options);
    ~ReportJpegWriter(); // waits for every page
    ReportJpegWriter(const ReportJpegWriter &) = delete;
    ReportJpegWriter &operator=(const ReportJpegWriter &) = delete;

    // Starts writing the prepared pages of `report`, page 1 to `fileName`
    // (see Report::exportJpeg); the report may be prepared again as soon as
    // this returns. Waits while the pages in hand fill the threads or the
    // memory budget. Returns the number of this export for failure().
    int add(Report &report, const QString &fileName);
    // Waits until every page added so far is written or has failed.
    void wait();
    // After wait(): why export `job` did not write all its pages, the text
    // Report::exportJpeg would give; empty when it did.
    QString failure(int job) const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace platform
