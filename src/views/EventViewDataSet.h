#pragma once
// The events' record view rows: a recurring event shows its first occurrence
// at or after the moment the list was opened (or its range end when the
// series is over); the stored record is never changed for that.

#include "InfoViewDataSet.h"
#include "ycDateTime.h"

#include <QHash>

class TEvent;

class TEventViewDataSet : public TInfoViewDataSet
{
public:
    TEventViewDataSet(IDataSetSourcePtr query, const TInfoClass &infoClass, const TArgs &args);

    TDateTime ListMoment() const { return m_listMoment; }

    // The series' first occurrence at or after the list moment; NullDate for
    // a plain event or a series that is over.
    TDateTime NextOccurrenceOf(TEvent &event) const;

    struct TShownTimes
    {
        TDateTime start = NullDate;
        TDateTime end = NullDate;
    };
    // The times the row of the event shows, given its stored times.
    TShownTimes ShownTimes(int eventID, TDateTime storedStart, TDateTime storedEnd) const;

protected:
    void AfterQueryOpened() override;
    void RowInserted(TDomainObject *object) override;
    void RowUpdated(TDomainObject *object) override;

private:
    TDateTime m_listMoment = NullDate;
    // Recurring events' shown times, by id; filled as rows are drawn.
    mutable QHash<int, TShownTimes> m_shown;
    mutable QHash<int, bool> m_recurring;
};
