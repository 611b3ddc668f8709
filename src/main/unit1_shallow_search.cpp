// Shallow-footing run, closing pieces: the report scalars and the report of
// each row, and after a complete loop the governing combination by the
// criterion of "criterio di ricerca" and the largest settlement.
#include "design/design_state.h"
#include "main/unit1.h"
#include "main/unit_texts.h"
#include "main/unit7.h"
#include "platform/core/numbers.h"

#include <QCoreApplication>
#include <QDir>
#include <optional>

namespace {

using texts::fixed;

using Outcome = TForm1::ShallowRowOutcome;

// What the governing-combination fields show when no row of the range takes part.
const QString kNoRow = QStringLiteral("nessuna combinazione calcolata");

// The row of the range holding the extreme of `list` among the rows that
// `counts` admits; ties go to the last such row.
struct Governing {
    int row = 0;
    double value = 0;
};

template<typename Better>
std::optional<Governing> extreme(const DesignState &s, const std::vector<Outcome> &outcome,
                                 const std::vector<double> &list, Outcome needed, Better better)
{
    std::optional<Governing> g;
    for (int q = s.comb_da; q <= s.comb_a; ++q) {
        if (std::size_t(q) >= outcome.size() || std::size_t(q) >= list.size())
            break;
        if (outcome[q] == Outcome::NotComputed ||
            (needed == Outcome::Computed && outcome[q] != Outcome::Computed))
            continue;
        if (!g || !better(g->value, list[q]))
            g = Governing{q, list[q]};
    }
    return g;
}

// `current` stays only when strictly better than `candidate`.
bool smaller(double current, double candidate)
{
    return current < candidate;
}

bool larger(double current, double candidate)
{
    return current > candidate;
}

} // namespace

QString TForm1::shallowReportTemplate(bool cedimenti, bool pilastro2, bool pilastro3,
                                      bool pilastro4)
{
    if (cedimenti)
        return QStringLiteral("plinto_superf_cedim.lrf");
    if (!pilastro2 && !pilastro3 && !pilastro4)
        return QStringLiteral("plinto_superf.lrf");
    if (pilastro2 && !pilastro3 && !pilastro4)
        return QStringLiteral("plinto_superf_P2.lrf");
    if (pilastro2 && pilastro3 && !pilastro4)
        return QStringLiteral("plinto_superf_P3.lrf");
    if (pilastro2 && pilastro3 && pilastro4)
        return QStringLiteral("plinto_superf_P4.lrf");
    return QString();
}

QString TForm1::shallowReportImage(int q)
{
    QString folder = QCoreApplication::applicationDirPath();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return QDir::toNativeSeparators(folder + QString::number(q) + QStringLiteral(".jpg"));
}

void TForm1::shallowRowReport(int q)
{
    DesignState &s = windows.state;
    const TForm7 &columns = *windows.Form7;
    s.Lx = s.Lx_comb[q];
    s.Ly = s.Ly_comb[q];
    s.Hsuola = s.s_comb[q];
    // ecx and ecy were set with the row's eccentricities.
    const soll_est &F = s.soll[q];
    s.Fx_ = F.Fx;
    s.Fy_ = F.Fy;
    s.Fz_ = F.Fz;
    s.Mx_ = F.Mx;
    s.My_ = F.My;
    const bool p2 = columns.CB_pilastro2->isChecked();
    const bool p3 = columns.CB_pilastro3->isChecked();
    const bool p4 = columns.CB_pilastro4->isChecked();
    if (p2 && std::size_t(q) < s.soll2.size()) {
        const soll_est2 &v = s.soll2[q];
        s.Fx2_ = v.Fx, s.Fy2_ = v.Fy, s.Fz2_ = v.Fz, s.Mx2_ = v.Mx, s.My2_ = v.My;
    }
    if (p3 && std::size_t(q) < s.soll3.size()) {
        const soll_est3 &v = s.soll3[q];
        s.Fx3_ = v.Fx, s.Fy3_ = v.Fy, s.Fz3_ = v.Fz, s.Mx3_ = v.Mx, s.My3_ = v.My;
    }
    if (p4 && std::size_t(q) < s.soll4.size()) {
        const soll_est4 &v = s.soll4[q];
        s.Fx4_ = v.Fx, s.Fy4_ = v.Fy, s.Fz4_ = v.Fz, s.Mx4_ = v.Mx, s.My4_ = v.My;
    }

    if (!CB_relazione2->isChecked() || StringGrid6->cell(1, q) != QStringLiteral("1"))
        return;
    const QString modello = shallowReportTemplate(CB_cedimenti->isChecked(), p2, p3, p4);
    if (modello.isEmpty())
        return;
    produciRelazioneSuperficiale(modello, shallowReportImage(q), MenuItem14->checkMark());
}

void TForm1::shallowGoverningCombination()
{
    DesignState &s = windows.state;
    const auto name = [&s](int g) { return QString::fromStdString(s.nome_comb[g]); };
    const auto mark = [this](int g) {
        if (CB_sel_relaz->isChecked())
            StringGrid6->setCell(1, g, QStringLiteral("1"));
    };

    // Rows without a bearing resistance of their own take no part in the
    // bearing criteria, and rows not computed in none. Where no row takes
    // part, the fields say so rather than keep an earlier run's result.
    const auto show = [&](const std::optional<Governing> &g, const QString &value,
                          const QString &criterion) {
        if (g) {
            mark(g->row);
            Ed_min_qult->setText(value);
            Lbl_qult_min->setText(criterion + "    " + name(g->row));
        } else {
            Ed_min_qult->setText(QStringLiteral("-"));
            Lbl_qult_min->setText(criterion + "    " + kNoRow);
        }
    };
    if (RadioButton10->isChecked()) {
        const auto g = extreme(s, shallowOutcome, s.q_amm, Outcome::Computed, smaller);
        show(g, g ? fixed(g->value, 0) + " kPa" : QString(), "Portata ammissibile minima");
    }
    if (RadioButton11->isChecked()) {
        const auto g = extreme(s, shallowOutcome, s.q_eq, Outcome::WithoutBearing, larger);
        show(g, g ? fixed(g->value, 0) + " kPa" : QString(), "Pressione equivalente massima");
    }
    if (RadioButton12->isChecked()) {
        const auto g = extreme(s, shallowOutcome, s.eta_rel_comb, Outcome::Computed, smaller);
        show(g, g ? fixed(g->value, 2) : QString(), "coeff. sicurezza carico limite minimo");
    }
    if (CB_cedimenti->isChecked()) {
        if (const auto g = extreme(s, shallowOutcome, s.cedimento, Outcome::WithoutBearing, larger)) {
            ED_cedimento->setText(fixed(g->value, 0) + " mm");
            Label_cedimento_max->setText("cedimento massimo\r\n" + name(g->row));
        } else {
            ED_cedimento->setText(QStringLiteral("-"));
            Label_cedimento_max->setText("cedimento massimo\r\n" + kNoRow);
        }
    }
}
