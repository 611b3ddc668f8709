/*
 * Builds the "Asse custom" dialog: two edits, starting empty, for the distances Lx and Ly of the
 * moment axis. A key press in Lx is passed to platform::focusNextOnEnter with Ly as the next
 * field. The main menu's custom-axis item brings this dialog up every time it is clicked.
 */
#include "main/unit13.h"

#include <QGridLayout>

TForm13::TForm13(Windows &windows, QWidget *parent)
    : platform::Form(QStringLiteral("Form13"), QStringLiteral("Asse custom"), parent),
      windows(windows)
{
    auto *body = new QWidget(this);
    setCentralWidget(body);
    auto *grid = new QGridLayout(body);

    Ed_lx_cstm = new platform::Edit(QStringLiteral("Ed_lx_cstm"), QString(), body);
    Ed_ly_cstm = new platform::Edit(QStringLiteral("Ed_ly_cstm"), QString(), body);
    Label1 = new platform::Label(QStringLiteral("Label1"), QStringLiteral("Lx [m]"), body);
    Label2 = new platform::Label(QStringLiteral("Label2"), QStringLiteral("Ly [m]"), body);
    // Both tooltips share this text, which ends in "direzione ", so appending "X" or "Y" names the
    // axis each edit measures along.
    const QString hint = QStringLiteral("Distanza dell'asse di calcolo del momento flettente\n"
                                        "della suola misurata dal filo esterno del plinto in direzione ");
    Ed_lx_cstm->setToolTip(hint + QStringLiteral("X"));
    Ed_ly_cstm->setToolTip(hint + QStringLiteral("Y"));
    Ed_lx_cstm->setFixedWidth(80);
    Ed_ly_cstm->setFixedWidth(80);

    grid->addWidget(Label1, 0, 0);
    grid->addWidget(Ed_lx_cstm, 0, 1);
    grid->addWidget(Label2, 1, 0);
    grid->addWidget(Ed_ly_cstm, 1, 1);
    grid->setRowStretch(2, 1);

    Ed_lx_cstm->OnKeyPress = [this](QObject *s, char &k) { Ed_lx_cstmKeyPress(s, k); };
    Ed_lx_cstm->OnChange = [this](QObject *s) { Ed_lx_cstmChange(s); };
    Label2->OnClick = [this](QObject *s) { Label2Click(s); };
}

void TForm13::Ed_lx_cstmKeyPress(QObject *, char &key) { platform::focusNextOnEnter(key, Ed_ly_cstm); }
void TForm13::Ed_lx_cstmChange(QObject *) {}
void TForm13::Label2Click(QObject *) {}
