/*
 * Checks where the program looks for its files and which language folder it picks. Each test gets
 * an empty temporary program folder, and writable files are expected there, in the XDG folders, or
 * below QUORVANE_HOME, depending on the environment and on whether the folder can be written.
 * TLocal builds its language paths on those of TAppInfo and reads defaults from the files found.
 * Paths, probe, clock and the TLocal instance are process-wide, so they are put back after use.
 */
#include "ycAppInfo.h"
#include "util/ycDateTime.h"
#include "util/ycFileUtils.h"
#include "util/ycIniFile.h"
#include "ycLocal.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Restores an environment variable on scope exit.
class EnvVar
{
public:
    // A null value unsets the variable, while an empty one would set it to empty text. The old
    // value is read in the initializers, before the body changes anything.
    EnvVar(const char *name, const QString &value) : m_name(name), m_saved(qgetenv(name)), m_had(qEnvironmentVariableIsSet(name))
    {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value.toUtf8());
    }
    // Nested objects for the same variable unwind in reverse order, so a test may override what
    // the fixture has set.
    ~EnvVar()
    {
        if (m_had)
            qputenv(m_name, m_saved);
        else
            qunsetenv(m_name);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; string literals do.
    const char *m_name;
    QByteArray m_saved;
    // Needed because qgetenv returns an empty array both for an unset variable and for an empty
    // one.
    bool m_had;
};

class AppInfo : public ::testing::Test
{
protected:
    void SetUp() override { TAppInfo::SetAppPath(program.path()); }
    // Undoes the static settings so that the next test starts from the defaults. Freeing the
    // TLocal instance makes the next use build a new one instead of keeping values read from this
    // test's folder.
    void TearDown() override
    {
        TAppInfo::SetAppPath({});
        TAppInfo::SetFolderWritableProbe(nullptr);
        TLocal::FreeInstance();
    }
    QString Program(const QString &rel) const { return program.path() + QLatin1Char('/') + rel; }
    void WriteLanguageIni(const QString &name)
    {
        // The folder must exist before the file is written, as the program folder starts out
        // empty.
        QDir().mkpath(Program(QStringLiteral("Language")));
        TycIniFile(TAppInfo::GetLanguageIniFileName()).WriteString(QStringLiteral("General"),
                                                                  QStringLiteral("Language"), name);
    }
    QTemporaryDir program;
    // Unsets the variable for the whole test, so a value from the developer's shell cannot
    // redirect the writable paths.
    EnvVar noHome{"QUORVANE_HOME", QString()};
    // The options file is named after the running executable, which here is the test binary, so
    // the name is computed.
    const QString exeName = TFileUtils::ExtractFileNameNoExt(QCoreApplication::applicationFilePath());
};

TEST_F(AppInfo, WritableFilesBesideAWritableProgramFolder)
{
    // The path was set without a closing slash and comes back with one; Program() with an empty
    // name yields just that form.
    EXPECT_EQ(TAppInfo::GetAppPath(), Program(QString()));
    EXPECT_EQ(TAppInfo::GetOptionsFileName(), Program(exeName + QStringLiteral(".ini")));
    EXPECT_EQ(TAppInfo::GetReportFilesPath(), Program(QStringLiteral("Report/Files/")));
    // The program folder was empty at the start, so the folder exists only because the calls above
    // created it. Asking for a writable path can thus touch the disk.
    EXPECT_TRUE(QFileInfo(Program(QStringLiteral("Report/Files"))).isDir());
    EXPECT_EQ(TAppInfo::GetMRUItemsPath(), Program(QStringLiteral("MRUItems/")));
    EXPECT_TRUE(QFileInfo(Program(QStringLiteral("MRUItems"))).isDir());
    EXPECT_EQ(TAppInfo::GetReportTemplateFileName(), Program(QStringLiteral("Report/ReportTemplate.htm")));
    EXPECT_EQ(TAppInfo::GetDemoFileName(), Program(QStringLiteral("Demo.hef")));
    EXPECT_EQ(TAppInfo::GetLogoFileName(), Program(QStringLiteral("Image/Logo.jpg")));
}

// Settings go below XDG_CONFIG_HOME and the other writable files below XDG_DATA_HOME, each in a
// quorvane subfolder.
TEST_F(AppInfo, WritableFilesInXdgFoldersBesideAReadOnlyProgramFolder)
{
    QTemporaryDir config, data;
    EnvVar xdgConfig("XDG_CONFIG_HOME", config.path());
    EnvVar xdgData("XDG_DATA_HOME", data.path());
    // Reports every folder as read-only without changing real permissions, so the outcome does not
    // depend on the user running the tests.
    TAppInfo::SetFolderWritableProbe([](const QString &) { return false; });
    EXPECT_EQ(TAppInfo::GetOptionsFileName(), config.path() + QStringLiteral("/quorvane/") + exeName + QStringLiteral(".ini"));
    EXPECT_EQ(TAppInfo::GetCustomImportRulePath(), data.path() + QStringLiteral("/quorvane/CustomImportRule/"));
    EXPECT_EQ(TAppInfo::GetReportFilesPath(), data.path() + QStringLiteral("/quorvane/Report/Files/"));
    EXPECT_TRUE(QFileInfo(data.path() + QStringLiteral("/quorvane/Report/Files")).isDir());
    // Shipped files stay in the program folder, which is left untouched.
    EXPECT_EQ(TAppInfo::GetLanguagesPath(), Program(QStringLiteral("Language/")));
    EXPECT_TRUE(QDir(program.path()).isEmpty());
}

// The variable wins even though the program folder is writable here. Settings and data share the
// one folder, with no quorvane level in between.
TEST_F(AppInfo, HomeVariablePointsEveryWritableFileAtOneFolder)
{
    QTemporaryDir home;
    EnvVar var("QUORVANE_HOME", home.path());
    const QString base = home.path() + QLatin1Char('/');
    EXPECT_EQ(TAppInfo::GetOptionsFileName(), base + exeName + QStringLiteral(".ini"));
    EXPECT_EQ(TAppInfo::GetMRUItemsPath(), base + QStringLiteral("MRUItems/"));
    EXPECT_EQ(TAppInfo::GetReportFilesPath(), base + QStringLiteral("Report/Files/"));
    EXPECT_TRUE(QDir(program.path()).isEmpty());
}

// The language is looked up anew on each call, so rewriting the ini file takes effect at once. A
// name that would lead out of the Language folder, such as "../../etc", is refused and gives Eng,
// as does an empty one.
TEST_F(AppInfo, LanguageFolderFromLanguageIni)
{
    EXPECT_EQ(TLocal::GetLanguagePath(), Program(QStringLiteral("Language/Eng/")));
    WriteLanguageIni(QStringLiteral("X"));
    EXPECT_EQ(TLocal::GetHolidayPath(), Program(QStringLiteral("Language/X/Holiday/")));
    EXPECT_EQ(TLocal::GetLocalIniFileName(), Program(QStringLiteral("Language/X/Local.ini")));
    EXPECT_EQ(TLocal::GetTipsFileName(), Program(QStringLiteral("Language/X/Tips.txt")));
    WriteLanguageIni(QStringLiteral("../../etc"));
    EXPECT_EQ(TLocal::GetLanguagePath(), Program(QStringLiteral("Language/Eng/")));
    WriteLanguageIni(QString());
    EXPECT_EQ(TLocal::GetLanguagePath(), Program(QStringLiteral("Language/Eng/")));
}

// Which language folder a user gets: the own settings file's choice of a
// language the program has, else the locale's language (the first of
// LC_ALL, LC_MESSAGES, LANG that is set; Chinese gives Chs, any other Eng),
// else, with no locale or the C one, the program folder's Language.ini.
struct TLanguageCase
{
    const char *lcAll, *lcMessages, *lang; // nullptr: not set
    const char *userChoice;                // nullptr: no key in the settings file
    const char *languageIni;               // nullptr: no Language.ini
    const char *folder;
};

class LanguageChoice : public AppInfo, public ::testing::WithParamInterface<TLanguageCase>
{
};

// Keeps nullptr as a null QString, which EnvVar takes as "unset". Turning it into empty text would
// set the variable instead.
QString Latin(const char *text)
{
    return text ? QString::fromLatin1(text) : QString();
}

TEST_P(LanguageChoice, UserSettingThenLocaleThenLanguageIni)
{
    const TLanguageCase &c = GetParam();
    QTemporaryDir home;
    // Must precede the call to GetOptionsFileName() below, so that the user's choice is written to
    // this separate folder and the program folder holds only shipped files.
    EnvVar homeVar("QUORVANE_HOME", home.path());
    EnvVar lcAll("LC_ALL", Latin(c.lcAll));
    EnvVar lcMessages("LC_MESSAGES", Latin(c.lcMessages));
    EnvVar lang("LANG", Latin(c.lang));
    // Both folders have to exist, since a choice counts only if the program has that language. No
    // Fra folder is made, which is what the "Fra" row relies on.
    QDir().mkpath(Program(QStringLiteral("Language/Eng")));
    QDir().mkpath(Program(QStringLiteral("Language/Chs")));
    if (c.languageIni)
        WriteLanguageIni(Latin(c.languageIni));
    if (c.userChoice)
        TycIniFile(TAppInfo::GetOptionsFileName())
            .WriteString(QStringLiteral("General"), QStringLiteral("Language"), Latin(c.userChoice));
    EXPECT_EQ(TLocal::GetLanguagePath(), Program(QStringLiteral("Language/%1/").arg(Latin(c.folder))));
}

// Some rows show one source masking another. "POSIX" in LC_ALL hides the Chinese LANG and counts
// as no locale, so Language.ini decides. "de_DE.UTF-8" gives Eng although the ini says Chs. " Eng
// " is accepted after trimming, "Fra" falls through to the locale, and "../Chs" is refused and,
// with no locale, leaves the ini's Eng.
INSTANTIATE_TEST_SUITE_P(
    Table, LanguageChoice,
    ::testing::Values(TLanguageCase{nullptr, nullptr, nullptr, nullptr, nullptr, "Eng"},
                      TLanguageCase{nullptr, nullptr, "zh_CN.UTF-8", nullptr, nullptr, "Chs"},
                      TLanguageCase{nullptr, nullptr, "zh_TW", nullptr, "Eng", "Chs"},
                      TLanguageCase{nullptr, nullptr, "de_DE.UTF-8", nullptr, "Chs", "Eng"},
                      TLanguageCase{nullptr, nullptr, "C.UTF-8", nullptr, "Chs", "Chs"},
                      TLanguageCase{"POSIX", nullptr, "zh_CN.UTF-8", nullptr, "Eng", "Eng"},
                      TLanguageCase{"en_US.UTF-8", nullptr, "zh_CN.UTF-8", nullptr, nullptr, "Eng"},
                      TLanguageCase{nullptr, "zh_CN.UTF-8", "en_GB.UTF-8", nullptr, nullptr, "Chs"},
                      TLanguageCase{nullptr, nullptr, "en_US.UTF-8", "Chs", nullptr, "Chs"},
                      TLanguageCase{nullptr, nullptr, "zh_CN.UTF-8", " Eng ", "Chs", "Eng"},
                      TLanguageCase{nullptr, nullptr, "zh_CN.UTF-8", "Fra", nullptr, "Chs"},
                      TLanguageCase{nullptr, nullptr, nullptr, "../Chs", "Eng", "Eng"}));

// No Local.ini exists in the empty program folder, so these are the values built into the program.
TEST_F(AppInfo, LocalDefaultsWithoutLocalIni)
{
    const TLocal &local = TLocal::Instance();
    EXPECT_FALSE(local.GetAllowUseAllCalendars());
    EXPECT_EQ(local.GetDefaultFullNameOrder(), 1);
    EXPECT_EQ(local.GetDefaultEnterContactNameKind(), 0);
    EXPECT_EQ(local.GetDefaultIM2Title(), QStringLiteral("AOL Messenger"));
    EXPECT_TRUE(local.GetDefaultCountry().isEmpty());
    EXPECT_FALSE(local.GetSupportEmail().isEmpty());
    EXPECT_FALSE(TLocal::GetAllowImportAllHolidays());
}

TEST_F(AppInfo, ShippedLanguageFilesRead)
{
    // Replaces the temporary folder with the source tree's resources. This must happen before
    // Instance() is called, so that the object reads the shipped files.
    TAppInfo::SetAppPath(QStringLiteral(QV_TEST_DATA "/../../resources"));
    EXPECT_EQ(TLocal::GetLanguageName(), QStringLiteral("Eng"));
    // Without the file the country would be empty, as the previous test shows, so the test stops
    // here with the clearer message.
    ASSERT_TRUE(QFileInfo::exists(TLocal::GetLocalIniFileName()));
    const TLocal &local = TLocal::Instance();
    EXPECT_EQ(local.GetDefaultCountry(), QStringLiteral("United States"));
    EXPECT_EQ(local.GetDefaultIM1Title(), QStringLiteral("ICQ"));
    EXPECT_TRUE(local.GetLatestVerInfoFileURL().startsWith(QStringLiteral("https://")));
}

// The permission comes from Holiday.ini in the chosen language's Holiday folder, not from
// Local.ini. Without that file the answer is false, as LocalDefaultsWithoutLocalIni expects.
TEST_F(AppInfo, HolidayIniDecidesImportAll)
{
    QDir().mkpath(Program(QStringLiteral("Language/Eng/Holiday")));
    TycIniFile(Program(QStringLiteral("Language/Eng/Holiday/Holiday.ini")))
        .WriteString(QStringLiteral("general"), QStringLiteral("AllowImportAllHolidays"), QStringLiteral("1"));
    EXPECT_TRUE(TLocal::GetAllowImportAllHolidays());
}

// The notice shows a single year while the clock is in 2025 and a span from 2025 once it is later.
TEST_F(AppInfo, LegalNoticeYearSpan)
{
    SetNowProvider([]() { return EncodeDate(2025, 6, 1); });
    EXPECT_EQ(TAppInfo::GetLegalNotice(), QStringLiteral("Copyright © 2025 Quorvane. All rights reserved."));
    SetNowProvider([]() { return EncodeDate(2027, 1, 1); });
    EXPECT_EQ(TAppInfo::GetLegalNotice(), QStringLiteral("Copyright © 2025 - 2027 Quorvane. All rights reserved."));
    // Removes the fake clock, which the fixture's TearDown does not do and which would otherwise
    // stay at 2027 for later tests.
    SetNowProvider({});
    EXPECT_EQ(TAppInfo::GetDefaultDataFileTitle(), QStringLiteral("My Information"));
    EXPECT_EQ(TAppInfo::GetProductName(), QStringLiteral("Quorvane"));
}

} // namespace
