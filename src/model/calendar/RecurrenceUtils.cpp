/*
 * Splits moments into day and time, compares dates, counts weekdays in a set and finds a
 * calendar's arithmetic for the recurrence code. The functions keep no state; weekday names and
 * set texts are passed on to the common utilities. FindCalendarArithmetic may give nullptr, and
 * CalendarOrDefault turns that into a calendar a series can always count in.
 */
#include "RecurrenceUtils.h"

#include "CalendarMgr.h"
#include "util/ycDateUtils.h"
#include "util/ycException.h"
#include "util/ycUtils.h"
#include "util/ycFormat.h"

#include <QLocale>
#include <QStringList>
#include <cmath>

namespace recurrence {

TDateTime DatePart(TDateTime value)
{
    return TDateTime(SplitDateTime(value).day);
}

TDateTime TimePart(TDateTime value)
{
    // Milliseconds since midnight over those of a whole day: 06:00 is 21600000 / 86400000 = 0.25.
    return TDateTime(SplitDateTime(value).msecs) / MSecsPerDay;
}

bool IsWholeDate(TDateTime value)
{
    return std::floor(value) == value;
}

bool IsNullDate(TDateTime value)
{
    return value == NullDate;
}

bool SameTimeOfDay(TDateTime a, TDateTime b)
{
    if (IsNullDate(a) || IsNullDate(b))
        return IsNullDate(a) == IsNullDate(b);
    return std::abs(a - b) < OneMillisecond;
}

bool SameDay(TDateTime a, TDateTime b)
{
    if (IsNullDate(a) || IsNullDate(b))
        return IsNullDate(a) == IsNullDate(b);
    return SplitDateTime(a).day == SplitDateTime(b).day;
}

int DaysInSet(TWeekdaySet set)
{
    return DaysInSetBetween(set, 1, 7);
}

int DaysInSetBetween(TWeekdaySet set, int fromWeekday, int toWeekday)
{
    int count = 0;
    // Weekday n is bit n and bit 0 is not used: the set 6 (binary 110) holds days 1 and 2, so
    // counting 2..7 gives 1. A from beyond to gives 0.
    for (int day = fromWeekday; day <= toWeekday; ++day)
        count += IsDayInSet(set, day) ? 1 : 0;
    return count;
}

TWeekdaySet InvertDaySet(TWeekdaySet set)
{
    return TCalendarUtils::InvertDaySet(set);
}

QString OrdinalText(int n)
{
    return TStrUtils::OrdinalText(n);
}

QString LongDayName(int weekday)
{
    return TCalendarUtils::GetDayName(weekday);
}

QString DaySetToText(TWeekdaySet set, int firstDayOfWeek)
{
    return TCalendarUtils::DaySetToText(set, firstDayOfWeek);
}

TCalendarArithmetic *FindCalendarArithmetic(int calendarID)
{
    const TCalendar *calendar = TCalendarMgr::Instance()->FindByID(calendarID);
    return calendar ? calendar->GetCalendarArithmetic() : nullptr;
}

int DefaultCalendarID()
{
    return TCalendarMgr::Instance()->GetDefaultCalendarID();
}

const TCalendarArithmetic &CalendarOrDefault(const TCalendarArithmetic *calendar)
{
    if (calendar)
        return *calendar;
    const TCalendarArithmetic *fallback = FindCalendarArithmetic(DefaultCalendarID());
    YC_ASSERT(fallback != nullptr);
    return *fallback;
}

} // namespace recurrence
