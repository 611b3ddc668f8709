/*
 * Empty bodies for events the main window binds but does nothing with: the page change, context
 * pop-ups of two tabs and a progress bar, and clicks on six labels.
 */
#include "main/unit1.h"

void TForm1::PageControl1Change(QObject *) {}
void TForm1::TabSheet1ContextPopup(QObject *, const QPoint &, bool &) {}
void TForm1::TabSheet2ContextPopup(QObject *, const QPoint &, bool &) {}
void TForm1::ProgressBar2ContextPopup(QObject *, const QPoint &, bool &) {}
void TForm1::Label18Click(QObject *) {}
void TForm1::Label20Click(QObject *) {}
void TForm1::Label21Click(QObject *) {}
void TForm1::Label9Click(QObject *) {}
void TForm1::Label10Click(QObject *) {}
void TForm1::Label16Click(QObject *) {}
