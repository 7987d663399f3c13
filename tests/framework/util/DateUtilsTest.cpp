/*
 * Pins down date and calendar arithmetic on TDateTime, a count of days whose whole part names the
 * day and whose fraction, taken without its sign, gives the time of that day. Day 0 is 1899-12-30,
 * so -1.25 is 1899-12-29 06:00; values before day 0 recur through the tests because plain
 * subtraction goes wrong on them. Tables feed the parameterised tests one row at a time, and
 * single tests hold the remaining cases. Two inputs come from outside the rows: the clock, which
 * the half-hour test replaces, and the system locale, from which some expected names and formats
 * are taken.
 */
#include "util/ycDateUtils.h"
#include "util/ycException.h"

#include <gtest/gtest.h>

#include <QLocale>

namespace {

TDateTime D(int y, int m, int d)
{
    return EncodeDate(y, m, d);
}

TDateTime DT(int y, int m, int d, int hh, int mm, int ss = 0, int ms = 0)
{
    return EncodeDateTime(y, m, d, hh, mm, ss, ms);
}

// ---------------------------------------------------------------------------
// Day and time parts follow the calendar day of the value, also before day 0
// and when the fraction rounds up to midnight.

struct PartsCase
{
    TDateTime value;
    // The day keeps its sign and the time is a plain fraction below 1, so the two do not simply
    // add up to the value: -2.75 splits into -2 and 0.75, whose sum would be -1.25.
    TDateTime date;
    TDateTime time;
};

class DateAndTimeParts : public ::testing::TestWithParam<PartsCase> {};

TEST_P(DateAndTimeParts, SplitAtTheCalendarDay)
{
    const PartsCase &c = GetParam();
    EXPECT_DOUBLE_EQ(TDateUtils::DateOf(c.value), c.date);
    EXPECT_DOUBLE_EQ(TDateUtils::TimeOf(c.value), c.time);
    if (IsDateInRange(c.value)) // the empty date has no calendar day
        EXPECT_EQ(DateTimeToQDate(TDateUtils::DateOf(c.value)), DateTimeToQDate(c.value));
    // Joining a value's own day and time must give the value back, to the whole millisecond: -2.75
    // becomes day -2 and 64800000 ms, which is -2.75 again. For a value that rounds to midnight
    // the result is the next day, not the input.
    EXPECT_DOUBLE_EQ(TDateUtils::CombineDateTime(c.value, c.value),
                     JoinDateTime(std::int64_t(c.date), std::llround(c.time * MSecsPerDay)));
}

// The two rows with a long run of nines lie about 9 microseconds before midnight, so day and time
// must roll over together. -1.9999999999 is late on 1899-12-29 and therefore becomes day 0 with
// time 0, not day -2.
INSTANTIATE_TEST_SUITE_P(
    Table, DateAndTimeParts,
    ::testing::Values(PartsCase{39448.25, 39448, 0.25},
                      PartsCase{0.0, 0, 0},
                      PartsCase{-0.5, 0, 0.5},  // 1899-12-30 12:00
                      PartsCase{-1.0, -1, 0},
                      PartsCase{-1.25, -1, 0.25}, // 1899-12-29 06:00
                      PartsCase{-2.75, -2, 0.75},
                      PartsCase{39448.9999999999, 39449, 0}, // rounds to midnight
                      PartsCase{-1.9999999999, 0, 0},
                      PartsCase{NullDate, NullDate, 0}));

TEST(DateUtils, CombineKeepsTheDayOfTheFirstAndTheTimeOfTheSecond)
{
    EXPECT_DOUBLE_EQ(TDateUtils::CombineDateTime(39448.7, 0.25), 39448.25);
    EXPECT_DOUBLE_EQ(TDateUtils::CombineDateTime(-1.0, 0.25), -1.25); // not -0.75: that is the day after
    // Day -1 at 12:00 is written -1.5, because before day 0 the time is subtracted from the day
    // number.
    EXPECT_DOUBLE_EQ(TDateUtils::CombineDateTime(-1.75, 39448.5), -1.5);
    // The time of -2.75 is 18:00, so the sign of the second argument must not reach the result.
    EXPECT_DOUBLE_EQ(TDateUtils::CombineDateTime(5.0, -2.75), 5.75);
}

struct SameCase
{
    TDateTime a, b;
    // sameDateTime is not simply the other two combined: around day 0 two different numbers, -0.5
    // and 0.5, name one and the same moment.
    bool sameDate, sameDateTime, sameTime;
};

class NullAwareComparisons : public ::testing::TestWithParam<SameCase> {};

TEST_P(NullAwareComparisons, Compare)
{
    // Two empty dates count as equal in all three comparisons, while an empty date differs from a
    // real one even in its time.
    const SameCase &c = GetParam();
    EXPECT_EQ(TDateUtils::SameDate(c.a, c.b), c.sameDate);
    EXPECT_EQ(TDateUtils::SameDateTime(c.a, c.b), c.sameDateTime);
    EXPECT_EQ(TDateUtils::SameTime(c.a, c.b), c.sameTime);
    // The arguments are swapped to show that the order does not matter, also when just one of them
    // is the empty date.
    EXPECT_EQ(TDateUtils::SameDate(c.b, c.a), c.sameDate);
}

// Half a millisecond must still compare as equal and three halves must not, so equality is held to
// about a millisecond and not to the last bit of the double.
const TDateTime HalfMs = OneMillisecond / 2;

INSTANTIATE_TEST_SUITE_P(
    Table, NullAwareComparisons,
    ::testing::Values(SameCase{NullDate, NullDate, true, true, true},
                      SameCase{NullDate, 39448.0, false, false, false},
                      SameCase{39448.1, 39448.9, true, false, false},
                      SameCase{39448.25, 10.25, false, false, true},
                      SameCase{39448.25, 39448.25 + HalfMs, true, true, true},
                      SameCase{39448.25, 39448.25 + 3 * HalfMs, true, false, false},
                      SameCase{-0.5, 0.5, true, true, true},     // both 1899-12-30 12:00
                      SameCase{-1.25, -1.75, true, false, false}, // both 1899-12-29
                      SameCase{-1.25, -0.75, false, false, false},
                      SameCase{-1.25, 5.25, false, false, true},
                      SameCase{39448.9999999999, 39449.0, true, true, true}));

TEST(DateUtils, MinutesDiffDropsSecondsFirst)
{
    // Both times are cut to the minute before subtracting: 10:00 less 9:59 is 1, although 118
    // seconds lie between them.
    EXPECT_EQ(TDateUtils::MinutesDiff(DT(2008, 1, 1, 10, 0, 59), DT(2008, 1, 1, 9, 59, 1)), 1);
    EXPECT_EQ(TDateUtils::MinutesDiff(DT(2008, 1, 1, 9, 59, 1), DT(2008, 1, 1, 10, 0, 59)), -1);
    // A single millisecond apart still gives one minute, because the two lie on either side of a
    // minute boundary.
    EXPECT_EQ(TDateUtils::MinutesDiff(DT(2008, 1, 2, 0, 0), DT(2008, 1, 1, 23, 59, 59, 999)), 1);
    EXPECT_EQ(TDateUtils::MinutesDiff(-0.75, -1.25), 36 * 60); // 12-30 18:00 - 12-29 06:00
    // The span is 3652058 days of 1440 minutes plus 1439 minutes, which does not fit in 32 bits;
    // the result needs a 64-bit type.
    EXPECT_EQ(TDateUtils::MinutesDiff(DT(9999, 12, 31, 23, 59), D(1, 1, 1)), 5258964959LL);
    // An empty date on either side gives 0, so a caller cannot tell it from two equal times by the
    // result alone.
    EXPECT_EQ(TDateUtils::MinutesDiff(NullDate, 39448.0), 0);
    EXPECT_EQ(TDateUtils::MinutesDiff(39448.0, NullDate), 0);
}

class NextHalfHour : public ::testing::TestWithParam<std::pair<TDateTime, TDateTime>>
{
protected:
    // The clock replacement is global state. It is taken back after each row, also when an
    // expectation failed, or later tests would run at the faked time.
    void TearDown() override { SetNowProvider({}); }
};

TEST_P(NextHalfHour, RoundsNowUp)
{
    const TDateTime now = GetParam().first;
    // The time is captured by value because the provider stays installed until TearDown, when the
    // local variable is already gone.
    SetNowProvider([now] { return now; });
    // Compared as QDateTime, since the sum of a day and a fraction may differ from the encoded
    // value in its last bits.
    EXPECT_EQ(DateTimeToQDateTime(TDateUtils::NextHalfHour()), DateTimeToQDateTime(GetParam().second));
}

// The result lies strictly after now: exactly 10:00 gives 10:30, and exactly 10:30 gives 11:00.
// After 23:30 it moves to midnight of the next day, across the year's end too.
INSTANTIATE_TEST_SUITE_P(
    Table, NextHalfHour,
    ::testing::Values(std::pair{DT(2008, 5, 6, 10, 29, 59), DT(2008, 5, 6, 10, 30)},
                      std::pair{DT(2008, 5, 6, 10, 0), DT(2008, 5, 6, 10, 30)},
                      std::pair{DT(2008, 5, 6, 10, 30), DT(2008, 5, 6, 11, 0)},
                      std::pair{DT(2008, 5, 6, 23, 29, 59), DT(2008, 5, 6, 23, 30)},
                      std::pair{DT(2008, 5, 6, 23, 45), D(2008, 5, 7)},
                      std::pair{DT(2008, 12, 31, 23, 30), D(2009, 1, 1)}));

TEST(DateUtils, MonthBounds)
{
    EXPECT_DOUBLE_EQ(TDateUtils::StartOfMonth(2008, 2), D(2008, 2, 1));
    // 2008 is a leap year and 2009 is not; December shows that the end of the month does not
    // stumble over a month 13.
    EXPECT_DOUBLE_EQ(TDateUtils::EndOfMonth(2008, 2), D(2008, 2, 29));
    EXPECT_DOUBLE_EQ(TDateUtils::EndOfMonth(2009, 2), D(2009, 2, 28));
    EXPECT_DOUBLE_EQ(TDateUtils::EndOfMonth(2008, 12), D(2008, 12, 31));
    EXPECT_THROW(TDateUtils::StartOfMonth(2008, 13), EConvertError);
    int y = 0, m = 0, d = 0;
    // The day is -1, not the -2 that rounding down would give.
    TDateUtils::DecodeDate(-1.25, y, m, d);
    EXPECT_EQ((std::vector{y, m, d}), (std::vector{1899, 12, 29}));
}

TEST(DateUtils, FormatsFollowTheSystemLocale)
{
    const QLocale locale = QLocale::system();
    // The expected text is built from the same system locale, so the test holds on machines with
    // any regional settings.
    EXPECT_EQ(TDateUtils::FormatDateShortTime(-1.25),
              locale.toString(QDate(1899, 12, 29), QLocale::ShortFormat) + " "
                  + locale.toString(QTime(6, 0), TDateUtils::GetShortTimeFormat(locale)));
    EXPECT_EQ(TDateUtils::GetLongDateFormat(false), locale.dateFormat(QLocale::LongFormat));
    // The weekday must appear exactly once, whether or not the locale's own long format already
    // has it.
    EXPECT_EQ(TDateUtils::GetLongDateWithDayFormat().count("dddd"), 1);
    EXPECT_TRUE(TDateUtils::FormatLongDateWithDay(D(2008, 12, 30))
                    .contains(TCalendarUtils::GetDayName(2))); // a Tuesday
}

struct TShortTimeCase
{
    QLocale::Language language;
    QLocale::Territory territory;
    const char *format; // the locale's short time format without seconds
    const char *text;   // 21:05:30 in that format
};

class ShortTime : public ::testing::TestWithParam<TShortTimeCase>
{
};

// The C locale's short format is "HH:mm:ss"; a short time never shows
// seconds, whatever the locale puts in it.
TEST_P(ShortTime, HasNoSeconds)
{
    const QLocale locale(GetParam().language, GetParam().territory);
    EXPECT_EQ(TDateUtils::GetShortTimeFormat(locale), QString::fromUtf8(GetParam().format));
    // The time is added as a fraction of a day: 75930 seconds of 86400. The 30 seconds must vanish
    // and not round the minute up to 21:06.
    EXPECT_EQ(TDateUtils::FormatShortTime(D(2024, 3, 1) + (21 * 3600 + 5 * 60 + 30) / 86400.0, locale),
              QString::fromUtf8(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(Locales, ShortTime,
                         ::testing::Values(TShortTimeCase{QLocale::C, QLocale::AnyTerritory, "HH:mm", "21:05"},
                                           TShortTimeCase{QLocale::German, QLocale::Germany, "HH:mm", "21:05"},
                                           TShortTimeCase{QLocale::Finnish, QLocale::Finland, "H.mm", "21.05"},
                                           TShortTimeCase{QLocale::English, QLocale::UnitedStates, "h:mm AP", "9:05 PM"}));

// ---------------------------------------------------------------------------

// Weekday sets: bit 1 Monday .. bit 7 Sunday.
constexpr TDaySet Mon = 1 << 1, Fri = 1 << 5, Sat = 1 << 6, Sun = 1 << 7;
// 62 is 2 + 4 + 8 + 16 + 32, the bits 1 to 5 for Monday to Friday.
constexpr TDaySet Workdays = 62;

TEST(CalendarUtils, DaySets)
{
    const TDateTime monday = D(2008, 1, 7);
    EXPECT_EQ(TCalendarUtils::DayOfTheWeek(monday), 1);
    EXPECT_EQ(TCalendarUtils::DayOfTheWeek(-1.25), 5); // 1899-12-29, a Friday
    EXPECT_EQ(TCalendarUtils::NextWeekDay(7), 1);
    EXPECT_EQ(TCalendarUtils::NextWeekDay(3), 4);
    // A time of day does not change the weekday: 0.9 days after Monday's midnight is still Monday.
    EXPECT_TRUE(TCalendarUtils::IsWorkday(Workdays, monday + 0.9));
    EXPECT_FALSE(TCalendarUtils::IsWorkday(Workdays, monday - 1));
    EXPECT_TRUE(TCalendarUtils::IsWeekendDay(Sat | Sun, monday - 1));
    EXPECT_EQ(TCalendarUtils::InvertDaySet(Workdays), Sat | Sun);
    // Inverting touches bits 1 to 7 only, so the empty set becomes 254 and not 255.
    EXPECT_EQ(TCalendarUtils::InvertDaySet(0), 254);
    EXPECT_EQ(TCalendarUtils::CountDaysInSet(Workdays), 5);
    EXPECT_EQ(TCalendarUtils::CountDaysInSet(255), 7); // bit 0 is no day
}

TEST(CalendarUtils, CountDaysInRange)
{
    const TDateTime monday = D(2008, 1, 7);
    // Both ends of the range count: Monday to the Sunday 13 days later is two full weeks, hence 10
    // workdays.
    EXPECT_EQ(TCalendarUtils::CountDaysInRange(Workdays, monday, monday + 13), 10);
    EXPECT_EQ(TCalendarUtils::CountDaysInRange(Workdays, monday + 5, monday + 6), 0);
    // From Friday to noon on Monday there are two workdays; the time on the last day does not drop
    // that day.
    EXPECT_EQ(TCalendarUtils::CountDaysInRange(Workdays, monday + 4, monday + 7.5), 2);
    EXPECT_EQ(TCalendarUtils::CountDaysInRange(Mon, monday, monday), 1);
    EXPECT_EQ(TCalendarUtils::CountDaysInRange(Workdays, monday, monday - 1), 0);
    // 2000 began on a Saturday and had 366 days, so its Sundays run from January 2 to December 31,
    // which makes 53.
    EXPECT_EQ(TCalendarUtils::CountDaysInRange(Sun, D(2000, 1, 1), D(2000, 12, 31)), 53);
}

TEST(CalendarUtils, NextDayInSet)
{
    const TDateTime friday = D(2008, 1, 11);
    EXPECT_DOUBLE_EQ(TCalendarUtils::NextDayInSet(0, friday), NullDate);
    EXPECT_DOUBLE_EQ(TCalendarUtils::NextDayInSet(1, friday), NullDate); // bit 0 is no day
    // The search starts on the day after the given one and returns a date without time: from
    // Friday 18:00 the next workday is Monday at midnight.
    EXPECT_DOUBLE_EQ(TCalendarUtils::NextDayInSet(Workdays, friday + 0.75), friday + 3);
    // The day itself never counts, so a set of Fridays asked on a Friday gives the one a week
    // later.
    EXPECT_DOUBLE_EQ(TCalendarUtils::NextDayInSet(Fri, friday), friday + 7);
    EXPECT_DOUBLE_EQ(TCalendarUtils::NextDayInSet(Sat, -1.25), 0.0); // 1899-12-30 was a Saturday
}

struct WeekDayCase
{
    int weekday;
    // The first day of the week; the result lies from 0 to 6 days after the latest such day on or
    // before the date.
    int stopDay;
    TDateTime date;
    TDateTime expected;
};

class WeekDayInWeek : public ::testing::TestWithParam<WeekDayCase> {};

TEST_P(WeekDayInWeek, FindsTheWeekdayOfTheWeekStartingOnTheStopDay)
{
    const WeekDayCase &c = GetParam();
    EXPECT_EQ(DateTimeToQDate(TCalendarUtils::WeekDayInWeek(c.weekday, c.stopDay, c.date)),
              DateTimeToQDate(c.expected));
}

// January 9, 2008 is a Wednesday. With weeks from Monday its Sunday is the 13th, while with weeks
// from Sunday it is the 6th, so stopDay alone decides between back and forward.
INSTANTIATE_TEST_SUITE_P(
    Table, WeekDayInWeek,
    ::testing::Values(WeekDayCase{3, 1, D(2008, 1, 9), D(2008, 1, 9)},  // Wednesday itself
                      WeekDayCase{1, 1, D(2008, 1, 9), D(2008, 1, 7)},  // back to Monday
                      WeekDayCase{7, 1, D(2008, 1, 9), D(2008, 1, 13)}, // forward to Sunday
                      WeekDayCase{7, 1, D(2008, 1, 7), D(2008, 1, 13)}, // never behind the stop day
                      WeekDayCase{7, 7, D(2008, 1, 9), D(2008, 1, 6)},
                      WeekDayCase{6, 7, D(2008, 1, 9), D(2008, 1, 12)}));

TEST(CalendarUtils, DayNamesStartAtTheFirstDay)
{
    const QLocale locale = QLocale::system();
    EXPECT_EQ(TCalendarUtils::GetDayName(1), locale.dayName(1, QLocale::LongFormat));
    // Names follow the week's first day and not the bit order: starting at 7, Sunday comes before
    // Monday.
    EXPECT_EQ(TCalendarUtils::DaySetToText(Mon | Sun, 7),
              locale.dayName(7, QLocale::LongFormat) + ", " + locale.dayName(1, QLocale::LongFormat));
    EXPECT_EQ(TCalendarUtils::DaySetToText(0, 1), "");
    // The list starts with an entry already in it, to show that filling replaces the contents and
    // does not append.
    QList<TDayNameItem> names{{"stale", 9}};
    TCalendarUtils::FillDayNames(names, 3);
    ASSERT_EQ(names.size(), 7);
    QList<int> days;
    for (const TDayNameItem &item : names)
        days.append(item.day);
    EXPECT_EQ(days, (QList<int>{3, 4, 5, 6, 7, 1, 2}));
    EXPECT_EQ(names.first().name, TCalendarUtils::GetDayName(3));
    EXPECT_THROW(TCalendarUtils::GetDayName(0), EAssertionFailed);
}

class DateOrders : public ::testing::TestWithParam<std::pair<const char *, int>> {};

TEST_P(DateOrders, FromTheFormatLetters)
{
    EXPECT_EQ(TCalendarUtils::DateOrderOf(QString::fromUtf8(GetParam().first)), GetParam().second);
}

// The numbers stand for the six orders of year, month and day: 1 YMD, 2 YDM, 3 MYD, 4 MDY, 5 DYM,
// 6 DMY. A format lacking one of the three parts gives 4.
INSTANTIATE_TEST_SUITE_P(
    Table, DateOrders,
    ::testing::Values(std::pair{"yyyy-MM-dd", 1}, std::pair{"yyyy/dd/MM", 2}, std::pair{"MM yyyy dd", 3},
                      std::pair{"M/d/yy", 4}, std::pair{"dd yyyy MM", 5}, std::pair{"dd.MM.yyyy", 6},
                      std::pair{"MM/yyyy", 4}, std::pair{"", 4},
                      std::pair{"'Tag' d 'de' MMMM 'de' yyyy", 6}));

TEST(CalendarUtils, SystemSettingsAreInRange)
{
    const int rule = TCalendarUtils::GetSystemFirstWeekOfYear();
    EXPECT_GE(rule, 1);
    EXPECT_LE(rule, 3);
    const int order = TCalendarUtils::GetDateOrder();
    EXPECT_GE(order, 1);
    EXPECT_LE(order, 6);
    const TDateTime day = D(2010, 1, 1);
    // Rule 0 means the system's rule. This day tells the rules apart: with weeks from Monday,
    // January 1, 2010 falls in week 1, 52 or 53 under rules 1, 2 and 3.
    EXPECT_EQ(TCalendarUtils::WeekOfYear(1, 0, day), TCalendarUtils::WeekOfYear(1, rule, day));
}

TEST(CalendarUtils, WeekOfYearWithMondayAndFourDaysIsTheIsoWeek)
{
    // The range is longer than the 28 years after which weekdays and leap years repeat here, so
    // each kind of turn of the year is met. The assertion stops at the first wrong day and prints
    // it.
    for (TDateTime day = D(1999, 12, 1); day <= D(2031, 1, 31); day += 1)
        ASSERT_EQ(TCalendarUtils::WeekOfYear(1, 3, day), DateTimeToQDate(day).weekNumber())
            << DateTimeToQDate(day).toString(Qt::ISODate).toStdString();
}

struct WeekCase
{
    int firstDay;
    // 1 starts the count at the week holding January 1, 2 at the first full week, 3 at the first
    // week with at least four days in the year.
    int rule;
    TDateTime date;
    int week;
};

class WeekOfYear : public ::testing::TestWithParam<WeekCase> {};

TEST_P(WeekOfYear, Numbers)
{
    const WeekCase &c = GetParam();
    EXPECT_EQ(TCalendarUtils::WeekOfYear(c.firstDay, c.rule, c.date), c.week);
}

// Rules 1 and 3 can put late December into week 1 of the next year; rule 2 cannot, as a week split
// by the new year is never full. Days before the first week take the last number of the year
// before: in 2010 full weeks from Sunday begin on January 3, so January 1, 2011 is in week 52.
INSTANTIATE_TEST_SUITE_P(
    Table, WeekOfYear,
    ::testing::Values(WeekCase{1, 3, D(2008, 12, 30), 1},  // that week's Thursday is in January
                      WeekCase{1, 3, D(2010, 1, 1), 53},   // before week 1: last week of 2009
                      WeekCase{1, 3, D(2021, 1, 3), 53},
                      WeekCase{7, 1, D(2011, 1, 1), 1},    // week holding January 1
                      WeekCase{7, 1, D(2011, 12, 31), 53},
                      WeekCase{7, 1, D(2014, 12, 28), 1},  // its Saturday is January 3
                      WeekCase{7, 2, D(2011, 1, 1), 52},   // first full week starts January 2
                      WeekCase{7, 2, D(2011, 1, 2), 1},
                      WeekCase{7, 2, D(2010, 12, 31), 52},
                      WeekCase{1, 2, D(2023, 1, 1), 52},
                      WeekCase{1, 2, D(2024, 1, 1), 1},
                      WeekCase{1, 2, D(2024, 12, 31), 53})); // never moved into the next year

TEST(CalendarUtils, DayOfTheYear)
{
    EXPECT_EQ(TCalendarUtils::DayOfTheYear(D(2008, 1, 1)), 1);
    EXPECT_EQ(TCalendarUtils::DayOfTheYear(D(2008, 12, 31)), 366);
    EXPECT_EQ(TCalendarUtils::DayOfTheYear(-1.0), 363); // 1899-12-29
    // These functions demand a whole day and assert on a time part, unlike DayOfTheWeek, which
    // accepts one.
    EXPECT_THROW(TCalendarUtils::DayOfTheYear(39448.5), EAssertionFailed);
    EXPECT_THROW(TCalendarUtils::WeekOfYear(1, 3, -1.25), EAssertionFailed);
    // Days of the week run from 1 to 7; 0 is refused here, although 0 is accepted as the rule.
    EXPECT_THROW(TCalendarUtils::WeekOfYear(0, 3, 39448.0), EAssertionFailed);
}

} // namespace
