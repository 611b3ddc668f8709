#pragma once

#include "main/windows.h"
#include "platform/controls.h"
#include "platform/stringgrid.h"

#include <array>
#include <vector>

// "AGGIUNGI PILASTRI": up to three further columns of a shallow footing,
// each with its size, position and load table, and the shear and punching
// sizes used when further columns are present. The check boxes are kept in
// order: column 3 only with column 2, column 4 only with columns 2 and 3.
class TForm7 : public platform::Form {
    Q_OBJECT
public:
    explicit TForm7(Windows &windows, QWidget *parent = nullptr);

    Windows &windows;

    platform::ComboBox *ComboBox1; // how many further columns are offered

    platform::CheckBox *CB_pilastro2, *CB_pilastro3, *CB_pilastro4;
    platform::Edit *Ed_bx2, *Ed_by2, *Ed_ex_coll2, *Ed_ey_coll2;
    platform::Edit *Ed_bx3, *Ed_by3, *Ed_ex_coll3, *Ed_ey_coll3;
    platform::Edit *Ed_bx4, *Ed_by4, *Ed_ex_coll4, *Ed_ey_coll4;
    platform::Label *Label1, *Label2, *Label3, *Label4;   // column 2: bx, by, ex, ey
    platform::Label *Label5, *Label6, *Label7, *Label8;   // column 3
    platform::Label *Label9, *Label10, *Label11, *Label12; // column 4
    platform::StringGrid *StringGrid_pilastro2, *StringGrid_pilastro3, *StringGrid_pilastro4;

    platform::Edit *Ed_lbx_V; // shear cantilever in x [m]
    platform::Edit *Ed_lby_V; // shear cantilever in y [m]
    platform::Label *Label13, *Label14;
    platform::Label *Label15; // "AREA PUNZONAMENTO"
    platform::Edit *Ed_BX_punz, *Ed_BY_punz; // punching area [m]
    platform::Label *Label16, *Label17;

    void CB_pilastro2EditingDone(QObject *sender);
    void CB_pilastro3EditingDone(QObject *sender);
    void CB_pilastro4EditingDone(QObject *sender);
    void ComboBox1EditingDone(QObject *sender);
    void FormShow(QObject *sender);
    void FormCreate(QObject *sender);
    void StringGrid_pilastro2PrepareCanvas(QObject *sender, int aCol, int aRow,
                                           platform::CellStyle &style);
    void StringGrid_pilastro3PrepareCanvas(QObject *sender, int aCol, int aRow,
                                           platform::CellStyle &style);
    void StringGrid_pilastro4PrepareCanvas(QObject *sender, int aCol, int aRow,
                                           platform::CellStyle &style);
    void Ed_bx2KeyPress(QObject *sender, char &key);
    void Ed_by2KeyPress(QObject *sender, char &key);
    void Ed_ex_coll2KeyPress(QObject *sender, char &key);
    void Ed_ey_coll2KeyPress(QObject *sender, char &key);
    void Ed_bx3KeyPress(QObject *sender, char &key);
    void Ed_by3KeyPress(QObject *sender, char &key);
    void Ed_ex_coll3KeyPress(QObject *sender, char &key);
    void Ed_bx4KeyPress(QObject *sender, char &key);
    void Ed_by4KeyPress(QObject *sender, char &key);
    void Ed_ex_coll4KeyPress(QObject *sender, char &key);
    void Ed_lbx_VKeyPress(QObject *sender, char &key);
    void Ed_BX_punzKeyPress(QObject *sender, char &key);

private:
    // Sizes, positions, their labels and the load table of further column
    // n (2, 3 or 4); the check box is not among them.
    void showColumn(int n, bool shown);
    std::array<std::vector<QWidget *>, 3> m_columnControls;
};
