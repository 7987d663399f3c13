#pragma once
// The events' record view rows: a recurring event's row shows its first
// occurrence at or after the moment the list was opened (the changed
// occurrence when one is recorded there, its range end when the series is
// over). Only the row moves: an edit in the grid is saved into a freshly
// loaded record with the series' own start and duration, or into the changed
// occurrence the row shows, so the list never moves a series.

#include "InfoViewDataSet.h"
#include "util/ycDateTime.h"
#include "domain/ycDomainBase.h"

#include <QHash>

class TEvent;

class TEventViewDataSet : public TInfoViewDataSet
{
public:
    TEventViewDataSet(IDataSetSourcePtr query, const TInfoClass &infoClass, const TArgs &args);
    ~TEventViewDataSet() override;

    // The moment the rows were last opened.
    TDateTime ListMoment() const { return m_listMoment; }

    // The series' first occurrence at or after the list moment; NullDate for
    // a plain event or a series that is over.
    TDateTime NextOccurrenceOf(TEvent &event) const;

    // What a recurring event's row stands for.
    struct TShownOccurrence
    {
        TDateTime scheduledTime = NullDate; // the occurrence, or the range end
        bool ended = false;                 // no occurrence at or after the list moment
        bool changed = false;               // the row shows the changed occurrence
    };
    // False for a plain event and an id without a row.
    bool ShownOccurrence(int eventID, TShownOccurrence &shown) const;

    // The record a grid post saves, between its before and after steps.
    TEvent *PendingEvent() const { return m_pendingEvent.get(); }

protected:
    void AfterQueryOpened() override;
    void AfterCopyRow(TDomainObject *object) override;
    void DoBeforePost() override;
    void DoAfterPost() override;
    void FinishControlEdit() override;

private:
    // Moves the current row to what it stands for (row values only).
    void AdjustCurrentRow();
    // The fresh record with the row's changes, validated (EDataSetAbort when not).
    TDomainObjectPtr<TEvent> PrepareFreshRecord();

    TDateTime m_listMoment = NullDate;
    QHash<int, TShownOccurrence> m_shown;
    TDomainObjectPtr<TEvent> m_pendingEvent;
    bool m_insertPosted = false;
    bool m_finishing = false;
};
