#pragma once
// The date texts of a holiday file:
//   "12.25"   day 25 of month 12
//   "12.-1"   the last day of month 12 (-2 the day before it, ...)
//   "5.2Sun"  the second Sunday of May; "5.0Mon" or "5.-1Mon" the last Monday
//   "Easter", "Easter+1", "Easter-2"        days from Easter Sunday
//   "SolarTerm7", "SolarTerm7+1"             days from a solar term (7 = 清明)
// Each parse returns the reason a text cannot be read, empty when it can.

#include "HolidayInfo.h"

#include <QString>

struct THolidaySpecialDate
{
    bool isSolarTerm = false; // else Easter
    int festivalID = 0;       // of the default calendar (Easter) or the lunar calendar (solar term)
    int offset = 0;           // days from the festival
};

class THolidayEntryParser
{
public:
    static constexpr int EasterFestivalID = 1;
    static constexpr int SolarTermCount = 24;

    // Fills month, yearlySubPattern, ordinal and weekday of the holiday.
    // Month and day are checked against the longest month the calendar has,
    // not against a particular year.
    static QString ParseDate(const QString &text, const TCalendarArithmetic &calendar, THolidayInfo &holiday);
    static QString ParseSpecial(const QString &text, THolidaySpecialDate &special);

private:
    static QString ParseDay(const QString &dayText, int maxDay, THolidayInfo &holiday);
    static QString ParseDayOfWeek(const QString &dayText, THolidayInfo &holiday);
    static int WeekdayOfAbbreviation(const QString &text);
    static QString ParseOffset(const QString &text, int &offset);
};
