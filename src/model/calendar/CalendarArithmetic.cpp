/*
 * Builds a calendar's date handling on two translations, ToGregorian and FromGregorian. The member
 * EncodeDate and DecodeDate join them to the global functions of the same names, which work in
 * Gregorian dates; the leading :: tells the two apart. Range tests, comparisons, year limits and
 * day steps all rest on that pair. Festivals are dated either in Gregorian terms or in the
 * calendar's own, so IsFestivalDateGregorian has to be asked before a festival's year, month and
 * day are encoded or compared with a date.
 */
#include "CalendarArithmetic.h"

#include "util/ycFormat.h"

#include <cstdlib>

// Drops the time of day, so that range limits compare whole days.
qint64 TCalendarArithmetic::DayOf(TDateTime date)
{
    return SplitDateTime(date).day;
}

bool TCalendarArithmetic::IsNull(TDateTime date)
{
    return date == NullDate;
}

QString TCalendarArithmetic::DecorateWithName(const QString &text) const
{
    return FormatArgs(QStringLiteral("%0:s %1:s"), GetCalendarName(), text);
}

bool TCalendarArithmetic::HasOwnDayTexts() const
{
    return false;
}

TDateTime TCalendarArithmetic::GetMinDate() const
{
    int year = 0, month = 0, day = 0;
    GetMinYMD(year, month, day);
    return EncodeDate(year, month, day);
}

TDateTime TCalendarArithmetic::GetMaxDate() const
{
    int year = 0, month = 0, day = 0;
    GetMaxYMD(year, month, day);
    return EncodeDate(year, month, day);
}

QString TCalendarArithmetic::DateToShortText(TDateTime date) const
{
    int year = 0, month = 0, day = 0;
    DecodeDate(date, year, month, day);
    return FormatShortDate(year, month, day);
}

QString TCalendarArithmetic::DateToLongText(TDateTime date, bool withCyclicYear) const
{
    int year = 0, month = 0, day = 0;
    DecodeDate(date, year, month, day);
    return FormatLongDate(year, month, day, withCyclicYear);
}

// monthValue is the calendar's own number for the month, which need not be its position in the
// year; MonthIndexToValue turns a position into such a value.
TDateTime TCalendarArithmetic::EncodeDate(int year, int monthValue, int day) const
{
    int gYear = 0, gMonth = 0, gDay = 0;
    ToGregorian(year, monthValue, day, gYear, gMonth, gDay);
    return ::EncodeDate(gYear, gMonth, gDay);
}

void TCalendarArithmetic::DecodeDate(TDateTime date, int &year, int &monthValue, int &day) const
{
    int gYear = 0, gMonth = 0, gDay = 0;
    ::DecodeDate(date, gYear, gMonth, gDay);
    FromGregorian(gYear, gMonth, gDay, year, monthValue, day);
}

int TCalendarArithmetic::DecodeYear(TDateTime date) const
{
    int year = 0, month = 0, day = 0;
    DecodeDate(date, year, month, day);
    return year;
}

bool TCalendarArithmetic::IsInRange(TDateTime date) const
{
    // Tested before the date is split into its day. Both limits are inclusive and compared by day,
    // so 18:00 on the last day is still in range.
    if (!IsDateInRange(date))
        return false;
    const qint64 day = DayOf(date);
    return DayOf(GetMinDate()) <= day && day <= DayOf(GetMaxDate());
}

bool TCalendarArithmetic::IsSameMonth(TDateTime date1, TDateTime date2) const
{
    // Dates outside the range are never decoded, and two of them do not count as the same month,
    // even when they are equal.
    if (!IsInRange(date1) || !IsInRange(date2))
        return false;
    int year1 = 0, month1 = 0, day1 = 0, year2 = 0, month2 = 0, day2 = 0;
    DecodeDate(date1, year1, month1, day1);
    DecodeDate(date2, year2, month2, day2);
    return year1 == year2 && month1 == month2;
}

bool TCalendarArithmetic::IsSameYear(TDateTime date1, TDateTime date2) const
{
    return IsInRange(date1) && IsInRange(date2) && DecodeYear(date1) == DecodeYear(date2);
}

// Counts the step in year numbers, not elapsed time: the last day of year 5 and the first day of
// year 6 are 1 apart. Neither date is checked against the range.
int TCalendarArithmetic::YearsBetween(TDateTime date1, TDateTime date2) const
{
    return std::abs(DecodeYear(date1) - DecodeYear(date2));
}

TDateTime TCalendarArithmetic::GetFirstDayOfYear(TDateTime date) const
{
    return EncodeDate(DecodeYear(date), 1, 1);
}

int TCalendarArithmetic::GetLastMonthOfYear(int year) const
{
    // The number of months is also the position of the last one; it still has to be translated
    // into that month's value.
    return MonthIndexToValue(year, GetMonthsInYear(year));
}

TDateTime TCalendarArithmetic::GetLastDayOfYear(TDateTime date) const
{
    const int year = DecodeYear(date);
    const int month = GetLastMonthOfYear(year);
    return EncodeDate(year, month, GetDaysInMonth(year, month));
}

// Unclamped, this is plain addition with no range check. Clamped, the result stays in the calendar
// year of the date: 10 days before the year's last day, n = 15 gives that last day, and n = -400
// gives the first day of the year.
TDateTime TCalendarArithmetic::IncDays(TDateTime date, int n, bool clamp) const
{
    const TDateTime result = date + n;
    if (!clamp)
        return result;
    if (!IsInRange(date))
        return NullDate; // no calendar year to stay in
    // A result beyond the calendar's range is treated like one in another year. The limit returned
    // then carries no time of day, whereas an ordinary step keeps it.
    if (IsInRange(result) && IsSameYear(date, result))
        return result;
    return n <= 0 ? GetFirstDayOfYear(date) : GetLastDayOfYear(date);
}

// The year must already be counted in the festival's own dating, Gregorian or not; nothing is
// converted between the two here.
TDateTime TCalendarArithmetic::FestivalYMDToDate(int festivalID, int year, int month, int day) const
{
    if (IsFestivalDateGregorian(festivalID))
        return ::EncodeDate(year, month, day);
    return EncodeDate(year, month, day);
}

TDateTime TCalendarArithmetic::GetFestivalDateInYear(int year, int festivalID) const
{
    int month = 0, day = 0;
    // A festival need not occur in every year; NullDate tells the caller so.
    if (!GetFestivalYMD(year, festivalID, month, day))
        return NullDate;
    return FestivalYMDToDate(festivalID, year, month, day);
}

TDateTime TCalendarArithmetic::GetFestivalDateInYearOf(int festivalID, TDateTime date) const
{
    // The year is taken in the festival's dating. Where a calendar's year begins after 1 January,
    // an early January date still lies in its old year although the Gregorian one is new, so the
    // wrong decoder would pick another year's festival.
    int year = 0, month = 0, day = 0;
    if (IsFestivalDateGregorian(festivalID))
        ::DecodeDate(date, year, month, day);
    else
        DecodeDate(date, year, month, day);
    return GetFestivalDateInYear(year, festivalID);
}

TDateTime TCalendarArithmetic::GetFestivalFirstDate(int festivalID) const
{
    int year = 0, month = 0, day = 0;
    GetFestivalFirstYMD(festivalID, year, month, day);
    return FestivalYMDToDate(festivalID, year, month, day);
}

TDateTime TCalendarArithmetic::GetFestivalLastDate(int festivalID) const
{
    int year = 0, month = 0, day = 0;
    GetFestivalLastYMD(festivalID, year, month, day);
    return FestivalYMDToDate(festivalID, year, month, day);
}

// festivalID stands between the month and the day; as all four arguments are int, a swapped pair
// would compile unnoticed.
bool TCalendarArithmetic::IsFestivalYMD(int year, int monthValue, int festivalID, int day) const
{
    int festivalMonth = 0, festivalDay = 0;
    return GetFestivalYMD(year, festivalID, festivalMonth, festivalDay)
           && festivalMonth == monthValue && festivalDay == day;
}

bool TCalendarArithmetic::IsFestivalDate(int festivalID, TDateTime date) const
{
    int year = 0, month = 0, day = 0;
    if (IsFestivalDateGregorian(festivalID))
        ::DecodeDate(date, year, month, day);
    else
        DecodeDate(date, year, month, day);
    return IsFestivalYMD(year, month, festivalID, day);
}

// Each festival is tested in its own dating, so one day can match a Gregorian and a non-Gregorian
// festival together. The ids keep the order of GetFestivalIDs.
QList<int> TCalendarArithmetic::GetFestivalsOnDate(TDateTime date) const
{
    QList<int> result;
    for (int id : GetFestivalIDs()) {
        if (IsFestivalDate(id, date))
            result.append(id);
    }
    return result;
}

// The two values of gregorianDated split the ids into two lists without overlap, which together
// hold all of them.
QList<int> TCalendarArithmetic::FestivalIDsWhere(bool gregorianDated) const
{
    QList<int> result;
    for (int id : GetFestivalIDs()) {
        if (IsFestivalDateGregorian(id) == gregorianDated)
            result.append(id);
    }
    return result;
}

bool TCalendarArithmetic::HasNonGregorianFestivals() const
{
    return !FestivalIDsWhere(false).isEmpty();
}

QList<int> TCalendarArithmetic::GetGregorianFestivalIDs() const
{
    return FestivalIDsWhere(true);
}

QList<int> TCalendarArithmetic::GetNonGregorianFestivalIDs() const
{
    return FestivalIDsWhere(false);
}

QString TCalendarArithmetic::GetDateCellText(TDateTime date, quint8 flags) const
{
    int year = 0, month = 0, day = 0;
    DecodeDate(date, year, month, day);
    return GetDayCellText(year, month, day, flags);
}
