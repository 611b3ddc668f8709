#include "main/program.h"

#include "design/design_state.h"
#include "main/unit1.h"
#include "main/unit10.h"
#include "main/unit11.h"
#include "main/unit12.h"
#include "main/unit13.h"
#include "main/unit2.h"
#include "main/unit3.h"
#include "main/unit4.h"
#include "main/unit5.h"
#include "main/unit6.h"
#include "main/unit7.h"
#include "main/unit8.h"
#include "main/unit9.h"
#include "platform/guard.h"
#include "platform/pool_threads.h"
#include "shallow/verifica.h"

Session::Session()
    : m_verifica(std::make_unique<shallow::VerificaState>()),
      m_state(std::make_unique<DesignState>()), m_windows{*m_state, *m_verifica}
{
    // TForm1 runs its FormCreate before TForm2 exists. The dialogs are
    // children of the main window, so they float above it and go with it.
    Windows &w = m_windows;
    w.Form1 = new TForm1(w);
    w.Form2 = new TForm2(w, w.Form1);
    w.Form3 = new TForm3(w, w.Form1);
    w.Form4 = new TForm4(w, w.Form1);
    w.Form5 = new TForm5(w, w.Form1);
    w.Form6 = new TForm6(w, w.Form1);
    w.Form7 = new TForm7(w, w.Form1);
    w.Form8 = new TForm8(w, w.Form1);
    w.Form9 = new TForm9(w, w.Form1);
    w.Form10 = new TForm10(w, w.Form1);
    w.Form11 = new TForm11(w, w.Form1);
    w.Form12 = new TForm12(w, w.Form1);
    w.Form13 = new TForm13(w, w.Form1);
}

Session::~Session()
{
    // The states go first; TForm1.FormDestroy touches none of them.
    m_state.reset();
    m_verifica.reset();
    delete m_windows.Form1; // and with it the dialogs
}

int runProgram(int argc, char **argv, const std::function<int(Session &)> &body)
{
    platform::Application app(argc, argv);
    // Before anything is painted: Qt paints on the threads of its pool.
    if (platform::startPoolThreads() == 0)
        return platform::programEnd(1);
    QApplication::setApplicationName(QStringLiteral("VARNOK v.1.0"));
    int code = 0;
    {
        Session session;
        session.windows().Form1->showMaximized();
        code = body(session);
    }
    return platform::programEnd(code);
}

int programma_principale(int argc, char **argv)
{
    return runProgram(argc, argv, [](Session &) { return QApplication::exec(); });
}
