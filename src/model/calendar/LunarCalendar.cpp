/*
 * Converts between Chinese lunar and Gregorian dates and supplies the names, solar terms and month
 * arithmetic of the lunar calendar. Conversions pass through a day offset from the first lunar day
 * covered, which an index built once from the packed tables maps to year, month and day by binary
 * search. A month has two numbers: its value, which carries a flag for a leap month, and its
 * index, its place in the year from 1 to 13. Tables and index use the index while callers use the
 * value, so each crossing goes through MonthValueToIndex or MonthIndexToValue.
 */
#include "LunarCalendar.h"

#include "CalendarTexts.h"
#include "LunarCalendarTables.h"
#include "util/ycException.h"
#include "util/ycFormat.h"

#include <algorithm>
#include <limits>

namespace {

// Lunar 1901-01-01 is Gregorian 1901-02-19, day 416 of TDateTime.
constexpr int BaseDate = 416;
// Days from 1970-01-01 to TDateTime's day 0 (1899-12-30).
constexpr int UnixToDateTime = 25569;

// Where every lunar year and month starts, worked out once from the tables so
// that a conversion looks its year and month up instead of walking to them.
struct TLunarIndex
{
    int yearStart[LunarYearCount + 1];    // days from lunar 1901-01-01; last: all days
    int monthsBefore[LunarYearCount + 1]; // months of the earlier years; last: all months
    // Thirteen months at most plus one closing entry with the length of the year. In a 12-month
    // year the closing entry is at 12 and the last one stays unused.
    quint16 monthStart[LunarYearCount][14]; // day of the year each month index starts, 0-based
    // The number of the month that is repeated, or 0 when the year has no leap month.
    quint8 leapMonth[LunarYearCount];
    quint8 monthCount[LunarYearCount];
};

// One byte holds two years: the high four bits belong to the even index, the low four to the odd
// one.
int LeapMonthOfTable(int yearIndex)
{
    const quint8 packed = LunarLeapMonths[yearIndex / 2];
    return yearIndex % 2 == 0 ? packed >> 4 : packed & 0x0F;
}

// Month 1 is the top bit of a 16-bit word and month 13 is bit 3. A set bit means 30 days, a clear
// one 29.
int MonthLengthOfTable(int yearIndex, int monthIndex)
{
    return (LunarMonthLengths[yearIndex] >> (16 - monthIndex)) & 1 ? 30 : 29;
}

TLunarIndex BuildIndex()
{
    // Zeroed on purpose: the running sums start from yearStart[0] and monthsBefore[0], which the
    // loop does not set.
    TLunarIndex index{};
    for (int y = 0; y < LunarYearCount; ++y) {
        index.leapMonth[y] = quint8(LeapMonthOfTable(y));
        index.monthCount[y] = index.leapMonth[y] ? 13 : 12;
        int day = 0;
        for (int m = 1; m <= index.monthCount[y]; ++m) {
            index.monthStart[y][m - 1] = quint16(day);
            day += MonthLengthOfTable(y, m);
        }
        // The closing entry is the length of the year, so the search in DayOffsetToYMD finds an
        // end for the last month as well.
        index.monthStart[y][index.monthCount[y]] = quint16(day);
        // Each year starts where the one before ended: if the first has 354 days and 12 months,
        // the second starts at day 354 with 12 months before it.
        index.yearStart[y + 1] = index.yearStart[y] + day;
        index.monthsBefore[y + 1] = index.monthsBefore[y] + index.monthCount[y];
    }
    return index;
}

const TLunarIndex &Index()
{
    // Built on first use. The language guarantees that a local static is initialised once, even
    // when several threads arrive together.
    static const TLunarIndex index = BuildIndex();
    return index;
}

bool IsYearInRange(int year)
{
    return year >= LunarFirstYear && year <= LunarLastYear;
}

int YearIndex(int year)
{
    YC_ASSERT(IsYearInRange(year));
    return year - LunarFirstYear;
}

// Proleptic Gregorian day numbers, counted from 1970-01-01 (H. Hinnant's
// civil-date algorithms): plain integer arithmetic keeps conversions cheap.
int DaysFromCivil(int y, int m, int d)
{
    // January and February count as part of the year before, which puts the leap day at the very
    // end of the counting year.
    y -= m <= 2;
    // Division truncates toward zero, so negative years are shifted first to round down to the
    // right 400-year era.
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yearOfEra = y - era * 400;
    // Days since 1 March. With March as 0, April gives (153 + 2) / 5 = 31 days before it.
    const int dayOfYear = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // For 1970-01-01 the year becomes 1969, era 4, day of era 135080: 4 * 146097 + 135080 - 719468
    // = 0.
    return era * 146097 + dayOfEra - 719468;
}

// The inverse of DaysFromCivil, with the same era and March-based year.
void CivilFromDays(int z, int &y, int &m, int &d)
{
    z += 719468;
    const int era = (z >= 0 ? z : z - 146096) / 146097;
    const int dayOfEra = z - era * 146097;
    // Takes out the leap days before dividing by 365. For day of era 135080 that is (135080 - 92 +
    // 3) / 365 = 369.
    const int yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int mp = (5 * dayOfYear + 2) / 153;
    d = dayOfYear - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    // Undoes the shift of January and February: year 369 of era 4 is 1969, and a January date
    // makes it 1970.
    y = yearOfEra + era * 400 + (m <= 2);
}

[[noreturn]] void RaiseNoSuchDate(int year, int monthValue, int day)
{
    throw EConvertError(FormatArgs(QStringLiteral("The lunar calendar has no date %d-%s%d-%d"),
                                   year,
                                   TCalendarArithmetic::IsLeapMonth(monthValue)
                                       ? QStringLiteral("leap ")
                                       : QString(),
                                   TCalendarArithmetic::GetMonthNumber(monthValue), day));
}

// The % operator keeps the sign of the value, so -1 % 12 is -1; this turns it into 11, a usable
// table position.
int PositiveMod(int value, int divisor)
{
    const int r = value % divisor;
    return r < 0 ? r + divisor : r;
}

} // namespace

QUuid TLunarCalendar::GetCalendarGUID() const { return LunarCalendarGUID; }
QString TLunarCalendar::GetCalendarName() const { return CalendarTexts::LunarName(); }
bool TLunarCalendar::IsGregorian() const { return false; }

void TLunarCalendar::GetMinYMD(int &year, int &month, int &day) const
{
    year = LunarFirstYear;
    month = 1;
    day = 1;
}

void TLunarCalendar::GetMaxYMD(int &year, int &month, int &day) const
{
    year = LunarLastYear;
    month = 12;
    // The last month may have 29 or 30 days, so its length is taken from the table.
    day = GetDaysInMonth(LunarLastYear, 12);
}

int TLunarCalendar::GetMaxMonthNumber() const { return 12; }
int TLunarCalendar::GetMaxDaysInMonth() const { return 30; }
int TLunarCalendar::GetMaxDaysInMonthOf(int) const { return 30; }

QList<int> TLunarCalendar::GetFestivalIDs() const
{
    QList<int> ids;
    for (int term = 1; term <= SolarTermCount; ++term)
        ids.append(term);
    return ids;
}

// Solar terms follow the Gregorian calendar, so the year, month and day of GetFestivalYMD are
// Gregorian too.
bool TLunarCalendar::IsFestivalDateGregorian(int) const { return true; }

QString TLunarCalendar::GetFestivalName(int festivalID) const
{
    YC_ASSERT(festivalID >= 1 && festivalID <= SolarTermCount);
    return CalendarTexts::SolarTermName(festivalID);
}

void TLunarCalendar::GetFestivalFirstYMD(int, int &year, int &month, int &day) const
{
    year = LunarFirstYear;
    month = 1;
    day = 1;
}

void TLunarCalendar::GetFestivalLastYMD(int, int &year, int &month, int &day) const
{
    year = LunarLastYear;
    month = 12;
    day = GetDaysInMonth(LunarLastYear, 12);
}

// On false, month and day are left untouched.
bool TLunarCalendar::GetFestivalYMD(int year, int festivalID, int &month, int &day) const
{
    if (!IsYearInRange(year) || festivalID < 1 || festivalID > SolarTermCount)
        return false;
    // Two terms fall in each month: 1 and 2 in January, 23 and 24 in December.
    month = (festivalID + 1) / 2;
    const quint8 packed = SolarTermDays[(year - LunarFirstYear) * 12 + month - 1];
    // Both days are stored as distances from the 15th. A high half of 9 puts the odd term on day
    // 6, a low half of 6 puts the even one on day 21.
    day = festivalID % 2 == 1 ? 15 - (packed >> 4) : 15 + (packed & 0x0F);
    return true;
}

int TLunarCalendar::GetMonthsInYear(int year) const
{
    return Index().monthCount[YearIndex(year)];
}

int TLunarCalendar::GetDaysInMonth(int year, int monthValue) const
{
    return MonthLengthOfTable(YearIndex(year), MonthValueToIndex(year, monthValue));
}

// The leap month follows the month it repeats. With leap month 4, index 4 is month 4, index 5 is
// leap 4, index 6 is month 5 and index 13 is month 12.
int TLunarCalendar::MonthIndexToValue(int year, int monthIndex) const
{
    YC_ASSERT(monthIndex >= 1 && monthIndex <= GetMonthsInYear(year));
    const int leap = GetLeapMonth(year);
    if (leap == 0 || monthIndex <= leap)
        return monthIndex;
    if (monthIndex == leap + 1)
        return MakeLeapMonth(leap);
    return monthIndex - 1;
}

// The inverse of MonthIndexToValue: with leap month 4, month 4 gives 4, leap 4 gives 5 and month 5
// gives 6. The month must be valid in that year.
int TLunarCalendar::MonthValueToIndex(int year, int monthValue) const
{
    YC_ASSERT(IsYearInRange(year));
    YC_ASSERT(IsValidMonth(year, monthValue));
    const int leap = GetLeapMonth(year);
    const int number = GetMonthNumber(monthValue);
    if (leap == 0 || number < leap || (number == leap && !IsLeapMonth(monthValue)))
        return number;
    return number + 1;
}

// Answers false for a year out of range instead of asserting, so callers can use it to guard the
// lookups that do assert.
bool TLunarCalendar::IsValidMonth(int year, int monthValue) const
{
    if (!IsYearInRange(year) || (monthValue & ~(0xFFFF | LeapMonthFlag)) != 0)
        return false;
    const int number = GetMonthNumber(monthValue);
    if (number < 1 || number > 12)
        return false;
    // A year without a leap month has 0 here, which no number from 1 to 12 equals, so flagged
    // months are refused.
    return !IsLeapMonth(monthValue) || number == GetLeapMonth(year);
}

int TLunarCalendar::YMDToDayOffset(int year, int monthValue, int day) const
{
    // The month test must stay first, because GetDaysInMonth asserts on an invalid month. A wrong
    // date raises EConvertError.
    if (!IsValidMonth(year, monthValue) || day < 1 || day > GetDaysInMonth(year, monthValue))
        RaiseNoSuchDate(year, monthValue, day);
    const int y = year - LunarFirstYear;
    const int monthIndex = MonthValueToIndex(year, monthValue);
    return Index().yearStart[y] + Index().monthStart[y][monthIndex - 1] + day - 1;
}

void TLunarCalendar::ToGregorian(int year, int monthValue, int day, int &gregorianYear,
                                 int &gregorianMonth, int &gregorianDay) const
{
    const int offset = YMDToDayOffset(year, monthValue, day);
    // Offset 0 becomes 416 - 25569 = -25153, the day number of 1901-02-19 counted from 1970.
    CivilFromDays(BaseDate + offset - UnixToDateTime, gregorianYear, gregorianMonth, gregorianDay);
}

void TLunarCalendar::FromGregorian(int gregorianYear, int gregorianMonth, int gregorianDay,
                                   int &year, int &monthValue, int &day) const
{
    // Years outside 1..9999 would overflow the day arithmetic below.
    if (!IsValidDate(gregorianYear, gregorianMonth, gregorianDay))
        throw EConvertError(QStringLiteral("Invalid argument to date encode"));
    const int date = DaysFromCivil(gregorianYear, gregorianMonth, gregorianDay) + UnixToDateTime;
    // A valid Gregorian date outside the lunar tables is not caught above; it reaches the range
    // asserts of DayOffsetToYMD.
    DayOffsetToYMD(date - BaseDate, year, monthValue, day);
}

void TLunarCalendar::DayOffsetToYMD(int offset, int &year, int &monthValue, int &day) const
{
    const TLunarIndex &index = Index();
    YC_ASSERT(offset >= 0);
    YC_ASSERT(offset < index.yearStart[LunarYearCount]);
    // Finds the first year whose end lies beyond the offset. If the first year has 354 days,
    // offset 353 stays in it and 354 opens the next.
    const int *yearEnd = std::upper_bound(index.yearStart + 1,
                                          index.yearStart + LunarYearCount + 1, offset);
    const int y = int(yearEnd - (index.yearStart + 1));
    const int dayOfYear = offset - index.yearStart[y];
    const quint16 *starts = index.monthStart[y];
    const quint16 *monthEnd = std::upper_bound(starts + 1, starts + index.monthCount[y] + 1,
                                               quint16(dayOfYear));
    // The distance is measured from starts although the search begins one later, which makes it
    // 1-based. After a 30-day first month, day of year 30 gives month index 2, day 1.
    const int monthIndex = int(monthEnd - starts); // 1-based
    year = LunarFirstYear + y;
    monthValue = MonthIndexToValue(year, monthIndex);
    day = dayOfYear - starts[monthIndex - 1] + 1;
}

QString TLunarCalendar::GetMonthName(int monthValue) const
{
    const int number = GetMonthNumber(monthValue);
    YC_ASSERT(number >= 1 && number <= 12);
    const QString name = FormatArgs(CalendarTexts::LunarMonthFormat(),
                                    CalendarTexts::LunarMonthNumberName(number));
    if (!IsLeapMonth(monthValue))
        return name;
    return FormatArgs(CalendarTexts::LunarLeapFormat(), name);
}

QString TLunarCalendar::GetDayName(int day) const
{
    YC_ASSERT(day >= 1 && day <= 30);
    const QString format = CalendarTexts::LunarDayFormat(day);
    // The texts for these two days are complete as they are and take no numeral.
    if (day == 20 || day == 30)
        return format;
    // Day 10 keeps its own numeral, later days use the last digit: 15 gives 5 and 21 gives 1.
    const int numeral = day <= 10 ? day : day % 10;
    return FormatArgs(format, CalendarTexts::LunarNumeral(numeral));
}

QString TLunarCalendar::GetYearName(int year) const
{
    return FormatArgs(CalendarTexts::LunarYearFormat(), QString::number(year));
}

// The cycle of 10 stems and 12 branches is counted from year 4, with positions from 0. For 2024,
// 2020 gives stem 0 and branch 4, and the branch also picks the animal.
QString TLunarCalendar::GetCyclicYearName(int year) const
{
    const int branch = PositiveMod(year - 4, 12);
    return FormatArgs(CalendarTexts::LunarCyclicYearFormat(),
                      CalendarTexts::HeavenlyStem(PositiveMod(year - 4, 10)),
                      CalendarTexts::EarthlyBranch(branch), CalendarTexts::ZodiacAnimal(branch));
}

QString TLunarCalendar::FormatShortDate(int year, int monthValue, int day) const
{
    return GetYearName(year) + GetMonthName(monthValue) + GetDayName(day);
}

QString TLunarCalendar::FormatLongDate(int year, int monthValue, int day, bool withCyclicYear) const
{
    if (!withCyclicYear)
        return FormatShortDate(year, monthValue, day);
    return GetCyclicYearName(year) + GetMonthName(monthValue) + GetDayName(day);
}

QString TLunarCalendar::DecorateWithName(const QString &text) const
{
    return GetCalendarName() + text;
}

// The order of the tests is the priority: a solar term replaces the day text, then comes the month
// name on day 1, then month with day, then the day alone. If a date had several terms, the first
// would be shown.
QString TLunarCalendar::GetDayCellText(int year, int monthValue, int day, quint8 flags) const
{
    if (flags & DayCellFestivals) {
        const QList<int> terms = GetFestivalsOnDate(EncodeDate(year, monthValue, day));
        if (!terms.isEmpty())
            return GetFestivalName(terms.first());
    }
    if (day == 1 && (flags & DayCellMonthOnFirstDay))
        return GetMonthName(monthValue);
    if (flags & DayCellMonthBeforeDay)
        return GetMonthName(monthValue) + GetDayName(day);
    return GetDayName(day);
}

bool TLunarCalendar::HasOwnDayTexts() const { return true; }

TDateTime TLunarCalendar::GetMinDate() const { return BaseDate; }

TDateTime TLunarCalendar::GetMaxDate() const
{
    // The last entry of yearStart is the number of days covered, so the final day is one less.
    return BaseDate + Index().yearStart[LunarYearCount] - 1;
}

// Numbers the months from 0 across all years, with leap months counted as months of their own, and
// hands back the day. The date must lie within the calendar.
int TLunarCalendar::AbsoluteMonth(TDateTime date, int &day) const
{
    int year = 0, monthValue = 0;
    DecodeDate(date, year, monthValue, day);
    return Index().monthsBefore[year - LunarFirstYear] + MonthValueToIndex(year, monthValue) - 1;
}

TDateTime TLunarCalendar::IncMonth(TDateTime date, int n) const
{
    if (IsNull(date) || !IsInRange(date))
        return NullDate;
    int day = 0;
    // Widened to 64 bits so that a large n cannot overflow before the range is tested.
    const qint64 target = qint64(AbsoluteMonth(date, day)) + n;
    if (target > std::numeric_limits<int>::max())
        return GetMaxDate(); // the month count itself overflows
    const TLunarIndex &index = Index();
    // Leaving the calendar gives NullDate, unlike the int overflow above, which gives the last
    // date.
    if (target < 0 || target >= index.monthsBefore[LunarYearCount])
        return NullDate;
    const int *yearEnd = std::upper_bound(index.monthsBefore + 1,
                                          index.monthsBefore + LunarYearCount + 1, int(target));
    const int y = int(yearEnd - (index.monthsBefore + 1));
    const int year = LunarFirstYear + y;
    // The remainder counts from 0 and month indexes from 1. One month on from month 4 is leap 4 in
    // a year that has it.
    const int monthValue = MonthIndexToValue(year, int(target) - index.monthsBefore[y] + 1);
    // Day 30 moves to 29 when the target month is short, so the result stays in that month.
    return EncodeDate(year, monthValue, std::min(day, GetDaysInMonth(year, monthValue)));
}

TDateTime TLunarCalendar::IncYear(TDateTime date, int n) const
{
    if (IsNull(date) || !IsInRange(date))
        return NullDate;
    int year = 0, monthValue = 0, day = 0;
    DecodeDate(date, year, monthValue, day);
    // Rearranged so that the test itself cannot overflow. A negative n needs no such test, since
    // year is positive here.
    if (n > std::numeric_limits<int>::max() - year)
        return GetMaxDate(); // the year number itself overflows
    year += n;
    if (!IsYearInRange(year))
        return NullDate;
    // A leap month seldom recurs in the target year; the date then moves to the ordinary month of
    // the same number.
    if (IsLeapMonth(monthValue) && GetLeapMonth(year) != GetMonthNumber(monthValue))
        monthValue = GetMonthNumber(monthValue);
    return EncodeDate(year, monthValue, std::min(day, GetDaysInMonth(year, monthValue)));
}

// Days do not count: the last day of one month and the first of the next are one month apart. Both
// dates must lie within the calendar.
int TLunarCalendar::MonthsBetween(TDateTime date1, TDateTime date2) const
{
    int day1 = 0, day2 = 0;
    return std::abs(AbsoluteMonth(date1, day1) - AbsoluteMonth(date2, day2));
}

int TLunarCalendar::GetLeapMonth(int year) const
{
    return Index().leapMonth[YearIndex(year)];
}

int TLunarCalendar::GetYearDays(int year) const
{
    const int y = YearIndex(year);
    // The closing entry of yearStart makes this work for the last year too.
    return Index().yearStart[y + 1] - Index().yearStart[y];
}
