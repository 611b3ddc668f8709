// The screen-only writes of a shallow-footing row: the weights, the
// sub-layer table, the spacing captions, "Computo" and the incidence.
#include "main/unit1_shallow_screen.h"

#include "main/unit1.h"
#include "main/unit9.h"
#include "main/unit_texts.h"
#include "platform/colour.h"

namespace {

using texts::fixed;

void writeTopMeshCheck(platform::Label *label, bool ok)
{
    label->setFontColour(platform::bgr::black);
    if (ok) {
        label->setText(QStringLiteral(" Armatua mminima platea OK"));
    } else {
        label->setFontColour(platform::bgr::red);
        label->setText(QStringLiteral(" Armatua mminima platea non rispettata"));
    }
}

// The fields of one layer in "Computo", in the order they are written: the
// straight length and both legs of each of the two bar shapes, the two
// weights and the top-mesh check.
struct LayerFields {
    platform::Edit *straight1, *leg1a, *leg1b, *straight2, *leg2a, *leg2b;
    platform::Edit *bottomWeight, *topWeight;
    platform::Label *topMeshCheck;
};

void writeLayer(const LayerFields &f, const shallow::LayerTakeOff &t)
{
    f.straight1->setText(fixed(t.straight, 0));
    f.leg1a->setText(fixed(t.leg, 0));
    f.leg1b->setText(fixed(t.leg, 0));
    f.straight2->setText(fixed(t.straight, 0));
    f.leg2a->setText(fixed(t.leg, 0));
    f.leg2b->setText(fixed(t.leg, 0));
    f.bottomWeight->setText(fixed(t.bottomWeight, 0));
    f.topWeight->setText(fixed(t.topWeight, 0));
    writeTopMeshCheck(f.topMeshCheck, t.topMeshOk);
}

} // namespace

void ShallowScreen::show(TForm1 &f)
{
    if (weightsPending) {
        f.CB_peso_suola->setText(slabWeight ? "Considera peso suola  " + fixed(*slabWeight, 2) + " kN"
                                            : QStringLiteral("Considera peso suola"));
        f.CB_peso_terr->setText(soilWeight
                                    ? "Considera peso terreno  " + fixed(*soilWeight, 2) + " kN"
                                    : QStringLiteral("Considera peso terreno"));
        weightsPending = false;
    }
    if (layersPending) {
        const std::vector<shallow::SubLayerRow> rows = shallow::settlementRows(layers);
        platform::StringGrid &table = *f.StringGrid8;
        table.setRowCount(int(rows.size()) + 1);
        for (std::size_t k = 0; k < rows.size(); ++k)
            for (int c = 0; c < 8; ++c)
                table.setCell(c, int(k) + 1, QString::fromStdString(rows[k][c]));
        layersPending = false;
    }
    if (steelPending) {
        f.Label30->setText(QString::fromStdString(spacing.x));
        f.Label31->setText(QString::fromStdString(spacing.y));
        TForm9 &computo = *f.windows.Form9;
        writeLayer({computo.Edit6, computo.Edit4, computo.Edit5, computo.Edit1, computo.Edit2,
                    computo.Edit3, computo.Edit7, computo.Edit8, computo.Label7},
                   takeOff.y);
        writeLayer({computo.Edit14, computo.Edit12, computo.Edit13, computo.Edit9, computo.Edit10,
                    computo.Edit11, computo.Edit15, computo.Edit16, computo.Label8},
                   takeOff.x);
        f.Label_incidenza->setText(" Incidenza acciaio = " + fixed(incidence, 0) + " kg/m³");
        steelPending = false;
    }
}

ShallowScreenDeferral::ShallowScreenDeferral(TForm1 &f, ShallowScreen &screen)
    : m_form(f), m_screen(screen)
{
    m_form.shallowScreen = &m_screen;
}

ShallowScreenDeferral::~ShallowScreenDeferral()
{
    m_form.shallowScreen = nullptr;
    // Also when the run ends on an error: nothing may escape a destructor then.
    try {
        m_screen.show(m_form);
    } catch (...) {
    }
}
