/*
 * Opens lists of the events or tasks that fall in a range of days. Both Create functions cut the
 * range to whole days, run a gateway query on a detached connection, open the dataset and then set
 * a filter for the same range. The Accepts overrides decide by an object's type and deleted flag
 * whether it belongs in the list.
 */
#include "DateRangeViewDataSets.h"

#include "EventItems.h"
#include "EventRecord.h"
#include "EventTaskBase.h"
#include "EventTaskGateways.h"
#include "domain/HeDataMapperBase.h"
#include "TaskRecord.h"
#include "util/ycDateUtils.h"
#include "util/ycFormat.h"

#include <algorithm>

namespace {

QString DateLiteral(TDateTime value)
{
    return THeDataGateway::Connection().DateTimeToSQL(value);
}

TInfoViewDataSet::TArgs AllRecords(const QString &orderBy)
{
    TInfoViewDataSet::TArgs args{NoneID};
    args.showAll = true;
    args.orderBy = orderBy;
    return args;
}

template <class T>
std::unique_ptr<T> Downcast(std::unique_ptr<TInfoViewDataSet> dataSet)
{
    // The cast is unchecked, so T must be the real type; both callers pass in an object they have
    // just created as T.
    return std::unique_ptr<T>(static_cast<T *>(dataSet.release()));
}

} // namespace

// --- events ---

TDateRangeEventViewDataSet::TDateRangeEventViewDataSet(IDataSetSourcePtr query, const TArgs &args, TDateTime from,
                                                       TDateTime to)
    : TEventViewDataSet(std::move(query), TEvent::StaticInfoClass(), args), m_from(from), m_to(to)
{
}

std::unique_ptr<TDateRangeEventViewDataSet> TDateRangeEventViewDataSet::Create(TDateTime from, TDateTime to)
{
    from = TDateUtils::DateOf(from);
    to = TDateUtils::DateOf(to);
    IDataSetSourcePtr query = TEventGateway::FindInDateRange(ckDetached, from, to);
    auto dataSet = Downcast<TDateRangeEventViewDataSet>(Opened(std::unique_ptr<TInfoViewDataSet>(
        new TDateRangeEventViewDataSet(std::move(query), AllRecords(QStringLiteral(" ORDER BY C_StartTime")), from,
                                       to))));
    // Only now: the filter must see the occurrence each row shows, not the
    // day the series began.
    dataSet->SetFilter(RangeFilter(from, to));
    dataSet->SetFiltered(true);
    return dataSet;
}

QString TDateRangeEventViewDataSet::RangeFilter(TDateTime from, TDateTime to)
{
    // Both days are included: 3 to 5 March becomes from 3 March up to but not including 6 March.
    // An event starting at 23:30 on the 5th is kept, one that began on the 2nd is not, even if it
    // runs into the 3rd.
    return FormatArgs(QStringLiteral("C_StartTime >= %0:s AND C_StartTime < %1:s"), DateLiteral(from),
                      DateLiteral(to + 1));
}

bool TDateRangeEventViewDataSet::Accepts(TDomainObject *object)
{
    auto *event = dynamic_cast<TEvent *>(object);
    // An object of another type gives a null cast and is refused, just like a deleted event.
    return event && !event->GetDeletedFlag();
}

// --- tasks ---

TDateRangeTaskViewDataSet::TDateRangeTaskViewDataSet(IDataSetSourcePtr query, const TArgs &args)
    : TTaskViewDataSet(std::move(query), TTask::StaticInfoClass(), args)
{
}

std::unique_ptr<TDateRangeTaskViewDataSet> TDateRangeTaskViewDataSet::Create(bool showNoEndTime, TDateTime from,
                                                                           TDateTime to)
{
    from = TDateUtils::DateOf(from);
    to = TDateUtils::DateOf(to);
    IDataSetSourcePtr query = TTaskGateway::FindInDateRange(showNoEndTime, ckDetached, from, to);
    auto dataSet = Downcast<TDateRangeTaskViewDataSet>(Opened(std::unique_ptr<TInfoViewDataSet>(
        new TDateRangeTaskViewDataSet(std::move(query), AllRecords(QStringLiteral(" ORDER BY C_EndTime"))))));
    // The condition takes the same flag and the same cut-off days as the query above; they must
    // stay alike, or the filter would hide rows the query fetched.
    dataSet->SetFilter(TTaskGateway::GetDueRangeCondition(showNoEndTime, from, to));
    dataSet->SetFiltered(true);
    return dataSet;
}

bool TDateRangeTaskViewDataSet::Accepts(TDomainObject *object)
{
    auto *task = dynamic_cast<TTask *>(object);
    return task && !task->GetDeletedFlag();
}
