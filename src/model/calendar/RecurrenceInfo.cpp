/*
 * Builds, copies, compares and checks recurrence descriptions. A new object either takes over a
 * source or gets defaults computed from a start time and a duration, and both routes write through
 * the writable interface, so the same static code can fill any implementation of it. Copying and
 * comparing follow one rule: the pattern decides which sub-pattern field counts, and a description
 * without a pattern has no other content. Setters store values unchecked; callers run the Check
 * methods, which throw EInvalidRecurrenceInfoException. The last methods derive the end time, the
 * effective calendar and the festival offset from the stored fields.
 */
#include "RecurrenceInfo.h"

#include "CalendarArithmetic.h"
#include "CalendarOptions.h"
#include "RecurrenceUtils.h"
#include "util/ycFormat.h"

using namespace recurrence;

namespace {

constexpr int DefaultOccurrenceCount = 10;

// The minimum goes in as argument 0 and the maximum as argument 1, matching %0:d and %1:d in the
// texts; DurationLimit thus reads "between 0 to 32767".
[[noreturn]] void RaiseLimit(const char *format, TRecurrenceLimit limit)
{
    throw EInvalidRecurrenceInfoException(
        FormatArgs(QString::fromLatin1(format), limit.minimum, limit.maximum));
}

void CopySubPattern(const IRecurrenceInfo &source, IWritableRecurrenceInfo &target)
{
    switch (source.GetPattern()) {
    case TRecurrencePatternType::Daily:
        target.SetDailySubPattern(source.GetDailySubPattern());
        return;
    case TRecurrencePatternType::Weekly:
        target.SetWeeklySubPattern(source.GetWeeklySubPattern());
        return;
    case TRecurrencePatternType::Monthly:
        target.SetMonthlySubPattern(source.GetMonthlySubPattern());
        return;
    case TRecurrencePatternType::Yearly:
        target.SetYearlySubPattern(source.GetYearlySubPattern());
        return;
    case TRecurrencePatternType::Regular:
        target.SetFestivalID(source.GetFestivalID());
        return;
    case TRecurrencePatternType::None:
        break;
    }
    // Reached for None or a value outside the enumeration, since the other cases return.
    // CopyRecurrenceInfo leaves before this call when the pattern is None.
    RaiseAssertion(__FILE__, __LINE__);
}

// Precondition: both sides have the same pattern, because only a's pattern selects the field to
// compare. SameRecurrenceInfo checks that first.
bool SameSubPattern(const IRecurrenceInfo &a, const IRecurrenceInfo &b)
{
    switch (a.GetPattern()) {
    case TRecurrencePatternType::Daily: return a.GetDailySubPattern() == b.GetDailySubPattern();
    case TRecurrencePatternType::Weekly: return a.GetWeeklySubPattern() == b.GetWeeklySubPattern();
    case TRecurrencePatternType::Monthly: return a.GetMonthlySubPattern() == b.GetMonthlySubPattern();
    case TRecurrencePatternType::Yearly: return a.GetYearlySubPattern() == b.GetYearlySubPattern();
    case TRecurrencePatternType::Regular: return a.GetFestivalID() == b.GetFestivalID();
    case TRecurrencePatternType::None: return true;
    }
    return false;
}

bool SameCalendarSystem(const TCalendarArithmetic *a, const TCalendarArithmetic *b)
{
    // Also true when both are null, so two unknown calendars match each other. With only one null
    // the result is false; otherwise the GUIDs decide, so different IDs can still match.
    if (a == b)
        return true;
    return a && b && a->GetCalendarGUID() == b->GetCalendarGUID();
}

// Compares the end date and the count whatever the range type is, so two descriptions without an
// end still differ if their stored counts are 10 and 5.
bool SameRange(const IRecurrenceInfo &a, const IRecurrenceInfo &b)
{
    return a.GetRangeType() == b.GetRangeType()
        && SameDay(a.GetRangeStartDate(), b.GetRangeStartDate())
        && SameDay(a.GetRangeEndDate(), b.GetRangeEndDate())
        && a.GetOccurrenceCount() == b.GetOccurrenceCount();
}

} // namespace

EInvalidRecurrenceInfoException::EInvalidRecurrenceInfoException()
    : Exception(QStringLiteral("The recurrence info is not valid."))
{
}

TRecurrenceInfo::TRecurrenceInfo(const IRecurrenceInfo *source)
{
    if (source)
        CopyRecurrenceInfo(*source, *this);
    else
        InitDefaults();
}

TDateTime TRecurrenceInfo::GetDefaultStart() const
{
    return NextHalfHour();
}

qint64 TRecurrenceInfo::GetDefaultDuration() const
{
    return 60;
}

bool TRecurrenceInfo::IsSameAs(const TRecurrenceInfo &other) const
{
    return SameRecurrenceInfo(*this, other);
}

void TRecurrenceInfo::CheckValid() const
{
    // The mask drops bits that stand for no weekday, so a set holding only such bits counts as
    // empty. Limits are not tested here.
    if (m_pattern == TRecurrencePatternType::Weekly && (m_weeklyDays & AllWeekdays) == 0)
        RaiseInvalidRecurrenceInfo();
}

TDateTime TRecurrenceInfo::NextHalfHour()
{
    const TDayAndTime now = SplitDateTime(Now());
    // Counts the half hours begun today, plus one, so the result is later than now: 10:10 gives 20
    // + 1 = 21, which is 10:30, and exactly 10:30 gives 22, which is 11:00. At 23:45 the count is
    // 48, a full day, and the result is midnight of the next day.
    const qint64 halfHours = now.msecs / (30 * 60000) + 1;
    return TDateTime(now.day) + TDateTime(halfHours) / 48;
}

void TRecurrenceInfo::InitDefaults()
{
    SetDefaults(*this, GetDefaultDuration(), GetDefaultStart());
}

void TRecurrenceInfo::SetDefaults(IWritableRecurrenceInfo &target, qint64 duration, TDateTime start)
{
    const ICalendarOptions *options = TCalendarOptionsFactory::GetCalendarOptions();
    target.SetPattern(TRecurrencePatternType::Weekly);
    target.SetStartTimeOfDay(TimePart(start));
    target.SetDuration(duration);
    target.SetRangeType(TRecurrenceRangeType::NoEndDate);
    target.SetRangeStartDate(DatePart(start));
    target.SetOccurrenceCount(DefaultOccurrenceCount);
    target.SetFrequency(1);
    // Ten weekly occurrences have nine gaps, so the last falls 9 * 1 * 7 = 63 days after the
    // start. The factors 1 and 7 mirror the frequency and the weekly pattern set above and must
    // change with them.
    target.SetRangeEndDate(DatePart(start) + (DefaultOccurrenceCount - 1) * 1 * 7);
    target.SetCalendarID(DefaultCalendarID());
    target.SetWorkdays(options->GetWorkdays());
    target.SetFirstDayOfWeek(options->GetFirstDayOfWeek());
    target.SetDailySubPattern(TDailySubPattern::EveryNDays);
    // One bit, shifted by the ISO weekday of the start, so the series repeats on the weekday it
    // begins on and passes CheckValid.
    target.SetWeeklySubPattern(TWeekdaySet(1u << DayOfWeekISO(start)));
    target.SetMonthlySubPattern(TMonthlyAnnuallySubPattern::NthDay);
    target.SetYearlySubPattern(TMonthlyAnnuallySubPattern::NthDay);
    target.SetFestivalID(-1);
}

void TRecurrenceInfo::CopyRecurrenceInfo(const IRecurrenceInfo &source, IWritableRecurrenceInfo &target)
{
    target.SetPattern(source.GetPattern());
    // The target's other fields keep their old values here, which SameRecurrenceInfo ignores for
    // this pattern.
    if (source.GetPattern() == TRecurrencePatternType::None)
        return;
    target.SetStartTimeOfDay(source.GetStartTimeOfDay());
    target.SetDuration(source.GetDuration());
    target.SetRangeType(source.GetRangeType());
    target.SetRangeStartDate(source.GetRangeStartDate());
    target.SetRangeEndDate(source.GetRangeEndDate());
    target.SetOccurrenceCount(source.GetOccurrenceCount());
    target.SetFrequency(source.GetFrequency());
    target.SetWorkdays(source.GetWorkdays());
    target.SetFirstDayOfWeek(source.GetFirstDayOfWeek());
    target.SetCalendarID(source.GetCalendarID());
    CopySubPattern(source, target);
}

void TRecurrenceInfo::Assign(const IRecurrenceInfo &source)
{
    CopyRecurrenceInfo(source, *this);
}

bool TRecurrenceInfo::SameRecurrenceInfo(const IRecurrenceInfo &a, const IRecurrenceInfo &b)
{
    if (a.GetPattern() != b.GetPattern())
        return false;
    if (a.GetPattern() == TRecurrencePatternType::None)
        return true;
    return SameTimeOfDay(a.GetStartTimeOfDay(), b.GetStartTimeOfDay())
        && a.GetDuration() == b.GetDuration()
        && SameRange(a, b)
        && a.GetFrequency() == b.GetFrequency()
        && SameCalendarSystem(a.GetCalendarArithmetic(), b.GetCalendarArithmetic())
        && a.GetWorkdays() == b.GetWorkdays()
        && a.GetFirstDayOfWeek() == b.GetFirstDayOfWeek()
        && SameSubPattern(a, b);
}

bool TRecurrenceInfo::Equals(const IRecurrenceInfo &other) const
{
    return SameRecurrenceInfo(*this, other);
}

// The value -1, which stands for no duration, is below the minimum and raises too, so a caller
// that allows it must test for it first.
void TRecurrenceInfo::CheckDuration(qint64 value)
{
    if (value < DurationLimit.minimum || value > DurationLimit.maximum)
        RaiseInvalidDuration();
}

void TRecurrenceInfo::CheckFrequency(int value)
{
    if (value < FrequencyLimit.minimum || value > FrequencyLimit.maximum)
        RaiseInvalidFrequency();
}

void TRecurrenceInfo::CheckOccurrences(int value)
{
    if (value < OccurrencesLimit.minimum || value > OccurrencesLimit.maximum)
        RaiseInvalidOccurrences();
}

void TRecurrenceInfo::RaiseInvalidDuration()
{
    RaiseLimit("Please input valid duration which must be between %0:d to %1:d.", DurationLimit);
}

void TRecurrenceInfo::RaiseInvalidFrequency()
{
    RaiseLimit("Please input valid frequency which must be between %0:d to %1:d.", FrequencyLimit);
}

void TRecurrenceInfo::RaiseInvalidOccurrences()
{
    RaiseLimit("Please input valid occurrences which must be between %0:d to %1:d.", OccurrencesLimit);
}

void TRecurrenceInfo::RaiseInvalidRecurrenceInfo()
{
    throw EInvalidRecurrenceInfoException();
}

TDateTime TRecurrenceInfo::GetEndTimeOfDay() const
{
    if (m_duration == -1)
        return m_startTimeOfDay;
    // TimePart drops whole days: 23:30 plus 60 minutes gives 00:30, and 1440 minutes gives the
    // start time again. The result alone does not tell on which day the end falls.
    return TimePart(m_startTimeOfDay + TDateTime(m_duration) * OneMinute);
}

TCalendarArithmetic *TRecurrenceInfo::GetCalendarArithmetic() const
{
    return FindCalendarArithmetic(m_calendarID);
}

int TRecurrenceInfo::GetEffectiveCalendarIDOf(const IRecurrenceInfo &info)
{
    if (info.GetPattern() == TRecurrencePatternType::Regular) {
        const TCalendarArithmetic *calendar = info.GetCalendarArithmetic();
        // With an unknown calendar the test fails and the description's own ID is returned, so the
        // lookup by effective calendar can still yield nullptr.
        if (calendar && calendar->IsFestivalDateGregorian(info.GetFestivalID()))
            return DefaultCalendarID();
    }
    return info.GetCalendarID();
}

TCalendarArithmetic *TRecurrenceInfo::GetEffectiveCalendarArithmeticOf(const IRecurrenceInfo &info)
{
    return FindCalendarArithmetic(GetEffectiveCalendarIDOf(info));
}

int TRecurrenceInfo::GetEffectiveCalendarID() const
{
    return GetEffectiveCalendarIDOf(*this);
}

TCalendarArithmetic *TRecurrenceInfo::GetEffectiveCalendarArithmetic() const
{
    return GetEffectiveCalendarArithmeticOf(*this);
}

// Negative when the series starts before the festival: a festival on the 4th gives 2 for a start
// on the 6th and -3 for a start on the 1st. 0 means the same day, but also an unknown calendar or
// a festival without a date in that year.
int TRecurrenceInfo::GetFestivalOffsetDays(const IRecurrenceInfo &info)
{
    const TCalendarArithmetic *calendar = info.GetCalendarArithmetic();
    if (!calendar)
        return 0;
    const TDateTime festival = calendar->GetFestivalDateInYearOf(info.GetFestivalID(), info.GetRangeStartDate());
    if (IsNullDate(festival))
        return 0;
    // Subtracting day numbers keeps any time of day out of the difference.
    return int(SplitDateTime(info.GetRangeStartDate()).day - SplitDateTime(festival).day);
}
