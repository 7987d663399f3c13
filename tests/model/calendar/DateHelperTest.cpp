/*
 * Checks the date helper, which answers questions about the month around one date: its nth day,
 * nth weekday or nth day out of a set of weekdays, counted from either end. A helper is built from
 * a calendar and a date, and the same questions are put to the Gregorian and the lunar calendar.
 * The cases settle what happens at the limits: a count that is too large stops at the last match,
 * while a count below one or an empty set gives no date.
 */
#include "DateHelper.h"
#include "GregorianCalendar.h"
#include "LunarCalendar.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

// Day n of the week is bit n of the mask, with Monday as 1: 2+4+8+16+32 = 62 for days 1 to 5, and
// 64 and 128 for days 6 and 7.
constexpr quint8 MondayToFriday = 62;
constexpr quint8 Weekend = 64 | 128;
constexpr int Tuesday = 2;
constexpr int Friday = 5;

TDateTime G(int year, int month, int day)
{
    return EncodeDate(year, month, day);
}

class DateHelperTest : public ::testing::Test
{
protected:
    TGregorianCalendar gregorian;
    TLunarCalendar lunar;
};

TEST_F(DateHelperTest, NthDayIsCutToTheLunarMonth)
{
    ASSERT_EQ(lunar.GetDaysInMonth(2011, 12), 29);
    const TDateHelper helper(lunar, lunar.EncodeDate(2011, 12, 10));
    EXPECT_EQ(helper.GetDaysInMonth(), 29);
    EXPECT_EQ(helper.GetNthDay(30), lunar.EncodeDate(2011, 12, 29));
    // Counting 40 days back in a month of 29 stops at day 1, just as day 30 above stops at 29.
    EXPECT_EQ(helper.GetNthLastDay(40), lunar.EncodeDate(2011, 12, 1));
    EXPECT_EQ(helper.GetNthLastDay(1), lunar.EncodeDate(2011, 12, 29));
    // Both ends count from one, so day 10 of 29 is 29 - 10 + 1 = 20th from the end.
    EXPECT_EQ(helper.GetDayOrdinalFromEnd(), 20);
}

TEST_F(DateHelperTest, WalksTheLeapMonthAsAMonthOfItsOwn)
{
    const int leapFifth = TCalendarArithmetic::MakeLeapMonth(5);
    const TDateHelper helper(lunar, G(2009, 7, 1)); // lunar 2009 leap fifth month, day 9
    EXPECT_EQ(helper.GetMonth(), leapFifth);
    EXPECT_EQ(helper.GetDay(), 9);
    // The leap month begins on 23 June, so 30 June is its day 8 and 1 July its day 9. Day 9 is in
    // the second run of seven days, hence the ordinal 2 below.
    EXPECT_EQ(helper.GetNthDay(1), G(2009, 6, 23));
    EXPECT_EQ(helper.GetNthLastDay(1), lunar.EncodeDate(2009, leapFifth, helper.GetDaysInMonth()));
    EXPECT_EQ(helper.GetDayOfWeekOrdinal(), 2);
    EXPECT_EQ(helper.GetFirstDayOfWeek(Tuesday), G(2009, 6, 23));
}

TEST_F(DateHelperTest, WorkdaysAndWeekendDaysOfAMonth)
{
    // March 2008 starts on a Saturday and ends on a Monday.
    const TDateHelper helper(gregorian, G(2008, 3, 5));
    EXPECT_EQ(helper.GetNthDayInSet(MondayToFriday, 1), G(2008, 3, 3));
    // The month has 21 days from Monday to Friday, so asking for the 30th gives the last of them.
    EXPECT_EQ(helper.GetNthDayInSet(MondayToFriday, 30), G(2008, 3, 31));
    EXPECT_EQ(helper.GetNthLastDayInSet(MondayToFriday, 2), G(2008, 3, 28));
    EXPECT_EQ(helper.GetNthDayInSet(Weekend, 1), G(2008, 3, 1));
    EXPECT_EQ(helper.GetNthLastDayInSet(Weekend, 1), G(2008, 3, 30));
    EXPECT_EQ(helper.GetDayInSetOrdinal(MondayToFriday), 3);
    // The 5th is the third of 21 such days, so from the end it is 21 - 3 + 1 = 19.
    EXPECT_EQ(helper.GetDayInSetOrdinalFromEnd(MondayToFriday), 19);
    // The 5th is a Wednesday and not in the set; the result counts the set's days up to it, the
    // 1st and the 2nd.
    EXPECT_EQ(helper.GetDayInSetOrdinal(Weekend), 2);
}

TEST_F(DateHelperTest, EmptySetHasNoDays)
{
    const TDateHelper helper(gregorian, G(2008, 3, 5));
    EXPECT_EQ(helper.GetNthDayInSet(0, 1), NullDate);
    EXPECT_EQ(helper.GetNthLastDayInSet(0, 1), NullDate);
    EXPECT_EQ(helper.GetDayInSetOrdinal(0), 0);
    EXPECT_EQ(helper.GetDayInSetOrdinalFromEnd(0), 0);
}

TEST_F(DateHelperTest, NthWeekdayFallsBackToTheLastOne)
{
    // The Tuesdays of March 2008: 4, 11, 18, 25.
    const TDateHelper helper(gregorian, G(2008, 3, 5));
    EXPECT_EQ(helper.GetNthDayOfWeek(Tuesday, 3), G(2008, 3, 18));
    EXPECT_EQ(helper.GetNthDayOfWeek(Tuesday, 5), G(2008, 3, 25));
    // The largest int must be cut to the last Tuesday without overflowing on the way.
    EXPECT_EQ(helper.GetNthDayOfWeek(Tuesday, std::numeric_limits<int>::max()), G(2008, 3, 25));
    EXPECT_EQ(helper.GetNthLastDayOfWeek(Tuesday, 2), G(2008, 3, 18));
    EXPECT_EQ(helper.GetNthLastDayOfWeek(Tuesday, 9), G(2008, 3, 4));
    EXPECT_EQ(helper.GetLastDayOfWeek(Tuesday), G(2008, 3, 25));
    // Weekdays run from 1 to 7, so 8 matches no day.
    EXPECT_EQ(helper.GetFirstDayOfWeek(8), NullDate);
}

// n below 1 used to walk for ever; it has no answer.
TEST_F(DateHelperTest, NthBelowOneHasNoAnswer)
{
    const TDateHelper helper(gregorian, G(2008, 3, 5));
    // The smallest int is included because negating it or subtracting one from it would overflow.
    for (int n : {0, -1, std::numeric_limits<int>::min()}) {
        EXPECT_EQ(helper.GetNthDay(n), NullDate) << n;
        EXPECT_EQ(helper.GetNthLastDay(n), NullDate) << n;
        EXPECT_EQ(helper.GetNthDayInSet(MondayToFriday, n), NullDate) << n;
        EXPECT_EQ(helper.GetNthLastDayInSet(MondayToFriday, n), NullDate) << n;
        EXPECT_EQ(helper.GetNthDayOfWeek(Tuesday, n), NullDate) << n;
        EXPECT_EQ(helper.GetNthLastDayOfWeek(Tuesday, n), NullDate) << n;
    }
}

TEST_F(DateHelperTest, LastFridayOfTheMonth)
{
    // The Fridays of February 2008: 1, 8, 15, 22, 29.
    const TDateHelper lastFriday(gregorian, G(2008, 2, 29));
    EXPECT_TRUE(lastFriday.IsLastDayOfWeekInMonth(Friday));
    EXPECT_EQ(lastFriday.GetDayOfWeekOrdinal(), 5);
    // The 22nd is a Friday, but 22 + 7 = 29 is still in February. The 28th fails for another
    // reason: it is a Thursday.
    EXPECT_FALSE(TDateHelper(gregorian, G(2008, 2, 22)).IsLastDayOfWeekInMonth(Friday));
    EXPECT_FALSE(TDateHelper(gregorian, G(2008, 2, 28)).IsLastDayOfWeekInMonth(Friday));
    EXPECT_TRUE(TDateHelper::IsLastDayOfWeekOfMonth(gregorian, Friday, G(2008, 3, 28)));
    // March has 31 days and 28 + 7 = 35 is past its end, so here the fourth Friday is the last.
    EXPECT_EQ(TDateHelper(gregorian, G(2008, 3, 28)).GetDayOfWeekOrdinal(), 4);
}

} // namespace
