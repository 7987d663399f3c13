// Test main for widget tests: a QApplication on the offscreen platform, so
// no display is needed. The end-to-end suite's build of it runs on the
// program's own application object, so a command's error takes the path it
// takes in the program.
#ifdef QV_TEST_SHELL_APPLICATION
#include "ShellApplication.h"
using TTestApplication = TShellApplication;
#else
#include <QApplication>
using TTestApplication = QApplication;
#endif
#include <gtest/gtest.h>

#include "TestLocale.h"

int main(int argc, char **argv)
{
    ClearLocaleVariables();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TTestApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
