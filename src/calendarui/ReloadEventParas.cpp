/*
 * Keeps three lists that exclude one another by event ID: an ID waits for deletion or for reload,
 * never both, and its single occurrences are dropped once the whole event is listed. Reload wins
 * over delete in whichever order the two are added.
 */
#include "ReloadEventParas.h"

#include "util/ycDateUtils.h"

void TReloadEventParas::RemovePairsOf(int id)
{
    m_pairs.removeIf([id](const TEventIDScheduledTimePair &pair) { return pair.EventID == id; });
}

void TReloadEventParas::AddDeleteID(int id)
{
    RemovePairsOf(id);
    if (!m_reloadIDs.contains(id) && !m_deleteIDs.contains(id))
        m_deleteIDs.append(id);
}

void TReloadEventParas::AddReloadID(int id)
{
    m_deleteIDs.removeAll(id);
    RemovePairsOf(id);
    if (!m_reloadIDs.contains(id))
        m_reloadIDs.append(id);
}

void TReloadEventParas::AddPair(int id, TDateTime time)
{
    if (m_deleteIDs.contains(id) || m_reloadIDs.contains(id))
        return;
    // The same occurrence is kept once, with times compared by SameDateTime.
    for (const TEventIDScheduledTimePair &pair : m_pairs)
        if (pair.EventID == id && TDateUtils::SameDateTime(pair.ScheduledTime, time))
            return;
    m_pairs.append({id, time});
}

bool TReloadEventParas::Matches(int id, TDateTime time) const
{
    // A listed event matches at whatever time is asked for.
    if (m_deleteIDs.contains(id) || m_reloadIDs.contains(id))
        return true;
    for (const TEventIDScheduledTimePair &pair : m_pairs)
        if (pair.EventID == id && TDateUtils::SameDateTime(pair.ScheduledTime, time))
            return true;
    return false;
}
