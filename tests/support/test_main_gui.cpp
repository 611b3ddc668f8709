// Test entry for window tests: a real application object on the offscreen
// platform, a fixed locale and scripted message boxes and file dialogs.
#include "platform/core/numbers.h"
#include "platform/guard.h"
#include "support/scripted_ui.h"

#include <QLocale>
#include <clocale>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen"
                                                                      : qgetenv("QT_QPA_PLATFORM"));
    QLocale::setDefault(QLocale::c());
    platform::Application app(argc, argv);
    std::setlocale(LC_ALL, "C");
    platform::setFormatSettings('.', ',');
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
