#pragma once
// How far a reminder's due time lies from now, as the reminder window's
// list shows it: "Today", "2 day(s)", "Overdue 2 hour(s) 30 minute(s)".

#include "util/ycDateTime.h"

#include <QString>

class TReminderTimeText
{
public:
    TReminderTimeText() = delete;

    // A whole-day reminder starts and ends at midnight.
    static QString Text(TDateTime due, TDateTime start, TDateTime end, TDateTime now);
    static bool IsWholeDay(TDateTime start, TDateTime end);

private:
    static QString LongSpanText(int years, int months, int days);
    static QString ShortSpanText(int days, int hours, int minutes);
};
