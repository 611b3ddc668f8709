/*
 * Builds the materials dialog: five edits with starting values (fck 25, γc 1.5, fyk 450, γa 1.15,
 * cover 10), each beside its caption in a two-column grid. The first four edits pass each key
 * press to platform::focusNextOnEnter together with the next edit in the list. This chains fck to
 * γc, γc to fyk, fyk to γa and γa to the cover. The cover edit has no key handler.
 */
#include "main/unit4.h"

#include <QGridLayout>

TForm4::TForm4(Windows &windows, QWidget *parent)
    : platform::Form(QStringLiteral("Form4"), QStringLiteral("Materiali"), parent),
      windows(windows)
{
    auto *body = new QWidget(this);
    setCentralWidget(body);
    auto *grid = new QGridLayout(body);

    Ed_fck = new platform::Edit(QStringLiteral("Ed_fck"), QStringLiteral("25"), body);
    Ed_gammac = new platform::Edit(QStringLiteral("Ed_gammac"), QStringLiteral("1.5"), body);
    Ed_fyk = new platform::Edit(QStringLiteral("Ed_fyk"), QStringLiteral("450"), body);
    Ed_gammaa = new platform::Edit(QStringLiteral("Ed_gammaa"), QStringLiteral("1.15"), body);
    Ed_coprif = new platform::Edit(QStringLiteral("Ed_coprif"), QStringLiteral("10"), body);
    Label14 = new platform::Label(QStringLiteral("Label14"), QStringLiteral("fck"), body);
    Label16 = new platform::Label(QStringLiteral("Label16"), QStringLiteral("γ𝑐"), body);
    Label15 = new platform::Label(QStringLiteral("Label15"), QStringLiteral("fyk"), body);
    Label17 = new platform::Label(QStringLiteral("Label17"), QStringLiteral("γa"), body);
    Label4 = new platform::Label(QStringLiteral("Label4"), QStringLiteral("Copriferro [cm]"), body);
    Ed_coprif->setToolTip(QStringLiteral("Copriferro netto sulla staffa"));

    // The array order is the on-screen order: each caption goes in column 0 and its edit in column
    // 1 of the same row.
    const std::pair<platform::Label *, platform::Edit *> rows[] = {
        {Label14, Ed_fck}, {Label16, Ed_gammac}, {Label15, Ed_fyk},
        {Label17, Ed_gammaa}, {Label4, Ed_coprif}};
    int row = 0;
    for (const auto &[label, edit] : rows) {
        edit->setFixedWidth(80);
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row, 1);
        ++row;
    }
    // With five rows (0 to 4), row 5 takes the spare height and keeps the fields at the top.
    grid->setRowStretch(row, 1);

    // Ed_coprif is the end of the chain and gets no handler.
    Ed_fck->OnKeyPress = [this](QObject *s, char &k) { Ed_fckKeyPress(s, k); };
    Ed_gammac->OnKeyPress = [this](QObject *s, char &k) { Ed_gammacKeyPress(s, k); };
    Ed_fyk->OnKeyPress = [this](QObject *s, char &k) { Ed_fykKeyPress(s, k); };
    Ed_gammaa->OnKeyPress = [this](QObject *s, char &k) { Ed_gammaaKeyPress(s, k); };
}

void TForm4::Ed_fckKeyPress(QObject *, char &key) { platform::focusNextOnEnter(key, Ed_gammac); }
void TForm4::Ed_gammacKeyPress(QObject *, char &key) { platform::focusNextOnEnter(key, Ed_fyk); }
void TForm4::Ed_fykKeyPress(QObject *, char &key) { platform::focusNextOnEnter(key, Ed_gammaa); }
void TForm4::Ed_gammaaKeyPress(QObject *, char &key) { platform::focusNextOnEnter(key, Ed_coprif); }
