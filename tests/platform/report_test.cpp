// The report engine: templates written here into a temporary folder, filled
// through the handlers, read back from what the pages paint, from the JPEG
// images and from the PDF.
#include "platform/report.h"

#include "support/print_qstring.h"
#include "support/scripted_ui.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QLabel>
#include <QPaintEngine>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

using platform::ImageExportFilter;
using platform::Report;
using platform::ReportDataset;
using platform::ReportView;

namespace {

// A paint device that keeps the text runs and image targets painted on it,
// in page pixels, so a test reads what a page shows.
class Recorder : public QPaintDevice {
public:
    // One text item as the paint engine received it, with its point mapped through the painter's
    // transform at that moment, so it is in page pixels when the painter that draws on the
    // Recorder is not scaled.
    struct Run {
        QString text;
        QPointF at; // baseline start
    };
    // Appended in paint order, so texts() and the index checks in the tests follow the order in
    // which paintPage draws, page header first and footer last.
    std::vector<Run> runs;
    // Target rectangles of drawImage only, mapped to the device; pixmaps are not recorded because
    // drawPixmap does nothing, so a picture view shows up here only when it is drawn as a QImage.
    std::vector<QRectF> images;

    // m_size is declared before m_engine, so it is set first; the engine keeps this Recorder as
    // its owner, so a Recorder must stay where it was built while it is painted on, which record()
    // ensures by holding it on the heap.
    explicit Recorder(QSize size) : m_size(size), m_engine(this) {}
    ~Recorder() override = default;
    // paintEngine() is const but QPainter needs a non-const engine; m_engine is mutable so the
    // same engine, and so the same runs and images, serve every painter opened on this device.
    QPaintEngine *paintEngine() const override { return &m_engine; }

    // The texts of all runs in paint order, with duplicates kept, so a test can count how often a
    // text appears on a page.
    QStringList texts() const
    {
        QStringList out;
        for (const Run &run : runs)
            out << run.text;
        return out;
    }
    // The first run whose text matches exactly, or nullptr; the pointer stays valid only until
    // runs grows again.
    const Run *find(const QString &text) const
    {
        for (const Run &run : runs)
            if (run.text == text)
                return &run;
        return nullptr;
    }

protected:
    // The device claims 96 dpi with a device pixel ratio of 1, so one device pixel is one page
    // pixel; sizes in millimetres follow from that, e.g. 794 px gives int(794 * 25.4 / 96) =
    // int(210.08) = 210 mm and 1123 px gives 297 mm, an A4 page.
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return m_size.width();
        case PdmHeight: return m_size.height();
        case PdmWidthMM: return int(m_size.width() * 25.4 / 96);
        case PdmHeightMM: return int(m_size.height() * 25.4 / 96);
        case PdmNumColors: return INT_MAX;
        case PdmDepth: return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 96;
        case PdmDevicePixelRatio: return 1;
        // The scaled ratio is the scale factor itself, since the plain ratio is 1.
        case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
        }
        // Any metric not listed reads as 0.
        return 0;
    }

private:
    // A paint engine that records text items and images and accepts every other primitive without
    // drawing it, so frames, fills and lines of a page paint without error but leave no trace.
    class Engine : public QPaintEngine {
    public:
        // Claiming every feature makes QPainter hand primitives to this engine untransformed, with
        // the transform reported through updateState, which is why drawImage and drawTextItem map
        // their coordinates themselves.
        explicit Engine(Recorder *owner) : QPaintEngine(AllFeatures), m_owner(owner) {}
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        Type type() const override { return User; }
        // Only the transform is followed; pen, brush, font and clip changes are ignored because
        // nothing recorded depends on them.
        void updateState(const QPaintEngineState &state) override
        {
            if (state.state() & DirtyTransform)
                m_transform = state.transform();
        }
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
        // The target rectangle in painter coordinates is mapped to device pixels; the image and
        // its source rectangle are not kept.
        void drawImage(const QRectF &r, const QImage &, const QRectF &,
                       Qt::ImageConversionFlags) override
        {
            m_owner->images.push_back(m_transform.mapRect(r));
        }
        // p is the start of the text's baseline in painter coordinates; mapping it gives the page
        // position that the tests compare with margins and band offsets.
        void drawTextItem(const QPointF &p, const QTextItem &item) override
        {
            m_owner->runs.push_back({item.text(), m_transform.map(p)});
        }
        void drawPath(const QPainterPath &) override {}
        void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
        void drawLines(const QLineF *, int) override {}
        void drawRects(const QRectF *, int) override {}

    private:
        Recorder *m_owner;
        // Identity until the first DirtyTransform arrives, so a painter that never changes its
        // transform records coordinates as given.
        QTransform m_transform;
    };
    QSize m_size;
    // mutable so the const paintEngine() can return its address.
    mutable Engine m_engine;
};

// What page `page` of a prepared report paints.
std::unique_ptr<Recorder> record(const Report &report, int page)
{
    // The recorder takes the page's size in page pixels (794 x 1123 for A4) so its metrics match
    // the page; the Recorder lives on the heap, so returning the unique_ptr leaves it at the
    // address the painter uses, and the painter ends when it goes out of scope after paintPage.
    auto recorder = std::make_unique<Recorder>(report.pageSize(page).toSize());
    QPainter painter(recorder.get());
    report.paintPage(painter, page);
    return recorder;
}

// Texts of every page in page order, each page recorded on a fresh Recorder, so runs of one page
// never mix with another's.
QStringList allTexts(const Report &report)
{
    QStringList out;
    for (int p = 0; p < report.pageCount(); ++p)
        out << record(report, p)->texts();
    return out;
}

// The dataset handlers as the program writes them: a cursor from
// 1, the end when it passes the last row.
struct Rows {
    // Number of rows the dataset holds; with 0 the first end check after OnFirst already reports
    // the end.
    int count = 0;
    // Starts at 1 and is reset to 1 by OnFirst; value handlers in the tests print it as the
    // current row number.
    int cursor = 1;
    // How many times the report called each handler, so tests can check how the report walks a
    // dataset.
    int firsts = 0, nexts = 0, checks = 0;
    ReportDataset dataset;
    // The handlers capture this, so a Rows must not be copied or moved after it is built: a copy's
    // handlers would still count on the original.
    Rows(const QString &name, int n) : count(n)
    {
        dataset.name = name;
        dataset.OnFirst = [this] {
            ++firsts;
            cursor = 1;
        };
        dataset.OnNext = [this] {
            ++nexts;
            ++cursor;
        };
        // End once the cursor passes count: with count 3 the checks see cursors 1, 2, 3 (not the
        // end) and 4 (the end), that is count + 1 checks and count calls of OnNext.
        dataset.OnCheckEOF = [this](bool &eof) {
            ++checks;
            eof = cursor > count;
        };
    }
};

// Wraps page elements in the CONFIG and LazReport elements that loadFromFile expects, with the XML
// declaration in front.
QString lrf(const QString &pages)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<CONFIG>\n<LazReport>\n") +
           pages + QStringLiteral("</LazReport>\n</CONFIG>\n");
}

// Two pages' worth of bands: a title and a summary each 600 pixels high.
const QString kTwoPages = lrf(QStringLiteral(R"(
<Page>
  <Band Type="ReportTitle" Height="600">
    <Memo Name="Titolo" Left="0" Top="0" Width="718" Height="40" Size="14" Bold="1" Align="Center">
      <Text>RELAZIONE DI CALCOLO [combo]</Text>
      <Text>N = [N]</Text>
    </Memo>
  </Band>
  <Band Type="ReportSummary" Height="600">
    <Memo Name="Sintesi" Left="0" Top="0" Width="718" Height="40"><Text>Verifica soddisfatta</Text></Memo>
  </Band>
</Page>
)"));

// Fixture that writes templates into its own temporary folder, removed with the fixture, and
// prepares them with common values.
class ReportTest : public ::testing::Test {
protected:
    QTemporaryDir dir;

    QString path(const QString &name) const { return dir.filePath(name); }
    // Overwrites any file of that name; a failed open is recorded as a test failure, yet the path
    // is still returned so the caller goes on.
    QString write(const QString &name, const QString &text)
    {
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
        return file.fileName();
    }
    // Regular files of the temporary folder only, sorted by name; the template that prepare
    // writes, modello.lrf, is always among them once prepare has run.
    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files, QDir::Name); }

    // Loads `text` as a template and prepares it with the common values.
    void prepare(Report &report, const QString &text)
    {
        // Every call writes the same modello.lrf, so a second prepare in one test replaces the
        // earlier template on disk; an ASSERT here ends only this helper, not the calling test.
        ASSERT_TRUE(report.loadFromFile(write(QStringLiteral("modello.lrf"), text)))
            << report.errorString().toStdString();
        // A handler the test set beforehand is kept; the default answers only combo with "SLU 3"
        // and N with "1250 kN", leaving any other name empty.
        if (!report.OnGetValue)
            report.OnGetValue = [](const QString &name, QString &value) {
                if (name == u"combo")
                    value = QStringLiteral("SLU 3");
                else if (name == u"N")
                    value = QStringLiteral("1250 kN");
            };
        ASSERT_TRUE(report.prepare()) << report.errorString().toStdString();
    }
    // Replaces the export handler with one that sets just zoom and quality, leaving the filter's
    // other fields as the report gives them.
    void setExport(Report &report, double zoom, int quality)
    {
        report.OnExportFilterSetup = [zoom, quality](ImageExportFilter &filter) {
            filter.zoom = zoom;
            filter.quality = quality;
        };
    }
};

TEST_F(ReportTest, VariablesAreAskedOfTheProgramAndUnansweredOnesShowNothing)
{
    // The constructor's text is the report's name, which the preview test later sees as the window
    // title.
    Report report(QStringLiteral("frReport2"));
    QStringList asked;
    report.OnGetValue = [&](const QString &name, QString &value) {
        asked << name;
        EXPECT_TRUE(value.isEmpty()); // every answer starts from the empty text
        if (name == u"a")
            value = QStringLiteral("uno");
        else if (name == u"N")
            value = QStringLiteral("12 kN");
    };
    prepare(report, lrf(QStringLiteral(R"(
<Page><Band Type="ReportTitle" Height="100">
  <Memo Name="M" Left="0" Top="0" Width="700" Height="80">
    <Text>[a] e [N]</Text>
    <Text>&lt;[ignoto]&gt; [] [a</Text>
    <Text>[senza [N] chiusura</Text>
  </Memo>
</Band></Page>)")));
    // Only bracketed names that close are asked, in text order: "[]" and the unclosed "[a" ask
    // nothing, and in "[senza [N] chiusura" the text from the first bracket is not a name because
    // another bracket opens before it closes, so only N is asked.
    EXPECT_EQ(asked, QStringList({"a", "N", "ignoto", "N"}));
    // An unanswered name shows nothing, so "<[ignoto]>" becomes "<>", while brackets that form no
    // name stay as written.
    EXPECT_EQ(allTexts(report),
              QStringList({"uno e 12 kN", "<> [] [a", "[senza 12 kN chiusura"}));
}

TEST_F(ReportTest, EnterRectGetsTheRawLinesBeforeTheValuesAreAsked)
{
    Report report;
    QStringList events;
    report.OnEnterRect = [&](const QStringList &memo, ReportView &view) {
        events << QStringLiteral("enter %1: %2").arg(view.name, memo.join(u'|'));
        // The lines passed to the handler are the same as those the view carries, both still with
        // their bracketed names.
        EXPECT_EQ(view.memo, memo);
        if (view.name == u"Memo1") {
            EXPECT_EQ(view.kind, ReportView::Kind::Memo);
            EXPECT_EQ(view.rect, QRectF(10, 5, 300, 40)); // on its band
        }
        if (view.name == u"Linea") {
            EXPECT_EQ(view.kind, ReportView::Kind::Line);
        }
    };
    report.OnGetValue = [&](const QString &name, QString &value) {
        events << QStringLiteral("value %1").arg(name);
        value = name.toUpper();
    };
    prepare(report, lrf(QStringLiteral(R"(
<Page><Band Type="ReportTitle" Height="100">
  <Memo Name="Memo1" Left="10" Top="5" Width="300" Height="40"><Text>VERIFICA [combo]</Text><Text>N = [n]</Text></Memo>
  <Line Name="Linea" Left="0" Top="60" Width="700" Height="0"/>
</Band></Page>)")));
    // The memo is entered before its values are asked, once per bracketed name in order; the line
    // has no text lines, so its join is empty and the event ends in ": ".
    EXPECT_EQ(events, QStringList({"enter Memo1: VERIFICA [combo]|N = [n]", "value combo",
                                   "value n", "enter Linea: "}));
    const auto page = record(report, 0);
    // The values handler answers with the name upper-cased, so "[combo]" shows "COMBO" and "[n]"
    // shows "N".
    EXPECT_EQ(page->texts(), QStringList({"VERIFICA COMBO", "N = N"}));
    // The memo stands at the page's left margin (10 mm) plus its Left, its band at the top margin.
    const double margin = 10 / 25.4 * 96;
    // A window of a few pixels right of Left = 10 allows for the side bearing of the first glyph.
    EXPECT_GT(page->runs[0].at.x(), margin + 10);
    EXPECT_LT(page->runs[0].at.x(), margin + 16);
    // The baseline sits below the memo's Top = 5 by less than 20 px, the height of the first line
    // of text.
    EXPECT_GT(page->runs[0].at.y(), margin + 5);
    EXPECT_LT(page->runs[0].at.y(), margin + 5 + 20);
}

// A data band over datasets of 0, 1 and many rows, with a master header, a
// page header and a page footer.
// Rows of the dataset and pages they take.
struct RowsAndPages {
    int rows;
    int pages;
};
// Each parameter pairs a number of rows with the pages they must take.
class DatasetTest : public ReportTest, public ::testing::WithParamInterface<RowsAndPages> {};

const QString kTable = lrf(QStringLiteral(R"(
<Page>
  <Band Type="PageHeader" Height="30"><Memo Left="0" Top="0" Width="700" Height="20"><Text>Intestazione</Text></Memo></Band>
  <Band Type="ReportTitle" Height="60"><Memo Left="0" Top="0" Width="700" Height="20"><Text>Titolo</Text></Memo></Band>
  <Band Type="MasterHeader" Height="20"><Memo Left="0" Top="0" Width="700" Height="18"><Text>Palo  Forza</Text></Memo></Band>
  <Band Type="MasterData" Height="18" DataSet="frUserDataset1"><Memo Left="0" Top="0" Width="700" Height="18"><Text>riga [riga]</Text></Memo></Band>
  <Band Type="ReportSummary" Height="40"><Memo Left="0" Top="0" Width="700" Height="20"><Text>Fine</Text></Memo></Band>
  <Band Type="PageFooter" Height="20"><Memo Left="0" Top="0" Width="700" Height="20"><Text>Piede</Text></Memo></Band>
</Page>)"));

TEST_P(DatasetTest, DataBandPrintsOneBandPerRow)
{
    const int n = GetParam().rows;
    Rows rows(QStringLiteral("frUserDataset1"), n);
    Report report;
    report.addDataset(&rows.dataset);
    report.OnGetValue = [&](const QString &name, QString &value) {
        if (name == u"riga")
            value = QString::number(rows.cursor);
    };
    prepare(report, kTable);
    // One walk from the first row: with n = 3 the report checks the end 4 times, moves 3 times and
    // leaves the cursor at 4, past the last row.
    EXPECT_EQ(rows.firsts, 1);
    EXPECT_EQ(rows.checks, n + 1);
    EXPECT_EQ(rows.nexts, n);
    EXPECT_EQ(rows.cursor, n + 1);

    QStringList printed;
    // 1123 is the height of an A4 page in page pixels; margin is 10 mm, about 37.8 px.
    const double pageHeight = 1123, margin = 10 / 25.4 * 96;
    for (int p = 0; p < report.pageCount(); ++p) {
        const auto page = record(report, p);
        const QStringList texts = page->texts();
        SCOPED_TRACE(texts.join(u',').toStdString());
        // Every page: the page header first, the footer last and low on the page.
        EXPECT_EQ(texts.front(), "Intestazione");
        EXPECT_EQ(texts.back(), "Piede");
        // The footer's baseline lies in the last 20 px above the bottom margin, between about
        // 1065.2 and 1085.2.
        EXPECT_GT(page->runs.back().at.y(), pageHeight - margin - 20);
        EXPECT_LT(page->runs.back().at.y(), pageHeight - margin);
        // The master header heads the rows on every page they run onto.
        if (texts.join(u',').contains("riga ")) {
            const qsizetype header = texts.indexOf("Palo  Forza");
            ASSERT_GE(header, 0);
            EXPECT_TRUE(texts.value(header + 1).startsWith("riga "));
            // Exactly one master header per page that carries rows, even when the rows continue
            // from the page before.
            EXPECT_EQ(texts.count("Palo  Forza"), 1);
        } else {
            EXPECT_FALSE(texts.contains("Palo  Forza"));
        }
        for (const QString &text : texts)
            if (text.startsWith("riga "))
                printed << text;
        // Nothing of the body runs into the footer.
        for (size_t i = 1; i + 1 < page->runs.size(); ++i)
            EXPECT_LT(page->runs[i].at.y(), pageHeight - margin - 20);
    }
    QStringList expected;
    for (int i = 1; i <= n; ++i)
        expected << QStringLiteral("riga %1").arg(i);
    EXPECT_EQ(printed, expected);
    // The title and summary each print once over the whole report, however many pages the rows
    // take.
    EXPECT_EQ(allTexts(report).count("Titolo"), 1);
    EXPECT_EQ(allTexts(report).count("Fine"), 1);
    EXPECT_EQ(report.pageCount(), GetParam().pages);
}

// The body of an A4 page less its margins, page header and footer is 997 px:
// title 60 and master header 20 leave room for 50 rows of 18 on page 1, or 48
// with the summary of 40 after them; a further page holds 54 rows, or 52 and
// the summary.
INSTANTIATE_TEST_SUITE_P(Rows, DatasetTest,
                         ::testing::Values(RowsAndPages{0, 1}, RowsAndPages{1, 1},
                                           RowsAndPages{48, 1}, RowsAndPages{49, 2},
                                           RowsAndPages{50, 2}, RowsAndPages{51, 2},
                                           RowsAndPages{102, 2}, RowsAndPages{103, 3},
                                           RowsAndPages{120, 3}));

// The master header never ends a page alone: when it fits but its first row
// does not, both go to the next page. The body is 997 px (see above): after a
// title of 959 the header (20) and a row (18) just fit; after 970 only the
// header would.
TEST_F(ReportTest, MasterHeaderGoesToTheNextPageWithItsFirstRow)
{
    // A title height and the texts each of the two pages must show.
    struct Case {
        int title;
        QStringList page1, page2;
    };
    // With a 959 px title, 997 - 959 = 38 px remain, room for the header and one row (20 + 18);
    // with 970 only 27 remain, so header and first row both move to page 2 and page 1 carries the
    // title alone.
    const Case cases[] = {
        {959, {"Intestazione", "Titolo", "Palo  Forza", "riga 1", "Piede"},
         {"Intestazione", "Palo  Forza", "riga 2", "Fine", "Piede"}},
        {970, {"Intestazione", "Titolo", "Piede"},
         {"Intestazione", "Palo  Forza", "riga 1", "riga 2", "Fine", "Piede"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        Rows rows(QStringLiteral("frUserDataset1"), 2);
        Report report;
        report.addDataset(&rows.dataset);
        report.OnGetValue = [&](const QString &name, QString &value) {
            if (name == u"riga")
                value = QString::number(rows.cursor);
        };
        QString tpl = kTable;
        // Only the title band's height changes; ASSERT_NE stops the case if the replacement found
        // nothing to replace.
        tpl.replace(QStringLiteral("<Band Type=\"ReportTitle\" Height=\"60\">"),
                    QStringLiteral("<Band Type=\"ReportTitle\" Height=\"%1\">").arg(c.title));
        ASSERT_NE(tpl, kTable);
        prepare(report, tpl);
        ASSERT_EQ(report.pageCount(), 2);
        EXPECT_EQ(record(report, 0)->texts(), c.page1);
        EXPECT_EQ(record(report, 1)->texts(), c.page2);
    }
}

TEST_F(ReportTest, UnknownDatasetPrintsNoRowsAndAHandlerlessOneEndsAtOnce)
{
    // A dataset whose name matches the band but which has no handlers at all.
    ReportDataset mute;
    mute.name = QStringLiteral("frUserDataset1"); // no OnCheckEOF: it cannot tell rows
    Report report;
    report.addDataset(&mute);
    prepare(report, kTable);
    EXPECT_FALSE(allTexts(report).join(u',').contains("riga"));

    // The band's dataset name matches nothing added to this report, yet the report still prepares,
    // on one page.
    Report other;
    prepare(other, kTable); // frUserDataset1 never added
    EXPECT_EQ(other.pageCount(), 1);
    EXPECT_FALSE(allTexts(other).join(u',').contains("riga"));
}

// Two data bands, each over a dataset of its own, as the settlement report
// prints its layers and then its sub-layers.
const QString kTwoTables = lrf(QStringLiteral(R"(
<Page>
  <Band Type="MasterHeader" Height="20"><Memo Left="0" Top="0" Width="700" Height="18"><Text>Strati</Text></Memo></Band>
  <Band Type="MasterData" Height="18" DataSet="frUserDataset2"><Memo Left="0" Top="0" Width="700" Height="18"><Text>strato [strato]</Text></Memo></Band>
  <Band Type="MasterHeader" Height="20"><Memo Left="0" Top="0" Width="700" Height="18"><Text>Sottostrati</Text></Memo></Band>
  <Band Type="MasterData" Height="18" DataSet="frUserDataset3"><Memo Left="0" Top="0" Width="700" Height="18"><Text>sotto [sotto]</Text></Memo></Band>
</Page>)"));

// The program adds its datasets to the reports before it names them: each
// is kept, and each band walks the one its name finds when it is prepared.
TEST_F(ReportTest, DatasetsAddedBeforeTheyAreNamedAreAllKept)
{
    // The datasets start without names; the expected texts require each band to find its dataset
    // by the name it holds when prepare runs, not the one it had when added.
    Rows layers(QString(), 3), sublayers(QString(), 2);
    Report report;
    report.addDataset(&layers.dataset);
    report.addDataset(&sublayers.dataset);
    report.addDataset(&layers.dataset); // once more: still one dataset
    // Names are set only after both datasets were added.
    layers.dataset.name = QStringLiteral("frUserDataset2");
    sublayers.dataset.name = QStringLiteral("frUserDataset3");
    report.OnGetValue = [&](const QString &name, QString &value) {
        if (name == u"strato")
            value = QString::number(layers.cursor);
        else if (name == u"sotto")
            value = QString::number(sublayers.cursor);
    };
    prepare(report, kTwoTables);
    // Each band prints the rows of its own dataset, header first: 3 layers, then 2 sub-layers.
    EXPECT_EQ(allTexts(report), QStringList({"Strati", "strato 1", "strato 2", "strato 3",
                                             "Sottostrati", "sotto 1", "sotto 2"}));
    // Each dataset was walked once, though the same one was added twice.
    EXPECT_EQ(layers.firsts, 1);
    EXPECT_EQ(sublayers.firsts, 1);
}

// Two datasets of one name: the band could print either's rows, so the
// report is not prepared, and the reason names the dataset.
TEST_F(ReportTest, TwoDatasetsOfOneNameStopThePreparation)
{
    // layers and other share one name, so a band naming it could find either.
    Rows layers(QStringLiteral("frUserDataset2"), 3), other(QStringLiteral("frUserDataset2"), 2);
    Rows sublayers(QStringLiteral("frUserDataset3"), 2);
    Report report;
    for (Rows *rows : {&layers, &other, &sublayers})
        report.addDataset(&rows->dataset);
    ASSERT_TRUE(report.loadFromFile(write("m.lrf", kTwoTables)));
    // The report is not prepared, the reason quotes the name, and no pages are left.
    EXPECT_FALSE(report.prepare());
    EXPECT_TRUE(report.errorString().contains("\"frUserDataset2\"")) << report.errorString().toStdString();
    EXPECT_EQ(report.pageCount(), 0);
}

TEST_F(ReportTest, DatasetThatNeverEndsIsStopped)
{
    // OnCheckEOF never signals the end and there is no OnNext, so the band would repeat without
    // end.
    ReportDataset endless;
    endless.name = QStringLiteral("frUserDataset1");
    endless.OnCheckEOF = [](bool &eof) { eof = false; };
    Report report;
    report.addDataset(&endless);
    ASSERT_TRUE(report.loadFromFile(write("m.lrf", lrf(R"(<Page>
      <Band Type="MasterData" Height="50" DataSet="frUserDataset1"/></Page>)"))));
    EXPECT_FALSE(report.prepare());
    EXPECT_TRUE(report.errorString().contains("frUserDataset1"));
    // The reason names the dataset and the number 100000, and preparation stops with no pages
    // instead of looping.
    EXPECT_TRUE(report.errorString().contains("100000"));
    EXPECT_EQ(report.pageCount(), 0);
}

TEST_F(ReportTest, BandThatDoesNotFitStartsAPageAndEachPageHasItsImage)
{
    Report report;
    prepare(report, kTwoPages);
    ASSERT_EQ(report.pageCount(), 2);
    EXPECT_EQ(record(report, 0)->texts(), QStringList({"RELAZIONE DI CALCOLO SLU 3", "N = 1250 kN"}));
    EXPECT_EQ(record(report, 1)->texts(), QStringList({"Verifica soddisfatta"}));
    // An A4 page in page pixels at 96 dpi.
    EXPECT_EQ(report.pageSize(0), QSizeF(794, 1123));

    setExport(report, 1, 75);
    // Page 1 takes the name as given; later pages insert "_N" before the extension, so
    // "12_cstm_.jpg" gives "12_cstm__2.jpg" for page 2.
    ASSERT_TRUE(report.exportJpeg(path("12_cstm_.jpg"))) << report.errorString().toStdString();
    // Only the two page files are added beside the template; the sorted listing shows no other
    // file.
    EXPECT_EQ(files(), QStringList({"12_cstm_.jpg", "12_cstm__2.jpg", "modello.lrf"}));
    for (const QString &name : QStringList({"12_cstm_.jpg", "12_cstm__2.jpg"})) {
        QImageReader reader(path(name));
        EXPECT_EQ(reader.format(), "jpeg");
        EXPECT_EQ(reader.size(), QSize(794, 1123)) << name.toStdString();
    }
    // A name without an extension takes the page number at its end.
    ASSERT_TRUE(report.exportJpeg(path("pagina")));
    EXPECT_TRUE(QFileInfo::exists(path("pagina_2")));
}

TEST_F(ReportTest, PagesAreExportedAtTheHandlersZoom)
{
    Report report;
    prepare(report, kTwoPages);
    bool asked = false;
    for (int zoom : {2, 4}) {
        report.OnExportFilterSetup = [&, zoom](ImageExportFilter &filter) {
            asked = true;
            // The handler starts from zoom 1, quality 75 and the largest page's size in page
            // pixels.
            EXPECT_EQ(filter.zoom, 1.0);
            EXPECT_EQ(filter.quality, 75);
            EXPECT_EQ(filter.largestPage, QSizeF(794, 1123));
            filter.zoom = zoom;
        };
        const QString name = path(QStringLiteral("z%1.jpg").arg(zoom));
        ASSERT_TRUE(report.exportJpeg(name)) << report.errorString().toStdString();
        // Every page is scaled by the zoom, e.g. zoom 2 gives 1588 x 2246 pixels.
        EXPECT_EQ(QImageReader(name).size(), QSize(794 * zoom, 1123 * zoom));
        EXPECT_EQ(QImageReader(path(QStringLiteral("z%1_2.jpg").arg(zoom))).size(),
                  QSize(794 * zoom, 1123 * zoom));
    }
    EXPECT_TRUE(asked);
}

TEST_F(ReportTest, QualityIsTheHandlers)
{
    Report report;
    QString lines;
    // Forty lines of text make the file's size depend clearly on quality, so the size comparison
    // below holds.
    for (int i = 0; i < 40; ++i)
        lines += QStringLiteral("<Text>Riga %1 della relazione con testo</Text>").arg(i);
    prepare(report, lrf(QStringLiteral("<Page><Band Type=\"ReportTitle\" Height=\"1000\">"
                                       "<Memo Left=\"0\" Top=\"0\" Width=\"700\" Height=\"1000\">%1"
                                       "</Memo></Band></Page>")
                            .arg(lines)));
    setExport(report, 1, 10);
    ASSERT_TRUE(report.exportJpeg(path("q10.jpg")));
    setExport(report, 1, 95);
    ASSERT_TRUE(report.exportJpeg(path("q95.jpg")));
    // The quality 95 file is more than twice the size of the quality 10 one.
    EXPECT_GT(QFileInfo(path("q95.jpg")).size(), 2 * QFileInfo(path("q10.jpg")).size());
}

// Both ends of the quality range are settings, not refusals.
TEST_F(ReportTest, QualitiesZeroAndHundredExport)
{
    Report report;
    prepare(report, kTwoPages);
    for (int quality : {0, 100}) {
        setExport(report, 1, quality);
        const QString name = path(QStringLiteral("q%1.jpg").arg(quality));
        ASSERT_TRUE(report.exportJpeg(name)) << quality << ": " << report.errorString().toStdString();
        for (const QString &page : {name, path(QStringLiteral("q%1_2.jpg").arg(quality))}) {
            QImageReader reader(page);
            EXPECT_EQ(reader.format(), "jpeg") << page.toStdString();
            EXPECT_EQ(reader.size(), QSize(794, 1123)) << page.toStdString();
        }
    }
    // The lowest quality gives a smaller file than the highest.
    EXPECT_LT(QFileInfo(path("q0.jpg")).size(), QFileInfo(path("q100.jpg")).size());
}

TEST_F(ReportTest, PictureViewShowsTheImageOfEnterRect)
{
    Report report;
    int entered = 0;
    report.OnEnterRect = [&](const QStringList &memo, ReportView &view) {
        ++entered;
        if (view.kind != ReportView::Kind::Picture || memo.value(0) != u"Chart1")
            return;
        QImage image(100, 100, QImage::Format_RGB32); // square into a 200 x 100 view
        image.fill(Qt::red);
        view.picture = image;
    };
    prepare(report, lrf(QStringLiteral(R"(
<Page><Band Type="ReportTitle" Height="300">
  <Picture Name="Picture1" Left="100" Top="100" Width="200" Height="100" Frame="LTRB"><Text>Chart1</Text></Picture>
  <Picture Name="Picture2" Left="400" Top="100" Width="200" Height="100"><Text>Chart2</Text></Picture>
  <Memo Left="0" Top="0" Width="200" Height="20"><Text>Chart1</Text></Memo>
</Band></Page>)")));
    // The handler is called for every view of the band, the second picture and the memo included.
    EXPECT_EQ(entered, 3);
    const auto page = record(report, 0);
    // Only Picture1 receives an image; Picture2's handler call set none and draws no image.
    ASSERT_EQ(page->images.size(), 1u);
    const double margin = 10 / 25.4 * 96;
    // Kept square and centred in its view.
    const QRectF expected(margin + 150, margin + 100, 100, 100);
    EXPECT_NEAR(page->images[0].left(), expected.left(), 1e-6);
    EXPECT_NEAR(page->images[0].top(), expected.top(), 1e-6);
    EXPECT_NEAR(page->images[0].width(), 100, 1e-6);

    for (int zoom : {1, 2}) {
        setExport(report, zoom, 90);
        const QString name = path(QStringLiteral("pic%1.jpg").arg(zoom));
        ASSERT_TRUE(report.exportJpeg(name));
        const QImage image(name);
        // The centre of the square at (margin + 200, margin + 150), scaled by the zoom, must be
        // red.
        const QColor inside = image.pixelColor(QPointF((margin + 200) * zoom, (margin + 150) * zoom).toPoint());
        EXPECT_GT(inside.red(), 220);
        EXPECT_LT(inside.green(), 40);
        EXPECT_LT(inside.blue(), 40);
        // Beside the square, inside the view, the page stays white.
        const QColor beside = image.pixelColor(QPointF((margin + 120) * zoom, (margin + 150) * zoom).toPoint());
        EXPECT_GT(beside.lightness(), 240);
        // (5, 5) lies in the page margin, where nothing is painted.
        const QColor corner = image.pixelColor(5, 5);
        EXPECT_GT(corner.lightness(), 250);
    }
}

// The page image is kept between pages and exports and whitened only where
// the last page drew, and a large page is painted in strips by several
// threads: the images must be those of one painting on a new white image.
TEST_F(ReportTest, ExportedPagesAreThoseOfAPaintingOnANewImage)
{
    // Installs a handler that gives any picture view with first line Chart1 a 250 x 125 image of
    // an ellipse and a diagonal line.
    const auto withPicture = [](Report &report) {
        report.OnEnterRect = [](const QStringList &memo, ReportView &view) {
            if (memo.value(0) != u"Chart1")
                return;
            QImage image(250, 125, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(QPen(Qt::blue, 3));
            painter.drawEllipse(QRectF(20, 10, 100, 100));
            painter.drawLine(0, 124, 249, 0);
            view.picture = image;
        };
    };
    // Things across the strips' edges (at zoom 2, 3 strips meet at 374 and 748
    // page pixels on A4).
    const QString mixed = lrf(QStringLiteral(R"(
<Page>
  <Band Type="ReportTitle" Height="900">
    <Memo Left="0" Top="0" Width="718" Height="30" Size="16" Bold="1" Align="Center" Fill="#C0C0FF" Frame="LTRB" FrameWidth="2"><Text>Titolo [combo]</Text></Memo>
    <Memo Left="20" Top="320" Width="300" Height="40" Size="20" Italic="1"><Text>Corsivo grande fff</Text></Memo>
    <Picture Left="350" Top="250" Width="300" Height="200" Frame="LTRB"><Text>Chart1</Text></Picture>
    <Line Left="0" Top="200" Width="700" Height="600" PenWidth="3" Colour="#FF0000"/>
    <Memo Left="0" Top="680" Width="700" Height="60" WordWrap="1" Align="Justify" Frame="TB"><Text>Un testo lungo che va a capo da solo dentro la sua cornice, giustificato, e che attraversa il bordo tra due strisce della pagina.</Text></Memo>
  </Band>
</Page>)"));
    // A black fill over almost the whole page, so the page image used after it is almost all
    // black.
    const QString dense = lrf(QStringLiteral(R"(
<Page><Band Type="ReportTitle" Height="1000">
  <Memo Left="0" Top="0" Width="718" Height="1000" Fill="#000000"/>
</Band></Page>)"));

    // The page as painted once on a new white RGB32 image at the zoom, with dots per metre for 96
    // × zoom dpi, e.g. zoom 2: lround(192 / 0.0254) = 7559; written at quality 90, as setExport
    // below sets, so equal pixels give equal files.
    const auto reference = [&](const Report &report, int page, double zoom, const QString &name) {
        const QSize size = (report.pageSize(page) * zoom).toSize();
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::white);
        const int dotsPerMeter = int(std::lround(96.0 * zoom / 0.0254));
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        {
            QPainter painter(&image);
            painter.scale(zoom, zoom);
            report.paintPage(painter, page);
        }
        QImageWriter writer(path(name), "jpeg");
        writer.setQuality(90);
        EXPECT_TRUE(writer.write(image));
    };
    // Equal files; otherwise where the decoded images first differ.
    const auto same = [&](const QString &name, const QString &ref) -> std::string {
        QFile a(path(name)), b(path(ref));
        EXPECT_TRUE(a.open(QIODevice::ReadOnly));
        EXPECT_TRUE(b.open(QIODevice::ReadOnly));
        if (a.readAll() == b.readAll())
            return "same";
        const QImage x(path(name)), y(path(ref));
        if (x.size() != y.size())
            return "sizes differ";
        for (int row = 0; row < x.height(); ++row)
            for (int col = 0; col < x.width(); ++col)
                if (x.pixel(col, row) != y.pixel(col, row))
                    return QStringLiteral("first difference at %1, %2").arg(col).arg(row).toStdString();
        return "same pixels, different files";
    };

    // Three reports exported one after another, so each export can start from an image the one
    // before left.
    Report first, second, black;
    withPicture(second);
    prepare(first, kTwoPages);
    prepare(second, mixed);
    prepare(black, dense);
    for (Report *r : {&first, &second, &black})
        setExport(*r, 2, 90);
    // The second page after the first, on the image the first left.
    ASSERT_TRUE(first.exportJpeg(path("a.jpg")));
    // Page 2 of the first report, exported after its page 1, must equal page 2 painted alone.
    reference(first, 1, 2, "a_2_ref.jpg");
    EXPECT_EQ(same("a_2.jpg", "a_2_ref.jpg"), "same");
    // A page drawn across the strips, on an image whitened where page 2 drew.
    ASSERT_TRUE(second.exportJpeg(path("b.jpg")));
    reference(second, 0, 2, "b_ref.jpg");
    EXPECT_EQ(same("b.jpg", "b_ref.jpg"), "same");
    // After a page almost all black.
    ASSERT_TRUE(black.exportJpeg(path("c.jpg")));
    // The mixed page exported right after the almost all-black page must still match the reference
    // made on a white image.
    ASSERT_TRUE(second.exportJpeg(path("d.jpg")));
    EXPECT_EQ(same("d.jpg", "b_ref.jpg"), "same");
    // And again after itself, whitened piece by piece.
    ASSERT_TRUE(second.exportJpeg(path("e.jpg")));
    EXPECT_EQ(same("e.jpg", "b_ref.jpg"), "same");
}

TEST_F(ReportTest, UnknownObjectsAndAttributesAreSkipped)
{
    Report report;
    prepare(report, QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<CONFIG Version="2">
  <Altro><Page><Band Type="ReportTitle" Height="10"><Memo><Text>fuori</Text></Memo></Band></Page></Altro>
  <LazReport Versione="5" Autore="x">
    <Opzioni Stampante="qualsiasi"><Page/></Opzioni>
    <Page Width="210" Height="297" Colore="#ff0000" Sconosciuto="1">
      <Script>alert()</Script>
      <Band Type="Misterioso" Height="100"><Memo><Text>mai</Text></Memo></Band>
      <Band Type="ReportTitle" Height="100" Stretch="1">
        <Shape Left="0" Top="0" Width="10" Height="10"/>
        <Memo Name="M" Left="0" Top="0" Width="300" Height="20" Rotazione="90" Size="dieci" Colour="verdino" Align="Diagonale">
          <Highlight><Text>dentro un oggetto ignoto</Text></Highlight>
          <Text>letto [N]</Text>
        </Memo>
        <Barcode/>
      </Band>
    </Page>
  </LazReport>
</CONFIG>)"));
    // Only the Page directly under LazReport counts: the Page inside Opzioni is skipped, along
    // with everything outside LazReport.
    ASSERT_EQ(report.pageCount(), 1);
    // Only the memo's own Text line is read, with its value filled in; the unknown band type, the
    // Text inside Highlight, the Shape and the Barcode show nothing.
    EXPECT_EQ(allTexts(report), QStringList({"letto 1250 kN"}));
    // The unknown attributes do not stop the export either.
    setExport(report, 1, 75);
    EXPECT_TRUE(report.exportJpeg(path("ignoti.jpg")));
}

TEST_F(ReportTest, LazReportAsTheDocumentElementAndPageSizes)
{
    Report report;
    prepare(report, QStringLiteral(R"(<LazReport>
      <Page Width="297" Height="210"><Band Type="ReportTitle" Height="10"/></Page>
      <Page/>
    </LazReport>)"));
    ASSERT_EQ(report.pageCount(), 2);
    // Width 297 and Height 210 in millimetres give 1123 x 794 page pixels; a Page with no size is
    // A4 upright, and a page index past the last gives an empty size.
    EXPECT_EQ(report.pageSize(0), QSizeF(1123, 794));
    EXPECT_EQ(report.pageSize(1), QSizeF(794, 1123));
    EXPECT_EQ(report.pageSize(2), QSizeF());
}

// Settings the export refuses: nothing is written and the reason is given.
struct Refusal {
    // Name of the case, as the parameter's printed name.
    const char *what;
    double zoom;
    int quality;
    // Text that the error string must contain.
    const char *reason;
};

// Each refusal case prepares the two-page template and exports it with the case's zoom and
// quality.
class RefusalTest : public ReportTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(RefusalTest, ExportRefusesAndWritesNothing)
{
    const Refusal &r = GetParam();
    Report report;
    prepare(report, kTwoPages);
    setExport(report, r.zoom, r.quality);
    EXPECT_FALSE(report.exportJpeg(path("x.jpg")));
    EXPECT_TRUE(report.errorString().contains(QString::fromUtf8(r.reason)))
        << report.errorString().toStdString();
    // Only the template is in the folder: a refused export writes no page.
    EXPECT_EQ(files(), QStringList({"modello.lrf"}));
}

INSTANTIATE_TEST_SUITE_P(
    Settings, RefusalTest,
    ::testing::Values(Refusal{"zoom0", 0, 75, "Zoom dell'immagine non valido: 0"},
                      Refusal{"zoomNegative", -4, 75, "Zoom dell'immagine non valido: -4"},
                      Refusal{"zoomNaN", std::nan(""), 75, "Zoom dell'immagine non valido"},
                      // 1123 x 18 = 20214 pixels high
                      Refusal{"zoom18", 18, 75, "20214 pixel"},
                      Refusal{"quality101", 1, 101, "Qualità JPEG non valida: 101"},
                      Refusal{"qualityMinus1", 1, -1, "Qualità JPEG non valida: -1"}),
    [](const ::testing::TestParamInfo<Refusal> &info) { return std::string(info.param.what); });

TEST_F(ReportTest, HandlerFailingInExportSetupFailsTheExport)
{
    Report report;
    prepare(report, kTwoPages);
    report.OnExportFilterSetup = [](ImageExportFilter &) {
        throw std::runtime_error("\"4x\" non è un intero valido");
    };
    EXPECT_FALSE(report.exportJpeg(path("x.jpg")));
    // The handler's exception text becomes the whole error string.
    EXPECT_EQ(report.errorString(), QStringLiteral("\"4x\" non è un intero valido"));
    EXPECT_EQ(files(), QStringList({"modello.lrf"}));
}

TEST_F(ReportTest, PageThatCannotBeWrittenNamesTheFile)
{
    Report report;
    prepare(report, kTwoPages);
    setExport(report, 1, 75);
    // A folder under a regular file: no one can write there, root included.
    write("file", "x");
    const QString name = path("file/1.jpg");
    // A path through a regular file fails at page 1, and the reason begins with the page number
    // and the full file name.
    EXPECT_FALSE(report.exportJpeg(name));
    EXPECT_TRUE(report.errorString().startsWith("Impossibile scrivere la pagina 1 in " + name + ": "))
        << report.errorString().toStdString();
}

TEST_F(ReportTest, PageInAFolderWithoutWritePermissionIsNotWritten)
{
    Report report;
    prepare(report, kTwoPages);
    setExport(report, 1, 75);
    QString folder = path("chiusa");
    ASSERT_TRUE(QDir(dir.path()).mkdir("chiusa"));
    // Read and enter only, no write for the owner.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    // Restores write permission when the test ends, so the temporary folder can be removed.
    struct Reopen {
        QString folder;
        ~Reopen() { QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); }
    } reopen{folder};
    // Root passes over the folder's permissions; /sys refuses new files to
    // root too, with the same reason.
    if (QFileInfo(folder).isWritable())
        folder = QStringLiteral("/sys");
    const QString name = folder + "/1.jpg";
    {
        QFile probe(name);
        ASSERT_FALSE(probe.open(QIODevice::WriteOnly)) << name.toStdString() << " is writable here";
        // The open must fail at opening, proving the chosen folder refuses new files before the
        // export is tried.
        ASSERT_EQ(probe.error(), QFileDevice::OpenError);
    }
    EXPECT_FALSE(report.exportJpeg(name));
    // The refused page leaves no file under its name.
    EXPECT_FALSE(QFileInfo::exists(name));
    EXPECT_TRUE(report.errorString().contains(name)) << report.errorString().toStdString();
    EXPECT_TRUE(report.errorString().contains("Permission denied")) << report.errorString().toStdString();
}

TEST_F(ReportTest, NothingPreparedNothingExported)
{
    Report report;
    // Without a loaded template preparation fails, and neither export writes a file.
    EXPECT_FALSE(report.prepare());
    EXPECT_FALSE(report.errorString().isEmpty());
    EXPECT_FALSE(report.exportJpeg(path("x.jpg")));
    EXPECT_FALSE(report.exportPdf(path("x.pdf")));
    EXPECT_EQ(files(), QStringList());
}

TEST_F(ReportTest, MissingAndMalformedTemplatesFailToLoad)
{
    Report report;
    // A missing file fails with "Modello non trovato" followed by the path.
    EXPECT_FALSE(report.loadFromFile(path("due_pali.lrf")));
    EXPECT_EQ(report.errorString(), "Modello non trovato: " + path("due_pali.lrf"));

    // A Page element left unclosed is malformed XML; the reason starts with the path and the line.
    const QString broken = write("rotto.lrf", "<CONFIG>\n<LazReport>\n<Page>\n</LazReport>\n");
    EXPECT_FALSE(report.loadFromFile(broken));
    EXPECT_TRUE(report.errorString().startsWith("Modello non leggibile: " + broken + " (riga "))
        << report.errorString().toStdString();

    EXPECT_FALSE(report.loadFromFile(write("vuoto.lrf", "")));
    EXPECT_TRUE(report.errorString().startsWith("Modello non leggibile"));

    // Well-formed XML without a LazReport element is a different error from unreadable XML.
    const QString other = write("altro.lrf", "<CONFIG><Altro/></CONFIG>");
    EXPECT_FALSE(report.loadFromFile(other));
    EXPECT_EQ(report.errorString(),
              "Modello non valido: " + other + " (manca l'elemento LazReport)");

    EXPECT_FALSE(report.loadFromFile(write("senza.lrf", "<LazReport/>")));
    EXPECT_TRUE(report.errorString().contains("nessuna pagina"));

    // A folder given as template is reported as unreadable.
    EXPECT_FALSE(report.loadFromFile(dir.path()));
    EXPECT_TRUE(report.errorString().startsWith("Modello non leggibile: " + dir.path()));

    // A failed load leaves nothing to prepare, not the template before it.
    ASSERT_TRUE(report.loadFromFile(write("buono.lrf", kTwoPages)));
    // The failed load discards the template loaded just before, so prepare has nothing to fill.
    EXPECT_FALSE(report.loadFromFile(path("manca.lrf")));
    EXPECT_FALSE(report.prepare());
}

// A run reads each template once: what the file says at its first load is
// what every report of the run fills, and the next run reads the file again.
// A file that could not be read is tried again.
TEST_F(ReportTest, TemplatesAreReadOnceWhileTheyAreKept)
{
    // A one-page template whose only memo shows the given title.
    const auto titled = [](const QString &title) {
        return lrf(QStringLiteral("<Page><Band Type=\"ReportTitle\" Height=\"40\"><Memo Left=\"0\" "
                                  "Top=\"0\" Width=\"300\" Height=\"20\"><Text>%1</Text></Memo>"
                                  "</Band></Page>")
                       .arg(title));
    };
    const QString name = write("due_pali.lrf", titled("prima"));
    const QString missing = path("manca.lrf");
    Report first, second;
    {
        // The run keeps templates by file until it is destroyed at the end of this block.
        platform::ReportTemplates run;
        ASSERT_TRUE(first.loadFromFile(name, run));
        // The file changes on disk after the first load; both reports of the run must still show
        // "prima".
        write("due_pali.lrf", titled("dopo"));
        ASSERT_TRUE(second.loadFromFile(name, run)); // another report, the same run
        for (Report *r : {&first, &second}) {
            ASSERT_TRUE(r->prepare());
            EXPECT_EQ(allTexts(*r), QStringList({"prima"}));
        }
        // The same file by another path is the same template.
        struct Back {
            // Restores the working folder when the block ends, so later tests see the one they
            // started with.
            QString folder = QDir::currentPath();
            ~Back() { QDir::setCurrent(folder); }
        } back;
        ASSERT_TRUE(QDir::setCurrent(dir.path()));
        // A relative path to the same file, through the working folder, finds the template the run
        // already read.
        ASSERT_TRUE(second.loadFromFile("due_pali.lrf", run));
        ASSERT_TRUE(second.prepare());
        EXPECT_EQ(allTexts(second), QStringList({"prima"}));

        EXPECT_FALSE(first.loadFromFile(missing, run));
        EXPECT_EQ(first.errorString(), "Modello non trovato: " + missing);
        // The failed load leaves first with no template, not the one it had.
        EXPECT_FALSE(first.prepare()); // not the template before it
        write("manca.lrf", titled("trovato"));
        // The missing file now exists; the run tries it again and reads "trovato".
        ASSERT_TRUE(first.loadFromFile(missing, run));
        ASSERT_TRUE(first.prepare());
        EXPECT_EQ(allTexts(first), QStringList({"trovato"}));
    }
    // A new run reads the file as it is now, with "dopo".
    platform::ReportTemplates next;
    ASSERT_TRUE(first.loadFromFile(name, next));
    ASSERT_TRUE(first.prepare());
    EXPECT_EQ(allTexts(first), QStringList({"dopo"}));
}

TEST_F(ReportTest, HandlerFailingInGetValueFailsPrepare)
{
    Report report;
    ASSERT_TRUE(report.loadFromFile(write("m.lrf", kTwoPages)));
    report.OnGetValue = [](const QString &, QString &value) { value = "ok"; };
    // Preparation succeeds first, so the later failure must clear the two pages prepared before.
    ASSERT_TRUE(report.prepare());
    EXPECT_EQ(report.pageCount(), 2);
    report.OnGetValue = [](const QString &name, QString &) {
        if (name == u"N")
            throw std::runtime_error("\"1,5\" non è un numero valido: «N»");
    };
    EXPECT_FALSE(report.prepare());
    EXPECT_EQ(report.errorString(), QStringLiteral("\"1,5\" non è un numero valido: «N»"));
    // A failed prepare leaves no pages, and export then fails.
    EXPECT_EQ(report.pageCount(), 0);
    EXPECT_FALSE(report.exportJpeg(path("x.jpg")));

    // So does one in a dataset or in OnEnterRect.
    Rows rows("frUserDataset1", 3);
    rows.dataset.OnNext = [] { throw std::runtime_error("cursore"); };
    Report table;
    table.addDataset(&rows.dataset);
    ASSERT_TRUE(table.loadFromFile(write("t.lrf", kTable)));
    EXPECT_FALSE(table.prepare());
    EXPECT_EQ(table.errorString(), "cursore");
    Rows fine("frUserDataset1", 2);
    table.addDataset(&fine.dataset);
    table.OnEnterRect = [](const QStringList &, ReportView &) { throw 42; };
    EXPECT_FALSE(table.prepare());
    // Thrown with a value that is not a standard exception, the error string is the generic text.
    EXPECT_EQ(table.errorString(), "Errore sconosciuto"); // the guard's text for a non-standard error
}

// Runs pdftotext with output "-", so the text comes on standard output; waits up to ten seconds
// for it to end.
QString pdfText(const QString &pdf)
{
    QProcess process;
    process.start(QStandardPaths::findExecutable("pdftotext"), {pdf, "-"});
    EXPECT_TRUE(process.waitForFinished(10000));
    return QString::fromUtf8(process.readAllStandardOutput());
}

TEST_F(ReportTest, PdfHoldsTheTexts)
{
    Report report(QStringLiteral("Relazione"));
    prepare(report, kTwoPages);
    const QString pdf = path("relazione.pdf");
    ASSERT_TRUE(report.exportPdf(pdf)) << report.errorString().toStdString();
    EXPECT_GT(QFileInfo(pdf).size(), 0);
    // No "file" exists in this test's folder, so the folder of x.pdf is missing and the export
    // fails.
    EXPECT_FALSE(report.exportPdf(path("file/x.pdf")));
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains("RELAZIONE DI CALCOLO SLU 3")) << text.toStdString();
    EXPECT_TRUE(text.contains("N = 1250 kN"));
    EXPECT_TRUE(text.contains("Verifica soddisfatta")) << text.toStdString();
    // pdftotext ends each page with a form feed, so two form feeds mean two pages.
    EXPECT_EQ(text.count(u'\f'), 2); // two pages
}

TEST_F(ReportTest, PrinterGetsEveryPage)
{
    Report report;
    prepare(report, kTwoPages);
    // A PDF printer, so the printed pages can be read back with pdftotext.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path("stampa.pdf"));
    ASSERT_TRUE(report.printPreparedReport(printer)) << report.errorString().toStdString();
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    const QString text = pdfText(path("stampa.pdf"));
    EXPECT_TRUE(text.contains("N = 1250 kN"));
    EXPECT_TRUE(text.contains("Verifica soddisfatta"));
}

TEST_F(ReportTest, PreviewNavigatesZoomsAndSavesPdf)
{
    Report report(QStringLiteral("frReport2"));
    prepare(report, kTwoPages);
    // Install puts the scripted answers in place for the lifetime of that object, here the whole
    // test.
    ScriptedUi scripted;
    ScriptedUi::Install install(scripted);
    scripted.fileNames.push_back(path("anteprima")); // ".pdf" is added
    write("file", "x");
    // The second save prompt is answered with a path under a regular file, so that save fails and
    // reports an error.
    scripted.fileNames.push_back(path("file/no.pdf")); // under a regular file: cannot be written
    QStringList seen;
    bool ran = false;
    // Drives the modal preview; whatever fails, the preview is closed after it.
    const auto drive = [&](QDialog *dialog) {
        ran = true;
        seen << dialog->windowTitle();
        auto *label = dialog->findChild<QLabel *>("pageLabel");
        auto *next = dialog->findChild<QAbstractButton *>("nextPageButton");
        auto *previous = dialog->findChild<QAbstractButton *>("previousPageButton");
        auto *first = dialog->findChild<QAbstractButton *>("firstPageButton");
        auto *last = dialog->findChild<QAbstractButton *>("lastPageButton");
        auto *zoom = dialog->findChild<QComboBox *>("zoomBox");
        auto *view = dialog->findChild<QWidget *>("pageView");
        auto *savePdf = dialog->findChild<QAbstractButton *>("savePdfButton");
        auto *print = dialog->findChild<QAbstractButton *>("printButton");
        auto *close = dialog->findChild<QAbstractButton *>("closeButton");
        // Pairs each name with its widget, so a missing child is reported by name.
        const std::pair<const char *, QObject *> found[] = {
            {"pageLabel", label}, {"nextPageButton", next}, {"previousPageButton", previous},
            {"firstPageButton", first}, {"lastPageButton", last}, {"zoomBox", zoom},
            {"pageView", view}, {"savePdfButton", savePdf}, {"printButton", print},
            {"closeButton", close}};
        // A failed ASSERT returns only from this lambda; the timer callback still rejects the
        // dialog so showPreparedReport returns.
        for (const auto &[name, object] : found)
            ASSERT_NE(object, nullptr) << name;
        seen << label->text();
        // On page 1 "previous" is disabled; after "next" on the last page "next" and "last" are
        // disabled.
        EXPECT_FALSE(previous->isEnabled());
        next->click();
        seen << label->text();
        EXPECT_FALSE(next->isEnabled());
        EXPECT_FALSE(last->isEnabled());
        first->click();
        seen << label->text();
        last->click();
        seen << label->text();
        previous->click();
        seen << label->text();
        // At 200% the view is at least twice the page's 794 px width; at 50% it is narrower than
        // one page.
        zoom->setCurrentIndex(zoom->findText("200%"));
        EXPECT_GE(view->width(), 2 * 794);
        zoom->setCurrentIndex(zoom->findText("50%"));
        EXPECT_LT(view->width(), 794);
        // Grabbing the view makes it paint the page at the current zoom.
        view->grab(); // paints the page
        // The first save uses "anteprima", to which ".pdf" is added; the second uses the path that
        // cannot be written.
        savePdf->click();
        savePdf->click();
        close->click();
        EXPECT_FALSE(dialog->isVisible());
    };
    // With a 0 ms timer the callback runs once the preview's modal loop is running, since
    // showPreparedReport blocks until the dialog closes.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        drive(dialog);
        dialog->reject(); // in case a failure stopped the drive
    });
    report.showPreparedReport();
    ASSERT_TRUE(ran);
    // The window title, then the label after each step: start, next, first, last, previous.
    EXPECT_EQ(seen, QStringList({"frReport2", "Pagina 1 di 2", "Pagina 2 di 2", "Pagina 1 di 2",
                                 "Pagina 2 di 2", "Pagina 1 di 2"}));
    EXPECT_TRUE(QFileInfo::exists(path("anteprima.pdf")));
    // Both save prompts were shown, each with the PDF filter text, and only the second produced an
    // error naming its path.
    ASSERT_EQ(scripted.texts("save").size(), 2);
    EXPECT_EQ(scripted.texts("save").front(), "PDF (*.pdf)|*.pdf");
    ASSERT_EQ(scripted.texts("error").size(), 1);
    EXPECT_TRUE(scripted.texts("error").front().contains(path("file/no.pdf")));
}

} // namespace
