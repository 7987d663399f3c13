#pragma once
// The mappers and gateways of the open data file: they work on
// GetCurrentConnection(). THeDataMapper is the registry's default mapper.

#include "ycDataMapper.h"

class THeDataMapper : public TDataMapper
{
public:
    // Asserts that a data file is open.
    TycConnectionBase *GetConnection() override;
};

// Stamps creation and modification time before every insert and update.
class THeModificationTrackObjectMapperBase : public THeDataMapper
{
public:
    void Insert(TDomainObject *object) override;
    void Update(TDomainObject *object) override;

private:
    static void TouchObject(TDomainObject *object);
};

// The data gateway's builders on the open data file.
class THeDataGateway
{
public:
    static TycConnectionBase &Connection();
    static bool Exists(const QString &table, const QString &condition, const QString &fields = QStringLiteral("*"));
    static IDataSetSourcePtr FindByKey(const QString &table, const QString &keyColumn, int id, int cursorKind,
                                const QString &fields = QStringLiteral("*"));
    static IDataSetSourcePtr FindAll(const QString &table, int cursorKind, const QString &fields = QStringLiteral("*"),
                              const QString &order = {});
    static IDataSetSourcePtr FindWhere(const QString &table, const QString &condition, int cursorKind,
                                const QString &fields = QStringLiteral("*"), const QString &order = {});
    static IDataSetSourcePtr FindByField(const QString &table, const QString &column, int value, int cursorKind,
                                  const QString &fields = QStringLiteral("*"));
    static IDataSetSourcePtr FindIn(const QString &table, const QString &keyColumn, const QList<int> &ids, int cursorKind,
                             const QString &fields = QStringLiteral("*"));
    // Whether the class's table holds a row with that id.
    static bool RecordExists(const QString &className, int id);
};
