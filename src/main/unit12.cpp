/*
 * Builds the "Verifica a Taglio Custom" dialog: a "Custom" check box over two cantilever-length
 * edits, for x and y, that start empty. showLengths shows or hides both edits and their labels to
 * match the check box. It runs each time the form is shown and when editing of the box is done.
 */
#include "main/unit12.h"

#include <QGridLayout>

TForm12::TForm12(Windows &windows, QWidget *parent)
    : platform::Form(QStringLiteral("Form12"), QStringLiteral("Verifica a Taglio Custom"), parent),
      windows(windows)
{
    auto *body = new QWidget(this);
    setCentralWidget(body);
    auto *grid = new QGridLayout(body);

    CB_custom_V = new platform::CheckBox(QStringLiteral("CB_custom_V"), QStringLiteral("Custom"), false, body);
    Ed_lbx_V_custom = new platform::Edit(QStringLiteral("Ed_lbx_V_custom"), QString(), body);
    Ed_lby_V_custom = new platform::Edit(QStringLiteral("Ed_lby_V_custom"), QString(), body);
    Label1 = new platform::Label(QStringLiteral("Label1"),
                                 QStringLiteral("lunghezza mensola direzione X [m]"), body);
    Label2 = new platform::Label(QStringLiteral("Label2"),
                                 QStringLiteral("lunghezza mensola direzione Y [m]"), body);
    Ed_lbx_V_custom->setFixedWidth(80);
    Ed_lby_V_custom->setFixedWidth(80);

    grid->addWidget(CB_custom_V, 0, 0, 1, 2);
    grid->addWidget(Label1, 1, 0);
    grid->addWidget(Ed_lbx_V_custom, 1, 1);
    grid->addWidget(Label2, 2, 0);
    grid->addWidget(Ed_lby_V_custom, 2, 1);
    grid->setRowStretch(3, 1);

    CB_custom_V->OnEditingDone = [this](QObject *s) { CB_custom_VEditingDone(s); };
    CB_custom_V->OnChange = [this](QObject *s) { CB_custom_VChange(s); };
    Ed_lbx_V_custom->OnKeyPress = [this](QObject *s, char &k) { Ed_lbx_V_customKeyPress(s, k); };
    OnShow = [this](QObject *s) { FormShow(s); };
}

// Reads the check box once and applies it to all four widgets, so an edit and its label are never
// shown apart.
void TForm12::showLengths()
{
    const bool custom = CB_custom_V->isChecked();
    for (QWidget *w : std::initializer_list<QWidget *>{Ed_lbx_V_custom, Ed_lby_V_custom, Label1, Label2})
        w->setVisible(custom);
}

void TForm12::CB_custom_VEditingDone(QObject *) { showLengths(); }
// The box starts unchecked, so the first showing hides the length fields until "Custom" is ticked.
void TForm12::FormShow(QObject *) { showLengths(); }
void TForm12::CB_custom_VChange(QObject *) {}
void TForm12::Ed_lbx_V_customKeyPress(QObject *, char &key)
{
    // Ly is the field after Lx; the y edit has no key handler of its own.
    platform::focusNextOnEnter(key, Ed_lby_V_custom);
}
