/*
 * Supplies two fixed calendar rows, Gregorian with ID 1 and lunar with ID 2, and calendar options
 * that a test changes by assigning to public fields. A scoped holder makes those options the ones
 * the factory hands out.
 */
#pragma once
// Calendar rows of a standard file and settable calendar options.

#include "CalendarMgr.h"
#include "CalendarOptions.h"
#include "CalendarRegistry.h"
#include "GregorianCalendar.h"
#include "LunarCalendar.h"

inline QList<TCalendarRow> StandardCalendarRows()
{
    return {{1, CalendarGUIDToText(GregorianCalendarGUID), QStringLiteral("Gregorian"), true},
            {2, CalendarGUIDToText(LunarCalendarGUID), QString::fromUtf8("农历"), false}};
}

class TFakeCalendarOptions : public ICalendarOptions
{
public:
    QUuid spare;
    bool allowAll = false;
    int firstDayOfWeek = 7;
    // 62 is 2+4+8+16+32, so bits 1 to 5 are set.
    quint8 workdays = 62;
    int firstWeekOfYear = 1;

    bool HasSpareCalendar() const override { return !spare.isNull(); }
    QUuid GetSpareCalendarGUID() const override { return spare; }
    bool GetAllowUseAllCalendars() const override { return allowAll; }
    int GetFirstDayOfWeek() const override { return firstDayOfWeek; }
    quint8 GetWorkdays() const override { return workdays; }
    int GetFirstWeekOfYear() const override { return firstWeekOfYear; }
};

// Installs the fake options for the life of the object.
class TScopedCalendarOptions
{
public:
    TScopedCalendarOptions()
    {
        // The provider returns the address of a member, so the holder must stay in place while it
        // is installed. Its destructor installs no provider instead of bringing back an earlier
        // one.
        TCalendarOptionsFactory::SetCalendarOptionsProvider([this] { return &options; });
    }
    ~TScopedCalendarOptions() { TCalendarOptionsFactory::SetCalendarOptionsProvider(nullptr); }
    TFakeCalendarOptions options;
};
