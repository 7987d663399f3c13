#pragma once
// The queries over events, tasks and their exception rows that other parts of
// the program run: the calendar views, the reminder engine, the holiday
// import and the mappers. All run on the open data file's connection.

#include "EventTaskCodes.h"
#include "db/ycDB.h"
#include "util/ycDateTime.h"

#include <QList>

class TEventGateway
{
public:
    // The events that can have an occurrence from `from` to the end of day
    // `to`: non-recurring ones starting in the range, recurring ones whose
    // range starts before its end, and every recurring one with exceptions
    // (a changed occurrence can lie outside the series' range).
    static IDataSetSourcePtr FindInDateRange(int cursorKind, TDateTime from, TDateTime to);
    static QString InDateRangeCondition(TDateTime from, TDateTime to);
    // Non-recurring events with a reminder due at `time`, and the recurring
    // ones the reminder engine looks at further; no blob columns.
    static IDataSetSourcePtr FindRemindersDue(TDateTime time);
    static QString RemindersDueCondition(TDateTime time);
    static IDataSetSourcePtr FindAnniversaryEvent(int contactID, TAnniversaryType type, bool includeDeleted,
                                                  int cursorKind);
    // The ids of the contact's events of that kind (of every kind for
    // TAnniversaryType::None), in the recycle bin or not.
    static QList<int> GetAnniversaryEventIDs(int contactID, TAnniversaryType type);
    static IDataSetSourcePtr OpenDeletedOccurrences(int eventID, int cursorKind);
    static QList<TDateTime> GetDeletedOccurrenceTimes(int eventID);
    static bool FindDuplicateHoliday(const QString &content, int labelID, TRecurrencePatternType pattern,
                                     int frequency, int calendarID);
    static bool HasExceptionItems(int eventID);
    static bool IsRecurring(int eventID);
};

class TTaskGateway
{
public:
    // Open tasks due up to the end of `to` (overdue ones too) and completed
    // tasks due within the range; with includeNoDueDate also every task
    // without a due date.
    static QString GetDueRangeCondition(bool includeNoDueDate, TDateTime from, TDateTime to);
    static IDataSetSourcePtr FindInDateRange(bool includeNoDueDate, int cursorKind, TDateTime from, TDateTime to);
    // Open tasks with a reminder due at `time`; no blob columns.
    static IDataSetSourcePtr FindRemindersDue(TDateTime time);
    static QString RemindersDueCondition(TDateTime time);
};

class TEventItemGateway
{
public:
    static IDataSetSourcePtr FindItem(int eventID, int cursorKind, TDateTime scheduledTime);
    static IDataSetSourcePtr FindByEvent(int eventID, int cursorKind);
};
