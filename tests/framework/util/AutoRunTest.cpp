/*
 * Checks that starting a program at login is switched on and off through a desktop entry in the
 * autostart folder. The fixture points XDG_CONFIG_HOME at a temporary directory for the length of
 * a test, so entries land there and not in the user's own configuration. The tests then write an
 * entry, read it back as an ini file, and compare it with what the utility functions report.
 */
#include "util/ycAutoRun.h"
#include "util/ycException.h"
#include "util/ycIniFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class AutoRun : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Saved before it is overwritten, because the variable belongs to the whole process and
        // later tests read it too.
        m_saved = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", dir.path().toUtf8());
    }
    void TearDown() override
    {
        // qgetenv returns an empty array both for an unset and for an empty variable; both are put
        // back as unset, which the XDG rules treat alike.
        if (m_saved.isEmpty())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", m_saved);
    }
    QTemporaryDir dir;

private:
    QByteArray m_saved;
};

TEST_F(AutoRun, EntryWrittenReadAndRemoved)
{
    const QString exe = QStringLiteral("/opt/My Apps/quorvane");
    // The entry is named after the last part of the program path, so the folder with the space
    // plays no part in it.
    const QString entry = dir.filePath(QStringLiteral("autostart/quorvane.desktop"));
    EXPECT_EQ(TRegistryUtils::AutoStartFileName(exe), entry);
    EXPECT_FALSE(TRegistryUtils::IsAutoRun(exe));

    TRegistryUtils::SetAutoRun(exe, {QStringLiteral("/startup")}, true);
    EXPECT_TRUE(TRegistryUtils::IsAutoRun(exe));
    const TycIniFile ini(entry, false);
    // The path is quoted because of its space; the argument has none and stays bare.
    EXPECT_EQ(ini.ReadString(QStringLiteral("Desktop Entry"), QStringLiteral("Exec"), {}),
              QStringLiteral("\"/opt/My Apps/quorvane\" /startup"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Desktop Entry"), QStringLiteral("Type"), {}),
              QStringLiteral("Application"));

    TRegistryUtils::SetAutoRun(exe, {QStringLiteral("/startup")}, false);
    EXPECT_FALSE(QFile::exists(entry));
    EXPECT_FALSE(TRegistryUtils::IsAutoRun(exe));
    TRegistryUtils::SetAutoRun(exe, {}, false); // removing a missing entry is no failure
}

TEST_F(AutoRun, ReservedCharactersAreEscaped)
{
    // Two layers of escaping add up here. Quoting puts a backslash before the quote, the dollar
    // sign and the backslash, and the string rules of the entry file then double each backslash:
    // the quote and the dollar sign end up behind two, and the single backslash becomes four. The
    // percent sign is doubled, since it would otherwise start a field code.
    EXPECT_EQ(TRegistryUtils::ExecLine(QStringLiteral("/a\"b$c\\d%e"), {QStringLiteral("x y")}),
              QStringLiteral("\"/a\\\\\"b\\\\$c\\\\\\\\d%%e\" \"x y\""));
}

TEST_F(AutoRun, HiddenEntryIsOff)
{
    const QString exe = QStringLiteral("/usr/bin/quorvane");
    TRegistryUtils::SetAutoRun(exe, {QStringLiteral("/startup")}, true);
    TycIniFile ini(TRegistryUtils::AutoStartFileName(exe));
    ini.WriteString(QStringLiteral("Desktop Entry"), QStringLiteral("Hidden"), QStringLiteral("true"));
    // The file still exists, so its presence alone does not decide the answer.
    EXPECT_FALSE(TRegistryUtils::IsAutoRun(exe));
}

TEST_F(AutoRun, FailureIsReported)
{
    // A file where the autostart folder should be.
    QFile blocker(dir.filePath(QStringLiteral("autostart")));
    // Opening for writing creates the file, and a regular file in that place keeps the folder from
    // being created.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_THROW(TRegistryUtils::SetAutoRun(QStringLiteral("/usr/bin/quorvane"), {}, true), Exception);
}

} // namespace
