#pragma once

#include "main/windows.h"
#include "platform/controls.h"

// "Asse custom": distances of the moment axis from the slab's outer edges,
// used while the moment-axis menu item "Custom" is checked.
class TForm13 : public platform::Form {
    Q_OBJECT
public:
    explicit TForm13(Windows &windows, QWidget *parent = nullptr);

    Windows &windows;

    platform::Edit *Ed_lx_cstm; // distance in x [m]
    platform::Edit *Ed_ly_cstm; // distance in y [m]
    platform::Label *Label1;
    platform::Label *Label2;

    void Ed_lx_cstmKeyPress(QObject *sender, char &key);
    void Ed_lx_cstmChange(QObject *sender);
    void Label2Click(QObject *sender);
};
