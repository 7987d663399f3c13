/*
 * Describes how a task recurs and computes due dates that lie a fixed step after a completion. The
 * description adds the on-completion flag to the general recurrence fields and words itself
 * differently when it is set. Due dates come from one stepping routine, which works in the
 * calendar of the description, and are then held within that calendar's range. A null date as
 * result means the pattern is no unit of time.
 */
#include "TaskRecurrenceInfo.h"

#include "CalendarArithmetic.h"
#include "RecurrenceUtils.h"
#include "util/ycFormat.h"

#include <algorithm>
#include <climits>

using namespace recurrence;

namespace {

struct TUnitNames
{
    const char *singular;
    const char *plural;
};

// By pattern 1-4.
const TUnitNames UnitNames[] = {{"Day", "Days"}, {"Week", "Weeks"}, {"Month", "Months"}, {"Year", "Years"}};

// Relies on the four unit patterns being consecutive enum values; GetOnCompletionText needs this
// check before it indexes the name table.
bool IsUnitPattern(TRecurrencePatternType pattern)
{
    return pattern >= TRecurrencePatternType::Daily && pattern <= TRecurrencePatternType::Yearly;
}

// `units` steps of the pattern's unit; NullDate for a pattern that is no unit
// and the calendar's last day when the step leaves the calendar.
TDateTime StepUnits(const IRecurrenceInfo &info, TDateTime date, qint64 units)
{
    const TCalendarArithmetic &calendar = CalendarOrDefault(info.GetCalendarArithmetic());
    const TDateTime maxDate = DatePart(calendar.GetMaxDate());
    // The month and year steps take an int, so a larger count would be cut off by the cast; such a
    // step is treated as leaving the calendar.
    if (units > INT_MAX)
        return maxDate;
    TDateTime result = NullDate;
    switch (info.GetPattern()) {
    case TRecurrencePatternType::Daily: result = date + TDateTime(units); break;
    // Dates count in days, so days and weeks are plain addition, while months and years vary in
    // length and need the calendar.
    case TRecurrencePatternType::Weekly: result = date + 7.0 * TDateTime(units); break;
    case TRecurrencePatternType::Monthly: result = calendar.IncMonth(date, int(units)); break;
    case TRecurrencePatternType::Yearly: result = calendar.IncYear(date, int(units)); break;
    // Returns at once, because the null check below would turn this case into the calendar's last
    // day.
    default: return NullDate;
    }
    return IsNullDate(result) ? maxDate : result;
}

} // namespace

TTaskRecurrenceInfo::TTaskRecurrenceInfo(const IRecurrenceInfo *source, const ITaskRecurrenceInfo *taskSource)
    : TRecurrenceInfo(source)
{
    // The base constructor could only reach its own defaults.
    if (!source)
        InitDefaults();
    // Without a task source the flag stays false, which means recurrence by the calendar.
    if (taskSource)
        CopyTaskRecurrenceInfo(*taskSource, *this);
}

TDateTime TTaskRecurrenceInfo::GetDefaultStart() const
{
    return Today();
}

qint64 TTaskRecurrenceInfo::GetDefaultDuration() const
{
    // -1 stands for no duration, as in TTask::GetDurationMinutes.
    return -1;
}

QString TTaskRecurrenceInfo::GetDescription() const
{
    if (!m_onCompletionTime)
        return TRecurrenceInfo::GetDescription();
    return FormatArgs(QStringLiteral("%0:s effective %1:s."), GetOnCompletionText(), GetRangeText());
}

bool TTaskRecurrenceInfo::IsSameAs(const TRecurrenceInfo &other) const
{
    // A description of another kind is a caller's error and trips the assertion instead of
    // comparing as different.
    const auto *task = dynamic_cast<const TTaskRecurrenceInfo *>(&other);
    YC_ASSERT(task != nullptr);
    return TRecurrenceInfo::IsSameAs(other) && SameTaskRecurrenceInfo(*this, *task);
}

QString TTaskRecurrenceInfo::GetRangeText() const
{
    const TCalendarArithmetic &calendar = CalendarOrDefault(GetCalendarArithmetic());
    QString datePart = IsNullDate(GetRangeStartDate()) ? QString() : calendar.DateToShortText(GetRangeStartDate());
    if (GetRangeType() == TRecurrenceRangeType::EndAfterOccurrences)
        datePart = FormatArgs(QStringLiteral("%0:s, %1:s"), datePart,
                              FormatArgs(QStringLiteral("End after %d occurrences"), GetOccurrenceCount()));
    return JoinDateAndTime(datePart, FormatTimePart());
}

// Works on the interfaces, so a task record and a description can each take either side.
void TTaskRecurrenceInfo::CopyTaskRecurrenceInfo(const ITaskRecurrenceInfo &source,
                                                 IWritableTaskRecurrenceInfo &target)
{
    target.SetRecurrenceOnCompletionTime(source.GetRecurrenceOnCompletionTime());
}

bool TTaskRecurrenceInfo::SameTaskRecurrenceInfo(const ITaskRecurrenceInfo &a, const ITaskRecurrenceInfo &b)
{
    return a.GetRecurrenceOnCompletionTime() == b.GetRecurrenceOnCompletionTime();
}

QString TTaskRecurrenceInfo::GetOnCompletionText() const
{
    if (!IsUnitPattern(GetPattern()))
        RaiseAssertion(__FILE__, __LINE__);
    // Patterns start at 1 and the table at 0: Weekly is 2 and finds entry 1. A frequency of 3 then
    // reads "3 weeks after this task is completed".
    const TUnitNames &names = UnitNames[int(GetPattern()) - 1];
    const QString unit = QString::fromLatin1(GetFrequency() < 2 ? names.singular : names.plural).toLower();
    return FormatArgs(QStringLiteral("%0:d %1:s after this task is completed"), GetFrequency(), unit);
}

TDateTime TRecurrenceOnCompletionTimePattern::ClampToCalendar(const IRecurrenceInfo &info, TDateTime date)
{
    const TCalendarArithmetic &calendar = CalendarOrDefault(info.GetCalendarArithmetic());
    // The limits are cut to whole days, so a clamped date carries no time of day.
    const TDateTime minDate = DatePart(calendar.GetMinDate());
    const TDateTime maxDate = DatePart(calendar.GetMaxDate());
    return date < minDate ? minDate : (date > maxDate ? maxDate : date);
}

TDateTime TRecurrenceOnCompletionTimePattern::GetFirstDueDate(const IRecurrenceInfo &info, TDateTime date)
{
    return ClampToCalendar(info, date);
}

TDateTime TRecurrenceOnCompletionTimePattern::GetNextDueDate(const IRecurrenceInfo &info, TDateTime completionDate)
{
    YC_ASSERT(IsWholeDate(completionDate));
    // A frequency below 1 counts as 1; a step of 0 would make the task due again on the day it was
    // completed.
    const TDateTime result = StepUnits(info, completionDate, std::max(1, info.GetFrequency()));
    // Null bypasses the clamp, which would compare it like an ordinary date and could hide that
    // there is no due date.
    return IsNullDate(result) ? result : ClampToCalendar(info, result);
}

TDateTime TRecurrenceOnCompletionTimePattern::GetNthDueDate(const IRecurrenceInfo &info, int n, TDateTime startDate)
{
    YC_ASSERT(IsWholeDate(startDate));
    if (n < 1)
        return NullDate;
    // The product is formed in 64 bits so that it cannot overflow before StepUnits checks its
    // size. The first due date is the start date itself, as n = 1 gives 0 units; n = 3 with a
    // frequency of 2 weeks gives 4 units, so 1 March leads to 29 March.
    const qint64 units = qint64(n - 1) * std::max(1, info.GetFrequency());
    const TDateTime result = StepUnits(info, startDate, units);
    return IsNullDate(result) ? result : ClampToCalendar(info, result);
}
