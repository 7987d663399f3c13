/*
 * Keeps in memory the events and tasks that can remind before the horizon, and tells the windows
 * which reminders to show, refresh or take back. Create opens the rows, subscribes to change
 * notices, then prepares each row and drops those that cannot remind. After that two paths lead to
 * the windows: CheckDue scans all rows against the clock, while a notice copies one record into
 * its row, prepares it again and judges that row alone. Both rely on m_shown, the ids the windows
 * have been given.
 */
#include "RemindDataSets.h"

#include "EventRecord.h"
#include "EventTaskGateways.h"
#include "EventTaskUtils.h"
#include "domain/HeDataMapperBase.h"
#include "Reminder.h"
#include "TaskRecord.h"
#include "util/ycDateUtils.h"
#include "util/ycException.h"

#include <cmath>

namespace {

using C = TEventTaskColumns;

qint64 ToMs(TDateTime moment)
{
    // Rounds rather than truncates, because a day fraction held in a double can lie just under the
    // millisecond it means. The clock and the stored time both pass through here, so they compare
    // as whole numbers.
    return std::llround(moment * double(MSecsPerDay));
}

TDateTime DateValue(const QVariant &value)
{
    return value.isNull() ? NullDate : value.toDouble();
}

IDataSetSourcePtr OpenWithoutBlobs(const QString &table, const QString &condition)
{
    const QString columns = THeDataGateway::Connection().GetColumnList(table, clkAllButBlobs);
    // Detached: preparing a recurring row rewrites it in memory.
    return THeDataGateway::FindWhere(table, condition, ckDetached, columns);
}

} // namespace

// The column positions the five-second check reads rows by, without moving the cursor.
struct TRemindEventTaskDataSetBase::TColumns
{
    // The positions are looked up once, since the check reads these columns for row after row. A
    // column the query did not bring fails the assert here instead of at the first read.
    explicit TColumns(const TDataSet &dataSet)
        : id(dataSet.FieldIndex(QStringLiteral("C_ID"))), nextRemindTime(dataSet.FieldIndex(C::NextRemindTime)),
          remindType(dataSet.FieldIndex(C::RemindType)), start(dataSet.FieldIndex(C::StartTime)),
          end(dataSet.FieldIndex(C::EndTime)), soundFile(dataSet.FieldIndex(C::RemindSoundFile)),
          place(dataSet.FieldIndex(C::Place)), content(dataSet.FieldIndex(C::Content))
    {
        for (int index : {id, nextRemindTime, remindType, start, end, soundFile, place, content})
            YC_ASSERT(index >= 0);
    }
    int id, nextRemindTime, remindType, start, end, soundFile, place, content;
};

// --- TRemindEventTaskDataSetBase ------------------------------------------------------------------

TRemindEventTaskDataSetBase::TRemindEventTaskDataSetBase(TReminder &owner, TReminderKind kind,
                                                         IDataSetSourcePtr source, const QString &className)
    : TDomainDataSet(std::move(source), className), m_owner(owner), m_kind(kind),
      m_columns(std::make_unique<TColumns>(DataSet()))
{
}

TRemindEventTaskDataSetBase::~TRemindEventTaskDataSetBase()
{
    RegisterObservers(false);
}

void TRemindEventTaskDataSetBase::RegisterObservers(bool doRegister)
{
    // Makes repeated calls harmless: a set destroyed before Start has nothing to unsubscribe, and
    // a second Start does not subscribe twice.
    if (m_observing == doRegister)
        return;
    TDomainNotificationMgr &mgr = TDomainNotificationMgr::Instance();
    mgr.RegisterInsertedObserver(this, DomainClassName(), doRegister);
    mgr.RegisterUpdatedObserver(this, DomainClassName(), doRegister);
    mgr.RegisterDeletedObserver(this, DomainClassName(), doRegister);
    m_observing = doRegister;
}

void TRemindEventTaskDataSetBase::Start()
{
    RegisterObservers(true);
    FilterCandidates();
}

TEventTaskBase &TRemindEventTaskDataSetBase::Cursor() const
{
    return CursorAs<TEventTaskBase>();
}

TEventTaskBase &TRemindEventTaskDataSetBase::RecordOf(TDomainObject *object) const
{
    YC_ASSERT(object != nullptr && object->ClassName() == DomainClassName());
    auto *record = dynamic_cast<TEventTaskBase *>(object);
    YC_ASSERT(record != nullptr);
    return *record;
}

void TRemindEventTaskDataSetBase::FilterCandidates()
{
    TDataSet &dataSet = DataSet();
    dataSet.First();
    while (!dataSet.Eof()) {
        // The row is prepared before it is judged, so IsCandidate sees the values the reminder
        // would use. Deleting leaves the cursor on the following row, so only the kept branch
        // calls Next; calling it in both would skip a row. ForgetRecord comes before Delete
        // because it needs the id of the row that is going.
        PrepareCurrent();
        if (IsCandidate(Cursor())) {
            dataSet.Next();
        } else {
            ForgetRecord(Cursor().GetID());
            dataSet.Delete();
        }
    }
}

void TRemindEventTaskDataSetBase::PrepareCurrent()
{
    TDataSet &dataSet = DataSet();
    TDomainObjectUpdateLock held(CursorObject());
    dataSet.Edit();
    // Edit must end in Post or Cancel. If PrepareRecord throws halfway, Cancel drops its partial
    // changes and takes the data set out of edit state before the error goes on.
    try {
        PrepareRecord();
        dataSet.Post();
    } catch (...) {
        dataSet.Cancel();
        throw;
    }
}

bool TRemindEventTaskDataSetBase::Contains(int recordID)
{
    // Moves the cursor to the record when it is found, so a caller must not count on the old
    // position afterwards.
    return Locate(recordID);
}

// --- reading rows -------------------------------------------------------------------------------------

int TRemindEventTaskDataSetBase::RecordIDAt(int row) const
{
    return DataSet().ValueAt(row, m_columns->id).toInt();
}

bool TRemindEventTaskDataSetBase::IsDueAt(int row, qint64 limitMs) const
{
    const QVariant &next = DataSet().ValueAt(row, m_columns->nextRemindTime);
    if (next.isNull())
        return false;
    const TDateTime moment = next.toDouble();
    // Whole milliseconds, as the file keeps them: a reminder set for a
    // moment is due exactly five seconds after it, never a rounding earlier.
    return !TDateUtils::IsNullDate(moment) && ToMs(moment) <= limitMs;
}

TReminderItem TRemindEventTaskDataSetBase::ItemAt(int row) const
{
    const TDataSet &dataSet = DataSet();
    const TColumns &c = *m_columns;
    TReminderItem item;
    item.kind = m_kind;
    item.recordID = RecordIDAt(row);
    item.changedItemID = GetChangedItemID(item.recordID);
    item.soundFile = dataSet.ValueAt(row, c.soundFile).toString();
    item.startTime = DateValue(dataSet.ValueAt(row, c.start));
    item.endTime = DateValue(dataSet.ValueAt(row, c.end));
    item.place = dataSet.ValueAt(row, c.place).toString();
    item.content = dataSet.ValueAt(row, c.content).toString();
    // The start is what a reminder is about unless it is set to come before the end.
    item.dueTime = item.startTime;
    if (TRemindType(dataSet.ValueAt(row, c.remindType).toInt()) == TRemindType::BeforeEnd) {
        item.dueTime = item.endTime;
        // A whole-day event ends at the midnight after its last day, and
        // that last day is what it is due on.
        const bool midnightRange = !TDateUtils::IsNullDate(item.startTime) && !TDateUtils::IsNullDate(item.endTime)
                                && TDateUtils::SameTime(item.startTime, 0) && TDateUtils::SameTime(item.endTime, 0);
        // An event from 3 May 00:00 to 5 May 00:00 covers the 3rd and 4th, so it is due on 4 May.
        // Tasks keep their end as it is, since they leave IsMidnightRangeDue false.
        if (IsMidnightRangeDue() && midnightRange)
            item.dueTime = item.endTime - 1;
    }
    return item;
}

TReminderItem TRemindEventTaskDataSetBase::ItemOf(int recordID)
{
    const bool found = Locate(recordID);
    YC_ASSERT(found);
    // RecNo counts from 0 like the row numbers in CheckDue, so it can be passed on as a row.
    return ItemAt(DataSet().RecNo());
}

// --- telling the windows -------------------------------------------------------------------------------

void TRemindEventTaskDataSetBase::Add(const TReminderItem &item)
{
    m_shown.insert(item.recordID);
    for (IReminderView *view : m_owner.Views())
        view->AddReminder(item);
}

void TRemindEventTaskDataSetBase::Update(const TReminderItem &item)
{
    for (IReminderView *view : m_owner.Views())
        view->UpdateReminder(item);
}

void TRemindEventTaskDataSetBase::Remove(int recordID)
{
    m_shown.remove(recordID);
    const int changedItemID = GetChangedItemID(recordID);
    for (IReminderView *view : m_owner.Views())
        view->RemoveReminder(m_kind, recordID, changedItemID);
}

void TRemindEventTaskDataSetBase::CheckDue()
{
    // Holds the windows in one update for the whole pass; the destructor ends it even when a row
    // throws.
    TReminderViewsUpdate update(m_owner.Views());
    // The clock is read once, so every row of a pass is measured against the same limit.
    const qint64 limit = ToMs(Now()) - TReminder::SlackMs;
    const int count = DataSet().RecordCount();
    for (int row = 0; row < count; ++row) {
        const bool due = IsDueAt(row, limit);
        const int id = RecordIDAt(row);
        const bool shown = m_shown.contains(id);
        // Once shown, a reminder stays until it is dismissed, snoozed,
        // completed or its record changes (those come as change notices):
        // when the clock goes back an hour it is not due "again" later.
        if (due && !shown)
            Add(ItemAt(row));
        else if (shown)
            Update(ItemAt(row));
    }
}

void TRemindEventTaskDataSetBase::ShowCurrentIfDue()
{
    const int row = DataSet().RecNo();
    const int id = RecordIDAt(row);
    const bool shown = m_shown.contains(id);
    // Nothing shows before reminding is switched on for the file.
    const bool due = m_owner.GetEnabled() && IsDueAt(row, ToMs(Now()) - TReminder::SlackMs);
    if (due && shown)
        Update(ItemAt(row));
    else if (due)
        Add(ItemAt(row));
    else if (shown)
        Remove(id);
}

// --- following the notices -------------------------------------------------------------------------------

void TRemindEventTaskDataSetBase::CopyRow(TDomainObject *object)
{
    // The caller has already put the data set in append or edit state; this method posts or
    // cancels it.
    TDataSet &dataSet = DataSet();
    {
        TDomainObjectUpdateLock held(CursorObject());
        try {
            // Fields are matched by name because this set was opened without the blob columns, so
            // positions need not agree with those of the notice's object.
            TDataSetUtils::CopyFieldsByName(object->DataSet(), dataSet);
            dataSet.Post();
        } catch (...) {
            dataSet.Cancel();
            throw;
        }
    }
    // The row changed under the cursor without a scroll: its caches (the
    // occurrence engine, the exception lists) belong to the old values.
    CursorObject().CurrentRowChanged();
    // PrepareRecord adds a changed occurrence's id but does not take one away. Without forgetting
    // it first, an event whose occurrence is no longer a changed one would still report the old
    // id.
    ForgetRecord(object->GetID());
    PrepareCurrent();
}

void TRemindEventTaskDataSetBase::AddCandidate(TDomainObject *object)
{
    DataSet().Append();
    CopyRow(object);
    ShowCurrentIfDue();
}

void TRemindEventTaskDataSetBase::RefreshCandidate(TDomainObject *object)
{
    // Edits the row under the cursor, so ObjectUpdated must have located the record just before.
    DataSet().Edit();
    CopyRow(object);
    ShowCurrentIfDue();
}

void TRemindEventTaskDataSetBase::RemoveCandidate(int recordID)
{
    // The windows are told first, because Remove looks up the changed occurrence's id, which
    // ForgetRecord then erases.
    if (m_shown.contains(recordID))
        Remove(recordID);
    if (Locate(recordID))
        DataSet().Delete();
    ForgetRecord(recordID);
}

void TRemindEventTaskDataSetBase::ObjectInserted(TDomainObject *object)
{
    if (IsCandidate(RecordOf(object)))
        AddCandidate(object);
}

void TRemindEventTaskDataSetBase::ObjectUpdated(TDomainObject *object)
{
    // The record is judged with its new values, and the set is asked whether it held the old ones.
    // A task just completed is present but no candidate, so it is removed; one given a reminder
    // inside the horizon is added; one that is neither is ignored.
    const bool candidate = IsCandidate(RecordOf(object));
    const bool present = Locate(object->GetID());
    if (candidate && present)
        RefreshCandidate(object);
    else if (candidate)
        AddCandidate(object);
    else if (present)
        RemoveCandidate(object->GetID());
}

void TRemindEventTaskDataSetBase::ObjectDeleted(TDomainObject *object)
{
    // Called only for its asserts on the object's class; the returned record is not needed.
    RecordOf(object);
    if (Locate(object->GetID()))
        RemoveCandidate(object->GetID());
}

// --- TRemindEventDataSet ---------------------------------------------------------------------------------

TRemindEventDataSet::TRemindEventDataSet(TReminder &owner, IDataSetSourcePtr source)
    : TRemindEventTaskDataSetBase(owner, TReminderKind::Event, std::move(source), TEvent::StaticClassName())
{
}

std::unique_ptr<TRemindEventDataSet> TRemindEventDataSet::Create(TReminder &owner)
{
    std::unique_ptr<TRemindEventDataSet> set(new TRemindEventDataSet(owner, OpenCandidates(owner.GetHorizon())));
    // Start is separate from the constructor because filtering calls virtual methods of the
    // derived class, which the base constructor cannot reach. If it throws, the pointer frees the
    // set and the destructor unsubscribes it.
    set->Start();
    return set;
}

IDataSetSourcePtr TRemindEventDataSet::OpenCandidates(TDateTime horizon)
{
    return OpenWithoutBlobs(QStringLiteral("T_Event"), TEventGateway::RemindersDueCondition(horizon));
}

bool TRemindEventDataSet::IsCandidate(const TEventTaskBase &record) const
{
    const auto &event = dynamic_cast<const TEvent &>(record);
    // A record in the recycle bin reminds of nothing; the file query leaves
    // it out, and so must a change notice.
    if (event.GetDeletedFlag())
        return false;
    // A series is kept whatever its next remind time, since its row is moved to a current
    // occurrence later. One with exceptions stays even without a reminder of its own, as a changed
    // occurrence brings its own values.
    if (event.IsRecurring())
        return event.GetRemindType() != TRemindType::None || event.GetHasSpecialItem();
    // With the horizon at 10:00 tomorrow, a reminder for noon tomorrow stays out until the engine
    // reloads with a later horizon.
    const TDateTime next = event.GetNextRemindTime();
    return event.GetRemindType() != TRemindType::None && !TDateUtils::IsNullDate(next)
        && next <= Owner().GetHorizon();
}

int TRemindEventDataSet::GetChangedItemID(int recordID) const
{
    return m_changedItems.value(recordID, NoneID);
}

void TRemindEventDataSet::ForgetRecord(int recordID)
{
    m_changedItems.remove(recordID);
}

TDateTime TRemindEventDataSet::OccurrenceToRemindOf() const
{
    auto &event = CursorAs<TEvent>();
    // A reminder moved on to a later occurrence (dismissed, or snoozed) is
    // about that occurrence, not about the one in progress now.
    TDateTime moment = Now();
    // If it is Monday and the stored time is Wednesday 08:50, the search starts from Wednesday. A
    // stored time already past is ignored and the search starts from now.
    const TDateTime stored = event.GetNextRemindTime();
    if (!TDateUtils::IsNullDate(stored) && stored > moment)
        moment = stored;
    // Only a series with exceptions has deleted occurrences to step past,
    // and looking for them reads the file.
    if (event.GetHasSpecialItem())
        return event.GetOccurrenceAt(moment);
    // The qualified name calls the base version directly and so bypasses the event's own override.
    return event.TEventTaskBase::GetOccurrenceAt(moment);
}

bool TRemindEventDataSet::TakeChangedOccurrence(TDateTime occurrence)
{
    auto &event = CursorAs<TEvent>();
    TEventItem::TPtr item = TEventItem::CreateFor(event.GetID(), occurrence, &event);
    // A new item means no changed occurrence is stored for this one. The row is left untouched,
    // and false tells PrepareRecord to work out the times from the series.
    if (item->IsNew())
        return false;
    TEventTaskUtils::CopyEventInfo(*item, event);
    m_changedItems.insert(event.GetID(), item->GetID());
    return true;
}

void TRemindEventDataSet::PrepareRecord()
{
    auto &event = CursorAs<TEvent>();
    if (!event.IsRecurring())
        return;
    const TDateTime occurrence = OccurrenceToRemindOf();
    if (TDateUtils::IsNullDate(occurrence)) {
        // A series that has ended reminds of nothing; its first start is long past.
        event.SetNextRemindTime(NullDate);
        return;
    }
    // The order of the two tests matters: only a series with exceptions goes looking for a changed
    // occurrence. When one is taken, the row already carries its times and must not be shifted.
    if (!event.GetHasSpecialItem() || !TakeChangedOccurrence(occurrence)) {
        // The length has to be measured before the start moves. A series first held on 1 May from
        // 09:00 to 10:30 gives 90 minutes, so the occurrence on 8 May at 09:00 ends at 10:30.
        const qint64 duration = TEventTaskUtils::GetDurationMinutes(event);
        event.SetStartTime(occurrence);
        event.SetEndTime(TEventTaskUtils::AddMinutes(occurrence, duration));
    }
    // A stored time is kept, so a snooze survives. An empty one is computed only now, when the row
    // holds the occurrence's times.
    if (TDateUtils::IsNullDate(event.GetNextRemindTime()))
        event.SetNextRemindTime(event.ComputeNextRemindTime());
}

// --- TRemindTaskDataSet -------------------------------------------------------------------------------------

TRemindTaskDataSet::TRemindTaskDataSet(TReminder &owner, IDataSetSourcePtr source)
    : TRemindEventTaskDataSetBase(owner, TReminderKind::Task, std::move(source), TTask::StaticClassName())
{
}

std::unique_ptr<TRemindTaskDataSet> TRemindTaskDataSet::Create(TReminder &owner)
{
    std::unique_ptr<TRemindTaskDataSet> set(new TRemindTaskDataSet(owner, OpenCandidates(owner.GetHorizon())));
    // Tasks do not override PrepareRecord, so filtering posts each row with its values unchanged
    // and only drops the rows that are no candidates.
    set->Start();
    return set;
}

IDataSetSourcePtr TRemindTaskDataSet::OpenCandidates(TDateTime horizon)
{
    return OpenWithoutBlobs(QStringLiteral("T_Task"), TTaskGateway::RemindersDueCondition(horizon));
}

bool TRemindTaskDataSet::IsCandidate(const TEventTaskBase &record) const
{
    const auto &task = dynamic_cast<const TTask &>(record);
    const TDateTime next = task.GetNextRemindTime();
    // Repeats for a change notice what the file query asks: the notice can bring a task that is
    // deleted, completed or due past the horizon.
    return !task.GetDeletedFlag() && task.GetRemindType() != TRemindType::None && !TDateUtils::IsNullDate(next)
        && next <= Owner().GetHorizon() && task.GetState() != TTaskState::Completed;
}
