#pragma once

#include "main/windows.h"
#include "platform/controls.h"

// "Carichi concentreti": two concentrated loads and their positions that the
// load tables' pop-up menu copies into the selected rows.
class TForm11 : public platform::Form {
    Q_OBJECT
public:
    explicit TForm11(Windows &windows, QWidget *parent = nullptr);

    Windows &windows;

    platform::Edit *Ed_N1add;  // load 1 [kN]
    platform::Edit *Ed_e1xadd; // its position along x [m]
    platform::Edit *Ed_e1yadd; // its position along y [m]
    platform::Edit *Ed_N2add;  // load 2 [kN]
    platform::Edit *Ed_e2xadd;
    platform::Edit *Ed_e2yadd;
    platform::Label *Label1;
    platform::Label *Label3;
    platform::Label *Label4;
    platform::Label *Label2;
    platform::Label *Label5;
    platform::Label *Label6;

    void Ed_N1addKeyPress(QObject *sender, char &key);
    void Ed_e1xaddKeyPress(QObject *sender, char &key);
    void Ed_e1yaddKeyPress(QObject *sender, char &key);
    void Ed_N2addKeyPress(QObject *sender, char &key);
    void Ed_e2xaddKeyPress(QObject *sender, char &key);
};
