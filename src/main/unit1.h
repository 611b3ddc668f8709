#pragma once

#include "main/windows.h"
#include "reports/report_values.h"
#include "platform/chart.h"
#include "platform/controls.h"
#include "platform/report.h"
#include "platform/report_jpeg_writer.h"
#include "platform/stringgrid.h"
#include "platform/ui.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <functional>
#include <vector>

class TReadDXF;

// The main window: the pages "SU PALI" (pile caps) and "SUPERFICIALE"
// (shallow footings), the load tables, the charts and the menus. Controls
// keep their design names, which the runs and the project files use.
struct ShallowScreen;

class TForm1 : public platform::Form {
    Q_OBJECT
public:
    explicit TForm1(Windows &windows, QWidget *parent = nullptr);
    ~TForm1() override;

    Windows &windows;

    // --- pages ---
    platform::PageControl *PageControl1 = nullptr;
    platform::TabSheet *TabSheet1 = nullptr;
    platform::TabSheet *TabSheet2 = nullptr;

    // --- page "SU PALI": inputs ---
    platform::Edit *Ed_ricopr_suola = nullptr;
    platform::Edit *Ed_int_pali = nullptr;
    platform::Edit *Ed_D_palo = nullptr;
    platform::Edit *Ed_alfa = nullptr;
    platform::ComboBox *Cb_num_pali = nullptr;
    platform::Edit *Ed_num_comb = nullptr;
    platform::CheckBox *CB_contrib_Taglio = nullptr;
    platform::CheckBox *CB_selezione = nullptr;
    platform::CheckBox *CB_relazione = nullptr;
    platform::CheckBox *CB_select = nullptr;
    platform::CheckBox *CB_select_traz = nullptr;
    platform::Label *Label18 = nullptr;
    platform::Edit *Ed_u = nullptr;
    QGroupBox *GroupBox1 = nullptr;
    platform::RadioButton *RadioButton4 = nullptr;
    platform::RadioButton *RadioButton5 = nullptr;
    QGroupBox *RadioGroup2 = nullptr;
    platform::RadioButton *RadioButton6 = nullptr;
    platform::RadioButton *RadioButton7 = nullptr;
    platform::Label *Label21 = nullptr;
    platform::Edit *Ed_peso_p_tc = nullptr;
    platform::Label *Label20 = nullptr;
    platform::Edit *Ed_Lpalo = nullptr;
    platform::CheckBox *CB_Diam_design = nullptr;
    platform::Edit *Ed_Dpalo_verifica = nullptr;

    // --- page "SU PALI": commands, results, hidden holders ---
    platform::Button *Button1 = nullptr;
    platform::Button *Button2 = nullptr;
    platform::Button *Button3 = nullptr;
    platform::Edit *Ed_maxP = nullptr;
    platform::Edit *Ed_minP = nullptr;
    platform::Label *Lbl_combomax = nullptr;
    platform::Label *Lbl_combomin = nullptr;
    platform::Label *Label19 = nullptr;
    platform::Chart *Chart1 = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    platform::StatusBar *StatusBar2 = nullptr;
    platform::ComboBox *ComboBox1 = nullptr;
    platform::Label *Label12 = nullptr;
    platform::Edit *E_vertici = nullptr;
    platform::Label *Label13 = nullptr;
    platform::Edit *E_pali = nullptr;
    platform::StringGrid *StringGrid1 = nullptr;
    platform::StringGrid *StringGrid2 = nullptr;
    platform::StringGrid *StringGrid3 = nullptr;
    platform::StringGrid *StringGrid4 = nullptr;
    platform::StringGrid *StringGrid5 = nullptr;

    // --- page "SUPERFICIALE": soil and foundation ---
    platform::Edit *Ed_gamma_sat = nullptr;
    platform::Label *Label9 = nullptr;
    platform::Edit *Ed_gamma_terr = nullptr;
    platform::Label *Label10 = nullptr;
    platform::Edit *Ed_fi = nullptr;
    platform::Edit *Ed_coesione = nullptr;
    platform::Edit *Ed_D = nullptr;
    platform::Edit *Ed_beta = nullptr;
    platform::Label *Label16 = nullptr;
    platform::Edit *Ed_alf = nullptr;
    platform::Edit *Ed_h_falda = nullptr;
    platform::ComboBox *CB_falda = nullptr;
    platform::Edit *Ed_h_riporto = nullptr;
    platform::Edit *Ed_gamma_riporto = nullptr;
    platform::ComboBox *CB_autore = nullptr;
    platform::ComboBox *CB_drenata = nullptr;
    platform::Edit *Ed_hmagro = nullptr;
    platform::Label *Label24 = nullptr;
    platform::Edit *Ed_alfa_plinto = nullptr;
    QGroupBox *GroupBox2 = nullptr;
    platform::ComboBox *CB_cat_terr = nullptr;
    platform::Edit *Ed_agmax = nullptr;
    platform::Edit *Ed_ag = nullptr;

    // --- page "SUPERFICIALE": reinforcement, options, HANSEN panel ---
    platform::ComboBox *CB_barre = nullptr;
    QGroupBox *RadioGroup3 = nullptr;
    platform::RadioButton *RadioButton8 = nullptr;
    platform::RadioButton *RadioButton9 = nullptr;
    platform::ComboBox *CB_nx = nullptr;
    platform::ComboBox *CB_ny = nullptr;
    platform::Label *Label30 = nullptr; // "aggiungi in X", with the bar spacing after a run
    platform::Label *Label31 = nullptr; // "aggiungi in Y"
    platform::Edit *Ed_n_comb_superf = nullptr;
    platform::CheckBox *CB_processa = nullptr;
    platform::CheckBox *CB_taglio = nullptr;
    platform::CheckBox *CB_peso_terr = nullptr;
    platform::CheckBox *CB_peso_suola = nullptr;
    platform::CheckBox *CB_riduz_suola = nullptr;
    platform::CheckBox *CB_relazione2 = nullptr;
    platform::CheckBox *CB_cedimenti = nullptr;
    platform::CheckBox *CB_press_sle = nullptr;
    platform::CheckBox *CheckBox_tensioni = nullptr;
    platform::CheckBox *CB_visu_arm = nullptr;
    QGroupBox *RadioGroup4 = nullptr;
    platform::RadioButton *RadioButton10 = nullptr;
    platform::RadioButton *RadioButton11 = nullptr;
    platform::RadioButton *RadioButton12 = nullptr;
    platform::CheckBox *CB_sel_relaz = nullptr;
    QFrame *Panel1 = nullptr;
    platform::CheckBox *CB_hansen_shapef = nullptr;
    platform::Edit *Ed_alfauno = nullptr;
    platform::Edit *Ed_alfadue = nullptr;
    platform::CheckBox *CB_d_unitari = nullptr;
    platform::Label *Label34 = nullptr;
    platform::Label *Label35 = nullptr;

    // --- page "SUPERFICIALE": commands, results, hidden holders ---
    platform::Button *Button4 = nullptr;
    platform::Button *Button5 = nullptr;
    platform::Edit *Ed_min_qult = nullptr;
    platform::Label *Lbl_qult_min = nullptr;
    platform::Label *Label_incidenza = nullptr;
    platform::Label *Label_chk_taglio = nullptr;
    platform::Label *Label_num_livelli = nullptr;
    platform::Edit *ED_n_livelli = nullptr;
    platform::Label *Label_cedimento_max = nullptr;
    platform::Edit *ED_cedimento = nullptr;
    platform::ComboBox *ComboBox2 = nullptr;
    platform::Chart *Chart2 = nullptr;
    platform::Chart *Chart3 = nullptr;
    QProgressBar *ProgressBar2 = nullptr;
    platform::StatusBar *StatusBar1 = nullptr;
    platform::StringGrid *StringGrid6 = nullptr;
    platform::StringGrid *StringGrid7 = nullptr;
    platform::StringGrid *StringGrid8 = nullptr;

    // --- designed series ---
    platform::LineSeries *Chart2LineSeries1 = nullptr;
    platform::LineSeries *Chart2LineSeries2 = nullptr;
    platform::LineSeries *Chart2LineSeries3 = nullptr;
    platform::LineSeries *Chart2LineSeries4 = nullptr;
    platform::LineSeries *Chart2LineSeries5 = nullptr;
    platform::LineSeries *Chart2LineSeries6 = nullptr;
    platform::LineSeries *Chart2LineSeries7 = nullptr;
    platform::LineSeries *Chart2LineSeries8 = nullptr;
    platform::LineSeries *Chart2LineSeries9 = nullptr;
    platform::LineSeries *Chart2LineSeries10 = nullptr;
    platform::LineSeries *Chart2LineSeries11 = nullptr;
    platform::LineSeries *Chart2LineSeries12 = nullptr;
    platform::LineSeries *Chart2LineSeries13 = nullptr;
    platform::BubbleSeries *Chart2BubbleSeries1 = nullptr;
    platform::LineSeries *Chart3LineSeries1 = nullptr;
    platform::LineSeries *Chart3LineSeries2 = nullptr;

    // --- main menu ---
    platform::MenuItem *MenuItem1 = nullptr;
    platform::MenuItem *MenuItem2 = nullptr;
    platform::MenuItem *MenuItem3 = nullptr;
    QAction *Separator1 = nullptr;
    platform::MenuItem *MenuItem6 = nullptr;
    platform::MenuItem *MenuItem11 = nullptr;
    platform::MenuItem *MenuItem13 = nullptr;
    QAction *Separator3 = nullptr;
    platform::MenuItem *MenuItem14 = nullptr;
    platform::MenuItem *MenuItem4 = nullptr;
    QAction *Separator2 = nullptr;
    platform::MenuItem *MenuItem5 = nullptr;
    platform::MenuItem *MenuItem10 = nullptr;
    platform::MenuItem *MenuItem19 = nullptr;
    platform::MenuItem *MenuItem20 = nullptr;
    platform::MenuItem *MenuItem21 = nullptr;
    platform::MenuItem *MenuItem32 = nullptr;
    platform::MenuItem *MenuItem17 = nullptr;
    platform::MenuItem *MenuItem26 = nullptr;
    platform::MenuItem *MenuItem28 = nullptr;
    platform::MenuItem *MenuItem31 = nullptr;
    platform::MenuItem *MenuItem7 = nullptr;
    platform::MenuItem *MenuItem8 = nullptr;
    platform::MenuItem *MenuItem12 = nullptr;
    platform::MenuItem *MenuItem18 = nullptr;
    platform::MenuItem *MenuItem9 = nullptr;
    platform::MenuItem *MenuItem23 = nullptr;
    platform::MenuItem *MenuItem24 = nullptr;
    platform::MenuItem *MenuItem30 = nullptr;

    // --- pop-up menu of the load tables ---
    QMenu *PopupMenu1 = nullptr;
    platform::MenuItem *MenuItem15 = nullptr;
    platform::MenuItem *MenuItem16 = nullptr;
    QAction *Separator4 = nullptr;
    platform::MenuItem *MenuItem25 = nullptr;
    platform::MenuItem *MenuItem22 = nullptr;
    platform::MenuItem *MenuItem29 = nullptr;
    QAction *Separator5 = nullptr;
    platform::MenuItem *MenuItem27 = nullptr;

    // --- file dialogs ---
    platform::FileDialog OpenDialog1{platform::FileDialog::Kind::Open, QStringLiteral("OpenDialog1")};
    platform::FileDialog SaveDialog1{platform::FileDialog::Kind::Save, QStringLiteral("SaveDialog1")};
    platform::FileDialog OpenDialog_superf{platform::FileDialog::Kind::Open,
                                           QStringLiteral("OpenDialog_superf")};
    platform::FileDialog SaveDialog_superf{platform::FileDialog::Kind::Save,
                                           QStringLiteral("SaveDialog_superf")};
    platform::FileDialog OpenDialog_DXF{platform::FileDialog::Kind::Open,
                                        QStringLiteral("OpenDialog_DXF")};
    platform::FileDialog SaveDialog2{platform::FileDialog::Kind::Save, QStringLiteral("SaveDialog2")};

    // The DXF reader, owned by the window. Whoever creates it also sets the
    // disposer, so this window needs no more than the declaration.
    TReadDXF *lettore_dxf = nullptr;
    std::function<void(TReadDXF *)> lettore_dxf_disposer;

    // --- life cycle ---
    void FormCreate(QObject *sender);
    void FormCloseQuery(QObject *sender, bool &canClose);
    void FormDestroy(QObject *sender);

    // Project saves; true when the file was written.
    bool savePileCapProject();
    bool saveShallowProject();
    // Project opens; true when a project was read.
    bool openPileCapProject();
    bool openShallowProject();
    // The controls a project file stores, in the order of its records.
    std::vector<QObject *> pileCapProjectControls() const;
    std::vector<QObject *> shallowProjectControls() const;

    // --- pages ---
    void PageControl1Change(QObject *sender);
    void TabSheet1Show(QObject *sender);
    void TabSheet2Show(QObject *sender);
    void TabSheet1ContextPopup(QObject *sender, const QPoint &mousePos, bool &handled);
    void TabSheet2ContextPopup(QObject *sender, const QPoint &mousePos, bool &handled);
    void ProgressBar2ContextPopup(QObject *sender, const QPoint &mousePos, bool &handled);

    // --- fields of "SU PALI" ---
    void Cb_num_paliChange(QObject *sender);
    void Cb_num_paliEditingDone(QObject *sender);
    void Ed_num_combEditingDone(QObject *sender);
    void CB_relazioneEditingDone(QObject *sender);
    void Ed_uChange(QObject *sender);
    void Label18Click(QObject *sender);
    void Label20Click(QObject *sender);
    void Label21Click(QObject *sender);
    void RadioButton4Click(QObject *sender);
    void RadioButton5Click(QObject *sender);
    void RadioButton6Click(QObject *sender);
    void RadioButton7Click(QObject *sender);
    void CB_Diam_designEditingDone(QObject *sender);
    void Button1Click(QObject *sender);
    void Button2Click(QObject *sender);
    void Button3Click(QObject *sender);
    void ComboBox1EditingDone(QObject *sender);
    void E_verticiEditingDone(QObject *sender);
    void E_paliChange(QObject *sender);
    void E_paliEditingDone(QObject *sender);

    // --- fields of "SUPERFICIALE" ---
    void Ed_gamma_satChange(QObject *sender);
    void Ed_gamma_satKeyPress(QObject *sender, char &key);
    void Ed_gamma_terrKeyPress(QObject *sender, char &key);
    void Ed_fiChange(QObject *sender);
    void Ed_fiKeyPress(QObject *sender, char &key);
    void Ed_coesioneKeyPress(QObject *sender, char &key);
    void Ed_DKeyPress(QObject *sender, char &key);
    void Ed_betaKeyPress(QObject *sender, char &key);
    void Ed_alfKeyPress(QObject *sender, char &key);
    void Ed_h_faldaKeyPress(QObject *sender, char &key);
    void Ed_h_riportoKeyPress(QObject *sender, char &key);
    void Label9Click(QObject *sender);
    void Label10Click(QObject *sender);
    void Label16Click(QObject *sender);
    void CB_autoreEditingDone(QObject *sender);
    void Ed_n_comb_superfEditingDone(QObject *sender);
    void CB_cedimentiEditingDone(QObject *sender);
    void CB_press_sleEditingDone(QObject *sender);
    void CB_visu_armEditingDone(QObject *sender);
    void CB_hansen_shapefChange(QObject *sender);
    void Button4Click(QObject *sender);
    void Button5Click(QObject *sender);
    void ED_n_livelliEditingDone(QObject *sender);
    void ComboBox2EditingDone(QObject *sender);

    // --- grids ---
    void StringGrid1ColRowInserted(QObject *sender, bool isColumn, int sIndex, int tIndex);
    void StringGrid1CompareCells(QObject *sender, int aCol, int aRow, int bCol, int bRow,
                                 int &result);
    void StringGrid1KeyDown(QObject *sender, int &key, Qt::KeyboardModifiers shift);
    void StringGrid1MouseMove(QObject *sender, Qt::KeyboardModifiers shift, int x, int y);
    void StringGrid1PrepareCanvas(QObject *sender, int col, int row, platform::CellStyle &style);
    void StringGrid1SelectEditor(QObject *sender, int col, int row, QWidget *&editor);
    void StringGrid1Selection(QObject *sender, int col, int row);
    void StringGrid2PrepareCanvas(QObject *sender, int col, int row, platform::CellStyle &style);
    void StringGrid3PrepareCanvas(QObject *sender, int col, int row, platform::CellStyle &style);
    void StringGrid5PrepareCanvas(QObject *sender, int col, int row, platform::CellStyle &style);
    void StringGrid6ColRowInserted(QObject *sender, bool isColumn, int sIndex, int tIndex);
    void StringGrid6CompareCells(QObject *sender, int aCol, int aRow, int bCol, int bRow,
                                 int &result);
    void StringGrid6KeyDown(QObject *sender, int &key, Qt::KeyboardModifiers shift);
    void StringGrid6MouseMove(QObject *sender, Qt::KeyboardModifiers shift, int x, int y);
    void StringGrid6PrepareCanvas(QObject *sender, int col, int row, platform::CellStyle &style);
    void StringGrid6SelectEditor(QObject *sender, int col, int row, QWidget *&editor);
    void StringGrid6Selection(QObject *sender, int col, int row);
    void StringGrid6DblClick(QObject *sender);
    void StringGrid6SelectCell(QObject *sender, int col, int row, bool &canSelect);
    void StringGrid7PrepareCanvas(QObject *sender, int col, int row, platform::CellStyle &style);
    void StringGrid8PrepareCanvas(QObject *sender, int col, int row, platform::CellStyle &style);

    // --- menus ---
    void MenuItem1Click(QObject *sender);
    void MenuItem2Click(QObject *sender);
    void MenuItem3Click(QObject *sender);
    void MenuItem5Click(QObject *sender);
    void MenuItem6Click(QObject *sender);
    void MenuItem7Click(QObject *sender);
    void MenuItem8Click(QObject *sender);
    void MenuItem9Click(QObject *sender);
    void MenuItem10Click(QObject *sender);
    void MenuItem11Click(QObject *sender);
    void MenuItem12Click(QObject *sender);
    void MenuItem13Click(QObject *sender);
    void MenuItem14Click(QObject *sender);
    void MenuItem15Click(QObject *sender);
    void MenuItem16Click(QObject *sender);
    void MenuItem17Click(QObject *sender);
    void MenuItem18Click(QObject *sender);
    void MenuItem20Click(QObject *sender);
    void MenuItem21Click(QObject *sender);
    void MenuItem22Click(QObject *sender);
    void MenuItem24Click(QObject *sender);
    void MenuItem25Click(QObject *sender);
    void MenuItem26Click(QObject *sender);
    void MenuItem27Click(QObject *sender);
    void MenuItem28Click(QObject *sender);
    void MenuItem29Click(QObject *sender);
    void MenuItem30Click(QObject *sender);
    void MenuItem31Click(QObject *sender);
    void MenuItem32Click(QObject *sender);
    // Whether the page "SU PALI" is the one in front (else "SUPERFICIALE").
    bool pileCapPageShowing() const;
    // The moment-axis items: `chosen` toggles, the two others are unchecked.
    void chooseMomentAxis(platform::MenuItem *chosen);

    // Load-combination readers: the load tables into the shared design state.
    void leggi_soll_pali();
    void leggi_soll_superf();
    void leggi_soll_pilastro2();
    void leggi_soll_pilastro3();
    void leggi_soll_pilastro4();

    // The shallow-footing run by pieces, called by Button4Click for row q in
    // this order. A row piece returns false when the run must end at that row
    // (it has already said why).
    bool shallowRowReinforcement(int q);    // flexural steel, bars, take-off, incidence
    bool shallowRowShearAndPunching(int q); // shear, overturning, sliding, safety factor, punching
    void shallowRowReport(int q);           // report scalars and the row's report
    void shallowGoverningCombination();     // after a complete loop: search and largest settlement

    // The report of one shallow-footing row: fills the template `modello` (by
    // bare name from the working folder) with the component of that template,
    // saves its pages as JPEG images named from `immagine` and, when
    // `anteprima`, shows the preview.
    void produciRelazioneSuperficiale(const QString &modello, const QString &immagine,
                                      bool anteprima);
    // The template of a row's report from the settlement check box and the
    // further columns' check boxes; empty when they form no listed set.
    static QString shallowReportTemplate(bool cedimenti, bool pilastro2, bool pilastro3,
                                         bool pilastro4);
    // The first image of row q: the program's folder, q, ".jpg".
    static QString shallowReportImage(int q);
    // What the last shallow-footing run did with each row (index = row), so
    // the search names only rows that were computed, and the bearing
    // criteria only rows with a bearing resistance.
    enum class ShallowRowOutcome : unsigned char { NotComputed, WithoutBearing, Computed };
    std::vector<ShallowRowOutcome> shallowOutcome;
    // Where a run holds a row's screen-only writes; none outside a run, when
    // a row piece writes them at once.
    ShallowScreen *shallowScreen = nullptr;

    // The pile-cap run's outputs besides the load table (Button1Click).
    // Chart1 for the current row: the column outline alone, or over it the pile
    // labels in `labelColour`, the pile circles (red for a pile in tension)
    // and the cap outline.
    void drawColumnOutline();
    void drawPileCapPlan(const QColor &labelColour);
    void fillPileTable(); // StringGrid5 from tab_pali
    // The report of layout block `blocco` (1 to 14) for load-table row `riga`,
    // with its pages saved as JPEG images and, while MenuItem6 is checked,
    // previewed. True when its pages were written (in a run: handed to the
    // run's writer).
    bool produciRelazionePali(int blocco, int riga);
    struct PileCapReport {
        const char *component; // report component of the window
        const char *templateFile;
        const char *tag; // in the image name, e.g. "_4P_"
    };
    static PileCapReport pileCapReport(int blocco);
    // The first page's image: the program's folder, the row, the tag, ".jpg".
    static QString pileCapImageName(int riga, const char *tag);

    // --- calculation reports ---
    // One component per template; each binds the handlers of its family.
    platform::Report frReport2{QStringLiteral("frReport2")};
    platform::Report frReport3{QStringLiteral("frReport3")};
    platform::Report frReport4{QStringLiteral("frReport4")};
    platform::Report frReport5{QStringLiteral("frReport5")};
    platform::Report frReport6_esag{QStringLiteral("frReport6_esag")};
    platform::Report frReport7{QStringLiteral("frReport7")};
    platform::Report frReport8{QStringLiteral("frReport8")};
    platform::Report frReport9{QStringLiteral("frReport9")};
    platform::Report frReport10{QStringLiteral("frReport10")};
    platform::Report frReport11{QStringLiteral("frReport11")};
    platform::Report frReport12{QStringLiteral("frReport12")};
    platform::Report frReport15{QStringLiteral("frReport15")};
    platform::Report frReport16{QStringLiteral("frReport16")};
    platform::Report frReport_custom{QStringLiteral("frReport_custom")};
    platform::Report frReport_pl_sup{QStringLiteral("frReport_pl_sup")};
    platform::Report frReport_pl_sup_P2{QStringLiteral("frReport_pl_sup_P2")};
    platform::Report frReport_pl_sup_P3{QStringLiteral("frReport_pl_sup_P3")};
    platform::Report frReport_pl_sup_P4{QStringLiteral("frReport_pl_sup_P4")};
    platform::Report frReport_pl_sup_cedim{QStringLiteral("frReport_pl_sup_cedim")};
    // The pile table, the soil layers and the settlement sub-layers as the
    // report bands walk them (cursors riga_pali, riga_strati, riga_sottostrati).
    platform::ReportDataset frUserDataset1;
    platform::ReportDataset frUserDataset2;
    platform::ReportDataset frUserDataset3;
    void frUserDataset1First();
    void frUserDataset1Next();
    void frUserDataset1CheckEOF(bool &eof);
    void frUserDataset2First();
    void frUserDataset2Next();
    void frUserDataset2CheckEOF(bool &eof);
    void frUserDataset3First();
    void frUserDataset3Next();
    void frUserDataset3CheckEOF(bool &eof);
    // The handlers of the families: the values of a key set, the charts drawn
    // into the picture views marked "Chart1" (pile caps) or "Chart2" and
    // "Chart3" (shallow footings), and the JPEG settings of TForm10.
    void pileCapReportGetValue(reports::PileCapKeys set, const QString &name, QString &value);
    void shallowReportGetValue(reports::ShallowKeys set, const QString &name, QString &value);
    void pileCapReportEnterRect(const QStringList &memo, platform::ReportView &view);
    void shallowReportEnterRect(const QStringList &memo, platform::ReportView &view);
    void reportExportFilterSetup(platform::ImageExportFilter &filter);
    // `chart` drawn for a picture view of `viewSize` page pixels, at the
    // printer's resolution over the screen's (72 dpi without a printer).
    static QImage chartPicture(const platform::Chart &chart, const QSizeF &viewSize);
    // The shallow-footing component of a template name; null for another name.
    platform::Report *shallowReportComponent(const QString &modello);

    // Collects the reports of one run that could not be made and tells them
    // in one message when the run ends, however it ends; the run goes on
    // with its next row after each. While it lives, the run reads each
    // template once, and the pages of its reports are painted and written on
    // the machine's threads while the run computes the next rows; it waits
    // for the last page before it tells what failed, in the run's order.
    class ReportFailures {
    public:
        explicit ReportFailures(TForm1 &form);
        ~ReportFailures();
        ReportFailures(const ReportFailures &) = delete;
        ReportFailures &operator=(const ReportFailures &) = delete;

        // The report whose first image is `immagine` was not made, for `reason`.
        void failed(const QString &immagine, const QString &reason);
        // Starts writing the pages of the prepared `report` from `immagine`
        // on; what fails is told in this place of the list.
        void write(platform::Report &report, const QString &immagine);
        void waitForPages();
        platform::ReportTemplates templates;

    private:
        struct Line {
            QString image;  // the first image's file name
            QString reason; // or, when empty, the writer's for `job`
            int job = -1;
        };
        TForm1 &m_form;
        platform::ReportJpegWriter m_pages;
        std::vector<Line> m_lines;
    };

    // Binds the load tables' handlers (again after a table is created anew).
    void bindStringGrid1();
    void bindStringGrid6();

private:
    void buildPagePali();
    void buildPageSuperf();
    // The page "SU PALI" by its steps, in the order buildPagePali takes them.
    QGroupBox *buildPaliGeometryBox();
    QGroupBox *buildPaliPileBox();
    QGroupBox *buildPaliNodesBox();
    QGroupBox *buildPaliRunBox();
    QGroupBox *buildPaliResultsBox();
    void buildPaliGrids();
    void limitPaliFieldSizes();
    void assemblePagePali(QWidget *inputs);
    void bindPagePali();
    // The page "SUPERFICIALE" by its steps, in the order buildPageSuperf takes them.
    QGroupBox *buildSuperfSoilBox();
    QFrame *buildSuperfHansenPanel();
    QGroupBox *buildSuperfSeismicBox();
    QGroupBox *buildSuperfSteelBox();
    QGroupBox *buildSuperfRunBox();
    QGroupBox *buildSuperfSearchBox();
    QGroupBox *buildSuperfResultsBox();
    void buildSuperfGrids();
    void limitSuperfFieldSizes();
    void assemblePageSuperf(QWidget *inputs);
    void bindPageSuperf();
    void buildCharts();
    void buildMenus();
    // The menus by their steps, in the order buildMenus takes them.
    void buildFileMenu();
    void buildOptionsMenu();
    void buildSteelMenu();
    void buildDataMenu();
    void buildInsertMenu();
    void buildPopupMenu1();
    void bindMenuEvents();
    void bindReports();
    bool saveProject(platform::FileDialog &dialog, const std::vector<QObject *> &controls);
    // Reads the project `name` into `controls` only when the whole file fits
    // them; else says why and changes nothing. `otherFirstControl` names the
    // first record of the other kind of project, to tell that case apart.
    bool readProject(const QString &name, const std::vector<QObject *> &controls,
                     const QString &kind, const QString &otherKind,
                     const QString &otherFirstControl);
    void showConvention(platform::StatusBar &bar);
    // Loads `modello` into `report`, prepares it and writes its pages from
    // `immagine` on; what fails is added to the run's list. Shows the preview
    // when `anteprima`. True when the pages were written, or, in a run,
    // handed to the run's writer.
    bool produciRelazione(platform::Report &report, const QString &modello,
                          const QString &immagine, bool anteprima);
    ReportFailures *m_reportRun = nullptr; // of the run in progress
    void showPopupMenu(platform::StringGrid *grid, const QPoint &pos);
    // The handlers both load tables have, each table its own set.
    struct LoadTableHandlers {
        void (TForm1::*colRowInserted)(QObject *, bool, int, int);
        void (TForm1::*compareCells)(QObject *, int, int, int, int, int &);
        void (TForm1::*keyDown)(QObject *, int &, Qt::KeyboardModifiers);
        void (TForm1::*mouseMove)(QObject *, Qt::KeyboardModifiers, int, int);
        void (TForm1::*prepareCanvas)(QObject *, int, int, platform::CellStyle &);
        void (TForm1::*selectEditor)(QObject *, int, int, QWidget *&);
        void (TForm1::*selection)(QObject *, int, int);
    };
    void bindLoadTable(platform::StringGrid *grid, const LoadTableHandlers &handlers);
    void bindContextPopup(QWidget *widget,
                          void (TForm1::*handler)(QObject *, const QPoint &, bool &));

    // Small builders shared by the pages.
    static QFont fixedFont(); // Courier New, 13 px
    static QGroupBox *newBox(const QString &title, QLayout *content);
    // The inputs of a page: two columns of groups, then groups across both,
    // scrolled when the screen is short.
    static QWidget *inputColumns(std::initializer_list<QWidget *> left,
                                 std::initializer_list<QWidget *> right,
                                 std::initializer_list<QWidget *> below = {});
    platform::Edit *newEdit(const char *name, const QString &text, bool courier = true);
    platform::ComboBox *newCombo(const char *name, const QStringList &items, const QString &text);
    platform::MenuItem *newItem(const char *name, const QString &caption);
    QAction *newSeparator(const char *name);
};
