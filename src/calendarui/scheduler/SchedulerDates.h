#pragma once
// Day arithmetic of the scheduler. Everything is wall-clock TDateTime: a day
// is the whole part of the value (floored, so days before 1899-12-30 work
// too) and always has 24 hours, whatever the time zone does that night.

#include "util/ycDateTime.h"

#include <QList>

namespace SchedulerDates {

// The scheduler shows the years 1 to 9999 and nothing beyond.
qint64 MinDay();
qint64 MaxDay();
qint64 ClampDay(qint64 day);

inline qint64 DayOf(TDateTime value) { return SplitDateTime(value).day; }
inline TDateTime DayStart(qint64 day) { return TDateTime(day); }
// 1 Monday .. 7 Sunday.
int WeekdayOf(qint64 day);
// The first day of the week holding the day; firstDayOfWeek 1 Monday .. 7 Sunday.
qint64 WeekStart(qint64 day, int firstDayOfWeek);
// The week number of the day's week, by the same rule the page's captions
// use: firstWeekOfYear 0 the locale's rule, 1 the week of January 1, 2 the
// first full week, 3 the first week with four days.
int WeekNumber(qint64 day, int firstDayOfWeek, int firstWeekOfYear);
qint64 FirstDayOfMonth(qint64 day);
qint64 LastDayOfMonth(qint64 day);
// The same day n months on, clamped to the month's length and to the years shown.
qint64 AddMonths(qint64 day, int months);
QList<qint64> DayRange(qint64 first, qint64 last);

} // namespace SchedulerDates
