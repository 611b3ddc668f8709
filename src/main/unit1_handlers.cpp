#include "main/unit1.h"

void TForm1::PageControl1Change(QObject *) {}
void TForm1::TabSheet1Show(QObject *) {}
void TForm1::TabSheet2Show(QObject *) {}
void TForm1::TabSheet1ContextPopup(QObject *, const QPoint &, bool &) {}
void TForm1::TabSheet2ContextPopup(QObject *, const QPoint &, bool &) {}
void TForm1::ProgressBar2ContextPopup(QObject *, const QPoint &, bool &) {}
void TForm1::Cb_num_paliChange(QObject *) {}
void TForm1::Cb_num_paliEditingDone(QObject *) {}
void TForm1::Ed_num_combEditingDone(QObject *) {}
void TForm1::CB_relazioneEditingDone(QObject *) {}
void TForm1::Ed_uChange(QObject *) {}
void TForm1::Label18Click(QObject *) {}
void TForm1::Label20Click(QObject *) {}
void TForm1::Label21Click(QObject *) {}
void TForm1::RadioButton4Click(QObject *) {}
void TForm1::RadioButton5Click(QObject *) {}
void TForm1::RadioButton6Click(QObject *) {}
void TForm1::RadioButton7Click(QObject *) {}
void TForm1::CB_Diam_designEditingDone(QObject *) {}
void TForm1::Button1Click(QObject *) {}
void TForm1::Button2Click(QObject *) {}
void TForm1::Button3Click(QObject *) {}
void TForm1::ComboBox1EditingDone(QObject *) {}
void TForm1::E_verticiEditingDone(QObject *) {}
void TForm1::E_paliChange(QObject *) {}
void TForm1::E_paliEditingDone(QObject *) {}
void TForm1::Ed_gamma_satChange(QObject *) {}
void TForm1::Ed_gamma_satKeyPress(QObject *, char &) {}
void TForm1::Ed_gamma_terrKeyPress(QObject *, char &) {}
void TForm1::Ed_fiChange(QObject *) {}
void TForm1::Ed_fiKeyPress(QObject *, char &) {}
void TForm1::Ed_coesioneKeyPress(QObject *, char &) {}
void TForm1::Ed_DKeyPress(QObject *, char &) {}
void TForm1::Ed_betaKeyPress(QObject *, char &) {}
void TForm1::Ed_alfKeyPress(QObject *, char &) {}
void TForm1::Ed_h_faldaKeyPress(QObject *, char &) {}
void TForm1::Ed_h_riportoKeyPress(QObject *, char &) {}
void TForm1::Label9Click(QObject *) {}
void TForm1::Label10Click(QObject *) {}
void TForm1::Label16Click(QObject *) {}
void TForm1::CB_autoreEditingDone(QObject *) {}
void TForm1::Ed_n_comb_superfEditingDone(QObject *) {}
void TForm1::CB_cedimentiEditingDone(QObject *) {}
void TForm1::CB_press_sleEditingDone(QObject *) {}
void TForm1::CB_visu_armEditingDone(QObject *) {}
void TForm1::CB_hansen_shapefChange(QObject *) {}
void TForm1::Button4Click(QObject *) {}
void TForm1::Button5Click(QObject *) {}
void TForm1::ED_n_livelliEditingDone(QObject *) {}
void TForm1::ComboBox2EditingDone(QObject *) {}
void TForm1::StringGrid1ColRowInserted(QObject *, bool, int, int) {}
void TForm1::StringGrid1CompareCells(QObject *, int, int, int, int, int &) {}
void TForm1::StringGrid1KeyDown(QObject *, int &, Qt::KeyboardModifiers) {}
void TForm1::StringGrid1MouseMove(QObject *, Qt::KeyboardModifiers, int, int) {}
void TForm1::StringGrid1PrepareCanvas(QObject *, int, int, platform::CellStyle &) {}
void TForm1::StringGrid1SelectEditor(QObject *, int, int, QWidget *&) {}
void TForm1::StringGrid1Selection(QObject *, int, int) {}
void TForm1::StringGrid2PrepareCanvas(QObject *, int, int, platform::CellStyle &) {}
void TForm1::StringGrid3PrepareCanvas(QObject *, int, int, platform::CellStyle &) {}
void TForm1::StringGrid5PrepareCanvas(QObject *, int, int, platform::CellStyle &) {}
void TForm1::StringGrid6ColRowInserted(QObject *, bool, int, int) {}
void TForm1::StringGrid6CompareCells(QObject *, int, int, int, int, int &) {}
void TForm1::StringGrid6KeyDown(QObject *, int &, Qt::KeyboardModifiers) {}
void TForm1::StringGrid6MouseMove(QObject *, Qt::KeyboardModifiers, int, int) {}
void TForm1::StringGrid6PrepareCanvas(QObject *, int, int, platform::CellStyle &) {}
void TForm1::StringGrid6SelectEditor(QObject *, int, int, QWidget *&) {}
void TForm1::StringGrid6Selection(QObject *, int, int) {}
void TForm1::StringGrid6DblClick(QObject *) {}
void TForm1::StringGrid6SelectCell(QObject *, int, int, bool &) {}
void TForm1::StringGrid7PrepareCanvas(QObject *, int, int, platform::CellStyle &) {}
void TForm1::StringGrid8PrepareCanvas(QObject *, int, int, platform::CellStyle &) {}
void TForm1::MenuItem1Click(QObject *) {}
void TForm1::MenuItem2Click(QObject *) {}
void TForm1::MenuItem5Click(QObject *) {}
void TForm1::MenuItem6Click(QObject *) {}
void TForm1::MenuItem7Click(QObject *) {}
void TForm1::MenuItem8Click(QObject *) {}
void TForm1::MenuItem9Click(QObject *) {}
void TForm1::MenuItem10Click(QObject *) {}
void TForm1::MenuItem11Click(QObject *) {}
void TForm1::MenuItem12Click(QObject *) {}
void TForm1::MenuItem14Click(QObject *) {}
void TForm1::MenuItem15Click(QObject *) {}
void TForm1::MenuItem16Click(QObject *) {}
void TForm1::MenuItem17Click(QObject *) {}
void TForm1::MenuItem18Click(QObject *) {}
void TForm1::MenuItem20Click(QObject *) {}
void TForm1::MenuItem21Click(QObject *) {}
void TForm1::MenuItem22Click(QObject *) {}
void TForm1::MenuItem24Click(QObject *) {}
void TForm1::MenuItem25Click(QObject *) {}
void TForm1::MenuItem26Click(QObject *) {}
void TForm1::MenuItem27Click(QObject *) {}
void TForm1::MenuItem28Click(QObject *) {}
void TForm1::MenuItem29Click(QObject *) {}
void TForm1::MenuItem30Click(QObject *) {}
void TForm1::MenuItem31Click(QObject *) {}
void TForm1::MenuItem32Click(QObject *) {}
