#pragma once

#include "main/windows.h"
#include "platform/controls.h"

// "Materiali": concrete and steel strengths, partial factors and cover, read
// by both runs.
class TForm4 : public platform::Form {
    Q_OBJECT
public:
    explicit TForm4(Windows &windows, QWidget *parent = nullptr);

    Windows &windows;

    platform::Edit *Ed_fck;    // fck [MPa]
    platform::Edit *Ed_gammac; // partial factor of concrete
    platform::Edit *Ed_fyk;    // fyk [MPa]
    platform::Edit *Ed_gammaa; // partial factor of steel
    platform::Edit *Ed_coprif; // cover [cm]
    platform::Label *Label14;
    platform::Label *Label16;
    platform::Label *Label15;
    platform::Label *Label17;
    platform::Label *Label4;

    void Ed_fckKeyPress(QObject *sender, char &key);
    void Ed_gammacKeyPress(QObject *sender, char &key);
    void Ed_fykKeyPress(QObject *sender, char &key);
    void Ed_gammaaKeyPress(QObject *sender, char &key);
};
