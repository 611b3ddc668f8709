// Page "SU PALI": the pile-cap inputs, the load table and the plan chart.
#include "main/unit1.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QSplitter>
#include <QVBoxLayout>

namespace {
// Builds an unparented horizontal layout with zero margins, so the widgets sit flush in a form row
// or group box; they are added left to right in list order, and whoever adds the layout takes it
// over.
QHBoxLayout *row(std::initializer_list<QWidget *> widgets)
{
    auto *layout = new QHBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget *w : widgets)
        layout->addWidget(w);
    return layout;
}
} // namespace

// The order matters: the five box builders create the members that limitPaliFieldSizes and
// bindPagePali dereference, buildPaliGrids creates the tables and ComboBox1 that assemblePagePali
// places, and assemblePagePali also creates StatusBar2.
void TForm1::buildPagePali()
{
    QGroupBox *geometry = buildPaliGeometryBox();
    QGroupBox *pile = buildPaliPileBox();
    QGroupBox *nodes = buildPaliNodesBox();
    QGroupBox *run = buildPaliRunBox();
    QGroupBox *results = buildPaliResultsBox();
    buildPaliGrids();
    limitPaliFieldSizes();
    // The results take the whole width: combination names and verdicts are long.
    assemblePagePali(inputColumns({geometry, pile, nodes}, {run}, {results}));
    // Binding comes last because every handler is attached to a widget created above, including
    // StringGrid1 and ComboBox1 from buildPaliGrids.
    bindPagePali();
}

QGroupBox *TForm1::buildPaliGeometryBox()
{
    Ed_ricopr_suola = newEdit("Ed_ricopr_suola", QStringLiteral("0.25"));
    Ed_int_pali = newEdit("Ed_int_pali", QStringLiteral("1"));
    Ed_D_palo = newEdit("Ed_D_palo", QStringLiteral("0.32"));
    Ed_alfa = newEdit("Ed_alfa", QStringLiteral("0"));
    // The run reads this text as the layout; "custom" takes its piles and outline from the tables
    // and from E_pali and E_vertici instead of the spacing, diameter and overhang fields.
    Cb_num_pali = newCombo("Cb_num_pali",
                           {"2", "3", "4", "5", "6", "6esag", "6esa_mod", "7", "7_mod", "8", "8bis",
                            "9", "10", "11", "12", "15", "16", "custom"},
                           QStringLiteral("2"));
    // These start hidden; for a custom layout, a row marked for the report shows CB_Diam_design
    // and Ed_Dpalo_verifica along with StringGrid5.
    CB_Diam_design = new platform::CheckBox("CB_Diam_design", "Diametro palo di verifica custom [m]");
    CB_Diam_design->hide();
    Ed_Dpalo_verifica = newEdit("Ed_Dpalo_verifica", QStringLiteral("Ed_Dpalo_verifica"));
    Ed_Dpalo_verifica->setEnabled(false);
    Ed_Dpalo_verifica->hide();
    Label12 = new platform::Label("Label12", "n° vertici");
    Label12->hide();
    // Both start empty; a custom run is refused unless E_pali parses to at least 1 pile and
    // E_vertici to at least 3 vertices.
    E_vertici = newEdit("E_vertici", QString());
    E_vertici->hide();
    Label13 = new platform::Label("Label13", "n° pali");
    Label13->hide();
    E_pali = newEdit("E_pali", QString());
    E_pali->hide();

    auto *geometry = new QFormLayout;
    geometry->addRow("Ricoprimento palo [m]", Ed_ricopr_suola);
    geometry->addRow("Interasse pali [m]", Ed_int_pali);
    geometry->addRow("Diametro palo [m]", Ed_D_palo);
    geometry->addRow("ruota plinto", Ed_alfa);
    geometry->addRow("numero pali", Cb_num_pali);
    geometry->addRow(CB_Diam_design);
    geometry->addRow(Ed_Dpalo_verifica);
    geometry->addRow(Label12, E_vertici);
    geometry->addRow(Label13, E_pali);
    return newBox("Geometria", geometry);
}

QGroupBox *TForm1::buildPaliPileBox()
{
    RadioButton6 = new platform::RadioButton("RadioButton6", "sì");
    // "no" starts checked, so the pile weight is computed: diameter 0.32 m and length 10 m give
    // 0.32²·π/4·10·25 ≈ 20.1 kN per pile.
    RadioButton7 = new platform::RadioButton("RadioButton7", "no", true);
    Label21 = new platform::Label("Label21", "Peso palo [kN]");
    Ed_peso_p_tc = newEdit("Ed_peso_p_tc", QStringLiteral("0"));
    // Disabled while the weight is computed; the run enables it again when "sì" is checked and
    // then reads the typed weight.
    Ed_peso_p_tc->setEnabled(false);
    Label20 = new platform::Label("Label20", "Lunghezza palo [m]");
    Ed_Lpalo = newEdit("Ed_Lpalo", QStringLiteral("0"));
    // The computed weight is proportional to the length, so 0 gives a weightless pile.
    Ed_Lpalo->setToolTip("Ponendo  0 non viene considerato\nil peso del palo");

    auto *radios2 = row({RadioButton6, RadioButton7});
    RadioGroup2 = newBox("Peso palo custom", radios2);
    RadioGroup2->setObjectName("RadioGroup2");
    auto *pile = new QFormLayout;
    pile->addRow(RadioGroup2);
    pile->addRow(Label21, Ed_peso_p_tc);
    pile->addRow(Label20, Ed_Lpalo);
    return newBox("Pali", pile);
}

QGroupBox *TForm1::buildPaliNodesBox()
{
    Label18 = new platform::Label("Label18", "u (altezza effettiva di un nodo CCT) [mm]");
    Label18->setWordWrap(true);
    // The run accepts any value of at least 0.
    Ed_u = newEdit("Ed_u", QStringLiteral("100"));
    // Both checked states go to the node checks; after a check the run may relabel both buttons
    // and hide Ed_u with Label18.
    RadioButton4 = new platform::RadioButton("RadioButton4", "formula 1", true);
    RadioButton5 = new platform::RadioButton("RadioButton5", "formula 2");

    auto *nodes = new QFormLayout;
    nodes->addRow(row({RadioButton4, RadioButton5}));
    nodes->addRow(Label18, Ed_u);
    GroupBox1 = newBox("Nodi CCT", nodes);
    GroupBox1->setObjectName("GroupBox1");
    return GroupBox1;
}

QGroupBox *TForm1::buildPaliRunBox()
{
    // Must hold a count from 0 up to the program's maximum; below 1 the run has nothing to compute
    // and stops.
    Ed_num_comb = newEdit("Ed_num_comb", QString());
    CB_contrib_Taglio = new platform::CheckBox("CB_contrib_Taglio", "contributo del taglio");
    // When checked, the run covers rows 1 to the typed count; otherwise it uses the selected rows,
    // clamped to that range.
    CB_selezione = new platform::CheckBox("CB_selezione", "Processa tutto");
    CB_relazione = new platform::CheckBox("CB_relazione", "Stampa relazione");
    // After a run, these put "1" in the "relaz." cell of the row with the largest compression or
    // tension, so the next run reports it.
    CB_select = new platform::CheckBox("CB_select", "Seleziona max compr.");
    CB_select->setToolTip("Seleziona la combinazione con\nil palo più sollecitato a compressione");
    CB_select_traz = new platform::CheckBox("CB_select_traz", "Seleziona max traz.");
    CB_select_traz->setToolTip("Seleziona la combinazione con\nil palo più sollecitato a trazione");
    Button1 = new platform::Button("Button1", "CALCOLA");
    Button2 = new platform::Button("Button2", "carica DXF");
    Button2->setToolTip("La geometria della suola del plinto\ndeve essere sul layer   P1.I vertici "
                        "della polilinea devono essere\nscelti in senso orario(senso antiorario "
                        "fori)\nI pali devono essere sul layer   PALO.\nIl file DXF deve essere "
                        "salvato in AUTOCAD12");
    Button3 = new platform::Button("Button3", "salva DXF");

    auto *run = new QFormLayout;
    run->addRow("n° combinazioni", Ed_num_comb);
    for (QWidget *w : {CB_contrib_Taglio, CB_selezione, CB_relazione, CB_select, CB_select_traz})
        run->addRow(w);
    run->addRow(Button1);
    run->addRow(row({Button2, Button3}));
    return newBox("Calcolo", run);
}

QGroupBox *TForm1::buildPaliResultsBox()
{
    Ed_maxP = newEdit("Ed_maxP", QString());
    Ed_minP = newEdit("Ed_minP", QString());
    // These captions are placeholders until a run writes the combination of each extreme reaction.
    Lbl_combomax = new platform::Label("Lbl_combomax", "Lbl_combomax");
    Lbl_combomin = new platform::Label("Lbl_combomin", "Lbl_combomin");
    Label19 = new platform::Label("Label19", "Label19");
    Label19->setWordWrap(true);

    // A grid rather than a form: the word-wrapped verdict below would let a
    // form squeeze the two force edits to nothing.
    auto *results = new QGridLayout;
    results->addWidget(Ed_maxP, 0, 0);
    results->addWidget(Lbl_combomax, 0, 1);
    results->addWidget(Ed_minP, 1, 0);
    results->addWidget(Lbl_combomin, 1, 1);
    // The verdict spans both columns of the last row; the run writes its result text here.
    results->addWidget(Label19, 2, 0, 1, 2);
    // Only the caption column grows, so the two edits keep their capped width.
    results->setColumnStretch(1, 1);
    return newBox("Risultati", results);
}

// The load table with its progress bar, the custom layout tables, the pile
// table and the type editor that sits among them.
void TForm1::buildPaliGrids()
{
    const auto col = [](const char *title, bool checkBox = false) {
        platform::GridColumn c;
        c.title = QString::fromUtf8(title);
        c.checkBox = checkBox;
        return c;
    };
    StringGrid1 = new platform::StringGrid("StringGrid1");
    // The first column holds check boxes; the last, untitled one is where each run's pile columns
    // P1, P2, … start.
    StringGrid1->setColumns({col("relaz.", true), col("comb."), col("Fx[kN]"), col("Fy[kN]"),
                             col("Fz[kN]"), col("Mx[kN]"), col("My[kN]"), col("SLV/SLU"),
                             col("s[m]"), col("N1[kN]"), col("e1x[m]"), col("e1y[m]"),
                             col("N2[kN]"), col("e2x[m]"), col("e2y[m]"), col("")});
    // One title row and one data row; the run never computes row 0.
    StringGrid1->setRowCount(2);
    StringGrid1->setEditingEnabled(true);
    StringGrid1->setTitleClickSort(true);
    ProgressBar1 = new QProgressBar;
    ProgressBar1->setObjectName("ProgressBar1");

    // Titles go into row 0 from column 1, leaving column 0 free; every grid built here starts
    // hidden with five rows.
    const auto plainGrid = [](const char *name, int cols, bool editing,
                              std::initializer_list<const char *> titles) {
        auto *grid = new platform::StringGrid(QString::fromLatin1(name));
        grid->setColCount(cols);
        grid->setRowCount(5);
        grid->setEditingEnabled(editing);
        int c = 1;
        for (const char *title : titles)
            grid->setCell(c++, 0, QString::fromUtf8(title));
        grid->hide();
        return grid;
    };
    // For a custom layout the run reads the outline's vertices from StringGrid2 and the piles' x,
    // y and diameter from StringGrid3; StringGrid4 and StringGrid5 cannot be edited.
    StringGrid2 = plainGrid("StringGrid2", 3, true, {"x", "y"});
    StringGrid3 = plainGrid("StringGrid3", 4, true, {"x", "y", "Dpalo"});
    StringGrid4 = plainGrid("StringGrid4", 5, false, {});
    StringGrid5 = plainGrid("StringGrid5", 5, false, {"P[kN]", "x[m]", "y[m]", "Φ [m]"});
    ComboBox1 = newCombo("ComboBox1", {"SLU", "SLV"}, QStringLiteral("ComboBox1"));
    ComboBox1->hide();
}

void TForm1::limitPaliFieldSizes()
{
    for (QLineEdit *e : {Ed_ricopr_suola, Ed_int_pali, Ed_D_palo, Ed_alfa, Ed_num_comb, Ed_u,
                         Ed_peso_p_tc, Ed_Lpalo, Ed_Dpalo_verifica, E_vertici, E_pali, Ed_maxP,
                         Ed_minP})
        e->setMaximumWidth(100);
    // The extreme reactions stay readable even when the captions beside them are long.
    for (QLineEdit *e : {Ed_maxP, Ed_minP})
        e->setMinimumWidth(70);
    Cb_num_pali->setMaximumWidth(100);
    Button1->setMinimumHeight(30);
}

// The inputs at the left; at the right the load table above, the custom
// layout tables and the plan below; the status bar across the foot.
void TForm1::assemblePagePali(QWidget *inputs)
{
    auto *table = new QWidget;
    auto *tableColumn = new QVBoxLayout(table);
    tableColumn->setContentsMargins(0, 0, 0, 0);
    // The load table takes every spare pixel of its column; the progress bar keeps its own height.
    tableColumn->addWidget(StringGrid1, 1);
    tableColumn->addWidget(ProgressBar1);
    auto *plan = new QWidget;
    auto *planRow = new QHBoxLayout(plan);
    planRow->setContentsMargins(0, 0, 0, 0);
    // Each custom table stretches by 1 and the chart by 2, so a shown table takes half the chart's
    // share; hidden tables take none.
    for (QWidget *w : {StringGrid2, StringGrid3, StringGrid4, StringGrid5})
        planRow->addWidget(w, 1);
    planRow->addWidget(ComboBox1);
    planRow->addWidget(Chart1, 2);
    auto *right = new QSplitter(Qt::Vertical);
    right->addWidget(table);
    right->addWidget(plan);
    // These are starting heights in pixels for the load table and the plan; the user can move the
    // divider.
    right->setSizes({300, 380});

    auto *splitter = new QSplitter(Qt::Horizontal);
    splitter->addWidget(inputs);
    splitter->addWidget(right);
    // With stretch 0 on the inputs, widening the window widens only the right side.
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);

    StatusBar2 = new platform::StatusBar("StatusBar2");
    // Panel 1, the 200 px one, shows the sign convention chosen in another window.
    StatusBar2->addPanel(600);
    StatusBar2->addPanel(200);
    // The page's layout is installed on TabSheet1, which must already exist.
    auto *page = new QVBoxLayout(TabSheet1);
    page->setContentsMargins(4, 4, 4, 0);
    page->addWidget(splitter, 1);
    page->addWidget(StatusBar2);
}

void TForm1::bindPagePali()
{
    // Each event field holds one lambda that passes the sender to the form's handler; assigning
    // again replaces the previous binding.
    Cb_num_pali->OnChange = [this](QObject *s) { Cb_num_paliChange(s); };
    Cb_num_pali->OnEditingDone = [this](QObject *s) { Cb_num_paliEditingDone(s); };
    Ed_num_comb->OnEditingDone = [this](QObject *s) { Ed_num_combEditingDone(s); };
    CB_relazione->OnEditingDone = [this](QObject *s) { CB_relazioneEditingDone(s); };
    Ed_u->OnChange = [this](QObject *s) { Ed_uChange(s); };
    Label18->OnClick = [this](QObject *s) { Label18Click(s); };
    RadioButton4->OnClick = [this](QObject *s) { RadioButton4Click(s); };
    RadioButton5->OnClick = [this](QObject *s) { RadioButton5Click(s); };
    RadioButton6->OnClick = [this](QObject *s) { RadioButton6Click(s); };
    RadioButton7->OnClick = [this](QObject *s) { RadioButton7Click(s); };
    Label21->OnClick = [this](QObject *s) { Label21Click(s); };
    Label20->OnClick = [this](QObject *s) { Label20Click(s); };
    CB_Diam_design->OnEditingDone = [this](QObject *s) { CB_Diam_designEditingDone(s); };
    Button1->OnClick = [this](QObject *s) { Button1Click(s); };
    Button2->OnClick = [this](QObject *s) { Button2Click(s); };
    Button3->OnClick = [this](QObject *s) { Button3Click(s); };
    ComboBox1->OnEditingDone = [this](QObject *s) { ComboBox1EditingDone(s); };
    E_vertici->OnEditingDone = [this](QObject *s) { E_verticiEditingDone(s); };
    E_pali->OnChange = [this](QObject *s) { E_paliChange(s); };
    E_pali->OnEditingDone = [this](QObject *s) { E_paliEditingDone(s); };
    // Only tables 2, 3 and 5 style their cells; StringGrid4 keeps the default drawing.
    StringGrid2->OnPrepareCanvas = [this](QObject *s, int c, int r, platform::CellStyle &st) {
        StringGrid2PrepareCanvas(s, c, r, st);
    };
    StringGrid3->OnPrepareCanvas = [this](QObject *s, int c, int r, platform::CellStyle &st) {
        StringGrid3PrepareCanvas(s, c, r, st);
    };
    StringGrid5->OnPrepareCanvas = [this](QObject *s, int c, int r, platform::CellStyle &st) {
        StringGrid5PrepareCanvas(s, c, r, st);
    };
    bindStringGrid1();
}

void TForm1::bindStringGrid1()
{
    // The load table's seven handlers are passed as member pointers to bindLoadTable.
    bindLoadTable(StringGrid1, {&TForm1::StringGrid1ColRowInserted, &TForm1::StringGrid1CompareCells,
                                &TForm1::StringGrid1KeyDown, &TForm1::StringGrid1MouseMove,
                                &TForm1::StringGrid1PrepareCanvas, &TForm1::StringGrid1SelectEditor,
                                &TForm1::StringGrid1Selection});
}
