#pragma once
// One batch of item refreshes the calendar page collects while it deletes
// events or occurrences, carried out at once by the storage adapter.

#include "util/ycDateTime.h"

#include <QList>

struct TEventIDScheduledTimePair
{
    int EventID = NoneID;
    TDateTime ScheduledTime = NullDate;
};

class TReloadEventParas
{
public:
    // The record is gone: its items are only removed.
    void AddDeleteID(int id);
    // The record changed: its items are removed and made again from the saved record.
    void AddReloadID(int id);
    // One occurrence is gone: only its item is removed.
    void AddPair(int id, TDateTime time);
    bool Matches(int id, TDateTime time) const;
    QList<int> GetReloadIDs() const { return m_reloadIDs; }

    const QList<int> &DeleteIDs() const { return m_deleteIDs; }
    const QList<TEventIDScheduledTimePair> &Pairs() const { return m_pairs; }

private:
    void RemovePairsOf(int id);

    QList<int> m_deleteIDs;
    QList<TEventIDScheduledTimePair> m_pairs;
    QList<int> m_reloadIDs;
};
