// Shallow-footing run, row piece: flexural steel, bar counts and spacing, the
// bars in the plan, the take-off in "Computo" and the steel incidence.
#include "design/design_state.h"
#include "main/unit1.h"
#include "main/unit1_shallow_screen.h"
#include "main/unit_texts.h"
#include "main/unit13.h"
#include "main/unit4.h"
#include "main/unit9.h"
#include "platform/colour.h"
#include "platform/core/numbers.h"
#include "shallow/reinforcement.h"

namespace {

using texts::number;
using texts::integer;
using texts::fixed;

using shallow::Direction;

// The section is too thin for its moment: say which row and which layer,
// rather than leave the engineer with a run that stopped without a word.
QString steelRatioMessage(const DesignState &s, int q, Direction d)
{
    const bool inY = d == Direction::Y;
    const double K = inY ? s.K_y : s.K_x;
    // A row index beyond nome_comb gives an empty name instead of an out-of-range read.
    const QString name =
        std::size_t(q) < s.nome_comb.size() ? QString::fromStdString(s.nome_comb[q]) : QString();
    return QStringLiteral("Riga %1 (%2): armatura in direzione %3 non verificabile, "
                          "K = %4 supera il limite 0.2835 (momento %5 = %6 kNm/m).\n"
                          "Aumentare lo spessore della suola.")
        .arg(q)
        .arg(name, inY ? QStringLiteral("Y") : QStringLiteral("X"), fixed(K, 4),
             inY ? QStringLiteral("Mx") : QStringLiteral("My"),
             fixed(inY ? s.Mx_max_suola : s.My_max_suola, 2));
}

// A bar count beyond any footing: name the row and the inputs that drive it.
QString tooManyBarsMessage(const DesignState &s, int q, Direction d)
{
    const bool inY = d == Direction::Y;
    const QString name =
        std::size_t(q) < s.nome_comb.size() ? QString::fromStdString(s.nome_comb[q]) : QString();
    return QStringLiteral("Riga %1 (%2): %3 barre in direzione %4, oltre il massimo di %5.\n"
                          "Controllare s[m] e %6 della riga, il copriferro e il diametro "
                          "delle barre.")
        .arg(q)
        .arg(name, QString::fromStdString(platform::formatGeneral(inY ? s.n_barre_y : s.n_barre_x)),
             inY ? QStringLiteral("Y") : QStringLiteral("X"),
             QString::number(shallow::kMaxBars, 'f', 0),
             inY ? QStringLiteral("Lx[m]") : QStringLiteral("Ly[m]"));
}

} // namespace

// Runs the steel design of row q in a fixed order: moment arms, slab pressure, bar diameters and
// effective depth, then flexural, minimum and provided steel, spacing, plan drawing and take-off.
// The first failing check shows one message and returns false; true means every step ran.
bool TForm1::shallowRowReinforcement(int q)
{
    DesignState &s = windows.state;

    shallow::MomentAxes axes;
    axes.columnFace = MenuItem20->checkMark();
    axes.midWidth = MenuItem21->checkMark();
    axes.custom = MenuItem32->checkMark();
    // The custom arm lengths are read only when that menu item is checked; otherwise axes keeps
    // its defaults.
    if (axes.custom) {
        axes.lx = number(windows.Form13->Ed_lx_cstm->text());
        axes.ly = number(windows.Form13->Ed_ly_cstm->text());
    }
    shallow::setMomentArms(s, q, axes);
    shallow::setSlabPressure(s, q);

    // The three diameters go into the state before setEffectiveDepth is called on it.
    s.fi_sup_x = number(windows.Form9->CB_diam_barr_sup_X->text());
    s.fi_sup_y = number(windows.Form9->CB_diam_barr_sup_Y->text());
    s.fi_barre = number(CB_barre->text());
    shallow::setEffectiveDepth(s, q);

    // Y is tried before X, so when Y fails, X is never computed and its message is never shown.
    for (Direction d : {Direction::Y, Direction::X}) {
        if (!shallow::setFlexuralSteel(s, q, d)) {
            platform::ui().showMessage(steelRatioMessage(s, q, d));
            return false;
        }
    }

    // fck may carry decimals ("25.5"): the class limit compares the number.
    shallow::setMeanTensileStrength(s, number(windows.Form4->Ed_fck->text()));

    // RadioButton8 gives Required, RadioButton9 gives Ignored, and neither checked gives
    // NotChosen; both directions use this one rule.
    const shallow::MinimumRule rule = RadioButton8->isChecked()   ? shallow::MinimumRule::Required
                                      : RadioButton9->isChecked() ? shallow::MinimumRule::Ignored
                                                                  : shallow::MinimumRule::NotChosen;
    shallow::setMinimumSteel(s, q, Direction::X);
    shallow::setBarCount(s, Direction::X, integer(CB_nx->text()), rule);
    // The count goes into grid column 25 for X and 24 for Y, in row q, before the limit check, so
    // an over-limit count still appears in the grid.
    StringGrid6->setCell(25, q, fixed(s.n_barre_x, 0));
    shallow::setMinimumSteel(s, q, Direction::Y);
    shallow::setBarCount(s, Direction::Y, integer(CB_ny->text()), rule);
    StringGrid6->setCell(24, q, fixed(s.n_barre_y, 0));
    for (Direction d : {Direction::X, Direction::Y}) {
        // Written as a negated <= so that a NaN count also stops the run, since every comparison
        // with NaN is false.
        if (!((d == Direction::X ? s.n_barre_x : s.n_barre_y) <= shallow::kMaxBars)) {
            platform::ui().showMessage(tooManyBarsMessage(s, q, d));
            return false;
        }
    }
    shallow::setProvidedSteel(s);

    ShallowScreen now;
    // While a deferral has set shallowScreen, results collect there and are shown when the
    // deferral ends; otherwise this local screen is shown before returning.
    ShallowScreen &screen = shallowScreen ? *shallowScreen : now;
    screen.spacing = shallow::setSpacing(s, q);

    // Both series are cleared even with the checkbox off, so bars from an earlier run do not stay
    // in the plan.
    Chart2LineSeries12->clear();
    Chart2LineSeries13->clear();
    if (CB_visu_arm->isChecked()) {
        const shallow::BarDrawing bars = shallow::barDrawing(s, q);
        for (const shallow::PlanPoint &p : bars.inY)
            Chart2LineSeries12->addXY(p.x, p.y);
        for (const shallow::PlanPoint &p : bars.inX)
            Chart2LineSeries13->addXY(p.x, p.y);
    }
    Chart2->refresh();

    screen.takeOff = shallow::takeOff(s, q);
    // The incidence is derived from the take-off, so takeOff must be filled first.
    screen.incidence = shallow::steelIncidence(s, q, screen.takeOff);
    // The pending flag makes show write the spacing captions, "Computo" and the incidence; show
    // then clears it.
    screen.steelPending = true;
    if (!shallowScreen)
        screen.show(*this);
    return true;
}
