#pragma once
// Runs a test case again in a child process of the test program whose
// system locale is another one. The program takes its locale from LC_ALL
// (else LC_TIME, LANG) the first time it asks for the system locale and
// keeps it, so a locale is set the way the program reads it only at the
// start of a process. The shared test main clears the locale variables
// before the application starts; a child takes its system locale from
// LC_ALL before that, here, as the program does when it starts.
#include <QCoreApplication>
#include <QLocale>
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

inline constexpr char LocaleChildVariable[] = "QV_TEST_LOCALE_CHILD";

inline bool IsLocaleChild()
{
    return qEnvironmentVariableIsSet(LocaleChildVariable);
}

[[maybe_unused]] inline const bool LocaleChildTaken = [] {
    if (IsLocaleChild())
        (void)QLocale::system();
    return true;
}();

// In the parent: the current test case again, in a child with LC_ALL set;
// its failures fail the case.
inline void RunCurrentTestInLocale(const char *lcAll)
{
    const ::testing::TestInfo *test = ::testing::UnitTest::GetInstance()->current_test_info();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QString::fromLatin1(lcAll));
    environment.insert(QString::fromLatin1(LocaleChildVariable), QStringLiteral("1"));
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=%1.%2")
                     .arg(QString::fromLatin1(test->test_suite_name()), QString::fromLatin1(test->name()))});
    ASSERT_TRUE(child.waitForFinished(120000)) << lcAll;
    const std::string output = QString::fromLocal8Bit(child.readAll()).toStdString();
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output;
    EXPECT_EQ(child.exitCode(), 0) << output;
    EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
}
