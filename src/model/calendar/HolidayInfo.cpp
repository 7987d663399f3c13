/*
 * Works out the date of a holiday rule in a given year and gathers the calendars such rules are
 * counted in. DateInYear branches on the pattern, to a rule within a month or to a number of days
 * from a festival. Both branches answer NullDate when the year has no such date, and the callers
 * test for it.
 */
#include "HolidayInfo.h"

#include "CalendarMgr.h"
#include "DateHelper.h"
#include "LunarCalendar.h"
#include "util/ycException.h"

namespace {

// Only the years of the two limits matter; month and day are fetched because the calls return all
// three.
bool IsYearInCalendar(const TCalendarArithmetic &calendar, int year)
{
    int minYear = 0, maxYear = 0, month = 0, day = 0;
    calendar.GetMinYMD(minYear, month, day);
    calendar.GetMaxYMD(maxYear, month, day);
    return year >= minYear && year <= maxYear;
}

// A null calendar gives an entry without arithmetic, for which IsPresent is false.
THolidayCalendar HolidayCalendarOf(TCalendar *calendar)
{
    if (!calendar)
        return {};
    return {calendar->GetID(), calendar->GetCalendarArithmetic()};
}

} // namespace

TDateTime THolidayInfo::DateInYear(const TCalendarArithmetic &calendar, int year) const
{
    return pattern == FestivalPattern ? FestivalRuleDate(calendar, year) : MonthRuleDate(calendar, year);
}

TDateTime THolidayInfo::MonthRuleDate(const TCalendarArithmetic &calendar, int year) const
{
    // The year is tested first, so that the month lookups and EncodeDate below get only years the
    // calendar covers.
    if (!IsYearInCalendar(calendar, year) || !calendar.IsValidMonth(year, month))
        return NullDate;
    if (yearlySubPattern == NthDay) {
        // A day the month does not have that year drops the holiday for the
        // year; it must not slide into the next month.
        if (ordinal < 1 || ordinal > calendar.GetDaysInMonth(year, month))
            return NullDate;
        return calendar.EncodeDate(year, month, ordinal);
    }
    // The helper is anchored on the first of the month, so its answers refer to that month.
    const TDateHelper helper(calendar, calendar.EncodeDate(year, month, 1));
    switch (yearlySubPattern) {
    case NthLastDay:
        // Counted from the end: in a 30-day month ordinal 1 is day 30, ordinal 3 is day 28, and 31
        // gives NullDate.
        return ordinal > helper.GetDaysInMonth() ? NullDate : helper.GetNthLastDay(ordinal);
    case NthDayOfWeek:
        return helper.GetNthDayOfWeek(weekday, ordinal);
    case LastDayOfWeek:
        return helper.GetLastDayOfWeek(weekday);
    default:
        YC_ASSERT(false);
        return NullDate;
    }
}

TDateTime THolidayInfo::FestivalRuleDate(const TCalendarArithmetic &calendar, int year) const
{
    const TDateTime festival = calendar.GetFestivalDateInYear(year, festivalID);
    // Tested before the offset is added, because NullDate plus some days would no longer be
    // recognised as null.
    if (festival == NullDate)
        return NullDate;
    // The sum may fall in a neighbouring year; a caller that minds must check that itself.
    return festival + festivalOffset;
}

THolidayCalendars THolidayCalendars::FromCalendarMgr(const TCalendarMgr &mgr)
{
    YC_ASSERT(mgr.GetDefaultCalendar() != nullptr);
    THolidayCalendars calendars;
    calendars.defaultCalendar = HolidayCalendarOf(mgr.GetDefaultCalendar());
    calendars.lunarCalendar = HolidayCalendarOf(mgr.FindByGUID(LunarCalendarGUID));
    return calendars;
}

// When the default calendar is the lunar one, both entries carry its ID and the first test
// answers.
const TCalendarArithmetic *THolidayCalendars::ArithmeticOf(int calendarID) const
{
    if (defaultCalendar.IsPresent() && calendarID == defaultCalendar.id)
        return defaultCalendar.arithmetic;
    if (lunarCalendar.IsPresent() && calendarID == lunarCalendar.id)
        return lunarCalendar.arithmetic;
    return nullptr;
}
