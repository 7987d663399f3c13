// Test main for model tests: a QCoreApplication, no widgets.
#include <QCoreApplication>
#include <gtest/gtest.h>

#include "TestLocale.h"

int main(int argc, char **argv)
{
    ClearLocaleVariables();
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
