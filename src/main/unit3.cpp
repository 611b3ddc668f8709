/*
 * Builds the punching dialog and runs its check. The constructor creates the widgets in tab order
 * and tints the two perimeter inputs. It then lays the fields out in a grid, with the button and
 * the picture beside them. Button1Click copies ten edit texts into a PunchingFields and passes
 * them with the dialog itself to pilecap::verifica_punzonamento. The dialog is also a
 * PunchingValues, so the check reads and writes the inherited members (u0_p, NiEd0_p, ...) that
 * the handler then shows. After showing them, the handler rethrows any error the outcome carries.
 */
#include "main/unit3.h"

#include "main/unit_drawings.h"
#include "platform/colour.h"
#include "platform/core/numbers.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <string>

namespace {

// Every edit of the dialog is centred and 48 px wide; most start with their own name as text until
// the run or the check overwrites it.
platform::Edit *field(const char *name, const char *text, QWidget *parent)
{
    auto *edit = new platform::Edit(QString::fromUtf8(name), QString::fromUtf8(text), parent);
    edit->setAlignment(Qt::AlignCenter);
    edit->setFixedWidth(48);
    return edit;
}

platform::Label *label(const char *name, const char *caption, QWidget *parent)
{
    return new platform::Label(QString::fromUtf8(name), QString::fromUtf8(caption), parent);
}

void makeBold(QWidget *w)
{
    QFont font = w->font();
    font.setBold(true);
    w->setFont(font);
}

std::string textOf(const platform::Edit *edit)
{
    return edit->text().toStdString();
}

// The check's intermediate values use 3 decimals and the two ratios use 2, as chosen by each
// caller.
void showValue(platform::Edit *edit, double value, int decimals)
{
    edit->setText(QString::fromStdString(platform::formatFixed(value, decimals, 10)));
}

// A ratio of exactly 1 is the limit reached, not exceeded: it passes.
void showVerdict(platform::Label *label, double ratio)
{
    // A NaN ratio compares false here, so it is shown in red as NON VERIFICATO.
    const bool passed = ratio <= 1;
    label->setFontColour(passed ? platform::bgr::black : platform::bgr::red);
    label->setText(passed ? QStringLiteral(" VERIFICATO") : QStringLiteral(" NON VERIFICATO"));
}

} // namespace

TForm3::TForm3(Windows &windows, QWidget *parent)
    : platform::Form(QStringLiteral("Form3"), QStringLiteral("Punzonamento"), parent),
      windows(windows)
{
    auto *body = new QWidget(this);
    setCentralWidget(body);
    resize(1077, 844);
    move(421, 207);

    // Created top to bottom: the order of creation is the order of the Tab key.
    createRunDataFields(body);
    createCheckAtU0Fields(body);
    createCheckAtU1Fields(body);
    // Must follow the two create steps above, because it reads Ed_u0_utente and Ed_u1_utente,
    // which they assign.
    markPerimeterInputs();
    createButtonAndPicture(body);
    // Both layout steps use every widget pointer, so they run only after all the create steps.
    layOutDialog(body, layOutFields());

    Button1->OnClick = [this](QObject *s) { Button1Click(s); };
}

// The title, then the force, geometry and materials that the pile-cap run fills.
void TForm3::createRunDataFields(QWidget *body)
{
    Label1 = label("Label1", "PUNZONAMENTO    PALO - SUOLA", body);
    makeBold(Label1);

    Ed_Ved = field("Ed_Ved", "Ed_Ved", body);
    // Disabled: the force is filled by the pile-cap run and only shown, never typed here.
    Ed_Ved->setEnabled(false);
    Label4 = label("Label4", "VEd [kN]", body);
    Ed_dpalo_punz = field("Ed_dpalo_punz", "Ed_dpalo_punz", body);
    Label5 = label("Label5", "Diametro palo [m]", body);
    Ed_hsuola_punz = field("Ed_hsuola_punz", "Ed_hsuola_punz", body);
    Label6 = label("Label6", "Spessore suola [m]", body);
    Ed_cf_punz = field("Ed_cf_punz", "Ed_cf_punz", body);
    Label11 = label("Label11", "copriferro [cm]", body);
    Ed_fck_p = field("Ed_fck_p", "Ed_fck_p", body);
    Label17 = label("Label17", "fck", body);
    Ed_gammac_p = field("Ed_gammac_p", "Ed_gammac_p", body);
    Label18 = label("Label18", "γ𝑐", body);
    Ed_fcd_p = field("Ed_fcd_p", "Ed_fcd_p", body);
    Label12 = label("Label12", "fcd", body);
}

// The engineer's u0 and the check at u0, with its verdict.
void TForm3::createCheckAtU0Fields(QWidget *body)
{
    // Starts at 1 m; the engineer replaces it.
    Ed_u0_utente = field("Ed_u0_utente", "1", body);
    Label2 = label("Label2", "u0 utente [m]", body);
    Ed_u0 = field("Ed_u0", "Ed_u0", body);
    Label3 = label("Label3", "u0 [m]", body);
    Ed_NiEd0 = field("Ed_NiEd0", "Ed_NiEd0", body);
    Label7 = label("Label7", "ν Ed,0 [MPa]", body);
    Ed_NiRdmax = field("Ed_NiRdmax", "Ed_NiRdmax", body);
    Label8 = label("Label8", "ν Rd,max [MPa]", body);
    Edit1 = field("Edit1", "Edit1", body);
    Label9 = label("Label9", "ν Ed,0/ν Rd,max", body);
    Label10 = label("Label10", "Label10", body);
    makeBold(Label10);
}

// The engineer's u1, the reinforcement ratios and the check at u1, with its verdict.
void TForm3::createCheckAtU1Fields(QWidget *body)
{
    // Starts at 3 m; the engineer replaces it.
    Ed_u1_utente = field("Ed_u1_utente", "3", body);
    Label13 = label("Label13", "u1 utente [m]", body);
    Ed_u1 = field("Ed_u1", "Ed_u1", body);
    u1 = label("u1", "u1 [m]", body);
    // Both reinforcement ratios start at 0 until the engineer enters them.
    Ed_roly = field("Ed_roly", "0", body);
    Label14 = label("Label14", "ρly", body);
    Ed_rolx = field("Ed_rolx", "0", body);
    Label15 = label("Label15", "ρlx", body);
    Ed_rol = field("Ed_rol", "Ed_rol", body);
    Label16 = label("Label16", "ρl", body);
    Ed_NI_min = field("Ed_NI_min", "Ed_NI_min", body);
    Label19 = label("Label19", "ν min", body);
    Ed_NI_1 = field("Ed_NI_1", "Ed_NI_1", body);
    Label20 = label("Label20", " Crd,c·k·(100·ρl·fck)^1/3", body);
    Ed_Ni_Rdc = field("Ed_Ni_Rdc", "Ed_Ni_Rdc", body);
    Label21 = label("Label21", "ν Rd,c", body);
    Edit2 = field("Edit2", "Edit2", body);
    Label22 = label("Label22", "ν Ed /ν Rd,c", body);
    Label23 = label("Label23", "Label23", body);
    makeBold(Label23);
}

// The two perimeters are the engineer's to enter.
void TForm3::markPerimeterInputs()
{
    for (platform::Edit *edit : {Ed_u0_utente, Ed_u1_utente}) {
        // Both edits get the same background so they stand apart from the computed fields.
        QPalette pal = edit->palette();
        pal.setColor(QPalette::Base, platform::fromBgr(0x80FF80));
        edit->setPalette(pal);
    }
}

void TForm3::createButtonAndPicture(QWidget *body)
{
    Button1 = new platform::Button(QStringLiteral("Button1"), QStringLiteral("Button1"), body);
    Image1 = label("Image1", "", body);
    // A label serves as the picture, with its size fixed to 496 × 438 px.
    Image1->setPixmap(drawings::punchingPicture());
    Image1->setFixedSize(496, 438);
}

// Each edit with its caption to the right, and a verdict beside the two ratios.
QGridLayout *TForm3::layOutFields()
{
    auto *fields = new QGridLayout;
    fields->setVerticalSpacing(6);
    fields->addWidget(Label1, 0, 0, 1, 3);
    struct Row {
        platform::Edit *edit;
        platform::Label *caption;
        platform::Label *verdict;
    };
    // Rows are listed in creation order, so the grid order matches the Tab order; only the two
    // ratio rows carry a verdict in column 2.
    const Row rows[] = {
        {Ed_Ved, Label4, nullptr},      {Ed_dpalo_punz, Label5, nullptr},
        {Ed_hsuola_punz, Label6, nullptr}, {Ed_cf_punz, Label11, nullptr},
        {Ed_fck_p, Label17, nullptr},   {Ed_gammac_p, Label18, nullptr},
        {Ed_fcd_p, Label12, nullptr},   {Ed_u0_utente, Label2, nullptr},
        {Ed_u0, Label3, nullptr},       {Ed_NiEd0, Label7, nullptr},
        {Ed_NiRdmax, Label8, nullptr},  {Edit1, Label9, Label10},
        {Ed_u1_utente, Label13, nullptr}, {Ed_u1, u1, nullptr},
        {Ed_roly, Label14, nullptr},    {Ed_rolx, Label15, nullptr},
        {Ed_rol, Label16, nullptr},     {Ed_NI_min, Label19, nullptr},
        {Ed_NI_1, Label20, nullptr},    {Ed_Ni_Rdc, Label21, nullptr},
        {Edit2, Label22, Label23},
    };
    // Row 0 holds the title, which spans 3 columns, so the 21 entries take rows 1 to 21.
    int row = 1;
    for (const Row &r : rows) {
        fields->addWidget(r.edit, row, 0);
        fields->addWidget(r.caption, row, 1);
        if (r.verdict)
            fields->addWidget(r.verdict, row, 2);
        ++row;
    }
    // The empty column 3 and the row after the last entry (row 22) take all spare space, which
    // keeps the fields packed at the top left.
    fields->setColumnStretch(3, 1);
    fields->setRowStretch(row, 1);
    return fields;
}

// The fields at the left, the button between them and the picture at the right.
void TForm3::layOutDialog(QWidget *body, QGridLayout *fields)
{
    auto *buttonColumn = new QVBoxLayout;
    buttonColumn->addStretch(1);
    buttonColumn->addWidget(Button1);
    buttonColumn->addStretch(1);

    auto *pictureColumn = new QVBoxLayout;
    pictureColumn->addWidget(Image1);
    pictureColumn->addStretch(1);

    auto *page = new QHBoxLayout(body);
    // Only the field grid stretches; the button column and the picture column keep their natural
    // width.
    page->addLayout(fields, 1);
    page->addLayout(buttonColumn);
    page->addLayout(pictureColumn);
}

void TForm3::Button1Click(QObject *)
{
    // Only these ten texts go to the check; Ed_Ved and the computed edits are not read back.
    pilecap::PunchingFields f;
    f.Ed_fcd_p = textOf(Ed_fcd_p);
    f.Ed_cf_punz = textOf(Ed_cf_punz);
    f.Ed_dpalo_punz = textOf(Ed_dpalo_punz);
    f.Ed_hsuola_punz = textOf(Ed_hsuola_punz);
    f.Ed_u0_utente = textOf(Ed_u0_utente);
    f.Ed_u1_utente = textOf(Ed_u1_utente);
    f.Ed_roly = textOf(Ed_roly);
    f.Ed_rolx = textOf(Ed_rolx);
    f.Ed_fck_p = textOf(Ed_fck_p);
    f.Ed_gammac_p = textOf(Ed_gammac_p);

    // *this is passed as the PunchingValues the check fills; out.step says how far it got and
    // out.error holds the exception that stopped it, if any.
    const pilecap::PunchingOutcome out = pilecap::verifica_punzonamento(*this, f);

    // Everything the check got through is shown, in its order, before its
    // error (if any) ends the command.
    const int done = out.step;
    // Each result is shown only once its step is reached. For example, step 7 shows u0 through the
    // verdict at u0 and leaves the u1 side as it was. Steps 10 and 11 show nothing here, and NI_1
    // (step 12) is shown before NI_min (step 13).
    if (done >= 3)
        showValue(Ed_u0, u0_p, 3);
    if (done >= 4)
        showValue(Ed_NiEd0, NiEd0_p, 3);
    if (done >= 5)
        showValue(Ed_NiRdmax, NiRdmax_p, 3);
    if (done >= 6)
        showValue(Edit1, out.ratio0, 2);
    if (done >= 7)
        showVerdict(Label10, out.ratio0);
    if (done >= 8)
        showValue(Ed_u1, u1_p, 3);
    if (done >= 9)
        showValue(Ed_rol, rol_p, 3);
    if (done >= 12)
        showValue(Ed_NI_1, NI_1_p, 3);
    if (done >= 13)
        showValue(Ed_NI_min, NI_min_p, 3);
    if (done >= 14)
        showValue(Ed_Ni_Rdc, Ni_Rdc_p, 3);
    if (done >= 15)
        showValue(Edit2, out.ratio1, 2);
    if (done >= 16)
        showVerdict(Label23, out.ratio1);

    // The rethrow comes only after the display, so the partial results stay on screen when the
    // exception leaves the handler.
    if (out.error)
        std::rethrow_exception(out.error);
}
