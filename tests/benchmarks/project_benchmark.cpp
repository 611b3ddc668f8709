// Times saving and opening a shallow-footing project of 10,000 combinations
// with their result columns, in the shown main window.
#include "main/program.h"
#include "main/unit1.h"
#include "platform/core/numbers.h"
#include "platform/guard.h"
#include "platform/pool_threads.h"
#include "platform/ui.h"
#include "../support/benchmark_app.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Number of combinations, typed into the count field, which sizes the load table.
constexpr int rows = 10000;

// Answers the file dialogs with one name and every question with Yes.
class Answers : public platform::UserInterface {
public:
    // The path both file dialogs return, so each save writes the file that the following open
    // reads.
    QString name;
    // Messages and errors are printed instead of shown, so nothing waits for a user.
    void showMessage(const QString &text) override { std::printf("%s\n", qPrintable(text)); }
    platform::ModalResult messageDialog(const QString &, const QString &, platform::MsgIcon,
                                        platform::MsgButtons) override
    {
        // Every question is answered Yes, so any confirmation during save or open goes ahead.
        return platform::ModalResult::Yes;
    }
    void showError(const QString &text) override { std::printf("%s\n", qPrintable(text)); }
    std::optional<QString> openFileName(const QString &, const QString &) override { return name; }
    std::optional<QString> saveFileName(const QString &, const QString &) override { return name; }
};


} // namespace

int main(int argc, char **argv)
{
    bench::offscreenUnlessSet();
    platform::Application app(argc, argv);
    if (platform::startPoolThreads() == 0) // as the program starts, before anything is painted
        return 1;
    platform::setFormatSettings('.', ',');
    QTemporaryDir folder;
    Answers answers;
    answers.name = folder.filePath(QStringLiteral("grande.pls"));
    // Set before the Session is created, and cleared at the end before answers goes out of scope.
    platform::setUi(&answers);

    Session session;
    TForm1 *form = session.windows().Form1;
    form->show();
    QCoreApplication::processEvents();
    form->Ed_n_comb_superf->setText(QString::number(rows));
    // Calls the editing-done handler directly, as when editing ends, so the new count takes effect
    // on the table.
    form->Ed_n_comb_superfEditingDone(form->Ed_n_comb_superf);
    platform::StringGrid *grid = form->StringGrid6;
    grid->beginUpdate();
    // Column 2 gets "C1", "C2", ..., and the other columns integers in -1000..1000. For example, r
    // = 1, c = 1 gives 7950 % 2001 = 1947, so 947.
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c < grid->colCount(); ++c)
            grid->setCell(c, r, c == 2 ? QStringLiteral("C%1").arg(r)
                                       : QString::number((r * 7919 + c * 31) % 2001 - 1000));
    grid->endUpdate();

    std::vector<double> saves, opens;
    // Five rounds, each saving then reopening the same file. The medians printed below damp
    // outliers.
    for (int k = 0; k < 5; ++k) {
        QElapsedTimer timer;
        timer.start();
        // Exits with 1 on failure, so no timing is printed for a save or open that failed.
        if (!form->saveShallowProject())
            return 1;
        saves.push_back(double(timer.nsecsElapsed()) / 1e6);
        timer.restart();
        if (!form->openShallowProject())
            return 1;
        opens.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    // The size is that of the file written by the last save.
    std::printf("project of %d combinations x %d columns, %lld bytes, median of 5\n", rows,
                grid->colCount(), QFileInfo(answers.name).size());
    std::printf("%-30s %8.1f ms\n", "save (Save_superf)", bench::median(saves));
    std::printf("%-30s %8.1f ms\n", "open (Open_superf)", bench::median(opens));
    platform::setUi(nullptr);
    return 0;
}
