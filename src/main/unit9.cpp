/*
 * Builds the "Computo" window as two blocks laid out the same way, direction Y above direction X.
 * Each block has the bar-shapes picture with six borderless length fields on it, a top-bar
 * diameter box, top and bottom steel-weight fields, and a check label. The widgets are first
 * created as named members. A local Block table then places both blocks with one grid pattern, six
 * rows apart. Click handlers are attached next, and FormCreate is called last.
 */
#include "main/unit9.h"

#include "main/unit_drawings.h"

#include <QGridLayout>

namespace {

platform::Label *label(const char *name, const char *caption, QWidget *parent)
{
    return new platform::Label(QString::fromUtf8(name), QString::fromUtf8(caption), parent);
}

// A length field without border, lying on the bar picture.
platform::Edit *lengthField(int number, int place, QWidget *picture)
{
    // The object name and the first text are both "EditN", so the fields keep the numbers that the
    // members use: 1 to 6 for Y and 9 to 14 for X.
    const QString name = QStringLiteral("Edit%1").arg(number);
    auto *edit = new platform::Edit(name, name, picture);
    // The field is a child of the picture label and not of the grid, so setGeometry works in
    // pixmap pixels. Place 0 to 5 picks the slot from drawings::barLengthFieldRect; for example,
    // place 0 is the top horizontal at (180, 12).
    edit->setFrame(false);
    edit->setAlignment(Qt::AlignCenter);
    edit->setGeometry(drawings::barLengthFieldRect(place));
    return edit;
}

platform::ComboBox *diameterBox(const char *name, QWidget *parent)
{
    // Bar diameters in mm; each box starts at 16.
    const QStringList items = {"10", "12", "14", "16", "18", "20", "22", "24", "26", "30"};
    auto *box = new platform::ComboBox(QString::fromUtf8(name), items, QStringLiteral("16"), parent);
    box->setFixedWidth(70);
    return box;
}

} // namespace

TForm9::TForm9(Windows &windows, QWidget *parent)
    : platform::Form(QStringLiteral("Form9"), QStringLiteral("Computo"), parent), windows(windows)
{
    auto *body = new QWidget(this);
    setCentralWidget(body);
    auto *grid = new QGridLayout(body);
    // The pixmap is drawn once and set on both pictures.
    const QPixmap bars = drawings::barShapesPicture();

    Label4 = label("Label4", "DIREZIONE Y", body);
    Image1 = label("Image1", "", body);
    Image1->setPixmap(bars);
    // Fixing each label to the pixmap size keeps the field rectangles, which are given in pixmap
    // coordinates, over the matching parts of the drawing.
    Image1->setFixedSize(bars.size());
    Edit1 = lengthField(1, 0, Image1);
    Edit2 = lengthField(2, 1, Image1);
    Edit3 = lengthField(3, 2, Image1);
    Edit4 = lengthField(4, 3, Image1);
    Edit5 = lengthField(5, 4, Image1);
    Edit6 = lengthField(6, 5, Image1);
    CB_diam_barr_sup_Y = diameterBox("CB_diam_barr_sup_Y", body);
    Label26 = label("Label26", "Diametro barre superiori", body);
    Label3 = label("Label3", "ARMATURA SUPERIORE [kg]", body);
    Edit8 = new platform::Edit(QStringLiteral("Edit8"), QStringLiteral("Edit8"), body);
    Label2 = label("Label2", "ARMATURA INFERIORE [kg]", body);
    Edit7 = new platform::Edit(QStringLiteral("Edit7"), QStringLiteral("Edit7"), body);
    Label7 = label("Label7", "Label7", body);

    Label1 = label("Label1", "DIREZIONE X", body);
    Image2 = label("Image2", "", body);
    Image2->setPixmap(bars);
    Image2->setFixedSize(bars.size());
    Edit9 = lengthField(9, 0, Image2);
    Edit10 = lengthField(10, 1, Image2);
    Edit11 = lengthField(11, 2, Image2);
    Edit12 = lengthField(12, 3, Image2);
    Edit13 = lengthField(13, 4, Image2);
    Edit14 = lengthField(14, 5, Image2);
    CB_diam_barr_sup_X = diameterBox("CB_diam_barr_sup_X", body);
    Label27 = label("Label27", "Diametro barre superiori", body);
    Label6 = label("Label6", "ARMATURA SUPERIORE [kg]", body);
    Edit16 = new platform::Edit(QStringLiteral("Edit16"), QStringLiteral("Edit16"), body);
    Label5 = label("Label5", "ARMATURA INFERIORE [kg]", body);
    Edit15 = new platform::Edit(QStringLiteral("Edit15"), QStringLiteral("Edit15"), body);
    Label8 = label("Label8", "Label8", body);

    struct Block {
        platform::Label *heading, *picture, *diameterLabel;
        platform::ComboBox *diameter;
        platform::Label *topLabel;
        platform::Edit *top;
        platform::Label *bottomLabel;
        platform::Edit *bottom;
        platform::Label *check;
    };
    // Each entry gives the same roles in Block's member order, first for Y and then for X;
    // swapping two members here would swap where those widgets go.
    const Block blocks[] = {
        {Label4, Image1, Label26, CB_diam_barr_sup_Y, Label3, Edit8, Label2, Edit7, Label7},
        {Label1, Image2, Label27, CB_diam_barr_sup_X, Label6, Edit16, Label5, Edit15, Label8},
    };
    // The heading font is Label4's font made bold, and it is applied to both headings.
    QFont heading = Label4->font();
    heading.setBold(true);
    int row = 0;
    for (const Block &b : blocks) {
        b.heading->setFont(heading);
        b.top->setFixedWidth(90);
        b.bottom->setFixedWidth(90);
        grid->addWidget(b.heading, row, 0, 1, 3);
        // The picture spans rows row+1 to row+5 in column 0, and the labels and fields sit beside
        // it in columns 1 and 2.
        grid->addWidget(b.picture, row + 1, 0, 5, 1);
        grid->addWidget(b.diameterLabel, row + 1, 1);
        grid->addWidget(b.diameter, row + 1, 2);
        grid->addWidget(b.topLabel, row + 2, 1);
        grid->addWidget(b.top, row + 2, 2);
        grid->addWidget(b.bottomLabel, row + 3, 1);
        grid->addWidget(b.bottom, row + 3, 2);
        grid->addWidget(b.check, row + 4, 1, 1, 2);
        // Each block takes six rows: Y uses rows 0 to 5, X rows 6 to 11, and the stretch falls on
        // row 12.
        row += 6;
    }
    grid->setRowStretch(row, 1);

    // The four weight labels share Label2Click, the Y heading Label4 has its own handler, and the
    // X heading Label1 has none.
    Label2->OnClick = [this](QObject *s) { Label2Click(s); };
    Label3->OnClick = [this](QObject *s) { Label2Click(s); };
    Label5->OnClick = [this](QObject *s) { Label2Click(s); };
    Label6->OnClick = [this](QObject *s) { Label2Click(s); };
    Label4->OnClick = [this](QObject *s) { Label4Click(s); };

    // Called only after every widget and handler exists, so FormCreate can reach all of them.
    FormCreate(this);
}

void TForm9::FormCreate(QObject *) {}
void TForm9::Label2Click(QObject *) {}
void TForm9::Label4Click(QObject *) {}
