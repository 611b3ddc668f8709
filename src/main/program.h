#pragma once

#include "main/windows.h"

#include <functional>
#include <memory>

// One run of the program: the section-analysis state and the shared design
// state, then the windows TForm1 to TForm13 created in that order (the dialogs
// hidden). At the end the design state is released first, then the
// section-analysis state, then the windows are destroyed.
class Session {
public:
    Session();
    ~Session();
    Session(const Session &) = delete;
    Session &operator=(const Session &) = delete;

    DesignState &state() { return *m_state; }
    Windows &windows() { return m_windows; }

private:
    std::unique_ptr<shallow::VerificaState> m_verifica;
    std::unique_ptr<DesignState> m_state;
    Windows m_windows;
};

// The program's start, then `body` with the main window shown; the program
// ends with what `body` returns. The program's own body is the event loop; a
// test's drives the windows itself.
int runProgram(int argc, char **argv, const std::function<int(Session &)> &body);

// The program's entry: application title "VARNOK v.1.0", the windows, the
// main window opened with the page "SUPERFICIALE" in front, the event loop.
int programma_principale(int argc, char **argv);
