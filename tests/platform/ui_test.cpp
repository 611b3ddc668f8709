/*
 * Tests the user-interface layer: turning the window's filter text of label|pattern pairs into Qt
 * dialog filters, the real Qt file dialogs built from that text, swapping the global ui() for a
 * scripted one, and how FileDialog keeps its filter and name and takes the chosen path. The Qt
 * dialog test reads the dialog's child widgets and file model, and it has to pump the event loop
 * while the folder loads in the background. The last two tests install ScriptedUi, which records
 * each dialog it shows and answers with the file names queued in fileNames.
 */
#include "platform/ui.h"
#include "support/print_qstring.h"
#include "support/scripted_ui.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileSystemModel>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform;

TEST(QtUserInterface, FilterTextBecomesQtFilters)
{
    // Each pair is split at '|' into label and pattern, written as "label (pattern)" and joined
    // with ";;". So "DXF files|*.dxf|Tutti i file|*.*" gives two entries, a ';' inside a pattern
    // becomes a space, and empty text stays empty.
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

// What the engineer sees in the file-type box is the label as the window gave
// it, never its pattern a second time; the pattern still picks the files.
TEST(QtUserInterface, FileDialogsShowEachLabelOnceAndFilterByItsPattern)
{
    struct Row {
        QString filter;
        QStringList shown;
    };
    // A label that already names its pattern, with or without a space before the parenthesis, must
    // not get the pattern appended again in the box.
    const Row rows[] = {
        {QStringLiteral("Prog files (*.plp)|*.plp"), {QStringLiteral("Prog files (*.plp)")}},
        {QStringLiteral("Prog files(*.pls)|*.pls"), {QStringLiteral("Prog files(*.pls)")}},
        {QStringLiteral("PDF (*.pdf)|*.pdf"), {QStringLiteral("PDF (*.pdf)")}},
        {QStringLiteral("DXF files|*.dxf|Tutti i file|*.*"),
         {QStringLiteral("DXF files"), QStringLiteral("Tutti i file")}},
    };
    // Open and save dialogs are built the same way, so both must show identical labels.
    for (const QFileDialog::AcceptMode mode : {QFileDialog::AcceptOpen, QFileDialog::AcceptSave})
        for (const Row &row : rows) {
            SCOPED_TRACE(row.filter.toStdString());
            const auto dialog = QtUserInterface::fileDialog(mode, row.filter, QString());
            // The box is found by its object name, so the assertion fails if the dialog has no
            // child widget with that name.
            const auto *types = dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
            ASSERT_NE(types, nullptr);
            QStringList shown;
            for (int i = 0; i < types->count(); ++i)
                shown << types->itemText(i);
            // Joining the labels gives one readable string when the comparison fails.
            EXPECT_EQ(shown.join(" ; "), row.shown.join(" ; "));
        }

    // Three empty files, of which only suola.pls matches the *.pls pattern.
    QTemporaryDir folder;
    for (const char *name : {"plinto.plp", "suola.pls", "note.txt"}) {
        QFile f(folder.filePath(QLatin1String(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // Passing a name inside the temporary folder makes the dialog open on that folder.
    const auto dialog = QtUserInterface::fileDialog(
        QFileDialog::AcceptOpen, QStringLiteral("Prog files(*.pls)|*.pls"),
        folder.filePath(QStringLiteral("x.pls")));
    auto *files = dialog->findChild<QFileSystemModel *>();
    ASSERT_NE(files, nullptr);
    // The folder is read in the background; its result arrives as an event.
    bool loaded = false;
    // directoryLoaded may also report other folders, so only the temporary folder counts, compared
    // through QDir so the path's spelling does not matter.
    QObject::connect(files, &QFileSystemModel::directoryLoaded, files,
                     [&](const QString &path) { loaded = loaded || QDir(path) == QDir(folder.path()); });
    const QModelIndex root = files->index(folder.path());
    QElapsedTimer waited;
    waited.start();
    // Events are handled in 50 ms slices for at most 10 seconds before the test gives up.
    while (!loaded && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_TRUE(loaded);
    // Lets events still queued after the load signal run before the rows are counted.
    QCoreApplication::processEvents();
    QStringList listed;
    for (int i = 0; i < files->rowCount(root); ++i) {
        const QModelIndex item = files->index(i, 0, root);
        // Files the filter refuses are kept in the model but disabled.
        if (files->flags(item) & Qt::ItemIsEnabled)
            listed << files->fileName(item);
    }
    EXPECT_EQ(listed.join(" ; "), QStringLiteral("suola.pls"));
}

TEST(UserInterface, SetUiInstallsAndRestores)
{
    // Before any install, ui() is the Qt implementation.
    UserInterface &original = ui();
    EXPECT_NE(dynamic_cast<QtUserInterface *>(&original), nullptr);
    ScriptedUi scripted;
    {
        // Install is scoped: while it lives ui() is the scripted object, and leaving the block
        // restores the original.
        ScriptedUi::Install install(scripted);
        EXPECT_EQ(&ui(), &scripted);
        ui().showMessage(QStringLiteral("Calcolo terminato"));
    }
    EXPECT_EQ(&ui(), &original);
    // ScriptedUi files each message under the kind "message".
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

    // A queued nullopt acts as a cancel: execute returns false and leaves fileName unchanged.
    scripted.fileNames.push_back(std::nullopt); // cancelled
    EXPECT_FALSE(dialog.execute());
    EXPECT_EQ(dialog.fileName, QStringLiteral("plinto.plp"));

    scripted.fileNames.push_back(QStringLiteral("/tmp/nuovo.plp"));
    EXPECT_TRUE(dialog.execute());
    EXPECT_EQ(dialog.fileName, QStringLiteral("/tmp/nuovo.plp"));

    // The first dialog carries the filter as its text; the second still offers plinto.plp as its
    // title because the cancel kept the old name.
    ASSERT_EQ(scripted.shown.size(), 2u);
    EXPECT_EQ(scripted.shown[0].kind, QStringLiteral("save"));
    EXPECT_EQ(scripted.shown[0].text, dialog.filter);
    EXPECT_EQ(scripted.shown[1].title, QStringLiteral("plinto.plp")); // offered name

    FileDialog open(FileDialog::Kind::Open, QStringLiteral("OpenDialog1"));
    scripted.fileNames.push_back(QStringLiteral("/tmp/a.dxf"));
    EXPECT_TRUE(open.execute());
    EXPECT_EQ(scripted.shown.back().kind, QStringLiteral("open"));
}
