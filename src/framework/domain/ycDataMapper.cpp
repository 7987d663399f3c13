/*
 * Moves domain objects between their rows and the tables, and builds the SQL for lookups around
 * that. A class name leads through the registry to a factory, whose mapper is owned by the source
 * handed to the caller. SaveObject wraps the object's hooks and the write in a transaction; Insert
 * and Update both end in WriteRow, which posts the object's own live row or copies its values into
 * another one. Notices to observers follow the commit. The registry, the validator pointer and the
 * cached insert rows are static and shared by all mappers.
 */
#include "ycDataMapper.h"

#include "HeDataMapperBase.h"
#include "ycDomainBase.h"
#include "ycDomainNotificationMgr.h"
#include "util/ycException.h"
#include "util/ycFormat.h"
#include "ycKeyGenerator.h"
#include "ycTransactionScope.h"

#include <QStringList>

// --- mapper source ------------------------------------------------------------

TDataMapperSource::TDataMapperSource(std::unique_ptr<TDataMapper> mapper)
    : m_mapper(std::move(mapper))
{
    // A factory that yields no mapper is noticed here, before a forwarded call would use the null
    // pointer.
    YC_ASSERT(m_mapper != nullptr);
}

void TDataMapperSource::Load(int id, TDomainObject *object, bool updatable)
{
    m_mapper->Load(id, object, updatable);
}

void TDataMapperSource::SaveObject(TDomainObject *object)
{
    m_mapper->SaveObject(object);
}

void TDataMapperSource::DeleteObject(TDomainObject *object)
{
    m_mapper->DeleteObject(object);
}

void TDataMapperSource::Validate(TDomainObject *object)
{
    m_mapper->Validate(object);
}

void TDataMapperSource::ValidateDelete(TDomainObject *object)
{
    m_mapper->ValidateDelete(object);
}

bool TDataMapperSource::CanDelete(TDomainObject *object)
{
    return m_mapper->CanDelete(object);
}

void TDataMapperSource::CopyFields(IDataSetSource &source, IDataSetSource &destination)
{
    TDataMapper::CopyFields(source, destination);
}

// --- registry --------------------------------------------------------------------

struct TMapperRegistry::TState
{
    QHash<QString, TMapperFactory> mappers;
    // The default is in place as soon as the state exists, so a class can be loaded and saved
    // without registering a mapper.
    TMapperFactory defaultMapper = [] { return std::unique_ptr<TDataMapper>(new THeDataMapper()); };
};

TMapperRegistry::TState &TMapperRegistry::State()
{
    // A local static is built on the first call, so registrations made while other static objects
    // are being initialised find it ready, whatever their order.
    static TState state;
    return state;
}

void TMapperRegistry::Register(const QString &className, TMapperFactory factory)
{
    YC_ASSERT(factory != nullptr);
    // Inserting under a name that is already present replaces the earlier factory, so the last
    // registration wins.
    State().mappers.insert(className, std::move(factory));
}

void TMapperRegistry::Unregister(const QString &className)
{
    // An unknown name is ignored. After a removal the class falls back to the default mapper.
    State().mappers.remove(className);
}

void TMapperRegistry::SetDefault(TMapperFactory factory)
{
    State().defaultMapper = std::move(factory);
}

TMapperRegistry::TMapperFactory TMapperRegistry::Find(const QString &className)
{
    const TState &state = State();
    // The default stands in only when the class has no entry. If SetDefault has emptied it as
    // well, the result is empty and the assertion below stops the lookup.
    TMapperFactory factory = state.mappers.value(className, state.defaultMapper);
    YC_ASSERT(factory != nullptr);
    return factory;
}

// --- TDataMapper: class level -----------------------------------------------------

std::unique_ptr<IDataMapperSource> TDataMapper::GetMapperSource(const QString &className)
{
    // Find returns the factory and the second pair of parentheses runs it, so the source gets a
    // new mapper of its own.
    return std::make_unique<TDataMapperSource>(TMapperRegistry::Find(className)());
}

namespace {
// Not owned here: the validator must outlive its use, or be replaced by a null pointer first.
IDomainValidator *g_validator = nullptr;
} // namespace

void TDataMapper::SetValidator(IDomainValidator *validator)
{
    g_validator = validator;
}

IDomainValidator *TDataMapper::Validator()
{
    return g_validator;
}

void TDataMapper::CopyFields(IDataSetSource &source, IDataSetSource &destination)
{
    CopyFields(source.GetDataSet(), destination.GetDataSet());
}

void TDataMapper::CopyFields(const TDataSet &source, TDataSet &destination)
{
    // Always by name: two data sets with the same number of columns may
    // still hold them in another order (a query's column list, a table
    // altered by an upgrade), and a copy by position would swap values.
    TDataSetUtils::CopyFieldsByName(source, destination);
}

// --- TDataMapper: utilities ---------------------------------------------------------

int TDataMapper::ExecSQL(const QString &statement)
{
    return GetConnection()->ExecSQL(statement);
}

IDataSetSourcePtr TDataMapper::OpenSQL(const QString &statement, int cursorKind)
{
    return GetConnection()->OpenQuery(statement, cursorKind);
}

IDataSetSourcePtr TDataMapper::OpenEmpty(const QString &table, int cursorKind)
{
    // The condition is false for every row, so the result has the table's columns and no records.
    // It serves as a blank into which a record can be inserted.
    return OpenSQL(Format(QStringLiteral("SELECT * FROM %s WHERE 1<>1"), {table}), cursorKind);
}

IDataSetSourcePtr TDataMapper::OpenByKey(const QString &table, const QString &keyColumn, int cursorKind, int id)
{
    return TDataGateway::FindByKey(*GetConnection(), table, keyColumn, id, cursorKind);
}

// Leaves the row ready for writing in both cases. An id without a record gives a pending insert
// instead of an error, and the id is not written into that new row.
IDataSetSourcePtr TDataMapper::OpenRecord(const QString &table, const QString &keyColumn, bool updatable, int id)
{
    IDataSetSourcePtr row = OpenByKey(table, keyColumn, updatable ? ckUpdatable : ckDetached, id);
    TDataSet &dataSet = row->GetDataSet();
    if (dataSet.IsEmpty())
        dataSet.Insert();
    else
        dataSet.Edit();
    return row;
}

IDataSetSourcePtr TDataMapper::GetEmptyDataSet(const QString &table, bool updatable)
{
    IDataSetSourcePtr row = GetConnection()->CreateTableDataSet(table, updatable);
    row->GetDataSet().Insert();
    return row;
}

void TDataMapper::BeginTrans()
{
    GetConnection()->BeginTrans();
}

// The level is read before the commit, because the commit ends it and LevelEnded has to be given
// the level that was closed.
void TDataMapper::Commit()
{
    TycConnectionBase *connection = GetConnection();
    const int level = TDomainNotificationMgr::TransactionLevel(connection);
    {
        // The inner braces limit this object's life to the commit itself; it is gone before
        // LevelEnded is called.
        TDomainNotificationMgr::TDeferDelivery defer;
        connection->CommitTrans();
    }
    TDomainNotificationMgr::Instance().LevelEnded(connection, level, true);
}

void TDataMapper::Rollback()
{
    TycConnectionBase *connection = GetConnection();
    TTransactionScope::RollbackLevel(*connection, TDomainNotificationMgr::TransactionLevel(connection));
}

// The object is its own store: returning it converts it to the interface through which the mapper
// calls its hooks.
IDomainObjectStore &TDataMapper::GetObjectStore(TDomainObject *object)
{
    YC_ASSERT(object != nullptr);
    return *object;
}

bool TDataMapper::WritesThroughRow(TDomainObject *object)
{
    // Asked afresh each time, since ReplaceRow can give the object another row between two saves.
    return GetConnection()->OwnsDataSet(object->DataSet());
}

// --- TDataMapper: operations ---------------------------------------------------------

void TDataMapper::Load(int id, TDomainObject *object, bool updatable)
{
    const QString table = object->GetTableName();
    IDataSetSourcePtr row;
    if (id == NoneID) {
        // A new record's row lives in memory, shaped like its table without
        // a query; the insert writes it through the table's shared live row.
        row = GetConnection()->CreateTableDataSet(table, false);
        row->GetDataSet().Insert();
    } else {
        row = OpenRecord(table, object->GetKeyFieldName(), updatable, id);
    }
    // Attaching asserts that the object has no row yet, so an object can be loaded only once.
    GetObjectStore(object).AttachDataSetSource(std::move(row));
}

void TDataMapper::Save(TDomainObject *object)
{
    // Insert and Update are virtual, so a derived mapper can add work to either one, as the
    // time-stamping mapper does, and leave this choice alone.
    if (object->IsNew())
        Insert(object);
    else
        Update(object);
}

void TDataMapper::Insert(TDomainObject *object)
{
    const QString keyColumn = object->GetKeyFieldName();
    const QString table = object->GetTableName();
    // The id stays used even when the save rolls back: the generator never
    // hands out a key twice while the file is open.
    object->SetID(TKeyGeneratorBase::Instance(true)->NewKey(table, keyColumn));
    // Runs after the key is set, so the hook already sees the new id. AfterLoad follows on both
    // ways out, so a failed write does not leave the object in the form BeforeStore prepared for
    // storage.
    GetObjectStore(object).BeforeStore();
    try {
        WriteRow(object, true);
    } catch (...) {
        GetObjectStore(object).AfterLoad();
        throw;
    }
    GetObjectStore(object).AfterLoad();
}

void TDataMapper::Update(TDomainObject *object)
{
    // The same pairing of BeforeStore and AfterLoad as in Insert, but the object keeps the key it
    // has.
    GetObjectStore(object).BeforeStore();
    try {
        WriteRow(object, false);
    } catch (...) {
        GetObjectStore(object).AfterLoad();
        throw;
    }
    GetObjectStore(object).AfterLoad();
}

// Chooses between three ways to write. A live row is simply posted; otherwise the values are
// copied into the table's shared insert row or into the stored record opened anew.
void TDataMapper::WriteRow(TDomainObject *object, bool inserting)
{
    TDataSet &own = object->DataSet();
    if (WritesThroughRow(object)) {
        // For a live row the post is the write. Edit follows at once so the object's fields accept
        // further changes, and the return keeps the record from being written a second time
        // through another row.
        own.Post();
        own.Edit();
        return;
    }
    if (inserting)
        InsertThroughTableRow(object);
    else
        UpdateThroughStoredRow(object);
    // A row of the object's own in memory goes back to edit state, as a
    // live row does after its post; a grid's shared row is the grid's.
    if (object->OwnsRow() && own.State() == TDataSetState::Insert) {
        own.Post();
        own.Edit();
    }
}

void TDataMapper::InsertThroughTableRow(TDomainObject *object)
{
    IDataSetSourcePtr target = LiveTableRow(object->GetTableName());
    TDataSet &dataSet = target->GetDataSet();
    // The target is shared by later inserts into the same table, so this call must leave it empty
    // and out of insert state, whether it succeeds or fails.
    dataSet.Insert();
    try {
        CopyFields(object->DataSet(), dataSet);
        dataSet.Post();
    } catch (...) {
        // Cancel drops the half-filled record before the rows are cleared; the next insert would
        // otherwise meet a data set with an insert still pending.
        dataSet.Cancel();
        dataSet.ClearRows();
        throw;
    }
    // The post has already written the record. Clearing only empties the data set in memory, which
    // would otherwise grow by one row per insert.
    dataSet.ClearRows();
}

// Opens the stored record by id as an updatable row, because the object's own row cannot write to
// the file. If the record is missing, it is inserted again with the object's values, its id
// included.
void TDataMapper::UpdateThroughStoredRow(TDomainObject *object)
{
    IDataSetSourcePtr target =
        OpenByKey(object->GetTableName(), object->GetKeyFieldName(), ckUpdatable, object->GetID());
    TDataSet &dataSet = target->GetDataSet();
    if (dataSet.IsEmpty())
        dataSet.Insert();
    else
        dataSet.Edit();
    CopyFields(object->DataSet(), dataSet);
    dataSet.Post();
}

IDataSetSourcePtr TDataMapper::LiveTableRow(const QString &table)
{
    // One empty live data set per table and connection, emptied after every
    // insert: opening one per insert would cost a query and a statement
    // preparation per record. A closed connection detaches its data sets,
    // so a stale entry is recognised and replaced.
    static QHash<QPair<quintptr, QString>, IDataSetSourcePtr> rows;
    TycConnectionBase *connection = GetConnection();
    // The table name is upper-cased so that T_Item and T_ITEM share one entry, and the
    // connection's address keeps the entries of different connections apart.
    const QPair<quintptr, QString> key(quintptr(connection), table.toUpper());
    // This is a reference into the hash: a missing key creates an empty entry, and the assignment
    // below stores the new data set in the cache itself.
    IDataSetSourcePtr &row = rows[key];
    if (!row || !connection->OwnsDataSet(row->GetDataSet()))
        row = OpenEmpty(table, ckUpdatable);
    return row;
}

void TDataMapper::SaveObject(TDomainObject *object)
{
    IDomainObjectStore &store = GetObjectStore(object);
    TycConnectionBase *connection = GetConnection();
    // Remembered before the hooks and the write, both of which can change the flag, so that a
    // failed save can put it back.
    const bool wasModified = object->GetModified();
    bool wasNew = object->IsNew();
    BeginTrans();
    try {
        store.BeforeSave();
        store.BeforeWrite();
        // Asked again because the hooks above may have changed the answer, and before Save because
        // Insert assigns an id. The earlier value serves if a hook throws. This value selects both
        // the repair after a failure and the kind of notice after success.
        wasNew = object->IsNew();
        Save(object);
        Commit();
    } catch (...) {
        Rollback();
        RestoreAfterFailedSave(object, wasNew, wasModified);
        throw;
    }
    // The flag is cleared only once the commit has succeeded; a failure leaves through the handler
    // above with the old flag restored.
    object->SetModified(false);
    object->EnsureEditing();
    if (wasNew)
        TDomainNotificationMgr::Instance().NotifyInserted(object, connection);
    else
        TDomainNotificationMgr::Instance().NotifyUpdated(object, connection);
}

void TDataMapper::RestoreAfterFailedSave(TDomainObject *object, bool wasNew, bool wasModified)
{
    // After a rollback nothing of this save is in the file. A new object
    // must stay new, or the next save would update a row that does not
    // exist and the user's input would be lost; its posted live row is
    // turned back into a pending insert for the same reason. The modified
    // flag is put back as it was (posting cleared it), so an editor still
    // asks to save.
    if (wasNew) {
        TDataSet &dataSet = object->DataSet();
        // Only a live row that has already left insert state needs replacing. ReplaceRow carries
        // the entered values over into the new pending row.
        if (dataSet.State() != TDataSetState::Insert && dataSet.IsConnected())
            object->ReplaceRow(GetEmptyDataSet(object->GetTableName(), true));
        object->EnsureEditing();
        // Must follow ReplaceRow, which copies the key as well. If Insert had assigned 57 before
        // the write failed, the new row also holds 57 until this clears it, and the next save
        // draws another key.
        object->ClearID();
    } else {
        object->EnsureEditing();
    }
    // Comes last, because the replacement and the cleared key above write to fields and can set
    // the flag themselves.
    object->SetModified(wasModified);
}

void TDataMapper::Delete(TDomainObject *object)
{
    // Works by key alone and leaves the object's row untouched. For table T_Item, key column ID
    // and id 12 it runs DELETE FROM T_Item WHERE ID = 12.
    ExecSQL(FormatArgs(QStringLiteral("DELETE FROM %s WHERE %s = %d"), object->GetTableName(),
                       object->GetKeyFieldName(), object->GetID()));
}

void TDataMapper::DeleteObject(TDomainObject *object)
{
    TycConnectionBase *connection = GetConnection();
    BeginTrans();
    try {
        Delete(object);
        Commit();
    } catch (...) {
        Rollback();
        // Unlike a failed save, nothing in the object needs repair: Delete does not alter its row,
        // so undoing the transaction is enough.
        throw;
    }
    TDomainNotificationMgr::Instance().NotifyDeleted(object, connection);
}

void TDataMapper::Validate(TDomainObject *object)
{
    // The hook runs first so the validator sees the values as a save would prepare them.
    // SaveObject runs it again, so it must tolerate being repeated. It also runs when no validator
    // is set.
    GetObjectStore(object).BeforeSave();
    IDomainValidator *validator = Validator();
    if (!validator)
        return;
    // Bound to the object's own table and key column, so a uniqueness check searches records of
    // the same kind.
    TRecordFinder finder(*GetConnection(), object->GetTableName(), object->GetKeyFieldName());
    validator->Validate(*object, finder);
}

bool TDataMapper::CanDelete(TDomainObject *object)
{
    // A refusal arrives as an exception and becomes false. Exceptions outside the Exception family
    // are not taken for a refusal and reach the caller.
    try {
        ValidateDelete(object);
    } catch (const Exception &) {
        return false;
    }
    return true;
}

// --- gateway ----------------------------------------------------------------------------

namespace {
QString OrderClause(const QString &order)
{
    return order.isEmpty() ? QString() : FormatArgs(QStringLiteral("ORDER BY %s"), order);
}
} // namespace

QString TDataGateway::ExistsSQL(const QString &table, const QString &condition, const QString &fields)
{
    // The numbers in the placeholders select arguments by position from zero, so the last argument
    // comes first in the text: T_Item, A=1 and * give SELECT * FROM T_Item WHERE A=1 LIMIT 1. One
    // row is enough to prove existence.
    return FormatArgs(QStringLiteral("SELECT %2:s FROM %0:s WHERE %1:s LIMIT 1"), table, condition, fields);
}

QString TDataGateway::FindByKeySQL(const QString &table, const QString &keyColumn, int id, const QString &fields)
{
    return FormatArgs(QStringLiteral("SELECT %3:s FROM %0:s WHERE %1:s = %2:d"), table, keyColumn, id, fields);
}

QString TDataGateway::FindAllSQL(const QString &table, const QString &fields, const QString &order)
{
    // Without an order the last placeholder becomes empty text, and the statement just ends in a
    // blank.
    return FormatArgs(QStringLiteral("SELECT %1:s FROM %0:s %2:s"), table, fields, OrderClause(order));
}

QString TDataGateway::FindWhereSQL(const QString &table, const QString &condition, const QString &fields,
                                   const QString &order)
{
    return FormatArgs(QStringLiteral("SELECT %2:s FROM %0:s WHERE %1:s %3:s"), table, condition, fields,
                      OrderClause(order));
}

QString TDataGateway::FindInSQL(const QString &table, const QString &keyColumn, const QList<int> &ids,
                                const QString &fields)
{
    // An IN list without members is not valid standard SQL, so an empty id list gets a condition
    // that is never true. Callers still receive a data set with the requested columns and no rows.
    if (ids.isEmpty())
        return FormatArgs(QStringLiteral("SELECT %1:s FROM %0:s WHERE 1<>1"), table, fields);
    QStringList texts;
    for (int id : ids)
        texts << QString::number(id);
    // The ids 3 and 7 give IN (3,7). An id listed twice still returns its record once, and the
    // records do not necessarily come back in list order.
    return FormatArgs(QStringLiteral("SELECT %3:s FROM %0:s WHERE %1:s IN (%2:s)"), table, keyColumn,
                      texts.join(QLatin1Char(',')), fields);
}

bool TDataGateway::Exists(TycConnectionBase &connection, const QString &table, const QString &condition,
                          const QString &fields)
{
    IDataSetSourcePtr row = connection.OpenQuery(ExistsSQL(table, condition, fields), ckReadOnly);
    return !row->GetDataSet().IsEmpty();
}

IDataSetSourcePtr TDataGateway::FindByKey(TycConnectionBase &connection, const QString &table, const QString &keyColumn,
                                   int id, int cursorKind, const QString &fields)
{
    return connection.OpenQuery(FindByKeySQL(table, keyColumn, id, fields), cursorKind);
}

IDataSetSourcePtr TDataGateway::FindAll(TycConnectionBase &connection, const QString &table, int cursorKind,
                                 const QString &fields, const QString &order)
{
    return connection.OpenQuery(FindAllSQL(table, fields, order), cursorKind);
}

IDataSetSourcePtr TDataGateway::FindWhere(TycConnectionBase &connection, const QString &table, const QString &condition,
                                   int cursorKind, const QString &fields, const QString &order)
{
    return connection.OpenQuery(FindWhereSQL(table, condition, fields, order), cursorKind);
}

IDataSetSourcePtr TDataGateway::FindByField(TycConnectionBase &connection, const QString &table, const QString &column,
                                     int value, int cursorKind, const QString &fields)
{
    // The value is always compared as a number. NoneID is not turned into IS NULL here, so this
    // lookup does not find records whose column is empty.
    return FindWhere(connection, table, FormatArgs(QStringLiteral("%s = %d"), column, value), cursorKind, fields);
}

IDataSetSourcePtr TDataGateway::FindIn(TycConnectionBase &connection, const QString &table, const QString &keyColumn,
                                const QList<int> &ids, int cursorKind, const QString &fields)
{
    return connection.OpenQuery(FindInSQL(table, keyColumn, ids, fields), cursorKind);
}

// --- record finder ------------------------------------------------------------------------

TRecordFinder::TRecordFinder(TycConnectionBase &connection, QString table, QString keyColumn)
    : m_connection(connection), m_table(std::move(table)), m_keyColumn(std::move(keyColumn))
{
}

QString TRecordFinder::Term(const QString &column, const QVariant &value) const
{
    // In SQL a comparison with NULL is never true, so an empty value needs IS NULL to match
    // records whose column is empty.
    if (value.isNull())
        return QStringLiteral("(") + column + QStringLiteral(" IS NULL)");
    return QStringLiteral("(") + column + QStringLiteral("=") + m_connection.VariantToSQL(value)
           + QStringLiteral(")");
}

QString TRecordFinder::BuildCondition(const QString &columns, const QVariant &values, TDomainObject *ignoredObject,
                                      int ignoredId) const
{
    // Empty parts are dropped, so "A;B;" names two columns. At least one name must remain.
    const QStringList names = columns.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    YC_ASSERT(!names.isEmpty());
    QString condition;
    if (names.size() == 1) {
        // With one column the value itself is passed, not a list of one.
        condition = Term(names.first(), values);
    } else {
        YC_ASSERT(values.typeId() == QMetaType::QVariantList);
        const QVariantList list = values.toList();
        // Names and values are paired by position: "A;B" with the list 1, 2 gives (A=1) AND (B=2).
        // Lists of unequal length would pair wrongly or run past the end.
        YC_ASSERT(list.size() == names.size());
        QStringList terms;
        for (int i = 0; i < names.size(); ++i)
            terms << Term(names[i], list[i]);
        condition = terms.join(QStringLiteral(" AND "));
    }
    if (ignoredId != NoneID)
        condition += QStringLiteral(" AND (") + m_keyColumn + QStringLiteral("<>") + QString::number(ignoredId)
                     + QStringLiteral(")");
    // The object's id is added only if it differs from ignoredId. When both are 12 the term
    // appears once, and when both are NoneID no term is added, since an unsaved object has no
    // record to leave out.
    if (ignoredObject && ignoredObject->GetID() != ignoredId)
        condition += QStringLiteral(" AND (") + m_keyColumn + QStringLiteral("<>")
                     + QString::number(ignoredObject->GetID()) + QStringLiteral(")");
    return condition;
}

bool TRecordFinder::Exists(const QString &columns, const QVariant &values, TDomainObject *ignoredObject,
                           int ignoredId)
{
    return TDataGateway::Exists(m_connection, m_table, BuildCondition(columns, values, ignoredObject, ignoredId));
}
