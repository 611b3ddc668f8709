/*
 * Builds the "Suola" window: three length fields, each beside its unit label on its own grid row,
 * that start at "0". Pressing Enter moves focus from Lx to Ly and from Ly to s.
 */
#include "main/unit8.h"

#include <QGridLayout>

TForm8::TForm8(Windows &windows, QWidget *parent)
    : platform::Form(QStringLiteral("Form8"), QStringLiteral("Suola"), parent), windows(windows)
{
    auto *body = new QWidget(this);
    setCentralWidget(body);
    auto *grid = new QGridLayout(body);

    Edit_Lx = new platform::Edit(QStringLiteral("Edit_Lx"), QStringLiteral("0"), body);
    Edit_Ly = new platform::Edit(QStringLiteral("Edit_Ly"), QStringLiteral("0"), body);
    Edit_s = new platform::Edit(QStringLiteral("Edit_s"), QStringLiteral("0"), body);
    Label1 = new platform::Label(QStringLiteral("Label1"), QStringLiteral("Lx [m]"), body);
    Label2 = new platform::Label(QStringLiteral("Label2"), QStringLiteral("Ly [m]"), body);
    Label3 = new platform::Label(QStringLiteral("Label3"), QStringLiteral("s [m]"), body);

    const std::pair<platform::Label *, platform::Edit *> rows[] = {
        {Label1, Edit_Lx}, {Label2, Edit_Ly}, {Label3, Edit_s}};
    int row = 0;
    for (const auto &[label, edit] : rows) {
        // A fixed width keeps the three fields the same width whatever the width of their labels.
        edit->setFixedWidth(80);
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row, 1);
        ++row;
    }
    // The empty row after the last field takes all the extra height, so the rows stay at the top
    // when the window grows.
    grid->setRowStretch(row, 1);

    // Only Lx and Ly get a key handler, because each one hands focus to the next field; s is the
    // last field and has none.
    Edit_Lx->OnKeyPress = [this](QObject *s, char &k) { Edit_LxKeyPress(s, k); };
    Edit_Ly->OnKeyPress = [this](QObject *s, char &k) { Edit_LyKeyPress(s, k); };
}

void TForm8::Edit_LxKeyPress(QObject *, char &key) { platform::focusNextOnEnter(key, Edit_Ly); }
void TForm8::Edit_LyKeyPress(QObject *, char &key) { platform::focusNextOnEnter(key, Edit_s); }
