// The pages of prepared reports written on several threads: each export must
// leave the very files that Report::exportJpeg leaves, one after another,
// and fail with its words.
#include "platform/report_jpeg_writer.h"

#include "platform/report.h"
#include "support/print_qstring.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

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
                }},
        // A disk that is full from the first byte; the page is larger than
        // what a file holds back before it writes.
        Failure{"FullDisk",
                [](const QString &) {
                    return QFileInfo(QStringLiteral("/dev/full")).isWritable()
                               ? QStringLiteral("/dev/full")
                               : QString();
                },
                2}),
    [](const ::testing::TestParamInfo<Failure> &info) { return std::string(info.param.what); });

} // namespace
