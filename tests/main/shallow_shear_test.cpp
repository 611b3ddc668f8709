// The shear, stability and punching piece of the shallow-footing run on the
// real main window: which dialog gives the shear arm and the punching area,
// what the load table, the warning label and Chart3 show, and where a bad
// text stops the row.
#include "design/design_state.h"
#include "main/program.h"
#include "main/unit1.h"
#include "main/unit12.h"
#include "main/unit7.h"
#include "platform/core/errors.h"
#include "support/scripted_ui.h"

#include <gtest/gtest.h>

namespace {

// Row 1 of a 2.5 m square footing, d = 400 mm, ten φ16 each way, fck 25, net
// pressure 200 − 25 kPa; arms 1.2 m in x and 2.0 m in y; a 0.4 × 0.6 m column
// with Fz 1000 kN, Mx 100, My −50 kNm; the bearing routine gave 300 kPa.
class ShallowShearTest : public ::testing::Test {
protected:
    Session session;
    TForm1 &form = *session.windows().Form1;
    TForm7 &columns = *session.windows().Form7;
    TForm12 &custom = *session.windows().Form12;
    DesignState &s = session.state();
    ScriptedUi ui;
    ScriptedUi::Install install{ui};

    void SetUp() override
    {
        form.StringGrid6->setRowCount(3);
        s.comb_a = 2;
        s.soll.assign(3, {});
        s.soll2.assign(3, {});
        s.soll[1] = {100, -50, 0, 0, 1000, 0, 0};
        s.soll2[1] = {10, 20, 0, 0, 300};
        for (auto *list : {&s.Lx_comb, &s.Ly_comb, &s.e1x, &s.e1y, &s.e2x, &s.e2y, &s.q_eq,
                           &s.q_amm, &s.Lx_eff, &s.Ly_eff, &s.braccio_x, &s.braccio_y,
                           &s.eta_rel_comb})
            list->assign(3, 0.0);
        s.Lx_comb[1] = s.Ly_comb[1] = 2.5;
        s.Lx_eff[1] = s.Ly_eff[1] = 2.5;
        s.q_eq[1] = 200;
        s.q_amm[1] = 300;
        s.p_suola = 25;
        s.braccio_x[1] = 1.2;
        s.braccio_y[1] = 2.0;
        s.d_util = 400;
        s.fi_barre = 16;
        s.n_barre_x = s.n_barre_y = 10;
        s.fck = 25;
        s.bx = 0.4;
        s.by = 0.6;
        s.Ntot = 1250;
        s.Mxtot = 100;
        s.Mytot = -50;
        s.fi_terr = 30;
        s.gammars = 1.1;
    }

    QString cell(int col) const { return form.StringGrid6->cell(col, 1); }
};

TEST_F(ShallowShearTest, PlainFootingFailingInYWarnsAndFillsTheRow)
{
    form.StringGrid6->setCell(26, 1, QStringLiteral("0"));
    ASSERT_TRUE(form.shallowRowShearAndPunching(1));
    // x: VEd = 175·(1.2 − 0.4)·2.5 = 350 ≤ VRd,min = 5·1.707107^1.5·0.035·2500·0.4 = 390.33
    EXPECT_EQ(cell(26), QString());
    // y: VEd = 175·(2.0 − 0.4)·2.5 = 700 > 390.33
    EXPECT_EQ(cell(27), QStringLiteral("NO"));
    EXPECT_FALSE(form.Label_chk_taglio->isHidden());
    EXPECT_EQ(form.Label_chk_taglio->text(), QStringLiteral("Attenzione Taglio non verificato"));
    // 300·2.5·2.5 / 1250 = 1.5
    EXPECT_EQ(cell(23), QStringLiteral("1.50"));
    EXPECT_TRUE(ui.shown.empty());
    // The main column's own section is the loaded area.
    EXPECT_DOUBLE_EQ(s.c1_punz, 0.4);
    EXPECT_DOUBLE_EQ(s.V_punz, 1000.0);
    // Fifty perimeters each way, from a/d = 0.04 to 2.
    for (const platform::LineSeries *series : {form.Chart3LineSeries1, form.Chart3LineSeries2}) {
        ASSERT_EQ(series->count(), 50);
        EXPECT_NEAR(series->points().front().x, 0.04, 1e-12);
        EXPECT_NEAR(series->points().back().x, 2.0, 1e-12);
    }
}

TEST_F(ShallowShearTest, FurtherColumnsTakeTheDialogsArmsAndPunchingArea)
{
    columns.CB_pilastro2->setChecked(true);
    form.Chart3LineSeries1->addXY(9, 9); // an earlier row's curve
    columns.Ed_lby_V->setText(QStringLiteral("1.0"));
    ASSERT_TRUE(form.shallowRowShearAndPunching(1));
    // x arm "0": VEd = 175·(0 − 0.4)·2.5 = −175, always passes
    EXPECT_NEAR(s.Vxed, -175.0, 1e-9);
    EXPECT_EQ(cell(26), QString());
    // y arm 1.0: VEd = 175·0.6·2.5 = 262.5
    EXPECT_NEAR(s.Vyed, 262.5, 1e-9);
    EXPECT_EQ(cell(27), QString());
    EXPECT_TRUE(form.Label_chk_taglio->isHidden());
    // Area 0.7 × 0.7 m from the dialog; actions of both columns added.
    EXPECT_DOUBLE_EQ(s.c1_punz, 0.7);
    EXPECT_DOUBLE_EQ(s.c2_punz, 0.7);
    EXPECT_DOUBLE_EQ(s.V_punz, 1300.0);
    EXPECT_DOUBLE_EQ(s.Mx_punz, 110.0);
    EXPECT_DOUBLE_EQ(s.My_punz, -30.0);
    EXPECT_EQ(form.Chart3LineSeries1->count(), 50);
}

TEST_F(ShallowShearTest, CustomArmWinsAndABadTextStopsTheRowThere)
{
    columns.CB_pilastro2->setChecked(true);
    custom.CB_custom_V->setChecked(true);
    custom.Ed_lbx_V_custom->setText(QStringLiteral("0.5"));
    custom.Ed_lby_V_custom->setText(QStringLiteral("1,5"));
    form.StringGrid6->setCell(27, 1, QStringLiteral("before"));
    EXPECT_THROW(form.shallowRowShearAndPunching(1), platform::ConversionError);
    // x was checked with the custom arm: 175·(0.5 − 0.4)·2.5 = 43.75
    EXPECT_NEAR(s.Vxed, 43.75, 1e-9);
    EXPECT_EQ(cell(26), QString());
    EXPECT_EQ(cell(27), QStringLiteral("before"));
}

TEST_F(ShallowShearTest, ABadPunchingSizeCountsOnlyWithFurtherColumns)
{
    columns.Ed_BX_punz->setText(QStringLiteral("x"));
    EXPECT_TRUE(form.shallowRowShearAndPunching(1));
    columns.CB_pilastro2->setChecked(true);
    EXPECT_THROW(form.shallowRowShearAndPunching(1), platform::ConversionError);
    EXPECT_EQ(cell(23), QStringLiteral("1.50")); // the stability results came first
}

TEST_F(ShallowShearTest, ZeroEffectiveDepthEndsWithTheFloatingPointError)
{
    s.d_util = 0;
    form.StringGrid6->setCell(26, 1, QStringLiteral("kept"));
    EXPECT_THROW(form.shallowRowShearAndPunching(1), platform::FloatError);
    EXPECT_EQ(cell(26), QStringLiteral("kept")); // nothing written for the row
    EXPECT_EQ(form.Chart3LineSeries1->count(), 0);
}

} // namespace
