// Test main for widget tests: a QApplication on the offscreen platform, so
// no display is needed.
#include <QApplication>
#include <gtest/gtest.h>

#include "TestLocale.h"

int main(int argc, char **argv)
{
    ClearLocaleVariables();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
