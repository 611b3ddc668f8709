#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QPainter;
class QPrinter;
class QWidget;

// The report engine: a template (an .lrf XML file) filled with the program's
// values into pages, which go to JPEG images, to the preview, to the printer
// and to PDF from the same drawing. Lengths are page pixels at 96 per inch
// (an A4 page is 794 x 1123).
namespace platform {

// One view of a template while the engine fills it.
struct ReportView {
    enum class Kind { Memo, Picture, Line };
    Kind kind = Kind::Memo;
    QString name;
    QRectF rect;      // on its band: left from the page's left margin, top from the band's top
    QStringList memo; // the text lines as the template holds them, [names] unexpanded
    QImage picture;   // a picture view's image: OnEnterRect may set it
};

// A dataset that a master-data band walks; the program answers its events.
struct ReportDataset {
    QString name; // as the template's band names it, e.g. "frUserDataset1"
    std::function<void()> OnFirst;
    std::function<void()> OnNext;
    std::function<void(bool &eof)> OnCheckEOF;
};

// The JPEG settings, set by OnExportFilterSetup before the first page is written.
struct ImageExportFilter {
    double zoom = 1.0;
    int quality = 75;
    QSizeF largestPage; // the largest prepared page at zoom 1, for the handler's checks
};

// Templates read once while this lives: a run that fills the same template
// for many rows reads and parses its file once. A file changed meanwhile is
// seen by the next ReportTemplates; a file that could not be read is tried
// again at the next load.
class ReportTemplates {
public:
    ReportTemplates();
    ~ReportTemplates();
    ReportTemplates(const ReportTemplates &) = delete;
    ReportTemplates &operator=(const ReportTemplates &) = delete;

private:
    friend class Report;
    struct Private;
    std::unique_ptr<Private> d;
};

class ReportJpegWriter;

class Report {
public:
    explicit Report(const QString &name = QString());
    ~Report();
    Report(const Report &) = delete;
    Report &operator=(const Report &) = delete;

    QString name() const;

    // Reads a template; false, with errorString(), when the file is missing,
    // unreadable or not a report template. Unknown objects and keys are skipped.
    bool loadFromFile(const QString &fileName);
    // The same, with the template kept in `templates` and taken from there
    // when they already hold the file.
    bool loadFromFile(const QString &fileName, ReportTemplates &templates);

    // Fills the template into pages: every [name] of a memo is asked of
    // OnGetValue (starting from the empty text), OnEnterRect comes before each
    // view, master-data bands walk their dataset, a band that does not fit
    // starts a new page. False, with errorString(), when there is no template
    // or a handler failed (its message is the reason); no pages then.
    bool prepare();
    int pageCount() const;
    QSizeF pageSize(int page) const; // page counted from 0
    QSizeF pageSizeMm(int page) const; // the template page's paper, in millimetres
    // Draws a prepared page in page pixels; the painter's transform scales it.
    void paintPage(QPainter &painter, int page) const;

    // Writes the prepared pages as JPEG images: OnExportFilterSetup first, then
    // page 1 to `fileName` and page N to the name with "_N" before the
    // extension. False, with errorString(), when the settings are out of range
    // (zoom not above 0 or a page over 20,000 pixels a side, quality outside 0
    // to 100), the handler failed, or a page cannot be written.
    bool exportJpeg(const QString &fileName);
    // Writes the prepared pages to a PDF file; false, with errorString(), on failure.
    bool exportPdf(const QString &fileName);
    // Prints the prepared pages (the printer's page range, when it has one),
    // each scaled to fit the printer's page; false, with errorString(), when
    // there is nothing to print or the printer cannot start.
    bool printPreparedReport(QPrinter &printer);
    // The modal preview of the prepared pages: page navigation, zoom, print,
    // save as PDF (its file dialog goes through platform::ui()).
    void showPreparedReport(QWidget *parent = nullptr);

    QString errorString() const;

    // The program's answers.
    std::function<void(const QString &name, QString &value)> OnGetValue;
    std::function<void(const QStringList &memo, ReportView &view)> OnEnterRect;
    std::function<void(ImageExportFilter &filter)> OnExportFilterSetup;
    // Datasets the template's bands may name; the report does not own them.
    // Each distinct dataset is kept (adding one again changes nothing), and a
    // band finds its dataset by the name it has when the report is prepared:
    // a band whose name two datasets carry fails prepare().
    void addDataset(ReportDataset *dataset);

private:
    friend class ReportJpegWriter;
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace platform
