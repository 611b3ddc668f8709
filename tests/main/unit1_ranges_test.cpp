// The values no footing can have, through the real windows: each run refuses
// a field outside its range with one message naming field, window and range,
// before it changes any table; the edge of the range runs. Counts beyond
// 100,000 are refused at once, and a thickness that would give 10^21 bars
// stops the run with a word instead of drawing them.
#include "main/program.h"
#include "main/unit1.h"
#include "main/unit1_ranges.h"
#include "main/unit2.h"
#include "main/unit4.h"
#include "main/unit5.h"
#include "main/unit6.h"
#include "main/unit7.h"
#include "main/unit13.h"
#include "main/unit9.h"
#include "platform/guard.h"
#include "support/program_test.h"
#include "support/print_qstring.h"
#include "support/scripted_ui.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <gtest/gtest.h>
#include <tuple>

#include <cctype>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Texts = std::vector<QString>;

// Window names exactly as they close each range message, between parentheses.
const QString kSuperf = QStringLiteral("pagina SUPERFICIALE");
const QString kPali = QStringLiteral("pagina SU PALI");
const QString kMateriali = QStringLiteral("finestra Materiali");
const QString kPilastro = QStringLiteral("finestra Pilastro");

// Every cell of a table, titles included, and its shape.
Texts snapshot(const platform::StringGrid &grid)
{
    // The row and column counts come first, so a change of shape shows even when the cells that
    // remain read the same.
    Texts cells{QString::number(grid.rowCount()), QString::number(grid.colCount())};
    for (int r = 0; r < grid.rowCount(); ++r)
        for (int c = 0; c < grid.colCount(); ++c)
            cells.push_back(grid.cell(c, r));
    return cells;
}

// One centred footing 2 × 2 × s m under 1000 kN.
void shallowRow(TForm1 &f, const char *s = "0.5")
{
    // Calling the handler stands for the Enter key: a count only typed is refused by the run, as
    // the count test below shows.
    f.Ed_n_comb_superf->setText("1");
    f.Ed_n_comb_superfEditingDone(f.Ed_n_comb_superf);
    // Cells from column 2 on: the name, three values with 1000 kN at column 5, two more values,
    // the type SLU at column 8, then Lx and Ly at columns 9 and 10; the thickness goes to column
    // 11, the cell the slab s case writes.
    int c = 2;
    for (const char *text : {"c1", "0", "0", "1000", "0", "0", "SLU", "2", "2"})
        f.StringGrid6->setCell(c++, 1, text);
    f.StringGrid6->setCell(11, 1, s);
}

// One four-pile cap 0.8 m thick under 1000 kN.
void pileCapRow(TForm1 &f)
{
    f.Ed_num_comb->setText("1");
    f.Ed_num_combEditingDone(f.Ed_num_comb);
    // Cells from column 1: "0" leaves the report check box unchecked, then 1000 kN at column 5,
    // the type SLV at column 8 and the thickness 0.8 m at column 9, the cell the cap s cases
    // write.
    int c = 1;
    for (const char *text : {"0", "A", "", "", "1000", "", "", "SLV", "0.8"})
        f.StringGrid1->setCell(c++, 1, text);
}

class Ranges : public ProgramTest {
protected:
    void SetUp() override
    {
        w.Form6->RadioButton3->setChecked(true);
        form.CB_processa->setChecked(true);
        form.CB_selezione->setChecked(true);
        // Four piles for the cap of pileCapRow; the design-width cases raise it to nine.
        form.Cb_num_pali->setText("4");
        // Same pile data in both runs' fixtures whatever the defaults.
        form.Ed_D_palo->setText("0.4");
    }

    bool run(bool shallow)
    {
        // A run that refuses a field is expected to return true here: the refusal shows as a
        // message, not as an error that escapes.
        return platform::guarded([&] { (shallow ? form.Button4 : form.Button1)->click(); });
    }
};

struct RangeCase {
    const char *what;
    bool shallow; // which run reads the field
    std::function<void(TForm1 &, Windows &, const QString &)> set;
    // The outside text must be refused with exactly `message`; the edge, the nearest accepted
    // value, must let the row be computed. fck, for example, is refused at −25 and at 250 and runs
    // at 249.9, just under the open bound.
    QString outside;
    QString edge;
    QString message;
    // What makes the run read the field, when it does not always.
    std::function<void(TForm1 &, Windows &)> setup = {};
};

// Gives gtest a readable value in failure output, the case and its outside text, for example γt:
// "-19".
void PrintTo(const RangeCase &c, std::ostream *os)
{
    *os << c.what << ": \"" << c.outside.toStdString() << "\"";
}

template <class Field>
std::function<void(TForm1 &, Windows &, const QString &)> on(Field field)
{
    // The field is looked up when the text is set, so it is the widget of the running fixture's
    // own session.
    return [field](TForm1 &f, Windows &w, const QString &text) { field(f, w)->setText(text); };
}

std::function<void(TForm1 &, Windows &, const QString &)> cell(int table, int col)
{
    // Only tables 6 and 7 are told apart; every other number writes to StringGrid1. The cell is
    // always in row 1.
    return [table, col](TForm1 &f, Windows &, const QString &text) {
        (table == 6 ? f.StringGrid6 : table == 7 ? f.StringGrid7 : f.StringGrid1)
            ->setCell(col, 1, text);
    };
}

// One soil layer 1 m thick, one sub-layer, Es = 10 MPa.
void oneLayer(TForm1 &f, Windows &)
{
    // Checking the box and giving one level makes the run read the layer table, so the layer cases
    // reach its cells; the cells are written after the handler has taken the count.
    f.CB_cedimenti->setChecked(true);
    f.ED_n_livelli->setText("1");
    f.ED_n_livelliEditingDone(f.ED_n_livelli);
    int c = 1;
    for (const char *text : {"1", "1", "10"})
        f.StringGrid7->setCell(c++, 1, text);
}

QString expected(const QString &field, const QString &range, const QString &window)
{
    // For example expected("h riporto [m]", "≥ 0", kSuperf) gives "h riporto [m] deve essere ≥ 0
    // (pagina SUPERFICIALE)", the text the negative fill test checks.
    return field + " deve essere " + range + " (" + window + ")";
}

const std::vector<RangeCase> &cases()
{
    using F = TForm1 &;
    using W = Windows &;
    const QString loads6 = QStringLiteral("tabella dei carichi, pagina SUPERFICIALE");
    const QString loads1 = QStringLiteral("tabella dei carichi, pagina SU PALI");
    // Built once, on the first call; the instantiation below takes its cases from this list.
    static const std::vector<RangeCase> all = {
        // shallow footing
        {"γsat", true, on([](F f, W) { return f.Ed_gamma_sat; }), "0", "0.001",
         expected("γsat [kN/m³]", "> 0", kSuperf)},
        {"γt", true, on([](F f, W) { return f.Ed_gamma_terr; }), "-19", "0.001",
         expected("γt [kN/m³]", "> 0", kSuperf)},
        {"φ below", true, on([](F f, W) { return f.Ed_fi; }), "-0.1", "0",
         expected("φ [°]", "≥ 0 e < 90", kSuperf)},
        {"φ above", true, on([](F f, W) { return f.Ed_fi; }), "90", "45",
         expected("φ [°]", "≥ 0 e < 90", kSuperf)},
        {"cohesion", true, on([](F f, W) { return f.Ed_coesione; }), "-1", "0",
         expected("coesione [kPa]", "≥ 0", kSuperf)},
        {"depth", true, on([](F f, W) { return f.Ed_D; }), "-0.01", "0",
         expected("D [m]", "≥ 0", kSuperf)},
        {"lean concrete", true, on([](F f, W) { return f.Ed_hmagro; }), "-0.01", "0",
         expected("h magrone [m]", "≥ 0", kSuperf)},
        {"fill height", true, on([](F f, W) { return f.Ed_h_riporto; }), "-5", "0",
         expected("h riporto [m]", "≥ 0", kSuperf)},
        {"fill weight", true, on([](F f, W) { return f.Ed_gamma_riporto; }), "-18", "0",
         expected("γ riporto [kN/m³]", "≥ 0", kSuperf)},
        {"water table", true, on([](F f, W) { return f.Ed_h_falda; }), "-1", "0",
         expected("falda [m]", "≥ 0", kSuperf)},
        {"agmax", true, on([](F f, W) { return f.Ed_agmax; }), "-0.1", "0",
         expected("agmax/g", "≥ 0", kSuperf)},
        {"ag", true, on([](F f, W) { return f.Ed_ag; }), "-0.1", "0",
         expected("ag(g)", "≥ 0", kSuperf)},
        {"bar diameter", true, on([](F f, W) { return f.CB_barre; }), "0", "1",
         expected("Diametro barre", "> 0", kSuperf)},
        {"extra bars", true, on([](F f, W) { return f.CB_nx; }), "-1", "0",
         expected("barre aggiuntive in X", "≥ 0", kSuperf)},
        {"extra Y bars", true, on([](F f, W) { return f.CB_ny; }), "-1", "0",
         expected("barre aggiuntive in Y", "≥ 0", kSuperf)},
        {"top bars", true, on([](F, W w) { return w.Form9->CB_diam_barr_sup_Y; }), "0", "1",
         expected("diametro barre superiori Y", "> 0", QStringLiteral("finestra Computo"))},
        {"top bars X", true, on([](F, W w) { return w.Form9->CB_diam_barr_sup_X; }), "-12", "1",
         expected("diametro barre superiori X", "> 0", QStringLiteral("finestra Computo"))},
        {"column bx", true, on([](F, W w) { return w.Form5->Ed_bx; }), "-0.1", "0",
         expected("bx [m]", "≥ 0", kPilastro)},
        {"column by", true, on([](F, W w) { return w.Form5->Ed_by; }), "-0.1", "0",
         expected("by [m]", "≥ 0", kPilastro)},
        {"fck", true, on([](F, W w) { return w.Form4->Ed_fck; }), "-25", "249.9",
         expected("fck", "> 0 e < 250", kMateriali)},
        {"γc", true, on([](F, W w) { return w.Form4->Ed_gammac; }), "0", "0.01",
         expected("γc", "> 0", kMateriali)},
        {"fyk", true, on([](F, W w) { return w.Form4->Ed_fyk; }), "-450", "1",
         expected("fyk", "> 0", kMateriali)},
        {"γa", true, on([](F, W w) { return w.Form4->Ed_gammaa; }), "0", "0.01",
         expected("γa", "> 0", kMateriali)},
        {"cover", true, on([](F, W w) { return w.Form4->Ed_coprif; }), "-1", "0",
         expected("Copriferro [cm]", "≥ 0", kMateriali)},
        {"slab Lx", true, cell(6, 9), "0", "0.001", expected("Lx[m] della riga 1", "> 0", loads6)},
        {"slab Ly", true, cell(6, 10), "-2", "0.001", expected("Ly[m] della riga 1", "> 0", loads6)},
        {"slab s", true, cell(6, 11), "", "0.001", expected("s[m] della riga 1", "> 0", loads6)},
        {"column 2 bx", true, on([](F, W w) { return w.Form7->Ed_bx2; }), "-0.6", "0",
         expected("bx [m] del pilastro 2", "≥ 0", QStringLiteral("finestra AGGIUNGI PILASTRI")),
         [](F, W w) { w.Form7->CB_pilastro2->setChecked(true); }},
        {"column 2 by", true, on([](F, W w) { return w.Form7->Ed_by2; }), "-0.6", "0",
         expected("by [m] del pilastro 2", "≥ 0", QStringLiteral("finestra AGGIUNGI PILASTRI")),
         [](F, W w) { w.Form7->CB_pilastro2->setChecked(true); }},
        {"column 3 bx", true, on([](F, W w) { return w.Form7->Ed_bx3; }), "-0.6", "0",
         expected("bx [m] del pilastro 3", "≥ 0", QStringLiteral("finestra AGGIUNGI PILASTRI")),
         [](F, W w) { w.Form7->CB_pilastro3->setChecked(true); }},
        {"column 3 by", true, on([](F, W w) { return w.Form7->Ed_by3; }), "-0.6", "0",
         expected("by [m] del pilastro 3", "≥ 0", QStringLiteral("finestra AGGIUNGI PILASTRI")),
         [](F, W w) { w.Form7->CB_pilastro3->setChecked(true); }},
        {"column 4 bx", true, on([](F, W w) { return w.Form7->Ed_bx4; }), "-0.6", "0",
         expected("bx [m] del pilastro 4", "≥ 0", QStringLiteral("finestra AGGIUNGI PILASTRI")),
         [](F, W w) { w.Form7->CB_pilastro4->setChecked(true); }},
        {"column 4 by", true, on([](F, W w) { return w.Form7->Ed_by4; }), "-0.6", "0",
         expected("by [m] del pilastro 4", "≥ 0", QStringLiteral("finestra AGGIUNGI PILASTRI")),
         [](F, W w) { w.Form7->CB_pilastro4->setChecked(true); }},
        {"custom axis", true, on([](F, W w) { return w.Form13->Ed_lx_cstm; }), "-0.7", "0",
         expected("Lx [m]", "≥ 0", QStringLiteral("finestra Asse custom")),
         [](F f, W w) {
             // The menu item makes the run read the custom axis, and the other axis gets a valid
             // 0.7 so the only field out of range is the one under test.
             f.MenuItem32->setChecked(true);
             w.Form13->Ed_ly_cstm->setText("0.7");
         }},
        {"custom axis Ly", true, on([](F, W w) { return w.Form13->Ed_ly_cstm; }), "-0.7", "0",
         expected("Ly [m]", "≥ 0", QStringLiteral("finestra Asse custom")),
         [](F f, W w) {
             // Same as the Lx case with the roles swapped: Lx gets the valid 0.7.
             f.MenuItem32->setChecked(true);
             w.Form13->Ed_lx_cstm->setText("0.7");
         }},
        {"layer count", true, on([](F f, W) { return f.ED_n_livelli; }), "100001", "1",
         expected("n° livelli", "≥ 0 e ≤ 100000", kSuperf), oneLayer},
        {"layer thickness", true, cell(7, 1), "-1", "0",
         expected("s[m] della riga 1", "≥ 0",
                  QStringLiteral("tabella degli strati, pagina SUPERFICIALE")),
         oneLayer},
        {"layer modulus", true, cell(7, 3), "0", "0.001",
         expected("Es[MPa] della riga 1", "> 0",
                  QStringLiteral("tabella degli strati, pagina SUPERFICIALE")),
         oneLayer},
        // pile cap
        {"typed pile weight", false, on([](F f, W) { return f.Ed_peso_p_tc; }), "-1", "0",
         expected("Peso palo [kN]", "≥ 0", kPali), [](F f, W) { f.RadioButton6->setChecked(true); }},
        {"cap fck", false, on([](F, W w) { return w.Form4->Ed_fck; }), "250", "249.9",
         expected("fck", "> 0 e < 250", kMateriali)},
        {"cap γc", false, on([](F, W w) { return w.Form4->Ed_gammac; }), "-1.5", "0.01",
         expected("γc", "> 0", kMateriali)},
        {"cap fyk", false, on([](F, W w) { return w.Form4->Ed_fyk; }), "0", "1",
         expected("fyk", "> 0", kMateriali)},
        {"cap γa", false, on([](F, W w) { return w.Form4->Ed_gammaa; }), "0", "0.01",
         expected("γa", "> 0", kMateriali)},
        {"cap cover", false, on([](F, W w) { return w.Form4->Ed_coprif; }), "-1", "0",
         expected("Copriferro [cm]", "≥ 0", kMateriali)},
        {"cap column by", false, on([](F, W w) { return w.Form5->Ed_by; }), "-0.5", "0",
         expected("by [m]", "≥ 0", kPilastro)},
        {"cap column bx", false, on([](F, W w) { return w.Form5->Ed_bx; }), "-0.5", "0",
         expected("bx [m]", "≥ 0", kPilastro)},
        {"check diameter", false, on([](F f, W) { return f.Ed_Dpalo_verifica; }), "0", "0.001",
         expected("diametro di verifica del palo [m]", "> 0", kPali),
         [](F f, W) { f.CB_Diam_design->setChecked(true); }},
        {"design width X", false, on([](F, W w) { return w.Form2->Edit1; }), "-1", "0.001",
         expected("larghezza di calcolo in X [m]", "> 0",
                  QStringLiteral("finestra ARMATURA DIFFUSA")),
         [](F f, W w) {
             // Nine piles and the check box make the run read the design widths of that window.
             f.Cb_num_pali->setText("9");
             w.Form2->CheckBox2->setChecked(true);
         }},
        {"design width Y", false, on([](F, W w) { return w.Form2->Edit2; }), "0", "0.001",
         expected("larghezza di calcolo in Y [m]", "> 0",
                  QStringLiteral("finestra ARMATURA DIFFUSA")),
         [](F f, W w) {
             f.Cb_num_pali->setText("9");
             w.Form2->CheckBox2->setChecked(true);
         }},
        {"node height", false, on([](F f, W) { return f.Ed_u; }), "-1", "0",
         expected("u (altezza effettiva di un nodo CCT) [mm]", "≥ 0", kPali)},
        {"overhang", false, on([](F f, W) { return f.Ed_ricopr_suola; }), "-5", "0",
         expected("Ricoprimento palo [m]", "≥ 0", kPali)},
        {"spacing", false, on([](F f, W) { return f.Ed_int_pali; }), "0", "0.001",
         expected("Interasse pali [m]", "> 0", kPali)},
        {"pile diameter", false, on([](F f, W) { return f.Ed_D_palo; }), "-5", "0.001",
         expected("Diametro palo [m]", "> 0", kPali)},
        {"pile length", false, on([](F f, W) { return f.Ed_Lpalo; }), "-1", "0",
         expected("Lunghezza palo [m]", "≥ 0", kPali)},
        {"cap s", false, cell(1, 9), "-0.8", "0.001", expected("s[m] della riga 1", "> 0", loads1)},
        {"cap s empty", false, cell(1, 9), "", "0.001",
         expected("s[m] della riga 1", "> 0", loads1)},
        {"cap s blank", false, cell(1, 9), " \t\u00a0", "0.001",
         expected("s[m] della riga 1", "> 0", loads1)},
    };
    return all;
}

// Joins the fixture with the parameter interface, so each case runs on a fresh fixture with its
// own windows.
class FieldRanges : public Ranges, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(FieldRanges, OutsideIsRefusedAndTheEdgeRuns)
{
    const RangeCase &c = GetParam();
    // The setup comes first so that the run reads the field at all; without it an outside value
    // would pass unnoticed and the message check would fail.
    if (c.setup)
        c.setup(form, w);
    if (c.shallow)
        shallowRow(form);
    else
        pileCapRow(form);
    platform::StringGrid &table = c.shallow ? *form.StringGrid6 : *form.StringGrid1;

    // The outside text is set before the snapshots, so they hold it and only the run's own writes
    // could change the tables.
    c.set(form, w, c.outside);
    const Texts before = snapshot(table);
    const Texts layers = snapshot(*form.StringGrid7);
    ui.clear();
    EXPECT_TRUE(run(c.shallow));
    // Exactly one message, the range one, and no error dialog.
    EXPECT_EQ(ui.texts("message"), QStringList{c.message});
    EXPECT_TRUE(ui.texts("error").isEmpty());
    EXPECT_EQ(snapshot(table), before) << "the table is left as it was";
    // The layer table is compared too, since the layer cases write to it and a refused run must
    // leave it as it was.
    EXPECT_EQ(snapshot(*form.StringGrid7), layers);

    c.set(form, w, c.edge);
    ui.clear();
    // The edge run's return value is not checked: other messages may still come, as long as the
    // range message does not.
    run(c.shallow);
    EXPECT_FALSE(ui.texts("message").contains(c.message));
    // The row was computed: the shallow run writes q eq., the pile cap P1.
    const QString result = table.cell(c.shallow ? 20 : 16, 1);
    EXPECT_FALSE(result.isEmpty());
    EXPECT_NE(result, "0");
}

INSTANTIATE_TEST_SUITE_P(BothRuns, FieldRanges, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<RangeCase> &info) {
                             // gtest names allow only letters, digits and underscores, so every
                             // other byte becomes '_': γ takes two bytes in UTF-8, so "γsat" at
                             // index 0 becomes "__sat_0". The cast keeps negative char values away
                             // from isalnum, and the index keeps the names unique.
                             std::string name = info.param.what;
                             for (char &ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name + "_" + std::to_string(info.index);
                         });

// A drawn pile cap of more piles or vertices than any cap holds is refused
// before its result columns are laid out.
TEST_F(Ranges, CustomLayoutsOfAbsurdCountsAreRefused)
{
    pileCapRow(form);
    // "custom" in the pile-count field makes the run read the pile and vertex counts from the two
    // fields below.
    form.Cb_num_pali->setText("custom");
    for (const auto &[field, text, message] :
         {std::tuple{form.E_pali, "201", QStringLiteral("n° pali deve essere ≥ 0 e ≤ 200 (pagina SU PALI)")},
          std::tuple{form.E_vertici, "10001", QStringLiteral("n° vertici deve essere ≥ 0 e ≤ 10000 (pagina SU PALI)")}}) {
        SCOPED_TRACE(text);
        // Both fields are reset each time so that only the one under test is over its limit: 201
        // piles against 200, 10001 vertices against 10000.
        form.E_pali->setText("3");
        form.E_vertici->setText("4");
        field->setText(text);
        const Texts before = snapshot(*form.StringGrid1);
        ui.clear();
        EXPECT_TRUE(run(false));
        ASSERT_EQ(ui.texts("message").size(), 1);
        // Only the start is fixed, since the message may go on after the range.
        EXPECT_TRUE(ui.texts("message")[0].startsWith(message)) << ui.texts("message")[0].toStdString();
        EXPECT_EQ(snapshot(*form.StringGrid1), before);
    }
}

// The count fields refuse more than 100,000 combinations at once, and the
// run refuses a count typed without Enter.
TEST_F(Ranges, CountsBeyondAHundredThousandAreRefusedAtOnce)
{
    // The window is shown and made active so the key clicks below reach the field through real
    // focus, as typing would.
    form.show();
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    shallowRow(form);
    pileCapRow(form);
    for (platform::Edit *field : {form.Ed_n_comb_superf, form.Ed_num_comb}) {
        // From far beyond the limit of 100000 down to one above it.
        for (const char *digits : {"999999999", "1000000", "100001"}) {
            const QString text = QString::fromLatin1(digits);
            SCOPED_TRACE((field->objectName() + " " + text).toStdString());
            platform::StringGrid &table =
                field == form.Ed_num_comb ? *form.StringGrid1 : *form.StringGrid6;
            const Texts before = snapshot(table);
            ui.clear();
            QElapsedTimer clock;
            clock.start();
            field->setFocus();
            field->selectAll();
            // Delete clears the selected old count and Return ends the entry; the error must come
            // at that moment, with the table unchanged.
            QTest::keyClick(field, Qt::Key_Delete);
            QTest::keyClicks(field, text);
            QTest::keyClick(field, Qt::Key_Return);
            EXPECT_EQ(ui.texts("error"),
                      QStringList{"\"" + text + "\" è troppo grande: al massimo 100000"});
            EXPECT_EQ(snapshot(table), before);

            ui.clear();
            // The too-large text stays in the field, so the run reads it and refuses it with the
            // range message; the shallow page's label has a dot after n°.
            EXPECT_TRUE(run(field == form.Ed_n_comb_superf));
            const QString label =
                field == form.Ed_num_comb ? "n° combinazioni" : "n°. combinazioni";
            EXPECT_EQ(ui.texts("message"),
                      QStringList{expected(label, "≥ 0 e ≤ 100000",
                                           field == form.Ed_num_comb ? kPali : kSuperf)});
            EXPECT_EQ(snapshot(table), before);
            // The key entry and the refused run together must end within a second.
            EXPECT_LT(clock.elapsed(), 1000);
        }
    }
}

TEST_F(Ranges, AHugeThicknessWithBarsShownStopsWithAWord)
{
    // A 20-digit thickness with the bars shown must end the run with one message naming row and
    // combination, and nothing may be drawn in the two bar series.
    shallowRow(form, "99999999999999999999");
    form.CB_visu_arm->setChecked(true);
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(run(true));
    EXPECT_LT(clock.elapsed(), 1000);
    const QStringList messages = ui.texts("message");
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith("Riga 1 (c1): ")) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains(", oltre il massimo di 100000.\nControllare s[m] e "))
        << messages[0].toStdString();
    EXPECT_EQ(form.Chart2LineSeries12->count(), 0);
    EXPECT_EQ(form.Chart2LineSeries13->count(), 0);
    EXPECT_TRUE(ui.texts("error").isEmpty());
}

// A negative fill no longer turns a failing footing into a passing one.
TEST_F(Ranges, ANegativeFillIsRefused)
{
    shallowRow(form);
    // "old" in the q eq. column must stay, showing that the refusal came before the row was
    // computed.
    form.StringGrid6->setCell(20, 1, "old");
    form.Ed_h_riporto->setText("-5");
    form.Ed_gamma_riporto->setText("18");
    EXPECT_TRUE(run(true));
    EXPECT_EQ(ui.texts("message"), QStringList{"h riporto [m] deve essere ≥ 0 (pagina SUPERFICIALE)"});
    EXPECT_EQ(form.StringGrid6->cell(20, 1), "old");
}

// Twenty rows are named in full; from the twenty-first on they are counted.
TEST(RowList, NamesTwentyThenCountsTheRest)
{
    // rows(n) gives the names "1" to "n"; twenty are joined in full and the rest counted, so 22
    // gives the twenty names and " e altre 2", and 0 gives an empty text.
    const auto rows = [](int n) {
        QStringList names;
        for (int r = 1; r <= n; ++r)
            names << QString::number(r);
        return names;
    };
    const QString twenty = rows(20).join(", ");
    const struct {
        int n;
        QString expected;
    } cases[] = {
        {0, ""},
        {1, "1"},
        {20, twenty},
        {21, twenty + " e altre 1"},
        {22, twenty + " e altre 2"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(rowList(rows(c.n)), c.expected) << c.n;
}

// Rows named in a message: twenty, then how many more.
TEST_F(Ranges, SkippedRowsAreNamedUpToTwenty)
{
    // 25 rows with an empty combination type except row 1, which is SLU: rows 2 to 25 are the 24
    // unrecognised ones, the first twenty (2 to 21) named with their type in quotes and the last 4
    // counted.
    const int rows = 25;
    form.Ed_n_comb_superf->setText(QString::number(rows));
    form.Ed_n_comb_superfEditingDone(form.Ed_n_comb_superf);
    for (int r = 1; r <= rows; ++r) {
        int c = 2;
        for (const char *text : {"c", "0", "0", "1000", "0", "0", "", "2", "2", "0.5"})
            form.StringGrid6->setCell(c++, r, text);
    }
    form.StringGrid6->setCell(8, 1, "SLU");
    EXPECT_TRUE(run(true));
    QStringList named;
    for (int r = 2; r <= 21; ++r)
        named << QStringLiteral("%1 (\"\")").arg(r);
    EXPECT_EQ(ui.texts("message").value(0),
              "Righe non calcolate, tipo di combinazione non riconosciuto (SLU, SLV, SLE_qp): " +
                  named.join(", ") + " e altre 4");
}

} // namespace
