#pragma once

#include "main/windows.h"
#include "platform/controls.h"

// "Suola": slab sizes and thickness that the load tables' pop-up menu copies
// into the selected rows. For the pile cap only the thickness is asked.
class TForm8 : public platform::Form {
    Q_OBJECT
public:
    explicit TForm8(Windows &windows, QWidget *parent = nullptr);

    Windows &windows;

    platform::Edit *Edit_Lx; // slab size along x [m]
    platform::Edit *Edit_Ly; // slab size along y [m]
    platform::Edit *Edit_s;  // slab thickness [m]
    platform::Label *Label1;
    platform::Label *Label2;
    platform::Label *Label3;

    void Edit_LxKeyPress(QObject *sender, char &key);
    void Edit_LyKeyPress(QObject *sender, char &key);
};
