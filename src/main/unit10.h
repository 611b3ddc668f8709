#pragma once

#include "main/windows.h"
#include "platform/controls.h"

// "Relazione": zoom and quality of the report pages saved as JPEG images.
class TForm10 : public platform::Form {
    Q_OBJECT
public:
    explicit TForm10(Windows &windows, QWidget *parent = nullptr);

    Windows &windows;

    platform::Edit *Ed_res_jpeg;  // zoom factor of the page images
    platform::Edit *Ed_comp_jpeg; // JPEG quality
    platform::Label *Label1;
    platform::Label *Label2;
};
