/*
 * Decodes one date in a given calendar and answers questions about its month by plain day-number
 * arithmetic. The constructor fixes the first day, last day and own day; after that the calendar
 * is no longer needed. Searches walk or step in weeks between those two bounds.
 */
#include "DateHelper.h"

#include <algorithm>

namespace {

// A month has at most five of any weekday.
constexpr int MaxWeekdaysInMonth = 5;

int WeekdayOf(qint64 day)
{
    return DayOfWeekISO(TDateTime(day));
}

} // namespace

TDateHelper::TDateHelper(const TCalendarArithmetic &calendar, TDateTime date)
{
    calendar.DecodeDate(date, m_year, m_monthValue, m_day);
    m_daysInMonth = calendar.GetDaysInMonth(m_year, m_monthValue);
    // The days of a calendar month are consecutive, so month membership is a
    // range test from here on.
    m_firstDay = SplitDateTime(calendar.EncodeDate(m_year, m_monthValue, 1)).day;
    m_lastDay = m_firstDay + m_daysInMonth - 1;
    // Rebuilt from the day of the month, so a time of day in the given date plays no part in the
    // comparisons.
    m_date = m_firstDay + m_day - 1;
}

bool TDateHelper::IsInSet(quint8 weekdays, qint64 day)
{
    // Weekdays 1 to 7 use bits 1 to 7, and bit 0 stays unused. Monday to Friday is 2 + 4 + 8 + 16
    // + 32 = 62.
    return weekdays & (1 << WeekdayOf(day));
}

TDateTime TDateHelper::DayOfMonth(int day) const
{
    return TDateTime(m_firstDay + day - 1);
}

TDateTime TDateHelper::GetNthDay(int n) const
{
    if (n < 1)
        return NullDate;
    return DayOfMonth(std::min(n, m_daysInMonth));
}

TDateTime TDateHelper::GetNthLastDay(int n) const
{
    if (n < 1)
        return NullDate;
    // In a 30-day month n = 1 gives day 30, and n = 40 gives -9, which is raised to day 1.
    return DayOfMonth(std::max(m_daysInMonth - n + 1, 1));
}

int TDateHelper::GetDayOrdinalFromEnd() const
{
    return m_daysInMonth - m_day + 1;
}

TDateTime TDateHelper::NthInSet(quint8 weekdays, int n, qint64 from, int step) const
{
    if (n < 1)
        return NullDate;
    TDateTime found = NullDate;
    int count = 0;
    // The step of 1 or -1 sets the direction. The latest match stays in found, so running out of
    // days before n matches yields the last one met.
    for (qint64 day = from; day >= m_firstDay && day <= m_lastDay && count < n; day += step) {
        if (IsInSet(weekdays, day)) {
            found = TDateTime(day);
            ++count;
        }
    }
    return found;
}

TDateTime TDateHelper::GetNthDayInSet(quint8 weekdays, int n) const
{
    return NthInSet(weekdays, n, m_firstDay, 1);
}

TDateTime TDateHelper::GetNthLastDayInSet(quint8 weekdays, int n) const
{
    return NthInSet(weekdays, n, m_lastDay, -1);
}

int TDateHelper::CountInSet(quint8 weekdays, qint64 from, qint64 to) const
{
    int count = 0;
    for (qint64 day = from; day <= to; ++day)
        count += IsInSet(weekdays, day) ? 1 : 0;
    return count;
}

int TDateHelper::GetDayInSetOrdinal(quint8 weekdays) const
{
    return CountInSet(weekdays, m_firstDay, m_date);
}

int TDateHelper::GetDayInSetOrdinalFromEnd(quint8 weekdays) const
{
    return CountInSet(weekdays, m_date, m_lastDay);
}

TDateTime TDateHelper::GetFirstDayOfWeek(int weekday) const
{
    // Seven consecutive days hold each weekday once, so the search can stop there. A weekday
    // outside 1 to 7 matches nothing.
    for (qint64 day = m_firstDay; day <= m_lastDay && day < m_firstDay + 7; ++day) {
        if (WeekdayOf(day) == weekday)
            return TDateTime(day);
    }
    return NullDate;
}

TDateTime TDateHelper::GetLastDayOfWeek(int weekday) const
{
    for (qint64 day = m_lastDay; day >= m_firstDay && day > m_lastDay - 7; --day) {
        if (WeekdayOf(day) == weekday)
            return TDateTime(day);
    }
    return NullDate;
}

int TDateHelper::GetDayOfWeekOrdinal() const
{
    // Days 1 to 7 are the first occurrence and 8 to 14 the second; day 15 gives 14 / 7 + 1 = 3.
    return int((m_date - m_firstDay) / 7) + 1;
}

TDateTime TDateHelper::GetNthDayOfWeek(int weekday, int n) const
{
    const TDateTime first = GetFirstDayOfWeek(weekday);
    if (n < 1 || first == NullDate)
        return NullDate;
    // Capping n keeps the product small however large n is. With the first such weekday on day 3,
    // n = 5 gives day 31; in a 30-day month the loop then steps back to day 24.
    qint64 day = qint64(first) + 7 * (std::min(n, MaxWeekdaysInMonth) - 1);
    while (day > m_lastDay)
        day -= 7;
    return TDateTime(day);
}

TDateTime TDateHelper::GetNthLastDayOfWeek(int weekday, int n) const
{
    const TDateTime last = GetLastDayOfWeek(weekday);
    if (n < 1 || last == NullDate)
        return NullDate;
    // Mirror image of the forward case: from a last occurrence on day 28, n = 5 lands on day 0 and
    // is moved up to day 7.
    qint64 day = qint64(last) - 7 * (std::min(n, MaxWeekdaysInMonth) - 1);
    while (day < m_firstDay)
        day += 7;
    return TDateTime(day);
}

bool TDateHelper::IsLastDayOfWeekInMonth(int weekday) const
{
    // The same weekday a week later must fall outside the month: in a 30-day month day 24 passes
    // (31), day 23 does not (30).
    return WeekdayOf(m_date) == weekday && m_date + 7 > m_lastDay;
}

bool TDateHelper::IsLastDayOfWeekOfMonth(const TCalendarArithmetic &calendar, int weekday, TDateTime date)
{
    return TDateHelper(calendar, date).IsLastDayOfWeekInMonth(weekday);
}
