// The calculation reports of both runs: each component with the handlers of
// its family, the charts drawn into the picture views, the row datasets, the
// JPEG settings, and the report of a row from its template to its images.
#include "design/design_state.h"
#include "main/unit1.h"
#include "main/unit10.h"
#include "main/unit7.h"
#include "main/unit_texts.h"
#include "platform/core/errors.h"
#include "platform/core/numbers.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>
#include <cmath>

namespace {

// A grid as the report values read it; they ask only for cells inside it.
reports::Table tableOf(const platform::StringGrid *grid)
{
    // Each lambda keeps the grid pointer and reads the grid when called, so a report sees the
    // grid's contents at that moment.
    return {[grid] { return grid->rowCount(); }, [grid] { return grid->colCount(); },
            [grid](int col, int row) { return grid->cell(col, row).toStdString(); }};
}

} // namespace

// --- binding ---

void TForm1::bindReports()
{
    using reports::PileCapKeys;
    using reports::ShallowKeys;
    // The same fourteen components, in the same order, are listed in produciRelazionePali, where
    // block numbers 1 to 14 index them. An entry added here needs its place there too.
    const std::pair<platform::Report *, PileCapKeys> pileCaps[] = {
        {&frReport2, PileCapKeys::Tie},
        {&frReport3, PileCapKeys::ThreePile},
        {&frReport4, PileCapKeys::Tie},
        {&frReport5, PileCapKeys::Tie},
        {&frReport6_esag, PileCapKeys::Tie},
        {&frReport7, PileCapKeys::Tie},
        {&frReport8, PileCapKeys::Reinforcement},
        {&frReport9, PileCapKeys::Reinforcement},
        {&frReport10, PileCapKeys::Reinforcement},
        {&frReport11, PileCapKeys::Reinforcement},
        {&frReport12, PileCapKeys::Reinforcement},
        {&frReport15, PileCapKeys::Reinforcement},
        {&frReport16, PileCapKeys::Reinforcement},
        {&frReport_custom, PileCapKeys::Custom},
    };
    for (const auto &[report, set] : pileCaps) {
        // The key set is captured by value, so each component answers with its own set while
        // sharing one handler.
        report->OnGetValue = [this, set](const QString &name, QString &value) {
            pileCapReportGetValue(set, name, value);
        };
        report->OnEnterRect = [this](const QStringList &memo, platform::ReportView &view) {
            pileCapReportEnterRect(memo, view);
        };
        // All pile-cap components iterate the same dataset, so they share its one cursor.
        report->addDataset(&frUserDataset1);
    }
    const std::pair<platform::Report *, ShallowKeys> shallow[] = {
        {&frReport_pl_sup, ShallowKeys::Main},
        {&frReport_pl_sup_P2, ShallowKeys::Column2},
        {&frReport_pl_sup_P3, ShallowKeys::Columns23},
        {&frReport_pl_sup_P4, ShallowKeys::Columns234},
        {&frReport_pl_sup_cedim, ShallowKeys::Settlement},
    };
    for (const auto &[report, set] : shallow) {
        report->OnGetValue = [this, set](const QString &name, QString &value) {
            shallowReportGetValue(set, name, value);
        };
        // The settlement report has no pictures.
        if (set != ShallowKeys::Settlement)
            report->OnEnterRect = [this](const QStringList &memo, platform::ReportView &view) {
                shallowReportEnterRect(memo, view);
            };
        // Every shallow component gets both datasets 2 and 3, the settlement one included.
        report->addDataset(&frUserDataset2);
        report->addDataset(&frUserDataset3);
    }
    // Both families check the JPEG settings of Form10 before pages are written.
    for (const auto &[report, set] : pileCaps)
        report->OnExportFilterSetup = [this](platform::ImageExportFilter &f) {
            reportExportFilterSetup(f);
        };
    for (const auto &[report, set] : shallow)
        report->OnExportFilterSetup = [this](platform::ImageExportFilter &f) {
            reportExportFilterSetup(f);
        };

    // Each dataset gets the three cursor handlers over its own row field of the design state.
    frUserDataset1.name = QStringLiteral("frUserDataset1");
    frUserDataset1.OnFirst = [this] { frUserDataset1First(); };
    frUserDataset1.OnNext = [this] { frUserDataset1Next(); };
    frUserDataset1.OnCheckEOF = [this](bool &eof) { frUserDataset1CheckEOF(eof); };
    frUserDataset2.name = QStringLiteral("frUserDataset2");
    frUserDataset2.OnFirst = [this] { frUserDataset2First(); };
    frUserDataset2.OnNext = [this] { frUserDataset2Next(); };
    frUserDataset2.OnCheckEOF = [this](bool &eof) { frUserDataset2CheckEOF(eof); };
    frUserDataset3.name = QStringLiteral("frUserDataset3");
    frUserDataset3.OnFirst = [this] { frUserDataset3First(); };
    frUserDataset3.OnNext = [this] { frUserDataset3Next(); };
    frUserDataset3.OnCheckEOF = [this](bool &eof) { frUserDataset3CheckEOF(eof); };
}

// --- values ---

void TForm1::pileCapReportGetValue(reports::PileCapKeys set, const QString &name, QString &value)
{
    // The sources are rebuilt for each value asked for, so the grids and the pile count are read
    // as they stand at that moment.
    const reports::PileCapSources sources{tableOf(StringGrid1), tableOf(StringGrid5),
                                          Cb_num_pali->text().toStdString()};
    std::string text;
    // When no key matches, value is left as the report gave it.
    if (reports::pileCapValue(set, name.toStdString(), windows.state, sources, text))
        value = QString::fromStdString(text);
}

void TForm1::shallowReportGetValue(reports::ShallowKeys set, const QString &name, QString &value)
{
    const DesignState &s = windows.state;
    const TForm7 &columns = *windows.Form7;
    reports::ShallowSources sources;
    sources.loadTable = tableOf(StringGrid6);
    sources.further = {tableOf(columns.StringGrid_pilastro2), tableOf(columns.StringGrid_pilastro3),
                       tableOf(columns.StringGrid_pilastro4)};
    sources.layers = tableOf(StringGrid7);
    sources.sublayers = tableOf(StringGrid8);
    sources.waterTable = CB_falda->text().toStdString();
    const int q = s.comb_corrente;
    // A current row outside shallowOutcome, negative or past its end, counts as having a bearing
    // resistance. Only a row the run marked WithoutBearing sets the flag.
    sources.withoutBearing = q >= 0 && std::size_t(q) < shallowOutcome.size() &&
                             shallowOutcome[std::size_t(q)] == ShallowRowOutcome::WithoutBearing;
    std::string text;
    if (reports::shallowValue(set, name.toStdString(), s, sources, text))
        value = QString::fromStdString(text);
}

// --- pictures ---

QImage TForm1::chartPicture(const platform::Chart &chart, const QSizeF &viewSize)
{
    double printerDpi = 72; // what the platform reports without a printer
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    if (!printer.isNull()) {
        QPrinter device(printer, QPrinter::HighResolution);
        // The larger of the two axes' resolutions sets the scale, so the picture is never coarser
        // than the printer in either direction.
        printerDpi = std::max(device.logicalDpiX(), device.logicalDpiY());
    }
    const QScreen *screen = QGuiApplication::primaryScreen();
    const double screenDpi = screen ? screen->logicalDotsPerInch() : 96.0;
    // Example: a 600 dpi printer and a 96 dpi screen give a scale of 6.25. A 200 × 100 view then
    // becomes a 1250 × 625 picture, and the chart is drawn at that scale.
    const double scale = printerDpi / screenDpi;
    // Halves to the even neighbour, as the bitmap sizes have always been rounded.
    const int width = int(std::nearbyint(viewSize.width() * scale));
    const int height = int(std::nearbyint(viewSize.height() * scale));
    // The image is at least one pixel each way, so a view of zero size still yields a valid image.
    // The drawing rectangle keeps the unclamped size.
    QImage picture(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    chart.draw(painter, QRectF(0, 0, width, height), scale);
    return picture;
}

void TForm1::pileCapReportEnterRect(const QStringList &memo, platform::ReportView &view)
{
    // Only picture views are filled, and only when the memo's first line names a chart. Any other
    // view is left as the report has it.
    if (memo.isEmpty() || view.kind != platform::ReportView::Kind::Picture)
        return;
    if (memo.first() == QLatin1String("Chart1"))
        view.picture = chartPicture(*Chart1, view.rect.size());
}

void TForm1::shallowReportEnterRect(const QStringList &memo, platform::ReportView &view)
{
    if (memo.isEmpty() || view.kind != platform::ReportView::Kind::Picture)
        return;
    // Both tests run, so Chart2 and Chart3 each go to the view whose memo names them.
    if (memo.first() == QLatin1String("Chart2"))
        view.picture = chartPicture(*Chart2, view.rect.size());
    if (memo.first() == QLatin1String("Chart3"))
        view.picture = chartPicture(*Chart3, view.rect.size());
}

// --- JPEG settings ---

// Checked before a page is written, each refusal naming its field as the
// dialog shows it.
void TForm1::reportExportFilterSetup(platform::ImageExportFilter &filter)
{
    const TForm10 &f = *windows.Form10;
    // Converts a field to an integer or throws, naming the field by its label's text with
    // surrounding spaces trimmed.
    const auto whole = [](const platform::Edit *edit, const platform::Label *label) {
        int value = 0;
        if (!platform::tryToInt(edit->text().toStdString(), value))
            throw platform::Error(QStringLiteral("%1: %2 non è un numero intero.")
                                      .arg(label->text().trimmed(), texts::quoted(edit->text()))
                                      .toStdString());
        return value;
    };
    const int zoom = whole(f.Ed_res_jpeg, f.Label1);
    const int quality = whole(f.Ed_comp_jpeg, f.Label2);
    const double largest = std::max(filter.largestPage.width(), filter.largestPage.height());
    // The page's longest side times the zoom may not exceed 20000. For a longest side of 800 the
    // highest zoom is 25, the bound the message gives as int(20000 / 800).
    if (zoom <= 0 || zoom * largest > 20000)
        throw platform::Error(
            QStringLiteral("%1: %2 non è ammesso; indicare un intero da 1 a %3.")
                .arg(f.Label1->text().trimmed())
                .arg(zoom)
                .arg(largest > 0 ? int(20000 / largest) : 1)
                .toStdString());
    if (quality < 0 || quality > 100)
        throw platform::Error(QStringLiteral("%1: %2 non è ammesso; indicare un intero da 0 a 100.")
                                  .arg(f.Label2->text().trimmed())
                                  .arg(quality)
                                  .toStdString());
    // The filter is changed only after both checks pass, so a refused setting leaves it as it was.
    filter.zoom = zoom;
    filter.quality = quality;
}

// --- datasets ---

namespace {
void first(int &cursor)
{
    // Row 0 of each grid is its title row, so the first data row is 1.
    cursor = 1;
}
void next(int &cursor)
{
    ++cursor;
}
void checkEof(int cursor, const platform::StringGrid &table, bool &eof)
{
    // The dataset ends after the grid's last row. With 4 rows (a title and 3 data rows) the cursor
    // takes 1, 2, 3 and stops at 4; a grid with only its title ends at once.
    eof = cursor > table.rowCount() - 1;
}
} // namespace

void TForm1::frUserDataset1First()
{
    // The cursor lives in the design state, which pileCapValue also receives.
    first(windows.state.riga_pali);
}
void TForm1::frUserDataset1Next()
{
    next(windows.state.riga_pali);
}
void TForm1::frUserDataset1CheckEOF(bool &eof)
{
    checkEof(windows.state.riga_pali, *StringGrid5, eof);
}
void TForm1::frUserDataset2First()
{
    first(windows.state.riga_strati);
}
void TForm1::frUserDataset2Next()
{
    next(windows.state.riga_strati);
}
void TForm1::frUserDataset2CheckEOF(bool &eof)
{
    checkEof(windows.state.riga_strati, *StringGrid7, eof);
}
void TForm1::frUserDataset3First()
{
    first(windows.state.riga_sottostrati);
}
void TForm1::frUserDataset3Next()
{
    next(windows.state.riga_sottostrati);
}
void TForm1::frUserDataset3CheckEOF(bool &eof)
{
    checkEof(windows.state.riga_sottostrati, *StringGrid8, eof);
}

// --- a report from its template to its images ---

bool TForm1::produciRelazione(platform::Report &report, const QString &modello,
                              const QString &immagine, bool anteprima)
{
    // A run exists only while a ReportFailures object is alive. Without one, failures are not
    // recorded and only the return value tells them.
    ReportFailures *const run = m_reportRun;
    const auto failed = [&](const QString &reason) {
        if (run)
            run->failed(immagine, reason);
    };
    bool written = false;
    // A template that cannot be loaded ends here, with no preview.
    if (!(run ? report.loadFromFile(modello, run->templates) : report.loadFromFile(modello))) {
        failed(report.errorString());
        return false;
    }
    if (!report.prepare()) {
        failed(report.errorString());
    } else if (run) {
        run->write(report, immagine);
        written = true;
    } else if (!report.exportJpeg(immagine)) {
        failed(report.errorString());
    } else {
        written = true;
    }
    // The preview prepares again, so it shows what the tables hold now; a
    // report that cannot be prepared has nothing to show. The pages so far
    // are written first: the user may look for them while the preview is up.
    if (anteprima) {
        if (run)
            run->waitForPages();
        if (report.prepare())
            report.showPreparedReport(this);
    }
    return written;
}

bool TForm1::produciRelazionePali(int blocco, int riga)
{
    static platform::Report TForm1::*const components[14] = {
        &TForm1::frReport2,  &TForm1::frReport3,  &TForm1::frReport4,  &TForm1::frReport5,
        &TForm1::frReport6_esag, &TForm1::frReport7, &TForm1::frReport8, &TForm1::frReport9,
        &TForm1::frReport10, &TForm1::frReport11, &TForm1::frReport12, &TForm1::frReport15,
        &TForm1::frReport16, &TForm1::frReport_custom,
    };
    // A block outside 1 to 14 returns false without recording a failure.
    if (blocco < 1 || blocco > 14)
        return false;
    const PileCapReport variant = pileCapReport(blocco);
    // Block 1 gives frReport2 and block 14 gives frReport_custom. The preview follows MenuItem6's
    // check mark.
    return produciRelazione(this->*components[blocco - 1], QString::fromLatin1(variant.templateFile),
                            pileCapImageName(riga, variant.tag), MenuItem6->checkMark());
}

platform::Report *TForm1::shallowReportComponent(const QString &modello)
{
    const std::pair<const char *, platform::Report *> components[] = {
        {"plinto_superf.lrf", &frReport_pl_sup},
        {"plinto_superf_P2.lrf", &frReport_pl_sup_P2},
        {"plinto_superf_P3.lrf", &frReport_pl_sup_P3},
        {"plinto_superf_P4.lrf", &frReport_pl_sup_P4},
        {"plinto_superf_cedim.lrf", &frReport_pl_sup_cedim},
    };
    // The name must match exactly. Any other template gives null, and produciRelazioneSuperficiale
    // then produces nothing and records nothing.
    for (const auto &[name, report] : components)
        if (modello == QLatin1String(name))
            return report;
    return nullptr;
}

void TForm1::produciRelazioneSuperficiale(const QString &modello, const QString &immagine,
                                          bool anteprima)
{
    if (platform::Report *report = shallowReportComponent(modello))
        produciRelazione(*report, modello, immagine, anteprima);
}

// --- what a run could not report ---

TForm1::ReportFailures::ReportFailures(TForm1 &form) : m_form(form)
{
    // From here on, produciRelazione routes its pages and failures through this object.
    m_form.m_reportRun = this;
}

// Each line names the report by its first image, which tells the row.
void TForm1::ReportFailures::failed(const QString &immagine, const QString &reason)
{
    m_lines.push_back({QFileInfo(immagine).fileName(), reason});
}

void TForm1::ReportFailures::write(platform::Report &report, const QString &immagine)
{
    // Records the job number the page writer returns; that job's outcome is asked for when the run
    // ends.
    m_lines.push_back({QFileInfo(immagine).fileName(), QString(), m_pages.add(report, immagine)});
}

void TForm1::ReportFailures::waitForPages()
{
    m_pages.wait();
}

TForm1::ReportFailures::~ReportFailures()
{
    // The pointer is cleared first, so reports produced after this point no longer reach the
    // object being destroyed.
    m_form.m_reportRun = nullptr;
    // Simply waits: the progress bar stands at the run's end meanwhile.
    m_pages.wait();
    std::vector<QString> failures;
    for (const Line &line : m_lines) {
        // A job line takes its failure from the page writer, and any other line its stored reason.
        // An empty reason means the report was produced.
        const QString reason = line.job >= 0 ? m_pages.failure(line.job) : line.reason;
        if (!reason.isEmpty())
            failures.push_back(line.image + QStringLiteral(": ") + reason);
    }
    if (failures.empty())
        return;
    // A missing template fails every reported row alike: twenty lines tell it.
    constexpr std::size_t shown = 20;
    QString text = QStringLiteral("Alcune relazioni non sono state prodotte:");
    for (std::size_t k = 0; k < std::min(shown, failures.size()); ++k)
        text += QStringLiteral("\n") + failures[k];
    // Example: 23 failures show the first 20 lines and then "... e altre 3."
    if (failures.size() > shown)
        text += QStringLiteral("\n... e altre %1.").arg(failures.size() - shown);
    // Any exception is swallowed here because otherwise it would leave the destructor, which ends
    // the program.
    try {
        platform::ui().showMessage(text);
    } catch (...) {
        // The run's own error, if any, is shown after this; nothing more to say.
    }
}
