#include "platform/ui.h"
#include "support/scripted_ui.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(QtUserInterface, FilterTextBecomesQtFilters)
{
    const std::pair<QString, QString> rows[] = {
        {QStringLiteral("Prog files (*.plp)|*.plp"), QStringLiteral("Prog files (*.plp) (*.plp)")},
        {QStringLiteral("DXF files|*.dxf|Tutti i file|*.*"),
         QStringLiteral("DXF files (*.dxf);;Tutti i file (*.*)")},
        {QStringLiteral("Immagini|*.jpg;*.png"), QStringLiteral("Immagini (*.jpg *.png)")},
        {QString(), QString()},
    };
    for (const auto &[filter, expected] : rows)
        EXPECT_EQ(QtUserInterface::toQtFilter(filter), expected) << filter.toStdString();
}

TEST(UserInterface, SetUiInstallsAndRestores)
{
    UserInterface &original = ui();
    EXPECT_NE(dynamic_cast<QtUserInterface *>(&original), nullptr);
    ScriptedUi scripted;
    {
        ScriptedUi::Install install(scripted);
        EXPECT_EQ(&ui(), &scripted);
        ui().showMessage(QStringLiteral("Calcolo terminato"));
    }
    EXPECT_EQ(&ui(), &original);
    EXPECT_EQ(scripted.texts(QStringLiteral("message")),
              QStringList{QStringLiteral("Calcolo terminato")});
}

TEST(FileDialog, KeepsFilterAndNameAndTakesTheChoice)
{
    ScriptedUi scripted;
    ScriptedUi::Install install(scripted);
    FileDialog dialog(FileDialog::Kind::Save, QStringLiteral("SaveDialog1"));
    dialog.filter = QStringLiteral("Prog files (*.plp)|*.plp");
    dialog.fileName = QStringLiteral("plinto.plp");

    scripted.fileNames.push_back(std::nullopt); // cancelled
    EXPECT_FALSE(dialog.execute());
    EXPECT_EQ(dialog.fileName, QStringLiteral("plinto.plp"));

    scripted.fileNames.push_back(QStringLiteral("/tmp/nuovo.plp"));
    EXPECT_TRUE(dialog.execute());
    EXPECT_EQ(dialog.fileName, QStringLiteral("/tmp/nuovo.plp"));

    ASSERT_EQ(scripted.shown.size(), 2u);
    EXPECT_EQ(scripted.shown[0].kind, QStringLiteral("save"));
    EXPECT_EQ(scripted.shown[0].text, dialog.filter);
    EXPECT_EQ(scripted.shown[1].title, QStringLiteral("plinto.plp")); // offered name

    FileDialog open(FileDialog::Kind::Open, QStringLiteral("OpenDialog1"));
    scripted.fileNames.push_back(QStringLiteral("/tmp/a.dxf"));
    EXPECT_TRUE(open.execute());
    EXPECT_EQ(scripted.shown.back().kind, QStringLiteral("open"));
}
