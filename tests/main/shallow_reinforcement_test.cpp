// The reinforcement piece of a shallow-footing row through the real window:
// what it reads from the controls and what it writes into the load table, the
// spacing captions, the bars in the plan, "Computo" and the incidence.
#include "design/design_state.h"
#include "main/program.h"
#include "main/unit1.h"
#include "main/unit13.h"
#include "main/unit4.h"
#include "main/unit9.h"
#include "platform/colour.h"
#include "platform/core/errors.h"
#include "support/scripted_ui.h"

#include <gtest/gtest.h>

namespace {

class ShallowReinforcementTest : public ::testing::Test {
protected:
    Session session;
    Windows &w = session.windows();
    TForm1 &form = *w.Form1;
    TForm9 &computo = *w.Form9;
    DesignState &s = session.state();
    ScriptedUi ui;
    ScriptedUi::Install install{ui};

    // Row 1 as the run leaves it: slab 2 × 2 × 0.5 m on a centred 0.4 m
    // column, SLU, q_eq = 250 kPa; C25, fyk 450, cover 4 cm; φ16 top and
    // bottom, minimum steel on, the column-face axis.
    void SetUp() override
    {
        s.comb_a = 1;
        s.n_comb = 1;
        s.Lx_comb = {0, 2};
        s.Ly_comb = {0, 2};
        s.s_comb = {0, 0.5};
        s.tipo_comb = {"", "SLU"};
        s.nome_comb = {"", "SLU1"};
        s.q_eq = {0, 250};
        s.Lx_eff = {0, 2};
        s.Ly_eff = {0, 2};
        s.mensola_xp = s.mensola_xn = s.mensola_yp = s.mensola_yn = {0, 0.8};
        s.Ntot = 1000;
        s.fck = 25;
        s.fyk = 450;
        s.coprif = 4;

        form.MenuItem20->setCheckMark(true);
        form.MenuItem21->setCheckMark(false);
        form.MenuItem32->setCheckMark(false);
        w.Form4->Ed_fck->setText("25");
        form.CB_barre->setText("16");
        computo.CB_diam_barr_sup_X->setText("16");
        computo.CB_diam_barr_sup_Y->setText("16");
        form.CB_nx->setText("0");
        form.CB_ny->setText("0");
        form.RadioButton8->setChecked(true);
        form.CB_visu_arm->setChecked(true);
        form.StringGrid6->setRowCount(2);
    }

    static QColor fontColour(const QLabel *label)
    {
        return label->palette().color(QPalette::WindowText);
    }
};

// Hand values (see tests/shallow/reinforcement_test.cpp, same footing):
// 8 bars each way, spacing 1920/7 = 274.29 mm, hb = 404 mm, straight 1920 mm,
// each layer 34.446 kg, incidence 137.78 / 2 = 68.89 kg/m³.
TEST_F(ShallowReinforcementTest, SquareFootingWritesCountsCaptionsTakeOffAndIncidence)
{
    ASSERT_TRUE(form.shallowRowReinforcement(1));
    EXPECT_TRUE(ui.shown.empty());

    EXPECT_EQ(form.StringGrid6->cell(24, 1), "8");
    EXPECT_EQ(form.StringGrid6->cell(25, 1), "8");
    EXPECT_EQ(form.Label30->text(), "aggiungi in X   (passo 274 mm)");
    EXPECT_EQ(form.Label31->text(), "aggiungi in Y   (passo 274 mm)");

    for (platform::Edit *e : {computo.Edit1, computo.Edit6, computo.Edit9, computo.Edit14})
        EXPECT_EQ(e->text(), "1920") << e->objectName().toStdString();
    for (platform::Edit *e : {computo.Edit2, computo.Edit3, computo.Edit4, computo.Edit5,
                              computo.Edit10, computo.Edit11, computo.Edit12, computo.Edit13})
        EXPECT_EQ(e->text(), "404") << e->objectName().toStdString();
    for (platform::Edit *e : {computo.Edit7, computo.Edit8, computo.Edit15, computo.Edit16})
        EXPECT_EQ(e->text(), "34") << e->objectName().toStdString();
    EXPECT_EQ(computo.Label7->text(), " Armatua mminima platea OK");
    EXPECT_EQ(computo.Label8->text(), " Armatua mminima platea OK");
    EXPECT_EQ(fontColour(computo.Label7), platform::fromBgr(platform::bgr::black));
    EXPECT_EQ(form.Label_incidenza->text(), " Incidenza acciaio = 69 kg/m³");

    // Eight bars a way, two points each; the first bar in Y at x = 0.04 − 1.
    ASSERT_EQ(form.Chart2LineSeries12->count(), 16);
    ASSERT_EQ(form.Chart2LineSeries13->count(), 16);
    EXPECT_NEAR(form.Chart2LineSeries12->points()[0].x, -0.96, 1e-12);
    EXPECT_NEAR(form.Chart2LineSeries12->points()[1].y, 0.96, 1e-12);
    EXPECT_NEAR(form.Chart2LineSeries13->points()[15].y, 0.96, 1e-12); // 7 · 0.27429 + 0.04 − 1
}

TEST_F(ShallowReinforcementTest, ThinTopMeshTurnsTheCheckRedAndUncheckedDrawingClearsTheBars)
{
    form.Chart2LineSeries12->addXY(0, 0);
    form.CB_visu_arm->setChecked(false);
    // φ10 top bars in y: 78.54 · 8 = 628.3 < 2 · 1000 · 444 · 0.001 = 888.
    computo.CB_diam_barr_sup_Y->setText("10");
    ASSERT_TRUE(form.shallowRowReinforcement(1));
    EXPECT_EQ(computo.Label7->text(), " Armatua mminima platea non rispettata");
    EXPECT_EQ(fontColour(computo.Label7), platform::fromBgr(platform::bgr::red));
    EXPECT_EQ(computo.Label8->text(), " Armatua mminima platea OK");
    // 78.540 · 21824 · 7.85e-6 = 13.455 kg.
    EXPECT_EQ(computo.Edit8->text(), "13");
    EXPECT_EQ(form.Chart2LineSeries12->count(), 0);
    EXPECT_EQ(form.Chart2LineSeries13->count(), 0);
}

// Without the minimum and one extra bar in x: round(866.47/201.06 = 4.31) = 4,
// +1 → 5 in x, 4 in y; spacings 1920/4 = 480 and 1920/3 = 640 mm. Then a row
// with no moment: no steel, each empty layer gets one bar and the captions
// drop their spacings.
TEST_F(ShallowReinforcementTest, CountsWithoutMinimumAndExtraBars)
{
    form.RadioButton9->setChecked(true);
    form.CB_nx->setText("1");
    ASSERT_TRUE(form.shallowRowReinforcement(1));
    EXPECT_EQ(form.StringGrid6->cell(25, 1), "5");
    EXPECT_EQ(form.StringGrid6->cell(24, 1), "4");
    EXPECT_EQ(s.n_agg_x, 1);
    EXPECT_EQ(form.Label30->text(), "aggiungi in X   (passo 480 mm)");
    EXPECT_EQ(form.Label31->text(), "aggiungi in Y   (passo 640 mm)");

    // q_eq equal to the slab pressure: no moment, no steel, one bar each way.
    s.q_eq[1] = 16.25;
    form.CB_nx->setText("0");
    ASSERT_TRUE(form.shallowRowReinforcement(1));
    EXPECT_EQ(form.StringGrid6->cell(25, 1), "1");
    EXPECT_EQ(form.StringGrid6->cell(24, 1), "1");
    EXPECT_EQ(form.Label30->text(), "aggiungi in X ");
    EXPECT_EQ(form.Label31->text(), "aggiungi in Y ");
    EXPECT_EQ(s.passo_x, 480); // kept from the row before
}

// Slab 0.3 m under 3000 kPa: K = 956.88e6 / (244² · 2000 · 25) = 0.3214 > 0.2835.
TEST_F(ShallowReinforcementTest, SteelRatioOverTheLimitStopsWithAMessageNamingTheRow)
{
    s.s_comb[1] = 0.3;
    s.q_eq[1] = 3000;
    form.StringGrid6->setCell(24, 1, "0");
    EXPECT_FALSE(form.shallowRowReinforcement(1));
    ASSERT_EQ(ui.texts("message").size(), 1);
    const QString text = ui.texts("message").front();
    EXPECT_TRUE(text.startsWith("Riga 1 (SLU1):")) << text.toStdString();
    EXPECT_TRUE(text.contains("direzione Y")) << text.toStdString();
    EXPECT_TRUE(text.contains("K = 0.3214")) << text.toStdString();
    EXPECT_EQ(form.StringGrid6->cell(24, 1), "0");
}

TEST_F(ShallowReinforcementTest, StrengthWithDecimalsIsAcceptedBadCountsAreNot)
{
    w.Form4->Ed_fck->setText("25.5");
    EXPECT_TRUE(form.shallowRowReinforcement(1));
    w.Form4->Ed_fck->setText("25.0");
    EXPECT_TRUE(form.shallowRowReinforcement(1));
    EXPECT_NEAR(s.fctm, 2.56496, 1e-5); // s.fck, 25, is what the formula uses

    form.CB_ny->setText("2.5");
    EXPECT_THROW(form.shallowRowReinforcement(1), platform::ConversionError);
    form.CB_ny->setText("0");

    form.MenuItem20->setCheckMark(false);
    form.MenuItem32->setCheckMark(true);
    w.Form13->Ed_lx_cstm->setText("");
    EXPECT_THROW(form.shallowRowReinforcement(1), platform::ConversionError);
}

TEST_F(ShallowReinforcementTest, CustomAxisReadsItsDistances)
{
    form.MenuItem20->setCheckMark(false);
    form.MenuItem32->setCheckMark(true);
    w.Form13->Ed_lx_cstm->setText("0.5");
    w.Form13->Ed_ly_cstm->setText("0.25");
    ASSERT_TRUE(form.shallowRowReinforcement(1));
    EXPECT_EQ(s.braccio_x[1], 0.5);
    EXPECT_EQ(s.braccio_y[1], 0.25);
    EXPECT_EQ(s.asse_flessione,
              "Il momento flettente è calcolato :Lx = 0.50m  Ly = 0.25m dal bordo del plinto");
    // My = 0.25 · 233.75 / 2 = 29.219 kNm/m.
    EXPECT_NEAR(s.My_max_suola, 29.21875, 1e-9);
}

} // namespace
