/*
 * Gives a domain object its life around one data row: creation by class name, typed field access,
 * change handlers, saving and copying. The static creators build an object through its registered
 * factory, load or attach the row, initialise it, and only then register handlers and observers.
 * Saving, deleting and validating go to a mapper fetched for that call, which calls back into the
 * object's hooks. The row is a shared pointer and may belong to a grid as well, so destruction has
 * to take this object's callbacks off it.
 */
#include "ycDomainBase.h"

#include "db/ycDBUtils.h"
#include "ycDataMapper.h"
#include "util/ycException.h"

#include <QCoreApplication>

// --- deleter ---------------------------------------------

void TDomainObjectDeleter::operator()(TDomainObject *object) const
{
    if (!object)
        return;
    // Freeing runs inside destructors, where an exception would end the
    // program; a failing destroy step is reported on the error log instead.
    try {
        // Runs before the delete, while the derived parts of the object still exist; in the base
        // destructor, virtual calls would no longer reach them.
        object->BeforeDestruction();
    } catch (const Exception &e) {
        qCritical("Error while freeing a %s: %s", qPrintable(object->ClassName()), qPrintable(e.Message()));
    } catch (const std::exception &e) {
        qCritical("Error while freeing a %s: %s", qPrintable(object->ClassName()), e.what());
    }
    delete object;
}

// --- class level -------------------------------------------------------------

QString TDomainObject::TableNameOf(const QString &className)
{
    return QStringLiteral("T_") + EntityNameOf(className);
}

TDomainObjectPtr<TDomainObject> TDomainObject::CreateOf(const QString &className, int id, bool updatable)
{
    const TDomainClassInfo &info = TDomainClassRegistry::Find(className);
    // The pointer takes the object before anything is loaded, so an exception while constructing
    // still frees it.
    TDomainObjectPtr<TDomainObject> object(info.factory());
    object->ConstructLoad(id, updatable);
    return object;
}

TDomainObjectPtr<TDomainObject> TDomainObject::CreateFromRowOf(const QString &className, const IDataSetSourcePtr &row,
                                                               bool doAfterLoad, bool updatable, bool copyRow)
{
    const TDomainClassInfo &info = TDomainClassRegistry::Find(className);
    TDomainObjectPtr<TDomainObject> object(info.factory());
    object->ConstructFromRow(row, doAfterLoad, updatable, copyRow);
    return object;
}

TDomainObjectPtr<TDomainObject> TDomainObject::CreateCopyOf(const TDomainObject &source, bool updatable)
{
    // Passing false skips AfterLoad, but a source without an id still goes through InitNew in the
    // copy. Assign comes after that, once the copy has its row.
    auto object = CreateFromRowOf(source.ClassName(), source.RowSource(), false, updatable, true);
    object->Assign(source);
    return object;
}

QString TDomainObject::GetNameOf(const QString &className, int id)
{
    // Loads a complete object, not updatable, just to read one text, so calling this in a loop
    // costs a load per id.
    return CreateOf(className, id, false)->GetName();
}

QString TDomainObject::GetDisplayNameOf(const QString &className, int id)
{
    return CreateOf(className, id, false)->GetDisplayName();
}

// --- construction and destruction ---------------------------------------------

TDomainObject::TDomainObject() = default;

void TDomainObject::ConstructLoad(int id, bool updatable)
{
    Init();
    MapperSource()->Load(id, this, updatable);
    if (IsNew())
        InitNew();
    else
        AfterLoad();
    m_ownsRow = true;
    // InitNew and AfterLoad may write to fields. Clearing the flag after them keeps a freshly
    // loaded object from counting as changed by the user.
    SetModified(false);
    // Handlers are registered last, so the values set during initialisation do not trigger them.
    FinishConstruction();
}

void TDomainObject::ConstructFromRow(const IDataSetSourcePtr &row, bool doAfterLoad, bool updatable, bool copyRow)
{
    Init();
    // A copy loads a row of its own by the id found in the given row, then takes over that row's
    // values, including changes not yet saved. Otherwise the object works directly on the given
    // row and follows its scrolling.
    if (copyRow) {
        const int id = ReadIntegerField(row->GetDataSet().FieldByName(GetKeyFieldName()));
        MapperSource()->Load(id, this, updatable);
        TDataMapper::CopyFields(*row, *m_row);
    } else {
        AttachDataSetSource(row);
        InstallScrollHandler();
    }
    // A shared data set may be empty, and then there is no record to initialise.
    if (HasCurrentRecord()) {
        if (IsNew())
            InitNew();
        else if (doAfterLoad)
            AfterLoad();
    }
    // WriteRow uses this to leave an attached row's state alone after a save, since that row
    // belongs to someone else.
    m_ownsRow = copyRow;
    SetModified(false);
    FinishConstruction();
}

void TDomainObject::FinishConstruction()
{
    RegisterFieldHandlers();
    RegisterObservers(true);
}

void TDomainObject::BeforeDestruction()
{
    if (m_destructionStarted)
        return;
    // Set before the calls below, so a listener that leads back here returns at once and nobody is
    // told twice.
    m_destructionStarted = true;
    RegisterObservers(false);
    if (m_destroyListeners)
        m_destroyListeners->Call(this);
}

TDomainObject::~TDomainObject()
{
    // The owner normally ran BeforeDestruction through the deleter; a plain
    // delete still tells the destroy listeners.
    if (!m_destructionStarted && m_destroyListeners) {
        m_destructionStarted = true;
        m_destroyListeners->Call(this);
    }
    // The scroll handler captures this object, so it has to come off the shared data set before
    // the object is gone.
    ReleaseSharedRow();
    // The row may outlive this object (a grid's data set, a mapper holding
    // it): its fields must not call back into a freed object. A row held by
    // this object alone goes with it.
    if (m_subscriptions && m_row && m_row.use_count() > 1) {
        // Only columns this object subscribed to are cleared.
        TDataSet &dataSet = m_row->GetDataSet();
        for (const auto &field : dataSet.Fields())
            if (m_subscriptions->HasColumn(field->FieldName()))
                field->SetOnChange({});
    }
    // An unbalanced BeginUpdate is a programming error; a destructor cannot
    // raise it, so it goes to the error log with the assertion text.
    if (m_updateLock != 0)
        qCritical("Assertion failure (ycDomainBase): domain object freed with update lock %d",
                  m_updateLock);
}

void TDomainObject::InstallScrollHandler()
{
    TDataSet &dataSet = m_row->GetDataSet();
    // The earlier handler is kept because the data set has one slot for this event.
    // DataSetAfterScroll calls it on, and ReleaseSharedRow puts it back.
    m_savedScrollHandler = dataSet.EventHandler(TDataSetEvent::AfterScroll);
    dataSet.SetEventHandler(TDataSetEvent::AfterScroll, [this](TDataSet &ds) { DataSetAfterScroll(ds); });
    m_scrollHandlerInstalled = true;
}

void TDomainObject::ReleaseSharedRow()
{
    if (!m_scrollHandlerInstalled || !m_row)
        return;
    TDataSet &dataSet = m_row->GetDataSet();
    dataSet.SetEventHandler(TDataSetEvent::AfterScroll, m_savedScrollHandler);
    for (const auto &field : dataSet.Fields())
        field->SetOnChange({});
    m_scrollHandlerInstalled = false;
}

void TDomainObject::DataSetAfterScroll(TDataSet &dataSet)
{
    // The order matters: the earlier handler reacts first, then the object adapts to its new
    // record, and only then are listeners told, so they see the object already up to date.
    if (m_savedScrollHandler)
        m_savedScrollHandler(dataSet);
    CurrentRowChanged();
    if (m_rowChangeListeners)
        m_rowChangeListeners->Call(this);
}

std::unique_ptr<IDataMapperSource> TDomainObject::MapperSource() const
{
    return TDataMapper::GetMapperSource(ClassName());
}

// --- the row -------------------------------------------------------------------

void TDomainObject::AttachDataSetSource(IDataSetSourcePtr source)
{
    // A row can be attached only once; exchanging it is ReplaceRow's task, which also moves the
    // values and handlers.
    YC_ASSERT(!m_row);
    YC_ASSERT(source);
    m_row = std::move(source);
}

void TDomainObject::ReplaceRow(IDataSetSourcePtr row)
{
    YC_ASSERT(m_row && row);
    // The scroll handler sits on the old data set and is not moved here, so a row shared with a
    // grid must not be replaced.
    YC_ASSERT(!m_scrollHandlerInstalled);
    // Copied before the change handlers are moved, so filling the new row does not call this
    // object's handlers.
    TDataMapper::CopyFields(*m_row, *row);
    if (m_subscriptions) {
        for (const auto &field : m_row->GetDataSet().Fields()) {
            if (!m_subscriptions->HasColumn(field->FieldName()))
                continue;
            // The old field may live on if someone else holds the row, so its callback is removed.
            // A column missing from the new row simply gets none.
            field->SetOnChange({});
            if (TField *moved = row->GetDataSet().FindField(field->FieldName()))
                moved->SetOnChange([this](TField &changed) { FieldChanged(changed); });
        }
    }
    m_row = std::move(row);
}

TDataSet &TDomainObject::DataSet() const
{
    YC_ASSERT(m_row);
    return m_row->GetDataSet();
}

TField &TDomainObject::FieldByName(const QString &column) const
{
    return DataSet().FieldByName(column);
}

bool TDomainObject::HasCurrentRecord() const
{
    const TDataSet &dataSet = DataSet();
    const TDataSetState state = dataSet.State();
    // A pending insert counts as a record even when the data set has no rows yet. Otherwise, being
    // at the beginning and the end at once means that it is empty.
    if (state == TDataSetState::Edit || state == TDataSetState::Insert)
        return true;
    return !(dataSet.Bof() && dataSet.Eof());
}

void TDomainObject::EnsureEditing()
{
    TDataSet &dataSet = DataSet();
    const TDataSetState state = dataSet.State();
    // Does nothing when the row is already being edited or cannot be modified, so callers may use
    // it repeatedly without checking first.
    if (state != TDataSetState::Edit && state != TDataSetState::Insert && dataSet.CanModify())
        dataSet.Edit();
}

// Validate and Clone run this hook too, so an override must not assume that a save follows.
void TDomainObject::BeforeSave()
{
    EnsureEditing();
}

void TDomainObject::BeforeWrite()
{
    EnsureEditing();
}

bool TDomainObject::GetModified() const
{
    // The flag lives in the data set, so objects working on the same row share it.
    return DataSet().Modified();
}

void TDomainObject::SetModified(bool modified)
{
    DataSet().SetModified(modified);
}

QVariant TDomainObject::GetFieldValue(const QString &column) const
{
    return FieldByName(column).Value();
}

// --- persistence -----------------------------------------------------------------

void TDomainObject::Save()
{
    MapperSource()->SaveObject(this);
}

void TDomainObject::Delete()
{
    // A new object has no stored record, so nothing is deleted and no observer is told.
    if (!IsNew())
        MapperSource()->DeleteObject(this);
}

void TDomainObject::Validate()
{
    MapperSource()->Validate(this);
}

void TDomainObject::CheckDelete()
{
    if (!IsNew())
        MapperSource()->ValidateDelete(this);
}

// --- identity and null conventions -------------------------------------------------

int TDomainObject::ReadIntegerField(const TField &field)
{
    // An empty column reads as NoneID, and SetInteger turns NoneID back into an empty column. The
    // file therefore holds NULL where the program sees NoneID.
    return field.IsNull() ? NoneID : field.AsInteger();
}

int TDomainObject::GetID() const
{
    return ReadIntegerField(FieldByName(GetKeyFieldName()));
}

void TDomainObject::SetID(int id)
{
    SetInteger(GetKeyFieldName(), id);
}

QString TDomainObject::GetName() const
{
    return FieldByName(GetNameFieldName()).AsString();
}

void TDomainObject::SetName(const QString &name)
{
    FieldByName(GetNameFieldName()).SetAsString(name);
}

QString TDomainObject::GetDisplayName() const
{
    const QString name = GetName();
    // The substitute is for display only; the stored name stays empty and GetName still returns it
    // so.
    return name.isEmpty() ? QCoreApplication::translate("TDomainObject", "Untitled") : name;
}

TDateTime TDomainObject::GetDateTime(const QString &column) const
{
    const TField &field = FieldByName(column);
    return field.IsNull() ? NullDate : field.AsDateTime();
}

void TDomainObject::SetDateTime(const QString &column, TDateTime value)
{
    TField &field = FieldByName(column);
    // Mirrors GetDateTime: a null date is stored as an empty column, which reads back as NullDate.
    if (TDBUtils::IsNullDateTime(value))
        field.Clear();
    else
        field.SetAsDateTime(value);
}

int TDomainObject::GetInteger(const QString &column) const
{
    return ReadIntegerField(FieldByName(column));
}

void TDomainObject::SetInteger(const QString &column, int value)
{
    TField &field = FieldByName(column);
    if (value == NoneID)
        field.Clear();
    else
        field.SetAsInteger(value);
}

// --- change handling ----------------------------------------------------------------

TFieldOnChangeInfos &TDomainObject::Subscriptions()
{
    if (!m_subscriptions)
        m_subscriptions = std::make_unique<TFieldOnChangeInfos>();
    return *m_subscriptions;
}

void TDomainObject::DoSubscribe(const QString &column, TFieldHandler handler)
{
    TField *field = DataSet().FindField(column);
    YC_ASSERT(field != nullptr);
    // Filed under the field's own name instead of the caller's spelling, because FieldChanged
    // dispatches by that name.
    Subscriptions().Add(field->FieldName(), std::move(handler));
    // The field holds a single callback that leads to FieldChanged, while the handlers themselves
    // are kept in the subscriptions. Setting it again for a second handler on the same column
    // changes nothing.
    field->SetOnChange([this](TField &changed) { FieldChanged(changed); });
}

void TDomainObject::DoUnsubscribe(const QString &column, const QByteArray &key)
{
    YC_ASSERT(m_subscriptions != nullptr);
    YC_ASSERT(DataSet().FindField(column) != nullptr);
    m_subscriptions->Remove(column, key);
}

void TDomainObject::FieldChanged(TField &field)
{
    // Changes made under an update lock are dropped here, not queued for later.
    if (m_updateLock > 0 || !m_subscriptions)
        return;
    m_subscriptions->Dispatch(field.FieldName(), this);
}

void TDomainObject::AddRowChangeListener(const TDomainObjectMethod &listener)
{
    // The list is created with the first listener, so removing one before any was added fails the
    // assertion in RemoveRowChangeListener.
    if (!m_rowChangeListeners)
        m_rowChangeListeners = std::make_unique<TDomainObjectMethodList>();
    m_rowChangeListeners->Add(listener);
}

void TDomainObject::RemoveRowChangeListener(const TDomainObjectMethod &listener)
{
    YC_ASSERT(m_rowChangeListeners != nullptr);
    m_rowChangeListeners->Remove(listener);
}

void TDomainObject::AddDestroyListener(const TDomainObjectMethod &listener)
{
    if (!m_destroyListeners)
        m_destroyListeners = std::make_unique<TDomainObjectMethodList>();
    m_destroyListeners->Add(listener);
}

void TDomainObject::RemoveDestroyListener(const TDomainObjectMethod &listener)
{
    YC_ASSERT(m_destroyListeners != nullptr);
    m_destroyListeners->Remove(listener);
}

// --- copies ---------------------------------------------------------------------------

TDomainObjectPtr<TDomainObject> TDomainObject::Clone(bool updatable)
{
    // Brings the row up to date through the save hook before it is copied. This also puts the
    // original into edit state if its row can be modified.
    BeforeSave();
    auto copy = CreateCopyOf(*this, updatable);
    copy->AfterClone();
    return copy;
}

std::shared_ptr<IDomainMemento> TDomainObject::CreateMemento()
{
    // The clone has a separate row that is not updatable, so later edits to this object leave the
    // snapshot as it was.
    return std::make_shared<TDomainMemento>(Clone(false));
}

void TDomainObject::RestoreMemento(const std::shared_ptr<IDomainMemento> &memento)
{
    YC_ASSERT(memento != nullptr);
    memento->Restore(this);
}

bool TDomainObject::IsDuplicateOf(const QString &columns, const QVariant &values)
{
    // Works on a clone, so the post below does not end the edit in progress on this object. The
    // clone holds just this object's record, so the search tells whether that record has the given
    // values.
    auto clone = Clone(false);
    TDataSet &dataSet = clone->DataSet();
    if (dataSet.State() == TDataSetState::Edit || dataSet.State() == TDataSetState::Insert)
        dataSet.Post();
    return dataSet.Locate(columns, values);
}

TDomainObjectPtr<TDomainObject> TDomainObject::CreateDetachedCopy() const
{
    TycConnectionBase *connection = GetCurrentConnection();
    YC_ASSERT(connection != nullptr);
    // Shaped like the table but not live, so the snapshot takes the object's present values,
    // unsaved ones included, without loading the record again.
    IDataSetSourcePtr copy = connection->CreateTableDataSet(GetTableName(), false);
    TDataSet &dataSet = copy->GetDataSet();
    if (dataSet.IsEmpty())
        dataSet.Insert();
    else
        dataSet.Edit();
    TDataMapper::CopyFields(*m_row, *copy);
    // The filled row is attached as it is, not copied a second time, and AfterLoad is skipped.
    TDomainObjectPtr<TDomainObject> snapshot = CreateFromRowOf(ClassName(), copy, false, false, false);
    // A snapshot is handed to observers and freed; it follows no other
    // record. Left registered, every notice waiting for a commit (one per
    // record of an import) would lengthen the observer lists that each
    // further registration searches.
    snapshot->RegisterObservers(false);
    return snapshot;
}

// --- memento ----------------------------------------------------------------------------

TDomainMemento::TDomainMemento(TDomainObjectPtr<TDomainObject> snapshot)
    : m_snapshot(std::move(snapshot))
{
    YC_ASSERT(m_snapshot != nullptr);
}

void TDomainMemento::Restore(TDomainObject *object)
{
    YC_ASSERT(object != nullptr);
    // Columns are matched by name, so the snapshot and the target must be of the same class.
    YC_ASSERT(object->ClassName() == m_snapshot->ClassName());
    // The row has to accept changes before values are copied into it.
    object->EnsureEditing();
    TDataMapper::CopyFields(*m_snapshot->RowSource(), *object->RowSource());
}

// --- time stamps ------------------------------------------------------------------------

void THeModificationTrackObjectBase::Touch()
{
    // The clock is read once, so a record stamped for the first time gets exactly the same
    // creation and modification time.
    const TDateTime now = Now();
    // Only an empty creation time is filled, so later saves keep the original one and move just
    // the modification time.
    if (GetCreationTime() == NullDate)
        SetCreationTime(now);
    SetLastModificationTime(now);
}
