/*
 * Builds the dialog for up to three further columns, numbered 2 to 4. Each column has a check box,
 * four size edits with captions and an 8-column load table. buildColumn creates each block; the
 * constructor copies the pointers into the named members and groups them in m_columnControls.
 * showColumn shows or hides a group, and FormShow and the check-box handlers call it. The
 * check-box handlers also refuse a column whose predecessor is off, and the combo box chooses how
 * many check boxes are visible. All three load tables paint their cells through paintLoadCell.
 */
#include "main/unit7.h"

#include "platform/colour.h"
#include "platform/ui.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// Edits here use Courier New and are 70 px wide.
platform::Edit *field(const QString &name, const QString &text, QWidget *parent)
{
    auto *edit = new platform::Edit(name, text, parent);
    QFont font = edit->font();
    font.setFamily(QStringLiteral("Courier New"));
    edit->setFont(font);
    edit->setFixedWidth(70);
    return edit;
}

platform::Label *label(const QString &name, const QString &caption, QWidget *parent)
{
    return new platform::Label(name, caption, parent);
}

// The controls of one further column, as built.
struct ColumnBlock {
    platform::CheckBox *check;
    platform::Edit *bx, *by, *ex, *ey;
    platform::Label *lbx, *lby, *lex, *ley;
    platform::StringGrid *table;
    QVBoxLayout *layout;
};

// n is the column number, 2 to 4. Its captions are named from Label(4·(n−2)+1) on: n = 2 gives
// Label1 to Label4, n = 3 gives Label5 to Label8 and n = 4 gives Label9 to Label12, which matches
// the members they are assigned to.
ColumnBlock buildColumn(int n, QWidget *parent)
{
    const QString s = QString::number(n);
    const int firstLabel = 4 * (n - 2) + 1;
    const auto labelName = [&](int k) { return QStringLiteral("Label%1").arg(firstLabel + k); };
    // Value-initialised, so every pointer is null until it is set below.
    ColumnBlock b{};
    b.check = new platform::CheckBox(QStringLiteral("CB_pilastro") + s,
                                     QStringLiteral(" PILASTRO ") + s, false, parent);
    b.bx = field(QStringLiteral("Ed_bx") + s, QStringLiteral("0.6"), parent);
    b.by = field(QStringLiteral("Ed_by") + s, QStringLiteral("0.6"), parent);
    b.ex = field(QStringLiteral("Ed_ex_coll") + s, QStringLiteral("0"), parent);
    b.ey = field(QStringLiteral("Ed_ey_coll") + s, QStringLiteral("0"), parent);
    b.lbx = label(labelName(0), QStringLiteral("bx [m]"), parent);
    b.lby = label(labelName(1), QStringLiteral("by [m]"), parent);
    b.lex = label(labelName(2), QStringLiteral("ex [m]"), parent);
    b.ley = label(labelName(3), QStringLiteral("ey [m]"), parent);

    // 8 columns and the default 5 rows: the run sizes the rows, and the
    // project file stores the shape, so no column definitions here.
    b.table = new platform::StringGrid(QStringLiteral("StringGrid_pilastro") + s, parent);
    b.table->setColCount(8);
    // These seven titles fill row 0 of columns 1 to 7, which leaves column 0 without a title.
    const QString titles[] = {QStringLiteral("comb."),  QStringLiteral("Fx[kN]"),
                              QStringLiteral("Fy[kN]"), QStringLiteral("Fz[kN]"),
                              QStringLiteral("Mx[kN]"), QStringLiteral("My[kN]"),
                              QStringLiteral("SLE/SLU")};
    for (int col = 1; col <= 7; ++col)
        b.table->setCell(col, 0, titles[col - 1]);
    b.table->setEditingEnabled(true);
    b.table->setMinimumSize(330, 170);

    auto *sizes = new QGridLayout;
    const std::pair<platform::Label *, platform::Edit *> rows[] = {
        {b.lbx, b.bx}, {b.lby, b.by}, {b.lex, b.ex}, {b.ley, b.ey}};
    int row = 0;
    for (const auto &[caption, edit] : rows) {
        sizes->addWidget(caption, row, 0);
        sizes->addWidget(edit, row, 1);
        // The size edits and captions start hidden; the table stays visible here until showColumn
        // hides it.
        caption->hide();
        edit->hide();
        ++row;
    }
    sizes->setColumnStretch(2, 1);

    b.layout = new QVBoxLayout;
    b.layout->addWidget(b.check);
    b.layout->addLayout(sizes);
    b.layout->addWidget(b.table, 1);
    b.layout->addStretch(0); // keeps the box on top while the table is hidden
    return b;
}

// Header row not bold, every cell centred, name and Fx left-aligned, an
// empty time "00:00" greyed out.
void paintLoadCell(QObject *sender, int col, int row, platform::CellStyle &style)
{
    // If the sender is not a StringGrid, the cast yields null: the "00:00" test is skipped, but
    // the font and alignment are still set.
    auto *grid = qobject_cast<platform::StringGrid *>(sender);
    if (row == 0) {
        style.font.setBold(false);
        style.font.setItalic(false);
        style.font.setUnderline(false);
        style.font.setStrikeOut(false);
    }
    // Every cell is centred first, so the override below must come after it. The override also
    // applies to the header cells of columns 1 and 2.
    style.alignment = Qt::AlignHCenter | Qt::AlignVCenter;
    if (grid && grid->cell(col, row) == QLatin1String("00:00"))
        style.textColour = platform::fromBgr(platform::bgr::silver);
    if (col == 1 || col == 2)
        style.alignment = Qt::AlignLeft | Qt::AlignVCenter;
}

} // namespace

TForm7::TForm7(Windows &windows, QWidget *parent)
    : platform::Form(QStringLiteral("Form7"), QStringLiteral("AGGIUNGI PILASTRI"), parent),
      windows(windows)
{
    auto *body = new QWidget(this);
    setCentralWidget(body);

    // Offers 1, 2 and 3 with empty starting text, which matches none of the cases in
    // ComboBox1EditingDone.
    ComboBox1 = new platform::ComboBox(QStringLiteral("ComboBox1"),
                                       {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")},
                                       QString(), body);
    ComboBox1->setFixedWidth(60);
    Ed_lbx_V = field(QStringLiteral("Ed_lbx_V"), QStringLiteral("0"), body);
    Ed_lby_V = field(QStringLiteral("Ed_lby_V"), QStringLiteral("0"), body);
    Label13 = label(QStringLiteral("Label13"), QStringLiteral("lunghezza mensola calcolo taglio in X [m]"), body);
    Label14 = label(QStringLiteral("Label14"), QStringLiteral("lunghezza mensola calcolo taglio in Y [m]"), body);
    Label15 = label(QStringLiteral("Label15"), QStringLiteral("AREA PUNZONAMENTO"), body);
    Ed_BX_punz = field(QStringLiteral("Ed_BX_punz"), QStringLiteral("0.7"), body);
    Ed_BY_punz = field(QStringLiteral("Ed_BY_punz"), QStringLiteral("0.7"), body);
    Label16 = label(QStringLiteral("Label16"), QStringLiteral("BX [m]"), body);
    Label17 = label(QStringLiteral("Label17"), QStringLiteral("BY [m]"), body);
    QFont heading = Label15->font();
    heading.setBold(true);
    Label15->setFont(heading);

    // The three blocks are parented to body, so the dialog owns them; their layouts are inserted
    // into the page below.
    const ColumnBlock c2 = buildColumn(2, body);
    const ColumnBlock c3 = buildColumn(3, body);
    const ColumnBlock c4 = buildColumn(4, body);
    CB_pilastro2 = c2.check;
    Ed_bx2 = c2.bx; Ed_by2 = c2.by; Ed_ex_coll2 = c2.ex; Ed_ey_coll2 = c2.ey;
    Label1 = c2.lbx; Label2 = c2.lby; Label3 = c2.lex; Label4 = c2.ley;
    StringGrid_pilastro2 = c2.table;
    CB_pilastro3 = c3.check;
    Ed_bx3 = c3.bx; Ed_by3 = c3.by; Ed_ex_coll3 = c3.ex; Ed_ey_coll3 = c3.ey;
    Label5 = c3.lbx; Label6 = c3.lby; Label7 = c3.lex; Label8 = c3.ley;
    StringGrid_pilastro3 = c3.table;
    CB_pilastro4 = c4.check;
    Ed_bx4 = c4.bx; Ed_by4 = c4.by; Ed_ex_coll4 = c4.ex; Ed_ey_coll4 = c4.ey;
    Label9 = c4.lbx; Label10 = c4.lby; Label11 = c4.lex; Label12 = c4.ley;
    StringGrid_pilastro4 = c4.table;
    // Entry i holds the controls of column i + 2. The check box is not in the list, so showColumn
    // never hides the box itself.
    m_columnControls[0] = {Ed_bx2, Ed_by2, Ed_ex_coll2, Ed_ey_coll2,
                           Label1, Label2, Label3, Label4, StringGrid_pilastro2};
    m_columnControls[1] = {Ed_bx3, Ed_by3, Ed_ex_coll3, Ed_ey_coll3,
                           Label5, Label6, Label7, Label8, StringGrid_pilastro3};
    m_columnControls[2] = {Ed_bx4, Ed_by4, Ed_ex_coll4, Ed_ey_coll4,
                           Label9, Label10, Label11, Label12, StringGrid_pilastro4};

    // Combo box and the shear and punching sizes above the column blocks.
    auto *top = new QGridLayout;
    top->addWidget(ComboBox1, 0, 0);
    top->addWidget(Label13, 1, 0);
    top->addWidget(Ed_lbx_V, 1, 1);
    top->addWidget(Label14, 2, 0);
    top->addWidget(Ed_lby_V, 2, 1);
    top->addWidget(Label15, 0, 3, 1, 2);
    top->addWidget(Label16, 1, 3);
    top->addWidget(Ed_BX_punz, 1, 4);
    top->addWidget(Label17, 2, 3);
    top->addWidget(Ed_BY_punz, 2, 4);
    top->setColumnMinimumWidth(2, 30);
    top->setColumnStretch(5, 1);

    auto *blocks = new QHBoxLayout;
    blocks->addLayout(c2.layout);
    blocks->addLayout(c3.layout);
    blocks->addLayout(c4.layout);

    auto *page = new QVBoxLayout(body);
    page->addLayout(top);
    page->addLayout(blocks, 1);

    CB_pilastro2->OnEditingDone = [this](QObject *s) { CB_pilastro2EditingDone(s); };
    CB_pilastro3->OnEditingDone = [this](QObject *s) { CB_pilastro3EditingDone(s); };
    CB_pilastro4->OnEditingDone = [this](QObject *s) { CB_pilastro4EditingDone(s); };
    ComboBox1->OnEditingDone = [this](QObject *s) { ComboBox1EditingDone(s); };
    OnShow = [this](QObject *s) { FormShow(s); };
    StringGrid_pilastro2->OnPrepareCanvas = [this](QObject *s, int c, int r, platform::CellStyle &st) {
        StringGrid_pilastro2PrepareCanvas(s, c, r, st);
    };
    StringGrid_pilastro3->OnPrepareCanvas = [this](QObject *s, int c, int r, platform::CellStyle &st) {
        StringGrid_pilastro3PrepareCanvas(s, c, r, st);
    };
    StringGrid_pilastro4->OnPrepareCanvas = [this](QObject *s, int c, int r, platform::CellStyle &st) {
        StringGrid_pilastro4PrepareCanvas(s, c, r, st);
    };
    // Ed_ey_coll3, Ed_ey_coll4, Ed_lby_V and Ed_BY_punz get no key handler: each ends its chain.
    Ed_bx2->OnKeyPress = [this](QObject *s, char &k) { Ed_bx2KeyPress(s, k); };
    Ed_by2->OnKeyPress = [this](QObject *s, char &k) { Ed_by2KeyPress(s, k); };
    Ed_ex_coll2->OnKeyPress = [this](QObject *s, char &k) { Ed_ex_coll2KeyPress(s, k); };
    Ed_ey_coll2->OnKeyPress = [this](QObject *s, char &k) { Ed_ey_coll2KeyPress(s, k); };
    Ed_bx3->OnKeyPress = [this](QObject *s, char &k) { Ed_bx3KeyPress(s, k); };
    Ed_by3->OnKeyPress = [this](QObject *s, char &k) { Ed_by3KeyPress(s, k); };
    Ed_ex_coll3->OnKeyPress = [this](QObject *s, char &k) { Ed_ex_coll3KeyPress(s, k); };
    Ed_bx4->OnKeyPress = [this](QObject *s, char &k) { Ed_bx4KeyPress(s, k); };
    Ed_by4->OnKeyPress = [this](QObject *s, char &k) { Ed_by4KeyPress(s, k); };
    Ed_ex_coll4->OnKeyPress = [this](QObject *s, char &k) { Ed_ex_coll4KeyPress(s, k); };
    Ed_lbx_V->OnKeyPress = [this](QObject *s, char &k) { Ed_lbx_VKeyPress(s, k); };
    Ed_BX_punz->OnKeyPress = [this](QObject *s, char &k) { Ed_BX_punzKeyPress(s, k); };

    FormCreate(this);
}

// n must be 2, 3 or 4; index n − 2 picks the controls of that column.
void TForm7::showColumn(int n, bool shown)
{
    for (QWidget *w : m_columnControls[std::size_t(n - 2)])
        w->setVisible(shown);
}

// Each time the window is shown, every column's visibility is rebuilt from its box, including
// boxes cleared by code.
void TForm7::FormShow(QObject *)
{
    showColumn(2, CB_pilastro2->isChecked());
    showColumn(3, CB_pilastro3->isChecked());
    showColumn(4, CB_pilastro4->isChecked());
}

void TForm7::FormCreate(QObject *) {}

// A box unchecked by one of these rules runs no handler of its own: its
// column keeps its visibility until the window is shown again.
void TForm7::CB_pilastro2EditingDone(QObject *)
{
    // Only box 3 is cleared here: with all three boxes on, unchecking 2 leaves 4 checked.
    showColumn(2, CB_pilastro2->isChecked());
    if (!CB_pilastro2->isChecked() && CB_pilastro3->isChecked()) {
        platform::ui().showMessage(QStringLiteral("Pilastro 2 non attivato"));
        CB_pilastro3->setChecked(false);
    }
}

void TForm7::CB_pilastro3EditingDone(QObject *)
{
    showColumn(3, CB_pilastro3->isChecked());
    // The column was already shown above, so checking 3 with 2 off shows column 3, then clears the
    // box and leaves the column visible.
    if (!CB_pilastro2->isChecked() && CB_pilastro3->isChecked()) {
        platform::ui().showMessage(QStringLiteral("Pilastro 2 non attivato"));
        CB_pilastro3->setChecked(false);
        return;
    }
    // Unchecking 3 while 2 and 4 are on clears 4, because 4 needs 3.
    if (CB_pilastro2->isChecked() && CB_pilastro4->isChecked() && !CB_pilastro3->isChecked()) {
        platform::ui().showMessage(QStringLiteral("Pilastro 3 non attivato"));
        CB_pilastro4->setChecked(false);
    }
}

void TForm7::CB_pilastro4EditingDone(QObject *)
{
    showColumn(4, CB_pilastro4->isChecked());
    // Box 4 is refused if both earlier boxes are off, or (below) if 2 is on and 3 is off; with 2
    // off and 3 on, it passes here.
    if (!CB_pilastro2->isChecked() && !CB_pilastro3->isChecked() && CB_pilastro4->isChecked()) {
        platform::ui().showMessage(QStringLiteral("Pilastro 2 e Pilastro 3 non attivati"));
        CB_pilastro4->setChecked(false);
        return;
    }
    if (CB_pilastro2->isChecked() && !CB_pilastro3->isChecked() && CB_pilastro4->isChecked()) {
        platform::ui().showMessage(QStringLiteral("Pilastro 3 non attivo"));
        CB_pilastro4->setChecked(false);
    }
}

void TForm7::ComboBox1EditingDone(QObject *)
{
    // "1" shows box 2 only, "2" shows boxes 2 and 3, and "3" shows all three; any box hidden by
    // the choice is also cleared. Box 2's checked state is never changed, and any other text,
    // including the empty starting text, changes nothing.
    const QString count = ComboBox1->text();
    if (count == QLatin1String("1")) {
        CB_pilastro2->setVisible(true);
        CB_pilastro3->setVisible(false);
        CB_pilastro3->setChecked(false);
        CB_pilastro4->setVisible(false);
        CB_pilastro4->setChecked(false);
    } else if (count == QLatin1String("2")) {
        CB_pilastro2->setVisible(true);
        CB_pilastro3->setVisible(true);
        CB_pilastro4->setVisible(false);
        CB_pilastro4->setChecked(false);
    } else if (count == QLatin1String("3")) {
        CB_pilastro2->setVisible(true);
        CB_pilastro3->setVisible(true);
        CB_pilastro4->setVisible(true);
    }
}

void TForm7::StringGrid_pilastro2PrepareCanvas(QObject *sender, int aCol, int aRow,
                                               platform::CellStyle &style)
{
    // All three tables share one painter, so a style change made there applies to every table.
    paintLoadCell(sender, aCol, aRow, style);
}

void TForm7::StringGrid_pilastro3PrepareCanvas(QObject *sender, int aCol, int aRow,
                                               platform::CellStyle &style)
{
    paintLoadCell(sender, aCol, aRow, style);
}

void TForm7::StringGrid_pilastro4PrepareCanvas(QObject *sender, int aCol, int aRow,
                                               platform::CellStyle &style)
{
    paintLoadCell(sender, aCol, aRow, style);
}

// Each column chains bx, by, ex and ey; the two top pairs chain lbx to lby and BX to BY.
void TForm7::Ed_bx2KeyPress(QObject *, char &key) { platform::focusNextOnEnter(key, Ed_by2); }
void TForm7::Ed_by2KeyPress(QObject *, char &key) { platform::focusNextOnEnter(key, Ed_ex_coll2); }
void TForm7::Ed_ex_coll2KeyPress(QObject *, char &key) { platform::focusNextOnEnter(key, Ed_ey_coll2); }
void TForm7::Ed_ey_coll2KeyPress(QObject *, char &) {}
void TForm7::Ed_bx3KeyPress(QObject *, char &key) { platform::focusNextOnEnter(key, Ed_by3); }
void TForm7::Ed_by3KeyPress(QObject *, char &key) { platform::focusNextOnEnter(key, Ed_ex_coll3); }
void TForm7::Ed_ex_coll3KeyPress(QObject *, char &key) { platform::focusNextOnEnter(key, Ed_ey_coll3); }
void TForm7::Ed_bx4KeyPress(QObject *, char &key) { platform::focusNextOnEnter(key, Ed_by4); }
void TForm7::Ed_by4KeyPress(QObject *, char &key) { platform::focusNextOnEnter(key, Ed_ex_coll4); }
void TForm7::Ed_ex_coll4KeyPress(QObject *, char &key) { platform::focusNextOnEnter(key, Ed_ey_coll4); }
void TForm7::Ed_lbx_VKeyPress(QObject *, char &key) { platform::focusNextOnEnter(key, Ed_lby_V); }
void TForm7::Ed_BX_punzKeyPress(QObject *, char &key) { platform::focusNextOnEnter(key, Ed_BY_punz); }
