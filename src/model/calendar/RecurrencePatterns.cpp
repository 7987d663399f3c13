/*
 * Works out the dates of recurring events: whether a day fits a pattern, which occurrence comes
 * next or n-th, and how many fall in a span. Counting and searching run in two steps: the shared
 * base finds the first occurrence, then passes it to the derived class, which steps by days,
 * weeks, months, years or festivals. That first date carries the rhythm of the series and its
 * position in the month, so it must be the same one throughout a calculation. Day arguments are
 * whole dates, while moments with a time are handled in FindOccurrence. NullDate stands for no
 * occurrence, and the base catches the EConvertError that calendar arithmetic may raise in these
 * steps.
 */
#include "RecurrencePatterns.h"

#include "CalendarArithmetic.h"
#include "DateHelper.h"
#include "RecurrenceInfo.h"
#include "RecurrenceUtils.h"

#include <algorithm>
#include <climits>

using namespace recurrence;

namespace {

// The longest walk to a matching day: a day set reaches its next day within
// a week, the last given weekday of a month within two months.
constexpr int MaxMatchWalkDays = 400;
// A weekly walk finds its day in the active week or the next active one.
constexpr int MaxWeeklyWalks = 3;

// Hands out the address of a calendar that stays owned elsewhere, so that calendar has to outlive
// the pattern that keeps it.
const TCalendarArithmetic *ResolveCalendar(const IRecurrenceInfo &info)
{
    return &CalendarOrDefault(TRecurrenceInfo::GetEffectiveCalendarArithmeticOf(info));
}

qint64 DaysBetween(TDateTime from, TDateTime to)
{
    // Both sides are cut to whole days before subtracting, so a time part cannot change the
    // result.
    return qint64(to) - qint64(from);
}

// The date itself counts as a candidate; callers that want a later day pass date + 1. Seven steps
// cover each weekday once, so NullDate means an empty set.
TDateTime NextDayInSet(TDateTime date, TWeekdaySet set)
{
    for (int i = 0; i < 7; ++i) {
        if (IsDayInSet(set, DayOfWeekISO(date + i)))
            return date + i;
    }
    return NullDate;
}

// Occurrences of a day set from occurrence a to occurrence b, both counted,
// where only every weekDivisor-th week is active: the whole weeks between them,
// then the days of the partial week (which wraps when b's weekday comes first).
int CountSetDays(TWeekdaySet set, TDateTime a, TDateTime b, int weekDivisor)
{
    const int perWeek = DaysInSet(set);
    const int weekdayA = DayOfWeekISO(a);
    const int weekdayB = DayOfWeekISO(b);
    // The divisions run in this order on purpose: whole weeks first, then active weeks. For Monday
    // and Wednesday every 2nd week, a Monday to a Wednesday 16 days later gives 16 / 7 = 2, 2 / 2
    // = 1, so 2 days, plus 2 for the partial week: 4.
    qint64 count = DaysBetween(a, b) / 7 / weekDivisor * perWeek;
    if (weekdayA < weekdayB)
        count += DaysInSetBetween(set, weekdayA, weekdayB);
    else if (weekdayA > weekdayB)
        count += perWeek - DaysInSetBetween(set, weekdayB, weekdayA) + 2;
    else
        count += 1;
    return int(std::min<qint64>(count, INT_MAX));
}

bool IsKnownSubPattern(TMonthlyAnnuallySubPattern subPattern)
{
    return quint8(subPattern) <= quint8(TMonthlyAnnuallySubPattern::LastDayOfWeek);
}

} // namespace

// ---------------------------------------------------------------------------
// TRecurrencePatternBase

TRecurrencePatternBase::TRecurrencePatternBase(const IRecurrenceInfo &info)
    : m_info(info)
    , m_calendar(ResolveCalendar(info))
{
}

TDateTime TRecurrencePatternBase::GetMaxDate() const
{
    // The time part is dropped because the limit is compared with whole days.
    return DatePart(m_calendar->GetMaxDate());
}

TDateTime TRecurrencePatternBase::GetMinDate() const
{
    return DatePart(m_calendar->GetMinDate());
}

// Tries one day after another, starting with the date itself, and gives up at the calendar's last
// day or after MaxMatchWalkDays.
TDateTime TRecurrencePatternBase::FirstMatchOnOrAfter(TDateTime date) const
{
    AssertWholeDate(date);
    const TDateTime maxDate = GetMaxDate();
    for (int i = 0; i < MaxMatchWalkDays; ++i) {
        const TDateTime day = date + i;
        if (day > maxDate)
            return NullDate;
        if (IsOccurrenceDate(day))
            return day;
    }
    return NullDate;
}

// Finds where a series starting at date really begins. The date is first raised to the earliest
// day allowed, and a pattern that can have no day at all, such as an empty day set, is turned away
// before the walk.
TDateTime TRecurrencePatternBase::FirstOccurrenceFrom(TDateTime date) const
{
    AssertWholeDate(date);
    if (!IsValidPattern())
        return NullDate;
    TDateTime result = NullDate;
    try {
        result = FirstMatchOnOrAfter(std::max(date, GetMinDate()));
    } catch (const EConvertError &) {
        return NullDate;
    }
    return result > GetMaxDate() ? NullDate : result;
}

TDateTime TRecurrencePatternBase::FirstOccurrenceAfter(TDateTime date) const
{
    // The search restarts a day later and knows nothing of an earlier series, so the frequency is
    // not applied.
    return FirstOccurrenceFrom(date + 1);
}

// Tells whether a day could open a series, not whether a running series reaches it: the frequency
// is not looked at. A daily pattern of every 3 days accepts any day within the limits.
bool TRecurrencePatternBase::IsOccurrenceDate(TDateTime date) const
{
    AssertWholeDate(date);
    if (date < GetMinDate() || date > GetMaxDate())
        return false;
    return MatchesDate(date);
}

TDateTime TRecurrencePatternBase::GetNthOccurrence(int n, TDateTime date) const
{
    // Numbering starts at the first occurrence on or after date, so n = 1 stands for that one.
    const TDateTime first = FirstOccurrenceFrom(date);
    if (IsNullDate(first))
        return NullDate;
    try {
        return GetNthOccurrenceFrom(n, first);
    } catch (const EConvertError &) {
        return NullDate;
    }
}

int TRecurrencePatternBase::CountOccurrencesUpTo(TDateTime from, TDateTime to) const
{
    AssertWholeDate(to);
    const TDateTime first = FirstOccurrenceFrom(from);
    if (IsNullDate(first) || to < first)
        return 0;
    // The last occurrence is found from the series' own first occurrence, so
    // that the frequency and the day of the month are respected.
    TDateTime last = NullDate;
    try {
        last = GetOccurrenceOnOrAfter(to, first);
    } catch (const EConvertError &) {
        last = NullDate;
    }
    if (IsNullDate(last) || last > GetMaxDate())
        return 0;
    // The occurrence found may lie past the end date and is then taken off again. Every 3 days
    // from day 10 up to day 15 finds day 16, counts 10, 13 and 16, and returns 2.
    return CountOccurrencesBetween(first, last) - (last == to ? 0 : 1);
}

TDateTime TRecurrencePatternBase::GetNextOccurrenceAfter(TDateTime moment) const
{
    return FindOccurrence(true, moment);
}

TDateTime TRecurrencePatternBase::GetOccurrenceAt(TDateTime moment) const
{
    return FindOccurrence(false, moment);
}

TWeekdaySet TRecurrencePatternBase::GetWeekendDays() const
{
    return InvertDaySet(m_info.GetWorkdays());
}

TDateTime TRecurrencePatternBase::GetRangeEndMoment() const
{
    // An occurrence on the last day of the range starts at the event's start time, so the limit is
    // set at that moment and not at midnight.
    return m_info.GetRangeEndDate() + m_info.GetStartTimeOfDay();
}

int TRecurrencePatternBase::Frequency() const
{
    // A damaged row must not divide by zero.
    return std::max(1, m_info.GetFrequency());
}

TDateTime TRecurrencePatternBase::ClampToMaxDate(TDateTime date) const
{
    // NullDate passes through unchanged; otherwise "no date" could be mistaken for a real one by
    // the comparison.
    if (IsNullDate(date))
        return date;
    return std::min(date, GetMaxDate());
}

void TRecurrencePatternBase::AssertWholeDate(TDateTime date)
{
    YC_ASSERT(IsWholeDate(date));
}

// Decides whether the event on that day answers the question asked. With a start at 9:00 and 60
// minutes, 8:00 qualifies both ways, 9:30 only when a running event is wanted, and 10:00 not at
// all, as the end is exclusive.
bool TRecurrencePatternBase::Qualifies(TDateTime day, bool afterOnly, TDateTime moment) const
{
    const TDateTime start = day + m_info.GetStartTimeOfDay();
    if (moment < start)
        return true;
    // A negative duration counts as zero, so such an event is never running.
    const qint64 duration = std::max<qint64>(0, m_info.GetDuration());
    return !afterOnly && moment < start + TDateTime(duration) * OneMinute;
}

TDateTime TRecurrencePatternBase::LimitToRange(TDateTime date) const
{
    if (IsNullDate(date))
        return date;
    // A series without an end date skips this limit but is still held to the calendar's first and
    // last day below.
    if (m_info.GetRangeType() != TRecurrenceRangeType::NoEndDate && date > GetRangeEndMoment())
        return NullDate;
    if (date < GetMinDate() || date > GetMaxDate())
        return NullDate;
    return date;
}

// Serves both GetNextOccurrenceAfter and GetOccurrenceAt. The first occurrence is tested by
// itself, then the search goes on from the moment's day, or from the day after if an event on that
// day would not qualify.
TDateTime TRecurrencePatternBase::FindOccurrence(bool afterOnly, TDateTime moment) const
{
    const TDateTime first = FirstOccurrenceFrom(DatePart(m_info.GetRangeStartDate()));
    if (IsNullDate(first))
        return NullDate;
    if (Qualifies(first, afterOnly, moment))
        return LimitToRange(first);
    TDateTime date = DatePart(moment);
    if (date <= first)
        date = first + 1;
    else if (!Qualifies(date, afterOnly, moment))
        date += 1;
    try {
        return LimitToRange(GetOccurrenceOnOrAfter(date, first));
    } catch (const EConvertError &) {
        return NullDate;
    }
}

// ---------------------------------------------------------------------------
// TDailyRecurrence

TWeekdaySet TDailyRecurrence::DaySet() const
{
    // Every sub-pattern is reduced to a set of weekdays. Every-N-days uses the full set, which
    // leaves its spacing to be handled by the frequency in the methods below.
    switch (Info().GetDailySubPattern()) {
    case TDailySubPattern::EveryNDays: return AllWeekdays;
    case TDailySubPattern::EveryWorkday: return Info().GetWorkdays() & AllWeekdays;
    case TDailySubPattern::EveryWeekendDay: return GetWeekendDays();
    }
    RaiseAssertion(__FILE__, __LINE__);
}

bool TDailyRecurrence::MatchesDate(TDateTime date) const
{
    return IsDayInSet(DaySet(), DayOfWeekISO(date));
}

bool TDailyRecurrence::IsValidPattern() const
{
    return DaysInSet(DaySet()) > 0;
}

TDateTime TDailyRecurrence::GetOccurrenceOnOrAfter(TDateTime date, TDateTime first) const
{
    if (date <= first)
        return first;
    // The workday and weekend patterns ignore the frequency and take the next day of their set.
    if (Info().GetDailySubPattern() != TDailySubPattern::EveryNDays)
        return NextDayInSet(date, DaySet());
    // Counting from first keeps the rhythm: with first on day 10, every 3 days and date on day 15,
    // the rest is 5 % 3 = 2, so the answer is day 16.
    const qint64 rest = DaysBetween(first, date) % Frequency();
    return rest == 0 ? date : date + (Frequency() - rest);
}

int TDailyRecurrence::CountOccurrencesBetween(TDateTime a, TDateTime b) const
{
    if (b < a)
        return 0;
    if (Info().GetDailySubPattern() != TDailySubPattern::EveryNDays)
        return CountSetDays(DaySet(), a, b, 1);
    // Both ends are occurrences, so one is added for the starting day: days 10 to 16 at a
    // frequency of 3 give 6 / 3 + 1 = 3.
    return int(DaysBetween(a, b) / Frequency() + 1);
}

TDateTime TDailyRecurrence::GetNthOccurrenceFrom(int n, TDateTime first) const
{
    if (n < 1)
        return NullDate;
    // The frequency is converted before multiplying, which keeps a large product out of int
    // arithmetic.
    if (Info().GetDailySubPattern() == TDailySubPattern::EveryNDays)
        return ClampToMaxDate(first + TDateTime(Frequency()) * (n - 1));
    const TWeekdaySet set = DaySet();
    const int perWeek = DaysInSet(set);
    if (perWeek == 0)
        return NullDate;
    // Whole weeks are skipped at once, since each holds perWeek occurrences, and the rest is
    // walked. With Monday to Friday, first on a Wednesday and n = 8, that is one week and 2 steps,
    // ending on the Friday of the following week.
    TDateTime result = first + 7.0 * ((n - 1) / perWeek);
    if (result > GetMaxDate())
        return GetMaxDate();
    for (int step = 0; step < (n - 1) % perWeek; ++step)
        result = NextDayInSet(result + 1, set);
    return ClampToMaxDate(result);
}

// ---------------------------------------------------------------------------
// TWeeklyRecurrence

TDateTime TWeeklyRecurrence::WeekStart(TDateTime date) const
{
    // Weekdays run from 1 for Monday to 7 for Sunday, and a value outside that falls back to
    // Monday. The added 7 keeps the remainder from going negative: a Wednesday in a week starting
    // on Sunday is 3 - 7 + 7 = 3 days after its start.
    int firstDay = Info().GetFirstDayOfWeek();
    if (firstDay < 1 || firstDay > 7)
        firstDay = 1;
    return date - (DayOfWeekISO(date) - firstDay + 7) % 7;
}

bool TWeeklyRecurrence::MatchesDate(TDateTime date) const
{
    return IsDayInSet(Info().GetWeeklySubPattern(), DayOfWeekISO(date));
}

bool TWeeklyRecurrence::IsValidPattern() const
{
    return DaysInSet(Info().GetWeeklySubPattern()) > 0;
}

TDateTime TWeeklyRecurrence::GetOccurrenceOnOrAfter(TDateTime date, TDateTime first) const
{
    if (date <= first)
        return first;
    const int frequency = Frequency();
    const TWeekdaySet days = Info().GetWeeklySubPattern();
    // The day of date's week with the first occurrence's weekday, moved on to
    // the next week in which the series is active.
    const TDateTime sameWeekday = WeekStart(date) + (first - WeekStart(first));
    // Both dates sit at the same place in their weeks, so the distance is an exact multiple of 7.
    // Weeks are thereby compared as the user's week runs, not as seven-day spans from first.
    const qint64 weeks = DaysBetween(first, sameWeekday) / 7;
    TDateTime active = sameWeekday;
    if (weeks % frequency != 0)
        active += 7.0 * (frequency - weeks % frequency);
    // The days of the active week may all lie before date, in which case the search jumps a full
    // frequency ahead. Every 2nd week on Monday and Wednesday, asked on the Thursday of an active
    // week, finds the Monday 11 days later.
    for (int walk = 0; walk < MaxWeeklyWalks; ++walk, active += 7.0 * frequency) {
        const TDateTime weekStart = WeekStart(active);
        for (int i = 0; i < 7; ++i) {
            const TDateTime day = weekStart + i;
            if (day >= date && IsDayInSet(days, DayOfWeekISO(day)))
                return day;
        }
    }
    return NullDate;
}

int TWeeklyRecurrence::CountOccurrencesBetween(TDateTime a, TDateTime b) const
{
    if (b < a)
        return 0;
    // Both dates must be occurrences of the same series, as CountSetDays relies on their weekdays
    // being in the set and their weeks being active.
    return CountSetDays(Info().GetWeeklySubPattern(), a, b, Frequency());
}

TDateTime TWeeklyRecurrence::GetNthOccurrenceFrom(int n, TDateTime first) const
{
    const int perWeek = DaysInSet(Info().GetWeeklySubPattern());
    if (n < 1 || perWeek == 0)
        return NullDate;
    // Each active week holds perWeek occurrences, so full rounds are skipped in one jump. Every
    // 2nd week on Monday and Wednesday, with first on Wednesday day 3 and n = 4, one round leads
    // to day 17 and the one remaining step to Monday day 29.
    TDateTime result = first + 7.0 * Frequency() * ((n - 1) / perWeek);
    // The remaining steps go through the active weeks only: a plain next day
    // of the set would land in a skipped week.
    for (int step = 0; step < (n - 1) % perWeek && result <= GetMaxDate(); ++step)
        result = GetOccurrenceOnOrAfter(result + 1, first);
    if (IsNullDate(result) || result > GetMaxDate())
        return GetMaxDate();
    return result;
}

// ---------------------------------------------------------------------------
// TMonthlyAnnuallyRecurrenceBase

bool TMonthlyAnnuallyRecurrenceBase::MatchesDate(TDateTime date) const
{
    switch (GetSubPattern()) {
    case TMonthlyAnnuallySubPattern::NthDay:
    case TMonthlyAnnuallySubPattern::NthLastDay:
    case TMonthlyAnnuallySubPattern::NthDayOfWeek:
        // Any day has a number in its month, so any day may open such a series and its position is
        // then repeated.
        return true;
    case TMonthlyAnnuallySubPattern::NthWorkday:
    case TMonthlyAnnuallySubPattern::NthLastWorkday:
        return IsDayInSet(Info().GetWorkdays(), DayOfWeekISO(date));
    case TMonthlyAnnuallySubPattern::NthWeekendDay:
    case TMonthlyAnnuallySubPattern::NthLastWeekendDay:
        return IsDayInSet(GetWeekendDays(), DayOfWeekISO(date));
    case TMonthlyAnnuallySubPattern::LastDayOfWeek:
        // The weekday comes from the range start, so only the last such weekday of a month can
        // open the series.
        return TDateHelper::IsLastDayOfWeekOfMonth(Calendar(), DayOfWeekISO(Info().GetRangeStartDate()), date);
    }
    RaiseAssertion(__FILE__, __LINE__);
}

bool TMonthlyAnnuallyRecurrenceBase::IsValidPattern() const
{
    // Only patterns built on a day set can be empty; the others always have a day to offer and are
    // just checked for a known value.
    switch (GetSubPattern()) {
    case TMonthlyAnnuallySubPattern::NthWorkday:
    case TMonthlyAnnuallySubPattern::NthLastWorkday:
        return DaysInSet(Info().GetWorkdays()) > 0;
    case TMonthlyAnnuallySubPattern::NthWeekendDay:
    case TMonthlyAnnuallySubPattern::NthLastWeekendDay:
        return DaysInSet(GetWeekendDays()) > 0;
    default:
        YC_ASSERT(IsKnownSubPattern(GetSubPattern()));
        return true;
    }
}

// Reads the position of first within its own month and returns the day at that position in
// candidate's month. If first is the 3rd workday of its month, the result is the 3rd workday
// there; the day of candidate does not matter.
TDateTime TMonthlyAnnuallyRecurrenceBase::AdjustToSubPattern(TDateTime candidate, TDateTime first) const
{
    if (IsNullDate(candidate))
        return NullDate;
    const TDateHelper target(Calendar(), candidate);
    const TDateHelper origin(Calendar(), first);
    const TWeekdaySet workdays = Info().GetWorkdays() & AllWeekdays;
    const TWeekdaySet weekend = GetWeekendDays();
    const int weekday = DayOfWeekISO(first);
    switch (GetSubPattern()) {
    case TMonthlyAnnuallySubPattern::NthDay: return target.GetNthDay(origin.GetDay());
    case TMonthlyAnnuallySubPattern::NthLastDay: return target.GetNthLastDay(origin.GetDayOrdinalFromEnd());
    case TMonthlyAnnuallySubPattern::NthWorkday:
        return target.GetNthDayInSet(workdays, origin.GetDayInSetOrdinal(workdays));
    case TMonthlyAnnuallySubPattern::NthLastWorkday:
        return target.GetNthLastDayInSet(workdays, origin.GetDayInSetOrdinalFromEnd(workdays));
    case TMonthlyAnnuallySubPattern::NthWeekendDay:
        return target.GetNthDayInSet(weekend, origin.GetDayInSetOrdinal(weekend));
    case TMonthlyAnnuallySubPattern::NthLastWeekendDay:
        return target.GetNthLastDayInSet(weekend, origin.GetDayInSetOrdinalFromEnd(weekend));
    case TMonthlyAnnuallySubPattern::NthDayOfWeek:
        return target.GetNthDayOfWeek(weekday, origin.GetDayOfWeekOrdinal());
    case TMonthlyAnnuallySubPattern::LastDayOfWeek: return target.GetLastDayOfWeek(weekday);
    }
    RaiseAssertion(__FILE__, __LINE__);
}

TDateTime TMonthlyAnnuallyRecurrenceBase::GetOccurrenceOnOrAfter(TDateTime date, TDateTime first) const
{
    if (date <= first)
        return first;
    const int frequency = Frequency();
    // The period count has to come out the same in either order of its arguments, as the later
    // date goes first here and second in CountOccurrencesBetween. With frequency 3 and 4 periods
    // in between, the rest is 1 and the date moves on by 2.
    const int rest = PeriodsBetween(date, first) % frequency;
    const TDateTime periodOfDate = rest == 0 ? date : IncPeriods(date, frequency - rest);
    if (IsNullDate(periodOfDate))
        return NullDate;
    const TDateTime aligned = AlignToFirst(periodOfDate, first);
    const TDateTime result = AdjustToSubPattern(aligned, first);
    // The pattern's day may already have passed in this period, for example on the 5th when date
    // is the 20th. The next candidate is then a full frequency later.
    if (!IsNullDate(result) && result >= date)
        return result;
    if (IsNullDate(aligned))
        return NullDate;
    return AdjustToSubPattern(IncPeriods(aligned, frequency), first);
}

int TMonthlyAnnuallyRecurrenceBase::CountOccurrencesBetween(TDateTime a, TDateTime b) const
{
    if (b < a)
        return 0;
    // Needs two occurrences of one series, whose distance is a multiple of the frequency. January
    // to July every 3 months gives 6 / 3 + 1 = 3.
    return PeriodsBetween(a, b) / Frequency() + 1;
}

TDateTime TMonthlyAnnuallyRecurrenceBase::GetNthOccurrenceFrom(int n, TDateTime first) const
{
    if (n < 1)
        return NullDate;
    // A step past the calendar's last period has no answer; the calendars
    // are not asked, since they answer some overflows with their last day.
    const qint64 periods = qint64(Frequency()) * (n - 1);
    if (periods > PeriodsBetween(first, GetMaxDate()))
        return GetMaxDate();
    // The comparison above also keeps the value within int for this cast. The step is taken from
    // first and not from the previous occurrence, so a short month on the way cannot shift the
    // later dates.
    const TDateTime period = IncPeriods(first, int(periods));
    if (IsNullDate(period))
        return GetMaxDate();
    return ClampToMaxDate(AdjustToSubPattern(period, first));
}

TMonthlyAnnuallySubPattern TMonthlyRecurrence::GetSubPattern() const
{
    return Info().GetMonthlySubPattern();
}

TDateTime TMonthlyRecurrence::IncPeriods(TDateTime date, int n) const
{
    return Calendar().IncMonth(date, n);
}

int TMonthlyRecurrence::PeriodsBetween(TDateTime a, TDateTime b) const
{
    return Calendar().MonthsBetween(a, b);
}

TDateTime TMonthlyRecurrence::AlignToFirst(TDateTime candidate, TDateTime first) const
{
    // The candidate already lies in the month wanted, and AdjustToSubPattern picks the day in it.
    return candidate;
}

TMonthlyAnnuallySubPattern TAnnuallyRecurrence::GetSubPattern() const
{
    return Info().GetYearlySubPattern();
}

TDateTime TAnnuallyRecurrence::IncPeriods(TDateTime date, int n) const
{
    return Calendar().IncYear(date, n);
}

int TAnnuallyRecurrence::PeriodsBetween(TDateTime a, TDateTime b) const
{
    return Calendar().YearsBetween(a, b);
}

// Whole years are stepped from any date, so the candidate may lie in another month than first.
// This moves it to first's month within its own year.
TDateTime TAnnuallyRecurrence::AlignToFirst(TDateTime candidate, TDateTime first) const
{
    int year = 0, monthValue = 0, day = 0;
    Calendar().DecodeDate(first, year, monthValue, day);
    const int firstMonth = monthValue;
    Calendar().DecodeDate(candidate, year, monthValue, day);
    // A leap month recurs in the plain month of its number in years without it.
    const int month = Calendar().IsValidMonth(year, firstMonth) ? firstMonth
                                                                : TCalendarArithmetic::GetMonthNumber(firstMonth);
    // The 1st exists in any month, and the day proper is chosen afterwards by AdjustToSubPattern.
    return Calendar().EncodeDate(year, month, 1);
}

// ---------------------------------------------------------------------------
// TRegularRecurrence

TRegularRecurrence::TRegularRecurrence(const IRecurrenceInfo &info)
    : TRecurrencePatternBase(info)
    , m_festivalCalendar(info.GetCalendarArithmetic())
{
}

TDateTime TRegularRecurrence::GetMaxDate() const
{
    const TDateTime calendarMax = TRecurrencePatternBase::GetMaxDate();
    if (!m_festivalCalendar)
        return calendarMax;
    // A festival may be known for a shorter span than the calendar covers, so the earlier of the
    // two limits applies; GetMinDate takes the later one in the same way.
    return std::min(calendarMax, DatePart(m_festivalCalendar->GetFestivalLastDate(Info().GetFestivalID())));
}

TDateTime TRegularRecurrence::GetMinDate() const
{
    const TDateTime calendarMin = TRecurrencePatternBase::GetMinDate();
    if (!m_festivalCalendar)
        return calendarMin;
    return std::max(calendarMin, DatePart(m_festivalCalendar->GetFestivalFirstDate(Info().GetFestivalID())));
}

bool TRegularRecurrence::MatchesDate(TDateTime date) const
{
    // The start date may be any day, since its distance from the festival becomes the offset that
    // is repeated.
    return true;
}

bool TRegularRecurrence::IsValidPattern() const
{
    // The festival calendar is taken from the recurrence without falling back on a default, so it
    // can be null, and then there is no festival to follow.
    return m_festivalCalendar != nullptr;
}

// Takes the festival in the year of date and moves it by the recurrence's offset. The day and
// month of date serve only to name the year.
TDateTime TRegularRecurrence::GetFestivalOccurrence(TDateTime date) const
{
    if (IsNullDate(date) || !m_festivalCalendar)
        return NullDate;
    const TDateTime festival = m_festivalCalendar->GetFestivalDateInYearOf(Info().GetFestivalID(), date);
    if (IsNullDate(festival))
        return NullDate;
    return m_festivalCalendar->IncDays(festival, TRecurrenceInfo::GetFestivalOffsetDays(Info()), true);
}

TDateTime TRegularRecurrence::GetOccurrenceOnOrAfter(TDateTime date, TDateTime first) const
{
    if (date <= first)
        return first;
    const int frequency = Frequency();
    const int rest = Calendar().YearsBetween(date, first) % frequency;
    // Years are counted in the effective calendar, while the festival is looked up in its own.
    // With frequency 2 and 3 years in between, the rest is 1 and the date moves one year on.
    const TDateTime year = rest == 0 ? date : Calendar().IncYear(date, frequency - rest);
    const TDateTime result = GetFestivalOccurrence(year);
    if (!IsNullDate(result) && result >= date)
        return result;
    // A null year also gives a null result above, so it arrives here and must be stopped before
    // another step is added to it.
    if (IsNullDate(year))
        return NullDate;
    return GetFestivalOccurrence(Calendar().IncYear(year, frequency));
}

int TRegularRecurrence::CountOccurrencesBetween(TDateTime a, TDateTime b) const
{
    if (b < a)
        return 0;
    return Calendar().YearsBetween(a, b) / Frequency() + 1;
}

TDateTime TRegularRecurrence::GetNthOccurrenceFrom(int n, TDateTime first) const
{
    if (n < 1)
        return NullDate;
    // The product is formed in 64 bits, so it cannot wrap before it is compared with the int limit
    // that the cast below needs.
    const qint64 years = qint64(Frequency()) * (n - 1);
    if (years > INT_MAX)
        return GetMaxDate();
    const TDateTime result = GetFestivalOccurrence(Calendar().IncYear(first, int(years)));
    return IsNullDate(result) ? GetMaxDate() : ClampToMaxDate(result);
}

// ---------------------------------------------------------------------------

std::unique_ptr<TRecurrencePatternBase> TRecurrencePatternFactory::CreatePattern(const IRecurrenceInfo &info)
{
    // The caller owns the object returned. It has to rule out None beforehand, because that value
    // ends in the assertion just like an unknown one.
    switch (info.GetPattern()) {
    case TRecurrencePatternType::Daily: return std::make_unique<TDailyRecurrence>(info);
    case TRecurrencePatternType::Weekly: return std::make_unique<TWeeklyRecurrence>(info);
    case TRecurrencePatternType::Monthly: return std::make_unique<TMonthlyRecurrence>(info);
    case TRecurrencePatternType::Yearly: return std::make_unique<TAnnuallyRecurrence>(info);
    case TRecurrencePatternType::Regular: return std::make_unique<TRegularRecurrence>(info);
    case TRecurrencePatternType::None: break;
    }
    RaiseAssertion(__FILE__, __LINE__);
}
