// The main window's life cycle: the close question and what it leads to,
// the state right after creation, the release of the DXF reader.
#include "dxf/read_dxf.h"
#include "main/program.h"
#include "main/unit1.h"
#include "support/scripted_ui.h"

#include <QMenu>
#include <QMenuBar>
#include <gtest/gtest.h>

using platform::ModalResult;

namespace {

struct CloseCase {
    const char *what;
    bool pileCapPage;  // "SU PALI" in front, else "SUPERFICIALE"
    QString fileName;  // panel 0 of StatusBar1
    ModalResult answer;
    bool closes;
    QString question;
};

class CloseQuestion : public ::testing::TestWithParam<CloseCase> {};

TEST_P(CloseQuestion, AsksThenClosesOnlyWhenAllowed)
{
    const CloseCase &c = GetParam();
    Session session;
    TForm1 *form = session.windows().Form1;
    form->show();
    form->PageControl1->setCurrentWidget(c.pileCapPage ? form->TabSheet1 : form->TabSheet2);
    form->StatusBar1->setPanelText(0, c.fileName);
    form->Ed_gamma_sat->setText(QStringLiteral("21.5"));
    form->StringGrid6->setCell(2, 1, QStringLiteral("C1"));

    ScriptedUi ui;
    ScriptedUi::Install install(ui);
    ui.answers.push_back(c.answer);

    EXPECT_EQ(form->close(), c.closes);
    EXPECT_EQ(form->isVisible(), !c.closes);

    ASSERT_FALSE(ui.shown.empty());
    const ScriptedUi::Shown &box = ui.shown[0];
    EXPECT_EQ(box.kind, QStringLiteral("dialog"));
    EXPECT_EQ(box.title, QStringLiteral("VARNOK"));
    EXPECT_EQ(box.text, c.question);
    EXPECT_EQ(box.icon, platform::MsgIcon::Warning);
    EXPECT_TRUE(box.buttons.yes && box.buttons.no && box.buttons.cancel);
    EXPECT_FALSE(box.buttons.ok);

    // Yes runs the save of the page in front; its dialog is cancelled here,
    // so nothing is saved and the window stays.
    const QStringList expectedSaves =
        c.answer == ModalResult::Yes
            ? QStringList{c.pileCapPage ? "Prog files (*.plp)|*.plp" : "Prog files (*.pls)|*.pls"}
            : QStringList{};
    EXPECT_EQ(ui.texts(QStringLiteral("save")), expectedSaves);
    EXPECT_EQ(ui.shown.size(), size_t(1 + expectedSaves.size()));
    EXPECT_TRUE(ui.texts(QStringLiteral("message")).isEmpty());
    EXPECT_TRUE(ui.texts(QStringLiteral("error")).isEmpty());

    // Nothing of the window changes, whatever the answer.
    EXPECT_EQ(form->StatusBar1->panelText(0), c.fileName);
    EXPECT_EQ(form->Ed_gamma_sat->text(), QStringLiteral("21.5"));
    EXPECT_EQ(form->StringGrid6->cell(2, 1), QStringLiteral("C1"));
    EXPECT_TRUE(form->PageControl1->isShowing(c.pileCapPage ? form->TabSheet1 : form->TabSheet2));
}

const QString unnamed = QStringLiteral("Salvare le modifiche apportate a  ?");
const QString named = QStringLiteral("Salvare le modifiche apportate a  C:/lavori/plinto A.pls?");

INSTANTIATE_TEST_SUITE_P(
    TForm1, CloseQuestion,
    ::testing::Values(
        CloseCase{"YesOnPileCapPage", true, "", ModalResult::Yes, false, unnamed},
        CloseCase{"NoOnPileCapPage", true, "", ModalResult::No, true, unnamed},
        CloseCase{"CancelOnPileCapPage", true, "", ModalResult::Cancel, false, unnamed},
        // The pile-cap page also names the shallow-footing project.
        CloseCase{"YesOnPileCapPageNamed", true, "C:/lavori/plinto A.pls", ModalResult::Yes, false,
                  named},
        CloseCase{"YesOnShallowPage", false, "C:/lavori/plinto A.pls", ModalResult::Yes, false,
                  named},
        CloseCase{"NoOnShallowPage", false, "C:/lavori/plinto A.pls", ModalResult::No, true,
                  named},
        CloseCase{"CancelOnShallowPage", false, "", ModalResult::Cancel, false, unnamed},
        // Escape or the close box of the question.
        CloseCase{"NoAnswerOnShallowPage", false, "", ModalResult::None, false, unnamed}),
    [](const ::testing::TestParamInfo<CloseCase> &info) { return info.param.what; });

// Hidden by the window itself, not only because its page is behind.
bool explicitlyHidden(const QWidget *w)
{
    return w->isHidden() && w->testAttribute(Qt::WA_WState_ExplicitShowHide);
}

TEST(TForm1, StateAfterCreation)
{
    Session session;
    TForm1 *form = session.windows().Form1;
    form->show();

    EXPECT_EQ(form->windowTitle(), QStringLiteral("VARNOK v.1.0"));
    EXPECT_TRUE(form->PageControl1->isShowing(form->TabSheet2));
    // The window owns its DXF reader from creation on, with nothing read yet.
    ASSERT_NE(form->lettore_dxf, nullptr);
    EXPECT_TRUE(bool(form->lettore_dxf_disposer));
    EXPECT_TRUE(form->lettore_dxf->poligoni.empty());
    EXPECT_TRUE(form->lettore_dxf->cerchi_pali.empty());

    // Exactly one moment axis, and no report preview.
    EXPECT_TRUE(form->MenuItem20->isChecked());
    EXPECT_FALSE(form->MenuItem21->isChecked());
    EXPECT_FALSE(form->MenuItem32->isChecked());
    EXPECT_FALSE(form->MenuItem6->isChecked());
    EXPECT_FALSE(form->MenuItem14->isChecked());
    EXPECT_TRUE(form->MenuItem21->isCheckable());

    EXPECT_TRUE(explicitlyHidden(form->ProgressBar1));
    EXPECT_TRUE(explicitlyHidden(form->ProgressBar2));
    EXPECT_FALSE(form->StringGrid6->isHidden());
    EXPECT_TRUE(form->StringGrid6->isVisible());

    // $00BBGGRR: blue is the high byte.
    EXPECT_TRUE(form->TabSheet1->autoFillBackground());
    EXPECT_EQ(form->TabSheet1->palette().color(QPalette::Window), QColor(192, 220, 192));
    EXPECT_EQ(form->TabSheet2->palette().color(QPalette::Window), QColor(215, 235, 250));
}

TEST(TForm1, MenuItemsSitUnderTheirTitles)
{
    Session session;
    TForm1 *form = session.windows().Form1;
    const struct {
        const char *item;
        const char *title; // the item whose menu holds it
    } rows[] = {
        {"MenuItem2", "MenuItem1"},   {"MenuItem14", "MenuItem1"},  {"Separator2", "MenuItem4"},
        {"MenuItem5", "MenuItem4"},   {"MenuItem31", "MenuItem4"},  {"MenuItem10", "MenuItem5"},
        {"MenuItem19", "MenuItem5"},  {"MenuItem20", "MenuItem19"}, {"MenuItem32", "MenuItem19"},
        {"MenuItem18", "MenuItem7"},  {"MenuItem24", "MenuItem23"}, {"MenuItem30", "MenuItem23"},
    };
    for (const auto &row : rows) {
        auto *item = form->findChild<QAction *>(row.item);
        auto *title = form->findChild<QAction *>(row.title);
        ASSERT_TRUE(item && title) << row.item;
        ASSERT_NE(title->menu(), nullptr) << row.title;
        EXPECT_TRUE(title->menu()->actions().contains(item)) << row.item << " under " << row.title;
    }
    // The bar itself: the four titles and the one command.
    QStringList bar;
    for (QAction *a : form->menuBar()->actions())
        bar << a->objectName();
    EXPECT_EQ(bar, (QStringList{"MenuItem1", "MenuItem4", "MenuItem7", "MenuItem9", "MenuItem23"}));
    EXPECT_EQ(form->MenuItem9->menu(), nullptr);
}

TEST(TForm1, DestroyReleasesTheDxfReaderOnce)
{
    int token = 0;
    auto *reader = reinterpret_cast<TReadDXF *>(&token);
    for (const bool destroyFirst : {false, true}) {
        int released = 0;
        TReadDXF *seen = nullptr;
        {
            Session session;
            TForm1 *form = session.windows().Form1;
            form->lettore_dxf = reader;
            form->lettore_dxf_disposer = [&](TReadDXF *r) {
                ++released;
                seen = r;
            };
            if (destroyFirst) {
                form->FormDestroy(form);
                EXPECT_EQ(form->lettore_dxf, nullptr);
            }
        } // the window goes with the session
        EXPECT_EQ(released, 1) << destroyFirst;
        EXPECT_EQ(seen, reader);
    }
}

} // namespace
