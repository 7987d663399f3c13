#pragma once
// The calendar kinds the program knows, by kind GUID, and the factory that
// makes a calendar system for a kind. A new data file gets one calendar row
// per registered kind, in registration order.

#include "CalendarArithmetic.h"

#include <QList>
#include <QString>
#include <QUuid>
#include <memory>

class TCalendarRegistry
{
public:
    // The Gregorian (default) and the lunar kinds are registered before the
    // first use of the registry, in that order. Registering a kind twice is
    // an internal error.
    static void Register(const QUuid &kind, const QString &name, bool isDefault);
    static bool IsRegistered(const QUuid &kind);
    static int IndexOf(const QUuid &kind); // -1 when absent
    static QString GetCalendarName(const QUuid &kind);
    static bool IsDefaultCalendar(const QUuid &kind);
    static QUuid GetDefaultCalendarGUID();
    static QList<QUuid> GetCalendarGUIDs();
};

class TCalendarArithmeticFactory
{
public:
    // nullptr for a kind that has no calendar system.
    static std::unique_ptr<TCalendarArithmetic> CreateCalendarArithmetic(const QUuid &kind);
};

// The GUID as the data file stores it: "{XXXXXXXX-XXXX-...}" in upper case.
QString CalendarGUIDToText(const QUuid &kind);
