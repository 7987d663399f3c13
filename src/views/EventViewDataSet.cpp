/*
 * Works out which start and end time the row of an event shows. ShownTimes answers from two caches
 * keyed by event id and loads the event only when they can't answer. Occurrences are counted from
 * one shared list moment, so all rows agree on what comes next. Opening the query empties both
 * caches, and inserting or updating a row drops the entries of that event.
 */
#include "EventViewDataSet.h"

#include "EventRecord.h"
#include "EventItems.h"
#include "EventTaskUtils.h"

#include <algorithm>

TEventViewDataSet::TEventViewDataSet(IDataSetSourcePtr query, const TInfoClass &infoClass, const TArgs &args)
    : TInfoViewDataSet(std::move(query), infoClass, args)
{
}

void TEventViewDataSet::AfterQueryOpened()
{
    // Taken once per opening: a list left open over midnight keeps its
    // occurrences until it is reloaded.
    m_listMoment = Now();
    m_shown.clear();
    m_recurring.clear();
}

void TEventViewDataSet::RowInserted(TDomainObject *object)
{
    // Dropped before the base class runs, so a redraw during that call can't pick up the old
    // times.
    if (object)
        m_recurring.remove(object->GetID());
    if (object)
        m_shown.remove(object->GetID());
    TInfoViewDataSet::RowInserted(object);
}

void TEventViewDataSet::RowUpdated(TDomainObject *object)
{
    if (object)
        m_recurring.remove(object->GetID());
    if (object)
        m_shown.remove(object->GetID());
    TInfoViewDataSet::RowUpdated(object);
}

TEventViewDataSet::TShownTimes TEventViewDataSet::ShownTimes(int eventID, TDateTime storedStart,
                                                           TDateTime storedEnd) const
{
    const TShownTimes stored{storedStart, storedEnd};
    const auto known = m_recurring.constFind(eventID);
    if (known != m_recurring.constEnd() && !known.value())
        return stored;
    const auto shown = m_shown.constFind(eventID);
    if (shown != m_shown.constEnd())
        return shown.value();
    TEvent::TPtr event = TEvent::Create(eventID, false);
    const bool recurring = event && event->IsRecurring();
    // An event that could not be loaded is remembered as not recurring and keeps its stored times.
    m_recurring.insert(eventID, recurring);
    if (!recurring)
        return stored;
    TDateTime at = NextOccurrenceOf(*event);
    if (at == NullDate)
        at = event->GetRecurrenceEndDateTime();
    // A negative duration counts as zero, so the end never precedes the start. An occurrence at
    // 09:00 lasting 90 minutes ends at 10:30.
    TShownTimes result{at, TEventTaskUtils::AddMinutes(at, std::max<qint64>(0, event->GetDurationMinutes()))};
    // A changed occurrence is looked up by its regular time, and its own times then replace both
    // computed ones.
    if (TEventItem *changed = event->FindSpecialItem(at)) {
        result.start = changed->EventInfo().GetStartTime();
        result.end = changed->EventInfo().GetEndTime();
    }
    m_shown.insert(eventID, result);
    return result;
}

TDateTime TEventViewDataSet::NextOccurrenceOf(TEvent &event) const
{
    return event.IsRecurring() ? event.GetOccurrenceAt(m_listMoment) : NullDate;
}
