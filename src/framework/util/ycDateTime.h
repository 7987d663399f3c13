#pragma once
// Dates and times of the model: a day count from 1899-12-30 as a double, the
// time of day as its fraction. Before day 0 the whole part counts back and the
// fraction still counts forward into that day (-1.25 is 1899-12-29 06:00).
// All conversions to and from Qt's types go through this unit.

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <cstdint>
#include <functional>
#include <limits>

using TDateTime = double;

// The empty date of the model: reads as "no date"; writing it clears a column.
inline constexpr TDateTime NullDate = 3000000.0;
// The id of no record, no folder, all records.
inline constexpr int NoneID = std::numeric_limits<int>::min();

inline constexpr std::int64_t MSecsPerDay = 86400000;
inline constexpr TDateTime OneMillisecond = 1.0 / MSecsPerDay;
inline constexpr TDateTime OneMinute = 1.0 / 1440;
inline constexpr TDateTime OneHour = 1.0 / 24;

// A date-time split into its calendar day (days from 1899-12-30) and whole
// milliseconds of the day (0 .. 86399999). A fraction that rounds up to
// 24:00 moves to 00:00 of the next day.
struct TDayAndTime
{
    std::int64_t day = 0;
    std::int64_t msecs = 0;
};

// The days of the supported years 1 to 9999: 0001-01-01 and 9999-12-31.
inline constexpr std::int64_t MinDateDay = -693593;
inline constexpr std::int64_t MaxDateDay = 2958465;
// Whether the value's day lies in the supported years. A day count read from
// a damaged row or an imported file may be anything; calendar arithmetic on
// it would overflow, so conversions to calendar dates refuse it instead.
bool IsDateInRange(TDateTime value);

// Raises EConvertError for a value that is no number or too far from any day
// to split (beyond a billion years).
TDayAndTime SplitDateTime(TDateTime value);
TDateTime JoinDateTime(std::int64_t day, std::int64_t msecs);

bool IsValidDate(int year, int month, int day);
bool TryEncodeDate(int year, int month, int day, TDateTime &result);
// Raises EConvertError for a date that does not exist.
TDateTime EncodeDate(int year, int month, int day);
bool TryEncodeTime(int hour, int minute, int second, int msec, TDateTime &result);
TDateTime EncodeTime(int hour, int minute, int second, int msec);
TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second, int msec);
// Calendar conversions of a value outside the supported years raise EConvertError.
void DecodeDate(TDateTime value, int &year, int &month, int &day);
void DecodeTime(TDateTime value, int &hour, int &minute, int &second, int &msec);
// ISO weekday of the value's day: 1 Monday .. 7 Sunday.
int DayOfWeekISO(TDateTime value);

QDate DateTimeToQDate(TDateTime value);
QTime DateTimeToQTime(TDateTime value);
QDateTime DateTimeToQDateTime(TDateTime value);
TDateTime QDateToDateTime(const QDate &date);
TDateTime QTimeToDateTime(const QTime &time);
TDateTime QDateTimeToDateTime(const QDateTime &dateTime);

// The clock of the program. Tests replace it with a settable one; the
// provider returns local time as a TDateTime.
using TNowProvider = std::function<TDateTime()>;
TDateTime Now();
TDateTime Today();
void SetNowProvider(TNowProvider provider); // an empty provider restores the system clock
