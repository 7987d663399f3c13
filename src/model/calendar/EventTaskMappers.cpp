/*
 * Stores events, tasks and changed occurrences, wrapping the inherited handling of the record row
 * with the writes that belong to it. Insert and Update let the base class store the row first,
 * then write the attachments and exception lists that were modified, under the record's id.
 * SaveDeletedOccurrences and the writes of TEventItemMapper end in SetHasSpecialItem, which works
 * the event's flag out from the rows and so has to run after them. Delete and Restore also switch
 * the contact's reminder flag, while PurgeObject runs in a transaction of its own.
 */
#include "EventTaskMappers.h"

#include "ContactReminderEvents.h"
#include "EventRecord.h"
#include "EventTaskGateways.h"
#include "TaskRecord.h"
#include "ycDataSchema.h"
#include "util/ycDateUtils.h"
#include "util/ycException.h"
#include "util/ycFormat.h"

#include <QCoreApplication>

// --- TEventTaskMapperBase ------------------------------------------------------------------------

TEventTaskBase *TEventTaskMapperBase::AsEventTask(TDomainObject *object)
{
    auto *record = dynamic_cast<TEventTaskBase *>(object);
    YC_ASSERT(record != nullptr);
    return record;
}

void TEventTaskMapperBase::Insert(TDomainObject *object)
{
    // The class check comes before the base insert, so an object of the wrong class is stopped
    // before its row is written.
    TEventTaskBase *record = AsEventTask(object);
    TInfoObjectMapper::Insert(object);
    WriteAttachmentsIfModified(record);
}

void TEventTaskMapperBase::Update(TDomainObject *object)
{
    TEventTaskBase *record = AsEventTask(object);
    TInfoObjectMapper::Update(object);
    WriteAttachmentsIfModified(record);
}

// An untouched list costs no SQL and its rows stay as they are. The dereference relies on
// AttachmentsModified being true only when FindAttachments has a list to return.
void TEventTaskMapperBase::WriteAttachmentsIfModified(TEventTaskBase *record)
{
    if (record->AttachmentsModified())
        WriteAttachments(*record, *record->FindAttachments());
}

// Replaces the stored rows as a whole: the old ones are deleted, then the list is written in its
// own order and numbered from 1. An empty list therefore just removes the rows. The entity name
// picks both table and key column: Event gives T_EventAttachment and C_EventID. The record needs
// its final id by now.
void TEventTaskMapperBase::WriteAttachments(TEventTaskBase &record, const TEventTaskAttachments &list)
{
    TycConnectionBase &connection = *GetConnection();
    const QString entity = TDomainObject::EntityNameOf(record.ClassName());
    ExecSQL(FormatArgs(QStringLiteral("DELETE FROM T_%0:sAttachment WHERE C_%0:sID = %1:d"), entity, record.GetID()));
    int order = 0;
    for (const TEventTaskAttachment *item : list)
        ExecSQL(FormatArgs(QStringLiteral("INSERT INTO T_%0:sAttachment (C_%0:sID, C_Order, C_AttachmentFilePathName, "
                                          "C_Comment) VALUES (%1:d, %2:d, %3:s, %4:s)"),
                           entity, record.GetID(), ++order, connection.StrToSQL(item->GetFilePathName()),
                           connection.StrToSQL(item->GetComment())));
}

// Sorted by C_Order, so the rows come back in the order in which WriteAttachments numbered them.
IDataSetSourcePtr TEventTaskMapperBase::OpenAttachments(const TEventTaskBase &record, int cursorKind)
{
    const QString entity = TDomainObject::EntityNameOf(record.ClassName());
    return OpenSQL(FormatArgs(QStringLiteral("SELECT C_Order, C_AttachmentFilePathName, C_Comment FROM "
                                             "T_%0:sAttachment WHERE C_%0:sID = %1:d ORDER BY C_Order"),
                              entity, record.GetID()),
                   cursorKind);
}

void TEventTaskMapperBase::LoadAttachments(const TEventTaskBase &record, TEventTaskAttachments &list)
{
    list.Clear();
    IDataSetSourcePtr rows = OpenAttachments(record, ckReadOnly);
    TDataSet &dataSet = rows->GetDataSet();
    TField &path = dataSet.FieldByName(QStringLiteral("C_AttachmentFilePathName"));
    TField &comment = dataSet.FieldByName(QStringLiteral("C_Comment"));
    for (dataSet.First(); !dataSet.Eof(); dataSet.Next())
        list.Add(path.AsString())->SetComment(comment.AsString());
}

// --- TEventMapper ---------------------------------------------------------------------------------

TEvent *TEventMapper::AsEvent(TDomainObject *object)
{
    auto *event = dynamic_cast<TEvent *>(object);
    YC_ASSERT(event != nullptr);
    return event;
}

void TEventMapper::Delete(TDomainObject *object)
{
    // The deleted flag is looked at before the base Delete runs. An event already in the recycle
    // bin leaves the contact's reminder flag alone, as that was switched off when the event went
    // in.
    TEvent *event = AsEvent(object);
    // Attachments and exceptions stay while the event is in the recycle
    // bin, so that restoring it brings back the whole event; the purge of
    // the record base removes them with the row.
    if (!event->GetDeletedFlag() && event->GetAnniversaryContactID() != NoneID)
        SetContactRemindFlag(event->GetAnniversaryContactID(), event->GetAnniversaryType(), false);
    TEventTaskMapperBase::Delete(object);
}

// The counterpart of Delete: an event tied to a contact switches that contact's reminder flag on
// again before the record itself is restored.
void TEventMapper::Restore(TDomainObject *object)
{
    TEvent *event = AsEvent(object);
    if (event->GetAnniversaryContactID() != NoneID)
        SetContactRemindFlag(event->GetAnniversaryContactID(), event->GetAnniversaryType(), true);
    TEventTaskMapperBase::Restore(object);
}

void TEventMapper::Insert(TDomainObject *object)
{
    TEventTaskMapperBase::Insert(object);
    SaveExceptionLists(AsEvent(object));
}

void TEventMapper::Update(TDomainObject *object)
{
    TEventTaskMapperBase::Update(object);
    SaveExceptionLists(AsEvent(object));
}

// Runs after the base class has stored the event. A list that does not exist or was not modified
// is skipped, which leaves its rows as stored.
void TEventMapper::SaveExceptionLists(TEvent *event)
{
    // Lists made while the event was new get its id now.
    if (TSpecialEventItems *special = event->FindSpecialItems(); special && special->IsModified()) {
        special->SetEventID(event->GetID());
        special->Save();
    }
    if (TDeletedEventItems *deleted = event->FindDeletedItems(); deleted && deleted->IsModified()) {
        deleted->SetEventID(event->GetID());
        deleted->Save();
    }
}

// The flag is recomputed from the exception rows instead of being passed in, so callers change the
// rows first. Called too early, it would store the state from before the change.
void TEventMapper::SetHasSpecialItem(int eventID)
{
    ExecSQL(FormatArgs(QStringLiteral("UPDATE T_Event SET C_HasSpecialItem = %s WHERE C_ID = %d"),
                       GetConnection()->BoolToSQL(TEventGateway::HasExceptionItems(eventID)), eventID));
}

// The given times replace the stored ones completely; an empty list clears them. The flag is
// updated last because it depends on the rows just written.
void TEventMapper::SaveDeletedOccurrences(const QList<TDateTime> &times, int eventID)
{
    ExecSQL(FormatArgs(QStringLiteral("DELETE FROM T_DeletedEventItem WHERE C_EventID = %d"), eventID));
    for (TDateTime time : times)
        ExecSQL(FormatArgs(QStringLiteral("INSERT INTO T_DeletedEventItem (C_EventID, C_ScheduledTime) VALUES (%d, %s)"),
                           eventID, GetConnection()->DateTimeToSQL(time)));
    SetHasSpecialItem(eventID);
}

void TEventMapper::SaveContactEvent(const TAnniversarySource &source, TAnniversaryType type, qint64 remindMinutes)
{
    TEvent::TPtr event = TEvent::GetContactEvent(source, type, true, remindMinutes);
    event->Save();
}

void TEventMapper::SaveContactEvent(const TContact &contact, TAnniversaryType type, qint64 remindMinutes)
{
    SaveContactEvent(TContactReminderEvents::SourceOf(contact, type), type, remindMinutes);
}

// The ids are collected into a list before the first purge, so no query is being read while rows
// are removed. Each event is purged in its own transaction: if one fails, those before it stay
// purged.
void TEventMapper::DeleteAnniversaryEvent(int contactID, TAnniversaryType type)
{
    for (int id : TEventGateway::GetAnniversaryEventIDs(contactID, type)) {
        TEvent::TPtr event = TEvent::Create(id, true);
        PurgeObject(event.get());
    }
}

// Observers are told after the commit, and outside the try block. They never hear of a purge that
// was rolled back, and an exception from an observer cannot trigger a rollback of work already
// committed. A failed purge is rolled back and the exception passed on.
void TEventMapper::PurgeObject(TDomainObject *object)
{
    TycConnectionBase *connection = GetConnection();
    BeginTrans();
    try {
        Purge(AsRecord(object));
        Commit();
    } catch (...) {
        Rollback();
        throw;
    }
    TDomainNotificationMgr::Instance().NotifyDeleted(object, connection);
}

// Accepts a birthday or an anniversary; another type, None included, ends in the assertion because
// it has no column on the contact.
void TEventMapper::SetContactRemindFlag(int contactID, TAnniversaryType type, bool value)
{
    QString column;
    switch (type) {
    case TAnniversaryType::Birthday: column = QStringLiteral("C_RemindBirthday"); break;
    case TAnniversaryType::Anniversary: column = QStringLiteral("C_RemindAnniversary"); break;
    default: RaiseAssertion(__FILE__, __LINE__, "an unknown anniversary type");
    }
    ExecSQL(FormatArgs(QStringLiteral("UPDATE T_Contact SET %s = %s WHERE C_ID = %d"), column,
                       GetConnection()->BoolToSQL(value), contactID));
}

// --- TEventItemMapper ---------------------------------------------------------------------------------

void TEventItemMapper::FollowEvent(TDomainObject *object)
{
    auto *item = dynamic_cast<TEventItem *>(object);
    YC_ASSERT(item != nullptr);
    // Called once the item's own write is done, so that the flag on the owning event reflects the
    // rows as they now stand.
    TEventMapper().SetHasSpecialItem(item->GetEventID());
}

void TEventItemMapper::Insert(TDomainObject *object)
{
    THeModificationTrackObjectMapperBase::Insert(object);
    FollowEvent(object);
}

void TEventItemMapper::Update(TDomainObject *object)
{
    THeModificationTrackObjectMapperBase::Update(object);
    FollowEvent(object);
}

void TEventItemMapper::Delete(TDomainObject *object)
{
    THeModificationTrackObjectMapperBase::Delete(object);
    FollowEvent(object);
}

// --- TTaskMapper ------------------------------------------------------------------------------------------

void TTaskMapper::Validate(TDomainObject *object)
{
    TEventTaskMapperBase::Validate(object);
    auto *task = dynamic_cast<TTask *>(object);
    YC_ASSERT(task != nullptr);
    const TDateTime start = task->GetStartTime();
    const TDateTime due = task->GetEndTime();
    // A missing start or due date passes, and so do equal ones. The time of day counts: a start at
    // 10:00 with a due time of 09:00 on the same day is refused, and the error names C_StartTime
    // as the field.
    if (!TDateUtils::IsNullDate(start) && !TDateUtils::IsNullDate(due) && start > due)
        throw EycInvalidFieldValueException(
            QCoreApplication::translate("TTask", "Start date can not be later than due date."), QStringLiteral("T_Task"),
            QStringLiteral("C_StartTime"));
}

void TTaskMapper::SaveObject(TDomainObject *object)
{
    auto *task = dynamic_cast<TTask *>(object);
    YC_ASSERT(task != nullptr);
    // Both conditions are needed for the two-step path below. A new recurring task that is still
    // open, or a task that is no new recurrence, takes the ordinary single save.
    if (!task->IsNewRecurrence() || task->GetState() != TTaskState::Completed) {
        TEventTaskMapperBase::SaveObject(object);
        return;
    }
    // Two saves of their own: should the second fail, the first has left a
    // consistent open master behind, and the object knows it is stored.
    task->EnsureEditing();
    task->SetState(TTaskState::NotStarted);
    TEventTaskMapperBase::SaveObject(object);
    task->SetState(TTaskState::Completed);
    TEventTaskMapperBase::SaveObject(object);
}
