/*
 * Builds the "Relazione" dialog: two edits, starting at 4 and 75, for the zoom factor and JPEG
 * quality of report page images, each beside its label in a two-row grid.
 */
#include "main/unit10.h"

#include <QGridLayout>

TForm10::TForm10(Windows &windows, QWidget *parent)
    : platform::Form(QStringLiteral("Form10"), QStringLiteral("Relazione"), parent),
      windows(windows)
{
    auto *body = new QWidget(this);
    setCentralWidget(body);
    auto *grid = new QGridLayout(body);

    Ed_res_jpeg = new platform::Edit(QStringLiteral("Ed_res_jpeg"), QStringLiteral("4"), body);
    Ed_comp_jpeg = new platform::Edit(QStringLiteral("Ed_comp_jpeg"), QStringLiteral("75"), body);
    Label1 = new platform::Label(QStringLiteral("Label1"), QStringLiteral("Risoluzione immagine  JPG"), body);
    Label2 = new platform::Label(QStringLiteral("Label2"), QStringLiteral("Compressione immagine  JPG"), body);
    Ed_res_jpeg->setFixedWidth(60);
    Ed_comp_jpeg->setFixedWidth(60);

    grid->addWidget(Label1, 0, 0);
    grid->addWidget(Ed_res_jpeg, 0, 1);
    grid->addWidget(Label2, 1, 0);
    grid->addWidget(Ed_comp_jpeg, 1, 1);
    // Giving the empty row 2 all the spare height keeps rows 0 and 1 at the top as the window
    // grows.
    grid->setRowStretch(2, 1);
}
