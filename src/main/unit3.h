#pragma once

#include "main/windows.h"
#include "pilecap/punching.h"
#include "platform/controls.h"

class QGridLayout;

// "Punzonamento": punching of the most loaded pile into the cap slab. The
// pile-cap run fills force, geometry and materials; the engineer completes
// the perimeters and reinforcement ratios and presses Button1.
// The check's values (VEd_p, d_p, u0_p, ...) are members of the dialog: the
// run sets VEd_p, Button1Click reads and writes the rest.
class TForm3 : public platform::Form, public pilecap::PunchingValues {
    Q_OBJECT
public:
    explicit TForm3(Windows &windows, QWidget *parent = nullptr);

    Windows &windows;

    platform::Label *Label1; // title
    platform::Edit *Ed_Ved;          // VEd [kN], shown only
    platform::Edit *Ed_dpalo_punz;   // pile diameter [m]
    platform::Edit *Ed_hsuola_punz;  // slab thickness [m]
    platform::Edit *Ed_cf_punz;      // cover [cm]
    platform::Edit *Ed_fck_p;
    platform::Edit *Ed_gammac_p;
    platform::Edit *Ed_fcd_p;
    platform::Edit *Ed_u0_utente;    // the engineer's u0 [m]
    platform::Edit *Ed_u0;
    platform::Edit *Ed_NiEd0;
    platform::Edit *Ed_NiRdmax;
    platform::Edit *Edit1;           // ratio at u0
    platform::Label *Label10;        // verdict at u0
    platform::Edit *Ed_u1_utente;    // the engineer's u1 [m]
    platform::Edit *Ed_u1;
    platform::Edit *Ed_roly;
    platform::Edit *Ed_rolx;
    platform::Edit *Ed_rol;
    platform::Edit *Ed_NI_min;
    platform::Edit *Ed_NI_1;
    platform::Edit *Ed_Ni_Rdc;
    platform::Edit *Edit2;           // ratio at u1
    platform::Label *Label23;        // verdict at u1
    platform::Button *Button1;
    platform::Label *Image1;

    platform::Label *Label4, *Label5, *Label6, *Label11, *Label17, *Label18, *Label12;
    platform::Label *Label2, *Label3, *Label7, *Label8, *Label9;
    platform::Label *Label13, *u1, *Label14, *Label15, *Label16, *Label19, *Label20, *Label21,
        *Label22;

    // Reads the fields, runs the check and shows its results step by step; a
    // field that is not a number or a failed operation ends it there, with
    // the fields written so far left as they are, and goes to the guard.
    void Button1Click(QObject *sender);

private:
    // The dialog by its steps, in the order the constructor takes them.
    void createRunDataFields(QWidget *body);
    void createCheckAtU0Fields(QWidget *body);
    void createCheckAtU1Fields(QWidget *body);
    void markPerimeterInputs();
    void createButtonAndPicture(QWidget *body);
    QGridLayout *layOutFields();
    void layOutDialog(QWidget *body, QGridLayout *fields);
};
