#pragma once
// The scheduler's settings in the program's own numbering: weekdays 1 Monday
// .. 7 Sunday, a work-day set with bit d for weekday d, work hours as times
// of day.

#include "util/ycDateTime.h"

#include <QtGlobal>

struct TSchedulerOptions
{
    int FirstDayOfWeek = 1;  // 1 Monday .. 7 Sunday
    int FirstWeekOfYear = 0; // 0 locale, 1 January 1, 2 first full week, 3 first four-day week
    quint8 WorkDays = 0x3E;  // Monday to Friday
    TDateTime WorkStart = 8 * OneHour;
    TDateTime WorkFinish = 17 * OneHour;

    bool IsWorkDay(int weekday) const { return (WorkDays >> weekday) & 1; }
    bool operator==(const TSchedulerOptions &) const = default;
};
