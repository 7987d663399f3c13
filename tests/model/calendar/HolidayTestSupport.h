/*
 * Shared helpers for tests that read holiday files: a struct that owns the calendars and lists
 * them by ID, a lookup by holiday name, and a function that turns the reported problems into one
 * string.
 */
#pragma once
// Calendars of a standard data file for reading holiday files.

#include "GregorianCalendar.h"
#include "HolidayFileInfo.h"
#include "LunarCalendar.h"

inline constexpr int GregorianID = 1;
inline constexpr int LunarID = 2;

struct THolidayTestCalendars
{
    TGregorianCalendar gregorian;
    TLunarCalendar lunar;

    // The list points into this struct, so the struct must outlive its users.
    THolidayCalendars Both() const { return {{GregorianID, &gregorian}, {LunarID, &lunar}}; }
    THolidayCalendars GregorianOnly() const { return {{GregorianID, &gregorian}, {}}; }
};

inline TDateTime YMD(int year, int month, int day)
{
    return EncodeDate(year, month, day);
}

// Gives the first match, or null if none.
inline const THolidayInfo *FindHoliday(IHolidayFileInfo &file, const QString &name)
{
    for (const THolidayInfo &holiday : file.GetHolidays()) {
        if (holiday.name == name)
            return &holiday;
    }
    return nullptr;
}

inline std::string ProblemsText(const IHolidayFileInfo &file)
{
    QString text;
    for (const THolidayFileProblem &problem : file.GetProblems())
        text += problem.ToString() + QLatin1Char('\n');
    return text.toStdString();
}
