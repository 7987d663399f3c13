#pragma once
// One holiday read from a holiday file: the yearly recurrence it becomes
// (pattern, calendar, yearly sub-pattern or festival, first occurrence) and
// the rule as written, so its date can be found in any year.
//
// The recurrence fields carry the codes of the recurrence description:
// a festival event stores no offset and no ordinal, they are derived from the
// first occurrence (startDate). The rule fields say the same thing in the
// file's own terms.

#include "CalendarArithmetic.h"
#include "util/ycDateTime.h"

#include <QList>
#include <QString>

class TCalendarMgr;

struct THolidayInfo
{
    // Recurrence patterns a holiday becomes.
    static constexpr quint8 YearlyPattern = 4;
    static constexpr quint8 FestivalPattern = 5; // yearly, a number of days from a festival

    // Yearly sub-patterns a holiday file can express.
    static constexpr quint8 NthDay = 0;
    static constexpr quint8 NthLastDay = 1;
    static constexpr quint8 NthDayOfWeek = 6;
    static constexpr quint8 LastDayOfWeek = 7;

    QString name;
    quint8 pattern = YearlyPattern;
    // The first occurrence: in the year before the year the file was read,
    // so this year's occurrence is left to the recurrence engine.
    TDateTime startDate = NullDate;
    int calendarID = NoneID;
    quint8 yearlySubPattern = NthDay; // pattern 4 only
    int festivalID = NoneID;          // pattern 5 only
    bool selected = false;            // ticked in the import dialog

    // The rule. Pattern 4: month number 1-12 and, by sub-pattern, the day
    // (NthDay), the position from the month's end, 1 = last (NthLastDay), or
    // the weekday 1 Monday .. 7 Sunday with its ordinal 1-5 (NthDayOfWeek;
    // LastDayOfWeek has ordinal 0). Pattern 5: the days from the festival.
    int month = 0;
    int ordinal = 0;
    int weekday = 0;
    int festivalOffset = 0;

    // The holiday's date in the given year of the calendar the rule counts
    // in: the holiday's own calendar for pattern 4, the Gregorian year for a
    // festival whose dates are Gregorian. NullDate when that year has no
    // such date (lunar day 30 of a 29-day month, a festival outside its
    // table): the holiday is left out that year rather than moved.
    TDateTime DateInYear(const TCalendarArithmetic &calendar, int year) const;

    bool operator==(const THolidayInfo &) const = default;

private:
    TDateTime MonthRuleDate(const TCalendarArithmetic &calendar, int year) const;
    TDateTime FestivalRuleDate(const TCalendarArithmetic &calendar, int year) const;
};
using THolidayInfoDynArray = QList<THolidayInfo>;

// A calendar of the data file as the holiday reader needs it.
struct THolidayCalendar
{
    int id = NoneID;
    const TCalendarArithmetic *arithmetic = nullptr;

    bool IsPresent() const { return arithmetic != nullptr; }
};

// The calendars a holiday file is read against: the data file's default
// calendar, and the Chinese lunar calendar when the file has one (without
// it the lunar holidays and the solar-term festivals are left out).
struct THolidayCalendars
{
    THolidayCalendar defaultCalendar;
    THolidayCalendar lunarCalendar;

    // The calendars of the file the manager holds; the manager must have a
    // file loaded.
    static THolidayCalendars FromCalendarMgr(const TCalendarMgr &mgr);
    // The calendar system of a holiday's calendar ID; nullptr for another ID.
    const TCalendarArithmetic *ArithmeticOf(int calendarID) const;
};
