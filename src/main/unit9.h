#pragma once

#include "main/windows.h"
#include "platform/controls.h"

// "Computo": reinforcement take-off of the shallow footing, one block per
// direction. The run writes the bar lengths on the pictures, the steel
// weights and the check of the top mesh; the top-bar diameters are inputs.
class TForm9 : public platform::Form {
    Q_OBJECT
public:
    explicit TForm9(Windows &windows, QWidget *parent = nullptr);

    Windows &windows;

    // Direction Y (upper block).
    platform::Label *Label4; // "DIREZIONE Y"
    platform::Label *Image1;
    platform::Edit *Edit1, *Edit2, *Edit3, *Edit4, *Edit5, *Edit6; // lengths on the picture
    platform::ComboBox *CB_diam_barr_sup_Y; // top-bar diameter [mm]
    platform::Label *Label26;
    platform::Label *Label3; // "ARMATURA SUPERIORE [kg]"
    platform::Edit *Edit8;
    platform::Label *Label2; // "ARMATURA INFERIORE [kg]"
    platform::Edit *Edit7;
    platform::Label *Label7; // check of the top mesh

    // Direction X (lower block).
    platform::Label *Label1; // "DIREZIONE X"
    platform::Label *Image2;
    platform::Edit *Edit9, *Edit10, *Edit11, *Edit12, *Edit13, *Edit14;
    platform::ComboBox *CB_diam_barr_sup_X;
    platform::Label *Label27;
    platform::Label *Label6;
    platform::Edit *Edit16;
    platform::Label *Label5;
    platform::Edit *Edit15;
    platform::Label *Label8;

    void FormCreate(QObject *sender);
    void Label2Click(QObject *sender);
    void Label4Click(QObject *sender);
};
