#pragma once
// Data sets that carry the records of one domain class to a grid. The rows
// live in a data set (for views an in-memory copy detached from the file);
// one cursor object of the class stands on the current row and reads and
// writes it. TLiveDomainDataSet keeps the rows current with every committed
// insert, update and delete of its class, and turns the grid's own edits into
// validated saves and deletes of the cursor object: nothing a grid changes
// reaches the file except through the mappers.

#include "util/ycContnrs.h"
#include "db/ycDB.h"
#include "db/ycDataSet.h"
#include "ycDomainBase.h"
#include "ycDomainNotificationMgr.h"

#include <QString>
#include <memory>
#include <vector>

class IDataEditor;

struct TDomainDataSetState
{
    TBookmark bookmark;
    QString mainFilter;
    QString extraFilter;
    bool filtered = false;
    int filterOptions = 0;
};

class TDomainDataSet
{
public:
    // The row source must hold the class's key column. The cursor object shares
    // the source's current row.
    TDomainDataSet(IDataSetSourcePtr source, const QString &domainClass);
    virtual ~TDomainDataSet();
    TDomainDataSet(const TDomainDataSet &) = delete;
    TDomainDataSet &operator=(const TDomainDataSet &) = delete;

    const QString &DomainClassName() const { return m_className; }
    TDomainObject &CursorObject() const { return *m_cursor; }
    template <class T>
    T &CursorAs() const
    {
        T *object = dynamic_cast<T *>(m_cursor.get());
        YC_ASSERT(object != nullptr);
        return *object;
    }
    TDataSet &DataSet() const { return m_source->GetDataSet(); }
    const IDataSetSourcePtr &Source() const { return m_source; }

    // --- moving ---
    void First();
    void Last();
    void Next();
    void Prior();
    bool IsBOF() const;
    bool IsEOF() const;
    bool IsEmpty() const;
    void Edit();
    void Post();
    void Delete();
    // The cursor stands on a row whose id is the given one.
    bool IsOnRecord(int id) const;
    bool Locate(int id);
    bool LocateObject(const TDomainObject &object) { return Locate(object.GetID()); }

    // --- filters: the main filter and an extra one, combined with AND ---
    // The main filter replaces both.
    void SetFilter(const QString &text);
    void SetExtraFilter(const QString &text);
    const QString &GetFilter() const { return m_mainFilter; }
    const QString &GetExtraFilter() const { return m_extraFilter; }
    QString GetCombinedFilter() const;
    // Keeps the current row when it is still visible.
    void ApplyFilter();
    void SetFiltered(bool filtered);
    bool GetFiltered() const;
    void SetFilterOptions(int options);
    int GetFilterOptions() const;
    // Over the rows that satisfy the filter text. False when none does or
    // when a pending edit refused to be posted.
    bool FindFirst();
    bool FindNext();

    // --- saved positions and filter states ---
    void PushState();
    // Asserts a pushed state.
    void PopState();
    int StateCount() const { return int(m_states.size()); }
    void PushBookmark();
    // Goes back to the bookmark when its row is still visible.
    void PopBookmark();

    virtual void SetEventsEnabled(bool enabled) { Q_UNUSED(enabled); }
    // Called before anything that may leave or hide the current row (filter
    // changes, state restores). A live data set saves the grid's pending edit
    // here and raises EDataSetAbort when it may not be saved.
    virtual void PostPendingChanges() {}

protected:
    void GotoBookmarkIfValid(const TBookmark &bookmark);
    // Sets the data set's filter text and Filtered flag with the bookmark kept.
    void ApplyFilterText(const QString &text, bool filtered, int options);

private:
    IDataSetSourcePtr m_source;
    QString m_className;
    TDomainObjectPtr<TDomainObject> m_cursor;
    QString m_mainFilter;
    QString m_extraFilter;
    std::vector<TDomainDataSetState> m_states;
    TStringStack m_bookmarks;
};

class TLiveDomainDataSet : public TDomainDataSet, public IDomainObserver
{
public:
    using TAfterScrollListener = TMethod<TDomainDataSet *>;

    // Takes over the data set's six events (the handlers in place stay
    // chained) and observes the class from here to destruction. The editor
    // (may be nullptr) receives the focus of validation failures.
    TLiveDomainDataSet(IDataSetSourcePtr source, IDataEditor *editor, const QString &domainClass);
    ~TLiveDomainDataSet() override;

    // --- observed changes of the class ---
    void ObjectInserted(TDomainObject *object) override;
    void ObjectUpdated(TDomainObject *object) override;
    void ObjectDeleted(TDomainObject *object) override;

    // --- events: every switch-off needs its switch-on (they nest) ---
    void SetEventsEnabled(bool enabled) override;
    void EnableBeforePost(bool enabled) { EnableEvent(TDataSetEvent::BeforePost, enabled); }
    void EnableBeforeDelete(bool enabled) { EnableEvent(TDataSetEvent::BeforeDelete, enabled); }
    void EnableBeforeScroll(bool enabled) { EnableEvent(TDataSetEvent::BeforeScroll, enabled); }
    void EnableAfterPost(bool enabled) { EnableEvent(TDataSetEvent::AfterPost, enabled); }
    void EnableAfterDelete(bool enabled) { EnableEvent(TDataSetEvent::AfterDelete, enabled); }
    void EnableAfterScroll(bool enabled) { EnableEvent(TDataSetEvent::AfterScroll, enabled); }

    // --- read-only: an empty data set, or one set read-only, has read-only fields ---
    void SetReadOnly(bool readOnly);
    bool GetReadOnly() const { return m_readOnly; }
    bool IsReadOnlyState() const { return m_readOnlyState; }

    void SetSaveOnDestroy(bool save) { m_saveOnDestroy = save; }
    IDataEditor *Editor() const { return m_editor; }
    void SetEditor(IDataEditor *editor) { m_editor = editor; }
    // Called after every scroll with the data set; a listener is added once.
    void AddAfterScrollListener(const TAfterScrollListener &listener);
    void RemoveAfterScrollListener(const TAfterScrollListener &listener);

    // --- pending edits ---
    // True when there is no edit, or the cursor object passes validation
    // (message without a box).
    bool ValidateCurrent(QString &message);
    // Validates (with its message) and saves a pending change. False when it
    // was invalid: the edit stays and the caller stops. Save errors pass on.
    bool SavePendingChanges();
    // SavePendingChanges; an invalid edit raises EDataSetAbort.
    void PostPendingChanges() override;
    // For moments that cannot be refused (closing, another window's change):
    // a valid pending change is saved; an invalid one, or one whose save
    // fails, is reported with its message and cancelled. False in that case.
    bool FlushPendingChanges();
    void CancelEdit();
    void PostWithoutEvents();

protected:
    // Called after the rows changed for an observed change.
    virtual void RowInserted(TDomainObject *object) { Q_UNUSED(object); }
    virtual void RowUpdated(TDomainObject *object) { Q_UNUSED(object); }
    virtual void RowDeleted() {}
    virtual void RegisterObservers(bool doRegister);
    virtual void DoBeforePost();
    virtual void DoAfterPost() {}
    virtual void DoAfterDelete() {}
    // Whether a record of the class belongs in this data set (views narrow it
    // to their folder and filter).
    virtual bool Accepts(TDomainObject *object)
    {
        Q_UNUSED(object);
        return true;
    }
    // After an observed record's values were copied into the current row.
    virtual void AfterCopyRow(TDomainObject *object) { Q_UNUSED(object); }
    // Before a pending change is flushed: a view tells its active control to
    // finish its edit.
    virtual void FinishControlEdit() {}

    void AppendRow(TDomainObject *object);
    void RefreshRow(TDomainObject *object);
    void DeleteRow();
    void ValidateCursor();
    void SaveCursorObject();
    void UpdateReadOnly();

private:
    enum class TNotice { Inserted, Updated, Deleted };
    struct TDeferredNotice
    {
        TNotice kind;
        TDomainObjectPtr<TDomainObject> subject;
    };
    class TObservedChange;
    class TWritableFields;
    friend class TObservedChange;
    friend class TWritableFields;

    void TakeOverEvents();
    void RestoreEvents();
    void EnableEvent(TDataSetEvent event, bool enabled);
    void DataSetBeforePost(TDataSet &dataSet);
    void DataSetBeforeDelete(TDataSet &dataSet);
    void DataSetBeforeScroll(TDataSet &dataSet);
    void DataSetAfterPost(TDataSet &dataSet);
    void DataSetAfterDelete(TDataSet &dataSet);
    void DataSetAfterScroll(TDataSet &dataSet);
    void CallPrevious(TDataSetEvent event);
    bool IsEditing() const;
    void ApplyReadOnly(bool readOnly);
    void DeleteCursorObject();
    void LeaveUnchangedEdit();
    bool CollectControlValues();

    bool IsOwnClass(const TDomainObject *object) const;
    bool ConsumeEcho(bool &flag, const TDomainObject *object);
    bool DeferWhileBusy(TNotice kind, const TDomainObject *object);
    void ReplayDeferred();
    void ApplyNotice(TNotice kind, TDomainObject *object);
    void ApplyInsert(TDomainObject *object);
    void ApplyUpdate(TDomainObject *object);
    void ApplyDelete(TDomainObject *object);

    IDataEditor *m_editor;
    bool m_ownSave = false;
    bool m_ownDelete = false;
    int m_busy = 0; // own saves and deletes running
    bool m_readOnlyState = false;
    bool m_readOnly = false;
    bool m_saveOnDestroy = true;
    bool m_replaying = false;
    int m_writableDepth = 0;
    TMethodList<TDomainDataSet *> m_afterScrollListeners;
    std::array<TDataSet::TDataSetNotifyEvent, DataSetEventCount> m_previous;
    std::vector<TDeferredNotice> m_deferred;
};

// Switches a data set's events off for a scope (they nest).
class TDomainDataSetEventsOff
{
public:
    explicit TDomainDataSetEventsOff(TDomainDataSet &dataSet) : m_dataSet(dataSet)
    {
        m_dataSet.SetEventsEnabled(false);
    }
    ~TDomainDataSetEventsOff() { m_dataSet.SetEventsEnabled(true); }
    TDomainDataSetEventsOff(const TDomainDataSetEventsOff &) = delete;
    TDomainDataSetEventsOff &operator=(const TDomainDataSetEventsOff &) = delete;

private:
    TDomainDataSet &m_dataSet;
};
