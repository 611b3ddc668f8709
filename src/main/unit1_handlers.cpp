#include "main/unit1.h"

void TForm1::PageControl1Change(QObject *) {}
void TForm1::TabSheet1Show(QObject *) {}
void TForm1::TabSheet2Show(QObject *) {}
void TForm1::TabSheet1ContextPopup(QObject *, const QPoint &, bool &) {}
void TForm1::TabSheet2ContextPopup(QObject *, const QPoint &, bool &) {}
void TForm1::ProgressBar2ContextPopup(QObject *, const QPoint &, bool &) {}
void TForm1::Label18Click(QObject *) {}
void TForm1::Label20Click(QObject *) {}
void TForm1::Label21Click(QObject *) {}
void TForm1::Button2Click(QObject *) {}
void TForm1::Button3Click(QObject *) {}
void TForm1::Label9Click(QObject *) {}
void TForm1::Label10Click(QObject *) {}
void TForm1::Label16Click(QObject *) {}
void TForm1::Button5Click(QObject *) {}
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
