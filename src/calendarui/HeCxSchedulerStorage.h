#pragma once
// Puts the events of the data file into the scheduler's storage: one item
// per occurrence, whole calendar months loaded the first time they are
// looked at, kept current through the change notices of TEvent. Each item
// carries its event's id and, for an occurrence of a series, the scheduled
// time it stands for, so the page can find the record behind any item.

#include "util/ycDateTime.h"
#include "domain/ycDomainNotificationMgr.h"

#include <QList>
#include <QString>
#include <map>
#include <memory>
#include <set>

class TEvent;
class TReloadEventParas;
class TSchedulerItem;
class TSchedulerStorage;

struct TDateRange
{
    TDateTime StartDate = 0;
    TDateTime EndDate = 0; // 00:00 of the range's last day
    bool operator==(const TDateRange &) const = default;
};
using TDateRangeDynArray = QList<TDateRange>;

class THeCxSchedulerStorage : public IDomainObserver
{
public:
    static constexpr int MinYear = 1;
    static constexpr int MaxYear = 9999;
    static constexpr int EventIDField = 0;
    static constexpr int ScheduledTimeField = 1;

    // Loads the twelve months around today and starts listening to TEvent.
    THeCxSchedulerStorage();
    ~THeCxSchedulerStorage() override;
    THeCxSchedulerStorage(const THeCxSchedulerStorage &) = delete;
    THeCxSchedulerStorage &operator=(const THeCxSchedulerStorage &) = delete;

    TSchedulerStorage *Storage() const { return m_storage.get(); }

    static QString MonthKey(int year, int month);
    void LoadRange(TDateTime date1, TDateTime date2);
    void LoadMonths(int year1, int month1, int year2, int month2);
    TDateRangeDynArray GetLoadedRanges() const;
    QStringList LoadedMonthKeys() const;
    // The rows a load of From..To reads: those the date-range query finds and
    // single events running into the span from before it.
    static QString LoadCondition(TDateTime from, TDateTime to);
    // Queries run so far; a look at loaded months runs none.
    int QueryCount() const { return m_queryCount; }

    // While locked, change notices are ignored: the page refreshes its own
    // deletes and in-place edits through ApplyReload.
    void Lock();
    void Unlock();
    int LockCount() const { return m_lockCount; }
    // Raises an assertion while locked; the page calls it before freeing the adapter.
    void AssertUnlocked() const;

    static int GetEventID(const TSchedulerItem *item);
    static TDateTime GetScheduledTime(const TSchedulerItem *item);
    static bool IsOccurrence(const TSchedulerItem *item);

    void ApplyReload(const TReloadEventParas &paras);
    // Makes every item of the loaded months again from the file, for changes
    // written without notices (imports).
    void ReloadLoadedMonths();

    // IDomainObserver for TEvent
    void ObjectInserted(TDomainObject *object) override;
    void ObjectUpdated(TDomainObject *object) override;
    void ObjectDeleted(TDomainObject *object) override;

private:
    using TOccurrenceKey = std::pair<int, qint64>;
    struct TSeriesLook;
    static TSeriesLook LookOf(TEvent &event);
    static TOccurrenceKey KeyOf(int id, TDateTime scheduledTime);
    static TEvent *AsEvent(TDomainObject *object);

    void LoadInitialRange();
    void RegisterObservers(bool doRegister);
    void QueryAndAdd(TDateTime from, TDateTime to);
    void AddEventOccurrences(TEvent &event, TDateTime rangeStart, TDateTime rangeEnd);
    void AddOverLoadedRanges(TEvent &event);
    void AddSchedulerEvent(TEvent &event, const TSeriesLook &look, TDateTime scheduledTime);
    bool TouchesLoadedMonth(TDateTime start, TDateTime finish) const;
    void DeleteItemAt(int index);
    void DeleteItemsOf(int id);
    void ReloadEvent(int id);

    std::unique_ptr<TSchedulerStorage> m_storage;
    std::set<QString> m_loadedMonths;
    std::map<TOccurrenceKey, TSchedulerItem *> m_itemsByOccurrence;
    int m_lockCount = 0;
    int m_queryCount = 0;
};

// Holds the adapter's lock for a scope, so that an error on the way never
// leaves it locked.
class THeCxSchedulerStorageLock
{
public:
    explicit THeCxSchedulerStorageLock(THeCxSchedulerStorage &storage) : m_storage(storage) { m_storage.Lock(); }
    ~THeCxSchedulerStorageLock() { m_storage.Unlock(); }
    THeCxSchedulerStorageLock(const THeCxSchedulerStorageLock &) = delete;
    THeCxSchedulerStorageLock &operator=(const THeCxSchedulerStorageLock &) = delete;

private:
    THeCxSchedulerStorage &m_storage;
};
