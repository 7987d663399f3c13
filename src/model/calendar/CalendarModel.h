#pragma once
// Start-up wiring of the whole model: the SQLCipher data file and its
// validation schema, the record model, and the calendar manager following the
// data file (its T_Calendar rows) and the user options (spare calendar, work
// days, first day of week). A new data file gets the record types and the
// calendar kinds of the calendar registry as its first rows.

#include "Calendar.h"
#include "ycRecordModel.h"

#include <QList>

class TycConnectionBase;

// The first rows of a new file: the record model's rows plus the calendars.
class TCalendarInitialRowsProvider : public TRecordInitialRowsProvider
{
public:
    std::vector<THeCalendarKindRow> CalendarKinds() const override;
};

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
