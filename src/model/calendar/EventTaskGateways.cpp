/*
 * Turns questions about events, tasks and event items into SQL conditions and runs them through
 * THeDataGateway or directly on its connection. Booleans, dates and text are written as literals
 * by the connection. Range searches take whole days, both ends included, by comparing with the day
 * after the last. For recurring events the conditions only preselect: a row can come back without
 * having an occurrence in the range or a reminder due, so the caller must still work out the
 * actual moments.
 */
#include "EventTaskGateways.h"

#include "domain/HeDataMapperBase.h"
#include "util/ycFormat.h"

namespace {

TycConnectionBase &Connection()
{
    return THeDataGateway::Connection();
}

QString Bool(bool value)
{
    return Connection().BoolToSQL(value);
}

QString Date(TDateTime value)
{
    return Connection().DateTimeToSQL(value);
}

// Every column but the rich-text blobs: the reminder engine reads many rows.
IDataSetSourcePtr FindWithoutBlobs(const QString &table, const QString &condition)
{
    // Rows found this way have no blob fields, so code that needs the rich text must load the
    // record in another way.
    const QString columns = Connection().GetColumnList(table, clkAllButBlobs);
    return THeDataGateway::FindWhere(table, condition, ckReadOnly, columns);
}

} // namespace

// --- TEventGateway ------------------------------------------------------------------------------

QString TEventGateway::InDateRangeCondition(TDateTime from, TDateTime to)
{
    // Three alternatives share the deleted test, and the outer parentheses are needed because AND
    // binds tighter than OR. A single event must start in the range: for 3 to 5 May, from 3 May
    // 00:00 up to but not including 6 May 00:00. A series without special items need only begin
    // before that end, and its own end is not tested. A series with special items is taken
    // whatever its dates.
    return FormatArgs(QStringLiteral("(C_DeletedFlag = %3:s) AND ((C_RecurrencePattern = %0:d) AND "
                                     "(C_StartTime >= %1:s) AND (C_StartTime < %2:s) OR "
                                     "(C_RecurrencePattern <> %0:d) AND (C_HasSpecialItem = %3:s) AND "
                                     "(C_RecurrenceStartDate < %2:s) OR "
                                     "(C_RecurrencePattern <> %0:d) AND (C_HasSpecialItem <> %3:s) )"),
                      0, Date(from), Date(to + 1), Bool(false));
}

IDataSetSourcePtr TEventGateway::FindInDateRange(int cursorKind, TDateTime from, TDateTime to)
{
    return THeDataGateway::FindWhere(QStringLiteral("T_Event"), InDateRangeCondition(from, to), cursorKind);
}

QString TEventGateway::RemindersDueCondition(TDateTime time)
{
    // Only single events are compared with the time, and a NULL C_NextRemindTime never matches. A
    // series without special items needs just a reminder kind other than 0, None. One with special
    // items is returned even if its own kind is None. The caller must therefore check the moment
    // for every recurring row.
    return FormatArgs(QStringLiteral("(C_DeletedFlag = %2:s) AND ((C_RecurrencePattern = %0:d) AND "
                                     "(C_RemindType <> %3:d) AND (C_NextRemindTime <= %1:s) OR "
                                     "(C_RecurrencePattern <> %0:d) AND (C_HasSpecialItem = %2:s) AND "
                                     "(C_RemindType <> %3:d) OR "
                                     "(C_RecurrencePattern <> %0:d) AND (C_HasSpecialItem <> %2:s) )"),
                      0, Date(time), Bool(false), 0);
}

IDataSetSourcePtr TEventGateway::FindRemindersDue(TDateTime time)
{
    return FindWithoutBlobs(QStringLiteral("T_Event"), RemindersDueCondition(time));
}

IDataSetSourcePtr TEventGateway::FindAnniversaryEvent(int contactID, TAnniversaryType type, bool includeDeleted,
                                                      int cursorKind)
{
    // The type is matched literally here, so None finds rows storing 0; GetAnniversaryEventIDs
    // instead takes None to mean every type.
    const QString condition =
        includeDeleted
            ? FormatArgs(QStringLiteral("C_AnniversaryContactID = %d AND C_AnniversaryType = %d"), contactID,
                         int(type))
            : FormatArgs(QStringLiteral("C_DeletedFlag = %s AND C_AnniversaryContactID = %d AND "
                                        "C_AnniversaryType = %d"),
                         Bool(false), contactID, int(type));
    return THeDataGateway::FindWhere(QStringLiteral("T_Event"), condition, cursorKind, QStringLiteral("*"),
                                     QStringLiteral("C_ID"));
}

QList<int> TEventGateway::GetAnniversaryEventIDs(int contactID, TAnniversaryType type)
{
    // There is no test of C_DeletedFlag, so the identifiers of deleted events are included.
    QString condition = FormatArgs(QStringLiteral("C_AnniversaryContactID = %d"), contactID);
    if (type != TAnniversaryType::None)
        condition += FormatArgs(QStringLiteral(" AND C_AnniversaryType = %d"), int(type));
    IDataSetSourcePtr rows = THeDataGateway::FindWhere(QStringLiteral("T_Event"), condition, ckReadOnly,
                                                       QStringLiteral("C_ID"), QStringLiteral("C_ID"));
    QList<int> ids;
    TDataSet &dataSet = rows->GetDataSet();
    for (dataSet.First(); !dataSet.Eof(); dataSet.Next())
        ids << dataSet.FieldByName(QStringLiteral("C_ID")).AsInteger();
    return ids;
}

IDataSetSourcePtr TEventGateway::OpenDeletedOccurrences(int eventID, int cursorKind)
{
    return Connection().OpenQuery(
        FormatArgs(QStringLiteral("SELECT * FROM T_DeletedEventItem WHERE C_EventID = %d"), eventID), cursorKind);
}

QList<TDateTime> TEventGateway::GetDeletedOccurrenceTimes(int eventID)
{
    IDataSetSourcePtr rows = OpenDeletedOccurrences(eventID, ckReadOnly);
    TDataSet &dataSet = rows->GetDataSet();
    // The field is looked up once and gives the value of whichever row is current as the loop
    // advances. It belongs to the data set, so rows must stay alive until the loop ends.
    TField &time = dataSet.FieldByName(QStringLiteral("C_ScheduledTime"));
    QList<TDateTime> times;
    for (dataSet.First(); !dataSet.Eof(); dataSet.Next())
        times << time.AsDateTime();
    return times;
}

// Compares content, label, pattern, frequency and calendar but no dates, so two holidays differing
// only in their day count as duplicates. Deleted events are ignored and do not block adding the
// holiday again.
bool TEventGateway::FindDuplicateHoliday(const QString &content, int labelID, TRecurrencePatternType pattern,
                                         int frequency, int calendarID)
{
    const QString condition =
        FormatArgs(QStringLiteral("C_DeletedFlag = %s AND C_Content = %s AND C_LabelID = %d AND "
                                  "C_RecurrencePattern = %d AND C_RecurrenceFrequency = %d AND C_CalendarID = %d"),
                   Bool(false), Connection().StrToSQL(content), labelID, int(pattern), frequency, calendarID);
    return THeDataGateway::Exists(QStringLiteral("T_Event"), condition, QStringLiteral("C_ID"));
}

// An exception is either a deleted occurrence or an occurrence with its own item row. The second
// table is queried only when the first has no match.
bool TEventGateway::HasExceptionItems(int eventID)
{
    const QString condition = FormatArgs(QStringLiteral("C_EventID = %d"), eventID);
    return THeDataGateway::Exists(QStringLiteral("T_DeletedEventItem"), condition, QStringLiteral("C_EventID"))
        || THeDataGateway::Exists(QStringLiteral("T_EventItem"), condition, QStringLiteral("C_ID"));
}

// Asks the database, so unsaved changes in a loaded record do not count. An unknown event gives
// false, and so does a NULL pattern, since NULL <> 0 is not true in SQL.
bool TEventGateway::IsRecurring(int eventID)
{
    return THeDataGateway::Exists(
        QStringLiteral("T_Event"), FormatArgs(QStringLiteral("C_ID = %d AND C_RecurrencePattern <> %d"), eventID, 0),
        QStringLiteral("C_ID"));
}

// --- TTaskGateway ---------------------------------------------------------------------------------

QString TTaskGateway::GetDueRangeCondition(bool includeNoDueDate, TDateTime from, TDateTime to)
{
    // The first alternative has no lower bound, which keeps overdue tasks in view. For 3 to 5 May,
    // an open task due on 20 April matches and a completed one does not, while a task due on 4 May
    // matches in any state. The result is a bare OR without a deleted test, so put it in
    // parentheses before joining it with AND.
    const QString range =
        FormatArgs(QStringLiteral("(C_State <> %0:d AND C_EndTime < %2:s) OR (C_EndTime >= %1:s AND C_EndTime < %2:s)"),
                   int(TTaskState::Completed), Date(from), Date(to + 1));
    if (!includeNoDueDate)
        return range;
    // Tasks without a due date are recognised by their flag column and added whatever their state,
    // completed ones included.
    return FormatArgs(QStringLiteral("(%0:s) OR (%1:s)"),
                      FormatArgs(QStringLiteral("C_EndTimeIsNull <> %s"), Bool(false)), range);
}

IDataSetSourcePtr TTaskGateway::FindInDateRange(bool includeNoDueDate, int cursorKind, TDateTime from, TDateTime to)
{
    const QString condition = FormatArgs(QStringLiteral("C_DeletedFlag = %s AND (%s)"), Bool(false),
                                         GetDueRangeCondition(includeNoDueDate, from, to));
    return THeDataGateway::FindWhere(QStringLiteral("T_Task"), condition, cursorKind);
}

QString TTaskGateway::RemindersDueCondition(TDateTime time)
{
    // Completed tasks are left out even if a reminder is still stored. Unlike events, recurring
    // tasks get no branch of their own: the stored C_NextRemindTime decides for them too, so it
    // must be kept up to date.
    return FormatArgs(QStringLiteral("(C_DeletedFlag = %3:s) AND (C_State <> %2:d) AND (C_RemindType <> %1:d) AND "
                                     "(C_NextRemindTime <= %0:s)"),
                      Date(time), 0, int(TTaskState::Completed), Bool(false));
}

IDataSetSourcePtr TTaskGateway::FindRemindersDue(TDateTime time)
{
    return FindWithoutBlobs(QStringLiteral("T_Task"), RemindersDueCondition(time));
}

// --- TEventItemGateway -------------------------------------------------------------------------------

IDataSetSourcePtr TEventItemGateway::FindItem(int eventID, int cursorKind, TDateTime scheduledTime)
{
    // Both the stored value and the literal are rounded to the millisecond.
    return THeDataGateway::FindWhere(
        QStringLiteral("T_EventItem"),
        FormatArgs(QStringLiteral("C_EventID = %d AND C_ScheduledTime = %s"), eventID, Date(scheduledTime)),
        cursorKind);
}

// Returns the event's items for all scheduled times; FindItem narrows the search to one
// occurrence.
IDataSetSourcePtr TEventItemGateway::FindByEvent(int eventID, int cursorKind)
{
    return THeDataGateway::FindByField(QStringLiteral("T_EventItem"), QStringLiteral("C_EventID"), eventID,
                                       cursorKind);
}
