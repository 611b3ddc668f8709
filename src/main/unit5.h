#pragma once

#include "main/windows.h"
#include "platform/controls.h"

// "Pilastro": size and position of the main column, read by both runs.
class TForm5 : public platform::Form {
    Q_OBJECT
public:
    explicit TForm5(Windows &windows, QWidget *parent = nullptr);

    Windows &windows;

    platform::Label *Label1; // "DIMENSIONI PILASTRO"
    platform::Label *Label2; // "ECCENTRICITA' "
    platform::Edit *Ed_bx;      // size along x [m]
    platform::Edit *Ed_by;      // size along y [m]
    platform::Edit *Ed_ex_coll; // centre along x [m]
    platform::Edit *Ed_ey_coll; // centre along y [m]
    platform::Label *Label8;
    platform::Label *Label9;
    platform::Label *Label10;
    platform::Label *Label11;

    void Ed_bxKeyPress(QObject *sender, char &key);
    void Ed_byKeyPress(QObject *sender, char &key);
    void Ed_ex_collKeyPress(QObject *sender, char &key);
    void Label8Click(QObject *sender);
};
