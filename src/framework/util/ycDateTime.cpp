/*
 * Converts between the day-count dates of the model, calendar fields and Qt's date types. Reading
 * a value goes through SplitDateTime, which rounds to whole milliseconds and carries 24:00 into
 * the next day, so a date and a time taken separately from one value still agree. Building a date
 * with a time ends in JoinDateTime, which gives the fraction the sign its day needs. The shared
 * state is the replaceable clock behind Now and Today.
 */
#include "ycDateTime.h"

#include "ycException.h"

#include <cmath>

namespace {

// QDate's Julian day of 1899-12-30, day 0 of TDateTime. A constant, not a
// computed global, so conversions also work during static initialisation.
constexpr qint64 JulianDayOfZero = 2415019;

TNowProvider &nowProvider()
{
    // Built on first use, so a static initialiser elsewhere can already set or read the clock.
    static TNowProvider provider;
    return provider;
}

// Far beyond the supported years and the empty date (billions of years), yet
// whole days stay exact in a double and in a 64-bit count.
constexpr double MaxSplitDays = 1e12;

[[noreturn]] void RaiseInvalidDate(TDateTime value)
{
    throw EConvertError(QStringLiteral("Invalid date value: %1").arg(value, 0, 'g', 17));
}

// The value's calendar date; refused outside the supported years.
QDate CalendarDateOf(TDateTime value)
{
    // The range is checked on the rounded day: a value less than half a millisecond short of
    // 10000-01-01 becomes day 2958466 and is refused. NullDate, day 3000000, is refused too.
    const std::int64_t day = SplitDateTime(value).day;
    if (day < MinDateDay || day > MaxDateDay)
        RaiseInvalidDate(value);
    return QDate::fromJulianDay(day + JulianDayOfZero);
}

} // namespace

bool IsDateInRange(TDateTime value)
{
    // Tested first so that NaN, infinity and huge counts give false here instead of the exception
    // SplitDateTime would raise.
    if (!(std::fabs(value) < MaxSplitDays))
        return false;
    const std::int64_t day = SplitDateTime(value).day;
    return day >= MinDateDay && day <= MaxDateDay;
}

TDayAndTime SplitDateTime(TDateTime value)
{
    if (!(std::fabs(value) < MaxSplitDays)) // NaN fails every comparison
        RaiseInvalidDate(value);
    // Truncation goes toward zero, so -1.25 gives day -1 and the fraction 0.25, which is 21600000
    // ms.
    const double whole = std::trunc(value);
    const double fraction = std::fabs(value - whole);
    TDayAndTime result;
    result.day = static_cast<std::int64_t>(whole);
    result.msecs = std::llround(fraction * MSecsPerDay);
    if (result.msecs >= MSecsPerDay) {
        result.msecs -= MSecsPerDay;
        result.day += 1; // the next calendar day, for negative days as well
    }
    return result;
}

TDateTime JoinDateTime(std::int64_t day, std::int64_t msecs)
{
    // C++ division truncates toward zero, so a negative rest has to borrow a day: day 5 with
    // -3600000 ms becomes day 4 at 23:00.
    day += msecs / MSecsPerDay;
    msecs %= MSecsPerDay;
    if (msecs < 0) {
        msecs += MSecsPerDay;
        day -= 1;
    }
    const double fraction = static_cast<double>(msecs) / MSecsPerDay;
    // Adding the fraction before day 0 would turn day -1 at 06:00 into -0.75, which reads as 18:00
    // of day 0.
    return day >= 0 ? static_cast<double>(day) + fraction : static_cast<double>(day) - fraction;
}

bool IsValidDate(int year, int month, int day)
{
    // QDate also knows years below 1 and above 9999, so the range is tested separately.
    return year >= 1 && year <= 9999 && QDate::isValid(year, month, day);
}

bool TryEncodeDate(int year, int month, int day, TDateTime &result)
{
    if (!IsValidDate(year, month, day))
        return false;
    result = static_cast<double>(QDate(year, month, day).toJulianDay() - JulianDayOfZero);
    return true;
}

TDateTime EncodeDate(int year, int month, int day)
{
    TDateTime result = 0;
    if (!TryEncodeDate(year, month, day, result))
        throw EConvertError(QStringLiteral("Invalid argument to date encode"));
    return result;
}

bool TryEncodeTime(int hour, int minute, int second, int msec, TDateTime &result)
{
    // 24:00 and a leap second of 60 are refused, and result keeps its old value.
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59
        || msec < 0 || msec > 999)
        return false;
    result = static_cast<double>(((hour * 60 + minute) * 60 + second) * 1000 + msec) / MSecsPerDay;
    return true;
}

TDateTime EncodeTime(int hour, int minute, int second, int msec)
{
    TDateTime result = 0;
    if (!TryEncodeTime(hour, minute, second, msec, result))
        throw EConvertError(QStringLiteral("Invalid argument to time encode"));
    return result;
}

TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second, int msec)
{
    const TDateTime date = EncodeDate(year, month, day);
    const TDateTime time = EncodeTime(hour, minute, second, msec);
    // Rounding recovers the whole milliseconds that TryEncodeTime divided, and joining them
    // handles dates before day 0, where a plain sum would be wrong.
    return JoinDateTime(static_cast<std::int64_t>(date), std::llround(time * MSecsPerDay));
}

void DecodeDate(TDateTime value, int &year, int &month, int &day)
{
    const QDate date = DateTimeToQDate(value);
    year = date.year();
    month = date.month();
    day = date.day();
}

void DecodeTime(TDateTime value, int &hour, int &minute, int &second, int &msec)
{
    std::int64_t ms = SplitDateTime(value).msecs;
    msec = static_cast<int>(ms % 1000);
    ms /= 1000;
    second = static_cast<int>(ms % 60);
    ms /= 60;
    minute = static_cast<int>(ms % 60);
    hour = static_cast<int>(ms / 60);
}

int DayOfWeekISO(TDateTime value)
{
    return DateTimeToQDate(value).dayOfWeek();
}

QDate DateTimeToQDate(TDateTime value)
{
    return CalendarDateOf(value);
}

QTime DateTimeToQTime(TDateTime value)
{
    return QTime::fromMSecsSinceStartOfDay(static_cast<int>(SplitDateTime(value).msecs));
}

QDateTime DateTimeToQDateTime(TDateTime value)
{
    const TDayAndTime parts = SplitDateTime(value);
    return QDateTime(CalendarDateOf(value), QTime::fromMSecsSinceStartOfDay(static_cast<int>(parts.msecs)));
}

TDateTime QDateToDateTime(const QDate &date)
{
    if (!date.isValid() || !IsValidDate(date.year(), date.month(), date.day()))
        throw EConvertError(QStringLiteral("Invalid argument to date encode"));
    return static_cast<double>(date.toJulianDay() - JulianDayOfZero);
}

TDateTime QTimeToDateTime(const QTime &time)
{
    // An invalid QTime counts as 0 ms and so becomes midnight.
    return static_cast<double>(time.msecsSinceStartOfDay()) / MSecsPerDay;
}

TDateTime QDateTimeToDateTime(const QDateTime &dateTime)
{
    // An invalid date has no day number to subtract from.
    const TDateTime day = QDateToDateTime(dateTime.date());
    return JoinDateTime(static_cast<std::int64_t>(day), dateTime.time().msecsSinceStartOfDay());
}

TDateTime Now()
{
    if (nowProvider())
        return nowProvider()();
    return QDateTimeToDateTime(QDateTime::currentDateTime());
}

TDateTime Today()
{
    return static_cast<double>(SplitDateTime(Now()).day);
}

void SetNowProvider(TNowProvider provider)
{
    nowProvider() = std::move(provider);
}
