// TLiveDomainDataSet: observed changes, the grid's edits and pending changes.
#include "ycDomainDataSet.h"

#include "ycDomainChecker.h"
#include "util/ycException.h"

namespace {

constexpr TDataSetEvent AllEvents[] = {TDataSetEvent::BeforePost,  TDataSetEvent::BeforeDelete,
                                       TDataSetEvent::BeforeScroll, TDataSetEvent::AfterPost,
                                       TDataSetEvent::AfterDelete,  TDataSetEvent::AfterScroll};

// Sets a flag for a scope and clears it however the scope ends, so that a
// failed save or delete leaves no stale flag behind.
class TFlagScope
{
public:
    TFlagScope(bool &flag, int &depth) : m_flag(flag), m_depth(depth)
    {
        m_flag = true;
        ++m_depth;
    }
    ~TFlagScope()
    {
        m_flag = false;
        --m_depth;
    }
    TFlagScope(const TFlagScope &) = delete;
    TFlagScope &operator=(const TFlagScope &) = delete;

private:
    bool &m_flag;
    int &m_depth;
};

} // namespace

// Observed changes are applied with the controls off and filtering off (so
// the changed row can be found and, afterwards, filtered again); the cursor
// goes back to its row unless that row left.
class TLiveDomainDataSet::TObservedChange
{
public:
    explicit TObservedChange(TLiveDomainDataSet &owner)
        : m_dataSet(owner.DataSet()), m_controlsOff(m_dataSet), m_bookmark(m_dataSet.GetBookmark()),
          m_filtered(m_dataSet.Filtered())
    {
        m_dataSet.SetFiltered(false);
    }
    ~TObservedChange()
    {
        // Only after a failed change, whose error is on its way to the
        // caller: the filter and position still come back.
        if (m_finished)
            return;
        try {
            Finish();
        } catch (const Exception &e) {
            qCritical("Restoring a data set after a failed change: %s", qPrintable(e.Message()));
        }
    }
    TObservedChange(const TObservedChange &) = delete;
    TObservedChange &operator=(const TObservedChange &) = delete;

    void KeepPosition(bool keep) { m_keepPosition = keep; }

    void Finish()
    {
        m_finished = true;
        if (m_filtered)
            m_dataSet.SetFiltered(true);
        else if (!m_dataSet.Sort().isEmpty())
            m_dataSet.Refresh(); // an appended or changed row takes its sorted place
        if (m_keepPosition && !m_bookmark.isEmpty() && m_dataSet.BookmarkValid(m_bookmark)
            && m_dataSet.GetBookmark() != m_bookmark)
            m_dataSet.GotoBookmark(m_bookmark);
    }

private:
    TDataSet &m_dataSet;
    TDataSetControlsOff m_controlsOff;
    TBookmark m_bookmark;
    bool m_filtered;
    bool m_keepPosition = true;
    bool m_finished = false;
};

// Lets the live data set write into its rows while the fields are read-only
// for the person; each field gets its own flag back.
class TLiveDomainDataSet::TWritableFields
{
public:
    explicit TWritableFields(TLiveDomainDataSet &owner) : m_owner(owner)
    {
        ++m_owner.m_writableDepth;
        for (const auto &field : owner.DataSet().Fields()) {
            m_flags.push_back(field->ReadOnly());
            field->SetReadOnly(false);
        }
    }
    ~TWritableFields()
    {
        const auto &fields = m_owner.DataSet().Fields();
        for (size_t i = 0; i < fields.size() && i < m_flags.size(); ++i)
            fields[i]->SetReadOnly(m_flags[i]);
        --m_owner.m_writableDepth;
        m_owner.UpdateReadOnly();
    }
    TWritableFields(const TWritableFields &) = delete;
    TWritableFields &operator=(const TWritableFields &) = delete;

private:
    TLiveDomainDataSet &m_owner;
    std::vector<bool> m_flags;
};

// --- creation ------------------------------------------------------------------

TLiveDomainDataSet::TLiveDomainDataSet(IDataSetSourcePtr source, IDataEditor *editor, const QString &domainClass)
    : TDomainDataSet(std::move(source), domainClass), m_editor(editor)
{
    TakeOverEvents();
    UpdateReadOnly();
    RegisterObservers(true);
}

TLiveDomainDataSet::~TLiveDomainDataSet()
{
    // A destructor cannot refuse: a pending change is saved or reported.
    try {
        if (m_saveOnDestroy)
            FlushPendingChanges();
    } catch (const std::exception &e) {
        qCritical("Saving a pending change of a closing data set failed: %s", e.what());
    }
    RegisterObservers(false);
    RestoreEvents();
}

void TLiveDomainDataSet::TakeOverEvents()
{
    TDataSet &dataSet = DataSet();
    for (TDataSetEvent event : AllEvents)
        m_previous[int(event)] = dataSet.EventHandler(event);
    using H = void (TLiveDomainDataSet::*)(TDataSet &);
    const std::pair<TDataSetEvent, H> handlers[] = {
        {TDataSetEvent::BeforePost, &TLiveDomainDataSet::DataSetBeforePost},
        {TDataSetEvent::BeforeDelete, &TLiveDomainDataSet::DataSetBeforeDelete},
        {TDataSetEvent::BeforeScroll, &TLiveDomainDataSet::DataSetBeforeScroll},
        {TDataSetEvent::AfterPost, &TLiveDomainDataSet::DataSetAfterPost},
        {TDataSetEvent::AfterDelete, &TLiveDomainDataSet::DataSetAfterDelete},
        {TDataSetEvent::AfterScroll, &TLiveDomainDataSet::DataSetAfterScroll}};
    for (const auto &[event, handler] : handlers)
        dataSet.SetEventHandler(event, [this, handler = handler](TDataSet &ds) { (this->*handler)(ds); });
}

void TLiveDomainDataSet::RestoreEvents()
{
    for (TDataSetEvent event : AllEvents)
        DataSet().SetEventHandler(event, m_previous[int(event)]);
}

void TLiveDomainDataSet::RegisterObservers(bool doRegister)
{
    auto &manager = TDomainNotificationMgr::Instance();
    manager.RegisterInsertedObserver(this, DomainClassName(), doRegister);
    manager.RegisterUpdatedObserver(this, DomainClassName(), doRegister);
    manager.RegisterDeletedObserver(this, DomainClassName(), doRegister);
}

// --- events ----------------------------------------------------------------------

void TLiveDomainDataSet::SetEventsEnabled(bool enabled)
{
    for (TDataSetEvent event : AllEvents)
        EnableEvent(event, enabled);
}

void TLiveDomainDataSet::EnableEvent(TDataSetEvent event, bool enabled)
{
    if (enabled)
        DataSet().EnableEvent(event); // asserts a matching switch-off
    else
        DataSet().DisableEvent(event);
}

void TLiveDomainDataSet::CallPrevious(TDataSetEvent event)
{
    if (const auto previous = m_previous[int(event)])
        previous(DataSet());
}

void TLiveDomainDataSet::DataSetBeforePost(TDataSet &)
{
    CallPrevious(TDataSetEvent::BeforePost);
    DoBeforePost();
}

void TLiveDomainDataSet::DoBeforePost()
{
    ValidateCursor();
    SaveCursorObject();
}

void TLiveDomainDataSet::DataSetBeforeDelete(TDataSet &)
{
    CallPrevious(TDataSetEvent::BeforeDelete);
    TDomainObject &cursor = CursorObject();
    if (!TDomainChecker::Check(m_editor, [&cursor] { cursor.CheckDelete(); }))
        throw EDataSetAbort();
    DeleteCursorObject();
}

void TLiveDomainDataSet::DeleteCursorObject()
{
    TFlagScope ownDelete(m_ownDelete, m_busy);
    CursorObject().Delete();
}

void TLiveDomainDataSet::DataSetBeforeScroll(TDataSet &dataSet)
{
    // Changes the cursor object keeps outside its row are saved before the
    // row they belong to is left.
    if (!dataSet.Modified() && CursorObject().GetModified() && CursorObject().HasCurrentRecord()) {
        ValidateCursor();
        SaveCursorObject();
        PostWithoutEvents();
    }
    CallPrevious(TDataSetEvent::BeforeScroll);
}

void TLiveDomainDataSet::DataSetAfterPost(TDataSet &)
{
    CallPrevious(TDataSetEvent::AfterPost);
    DoAfterPost();
    UpdateReadOnly();
    ReplayDeferred();
}

void TLiveDomainDataSet::DataSetAfterDelete(TDataSet &)
{
    CallPrevious(TDataSetEvent::AfterDelete);
    DoAfterDelete();
    UpdateReadOnly();
    ReplayDeferred();
}

void TLiveDomainDataSet::DataSetAfterScroll(TDataSet &)
{
    CallPrevious(TDataSetEvent::AfterScroll);
    UpdateReadOnly();
    m_afterScrollListeners.Call(this);
    ReplayDeferred();
}

void TLiveDomainDataSet::AddAfterScrollListener(const TAfterScrollListener &listener)
{
    if (m_afterScrollListeners.IndexOf(listener) < 0)
        m_afterScrollListeners.Add(listener);
}

void TLiveDomainDataSet::RemoveAfterScrollListener(const TAfterScrollListener &listener)
{
    m_afterScrollListeners.Remove(listener);
}

// --- read-only ---------------------------------------------------------------------

void TLiveDomainDataSet::SetReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    UpdateReadOnly();
}

void TLiveDomainDataSet::UpdateReadOnly()
{
    if (m_writableDepth > 0)
        return; // the rows are being changed; the flags are set once at the end
    const bool state = (IsBOF() && IsEOF()) || m_readOnly;
    if (state != m_readOnlyState)
        ApplyReadOnly(state);
}

void TLiveDomainDataSet::ApplyReadOnly(bool readOnly)
{
    m_readOnlyState = readOnly;
    for (const auto &field : DataSet().Fields())
        field->SetReadOnly(readOnly);
}

// --- the grid's edits -------------------------------------------------------------

void TLiveDomainDataSet::ValidateCursor()
{
    TDomainObject &cursor = CursorObject();
    if (!TDomainChecker::Check(m_editor, [&cursor] { cursor.Validate(); }))
        throw EDataSetAbort(); // the person has seen the message; the row stays in edit
}

void TLiveDomainDataSet::SaveCursorObject()
{
    TFlagScope ownSave(m_ownSave, m_busy);
    TDataSetEventOff postEventsOff(DataSet(), {TDataSetEvent::BeforePost, TDataSetEvent::AfterPost});
    CursorObject().Save();
}

bool TLiveDomainDataSet::IsEditing() const
{
    const TDataSetState state = DataSet().State();
    return state == TDataSetState::Edit || state == TDataSetState::Insert;
}

void TLiveDomainDataSet::PostWithoutEvents()
{
    if (!IsEditing())
        return;
    TDataSetEventOff postEventsOff(DataSet(), {TDataSetEvent::BeforePost, TDataSetEvent::AfterPost});
    DataSet().Post();
}

void TLiveDomainDataSet::LeaveUnchangedEdit()
{
    // An untouched new row is dropped; an untouched edit keeps what the row
    // holds (a save may have written to it after its edit began).
    if (DataSet().State() == TDataSetState::Insert)
        CancelEdit();
    else
        PostWithoutEvents();
}

void TLiveDomainDataSet::CancelEdit()
{
    if (IsEditing())
        DataSet().Cancel();
    CursorObject().CurrentRowChanged();
}

// --- pending changes -----------------------------------------------------------------

bool TLiveDomainDataSet::ValidateCurrent(QString &message)
{
    message.clear();
    if (!IsEditing())
        return true;
    TDomainObject &cursor = CursorObject();
    return TDomainChecker::CheckSilent(m_editor, message, [&cursor] { cursor.Validate(); });
}

bool TLiveDomainDataSet::SavePendingChanges()
{
    TDomainObject &cursor = CursorObject();
    if (!cursor.HasCurrentRecord())
        return true;
    FinishControlEdit();
    if (!CollectControlValues())
        return false;
    if (!cursor.GetModified()) {
        LeaveUnchangedEdit();
        return true;
    }
    if (!TDomainChecker::Check(m_editor, [&cursor] { cursor.Validate(); }))
        return false;
    SaveCursorObject();
    PostWithoutEvents();
    ReplayDeferred();
    return true;
}

bool TLiveDomainDataSet::CollectControlValues()
{
    // A value a bound control cannot write (one the column cannot hold) is
    // reported like an invalid record.
    return TDomainChecker::Check(m_editor, [this] { DataSet().UpdateRecord(); });
}

void TLiveDomainDataSet::PostPendingChanges()
{
    TDomainDataSet::PostPendingChanges();
    if (!SavePendingChanges())
        throw EDataSetAbort();
}

bool TLiveDomainDataSet::FlushPendingChanges()
{
    TDomainObject &cursor = CursorObject();
    if (!cursor.HasCurrentRecord())
        return true;
    FinishControlEdit();
    if (!CollectControlValues()) {
        CancelEdit();
        ReplayDeferred();
        return false;
    }
    if (!cursor.GetModified()) {
        LeaveUnchangedEdit();
        return true;
    }
    const bool saved = TDomainChecker::Check(m_editor, [this, &cursor] {
        cursor.Validate();
        SaveCursorObject();
    });
    if (saved)
        PostWithoutEvents();
    else
        CancelEdit();
    ReplayDeferred();
    return saved;
}

// --- observed changes ------------------------------------------------------------------

bool TLiveDomainDataSet::IsOwnClass(const TDomainObject *object) const
{
    return object && object->ClassName() == DomainClassName();
}

bool TLiveDomainDataSet::ConsumeEcho(bool &flag, const TDomainObject *object)
{
    // The notice of this data set's own save or delete: its row is already
    // as the notice says. The id tells it from a save of another record of
    // the class that the same transaction made.
    if (!flag || object->GetID() != CursorObject().GetID())
        return false;
    flag = false;
    return true;
}

bool TLiveDomainDataSet::DeferWhileBusy(TNotice kind, const TDomainObject *object)
{
    // While the grid's own post or delete runs, its row must not move; other
    // changes wait for the end of the post or delete.
    if (m_busy == 0 && !IsEditing())
        return false;
    if (m_busy == 0 && !m_replaying) {
        // A pending edit of the person when another window saves: it is
        // saved (or reported) first, so the rows can follow.
        FlushPendingChanges();
        return false;
    }
    m_deferred.push_back(TDeferredNotice{kind, object->CreateDetachedCopy()});
    return true;
}

void TLiveDomainDataSet::ReplayDeferred()
{
    if (m_busy > 0 || m_replaying || IsEditing() || m_deferred.empty())
        return;
    m_replaying = true;
    const std::vector<TDeferredNotice> notices = std::exchange(m_deferred, {});
    try {
        for (const TDeferredNotice &notice : notices)
            ApplyNotice(notice.kind, notice.subject.get());
    } catch (...) {
        m_replaying = false;
        throw;
    }
    m_replaying = false;
}

void TLiveDomainDataSet::ObjectInserted(TDomainObject *object)
{
    if (!IsOwnClass(object) || ConsumeEcho(m_ownSave, object) || DeferWhileBusy(TNotice::Inserted, object))
        return;
    ApplyNotice(TNotice::Inserted, object);
}

void TLiveDomainDataSet::ObjectUpdated(TDomainObject *object)
{
    if (!IsOwnClass(object) || ConsumeEcho(m_ownSave, object) || DeferWhileBusy(TNotice::Updated, object))
        return;
    ApplyNotice(TNotice::Updated, object);
}

void TLiveDomainDataSet::ObjectDeleted(TDomainObject *object)
{
    if (!IsOwnClass(object) || ConsumeEcho(m_ownDelete, object) || DeferWhileBusy(TNotice::Deleted, object))
        return;
    ApplyNotice(TNotice::Deleted, object);
}

void TLiveDomainDataSet::ApplyNotice(TNotice kind, TDomainObject *object)
{
    switch (kind) {
    case TNotice::Inserted: ApplyInsert(object); break;
    case TNotice::Updated: ApplyUpdate(object); break;
    case TNotice::Deleted: ApplyDelete(object); break;
    }
}

void TLiveDomainDataSet::ApplyInsert(TDomainObject *object)
{
    if (!Accepts(object))
        return;
    TObservedChange change(*this);
    // A notice that arrives after the row was added (a save inside an
    // enclosing transaction) must not add it twice.
    if (LocateObject(*object))
        RefreshRow(object);
    else
        AppendRow(object);
    change.Finish();
}

void TLiveDomainDataSet::ApplyUpdate(TDomainObject *object)
{
    const bool wasOnRecord = IsOnRecord(object->GetID());
    TObservedChange change(*this);
    const bool accepted = Accepts(object);
    const bool found = LocateObject(*object);
    if (accepted && !found) {
        AppendRow(object);
    } else if (accepted) {
        RefreshRow(object);
    } else if (found) {
        DeleteRow();
        change.KeepPosition(!wasOnRecord);
    }
    change.Finish();
}

void TLiveDomainDataSet::ApplyDelete(TDomainObject *object)
{
    const bool wasOnRecord = IsOnRecord(object->GetID());
    TObservedChange change(*this);
    if (LocateObject(*object)) {
        DeleteRow();
        change.KeepPosition(!wasOnRecord);
    }
    change.Finish();
}

// --- row changes --------------------------------------------------------------------

void TLiveDomainDataSet::AppendRow(TDomainObject *object)
{
    TDataSet &dataSet = DataSet();
    PostWithoutEvents();
    TDomainObjectUpdateLock lock(CursorObject());
    TWritableFields writable(*this);
    PushBookmark();
    {
        TDataSetEventOff postEventsOff(dataSet, {TDataSetEvent::BeforePost, TDataSetEvent::AfterPost});
        TDataSetControlsOff controlsOff(dataSet);
        dataSet.Append();
        try {
            TDataSetUtils::CopyFieldsByName(object->DataSet(), dataSet);
            dataSet.Post();
        } catch (...) {
            dataSet.Cancel();
            PopBookmark();
            throw;
        }
        AfterCopyRow(object);
    }
    PopBookmark();
    RowInserted(object);
}

void TLiveDomainDataSet::RefreshRow(TDomainObject *object)
{
    TDataSet &dataSet = DataSet();
    TDomainObjectUpdateLock lock(CursorObject());
    TWritableFields writable(*this);
    {
        TDataSetEventOff postEventsOff(dataSet, {TDataSetEvent::BeforePost, TDataSetEvent::AfterPost});
        dataSet.Edit();
        try {
            TDataSetUtils::CopyFieldsByName(object->DataSet(), dataSet);
            dataSet.Post();
        } catch (...) {
            dataSet.Cancel();
            throw;
        }
        CursorObject().CurrentRowChanged();
        AfterCopyRow(object);
    }
    RowUpdated(object);
}

void TLiveDomainDataSet::DeleteRow()
{
    TDataSet &dataSet = DataSet();
    TDomainObjectUpdateLock lock(CursorObject());
    {
        TDataSetEventOff deleteEventOff(dataSet, {TDataSetEvent::BeforeDelete});
        dataSet.Delete();
    }
    RowDeleted();
}
