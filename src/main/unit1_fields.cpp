// Single fields of the main window: options that show or hide the controls
// depending on them, the in-cell type choosers, the count fields that size
// their tables, the Enter chain of the soil fields.
#include "design/counts.h"
#include "main/unit1.h"
#include "main/unit2.h"

#include <initializer_list>

namespace {

// The table gets n combination rows numbered 1..n; `mark` then sees each row.
// The count is checked before the table is touched.
template <class Mark>
void sizeTable(platform::Edit &field, platform::StringGrid &grid, Mark &&mark)
{
    const int n = parseCount(field.text().toStdString());
    grid.beginUpdate();
    grid.setRowCount(n + 1);
    for (int i = 1; i <= n; ++i) {
        grid.setCell(0, i, QString::number(i));
        mark(i);
    }
    grid.endUpdate();
}

void sizeTable(platform::Edit &field, platform::StringGrid &grid)
{
    sizeTable(field, grid, [](int) {});
}

// A type chosen in the chooser goes into the cell being edited.
void writeChosenType(platform::StringGrid &grid, const platform::ComboBox &chooser)
{
    if (grid.currentCol() > 0 && grid.currentRow() > 0)
        grid.setCell(grid.currentCol(), grid.currentRow(), chooser.text());
}

} // namespace

// --- visibility and enabling ---

void TForm1::CB_autoreEditingDone(QObject *)
{
    if (CB_autore->text() == QLatin1String("HANSEN"))
        Panel1->show();
    if (CB_autore->text() == QLatin1String("EC7"))
        Panel1->hide();
}

void TForm1::CB_cedimentiEditingDone(QObject *)
{
    if (CB_cedimenti->isChecked()) {
        for (QWidget *w : std::initializer_list<QWidget *>{ED_n_livelli, ED_cedimento, StringGrid7,
                                                          Label_cedimento_max, Label_num_livelli})
            w->show();
        StringGrid8->hide();
    }
    if (!CB_cedimenti->isChecked()) {
        for (QWidget *w : std::initializer_list<QWidget *>{ED_n_livelli, ED_cedimento, StringGrid7,
                                                          Label_cedimento_max, Label_num_livelli,
                                                          StringGrid8})
            w->hide();
    }
}

void TForm1::CB_press_sleEditingDone(QObject *)
{
    if (CB_press_sle->isChecked())
        CheckBox_tensioni->show();
    if (!CB_press_sle->isChecked()) {
        CheckBox_tensioni->hide();
        Chart2LineSeries10->clear();
        Chart2LineSeries11->clear();
        Chart2BubbleSeries1->clear();
        Chart2->refresh();
    }
}

void TForm1::CB_Diam_designEditingDone(QObject *)
{
    Ed_Dpalo_verifica->setEnabled(CB_Diam_design->isChecked());
}

// The layouts that carry distributed reinforcement, as in the pile-cap run.
void TForm1::Cb_num_paliEditingDone(QObject *)
{
    QCheckBox *distributed = windows.Form2->CheckBox1;
    distributed->setChecked(false);
    for (const char *layout : {"8", "8bis", "9", "10", "11", "12", "15", "16", "custom"})
        if (Cb_num_pali->text() == QLatin1String(layout))
            distributed->setChecked(true);
}

// Checking or unchecking both redraw the footing; the run reads the box.
void TForm1::CB_visu_armEditingDone(QObject *)
{
    CB_relazione2->setChecked(false);
    Button4->click();
}

// --- in-cell type choosers ---

void TForm1::ComboBox1EditingDone(QObject *)
{
    writeChosenType(*StringGrid1, *ComboBox1);
}

void TForm1::ComboBox2EditingDone(QObject *)
{
    writeChosenType(*StringGrid6, *ComboBox2);
}

// --- count fields ---

// Every report mark of the pile-cap table is cleared.
void TForm1::Ed_num_combEditingDone(QObject *)
{
    sizeTable(*Ed_num_comb, *StringGrid1,
              [this](int i) { StringGrid1->setCell(1, i, QStringLiteral("0")); });
}

// The shallow-footing table keeps the rows marked "1"; any other mark becomes "0".
void TForm1::Ed_n_comb_superfEditingDone(QObject *)
{
    sizeTable(*Ed_n_comb_superf, *StringGrid6, [this](int i) {
        if (StringGrid6->cell(1, i) != QLatin1String("1"))
            StringGrid6->setCell(1, i, QStringLiteral("0"));
    });
}

void TForm1::ED_n_livelliEditingDone(QObject *)
{
    sizeTable(*ED_n_livelli, *StringGrid7);
}

void TForm1::E_verticiEditingDone(QObject *)
{
    sizeTable(*E_vertici, *StringGrid2);
}

void TForm1::E_paliEditingDone(QObject *)
{
    sizeTable(*E_pali, *StringGrid3);
}

// --- Enter walks through the soil fields ---

void TForm1::Ed_gamma_satKeyPress(QObject *, char &key)
{
    platform::focusNextOnEnter(key, Ed_gamma_terr);
}

void TForm1::Ed_gamma_terrKeyPress(QObject *, char &key)
{
    platform::focusNextOnEnter(key, Ed_fi);
}

void TForm1::Ed_fiKeyPress(QObject *, char &key)
{
    platform::focusNextOnEnter(key, Ed_coesione);
}

void TForm1::Ed_coesioneKeyPress(QObject *, char &key)
{
    platform::focusNextOnEnter(key, Ed_D);
}

void TForm1::Ed_DKeyPress(QObject *, char &key)
{
    platform::focusNextOnEnter(key, Ed_beta);
}

void TForm1::Ed_betaKeyPress(QObject *, char &key)
{
    platform::focusNextOnEnter(key, Ed_alf);
}

void TForm1::Ed_alfKeyPress(QObject *, char &key)
{
    platform::focusNextOnEnter(key, Ed_h_falda);
}

void TForm1::Ed_h_faldaKeyPress(QObject *, char &key)
{
    platform::focusNextOnEnter(key, Ed_h_riporto);
}

void TForm1::Ed_h_riportoKeyPress(QObject *, char &key)
{
    platform::focusNextOnEnter(key, Ed_gamma_riporto);
}

// --- bound, nothing to do ---

void TForm1::CB_hansen_shapefChange(QObject *) {}
void TForm1::Cb_num_paliChange(QObject *) {}
void TForm1::CB_relazioneEditingDone(QObject *) {}
void TForm1::Ed_fiChange(QObject *) {}
void TForm1::Ed_gamma_satChange(QObject *) {}
void TForm1::Ed_uChange(QObject *) {}
void TForm1::E_paliChange(QObject *) {}
