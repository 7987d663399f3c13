#pragma once
// Start-up wiring of the calendar model: the calendar manager follows the
// data file (its T_Calendar rows) and the user options (spare calendar, work
// days, first day of week), and a new data file gets the calendar kinds of the
// calendar registry as its first T_Calendar rows.

#include "Calendar.h"
#include "HeInitialRows.h"

#include <QList>

class TycConnectionBase;

class TCalendarModel
{
public:
    // Idempotent; the program calls it once at start-up, tests in their setup.
    static void Register();
    static void Unregister();

    // The calendar kinds of the registry as the first rows of a new file.
    static std::vector<THeCalendarKindRow> CalendarKindRows();
    // The T_Calendar rows of an open data file.
    static QList<TCalendarRow> ReadCalendarRows(TycConnectionBase &connection);
};
