#pragma once
// The calendar systems of the open data file by calendar id, for the
// controls, which cannot see the record model. The calendar manager serves it
// and registers the provider; without a provider the controls behave as plain
// Gregorian controls.

#include "util/ycDateTime.h"

#include <QList>
#include <QString>
#include <functional>

enum class TCalendarListKind {
    Available = 0,      // default, spare, and all others when every calendar may be used
    DefaultOnly = 1,
    DefaultAndSpare = 2,
    All = 3,
};

class IycCalendarStore
{
public:
    virtual ~IycCalendarStore() = default;

    virtual QList<int> GetCalendarIDs(TCalendarListKind kind) const = 0;
    virtual QString GetCalendarName(int calendarID) const = 0;
    virtual int GetDefaultCalendarID() const = 0;
    virtual bool CalendarExists(int calendarID) const = 0;
    virtual TDateTime GetMinDate(int calendarID) const = 0;
    virtual TDateTime GetMaxDate(int calendarID) const = 0;
    virtual int GetMonthNumber(int calendarID, int monthValue) const = 0;
    virtual int GetMonthsInYear(int calendarID, int year) const = 0;
    virtual bool IsValidMonth(int calendarID, int year, int monthValue) const = 0;
    virtual int MonthIndexToValue(int calendarID, int year, int monthIndex) const = 0;
    virtual int MonthValueToIndex(int calendarID, int year, int monthValue) const = 0;
    virtual QString GetMonthName(int calendarID, int monthValue) const = 0;
    virtual int GetDaysInMonth(int calendarID, int year, int monthValue) const = 0;
    virtual QString GetDayCellText(int calendarID, int year, int monthValue, int day) const = 0;
    virtual TDateTime EncodeDate(int calendarID, int year, int monthValue, int day) const = 0;
    virtual void DecodeDate(int calendarID, TDateTime date, int &year, int &monthValue, int &day) const = 0;
    virtual QString DateToShortText(int calendarID, TDateTime date) const = 0;
    virtual bool HasOwnDayTexts(int calendarID) const = 0;
};

using TCalendarStoreProvider = std::function<IycCalendarStore *()>;

// An empty provider unregisters.
void SetCalendarStoreProvider(TCalendarStoreProvider provider);
// nullptr when no provider is registered.
IycCalendarStore *GetCalendarStore();
int GetCalendarMinYear(const IycCalendarStore &store, int calendarID);
int GetCalendarMaxYear(const IycCalendarStore &store, int calendarID);
