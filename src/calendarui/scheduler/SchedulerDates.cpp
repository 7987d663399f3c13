/*
 * Does week and month steps on plain day numbers. Week steps need only the weekday; month steps go
 * through year, month and day and stay within the years 1 to 9999.
 */
#include "SchedulerDates.h"

#include "util/ycDateUtils.h"

#include <algorithm>

namespace SchedulerDates {

qint64 MinDay()
{
    static const qint64 day = DayOf(EncodeDate(1, 1, 1));
    return day;
}

qint64 MaxDay()
{
    static const qint64 day = DayOf(EncodeDate(9999, 12, 31));
    return day;
}

qint64 ClampDay(qint64 day)
{
    return std::clamp(day, MinDay(), MaxDay());
}

int WeekdayOf(qint64 day)
{
    return DayOfWeekISO(TDateTime(day));
}

qint64 WeekStart(qint64 day, int firstDayOfWeek)
{
    // The + 7 keeps the remainder from going negative: with Sunday (7) first, a Wednesday gives (3
    // - 7 + 7) % 7 = 3 days back.
    const int back = (WeekdayOf(day) - firstDayOfWeek + 7) % 7;
    return day - back;
}

int WeekNumber(qint64 day, int firstDayOfWeek, int firstWeekOfYear)
{
    return TCalendarUtils::WeekOfYear(firstDayOfWeek, firstWeekOfYear, TDateTime(day));
}

qint64 FirstDayOfMonth(qint64 day)
{
    int y = 0, m = 0, d = 0;
    DecodeDate(TDateTime(day), y, m, d);
    return day - (d - 1);
}

qint64 LastDayOfMonth(qint64 day)
{
    return AddMonths(FirstDayOfMonth(day), 1) - 1;
}

qint64 AddMonths(qint64 day, int months)
{
    int y = 0, m = 0, d = 0;
    DecodeDate(TDateTime(ClampDay(day)), y, m, d);
    // Months counted from year 0: January 31, 2023 plus one is 2023 * 12 + 0 + 1 = 24277, which
    // splits into 2023 and month 2, and the day is cut to 28.
    const qint64 total = qint64(y) * 12 + (m - 1) + months;
    if (total < 12)
        return MinDay();
    if (total >= 10000 * 12)
        return MaxDay();
    const int year = int(total / 12), month = int(total % 12) + 1;
    const int days = QDate(year, month, 1).daysInMonth();
    return DayOf(EncodeDate(year, month, std::min(d, days)));
}

QList<qint64> DayRange(qint64 first, qint64 last)
{
    QList<qint64> days;
    for (qint64 day = first; day <= last; ++day)
        days.append(day);
    return days;
}

} // namespace SchedulerDates
