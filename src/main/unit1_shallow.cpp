// Shallow-footing run "Calcola": preparation, inputs, the further columns'
// tables and, for each row of the range, weights, resultants, the compressed
// zone, eccentricities, effective area, water table, bearing resistance and
// settlements. Reinforcement, shear and punching, the report and the search
// for the governing combination are pieces of their own, called in order.
#include "design/design_state.h"
#include "design/geometry.h"
#include "design/counts.h"
#include "main/unit1.h"
#include "main/unit1_shallow_screen.h"
#include "main/unit1_ranges.h"
#include "main/unit_texts.h"
#include "main/unit13.h"
#include "main/unit4.h"
#include "main/unit5.h"
#include "main/unit6.h"
#include "main/unit7.h"
#include "main/unit9.h"
#include "platform/core/fperror.h"
#include "platform/core/numbers.h"
#include "platform/progress.h"
#include "shallow/bearing_factors.h"
#include "shallow/cedimenti.h"
#include "shallow/portanza_ec7.h"
#include "shallow/portanza_hansen.h"
#include "shallow/verifica.h"

#include <algorithm>
#include <cmath>

namespace {

using texts::number;
using texts::integer;
using texts::fixed;

using platform::checked;

constexpr double gammaW = 9.8;  // water [kN/m³]
constexpr double gammaCA = 25.; // reinforced concrete [kN/m³]

// Columns of StringGrid6 the run cleans before reading and writes after.
constexpr int firstLoadCol = 3, lastLoadCol = 7;
constexpr int firstSlabCol = 9, lastSlabCol = 17;
constexpr int firstResultCol = 18, lastCleanedCol = 24, lastResultCol = 27;

// The number cells of a row: the loads and the slab, around the type column.
bool isNumberCol(int c)
{
    return c >= firstLoadCol && c <= lastSlabCol && c != lastLoadCol + 1;
}

// True when the text is not empty and holds only digits, the decimal
// separator in force and signs: a quick test of characters, not of form.
bool e_numero(const QString &text)
{
    if (text.isEmpty())
        return false;
    const QChar sep = QChar::fromLatin1(platform::formatSettings().decimalSeparator);
    return std::all_of(text.begin(), text.end(), [sep](QChar c) {
        return (c >= u'0' && c <= u'9') || c == sep || c == u'-' || c == u'+';
    });
}

// A load-table cell the readers can take: a number in the form e_numero allows.
bool cellIsNumber(const QString &text)
{
    double value = 0;
    return e_numero(text) && platform::tryToDouble(text.toStdString(), value);
}

bool handledType(const std::string &tipo)
{
    return tipo == "SLU" || tipo == "SLV" || tipo == "SLE_qp";
}

QString rowName(const DesignState &s, int q)
{
    const QString name = std::size_t(q) < s.nome_comb.size()
                             ? QString::fromStdString(s.nome_comb[q])
                             : QString();
    return name.isEmpty() ? QString::number(q) : QStringLiteral("%1 (%2)").arg(q).arg(name);
}

void addOutline(platform::LineSeries *series, const pilastro_dati &p)
{
    for (int k = 1; k <= 5 && std::size_t(k) < p.x.size(); ++k)
        series->addXY(p.x[k], p.y[k]);
}

// A further column that is checked: its position and loads.
struct FurtherColumn {
    double ex = 0, ey = 0;
    soll_est2 loads;
};

// What the rows of one run share: inputs read once and what the run
// gathers for its closing messages.
struct RunContext {
    double hr = 0;      // fill above the slab [m]
    double gammaR = 0;  // its unit weight [kN/m³]
    bool column[5] = {}; // further columns 2, 3, 4 checked
    std::vector<double> ex, ey;
    QStringList noCompressedZone; // rows whose pressures have no solution
};

// The actions of further column k in row q.
soll_est2 columnLoads(const DesignState &s, int k, int q)
{
    const auto pick = [q](const auto &list) {
        soll_est2 v;
        if (std::size_t(q) < list.size()) {
            const auto &e = list[q];
            v = soll_est2{e.Mx, e.My, e.Fx, e.Fy, e.Fz};
        }
        return v;
    };
    return k == 2 ? pick(s.soll2) : k == 3 ? pick(s.soll3) : pick(s.soll4);
}

std::vector<FurtherColumn> activeColumns(const DesignState &s, const RunContext &run, int q)
{
    std::vector<FurtherColumn> cols;
    if (run.column[2])
        cols.push_back({s.ex_coll2, s.ey_coll2, columnLoads(s, 2, q)});
    if (run.column[3])
        cols.push_back({s.ex_coll3, s.ey_coll3, columnLoads(s, 3, q)});
    if (run.column[4])
        cols.push_back({s.ex_coll4, s.ey_coll4, columnLoads(s, 4, q)});
    return cols;
}

} // namespace

// --- preparation ---

namespace {

// The first cell of the rows to be read whose text is no number: an empty
// cell stands for 0, but a typed text such as "1,5" or "2e3" would otherwise
// be computed as 0 without a word.
bool findBadLoadCell(const platform::StringGrid &grid, int rows, int &badCol, int &badRow)
{
    const int last = std::min(rows, grid.rowCount() - 1);
    for (int r = 1; r <= last; ++r) {
        for (int c = firstLoadCol; c <= lastSlabCol; ++c) {
            if (!isNumberCol(c))
                continue;
            const QString text = grid.cell(c, r);
            if (!text.trimmed().isEmpty() && !cellIsNumber(text)) {
                badCol = c;
                badRow = r;
                return true;
            }
        }
    }
    return false;
}

void cleanLoadCells(platform::StringGrid &grid)
{
    for (int c = firstLoadCol; c <= lastSlabCol; ++c) {
        if (!isNumberCol(c))
            continue;
        for (int r = 1; r < grid.rowCount(); ++r)
            if (!e_numero(grid.cell(c, r)))
                grid.setCell(c, r, QStringLiteral("0"));
    }
}

// Sizes a further column's table to the main table and fills its empty
// cells, marking such rows with the name "xxx" and the main row's type.
void prepareColumnTable(platform::StringGrid &table, const DesignState &s)
{
    table.setRowCount(s.n_comb + 1);
    for (int r = 1; r <= s.n_comb; ++r)
        table.setCell(0, r, QString::number(r));
    for (int c = 2; c <= 7; ++c) {
        for (int r = 1; r <= s.n_comb; ++r) {
            if (!table.cell(c, r).isEmpty())
                continue;
            table.setCell(1, r, QStringLiteral("xxx"));
            table.setCell(c, r, QStringLiteral("0"));
            table.setCell(7, r, QString::fromStdString(s.tipo_comb[r]));
        }
    }
}

shallow::BearingOptions bearingOptions(const TForm1 &f)
{
    shallow::BearingOptions o;
    o.CB_drenata = f.CB_drenata->text().toStdString();
    o.CB_cat_terr = f.CB_cat_terr->text().toStdString();
    o.Ed_agmax = f.Ed_agmax->text().toStdString();
    o.Ed_ag = f.Ed_ag->text().toStdString();
    o.CB_hansen_shapef = f.CB_hansen_shapef->isChecked();
    o.Ed_alfauno = f.Ed_alfauno->text().toStdString();
    o.Ed_alfadue = f.Ed_alfadue->text().toStdString();
    o.CB_d_unitari = f.CB_d_unitari->isChecked();
    return o;
}

// Whether the chosen method gives row q a bearing resistance of its own: the
// drained formulas know only "SLU" and "SLV" and would otherwise hand on the
// last combination's value.
bool bearingComputed(const DesignState &s, const std::string &drenata, int q)
{
    if (s.autore != "EC7" && s.autore != "HANSEN")
        return false;
    if (drenata == "non drenata")
        return true;
    return drenata == "drenata" && (s.tipo_comb[q] == "SLU" || s.tipo_comb[q] == "SLV");
}

shallow::SettlementInput settlementInput(const TForm1 &f)
{
    shallow::SettlementInput in;
    in.n_livelli = f.ED_n_livelli->text().toStdString();
    for (int r = 1; r < f.StringGrid7->rowCount(); ++r)
        in.strati.push_back({f.StringGrid7->cell(1, r).toStdString(),
                             f.StringGrid7->cell(2, r).toStdString(),
                             f.StringGrid7->cell(3, r).toStdString()});
    in.pilastro2 = f.windows.Form7->CB_pilastro2->isChecked();
    in.pilastro3 = f.windows.Form7->CB_pilastro3->isChecked();
    in.pilastro4 = f.windows.Form7->CB_pilastro4->isChecked();
    return in;
}

// Holds the plan chart's painting while the rows draw into it: the progress
// bar's immediate repaint would otherwise repaint the whole chart, bubbles of
// every row included, at every step.
class ChartBatch {
public:
    explicit ChartBatch(QWidget *chart) : m_chart(chart) { m_chart->setUpdatesEnabled(false); }
    ~ChartBatch() { m_chart->setUpdatesEnabled(true); }
    ChartBatch(const ChartBatch &) = delete;
    ChartBatch &operator=(const ChartBatch &) = delete;

private:
    QWidget *m_chart;
};

} // namespace

// --- the values a footing can have ---

namespace {

const QString kPage = QStringLiteral("pagina SUPERFICIALE");
const QString kLoads = QStringLiteral("tabella dei carichi, pagina SUPERFICIALE");
const QString kLayers = QStringLiteral("tabella degli strati, pagina SUPERFICIALE");

// Every field the run reads that has a physical range. Loads, eccentricities
// and the slope angles β and α keep their signs and are not here.
std::vector<GuardedField> shallowFields(const TForm1 &f)
{
    const TForm4 &m = *f.windows.Form4;
    const TForm5 &p = *f.windows.Form5;
    const TForm7 &c = *f.windows.Form7;
    const TForm9 &computo = *f.windows.Form9;
    const TForm13 &asse = *f.windows.Form13;
    const QString materiali = QStringLiteral("finestra Materiali");
    const QString pilastro = QStringLiteral("finestra Pilastro");
    const QString aggiunti = QStringLiteral("finestra AGGIUNGI PILASTRI");
    const bool col2 = c.CB_pilastro2->isChecked(), col3 = c.CB_pilastro3->isChecked(),
               col4 = c.CB_pilastro4->isChecked();
    const bool custom = f.MenuItem32->checkMark();
    const bool settlements = f.CB_cedimenti->isChecked();
    return {
        {"n°. combinazioni", kPage, f.Ed_n_comb_superf->text(), between(0, kMaxCount)},
        {"γsat [kN/m³]", kPage, f.Ed_gamma_sat->text(), above(0)},
        {"γt [kN/m³]", kPage, f.Ed_gamma_terr->text(), above(0)},
        {"φ [°]", kPage, f.Ed_fi->text(), fromBelow(0, 90)},
        {"coesione [kPa]", kPage, f.Ed_coesione->text(), atLeast(0)},
        {"D [m]", kPage, f.Ed_D->text(), atLeast(0)},
        {"h magrone [m]", kPage, f.Ed_hmagro->text(), atLeast(0)},
        {"h riporto [m]", kPage, f.Ed_h_riporto->text(), atLeast(0)},
        {"γ riporto [kN/m³]", kPage, f.Ed_gamma_riporto->text(), atLeast(0)},
        {"falda [m]", kPage, f.Ed_h_falda->text(), atLeast(0)},
        {"agmax/g", kPage, f.Ed_agmax->text(), atLeast(0)},
        {"ag(g)", kPage, f.Ed_ag->text(), atLeast(0)},
        {"Diametro barre", kPage, f.CB_barre->text(), above(0)},
        {"barre aggiuntive in X", kPage, f.CB_nx->text(), atLeast(0)},
        {"barre aggiuntive in Y", kPage, f.CB_ny->text(), atLeast(0)},
        {"n° livelli", kPage, f.ED_n_livelli->text(), between(0, kMaxCount), settlements},
        {"bx [m]", pilastro, p.Ed_bx->text(), atLeast(0)},
        {"by [m]", pilastro, p.Ed_by->text(), atLeast(0)},
        {"bx [m] del pilastro 2", aggiunti, c.Ed_bx2->text(), atLeast(0), col2},
        {"by [m] del pilastro 2", aggiunti, c.Ed_by2->text(), atLeast(0), col2},
        {"bx [m] del pilastro 3", aggiunti, c.Ed_bx3->text(), atLeast(0), col3},
        {"by [m] del pilastro 3", aggiunti, c.Ed_by3->text(), atLeast(0), col3},
        {"bx [m] del pilastro 4", aggiunti, c.Ed_bx4->text(), atLeast(0), col4},
        {"by [m] del pilastro 4", aggiunti, c.Ed_by4->text(), atLeast(0), col4},
        {"fck", materiali, m.Ed_fck->text(), openBetween(0, 250)},
        {"γc", materiali, m.Ed_gammac->text(), above(0)},
        {"fyk", materiali, m.Ed_fyk->text(), above(0)},
        {"γa", materiali, m.Ed_gammaa->text(), above(0)},
        {"Copriferro [cm]", materiali, m.Ed_coprif->text(), atLeast(0)},
        {"diametro barre superiori X", QStringLiteral("finestra Computo"),
         computo.CB_diam_barr_sup_X->text(), above(0)},
        {"diametro barre superiori Y", QStringLiteral("finestra Computo"),
         computo.CB_diam_barr_sup_Y->text(), above(0)},
        {"Lx [m]", QStringLiteral("finestra Asse custom"), asse.Ed_lx_cstm->text(), atLeast(0), custom},
        {"Ly [m]", QStringLiteral("finestra Asse custom"), asse.Ed_ly_cstm->text(), atLeast(0), custom},
    };
}

// The sizes in the load table and, with settlements, the soil layers.
std::vector<GuardedColumn> shallowColumns(const TForm1 &f)
{
    std::vector<GuardedColumn> columns = {
        {"Lx[m]", kLoads, f.StringGrid6, 9, above(0)},
        {"Ly[m]", kLoads, f.StringGrid6, 10, above(0)},
        {"s[m]", kLoads, f.StringGrid6, 11, above(0)},
    };
    return columns;
}

std::vector<GuardedColumn> layerColumns(const TForm1 &f)
{
    return {
        {"s[m]", kLayers, f.StringGrid7, 1, atLeast(0), false},
        {"Es[MPa]", kLayers, f.StringGrid7, 3, above(0), false},
    };
}

// The message for the first value no footing can have, before the run
// touches anything; empty when the run may go on.
QString refusedInput(const TForm1 &f)
{
    const QString field = outOfRange(shallowFields(f));
    if (!field.isEmpty())
        return field;
    const DesignState &s = f.windows.state;
    int n = 0;
    if (!platform::tryToInt(f.Ed_n_comb_superf->text().toStdString(), n))
        return {};
    const int da = f.CB_processa->isChecked() ? 1 : std::max(s.comb_da, 1);
    const int a = f.CB_processa->isChecked() ? n : std::min(s.comb_a, n);
    const QString size = outOfRange(shallowColumns(f), da, a);
    if (!size.isEmpty() || !f.CB_cedimenti->isChecked())
        return size;
    int layers = 0;
    if (!platform::tryToInt(f.ED_n_livelli->text().toStdString(), layers))
        return {};
    return outOfRange(layerColumns(f), 1, layers);
}

} // namespace

// --- the row: weights, resultant, pressures, bearing, settlements ---

namespace {

// Draws the compressed zone of row q under the slab and its vertex
// pressures; false when no compressed zone balances the actions.
bool drawCompressedZone(TForm1 &f, shallow::VerificaState &v, int q)
{
    DesignState &s = f.windows.state;
    shallow::prepara_sezione_suola(v, s, false);
    shallow::caratteristiche_sezione(v.n_poligoni, v.poligoni_sezione, v.armo, v.armp,
                                     v.prop_sezione, false);
    const double xG = v.prop_sezione.xG;
    const double yG = v.prop_sezione.yG;
    shallow::deform d;
    const shallow::SectionSolve solve =
        shallow::sezione_parzializzata(v, shallow::soll_esterne{s.Ntot, s.Mxtot, s.Mytot}, d, xG, yG);
    if (!solve.solved() || d.parte_compressa.size() < 2 || d.parte_compressa[1].n < 1) {
        f.Chart2->showHint = true;
        f.Chart2->hint = QStringLiteral("Combinazione %1: nessuna zona compressa equilibra i carichi")
                             .arg(rowName(s, q));
        return false;
    }
    const shallow::poligono_sezione &zone = d.parte_compressa[1];
    std::vector<double> x(zone.n + 2, 0.0), y(zone.n + 2, 0.0);
    for (int i = 1; i <= zone.n; ++i) {
        x[i] = zone.x[i];
        y[i] = zone.y[i];
        f.Chart2LineSeries10->addXY(x[i], y[i]);
    }
    x[zone.n + 1] = x[1];
    y[zone.n + 1] = y[1];
    f.Chart2LineSeries10->addXY(x[1], y[1]);

    double A = 0, Sx = 0, Sy = 0, Ix = 0, Iy = 0, Ixy = 0;
    proprieta_poligono(x, y, A, Sx, Sy, Ix, Iy, Ixy);
    platform::FloatScope scope;
    const double xc = checked(Sy / A);
    const double yc = checked(Sx / A);
    f.Chart2BubbleSeries1->addBubble(xc, yc, 0.03);
    f.Chart2->showHint = true;
    f.Chart2->hint = "Area zona compressa = " + fixed(A, 2) + "m²" + "\r\n" + "Baricentro Xg =" +
                     fixed(xc, 2) + " ; Yg =" + fixed(yc, 2);

    const double w = v.poligoni_sezione[1].coeff;
    if (f.CheckBox_tensioni->isChecked()) {
        for (int i = 1; i <= zone.n; ++i) {
            const double sigma = (d.a + d.b * (y[i] - yG) + d.c * (x[i] - xG)) * w;
            f.Chart2LineSeries11->addXY(x[i], y[i], fixed(sigma, 2));
        }
    } else {
        f.Chart2LineSeries11->clear();
    }
    return true;
}

// The combination of row q as the row's steps read it.
struct RowInput {
    int q;
    soll_est F;
    double Lx, Ly, sp; // slab sizes and thickness [m]
    const std::string &tipo;
};

// Row q becomes the current one: its axes in the plan, with a warning
// first for a column in tension.
void beginRow(TForm1 &f, const RowInput &row)
{
    DesignState &s = f.windows.state;
    const double Lx = row.Lx, Ly = row.Ly;
    f.Chart2LineSeries3->clear();
    f.Chart2LineSeries4->clear();
    f.Chart2LineSeries5->clear();
    f.Chart2LineSeries6->clear();
    s.comb_corrente = row.q;

    if (row.F.Fz < 0)
        platform::ui().showMessage(QStringLiteral("Attenzione  Fz<0 (+ COMPRESSIONE - TRAZIONE)"));

    f.Chart2LineSeries3->addXY(-Lx / 2 - 0.1, 0);
    f.Chart2LineSeries3->addXY(Lx / 2 + 0.1, 0);
    f.Chart2LineSeries5->addXY(Lx / 2 + 0.2, 0, QStringLiteral("X"));
    f.Chart2LineSeries4->addXY(0, -Ly / 2 - 0.1);
    f.Chart2LineSeries4->addXY(0, Ly / 2 + 0.1);
    f.Chart2LineSeries6->addXY(0, Ly / 2 + 0.1, QStringLiteral("Y"));
}

void drawSlabOutline(TForm1 &f, const RunContext &run, const RowInput &row)
{
    DesignState &s = f.windows.state;
    contorno_suola_rett(s, row.Lx, row.Ly);
    s.plan = DesignState::PlanKind::Shallow;
    s.plan_pilastro2 = run.column[2];
    f.Chart2LineSeries2->clear();
    for (int k = 1; k <= 5; ++k)
        f.Chart2LineSeries2->addXY(s.suola.x[k], s.suola.y[k]);
}

// Slab and soil weights, shown in the captions of their check boxes.
void weighSlabAndSoil(TForm1 &f, const RunContext &run, const RowInput &row, ShallowScreen &screen)
{
    DesignState &s = f.windows.state;
    const double Lx = row.Lx, Ly = row.Ly, sp = row.sp;
    const std::string &tipo = row.tipo;
    s.N_suola = Lx * Ly * sp * gammaCA;
    if (f.CB_peso_suola->isChecked()) {
        if (tipo == "SLU")
            s.N_suola_fatt = 1.3 * s.N_suola;
        else if (tipo == "SLV" || tipo == "SLE_qp")
            s.N_suola_fatt = s.N_suola;
        screen.slabWeight = s.N_suola;
    } else {
        s.N_suola_fatt = 0;
        screen.slabWeight.reset();
    }
    if (f.CB_peso_terr->isChecked()) {
        const double An = Lx * Ly - s.bx * s.by;
        s.N_terreno = An * run.gammaR * run.hr;
        if (sp < s.D)
            s.N_terreno += (s.D - sp) * An * s.gamma_t;
        screen.soilWeight = s.N_terreno;
    } else {
        s.N_terreno = 0;
        screen.soilWeight.reset();
    }
    screen.weightsPending = true;
    if (!f.shallowScreen)
        screen.show(f);
    if (tipo == "SLU")
        s.N_terreno *= 1.5;
}

// Resultant at the base: the main column's axial force with its sign in
// the moments, the further columns' with its size. Returns the further
// columns' axial forces, which the vertical load adds too.
double resultantAtBase(TForm1 &f, const RunContext &run, const RowInput &row)
{
    DesignState &s = f.windows.state;
    const int q = row.q;
    const soll_est &F = row.F;
    const std::vector<FurtherColumn> cols = activeColumns(s, run, q);
    double sumFz = 0, sumFx = 0, sumFy = 0, mx = 0, my = 0;
    for (const FurtherColumn &c : cols) {
        sumFz += c.loads.Fz;
        sumFx += c.loads.Fx;
        sumFy += c.loads.Fy;
        mx += c.loads.Mx + std::abs(c.loads.Fz) * c.ey;
        my += c.loads.My + std::abs(c.loads.Fz) * c.ex;
    }
    s.Ntot = F.Fz + sumFz + F.N1 + F.N2 + s.N_suola_fatt + s.N_terreno;
    s.Mxtot = F.Mx + F.Fz * s.ey_coll + F.N1 * s.e1y[q] + F.N2 * s.e2y[q] + mx;
    s.Mytot = F.My + F.Fz * s.ex_coll + F.N1 * s.e1x[q] + F.N2 * s.e2x[q] + my;
    if (f.CB_taglio->isChecked()) {
        s.Mxtot += (F.Fy + sumFy) * row.sp;
        s.Mytot += (F.Fx + sumFx) * row.sp;
    }
    return sumFz;
}

// The no-tension soil pressure under the slab, when asked for.
void showCompressedZone(TForm1 &f, RunContext &run, int q)
{
    f.Chart2LineSeries10->clear();
    f.Chart2LineSeries11->clear();
    if (f.CB_press_sle->isChecked() && !drawCompressedZone(f, f.windows.verifica, q))
        run.noCompressedZone << rowName(f.windows.state, q);
}

void writeEccentricities(TForm1 &f, RunContext &run, int q)
{
    DesignState &s = f.windows.state;
    {
        platform::FloatScope scope;
        run.ex[q] = checked(s.Mytot / s.Ntot);
        run.ey[q] = checked(s.Mxtot / s.Ntot);
    }
    s.ecx = run.ex[q];
    s.ecy = run.ey[q];
    f.StringGrid6->setCell(18, q, fixed(run.ex[q], 2));
    f.StringGrid6->setCell(19, q, fixed(run.ey[q], 2));
}

// The effective sizes and area; false when they leave no footing to
// compute (the reason has been shown).
bool setEffectiveSize(TForm1 &f, const RunContext &run, const RowInput &row)
{
    DesignState &s = f.windows.state;
    const int q = row.q;
    if (f.CB_riduz_suola->isChecked()) {
        s.Lx_eff[q] = row.Lx - 2 * std::abs(run.ex[q]);
        s.Ly_eff[q] = row.Ly - 2 * std::abs(run.ey[q]);
    } else {
        s.Lx_eff[q] = row.Lx;
        s.Ly_eff[q] = row.Ly;
    }
    s.A_eff[q] = s.Lx_eff[q] * s.Ly_eff[q];
    if (s.Lx_eff[q] < 0 || s.Ly_eff[q] < 0) {
        platform::ui().showMessage(QStringLiteral("Aumentare la dimensione del plinto"));
        return false;
    }
    if (s.A_eff[q] == 0) {
        platform::ui().showMessage(
            QStringLiteral("Combinazione %1: l'area efficace della suola è nulla "
                           "(eccentricità pari a metà della dimensione). Calcolo interrotto.")
                .arg(rowName(s, q)));
        return false;
    }
    return true;
}

// The cantilevers beyond the main column's faces.
void setCantilevers(DesignState &s, const RowInput &row)
{
    const int q = row.q;
    const double Lx = row.Lx, Ly = row.Ly;
    s.mensola_xp[q] = Lx / 2 + s.ex_coll - s.bx / 2;
    s.mensola_xn[q] = Lx / 2 - s.ex_coll - s.bx / 2;
    s.mensola_yp[q] = Ly / 2 + s.ey_coll - s.by / 2;
    s.mensola_yn[q] = Ly / 2 - s.ey_coll - s.by / 2;
}

// Water table below, at or above the depth of the base: the overburden,
// the soil's weight for the bearing formulas and the equivalent pressure.
void equivalentPressure(TForm1 &f, const RowInput &row)
{
    DesignState &s = f.windows.state;
    const int q = row.q;
    {
        platform::FloatScope scope;
        const double Df = s.D + s.hmagro, hw = s.falda;
        const QString falda = f.CB_falda->text();
        if (falda == QStringLiteral("presente")) {
            s.q_eq[q] = checked(s.Ntot / s.A_eff[q]);
            if (hw < Df) {
                s.sigmasd = (Df - hw) * s.gamma_sat + hw * s.gamma_t - (Df - hw) * gammaW;
                s.gamma_eff = s.gamma_sat - gammaW;
                s.q_eq[q] -= (s.gamma_sat - gammaW) * (Df - hw);
            } else if (hw == Df) {
                s.sigmasd = Df * s.gamma_t;
                s.gamma_eff = s.gamma_sat - gammaW;
            } else {
                s.sigmasd = Df * s.gamma_t;
                const double d = hw - Df, B = row.Lx;
                s.gamma_eff = d <= B ? checked(((B - d) * (s.gamma_sat - gammaW) + d * s.gamma_t) / B)
                                     : s.gamma_t;
            }
        } else if (falda == QStringLiteral("non presente")) {
            s.sigmasd = Df * s.gamma_t;
            s.gamma_eff = s.gamma_t;
            s.q_eq[q] = checked(s.Ntot / s.A_eff[q]);
        }
    }
    s.Area_effettiva = s.A_eff[q];
    f.StringGrid6->setCell(20, q, fixed(s.q_eq[q], 2));
}

// The bearing resistance by the chosen method and its check in the table.
void bearingResistance(TForm1 &f, int q)
{
    DesignState &s = f.windows.state;
    platform::StringGrid &grid = *f.StringGrid6;
    const shallow::BearingOptions options = bearingOptions(f);
    if (s.autore == "HANSEN")
        shallow::portanza_hansen(s, q, options);
    else if (s.autore == "EC7")
        shallow::portanza_ec7(s, q, options);
    const bool withBearing = bearingComputed(s, options.CB_drenata, q);
    if (!withBearing)
        s.q_amm[q] = 0;
    f.shallowOutcome[q] = withBearing ? TForm1::ShallowRowOutcome::Computed
                                      : TForm1::ShallowRowOutcome::WithoutBearing;

    s.q_equiv = s.q_eq[q];
    s.qultima = s.q_amm[q];
    if (withBearing) {
        grid.setCell(21, q, fixed(s.q_amm[q], 2));
        grid.setCell(22, q, s.q_eq[q] > s.q_amm[q] ? QStringLiteral("NO") : QString());
    } else {
        grid.setCell(21, q, QStringLiteral("-"));
        grid.setCell(22, q, QString());
    }
}

// Settlements, when asked for; false when the row's type has none and the
// run ends here (the reason has been shown).
bool settlements(TForm1 &f, int q, ShallowScreen &screen)
{
    DesignState &s = f.windows.state;
    if (f.CB_cedimenti->isChecked()) {
        shallow::SettlementResult r = shallow::cedimenti(s, q, settlementInput(f), false);
        if (!r.computed) {
            platform::ui().showMessage(QString::fromUtf8(shallow::kNotQuasiPermanentMessage));
            return false;
        }
        screen.layers = std::move(r.values);
        screen.layersPending = true;
        if (!f.shallowScreen)
            screen.show(f);
        s.stot = s.cedimento[q];
    }
    return true;
}

// Row steps up to the settlements. False when the run ends at this row
// (the reason has been shown).
bool shallowRowFirstHalf(TForm1 &f, RunContext &run, int q)
{
    DesignState &s = f.windows.state;
    const RowInput row{q, s.soll[q], s.Lx_comb[q], s.Ly_comb[q], s.s_comb[q], s.tipo_comb[q]};

    beginRow(f, row);
    drawSlabOutline(f, run, row);

    ShallowScreen now;
    ShallowScreen &screen = f.shallowScreen ? *f.shallowScreen : now;
    weighSlabAndSoil(f, run, row, screen);
    const double sumFz = resultantAtBase(f, run, row);
    showCompressedZone(f, run, q);
    s.V_tot = row.F.Fz + sumFz + row.F.N1 + row.F.N2 + s.N_terreno;
    writeEccentricities(f, run, q);
    if (!setEffectiveSize(f, run, row))
        return false;
    setCantilevers(s, row);
    equivalentPressure(f, row);
    bearingResistance(f, q);
    return settlements(f, q, screen);
}

} // namespace

// --- the run's steps, in the order Button4Click takes them ---

namespace {

void resetRunValues(TForm1 &f)
{
    DesignState &s = f.windows.state;
    s.grib_x = s.grib_y = s.slitta_x = s.slitta_y = 0;
    f.Chart2BubbleSeries1->clear();
    f.Chart2->showHint = false;
    f.Chart2->refresh();
    for (double *factor : {&s.sq, &s.sg, &s.sc, &s.gc, &s.gq, &s.gg, &s.dc, &s.dq, &s.dg, &s.iq_x,
                           &s.iq_y, &s.ig_x, &s.ig_y, &s.ic_x, &s.ic_y, &s.bq, &s.bg, &s.bc,
                           &s.zq, &s.zg, &s.zc})
        *factor = 0;
}

void showSettlementControls(TForm1 &f)
{
    const bool settlements = f.CB_cedimenti->isChecked();
    for (QWidget *w : std::initializer_list<QWidget *>{f.ED_n_livelli, f.ED_cedimento,
                                                       f.StringGrid7, f.Label_cedimento_max,
                                                       f.Label_num_livelli})
        w->setVisible(settlements);
    f.StringGrid8->setVisible(false);
}

// With further columns their tables follow the main table row by row, so
// its rows must be in order; false when they are not (the reason has been
// shown).
bool rowsInOrder(TForm1 &f)
{
    if (f.windows.Form7->CB_pilastro2->isChecked()) {
        const int n = integer(f.Ed_n_comb_superf->text());
        int previous = 0;
        for (int r = 1; r <= n; ++r) {
            const int number = integer(f.StringGrid6->cell(0, r));
            if (r > 1 && number < previous) {
                platform::ui().showMessage(
                    QStringLiteral("Attenzione ordinare le righe in ordine crescente"));
                return false;
            }
            previous = number;
        }
    }
    return true;
}

void showSignConvention(TForm1 &f)
{
    const TForm6 &convention = *f.windows.Form6;
    if (convention.RadioButton1->isChecked())
        f.StatusBar1->setPanelText(1, QStringLiteral("STRAUS7"));
    if (convention.RadioButton2->isChecked())
        f.StatusBar1->setPanelText(1, QStringLiteral("SAP2000"));
    if (convention.RadioButton3->isChecked())
        f.StatusBar1->setPanelText(1, QStringLiteral("SEGNI EFFETTIVI"));
}

void warnWithoutMomentAxis(TForm1 &f)
{
    if (!f.MenuItem20->checkMark() && !f.MenuItem21->checkMark() && !f.MenuItem32->checkMark())
        platform::ui().showMessage(
            QStringLiteral("Selezionare  'Asse calcolo momenti' in Opzioni ->Armatura"));
}

// The load table's number cells cleaned and its result cells zeroed; false
// when a cell to be read holds a text that is no number (the reason has
// been shown).
bool cleanLoadTable(TForm1 &f)
{
    platform::StringGrid &grid = *f.StringGrid6;
    const int n = integer(f.Ed_n_comb_superf->text());
    int badCol = 0, badRow = 0;
    if (findBadLoadCell(grid, n, badCol, badRow)) {
        platform::ui().showMessage(
            QStringLiteral("Riga %1, colonna \"%2\": il testo %3 non è un numero.\n"
                           "Correggere la tabella e ricalcolare.")
                .arg(badRow)
                .arg(grid.columns()[badCol - 1].title, texts::quoted(grid.cell(badCol, badRow))));
        return false;
    }
    platform::GridUpdate batch(&grid);
    cleanLoadCells(grid);
    for (int c = firstResultCol; c <= lastCleanedCol; ++c)
        for (int r = 1; r <= n; ++r)
            grid.setCell(c, r, QStringLiteral("0"));
    return true;
}

// Soil, fill and the columns: the main one and the further ones checked.
void readSoilAndColumns(TForm1 &f, RunContext &run)
{
    DesignState &s = f.windows.state;
    s.gamma_sat = number(f.Ed_gamma_sat->text());
    s.gamma_t = number(f.Ed_gamma_terr->text());
    s.fi_terr = number(f.Ed_fi->text());
    s.coesione = number(f.Ed_coesione->text());
    s.D = number(f.Ed_D->text());
    s.hmagro = number(f.Ed_hmagro->text());
    s.beta_t = number(f.Ed_beta->text());
    s.alfa_t = number(f.Ed_alf->text());
    run.hr = number(f.Ed_h_riporto->text());
    run.gammaR = number(f.Ed_gamma_riporto->text());
    const TForm5 &pilastro = *f.windows.Form5;
    s.bx = number(pilastro.Ed_bx->text());
    s.by = number(pilastro.Ed_by->text());
    s.ex_coll = number(pilastro.Ed_ex_coll->text());
    s.ey_coll = number(pilastro.Ed_ey_coll->text());
    const TForm7 &columns = *f.windows.Form7;
    run.column[2] = columns.CB_pilastro2->isChecked();
    run.column[3] = columns.CB_pilastro3->isChecked();
    run.column[4] = columns.CB_pilastro4->isChecked();
    if (run.column[2]) {
        s.bx2 = number(columns.Ed_bx2->text());
        s.by2 = number(columns.Ed_by2->text());
        s.ex_coll2 = number(columns.Ed_ex_coll2->text());
        s.ey_coll2 = number(columns.Ed_ey_coll2->text());
    }
    if (run.column[3]) {
        s.bx3 = number(columns.Ed_bx3->text());
        s.by3 = number(columns.Ed_by3->text());
        s.ex_coll3 = number(columns.Ed_ex_coll3->text());
        s.ey_coll3 = number(columns.Ed_ey_coll3->text());
    }
    if (run.column[4]) {
        s.bx4 = number(columns.Ed_bx4->text());
        s.by4 = number(columns.Ed_by4->text());
        s.ex_coll4 = number(columns.Ed_ex_coll4->text());
        s.ey_coll4 = number(columns.Ed_ey_coll4->text());
    }
}

// Materials with their design strengths, the partial factors, the water
// table and the cover.
void readMaterials(TForm1 &f)
{
    DesignState &s = f.windows.state;
    const TForm4 &materiali = *f.windows.Form4;
    s.fck = number(materiali.Ed_fck->text());
    s.gammac = number(materiali.Ed_gammac->text());
    s.fyk = number(materiali.Ed_fyk->text());
    s.gammaa = number(materiali.Ed_gammaa->text());
    {
        platform::FloatScope scope;
        s.fcd = checked(0.85 * s.fck / s.gammac);
        s.fyd = checked(s.fyk / s.gammaa);
    }
    s.gammar = 2.3;
    s.gammars = 1.1;
    s.falda = number(f.Ed_h_falda->text());
    s.coprif = number(materiali.Ed_coprif->text());
}

void readBearingFactors(TForm1 &f)
{
    DesignState &s = f.windows.state;
    s.autore = f.CB_autore->text().toStdString();
    shallow::setBearingFactors(s);
    number(f.Ed_alfa_plinto->text()); // a field of the file format; only its text must be a number
}

void drawColumnOutlines(TForm1 &f, const RunContext &run)
{
    DesignState &s = f.windows.state;
    contorno_pilastro1(s);
    f.Chart2LineSeries1->clear();
    addOutline(f.Chart2LineSeries1, s.pilastro);
    const std::pair<platform::LineSeries *, void (*)(DesignState &)> outlines[] = {
        {f.Chart2LineSeries7, contorno_pilastro2},
        {f.Chart2LineSeries8, contorno_pilastro3},
        {f.Chart2LineSeries9, contorno_pilastro4}};
    const pilastro_dati *shapes[] = {&s.pilastro2, &s.pilastro3, &s.pilastro4};
    for (int k = 2; k <= 4; ++k) {
        outlines[k - 2].first->clear();
        if (run.column[k]) {
            outlines[k - 2].second(s);
            addOutline(outlines[k - 2].first, *shapes[k - 2]);
        }
    }
}

// Every further column's table sized to the main table, and the checked
// ones read.
void readColumnTables(TForm1 &f, const RunContext &run)
{
    TForm7 &columns = *f.windows.Form7;
    platform::StringGrid *tables[] = {columns.StringGrid_pilastro2, columns.StringGrid_pilastro3,
                                      columns.StringGrid_pilastro4};
    void (TForm1::*readers[])() = {&TForm1::leggi_soll_pilastro2, &TForm1::leggi_soll_pilastro3,
                                    &TForm1::leggi_soll_pilastro4};
    for (int k = 2; k <= 4; ++k) {
        prepareColumnTable(*tables[k - 2], f.windows.state);
        if (run.column[k])
            (f.*readers[k - 2])();
    }
}

void showProgressAndEmptyResults(TForm1 &f)
{
    DesignState &s = f.windows.state;
    f.ProgressBar2->setVisible(true);
    s.q_amm.clear();
    s.q_eq.clear();
    s.cedimento.clear();
    s.eta_rel_comb.clear();
}

// The rows to compute: all of them or the selection; false when there are
// none (the reason has been shown).
bool chooseRange(TForm1 &f)
{
    DesignState &s = f.windows.state;
    platform::StringGrid *grid = f.StringGrid6;
    if (f.CB_processa->isChecked()) {
        // Collapse the selection to the current cell without recording it as
        // a range: "Processa tutto" decides the range.
        if (grid->rowCount() > 1) {
            const auto onSelection = grid->OnSelection;
            grid->OnSelection = nullptr;
            grid->setCurrentCell(std::max(1, grid->currentCol()), std::max(1, grid->currentRow()));
            grid->OnSelection = onSelection;
        }
        s.comb_da = 1;
        s.comb_a = s.n_comb;
    } else {
        f.ProgressBar2->setVisible(false);
    }
    // The title row is no combination, and rows beyond the count were not read.
    s.comb_da = std::max(s.comb_da, 1);
    s.comb_a = std::min(s.comb_a, s.n_comb);
    if (s.comb_da > s.comb_a) {
        f.ProgressBar2->setVisible(false);
        platform::ui().showMessage(QStringLiteral(
            "Nessuna combinazione da calcolare: selezionare nella tabella le righe da calcolare "
            "oppure spuntare \"Processa tutto\"."));
        return false;
    }
    return true;
}

void sizeRowLists(TForm1 &f, RunContext &run)
{
    DesignState &s = f.windows.state;
    const std::size_t size = std::size_t(s.comb_a) + 1;
    run.ex.resize(size);
    run.ey.resize(size);
    for (std::vector<double> *list : {&s.Lx_eff, &s.Ly_eff, &s.A_eff, &s.mensola_xp, &s.mensola_xn,
                                      &s.mensola_yp, &s.mensola_yn, &s.q_amm, &s.q_eq,
                                      &s.cedimento, &s.eta_rel_comb})
        list->resize(size);
    f.Label_chk_taglio->setVisible(false);
    f.shallowOutcome.assign(size, TForm1::ShallowRowOutcome::NotComputed);
}

// Rows of a type the run does not know get no loads from the readers:
// computing them would show results of an empty footing.
void warnUnknownTypes(const DesignState &s)
{
    QStringList skipped;
    for (int q = s.comb_da; q <= s.comb_a; ++q)
        if (!handledType(s.tipo_comb[q]))
            skipped << QStringLiteral("%1 (%2)").arg(q).arg(texts::quoted(s.tipo_comb[q]));
    if (!skipped.isEmpty())
        platform::ui().showMessage(
            QStringLiteral("Righe non calcolate, tipo di combinazione non riconosciuto "
                           "(SLU, SLV, SLE_qp): ") +
            rowList(skipped));
}

// The loop over the rows of the range, each with its report; false when a
// row ended the run.
bool computeRows(TForm1 &f, RunContext &run)
{
    DesignState &s = f.windows.state;
    ShallowScreen screen;
    const ShallowScreenDeferral deferral(f, screen);
    platform::GridUpdate batch(f.StringGrid6);
    // Painted now, while it has no bubbles: left dirty, the chart would be
    // painted by the progress bar's first repaint with every bubble so far.
    f.Chart2->repaint();
    ChartBatch drawing(f.Chart2);
    platform::ProgressSteps progress(f.ProgressBar2);
    for (int q = s.comb_da; q <= s.comb_a; ++q) {
        if (!handledType(s.tipo_comb[q])) {
            for (int c = firstResultCol; c <= lastResultCol; ++c)
                f.StringGrid6->setCell(c, q, QString());
            continue;
        }
        if (!shallowRowFirstHalf(f, run, q) || !f.shallowRowReinforcement(q) ||
            !f.shallowRowShearAndPunching(q))
            return false;
        progress.step(q, s.n_comb);
        // A report reads the sub-layer table, and its row stays on screen.
        if (f.CB_relazione2->isChecked() && f.StringGrid6->cell(1, q) == QStringLiteral("1"))
            screen.show(f);
        f.shallowRowReport(q);
    }
    return true;
}

} // namespace

void TForm1::Button4Click(QObject *)
{
    const ReportFailures reportFailures(*this);
    platform::setFormatSettings('.', ',');

    if (const QString refused = refusedInput(*this); !refused.isEmpty()) {
        platform::ui().showMessage(refused);
        return;
    }
    resetRunValues(*this);
    showSettlementControls(*this);
    if (!rowsInOrder(*this))
        return;
    showSignConvention(*this);
    warnWithoutMomentAxis(*this);
    if (!cleanLoadTable(*this))
        return;

    RunContext run;
    readSoilAndColumns(*this, run);
    readMaterials(*this);
    readBearingFactors(*this);
    drawColumnOutlines(*this, run);
    leggi_soll_superf();
    readColumnTables(*this, run);

    showProgressAndEmptyResults(*this);
    if (!chooseRange(*this))
        return;
    sizeRowLists(*this, run);
    warnUnknownTypes(windows.state);

    const bool complete = computeRows(*this, run);
    Chart2->refresh();

    if (!run.noCompressedZone.isEmpty())
        platform::ui().showMessage(
            QStringLiteral("Pressioni SLE: nessuna zona compressa equilibra i carichi "
                           "(risultante fuori dalla suola o trazione) nelle combinazioni: ") +
            rowList(run.noCompressedZone));
    if (!complete)
        return;

    ProgressBar2->setVisible(false);
    shallowGoverningCombination();
}
