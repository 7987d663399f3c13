#pragma once
// Positions of days within the calendar month of one date, in any calendar
// system: the n-th day, the n-th workday or weekend day, the n-th or last
// weekday of the month. Weekdays are 1 Monday .. 7 Sunday; a weekday set is
// a byte with bit d set for weekday d.
//
// Every "n-th" operation takes n >= 1; a smaller n has no answer and gives
// NullDate, as does a month without the day asked for.

#include "CalendarArithmetic.h"

class TDateHelper
{
public:
    TDateHelper(const TCalendarArithmetic &calendar, TDateTime date);

    int GetYear() const { return m_year; }
    int GetMonth() const { return m_monthValue; }
    int GetDay() const { return m_day; }

    int GetDaysInMonth() const { return m_daysInMonth; }
    TDateTime GetNthDay(int n) const;     // day min(n, days in month)
    TDateTime GetNthLastDay(int n) const; // day max(days in month - n + 1, 1)
    int GetDayOrdinalFromEnd() const;     // 1 for the last day

    // The n-th day of the month whose weekday is in the set; the last such
    // day when there are fewer than n, NullDate when there is none.
    TDateTime GetNthDayInSet(quint8 weekdays, int n) const;
    TDateTime GetNthLastDayInSet(quint8 weekdays, int n) const;
    // Days in the set from day 1 up to the helper's day, both included.
    int GetDayInSetOrdinal(quint8 weekdays) const;
    // Days in the set from the helper's day up to the last day, both included.
    int GetDayInSetOrdinalFromEnd(quint8 weekdays) const;

    TDateTime GetFirstDayOfWeek(int weekday) const;
    TDateTime GetLastDayOfWeek(int weekday) const;
    // Which occurrence of its weekday in the month the helper's day is.
    int GetDayOfWeekOrdinal() const;
    // The n-th such weekday, or the last one when the month has fewer.
    TDateTime GetNthDayOfWeek(int weekday, int n) const;
    TDateTime GetNthLastDayOfWeek(int weekday, int n) const;
    bool IsLastDayOfWeekInMonth(int weekday) const;
    static bool IsLastDayOfWeekOfMonth(const TCalendarArithmetic &calendar, int weekday, TDateTime date);

private:
    static bool IsInSet(quint8 weekdays, qint64 day);
    TDateTime DayOfMonth(int day) const;
    TDateTime NthInSet(quint8 weekdays, int n, qint64 from, int step) const;
    int CountInSet(quint8 weekdays, qint64 from, qint64 to) const;

    int m_year = 0;
    int m_monthValue = 0;
    int m_day = 0;
    int m_daysInMonth = 0;
    qint64 m_date = 0;     // the helper's day
    qint64 m_firstDay = 0; // day 1 of its month
    qint64 m_lastDay = 0;
};
