#pragma once

#include "design/design_state.h"
#include "main/program.h"
#include "main/unit1.h"
#include "main/unit5.h"
#include "main/unit6.h"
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

    // "CALCOLA" of one combination of 1000 kN on each page, for tests that
    // need a computed cap or footing (to export, to save).
    void runPileCap()
    {
        w.Form5->Ed_bx->setText("0.5");
        w.Form5->Ed_by->setText("0.5");
        form.CB_selezione->setChecked(true);
        form.Ed_num_comb->setText("1");
        form.Ed_num_combEditingDone(form.Ed_num_comb);
        int c = 1;
        for (const char *text : {"0", "K", "", "", "1000", "", "", "SLU", "0.8"})
            form.StringGrid1->setCell(c++, 1, QString::fromLatin1(text));
        form.Button1->click();
    }

    void runShallow()
    {
        w.Form6->RadioButton3->setChecked(true);
        form.CB_processa->setChecked(true);
        form.Ed_n_comb_superf->setText("1");
        form.Ed_n_comb_superfEditingDone(form.Ed_n_comb_superf);
        int c = 2;
        for (const char *text : {"c1", "0", "0", "1000", "0", "0", "SLU", "2", "3", "0.5"})
            form.StringGrid6->setCell(c++, 1, QString::fromLatin1(text));
        form.Button4->click();
    }
};
