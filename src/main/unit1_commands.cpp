// What the items of the main menu and of the load tables' pop-up menu do, and
// how the menu follows the page in front.
#include "design/design_state.h"
#include "main/unit1.h"
#include "main/unit10.h"
#include "main/unit11.h"
#include "main/unit12.h"
#include "main/unit13.h"
#include "main/unit2.h"
#include "main/unit3.h"
#include "main/unit4.h"
#include "main/unit5.h"
#include "main/unit6.h"
#include "main/unit7.h"
#include "main/unit8.h"
#include "main/unit9.h"
#include "main/unit_texts.h"

#include <algorithm>

using texts::integer;

namespace {

// The rows first..last that exist in the grid: never the title row, never
// past the last row, whichever table the range was selected in.
struct RowSpan {
    int first = 1, last = 0;
    bool empty() const { return last < first; }
};

RowSpan rowsIn(const platform::StringGrid &grid, int first, int last)
{
    return {std::max(first, 1), std::min(last, grid.rowCount() - 1)};
}

// Writes `values` into the cells from column `firstCol` on of every row of `rows`.
void writeRows(platform::StringGrid &grid, RowSpan rows, int firstCol, const QStringList &values)
{
    const platform::GridUpdate batch(&grid);
    for (int r = rows.first; r <= rows.last; ++r)
        for (int k = 0; k < values.size(); ++k)
            grid.setCell(firstCol + k, r, values[k]);
}

// Removes the rows of `rows` that the grid has: the rows below move up whole,
// row numbers included, then the table is shortened. Returns how many went.
int deleteRows(platform::StringGrid &grid, int first, int last)
{
    const RowSpan rows = rowsIn(grid, first, last);
    if (rows.empty())
        return 0;
    const int n = rows.last - rows.first + 1;
    const int m = grid.rowCount() - 1;
    const platform::GridUpdate batch(&grid);
    for (int i = rows.last + 1; i <= m; ++i)
        grid.copyRow(i, i - n);
    grid.setRowCount(grid.rowCount() - n);
    return n;
}

// Column 1 ("relaz.") of rows 1..count of the page's load table.
void markRows(platform::StringGrid &grid, const QString &countText, const QString &mark)
{
    const int n = integer(countText);
    const platform::GridUpdate batch(&grid);
    for (int i = 1; i <= n; ++i)
        grid.setCell(1, i, mark);
}

} // namespace

// --- the menu of each page ---

namespace {

struct PageItem {
    platform::MenuItem *TForm1::*item;
    bool onPileCap, onShallow;
};

// Items that belong to one page are shown only there; items not listed keep
// their state.
const PageItem pageItems[] = {
    {&TForm1::MenuItem9, true, false},  {&TForm1::MenuItem2, true, false},
    {&TForm1::MenuItem3, true, false},  {&TForm1::MenuItem6, true, false},
    {&TForm1::MenuItem10, true, false}, {&TForm1::MenuItem11, false, true},
    {&TForm1::MenuItem13, false, true}, {&TForm1::MenuItem14, false, true},
    {&TForm1::MenuItem19, false, true}, {&TForm1::MenuItem17, true, true},
    {&TForm1::MenuItem18, false, true}, {&TForm1::MenuItem23, true, true},
    {&TForm1::MenuItem24, true, true},  {&TForm1::MenuItem22, true, true},
    {&TForm1::MenuItem25, false, true}, {&TForm1::MenuItem29, true, true},
    {&TForm1::MenuItem27, false, true}, {&TForm1::MenuItem31, false, true},
    {&TForm1::MenuItem26, false, true},
};

} // namespace

void TForm1::TabSheet1Show(QObject *)
{
    for (const PageItem &p : pageItems)
        (this->*p.item)->setVisible(p.onPileCap);
    MenuItem24->setText(QStringLiteral("Spessore suola"));
    MenuItem22->setText(QStringLiteral("Inserisci spessore suola (selez.)"));
}

void TForm1::TabSheet2Show(QObject *)
{
    for (const PageItem &p : pageItems)
        (this->*p.item)->setVisible(p.onShallow);
    MenuItem24->setText(QStringLiteral("Dimensioni suola"));
    MenuItem22->setText(QStringLiteral("Inserisci dati suola (selezione)"));
}

bool TForm1::pileCapPageShowing() const
{
    return PageControl1->isShowing(TabSheet1);
}

// --- File ---

void TForm1::MenuItem1Click(QObject *) {}

// The report previews: the runs read the marks.
void TForm1::MenuItem6Click(QObject *)
{
    MenuItem6->setCheckMark(!MenuItem6->checkMark());
}

void TForm1::MenuItem14Click(QObject *)
{
    MenuItem14->setCheckMark(!MenuItem14->checkMark());
}

// --- Opzioni ---

void TForm1::MenuItem5Click(QObject *) {}

void TForm1::MenuItem10Click(QObject *)
{
    windows.Form2->showNonModal();
}

// At most one moment axis is checked; clicking the checked one leaves none,
// which the shallow-footing run then warns about.
void TForm1::chooseMomentAxis(platform::MenuItem *chosen)
{
    chosen->setCheckMark(!chosen->checkMark());
    for (platform::MenuItem *item : {MenuItem20, MenuItem21, MenuItem32})
        if (item != chosen)
            item->setCheckMark(false);
}

void TForm1::MenuItem20Click(QObject *)
{
    chooseMomentAxis(MenuItem20);
}

void TForm1::MenuItem21Click(QObject *)
{
    chooseMomentAxis(MenuItem21);
}

// The distances are typed in "Asse custom", so it comes up either way.
void TForm1::MenuItem32Click(QObject *)
{
    chooseMomentAxis(MenuItem32);
    windows.Form13->showNonModal();
}

void TForm1::MenuItem17Click(QObject *)
{
    windows.Form6->showNonModal();
}

void TForm1::MenuItem26Click(QObject *)
{
    windows.Form9->showNonModal();
}

void TForm1::MenuItem28Click(QObject *)
{
    windows.Form10->showNonModal();
}

void TForm1::MenuItem31Click(QObject *)
{
    windows.Form12->showNonModal();
}

// --- Dati ---

void TForm1::MenuItem7Click(QObject *) {}

void TForm1::MenuItem8Click(QObject *)
{
    windows.Form5->showNonModal();
}

void TForm1::MenuItem12Click(QObject *)
{
    windows.Form4->showNonModal();
}

void TForm1::MenuItem18Click(QObject *)
{
    windows.Form7->showNonModal();
}

void TForm1::MenuItem9Click(QObject *)
{
    windows.Form3->showNonModal();
}

// --- Inserisci ---

// A pile cap takes only the thickness from the slab dialog.
void TForm1::MenuItem24Click(QObject *)
{
    TForm8 &slab = *windows.Form8;
    const bool sizes = !pileCapPageShowing();
    for (QWidget *w : std::initializer_list<QWidget *>{slab.Edit_Lx, slab.Edit_Ly, slab.Label1,
                                                       slab.Label2})
        w->setVisible(sizes);
    slab.Label3->setVisible(true);
    slab.showNonModal();
}

void TForm1::MenuItem30Click(QObject *)
{
    windows.Form11->showNonModal();
}

// --- pop-up menu of the load tables ---

void TForm1::MenuItem15Click(QObject *)
{
    if (pileCapPageShowing())
        markRows(*StringGrid1, Ed_num_comb->text(), QStringLiteral("1"));
    else
        markRows(*StringGrid6, Ed_n_comb_superf->text(), QStringLiteral("1"));
}

void TForm1::MenuItem16Click(QObject *)
{
    if (pileCapPageShowing())
        markRows(*StringGrid1, Ed_num_comb->text(), QStringLiteral("0"));
    else
        markRows(*StringGrid6, Ed_n_comb_superf->text(), QStringLiteral("0"));
}

void TForm1::MenuItem25Click(QObject *)
{
    if (pileCapPageShowing())
        return;
    const TForm8 &slab = *windows.Form8;
    const int n = integer(Ed_n_comb_superf->text());
    writeRows(*StringGrid6, {1, n}, 9,
              {slab.Edit_Lx->text(), slab.Edit_Ly->text(), slab.Edit_s->text()});
}

// The selected range may come from the other table or from before rows were
// deleted: only the rows this table has are written.
void TForm1::MenuItem22Click(QObject *)
{
    const DesignState &s = windows.state;
    const TForm8 &slab = *windows.Form8;
    if (pileCapPageShowing())
        writeRows(*StringGrid1, rowsIn(*StringGrid1, s.comb_da, s.comb_a), 9, {slab.Edit_s->text()});
    else
        writeRows(*StringGrid6, rowsIn(*StringGrid6, s.comb_da, s.comb_a), 9,
                  {slab.Edit_Lx->text(), slab.Edit_Ly->text(), slab.Edit_s->text()});
}

void TForm1::MenuItem29Click(QObject *)
{
    const DesignState &s = windows.state;
    const TForm11 &loads = *windows.Form11;
    const QStringList values{loads.Ed_N1add->text(), loads.Ed_e1xadd->text(),
                             loads.Ed_e1yadd->text(), loads.Ed_N2add->text(),
                             loads.Ed_e2xadd->text(), loads.Ed_e2yadd->text()};
    if (pileCapPageShowing())
        writeRows(*StringGrid1, rowsIn(*StringGrid1, s.comb_da, s.comb_a), 10, values);
    else
        writeRows(*StringGrid6, rowsIn(*StringGrid6, s.comb_da, s.comb_a), 12, values);
}

// The further columns' tables hold the same combinations row by row, so every
// active one loses the same rows (as many of them as it has).
void TForm1::MenuItem27Click(QObject *)
{
    const platform::GridRect selected = StringGrid6->selection();
    if (deleteRows(*StringGrid6, selected.top, selected.bottom) == 0)
        return;
    Ed_n_comb_superf->setText(QString::number(StringGrid6->rowCount() - 1));
    const TForm7 &columns = *windows.Form7;
    const std::pair<platform::CheckBox *, platform::StringGrid *> further[] = {
        {columns.CB_pilastro2, columns.StringGrid_pilastro2},
        {columns.CB_pilastro3, columns.StringGrid_pilastro3},
        {columns.CB_pilastro4, columns.StringGrid_pilastro4},
    };
    for (const auto &[active, table] : further)
        if (active->isChecked())
            deleteRows(*table, selected.top, selected.bottom);
}
