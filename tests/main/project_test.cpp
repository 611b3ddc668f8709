// Project files through the real windows: both kinds saved and opened again
// in a fresh program, a project opened over another, and the files and saves
// that must change nothing.
#include "design/counts.h"
#include "design/design_state.h"
#include "main/program.h"
#include "main/unit1.h"
#include "main/unit12.h"
#include "main/unit2.h"
#include "main/unit3.h"
#include "main/unit4.h"
#include "main/unit5.h"
#include "main/unit6.h"
#include "main/unit7.h"
#include "main/unit9.h"
#include "platform/control_records.h"
#include "platform/core/component_stream.h"
#include "support/child_process.h"
#include "support/print_qstring.h"
#include "support/scripted_ui.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

using platform::stream::Component;
using Records = std::vector<Component>;

// Turns each control into its stream record with platform::recordOf, keeping the list's order, so
// two lists taken from the same control list can be compared position by position; an empty list
// gives an empty vector.
Records recordsOf(const std::vector<QObject *> &controls)
{
    Records out;
    for (const QObject *c : controls)
        out.push_back(platform::recordOf(*c));
    return out;
}

// Where two programs' controls differ, by record and property.
std::string differences(const Records &a, const Records &b)
{
    // Compares only up to the shorter list and names each differing record by its one-based
    // position and the first list's name. A length mismatch adds one more line. Example: a has 3
    // records, b has 2, and record 2 differs: the result is "record 2 <name>\n" followed by
    // "record counts differ\n". An empty string means the lists match.
    std::string out;
    for (std::size_t k = 0; k < std::min(a.size(), b.size()); ++k)
        if (!(a[k] == b[k]))
            out += "record " + std::to_string(k + 1) + " " + a[k].name + "\n";
    if (a.size() != b.size())
        out += "record counts differ\n";
    return out;
}

// Gives the whole file, or an empty array when it cannot be opened, so a missing file and an empty
// file compare the same.
QByteArray contents(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The ASSERT macros in a void helper only return from the helper. The calling test goes on, with
// the failure recorded.
void write(const QString &file, const QByteArray &bytes)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// Each test gets its own scripted UI, installed for the fixture's lifetime, and a fresh temporary
// folder. ui.fileNames supplies the names the save and open ask for, ui.answers the replies to
// questions, and ui.texts what was shown, by kind.
class Projects : public ::testing::Test {
protected:
    ScriptedUi ui;
    // Declared after ui because members are built in declaration order, and Install takes ui by
    // reference.
    ScriptedUi::Install install{ui};
    QTemporaryDir folder;

    // The name may hold subfolders that do not yet exist, as several saves below rely on.
    QString file(const char *name) const { return folder.filePath(QString::fromLatin1(name)); }

    // A pile cap on a custom layout of four piles, computed and reported, with
    // every stored control away from its default.
    static void pileCapProject(Session &session)
    {
        // Each count edit is followed by its EditingDone handler, called directly, so the handler
        // reacts to the new count before rows 1 to 4 of the tables are filled.
        Windows &w = session.windows();
        TForm1 &f = *w.Form1;
        f.Cb_num_pali->setText("custom");
        f.E_pali->setText("4");
        f.E_paliEditingDone(f.E_pali);
        f.E_vertici->setText("4");
        f.E_verticiEditingDone(f.E_vertici);
        // Grid rows and columns are filled from 1, which leaves row 0 and column 0 alone.
        // piles[i-1][c-1] goes to column c of row i: three values per pile, two per vertex.
        const std::vector<QStringList> piles{{"0.6", "-0.6", "0.4"}, {"0.6", "0.6", "0.4"},
                                             {"-0.6", "0.6", "0.6"}, {"-0.6", "-0.6", "0.6"}};
        const std::vector<QStringList> vertices{{"1", "-1"}, {"1", "1"}, {"-1", "1"}, {"-1", "-1"}};
        for (int i = 1; i <= 4; ++i) {
            for (int c = 1; c <= 3; ++c)
                f.StringGrid3->setCell(c, i, piles[std::size_t(i - 1)][c - 1]);
            for (int c = 1; c <= 2; ++c)
                f.StringGrid2->setCell(c, i, vertices[std::size_t(i - 1)][c - 1]);
        }
        f.Ed_Lpalo->setText("12");
        f.CB_selezione->setChecked(true);
        f.CB_relazione->setChecked(true);
        f.Ed_num_comb->setText("2");
        f.Ed_num_combEditingDone(f.Ed_num_comb);
        // Nine cells per combination row. Row 1 has "1" in its first column and row 2 has "0", so
        // both values of that column are stored.
        const std::vector<QStringList> rows{{"1", "K", "", "", "1000", "", "144", "SLV", "0.5"},
                                            {"0", "L", "10", "", "800", "20", "", "SLU", "0.6"}};
        for (int r = 1; r <= 2; ++r)
            for (int c = 1; c <= 9; ++c)
                f.StringGrid1->setCell(c, r, rows[std::size_t(r - 1)][c - 1]);
        // The convention is chosen before Button1 computes. The selection and the later settings
        // are changed after the computation, so the saved state holds both results and edits made
        // since.
        w.Form6->RadioButton2->setChecked(true);
        f.Button1->click();
        f.StringGrid1->setSelection({2, 1, 3, 2});
        f.CB_contrib_Taglio->setChecked(true);
        w.Form2->CheckBox1->setChecked(true);
        f.RadioButton6->setChecked(true);
        f.Ed_peso_p_tc->setText("33.5");
        f.Ed_alfa->setText("15");
        w.Form4->Ed_coprif->setText("4");
        w.Form5->Ed_bx->setText("0.45");
        w.Form5->Ed_ey_coll->setText("-0.1");
        w.Form3->Ed_u0_utente->setText("1.1");
        w.Form3->Ed_u1_utente->setText("3.3");
    }

    // A shallow footing with two further columns, computed, with every stored
    // control away from its default.
    static void shallowProject(Session &session, int rows)
    {
        // rows sets the number of combinations. Each further column's table is sized to rows + 1
        // to keep its header row, so rows = 3 gives 4 rows.
        Windows &w = session.windows();
        TForm1 &f = *w.Form1;
        TForm7 &f7 = *w.Form7;
        w.Form6->RadioButton3->setChecked(true);
        f.CB_processa->setChecked(true);
        f.Ed_n_comb_superf->setText(QString::number(rows));
        f.Ed_n_comb_superfEditingDone(f.Ed_n_comb_superf);
        f7.CB_pilastro2->setChecked(true);
        f7.CB_pilastro3->setChecked(true);
        f7.Ed_ex_coll2->setText("0.5");
        f7.Ed_ex_coll3->setText("-0.5");
        // The braced list needs one element type, so both tables are listed as QWidget and cast
        // back. The static_cast relies on both members being platform::StringGrid.
        for (QWidget *t : {static_cast<QWidget *>(f7.StringGrid_pilastro2),
                           static_cast<QWidget *>(f7.StringGrid_pilastro3)}) {
            auto *g = static_cast<platform::StringGrid *>(t);
            g->setRowCount(rows + 1);
            for (int r = 1; r <= rows; ++r) {
                // Seven cells per row of a further column: a name "p1", "p2", … and 100 in the
                // fourth cell.
                const QStringList cells{QStringLiteral("p%1").arg(r), "0", "0", "100", "0", "0", "SLU"};
                for (int c = 1; c <= 7; ++c)
                    g->setCell(c, r, cells[c - 1]);
            }
        }
        // Only row 1 of the main load table has "1" in its first column. The fifth cell grows by
        // 100 per row: rows 1 to 3 get 900, 1000 and 1100.
        for (int r = 1; r <= rows; ++r) {
            const QStringList cells{r == 1 ? "1" : "0", QStringLiteral("c%1").arg(r), "0", "0",
                                    QString::number(800 + 100 * r), "0", "0", "SLU", "2.5",
                                    "2.5", "0.6"};
            for (int c = 1; c <= 11; ++c)
                f.StringGrid6->setCell(c, r, cells[c - 1]);
        }
        // Button4 computes before the settings below, so the file carries result columns, and the
        // later edits move further stored controls off their defaults.
        f.Button4->click();
        f.CB_autore->setText("HANSEN");
        f.Panel1->setVisible(true);
        f.CB_hansen_shapef->setChecked(true);
        f.CB_d_unitari->setChecked(true);
        f.CB_riduz_suola->setChecked(false);
        f.Ed_coesione->setText("12");
        f.Ed_h_riporto->setText("0.3");
        f.CB_falda->setText("presente");
        f.CB_cat_terr->setText("C");
        f.CB_nx->setText("2");
        // The two menu items are flipped as a pair. The round trip checks both, and also checks
        // MenuItem32, which is never touched.
        f.MenuItem20->setCheckMark(false);
        f.MenuItem21->setCheckMark(true);
        // The layer count is set to 2 and its handler run before StringGrid7's cell (3, 2) is
        // written, so that second row is present.
        f.ED_n_livelli->setText("2");
        f.ED_n_livelliEditingDone(f.ED_n_livelli);
        f.StringGrid7->setCell(1, 1, "1.5");
        f.StringGrid7->setCell(3, 2, "20");
        f7.ComboBox1->setText("2");
        f7.Ed_BX_punz->setText("0.9");
        w.Form4->Ed_fck->setText("32");
        w.Form9->CB_diam_barr_sup_X->setText("12");
        w.Form12->CB_custom_V->setChecked(true);
        w.Form12->Ed_lbx_V_custom->setText("0.8");
    }

    // Queues the name the save will take from the scripted file dialog, then runs the save of the
    // chosen kind. The result is that save's own success flag.
    bool save(TForm1 &f, bool pileCap, const QString &name)
    {
        ui.fileNames.push_back(name);
        return pileCap ? f.savePileCapProject() : f.saveShallowProject();
    }

    // Same queueing as save: the open reads its file name from ui.fileNames.
    bool open(TForm1 &f, bool pileCap, const QString &name)
    {
        ui.fileNames.push_back(name);
        return pileCap ? f.openPileCapProject() : f.openShallowProject();
    }
};

TEST_F(Projects, PileCapRoundTripThroughAFreshProgram)
{
    // The state is built and saved in one Session and opened in another, so only the file can
    // carry it across.
    Session first;
    pileCapProject(first);
    TForm1 &a = *first.windows().Form1;
    // The records are taken before the save, so the comparison is against the state as built.
    const Records saved = recordsOf(a.pileCapProjectControls());
    ASSERT_TRUE(save(a, true, file("plinto/progetto.plp"))); // the folder is created
    // The message list is printed on failure, so an unexpected warning from the save shows its
    // text.
    EXPECT_TRUE(ui.texts("message").isEmpty()) << ui.texts("message").join('\n').toStdString();

    Session second;
    TForm1 &b = *second.windows().Form1;
    ASSERT_TRUE(open(b, true, file("plinto/progetto.plp")));
    EXPECT_EQ(differences(recordsOf(b.pileCapProjectControls()), saved), "");
    // What the records hold, seen in the windows.
    EXPECT_EQ(b.Cb_num_pali->text(), "custom");
    EXPECT_EQ(b.StringGrid3->cell(3, 4), "0.6");
    EXPECT_EQ(b.StringGrid1->columns().back().title, "P4");
    EXPECT_EQ(b.StringGrid1->cell(1, 1), "1");
    // Column 16 of row 1 is compared with the source program rather than with a fixed number, and
    // is checked to be non-empty. A result column must be carried, without tying the test to the
    // computed value.
    EXPECT_EQ(b.StringGrid1->cell(16, 1), a.StringGrid1->cell(16, 1));
    EXPECT_FALSE(b.StringGrid1->cell(16, 1).isEmpty());
    EXPECT_TRUE(b.Ed_ricopr_suola->isHidden()); // as the custom layout left it
    EXPECT_TRUE(second.windows().Form6->RadioButton2->isChecked());
    EXPECT_TRUE(b.RadioButton6->isChecked());
    // After an open, the status bar's first panel names the opened file and the second shows the
    // convention's text.
    EXPECT_EQ(b.StatusBar2->panelText(0), file("plinto/progetto.plp"));
    EXPECT_EQ(b.StatusBar2->panelText(1), "SAP2000");
    EXPECT_TRUE(ui.texts("message").isEmpty());
}

TEST_F(Projects, ShallowRoundTripThroughAFreshProgram)
{
    Session first;
    shallowProject(first, 3);
    TForm1 &a = *first.windows().Form1;
    // The controls of the shallow kind are recorded, as the pile-cap test did for its kind.
    const Records saved = recordsOf(a.shallowProjectControls());
    ASSERT_TRUE(save(a, false, file("suola.pls")));
    // A successful shallow save names the project in StatusBar1's first panel, in the program that
    // saved it.
    EXPECT_EQ(a.StatusBar1->panelText(0), file("suola.pls"));

    Session second;
    TForm1 &b = *second.windows().Form1;
    ASSERT_TRUE(open(b, false, file("suola.pls")));
    EXPECT_TRUE(ui.texts("message").isEmpty()) << ui.texts("message").join('\n').toStdString();
    EXPECT_EQ(differences(recordsOf(b.shallowProjectControls()), saved), "");
    const TForm7 &f7 = *second.windows().Form7;
    EXPECT_TRUE(f7.CB_pilastro2->isChecked());
    EXPECT_TRUE(f7.CB_pilastro3->isChecked());
    EXPECT_FALSE(f7.CB_pilastro4->isChecked());
    EXPECT_EQ(f7.StringGrid_pilastro3->cell(1, 3), "p3");
    EXPECT_EQ(b.StringGrid6->cell(1, 1), "1");
    // The source's value is compared, not a literal, so the check does not depend on the
    // computation's numbers.
    EXPECT_EQ(b.StringGrid6->cell(21, 2), a.StringGrid6->cell(21, 2)); // a result column
    EXPECT_FALSE(b.MenuItem20->isChecked());
    EXPECT_TRUE(b.MenuItem21->isChecked());
    // MenuItem32 was never set in the source, so it must stay unchecked.
    EXPECT_FALSE(b.MenuItem32->isChecked());
    EXPECT_TRUE(b.Panel1->isVisibleTo(&b));
    EXPECT_EQ(b.StatusBar1->panelText(0), file("suola.pls"));
    EXPECT_EQ(b.StatusBar1->panelText(1), "SEGNI EFFETTIVI");
    // The load table keeps its handlers: a pasted row is numbered.
    b.StringGrid6->insertRow(2);
    // The inserted row, at index 2, shows "2" in column 0.
    EXPECT_EQ(b.StringGrid6->cell(0, 2), "2");
}

// A second project leaves nothing of the first: fewer rows, an edit saved
// empty, another moment axis.
TEST_F(Projects, SecondProjectOverTheFirstLeavesNothingOfIt)
{
    // Five combinations are saved first, so the later open of a one-row file must shrink the
    // table, not just overwrite rows.
    Session big;
    shallowProject(big, 5);
    ASSERT_TRUE(save(*big.windows().Form1, false, file("grande.pls")));

    Session small;
    TForm1 &s = *small.windows().Form1;
    // The small project uses the same convention as shallowProject. It differs in row count, one
    // cell, an emptied edit and untouched menu items.
    small.windows().Form6->RadioButton3->setChecked(true);
    s.Ed_n_comb_superf->setText("1");
    s.Ed_n_comb_superfEditingDone(s.Ed_n_comb_superf);
    s.StringGrid6->setCell(2, 1, "solo");
    s.Ed_coesione->setText("");
    // The expected records come from the small project alone. After both opens the third program
    // must match them exactly.
    const Records saved = recordsOf(s.shallowProjectControls());
    ASSERT_TRUE(save(s, false, file("piccolo.pls")));

    Session third;
    TForm1 &t = *third.windows().Form1;
    // Opening grande.pls first leaves 5 rows, "12" in Ed_coesione and flipped menu items, all of
    // which the second open must replace.
    ASSERT_TRUE(open(t, false, file("grande.pls")));
    ASSERT_TRUE(open(t, false, file("piccolo.pls")));
    EXPECT_EQ(differences(recordsOf(t.shallowProjectControls()), saved), "");
    // One header row plus the single combination.
    EXPECT_EQ(t.StringGrid6->rowCount(), 2);
    // The empty text saved in the small file must clear the "12" the big file brought.
    EXPECT_EQ(t.Ed_coesione->text(), "");
    // The small project kept the menu items at their defaults, so opening it must undo the flip
    // the big file brought.
    EXPECT_TRUE(t.MenuItem20->isChecked());
    EXPECT_FALSE(t.MenuItem21->isChecked());
    EXPECT_FALSE(third.windows().Form7->CB_pilastro2->isChecked());
}

// Both kinds of file, as this program writes them, are read record by record
// by the earlier platform's own converter (Free Pascal's ObjectBinaryToText).
TEST_F(Projects, TheEarlierPlatformReadsEveryRecordWeWrite)
{
    // When the compiler is missing the test is skipped, not failed, and the reason is printed.
    if (!QFile::exists("/usr/bin/fpc"))
        GTEST_SKIP() << "Free Pascal is not installed (/usr/bin/fpc): our project files were not "
                        "read back by its converter";
    // -FE puts the compiled converter in the temporary folder, where the loop below starts
    // binary_to_text. VARNOK_STREAM_FIXTURES is a path fixed at build time.
    QProcess fpc;
    fpc.start("/usr/bin/fpc", {"-O1", "-FE" + folder.path(),
                               QStringLiteral(VARNOK_STREAM_FIXTURES "/binary_to_text.pas")});
    ASSERT_TRUE(fpc.waitForFinished(120000));
    ASSERT_EQ(fpc.exitCode(), 0) << fpc.readAll().toStdString();

    // One session builds both projects. Each save writes only the controls of its own kind.
    Session session;
    pileCapProject(session);
    shallowProject(session, 3);
    TForm1 &f = *session.windows().Form1;
    ASSERT_TRUE(save(f, true, file("p.plp")));
    ASSERT_TRUE(save(f, false, file("s.pls")));
    // Both conversions write to the same testo.txt, so after the loop it holds the text of s.pls,
    // the last one converted.
    for (const char *name : {"p.plp", "s.pls"}) {
        SCOPED_TRACE(name);
        QProcess convert;
        convert.start(folder.filePath("binary_to_text"), {file(name), file("testo.txt")});
        ASSERT_TRUE(convert.waitForFinished(60000));
        EXPECT_EQ(convert.exitCode(), 0) << convert.readAll().toStdString();
        const QString text = QString::fromUtf8(contents(file("testo.txt")));
        // MultilineOption lets ^ match at the start of every line, so each line beginning with
        // "object " counts as one record.
        const int records = int(text.count(QRegularExpression("^object ",
                                                               QRegularExpression::MultilineOption)));
        // 29 records for a pile-cap file and 77 for a shallow one. The 77 matches the entries of
        // shallowFileOrder, and the 29 matches the "28 instead of 29" message of the
        // missing-record case.
        EXPECT_EQ(records, QLatin1String(name) == QLatin1String("p.plp") ? 29 : 77);
    }
    // testo.txt now holds the converted shallow file.
    const QString shallowText = QString::fromUtf8(contents(file("testo.txt")));
    EXPECT_TRUE(shallowText.contains("object StringGrid6: TStringGrid"));
    EXPECT_TRUE(shallowText.contains("Title.Caption = 'comb.'"));
}

// The convention picture follows the convention a project brings, whichever
// convention the window had before, for both kinds of project.
TEST_F(Projects, ConventionPictureFollowsTheOpenedProject)
{
    // One program saves both kinds twice, first with RadioButton3 checked and then with
    // RadioButton2, so the files differ in which convention they carry.
    Session source;
    TForm6 &sourceConvention = *source.windows().Form6;
    TForm1 &s = *source.windows().Form1;
    sourceConvention.RadioButton3->setChecked(true);
    ASSERT_TRUE(save(s, true, file("effettivi.plp")));
    ASSERT_TRUE(save(s, false, file("effettivi.pls")));
    sourceConvention.RadioButton2->setChecked(true);
    ASSERT_TRUE(save(s, true, file("sap.plp")));
    ASSERT_TRUE(save(s, false, file("sap.pls")));

    // Each kind gets a fresh program, whose Image1 starts hidden. Its three opens cover a fresh
    // program, a RadioButton3 program and a RadioButton2 program.
    for (const bool pileCap : {true, false}) {
        SCOPED_TRACE(pileCap ? "plp" : "pls");
        const char *effettivi = pileCap ? "effettivi.plp" : "effettivi.pls";
        const char *sap = pileCap ? "sap.plp" : "sap.pls";
        Session target;
        TForm1 &t = *target.windows().Form1;
        const TForm6 &convention = *target.windows().Form6;
        ASSERT_TRUE(convention.Image1->isHidden());
        ASSERT_TRUE(open(t, pileCap, file(effettivi))); // into a fresh program
        EXPECT_TRUE(convention.RadioButton3->isChecked());
        EXPECT_FALSE(convention.Image1->isHidden());
        ASSERT_TRUE(open(t, pileCap, file(sap))); // over "segni effettivi"
        EXPECT_TRUE(convention.RadioButton2->isChecked());
        EXPECT_TRUE(convention.Image1->isHidden());
        ASSERT_TRUE(open(t, pileCap, file(effettivi))); // over SAP2000
        EXPECT_FALSE(convention.Image1->isHidden());
    }
}

// The HANSEN options follow the method of the opened project: an EC7 project
// hides them after a HANSEN one showed them, and a HANSEN one shows them.
TEST_F(Projects, HansenOptionsFollowTheOpenedMethod)
{
    // Only the method text is changed between the two saves, and nothing is computed.
    Session source;
    TForm1 &s = *source.windows().Form1;
    s.CB_autore->setText("HANSEN");
    ASSERT_TRUE(save(s, false, file("hansen.pls")));
    s.CB_autore->setText("EC7");
    ASSERT_TRUE(save(s, false, file("ec7.pls")));

    Session target;
    TForm1 &t = *target.windows().Form1;
    // Panel1 must follow each opened file in both directions: shown, hidden, shown again.
    ASSERT_TRUE(open(t, false, file("hansen.pls")));
    EXPECT_FALSE(t.Panel1->isHidden());
    ASSERT_TRUE(open(t, false, file("ec7.pls")));
    EXPECT_EQ(t.CB_autore->text(), "EC7");
    EXPECT_TRUE(t.Panel1->isHidden());
    ASSERT_TRUE(open(t, false, file("hansen.pls")));
    EXPECT_FALSE(t.Panel1->isHidden());
}

// Every table at the largest counts its fields take (100,000 combinations,
// layers, vertices and piles; the further columns' tables as the run sizes
// them; the pile-cap table with the result columns of 16 piles) stays within
// what the open accepts. The size of such a file, filled and computed, is
// measured by project_limit_benchmark.
TEST_F(Projects, TablesAtTheLargestCountsStayWithinTheOpensLimits)
{
    // A 16-pile layout with one combination is computed first, so StringGrid1 gets the result
    // columns up to "P16" before the counts grow.
    Session session;
    TForm1 &f = *session.windows().Form1;
    TForm7 &f7 = *session.windows().Form7;
    f.Cb_num_pali->setText("16");
    f.CB_selezione->setChecked(true);
    f.Ed_num_comb->setText("1");
    f.Ed_num_combEditingDone(f.Ed_num_comb);
    const QStringList row{"0", "K", "0", "0", "1000", "0", "0", "SLU", "0.5"};
    for (int c = 1; c <= 9; ++c)
        f.StringGrid1->setCell(c, 1, row[c - 1]);
    f.Button1->click();
    // On failure, both the messages and the errors shown are printed.
    ASSERT_EQ(f.StringGrid1->columns().back().title, "P16")
        << ui.texts("message").join('\n').toStdString() << ui.texts("error").join('\n').toStdString();

    // kMaxCount is the largest value the count edits take. Each edit is set to it and then each
    // handler is run, so the tables grow to that size.
    const QString most = QString::number(kMaxCount);
    for (platform::Edit *count : {f.Ed_num_comb, f.Ed_n_comb_superf, f.ED_n_livelli, f.E_vertici,
                                  f.E_pali})
        count->setText(most);
    f.Ed_num_combEditingDone(f.Ed_num_comb);
    f.Ed_n_comb_superfEditingDone(f.Ed_n_comb_superf);
    f.ED_n_livelliEditingDone(f.ED_n_livelli);
    f.E_verticiEditingDone(f.E_vertici);
    f.E_paliEditingDone(f.E_pali);
    // The further columns' tables are not tied to an edit here, so they are sized by hand, with a
    // header row.
    for (platform::StringGrid *table :
         {f7.StringGrid_pilastro2, f7.StringGrid_pilastro3, f7.StringGrid_pilastro4})
        table->setRowCount(kMaxCount + 1);
    f.StringGrid5->setRowCount(201); // the pile table of the most piles a run takes

    // Each control's record is written alone and scanned back from offset 0, then checked by
    // checkRecord; no record may throw. The facts of all records are then checked together, which
    // covers limits no single record shows.
    for (const auto &controls : {f.pileCapProjectControls(), f.shallowProjectControls()}) {
        std::vector<platform::RecordFacts> facts;
        for (const QObject *control : controls) {
            SCOPED_TRACE(control->objectName().toStdString());
            std::string bytes;
            platform::appendRecordOf(bytes, *control);
            // The bytes hold this one record only, so scanning starts at their beginning.
            std::size_t offset = 0;
            EXPECT_NO_THROW(facts.push_back(
                platform::checkRecord(*control, platform::stream::scanRecord(bytes, offset)).facts));
        }
        EXPECT_NO_THROW(platform::checkRecordsTogether(controls, facts));
    }
    // Shows the combination handler really grew StringGrid6 to kMaxCount rows plus the header.
    EXPECT_EQ(f.StringGrid6->rowCount(), kMaxCount + 1);
}

// A project the open would refuse is not saved: one message naming the limit,
// the old file and the folders as they were, the page's name unchanged.
TEST_F(Projects, SaveRefusesWhatTheOpenWouldRefuse)
{
    // A case is a label, a function that spoils a state that saved fine, and a text the refusal
    // message must contain.
    struct Case {
        const char *what;
        void (*spoil)(TForm1 &);
        const char *reason;
    };
    const Case cases[] = {
        {"rows past the open's limit",
         [](TForm1 &f) { f.StringGrid7->setRowCount(int(platform::kMaxGridCount) + 1); },
         "RowCount deve essere un intero da 1 a 1000000"},
        {"bytes past the open's limit",
         [](TForm1 &f) { f.StringGrid6->setCell(2, 1, QString(129 * 1024 * 1024, QChar('x'))); },
         "il progetto supera 128 MB, il limite di un file di progetto"},
        {"no convention checked",
         [](TForm1 &f) {
             // Qt does not let setChecked(false) uncheck the checked button of an auto-exclusive
             // group, so exclusivity is turned off around it and restored afterwards.
             for (platform::RadioButton *radio : {f.windows.Form6->RadioButton1,
                                                  f.windows.Form6->RadioButton2,
                                                  f.windows.Form6->RadioButton3}) {
                 radio->setAutoExclusive(false);
                 radio->setChecked(false);
                 radio->setAutoExclusive(true);
             }
         },
         "RadioButton1, RadioButton2, RadioButton3 (TRadioButton): nessuno del gruppo è scelto"},
        {"cells of all tables past the file's limit",
         [](TForm1 &f) {
             // StringGrid7 is at its own largest row count and the further columns' tables at
             // kMaxCount + 1. Each table stays inside its own limit, but together they pass the
             // file's limit on cells.
             f.StringGrid7->setRowCount(int(platform::kMaxGridCount));
             for (platform::StringGrid *table :
                  {f.windows.Form7->StringGrid_pilastro2, f.windows.Form7->StringGrid_pilastro3,
                   f.windows.Form7->StringGrid_pilastro4})
                 table->setRowCount(kMaxCount + 1);
         },
         "più delle 6000000 che un file può avere"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Removing the file lets the first save below write it without an overwrite question.
        QFile::remove(file("vecchio.pls"));
        Session session;
        TForm1 &f = *session.windows().Form1;
        // A first save that succeeds. Its bytes are the reference the refused saves must leave in
        // place.
        ASSERT_TRUE(save(f, false, file("vecchio.pls")));
        const QByteArray old = contents(file("vecchio.pls"));
        // The panel is cleared so a refused save that named the project would show here.
        f.StatusBar1->setPanelText(0, "");
        c.spoil(f);
        // Earlier messages are cleared so only the two refusals are counted. One Yes is queued for
        // the overwrite question vecchio.pls may raise, so a refusal cannot come from a No.
        ui.clear();
        ui.answers.push_back(platform::ModalResult::Yes);
        EXPECT_FALSE(save(f, false, file("vecchio.pls")));
        // The second target lies in folders that do not exist, and a refused save must not create
        // them.
        EXPECT_FALSE(save(f, false, file("nuova/cartella/progetto.pls")));
        const QStringList shown = ui.texts("message");
        // Exactly two messages, one per refused save, each with the common opening, the case's
        // reason and the common ending.
        ASSERT_EQ(shown.size(), 2);
        for (const QString &text : shown) {
            EXPECT_TRUE(text.startsWith("Errore durante il salvataggio: ")) << text.toStdString();
            EXPECT_TRUE(text.contains(QString::fromUtf8(c.reason))) << text.toStdString();
            EXPECT_TRUE(text.endsWith("Il file non è stato scritto.")) << text.toStdString();
        }
        EXPECT_EQ(contents(file("vecchio.pls")), old);
        EXPECT_FALSE(QFile::exists(file("nuova")));
        EXPECT_EQ(f.StatusBar1->panelText(0), "");
    }
}

// A shallow-footing file laid out independently of the program's own list:
// the 77 records in the order the format fixes, each with its own text
// ("r1" to "r77": a text, a caption or a grid cell). Opened, every text
// lands in the control its record names; a swap of two records of the same
// kind (Form5.Ed_bx and Ed_by) is caught, which counting records is not.
const char *const shallowFileOrder[] = {
    "StringGrid6",
    "Ed_gamma_sat", "Ed_gamma_terr", "Ed_fi", "Ed_coesione", "Ed_D", "Ed_beta", "Ed_alf",
    "Ed_h_falda", "Ed_h_riporto", "Ed_gamma_riporto",
    "CB_autore",
    "Ed_alfa_plinto", "Ed_hmagro", "Ed_n_comb_superf",
    "CB_peso_terr", "CB_taglio", "CB_processa", "CB_riduz_suola", "CB_peso_suola",
    "Form5.Ed_bx", "Form5.Ed_by", "Form5.Ed_ex_coll", "Form5.Ed_ey_coll",
    "Form4.Ed_coprif",
    "CB_barre", "CB_cat_terr", "Ed_agmax", "Ed_ag", "CB_nx", "CB_ny",
    "CB_hansen_shapef", "Ed_alfauno", "Ed_alfadue", "CB_d_unitari",
    "Form6.RadioButton1", "Form6.RadioButton2", "Form6.RadioButton3",
    "ED_n_livelli", "StringGrid7",
    "Form7.CB_pilastro2", "Form7.CB_pilastro3", "Form7.CB_pilastro4",
    "Form7.Ed_bx2", "Form7.Ed_by2", "Form7.Ed_ex_coll2", "Form7.Ed_ey_coll2",
    "Form7.StringGrid_pilastro2",
    "Form7.Ed_bx3", "Form7.Ed_by3", "Form7.Ed_ex_coll3", "Form7.Ed_ey_coll3",
    "Form7.StringGrid_pilastro3",
    "Form7.Ed_bx4", "Form7.Ed_by4", "Form7.Ed_ex_coll4", "Form7.Ed_ey_coll4",
    "Form7.StringGrid_pilastro4",
    "Form7.ComboBox1",
    "MenuItem20", "MenuItem21", "MenuItem32",
    "Form4.Ed_fck", "Form4.Ed_gammac", "Form4.Ed_fyk", "Form4.Ed_gammaa",
    "Form7.Ed_lbx_V", "Form7.Ed_lby_V", "Form7.Ed_BX_punz", "Form7.Ed_BY_punz",
    "Form9.CB_diam_barr_sup_Y", "Form9.CB_diam_barr_sup_X",
    "CB_falda", "CB_drenata",
    "Form12.CB_custom_V", "Form12.Ed_lbx_V_custom", "Form12.Ed_lby_V_custom",
};

// "Form5.Ed_bx" in the dialog Form5, a bare name in the main window.
QObject *controlNamed(Windows &w, const QString &path)
{
    // A path with one dot picks the dialog by name, and an unknown dialog name gives nullptr. A
    // path with no dot is looked up in Form1.
    const QStringList parts = path.split('.');
    QObject *window = w.Form1;
    if (parts.size() == 2) {
        const std::pair<const char *, QObject *> forms[] = {
            {"Form4", w.Form4}, {"Form5", w.Form5}, {"Form6", w.Form6},
            {"Form7", w.Form7}, {"Form9", w.Form9}, {"Form12", w.Form12}};
        window = nullptr;
        for (const auto &[name, form] : forms)
            if (parts[0] == QLatin1String(name))
                window = form;
    }
    // findChild searches all descendants by default. A missing name gives nullptr, which the
    // caller asserts against.
    return window ? window->findChild<QObject *>(parts.back()) : nullptr;
}

// The one text a record of this fixture gives its control.
QString textOf(const QObject &control)
{
    // The first matching class decides. Grids give cell (1, 1), where the fixture's Cells list
    // puts its text. Anything else gives an empty string, which never equals an "rN" text.
    if (const auto *grid = qobject_cast<const platform::StringGrid *>(&control))
        return grid->cell(1, 1);
    if (const auto *combo = qobject_cast<const platform::ComboBox *>(&control))
        return combo->text();
    if (const auto *edit = qobject_cast<const platform::Edit *>(&control))
        return edit->text();
    if (const auto *box = qobject_cast<const platform::CheckBox *>(&control))
        return box->text();
    if (const auto *radio = qobject_cast<const platform::RadioButton *>(&control))
        return radio->text();
    if (const auto *item = qobject_cast<const platform::MenuItem *>(&control))
        return item->text();
    return QString();
}

TEST_F(Projects, ShallowRecordsLandInTheControlsTheyName)
{
    Session session;
    Windows &w = session.windows();
    std::string bytes;
    std::vector<QObject *> controls;
    // k counts from 1, so the k-th record in the list carries "r" followed by k; Ed_bx, 21st, gets
    // "r21".
    int k = 0;
    for (const char *path : shallowFileOrder) {
        ++k;
        QObject *control = controlNamed(w, QString::fromLatin1(path));
        ASSERT_NE(control, nullptr) << path;
        controls.push_back(control);
        Component record;
        // The class name comes from the program's own mapping and the name from objectName. Only
        // the order and the texts are laid out here.
        record.className = platform::recordClassName(*control).toStdString();
        record.name = control->objectName().toStdString();
        const auto text = platform::stream::Value::fromText("r" + std::to_string(k));
        // Grids get a one-entry Cells list whose text textOf reads back at cell (1, 1). Edits and
        // combo boxes take Text, everything else Caption.
        if (record.className == "TStringGrid")
            record.properties.push_back(
                {"Cells", platform::stream::Value::fromList(
                              {platform::stream::Value::fromInteger(1),
                               platform::stream::Value::fromInteger(1),
                               platform::stream::Value::fromInteger(1), text})});
        else if (record.className == "TEdit" || record.className == "TComboBox")
            record.properties.push_back({"Text", text});
        else
            record.properties.push_back({"Caption", text});
        // The program keeps one convention checked; a file that checks none is refused.
        if (std::string_view(path) == "Form6.RadioButton1")
            record.properties.push_back({"Checked", platform::stream::Value::fromBool(true)});
        platform::stream::appendRecord(bytes, record);
    }
    // All 77 paths were written, one record each.
    ASSERT_EQ(k, 77);
    write(file("ordine.pls"), QByteArray::fromStdString(bytes));

    ASSERT_TRUE(open(*w.Form1, false, file("ordine.pls")))
        << ui.texts("message").join('\n').toStdString();
    // Each control is checked against its own position's text, so a record landing in the wrong
    // control shows up by name.
    for (std::size_t i = 0; i < controls.size(); ++i)
        EXPECT_EQ(textOf(*controls[i]), QStringLiteral("r%1").arg(i + 1)) << shallowFileOrder[i];
    // The swap the record count cannot see, named.
    EXPECT_EQ(w.Form5->Ed_bx->text(), "r21");
    EXPECT_EQ(w.Form5->Ed_by->text(), "r22");
}

// --- projects saved by the earlier writer ---

// Projects of both kinds as this program saved them before its writer
// streamed, kept beside the test: saving the same state again gives the same
// bytes, and opening each in a fresh program gives controls whose records
// are the file's own bytes, as they were with the earlier reader.
// VARNOK_WRITE_PROJECT_FIXTURES=1 writes the files anew instead.
struct SavedState {
    // The fixture's file name, used both under VARNOK_PROJECT_FIXTURES and in the temporary
    // folder, and a function that builds the state to save.
    const char *file;
    void (*build)(Session &);
};

// Texts the plain states lack: past 255 bytes, and beyond ASCII.
void longAndAccentedTexts(platform::StringGrid &grid, int col)
{
    // 300 'm's go past 255 bytes, and row 2 holds characters outside ASCII.
    grid.setCell(col, 1, QString(300, QChar('m')));
    grid.setCell(col, 2, QStringLiteral("città ϕ €"));
}

// Concatenates the controls' records in list order, in the same form as a project file's bytes.
// Equality with a file means every control holds exactly what the file gave it.
QByteArray recordsBytes(const std::vector<QObject *> &controls)
{
    std::string out;
    for (const QObject *c : controls)
        platform::stream::appendRecord(out, platform::recordOf(*c));
    return QByteArray::fromStdString(out);
}

TEST_F(Projects, EarlierProjectsSaveTheSameBytesAndOpenToTheSameControls)
{
    // The two empty states build nothing, so they save a fresh program's defaults.
    const SavedState states[] = {
        {"vuoto.plp", [](Session &) {}},
        {"vuoto.pls", [](Session &) {}},
        {"plinto.plp",
         [](Session &s) {
             pileCapProject(s);
             longAndAccentedTexts(*s.windows().Form1->StringGrid1, 2);
         }},
        {"suola.pls",
         [](Session &s) {
             shallowProject(s, 3);
             longAndAccentedTexts(*s.windows().Form1->StringGrid6, 2);
             s.windows().Form1->Ed_D->setText(QString(260, QChar('7')));
         }},
    };
    // With the variable at 1, each fixture is overwritten by this run's save before the
    // comparison, so the save comparison then matches by construction.
    const bool writeAnew = qEnvironmentVariableIntValue("VARNOK_WRITE_PROJECT_FIXTURES") == 1;
    for (const SavedState &state : states) {
        SCOPED_TRACE(state.file);
        const QString earlier = QStringLiteral(VARNOK_PROJECT_FIXTURES "/") + state.file;
        // The kind is chosen by suffix, and the same kind is used for the save and for the open.
        const bool pileCap = earlier.endsWith(".plp");
        Session source;
        state.build(source);
        ASSERT_TRUE(save(*source.windows().Form1, pileCap, file(state.file)));
        if (writeAnew)
            write(earlier, contents(file(state.file)));
        const QByteArray bytes = contents(earlier);
        // A missing fixture reads as empty, so this stops the run before comparing against
        // nothing.
        ASSERT_FALSE(bytes.isEmpty());
        EXPECT_TRUE(contents(file(state.file)) == bytes) << "the save gives other bytes";

        Session target;
        TForm1 &t = *target.windows().Form1;
        // The fixture is opened, not this run's save, so the open is checked against the stored
        // bytes.
        ASSERT_TRUE(open(t, pileCap, earlier)) << ui.texts("message").join('\n').toStdString();
        EXPECT_TRUE(recordsBytes(pileCap ? t.pileCapProjectControls() : t.shallowProjectControls())
                    == bytes)
            << "the open gives other controls";
    }
}

// --- files that must change nothing ---

struct BadFile {
    // make receives the good pile-cap and shallow files and returns the bad bytes. reason is text
    // the single message must contain.
    const char *what;
    QByteArray (*make)(const QByteArray &pileCap, const QByteArray &shallow);
    QString reason;
};

// Rewrites RowCount only on records named StringGrid1 that already have it; no property is added.
// Every record is written back in its order.
QByteArray withStringGrid1Rows(const QByteArray &pileCap, std::int64_t rows)
{
    Records records = platform::stream::readRecords(
        std::string_view(pileCap.constData(), std::size_t(pileCap.size())));
    for (Component &c : records)
        if (c.name == "StringGrid1")
            for (auto &p : c.properties)
                if (p.name == "RowCount")
                    p.value = platform::stream::Value::fromInteger(rows);
    std::string out;
    for (const Component &c : records)
        platform::stream::appendRecord(out, c);
    return QByteArray::fromStdString(out);
}

// The file with each record changed by `edit`.
QByteArray edited(const QByteArray &file, const std::function<void(Component &)> &edit)
{
    // Every record passes through edit, and the records are written back in their original order.
    Records records = platform::stream::readRecords(
        std::string_view(file.constData(), std::size_t(file.size())));
    for (Component &c : records)
        edit(c);
    std::string out;
    for (const Component &c : records)
        platform::stream::appendRecord(out, c);
    return QByteArray::fromStdString(out);
}

// Replaces the first property with that name, or appends one when there is none.
void setProperty(Component &c, const std::string &name, platform::stream::Value value)
{
    for (auto &p : c.properties)
        if (p.name == name) {
            p.value = std::move(value);
            return;
        }
    c.properties.push_back({name, std::move(value)});
}

// Removes every property with that name; none present is not an error.
void dropProperty(Component &c, const std::string &name)
{
    std::erase_if(c.properties, [&](const auto &p) { return p.name == name; });
}

// Every grid of the file at the largest shape a grid may have, no cells:
// a file of a couple of kilobytes asking for millions of cells in all.
QByteArray allGridsAtTheirLargest(const QByteArray &file)
{
    // Each grid drops its columns and cells and asks for 5 columns by kMaxGridCells / 5 rows, so
    // each grid alone stays within its limit. Together the grids ask for several times
    // kMaxGridCells while the file stays small.
    return edited(file, [](Component &c) {
        if (c.className != "TStringGrid")
            return;
        dropProperty(c, "Columns");
        dropProperty(c, "Cells");
        setProperty(c, "ColCount", platform::stream::Value::fromInteger(5));
        setProperty(c, "RowCount",
                    platform::stream::Value::fromInteger(platform::kMaxGridCells / 5));
    });
}

// gtest prints a failing parameter with PrintTo, so failures name the case by its label.
void PrintTo(const BadFile &c, std::ostream *os)
{
    *os << c.what;
}

class BadFiles : public Projects, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadFiles, AreRefusedWithOneMessageAndChangeNothing)
{
    // Both good files come from one program: the shallow state is added after the pile-cap save,
    // so each file carries its own kind's controls.
    Session source;
    pileCapProject(source);
    ASSERT_TRUE(save(*source.windows().Form1, true, file("buono.plp")));
    shallowProject(source, 2);
    ASSERT_TRUE(save(*source.windows().Form1, false, file("buono.pls")));
    // Every bad file is written under a .plp name and opened as a pile cap. The OtherKind case
    // must therefore be recognised by its contents.
    write(file("cattivo.plp"), GetParam().make(contents(file("buono.plp")), contents(file("buono.pls"))));

    Session target;
    TForm1 &t = *target.windows().Form1;
    // A name the failed open must leave on the panel.
    t.StatusBar2->setPanelText(0, "prima.plp");
    // Records before the open. A refused open must leave every control as it was, not only the
    // panel.
    const Records before = recordsOf(t.pileCapProjectControls());
    ui.clear();
    EXPECT_FALSE(open(t, true, file("cattivo.plp")));
    const QStringList shown = ui.texts("message");
    // Exactly one message, naming both the reason and the file.
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].contains(GetParam().reason)) << shown[0].toStdString();
    EXPECT_TRUE(shown[0].contains("cattivo.plp"));
    EXPECT_EQ(differences(recordsOf(t.pileCapProjectControls()), before), "");
    EXPECT_EQ(t.StatusBar2->panelText(0), "prima.plp");
}

// The generator names each test after what, which gtest requires to hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Projects, BadFiles,
    ::testing::Values(
        BadFile{"OtherKind", [](const QByteArray &, const QByteArray &s) { return s; },
                "è un progetto di plinto superficiale (.pls)"},
        BadFile{"Truncated", [](const QByteArray &p, const QByteArray &) { return p.left(p.size() / 2); },
                "fine del file"},
        BadFile{"RecordMissing",
                [](const QByteArray &p, const QByteArray &) {
                    // Dropping the last record leaves 28 of the 29 a pile-cap file has.
                    Records r = platform::stream::readRecords(
                        std::string_view(p.constData(), std::size_t(p.size())));
                    r.pop_back();
                    std::string out;
                    for (const Component &c : r)
                        platform::stream::appendRecord(out, c);
                    return QByteArray::fromStdString(out);
                },
                "contiene 28 record invece di 29"},
        BadFile{"AbsurdRowCount",
                [](const QByteArray &p, const QByteArray &) { return withStringGrid1Rows(p, 2000000); },
                "RowCount deve essere un intero da 1 a 1000000"},
        BadFile{"MoreCellsThanTheGrid",
                [](const QByteArray &p, const QByteArray &) { return withStringGrid1Rows(p, 1); },
                "non corrispondono alla griglia"},
        BadFile{"NotAProject", [](const QByteArray &, const QByteArray &) { return QByteArray("ciao"); },
                "manca la firma \"TPF0\""},
        BadFile{"TextPastItsField",
                [](const QByteArray &p, const QByteArray &) {
                    // 40000 characters pass the 32767 the field allows, in an otherwise good file.
                    return edited(p, [](Component &c) {
                        if (c.name == "Ed_alfa")
                            setProperty(c, "Text",
                                        platform::stream::Value::fromText(std::string(40000, '1')));
                    });
                },
                "record 6: Ed_alfa (TEdit): il testo di 40000 caratteri supera i 32767 del campo"},
        BadFile{"ItemIndexPastTheItems",
                [](const QByteArray &p, const QByteArray &) {
                    // Text is dropped so ItemIndex alone picks the entry, and 99 lies past the
                    // list.
                    return edited(p, [](Component &c) {
                        if (c.name == "Cb_num_pali") {
                            dropProperty(c, "Text");
                            setProperty(c, "ItemIndex", platform::stream::Value::fromInteger(99));
                        }
                    });
                },
                "record 5: Cb_num_pali (TComboBox): ItemIndex 99 è fuori dalle voci dell'elenco"},
        BadFile{"NoConventionChecked",
                [](const QByteArray &p, const QByteArray &) {
                    // Every radio loses Checked, so none of the convention group is checked.
                    return edited(p, [](Component &c) {
                        if (c.className == "TRadioButton")
                            dropProperty(c, "Checked");
                    });
                },
                "RadioButton1, RadioButton2, RadioButton3 (TRadioButton): nessuno del gruppo è "
                "scelto"},
        BadFile{"AllGridsAtTheirLargest",
                [](const QByteArray &p, const QByteArray &) { return allGridsAtTheirLargest(p); },
                "le griglie del file chiedono in tutto 25000000 celle, più delle"}),
    [](const ::testing::TestParamInfo<BadFile> &info) { return info.param.what; });

// A file whose five grids each define 200,000 columns with a width (2 MB a
// grid) opens in about the time of reading it: not a section at a time.
TEST_F(Projects, ManyColumnDefinitionsOpenInTimeLinearInTheirNumber)
{
    // Each grid is given 200000 defined columns.
    constexpr int columns = 200000;
    Session source;
    pileCapProject(source);
    ASSERT_TRUE(save(*source.windows().Form1, true, file("buono.plp")));
    const QByteArray wide = edited(contents(file("buono.plp")), [](Component &c) {
        if (c.className != "TStringGrid")
            return;
        // Item i gets width 20 + i % 50 and title "c" followed by i. Item i lands in column i + 1,
        // so the last column, 200000, holds item 199999: width 20 + 49 = 69 and title "c199999".
        platform::stream::Value list;
        list.kind = platform::stream::ValueKind::Collection;
        for (int i = 0; i < columns; ++i)
            list.collection.push_back(
                {false, 0,
                 {{"Width", platform::stream::Value::fromInteger(20 + i % 50)},
                  {"Title.Caption", platform::stream::Value::fromText("c" + std::to_string(i))}}});
        // ColCount and Cells are dropped so the Columns collection alone sets the column count;
        // two rows keep a header row.
        dropProperty(c, "ColCount");
        dropProperty(c, "Cells");
        setProperty(c, "Columns", std::move(list));
        setProperty(c, "RowCount", platform::stream::Value::fromInteger(2));
    });
    // More than ten million bytes, over 2 MB for each of the five grids.
    ASSERT_GT(wide.size(), 5 * 2000000);
    write(file("colonne.plp"), wide);

    Session target;
    TForm1 &t = *target.windows().Form1;
    // The timer covers the whole open. The time limit is checked before the success assert, so a
    // slow failure is still reported.
    QElapsedTimer timer;
    timer.start();
    const bool opened = open(t, true, file("colonne.plp"));
    const qint64 ms = timer.elapsed();
    EXPECT_LT(ms, 5000);
    ASSERT_TRUE(opened) << ui.texts("message").join('\n').toStdString();
    for (platform::StringGrid *grid : {t.StringGrid1, t.StringGrid2, t.StringGrid3, t.StringGrid4,
                                       t.StringGrid5}) {
        SCOPED_TRACE(grid->objectName().toStdString());
        ASSERT_EQ(grid->colCount(), columns + 1);
        EXPECT_EQ(grid->colWidth(columns), 20 + (columns - 1) % 50);
        EXPECT_EQ(grid->cell(columns, 0), QStringLiteral("c%1").arg(columns - 1));
    }
}

// --- saves that must keep the old file ---

TEST_F(Projects, OverwriteQuestionKeepsTheOldFileUnlessYes)
{
    Session session;
    TForm1 &f = *session.windows().Form1;
    // An existing file that is not a project, so any overwrite would be visible.
    write(file("vecchio.pls"), "vecchio");
    // No and None both refuse the overwrite: the save reports failure and the old bytes stay.
    for (platform::ModalResult answer : {platform::ModalResult::No, platform::ModalResult::None}) {
        ui.answers.push_back(answer);
        EXPECT_FALSE(save(f, false, file("vecchio.pls")));
        EXPECT_EQ(contents(file("vecchio.pls")), "vecchio");
    }
    // The refused saves did not name the project.
    EXPECT_EQ(f.StatusBar1->panelText(0), "");
    ui.answers.push_back(platform::ModalResult::Yes);
    EXPECT_TRUE(save(f, false, file("vecchio.pls")));
    // The Yes save replaces the file with a project.
    EXPECT_TRUE(contents(file("vecchio.pls")).startsWith("TPF0"));
    // One question per attempt, three in all.
    EXPECT_EQ(ui.texts("dialog"), QStringList(3, "Il file esiste già. Vuoi sovrascriverlo?"));
}

TEST_F(Projects, FailedShallowSaveDoesNotNameTheProject)
{
    Session session;
    TForm1 &f = *session.windows().Form1;
    // A plain file takes the name of the save's folder, so the folder cannot be made and the save
    // must fail.
    write(file("un_file"), "x");
    f.StatusBar1->setPanelText(0, "");
    EXPECT_FALSE(save(f, false, file("un_file/suola.pls")));
    ASSERT_EQ(ui.texts("message").size(), 1);
    EXPECT_TRUE(ui.texts("message")[0].startsWith("Errore durante il salvataggio: "));
    EXPECT_EQ(f.StatusBar1->panelText(0), "");
}

// The parent's project, over which its child (the test run again) saves.
constexpr const char *kProjectVariable = "VARNOK_PROJECT_FILE";

// Runs the running test again in a child that saves over `name`.
child_process::Result saveInChild(const QString &name)
{
    child_process::Options o;
    // The child sees VARNOK_PROJECT_FILE set to the file the parent wants it to save over.
    o.environment = {kProjectVariable + ("=" + name.toStdString())};
    return child_process::runThisTest(o);
}

// The save is stopped by the system in the middle of writing (a file size
// limit kills the process): the project saved before is still whole.
TEST_F(Projects, SaveKilledMidWriteLeavesTheOldFileWhole)
{
    // Told by the child just before it saves.
    constexpr const char *kSaving = "salvataggio sotto il limite";
    // Parent and child both build this state and save it once. Forty rows make the file larger
    // than the child's 2000-byte limit.
    Session session;
    shallowProject(session, 40);
    TForm1 &f = *session.windows().Form1;
    ASSERT_TRUE(save(f, false, file("lavoro.pls")));
    const QByteArray old = contents(file("lavoro.pls"));
    ASSERT_GT(old.size(), 4000);
    // The changed cell makes the child's save differ from the file already on disk.
    f.StringGrid6->setCell(2, 1, "cambiato");

    // Only the child runs this block. The marker is flushed at once because the child dies by
    // signal, which would lose stdout still held in the buffer.
    if (child_process::inChild()) {
        std::puts(kSaving);
        std::fflush(stdout);
        // Exit code 1 if the limit cannot be set, so the parent then sees an exit rather than a
        // signal.
        if (!child_process::limitFileSize(2000, child_process::PastLimit::ProcessKilled))
            child_process::finish(1);
        // Yes answers the overwrite question the save asks about the existing file.
        ui.answers.push_back(platform::ModalResult::Yes);
        save(f, false, QString::fromLocal8Bit(qgetenv(kProjectVariable)));
        child_process::finish(0); // not reached: the limit ends the process while it writes
    }
    // The parent reaches here only after its own save. The child must die by SIGXFSZ after
    // printing the marker, and the old bytes must remain.
    const child_process::Result r = saveInChild(file("lavoro.pls"));
    ASSERT_EQ(r.how, child_process::Result::How::Signalled) << "the save was not stopped: " << r;
    EXPECT_EQ(r.code, SIGXFSZ) << r;
    EXPECT_NE(r.output.find(kSaving), std::string::npos) << "stopped before the save: " << r;
    EXPECT_EQ(contents(file("lavoro.pls")), old);
}

// A project smaller than the file buffer, over a size limit that SIGXFSZ does
// not enforce by killing: the writing fails only when the buffer is flushed
// at the end. The old project stays whole, the failure is shown, and the
// close question keeps the window open.
TEST_F(Projects, SaveFailingAtTheLastFlushKeepsTheOldFileAndTheWindow)
{
    // Three rows keep the file under 16 KiB.
    Session session;
    shallowProject(session, 3);
    TForm1 &f = *session.windows().Form1;
    ASSERT_TRUE(save(f, false, file("lavoro.pls")));
    const QByteArray old = contents(file("lavoro.pls"));
    ASSERT_LT(old.size(), 16 * 1024) << "the project must fit in the write buffer";
    f.StringGrid6->setCell(2, 1, "cambiato");
    // The window is shown so close runs the close question.
    f.show();

    if (child_process::inChild()) {
        // Half the old size: below what the save must write, so the write fails. Exit code 4
        // reports that no limit could be set.
        if (!child_process::limitFileSize(rlim_t(old.size() / 2)))
            child_process::finish(4);
        ui.clear();
        // The first Yes accepts saving before closing, the second the overwrite.
        ui.answers = {platform::ModalResult::Yes, platform::ModalResult::Yes}; // save, overwrite
        ui.fileNames.push_back(QString::fromLocal8Bit(qgetenv(kProjectVariable)));
        // close reports false when the window stays open.
        const bool closed = f.close();
        const QStringList shown = ui.texts("message");
        const bool told = shown.size() == 1 &&
                          shown[0].startsWith("Errore durante il salvataggio: ");
        // The exit code's bits: 1 means the window closed, 2 means the error message was missing
        // or not alone, 4 means the limit was not set. A closed window with no message gives 3.
        child_process::finish((closed ? 1 : 0) | (told ? 0 : 2));
    }
    const child_process::Result r = saveInChild(file("lavoro.pls"));
    ASSERT_EQ(r.how, child_process::Result::How::Exited) << r;
    EXPECT_EQ(r.code & 1, 0) << "the window closed after a failed save";
    EXPECT_EQ(r.code & 2, 0) << "no \"Errore durante il salvataggio: \" message";
    EXPECT_EQ(r.code & 4, 0) << "no file size limit could be set";
    EXPECT_EQ(contents(file("lavoro.pls")), old);
}

TEST_F(Projects, CloseQuestionClosesWhenTheProjectWasSaved)
{
    // Yes to the close question and a queued name make close save first: the window closes and the
    // file exists.
    Session session;
    TForm1 &f = *session.windows().Form1;
    f.show();
    ui.answers.push_back(platform::ModalResult::Yes);
    ui.fileNames.push_back(file("chiuso.pls"));
    EXPECT_TRUE(f.close());
    EXPECT_TRUE(QFile::exists(file("chiuso.pls")));
}

} // namespace
