/*
 * Builds the sign-convention dialog: three radio buttons in one column, followed by a picture that
 * is visible only while RadioButton3 is checked. RadioButton1 starts checked. The column has a
 * fixed-size constraint, so the window grows and shrinks as the picture appears and disappears.
 */
#include "main/unit6.h"

#include "main/unit_drawings.h"

#include <QVBoxLayout>

TForm6::TForm6(Windows &windows, QWidget *parent)
    : platform::Form(QStringLiteral("Form6"), QStringLiteral("CONVENZIONE"), parent),
      windows(windows)
{
    // One parent for the three buttons makes them one exclusive group.
    auto *body = new QWidget(this);
    setCentralWidget(body);
    auto *column = new QVBoxLayout(body);

    // Only this button gets true at construction, so it is the starting choice.
    RadioButton1 = new platform::RadioButton(QStringLiteral("RadioButton1"),
                                             QStringLiteral("STRAUS 7 (reazioni nodali)"), true, body);
    RadioButton2 = new platform::RadioButton(QStringLiteral("RadioButton2"),
                                             QStringLiteral("SAP2000  (reazioni nodali)"), false, body);
    RadioButton3 = new platform::RadioButton(QStringLiteral("RadioButton3"),
                                             QStringLiteral("segni effettivi  (reazioni nodali)"), false, body);
    // The picture starts hidden because RadioButton3 starts unchecked.
    Image1 = new platform::Label(QStringLiteral("Image1"), QString(), body);
    Image1->setPixmap(drawings::signConventionPicture());
    // The label's size is fixed to the pixmap's size, so the layout gives it exactly the room of
    // the drawing.
    Image1->setFixedSize(Image1->pixmap().size());
    Image1->hide();

    column->addWidget(RadioButton1);
    column->addWidget(RadioButton2);
    column->addWidget(RadioButton3);
    column->addWidget(Image1);
    column->addStretch(1);
    // The picture comes and goes: the window follows its size.
    column->setSizeConstraint(QLayout::SetFixedSize);

    // Only RadioButton3 needs a change handler: the visibility depends on its state alone.
    RadioButton3->OnChange = [this](QObject *s) { RadioButton3Change(s); };
    RadioButton1->OnClick = [this](QObject *s) { RadioButton1Click(s); };
    RadioButton2->OnClick = [this](QObject *s) { RadioButton2Click(s); };
    RadioButton3->OnClick = [this](QObject *s) { RadioButton3Click(s); };
    Image1->OnClick = [this](QObject *s) { Image1Click(s); };
}

// Visibility is set from the current state rather than toggled, so a repeated or missed change
// still ends in the right state.
void TForm6::RadioButton3Change(QObject *) { Image1->setVisible(RadioButton3->isChecked()); }
void TForm6::RadioButton1Click(QObject *) {}
void TForm6::RadioButton2Click(QObject *) {}
void TForm6::RadioButton3Click(QObject *) {}
void TForm6::Image1Click(QObject *) {}
