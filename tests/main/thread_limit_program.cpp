// The program as a test runs it under a process limit: the program's own
// start-up, then, in the shown main window, "CALCOLA" on the page "SU PALI"
// with every row of a 16-pile cap marked for the report. Its pages go to the
// program's folder; the test that started it counts them.
// Usage: thread_limit_program rows (run in the folder of the templates).
#include "main/program.h"
#include "main/unit1.h"
#include "support/benchmark_forms.h"

#include <QCoreApplication>
#include <cstdlib>

int main(int argc, char **argv)
{
    const int rows = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1;
    return runProgram(argc, argv, [rows](Session &session) {
        bench::Answers answers; // a message box would wait for a click that never comes
        platform::setUi(&answers);
        TForm1 &form = *session.windows().Form1;
        bench::showPileCap(form, rows);
        form.CB_relazione->setChecked(true);
        for (int r = 1; r <= rows; ++r)
            form.StringGrid1->setCell(1, r, QStringLiteral("1"));
        QCoreApplication::processEvents();
        form.Button1->click();
        QCoreApplication::processEvents();
        platform::setUi(nullptr);
        return answers.shown == 0 ? 0 : 1;
    });
}
