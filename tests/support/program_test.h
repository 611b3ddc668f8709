#pragma once

#include "design/design_state.h"
#include "main/program.h"
#include "main/unit1.h"
#include "main/windows.h"
#include "support/scripted_ui.h"

#include <gtest/gtest.h>

// A whole program for one test: its windows, its design state, and message
// boxes and file dialogs answered from a script.
class ProgramTest : public ::testing::Test {
protected:
    ScriptedUi ui;
    ScriptedUi::Install install{ui};
    Session session;
    Windows &w = session.windows();
    TForm1 &form = *w.Form1;
    DesignState &state = session.state();
};
