#pragma once
// The calendar settings the calendar model reads. The user options implement
// this interface and register themselves with SetCalendarOptionsProvider;
// until they do, the built-in defaults answer (no spare calendar, only the
// default and spare calendars usable, weeks from Sunday, Monday to Friday as
// work days, the locale's first-week rule).

#include <QUuid>
#include <QtGlobal>
#include <functional>

class TCalendar;

class ICalendarOptions
{
public:
    virtual ~ICalendarOptions() = default;

    virtual bool HasSpareCalendar() const = 0;
    virtual QUuid GetSpareCalendarGUID() const = 0;
    virtual bool GetAllowUseAllCalendars() const = 0;
    virtual int GetFirstDayOfWeek() const = 0; // 1 Monday .. 7 Sunday
    virtual quint8 GetWorkdays() const = 0;    // weekday set: bit d for weekday d
    // 0 the locale's rule, 1 the week of January 1, 2 the first full week,
    // 3 the first week with four days.
    virtual int GetFirstWeekOfYear() const = 0;

    // The spare calendar of the calendar manager's open file, or nullptr.
    TCalendar *GetSpareCalendar() const;
    // The days that are not work days, within weekdays 1-7.
    quint8 GetNonWorkdays() const;
};

// The change kind of the options broadcast that concerns calendars.
inline constexpr quint8 OptionsChangeCalendar = 4;

using TCalendarOptionsProvider = std::function<ICalendarOptions *()>;

class TCalendarOptionsFactory
{
public:
    // The registered options, or the built-in defaults.
    static ICalendarOptions *GetCalendarOptions();
    // An empty provider restores the built-in defaults.
    static void SetCalendarOptionsProvider(TCalendarOptionsProvider provider);
};
