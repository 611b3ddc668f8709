// Test entry for code without windows: the number format is fixed, so no
// test depends on the machine's locale.
#include "platform/core/numbers.h"

#include <clocale>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    std::setlocale(LC_ALL, "C");
    platform::setFormatSettings('.', ',');
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
