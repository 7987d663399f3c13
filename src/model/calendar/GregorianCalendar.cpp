/*
 * Supplies the Gregorian answers to the general calendar interface. Since year, month and day need
 * no conversion, the real work lies in three places: the Easter formula, the month lengths and the
 * month arithmetic. IncYear reduces to IncMonth, which counts months in one running number and
 * then clamps the day. Dates are formatted by turning the parts into a TDateTime and handing it to
 * the default locale. Month and festival arguments are mostly asserted, while dates that leave the
 * supported range are reported through return values.
 */
#include "GregorianCalendar.h"

#include "CalendarTexts.h"
#include "util/ycException.h"

#include <QLocale>
#include <algorithm>
#include <cstdlib>
#include <limits>

namespace {

// These limits describe the same span as MinDate and MaxDate below, so a change to one pair needs
// the same change to the other.
constexpr int MinYear = 100;
constexpr int MaxYear = 9999;
// The longest length of each month in any year (a leap February).
constexpr int LongestMonth[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// 0100-01-01 and 9999-12-31 as day counts (constants: the date functions of
// another unit may not be ready while this one is being initialised).
constexpr TDateTime MinDate = -657434.0;
constexpr TDateTime MaxDate = 2958465.0;

// Guards the table lookups that subtract 1 from the month, where month 0 would read before the
// array.
void CheckMonth(int month)
{
    YC_ASSERT(month >= 1 && month <= 12);
}

void CheckEaster(int festivalID)
{
    YC_ASSERT(festivalID == TGregorianCalendar::EasterFestivalID);
}

} // namespace

// The remainder by 19 places the year in the lunar cycle, and n + n / 4 follows the weekday, which
// moves one day a year and one more per leap year. That count holds through 2099 because 2000 was
// a leap year and 2100 is not. For 2025, n = 125, a = 11 and m = 5, giving 25 - 5 - 0 = 20, April
// 20. For 2024, m = 24 gives 1 - 1 = 0, which means March 31.
int TEasterCalc::GetEasterMonthDay(int year)
{
    YC_ASSERT(year >= FirstYear && year <= LastYear);
    const int n = year - 1900;
    const int a = n % 19;
    const int m = (11 * a + 4 - (7 * a + 1) / 19) % 29;
    return 25 - m - ((n + n / 4 + 31 - m) % 7);
}

TDateTime TEasterCalc::GetEasterDate(int year)
{
    const int d = GetEasterMonthDay(year);
    // Zero and negative results count back from March 31, so 0 is March 31 and -9 is March 22.
    return d > 0 ? EncodeDate(year, 4, d) : EncodeDate(year, 3, d + 31);
}

QUuid TGregorianCalendar::GetCalendarGUID() const { return GregorianCalendarGUID; }
QString TGregorianCalendar::GetCalendarName() const { return CalendarTexts::GregorianName(); }
bool TGregorianCalendar::IsGregorian() const { return true; }

void TGregorianCalendar::GetMinYMD(int &year, int &month, int &day) const
{
    year = MinYear;
    month = 1;
    day = 1;
}

void TGregorianCalendar::GetMaxYMD(int &year, int &month, int &day) const
{
    year = MaxYear;
    month = 12;
    day = 31;
}

int TGregorianCalendar::GetMaxMonthNumber() const { return 12; }
int TGregorianCalendar::GetMaxDaysInMonth() const { return 31; }

int TGregorianCalendar::GetMaxDaysInMonthOf(int monthNumber) const
{
    CheckMonth(monthNumber);
    // February gives 29 here because no year is known; GetDaysInMonth is the one to ask for a
    // particular year.
    return LongestMonth[monthNumber - 1];
}

QList<int> TGregorianCalendar::GetFestivalIDs() const { return {EasterFestivalID}; }
bool TGregorianCalendar::IsFestivalDateGregorian(int) const { return true; }

QString TGregorianCalendar::GetFestivalName(int festivalID) const
{
    CheckEaster(festivalID);
    return CalendarTexts::EasterName();
}

// The bounds are whole years, January 1 of the first to December 31 of the last, and not the dates
// of the first and last Easter.
void TGregorianCalendar::GetFestivalFirstYMD(int festivalID, int &year, int &month, int &day) const
{
    CheckEaster(festivalID);
    year = TEasterCalc::FirstYear;
    month = 1;
    day = 1;
}

void TGregorianCalendar::GetFestivalLastYMD(int festivalID, int &year, int &month, int &day) const
{
    CheckEaster(festivalID);
    year = TEasterCalc::LastYear;
    month = 12;
    day = 31;
}

bool TGregorianCalendar::GetFestivalYMD(int year, int festivalID, int &month, int &day) const
{
    CheckEaster(festivalID);
    // Tested before the calculation, which asserts on such years. On false, month and day keep the
    // caller's values.
    if (year < TEasterCalc::FirstYear || year > TEasterCalc::LastYear)
        return false;
    const int d = TEasterCalc::GetEasterMonthDay(year);
    month = d > 0 ? 4 : 3;
    day = d > 0 ? d : d + 31;
    return true;
}

int TGregorianCalendar::GetMonthsInYear(int) const { return 12; }

int TGregorianCalendar::GetDaysInMonth(int year, int monthValue) const
{
    CheckMonth(monthValue);
    // February is the one month whose length depends on the year, so the table serves for the
    // rest.
    if (monthValue != 2)
        return LongestMonth[monthValue - 1];
    return QDate::isLeapYear(year) ? 29 : 28;
}

int TGregorianCalendar::MonthIndexToValue(int, int monthIndex) const
{
    CheckMonth(monthIndex);
    return monthIndex;
}

// Index and value coincide because no year has a leap month; the year is therefore not needed.
int TGregorianCalendar::MonthValueToIndex(int, int monthValue) const
{
    CheckMonth(monthValue);
    return monthValue;
}

bool TGregorianCalendar::IsValidMonth(int, int monthValue) const
{
    return monthValue >= 1 && monthValue <= 12;
}

// The parts are copied without a check, so an impossible date such as February 30 passes through
// unchanged.
void TGregorianCalendar::ToGregorian(int year, int monthValue, int day, int &gregorianYear,
                                     int &gregorianMonth, int &gregorianDay) const
{
    gregorianYear = year;
    gregorianMonth = monthValue;
    gregorianDay = day;
}

void TGregorianCalendar::FromGregorian(int gregorianYear, int gregorianMonth, int gregorianDay,
                                       int &year, int &monthValue, int &day) const
{
    year = gregorianYear;
    monthValue = gregorianMonth;
    day = gregorianDay;
}

QString TGregorianCalendar::GetMonthName(int monthValue) const
{
    CheckMonth(monthValue);
    return QLocale().monthName(monthValue, QLocale::LongFormat);
}

QString TGregorianCalendar::FormatShortDate(int year, int monthValue, int day) const
{
    return DateToShortText(::EncodeDate(year, monthValue, day));
}

QString TGregorianCalendar::FormatLongDate(int year, int monthValue, int day, bool withCyclicYear) const
{
    // The flag is passed on, but DateToLongText ignores it: Gregorian years have no cyclic name.
    return DateToLongText(::EncodeDate(year, monthValue, day), withCyclicYear);
}

QString TGregorianCalendar::GetDayCellText(int, int, int day, quint8) const
{
    return QString::number(day);
}

TDateTime TGregorianCalendar::GetMinDate() const { return MinDate; }
TDateTime TGregorianCalendar::GetMaxDate() const { return MaxDate; }

QString TGregorianCalendar::DateToShortText(TDateTime date) const
{
    return QLocale().toString(DateTimeToQDate(date), QLocale::ShortFormat);
}

QString TGregorianCalendar::DateToLongText(TDateTime date, bool) const
{
    return QLocale().toString(DateTimeToQDate(date), QLocale::LongFormat);
}

TDateTime TGregorianCalendar::IncMonth(TDateTime date, int n) const
{
    if (IsNull(date) || !IsInRange(date))
        return NullDate;
    int year = 0, month = 0, day = 0;
    ::DecodeDate(date, year, month, day);
    // Months are counted from zero and in 64 bits, so the sum cannot overflow for any n. January
    // 31, 2024 plus 1 gives 24288 + 0 + 1 = 24289, which splits into year 2024 and month 2; the
    // day is then cut to 29.
    const qint64 months = qint64(year) * 12 + (month - 1) + n;
    if (months > std::numeric_limits<int>::max())
        return MaxDate; // the month count itself overflows
    const int newYear = int(months / 12);
    const int newMonth = int(months % 12) + 1;
    // This must come before GetDaysInMonth: a negative count can leave newMonth at 0 or below,
    // which would assert there. Years beyond 9999 also end here with NullDate, unless the count
    // was already too large for an int.
    if (newYear < MinYear || newYear > MaxYear)
        return NullDate;
    day = std::min(day, GetDaysInMonth(newYear, newMonth));
    // Only the day part is replaced; the time of day is carried over in milliseconds.
    const TDayAndTime parts = SplitDateTime(date);
    return JoinDateTime(qint64(::EncodeDate(newYear, newMonth, day)), parts.msecs);
}

TDateTime TGregorianCalendar::IncYear(TDateTime date, int n) const
{
    // Beyond this limit n * 12 would overflow an int. The early returns match what IncMonth gives
    // for such distances: MaxDate forwards and NullDate backwards.
    constexpr int Limit = std::numeric_limits<int>::max() / 12;
    if (n > Limit)
        return IsNull(date) || !IsInRange(date) ? NullDate : MaxDate;
    if (n < -Limit)
        return NullDate;
    return IncMonth(date, n * 12);
}

int TGregorianCalendar::MonthsBetween(TDateTime date1, TDateTime date2) const
{
    int year1 = 0, month1 = 0, day1 = 0, year2 = 0, month2 = 0, day2 = 0;
    ::DecodeDate(date1, year1, month1, day1);
    ::DecodeDate(date2, year2, month2, day2);
    // Days are ignored and the order of the dates does not matter: January 31 and February 1 are
    // one month apart.
    return std::abs((year2 * 12 + month2) - (year1 * 12 + month1));
}
