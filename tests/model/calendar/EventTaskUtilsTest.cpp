/*
 * Checks the static helpers that turn the codes, durations, dates and sound files of events and
 * tasks into texts or stored values and back. Rules with many inputs are tables, where a row holds
 * an input and its expected result and feeds one parameterised test; the rest are single tests. No
 * data file is needed, but the default locale and the application path that some tests set belong
 * to the whole process.
 */
#include "EventTaskUtils.h"
#include "ycAppInfo.h"
#include "util/ycDateTime.h"

#include <QLocale>
#include <gtest/gtest.h>
#include <limits>

namespace {

struct TSplitCase
{
    qint64 minutes;
    TTimeUnit unit;
    qint64 amount;
};

class SplitMinutesTest : public ::testing::TestWithParam<TSplitCase>
{
};

// A unit is chosen only if it divides the minutes without remainder, so no part of the duration is
// lost by the split.
TEST_P(SplitMinutesTest, TheLargestWholeUnit)
{
    const TTimeAmount split = TEventTaskUtils::SplitMinutes(GetParam().minutes);
    // The extra parentheses keep the macro from taking the comma inside the braces as the start of
    // another argument.
    EXPECT_EQ(split, (TTimeAmount{GetParam().unit, GetParam().amount}));
    // Positive amounts are also converted back: 2940 splits into 49 hours, and 49 * 60 is 2940
    // again.
    if (GetParam().minutes > 0) {
        EXPECT_EQ(TEventTaskUtils::TimeUnitToMinutes(split.unit, split.amount), GetParam().minutes);
    }
}

// 2940 is two days and an hour, so hours are the largest whole unit; 20160 is 14 days and becomes
// 2 weeks; 90 is no whole hour and stays in minutes. Zero and negative amounts stay in minutes
// too, even -60.
INSTANTIATE_TEST_SUITE_P(Amounts, SplitMinutesTest,
                         ::testing::Values(TSplitCase{1440, TTimeUnit::Day, 1}, TSplitCase{2940, TTimeUnit::Hour, 49},
                                           TSplitCase{0, TTimeUnit::Minute, 0}, TSplitCase{-60, TTimeUnit::Minute, -60},
                                           TSplitCase{20160, TTimeUnit::Week, 2}, TSplitCase{90, TTimeUnit::Minute, 90}));

TEST(EventTaskUtilsTest, MinutesOfAmountsSaturateAndMonthsHaveNone)
{
    // 2^50 weeks of 10080 minutes are about 1.1e19, above the qint64 limit of about 9.2e18, so the
    // result stops at the limit instead of wrapping round.
    EXPECT_EQ(TEventTaskUtils::TimeUnitToMinutes(TTimeUnit::Week, qint64(1) << 50),
              std::numeric_limits<qint64>::max());
    EXPECT_EQ(TEventTaskUtils::TimeUnitToMinutes(TTimeUnit::Hour, 3), 180);
    // A month has no fixed length in minutes, so asking for one is a programming error and not a
    // value.
    EXPECT_THROW(TEventTaskUtils::TimeUnitToMinutes(TTimeUnit::Month, 1), EAssertionFailed);
}

struct TDueCase
{
    int dueDay;
    const char *text;
};

class DueTextTest : public ::testing::TestWithParam<TDueCase>
{
};

// Days are counted between calendar dates, not in spans of 24 hours. The reference is 18:00 and
// the due time 9:00, so on day 10 the task is nine hours past and still due today, and on day 13
// it is under three full days away but reads as 3 days.
TEST_P(DueTextTest, DaysFromTheReferenceDate)
{
    const TDateTime reference = EncodeDateTime(2024, 3, 10, 18, 0, 0, 0);
    const TDateTime due = EncodeDateTime(2024, 3, GetParam().dueDay, 9, 0, 0, 0);
    EXPECT_EQ(TEventTaskUtils::GetDueText(due, reference), QString::fromLatin1(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(Days, DueTextTest,
                         ::testing::Values(TDueCase{8, "Overdue by 2 days."}, TDueCase{9, "Due yesterday."},
                                           TDueCase{10, "Due today."}, TDueCase{11, "Due tomorrow."},
                                           TDueCase{13, "Due in 3 days."}));

// Used by both the state and the priority table; value is the numeric code.
struct TParseCase
{
    const char *text;
    int value;
};

class ParseStateTest : public ::testing::TestWithParam<TParseCase>
{
};

TEST_P(ParseStateTest, WholeNamesIgnoreCaseAndPartsDoNot)
{
    EXPECT_EQ(TEventTaskUtils::ParseState(QString::fromUtf8(GetParam().text)), GetParam().value);
}

// "Work in Progress" is not a whole name and is found by a part in its exact case. "await" is
// neither a whole name nor a part in the right case, so it falls back to 0, as the empty text
// does.
INSTANTIATE_TEST_SUITE_P(Texts, ParseStateTest,
                         ::testing::Values(TParseCase{"completed", 2}, TParseCase{"in progress", 1},
                                           TParseCase{"Work in Progress", 1}, TParseCase{"await", 0},
                                           TParseCase{"Awaiting reply", 3}, TParseCase{"Postponed", 4},
                                           TParseCase{"", 0}));

class ParsePriorityTest : public ::testing::TestWithParam<TParseCase>
{
};

TEST_P(ParsePriorityTest, WholeNamesIgnoreCaseAndPartsDoNot)
{
    EXPECT_EQ(TEventTaskUtils::ParsePriority(QString::fromUtf8(GetParam().text)), GetParam().value);
}

// Unmatched text falls back to 1 here, not to 0 as for states: "Very high" gives 1 because a part
// must match in case, while "Very High" gives 2. "Lowest" counts as low through its first three
// letters.
INSTANTIATE_TEST_SUITE_P(Texts, ParsePriorityTest,
                         ::testing::Values(TParseCase{"low", 0}, TParseCase{"HIGH", 2}, TParseCase{"Very high", 1},
                                           TParseCase{"Very High", 2}, TParseCase{"Lowest", 0},
                                           TParseCase{"Normal", 1}));

TEST(EventTaskUtilsTest, NamesOfCodesAndUnits)
{
    EXPECT_EQ(TEventTaskUtils::GetPriorityName(2), "High");
    EXPECT_EQ(TEventTaskUtils::GetStateName(3), "Awaiting");
    // State codes run from 0 to 4, so 5 is the first one refused.
    EXPECT_THROW(TEventTaskUtils::GetStateName(5), EAssertionFailed);
    EXPECT_EQ(TEventTaskUtils::GetTimeUnitName(TTimeUnit::Hour, TEventTaskUtils::ufEither, 0), "hour(s)");
    // The requested form decides the wording, not the amount: the plural form stays plural for 1.
    EXPECT_EQ(TEventTaskUtils::GetTimeUnitName(TTimeUnit::Week, TEventTaskUtils::ufPlural, 1), "WEEKS");
    EXPECT_EQ(TEventTaskUtils::GetPriorityImageIndex(1), -1);
    QStringList strings;
    TEventTaskUtils::FillRemindAmountStrings(strings, TTimeUnit::Minute, false);
    EXPECT_EQ(strings, QStringList({"5", "10", "15", "30"}));
    TEventTaskUtils::FillRemindAmountStrings(strings, TTimeUnit::Hour, true);
    EXPECT_EQ(strings.size(), 13);
    EXPECT_EQ(TEventTaskUtils::RemindBeforePresets().size(), 25);
    EXPECT_EQ(TEventTaskUtils::TimesOfDay().size(), 48);
}

TEST(EventTaskUtilsTest, FestivalChoicesPackTheCalendarAboveTheFestival)
{
    // A negative festival ID is the hard case for packing: its sign must not spill into the
    // calendar part, so both -7 and 2 have to come back.
    const qint64 value = TEventTaskUtils::MakeFestivalValue(-7, 2);
    EXPECT_EQ(TEventTaskUtils::FestivalIDOf(value), -7);
    EXPECT_EQ(TEventTaskUtils::CalendarIDOf(value), 2);
    EXPECT_EQ(TEventTaskUtils::VariantToFestivalValue(TEventTaskUtils::FestivalValueToVariant(value)), value);
}

TEST(EventTaskUtilsTest, SoundFilesOfTheSoundFolderAreStoredByName)
{
    TAppInfo::SetAppPath(QStringLiteral("/opt/quorvane/"));
    EXPECT_EQ(TEventTaskUtils::GetSoundFileStoredName(QStringLiteral("/opt/quorvane/Sound/Ding.wav")), "Ding.wav");
    EXPECT_EQ(TEventTaskUtils::GetSoundFileStoredName(QStringLiteral("/home/me/ding.wav")), "/home/me/ding.wav");
    // Another folder whose name differs only in case keeps its path: a bare
    // name would later point into the sound folder.
    EXPECT_EQ(TEventTaskUtils::GetSoundFileStoredName(QStringLiteral("/opt/quorvane/sound/Ding.wav")),
              "/opt/quorvane/sound/Ding.wav");
    // A bare name is looked up in the sound folder, the reverse of the shortening above; a name
    // that has a folder is returned unchanged.
    EXPECT_EQ(TEventTaskUtils::GetSoundFileFullName(QStringLiteral("Ding.wav")), "/opt/quorvane/Sound/Ding.wav");
    EXPECT_EQ(TEventTaskUtils::GetSoundFileFullName(QStringLiteral("/home/me/ding.wav")), "/home/me/ding.wav");
    // The path is shared by the whole process, so the folder used here is taken out again.
    TAppInfo::SetAppPath(QString());
}

TEST(EventTaskUtilsTest, TimesOfDayAreReadOrTheDefaultIsTaken)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(TEventTaskUtils::StrToTimeOrDefault(QStringLiteral("14:30"), false, {}, 0),
              EncodeTime(14, 30, 0, 0));
    // Times are fractions of a day, so the default 0.25 stands for 06:00. With the flag off,
    // unreadable text gives the default without any report.
    EXPECT_EQ(TEventTaskUtils::StrToTimeOrDefault(QStringLiteral("tea time"), false, {}, 0.25), 0.25);
    bool raised = false;
    // With the flag on, the callback reports the unreadable text. This one just sets a variable,
    // and the call then returns normally.
    TEventTaskUtils::StrToTimeOrDefault(QStringLiteral("tea time"), true, [&] { raised = true; }, 0);
    EXPECT_TRUE(raised);
}

} // namespace
