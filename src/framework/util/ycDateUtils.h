#pragma once
// Date and calendar helpers over TDateTime. The calendar day of a value is
// the day SplitDateTime gives (ycDateTime.h): before day 0 the whole part
// counts back and the fraction forward, and a fraction that rounds to 24:00
// belongs to the next day. DateOf/TimeOf/CombineDateTime follow that, so
// DateOf(-1.25) is -1 (1899-12-29) and TimeOf(-1.25) is 0.25 (06:00).
//
// Weekdays are 1 Monday .. 7 Sunday; a weekday set is a byte whose bit d
// stands for weekday d (bit 0 is never set), 62 being Monday to Friday.
// Text follows QLocale::system().

#include "ycDateTime.h"

#include <QList>
#include <QLocale>
#include <QString>
#include <cstdint>

using TDaySet = quint8;

class TDateUtils
{
public:
    TDateUtils() = delete;

    static bool IsNullDate(TDateTime value);
    static bool IsNullDateTime(TDateTime value) { return IsNullDate(value); }

    // Null-aware: two null dates are the same, a null and a real one not.
    static bool SameDate(TDateTime a, TDateTime b);
    static bool SameDateTime(TDateTime a, TDateTime b); // within one millisecond
    static bool SameTime(TDateTime a, TDateTime b);     // time of day within one millisecond

    // a - b in whole minutes, seconds and milliseconds of both dropped; 0
    // when either is the null date.
    static std::int64_t MinutesDiff(TDateTime a, TDateTime b);
    // Now rounded up to the next hh:30 or hh:00 (from 23:30 on: midnight of tomorrow).
    static TDateTime NextHalfHour();

    static TDateTime DateOf(TDateTime value);
    static TDateTime TimeOf(TDateTime value); // rounded to whole milliseconds
    static TDateTime CombineDateTime(TDateTime date, TDateTime time);

    static TDateTime StartOfMonth(int year, int month);
    // The last day of the month, at 00:00.
    static TDateTime EndOfMonth(int year, int month);
    static void DecodeDate(TDateTime value, int &year, int &month, int &day);

    // The locale's short time format without seconds: the C locale and a few
    // others put seconds even in their short format, and no time the user
    // sees or types here has them.
    static QString GetShortTimeFormat(const QLocale &locale);
    static QString FormatShortTime(TDateTime value, const QLocale &locale);
    static QString FormatShortTime(TDateTime value);
    static QString FormatDateShortTime(TDateTime value);
    // The locale's long date format, with " dddd" appended when a day name is
    // wanted and the format has none.
    static QString GetLongDateFormat(bool withDayName);
    static QString GetLongDateWithDayFormat() { return GetLongDateFormat(true); }
    static QString FormatLongDateWithDay(TDateTime value);

    // The date and time texts of import and export, one pair so that what
    // the export writes imports again: the locale's short date (its year
    // always four digits, so a birthday of 1948 does not come back as 2048),
    // short date with short time, or short time alone.
    enum class TDateTextKind { Date, DateTime, Time };
    static QString GetShortDateFormat();
    static QString DateTimeToText(TDateTime value, TDateTextKind kind);
    // Reads any of the three texts, and ISO dates ("2008-01-31", with an
    // optional "hh:mm[:ss]"); false when the text is none of them.
    static bool TryTextToDateTime(const QString &text, TDateTime &value);
};

struct TDayNameItem
{
    QString name;
    int day = 0; // 1 Monday .. 7 Sunday
    bool operator==(const TDayNameItem &) const = default;
};

class TCalendarUtils
{
public:
    TCalendarUtils() = delete;

    enum TDateOrder { doYMD = 1, doYDM = 2, doMYD = 3, doMDY = 4, doDYM = 5, doDMY = 6 };
    enum TFirstWeekRule { fwLocale = 0, fwJan1 = 1, fwFullWeek = 2, fwFourDays = 3 };

    static int DayOfTheWeek(TDateTime date);
    static int NextWeekDay(int day);
    static QString GetDayName(int day);

    static bool IsDayInSet(TDaySet set, TDateTime date);
    static bool IsWorkday(TDaySet workDays, TDateTime date) { return IsDayInSet(workDays, date); }
    static bool IsWeekendDay(TDaySet weekendDays, TDateTime date) { return IsDayInSet(weekendDays, date); }
    static TDaySet InvertDaySet(TDaySet set);
    static int CountDaysInSet(TDaySet set);
    // Days from fromDay to toDay (inclusive) whose weekday is in the set.
    static int CountDaysInRange(TDaySet set, TDateTime fromDay, TDateTime toDay);
    // The first day strictly after the date's day whose weekday is in the
    // set; NullDate for an empty set.
    static TDateTime NextDayInSet(TDaySet set, TDateTime date);
    // The wanted weekday in the date's week, the week beginning on stopDay:
    // the date itself, else searched backwards down to stopDay, else forwards.
    static TDateTime WeekDayInWeek(int weekday, int stopDay, TDateTime date);

    static QString DaySetToText(TDaySet set, int firstDay);
    static void FillDayNames(QList<TDayNameItem> &list, int firstDay);

    static int GetDateOrder();
    // The date order code of a date format; doMDY when a letter is missing.
    static int DateOrderOf(const QString &format);
    static int GetSystemFirstWeekOfYear();

    // Days before the first week of a year belong to the last week of the
    // year before. firstDayOfWeek is a weekday; rule a TFirstWeekRule. The
    // date must have no time part.
    static int WeekOfYear(int firstDayOfWeek, int rule, TDateTime date);
    static int DayOfTheYear(TDateTime date);
};
