/*
 * Keeps the exceptions to an event: the times of its deleted occurrences, and the items for
 * occurrences that were changed. An item starts with the event's values, and its use-own flags
 * tell which groups of columns have their own. Loading fills the unflagged groups from the event;
 * saving compares the values again, sets the flags anew and drops edited items that no longer
 * differ. Occurrences are identified throughout by scheduled time, compared with SameDateTime. The
 * event info must be in place before an item inherits or compares.
 */
#include "EventItems.h"

#include "EventTaskGateways.h"
#include "EventTaskMappers.h"
#include "EventTaskUtils.h"
#include "util/ycDateUtils.h"
#include "util/ycException.h"

using I = TEventItemColumns;

// --- TDeletedEventItems --------------------------------------------------------------------

TDeletedEventItems::TDeletedEventItems(int eventID) : m_eventID(eventID)
{
    if (eventID != NoneID)
        Load(eventID);
}

bool TDeletedEventItems::Contains(TDateTime time) const
{
    for (TDateTime stored : m_times)
        if (TDateUtils::SameDateTime(stored, time))
            return true;
    return false;
}

void TDeletedEventItems::Add(TDateTime time)
{
    // A duplicate is ignored and leaves the modified flag as it was.
    if (Contains(time))
        return;
    m_times.append(time);
    m_modified = true;
}

void TDeletedEventItems::Remove(TDateTime time)
{
    // Walks backwards so that a removal does not shift entries still to be visited.
    for (int i = int(m_times.size()) - 1; i >= 0; --i) {
        if (TDateUtils::SameDateTime(m_times[i], time)) {
            m_times.removeAt(i);
            m_modified = true;
        }
    }
}

void TDeletedEventItems::Clear()
{
    m_times.clear();
    m_modified = true;
}

void TDeletedEventItems::Load(int eventID)
{
    m_eventID = eventID;
    // Replaces the list as a whole, so additions and removals not yet saved are lost.
    m_times = TEventGateway::GetDeletedOccurrenceTimes(eventID);
    m_modified = false;
}

void TDeletedEventItems::Save()
{
    // Without an event id nothing is written, and the modified flag keeps its value.
    if (m_eventID == NoneID)
        return;
    TEventMapper().SaveDeletedOccurrences(m_times, m_eventID);
    m_modified = false;
}

// --- TEventItem ------------------------------------------------------------------------------

TEventItem::~TEventItem() = default;

// Gives the item for one occurrence, from its stored row if there is one, otherwise a new one with
// event id and time filled in. An event info passed in is not owned and must outlive the item.
TEventItem::TPtr TEventItem::CreateFor(int eventID, TDateTime scheduledTime, const IEventInfo *eventInfo)
{
    IDataSetSourcePtr found = TEventItemGateway::FindItem(eventID, ckReadOnly, scheduledTime);
    TDataSet &rows = found->GetDataSet();
    TPtr item;
    if (rows.IsEmpty()) {
        item = Create();
        item->SetEventID(eventID);
        item->SetScheduledTime(scheduledTime);
    } else {
        item = Create(rows.FieldByName(QStringLiteral("C_ID")).AsInteger(), true);
    }
    if (!eventInfo) {
        // The item holds the event it loads itself, because m_eventInfo points into that object.
        // The cast crosses from the domain object to an interface it does not derive from, hence
        // dynamic_cast and the check.
        item->m_ownedEvent = TDomainObject::CreateOf(QStringLiteral("TEvent"), eventID, false);
        eventInfo = dynamic_cast<const IEventInfo *>(item->m_ownedEvent.get());
        YC_ASSERT(eventInfo != nullptr);
    }
    item->m_eventInfo = eventInfo;
    item->InheritFromEvent();
    // Comes last, because inheriting writes columns. Only later edits should count as
    // modifications, and the collection's Save examines modified items only.
    item->SetModified(false);
    return item;
}

const IEventInfo &TEventItem::EventInfo() const
{
    YC_ASSERT(m_eventInfo != nullptr);
    return *m_eventInfo;
}

// The start is the occurrence's scheduled time, not the event's own start, and the event lends
// only its length: scheduled at 9:00 with a 90-minute event, the item ends at 10:30.
void TEventItem::InheritTimes(const IEventInfo &event)
{
    const TDateTime start = GetScheduledTime();
    SetStartTime(start);
    SetEndTime(TEventTaskUtils::AddMinutes(start, TEventTaskUtils::GetDurationMinutes(event)));
    SetWholeDayFlag(event.GetWholeDayFlag());
}

void TEventItem::InheritFromEvent()
{
    const IEventInfo &event = EventInfo();
    EnsureEditing();
    // Each flag guards a whole group: an item with its own colour keeps its label too, and one
    // with its own reminder type keeps the minutes and special time.
    if (!GetFlag(I::UseOwnLabelAndColor)) {
        SetColor(event.GetColor());
        if (event.GetLabelID() != NoneID)
            SetLabelID(event.GetLabelID());
    }
    if (!GetFlag(I::UseOwnContent))
        SetContent(event.GetContent());
    if (!GetFlag(I::UseOwnPlace))
        SetPlace(event.GetPlace());
    if (!GetFlag(I::UseOwnTimeSetting))
        InheritTimes(event);
    if (!GetFlag(I::UseOwnPriority))
        SetPriority(event.GetPriority());
    if (!GetFlag(I::UseOwnRemindSetting)) {
        SetRemindType(event.GetRemindType());
        SetRemindBeforeMinutes(event.GetRemindBeforeMinutes());
        SetRemindSpecialTime(event.GetRemindSpecialTime());
    }
    if (!GetFlag(I::UseOwnRemindSoundFile))
        SetRemindSoundFile(event.GetRemindSoundFile());
    TField *own = GetCommentField();
    TField *events = event.GetCommentField();
    // The comment is copied as a raw field value, and is left alone when either side has no such
    // column.
    if (!GetFlag(I::UseOwnComment) && own && events)
        own->SetValue(events->Value());
}

// Derives the expected times just as InheritTimes does. The two must stay in step, or an untouched
// item would count as changed.
bool TEventItem::TimesDiffer(const IEventInfo &event) const
{
    const TDateTime scheduled = GetScheduledTime();
    const TDateTime inheritedEnd = TEventTaskUtils::AddMinutes(scheduled, TEventTaskUtils::GetDurationMinutes(event));
    return !TDateUtils::SameDateTime(GetStartTime(), scheduled) || !TDateUtils::SameDateTime(GetEndTime(), inheritedEnd)
        || GetWholeDayFlag() != event.GetWholeDayFlag();
}

bool TEventItem::CommentDiffers(const IEventInfo &event) const
{
    const TField *own = GetCommentField();
    const TField *events = event.GetCommentField();
    if (!own || !events)
        return false;
    // Compares the stored bytes, so a change of formatting alone counts as a difference.
    return own->AsBytes() != events->AsBytes();
}

// The flags follow from the present values, not from a record of edits: content changed and then
// changed back clears its flag again.
void TEventItem::UpdateUseOwnFlags()
{
    const IEventInfo &event = EventInfo();
    EnsureEditing();
    SetFlag(I::UseOwnLabelAndColor, GetLabelID() != event.GetLabelID() || GetColor() != event.GetColor());
    SetFlag(I::UseOwnContent, GetContent() != event.GetContent());
    SetFlag(I::UseOwnPlace, GetPlace() != event.GetPlace());
    SetFlag(I::UseOwnTimeSetting, TimesDiffer(event));
    SetFlag(I::UseOwnPriority, GetPriority() != event.GetPriority());
    SetFlag(I::UseOwnRemindSetting, GetRemindType() != event.GetRemindType()
                                        || GetRemindBeforeMinutes() != event.GetRemindBeforeMinutes()
                                        || !TDateUtils::SameDateTime(GetRemindSpecialTime(),
                                                                     event.GetRemindSpecialTime()));
    // File names that differ only in case count as the same sound.
    SetFlag(I::UseOwnRemindSoundFile,
            GetRemindSoundFile().compare(event.GetRemindSoundFile(), Qt::CaseInsensitive) != 0);
    SetFlag(I::UseOwnComment, CommentDiffers(event));
}

bool TEventItem::IsReallySpecial()
{
    // The flags are columns that may predate the latest edits, so they are refreshed before being
    // read. This makes the query write to the item.
    UpdateUseOwnFlags();
    for (const QString &flag : {I::UseOwnLabelAndColor, I::UseOwnContent, I::UseOwnPlace, I::UseOwnTimeSetting,
                                I::UseOwnPriority, I::UseOwnRemindSetting, I::UseOwnRemindSoundFile,
                                I::UseOwnComment})
        if (GetFlag(flag))
            return true;
    return false;
}

void TEventItem::BeforeSave()
{
    TEventItemRec::BeforeSave();
    const TDateTime start = GetStartTime();
    const TDateTime end = GetEndTime();
    const bool startSet = !TDateUtils::IsNullDate(start);
    const bool endSet = !TDateUtils::IsNullDate(end);
    // The times are brought into shape before the flags are computed, because TimesDiffer looks at
    // start, end and the whole-day flag.
    if (GetWholeDayFlag()) {
        if (startSet)
            SetStartTime(TDateUtils::DateOf(start));
        if (endSet)
            SetEndTime(TDateUtils::DateOf(end));
    } else if (startSet && endSet && TDateUtils::SameTime(start, 0) && TDateUtils::SameTime(end, 0)) {
        // A timed item from midnight to midnight, such as 00:00 on the 3rd to 00:00 on the 4th,
        // becomes a whole-day one. Both ends must be set.
        SetWholeDayFlag(true);
    }
    UpdateUseOwnFlags();
}

// --- TSpecialEventItems ------------------------------------------------------------------------

TSpecialEventItems::TSpecialEventItems(int eventID, const IEventInfo *eventInfo)
    : m_eventID(eventID), m_eventInfo(eventInfo)
{
    if (eventInfo && eventID != NoneID)
        Load(eventID, eventInfo);
}

void TSpecialEventItems::Load(int eventID, const IEventInfo *eventInfo)
{
    m_items.Clear();
    m_eventID = eventID;
    m_eventInfo = eventInfo;
    IDataSetSourcePtr rows = TEventItemGateway::FindByEvent(eventID, ckReadOnly);
    TDataSet &dataSet = rows->GetDataSet();
    TField &scheduled = dataSet.FieldByName(I::ScheduledTime);
    // The times are gathered first, so the row set is not being walked while CreateFor runs a
    // query for each item.
    QList<TDateTime> times;
    for (dataSet.First(); !dataSet.Eof(); dataSet.Next())
        times << scheduled.AsDateTime();
    for (TDateTime time : times)
        m_items.Add(TEventItem::CreateFor(eventID, time, eventInfo));
}

// Returns a separate list of pointers; the items stay in m_items. Those marked for deletion are
// left out, so the Find methods do not see them.
QList<TEventItem *> TSpecialEventItems::KeptItems() const
{
    QList<TEventItem *> kept;
    for (TDomainObject *object : m_items)
        if (!m_items.IsMarkedDeleted(object))
            kept << static_cast<TEventItem *>(object);
    return kept;
}

TEventItem *TSpecialEventItems::FindItem(TDateTime time) const
{
    for (TEventItem *item : KeptItems())
        if (TDateUtils::SameDateTime(item->GetScheduledTime(), time))
            return item;
    return nullptr;
}

TEventItem *TSpecialEventItems::FindItemByID(int id) const
{
    for (TEventItem *item : KeptItems())
        if (item->GetID() == id)
            return item;
    return nullptr;
}

TEventItem &TSpecialEventItems::GetOrAddItem(TDateTime time)
{
    if (TEventItem *item = FindItem(time))
        return *item;
    // A row marked for deletion at that time is taken back rather than
    // written twice: the pair (event, time) is unique in the file.
    for (TDomainObject *object : m_items) {
        auto *item = static_cast<TEventItem *>(object);
        if (TDateUtils::SameDateTime(item->GetScheduledTime(), time)) {
            // The loop must end right after this, since the removal changes the list being walked.
            m_items.Remove(item);
            break;
        }
    }
    return *m_items.Add(TEventItem::CreateFor(m_eventID, time, m_eventInfo));
}

void TSpecialEventItems::RemoveItem(TDateTime time)
{
    // Only marks the item; the deletion is carried out by Save. A time without an item is ignored.
    if (TEventItem *item = FindItem(time))
        m_items.MarkDeleted(item);
}

void TSpecialEventItems::Clear()
{
    m_items.MarkAllDeleted();
}

bool TSpecialEventItems::IsModified() const
{
    return m_items.HasChanges();
}

void TSpecialEventItems::Save()
{
    // Without event info there is nothing to compare the items with, so nothing is saved.
    if (!m_eventInfo)
        return;
    // Walks the copied list, so marking items inside the loop does not disturb it.
    for (TEventItem *item : KeptItems()) {
        if (!item->GetModified())
            continue;
        // An item edited back to the event's values needs no row of its own and is marked for
        // deletion.
        if (item->IsReallySpecial())
            item->SetEventID(m_eventID);
        else
            m_items.MarkDeleted(item);
    }
    // Runs after the loop so that the deletions marked there are carried out together with the
    // other changes.
    m_items.SaveChanges();
}
