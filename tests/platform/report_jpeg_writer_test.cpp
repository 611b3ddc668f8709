// The pages of prepared reports written on several threads: each export must
// leave the very files that Report::exportJpeg leaves, one after another,
// and fail with its words.
#include "platform/report_jpeg_writer.h"

#include "platform/report.h"
#include "platform/report_page_buffer.h"
#include "support/child_process.h"
#include "support/print_qstring.h"
#include "support/thread_limit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

using platform::ImageExportFilter;
using platform::Report;
using platform::ReportJpegWriter;
using platform::ReportView;

namespace {

QString lrf(const QString &pages)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<CONFIG>\n<LazReport>\n") +
           pages + QStringLiteral("</LazReport>\n</CONFIG>\n");
}

// Three pages, each a band taller than half the page.
const QString kThreePages = lrf(QStringLiteral(R"(
<Page>
  <Band Type="PageHeader" Height="30"><Memo Left="0" Top="0" Width="718" Height="20" Align="Right"><Text>Relazione [combo]</Text></Memo></Band>
  <Band Type="ReportTitle" Height="600">
    <Memo Left="0" Top="0" Width="718" Height="40" Size="14" Bold="1" Align="Center" Fill="#E0E0E0" Frame="LTRB"><Text>RELAZIONE DI CALCOLO [combo]</Text><Text>N = [N]</Text></Memo>
    <Picture Left="150" Top="100" Width="400" Height="300" Frame="LTRB"><Text>Chart1</Text></Picture>
  </Band>
  <Band Type="ReportSummary" Height="600">
    <Memo Left="20" Top="20" Width="300" Height="40" Size="20" Italic="1"><Text>Corsivo [N]</Text></Memo>
    <Line Left="0" Top="100" Width="700" Height="400" PenWidth="3" Colour="#FF0000"/>
  </Band>
  <Band Type="ReportSummary" Height="600">
    <Memo Left="0" Top="0" Width="700" Height="80" WordWrap="1" Align="Justify" Frame="TB"><Text>Un testo lungo che va a capo da solo dentro la sua cornice, giustificato, per la combinazione [combo].</Text></Memo>
  </Band>
</Page>
)"));

// A page almost all black: the page image after it must be whitened again.
const QString kDense = lrf(QStringLiteral(R"(
<Page><Band Type="ReportTitle" Height="1000">
  <Memo Left="0" Top="0" Width="718" Height="1000" Fill="#000000"/>
</Band></Page>)"));

class ReportJpegWriterTest : public ::testing::Test {
protected:
    QTemporaryDir dir;

    QString path(const QString &name) const { return dir.filePath(name); }
    QString write(const QString &name, const QByteArray &bytes)
    {
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }
    QStringList files(const QString &folder) const
    {
        return QDir(path(folder)).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot,
                                            QDir::Name);
    }
    QByteArray bytes(const QString &name) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // A report of `text` for combination `combo`, exported at `zoom`, with a
    // chart in its picture view.
    void prepare(Report &report, const QString &text, const QString &combo, double zoom = 2)
    {
        static int count = 0;
        const QString name = write(QStringLiteral("m%1.lrf").arg(++count), text.toUtf8());
        report.OnGetValue = [combo](const QString &key, QString &value) {
            value = key == u"combo" ? combo : QStringLiteral("%1 kN").arg(combo.size() * 125);
        };
        report.OnEnterRect = [combo](const QStringList &memo, ReportView &view) {
            if (memo.value(0) != u"Chart1")
                return;
            QImage image(500, 375, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(QPen(Qt::blue, 4));
            painter.drawEllipse(QRectF(40 + combo.size() * 10, 30, 200, 200));
            painter.drawText(QPointF(300, 300), combo);
            view.picture = image;
        };
        report.OnExportFilterSetup = [zoom](ImageExportFilter &filter) {
            filter.zoom = zoom;
            filter.quality = 80;
        };
        ASSERT_TRUE(report.loadFromFile(name)) << report.errorString().toStdString();
        ASSERT_TRUE(report.prepare()) << report.errorString().toStdString();
    }
};

// Several reports in flight at once on page images that other pages used
// before: every file equals the one exportJpeg writes, byte for byte (the
// same RGB32 image goes to the same encoder).
TEST_F(ReportJpegWriterTest, PagesAreThoseExportJpegWrites)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir("uno"));
    ASSERT_TRUE(QDir(dir.path()).mkdir("pool"));
    struct Case {
        QString text, combo;
    };
    const Case cases[] = {{kThreePages, "SLU 1"}, {kDense, "nero"}, {kThreePages, "SLV 22"},
                          {kDense, "nero 2"}, {kThreePages, "SLE 333"}};
    ReportJpegWriter writer(3);
    std::vector<int> jobs;
    Report report;
    for (size_t k = 0; k < std::size(cases); ++k) {
        prepare(report, cases[k].text, cases[k].combo);
        const QString name = QStringLiteral("%1.jpg").arg(k + 1);
        ASSERT_TRUE(report.exportJpeg(path("uno/" + name))) << report.errorString().toStdString();
        jobs.push_back(writer.add(report, path("pool/" + name)));
    }
    writer.wait();
    for (int job : jobs)
        EXPECT_EQ(writer.failure(job), QString());
    const QStringList written = files("uno");
    EXPECT_EQ(written.size(), 11);
    EXPECT_EQ(files("pool"), written);
    for (const QString &name : written)
        EXPECT_TRUE(bytes("uno/" + name) == bytes("pool/" + name)) << name.toStdString();
}

// The writer paints its own copy: the report prepared again at once, for
// the next row, does not change the pages of the row before.
TEST_F(ReportJpegWriterTest, ReportPreparedAgainKeepsThePagesAlreadyAdded)
{
    Report report;
    prepare(report, kThreePages, "SLU 1");
    ASSERT_TRUE(report.exportJpeg(path("solo.jpg")));
    ReportJpegWriter writer(2);
    const int job = writer.add(report, path("riga.jpg"));
    prepare(report, kThreePages, "cambiata");
    writer.wait();
    EXPECT_EQ(writer.failure(job), QString());
    for (const char *suffix : {"", "_2", "_3"})
        EXPECT_TRUE(bytes(QStringLiteral("solo%1.jpg").arg(suffix)) == bytes(QStringLiteral("riga%1.jpg").arg(suffix))) << suffix;
}

// Two exports to one name: the later one's pages are the ones left, as when
// they are written one after the other.
TEST_F(ReportJpegWriterTest, LaterExportOfANameIsTheOneLeft)
{
    Report three, one;
    // The earlier export is the slower one: without care its first page
    // would be written last.
    prepare(three, kThreePages, "prima", 4);
    prepare(one, kThreePages, "dopo", 1);
    ASSERT_TRUE(three.exportJpeg(path("seq.jpg")));
    ASSERT_TRUE(one.exportJpeg(path("seq.jpg")));
    ReportJpegWriter writer(4);
    writer.add(three, path("pool.jpg"));
    writer.add(one, path("pool.jpg"));
    writer.wait();
    for (const char *suffix : {"", "_2", "_3"})
        EXPECT_TRUE(bytes(QStringLiteral("seq%1.jpg").arg(suffix)) == bytes(QStringLiteral("pool%1.jpg").arg(suffix))) << suffix;
}

// Page images in memory at once stay within the writer's budget, however
// many threads it has; a budget below one page still lets one page go.
TEST_F(ReportJpegWriterTest, PageImagesStayWithinTheBudget)
{
    using platform::report_detail::PageBuffer;
    Report report;
    prepare(report, kThreePages, "SLU 1");
    ASSERT_TRUE(report.exportJpeg(path("solo.jpg")));
    const qint64 page = 1588 * 2246 * 4; // A4 at zoom 2, RGB32
    for (const qint64 budget : {page * 5 / 2, qint64(1)}) {
        SCOPED_TRACE(budget);
        const QString folder = QStringLiteral("b%1").arg(budget);
        ASSERT_TRUE(QDir(dir.path()).mkdir(folder));
        PageBuffer::resetPeakImageBytes();
        const qint64 before = PageBuffer::liveImageBytes();
        {
            ReportJpegWriter writer(ReportJpegWriter::Options{8, budget, {}});
            std::vector<int> jobs;
            for (int k = 1; k <= 4; ++k)
                jobs.push_back(writer.add(report, path(folder + QStringLiteral("/%1.jpg").arg(k))));
            writer.wait();
            for (int job : jobs)
                EXPECT_EQ(writer.failure(job), QString());
        }
        EXPECT_LE(PageBuffer::peakImageBytes() - before, std::max(budget, page));
        EXPECT_EQ(files(folder).size(), 12);
        EXPECT_TRUE(bytes(folder + "/4_3.jpg") == bytes("solo_3.jpg"));
    }
}

// Whatever fails while a page is written, memory included, is that page's
// failure: the pages before it are on disk, none after it, and the run goes on.
TEST_F(ReportJpegWriterTest, FailureWhileWritingAPageIsThatPagesFailure)
{
    Report report;
    prepare(report, kThreePages, "SLU 1");
    const QString name = path("riga.jpg");
    ReportJpegWriter::Options options{3, ReportJpegWriter::kDefaultBudget, {}};
    options.writeFile = [](const QString &file, const QByteArray &bytes) -> QString {
        if (file.endsWith("_2.jpg"))
            throw std::bad_alloc();
        QFile out(file);
        return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() ? QString()
                                                                                 : out.errorString();
    };
    ReportJpegWriter writer(options);
    const int job = writer.add(report, name);
    const int next = writer.add(report, path("dopo.jpg"));
    writer.wait();
    const QString reason =
        QStringLiteral("Impossibile scrivere la pagina 2 in %1: memoria insufficiente");
    EXPECT_EQ(writer.failure(job), reason.arg(path("riga_2.jpg")));
    EXPECT_EQ(writer.failure(next), reason.arg(path("dopo_2.jpg")));
    EXPECT_EQ(QDir(dir.path()).entryList({"*.jpg"}, QDir::Files, QDir::Name),
              QStringList({"dopo.jpg", "riga.jpg"}));
}

// What cannot be written fails as exportJpeg fails: the same reason, the
// pages before the failing one written, none after it.
struct Failure {
    const char *what;
    // Makes the export to `name` in the empty folder `folder` fail; returns
    // the name to export to.
    std::function<QString(const QString &folder)> arrange;
    double zoom = 1;
};

void PrintTo(const Failure &failure, std::ostream *os)
{
    *os << failure.what;
}

class WriterFailure : public ReportJpegWriterTest, public ::testing::WithParamInterface<Failure> {};

TEST_P(WriterFailure, IsThatOfExportJpeg)
{
    const Failure &c = GetParam();
    Report report;
    prepare(report, kThreePages, "SLU 1", c.zoom);
    QString reasons[2];
    QStringList left[2];
    for (int k = 0; k < 2; ++k) {
        const QString sub = k == 0 ? "uno" : "pool", folder = path(sub);
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString name = c.arrange(folder);
        if (name.isEmpty())
            GTEST_SKIP() << "cannot be arranged here";
        if (k == 0) {
            EXPECT_FALSE(report.exportJpeg(name));
            reasons[k] = report.errorString();
        } else {
            ReportJpegWriter writer(3);
            const int job = writer.add(report, name);
            writer.wait();
            reasons[k] = writer.failure(job);
        }
        reasons[k].replace(folder, "<cartella>");
        left[k] = files(sub);
    }
    EXPECT_FALSE(reasons[0].isEmpty());
    EXPECT_EQ(reasons[1], reasons[0]);
    EXPECT_EQ(left[1], left[0]);
}

INSTANTIATE_TEST_SUITE_P(
    Writer, WriterFailure,
    ::testing::Values(
        Failure{"SettingsRefused", [](const QString &folder) { return folder + "/1.jpg"; }, 0},
        Failure{"FolderUnderARegularFile",
                [](const QString &folder) {
                    QFile file(folder + "/file");
                    return file.open(QIODevice::WriteOnly) ? folder + "/file/1.jpg" : QString();
                }},
        // Page 2's name is taken by a folder: page 1 is written, page 3 is not.
        Failure{"SecondPageNameIsAFolder",
                [](const QString &folder) {
                    return QDir(folder).mkdir("1_2.jpg") ? folder + "/1.jpg" : QString();
                }}),
    [](const ::testing::TestParamInfo<Failure> &info) { return std::string(info.param.what); });

// Both ways of export, for the cases that must hold for each.
enum class Exporter { Serial, Pool };

void PrintTo(Exporter e, std::ostream *os)
{
    *os << (e == Exporter::Serial ? "Serial" : "Pool");
}

class EachExporter : public ReportJpegWriterTest, public ::testing::WithParamInterface<Exporter> {
protected:
    // Exports `report` to `name`; the reason of the failure, or the empty text.
    QString exportTo(Report &report, const QString &name)
    {
        if (GetParam() == Exporter::Serial)
            return report.exportJpeg(name) ? QString() : report.errorString();
        ReportJpegWriter writer(4);
        const int job = writer.add(report, name);
        writer.wait();
        return writer.failure(job);
    }
};

// A system that refuses every thread beyond those Qt's pool holds from the
// start (a child of a user of its own under a process limit of two: itself
// and one pool thread): the pages are painted on the calling thread, and the
// export ends with all of them, the very pages written without a limit.
TEST_P(EachExporter, EndsWithEveryPageWhenNoThreadCanBeStarted)
{
    Report report;
    prepare(report, kThreePages, "SLU 1");
    if (child_process::inChild()) {
        const QString folder = qEnvironmentVariable("VARNOK_LIMITED_FOLDER");
        const bool exported = exportTo(report, folder + "/riga.jpg").isEmpty();
        child_process::finish(!exported ? 1 : !thread_limit::newThreadRefused() ? 2 : 0);
    }
    if (geteuid() != 0)
        GTEST_SKIP() << thread_limit::kNotRoot;
    ASSERT_TRUE(report.exportJpeg(path("solo.jpg")));
    ASSERT_TRUE(QDir(dir.path()).mkdir("limitata"));
    // Open to the user the child becomes.
    for (const QString &folder : {dir.path(), path("limitata")})
        ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner |
                                                      QFile::ExeOwner | QFile::ReadOther |
                                                      QFile::WriteOther | QFile::ExeOther));
    child_process::Options o;
    o.user = thread_limit::ownUser();
    o.processes = 2;
    o.limit = std::chrono::seconds(30);
    o.output = path("limitata.txt").toStdString();
    // A runtime folder of the user's: Qt would leave one in /tmp.
    ASSERT_TRUE(QDir(dir.path()).mkdir("runtime", QFile::ReadOwner | QFile::WriteOwner |
                                                      QFile::ExeOwner));
    ASSERT_EQ(chown(QFile::encodeName(path("runtime")).constData(), *o.user, gid_t(*o.user)), 0);
    o.environment = {"VARNOK_LIMITED_FOLDER=" + path("limitata").toStdString(),
                     "XDG_RUNTIME_DIR=" + path("runtime").toStdString()};
    const child_process::Result r = child_process::runThisTest(o);
    if (r.notSetUp())
        GTEST_SKIP() << "threads cannot be refused here";
    ASSERT_TRUE(r.exited(0)) << "1: a failure; 2: a thread could still be started; " << r;
    for (const char *suffix : {"", "_2", "_3"})
        EXPECT_TRUE(bytes(QStringLiteral("solo%1.jpg").arg(suffix)) ==
                    bytes(QStringLiteral("limitata/riga%1.jpg").arg(suffix)))
            << "page" << suffix;
}

// A file system that takes no file beyond a size (a full disk, a quota),
// from the first byte or in the middle of page 1: no file, whole or cut, is
// left under the page's name, and the reason is the system's.
TEST_P(EachExporter, PageThatDoesNotFitLeavesNoFileAndSaysWhy)
{
    // The parent's name and limit, for its child (this test run again).
    constexpr const char *kNameVariable = "VARNOK_JPEG_NAME";
    constexpr const char *kLimitVariable = "VARNOK_JPEG_LIMIT";
    Report report;
    prepare(report, kThreePages, "SLU 1");
    const auto written = [](const QString &name) {
        return QStringLiteral("Impossibile scrivere la pagina 1 in %1: ").arg(name);
    };
    const QString system = QString::fromLocal8Bit(std::strerror(EFBIG));
    if (child_process::inChild()) {
        const QString name = QString::fromLocal8Bit(qgetenv(kNameVariable));
        if (!child_process::limitFileSize(qgetenv(kLimitVariable).toULongLong()))
            child_process::finish(3);
        const QString reason = exportTo(report, name);
        // The child tells through its exit code: 0 the system's reason.
        child_process::finish(reason == written(name) + system ? 0
                              : reason.startsWith(written(name)) ? 2
                                                                 : 1);
    }
    for (const rlim_t limit : {rlim_t(0), rlim_t(4096)}) {
        SCOPED_TRACE(limit);
        const QString folder = QStringLiteral("piena%1").arg(limit);
        ASSERT_TRUE(QDir(dir.path()).mkdir(folder));
        child_process::Options o;
        o.environment = {kNameVariable + ("=" + path(folder + "/riga.jpg").toStdString()),
                         kLimitVariable + ("=" + std::to_string(limit))};
        const child_process::Result r = child_process::runThisTest(o);
        EXPECT_TRUE(r.exited(0)) << r << "\n1: written in full or another failure; "
                                         "2: not the system's reason; 3: no limit could be set";
        EXPECT_EQ(files(folder), QStringList());
    }
}

// A disk that fills in the middle of a report: the page before is whole on
// it, the page that does not fit leaves no file, nor do the pages after it,
// and the reason is the system's.
TEST_P(EachExporter, FullDiskLeavesOnlyWholePagesAndSaysWhy)
{
    // The parent's folder, on which its child (this test run again) has a
    // small disk of its own.
    constexpr const char *kDiskVariable = "VARNOK_JPEG_DISK";
    Report report;
    prepare(report, kThreePages, "SLU 1");
    ASSERT_TRUE(report.exportJpeg(path("solo.jpg")));
    const QByteArray first = bytes("solo.jpg");
    const qint64 second = QFileInfo(path("solo_2.jpg")).size();
    ASSERT_GT(second, 8192) << "page 2 must take more than one block of the disk";
    if (child_process::inChild()) {
        const QString folder = QString::fromLocal8Bit(qgetenv(kDiskVariable));
        const QString name = folder + "/riga.jpg";
        child_process::finish([&] {
            // Room for page 1 and all but the last block of page 2.
            struct statvfs disk {};
            if (statvfs(QFile::encodeName(folder).constData(), &disk) != 0)
                return 9;
            const qint64 block = qint64(disk.f_frsize);
            const auto blocks = [block](qint64 size) { return (size + block - 1) / block * block; };
            const qint64 room = blocks(first.size()) + blocks(second) - block;
            QFile filler(folder + "/altro");
            if (!filler.open(QIODevice::WriteOnly) ||
                !filler.write(QByteArray(qsizetype(qint64(disk.f_bavail) * block - room), 'f')) ||
                !filler.flush())
                return 9;
            const QString reason = exportTo(report, name);
            int faults = 0;
            if (reason != QStringLiteral("Impossibile scrivere la pagina 2 in %1: %2")
                              .arg(folder + "/riga_2.jpg",
                                   QString::fromLocal8Bit(std::strerror(ENOSPC))))
                faults |= 1;
            if (QDir(folder).entryList(QDir::Files, QDir::Name) != QStringList({"altro", "riga.jpg"}))
                faults |= 2;
            QFile page(name);
            if (!page.open(QIODevice::ReadOnly) || page.readAll() != first)
                faults |= 4;
            return faults;
        }());
    }
    ASSERT_TRUE(QDir(dir.path()).mkdir("disco"));
    child_process::Options o;
    o.disk = path("disco").toStdString();
    o.diskBytes = 4 << 20;
    o.environment = {kDiskVariable + ("=" + o.disk)};
    const child_process::Result r = child_process::runThisTest(o);
    if (r.notSetUp())
        GTEST_SKIP() << "no small disk can be made here";
    EXPECT_TRUE(r.exited(0)) << r << "\n1: not page 2 with the system's reason; 2: other files left; "
                                     "4: page 1 not whole; 9: the disk could not be filled";
}

// Only an earlier report's files go: a name past the report's last page
// that is not a file (a pipe here, a device elsewhere) stays.
TEST_P(EachExporter, OnlyFilesOfAnEarlierReportAreRemoved)
{
    Report report;
    prepare(report, kThreePages, "SLU 1");
    ASSERT_TRUE(QDir(dir.path()).mkdir("riga"));
    ASSERT_EQ(mkfifo(QFile::encodeName(path("riga/1_4.jpg")).constData(), 0600), 0);
    ASSERT_EQ(exportTo(report, path("riga/1.jpg")), QString());
    EXPECT_EQ(QDir(path("riga")).entryList(QDir::Files | QDir::System, QDir::Name),
              QStringList({"1.jpg", "1_2.jpg", "1_3.jpg", "1_4.jpg"}));
}

// A later report of fewer pages under the same name replaces the earlier
// one: its pages beyond the new last one go.
TEST_P(EachExporter, ShorterReportRemovesTheEarlierOnesLaterPages)
{
    Report three, one;
    prepare(three, kThreePages, "prima");
    prepare(one, kDense, "dopo");
    ASSERT_TRUE(QDir(dir.path()).mkdir("riga"));
    ASSERT_EQ(exportTo(three, path("riga/1.jpg")), QString());
    ASSERT_EQ(files("riga"), QStringList({"1.jpg", "1_2.jpg", "1_3.jpg"}));
    // Another report's pages in the folder are not this report's.
    ASSERT_TRUE(three.exportJpeg(path("riga/10.jpg")));
    ASSERT_EQ(exportTo(one, path("riga/1.jpg")), QString());
    EXPECT_EQ(files("riga"), QStringList({"1.jpg", "10.jpg", "10_2.jpg", "10_3.jpg"}));
    ASSERT_TRUE(one.exportJpeg(path("solo.jpg")));
    EXPECT_TRUE(bytes("riga/1.jpg") == bytes("solo.jpg"));
}

INSTANTIATE_TEST_SUITE_P(Both, EachExporter, ::testing::Values(Exporter::Serial, Exporter::Pool),
                         [](const ::testing::TestParamInfo<Exporter> &info) {
                             return std::string(info.param == Exporter::Serial ? "Serial" : "Pool");
                         });

} // namespace
