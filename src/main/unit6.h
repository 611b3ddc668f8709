#pragma once

#include "main/windows.h"
#include "platform/controls.h"

// "CONVENZIONE": the sign convention of the load tables, read by the load
// readers. One of the three radio buttons is always the one checked.
class TForm6 : public platform::Form {
    Q_OBJECT
public:
    explicit TForm6(Windows &windows, QWidget *parent = nullptr);

    Windows &windows;

    platform::RadioButton *RadioButton1; // STRAUS7 nodal reactions
    platform::RadioButton *RadioButton2; // SAP2000 nodal reactions
    platform::RadioButton *RadioButton3; // actual signs
    platform::Label *Image1;             // the actual-sign picture

    void RadioButton3Change(QObject *sender);
    void RadioButton1Click(QObject *sender);
    void RadioButton2Click(QObject *sender);
    void RadioButton3Click(QObject *sender);
    void Image1Click(QObject *sender);
};
