/*
 * Builds the column dialog: the size bx, by (0.6 m each) and the eccentricity ex, ey (0 each) in a
 * grid under two bold headings. The key handlers pass each key to platform::focusNextOnEnter with
 * the next edit in the order bx, by, ex, ey. Ed_ey_coll, the last edit, has no key handler.
 */
#include "main/unit5.h"

#include <QGridLayout>

TForm5::TForm5(Windows &windows, QWidget *parent)
    : platform::Form(QStringLiteral("Form5"), QStringLiteral("Pilastro"), parent),
      windows(windows)
{
    auto *body = new QWidget(this);
    setCentralWidget(body);
    auto *grid = new QGridLayout(body);

    Label1 = new platform::Label(QStringLiteral("Label1"), QStringLiteral("DIMENSIONI PILASTRO"), body);
    Label2 = new platform::Label(QStringLiteral("Label2"), QStringLiteral("ECCENTRICITA' "), body);
    Ed_bx = new platform::Edit(QStringLiteral("Ed_bx"), QStringLiteral("0.6"), body);
    Ed_by = new platform::Edit(QStringLiteral("Ed_by"), QStringLiteral("0.6"), body);
    Ed_ex_coll = new platform::Edit(QStringLiteral("Ed_ex_coll"), QStringLiteral("0"), body);
    Ed_ey_coll = new platform::Edit(QStringLiteral("Ed_ey_coll"), QStringLiteral("0"), body);
    Label8 = new platform::Label(QStringLiteral("Label8"), QStringLiteral("bx [m]"), body);
    Label9 = new platform::Label(QStringLiteral("Label9"), QStringLiteral("by [m]"), body);
    Label10 = new platform::Label(QStringLiteral("Label10"), QStringLiteral("ex [m]"), body);
    Label11 = new platform::Label(QStringLiteral("Label11"), QStringLiteral("ey [m]"), body);

    // The font is copied from Label1 and applied to both headings, so Label2 also takes Label1's
    // font, made bold.
    QFont heading = Label1->font();
    heading.setBold(true);
    Label1->setFont(heading);
    Label2->setFont(heading);

    // Rows 0 to 5 hold the headings, each spanning both columns, and the caption–edit pairs; row 6
    // then takes the spare height.
    grid->addWidget(Label1, 0, 0, 1, 2);
    grid->addWidget(Label8, 1, 0);
    grid->addWidget(Ed_bx, 1, 1);
    grid->addWidget(Label9, 2, 0);
    grid->addWidget(Ed_by, 2, 1);
    grid->addWidget(Label2, 3, 0, 1, 2);
    grid->addWidget(Label10, 4, 0);
    grid->addWidget(Ed_ex_coll, 4, 1);
    grid->addWidget(Label11, 5, 0);
    grid->addWidget(Ed_ey_coll, 5, 1);
    grid->setRowStretch(6, 1);
    // Set after the widgets are placed; the width does not depend on the order of these steps.
    for (platform::Edit *edit : {Ed_bx, Ed_by, Ed_ex_coll, Ed_ey_coll})
        edit->setFixedWidth(80);

    Ed_bx->OnKeyPress = [this](QObject *s, char &k) { Ed_bxKeyPress(s, k); };
    Ed_by->OnKeyPress = [this](QObject *s, char &k) { Ed_byKeyPress(s, k); };
    Ed_ex_coll->OnKeyPress = [this](QObject *s, char &k) { Ed_ex_collKeyPress(s, k); };
    Label8->OnClick = [this](QObject *s) { Label8Click(s); };
}

void TForm5::Ed_bxKeyPress(QObject *, char &key) { platform::focusNextOnEnter(key, Ed_by); }
void TForm5::Ed_byKeyPress(QObject *, char &key) { platform::focusNextOnEnter(key, Ed_ex_coll); }
void TForm5::Ed_ex_collKeyPress(QObject *, char &key) { platform::focusNextOnEnter(key, Ed_ey_coll); }
void TForm5::Label8Click(QObject *) {}
