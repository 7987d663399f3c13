/*
 * Turns the distance between a due time and now into a short translated phrase. Text measures the
 * distance in whole seconds and splits it: spans of at least a month go to LongSpanText, shorter
 * ones to ShortSpanText, unless a whole-day entry can be answered by naming the day. The overdue
 * wording is added last. No state is kept between calls.
 */
#include "ReminderTimeText.h"

#include "util/ycFormat.h"

#include <QObject>
#include <cmath>

namespace {

constexpr double DaysPerYear = 365.25;
constexpr double DaysPerMonth = 30.4375;
constexpr qint64 SecondsPerDay = 86400;

bool IsMidnight(TDateTime moment)
{
    return moment == std::floor(moment);
}

QString Tr(const char *text)
{
    return QObject::tr(text);
}

} // namespace

bool TReminderTimeText::IsWholeDay(TDateTime start, TDateTime end)
{
    return IsMidnight(start) && IsMidnight(end);
}

QString TReminderTimeText::Text(TDateTime due, TDateTime start, TDateTime end, TDateTime now)
{
    // Whole seconds, so that 2:30 is not read as 2:29 through rounding.
    const qint64 seconds = std::llround(std::fabs(due - now) * SecondsPerDay);
    const double span = double(seconds) / SecondsPerDay;
    // A span of 400 days gives 1 year and leaves 34.75 days; that gives 1 month and leaves 4.3125,
    // so days is 4.
    const int years = int(span / DaysPerYear);
    double rest = span - years * DaysPerYear;
    const int months = int(rest / DaysPerMonth);
    rest -= months * DaysPerMonth;
    const int days = int(rest);
    QString text;
    if (years > 0 || months > 0) {
        text = LongSpanText(years, months, days);
    } else {
        // One day and 3 hours ends up as 2 day(s), exactly one day as 1 day(s). Leftover seconds
        // are dropped and do not start a day.
        const qint64 inDay = seconds % SecondsPerDay;
        const int hours = int(inDay / 3600);
        const int minutes = int(inDay % 3600 / 60);
        // Compares calendar days and returns before the overdue wording, so a whole-day entry due
        // at midnight still reads as today in the afternoon.
        if (IsWholeDay(start, end) && std::floor(due) == std::floor(now))
            return Tr("Today");
        if (IsWholeDay(start, end) && std::floor(due) == std::floor(now) + 1)
            return Tr("Tomorrow");
        // A started day counts whole.
        text = ShortSpanText(days > 0 && (hours != 0 || minutes != 0) ? days + 1 : days, hours, minutes);
        // Less than a minute either way gets no overdue wording.
        if (text == Tr("Immediately"))
            return text;
    }
    return due < now ? FormatArgs(Tr("Overdue %s"), text) : text;
}

QString TReminderTimeText::LongSpanText(int years, int months, int days)
{
    if (years > 0 && months > 0 && days > 0)
        return FormatArgs(Tr("%0:d year(s) %1:d month(s) %2:d day(s)"), years, months, days);
    if (years > 0 && months > 0)
        return FormatArgs(Tr("%0:d year(s) %1:d month(s)"), years, months);
    if (years > 0 && days > 0)
        return FormatArgs(Tr("%0:d year(s) %1:d day(s)"), years, days);
    if (months > 0 && days > 0)
        return FormatArgs(Tr("%0:d month(s) %1:d day(s)"), months, days);
    if (years > 0)
        return FormatArgs(Tr("%d year(s)"), years);
    // Text calls this only with years or months above zero, so months is positive here.
    return FormatArgs(Tr("%d month(s)"), months);
}

QString TReminderTimeText::ShortSpanText(int days, int hours, int minutes)
{
    if (days > 0)
        return FormatArgs(Tr("%d day(s)"), days);
    if (hours > 0 && minutes > 0)
        return FormatArgs(Tr("%0:d hour(s) %1:d minute(s)"), hours, minutes);
    if (hours > 0)
        return FormatArgs(Tr("%d hour(s)"), hours);
    if (minutes > 0)
        return FormatArgs(Tr("%d minute(s)"), minutes);
    return Tr("Immediately");
}
