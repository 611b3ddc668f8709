// "CALCOLA" on the page "SU PALI": the pile-cap run over the selected rows of
// the load table. Pile reactions into the load table, the plan chart, and for
// the rows marked for the report the tie and node checks, the distributed
// reinforcement and the pile table; then the extreme reactions and the
// punching dialog's data.
#include "design/design_state.h"
#include "design/geometry.h"
#include "design/counts.h"
#include "main/unit1.h"
#include "main/unit1_ranges.h"
#include "main/unit_texts.h"
#include "main/unit2.h"
#include "main/unit3.h"
#include "main/unit4.h"
#include "main/unit5.h"
#include "main/unit6.h"
#include "pilecap/cap_moments.h"
#include "pilecap/layouts.h"
#include "pilecap/reactions.h"
#include "pilecap/ties.h"
#include "platform/colour.h"
#include "platform/core/errors.h"
#include "platform/core/fperror.h"
#include "platform/core/numbers.h"
#include "platform/progress.h"

#include <QFormLayout>

#include <algorithm>
#include <cmath>

namespace {

using texts::fixed;
using texts::utf8;

constexpr double kPi = 3.141592653589793;
constexpr double kGradiRadianti = 0.017453292519943295;
constexpr double kPesoCls = 25; // kN/m³, reinforced concrete

QString qtext(const std::string &text)
{
    return QString::fromStdString(text);
}

double number(const QLineEdit *edit)
{
    return platform::toDouble(utf8(edit->text()));
}

void avviso(const QString &text)
{
    platform::ui().showMessage(text);
}

// Only these two kinds of combination make sense for a pile cap: ultimate
// and seismic ultimate.
bool tipoGestito(const std::string &tipo)
{
    return tipo == "SLU" || tipo == "SLV";
}

bool armaturaDiffusa(const std::string &layout)
{
    for (const char *name : {"8", "8bis", "9", "10", "11", "12", "15", "16", "custom"}) {
        if (layout == name)
            return true;
    }
    return false;
}

// A field of a form layout is shown or hidden together with its label.
void setFieldVisible(QWidget *field, bool visible)
{
    field->setVisible(visible);
    if (QWidget *parent = field->parentWidget()) {
        if (auto *form = qobject_cast<QFormLayout *>(parent->layout())) {
            if (QWidget *label = form->labelForField(field))
                label->setVisible(visible);
        }
    }
}

// The chart repaints once, when the run ends, however it ends.
struct ChartRefresh {
    platform::Chart *chart;
    ~ChartRefresh() { chart->refresh(); }
};

template <typename T>
T at(const std::vector<T> &v, int i)
{
    return i >= 0 && std::size_t(i) < v.size() ? v[std::size_t(i)] : T{};
}

const QString kPagePali = QStringLiteral("pagina SU PALI");

// Every field the run reads that has a physical range. Loads, the column's
// eccentricities and the cap's rotation keep their signs and are not here.
// The spacing, diameter and overhang of a fixed layout are hidden and unused
// for "custom".
std::vector<GuardedField> pileCapFields(const TForm1 &f, const std::string &layout)
{
    const bool custom = layout == "custom";
    const TForm2 &f2 = *f.windows.Form2;
    const TForm4 &m = *f.windows.Form4;
    const TForm5 &p = *f.windows.Form5;
    const QString materiali = QStringLiteral("finestra Materiali");
    const QString pilastro = QStringLiteral("finestra Pilastro");
    const QString diffusa = QStringLiteral("finestra ARMATURA DIFFUSA");
    const bool widths = f2.CheckBox2->isChecked() && armaturaDiffusa(layout);
    return {
        {"n° combinazioni", kPagePali, f.Ed_num_comb->text(), between(0, kMaxCount)},
        {"bx [m]", pilastro, p.Ed_bx->text(), atLeast(0)},
        {"by [m]", pilastro, p.Ed_by->text(), atLeast(0)},
        {"fck", materiali, m.Ed_fck->text(), openBetween(0, 250)},
        {"γc", materiali, m.Ed_gammac->text(), above(0)},
        {"fyk", materiali, m.Ed_fyk->text(), above(0)},
        {"γa", materiali, m.Ed_gammaa->text(), above(0)},
        {"Copriferro [cm]", materiali, m.Ed_coprif->text(), atLeast(0)},
        {"u (altezza effettiva di un nodo CCT) [mm]", kPagePali, f.Ed_u->text(), atLeast(0)},
        {"Ricoprimento palo [m]", kPagePali, f.Ed_ricopr_suola->text(), atLeast(0), !custom},
        {"Interasse pali [m]", kPagePali, f.Ed_int_pali->text(), above(0), !custom},
        {"Diametro palo [m]", kPagePali, f.Ed_D_palo->text(), above(0), !custom},
        {"n° pali", kPagePali, f.E_pali->text(), between(0, pilecap::kMaxPaliCustom), custom},
        {"n° vertici", kPagePali, f.E_vertici->text(), between(0, pilecap::kMaxVerticiCustom),
         custom},
        {"Lunghezza palo [m]", kPagePali, f.Ed_Lpalo->text(), atLeast(0)},
        {"Peso palo [kN]", kPagePali, f.Ed_peso_p_tc->text(), atLeast(0),
         f.RadioButton6->isChecked()},
        {"diametro di verifica del palo [m]", kPagePali, f.Ed_Dpalo_verifica->text(), above(0),
         f.CB_Diam_design->isChecked()},
        {"larghezza di calcolo in X [m]", diffusa, f2.Edit1->text(), above(0), widths},
        {"larghezza di calcolo in Y [m]", diffusa, f2.Edit2->text(), above(0), widths},
    };
}

// The cap thickness of each row to compute.
std::vector<GuardedColumn> pileCapColumns(const TForm1 &f)
{
    return {{"s[m]", QStringLiteral("tabella dei carichi, pagina SU PALI"), f.StringGrid1, 9,
             above(0)}};
}

// The checks and outputs of a row marked for the report.
void rigaInRelazione(TForm1 &f, int g, const std::string &layout, bool custom)
{
    DesignState &s = f.windows.state;
    TForm2 &f2 = *f.windows.Form2;

    for (QWidget *w : std::initializer_list<QWidget *>{f.StringGrid5, f.Ed_Dpalo_verifica,
                                                       f.CB_Diam_design})
        w->setVisible(custom);

    f.drawPileCapPlan(platform::fromBgr(platform::bgr::black));

    const pilecap::MostLoadedPile m = pilecap::tabella_pali(s, custom);

    if (f.CB_Diam_design->isChecked()) {
        f.Ed_Dpalo_verifica->setEnabled(true);
        s.fipalomin = number(f.Ed_Dpalo_verifica);
    } else {
        f.Ed_Dpalo_verifica->setText(fixed(s.fipalomin, 2));
        f.Ed_Dpalo_verifica->setEnabled(false);
    }

    if (f2.CheckBox1->isChecked()) {
        pilecap::momenti_plinto(s.tab_pali, s.pali.n, s.My_suola, s.Mx_suola);
        f2.Label24->setText(fixed(s.My_suola, 0) + QStringLiteral(" kNm"));
        f2.Label25->setText(fixed(s.Mx_suola, 0) + QStringLiteral(" kNm"));
        if (!f2.CheckBox2->isChecked()) {
            f2.Edit1->setEnabled(false);
            f2.Edit2->setEnabled(false);
            pilecap::larghezze_calcolo(s, s.larg_x, s.larg_y);
        } else {
            f2.Edit1->setEnabled(true);
            f2.Edit2->setEnabled(true);
            s.larg_x = number(f2.Edit1);
            s.larg_y = number(f2.Edit2);
        }
        f2.Edit1->setText(fixed(s.larg_x, 2));
        f2.Edit2->setText(fixed(s.larg_y, 2));
        pilecap::armatura_flessione(s, s.My_suola, s.Mx_suola, s.larg_x, s.larg_y, at(s.s_comb, g),
                                    s.Ax, s.Ay);
        f2.Label28->setText(QStringLiteral("Armatura direzione X    ") + fixed(s.Ax, 0) +
                            QStringLiteral(" mm²"));
        f2.Label29->setText(QStringLiteral("Armatura direzione Y    ") + fixed(s.Ay, 0) +
                            QStringLiteral(" mm²"));
    }

    f.fillPileTable();

    const pilecap::NodeFormulas formulas{f.RadioButton4->isChecked(), f.RadioButton5->isChecked()};
    for (int block : pilecap::blocchi_layout(layout, s.pali.n)) {
        // The buttons show the node width as soon as it is known, also when a
        // later check of the block fails.
        pilecap::BlockOutcome outcome;
        const auto showCaptions = [&f, &outcome] {
            const pilecap::NodeCaptions captions = pilecap::didascalie_nodi(outcome);
            if (captions.changed) {
                f.RadioButton4->setText(qtext(captions.formula1));
                f.RadioButton5->setText(qtext(captions.formula2));
                f.Ed_u->setVisible(captions.uVisible);
                f.Label18->setVisible(captions.uVisible);
            }
        };
        try {
            pilecap::verifica_blocco(s, g, block, m, pilecap::diametro_blocco(s, block), formulas,
                                     &outcome);
        } catch (...) {
            showCaptions();
            throw;
        }
        showCaptions();
        f.produciRelazionePali(block, g);
    }
}

// What the steps of one run share: the layout, the rows to compute and the
// piles' length and weight.
struct PileCapRun {
    std::string layout;
    bool custom = false;
    int n0 = 0;                 // the combinations typed in "n° combinazioni"
    int da = 1;                 // the rows to compute, da..a
    int a = 0;
    std::vector<char> calcola;  // by row: of a type the cap is designed for
    double L = 0;               // pile length [m]
    double W = 0;               // weight of one pile [kN]
};

// A row marked "1" in "relaz." while "Stampa relazione" is checked.
bool inRelazione(const TForm1 &f, int g)
{
    return f.CB_relazione->isChecked() && f.StringGrid1->cellRef(1, g) == QLatin1String("1");
}

// What cannot give a pile cap stops the run before anything is computed.
bool runAccepted(TForm1 &f, PileCapRun &run)
{
    const DesignState &s = f.windows.state;
    run.layout = utf8(f.Cb_num_pali->text());
    run.custom = run.layout == "custom";
    if (!pilecap::layout_noto(run.layout)) {
        avviso(QStringLiteral("Disposizione pali sconosciuta: %1.").arg(texts::quoted(run.layout)));
        return false;
    }
    if (run.custom) {
        int piles = 0;
        int vertices = 0;
        if (!platform::tryToInt(utf8(f.E_pali->text()), piles) || piles < 1) {
            avviso(QStringLiteral("Disposizione custom senza pali: indicarli nella tabella "
                                  "dei pali o caricarli da DXF."));
            return false;
        }
        if (!platform::tryToInt(utf8(f.E_vertici->text()), vertices) || vertices < 3) {
            avviso(QStringLiteral("Contorno della suola custom con meno di tre vertici: "
                                  "indicarli nella tabella dei vertici o caricarli da DXF."));
            return false;
        }
    }
    if (const QString refused = outOfRange(pileCapFields(f, run.layout)); !refused.isEmpty()) {
        avviso(refused);
        return false;
    }
    run.n0 = platform::toInt(utf8(f.Ed_num_comb->text()));
    // The rows to compute: all, or the selection kept within the table's
    // combinations (never the title row).
    run.da = 1;
    run.a = run.n0;
    if (!f.CB_selezione->isChecked()) {
        run.da = std::max(s.comb_da, 1);
        run.a = std::min(s.comb_a, run.n0);
    }
    if (run.a < run.da) {
        avviso(run.n0 < 1 ? QStringLiteral("Nessuna combinazione da calcolare: indicare il numero "
                                           "di combinazioni.")
                          : QStringLiteral("Selezionare le righe da calcolare oppure spuntare "
                                           "\"Processa tutto\"."));
        return false;
    }
    if (const QString refused = outOfRange(pileCapColumns(f), run.da, run.a); !refused.isEmpty()) {
        avviso(refused);
        return false;
    }
    return true;
}

// Only the larger layouts and the custom one get the distributed
// reinforcement, whatever the dialog was left at.
void switchDistributedReinforcement(TForm2 &f2, const std::string &layout)
{
    f2.CheckBox1->setChecked(false);
    if (armaturaDiffusa(layout))
        f2.CheckBox1->setChecked(true);
}

void zeroEmptyLoadCells(platform::StringGrid *grid, int n0)
{
    platform::GridUpdate batch(grid);
    for (int r = 1; r <= n0; ++r) {
        for (int c = 2; c <= 15; ++c) {
            if (grid->cellRef(c, r).isEmpty())
                grid->setCell(c, r, QStringLiteral("0"));
        }
    }
}

void showSignConvention(TForm1 &f)
{
    const TForm6 &f6 = *f.windows.Form6;
    if (f6.RadioButton1->isChecked())
        f.StatusBar2->setPanelText(1, QStringLiteral("STRAUS7"));
    if (f6.RadioButton2->isChecked())
        f.StatusBar2->setPanelText(1, QStringLiteral("SAP2000"));
    if (f6.RadioButton3->isChecked())
        f.StatusBar2->setPanelText(1, QStringLiteral("SEGNI EFFETTIVI"));
}

// The column and the materials, and the design strengths and node limits
// that follow from them.
void readColumnAndMaterials(TForm1 &f)
{
    DesignState &s = f.windows.state;
    const TForm4 &f4 = *f.windows.Form4;
    const TForm5 &f5 = *f.windows.Form5;
    s.bx = number(f5.Ed_bx);
    s.by = number(f5.Ed_by);
    s.ex_coll = number(f5.Ed_ex_coll);
    s.ey_coll = number(f5.Ed_ey_coll);
    s.fck = number(f4.Ed_fck);
    s.gammac = number(f4.Ed_gammac);
    s.fyk = number(f4.Ed_fyk);
    s.gammaa = number(f4.Ed_gammaa);
    {
        platform::FloatScope scope;
        s.fcd = platform::checked(0.85 * s.fck / s.gammac);
        s.fyd = platform::checked(s.fyk / s.gammaa);
        s.sRd_nodo_pil = (1 - s.fck / 250) * 0.4 * s.fck;
        s.sRdmax_CCC = platform::checked((1 - s.fck / 250) * 1.0 * s.fcd);
        s.S2Rdmax = platform::checked((1 - s.fck / 250) * 0.85 * s.fcd);
    }
}

// The cover, the node height, the piles and the rotation; the pile length
// is the run's own.
void readCapData(TForm1 &f, PileCapRun &run)
{
    DesignState &s = f.windows.state;
    s.coprif = number(f.windows.Form4->Ed_coprif);
    s.u = number(f.Ed_u);
    s.ric_palo = number(f.Ed_ricopr_suola);
    s.i_pali = number(f.Ed_int_pali);
    s.fi_palo = number(f.Ed_D_palo);
    run.L = number(f.Ed_Lpalo);
    s.alfaplinto = number(f.Ed_alfa) * kGradiRadianti;
}

// The piles and the cap outline of the layout, rotated, then the load table
// read into the combinations.
void buildPlanAndLoads(TForm1 &f, const PileCapRun &run)
{
    DesignState &s = f.windows.state;
    const auto cellsOf = [](const platform::StringGrid *grid) {
        return [grid](int col, int row) { return utf8(grid->cellRef(col, row)); };
    };
    const pilecap::CustomGrids grids{utf8(f.E_pali->text()), cellsOf(f.StringGrid3),
                                     utf8(f.E_vertici->text()), cellsOf(f.StringGrid2)};
    s.plan = DesignState::PlanKind::None; // half a plan must not be exported
    pilecap::disposizione_pali(s, run.layout, s.i_pali, grids);
    pilecap::contorno_suola_pali(s, run.layout, s.i_pali, s.fi_palo, s.ric_palo, grids);
    {
        double A = 0, Sx = 0, Sy = 0, Ix = 0, Iy = 0, Ixy = 0;
        proprieta_poligono(s.suola.x, s.suola.y, A, Sx, Sy, Ix, Iy, Ixy);
        // An outline drawn anticlockwise has a negative signed area; the cap
        // weighs the same either way.
        s.A_suola = std::abs(A);
    }
    pilecap::ruota_suola(s, s.suola.x, s.suola.y, 0.0, 0.0, s.alfaplinto);
    pilecap::ruota_pali(s, s.pali.x, s.pali.y, 0.0, 0.0, s.alfaplinto);
    s.plan = run.custom ? DesignState::PlanKind::PileCapCustom
                        : DesignState::PlanKind::PileCapFixed;
    f.leggi_soll_pali();
}

// Piles that all stand on one point carry no moment: the run stops before
// any reaction is written.
bool pileGroupAccepted(TForm1 &f)
{
    const DesignState &s = f.windows.state;
    try {
        pilecap::controlla_gruppo_pali(s.pali.x, s.pali.y, s.pali.n);
    } catch (const platform::Error &e) {
        avviso(QString::fromUtf8(e.what()));
        return false;
    }
    return true;
}

// Rows the pile cap cannot be designed for: a type other than SLU and SLV
// is skipped (said once); a reported row whose cap is no thicker than its
// cover stops the run before any row is computed, since its strut and
// node checks would have no depth. The reactions alone do not need it.
bool rowsToCompute(TForm1 &f, PileCapRun &run)
{
    DesignState &s = f.windows.state;
    run.calcola.assign(std::size_t(std::max(run.a, 0)) + 1, 0);
    QStringList saltate;
    for (int g = run.da; g <= run.a; ++g) {
        if (!tipoGestito(at(s.tipo_comb, g)))
            saltate << QString::number(g);
        else
            run.calcola[std::size_t(g)] = 1;
    }
    if (!saltate.isEmpty()) {
        avviso(QStringLiteral("Righe non calcolate, tipo di combinazione diverso da SLU e SLV: ") +
               rowList(saltate) + QStringLiteral("."));
        if (int(saltate.size()) == run.a - run.da + 1)
            return false;
    }
    for (int g = run.da; g <= run.a; ++g) {
        if (!run.calcola[std::size_t(g)] || !inRelazione(f, g))
            continue;
        try {
            pilecap::controlla_spessore(s, g);
        } catch (const platform::Error &e) {
            avviso(QString::fromUtf8(e.what()));
            return false;
        }
    }
    return true;
}

// Weight of one pile: typed, or computed from its diameter and length.
double pileWeight(TForm1 &f, const PileCapRun &run)
{
    const DesignState &s = f.windows.state;
    double W = 0;
    if (f.RadioButton6->isChecked()) {
        f.Ed_peso_p_tc->setEnabled(true);
        W = number(f.Ed_peso_p_tc);
    }
    if (f.RadioButton7->isChecked()) {
        f.Ed_peso_p_tc->setEnabled(false);
        if (!run.custom) {
            W = s.fi_palo * s.fi_palo * kPi * 0.25 * run.L * kPesoCls;
            for (QWidget *w : std::initializer_list<QWidget *>{f.StringGrid5, f.Ed_Dpalo_verifica,
                                                               f.CB_Diam_design})
                w->hide();
            for (QWidget *w :
                 std::initializer_list<QWidget *>{f.Ed_ricopr_suola, f.Ed_int_pali, f.Ed_D_palo})
                setFieldVisible(w, true);
        } else {
            // The diameter whose section is the mean of the piles' sections,
            // so that n piles weigh what the drawn piles weigh together.
            double sum = 0;
            for (int i = 1; i <= s.pali.n; ++i)
                sum += at(s.pali.diam, i) * at(s.pali.diam, i);
            const double D = s.pali.n > 0 ? std::sqrt(sum / s.pali.n) : 0.0;
            W = D * D * kPi * 0.25 * run.L * kPesoCls;
            for (QWidget *w :
                 std::initializer_list<QWidget *>{f.Ed_ricopr_suola, f.Ed_int_pali, f.Ed_D_palo})
                setFieldVisible(w, false);
        }
        f.Ed_peso_p_tc->setText(fixed(W, 2));
    }
    return W;
}

// One result column per pile, "P1", "P2", ...
void addPileColumns(TForm1 &f)
{
    const DesignState &s = f.windows.state;
    std::vector<platform::GridColumn> piles(std::size_t(std::max(s.pali.n, 0)));
    for (std::size_t i = 0; i < piles.size(); ++i)
        piles[i].title = QStringLiteral("P%1").arg(i + 1);
    f.StringGrid1->replaceColumnsFrom(std::min<int>(15, int(f.StringGrid1->columns().size())),
                                      piles);
}

// The extreme reactions start from zero; "Processa tutto" covers every
// combination and shows its progress.
void prepareRange(TForm1 &f)
{
    DesignState &s = f.windows.state;
    f.ProgressBar1->show();
    s.reaz_max.assign(std::size_t(std::max(s.n_comb, 0)) + 1, 0.0);
    s.reaz_min.assign(std::size_t(std::max(s.n_comb, 0)) + 1, 0.0);
    if (f.CB_selezione->isChecked()) {
        s.comb_da = 1;
        s.comb_a = s.n_comb;
    } else {
        f.ProgressBar1->hide();
    }
}

// The loads at the base of the cap of row g and its pile reactions, into
// the load table; the row's largest and smallest reaction are kept.
void rowReactions(TForm1 &f, int g, double W, bool taglio)
{
    DesignState &s = f.windows.state;
    const double sp = s.s_comb[std::size_t(g)];
    const std::string &tipo = s.tipo_comb[std::size_t(g)];
    s.N_suola = s.A_suola * sp * kPesoCls;
    if (tipo == "SLU")
        s.N_suola_fatt = 1.3 * s.A_suola * sp * kPesoCls;
    else
        s.N_suola_fatt = s.A_suola * sp * kPesoCls;
    const double fattore = tipo == "SLU" ? 1.5 : 1.0;

    const soll_est &c = s.soll[std::size_t(g)];
    const int n = s.pali.n;
    s.Ntot = n * W * fattore + (c.Fz + c.N1 + c.N2 + s.N_suola_fatt);
    s.Mxtot = c.Mx + s.ey_coll * c.Fz + c.N1 * s.e1y[std::size_t(g)] +
              c.N2 * s.e2y[std::size_t(g)];
    s.Mytot = c.My + s.ex_coll * c.Fz + c.N1 * s.e1x[std::size_t(g)] +
              c.N2 * s.e2x[std::size_t(g)];
    if (taglio) {
        // The horizontal forces act at the top of the cap.
        s.Mxtot = c.Fy * sp + s.Mxtot;
        s.Mytot = c.Fx * sp + s.Mytot;
    }

    pilecap::reazioni_pali(s, s.pali.x, s.pali.y, s.Mxtot, s.Mytot, s.Ntot, n);

    double massima = 0;
    double minima = 0;
    for (int i = 1; i <= n; ++i) {
        const double r = at(s.reaz_pali, i);
        f.StringGrid1->setCell(15 + i, g, fixed(r, 0));
        massima = std::max(massima, r);
        minima = std::min(minima, r);
    }
    s.reaz_max[std::size_t(g)] = massima;
    s.reaz_min[std::size_t(g)] = minima;
}

// Row by row over the range: the reactions, the report of a reported row,
// and the plan drawn where it will be seen.
void computeRows(TForm1 &f, const PileCapRun &run)
{
    DesignState &s = f.windows.state;
    const bool taglio = f.CB_contrib_Taglio->isChecked();
    const QColor blu = platform::fromBgr(platform::bgr::blue);
    int ultima = run.a;
    while (!run.calcola[std::size_t(ultima)])
        --ultima;
    // The column is the same for every row.
    contorno_pilastro1(s);
    ChartRefresh refresh{f.Chart1};
    platform::GridUpdate batch(f.StringGrid1);
    platform::ProgressSteps progress(f.ProgressBar1);
    for (int g = run.da; g <= run.a; ++g) {
        if (!run.calcola[std::size_t(g)])
            continue;
        // The plan is seen only as the last row leaves it, and by the
        // report of a reported row: the rows in between are not drawn.
        const bool relazione = inRelazione(f, g);
        const bool disegna = relazione || g == ultima;
        if (disegna) {
            f.Chart1->removeAllSeries();
            f.drawColumnOutline();
        }

        s.comb_corrente = g;
        rowReactions(f, g, run.W, taglio);

        progress.step(g, s.n_comb);

        if (relazione)
            rigaInRelazione(f, g, run.layout, run.custom);

        if (disegna)
            f.drawPileCapPlan(blu);
    }
}

// The largest and the smallest reaction of the rows computed, with the
// combinations they come from; returns the row of the largest.
int showExtremes(TForm1 &f, const PileCapRun &run)
{
    DesignState &s = f.windows.state;
    s.reaz_max_tot = *std::max_element(s.reaz_max.begin(), s.reaz_max.end());
    int imax = run.da;
    for (int g = run.da; g <= run.a; ++g) {
        if (run.calcola[std::size_t(g)] && s.reaz_max[std::size_t(g)] == s.reaz_max_tot)
            imax = g;
    }
    f.Ed_maxP->setText(fixed(s.reaz_max_tot, 0));
    f.Lbl_combomax->setText(QStringLiteral("COMPRESSIONE MAX    ") +
                            qtext(at(s.nome_comb, imax)));
    if (f.CB_select->isChecked())
        f.StringGrid1->setCell(1, imax, QStringLiteral("1"));

    s.reaz_min_tot = *std::min_element(s.reaz_min.begin(), s.reaz_min.end());
    int imin = run.da;
    for (int g = run.da; g <= run.a; ++g) {
        if (run.calcola[std::size_t(g)] && s.reaz_min[std::size_t(g)] == s.reaz_min_tot)
            imin = g;
    }
    f.Ed_minP->setText(fixed(s.reaz_min_tot, 0));
    f.Lbl_combomin->setText(QStringLiteral("TRAZIONE MAX               ") +
                            qtext(at(s.nome_comb, imin)));
    if (f.Ed_minP->text() == QLatin1String("0"))
        f.Lbl_combomin->setText(QStringLiteral("PALI TUTTI IN COMPRESSIONE"));
    if (f.CB_select_traz->isChecked())
        f.StringGrid1->setCell(1, imin, QStringLiteral("1"));
    return imax;
}

// The punching dialog gets the largest reaction and the thickness of the
// row it comes from.
void prefillPunching(TForm1 &f, const PileCapRun &run, int imax)
{
    const DesignState &s = f.windows.state;
    TForm3 &f3 = *f.windows.Form3;
    f3.Ed_Ved->setText(f.Ed_maxP->text());
    f3.VEd_p = number(f3.Ed_Ved);
    f3.Ed_dpalo_punz->setText(
        qtext(platform::formatGeneral(run.custom ? s.fipalomin : s.fi_palo)));
    f3.Ed_hsuola_punz->setText(qtext(platform::formatGeneral(at(s.s_comb, imax))));
    f3.Ed_cf_punz->setText(qtext(platform::formatGeneral(s.coprif)));
    f3.Ed_fcd_p->setText(fixed(s.fcd, 2));
    f3.Ed_fck_p->setText(fixed(s.fck, 2));
    f3.Ed_gammac_p->setText(fixed(s.gammac, 1));
}

} // namespace

void TForm1::Button1Click(QObject *)
{
    const ReportFailures reportFailures(*this);
    DesignState &s = windows.state;

    platform::setFormatSettings('.', ',');

    PileCapRun run;
    if (!runAccepted(*this, run))
        return;
    switchDistributedReinforcement(*windows.Form2, run.layout);
    zeroEmptyLoadCells(StringGrid1, run.n0);
    showSignConvention(*this);

    readColumnAndMaterials(*this);
    readCapData(*this, run);
    buildPlanAndLoads(*this, run);
    if (!pileGroupAccepted(*this) || !rowsToCompute(*this, run))
        return;
    run.W = pileWeight(*this, run);

    addPileColumns(*this);
    prepareRange(*this);
    computeRows(*this, run);

    Label19->setText(qtext(s.risultato));
    ProgressBar1->hide();
    const int imax = showExtremes(*this, run);
    prefillPunching(*this, run, imax);
}
