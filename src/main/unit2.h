#pragma once

#include "main/windows.h"
#include "platform/controls.h"

// "ARMATURA DIFFUSA": the distributed bottom reinforcement of the pile cap.
// The pile-cap run switches it on, writes the largest cap moments, the
// calculation widths (unless the engineer types them) and the steel areas.
class TForm2 : public platform::Form {
    Q_OBJECT
public:
    explicit TForm2(Windows &windows, QWidget *parent = nullptr);

    Windows &windows;

    platform::CheckBox *CheckBox1; // "sì": distributed reinforcement on
    platform::Label *Label1;       // "MOMENTI MASSIMI"
    platform::Label *Label24;      // largest moment about y
    platform::Label *Label25;      // largest moment about x
    platform::Label *Label2;       // "LARGHEZZA DI CALCOLO"
    platform::Label *Label26;
    platform::Label *Label27;
    platform::Edit *Edit1; // calculation width in x [m]
    platform::Edit *Edit2; // calculation width in y [m]
    platform::CheckBox *CheckBox2; // "custom": use the typed widths
    platform::Label *Label28;      // steel in x
    platform::Label *Label29;      // steel in y

    void CheckBox2EditingDone(QObject *sender);
    void FormCreate(QObject *sender);
};
