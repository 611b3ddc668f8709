// The load-combination readers of the main window: the count field, the
// table and the convention dialog handed to the readers of design/.
#include "design/design_state.h"
#include "design/readers.h"
#include "main/unit1.h"
#include "main/unit6.h"
#include "main/unit7.h"
#include "main/unit_texts.h"

namespace {

using texts::utf8;

// Returns a reader of a grid cell by (column, row) as UTF-8 text. It holds the raw grid pointer,
// so the grid must outlive every call of it.
std::function<std::string(int, int)> cellsOf(const platform::StringGrid *grid)
{
    return [grid](int col, int row) { return utf8(grid->cellRef(col, row)); };
}

// Tested in the dialog's order; the buttons are exclusive, but none may be checked.
Convenzione convenzioneScelta(const TForm6 &form)
{
    if (form.RadioButton1->isChecked())
        return Convenzione::Straus7;
    if (form.RadioButton2->isChecked())
        return Convenzione::Sap2000;
    if (form.RadioButton3->isChecked())
        return Convenzione::SegniEffettivi;
    // With no button checked the readers get Nessuna, the same convention the further columns'
    // sources pass.
    return Convenzione::Nessuna;
}

std::function<void(const std::string &)> panelOne(platform::StatusBar *bar)
{
    // Sends each status text of a reader to panel 1 of the given bar.
    return [bar](const std::string &text) { bar->setPanelText(1, QString::fromStdString(text)); };
}

LoadTableSource columnSource(const TForm1 &form, const platform::StringGrid *grid)
{
    // The further columns take their count from the shallow count field, so their tables cover the
    // same rows as the main shallow table. They get no sign convention and no status sink.
    return LoadTableSource{utf8(form.Ed_n_comb_superf->text()), cellsOf(grid),
                           Convenzione::Nessuna, {}};
}

} // namespace

// Reads the pile table StringGrid1 into the shared design state, with the count of Ed_num_comb,
// the convention chosen in Form6 and the status on StatusBar2.
void TForm1::leggi_soll_pali()
{
    ::leggi_soll_pali(windows.state,
                      LoadTableSource{utf8(Ed_num_comb->text()), cellsOf(StringGrid1),
                                      convenzioneScelta(*windows.Form6), panelOne(StatusBar2)});
}

void TForm1::leggi_soll_superf()
{
    ::leggi_soll_superf(windows.state,
                        LoadTableSource{utf8(Ed_n_comb_superf->text()), cellsOf(StringGrid6),
                                        convenzioneScelta(*windows.Form6), panelOne(StatusBar1)});
}

void TForm1::leggi_soll_pilastro2()
{
    ::leggi_soll_pilastro2(windows.state, columnSource(*this, windows.Form7->StringGrid_pilastro2));
}

void TForm1::leggi_soll_pilastro3()
{
    ::leggi_soll_pilastro3(windows.state, columnSource(*this, windows.Form7->StringGrid_pilastro3));
}

void TForm1::leggi_soll_pilastro4()
{
    ::leggi_soll_pilastro4(windows.state, columnSource(*this, windows.Form7->StringGrid_pilastro4));
}
