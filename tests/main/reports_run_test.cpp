// The calculation reports as the runs produce them, through the real window:
// the JPEG pages of a reported row, the template each footing chooses, the two
// reports of a custom two-pile layout, the preview and its PDF, and the runs
// whose reports cannot be made.
#include "design/design_state.h"
#include "main/program.h"
#include "main/unit1.h"
#include "main/unit10.h"
#include "main/unit4.h"
#include "main/unit5.h"
#include "main/unit6.h"
#include "support/program_test.h"
#include "support/print_qstring.h"
#include "support/scripted_ui.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <cfenv>
#include <map>

namespace {

using Texts = std::vector<QString>;

// The report images of a row, in the program's folder.
QString image(const QString &name)
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(name);
}

// Removes the images a test expects, before and after it.
struct Images {
    QStringList names;
    explicit Images(QStringList n) : names(std::move(n)) { remove(); }
    ~Images() { remove(); }
    void remove() const
    {
        for (const QString &n : names)
            QFile::remove(image(n));
    }
};

QSize jpegSize(const QString &file)
{
    QImageReader reader(file, "jpeg");
    return reader.canRead() && reader.format() == "jpeg" ? reader.size() : QSize();
}

class Reports : public ProgramTest {
protected:
    QString workingFolder = QDir::currentPath();

    void SetUp() override
    {
        // The templates are found in the working folder, as the program finds them.
        ASSERT_TRUE(QDir::setCurrent(QStringLiteral(VARNOK_TEMPLATES_DIR)));
        w.Form10->Ed_res_jpeg->setText("2"); // smaller pages keep the test quick
    }
    void TearDown() override { QDir::setCurrent(workingFolder); }

    // Pile cap: one load-table row from column 1 (relaz., name, Fx, Fy, Fz,
    // Mx, My, type, s).
    void pileCapRows(const std::vector<Texts> &rows)
    {
        form.CB_selezione->setChecked(true);
        form.CB_relazione->setChecked(true);
        form.Ed_num_comb->setText(QString::number(rows.size()));
        form.Ed_num_combEditingDone(form.Ed_num_comb);
        for (std::size_t k = 0; k < rows.size(); ++k)
            for (std::size_t c = 0; c < rows[k].size(); ++c)
                form.StringGrid1->setCell(int(c) + 1, int(k) + 1, rows[k][c]);
    }

    // Shallow footing: columns 1 to 11 (relaz., name, Fx, Fy, Fz, Mx, My, type,
    // Lx, Ly, s).
    void shallowRows(const std::vector<Texts> &rows)
    {
        w.Form6->RadioButton3->setChecked(true);
        form.CB_processa->setChecked(true);
        form.CB_relazione2->setChecked(true);
        form.Ed_n_comb_superf->setText(QString::number(rows.size()));
        form.Ed_n_comb_superfEditingDone(form.Ed_n_comb_superf);
        for (std::size_t k = 0; k < rows.size(); ++k)
            for (std::size_t c = 0; c < rows[k].size(); ++c)
                form.StringGrid6->setCell(int(c) + 1, int(k) + 1, rows[k][c]);
    }

    QStringList messages() const { return ui.texts("message") + ui.texts("error"); }
};

// A4 at zoom 2: 1588 x 2246 pixels.
const QSize a4AtZoom2(1588, 2246);

TEST_F(Reports, ReportedFourPileRowWritesItsJpegPages)
{
    const Images images({"2_4P_.jpg", "2_4P__2.jpg", "2_4P__3.jpg", "2_4P__4.jpg"});
    form.Cb_num_pali->setText("4");
    pileCapRows({{"0", "A", "", "", "1600", "100", "", "SLU", "0.8"},
                 {"1", "B", "", "", "800", "", "500", "SLV", "0.5"}});

    form.Button1->click();

    EXPECT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();
    EXPECT_EQ(jpegSize(image("2_4P_.jpg")), a4AtZoom2);
    const int pages = form.frReport4.pageCount();
    ASSERT_GE(pages, 1);
    for (int p = 2; p <= pages; ++p)
        EXPECT_EQ(jpegSize(image(QStringLiteral("2_4P__%1.jpg").arg(p))), a4AtZoom2) << p;
    // Row 1 was not marked: no report of its own.
    EXPECT_FALSE(QFile::exists(image("1_4P_.jpg")));
}

TEST_F(Reports, CustomLayoutWithTwoPilesWritesBothReports)
{
    const Images images({"3_2P_.jpg", "3_cstm_.jpg", "3_2P__2.jpg", "3_cstm__2.jpg",
                         "3_2P__3.jpg", "3_cstm__3.jpg"});
    form.Cb_num_pali->setText("custom");
    form.E_pali->setText("2");
    form.E_paliEditingDone(form.E_pali);
    form.E_vertici->setText("4");
    form.E_verticiEditingDone(form.E_vertici);
    const std::vector<Texts> piles{{"0.6", "0", "0.4"}, {"-0.6", "0", "0.4"}};
    const std::vector<Texts> vertices{{"1", "-0.5"}, {"1", "0.5"}, {"-1", "0.5"}, {"-1", "-0.5"}};
    for (int i = 1; i <= 2; ++i)
        for (int c = 1; c <= 3; ++c)
            form.StringGrid3->setCell(c, i, piles[std::size_t(i - 1)][std::size_t(c - 1)]);
    for (int i = 1; i <= 4; ++i)
        for (int c = 1; c <= 2; ++c)
            form.StringGrid2->setCell(c, i, vertices[std::size_t(i - 1)][std::size_t(c - 1)]);
    pileCapRows({{"0", "A", "", "", "900", "", "", "SLU", "0.7"},
                 {"0", "B", "", "", "900", "", "", "SLU", "0.7"},
                 {"1", "C", "", "", "1000", "", "100", "SLU", "0.7"}});

    form.Button1->click();

    EXPECT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();
    EXPECT_EQ(jpegSize(image("3_2P_.jpg")), a4AtZoom2);
    EXPECT_EQ(jpegSize(image("3_cstm_.jpg")), a4AtZoom2);
    EXPECT_GE(form.frReport2.pageCount(), 1);
    EXPECT_GE(form.frReport_custom.pageCount(), 1);
}

TEST_F(Reports, SettlementRowUsesTheSettlementTemplate)
{
    const Images images({"1.jpg", "1_2.jpg", "1_3.jpg"});
    form.CB_peso_suola->setChecked(false);
    form.CB_peso_terr->setChecked(false);
    form.CB_cedimenti->setChecked(true);
    form.ED_n_livelli->setText("1");
    form.ED_n_livelliEditingDone(form.ED_n_livelli);
    form.StringGrid7->setCell(1, 1, "1");
    form.StringGrid7->setCell(2, 1, "1");
    form.StringGrid7->setCell(3, 1, "10");
    shallowRows({{"1", "qp1", "0", "0", "476", "0", "0", "SLE_qp", "2", "2", "0.5"}});

    form.Button4->click();

    EXPECT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();
    EXPECT_GE(form.frReport_pl_sup_cedim.pageCount(), 1);
    EXPECT_EQ(form.frReport_pl_sup.pageCount(), 0);
    EXPECT_EQ(jpegSize(image("1.jpg")), a4AtZoom2);
}

// The preview opens modally; saving it as PDF keeps the report's texts.
TEST_F(Reports, PreviewSavesAPdfWithTheReportTexts)
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    const Images images({"1.jpg", "1_2.jpg", "1_3.jpg"});
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("relazione.pdf"));
    ui.fileNames.push_back(pdf);
    form.MenuItem14->setCheckMark(true);
    shallowRows({{"1", "Comb SLU 7", "0", "0", "1000", "0", "0", "SLU", "2", "2", "0.5"}});

    bool previewed = false;
    // The preview runs its own event loop: save, then close it, from there.
    QTimer::singleShot(0, [&] {
        QWidget *preview = QApplication::activeModalWidget();
        if (!preview)
            return;
        previewed = true;
        for (QPushButton *button : preview->findChildren<QPushButton *>())
            if (button->text().contains(QStringLiteral("PDF")))
                button->click();
        preview->close();
    });
    form.Button4->click();

    EXPECT_TRUE(previewed);
    EXPECT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();
    ASSERT_TRUE(QFile::exists(pdf));
    QProcess process;
    process.start(pdftotext, {pdf, QStringLiteral("-")});
    ASSERT_TRUE(process.waitForFinished(20000));
    const QString text = QString::fromUtf8(process.readAllStandardOutput());
    EXPECT_TRUE(text.contains(QStringLiteral("Comb SLU 7"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("2.00 m"))) << text.toStdString();
}

// What each reported row's report shows for the checks it does not have:
// no horizontal force, no moment, no bearing resistance of its own. Each
// report is of its own row, so nothing may come from the row before it.
TEST_F(Reports, ReportedRowsShowADashForTheChecksTheyDoNotHave)
{
    const Images images({"1.jpg", "1_2.jpg", "1_3.jpg", "2.jpg", "2_2.jpg", "2_3.jpg", "3.jpg",
                         "3_2.jpg", "3_3.jpg"});
    form.CB_peso_suola->setChecked(false);
    form.CB_peso_terr->setChecked(false);
    std::map<int, std::map<QString, QString>> shown; // by row, what the report asked
    const auto answer = form.frReport_pl_sup.OnGetValue;
    form.frReport_pl_sup.OnGetValue = [&](const QString &name, QString &value) {
        answer(name, value);
        shown[state.comb_corrente][name] = value;
    };
    shallowRows({{"1", "A", "10", "0", "1000", "0", "40", "SLU", "2", "2", "0.5"},
                 {"1", "B", "0", "5", "1000", "30", "0", "SLU", "2", "2", "0.5"},
                 {"1", "C", "0", "0", "800", "0", "0", "SLE_qp", "2", "2", "0.5"}});

    form.Button4->click();

    EXPECT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();
    // Ntot = Fz alone; sliding = tan 30° x 1000 / 1.1 / |F|.
    const char *number = nullptr; // a figure of the row's own, not "-"
    struct Row {
        int row;
        const char *combo, *slittaX, *slittaY, *gribX, *gribY, *qultima, *q_ult, *eta_rel;
    };
    const Row rows[] = {
        {1, "A", "52.49", "-", number, "-", number, number, number},
        {2, "B", "-", "104.97", "-", number, number, number, number},
        // No bearing resistance for a quasi-permanent row without settlements.
        {3, "C", "-", "-", "-", "-", "-", "-", "-"},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.row);
        const std::map<QString, QString> &v = shown[r.row];
        ASSERT_FALSE(v.empty());
        EXPECT_EQ(v.at("combo"), r.combo);
        const std::pair<const char *, const char *> keys[] = {
            {"slitta_x", r.slittaX}, {"slitta_y", r.slittaY}, {"grib_x", r.gribX},
            {"grib_y", r.gribY},     {"qultima", r.qultima},  {"q_ult", r.q_ult},
            {"eta_rel", r.eta_rel}};
        for (const auto &[key, expected] : keys) {
            ASSERT_TRUE(v.count(key)) << key;
            if (expected)
                EXPECT_EQ(v.at(key), expected) << key;
            else
                EXPECT_TRUE(v.at(key) != "-" && !v.at(key).startsWith("0.00") &&
                            !v.at(key).startsWith("0 "))
                    << key << ": " << v.at(key).toStdString();
        }
    }
}

// --- what the preview leaves behind ---

// Qt's painting while a preview is up may leave the floating-point flags
// raised. Here each preview raises FE_INVALID itself and closes: the rows
// after it must be computed as if nothing had happened.
class PreviewLeavesFlags : public Reports {
protected:
    int previews = 0;
    QTimer poll;

    void SetUp() override
    {
        Reports::SetUp();
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [this] {
            QWidget *preview = QApplication::activeModalWidget();
            if (!preview)
                return;
            ++previews;
            std::feraiseexcept(FE_INVALID);
            preview->close();
        });
        poll.start();
    }
    void TearDown() override
    {
        poll.stop();
        std::feclearexcept(FE_ALL_EXCEPT);
        Reports::TearDown();
    }
};

TEST_F(PreviewLeavesFlags, ShallowRunComputesTheRowsAfterThePreview)
{
    const Images images({"1.jpg", "1_2.jpg", "1_3.jpg"});
    form.MenuItem14->setCheckMark(true);
    form.CB_press_sle->setChecked(true); // the compressed zone is the first check of a row
    shallowRows({{"1", "A", "0", "0", "1000", "0", "0", "SLU", "2", "2", "0.5"},
                 {"0", "B", "10", "0", "800", "50", "0", "SLU", "2", "2", "0.5"}});

    form.Button4->click();

    EXPECT_EQ(previews, 1);
    EXPECT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();
    // Row 2 has its pressures, its bearing resistance and its safety factor
    // (the cleaning before the run leaves "0" in the cells of a row not reached).
    for (int c : {20, 21, 23}) {
        EXPECT_NE(form.StringGrid6->cell(c, 2), "0") << c;
        EXPECT_FALSE(form.StringGrid6->cell(c, 2).isEmpty()) << c;
    }
    EXPECT_FALSE(form.Lbl_qult_min->text().isEmpty());
}

TEST_F(PreviewLeavesFlags, PileCapRunComputesTheRowsAfterThePreview)
{
    const Images images({"1_4P_.jpg", "1_4P__2.jpg", "1_4P__3.jpg", "1_4P__4.jpg",
                         "2_4P_.jpg", "2_4P__2.jpg", "2_4P__3.jpg", "2_4P__4.jpg"});
    form.MenuItem6->setCheckMark(true);
    form.Cb_num_pali->setText("4");
    pileCapRows({{"1", "A", "", "", "1600", "100", "", "SLU", "0.8"},
                 {"1", "B", "", "", "800", "", "500", "SLV", "0.5"}});

    form.Button1->click();

    EXPECT_EQ(previews, 2);
    EXPECT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();
    EXPECT_FALSE(form.StringGrid1->cell(16, 2).isEmpty());
    EXPECT_EQ(jpegSize(image("2_4P_.jpg")), a4AtZoom2);
}

// --- reports that cannot be made ---

TEST_F(Reports, MissingTemplateIsToldOnceAtTheEndAndTheRunGoesOn)
{
    QTemporaryDir empty;
    ASSERT_TRUE(QDir::setCurrent(empty.path()));
    form.Cb_num_pali->setText("4");
    pileCapRows({{"1", "A", "", "", "1600", "100", "", "SLU", "0.8"},
                 {"1", "B", "", "", "800", "", "500", "SLV", "0.5"}});

    form.Button1->click();

    const QStringList shown = messages();
    ASSERT_EQ(shown.size(), 1) << shown.join('\n').toStdString();
    EXPECT_TRUE(shown[0].startsWith("Alcune relazioni non sono state prodotte:"));
    EXPECT_EQ(shown[0].count("quattro_pali.lrf"), 2) << shown[0].toStdString();
    // Both rows were computed all the same.
    EXPECT_FALSE(form.StringGrid1->cell(16, 2).isEmpty());
    EXPECT_FALSE(form.Ed_maxP->text().isEmpty());
}

// Pages that cannot be written while the run goes on: each report's reason
// in the run's order, its pages before the failing one written, none after.
TEST_F(Reports, PagesThatCannotBeWrittenAreToldInTheRunsOrder)
{
    // Other runs leave these names as images: they go first.
    const Images images({"1_2P_.jpg", "1_2P__2.jpg", "2_2P_.jpg", "2_2P__2.jpg", "3_2P_.jpg",
                         "3_2P__2.jpg"});
    // The first page of rows 1 and 2 cannot be written: a folder holds its name.
    const QDir folder(QCoreApplication::applicationDirPath());
    struct Taken {
        QDir folder;
        QStringList names;
        ~Taken()
        {
            for (const QString &n : names)
                folder.rmdir(n);
        }
    } taken{folder, {"1_2P_.jpg", "2_2P_.jpg"}};
    for (const QString &n : taken.names)
        ASSERT_TRUE(folder.mkdir(n)) << n.toStdString();
    form.Cb_num_pali->setText("2");
    pileCapRows({{"1", "A", "", "", "1000", "", "", "SLU", "0.8"},
                 {"1", "B", "", "", "1200", "", "", "SLU", "0.8"},
                 {"1", "C", "", "", "1400", "", "", "SLU", "0.8"}});

    form.Button1->click();

    const QStringList shown = messages();
    ASSERT_EQ(shown.size(), 1) << shown.join('\n').toStdString();
    // The reason is that of the whole-file write, as for a project saved over a folder.
    const QString reason =
        QStringLiteral(": Impossibile scrivere la pagina 1 in %1: Filename refers to a directory");
    EXPECT_EQ(shown[0], "Alcune relazioni non sono state prodotte:\n1_2P_.jpg" +
                            reason.arg(image("1_2P_.jpg")) + "\n2_2P_.jpg" +
                            reason.arg(image("2_2P_.jpg")));
    ASSERT_EQ(form.frReport2.pageCount(), 2);
    EXPECT_FALSE(QFile::exists(image("1_2P__2.jpg")));
    EXPECT_FALSE(QFile::exists(image("2_2P__2.jpg")));
    EXPECT_EQ(jpegSize(image("3_2P__2.jpg")), a4AtZoom2);
}

// A run reads each template once: a template changed while the run goes on
// changes the reports of the next run, not those of this one.
TEST_F(Reports, TemplateChangedDuringARunIsReadByTheNextRun)
{
    const Images images({"1_2P_.jpg", "1_2P__2.jpg", "1_2P__3.jpg", "2_2P_.jpg", "2_2P__2.jpg",
                         "2_2P__3.jpg"});
    QTemporaryDir working;
    ASSERT_TRUE(QFile::copy(QStringLiteral(VARNOK_TEMPLATES_DIR "/due_pali.lrf"),
                            working.filePath("due_pali.lrf")));
    ASSERT_TRUE(QDir::setCurrent(working.path()));
    const auto answer = form.frReport2.OnGetValue;
    bool broken = false;
    form.frReport2.OnGetValue = [&](const QString &name, QString &value) {
        answer(name, value);
        if (broken)
            return;
        QFile file(working.filePath("due_pali.lrf"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<CONFIG><LazReport>"); // no longer a template
        broken = true;
    };
    form.Cb_num_pali->setText("2");
    pileCapRows({{"1", "A", "", "", "1000", "", "", "SLU", "0.8"},
                 {"1", "B", "", "", "1200", "", "", "SLU", "0.8"}});

    form.Button1->click();

    ASSERT_TRUE(broken);
    EXPECT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();
    EXPECT_EQ(jpegSize(image("2_2P_.jpg")), a4AtZoom2);

    form.Button1->click();

    const QStringList shown = messages();
    ASSERT_EQ(shown.size(), 1) << shown.join('\n').toStdString();
    EXPECT_TRUE(shown[0].contains("1_2P_.jpg: Modello non leggibile: due_pali.lrf"))
        << shown[0].toStdString();
}

// The ends of both ranges are accepted from the dialog as they stand.
TEST_F(Reports, ExportSettingsAtTheEndsOfTheirRangesWriteThePages)
{
    const Images images({"1_2P_.jpg", "1_2P__2.jpg", "1_2P__3.jpg"});
    form.Cb_num_pali->setText("2");
    pileCapRows({{"1", "A", "", "", "1000", "", "", "SLU", "0.8"}});
    const std::pair<QString, QString> settings[] = {{"1", "0"}, {"1", "100"}};
    for (const auto &[zoom, quality] : settings) {
        SCOPED_TRACE(quality.toStdString());
        images.remove();
        ui.clear();
        w.Form10->Ed_res_jpeg->setText(zoom);
        w.Form10->Ed_comp_jpeg->setText(quality);

        form.Button1->click();

        EXPECT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();
        EXPECT_EQ(jpegSize(image("1_2P_.jpg")), QSize(794, 1123));
    }
}

struct SettingsCase {
    const char *what;
    QString zoom, quality;
    QString reason; // in the message
};

class ExportSettings : public Reports, public ::testing::WithParamInterface<SettingsCase> {};

TEST_P(ExportSettings, AreRefusedNamingTheFieldAndNothingIsWritten)
{
    const SettingsCase &c = GetParam();
    const Images images({"1_2P_.jpg", "1_2P__2.jpg", "1_2P__3.jpg"});
    w.Form10->Ed_res_jpeg->setText(c.zoom);
    w.Form10->Ed_comp_jpeg->setText(c.quality);
    form.Cb_num_pali->setText("2");
    pileCapRows({{"1", "A", "", "", "1000", "", "", "SLU", "0.8"}});

    form.Button1->click();

    const QStringList shown = messages();
    ASSERT_EQ(shown.size(), 1) << shown.join('\n').toStdString();
    EXPECT_TRUE(shown[0].contains(c.reason)) << shown[0].toStdString();
    EXPECT_FALSE(QFile::exists(image("1_2P_.jpg")));
}

INSTANTIATE_TEST_SUITE_P(
    Reports, ExportSettings,
    ::testing::Values(
        SettingsCase{"ZeroZoom", "0", "75", "Risoluzione immagine  JPG: 0 non è ammesso"},
        SettingsCase{"PagesOverTwentyThousandPixels", "18", "75",
                     "Risoluzione immagine  JPG: 18 non è ammesso"},
        SettingsCase{"ZoomNotAWholeNumber", "2.5", "75",
                     "Risoluzione immagine  JPG: \"2.5\" non è un numero intero."},
        SettingsCase{"LongZoomText", QString(100000, '9'), "75",
                     "Risoluzione immagine  JPG: \"" + QString(60, '9') + "…\" non è un numero intero."},
        // Not cut to its low eight bits (300 would become 44).
        SettingsCase{"QualityOver100", "2", "300", "Compressione immagine  JPG: 300 non è ammesso"},
        SettingsCase{"NegativeQuality", "2", "-1", "Compressione immagine  JPG: -1 non è ammesso"}),
    [](const ::testing::TestParamInfo<SettingsCase> &info) { return info.param.what; });

} // namespace
