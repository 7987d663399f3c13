#include "RecurrenceUtils.h"

#include "CalendarMgr.h"
#include "ycException.h"
#include "ycFormat.h"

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
    for (int day = fromWeekday; day <= toWeekday; ++day)
        count += IsDayInSet(set, day) ? 1 : 0;
    return count;
}

TWeekdaySet InvertDaySet(TWeekdaySet set)
{
    return TWeekdaySet(~set & AllWeekdays);
}

QString OrdinalText(int n)
{
    static const char *const small[] = {"1st", "2nd", "3rd", "4th", "5th", "6th", "7th", "8th", "9th"};
    YC_ASSERT(n > 0);
    if (n <= 9)
        return QString::fromLatin1(small[n - 1]);
    return FormatArgs(QStringLiteral("%dth"), n);
}

QString LongDayName(int weekday)
{
    return QLocale().dayName(weekday, QLocale::LongFormat);
}

QString DaySetToText(TWeekdaySet set, int firstDayOfWeek)
{
    QStringList names;
    for (int i = 0; i < 7; ++i) {
        const int day = (firstDayOfWeek - 1 + i) % 7 + 1;
        if (IsDayInSet(set, day))
            names << LongDayName(day);
    }
    return names.join(QStringLiteral(", "));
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
