// Test entry for window tests: a real application object on the offscreen
// platform with Qt's pool threads held as the program holds them, a fixed
// locale and scripted message boxes and file dialogs.
#include "platform/core/numbers.h"
#include "platform/guard.h"
#include "platform/pool_threads.h"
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
    // As the program starts: Qt paints on its pool's threads, held from here on.
    if (platform::startPoolThreads() == 0)
        return platform::programEnd(1);
    std::setlocale(LC_ALL, "C");
    platform::setFormatSettings('.', ',');
    ::testing::InitGoogleTest(&argc, argv);
    return platform::programEnd(RUN_ALL_TESTS());
}
