#pragma once
// The rows of the Today page: the events and the tasks of a range of days.
// Both follow every record of their class that is saved while they are open,
// whatever its dates (the page shows what was just saved until it is built
// again); their filter decides what is shown.

#include "lists/EventViewDataSet.h"
#include "lists/TaskViewDataSet.h"
#include "util/ycDateTime.h"

#include <memory>

class TDateRangeEventViewDataSet : public TEventViewDataSet
{
public:
    // The events that may have an occurrence from `from` to the end of day
    // `to`, each recurring one shown at its first occurrence from the moment
    // of opening on (the event list's own row adjustment), filtered to the
    // rows that start in the range.
    static std::unique_ptr<TDateRangeEventViewDataSet> Create(TDateTime from, TDateTime to);

    TDateTime From() const { return m_from; }
    TDateTime To() const { return m_to; }

    // The row filter: the start as the row shows it in [from, to + 1).
    static QString RangeFilter(TDateTime from, TDateTime to);

protected:
    TDateRangeEventViewDataSet(IDataSetSourcePtr query, const TArgs &args, TDateTime from, TDateTime to);

    bool Accepts(TDomainObject *object) override;

private:
    TDateTime m_from;
    TDateTime m_to;
};

class TDateRangeTaskViewDataSet : public TTaskViewDataSet
{
public:
    // Open tasks due before the end of `to` (overdue ones too), tasks due in
    // the range, and with showNoEndTime the tasks without a due date.
    static std::unique_ptr<TDateRangeTaskViewDataSet> Create(bool showNoEndTime, TDateTime from, TDateTime to);

protected:
    TDateRangeTaskViewDataSet(IDataSetSourcePtr query, const TArgs &args);

    bool Accepts(TDomainObject *object) override;
};
