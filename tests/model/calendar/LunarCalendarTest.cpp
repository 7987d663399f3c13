/*
 * Checks the lunar calendar against known dates and against its own inverse. Conversion is tried
 * at chosen points and then on each supported day from 1901-02-19 to 2051-02-10. The tests of
 * stepping, counting and comparing build their dates with the same EncodeDate, so a conversion
 * error shows up there as well. Solar terms, names and day cell texts have tests of their own.
 * Each test makes its own calendar, so no state passes from one to another.
 */
#include "LunarCalendar.h"
#include "util/ycException.h"

#include <gtest/gtest.h>

namespace {

// Added to a month number to mark the leap month that follows the plain month of that number, so 5
// and 5 + Leap are two different months of 2009.
constexpr int Leap = TCalendarArithmetic::LeapMonthFlag;

// The free EncodeDate takes Gregorian parts, whereas the calendar's member of the same name takes
// lunar ones.
TDateTime G(int year, int month, int day)
{
    return EncodeDate(year, month, day);
}

// One day in both calendars: the first three numbers are lunar, with any leap flag already in
// monthValue, and the last three are Gregorian.
struct LunarDay
{
    int year, monthValue, day;
    int gYear, gMonth, gDay;
};

class LunarConversion : public ::testing::TestWithParam<LunarDay>
{
protected:
    TLunarCalendar lunar;
};

TEST_P(LunarConversion, ConvertsBothWays)
{
    const LunarDay c = GetParam();
    EXPECT_EQ(lunar.EncodeDate(c.year, c.monthValue, c.day), G(c.gYear, c.gMonth, c.gDay));
    int year = 0, month = 0, day = 0;
    lunar.DecodeDate(G(c.gYear, c.gMonth, c.gDay), year, month, day);
    EXPECT_EQ(year, c.year);
    EXPECT_EQ(month, c.monthValue);
    EXPECT_EQ(day, c.day);
}

// The first and the last supported day are both here. Lunar 2050-12-29 falls on 2051-02-10, so the
// Gregorian range reaches into a year that has no lunar year of its own.
INSTANTIATE_TEST_SUITE_P(
    KnownDates, LunarConversion,
    ::testing::Values(LunarDay{1901, 1, 1, 1901, 2, 19}, LunarDay{2008, 1, 1, 2008, 2, 7},
                      LunarDay{2009, 1, 1, 2009, 1, 26}, LunarDay{2023, 1, 1, 2023, 1, 22},
                      LunarDay{2050, 1, 1, 2050, 1, 23}, LunarDay{2050, 12, 29, 2051, 2, 10},
                      LunarDay{2009, 5 + Leap, 1, 2009, 6, 23}, LunarDay{2020, 4 + Leap, 1, 2020, 5, 23},
                      // 2025: the third month has 30 days, so the fourth starts on April 28.
                      LunarDay{2025, 3, 30, 2025, 4, 27}, LunarDay{2025, 4, 1, 2025, 4, 28},
                      LunarDay{2025, 4, 8, 2025, 5, 5},
                      // 2013: the fourth month has 29 days; Dragon Boat Festival on June 12.
                      LunarDay{2013, 5, 1, 2013, 6, 8}, LunarDay{2013, 5, 5, 2013, 6, 12}));

TEST(LunarCalendar, YearLengthsAndLeapMonths)
{
    TLunarCalendar lunar;
    EXPECT_EQ(lunar.GetYearDays(2009), 384);
    EXPECT_EQ(lunar.GetMonthsInYear(2009), 13);
    EXPECT_EQ(lunar.GetMonthsInYear(2010), 12);
    // The leap month comes back as a plain number, without the flag.
    EXPECT_EQ(lunar.GetLeapMonth(2033), 11);
    EXPECT_EQ(lunar.GetDaysInMonth(2025, 3), 30);
    EXPECT_EQ(lunar.GetDaysInMonth(2025, 4), 29);
    EXPECT_EQ(lunar.GetDaysInMonth(2013, 4), 29);
    EXPECT_EQ(lunar.GetDaysInMonth(2013, 5), 30);
    // 1900 and 2051 are the years just outside the supported range of 1901 to 2050.
    EXPECT_THROW(lunar.GetMonthsInYear(1900), EAssertionFailed);
    EXPECT_THROW(lunar.GetYearDays(2051), EAssertionFailed);
}

// An index is the position of a month in its year, while a value is its number with the leap flag.
// In 2009 the leap month has index 6, so month 6 has index 7 and month 12 has index 13.
TEST(LunarCalendar, MonthIndexesAroundTheLeapMonth)
{
    TLunarCalendar lunar;
    const int values[] = {1, 2, 3, 4, 5, 5 + Leap, 6, 7, 8, 9, 10, 11, 12};
    for (int index = 1; index <= 13; ++index) {
        EXPECT_EQ(lunar.MonthIndexToValue(2009, index), values[index - 1]) << index;
        EXPECT_EQ(lunar.MonthValueToIndex(2009, values[index - 1]), index) << index;
    }
    EXPECT_EQ(TCalendarArithmetic::GetMonthNumber(5 + Leap), 5);
    EXPECT_TRUE(TCalendarArithmetic::IsLeapMonth(5 + Leap));
    EXPECT_EQ(TCalendarArithmetic::MakeLeapMonth(5), 5 + Leap);
    EXPECT_TRUE(lunar.IsValidMonth(2009, 5 + Leap));
    EXPECT_FALSE(lunar.IsValidMonth(2009, 4 + Leap));
    EXPECT_FALSE(lunar.IsValidMonth(2010, 5 + Leap));
    // A 13-month year still has no month value 13, since the extra month is written as 5 + Leap;
    // 13 is valid only as an index.
    EXPECT_FALSE(lunar.IsValidMonth(2009, 13));
    EXPECT_FALSE(lunar.IsValidMonth(2051, 1));
    EXPECT_THROW(lunar.MonthIndexToValue(2010, 13), EAssertionFailed);
}

// A lunar date the year does not have must not roll over into the next month.
TEST(LunarCalendar, EncodeRejectsDatesTheYearDoesNotHave)
{
    TLunarCalendar lunar;
    // Makes sure that day 30 really is one day too many, or the next check would prove nothing.
    ASSERT_EQ(lunar.GetDaysInMonth(2011, 12), 29);
    EXPECT_THROW(lunar.EncodeDate(2011, 12, 30), EConvertError);
    // A leap month is refused in a year without it, not turned into the plain month. IncYear, by
    // contrast, does fall back to the plain month.
    EXPECT_THROW(lunar.EncodeDate(2010, 5 + Leap, 1), EConvertError);
    EXPECT_THROW(lunar.EncodeDate(2009, 1, 0), EConvertError);
    EXPECT_THROW(lunar.EncodeDate(2051, 1, 1), EConvertError);
    EXPECT_THROW(lunar.EncodeDate(2009, 13, 1), EConvertError);
}

TEST(LunarCalendar, DecodeOutsideTheRangeIsAnAssertion)
{
    TLunarCalendar lunar;
    int year = 0, month = 0, day = 0;
    // These are the days directly before the first and after the last supported one, so an error
    // of one day in either limit is caught.
    EXPECT_THROW(lunar.DecodeDate(G(1901, 2, 18), year, month, day), EAssertionFailed);
    EXPECT_THROW(lunar.DecodeDate(G(2051, 2, 11), year, month, day), EAssertionFailed);
    EXPECT_EQ(lunar.GetMinDate(), G(1901, 2, 19));
    EXPECT_EQ(lunar.GetMaxDate(), G(2051, 2, 10));
}

// Every day of the calendar: conversion round-trips and days advance by one.
TEST(LunarCalendar, EveryDayRoundTripsAndAdvancesByOne)
{
    TLunarCalendar lunar;
    // Day 0 stands for the day before the first one, so the first pass already counts as a next
    // day: 1 == 0 + 1.
    int prevYear = 1901, prevMonth = 1, prevDay = 0;
    int failures = 0;
    // Stopping after five failures keeps one wrong month length from reporting tens of thousands
    // of days.
    for (TDateTime date = G(1901, 2, 19); date <= G(2051, 2, 10) && failures < 5; date += 1) {
        int year = 0, month = 0, day = 0;
        lunar.DecodeDate(date, year, month, day);
        const bool nextDay = year == prevYear && month == prevMonth && day == prevDay + 1;
        // A new month may begin only after the previous one has run its full length. Comparing
        // indexes instead of values lets month 5 of 2009 be followed by 5 + Leap (index 5, then
        // 6). Across a year end the indexes cannot be compared, so the last month must be followed
        // by month 1.
        const bool nextMonth = day == 1 && prevDay == lunar.GetDaysInMonth(prevYear, prevMonth)
                               && ((year == prevYear
                                    && lunar.MonthValueToIndex(year, month)
                                           == lunar.MonthValueToIndex(prevYear, prevMonth) + 1)
                                   || (year == prevYear + 1 && month == 1
                                       && prevMonth == lunar.GetLastMonthOfYear(prevYear)));
        const bool roundTrip = lunar.EncodeDate(year, month, day) == date;
        if (!(nextDay || nextMonth || (prevDay == 0)) || !roundTrip) {
            ++failures;
            ADD_FAILURE() << "at " << DateTimeToQDate(date).toString(Qt::ISODate).toStdString() << ": "
                          << year << "-" << month << "-" << day;
        }
        prevYear = year;
        prevMonth = month;
        prevDay = day;
    }
    // The last decoded day must be the end of the calendar, which also fails if the loop stopped
    // early.
    EXPECT_EQ(prevYear, 2050);
    EXPECT_EQ(prevMonth, 12);
    EXPECT_EQ(prevDay, 29);
}

// Terms are numbered from 1 in January, two to a month, so term 19 belongs to month (19 + 1) / 2 =
// 10.
struct SolarTerm
{
    int year, term, month, day;
};

class SolarTerms : public ::testing::TestWithParam<SolarTerm>
{
};

TEST_P(SolarTerms, FallOnTheAstronomicalDay)
{
    const SolarTerm t = GetParam();
    TLunarCalendar lunar;
    int month = 0, day = 0;
    ASSERT_TRUE(lunar.GetFestivalYMD(t.year, t.term, month, day));
    EXPECT_EQ(month, t.month);
    EXPECT_EQ(day, t.day);
    // The reverse lookup must give this term alone, so a term stored on a neighbouring day fails
    // in both directions.
    EXPECT_EQ(lunar.GetFestivalsOnDate(G(t.year, t.month, t.day)), QList<int>{t.term});
}

INSTANTIATE_TEST_SUITE_P(
    Year2008, SolarTerms,
    ::testing::Values(SolarTerm{2008, 1, 1, 6}, SolarTerm{2008, 7, 4, 4}, SolarTerm{2008, 24, 12, 21}));

INSTANTIATE_TEST_SUITE_P(
    Corrected, SolarTerms,
    ::testing::Values(SolarTerm{1904, 19, 10, 9}, SolarTerm{1912, 22, 11, 22}, SolarTerm{1913, 18, 9, 23},
                      SolarTerm{1929, 19, 10, 9}, SolarTerm{1929, 22, 11, 23},
                      SolarTerm{1949, 16, 8, 23}, SolarTerm{1954, 20, 10, 24}, SolarTerm{1962, 2, 1, 20},
                      SolarTerm{1973, 4, 2, 19}, SolarTerm{1976, 16, 8, 23}, SolarTerm{1977, 9, 5, 5},
                      SolarTerm{1981, 21, 11, 7}, SolarTerm{1991, 9, 5, 6}, SolarTerm{1995, 16, 8, 23},
                      SolarTerm{2033, 14, 7, 22}, SolarTerm{2034, 15, 8, 7}, SolarTerm{2049, 7, 4, 4},
                      SolarTerm{2049, 8, 4, 19}, SolarTerm{2050, 17, 9, 7}));

TEST(LunarCalendar, SolarTermsAsFestivals)
{
    TLunarCalendar lunar;
    EXPECT_EQ(lunar.GetFestivalIDs().size(), 24);
    EXPECT_FALSE(lunar.HasNonGregorianFestivals());
    EXPECT_EQ(lunar.GetFestivalName(1), QString::fromUtf8("小寒"));
    EXPECT_EQ(lunar.GetFestivalName(24), QString::fromUtf8("冬至"));
    EXPECT_THROW(lunar.GetFestivalName(25), EAssertionFailed);
    int month = 0, day = 0;
    // Terms are looked up by year from 1901 to 2050. An unknown year or term gives false here,
    // while GetFestivalName throws for an unknown term.
    EXPECT_FALSE(lunar.GetFestivalYMD(1900, 1, month, day));
    EXPECT_FALSE(lunar.GetFestivalYMD(2008, 25, month, day));
    // Lunar dates run on to 2051-02-10, but there are no terms for 2051, so the January term of
    // that year has no date.
    EXPECT_EQ(lunar.GetFestivalDateInYear(2051, 1), NullDate);
    EXPECT_EQ(lunar.GetFestivalDateInYearOf(7, G(2008, 12, 31)), G(2008, 4, 4));
    // Terms cover the whole of 1901, so this date lies before GetMinDate, which is 1901-02-19.
    EXPECT_EQ(lunar.GetFestivalFirstDate(1), G(1901, 1, 1));
    EXPECT_EQ(lunar.GetFestivalLastDate(1), G(2050, 12, 29));
    // Every month holds its two terms, the first before the second.
    for (int year = 1901; year <= 2050; ++year) {
        for (int term = 1; term <= 24; term += 2) {
            // The return values are not looked at because the zeros do that work: a lookup that
            // leaves them unchanged fails d1 >= 3.
            int m1 = 0, d1 = 0, m2 = 0, d2 = 0;
            lunar.GetFestivalYMD(year, term, m1, d1);
            lunar.GetFestivalYMD(year, term + 1, m2, d2);
            ASSERT_TRUE(m1 == m2 && d1 >= 3 && d1 < d2 && d2 <= 24) << year << " term " << term;
        }
    }
}

TEST(LunarCalendar, NamesDates)
{
    TLunarCalendar lunar;
    EXPECT_EQ(lunar.GetCalendarName(), QString::fromUtf8("农历"));
    // The flag chooses the cyclic year name over the number. The cycle starts at 1984, and 2008 is
    // 24 years later: 24 mod 10 = 4 gives the fifth stem 戊, and 24 mod 12 = 0 gives the first
    // branch 子 again.
    EXPECT_EQ(lunar.DateToLongText(G(2008, 2, 7), true), QString::fromUtf8("戊子年(鼠)正月初一"));
    EXPECT_EQ(lunar.DateToLongText(G(2008, 2, 7), false), QString::fromUtf8("2008年正月初一"));
    EXPECT_EQ(lunar.DateToShortText(G(2008, 2, 7)), QString::fromUtf8("2008年正月初一"));
    EXPECT_EQ(lunar.DecorateWithName(QString::fromUtf8("正月初一")), QString::fromUtf8("农历正月初一"));
    EXPECT_EQ(lunar.GetMonthName(12), QString::fromUtf8("十二月"));
    EXPECT_EQ(lunar.GetMonthName(4 + Leap), QString::fromUtf8("闰四月"));
    // The samples sit where the wording changes: 初 up to 10, 十 from 11 to 19, 廿 from 21 to 29,
    // with 20 and 30 written in their own way.
    const char *days[] = {"初一", "初十", "十一", "十九", "二十", "廿一", "廿九", "三十"};
    const int numbers[] = {1, 10, 11, 19, 20, 21, 29, 30};
    // The bound must match the length of both arrays, which are read in parallel.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(lunar.GetDayName(numbers[i]), QString::fromUtf8(days[i]));
    EXPECT_THROW(lunar.GetDayName(31), EAssertionFailed);
    EXPECT_THROW(lunar.GetMonthName(13), EAssertionFailed);
    EXPECT_EQ(lunar.GetCyclicYearName(1984), QString::fromUtf8("甲子年(鼠)"));
}

TEST(LunarCalendar, DayCellTexts)
{
    TLunarCalendar lunar;
    using A = TCalendarArithmetic;
    // Without options a cell shows just the day name. The options put the month name in place of
    // the first day, put the month before the day, or show a festival instead of the day.
    EXPECT_EQ(lunar.GetDayCellText(2020, 4 + Leap, 1, A::DayCellMonthOnFirstDay), QString::fromUtf8("闰四月"));
    EXPECT_EQ(lunar.GetDayCellText(2020, 4 + Leap, 1, 0), QString::fromUtf8("初一"));
    EXPECT_EQ(lunar.GetDayCellText(2008, 8, 15, A::DayCellMonthBeforeDay), QString::fromUtf8("八月十五"));
    // 2008-12-21 (冬至) is lunar 2008-11-24.
    EXPECT_EQ(lunar.GetDayCellText(2008, 11, 24, A::DayCellFestivals), QString::fromUtf8("冬至"));
    EXPECT_EQ(lunar.GetDateCellText(G(2008, 12, 21), 0), QString::fromUtf8("廿四"));
    EXPECT_TRUE(lunar.HasOwnDayTexts());
}

TEST(LunarCalendar, IncMonthWalksLeapMonthsAndYears)
{
    TLunarCalendar lunar;
    const TDateTime leapFifth29 = lunar.EncodeDate(2009, 5 + Leap, 29);
    EXPECT_EQ(lunar.IncMonth(lunar.EncodeDate(2009, 5, 10), 1), lunar.EncodeDate(2009, 5 + Leap, 10));
    // Four steps from month 2 pass 3, 4 and 5 and end in the leap fifth month. That month has 29
    // days, so day 30 becomes 29.
    EXPECT_EQ(lunar.IncMonth(lunar.EncodeDate(2009, 2, 30), 4), leapFifth29);
    EXPECT_EQ(lunar.IncMonth(lunar.EncodeDate(2008, 11, 3), 3), lunar.EncodeDate(2009, 2, 3));
    // 2008 has 12 months and 2009 has 13, so 25 steps are exactly two years.
    EXPECT_EQ(lunar.IncMonth(lunar.EncodeDate(2008, 1, 1), 13 + 12), lunar.EncodeDate(2010, 1, 1));
    EXPECT_EQ(lunar.IncMonth(leapFifth29, -1), lunar.EncodeDate(2009, 5, 29));
    EXPECT_EQ(lunar.IncMonth(lunar.EncodeDate(2050, 12, 1), 1), NullDate);
    EXPECT_EQ(lunar.IncMonth(lunar.EncodeDate(1901, 1, 1), -1), NullDate);
    EXPECT_EQ(lunar.IncMonth(NullDate, 1), NullDate);
    EXPECT_EQ(lunar.IncMonth(G(1900, 1, 1), 1), NullDate);
    // The largest int gives the last supported date, whereas one step past the last month gives
    // NullDate.
    EXPECT_EQ(lunar.IncMonth(lunar.EncodeDate(2009, 1, 1), std::numeric_limits<int>::max()), lunar.GetMaxDate());
}

TEST(LunarCalendar, IncYearKeepsTheMonthWhereItExists)
{
    TLunarCalendar lunar;
    const TDateTime leapFifth29 = lunar.EncodeDate(2009, 5 + Leap, 29);
    // 2010 has no leap fifth month, so the date moves to the plain fifth month and keeps its day.
    // In the next check both years have a leap fourth month, and the flag stays.
    EXPECT_EQ(lunar.IncYear(leapFifth29, 1), lunar.EncodeDate(2010, 5, 29));
    EXPECT_EQ(lunar.IncYear(lunar.EncodeDate(2001, 4 + Leap, 5), 19), lunar.EncodeDate(2020, 4 + Leap, 5));
    // A 30th day in a year whose month has 29 days becomes the 29th.
    ASSERT_EQ(lunar.GetDaysInMonth(2027, 3), 29);
    EXPECT_EQ(lunar.IncYear(lunar.EncodeDate(2025, 3, 30), 2), lunar.EncodeDate(2027, 3, 29));
    EXPECT_EQ(lunar.IncYear(lunar.EncodeDate(2050, 1, 1), 1), NullDate);
    EXPECT_EQ(lunar.IncYear(NullDate, 1), NullDate);
    EXPECT_EQ(lunar.IncYear(lunar.EncodeDate(2009, 1, 1), std::numeric_limits<int>::max()), lunar.GetMaxDate());
}

TEST(LunarCalendar, MonthsBetweenCountsLeapMonths)
{
    TLunarCalendar lunar;
    EXPECT_EQ(lunar.MonthsBetween(lunar.EncodeDate(2009, 3, 1), lunar.EncodeDate(2009, 5, 1)), 2);
    // From month 3 to month 6 the steps are 4, 5, 5 + Leap and 6, which makes four. The later date
    // comes first here, yet the count is positive.
    EXPECT_EQ(lunar.MonthsBetween(lunar.EncodeDate(2009, 6, 1), lunar.EncodeDate(2009, 3, 1)), 4);
    EXPECT_EQ(lunar.MonthsBetween(lunar.EncodeDate(2008, 11, 1), lunar.EncodeDate(2009, 2, 1)), 3);
    // Days of the month play no part: from the 29th to the 1st still counts as three months, not
    // two full ones.
    EXPECT_EQ(lunar.MonthsBetween(lunar.EncodeDate(2009, 2, 1), lunar.EncodeDate(2008, 11, 29)), 3);
    EXPECT_EQ(lunar.YearsBetween(lunar.EncodeDate(2009, 12, 1), lunar.EncodeDate(2008, 1, 1)), 1);
}

TEST(LunarCalendar, IncDaysClampsToTheLunarYear)
{
    TLunarCalendar lunar;
    const TDateTime lastDay = lunar.EncodeDate(2011, 12, 29);
    EXPECT_EQ(lastDay, G(2012, 1, 22));
    // The year meant is the lunar one, so a date in June 2011 leads to a day in January 2012.
    EXPECT_EQ(lunar.GetLastDayOfYear(G(2011, 6, 1)), lastDay);
    // With true as the last argument the result stays within the lunar year of the start date, at
    // both ends; with false it crosses into the next year.
    EXPECT_EQ(lunar.IncDays(lastDay, 1, true), lastDay);
    EXPECT_EQ(lunar.IncDays(lastDay, 1, false), lunar.EncodeDate(2012, 1, 1));
    EXPECT_EQ(lunar.IncDays(lunar.EncodeDate(2009, 1, 1), -1, true), lunar.EncodeDate(2009, 1, 1));
    EXPECT_EQ(lunar.IncDays(lunar.GetMaxDate(), 1, true), lunar.GetMaxDate());
    EXPECT_EQ(lunar.IncDays(lunar.EncodeDate(2009, 1, 1), 10, true), lunar.EncodeDate(2009, 1, 11));
}

TEST(LunarCalendar, SameMonthAndYear)
{
    TLunarCalendar lunar;
    EXPECT_TRUE(lunar.IsSameMonth(lunar.EncodeDate(2009, 5, 1), lunar.EncodeDate(2009, 5, 29)));
    EXPECT_FALSE(lunar.IsSameMonth(lunar.EncodeDate(2009, 5, 1), lunar.EncodeDate(2009, 5 + Leap, 1)));
    // Dates before the calendar begins belong to no lunar month, so even two neighbouring days are
    // not in the same one.
    EXPECT_FALSE(lunar.IsSameMonth(G(1900, 1, 1), G(1900, 1, 2)));
    // Lunar 2009 runs from 2009-01-26 to 2010-02-13. Two dates in different Gregorian years can
    // share it, while 2009-01-25 still belongs to lunar 2008.
    EXPECT_TRUE(lunar.IsSameYear(G(2009, 1, 26), G(2010, 2, 13)));
    EXPECT_FALSE(lunar.IsSameYear(G(2009, 1, 25), G(2009, 1, 26)));
}

} // namespace
