/*
 * Binds the general mapper and gateway code to the data file that is currently open, so callers
 * need not pass a connection. A mapper looks the connection up again through GetConnection, and
 * the gateway functions fetch it through Connection before forwarding to TDataGateway; nothing
 * here keeps it between calls. The time-stamping mapper adds its stamps ahead of the inherited
 * insert or update. A connection must be open first, which both lookups assert.
 */
#include "HeDataMapperBase.h"

#include "ycDomainBase.h"
#include "util/ycException.h"

TycConnectionBase *THeDataMapper::GetConnection()
{
    TycConnectionBase *connection = GetCurrentConnection();
    YC_ASSERT(connection != nullptr);
    return connection;
}

void THeModificationTrackObjectMapperBase::TouchObject(TDomainObject *object)
{
    // The cast tests the object's real class at run time, so this mapper fits only classes derived
    // from the time-stamped base.
    auto *tracked = dynamic_cast<THeModificationTrackObjectBase *>(object);
    YC_ASSERT(tracked != nullptr);
    tracked->Touch();
}

void THeModificationTrackObjectMapperBase::Insert(TDomainObject *object)
{
    // The stamps are written into the object's row, so they must be set before the inherited
    // insert writes that row; set afterwards, they would miss this save.
    TouchObject(object);
    THeDataMapper::Insert(object);
}

void THeModificationTrackObjectMapperBase::Update(TDomainObject *object)
{
    TouchObject(object);
    THeDataMapper::Update(object);
}

TycConnectionBase &THeDataGateway::Connection()
{
    TycConnectionBase *connection = GetCurrentConnection();
    YC_ASSERT(connection != nullptr);
    return *connection;
}

bool THeDataGateway::Exists(const QString &table, const QString &condition, const QString &fields)
{
    return TDataGateway::Exists(Connection(), table, condition, fields);
}

IDataSetSourcePtr THeDataGateway::FindByKey(const QString &table, const QString &keyColumn, int id, int cursorKind,
                                     const QString &fields)
{
    return TDataGateway::FindByKey(Connection(), table, keyColumn, id, cursorKind, fields);
}

IDataSetSourcePtr THeDataGateway::FindAll(const QString &table, int cursorKind, const QString &fields,
                                   const QString &order)
{
    return TDataGateway::FindAll(Connection(), table, cursorKind, fields, order);
}

IDataSetSourcePtr THeDataGateway::FindWhere(const QString &table, const QString &condition, int cursorKind,
                                     const QString &fields, const QString &order)
{
    return TDataGateway::FindWhere(Connection(), table, condition, cursorKind, fields, order);
}

IDataSetSourcePtr THeDataGateway::FindByField(const QString &table, const QString &column, int value, int cursorKind,
                                       const QString &fields)
{
    return TDataGateway::FindByField(Connection(), table, column, value, cursorKind, fields);
}

IDataSetSourcePtr THeDataGateway::FindIn(const QString &table, const QString &keyColumn, const QList<int> &ids,
                                  int cursorKind, const QString &fields)
{
    return TDataGateway::FindIn(Connection(), table, keyColumn, ids, cursorKind, fields);
}

bool THeDataGateway::RecordExists(const QString &className, int id)
{
    const TDomainClassInfo &info = TDomainClassRegistry::Find(className);
    // Only emptiness is tested, so a read-only cursor is enough.
    IDataSetSourcePtr row = FindByKey(info.tableName, info.keyFieldName, id, ckReadOnly);
    return !row->GetDataSet().IsEmpty();
}
