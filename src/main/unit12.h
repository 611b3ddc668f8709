#pragma once

#include "main/windows.h"
#include "platform/controls.h"

// "Verifica a Taglio Custom": cantilever lengths that the shallow footing's
// shear check uses instead of its own while "Custom" is checked.
class TForm12 : public platform::Form {
    Q_OBJECT
public:
    explicit TForm12(Windows &windows, QWidget *parent = nullptr);

    Windows &windows;

    platform::CheckBox *CB_custom_V;   // use the lengths below
    platform::Edit *Ed_lbx_V_custom;   // cantilever length in x [m]
    platform::Edit *Ed_lby_V_custom;   // cantilever length in y [m]
    platform::Label *Label1;
    platform::Label *Label2;

    void CB_custom_VEditingDone(QObject *sender);
    void FormShow(QObject *sender);
    void CB_custom_VChange(QObject *sender);
    void Ed_lbx_V_customKeyPress(QObject *sender, char &key);

private:
    void showLengths();
};
