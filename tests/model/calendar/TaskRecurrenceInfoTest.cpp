/*
 * Checks recurrence descriptions for tasks, above all series whose next due date is counted from
 * the day the task was completed. The first tests cover defaults, wording, copying and comparison
 * of TTaskRecurrenceInfo. The later ones pass such descriptions to the static functions of
 * TRecurrenceOnCompletionTimePattern, which step by unit and frequency in the description's
 * calendar. Results are capped at 9999-12-31, the last supported date.
 */
#include "RecurrenceTestSupport.h"

#include "TaskRecurrenceInfo.h"

namespace {

// Builds a completion-based series. The range type is left at its default, so a test that wants an
// end must set it afterwards.
TTaskRecurrenceInfo CompletionSeries(TRecurrencePatternType unit, int frequency, TDateTime start,
                                     int calendarID = GregorianID)
{
    TTaskRecurrenceInfo info;
    info.SetRecurrenceOnCompletionTime(true);
    info.SetPattern(unit);
    info.SetFrequency(frequency);
    info.SetRangeStartDate(start);
    info.SetCalendarID(calendarID);
    return info;
}

} // namespace

using TaskRecurrenceTest = RecurrenceTest;

// A duration of -1 marks a new task as having none, as opposed to a length of zero. The range text
// is then just the start date, with no end part.
TEST_F(TaskRecurrenceTest, NewTaskDescriptionHasNoTimeOfDay)
{
    const TTaskRecurrenceInfo info;
    EXPECT_EQ(info.GetDuration(), -1);
    EXPECT_EQ(info.GetStartTimeOfDay(), 0);
    EXPECT_EQ(Iso(info.GetRangeStartDate()), "2008-03-01");
    EXPECT_FALSE(info.GetRecurrenceOnCompletionTime());
    EXPECT_EQ(info.GetRangeText(), Gregorian().DateToShortText(D(2008, 3, 1)));
}

// The completion wording switches between "1 week" and "3 days", while the fixed schedule always
// writes "day(s)" for the same frequency. Clearing the flag changes only the first part: start and
// end after 5 occurrences are kept.
TEST_F(TaskRecurrenceTest, OnCompletionDescription)
{
    const QString start = Gregorian().DateToShortText(D(2008, 3, 1));
    TTaskRecurrenceInfo info = CompletionSeries(TRecurrencePatternType::Weekly, 1, D(2008, 3, 1));
    EXPECT_EQ(info.GetDescription(), QStringLiteral("1 week after this task is completed effective %1.").arg(start));
    info.SetPattern(TRecurrencePatternType::Daily);
    info.SetFrequency(3);
    info.SetRangeType(TRecurrenceRangeType::EndAfterOccurrences);
    info.SetOccurrenceCount(5);
    EXPECT_EQ(info.GetDescription(),
              QStringLiteral("3 days after this task is completed effective %1, End after 5 occurrences.").arg(start));
    info.SetRecurrenceOnCompletionTime(false);
    EXPECT_EQ(info.GetDescription(),
              QStringLiteral("every 3 day(s) effective %1, End after 5 occurrences.").arg(start));
}

// The completion flag is copied only when the task description is also passed as the second
// argument. With one argument the flag stays false, so the result no longer equals its source.
// Comparing with a plain TRecurrenceInfo, which has no such flag, is an assertion failure rather
// than a mere false.
TEST_F(TaskRecurrenceTest, CopiesAndComparesTheCompletionFlag)
{
    const TTaskRecurrenceInfo source = CompletionSeries(TRecurrencePatternType::Monthly, 2, D(2008, 1, 1));
    const TTaskRecurrenceInfo copy(&source, &source);
    EXPECT_TRUE(copy.GetRecurrenceOnCompletionTime());
    EXPECT_TRUE(copy.IsSameAs(source));
    TTaskRecurrenceInfo other(&source);
    EXPECT_FALSE(other.GetRecurrenceOnCompletionTime());
    EXPECT_FALSE(other.IsSameAs(source));
    const TRecurrenceInfo plain(&source);
    EXPECT_THROW(source.IsSameAs(plain), EAssertionFailed);
}

TEST_F(TaskRecurrenceTest, DueDatesStepFromTheCompletion)
{
    const TDateTime lunar30 = Lunar().EncodeDate(2009, 2, 30); // month 3 has 29 days
    const TTaskRecurrenceInfo lunarMonthly = CompletionSeries(TRecurrencePatternType::Monthly, 1, lunar30, LunarID);
    // Lunar month 3 has no day 30, so the step falls back to its last day, 29.
    EXPECT_EQ(TRecurrenceOnCompletionTimePattern::GetNextDueDate(lunarMonthly, lunar30), Lunar().EncodeDate(2009, 3, 29));

    const TTaskRecurrenceInfo yearly = CompletionSeries(TRecurrencePatternType::Yearly, 1, D(2008, 1, 1));
    EXPECT_EQ(Iso(TRecurrenceOnCompletionTimePattern::GetNextDueDate(yearly, D(9999, 6, 1))), "9999-12-31");
    const TTaskRecurrenceInfo daily = CompletionSeries(TRecurrencePatternType::Daily, 10, D(2008, 1, 1));
    // The step starts at the completion, not at the series start of 2008-01-01: 5 January plus 10
    // days is 15 January. The next check passes the last date and is capped.
    EXPECT_EQ(Iso(TRecurrenceOnCompletionTimePattern::GetNextDueDate(daily, D(2008, 1, 5))), "2008-01-15");
    EXPECT_EQ(Iso(TRecurrenceOnCompletionTimePattern::GetNextDueDate(daily, D(9999, 12, 25))), "9999-12-31");
    // The completion must be a whole day; adding 0.5 makes it noon and trips the assertion.
    EXPECT_THROW(TRecurrenceOnCompletionTimePattern::GetNextDueDate(daily, D(2008, 1, 5) + 0.5), EAssertionFailed);

    const TTaskRecurrenceInfo festival = CompletionSeries(TRecurrencePatternType::Regular, 1, D(2008, 1, 1));
    // A Regular pattern has no unit to step by, so callers must be ready for NullDate.
    EXPECT_EQ(TRecurrenceOnCompletionTimePattern::GetNextDueDate(festival, D(2008, 1, 5)), NullDate);
    EXPECT_EQ(Iso(TRecurrenceOnCompletionTimePattern::GetFirstDueDate(daily, D(9999, 12, 31) + 5)), "9999-12-31");
}

// The n-th due date when every copy is completed on its due date.
TEST_F(TaskRecurrenceTest, NthDueDateStepsTheFrequency)
{
    const TTaskRecurrenceInfo weekly = CompletionSeries(TRecurrencePatternType::Weekly, 3, D(2008, 1, 1));
    // The first due date is the start itself, so the fifth lies four steps on: 4 x 3 weeks = 84
    // days after 2008-01-01, which is 2008-03-25 in a leap year.
    EXPECT_EQ(Iso(TRecurrenceOnCompletionTimePattern::GetNthDueDate(weekly, 5, D(2008, 1, 1))), "2008-03-25");
    EXPECT_EQ(Iso(TRecurrenceOnCompletionTimePattern::GetNthDueDate(weekly, 1, D(2008, 1, 1))), "2008-01-01");
    const TTaskRecurrenceInfo monthly = CompletionSeries(TRecurrencePatternType::Monthly, 2, D(2008, 1, 31));
    // Two months are added in one step, so the 31st survives. Going through February would have
    // shortened it.
    EXPECT_EQ(Iso(TRecurrenceOnCompletionTimePattern::GetNthDueDate(monthly, 2, D(2008, 1, 31))), "2008-03-31");
    const TTaskRecurrenceInfo yearly = CompletionSeries(TRecurrencePatternType::Yearly, 5, D(2008, 1, 31));
    // 32766 steps of 5 years run far past the calendar, so the large count must end at the cap
    // instead of overflowing.
    EXPECT_EQ(Iso(TRecurrenceOnCompletionTimePattern::GetNthDueDate(yearly, 32767, D(2008, 1, 31))), "9999-12-31");
}
