// A run of three rows whose second is reported: the values its report asks
// for, and what the windows show once the third row is done. The rows before
// the last that are not reported leave nothing on the screen, so both must
// hold whatever the run skips for them.
#include "design/design_state.h"
#include "main/program.h"
#include "main/unit1.h"
#include "main/unit10.h"
#include "main/unit6.h"
#include "main/unit9.h"
#include "main/reported_row_values.h"
#include "support/program_test.h"
#include "support/print_qstring.h"
#include "support/scripted_ui.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

using Texts = std::vector<QString>;
using Values = std::map<QString, QString>;

// Names every value that differs, is missing or is new.
void expectSame(const Values &expected, const Values &actual, const char *what)
{
    // The first pass reports each expected key that is absent or differs, the second each actual
    // key that was not expected, so a key in both with a wrong value fails only once.
    for (const auto &[k, v] : expected) {
        const auto it = actual.find(k);
        if (it == actual.end())
            ADD_FAILURE() << what << ": " << k.toStdString() << " missing, was " << v.toStdString();
        else
            EXPECT_EQ(it->second, v) << what << ": " << k.toStdString();
    }
    for (const auto &[k, v] : actual)
        if (!expected.count(k))
            ADD_FAILURE() << what << ": " << k.toStdString() << " is new: " << v.toStdString();
}

// Runs one three-row table in which only row 2 has its report column set to "1", then compares
// what that row's report asked for and what the windows hold after row 3 with the tables in
// reported_row_values.h.
class ReportedRow : public ProgramTest {
protected:
    // Taken when the fixture is built, before SetUp moves to the templates folder, so TearDown can
    // go back.
    QString workingFolder = QDir::currentPath();
    Values asked; // the report's fields and the values it got

    void SetUp() override
    {
        // An ASSERT here stops the test before any run if the templates folder cannot be entered.
        ASSERT_TRUE(QDir::setCurrent(QStringLiteral(VARNOK_TEMPLATES_DIR)));
        w.Form10->Ed_res_jpeg->setText("2");
    }
    void TearDown() override
    {
        // The page images of row 2, in the program's folder.
        const QDir folder(QCoreApplication::applicationDirPath());
        // Only row 2 is reported, so its pages are the images left: "2.jpg" and "2_2.jpg" for a
        // shallow report, "2_4P_.jpg" and its numbered pages for the pile cap, all caught by the
        // two patterns.
        for (const QString &name :
             folder.entryList({QStringLiteral("2.jpg"), QStringLiteral("2_*.jpg")}, QDir::Files))
            QFile::remove(folder.filePath(name));
        QDir::setCurrent(workingFolder);
    }

    // Records every value a report asks of the window while the run makes it.
    void listen(platform::Report &report)
    {
        // The handler already in place is copied and called first, so the value recorded is the
        // one the report itself receives.
        auto answer = report.OnGetValue;
        report.OnGetValue = [this, answer](const QString &name, QString &value) {
            answer(name, value);
            // In the order asked: a band of a table asks the same names per line.
            asked[QStringLiteral("%1 %2").arg(asked.size(), 4, 10, QChar('0')).arg(name)] = value;
        };
    }

    // rows[k][c] goes to column c + 1 of row k + 1, leaving row 0 and column 0 untouched; the
    // first text of each row is the relaz. column.
    void table(platform::StringGrid &grid, const std::vector<Texts> &rows)
    {
        for (std::size_t k = 0; k < rows.size(); ++k)
            for (std::size_t c = 0; c < rows[k].size(); ++c)
                grid.setCell(int(c) + 1, int(k) + 1, rows[k][c]);
    }

    // Records every cell, headings included, under name[cc,r] with the column padded to two
    // digits: column 5 of row 2 of carichi becomes "carichi[05,2]".
    static void cells(Values &out, const QString &name, const platform::StringGrid &grid)
    {
        for (int r = 0; r < grid.rowCount(); ++r)
            for (int c = 0; c < grid.colCount(); ++c)
                out[QStringLiteral("%1[%2,%3]").arg(name).arg(c, 2, 10, QChar('0')).arg(r)] =
                    grid.cell(c, r);
    }

    static QString colour(const QWidget *w)
    {
        // The colour's #rrggbb name, so it can be stored and compared as text.
        return w->palette().color(QPalette::WindowText).name();
    }

    // Messages first, then errors; an empty list means the run showed neither.
    QStringList messages() const { return ui.texts("message") + ui.texts("error"); }

    Values shallowRun(bool settlements, const std::vector<Texts> &rows);
};

// Shallow footing, "Pressioni SLE" on: with settlements on three layers the
// settlement report, without them the main report with the take-off.
Values ReportedRow::shallowRun(bool settlements, const std::vector<Texts> &rows)
{
    // RadioButton3 keeps the table's signs as entered (SEGNI EFFETTIVI).
    w.Form6->RadioButton3->setChecked(true);
    form.CB_processa->setChecked(true);
    form.CB_relazione2->setChecked(true);
    form.CB_press_sle->setChecked(true);
    form.CB_cedimenti->setChecked(settlements);
    if (settlements) {
        form.ED_n_livelli->setText("3");
        // The handler is called by hand after setText, before the layer table is filled; the same
        // is done for the combination count below.
        form.ED_n_livelliEditingDone(form.ED_n_livelli);
        table(*form.StringGrid7, {{"2", "4", "10"}, {"3", "5", "20"}, {"5", "5", "40"}});
    }
    form.Ed_n_comb_superf->setText(QString::number(rows.size()));
    form.Ed_n_comb_superfEditingDone(form.Ed_n_comb_superf);
    table(*form.StringGrid6, rows);
    // Every shallow report is listened to, as the one a row uses depends on the settings; the
    // check after the run expects the settlement report with settlements and the main one without.
    for (platform::Report *r : {&form.frReport_pl_sup, &form.frReport_pl_sup_P2,
                                &form.frReport_pl_sup_P3, &form.frReport_pl_sup_P4,
                                &form.frReport_pl_sup_cedim})
        listen(*r);

    form.Button4->click();
    EXPECT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();
    EXPECT_GE((settlements ? form.frReport_pl_sup_cedim : form.frReport_pl_sup).pageCount(), 1);

    // Everything below is read after the run, so it shows row 3, the last row, while asked holds
    // only what row 2's report requested.
    Values screen;
    cells(screen, "carichi", *form.StringGrid6);
    cells(screen, "sottostrati", *form.StringGrid8);
    const TForm9 &computo = *w.Form9;
    for (platform::Edit *e :
         {computo.Edit1, computo.Edit2, computo.Edit3, computo.Edit4, computo.Edit5,
          computo.Edit6, computo.Edit7, computo.Edit8, computo.Edit9, computo.Edit10,
          computo.Edit11, computo.Edit12, computo.Edit13, computo.Edit14, computo.Edit15,
          computo.Edit16})
        screen["Computo." + e->objectName()] = e->text();
    for (const QLabel *l : {computo.Label7, computo.Label8}) {
        screen["Computo." + l->objectName()] = l->text();
        // The colour is kept beside the text, so a verdict that changes only its colour still
        // shows in the comparison.
        screen["Computo." + l->objectName() + ".colore"] = colour(l);
    }
    for (const QLabel *l : {form.Label30, form.Label31, form.Label_incidenza,
                            form.Label_cedimento_max, form.Label_chk_taglio})
        screen[l->objectName()] = l->text();
    // isVisibleTo(&form) tells whether the widget would be shown with the form, whether or not the
    // form is on screen.
    screen["Label_chk_taglio.visibile"] = form.Label_chk_taglio->isVisibleTo(&form) ? "1" : "0";
    screen["StringGrid8.visibile"] = form.StringGrid8->isVisibleTo(&form) ? "1" : "0";
    for (const QAbstractButton *b : std::initializer_list<const QAbstractButton *>{
             form.CB_peso_suola, form.CB_peso_terr})
        screen[b->objectName()] = b->text();
    screen["ED_cedimento"] = form.ED_cedimento->text();
    screen["Chart2.hint"] = form.Chart2->hint;
    return screen;
}

TEST_F(ReportedRow, ShallowSettlementReportOfRowTwoAndWindowsAfterRowThree)
{
    // Row 2 is heavier and fails in shear; row 3 is the lightest.
    const Values screen =
        shallowRun(true, {{"0", "qp1", "5", "-3", "900", "12", "-8", "SLE_qp", "2.5", "2.2", "0.6"},
                          {"1", "qp2", "20", "10", "2600", "150", "-90", "SLE_qp", "3.2", "2.8", "0.7"},
                          {"0", "qp3", "-4", "6", "700", "-20", "30", "SLE_qp", "2.4", "2.0", "0.5"}});
    expectSame(reported_row::kSettlementReport, asked, "report");
    expectSame(reported_row::kSettlementScreen, screen, "windows");
}

TEST_F(ReportedRow, ShallowMainReportOfRowTwoAndWindowsAfterRowThree)
{
    const Values screen =
        shallowRun(false, {{"0", "u1", "5", "-3", "900", "12", "-8", "SLU", "2.5", "2.2", "0.6"},
                           {"1", "u2", "40", "10", "2600", "150", "-90", "SLV", "3.2", "2.8", "0.7"},
                           {"0", "u3", "-4", "6", "700", "-20", "30", "SLU", "2.4", "2.0", "0.5"}});
    expectSame(reported_row::kMainReport, asked, "report");
    expectSame(reported_row::kMainScreen, screen, "windows");
}

// Four piles and three rows, with only row 2 reported.
TEST_F(ReportedRow, PileCapReportOfRowTwoAndWindowsAfterRowThree)
{
    form.Cb_num_pali->setText("4");
    form.CB_selezione->setChecked(true);
    form.CB_relazione->setChecked(true);
    form.Ed_num_comb->setText("3");
    form.Ed_num_combEditingDone(form.Ed_num_comb);
    table(*form.StringGrid1, {{"0", "A", "", "", "1600", "100", "", "SLU", "0.8"},
                              {"1", "B", "30", "", "2400", "", "500", "SLV", "0.9"},
                              {"0", "C", "", "20", "700", "-200", "80", "SLU", "0.7"}});
    // All fourteen pile-cap reports are listened to; the check after the run expects pages from
    // frReport4, the four-pile report.
    for (platform::Report *r :
         {&form.frReport2, &form.frReport3, &form.frReport4, &form.frReport5,
          &form.frReport6_esag, &form.frReport7, &form.frReport8, &form.frReport9,
          &form.frReport10, &form.frReport11, &form.frReport12, &form.frReport15,
          &form.frReport16, &form.frReport_custom})
        listen(*r);

    form.Button1->click();
    // ASSERT rather than EXPECT: a failed run ends the test before its values are compared.
    ASSERT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();
    ASSERT_GE(form.frReport4.pageCount(), 1);

    Values screen;
    cells(screen, "carichi", *form.StringGrid1);
    cells(screen, "pali", *form.StringGrid5);
    for (const QLabel *l : std::initializer_list<const QLabel *>{form.Label19, form.Lbl_combomax,
                                                                 form.Lbl_combomin})
        screen[l->objectName()] = l->text();
    for (const QLineEdit *e : std::initializer_list<const QLineEdit *>{
             form.Ed_maxP, form.Ed_minP, form.Ed_peso_p_tc, form.Ed_Dpalo_verifica})
        screen[e->objectName()] = e->text();
    // Whether the progress bar is still visible after the run, as 0 or 1.
    screen["ProgressBar1.visibile"] = form.ProgressBar1->isVisibleTo(&form) ? "1" : "0";

    expectSame(reported_row::kPileCapReport, asked, "report");
    expectSame(reported_row::kPileCapScreen, screen, "windows");
}

} // namespace
