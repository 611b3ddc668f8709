// Page "SUPERFICIALE": soil and foundation inputs, the load table, the plan
// and punching charts.
#include "main/unit1.h"

#include "platform/colour.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QSplitter>
#include <QVBoxLayout>

namespace {
// Lays the widgets side by side with zero margins, so the group sits flush inside a form row. The
// layout has no parent until the caller adds it to a layout or box, which then owns it.
QHBoxLayout *row(std::initializer_list<QWidget *> widgets)
{
    auto *layout = new QHBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget *w : widgets)
        layout->addWidget(w);
    return layout;
}

// Like row, but vertical and keeping the default margins.
QVBoxLayout *stack(std::initializer_list<QWidget *> widgets)
{
    auto *layout = new QVBoxLayout;
    for (QWidget *w : widgets)
        layout->addWidget(w);
    return layout;
}
} // namespace

// Every builder runs first, because limitSuperfFieldSizes, assemblePageSuperf and bindPageSuperf
// all use the members the builders assign. Handlers are bound last, once all the widgets exist.
void TForm1::buildPageSuperf()
{
    QGroupBox *soil = buildSuperfSoilBox();
    QFrame *hansen = buildSuperfHansenPanel();
    QGroupBox *seismic = buildSuperfSeismicBox();
    QGroupBox *steel = buildSuperfSteelBox();
    QGroupBox *run = buildSuperfRunBox();
    QGroupBox *search = buildSuperfSearchBox();
    QGroupBox *results = buildSuperfResultsBox();
    buildSuperfGrids();
    limitSuperfFieldSizes();
    // The column keeps room for the HANSEN panel, which shows later.
    soil->setMinimumWidth(hansen->sizeHint().width());
    // The first list holds the soil, HANSEN, seismic and search boxes, and the second holds the
    // steel, run and results boxes.
    assemblePageSuperf(inputColumns({soil, hansen, seismic, search}, {steel, run, results}));
    bindPageSuperf();
}

QGroupBox *TForm1::buildSuperfSoilBox()
{
    // Defaults are 19 kN/m³ for both unit weights, φ 30°, cohesion 0, D 1 m, and β and α 0°.
    Ed_gamma_sat = newEdit("Ed_gamma_sat", QStringLiteral("19"));
    Label9 = new platform::Label("Label9", "γt [kN/m³]");
    Ed_gamma_terr = newEdit("Ed_gamma_terr", QStringLiteral("19"));
    Label10 = new platform::Label("Label10", "φ [°]");
    Ed_fi = newEdit("Ed_fi", QStringLiteral("30"));
    Ed_coesione = newEdit("Ed_coesione", QStringLiteral("0"));
    Ed_D = newEdit("Ed_D", QStringLiteral("1"));
    Ed_beta = newEdit("Ed_beta", QStringLiteral("0"));
    Ed_beta->setToolTip("inclinazione del pendio\n + se diretta verso il basso");
    Label16 = new platform::Label("Label16", "α  [°]");
    Ed_alf = newEdit("Ed_alf", QStringLiteral("0"));
    Ed_alf->setToolTip("inclinazione del piano di fondazione\n + veso l'alto");
    Ed_h_falda = newEdit("Ed_h_falda", QStringLiteral("0"));
    // The water table starts as non presente, with its depth at 0.
    CB_falda = newCombo("CB_falda", {"presente", "non presente"}, QStringLiteral("non presente"));
    Ed_h_riporto = newEdit("Ed_h_riporto", QStringLiteral("0"));
    Ed_gamma_riporto = newEdit("Ed_gamma_riporto", QStringLiteral("0"));
    CB_autore = newCombo("CB_autore", {"EC7", "HANSEN"}, QStringLiteral("EC7"));
    {
        // Base and Button both take sky blue, since a style may paint a closed combo box from
        // either role.
        QPalette pal = CB_autore->palette();
        pal.setColor(QPalette::Base, platform::fromBgr(platform::bgr::skyBlue));
        pal.setColor(QPalette::Button, platform::fromBgr(platform::bgr::skyBlue));
        CB_autore->setPalette(pal);
        QFont bold = CB_autore->font();
        bold.setBold(true);
        CB_autore->setFont(bold);
    }
    CB_drenata = newCombo("CB_drenata", {"drenata", "non drenata"}, QStringLiteral("drenata"));
    Ed_hmagro = newEdit("Ed_hmagro", QStringLiteral("0"));
    Label24 = new platform::Label("Label24", "angolo rotazione plinto");
    // Label24 and Ed_alfa_plinto are built hidden but still get a form row below, so showing them
    // later needs no change to the layout.
    Label24->hide();
    Ed_alfa_plinto = newEdit("Ed_alfa_plinto", QStringLiteral("0"));
    Ed_alfa_plinto->setToolTip("rotazione plinto. \nPositivo senso orario. \nVengono proiettate sul "
                               "nuovo sistema di riferimento\n ruotato, le reazione Fx,Fy,Mx,My");
    Ed_alfa_plinto->hide();

    auto *soil = new QFormLayout;
    soil->addRow("γsat [kN/m³]", Ed_gamma_sat);
    soil->addRow(Label9, Ed_gamma_terr);
    soil->addRow(Label10, Ed_fi);
    soil->addRow("coesione [kPa]", Ed_coesione);
    soil->addRow("D [m]", Ed_D);
    soil->addRow("β  [°]", Ed_beta);
    soil->addRow(Label16, Ed_alf);
    // The water-table depth and its presence combo share one labelled row through row().
    soil->addRow("falda [m]", row({Ed_h_falda, CB_falda}));
    soil->addRow("h riporto [m]", Ed_h_riporto);
    soil->addRow("γ riporto [kN/m³]", Ed_gamma_riporto);
    soil->addRow("h magrone [m]", Ed_hmagro);
    soil->addRow(Label24, Ed_alfa_plinto);
    // A row with no label spans both form columns.
    soil->addRow(row({CB_autore, CB_drenata}));
    return newBox("Terreno e fondazione", soil);
}

QFrame *TForm1::buildSuperfHansenPanel()
{
    // The HANSEN options start with the inclination-based shape factors and unit depth factors
    // checked, and with α₁ 2.5 and α₂ 3.5. The 2 to 5 range appears only in the tooltips.
    CB_hansen_shapef = new platform::CheckBox(
        "CB_hansen_shapef", "coeff.di forma utilizzando i coeff.di incl. (Mervik pg.242)", true);
    Ed_alfauno = newEdit("Ed_alfauno", QStringLiteral("2.5"));
    Ed_alfauno->setToolTip("2≤α₁≤5");
    Ed_alfadue = newEdit("Ed_alfadue", QStringLiteral("3.5"));
    Ed_alfadue->setToolTip("2≤α₂≤5");
    CB_d_unitari = new platform::CheckBox("CB_d_unitari", "coeff. di profondità unitari", true);
    CB_d_unitari->setToolTip("Per coefficienti maggiori dell'unità si richiede \nche il terreno al "
                             "di sopra del piano di posa\n presenti caratteristiche meccaniche "
                             "almeno\n analoghe a quelle del terreno di fondazione.");
    Label34 = new platform::Label("Label34", "HANSEN ");
    Label35 = new platform::Label("Label35", " J.E.Mervik - Fondazioni 5a ed.");
    QFont bold = Label34->font();
    bold.setBold(true);
    Label34->setFont(bold);

    auto *hansen = new QFormLayout;
    hansen->addRow(CB_hansen_shapef);
    hansen->addRow("α₁", Ed_alfauno);
    hansen->addRow("α₂", Ed_alfadue);
    hansen->addRow(CB_d_unitari);
    hansen->addRow(row({Label34, Label35}));
    // Panel1 is kept as a member as well as returned. setAutoFillBackground is what makes Qt paint
    // the Window colour set below; without it a child frame stays transparent.
    Panel1 = new QFrame;
    Panel1->setObjectName("Panel1");
    Panel1->setFrameShape(QFrame::StyledPanel);
    Panel1->setAutoFillBackground(true);
    {
        QPalette pal = Panel1->palette();
        pal.setColor(QPalette::Window, platform::fromBgr(platform::bgr::skyBlue));
        Panel1->setPalette(pal);
    }
    Panel1->setLayout(hansen);
    // The panel is hidden at build. buildPageSuperf still sizes the soil box from its size hint,
    // which a hidden widget keeps.
    Panel1->hide();
    return Panel1;
}

QGroupBox *TForm1::buildSuperfSeismicBox()
{
    // Ground category defaults to B, and both accelerations default to 0.
    CB_cat_terr = newCombo("CB_cat_terr", {"A", "B", "C", "D", "E"}, QStringLiteral("B"));
    Ed_agmax = newEdit("Ed_agmax", QStringLiteral("0"));
    Ed_ag = newEdit("Ed_ag", QStringLiteral("0"));

    auto *seismic = new QFormLayout;
    seismic->addRow("CAT. TERRENO", CB_cat_terr);
    seismic->addRow("agmax/g", Ed_agmax);
    seismic->addRow("ag(g)", Ed_ag);
    // "&&" shows one ampersand rather than marking an accelerator.
    GroupBox2 = newBox("Paolucci && Pecker", seismic);
    GroupBox2->setObjectName("GroupBox2");
    return GroupBox2;
}

QGroupBox *TForm1::buildSuperfSteelBox()
{
    // Bar diameters run from 10 to 30, defaulting to 16.
    CB_barre = newCombo("CB_barre", {"10", "12", "14", "16", "18", "20", "22", "24", "26", "30"},
                        QStringLiteral("16"));
    RadioButton8 = new platform::RadioButton("RadioButton8", "sì", true);
    RadioButton9 = new platform::RadioButton("RadioButton9", "no");
    // One list serves both extra-bar combos: 0 to 10, default 0.
    const QStringList counts = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
    CB_nx = newCombo("CB_nx", counts, QStringLiteral("0"));
    CB_ny = newCombo("CB_ny", counts, QStringLiteral("0"));
    Label30 = new platform::Label("Label30", "aggiungi in X");
    Label31 = new platform::Label("Label31", "aggiungi in Y");

    RadioGroup3 = newBox("Armatura minima inferiore", row({RadioButton8, RadioButton9}));
    RadioGroup3->setObjectName("RadioGroup3");
    auto *steel = new QFormLayout;
    steel->addRow("Diametro barre ", CB_barre);
    steel->addRow(RadioGroup3);
    steel->addRow(Label30, CB_nx);
    steel->addRow(Label31, CB_ny);
    return newBox("Armatura", steel);
}

QGroupBox *TForm1::buildSuperfRunBox()
{
    // The combination count starts empty; its editing handler is bound in bindPageSuperf.
    Ed_n_comb_superf = newEdit("Ed_n_comb_superf", QString());
    CB_processa = new platform::CheckBox("CB_processa", "Processa tutto");
    CB_taglio = new platform::CheckBox("CB_taglio", "contributo del taglio");
    CB_peso_terr = new platform::CheckBox("CB_peso_terr", "Considera peso terreno", true);
    CB_peso_suola = new platform::CheckBox("CB_peso_suola", "Considera peso suola", true);
    CB_riduz_suola = new platform::CheckBox(
        "CB_riduz_suola", "Considera riduzione suola (es. B'=B-2ex , L'=L-2ey))", true);
    // shallowRowReport writes a row's report only while this box is checked and that row's relaz.
    // cell reads 1.
    CB_relazione2 = new platform::CheckBox("CB_relazione2", "Stampa relazione");
    CB_relazione2->setToolTip("La relazione verrà salvata in formato jpg nella cartella\ndove si "
                              "trova il file di programma varnok.exe ");
    // When checked, shallowRowReport picks the settlement report template and
    // shallowGoverningCombination also searches for the largest settlement.
    CB_cedimenti = new platform::CheckBox("CB_cedimenti", "calcolo cedimenti");
    CB_press_sle = new platform::CheckBox("CB_press_sle", "Pressioni SLE");
    CheckBox_tensioni = new platform::CheckBox("CheckBox_tensioni", "visualizza tensioni ");
    // Hidden, yet added to the run rows below, so its row exists when it is shown.
    CheckBox_tensioni->hide();
    CB_visu_arm = new platform::CheckBox("CB_visu_arm", "visualizza armatura");
    Button4 = new platform::Button("Button4", "Calcola");
    Button5 = new platform::Button("Button5", "Save DXF");

    auto *run = new QFormLayout;
    run->addRow("n°. combinazioni", Ed_n_comb_superf);
    for (QWidget *w : {CB_processa, CB_taglio, CB_peso_terr, CB_peso_suola, CB_riduz_suola,
                       CB_relazione2, CB_cedimenti, CB_press_sle, CheckBox_tensioni, CB_visu_arm})
        run->addRow(w);
    run->addRow(row({Button4, Button5}));
    return newBox("Calcolo", run);
}

QGroupBox *TForm1::buildSuperfSearchBox()
{
    // shallowGoverningCombination tests each button in turn. The ultimate-load safety factor is
    // the default criterion.
    RadioButton10 = new platform::RadioButton("RadioButton10", "qₐₘₘ minimo");
    RadioButton11 = new platform::RadioButton("RadioButton11", "q equiv max");
    RadioButton12 =
        new platform::RadioButton("RadioButton12", "coeff. sicurezza carico limite ultimo", true);
    // When checked, shallowGoverningCombination sets the governing row's relaz. cell to 1, which
    // makes shallowRowReport include that row.
    CB_sel_relaz = new platform::CheckBox("CB_sel_relaz", "Seleziona in automatico per relazione");

    RadioGroup4 =
        newBox("criterio di ricerca", stack({RadioButton10, RadioButton11, RadioButton12, CB_sel_relaz}));
    RadioGroup4->setObjectName("RadioGroup4");
    return RadioGroup4;
}

QGroupBox *TForm1::buildSuperfResultsBox()
{
    // Ed_min_qult and Lbl_qult_min receive the governing value and the criterion with the
    // combination name, or a dash and the no-row text. Until a run, Lbl_qult_min shows its own
    // name.
    Ed_min_qult = newEdit("Ed_min_qult", QString());
    Lbl_qult_min = new platform::Label("Lbl_qult_min", "Lbl_qult_min");
    Label_incidenza = new platform::Label("Label_incidenza", "Incidenza");
    QFont bold = Label_incidenza->font();
    bold.setBold(true);
    Label_incidenza->setFont(bold);
    Label_incidenza->setToolTip("Controllare \nOpzioni ->Computo armatura");
    // Bold red at 19 pixels and hidden. The shear check shows it with its warning when a direction
    // fails.
    Label_chk_taglio = new platform::Label("Label_chk_taglio", "Label_chk_taglio");
    {
        QFont big = Label_chk_taglio->font();
        big.setBold(true);
        big.setPixelSize(19);
        Label_chk_taglio->setFont(big);
        Label_chk_taglio->setFontColour(platform::bgr::red);
    }
    Label_chk_taglio->hide();
    Label_num_livelli = new platform::Label("Label_num_livelli", "n° livelli");
    Label_num_livelli->hide();
    ED_n_livelli = newEdit("ED_n_livelli", QStringLiteral("0"));
    ED_n_livelli->hide();
    // ED_cedimento and Label_cedimento_max start hidden; the settlement search fills them with the
    // largest settlement or a dash.
    Label_cedimento_max = new platform::Label("Label_cedimento_max", "Label_cedimento_max");
    Label_cedimento_max->hide();
    ED_cedimento = newEdit("ED_cedimento", QString());
    ED_cedimento->hide();

    auto *results = new QFormLayout;
    results->addRow(Ed_min_qult, Lbl_qult_min);
    results->addRow(Label_incidenza);
    results->addRow(Label_chk_taglio);
    results->addRow(Label_num_livelli, ED_n_livelli);
    results->addRow(ED_cedimento, Label_cedimento_max);
    return newBox("Risultati", results);
}

// The load table with its progress bar, the settlement tables and the type
// editor that sits among them.
void TForm1::buildSuperfGrids()
{
    // There are 27 titles. Widths are 64 for c.s., 76 for chk Vy and 67 otherwise, and only relaz.
    // is a check-box column.
    std::vector<platform::GridColumn> columns;
    for (const char *title :
         {"relaz.", "comb.", "Fx[kN]", "Fy[kN]", "Fz[kN]", "Mx[kNm]", "My[kNm]", "SLE/SLU",
          "Lx[m]", "Ly[m]", "s[m]", "N1[kN]", "e1x[m]", "e1y[m]", "N2[kN]", "e2x[m]", "e2y[m]",
          "ex[m]", "ey[m]", "q eq. [kPa]", "qₐₘₘ [kPa]", "chk", "c.s.", "n°Y", "n°X", "chk Vx",
          "chk Vy"}) {
        platform::GridColumn c;
        c.title = QString::fromUtf8(title);
        c.width = c.title == "c.s." ? 64 : c.title == "chk Vy" ? 76 : 67;
        c.checkBox = c.title == "relaz.";
        columns.push_back(c);
    }
    StringGrid6 = new platform::StringGrid("StringGrid6");
    StringGrid6->setColumns(columns);
    // This overrides the loop's width for column 0, so relaz. ends 64 wide instead of 67.
    StringGrid6->setColWidth(0, 64);
    StringGrid6->setRowCount(2);
    StringGrid6->setEditingEnabled(true);
    StringGrid6->setTitleClickSort(true);
    StringGrid6->setGridLineColour(platform::fromBgr(platform::bgr::skyBlue));
    ProgressBar2 = new QProgressBar;
    ProgressBar2->setObjectName("ProgressBar2");

    // Widths go to columns from 0 in the given order, and columns beyond the list keep their
    // default width. Each grid uses fixedFont() and starts hidden.
    const auto plainGrid = [](const char *name, int cols, int rows, bool editing,
                              std::initializer_list<int> widths) {
        auto *grid = new platform::StringGrid(QString::fromLatin1(name));
        grid->setColCount(cols);
        grid->setRowCount(rows);
        grid->setEditingEnabled(editing);
        grid->setFont(fixedFont());
        int c = 0;
        for (int w : widths)
            grid->setColWidth(c++, w);
        grid->hide();
        return grid;
    };
    // Row 0 of StringGrid7 holds the four titles, leaving rows 1 to 7 for level data.
    StringGrid7 = plainGrid("StringGrid7", 4, 8, true, {59, 34, 54, 66});
    int c = 0;
    for (const char *title : {"livelli", "s[m]", "n.sudd", "Es[MPa]"})
        StringGrid7->setCell(c++, 0, QString::fromUtf8(title));
    // StringGrid8 is read-only. Its seven titles fill columns 1 to 7 of row 0, leaving column 0
    // without a title.
    StringGrid8 = plainGrid("StringGrid8", 8, 5, false, {36, 39, 52, 59, 53, 80, 55, 73});
    c = 1;
    for (const char *title :
         {"z[m]", "Δh[m]", "Es[MPa]", "Δσ [kPa]", "s(centr)[mm]", "Δσ[kPa]", "s(spig)[mm]"})
        StringGrid8->setCell(c++, 0, QString::fromUtf8(title));
    // A hidden combo offering SLV, SLU and SLE_qp.
    ComboBox2 = newCombo("ComboBox2", {"SLV", "SLU", "SLE_qp"}, QStringLiteral("ComboBox2"));
    ComboBox2->hide();
}

void TForm1::limitSuperfFieldSizes()
{
    // Edits are capped at 80 pixels and combos at 140, and Button4 is given at least 30 pixels of
    // height.
    for (QLineEdit *e : {Ed_gamma_sat, Ed_gamma_terr, Ed_fi, Ed_coesione, Ed_D, Ed_beta, Ed_alf,
                         Ed_h_falda, Ed_h_riporto, Ed_gamma_riporto, Ed_hmagro, Ed_alfa_plinto,
                         Ed_agmax, Ed_ag, Ed_n_comb_superf, Ed_alfauno, Ed_alfadue, Ed_min_qult,
                         ED_n_livelli, ED_cedimento})
        e->setMaximumWidth(80);
    for (QComboBox *combo : {CB_falda, CB_autore, CB_drenata, CB_cat_terr, CB_barre, CB_nx, CB_ny})
        combo->setMaximumWidth(140);
    Button4->setMinimumHeight(30);
}

// The inputs at the left; at the right the load table above, the settlement
// tables and the charts below; the status bar across the foot.
void TForm1::assemblePageSuperf(QWidget *inputs)
{
    auto *table = new QWidget;
    auto *tableColumn = new QVBoxLayout(table);
    tableColumn->setContentsMargins(0, 0, 0, 0);
    // The grid takes all the stretch; the progress bar keeps its natural height.
    tableColumn->addWidget(StringGrid6, 1);
    tableColumn->addWidget(ProgressBar2);
    auto *pictures = new QWidget;
    auto *picturesRow = new QHBoxLayout(pictures);
    picturesRow->setContentsMargins(0, 0, 0, 0);
    // Stretch is 1:2:2:2 among StringGrid7, StringGrid8 and the two charts, with none for
    // ComboBox2. A hidden widget takes no room in a box layout until it is shown.
    picturesRow->addWidget(StringGrid7, 1);
    picturesRow->addWidget(StringGrid8, 2);
    picturesRow->addWidget(ComboBox2);
    picturesRow->addWidget(Chart2, 2);
    picturesRow->addWidget(Chart3, 2);
    auto *right = new QSplitter(Qt::Vertical);
    right->addWidget(table);
    right->addWidget(pictures);
    // Starting heights are 300 for the load table and 380 for the lower row, and the splitter lets
    // the user drag between them.
    right->setSizes({300, 380});

    auto *splitter = new QSplitter(Qt::Horizontal);
    splitter->addWidget(inputs);
    splitter->addWidget(right);
    // Only the right side grows when the window widens; the input column keeps its width.
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);

    StatusBar1 = new platform::StatusBar("StatusBar1");
    StatusBar1->addPanel(600);
    StatusBar1->addPanel(200);
    // The layout is installed directly on TabSheet2. A zero bottom margin puts the status bar on
    // the page's lower edge.
    auto *page = new QVBoxLayout(TabSheet2);
    page->setContentsMargins(4, 4, 4, 0);
    page->addWidget(splitter, 1);
    page->addWidget(StatusBar1);
}

void TForm1::bindPageSuperf()
{
    // Each handler forwards the sender. Key handlers also get the key by reference, so they can
    // change it.
    Ed_gamma_sat->OnChange = [this](QObject *s) { Ed_gamma_satChange(s); };
    Ed_gamma_sat->OnKeyPress = [this](QObject *s, char &k) { Ed_gamma_satKeyPress(s, k); };
    Ed_gamma_terr->OnKeyPress = [this](QObject *s, char &k) { Ed_gamma_terrKeyPress(s, k); };
    Label9->OnClick = [this](QObject *s) { Label9Click(s); };
    Ed_fi->OnChange = [this](QObject *s) { Ed_fiChange(s); };
    Ed_fi->OnKeyPress = [this](QObject *s, char &k) { Ed_fiKeyPress(s, k); };
    Label10->OnClick = [this](QObject *s) { Label10Click(s); };
    Ed_coesione->OnKeyPress = [this](QObject *s, char &k) { Ed_coesioneKeyPress(s, k); };
    Ed_D->OnKeyPress = [this](QObject *s, char &k) { Ed_DKeyPress(s, k); };
    Ed_beta->OnKeyPress = [this](QObject *s, char &k) { Ed_betaKeyPress(s, k); };
    Ed_alf->OnKeyPress = [this](QObject *s, char &k) { Ed_alfKeyPress(s, k); };
    Label16->OnClick = [this](QObject *s) { Label16Click(s); };
    Ed_h_falda->OnKeyPress = [this](QObject *s, char &k) { Ed_h_faldaKeyPress(s, k); };
    Ed_h_riporto->OnKeyPress = [this](QObject *s, char &k) { Ed_h_riportoKeyPress(s, k); };
    CB_autore->OnEditingDone = [this](QObject *s) { CB_autoreEditingDone(s); };
    Ed_n_comb_superf->OnEditingDone = [this](QObject *s) { Ed_n_comb_superfEditingDone(s); };
    CB_cedimenti->OnEditingDone = [this](QObject *s) { CB_cedimentiEditingDone(s); };
    CB_press_sle->OnEditingDone = [this](QObject *s) { CB_press_sleEditingDone(s); };
    CB_visu_arm->OnEditingDone = [this](QObject *s) { CB_visu_armEditingDone(s); };
    CB_hansen_shapef->OnChange = [this](QObject *s) { CB_hansen_shapefChange(s); };
    Button4->OnClick = [this](QObject *s) { Button4Click(s); };
    Button5->OnClick = [this](QObject *s) { Button5Click(s); };
    ED_n_livelli->OnEditingDone = [this](QObject *s) { ED_n_livelliEditingDone(s); };
    ComboBox2->OnEditingDone = [this](QObject *s) { ComboBox2EditingDone(s); };
    StringGrid7->OnPrepareCanvas = [this](QObject *s, int c, int r, platform::CellStyle &st) {
        StringGrid7PrepareCanvas(s, c, r, st);
    };
    StringGrid8->OnPrepareCanvas = [this](QObject *s, int c, int r, platform::CellStyle &st) {
        StringGrid8PrepareCanvas(s, c, r, st);
    };
    // The load table's handlers are bound separately in bindStringGrid6.
    bindStringGrid6();
}

void TForm1::bindStringGrid6()
{
    // bindLoadTable receives the shared load-table handlers as member pointers. Double-click and
    // cell selection are bound directly afterwards.
    bindLoadTable(StringGrid6, {&TForm1::StringGrid6ColRowInserted, &TForm1::StringGrid6CompareCells,
                                &TForm1::StringGrid6KeyDown, &TForm1::StringGrid6MouseMove,
                                &TForm1::StringGrid6PrepareCanvas, &TForm1::StringGrid6SelectEditor,
                                &TForm1::StringGrid6Selection});
    StringGrid6->OnDblClick = [this](QObject *s) { StringGrid6DblClick(s); };
    StringGrid6->OnSelectCell = [this](QObject *s, int c, int r, bool &canSelect) {
        StringGrid6SelectCell(s, c, r, canSelect);
    };
}
