/*
 * Mirrors event records as scheduler items, with one item for a single event and one per
 * occurrence of a series. Loading works in whole months: LoadMonths finds what is not yet loaded,
 * queries it and hands each record to AddEventOccurrences, which expands it into items. Change
 * notices and ApplyReload instead delete an event's items and build them again over the months
 * already loaded. Three things must agree: the storage's items, the map from occurrence key to
 * item, and the set of loaded months. Items are therefore added through AddSchedulerEvent and
 * removed through DeleteItemAt, which update storage and map together.
 */
#include "HeCxSchedulerStorage.h"

#include "EventRecord.h"
#include "EventTaskGateways.h"
#include "HeCxSchedulerDrawExtender.h"
#include "domain/HeDataMapperBase.h"
#include "ReloadEventParas.h"
#include "scheduler/SchedulerItem.h"
#include "scheduler/SchedulerStorage.h"
#include "util/ycDateUtils.h"
#include "domain/ycDomainDataSet.h"
#include "util/ycException.h"
#include "util/ycFormat.h"

#include <limits>

namespace {

// Keeps the storage in one batch for a scope, errors included.
class TBatch
{
public:
    explicit TBatch(TSchedulerStorage &storage) : m_storage(storage) { m_storage.BeginUpdate(); }
    ~TBatch() { m_storage.EndUpdate(); }

private:
    TSchedulerStorage &m_storage;
};

struct TYearMonth
{
    int year;
    int month;
    bool operator<=(const TYearMonth &o) const { return year < o.year || (year == o.year && month <= o.month); }
    // December carries into the next year, so 2023/12 is followed by 2024/1.
    TYearMonth Next() const { return month == 12 ? TYearMonth{year + 1, 1} : TYearMonth{year, month + 1}; }
};

TYearMonth YearMonthOf(TDateTime date)
{
    int y = 0, m = 0, d = 0;
    TDateUtils::DecodeDate(date, y, m, d);
    return {y, m};
}

// The last two characters are the month and all before them the year: "202403" gives 2024 and 3.
TYearMonth ParseKey(const QString &key)
{
    return {key.left(key.size() - 2).toInt(), key.right(2).toInt()};
}

TDateTime DayOf(TDateTime value)
{
    return TDateTime(SplitDateTime(value).day);
}

// Events the load query leaves out: single events that start before the
// span and run into it.
QString RunningIntoCondition(TDateTime from)
{
    // Both comparisons are strict. For a span from 1 March 00:00, an event from 28 February 22:00
    // to 1 March 02:00 matches, while one ending exactly at 1 March 00:00 does not.
    TycConnectionBase &c = THeDataGateway::Connection();
    return FormatArgs(QStringLiteral("(C_DeletedFlag = %0:s) AND (C_RecurrencePattern = %1:d) AND "
                                     "(C_StartTime < %2:s) AND (C_EndTime > %2:s)"),
                      c.BoolToSQL(false), 0, c.DateTimeToSQL(from));
}

} // namespace

THeCxSchedulerStorage::THeCxSchedulerStorage() : m_storage(std::make_unique<TSchedulerStorage>())
{
    InstallSpareCalendarDrawExtender();
    // The order of these two calls must match EventIDField (0) and ScheduledTimeField (1), and
    // both fields must exist before the first load fills them.
    m_storage->AddCustomField(QStringLiteral("EventID"));
    m_storage->AddCustomField(QStringLiteral("ScheduledTime"));
    LoadInitialRange();
    // Registering comes last: if the load raises an error, the destructor does not run, and an
    // earlier registration would leave the manager with a dangling observer.
    RegisterObservers(true);
}

THeCxSchedulerStorage::~THeCxSchedulerStorage()
{
    RegisterObservers(false);
}

void THeCxSchedulerStorage::RegisterObservers(bool doRegister)
{
    TDomainNotificationMgr &mgr = TDomainNotificationMgr::Instance();
    const QString className = TEvent::StaticClassName();
    mgr.RegisterInsertedObserver(this, className, doRegister);
    mgr.RegisterUpdatedObserver(this, className, doRegister);
    mgr.RegisterDeletedObserver(this, className, doRegister);
}

void THeCxSchedulerStorage::AssertUnlocked() const
{
    YC_ASSERT(m_lockCount == 0);
}

void THeCxSchedulerStorage::Lock()
{
    ++m_lockCount;
}

void THeCxSchedulerStorage::Unlock()
{
    // Locks nest by counting; an Unlock without a matching Lock leaves the count at zero.
    if (m_lockCount > 0)
        --m_lockCount;
}

// Padding with zeros makes the text order of the keys their order in time, which GetLoadedRanges
// relies on when it walks the sorted set.
QString THeCxSchedulerStorage::MonthKey(int year, int month)
{
    return QString::asprintf("%4.4d%2.2d", year, month);
}

void THeCxSchedulerStorage::LoadInitialRange()
{
    // Five months back and six ahead make twelve with the current one: in March 2024 this loads
    // October 2023 to September 2024.
    TYearMonth from = YearMonthOf(Today()), to = from;
    for (int i = 0; i < 5; ++i)
        from = from.month == 1 ? TYearMonth{from.year - 1, 12} : TYearMonth{from.year, from.month - 1};
    for (int i = 0; i < 6; ++i)
        to = to.Next();
    LoadMonths(from.year, from.month, to.year, to.month);
}

void THeCxSchedulerStorage::LoadRange(TDateTime date1, TDateTime date2)
{
    // The dates may come in either order. Within one day the order does not matter, as both give
    // the same month.
    if (DayOf(date2) < DayOf(date1))
        std::swap(date1, date2);
    const TYearMonth a = YearMonthOf(date1), b = YearMonthOf(date2);
    LoadMonths(a.year, a.month, b.year, b.month);
}

void THeCxSchedulerStorage::LoadMonths(int year1, int month1, int year2, int month2)
{
    YC_ASSERT((TYearMonth{year1, month1} <= TYearMonth{year2, month2}));
    // One query covers everything from the first to the last missing month, even if months between
    // them are loaded. With April loaded, a request for March to May reads all three, and
    // AddSchedulerEvent skips the April items that exist.
    TYearMonth first{0, 0}, last{0, 0};
    bool found = false;
    for (TYearMonth m{year1, month1}; m <= TYearMonth{year2, month2}; m = m.Next())
        if (!m_loadedMonths.count(MonthKey(m.year, m.month))) {
            if (!found)
                first = m;
            last = m;
            found = true;
        }
    if (!found)
        return;
    if (first.year < MinYear)
        first = {MinYear, 1};
    if (last.year > MaxYear)
        last = {MaxYear, 12};
    // After clamping, a request wholly outside years 1 to 9999 has its ends reversed, for example
    // 10000/1 to 9999/12, and there is nothing to load.
    if (!(first <= last))
        return;
    const TDateTime from = TDateUtils::StartOfMonth(first.year, first.month);
    const TDateTime to = TDateUtils::EndOfMonth(last.year, last.month);
    {
        TBatch batch(*m_storage);
        QueryAndAdd(from, to);
    }
    // Months are marked only after the query succeeded, so a failed load is tried again the next
    // time they are looked at.
    for (TYearMonth m = first; m <= last; m = m.Next())
        m_loadedMonths.insert(MonthKey(m.year, m.month));
}

QString THeCxSchedulerStorage::LoadCondition(TDateTime from, TDateTime to)
{
    return QStringLiteral("(%1) OR (%2)").arg(TEventGateway::InDateRangeCondition(from, to), RunningIntoCondition(from));
}

void THeCxSchedulerStorage::QueryAndAdd(TDateTime from, TDateTime to)
{
    ++m_queryCount;
    TDomainDataSet events(THeDataGateway::FindWhere(QStringLiteral("T_Event"), LoadCondition(from, to), ckReadOnly),
                          TEvent::StaticClassName());
    for (events.First(); !events.IsEOF(); events.Next())
        AddEventOccurrences(events.CursorAs<TEvent>(), from, to);
}

THeCxSchedulerStorage::TOccurrenceKey THeCxSchedulerStorage::KeyOf(int id, TDateTime scheduledTime)
{
    // A single event has no scheduled time and gets the smallest value as its second part, which
    // keeps it apart from the occurrences of a series.
    if (TDateUtils::IsNullDate(scheduledTime))
        return {id, std::numeric_limits<qint64>::min()};
    const TDayAndTime parts = SplitDateTime(scheduledTime);
    // Whole milliseconds make the key comparable exactly, which a floating-point date would not
    // guarantee. Day 45000 at 09:30 gives 45000 * 86400000 + 34200000 = 3888034200000.
    return {id, parts.day * MSecsPerDay + parts.msecs};
}

// What an event's own item, or each plain occurrence of its series, shows:
// read from the record once, not once per occurrence.
struct THeCxSchedulerStorage::TSeriesLook
{
    int id = NoneID;
    bool hasSpecial = false;
    QString content, place;
    TDateTime start = 0, finish = 0;
    TDateTime length = 0; // the series' whole minutes
    bool wholeDay = false;
    bool reminder = false;
    int color = 0;
};

THeCxSchedulerStorage::TSeriesLook THeCxSchedulerStorage::LookOf(TEvent &event)
{
    TSeriesLook look;
    look.id = event.GetID();
    look.hasSpecial = event.IsRecurring() && event.GetHasSpecialItem();
    look.content = event.GetContent();
    look.place = event.GetPlace();
    look.start = event.GetStartTime();
    look.finish = event.GetEndTime();
    look.length = double(TDateUtils::MinutesDiff(look.finish, look.start)) * OneMinute;
    look.wholeDay = event.GetWholeDayFlag();
    look.color = event.GetColor();
    look.reminder = event.GetRemindType() != TRemindType::None;
    return look;
}

void THeCxSchedulerStorage::AddEventOccurrences(TEvent &event, TDateTime rangeStart, TDateTime rangeEnd)
{
    const TSeriesLook look = LookOf(event);
    // A single event is added without a look at the range, because the callers have already
    // selected it.
    if (!event.IsRecurring()) {
        AddSchedulerEvent(event, look, NullDate);
        return;
    }
    // The range's end is 00:00 of its last day, so days are compared; otherwise an occurrence at
    // 14:00 on that day would be lost.
    const TDateTime lastDay = DayOf(rangeEnd);
    // Walks the series until it ends with a null date or passes the last day. Special occurrences
    // are left to the loop below, so one that is not among the kept items gets no item at all.
    for (TDateTime t = event.GetOccurrenceAt(rangeStart); !TDateUtils::IsNullDate(t) && DayOf(t) <= lastDay;
         t = event.GetNextOccurrenceAfter(t))
        if (!look.hasSpecial || !event.IsSpecialOccurrence(t))
            AddSchedulerEvent(event, look, t);
    if (!look.hasSpecial)
        return;
    // A changed occurrence belongs to the range of the time it replaces, not of its own start.
    for (const TEventItem *item : event.GetSpecialItems().KeptItems()) {
        const TDateTime s = item->GetScheduledTime();
        if (DayOf(s) >= DayOf(rangeStart) && DayOf(s) <= lastDay)
            AddSchedulerEvent(event, look, s);
    }
}

void THeCxSchedulerStorage::AddSchedulerEvent(TEvent &event, const TSeriesLook &look, TDateTime scheduledTime)
{
    // One item per occurrence, however often its months or the event are loaded.
    const TOccurrenceKey key = KeyOf(look.id, scheduledTime);
    if (m_itemsByOccurrence.count(key))
        return;
    const bool occurrence = !TDateUtils::IsNullDate(scheduledTime);
    // Stays null for single events and plain occurrences, which then take their values from the
    // look.
    const TEventItem *changed = occurrence && look.hasSpecial ? event.FindSpecialItem(scheduledTime) : nullptr;
    TSchedulerItem *item = m_storage->CreateItem();
    item->SetEventType(0);
    if (changed) {
        item->SetCaption(changed->GetContent());
        item->SetLocation(changed->GetPlace());
        item->SetStart(changed->GetStartTime());
        item->SetFinish(changed->GetEndTime());
        item->SetAllDayEvent(changed->GetWholeDayFlag());
        item->SetLabelColor(changed->GetColor());
        item->SetReminder(changed->GetRemindType() != TRemindType::None);
    } else {
        item->SetCaption(look.content);
        item->SetLocation(look.place);
        // A plain occurrence starts at its scheduled time and lasts as long as the series: one
        // scheduled for 09:00 with a length of 90 minutes finishes at 10:30.
        item->SetStart(occurrence ? scheduledTime : look.start);
        item->SetFinish(occurrence ? scheduledTime + look.length : look.finish);
        item->SetAllDayEvent(look.wholeDay);
        item->SetLabelColor(look.color);
        item->SetReminder(look.reminder);
    }
    item->SetRecurring(occurrence);
    item->SetResourceID(QVariant());
    item->SetState(TSchedulerItem::StateBusy);
    item->SetCustomField(EventIDField, look.id);
    // Holds the scheduled time even if a changed occurrence starts at another time. DeleteItemAt
    // rebuilds the key from this field, so the two must stay equal.
    item->SetCustomField(ScheduledTimeField, occurrence ? QVariant(scheduledTime) : QVariant());
    m_itemsByOccurrence[key] = item;
}

int THeCxSchedulerStorage::GetEventID(const TSchedulerItem *item)
{
    const QVariant value = item->CustomField(EventIDField);
    return value.isNull() ? NoneID : value.toInt();
}

TDateTime THeCxSchedulerStorage::GetScheduledTime(const TSchedulerItem *item)
{
    // An empty field marks a single event and is turned back into NullDate, the value KeyOf
    // expects for it.
    const QVariant value = item->CustomField(ScheduledTimeField);
    return value.isNull() ? NullDate : value.toDouble();
}

bool THeCxSchedulerStorage::IsOccurrence(const TSchedulerItem *item)
{
    return !TDateUtils::IsNullDate(GetScheduledTime(item));
}

// Joins neighbouring months into runs. Keys 202311, 202312, 202401 and 202403 give two ranges: 1
// November 2023 to 31 January 2024, and March 2024 alone.
TDateRangeDynArray THeCxSchedulerStorage::GetLoadedRanges() const
{
    TDateRangeDynArray ranges;
    bool open = false;
    TYearMonth first{0, 0}, previous{0, 0};
    auto close = [&] {
        ranges.append({TDateUtils::StartOfMonth(first.year, first.month), TDateUtils::EndOfMonth(previous.year, previous.month)});
    };
    for (const QString &key : m_loadedMonths) {
        const TYearMonth m = ParseKey(key);
        const TYearMonth expected = previous.Next();
        if (open && m.year == expected.year && m.month == expected.month) {
            previous = m;
            continue;
        }
        if (open)
            close();
        first = previous = m;
        open = true;
    }
    // The loop closes a run when the next one begins, so the last run is still open here.
    if (open)
        close();
    return ranges;
}

QStringList THeCxSchedulerStorage::LoadedMonthKeys() const
{
    return QStringList(m_loadedMonths.begin(), m_loadedMonths.end());
}

bool THeCxSchedulerStorage::TouchesLoadedMonth(TDateTime start, TDateTime finish) const
{
    // The finish is exclusive: an event ending at midnight does not reach into the next day.
    TDateTime lastDay = DayOf(finish);
    // An event from 31 March 20:00 to 1 April 00:00 steps back to 31 March and counts for March
    // alone. One that starts and ends at the same midnight keeps its day.
    if (lastDay > DayOf(start) && TDateUtils::SameDateTime(lastDay, finish))
        lastDay -= 1;
    // A finish before the start would make the loop below run over no month; this way the start's
    // month is still tested.
    lastDay = std::max(lastDay, DayOf(start));
    const TYearMonth last = YearMonthOf(lastDay);
    for (TYearMonth m = YearMonthOf(start); m <= last; m = m.Next())
        if (m_loadedMonths.count(MonthKey(m.year, m.month)))
            return true;
    return false;
}

void THeCxSchedulerStorage::AddOverLoadedRanges(TEvent &event)
{
    if (!event.IsRecurring()) {
        // An event outside the loaded months gets no item now; it is read from the file when its
        // month is first loaded.
        if (TouchesLoadedMonth(event.GetStartTime(), event.GetEndTime()))
            AddSchedulerEvent(event, LookOf(event), NullDate);
        return;
    }
    for (const TDateRange &range : GetLoadedRanges())
        AddEventOccurrences(event, range.StartDate, range.EndDate);
}

void THeCxSchedulerStorage::DeleteItemAt(int index)
{
    const TSchedulerItem *item = m_storage->Item(index);
    // The key is read from the item, so this must happen before the item is deleted. A key left
    // behind would stop the occurrence from ever being added again.
    m_itemsByOccurrence.erase(KeyOf(GetEventID(item), GetScheduledTime(item)));
    m_storage->DeleteItem(index);
}

void THeCxSchedulerStorage::DeleteItemsOf(int id)
{
    // Runs from the end so that a deletion does not shift the items still to be visited.
    for (int i = m_storage->Count() - 1; i >= 0; --i)
        if (GetEventID(m_storage->Item(i)) == id)
            DeleteItemAt(i);
}

TEvent *THeCxSchedulerStorage::AsEvent(TDomainObject *object)
{
    auto *event = dynamic_cast<TEvent *>(object);
    YC_ASSERT(event != nullptr);
    return event;
}

void THeCxSchedulerStorage::ObjectInserted(TDomainObject *object)
{
    // The type is asserted before the lock is looked at, so a wrong object is reported even while
    // notices are ignored.
    TEvent *event = AsEvent(object);
    if (m_lockCount > 0)
        return;
    TBatch batch(*m_storage);
    if (!event->GetDeletedFlag())
        AddOverLoadedRanges(*event);
}

void THeCxSchedulerStorage::ObjectUpdated(TDomainObject *object)
{
    TEvent *event = AsEvent(object);
    if (m_lockCount > 0)
        return;
    TBatch batch(*m_storage);
    // All old items go first, since the update may have changed the times, the series or the
    // deleted flag, and old keys would block the new items.
    DeleteItemsOf(event->GetID());
    if (!event->GetDeletedFlag())
        AddOverLoadedRanges(*event);
}

void THeCxSchedulerStorage::ObjectDeleted(TDomainObject *object)
{
    TEvent *event = AsEvent(object);
    if (m_lockCount > 0)
        return;
    TBatch batch(*m_storage);
    DeleteItemsOf(event->GetID());
}

void THeCxSchedulerStorage::ApplyReload(const TReloadEventParas &paras)
{
    TBatch batch(*m_storage);
    // The lock count is not consulted here, so this works while the page holds the lock. Removal
    // must come before reloading: an item still present would keep its old content, because its
    // key is taken.
    for (int i = m_storage->Count() - 1; i >= 0; --i) {
        const TSchedulerItem *item = m_storage->Item(i);
        if (paras.Matches(GetEventID(item), GetScheduledTime(item)))
            DeleteItemAt(i);
    }
    for (int id : paras.GetReloadIDs())
        ReloadEvent(id);
}

void THeCxSchedulerStorage::ReloadEvent(int id)
{
    // The record may have gone meanwhile: its items are simply not made again.
    IDataSetSourcePtr row = THeDataGateway::FindByKey(QStringLiteral("T_Event"), QStringLiteral("C_ID"), id, ckReadOnly);
    if (row->GetDataSet().RecordCount() == 0)
        return;
    TEvent::TPtr event = TEvent::CreateFromRow(row, true, false, false);
    // A record flagged as deleted is treated like a missing one and gets no items.
    if (!event->GetDeletedFlag())
        AddOverLoadedRanges(*event);
}

void THeCxSchedulerStorage::ReloadLoadedMonths()
{
    TBatch batch(*m_storage);
    // Emptying item by item clears the map along with the storage. The set of loaded months stays
    // as it is and tells the loop below what to query, once per unbroken run of months.
    while (m_storage->Count() > 0)
        DeleteItemAt(m_storage->Count() - 1);
    for (const TDateRange &range : GetLoadedRanges())
        QueryAndAdd(range.StartDate, range.EndDate);
}
