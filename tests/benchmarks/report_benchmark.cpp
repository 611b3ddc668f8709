// Times the JPEG export of a one-page A4 report (four dozen memos, a picture
// at printer resolution) at zoom 4, against QImageWriter alone encoding the
// same page image at the same quality. Then 100 such pages (50 reports of two
// pages, as a run writes them) through ReportJpegWriter, beside exportJpeg
// one report after another and a bare paint and encode of as many pages on
// one thread. Usage: report_benchmark [runs] [folder] (the folder keeps the
// images for a look; a temporary one otherwise).
#include "platform/guard.h"
#include "platform/pool_threads.h"
#include "platform/report.h"
#include "platform/report_jpeg_writer.h"
#include "../support/benchmark_app.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImageWriter>
#include <QPainter>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <vector>

using platform::Report;

namespace {

// Zoom and JPEG quality are shared by the export filter, the hand-painted page image and every
// QImageWriter, so all timed paths work at the same size and quality.
constexpr double kZoom = 4;
constexpr int kQuality = 75;

QString memo(int left, int top, int width, const QString &text, const QString &extra = {},
            int height = 18)
{
    // extra is inserted raw as further attributes, leaving a blank before '>' when it is empty.
    // arg(extra, text) fills %5 and %6 in a single pass, so a '%' and digit inside extra or text
    // is not taken for a marker.
    return QStringLiteral("<Memo Left=\"%1\" Top=\"%2\" Width=\"%3\" Height=\"%4\" %5>"
                          "<Text>%6</Text></Memo>\n")
        .arg(left)
        .arg(top)
        .arg(width)
        .arg(height)
        .arg(extra, text);
}

// `pages` pages of the same bands.
QString templateText(int pages = 1)
{
    QString title =
        memo(0, 0, 718, QStringLiteral("VERIFICA PLINTO SU PALI - combinazione [combo]"),
             QStringLiteral("Size=\"14\" Bold=\"1\" Align=\"Center\" VAlign=\"Center\" "
                            "Frame=\"LTRB\" Fill=\"#E0E0E0\""),
             28);
    QString body;
    // These are 24 label and value pairs in two columns of 12. For i < 12 the row is 44 + 20 i at
    // left 0. From i = 12 the row moves up 240 and right 360, so i = 12 lands at 44 beside i = 0,
    // and i = 13 lands at 64.
    for (int i = 0; i < 24; ++i) {
        const int top = 44 + i * 20;
        const int left = i < 12 ? 0 : 360;
        const int row = i < 12 ? top : top - 240;
        body += memo(left, row, 200, QStringLiteral("Grandezza %1").arg(i + 1),
                     QStringLiteral("Frame=\"B\" FrameColour=\"#808080\""));
        // The [vN] texts and [combo] are placeholders that main's OnGetValue fills in.
        body += memo(left + 200, row, 150, QStringLiteral("[v%1]").arg(i + 1),
                     QStringLiteral("Align=\"Right\" Bold=\"1\""));
    }
    // The picture's text Chart1 is what OnEnterRect matches to give it the chart image.
    body += QStringLiteral("<Picture Name=\"Picture1\" Left=\"159\" Top=\"300\" Width=\"400\" "
                           "Height=\"300\" Frame=\"LTRB\"><Text>Chart1</Text></Picture>\n");
    body += memo(0, 620, 718,
                 QStringLiteral("Le verifiche sono condotte secondo EC2 con i coefficienti "
                                "parziali della combinazione [combo]; i valori sono in kN e kNm."),
                 QStringLiteral("WordWrap=\"1\" Align=\"Justify\""), 40);
    QString text;
    // Each page repeats the header, the title band with the body, and the footer; only the
    // footer's page number differs.
    for (int p = 1; p <= pages; ++p)
        text += QStringLiteral("<Page>\n"
                               "<Band Type=\"PageHeader\" Height=\"30\">%1</Band>\n"
                               "<Band Type=\"ReportTitle\" Height=\"700\">%2%3</Band>\n"
                               "<Band Type=\"PageFooter\" Height=\"20\">%4</Band>\n"
                               "</Page>\n")
                    .arg(memo(0, 0, 718, QStringLiteral("Varnok - relazione di calcolo")), title,
                         body,
                         memo(0, 0, 718, QStringLiteral("Pagina %1").arg(p),
                              QStringLiteral("Align=\"Right\"")));
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<CONFIG><LazReport>\n") +
           text + QStringLiteral("</LazReport></CONFIG>\n");
}

// A pile-cap plan drawn at 600 dpi for a 400 x 300 view (scale 6.25).
QImage chart()
{
    // 2500 x 1875 is the 400 x 300 view times 6.25, which is 600 dpi over 96.
    QImage image(2500, 1875, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 12));
    painter.drawRect(400, 300, 1700, 1275);
    for (int i = 0; i < 4; ++i) {
        painter.setPen(QPen(i == 3 ? Qt::red : Qt::blue, 18));
        // The piles sit on a two-by-two grid: i = 3 gives the centre (700 + 1100, 600 + 675) =
        // (1800, 1275), drawn in red, while the other three are blue.
        painter.drawEllipse(QPointF(700 + (i % 2) * 1100, 600 + (i / 2) * 675), 180, 180);
    }
    painter.setPen(QPen(Qt::black, 12));
    painter.drawRect(1150, 840, 200, 200);
    return image;
}


} // namespace

int main(int argc, char **argv)
{
    bench::offscreenUnlessSet();
    platform::Application app(argc, argv);
    if (platform::startPoolThreads() == 0) // as the program starts, before anything is painted
        return 1;
    // There is at least one run, and 7 when no count is given; atoi's 0 for a non-number also
    // becomes 1.
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 7;
    QTemporaryDir temporary;
    const QString folder = argc > 2 ? QString::fromLocal8Bit(argv[2]) : temporary.path();
    QDir().mkpath(folder);

    const QString templateFile = folder + QStringLiteral("/benchmark.lrf");
    {
        // The file is closed at the end of this block, before loadFromFile reads it.
        QFile file(templateFile);
        if (!file.open(QIODevice::WriteOnly))
            return 1;
        file.write(templateText().toUtf8());
    }
    const QImage picture = chart();
    Report report(QStringLiteral("benchmark"));
    report.OnGetValue = [](const QString &name, QString &value) {
        // For example, "v2" gives 2 * 123.45 = "246.90 kN". A name with no number after its first
        // character gives "0.00 kN".
        value = name == u"combo" ? QStringLiteral("SLU 3")
                                 : QString::number(name.mid(1).toInt() * 123.45, 'f', 2) +
                                       QStringLiteral(" kN");
    };
    report.OnEnterRect = [&picture](const QStringList &memo, platform::ReportView &view) {
        // Only the picture view whose first memo line is Chart1 gets the chart.
        if (view.kind == platform::ReportView::Kind::Picture && memo.value(0) == u"Chart1")
            view.picture = picture;
    };
    report.OnExportFilterSetup = [](platform::ImageExportFilter &filter) {
        filter.zoom = kZoom;
        filter.quality = kQuality;
    };

    QElapsedTimer timer;
    timer.start();
    if (!report.loadFromFile(templateFile) || !report.prepare()) {
        std::fprintf(stderr, "%s\n", qPrintable(report.errorString()));
        return 1;
    }
    std::printf("load and prepare                             %8.2f ms\n",
                double(timer.nsecsElapsed()) / 1e6);

    const QString exported = folder + QStringLiteral("/1_4P_.jpg");
    std::vector<double> exportTimes;
    // This makes runs + 1 exports to one file. The first is set apart below, leaving runs timings
    // for the median.
    for (int i = 0; i <= runs; ++i) {
        timer.restart();
        if (!report.exportJpeg(exported)) {
            std::fprintf(stderr, "%s\n", qPrintable(report.errorString()));
            return 1;
        }
        exportTimes.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    // The first export also maps and whitens its page image; later ones reuse it.
    const double firstMs = exportTimes.front();
    exportTimes.erase(exportTimes.begin());

    // The same page image, painted once, then only encoded.
    const QSize size = (report.pageSize(0) * kZoom).toSize();
    QImage page(size, QImage::Format_RGB32);
    // 96 dpi times zoom 4 is 384 dpi, about 15118 dots per metre (384 / 0.0254), set on the image
    // that the writer encodes.
    const int dotsPerMeter = qRound(96 * kZoom / 0.0254);
    page.setDotsPerMeterX(dotsPerMeter);
    page.setDotsPerMeterY(dotsPerMeter);
    page.fill(Qt::white);
    {
        QPainter painter(&page);
        // The painter works in report units, scaled to pixels by the zoom.
        painter.scale(kZoom, kZoom);
        report.paintPage(painter, 0);
    }
    const QString encoded = folder + QStringLiteral("/writer_alone.jpg");
    std::vector<double> encodeTimes;
    for (int i = 0; i < runs; ++i) {
        timer.restart();
        // A new writer is made each run, so every timing includes opening and writing the file.
        QImageWriter writer(encoded, "jpeg");
        writer.setQuality(kQuality);
        if (!writer.write(page))
            return 1;
        encodeTimes.push_back(double(timer.nsecsElapsed()) / 1e6);
    }

    const double exportMs = bench::median(exportTimes), encodeMs = bench::median(encodeTimes);
    std::printf("page %d x %d, quality %d, median of %d runs, %d threads\n", size.width(),
                size.height(), kQuality, runs, QThread::idealThreadCount());
    std::printf("first exportJpeg (new page image)            %8.2f ms\n", firstMs);
    std::printf("exportJpeg (paint + encode + write)          %8.2f ms\n", exportMs);
    std::printf("QImageWriter alone (encode + write)          %8.2f ms\n", encodeMs);
    // A ratio above 1 means the export costs more than encoding alone.
    std::printf("ratio                                        %8.2f\n", exportMs / encodeMs);

    // --- 100 pages, as a run writes them ---
    constexpr int reports = 50;
    const QString twoPages = folder + QStringLiteral("/benchmark2.lrf");
    {
        QFile file(twoPages);
        if (!file.open(QIODevice::WriteOnly))
            return 1;
        file.write(templateText(2).toUtf8());
    }
    // The two-page template must prepare to exactly two pages, since pages and the k % 2 painting
    // below count on it.
    if (!report.loadFromFile(twoPages) || !report.prepare() || report.pageCount() != 2) {
        std::fprintf(stderr, "%s\n", qPrintable(report.errorString()));
        return 1;
    }
    const int pages = reports * report.pageCount();
    const auto name = [&folder](const char *kind, int k) {
        // kind and k give files such as pool_3_16P_.jpg in the folder.
        return folder + QStringLiteral("/%1_%2_16P_.jpg").arg(QLatin1String(kind)).arg(k);
    };
    std::vector<double> bareTimes, serialTimes, writerTimes;
    for (int run = 0; run < runs; ++run) {
        // Bare: one thread paints each page on a page image whitened anew and encodes it.
        timer.restart();
        for (int k = 0; k < pages; ++k) {
            // Whitened for each page, because the same image is painted over again.
            page.fill(Qt::white);
            {
                QPainter painter(&page);
                painter.scale(kZoom, kZoom);
                // k % 2 alternates the two pages, so 100 paints match 50 two-page reports.
                report.paintPage(painter, k % 2);
            }
            QImageWriter writer(name("bare", k), "jpeg");
            writer.setQuality(kQuality);
            if (!writer.write(page))
                return 1;
        }
        bareTimes.push_back(double(timer.nsecsElapsed()) / 1e6);

        // One report after another, as runs wrote them before the writer.
        timer.restart();
        for (int k = 0; k < reports; ++k) {
            // Each report is prepared again before its export, as it is for the writer's jobs
            // below.
            if (!report.prepare() || !report.exportJpeg(name("serial", k)))
                return 1;
        }
        serialTimes.push_back(double(timer.nsecsElapsed()) / 1e6);

        // The writer, threads and page images included, as a run uses it.
        timer.restart();
        {
            platform::ReportJpegWriter writer;
            std::vector<int> jobs;
            for (int k = 0; k < reports; ++k) {
                if (!report.prepare())
                    return 1;
                // add takes the prepared report and returns a job number that failure() is asked
                // about after wait().
                jobs.push_back(writer.add(report, name("pool", k)));
            }
            writer.wait();
            for (int job : jobs)
                if (!writer.failure(job).isEmpty()) {
                    std::fprintf(stderr, "%s\n", qPrintable(writer.failure(job)));
                    return 1;
                }
        }
        // Taken after the writer's block closes, so the writer's destruction is timed as well.
        writerTimes.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    // The writer's pages are the serial ones, byte for byte.
    for (int k = 0; k < reports; ++k)
        for (int p = 1; p <= 2; ++p) {
            const auto bytes = [p](const QString &first) {
                // Page 2 of a report goes to the first page's name with "_2" before ".jpg":
                // pool_3_16P_.jpg becomes pool_3_16P__2.jpg.
                QFile file(p == 1 ? first : first.left(first.size() - 4) + QStringLiteral("_2.jpg"));
                return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
            };
            // A missing or empty pool file fails too, since two empty arrays would compare equal.
            if (bytes(name("pool", k)).isEmpty() || bytes(name("pool", k)) != bytes(name("serial", k))) {
                std::fprintf(stderr, "report %d page %d differs\n", k, p);
                return 1;
            }
        }
    const double bare = bench::median(bareTimes), serial = bench::median(serialTimes),
                 pool = bench::median(writerTimes);
    std::printf("\n%d pages %d x %d at zoom %g, quality %d, median of %d runs, %d threads\n", pages,
                size.width(), size.height(), kZoom, kQuality, runs, QThread::idealThreadCount());
    std::printf("bare paint + encode, one thread              %8.0f ms\n", bare);
    std::printf("exportJpeg, one report after another         %8.0f ms  (%.2f of bare)\n", serial,
                serial / bare);
    std::printf("ReportJpegWriter                             %8.0f ms  (%.2f of bare, target 0.40)\n",
                pool, pool / bare);
    // Exit 2 marks a result slower than 0.4 of bare, kept apart from the 1 that errors return.
    return pool <= 0.4 * bare ? 0 : 2;
}
