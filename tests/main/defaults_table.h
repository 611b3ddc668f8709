/*
 * Start-up state of the main window (TForm1) and its dialogs, written out as plain constant tables
 * for the program's test suite to compare against. Each control is one row built by a small
 * factory (edit, label, check, radio, button, group, any), and each row carries its expected text
 * and state flags. Combos, string grids, containment, menus, chart series, dialogs and fonts each
 * get their own struct and table. Throughout, nullptr, -1, 0 or an invalid QColor in a field means
 * that field is not compared. Lists used by more than one table (layouts, barDiameters, zeroToTen,
 * pillarTitles) are defined once and shared, and every table is an inline variable, so the header
 * can be included in several translation units without clashing definitions.
 */
#pragma once

// What every window shows right after the program starts: captions, default
// texts, check states, items, hints, hidden and disabled controls. Written
// down by hand from the design of the windows, never taken from the windows.

#include <QColor>
#include <QStringList>
#include <vector>

namespace defaults {

// Bit flags combined with |: Disabled | Hidden is 3, as on Ed_Dpalo_verifica. Checked appears on
// check boxes and radio buttons. A value of 0 sets none of the three bits.
enum : unsigned { Hidden = 1, Disabled = 2, Checked = 4 };

// Any is produced only by any(), which leaves text null. It serves charts, progress bars, panels
// and images, whose text is never compared.
enum class Kind { Edit, Label, CheckBox, Radio, Button, Group, Any };

// One control: its kind, name, the text it shows (nullptr: not compared),
// its state flags and its hint (nullptr: not compared; tool tips use "\n").
struct Control {
    Kind kind;
    const char *name;
    const char *text;
    // Defaults let a row stop after the text, so edit("Ed_u", "100") gives flags 0 and no hint.
    unsigned flags = 0;
    const char *hint = nullptr;
};

// The factories return aggregates in field order. For edit, label and check, the third argument is
// the flags and the fourth is the hint.
inline Control edit(const char *n, const char *t, unsigned f = 0, const char *h = nullptr)
{
    return {Kind::Edit, n, t, f, h};
}
inline Control label(const char *n, const char *t, unsigned f = 0, const char *h = nullptr)
{
    return {Kind::Label, n, t, f, h};
}
inline Control check(const char *n, const char *t, unsigned f = 0, const char *h = nullptr)
{
    return {Kind::CheckBox, n, t, f, h};
}
// Radio rows cannot carry a hint; it is always nullptr.
inline Control radio(const char *n, const char *t, unsigned f = 0)
{
    return {Kind::Radio, n, t, f, nullptr};
}
// Unlike the other factories, button's third argument is the hint, not flags. Flags are fixed at
// 0, so a button row can never be marked Hidden, Disabled or Checked.
inline Control button(const char *n, const char *t, const char *h = nullptr)
{
    return {Kind::Button, n, t, 0, h};
}
// Groups have only a caption: flags 0 and no hint.
inline Control group(const char *n, const char *t) { return {Kind::Group, n, t, 0, nullptr}; }
// Only flags can be set; text and hint stay null. For example, any("ProgressBar1", Hidden) checks
// just that the bar starts hidden.
inline Control any(const char *n, unsigned f = 0) { return {Kind::Any, n, nullptr, f, nullptr}; }

// A combo's expected items in order and the text it shows. That text need not be one of the items:
// ComboBox1 shows "ComboBox1" while holding SLU and SLV, and the pillar dialog's ComboBox1 shows
// "".
struct Combo {
    const char *name;
    QStringList items;
    const char *text;
    unsigned flags = 0;
};

// A string grid at start. titles[c] is the title of column c (nullptr: not
// compared); widths, when given, one per column.
struct Grid {
    const char *name;
    int cols, rows;
    // Flags use the same bits as Control, so Hidden marks a grid that starts hidden.
    unsigned flags;
    bool editing;
    bool titleSort;
    // Every grid in these tables has exactly as many titles as cols, e.g. StringGrid1 has 17 of
    // each. An empty string "" is still a title to compare, unlike nullptr.
    std::vector<const char *> titles;
    // Left empty when widths are not given, so a row may end after titles. When given, there is
    // one per column: StringGrid6 lists 28 widths for 28 columns.
    std::vector<int> widths = {};
};

// Controls that must sit inside a container (a page, a group, a panel).
struct Holds {
    // Name of the page, group or panel. A container can itself be a child of another container,
    // e.g. GroupBox1 sits in TabSheet1 and holds two radios.
    const char *container;
    std::vector<const char *> children;
};

// ----------------------------------------------------------------- TForm1 --

inline const QStringList layouts = {"2",  "3",  "4",  "5",  "6",  "6esag", "6esa_mod",
                                    "7",  "7_mod", "8", "8bis", "9", "10", "11",
                                    "12", "15", "16", "custom"};
// Shared by CB_barre on the main window and by both bar-diameter combos of dialog 9, all expected
// to start at "16".
inline const QStringList barDiameters = {"10", "12", "14", "16", "18",
                                         "20", "22", "24", "26", "30"};
// Eleven entries, "0" through "10", shared by CB_nx and CB_ny, both starting at "0".
inline const QStringList zeroToTen = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};

// Main-window controls in the order of the in-list headings: pile-cap inputs, pile-cap commands
// and results, then the shallow-footing page. Names are unique within this list but reappear in
// dialogs (Label9, Label18), which is why dialogs carry their form number. Where text equals the
// control's own name, as with Lbl_combomax or Ed_Dpalo_verifica, that name is the expected
// start-up text.
inline const std::vector<Control> form1Controls = {
    // pile cap: inputs
    edit("Ed_ricopr_suola", "0.25"),
    edit("Ed_int_pali", "1"),
    edit("Ed_D_palo", "0.32"),
    edit("Ed_alfa", "0"),
    edit("Ed_num_comb", ""),
    check("CB_contrib_Taglio", "contributo del taglio"),
    check("CB_selezione", "Processa tutto"),
    check("CB_relazione", "Stampa relazione"),
    check("CB_select", "Seleziona max compr.", 0,
          "Seleziona la combinazione con\nil palo più sollecitato a compressione"),
    check("CB_select_traz", "Seleziona max traz.", 0,
          "Seleziona la combinazione con\nil palo più sollecitato a trazione"),
    edit("Ed_u", "100"),
    label("Label18", "u (altezza effettiva di un nodo CCT) [mm]"),
    group("GroupBox1", "Nodi CCT"),
    radio("RadioButton4", "formula 1", Checked),
    radio("RadioButton5", "formula 2"),
    group("RadioGroup2", "Peso palo custom"),
    radio("RadioButton6", "sì"),
    radio("RadioButton7", "no", Checked),
    edit("Ed_peso_p_tc", "0", Disabled),
    label("Label21", "Peso palo [kN]"),
    edit("Ed_Lpalo", "0", 0, "Ponendo  0 non viene considerato\nil peso del palo"),
    label("Label20", "Lunghezza palo [m]"),
    check("CB_Diam_design", "Diametro palo di verifica custom [m]", Hidden),
    edit("Ed_Dpalo_verifica", "Ed_Dpalo_verifica", Disabled | Hidden),
    // pile cap: commands, results, hidden holders
    button("Button1", "CALCOLA"),
    button("Button2", "carica DXF",
           "La geometria della suola del plinto\ndeve essere sul layer   P1.I vertici della "
           "polilinea devono essere\nscelti in senso orario(senso antiorario fori)\nI pali "
           "devono essere sul layer   PALO.\nIl file DXF deve essere salvato in AUTOCAD12"),
    button("Button3", "salva DXF"),
    edit("Ed_maxP", ""),
    edit("Ed_minP", ""),
    label("Lbl_combomax", "Lbl_combomax"),
    label("Lbl_combomin", "Lbl_combomin"),
    label("Label19", "Label19"),
    any("Chart1"),
    any("ProgressBar1", Hidden),
    edit("E_vertici", "", Hidden),
    label("Label12", "n° vertici", Hidden),
    edit("E_pali", "", Hidden),
    label("Label13", "n° pali", Hidden),
    // shallow footing: soil and foundation
    edit("Ed_gamma_sat", "19"),
    edit("Ed_gamma_terr", "19"),
    label("Label9", "γt [kN/m³]"),
    edit("Ed_fi", "30"),
    label("Label10", "φ [°]"),
    edit("Ed_coesione", "0"),
    edit("Ed_D", "1"),
    edit("Ed_beta", "0", 0, "inclinazione del pendio\n + se diretta verso il basso"),
    edit("Ed_alf", "0", 0, "inclinazione del piano di fondazione\n + veso l'alto"),
    label("Label16", "α  [°]"),
    edit("Ed_h_falda", "0"),
    edit("Ed_h_riporto", "0"),
    edit("Ed_gamma_riporto", "0"),
    edit("Ed_hmagro", "0"),
    edit("Ed_alfa_plinto", "0", Hidden,
         "rotazione plinto. \nPositivo senso orario. \nVengono proiettate sul nuovo sistema di "
         "riferimento\n ruotato, le reazione Fx,Fy,Mx,My"),
    label("Label24", "angolo rotazione plinto", Hidden),
    group("GroupBox2", "Paolucci & Pecker"),
    edit("Ed_agmax", "0"),
    edit("Ed_ag", "0"),
    // shallow footing: reinforcement and options
    group("RadioGroup3", "Armatura minima inferiore"),
    radio("RadioButton8", "sì", Checked),
    radio("RadioButton9", "no"),
    edit("Ed_n_comb_superf", ""),
    check("CB_processa", "Processa tutto"),
    check("CB_taglio", "contributo del taglio"),
    check("CB_peso_terr", "Considera peso terreno", Checked),
    check("CB_peso_suola", "Considera peso suola", Checked),
    check("CB_riduz_suola", "Considera riduzione suola (es. B'=B-2ex , L'=L-2ey))", Checked),
    check("CB_relazione2", "Stampa relazione", 0,
          "La relazione verrà salvata in formato jpg nella cartella\ndove si trova il file di "
          "programma varnok.exe "),
    check("CB_cedimenti", "calcolo cedimenti"),
    check("CB_press_sle", "Pressioni SLE"),
    check("CheckBox_tensioni", "visualizza tensioni ", Hidden),
    check("CB_visu_arm", "visualizza armatura"),
    group("RadioGroup4", "criterio di ricerca"),
    radio("RadioButton10", "qₐₘₘ minimo"),
    radio("RadioButton11", "q equiv max"),
    radio("RadioButton12", "coeff. sicurezza carico limite ultimo", Checked),
    check("CB_sel_relaz", "Seleziona in automatico per relazione"),
    any("Panel1", Hidden),
    check("CB_hansen_shapef", "coeff.di forma utilizzando i coeff.di incl. (Mervik pg.242)",
          Checked),
    edit("Ed_alfauno", "2.5", 0, "2≤α₁≤5"),
    edit("Ed_alfadue", "3.5", 0, "2≤α₂≤5"),
    check("CB_d_unitari", "coeff. di profondità unitari", Checked,
          "Per coefficienti maggiori dell'unità si richiede \nche il terreno al di sopra del "
          "piano di posa\n presenti caratteristiche meccaniche almeno\n analoghe a quelle del "
          "terreno di fondazione."),
    label("Label34", "HANSEN "),
    label("Label35", nullptr), // a book reference, checked by its ends
    // shallow footing: commands, results, hidden holders
    button("Button4", "Calcola"),
    button("Button5", "Save DXF"),
    edit("Ed_min_qult", ""),
    label("Lbl_qult_min", "Lbl_qult_min"),
    label("Label_incidenza", "Incidenza", 0, "Controllare \nOpzioni ->Computo armatura"),
    label("Label_chk_taglio", "Label_chk_taglio", Hidden),
    edit("ED_n_livelli", "0", Hidden),
    label("Label_num_livelli", "n° livelli", Hidden),
    edit("ED_cedimento", "", Hidden),
    label("Label_cedimento_max", "Label_cedimento_max", Hidden),
    any("Chart2"),
    any("Chart3", Hidden),
    any("ProgressBar2", Hidden),
};

// Cb_num_pali holds all 18 layouts and starts at "2". The two Hidden combos start with their own
// names as text.
inline const std::vector<Combo> form1Combos = {
    {"Cb_num_pali", layouts, "2"},
    {"ComboBox1", {"SLU", "SLV"}, "ComboBox1", Hidden},
    {"CB_falda", {"presente", "non presente"}, "non presente"},
    {"CB_autore", {"EC7", "HANSEN"}, "EC7"},
    {"CB_drenata", {"drenata", "non drenata"}, "drenata"},
    {"CB_cat_terr", {"A", "B", "C", "D", "E"}, "B"},
    {"CB_barre", barDiameters, "16"},
    {"CB_nx", zeroToTen, "0"},
    {"CB_ny", zeroToTen, "0"},
    {"ComboBox2", {"SLV", "SLU", "SLE_qp"}, "ComboBox2", Hidden},
};

// Captions of the labels the layout places beside a control without naming them.
inline const std::vector<const char *> form1LabelTexts = {
    "Ricoprimento palo [m]", "Interasse pali [m]", "Diametro palo [m]", "ruota plinto",
    "numero pali", "n° combinazioni", "γsat [kN/m³]", "coesione [kPa]", "D [m]", "β  [°]",
    "falda [m]", "h riporto [m]", "γ riporto [kN/m³]", "h magrone [m]", "CAT. TERRENO",
    "agmax/g", "ag(g)", "Diametro barre ", "aggiungi in X", "aggiungi in Y",
    "n°. combinazioni", "α₁", "α₂",
};

// Children are named across all kinds of rows: controls, combos (CB_cat_terr inside GroupBox2),
// grids (StringGrid1 to StringGrid8) and status bars, which no other table lists. RadioGroup4
// holds the check box CB_sel_relaz as well as its three radios.
inline const std::vector<Holds> form1Containers = {
    {"TabSheet1",
     {"Ed_ricopr_suola", "Ed_int_pali", "Ed_D_palo", "Ed_alfa", "Cb_num_pali", "Ed_num_comb",
      "CB_contrib_Taglio", "CB_selezione", "CB_relazione", "CB_select", "CB_select_traz", "Ed_u",
      "GroupBox1", "RadioGroup2", "Ed_peso_p_tc", "Ed_Lpalo", "CB_Diam_design",
      "Ed_Dpalo_verifica", "Button1", "Button2", "Button3", "Ed_maxP", "Ed_minP", "Lbl_combomax",
      "Lbl_combomin", "Label19", "Chart1", "ProgressBar1", "StatusBar2", "ComboBox1", "E_vertici",
      "E_pali", "StringGrid1", "StringGrid2", "StringGrid3", "StringGrid4", "StringGrid5"}},
    {"TabSheet2",
     {"Ed_gamma_sat", "Ed_gamma_terr", "Ed_fi", "Ed_coesione", "Ed_D", "Ed_beta", "Ed_alf",
      "Ed_h_falda", "CB_falda", "Ed_h_riporto", "Ed_gamma_riporto", "CB_autore", "CB_drenata",
      "Ed_hmagro", "Ed_alfa_plinto", "GroupBox2", "CB_barre", "RadioGroup3", "CB_nx", "CB_ny",
      "Ed_n_comb_superf", "CB_processa", "CB_taglio", "CB_peso_terr", "CB_peso_suola",
      "CB_riduz_suola", "CB_relazione2", "CB_cedimenti", "CB_press_sle", "CheckBox_tensioni",
      "CB_visu_arm", "RadioGroup4", "Panel1", "Button4", "Button5", "Ed_min_qult",
      "Lbl_qult_min", "Label_incidenza", "Label_chk_taglio", "ED_n_livelli", "ED_cedimento",
      "Label_cedimento_max", "ComboBox2", "Chart2", "Chart3", "ProgressBar2", "StatusBar1",
      "StringGrid6", "StringGrid7", "StringGrid8"}},
    {"GroupBox1", {"RadioButton4", "RadioButton5"}},
    {"RadioGroup2", {"RadioButton6", "RadioButton7"}},
    {"GroupBox2", {"CB_cat_terr", "Ed_agmax", "Ed_ag"}},
    {"RadioGroup3", {"RadioButton8", "RadioButton9"}},
    {"RadioGroup4", {"RadioButton10", "RadioButton11", "RadioButton12", "CB_sel_relaz"}},
    {"Panel1",
     {"CB_hansen_shapef", "Ed_alfauno", "Ed_alfadue", "CB_d_unitari", "Label34", "Label35"}},
};

// Only StringGrid1 and StringGrid6 start visible; the other six start Hidden. Most grids leave the
// title of column 0 null, so it is not compared. StringGrid4 instead expects all five titles to be
// empty.
inline const std::vector<Grid> form1Grids = {
    {"StringGrid1", 17, 2, 0, true, true,
     {nullptr, "relaz.", "comb.", "Fx[kN]", "Fy[kN]", "Fz[kN]", "Mx[kN]", "My[kN]", "SLV/SLU",
      "s[m]", "N1[kN]", "e1x[m]", "e1y[m]", "N2[kN]", "e2x[m]", "e2y[m]", ""}},
    {"StringGrid2", 3, 5, Hidden, true, false, {nullptr, "x", "y"}},
    {"StringGrid3", 4, 5, Hidden, true, false, {nullptr, "x", "y", "Dpalo"}},
    {"StringGrid4", 5, 5, Hidden, false, false, {"", "", "", "", ""}},
    {"StringGrid5", 5, 5, Hidden, false, false, {nullptr, "P[kN]", "x[m]", "y[m]", "Φ [m]"}},
    {"StringGrid6", 28, 2, 0, true, true,
     {nullptr,       "relaz.",      "comb.",   "Fx[kN]",  "Fy[kN]",      "Fz[kN]",
      "Mx[kNm]",     "My[kNm]",     "SLE/SLU", "Lx[m]",   "Ly[m]",       "s[m]",
      "N1[kN]",      "e1x[m]",      "e1y[m]",  "N2[kN]",  "e2x[m]",      "e2y[m]",
      "ex[m]",       "ey[m]",       "q eq. [kPa]", "qₐₘₘ [kPa]", "chk", "c.s.",
      "n°Y",         "n°X",         "chk Vx",  "chk Vy"},
     {64, 67, 67, 67, 67, 67, 67, 67, 67, 67, 67, 67, 67, 67,
      67, 67, 67, 67, 67, 67, 67, 67, 67, 64, 67, 67, 67, 76}},
    {"StringGrid7", 4, 8, Hidden, true, false, {"livelli", "s[m]", "n.sudd", "Es[MPa]"},
     {59, 34, 54, 66}},
    {"StringGrid8", 8, 5, Hidden, false, false,
     {nullptr, "z[m]", "Δh[m]", "Es[MPa]", "Δσ [kPa]", "s(centr)[mm]", "Δσ[kPa]",
      "s(spig)[mm]"},
     {36, 39, 52, 59, 53, 80, 55, 73}},
};

// Menu items: caption (nullptr: a separator) and, where the start fixes it,
// the check mark (-1: not compared).
struct Item {
    const char *name;
    // A null caption marks a separator. Every SeparatorN row below uses one.
    const char *caption;
    // 1 expects a check mark and 0 expects none. The default -1 lets most rows leave it out.
    int checked = -1;
};

// Only the three entries under MenuItem19 fix their check mark: MenuItem20 starts checked,
// MenuItem21 and MenuItem32 unchecked.
inline const std::vector<Item> menuItems = {
    {"MenuItem1", "File"},
    {"MenuItem2", "Open"},
    {"MenuItem3", "Save as"},
    {"Separator1", nullptr},
    {"MenuItem6", "Show report plinto su pali"},
    {"MenuItem11", "Open_superf"},
    {"MenuItem13", "Save_superf"},
    {"Separator3", nullptr},
    {"MenuItem14", "Show report plinto superficiale"},
    {"MenuItem4", "Opzioni"},
    {"Separator2", nullptr},
    {"MenuItem5", "Armatura"},
    {"MenuItem10", "Armatura diffusa plinto su pali"},
    {"MenuItem19", "Asse calcolo momenti "},
    {"MenuItem20", "Filo pilastro ", 1},
    {"MenuItem21", "Mezzeria suola", 0},
    {"MenuItem32", "Custom", 0},
    {"MenuItem17", "Convenzione Azioni"},
    {"MenuItem26", "Computo armatura"},
    {"MenuItem28", "Relazione "},
    {"MenuItem31", "Verifica a taglio"},
    {"MenuItem7", "Dati"},
    {"MenuItem8", "Pilastro"},
    {"MenuItem12", "Suola"},
    {"MenuItem18", "Aggiungi pilastro"},
    {"MenuItem9", "Punzonamento plinto su pali"},
    {"MenuItem23", "Inserisci"},
    // The designed "Dimensione suola " gives way to the caption of the page in
    // front before the window first shows.
    {"MenuItem24", "Dimensioni suola"},
    {"MenuItem30", "Carichi concentrati"},
    // pop-up menu of the load tables
    {"MenuItem15", "Seleziona tutto"},
    {"MenuItem16", "Deseleziona tutto"},
    {"Separator4", nullptr},
    {"MenuItem25", "Iserisci dati suola (tutto)"},
    {"MenuItem22", "Inserisci dati suola (selezione)"},
    {"MenuItem29", "Inserisci carichi concentrati (selezione)"},
    {"Separator5", nullptr},
    {"MenuItem27", "Elimina righe selezionate"},
};

// Entries of a menu, in order. `exact`: nothing else in between.
struct MenuEntries {
    const char *menu; // an item with a submenu, "" for the menu bar, or "PopupMenu1"
    std::vector<const char *> entries;
    bool exact;
};

// Every name used here, as a menu or an entry, has a row in menuItems. The bar and MenuItem4 are
// not exact, so other items may lie between their listed entries. The rest must match their lists
// entry for entry.
inline const std::vector<MenuEntries> menuTree = {
    {"", {"MenuItem1", "MenuItem4", "MenuItem9", "MenuItem23"}, false},
    {"MenuItem1",
     {"MenuItem2", "MenuItem3", "Separator1", "MenuItem6", "MenuItem11", "MenuItem13",
      "Separator3", "MenuItem14"},
     true},
    {"MenuItem4",
     {"Separator2", "MenuItem5", "MenuItem17", "MenuItem26", "MenuItem28", "MenuItem31"},
     false},
    {"MenuItem5", {"MenuItem10", "MenuItem19"}, true},
    {"MenuItem19", {"MenuItem20", "MenuItem21", "MenuItem32"}, true},
    {"MenuItem7", {"MenuItem8", "MenuItem12", "MenuItem18"}, true},
    {"MenuItem23", {"MenuItem24", "MenuItem30"}, true},
    {"PopupMenu1",
     {"MenuItem15", "MenuItem16", "Separator4", "MenuItem25", "MenuItem22", "MenuItem29",
      "Separator5", "MenuItem27"},
     true},
};

// Chart series: name, bubble or line, and the look the layout fixes (nullptr,
// -1, 0 or an invalid colour: not compared).
struct Series {
    const char *chart;
    const char *name;
    bool bubble;
    const char *title = nullptr;
    // Compared against Qt::PenStyle values such as Qt::DashLine, which convert to int; -1 skips
    // the check.
    int penStyle = -1;
    // 0 skips the width check. Series10 expects width 8.
    int penWidth = 0;
    QColor colour = {};
    // Only Series12 and Series13 expect true. Every other series uses the default false.
    bool stepped = false;
    int marksDistance = -1; // >= 0: marks shown at that distance, transparent, no frame
    bool marksBold = false;
    int marksPixels = 0;
};

// Rows are positional, so reaching the marks fields means spelling out every field before them.
// Series5 gives -1, 0, {}, false, then distance 5, bold true and 15 pixels. Series11 sets only
// distance 5, leaving bold false and pixels 0, so its font is not compared.
inline const std::vector<Series> chartSeries = {
    {"Chart2", "Chart2LineSeries1", false, nullptr, Qt::DashLine, 2},
    {"Chart2", "Chart2LineSeries2", false, nullptr, Qt::SolidLine, 2},
    {"Chart2", "Chart2LineSeries3", false, nullptr, Qt::DashDotLine, 0, QColor(255, 0, 0)},
    {"Chart2", "Chart2LineSeries4", false, nullptr, Qt::DashDotLine, 0, QColor(255, 0, 0)},
    {"Chart2", "Chart2LineSeries5", false, nullptr, -1, 0, {}, false, 5, true, 15},
    {"Chart2", "Chart2LineSeries6", false, nullptr, -1, 0, {}, false, 5, true, 15},
    {"Chart2", "Chart2LineSeries7", false, nullptr, Qt::DashLine, 2},
    {"Chart2", "Chart2LineSeries8", false, nullptr, Qt::DashLine, 2},
    {"Chart2", "Chart2LineSeries9", false, nullptr, Qt::DashLine, 2},
    {"Chart2", "Chart2LineSeries10", false, nullptr, -1, 8, QColor(0, 255, 255)},
    {"Chart2", "Chart2LineSeries11", false, nullptr, -1, 0, {}, false, 5},
    {"Chart2", "Chart2LineSeries12", false, nullptr, -1, 0, QColor(0, 0, 255), true},
    {"Chart2", "Chart2LineSeries13", false, nullptr, -1, 0, QColor(0, 0, 255), true},
    {"Chart2", "Chart2BubbleSeries1", true, nullptr, -1, 2, QColor(255, 255, 0)},
    {"Chart3", "Chart3LineSeries1", false, "eccentricità in X", -1, 2, QColor(0, 0, 255)},
    {"Chart3", "Chart3LineSeries2", false, "eccentricità in Y", -1, 2, QColor(0, 128, 0)},
};

// ---------------------------------------------------------------- dialogs --

struct Dialog {
    // Matches the form numbers in looks, where 1 stands for the main window. The dialogs here use
    // forms 2 to 13.
    int form; // N of TFormN
    const char *caption;
    std::vector<Control> controls;
    // Empty by default. Only dialogs 7 and 9 list combos, and only dialog 7 lists grids.
    std::vector<Combo> combos = {};
    std::vector<Grid> grids = {};
};

// Eight titles for the eight columns of each pillar grid. The first is "", so column 0 must show
// an empty title rather than being skipped.
inline const std::vector<const char *> pillarTitles = {
    "", "comb.", "Fx[kN]", "Fy[kN]", "Fz[kN]", "Mx[kN]", "My[kN]", "SLE/SLU"};

// As on the main window, many edits and labels start showing their own names (Ed_Ved, Label10,
// Edit1). Rows without combos or grids stop after the controls and take the empty defaults.
inline const std::vector<Dialog> dialogs = {
    {2,
     "ARMATURA DIFFUSA",
     {check("CheckBox1", "sì"), label("Label1", "MOMENTI MASSIMI"), label("Label24", "My"),
      label("Label25", "Mx"), label("Label2", "LARGHEZZA DI CALCOLO"),
      label("Label26", "Direzione X"), label("Label27", "Direzione Y"), edit("Edit1", "Edit1"),
      edit("Edit2", "Edit2"), check("CheckBox2", "custom"),
      label("Label28", "Armatura direzione X"), label("Label29", "Armatura direzione Y")}},
    {3,
     "Punzonamento",
     {label("Label1", "PUNZONAMENTO    PALO - SUOLA"),
      edit("Ed_Ved", "Ed_Ved", Disabled),
      label("Label4", "VEd [kN]"),
      edit("Ed_dpalo_punz", "Ed_dpalo_punz"),
      label("Label5", "Diametro palo [m]"),
      edit("Ed_hsuola_punz", "Ed_hsuola_punz"),
      label("Label6", "Spessore suola [m]"),
      edit("Ed_cf_punz", "Ed_cf_punz"),
      label("Label11", "copriferro [cm]"),
      edit("Ed_fck_p", "Ed_fck_p"),
      label("Label17", "fck"),
      edit("Ed_gammac_p", "Ed_gammac_p"),
      label("Label18", "γ𝑐"),
      edit("Ed_fcd_p", "Ed_fcd_p"),
      label("Label12", "fcd"),
      edit("Ed_u0_utente", "1"),
      label("Label2", "u0 utente [m]"),
      edit("Ed_u0", "Ed_u0"),
      label("Label3", "u0 [m]"),
      edit("Ed_NiEd0", "Ed_NiEd0"),
      label("Label7", "ν Ed,0 [MPa]"),
      edit("Ed_NiRdmax", "Ed_NiRdmax"),
      label("Label8", "ν Rd,max [MPa]"),
      edit("Edit1", "Edit1"),
      label("Label9", "ν Ed,0/ν Rd,max"),
      label("Label10", "Label10"),
      edit("Ed_u1_utente", "3"),
      label("Label13", "u1 utente [m]"),
      edit("Ed_u1", "Ed_u1"),
      label("u1", "u1 [m]"),
      edit("Ed_roly", "0"),
      label("Label14", "ρly"),
      edit("Ed_rolx", "0"),
      label("Label15", "ρlx"),
      edit("Ed_rol", "Ed_rol"),
      label("Label16", "ρl"),
      edit("Ed_NI_min", "Ed_NI_min"),
      label("Label19", "ν min"),
      edit("Ed_NI_1", "Ed_NI_1"),
      label("Label20", " Crd,c·k·(100·ρl·fck)^1/3"),
      edit("Ed_Ni_Rdc", "Ed_Ni_Rdc"),
      label("Label21", "ν Rd,c"),
      edit("Edit2", "Edit2"),
      label("Label22", "ν Ed /ν Rd,c"),
      label("Label23", "Label23"),
      button("Button1", "Button1"),
      any("Image1")}},
    {4,
     "Materiali",
     {edit("Ed_fck", "25"), edit("Ed_gammac", "1.5"), edit("Ed_fyk", "450"),
      edit("Ed_gammaa", "1.15"), edit("Ed_coprif", "10", 0, "Copriferro netto sulla staffa"),
      label("Label14", "fck"), label("Label16", "γ𝑐"), label("Label15", "fyk"),
      label("Label17", "γa"), label("Label4", "Copriferro [cm]")}},
    {5,
     "Pilastro",
     {edit("Ed_bx", "0.6"), edit("Ed_by", "0.6"), edit("Ed_ex_coll", "0"),
      edit("Ed_ey_coll", "0"), label("Label8", "bx [m]"), label("Label9", "by [m]"),
      label("Label10", "ex [m]"), label("Label11", "ey [m]"),
      label("Label1", "DIMENSIONI PILASTRO"), label("Label2", "ECCENTRICITA' ")}},
    {6,
     "CONVENZIONE",
     {radio("RadioButton1", "STRAUS 7 (reazioni nodali)", Checked),
      radio("RadioButton2", "SAP2000  (reazioni nodali)"),
      radio("RadioButton3", "segni effettivi  (reazioni nodali)"), any("Image1", Hidden)}},
    {7,
     "AGGIUNGI PILASTRI",
     {check("CB_pilastro2", " PILASTRO 2"), check("CB_pilastro3", " PILASTRO 3"),
      check("CB_pilastro4", " PILASTRO 4"),
      edit("Ed_bx2", "0.6", Hidden), edit("Ed_by2", "0.6", Hidden),
      edit("Ed_ex_coll2", "0", Hidden), edit("Ed_ey_coll2", "0", Hidden),
      edit("Ed_bx3", "0.6", Hidden), edit("Ed_by3", "0.6", Hidden),
      edit("Ed_ex_coll3", "0", Hidden), edit("Ed_ey_coll3", "0", Hidden),
      edit("Ed_bx4", "0.6", Hidden), edit("Ed_by4", "0.6", Hidden),
      edit("Ed_ex_coll4", "0", Hidden), edit("Ed_ey_coll4", "0", Hidden),
      label("Label1", "bx [m]", Hidden), label("Label2", "by [m]", Hidden),
      label("Label3", "ex [m]", Hidden), label("Label4", "ey [m]", Hidden),
      label("Label5", "bx [m]", Hidden), label("Label6", "by [m]", Hidden),
      label("Label7", "ex [m]", Hidden), label("Label8", "ey [m]", Hidden),
      label("Label9", "bx [m]", Hidden), label("Label10", "by [m]", Hidden),
      label("Label11", "ex [m]", Hidden), label("Label12", "ey [m]", Hidden),
      edit("Ed_lbx_V", "0"), label("Label13", "lunghezza mensola calcolo taglio in X [m]"),
      edit("Ed_lby_V", "0"), label("Label14", "lunghezza mensola calcolo taglio in Y [m]"),
      label("Label15", "AREA PUNZONAMENTO"), edit("Ed_BX_punz", "0.7"),
      edit("Ed_BY_punz", "0.7"), label("Label16", "BX [m]"), label("Label17", "BY [m]")},
     {{"ComboBox1", {"1", "2", "3"}, ""}},
     {{"StringGrid_pilastro2", 8, 5, 0, true, false, pillarTitles},
      {"StringGrid_pilastro3", 8, 5, 0, true, false, pillarTitles},
      {"StringGrid_pilastro4", 8, 5, 0, true, false, pillarTitles}}},
    {8,
     "Suola",
     {edit("Edit_Lx", "0"), edit("Edit_Ly", "0"), edit("Edit_s", "0"), label("Label1", "Lx [m]"),
      label("Label2", "Ly [m]"), label("Label3", "s [m]")}},
    {9,
     "Computo",
     {edit("Edit1", "Edit1"), edit("Edit2", "Edit2"), edit("Edit3", "Edit3"),
      edit("Edit4", "Edit4"), edit("Edit5", "Edit5"), edit("Edit6", "Edit6"),
      edit("Edit7", "Edit7"), edit("Edit8", "Edit8"), edit("Edit9", "Edit9"),
      edit("Edit10", "Edit10"), edit("Edit11", "Edit11"), edit("Edit12", "Edit12"),
      edit("Edit13", "Edit13"), edit("Edit14", "Edit14"), edit("Edit15", "Edit15"),
      edit("Edit16", "Edit16"), label("Label4", "DIREZIONE Y"), label("Label1", "DIREZIONE X"),
      label("Label26", "Diametro barre superiori"), label("Label27", "Diametro barre superiori"),
      label("Label3", "ARMATURA SUPERIORE [kg]"), label("Label2", "ARMATURA INFERIORE [kg]"),
      label("Label6", "ARMATURA SUPERIORE [kg]"), label("Label5", "ARMATURA INFERIORE [kg]"),
      label("Label7", "Label7"), label("Label8", "Label8"), any("Image1"), any("Image2")},
     {{"CB_diam_barr_sup_Y", barDiameters, "16"}, {"CB_diam_barr_sup_X", barDiameters, "16"}}},
    {10,
     "Relazione",
     {edit("Ed_res_jpeg", "4"), edit("Ed_comp_jpeg", "75"),
      label("Label1", "Risoluzione immagine  JPG"), label("Label2", "Compressione immagine  JPG")}},
    {11,
     "Carichi concentreti",
     {edit("Ed_N1add", "0"), edit("Ed_e1xadd", "0"), edit("Ed_e1yadd", "0"),
      edit("Ed_N2add", "0"), edit("Ed_e2xadd", "0"), edit("Ed_e2yadd", "0"),
      label("Label1", "N1 [kN]"), label("Label3", "e1x [m]"), label("Label4", "e1y [m]"),
      label("Label2", "N2 [kN]"), label("Label5", "e2x [m]"), label("Label6", "e2y [m]")}},
    {12,
     "Verifica a Taglio Custom",
     {check("CB_custom_V", "Custom"), edit("Ed_lbx_V_custom", ""), edit("Ed_lby_V_custom", ""),
      label("Label1", "lunghezza mensola direzione X [m]"),
      label("Label2", "lunghezza mensola direzione Y [m]")}},
    {13,
     "Asse custom",
     {edit("Ed_lx_cstm", "", 0,
           "Distanza dell'asse di calcolo del momento flettente\ndella suola misurata dal filo "
           "esterno del plinto in direzione X"),
      edit("Ed_ly_cstm", "", 0,
           "Distanza dell'asse di calcolo del momento flettente\ndella suola misurata dal filo "
           "esterno del plinto in direzione Y"),
      label("Label1", "Lx [m]"), label("Label2", "Ly [m]")}},
};

// Fonts and colours the layout names: bold (false: not compared), pixel size
// (0: not compared), text colour and background (invalid: not compared).
struct Look {
    // 1 is the main window, as in the CB_autore row; other numbers match Dialog.form, e.g. 3 for
    // the punching dialog.
    int form;
    const char *name;
    bool bold;
    // 0 skips the size check. Only Label_chk_taglio fixes one, at 19 pixels.
    int pixels = 0;
    QColor text = {};
    QColor background = {};
};

// Rows are positional. {1, "Label_incidenza", true} stops after bold, so only the bold weight is
// compared. Label_chk_taglio also sets red text but leaves the background invalid, so the
// background is not compared.
inline const std::vector<Look> looks = {
    {1, "CB_autore", true, 0, {}, QColor(166, 202, 240)}, // sky blue
    {1, "Panel1", false, 0, {}, QColor(166, 202, 240)},
    {1, "Label_incidenza", true},
    {1, "Label_chk_taglio", true, 19, QColor(255, 0, 0)},
    {3, "Label1", true},
    {3, "Label10", true},
    {3, "Label23", true},
    {3, "Ed_u0_utente", false, 0, {}, QColor(128, 255, 128)}, // light green: an input
    {3, "Ed_u1_utente", false, 0, {}, QColor(128, 255, 128)},
};

} // namespace defaults
