// Shallow-footing run, row piece: one-way shear in both directions,
// overturning, sliding, the bearing safety factor and punching with its
// control perimeters in Chart3.
#include "design/design_state.h"
#include "main/unit1.h"
#include "main/unit_texts.h"
#include "main/unit12.h"
#include "main/unit7.h"
#include "platform/core/numbers.h"
#include "shallow/shear_punching.h"

#include <optional>

namespace {

using texts::number;
using texts::fixed;

using shallow::Direction;
using shallow::PunchingMoment;

} // namespace

// Checks one row q. For each direction it reads the arms, runs the shear check and marks the
// table, then writes overturning, sliding, bearing safety and punching into the state. The only
// return is true; a q beyond braccio_x or braccio_y makes at() throw std::out_of_range before any
// later step.
bool TForm1::shallowRowShearAndPunching(int q)
{
    DesignState &s = windows.state;
    TForm7 &columns = *windows.Form7;
    TForm12 &custom = *windows.Form12;
    const bool column2 = columns.CB_pilastro2->isChecked();

    shallow::setShearSizeFactor(s);

    // Each direction reads its own arms just before its check, so a bad text
    // in y still leaves the x result in the table.
    struct ShearSide {
        Direction dir;
        platform::Edit *furtherArm;
        platform::Edit *customArm;
        const std::vector<double> &rowArm;
        int column;
    };
    // Columns 26 and 27 of StringGrid6 take the x and y shear marks; each entry pairs that column
    // with its two arm edits and the row's own arm list.
    const ShearSide sides[] = {
        {Direction::X, columns.Ed_lbx_V, custom.Ed_lbx_V_custom, s.braccio_x, 26},
        {Direction::Y, columns.Ed_lby_V, custom.Ed_lby_V_custom, s.braccio_y, 27},
    };
    for (const ShearSide &side : sides) {
        const double further = number(side.furtherArm->text());
        std::optional<double> customArm;
        if (custom.CB_custom_V->isChecked())
            customArm = number(side.customArm->text());
        // The row's own arm is the base. The further-column arm is passed only when the second
        // column is checked, and the custom arm only when CB_custom_V is checked; otherwise each
        // is nullopt.
        const double arm = shallow::shearArm(side.rowArm.at(q),
                                             column2 ? std::optional(further) : std::nullopt,
                                             customArm);
        // A pass blanks the cell, so a mark left by an earlier run goes. A failure writes NO and
        // shows the warning, which nothing here hides again, so it stays up once any direction of
        // any row fails.
        if (shallow::setShear(s, q, side.dir, arm)) {
            StringGrid6->setCell(side.column, q, QString());
        } else {
            StringGrid6->setCell(side.column, q, QStringLiteral("NO"));
            Label_chk_taglio->setVisible(true);
            Label_chk_taglio->setText(QStringLiteral("Attenzione Taglio non verificato"));
        }
    }

    shallow::setOverturning(s, q);
    shallow::setSliding(s, q);
    const double eta = shallow::setBearingSafety(s, q);
    // The bounds test makes a row past the end of shallowOutcome count as having a bearing
    // resistance, so its factor is written.
    const bool withoutBearing = q < int(shallowOutcome.size()) &&
                                shallowOutcome[q] == ShallowRowOutcome::WithoutBearing;
    // No safety factor without a bearing resistance of the row's own.
    StringGrid6->setCell(23, q, withoutBearing
                                    ? QStringLiteral("-")
                                    : fixed(eta, 2));

    shallow::PunchingLoads loads;
    loads.column2 = column2;
    loads.column3 = columns.CB_pilastro3->isChecked();
    loads.column4 = columns.CB_pilastro4->isChecked();
    // The punching areas are read only when a further column is checked; otherwise loads keeps its
    // own areas.
    if (loads.column2 || loads.column3 || loads.column4) {
        loads.areaX = number(columns.Ed_BX_punz->text());
        loads.areaY = number(columns.Ed_BY_punz->text());
    }
    shallow::setPunchingActions(s, q, loads);
    shallow::setPunchingAtColumn(s, q);

    // Both series are cleared first so Chart3 shows only this row's perimeters.
    Chart3LineSeries1->clear();
    Chart3LineSeries2->clear();
    const std::pair<PunchingMoment, platform::LineSeries *> curves[] = {
        {PunchingMoment::Mx, Chart3LineSeries1},
        {PunchingMoment::My, Chart3LineSeries2},
    };
    for (const auto &[moment, series] : curves) {
        // Each perimeter is plotted as aOverD against ratio, and the same list then picks the
        // governing perimeter for that moment.
        const auto perimeters = shallow::controlPerimeters(s, moment);
        for (const shallow::ControlPerimeter &p : perimeters)
            series->addXY(p.aOverD, p.ratio);
        shallow::setGoverningPerimeter(s, moment, perimeters);
    }
    Chart3->refresh();
    return true;
}
