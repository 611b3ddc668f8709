#pragma once

#include <QString>
#include <memory>

namespace platform {

class Report;

// Writes the JPEG pages of prepared reports on the machine's threads while
// the caller goes on to its next report. Each report's pages come out as
// Report::exportJpeg writes them: the same images under the same names, page
// N only after pages 1 to N-1 are written, and the same reason when a page
// cannot be. The settings are asked of OnExportFilterSetup at once, on the
// caller's thread; the painting and encoding go to the writer's threads.
class ReportJpegWriter {
public:
    // `threads`: how many pages are painted at once; 0 for the machine's
    // thread count.
    explicit ReportJpegWriter(int threads = 0);
    ~ReportJpegWriter(); // waits for every page
    ReportJpegWriter(const ReportJpegWriter &) = delete;
    ReportJpegWriter &operator=(const ReportJpegWriter &) = delete;

    // Starts writing the prepared pages of `report`, page 1 to `fileName`
    // (see Report::exportJpeg); the report may be prepared again as soon as
    // this returns. Waits while each thread has a page to paint, so that few
    // page images are in memory at a time. Returns the number of this export
    // for failure().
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
