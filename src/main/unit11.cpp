/*
 * Builds the "Carichi concentreti" dialog: six edits, all starting at "0", for two concentrated
 * loads and their x and y positions. Load 1's fields fill grid columns 0–1 and load 2's fill
 * columns 3–4, one row per quantity. The load tables' pop-up menu reads the six edits in the order
 * N1, e1x, e1y, N2, e2x, e2y and copies them into the selected rows.
 */
#include "main/unit11.h"

#include <QGridLayout>

TForm11::TForm11(Windows &windows, QWidget *parent)
    : platform::Form(QStringLiteral("Form11"), QStringLiteral("Carichi concentreti"), parent),
      windows(windows)
{
    auto *body = new QWidget(this);
    setCentralWidget(body);
    auto *grid = new QGridLayout(body);

    const QString zero = QStringLiteral("0");
    Ed_N1add = new platform::Edit(QStringLiteral("Ed_N1add"), zero, body);
    Ed_e1xadd = new platform::Edit(QStringLiteral("Ed_e1xadd"), zero, body);
    Ed_e1yadd = new platform::Edit(QStringLiteral("Ed_e1yadd"), zero, body);
    Ed_N2add = new platform::Edit(QStringLiteral("Ed_N2add"), zero, body);
    Ed_e2xadd = new platform::Edit(QStringLiteral("Ed_e2xadd"), zero, body);
    Ed_e2yadd = new platform::Edit(QStringLiteral("Ed_e2yadd"), zero, body);
    Label1 = new platform::Label(QStringLiteral("Label1"), QStringLiteral("N1 [kN]"), body);
    Label3 = new platform::Label(QStringLiteral("Label3"), QStringLiteral("e1x [m]"), body);
    Label4 = new platform::Label(QStringLiteral("Label4"), QStringLiteral("e1y [m]"), body);
    Label2 = new platform::Label(QStringLiteral("Label2"), QStringLiteral("N2 [kN]"), body);
    Label5 = new platform::Label(QStringLiteral("Label5"), QStringLiteral("e2x [m]"), body);
    Label6 = new platform::Label(QStringLiteral("Label6"), QStringLiteral("e2y [m]"), body);

    // Load 1 on the left, load 2 on the right.
    const std::pair<platform::Label *, platform::Edit *> left[] = {
        {Label1, Ed_N1add}, {Label3, Ed_e1xadd}, {Label4, Ed_e1yadd}};
    const std::pair<platform::Label *, platform::Edit *> right[] = {
        {Label2, Ed_N2add}, {Label5, Ed_e2xadd}, {Label6, Ed_e2yadd}};
    // Row r pairs the r-th label with its edit on both sides. For example, row 1 puts "e1x [m]" at
    // column 0, Ed_e1xadd at 1, "e2x [m]" at 3 and Ed_e2xadd at 4.
    for (int row = 0; row < 3; ++row) {
        grid->addWidget(left[row].first, row, 0);
        grid->addWidget(left[row].second, row, 1);
        grid->addWidget(right[row].first, row, 3);
        grid->addWidget(right[row].second, row, 4);
        left[row].second->setFixedWidth(80);
        right[row].second->setFixedWidth(80);
    }
    // Column 2 stays empty as a gap of at least 20 px between the two loads, and the empty row 3
    // takes the spare height so rows 0–2 stay at the top.
    grid->setColumnMinimumWidth(2, 20);
    grid->setRowStretch(3, 1);

    // Each handler passes the key to platform::focusNextOnEnter with the following field, chaining
    // N1 → e1x → e1y → N2 → e2x → e2y. Ed_e2yadd gets no handler, so the chain ends there.
    Ed_N1add->OnKeyPress = [this](QObject *s, char &k) { Ed_N1addKeyPress(s, k); };
    Ed_e1xadd->OnKeyPress = [this](QObject *s, char &k) { Ed_e1xaddKeyPress(s, k); };
    Ed_e1yadd->OnKeyPress = [this](QObject *s, char &k) { Ed_e1yaddKeyPress(s, k); };
    Ed_N2add->OnKeyPress = [this](QObject *s, char &k) { Ed_N2addKeyPress(s, k); };
    Ed_e2xadd->OnKeyPress = [this](QObject *s, char &k) { Ed_e2xaddKeyPress(s, k); };
}

void TForm11::Ed_N1addKeyPress(QObject *, char &key) { platform::focusNextOnEnter(key, Ed_e1xadd); }
void TForm11::Ed_e1xaddKeyPress(QObject *, char &key) { platform::focusNextOnEnter(key, Ed_e1yadd); }
void TForm11::Ed_e1yaddKeyPress(QObject *, char &key) { platform::focusNextOnEnter(key, Ed_N2add); }
void TForm11::Ed_N2addKeyPress(QObject *, char &key) { platform::focusNextOnEnter(key, Ed_e2xadd); }
void TForm11::Ed_e2xaddKeyPress(QObject *, char &key) { platform::focusNextOnEnter(key, Ed_e2yadd); }
