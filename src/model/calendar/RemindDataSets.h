#pragma once
// The reminder engine's two candidate sets: the events and the tasks that
// can remind before the engine's horizon, held in memory (without their
// rich-text columns) and kept current by the change notices of their class.
// A recurring event's row is turned into its occurrence at "now" (or a
// changed occurrence's own values) in memory only; nothing here is saved.

#include "ReminderView.h"
#include "domain/ycDomainDataSet.h"

#include <QHash>
#include <QSet>
#include <memory>

class TEventTaskBase;
class TReminder;

class TRemindEventTaskDataSetBase : public TDomainDataSet, public IDomainObserver
{
public:
    ~TRemindEventTaskDataSetBase() override;

    TReminderKind Kind() const { return m_kind; }
    // Subscribes to the class's notices and drops the rows that cannot remind.
    void Start();
    // Adds, refreshes and removes reminders in every window by what is due now.
    void CheckDue();
    bool IsShown(int recordID) const { return m_shown.contains(recordID); }
    int ShownCount() const { return int(m_shown.size()); }
    int Count() const { return DataSet().RecordCount(); }
    bool Contains(int recordID);
    // What a window is given for the candidate; asserts that it is present.
    TReminderItem ItemOf(int recordID);

    // --- IDomainObserver ---
    void ObjectInserted(TDomainObject *object) override;
    void ObjectUpdated(TDomainObject *object) override;
    void ObjectDeleted(TDomainObject *object) override;

protected:
    TRemindEventTaskDataSetBase(TReminder &owner, TReminderKind kind, IDataSetSourcePtr source,
                                const QString &className);

    TReminder &Owner() const { return m_owner; }
    virtual bool IsCandidate(const TEventTaskBase &record) const = 0;
    // Turns the cursor's row into what the reminder is about; the data set
    // is in edit state and the cursor's change handlers are held.
    virtual void PrepareRecord() {}
    virtual int GetChangedItemID(int recordID) const
    {
        Q_UNUSED(recordID);
        return NoneID;
    }
    virtual void ForgetRecord(int recordID) { Q_UNUSED(recordID); }
    virtual bool IsMidnightRangeDue() const { return false; }
    TEventTaskBase &Cursor() const;

private:
    struct TColumns;

    void FilterCandidates();
    void PrepareCurrent();
    void RegisterObservers(bool doRegister);
    void AddCandidate(TDomainObject *object);
    void RefreshCandidate(TDomainObject *object);
    void RemoveCandidate(int recordID);
    void CopyRow(TDomainObject *object);
    // After a single change: show, refresh or take back the current row's reminder.
    void ShowCurrentIfDue();
    TEventTaskBase &RecordOf(TDomainObject *object) const;

    bool IsDueAt(int row, qint64 limitMs) const;
    int RecordIDAt(int row) const;
    TReminderItem ItemAt(int row) const;
    void Add(const TReminderItem &item);
    void Update(const TReminderItem &item);
    void Remove(int recordID);

    TReminder &m_owner;
    TReminderKind m_kind;
    std::unique_ptr<TColumns> m_columns;
    QSet<int> m_shown;
    bool m_observing = false;
};

class TRemindEventDataSet : public TRemindEventTaskDataSetBase
{
public:
    static std::unique_ptr<TRemindEventDataSet> Create(TReminder &owner);

    // Not deleted, with a reminder; non-recurring ones due up to the horizon,
    // recurring ones whatever their time.
    static IDataSetSourcePtr OpenCandidates(TDateTime horizon);

protected:
    bool IsCandidate(const TEventTaskBase &record) const override;
    void PrepareRecord() override;
    int GetChangedItemID(int recordID) const override;
    void ForgetRecord(int recordID) override;
    bool IsMidnightRangeDue() const override { return true; }

private:
    TRemindEventDataSet(TReminder &owner, IDataSetSourcePtr source);
    TDateTime OccurrenceToRemindOf() const;
    bool TakeChangedOccurrence(TDateTime occurrence);

    QHash<int, int> m_changedItems; // event id -> id of the changed occurrence the row carries
};

class TRemindTaskDataSet : public TRemindEventTaskDataSetBase
{
public:
    static std::unique_ptr<TRemindTaskDataSet> Create(TReminder &owner);

    // Not deleted, not completed, with a reminder due up to the horizon.
    static IDataSetSourcePtr OpenCandidates(TDateTime horizon);

protected:
    bool IsCandidate(const TEventTaskBase &record) const override;

private:
    TRemindTaskDataSet(TReminder &owner, IDataSetSourcePtr source);
};
