/*
 * Builds the ARMATURA DIFFUSA window: a check box, a MOMENTI MASSIMI heading with My and Mx
 * labels, a LARGHEZZA DI CALCOLO section with X and Y edits and a custom box, and the X and Y
 * steel labels below a rule. Only CheckBox2 gets a handler, and it ties the two width edits to the
 * custom box. FormCreate is called last.
 */
#include "main/unit2.h"

#include <QFrame>
#include <QGridLayout>

TForm2::TForm2(Windows &windows, QWidget *parent)
    : platform::Form(QStringLiteral("Form2"), QStringLiteral("ARMATURA DIFFUSA"), parent),
      windows(windows)
{
    auto *body = new QWidget(this);
    setCentralWidget(body);
    auto *grid = new QGridLayout(body);

    // Every widget is parented to body, which the window owns as its central widget.
    CheckBox1 = new platform::CheckBox(QStringLiteral("CheckBox1"), QStringLiteral("sì"), false, body);
    Label1 = new platform::Label(QStringLiteral("Label1"), QStringLiteral("MOMENTI MASSIMI"), body);
    Label24 = new platform::Label(QStringLiteral("Label24"), QStringLiteral("My"), body);
    Label25 = new platform::Label(QStringLiteral("Label25"), QStringLiteral("Mx"), body);
    Label2 = new platform::Label(QStringLiteral("Label2"), QStringLiteral("LARGHEZZA DI CALCOLO"), body);
    Label26 = new platform::Label(QStringLiteral("Label26"), QStringLiteral("Direzione X"), body);
    Label27 = new platform::Label(QStringLiteral("Label27"), QStringLiteral("Direzione Y"), body);
    Edit1 = new platform::Edit(QStringLiteral("Edit1"), QStringLiteral("Edit1"), body);
    Edit2 = new platform::Edit(QStringLiteral("Edit2"), QStringLiteral("Edit2"), body);
    CheckBox2 = new platform::CheckBox(QStringLiteral("CheckBox2"), QStringLiteral("custom"), false, body);
    Label28 = new platform::Label(QStringLiteral("Label28"), QStringLiteral("Armatura direzione X"), body);
    Label29 = new platform::Label(QStringLiteral("Label29"), QStringLiteral("Armatura direzione Y"), body);

    QFont heading = Label1->font();
    heading.setBold(true);
    Label1->setFont(heading);
    Label2->setFont(heading);
    Edit1->setFixedWidth(90);
    Edit2->setFixedWidth(90);

    auto *rule = new QFrame(body);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);

    // The grid has three columns. Headings span all three, except the width heading, which spans
    // two so that CheckBox2 sits at its right in column 2; the edits sit in column 1 beside their
    // labels.
    grid->addWidget(CheckBox1, 0, 0, 1, 3);
    grid->addWidget(Label1, 1, 0, 1, 3);
    grid->addWidget(Label24, 2, 0, 1, 3);
    grid->addWidget(Label25, 3, 0, 1, 3);
    grid->addWidget(Label2, 4, 0, 1, 2);
    grid->addWidget(CheckBox2, 4, 2);
    grid->addWidget(Label26, 5, 0);
    grid->addWidget(Edit1, 5, 1);
    grid->addWidget(Label27, 6, 0);
    grid->addWidget(Edit2, 6, 1);
    grid->addWidget(rule, 7, 0, 1, 3);
    grid->addWidget(Label28, 8, 0, 1, 3);
    grid->addWidget(Label29, 9, 0, 1, 3);
    // Stretch on the empty row 10 keeps the rows packed at the top.
    grid->setRowStretch(10, 1);

    CheckBox2->OnEditingDone = [this](QObject *s) { CheckBox2EditingDone(s); };

    FormCreate(this);
}

// Both width edits are enabled exactly while custom is checked.
void TForm2::CheckBox2EditingDone(QObject *)
{
    const bool custom = CheckBox2->isChecked();
    Edit1->setEnabled(custom);
    Edit2->setEnabled(custom);
}

// Empty; the constructor calls it once, at its end.
void TForm2::FormCreate(QObject *) {}
