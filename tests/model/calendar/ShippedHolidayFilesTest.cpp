// The holiday files and language defaults the program ships, read from the
// source tree.

#include "HolidayTestSupport.h"
#include "util/ycIniFile.h"
#include "ycSurnames.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// QV_TEST_DATA is a string literal joined to the rest at compile time, so the path climbs from the
// test data folder into the source tree. The closing slash matters, because Read() appends
// relative names to it directly.
const QString LanguagesPath = QStringLiteral(QV_TEST_DATA "/../../resources/Language/");

// Lists the .qhl files of every language folder as full paths. QDir::entryList gives an empty list
// for a folder that does not exist, so a language without a Holiday subfolder simply adds nothing.
QStringList ShippedHolidayFiles()
{
    QStringList files;
    const QDir languages(LanguagesPath);
    for (const QString &language : languages.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QDir holidays(languages.filePath(language + QStringLiteral("/Holiday")));
        for (const QString &name : holidays.entryList({QStringLiteral("*.qhl")}, QDir::Files))
            files << holidays.filePath(name);
    }
    return files;
}

// Shares one pair of calendars and one fixed reading date between the whole-tree check and the
// per-holiday date checks, so results do not depend on the day the tests run.
class ShippedHolidayFilesTest : public ::testing::Test
{
protected:
    // Takes a name below LanguagesPath, such as "Eng/Holiday/United States.qhl", whereas
    // ShippedHolidayFiles() returns full paths that go to the parser as they are.
    IHolidayFileInfoPtr Read(const QString &relativeName)
    {
        return THolidayFileParser::Parse(LanguagesPath + relativeName, calendars.Both(), today);
    }

    // Read in 2027, so every start date lies in 2026 (lunar 2027 began on
    // 2027-02-06).
    THolidayTestCalendars calendars;
    const TDateTime today = YMD(2027, 6, 1);
};

TEST_F(ShippedHolidayFilesTest, EveryFileReadsWithoutProblems)
{
    const QStringList files = ShippedHolidayFiles();
    // With an empty list the loop below would check nothing and the test would still pass. This
    // lower bound turns a wrong path into a failure.
    EXPECT_GE(files.size(), 4);
    for (const QString &fileName : files) {
        const IHolidayFileInfoPtr file = THolidayFileParser::Parse(fileName, calendars.Both(), today);
        EXPECT_TRUE(file->GetProblems().isEmpty()) << fileName.toStdString() << '\n' << ProblemsText(*file);
        EXPECT_FALSE(file->GetHolidays().isEmpty()) << fileName.toStdString();
        EXPECT_FALSE(file->GetTitle().isEmpty()) << fileName.toStdString();
        EXPECT_NE(file->GetLangID(), 0) << fileName.toStdString();
        // Each holiday file needs a Holiday.ini in its own folder, so a new language folder must
        // bring one along.
        EXPECT_TRUE(QFileInfo::exists(QFileInfo(fileName).dir().filePath(QStringLiteral("Holiday.ini"))));
    }
}

struct ShippedDateCase
{
    const char *file;
    const char *holiday;
    TDateTime start;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ShippedDateCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const ShippedDateCase &c, std::ostream *os)
{
    *os << c.file << ": " << c.holiday;
}

class ShippedHolidayDateTest : public ShippedHolidayFilesTest, public ::testing::WithParamInterface<ShippedDateCase>
{
};

// The year 2026 is counted in the holiday's own calendar. That is why 除夕, the last day of lunar
// 2026, is expected on 2027-02-05, the day before lunar 2027 begins.
TEST_P(ShippedHolidayDateTest, FallsOnItsDayIn2026)
{
    const ShippedDateCase &c = GetParam();
    const IHolidayFileInfoPtr file = Read(QString::fromUtf8(c.file));
    const THolidayInfo *holiday = FindHoliday(*file, QString::fromUtf8(c.holiday));
    // A fatal check, since the next line dereferences the pointer.
    ASSERT_TRUE(holiday) << c.holiday;
    // Both sides are reduced to plain dates, so a time of day cannot decide the comparison.
    EXPECT_EQ(DateTimeToQDate(holiday->startDate), DateTimeToQDate(c.start)) << c.holiday;
}

// The cases cover several kinds of date rule. Thanksgiving is the fourth Thursday of November: in
// 2026 the Thursdays are 5, 12, 19 and 26. The Easter group hangs on 2026-04-05: Good Friday two
// days before, Easter Monday one day after, Mothering Sunday 21 days before.
INSTANTIATE_TEST_SUITE_P(
    Holidays, ShippedHolidayDateTest,
    ::testing::Values(ShippedDateCase{"Eng/Holiday/United States.qhl", "Thanksgiving Day", YMD(2026, 11, 26)},
                      ShippedDateCase{"Eng/Holiday/United States.qhl", "Memorial Day", YMD(2026, 5, 25)},
                      ShippedDateCase{"Eng/Holiday/United States.qhl", "Martin Luther King Jr. Day", YMD(2026, 1, 19)},
                      ShippedDateCase{"Eng/Holiday/United Kingdom.qhl", "Easter Monday", YMD(2026, 4, 6)},
                      ShippedDateCase{"Eng/Holiday/United Kingdom.qhl", "Good Friday", YMD(2026, 4, 3)},
                      ShippedDateCase{"Eng/Holiday/United Kingdom.qhl", "Mothering Sunday", YMD(2026, 3, 15)},
                      ShippedDateCase{"Eng/Holiday/United Kingdom.qhl", "Summer Bank Holiday", YMD(2026, 8, 31)},
                      ShippedDateCase{"Chs/Holiday/China Traditional Festivals.qhl", "春节", YMD(2026, 2, 17)},
                      ShippedDateCase{"Chs/Holiday/China Traditional Festivals.qhl", "中秋节", YMD(2026, 9, 25)},
                      ShippedDateCase{"Chs/Holiday/China Traditional Festivals.qhl", "端午节", YMD(2026, 6, 19)},
                      ShippedDateCase{"Chs/Holiday/China Traditional Festivals.qhl", "除夕", YMD(2027, 2, 5)},
                      ShippedDateCase{"Chs/Holiday/China Public Holidays.qhl", "清明节", YMD(2026, 4, 5)},
                      ShippedDateCase{"Chs/Holiday/China Public Holidays.qhl", "国庆节", YMD(2026, 10, 1)}));

TEST(ShippedLanguageDefaults, ChineseFolderNamesChineseServicesAndTheLunarSpareCalendar)
{
    const TycIniFile local(LanguagesPath + QStringLiteral("Chs/Local.ini"), false);
    const QString general = QStringLiteral("General");
    // The fallback false is the opposite of what is expected, so a missing key fails here. The
    // name order below works the same way with 0 against 7.
    EXPECT_TRUE(local.ReadBool(general, QStringLiteral("AllowUseAllCalendars"), false));
    const auto surnames =
        TSurnameManagerFactory::CreateByGUIDString(local.ReadString(general, QStringLiteral("DefaultSurnameManager"), {}));
    // Stops the test if the stored GUID text yields no manager, because the next line calls
    // through the pointer.
    ASSERT_TRUE(surnames);
    EXPECT_EQ(surnames->GetGUID(), TChineseSurnameManager::ClassGUID);
    const auto abbr =
        TAbbrArithmeticFactory::CreateByGUIDString(local.ReadString(general, QStringLiteral("DefaultAbbrArithmetic"), {}));
    ASSERT_TRUE(abbr);
    EXPECT_EQ(abbr->GetGUID(), TChineseAbbrArithmetic::ClassGUID);
    EXPECT_EQ(QUuid::fromString(local.ReadString(general, QStringLiteral("DefaultSpareCalendar"), {})), LunarCalendarGUID);
    // Surname first, written without blanks.
    EXPECT_EQ(local.ReadInteger(general, QStringLiteral("DefaultFullNameOrder"), 0), 7);
    EXPECT_EQ(local.ReadString(general, QStringLiteral("DefaultCountry"), {}), QString::fromUtf8("中国"));
}

} // namespace
