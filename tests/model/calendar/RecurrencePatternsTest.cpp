/*
 * Checks the dates that the recurrence patterns produce from a description. Each test builds a
 * description, gets its pattern from TRecurrencePatternFactory and asks for occurrences by number,
 * by date or by moment. Several tests get the same dates in two ways, by stepping from one
 * occurrence to the next and by computing the n-th directly, and expect both to agree. The rest
 * cover counting, range ends, the limits of the calendars and descriptions that have no
 * occurrence.
 */
#include "RecurrenceTestSupport.h"

#include "DateHelper.h"

namespace {

// Writes a date in lunar terms, such as "2009 leap 5/29", so that expected values can be read
// without converting them. The decoded month value carries the leap mark together with the number,
// so the two are taken apart before printing.
QString LunarText(TDateTime date)
{
    int year = 0, monthValue = 0, day = 0;
    TCalendarMgr::Instance()->FindByID(LunarID)->GetCalendarArithmetic()->DecodeDate(date, year, monthValue, day);
    const QString leap = TCalendarArithmetic::IsLeapMonth(monthValue) ? QStringLiteral("leap ") : QString();
    return QStringLiteral("%1 %2%3/%4").arg(year).arg(leap).arg(TCalendarArithmetic::GetMonthNumber(monthValue)).arg(day);
}

// Asks for each occurrence by its number, counted from 1, and measures from the range start as it
// stands. Expand in the fixture steps from date to date instead, which makes the two lists
// independent checks of each other.
QStringList NthOccurrences(const IRecurrenceInfo &info, int count)
{
    const auto pattern = TRecurrencePatternFactory::CreatePattern(info);
    QStringList dates;
    for (int n = 1; n <= count; ++n)
        dates << Iso(pattern->GetNthOccurrence(n, info.GetRangeStartDate()));
    return dates;
}

} // namespace

using PatternsTest = RecurrenceTest;

// The day is cut for each month on its own: January 31 gives February 29 but returns to the 31st
// in March. Stepping from the shortened date would stay on the 29th.
TEST_F(PatternsTest, MonthlyAndYearlyDaysAreCutToShortMonths)
{
    const TRecurrenceInfo monthly = Series(TRecurrencePatternType::Monthly, D(2008, 1, 31));
    const QStringList expected{"2008-01-31", "2008-02-29", "2008-03-31", "2008-04-30", "2008-05-31"};
    EXPECT_EQ(Expand(monthly, 5), expected);
    EXPECT_EQ(NthOccurrences(monthly, 5), expected);
    EXPECT_EQ(Expand(Series(TRecurrencePatternType::Monthly, D(2009, 1, 31)), 3),
              QStringList({"2009-01-31", "2009-02-28", "2009-03-31"}));

    const TRecurrenceInfo yearly = Series(TRecurrencePatternType::Yearly, D(2008, 2, 29));
    // The 29th comes back in 2012, the next leap year, after three years on the 28th.
    const QStringList leapDays{"2008-02-29", "2009-02-28", "2010-02-28", "2011-02-28", "2012-02-29"};
    EXPECT_EQ(Expand(yearly, 5), leapDays);
    EXPECT_EQ(NthOccurrences(yearly, 5), leapDays);
}

// March and April 2008 have only four Fridays, so their fourth ones, the 28th and the 25th, stand
// in for the missing fifth.
TEST_F(PatternsTest, FifthWeekdayFallsBackToTheFourth)
{
    TRecurrenceInfo info = Series(TRecurrencePatternType::Monthly, D(2008, 2, 29)); // the 5th Friday
    info.SetMonthlySubPattern(TMonthlyAnnuallySubPattern::NthDayOfWeek);
    EXPECT_EQ(Expand(info, 3), QStringList({"2008-02-29", "2008-03-28", "2008-04-25"}));
}

// Lunar 2009 has a leap month after month 5, which counts as a step of its own. Months without a
// 30th day give the 29th, and month 5 shows that the 30th returns.
TEST_F(PatternsTest, LunarMonthsCountLeapMonths)
{
    const TDateTime start = Lunar().EncodeDate(2009, 2, 30);
    const TRecurrenceInfo info = Series(TRecurrencePatternType::Monthly, start, 1, LunarID);
    const auto pattern = TRecurrencePatternFactory::CreatePattern(info);
    const QStringList expected{"2009 2/30", "2009 3/29", "2009 4/29", "2009 5/30", "2009 leap 5/29", "2009 6/29"};
    QStringList stepped, nth;
    TDateTime day = start;
    // Searching from day + 1 keeps the current occurrence from being found again. The start is
    // passed unchanged each time, because the wanted day of the month comes from it and not from
    // the shortened date.
    for (int n = 1; n <= expected.size(); ++n, day = pattern->GetOccurrenceOnOrAfter(day + 1, start)) {
        stepped << LunarText(day);
        nth << LunarText(pattern->GetNthOccurrence(n, start));
    }
    EXPECT_EQ(stepped, expected);
    EXPECT_EQ(nth, expected);
    // The end day counts too: months 2, 3, 4, 5 and leap 5 make five.
    EXPECT_EQ(pattern->CountOccurrencesUpTo(start, Lunar().EncodeDate(2009, TCalendarArithmetic::MakeLeapMonth(5), 29)), 5);

    // Occurrence 1 is the start itself, so the second one lies a single step of two months on,
    // from month 3 to month 5.
    const TDateTime third = Lunar().EncodeDate(2009, 3, 10);
    const auto everyTwo = Series(TRecurrencePatternType::Monthly, third, 2, LunarID);
    EXPECT_EQ(LunarText(TRecurrencePatternFactory::CreatePattern(everyTwo)->GetNthOccurrence(2, third)), "2009 5/10");
}

// Lunar 2010 has no leap month 5, so the yearly series goes on in the ordinary month 5. Computing
// the second occurrence and searching from the day after the start must agree on this.
TEST_F(PatternsTest, LunarYearlyFromALeapMonthFallsToThePlainMonth)
{
    const TDateTime start = Lunar().EncodeDate(2009, TCalendarArithmetic::MakeLeapMonth(5), 29);
    const TRecurrenceInfo info = Series(TRecurrencePatternType::Yearly, start, 1, LunarID);
    const auto pattern = TRecurrencePatternFactory::CreatePattern(info);
    EXPECT_EQ(LunarText(pattern->GetNthOccurrence(2, start)), "2010 5/29");
    EXPECT_EQ(LunarText(pattern->GetOccurrenceOnOrAfter(start + 1, start)), "2010 5/29");
}

// The offset of 3 days is kept while Easter moves: it falls on March 23 in 2008 and April 12 in
// 2009, which gives April 15.
TEST_F(PatternsTest, FestivalOffsetFollowsEaster)
{
    TRecurrenceInfo info = Series(TRecurrencePatternType::Regular, D(2008, 3, 26)); // Easter 2008 + 3
    info.SetFestivalID(TGregorianCalendar::EasterFestivalID);
    const auto pattern = TRecurrencePatternFactory::CreatePattern(info);
    // The search begins one day after the 2008 occurrence, so the answer has to come from the next
    // year.
    EXPECT_EQ(Iso(pattern->GetOccurrenceOnOrAfter(D(2008, 3, 27), D(2008, 3, 26))), "2009-04-15");
    EXPECT_EQ(Iso(pattern->GetNthOccurrence(2, D(2008, 3, 26))), "2009-04-15");
    // The festival's dates end with 2099; a step beyond gives the last date.
    EXPECT_EQ(Iso(pattern->GetNthOccurrence(200, D(2008, 3, 26))), "2099-12-31");
}

TEST_F(PatternsTest, CountUpToCountsRealOccurrences)
{
    const TRecurrenceInfo everyTwoDays = Series(TRecurrencePatternType::Daily, D(2008, 1, 1), 2);
    const auto daily = TRecurrencePatternFactory::CreatePattern(everyTwoDays);
    // The occurrences are January 1, 3 and 5. A limit of the 6th falls between two of them and the
    // 5th falls on one, and both give 3, since the limit day is included. A limit before the start
    // gives 0.
    EXPECT_EQ(daily->CountOccurrencesUpTo(D(2008, 1, 1), D(2008, 1, 6)), 3);
    EXPECT_EQ(daily->CountOccurrencesUpTo(D(2008, 1, 1), D(2008, 1, 5)), 3);
    EXPECT_EQ(daily->CountOccurrencesUpTo(D(2008, 1, 1), D(2007, 12, 31)), 0);

    // From January 31 the March occurrence is the 31st, so March 15 has seen two.
    const TRecurrenceInfo fromJanuary31 = Series(TRecurrencePatternType::Monthly, D(2008, 1, 31));
    const auto monthly = TRecurrencePatternFactory::CreatePattern(fromJanuary31);
    EXPECT_EQ(monthly->CountOccurrencesUpTo(D(2008, 1, 31), D(2008, 3, 15)), 2);
    EXPECT_EQ(monthly->CountOccurrencesUpTo(D(2008, 1, 31), D(2008, 3, 31)), 3);

    // Only January 10 and April 10 lie before May 1. The months in between belong to no step and
    // must not be counted.
    const TRecurrenceInfo quarterly = Series(TRecurrencePatternType::Monthly, D(2008, 1, 10), 3);
    const auto everyThreeMonths = TRecurrencePatternFactory::CreatePattern(quarterly);
    EXPECT_EQ(everyThreeMonths->CountOccurrencesUpTo(D(2008, 1, 10), D(2008, 5, 1)), 2);
}

// January 4, 2008 is a Friday in the week from Monday, December 31. That Monday is before the
// start, so the first week gives one date. The week of January 7 is skipped, and the 14th and 18th
// follow.
TEST_F(PatternsTest, WeeklyStepsSkipInactiveWeeks)
{
    TRecurrenceInfo info = Series(TRecurrencePatternType::Weekly, D(2008, 1, 4), 2);
    info.SetWeeklySubPattern(TWeekdaySet(1 << 1 | 1 << 5)); // Monday, Friday
    const QStringList expected{"2008-01-04", "2008-01-14", "2008-01-18", "2008-01-28", "2008-02-01"};
    EXPECT_EQ(NthOccurrences(info, 5), expected);
    EXPECT_EQ(Expand(info, 5), expected);
    const auto pattern = TRecurrencePatternFactory::CreatePattern(info);
    // January 7 is a Monday, but in a skipped week, so the search moves on to the Monday of the
    // next active week.
    EXPECT_EQ(Iso(pattern->GetOccurrenceOnOrAfter(D(2008, 1, 7), D(2008, 1, 4))), "2008-01-14");
    // Up to January 28 there are the 4th, 14th, 18th and 28th. A limit one day earlier loses the
    // last of them.
    EXPECT_EQ(pattern->CountOccurrencesUpTo(D(2008, 1, 4), D(2008, 1, 28)), 4);
    EXPECT_EQ(pattern->CountOccurrencesUpTo(D(2008, 1, 4), D(2008, 1, 27)), 3);
}

TEST_F(PatternsTest, InProgressAndNextOccurrence)
{
    const TRecurrenceInfo info = Series(TRecurrencePatternType::Daily, D(2008, 1, 1)); // 09:00-10:00
    const auto pattern = TRecurrencePatternFactory::CreatePattern(info);
    const TDateTime halfPastNine = EncodeDateTime(2008, 1, 5, 9, 30, 0, 0);
    // At 09:30 the occurrence of January 5 is still running, so it is the current one, while the
    // next one has to start later, on the 6th. At 08:59 the same day's occurrence is still ahead.
    EXPECT_EQ(Iso(pattern->GetOccurrenceAt(halfPastNine)), "2008-01-05");
    EXPECT_EQ(Iso(pattern->GetNextOccurrenceAfter(halfPastNine)), "2008-01-06");
    EXPECT_EQ(Iso(pattern->GetNextOccurrenceAfter(EncodeDateTime(2008, 1, 5, 8, 59, 0, 0))), "2008-01-05");
    // A moment before the series begins gives the first occurrence, not NullDate.
    EXPECT_EQ(Iso(pattern->GetOccurrenceAt(EncodeDateTime(2007, 6, 1, 12, 0, 0, 0))), "2008-01-01");
}

// The end date itself still belongs to the series. At 07:00 on January 10 the 08:00 occurrence is
// ahead, at 08:30 it is running, and at 09:00 nothing follows.
TEST_F(PatternsTest, RangeEndStopsTheSeries)
{
    TRecurrenceInfo info = Series(TRecurrencePatternType::Daily, D(2008, 1, 1));
    info.SetStartTimeOfDay(EncodeTime(8, 0, 0, 0));
    info.SetRangeType(TRecurrenceRangeType::EndByDate);
    info.SetRangeEndDate(D(2008, 1, 10));
    const auto pattern = TRecurrencePatternFactory::CreatePattern(info);
    EXPECT_EQ(pattern->GetNextOccurrenceAfter(EncodeDateTime(2008, 1, 10, 9, 0, 0, 0)), NullDate);
    EXPECT_EQ(Iso(pattern->GetNextOccurrenceAfter(EncodeDateTime(2008, 1, 10, 7, 0, 0, 0))), "2008-01-10");
    EXPECT_EQ(Iso(pattern->GetOccurrenceAt(EncodeDateTime(2008, 1, 10, 8, 30, 0, 0))), "2008-01-10");
}

// n-th occurrences beyond the calendar give its last day, whatever the pattern.
TEST_F(PatternsTest, NthOccurrenceBeyondTheCalendarIsClamped)
{
    // Two weekdays per active week put the 32767th occurrence about 16383 x 32767 weeks ahead.
    // That is over 3.7 billion days, more than a 32-bit integer can hold, so the limit has to
    // apply before the result is used as a day number.
    TRecurrenceInfo weekly = Series(TRecurrencePatternType::Weekly, D(9990, 1, 1), 32767);
    weekly.SetWeeklySubPattern(TWeekdaySet(1 << 1 | 1 << 3));
    // Fewer than 32 days are left in the calendar here, so a search from workday to workday runs
    // into its end long before it has counted to 32767.
    TRecurrenceInfo workdays = Series(TRecurrencePatternType::Daily, D(9999, 12, 1));
    workdays.SetDailySubPattern(TDailySubPattern::EveryWorkday);
    const TRecurrenceInfo cases[] = {
        Series(TRecurrencePatternType::Daily, D(9999, 1, 1), 32767), weekly, workdays,
        Series(TRecurrencePatternType::Monthly, D(9999, 1, 1), 32767),
        Series(TRecurrencePatternType::Yearly, D(9990, 1, 1), 32767),
    };
    for (const TRecurrenceInfo &info : cases) {
        const auto pattern = TRecurrencePatternFactory::CreatePattern(info);
        EXPECT_EQ(Iso(pattern->GetNthOccurrence(32767, info.GetRangeStartDate())), "9999-12-31")
            << int(info.GetPattern());
    }
}

// Descriptions that cannot produce occurrences answer at once, never hang.
TEST_F(PatternsTest, ImpossibleDescriptionsGiveNoOccurrence)
{
    // Each description lacks the days it asks for: a weekly series without weekdays, workdays
    // where no day is one, and weekend days where all seven days are workdays.
    TRecurrenceInfo noDays = Series(TRecurrencePatternType::Weekly, D(2008, 1, 1));
    noDays.SetWeeklySubPattern(0);
    TRecurrenceInfo noWorkdays = Series(TRecurrencePatternType::Daily, D(2008, 1, 1));
    noWorkdays.SetDailySubPattern(TDailySubPattern::EveryWorkday);
    noWorkdays.SetWorkdays(0);
    TRecurrenceInfo noWeekend = Series(TRecurrencePatternType::Monthly, D(2008, 1, 1));
    noWeekend.SetMonthlySubPattern(TMonthlyAnnuallySubPattern::NthWeekendDay);
    noWeekend.SetWorkdays(AllWeekdays);
    for (const TRecurrenceInfo &info : {noDays, noWorkdays, noWeekend}) {
        const auto pattern = TRecurrencePatternFactory::CreatePattern(info);
        // The pattern can still be created and questioned. It reports itself as invalid, and the
        // searches return NullDate or 0 without throwing.
        EXPECT_FALSE(pattern->IsValidPattern());
        EXPECT_EQ(pattern->FirstOccurrenceFrom(D(2008, 1, 1)), NullDate);
        EXPECT_EQ(pattern->GetNextOccurrenceAfter(D(2008, 5, 1)), NullDate);
        EXPECT_EQ(pattern->CountOccurrencesUpTo(D(2008, 1, 1), D(2009, 1, 1)), 0);
    }
}

// A frequency of 0 steps like 1, so the series moves on and does not stay on one date. Calendar ID
// 77 was not loaded, and the dates come out as in the default Gregorian calendar.
TEST_F(PatternsTest, DamagedFrequencyAndCalendarStillAnswer)
{
    TRecurrenceInfo zero = Series(TRecurrencePatternType::Monthly, D(2008, 1, 15), 0);
    EXPECT_EQ(Expand(zero, 2), QStringList({"2008-01-15", "2008-02-15"}));
    const TRecurrenceInfo unknownCalendar = Series(TRecurrencePatternType::Monthly, D(2008, 1, 15), 1, 77);
    EXPECT_EQ(Expand(unknownCalendar, 2), QStringList({"2008-01-15", "2008-02-15"}));
}

// The range start, January 3, is a Thursday but not the last of its month. The first occurrence is
// therefore January 31, and the start itself is not listed.
TEST_F(PatternsTest, LastWeekdayOfMonthStartsOnItsFirstMatch)
{
    TRecurrenceInfo info = Series(TRecurrencePatternType::Monthly, D(2008, 1, 3)); // a Thursday
    info.SetMonthlySubPattern(TMonthlyAnnuallySubPattern::LastDayOfWeek);
    EXPECT_EQ(Expand(info, 3), QStringList({"2008-01-31", "2008-02-28", "2008-03-27"}));
    // The calendar ends on Friday 9999-12-31, after its last Thursday.
    const auto pattern = TRecurrencePatternFactory::CreatePattern(info);
    // The last Thursday of December 9999 is the 30th, already past on the 31st, and there is no
    // later month to try. The answer is NullDate, not a date outside the calendar.
    EXPECT_EQ(pattern->FirstOccurrenceFrom(D(9999, 12, 31)), NullDate);
}

// A description without a pattern is refused with an assertion, so callers have to check for None
// before they ask the factory for a pattern.
TEST_F(PatternsTest, FactoryRefusesAPatternlessDescription)
{
    const TRecurrenceInfo none = Series(TRecurrencePatternType::None, D(2008, 1, 1));
    EXPECT_THROW(TRecurrencePatternFactory::CreatePattern(none), EAssertionFailed);
}
