#include "EventViewDataSet.h"

#include "EventItems.h"
#include "EventRecord.h"
#include "EventTaskUtils.h"
#include "domain/ycDataMapper.h"
#include "domain/ycDomainChecker.h"
#include "util/ycException.h"

#include <QScopedValueRollback>
#include <algorithm>
#include <utility>
#include <vector>

namespace {

// The rows are written while the person may see them read-only (the deleted
// records' view); each field gets its flag back.
class TRowWritable
{
public:
    explicit TRowWritable(TDataSet &dataSet) : m_dataSet(dataSet)
    {
        for (const auto &field : dataSet.Fields()) {
            m_flags.push_back(field->ReadOnly());
            field->SetReadOnly(false);
        }
    }
    ~TRowWritable()
    {
        const auto &fields = m_dataSet.Fields();
        for (size_t i = 0; i < fields.size() && i < m_flags.size(); ++i)
            fields[i]->SetReadOnly(m_flags[i]);
    }
    TRowWritable(const TRowWritable &) = delete;
    TRowWritable &operator=(const TRowWritable &) = delete;

private:
    TDataSet &m_dataSet;
    std::vector<bool> m_flags;
};

} // namespace

TEventViewDataSet::TEventViewDataSet(IDataSetSourcePtr query, const TInfoClass &infoClass, const TArgs &args)
    : TInfoViewDataSet(std::move(query), infoClass, args)
{
}

TEventViewDataSet::~TEventViewDataSet() = default;

void TEventViewDataSet::AfterQueryOpened()
{
    // Taken once per opening: a list left open over midnight keeps its
    // occurrences until it is reloaded.
    m_listMoment = Now();
    m_shown.clear();
    TDataSet &dataSet = DataSet();
    if (dataSet.IsEmpty())
        return;
    TDataSetControlsOff controlsOff(dataSet);
    TDomainDataSetEventsOff eventsOff(*this);
    TRowWritable writable(dataSet);
    const int current = dataSet.RecNo();
    for (int row = 0; row < dataSet.RecordCount(); ++row) {
        dataSet.SetRecNo(row);
        AdjustCurrentRow();
    }
    dataSet.SetRecNo(std::max(current, 0));
    CursorObject().CurrentRowChanged();
}

void TEventViewDataSet::AfterCopyRow(TDomainObject *object)
{
    TInfoViewDataSet::AfterCopyRow(object);
    TDomainDataSetEventsOff eventsOff(*this);
    TRowWritable writable(DataSet());
    AdjustCurrentRow();
}

void TEventViewDataSet::AdjustCurrentRow()
{
    auto &event = CursorAs<TEvent>();
    event.CurrentRowChanged(); // the exception lists of the row before
    const int id = event.GetID();
    m_shown.remove(id);
    if (!event.IsRecurring())
        return;
    TShownOccurrence shown;
    shown.scheduledTime = event.GetOccurrenceAt(m_listMoment);
    if (shown.scheduledTime == NullDate) {
        shown.ended = true;
        shown.scheduledTime = event.GetRecurrenceEndDateTime();
    }
    TEventItem *changed =
        event.GetHasSpecialItem() && !shown.ended ? event.FindSpecialItem(shown.scheduledTime) : nullptr;
    shown.changed = changed != nullptr;
    TDataSet &dataSet = DataSet();
    // Only the row changes: no field handler of the record may react.
    TDomainObjectUpdateLock lock(event);
    dataSet.Edit();
    try {
        if (changed) {
            TEventTaskUtils::CopyEventInfo(*changed, event);
            event.SetColor(changed->GetColor());
        } else {
            const qint64 minutes = std::max<qint64>(0, event.GetDurationMinutes());
            event.SetStartTime(shown.scheduledTime);
            event.SetEndTime(shown.scheduledTime == NullDate
                                 ? NullDate
                                 : TEventTaskUtils::AddMinutes(shown.scheduledTime, minutes));
        }
        dataSet.Post();
    } catch (...) {
        dataSet.Cancel();
        throw;
    }
    event.CurrentRowChanged();
    m_shown.insert(id, shown);
}

bool TEventViewDataSet::ShownOccurrence(int eventID, TShownOccurrence &shown) const
{
    const auto found = m_shown.constFind(eventID);
    if (found == m_shown.constEnd())
        return false;
    shown = found.value();
    return true;
}

TDateTime TEventViewDataSet::NextOccurrenceOf(TEvent &event) const
{
    return event.IsRecurring() ? event.GetOccurrenceAt(m_listMoment) : NullDate;
}

TDomainObjectPtr<TEvent> TEventViewDataSet::PrepareFreshRecord()
{
    auto &row = CursorAs<TEvent>();
    TEvent::TPtr fresh = TEvent::Create(row.GetID(), true);
    TShownOccurrence shown;
    const bool recurring = ShownOccurrence(row.GetID(), shown);
    if (recurring && shown.changed) {
        TEventItem &item = fresh->EditOccurrence(shown.scheduledTime);
        TEventTaskUtils::CopyEventInfo(row, item);
    } else {
        const TDateTime storedStart = fresh->GetStartTime();
        const TDateTime storedEnd = fresh->GetEndTime();
        fresh->EnsureEditing();
        TDataMapper::CopyFields(row.DataSet(), fresh->DataSet());
        if (fresh->IsRecurring()) {
            // The row shows an occurrence; the series keeps its own start
            // and duration.
            fresh->SetStartTime(storedStart);
            fresh->SetEndTime(storedEnd);
        }
    }
    if (!TDomainChecker::Check(Editor(), [&fresh] { fresh->Validate(); }))
        throw EDataSetAbort();
    return fresh;
}

void TEventViewDataSet::DoBeforePost()
{
    m_insertPosted = CursorObject().IsNew();
    if (m_insertPosted)
        TInfoViewDataSet::DoBeforePost(); // a new row has nothing shown to keep apart
    else
        m_pendingEvent = PrepareFreshRecord();
}

void TEventViewDataSet::DoAfterPost()
{
    if (!std::exchange(m_insertPosted, false)) {
        YC_ASSERT(m_pendingEvent != nullptr);
        // Its notice refreshes the row, which is then shown at its
        // occurrence again.
        TDomainObjectPtr<TEvent> pending = std::move(m_pendingEvent);
        pending->Save();
    }
    TInfoViewDataSet::DoAfterPost();
}

void TEventViewDataSet::FinishControlEdit()
{
    // A pending change saved without a grid post (leaving the row, opening
    // an editor, closing) would store the cursor's row as it is, the shown
    // occurrence as the series' start. It goes through the fresh record
    // here; the row is posted first, so the save's notice can refresh it.
    TInfoViewDataSet::FinishControlEdit();
    TDataSet &dataSet = DataSet();
    if (m_finishing || dataSet.State() != TDataSetState::Edit || CursorObject().IsNew())
        return;
    const QScopedValueRollback<bool> finishing(m_finishing, true);
    dataSet.UpdateRecord();
    if (!CursorObject().GetModified())
        return;
    TDomainObjectPtr<TEvent> fresh;
    try {
        fresh = PrepareFreshRecord();
    } catch (const EDataSetAbort &) {
        CancelEdit(); // the checker has shown why
        return;
    }
    PostWithoutEvents();
    fresh->Save();
}
