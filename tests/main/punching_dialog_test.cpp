// The punching dialog's button through the real window: the texts and
// verdict colours it shows, a failing field that ends the check part-way,
// and a ratio of exactly 1.
#include "main/program.h"
#include "main/unit3.h"
#include "platform/colour.h"
#include "support/scripted_ui.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

using platform::toBgr;
namespace bgr = platform::bgr;

class PunchingDialogTest : public ::testing::Test {
protected:
    Session session;
    TForm3 &f = *session.windows().Form3;
    ScriptedUi ui;
    ScriptedUi::Install install{ui};

    void SetUp() override
    {
        f.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    }

    // What the pile-cap run leaves in the dialog, plus the engineer's inputs:
    // D 0.32 m, h 0.8 m, cover 10 cm, fcd 17, fck 30, γc 1.5, u0 1 m, u1 3 m,
    // ρly = ρlx = 0.005.
    void fillWorkedCase(double VEd)
    {
        f.VEd_p = VEd;
        f.Ed_Ved->setText(QString::number(VEd));
        f.Ed_dpalo_punz->setText("0.32");
        f.Ed_hsuola_punz->setText("0.8");
        f.Ed_cf_punz->setText("10");
        f.Ed_fcd_p->setText("17.00");
        f.Ed_fck_p->setText("30.00");
        f.Ed_gammac_p->setText("1.5");
        f.Ed_u0_utente->setText("1");
        f.Ed_u1_utente->setText("3");
        f.Ed_roly->setText("0.005");
        f.Ed_rolx->setText("0.005");
    }

    void press() { QTest::mouseClick(f.Button1, Qt::LeftButton); }

    // The result fields and verdicts, in the order the check writes them.
    QStringList results() const
    {
        return {f.Ed_u0->text(),     f.Ed_NiEd0->text(),  f.Ed_NiRdmax->text(),
                f.Edit1->text(),     f.Label10->text(),   f.Ed_u1->text(),
                f.Ed_rol->text(),    f.Ed_NI_1->text(),   f.Ed_NI_min->text(),
                f.Ed_Ni_Rdc->text(), f.Edit2->text(),     f.Label23->text()};
    }

    static unsigned colourOf(const QLabel *label)
    {
        return toBgr(label->palette().color(QPalette::WindowText));
    }
};

TEST_F(PunchingDialogTest, WorkedCheckAtBothPerimeters)
{
    // d = 800 − 100 = 700 mm; u0 = 1 (π·0.32 = 1.005 is not shorter);
    // u1 = 3 (π·(2.8 + 0.32) = 9.80 is not shorter); νRd,max = 17/4 = 4.25;
    // ρl = √(0.005·0.005) = 0.005; k = 1 + √(200/700) = 1.5345;
    // formula 15^(1/3)·0.18/1.5·1.5345 = 2.4662·0.18414 = 0.4541;
    // νmin = 0.035·1.5345^1.5·√30 = 0.035·1.9009·5.4772 = 0.3644; νRd,c = 0.4541.
    const struct {
        double VEd;
        const char *NiEd0, *ratio0, *verdict0;
        unsigned colour0;
        const char *ratio1, *verdict1;
        unsigned colour1;
    } cases[] = {
        // νEd,0 = 500000/(1000·700) = 0.714; 0.714/4.25 = 0.168;
        // νEd,1 = 500000/(3000·700) = 0.2381; 0.2381/0.4541 = 0.524.
        {500, "0.714", "0.17", " VERIFICATO", bgr::black, "0.52", " VERIFICATO", bgr::black},
        // νEd,0 = 3500000/700000 = 5; 5/4.25 = 1.176;
        // νEd,1 = 3500000/2100000 = 1.6667; 1.6667/0.4541 = 3.670.
        {3500, "5.000", "1.18", " NON VERIFICATO", bgr::red, "3.67", " NON VERIFICATO",
         bgr::red},
        // Back under the limits: the verdicts turn black again.
        {500, "0.714", "0.17", " VERIFICATO", bgr::black, "0.52", " VERIFICATO", bgr::black},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.VEd);
        fillWorkedCase(c.VEd);
        press();
        EXPECT_EQ(ui.texts("error"), QStringList{});
        EXPECT_EQ(results(), (QStringList{"1.000", c.NiEd0, "4.250", c.ratio0, c.verdict0,
                                          "3.000", "0.005", "0.454", "0.364", "0.454", c.ratio1,
                                          c.verdict1}));
        EXPECT_EQ(colourOf(f.Label10), c.colour0);
        EXPECT_EQ(colourOf(f.Label23), c.colour1);
        // The force is the run's, never read back from its field.
        EXPECT_EQ(f.Ed_Ved->text(), QString::number(c.VEd));
    }
}

TEST_F(PunchingDialogTest, AFailingFieldEndsTheCheckWithWhatWasWritten)
{
    const QStringList atCreation{"Ed_u0",   "Ed_NiEd0",  "Ed_NiRdmax", "Edit1",
                                 "Label10", "Ed_u1",     "Ed_rol",     "Ed_NI_1",
                                 "Ed_NI_min", "Ed_Ni_Rdc", "Edit2",     "Label23"};
    const struct {
        const char *name;
        platform::Edit *TForm3::*field; // nullptr: the dialog as created
        const char *text;
        const char *error;
        int written; // how many of results() were written
        QStringList firstWritten;
    } cases[] = {
        // Before any run the first field read still holds its name.
        {"as created", nullptr, "", "\"Ed_fcd_p\" is an invalid float", 0, {}},
        // ρly is read after u1 is shown: u0 to u1 stand, the rest is as created.
        {"abc in ρly", &TForm3::Ed_roly, "abc", "\"abc\" is an invalid float", 6,
         {"1.000", "0.714", "4.250", "0.17", " VERIFICATO", "3.000"}},
        // fcd 0: νRd,max = 0 is shown, the ratio 0.714/0 is not.
        {"fcd 0", &TForm3::Ed_fcd_p, "0", "Floating point division by zero", 3,
         {"1.000", "0.714", "0.000"}},
        // γc is read after ρl is shown.
        {"abc in γc", &TForm3::Ed_gammac_p, "abc", "\"abc\" is an invalid float", 7,
         {"1.000", "0.714", "4.250", "0.17", " VERIFICATO", "3.000", "0.005"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Session fresh;
        TForm3 &g = *fresh.windows().Form3;
        if (c.field) {
            g.VEd_p = 500;
            g.Ed_dpalo_punz->setText("0.32");
            g.Ed_hsuola_punz->setText("0.8");
            g.Ed_cf_punz->setText("10");
            g.Ed_fcd_p->setText("17.00");
            g.Ed_fck_p->setText("30.00");
            g.Ed_gammac_p->setText("1.5");
            g.Ed_roly->setText("0.005");
            g.Ed_rolx->setText("0.005");
            (g.*c.field)->setText(c.text);
        }
        ui.clear();
        QTest::mouseClick(g.Button1, Qt::LeftButton);
        EXPECT_EQ(ui.texts("error"), QStringList{c.error});

        const QStringList shown{g.Ed_u0->text(),     g.Ed_NiEd0->text(), g.Ed_NiRdmax->text(),
                                g.Edit1->text(),     g.Label10->text(),  g.Ed_u1->text(),
                                g.Ed_rol->text(),    g.Ed_NI_1->text(),  g.Ed_NI_min->text(),
                                g.Ed_Ni_Rdc->text(), g.Edit2->text(),    g.Label23->text()};
        EXPECT_EQ(shown.mid(0, c.written), c.firstWritten);
        EXPECT_EQ(shown.mid(c.written), atCreation.mid(c.written));
    }
}

TEST_F(PunchingDialogTest, ARatioOfExactlyOnePasses)
{
    // First a failing check, so both verdicts are red.
    fillWorkedCase(3500);
    press();
    ASSERT_EQ(f.Label10->text(), " NON VERIFICATO");
    ASSERT_EQ(f.Label23->text(), " NON VERIFICATO");

    // VEd 400, h 0.2 m, cover 10 cm: d = 100 mm; u0 = u1 = 1 m (π·0.5 and
    // π·(0.4 + 0.5) are longer). νEd,0 = 400000/(1000·100) = 4 = 16/4 = νRd,max.
    // ρl = min(0.02, √(1·1)) = 0.02; k = min(2, 1 + √2) = 2;
    // formula (100·0.02·4)^(1/3)·0.18/0.18·2 = 2·2 = 4; νmin = 0.035·2^1.5·2 = 0.198;
    // νRd,c = 4 = νEd,1 = 400000/(1000·100).
    f.VEd_p = 400;
    f.Ed_dpalo_punz->setText("0.5");
    f.Ed_hsuola_punz->setText("0.2");
    f.Ed_cf_punz->setText("10");
    f.Ed_fcd_p->setText("16");
    f.Ed_fck_p->setText("4");
    f.Ed_gammac_p->setText("0.18");
    f.Ed_u0_utente->setText("1");
    f.Ed_u1_utente->setText("1");
    f.Ed_roly->setText("1");
    f.Ed_rolx->setText("1");
    press();

    EXPECT_EQ(ui.texts("error"), QStringList{});
    EXPECT_EQ(results(), (QStringList{"1.000", "4.000", "4.000", "1.00", " VERIFICATO", "1.000",
                                      "0.020", "4.000", "0.198", "4.000", "1.00",
                                      " VERIFICATO"}));
    EXPECT_EQ(colourOf(f.Label10), bgr::black);
    EXPECT_EQ(colourOf(f.Label23), bgr::black);
}

} // namespace
