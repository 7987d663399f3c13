/*
 * Checks the Gregorian calendar's date arithmetic, its texts and its one festival, Easter, which
 * has ID 1. Two ways of refusing input run through the cases: lookups given an impossible month,
 * day or festival ID throw, while stepping past the supported range gives NullDate or the last
 * date. Years without a computed Easter are a third case, answered with false or NullDate by the
 * calendar but with an exception by TEasterCalc itself.
 */
#include "GregorianCalendar.h"
#include "util/ycException.h"

#include <QLocale>
#include <gtest/gtest.h>
#include <limits>

namespace {

TDateTime G(int year, int month, int day)
{
    return EncodeDate(year, month, day);
}

struct EasterCase
{
    int year, month, day;
};

class Easter : public ::testing::TestWithParam<EasterCase>
{
};

// The calculation and the calendar's festival lookup must agree on the date, and the lookup from
// date to festivals must lead back to ID 1.
TEST_P(Easter, FallsOnItsSunday)
{
    const EasterCase c = GetParam();
    TGregorianCalendar gregorian;
    EXPECT_EQ(TEasterCalc::GetEasterDate(c.year), G(c.year, c.month, c.day));
    EXPECT_EQ(gregorian.GetFestivalDateInYear(c.year, TGregorianCalendar::EasterFestivalID), G(c.year, c.month, c.day));
    EXPECT_EQ(DayOfWeekISO(G(c.year, c.month, c.day)), 7);
    EXPECT_EQ(gregorian.GetFestivalsOnDate(G(c.year, c.month, c.day)), QList<int>{1});
}

// 1900 and 2099 are the first and last years covered; 25 April, reached in 2038, is the latest
// date Easter can have.
INSTANTIATE_TEST_SUITE_P(Years, Easter,
                         ::testing::Values(EasterCase{1900, 4, 15}, EasterCase{2008, 3, 23},
                                           EasterCase{2011, 4, 24}, EasterCase{2038, 4, 25},
                                           EasterCase{2099, 4, 12}));

TEST(GregorianCalendar, EasterOnlyFor1900To2099)
{
    TGregorianCalendar gregorian;
    int month = 0, day = 0;
    EXPECT_FALSE(gregorian.GetFestivalYMD(1899, 1, month, day));
    EXPECT_FALSE(gregorian.GetFestivalYMD(2100, 1, month, day));
    EXPECT_EQ(gregorian.GetFestivalDateInYear(2100, 1), NullDate);
    // Only the year of the given date counts, so the last day of 2011 gives the Easter already
    // past in that year.
    EXPECT_EQ(gregorian.GetFestivalDateInYearOf(1, G(2011, 12, 31)), G(2011, 4, 24));
    // These are the bounds of the covered years, not dates of Easter.
    EXPECT_EQ(gregorian.GetFestivalFirstDate(1), G(1900, 1, 1));
    EXPECT_EQ(gregorian.GetFestivalLastDate(1), G(2099, 12, 31));
    EXPECT_THROW(TEasterCalc::GetEasterMonthDay(1899), EAssertionFailed);
    // 2008 is a covered year, so it is the unknown ID 2 that throws here.
    EXPECT_THROW(gregorian.GetFestivalYMD(2008, 2, month, day), EAssertionFailed);
    EXPECT_THROW(gregorian.GetFestivalName(0), EAssertionFailed);
    EXPECT_EQ(gregorian.GetFestivalName(1), QStringLiteral("Easter"));
}

TEST(GregorianCalendar, MonthsAndRange)
{
    TGregorianCalendar gregorian;
    EXPECT_EQ(gregorian.GetMinDate(), G(100, 1, 1));
    EXPECT_EQ(gregorian.GetMaxDate(), G(9999, 12, 31));
    EXPECT_EQ(gregorian.GetDaysInMonth(2008, 2), 29);
    // 1900 is divisible by 100 but not by 400, so it is no leap year. The maximum below is asked
    // without a year and therefore allows 29.
    EXPECT_EQ(gregorian.GetDaysInMonth(1900, 2), 28);
    EXPECT_EQ(gregorian.GetMaxDaysInMonthOf(2), 29);
    EXPECT_THROW(gregorian.GetMaxDaysInMonthOf(13), EAssertionFailed);
    EXPECT_THROW(gregorian.MonthIndexToValue(2008, 0), EAssertionFailed);
    EXPECT_THROW(gregorian.GetMonthName(13), EAssertionFailed);
    // The Gregorian calendar has no leap months, so May with the leap flag is refused although
    // plain 5 is a month.
    EXPECT_FALSE(gregorian.IsValidMonth(2008, 5 + TCalendarArithmetic::LeapMonthFlag));
    EXPECT_EQ(gregorian.GetDayCellText(2008, 3, 23, 0xFF), QStringLiteral("23"));
    // An impossible day raises a conversion error, not the assertion that a bad month number
    // raises above.
    EXPECT_THROW(gregorian.EncodeDate(2007, 2, 29), EConvertError);
}

TEST(GregorianCalendar, Texts)
{
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    TGregorianCalendar gregorian;
    EXPECT_EQ(gregorian.GetMonthName(3), QStringLiteral("March"));
    EXPECT_EQ(gregorian.DecorateWithName(QStringLiteral("x")), QStringLiteral("Gregorian x"));
    EXPECT_EQ(gregorian.FormatLongDate(2008, 3, 23, true), gregorian.DateToLongText(G(2008, 3, 23), false));
    EXPECT_TRUE(gregorian.DateToLongText(G(2008, 3, 23), false).contains(QStringLiteral("March")));
    QLocale::setDefault(saved);
}

TEST(GregorianCalendar, MonthsBetweenIgnoresArgumentOrder)
{
    TGregorianCalendar gregorian;
    // Month numbers are compared and days ignored: November 2007 to February 2008 is 12 + 2 - 11 =
    // 3, though just 63 days lie between. Years work the same way, so these dates are 1 year
    // apart.
    EXPECT_EQ(gregorian.MonthsBetween(G(2007, 11, 30), G(2008, 2, 1)), 3);
    EXPECT_EQ(gregorian.MonthsBetween(G(2008, 2, 1), G(2007, 11, 30)), 3);
    EXPECT_EQ(gregorian.YearsBetween(G(2008, 2, 1), G(2007, 11, 30)), 1);
}

TEST(GregorianCalendar, IncMonthCutsTheDayAndKeepsTheTime)
{
    TGregorianCalendar gregorian;
    EXPECT_EQ(gregorian.IncMonth(G(2008, 1, 31), 1), G(2008, 2, 29));
    EXPECT_EQ(gregorian.IncMonth(G(2007, 1, 31), 1), G(2007, 2, 28));
    // Thirteen months back from January 2008 crosses two year ends and lands in December 2006.
    EXPECT_EQ(gregorian.IncMonth(G(2008, 1, 15), -13), G(2006, 12, 15));
    EXPECT_EQ(gregorian.IncMonth(EncodeDateTime(2008, 1, 15, 9, 30, 0, 0), 2),
              EncodeDateTime(2008, 3, 15, 9, 30, 0, 0));
    EXPECT_EQ(gregorian.IncYear(G(2008, 2, 29), 1), G(2009, 2, 28));
}

TEST(GregorianCalendar, SteppingNeverThrows)
{
    TGregorianCalendar gregorian;
    constexpr int Max = std::numeric_limits<int>::max();
    // One step beyond either end of the range gives NullDate, and so does a step from NullDate.
    EXPECT_EQ(gregorian.IncMonth(G(9999, 12, 1), 1), NullDate);
    EXPECT_EQ(gregorian.IncMonth(G(100, 1, 1), -1), NullDate);
    EXPECT_EQ(gregorian.IncMonth(NullDate, 1), NullDate);
    EXPECT_EQ(gregorian.IncYear(G(9999, 1, 1), 1), NullDate);
    // Huge steps must not overflow the int arithmetic. Forward they end at the last supported
    // date, unlike the single step above; backward they give NullDate.
    EXPECT_EQ(gregorian.IncMonth(G(2008, 1, 1), Max), gregorian.GetMaxDate());
    EXPECT_EQ(gregorian.IncYear(G(2008, 1, 1), Max / 2), gregorian.GetMaxDate());
    EXPECT_EQ(gregorian.IncYear(G(2008, 1, 1), -Max / 2), NullDate);
}

TEST(GregorianCalendar, IncDaysClampsToTheYear)
{
    TGregorianCalendar gregorian;
    // The last argument keeps the result inside the year of the start date: 31 December stays put
    // and 5 January less 10 days stops at 1 January. Steps within the year are not changed.
    EXPECT_EQ(gregorian.IncDays(G(2008, 12, 31), 1, true), G(2008, 12, 31));
    EXPECT_EQ(gregorian.IncDays(G(2008, 12, 31), 1, false), G(2009, 1, 1));
    EXPECT_EQ(gregorian.IncDays(G(2008, 1, 5), -10, true), G(2008, 1, 1));
    EXPECT_EQ(gregorian.IncDays(G(2008, 1, 5), 10, true), G(2008, 1, 15));
}

} // namespace
