#pragma once
// Data mappers move one domain object between its row and the data file. The
// mapper of a class is found by class name in TMapperRegistry; every load,
// save, delete and validation uses a fresh mapper. Saves run in a transaction
// (a savepoint when one is already open) and tell the observers after the
// commit.

#include "db/ycDB.h"
#include "db/ycDataSet.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

class TDomainObject;
class IDomainObject;
class IDomainObjectStore;
class TDataMapper;

// Uniqueness probe used by validation: is there another row with these values?
class IRecordFinder
{
public:
    virtual ~IRecordFinder() = default;
    // columns: ";"-separated; values: one value, or a QVariantList with one
    // value per column. The ignored object and id are left out of the search.
    virtual bool Exists(const QString &columns, const QVariant &values, TDomainObject *ignoredObject,
                        int ignoredId) = 0;
};

// The validation schema plugs in here; without one, Validate checks nothing.
class IDomainValidator
{
public:
    virtual ~IDomainValidator() = default;
    virtual void Validate(IDomainObject &object, IRecordFinder &finder) = 0;
};

class IDataMapperSource
{
public:
    virtual ~IDataMapperSource() = default;
    virtual TDataMapper &GetMapper() = 0;
    virtual void Load(int id, TDomainObject *object, bool updatable) = 0;
    virtual void SaveObject(TDomainObject *object) = 0;
    virtual void DeleteObject(TDomainObject *object) = 0;
    virtual void Validate(TDomainObject *object) = 0;
    virtual void ValidateDelete(TDomainObject *object) = 0;
    virtual bool CanDelete(TDomainObject *object) = 0;
    virtual void CopyFields(IDataSetSource &source, IDataSetSource &destination) = 0;
};

class TDataMapper
{
public:
    TDataMapper() = default;
    virtual ~TDataMapper() = default;
    TDataMapper(const TDataMapper &) = delete;
    TDataMapper &operator=(const TDataMapper &) = delete;

    virtual TycConnectionBase *GetConnection() = 0;
    virtual void Save(TDomainObject *object);
    virtual void Update(TDomainObject *object);
    virtual void Insert(TDomainObject *object);
    virtual void Delete(TDomainObject *object);
    virtual void Load(int id, TDomainObject *object, bool updatable);
    virtual void SaveObject(TDomainObject *object);
    virtual void DeleteObject(TDomainObject *object);
    virtual void Validate(TDomainObject *object);
    // Raising forbids the delete.
    virtual void ValidateDelete(TDomainObject *object) {}
    bool CanDelete(TDomainObject *object);

    static std::unique_ptr<IDataMapperSource> GetMapperSource(const QString &className);
    // Writes into the destination row every column that has a namesake in the
    // source and a different value; a NULL source clears the column. Columns
    // match by name only, never by position, and equal values are not written
    // again, so unchanged columns raise no change events.
    static void CopyFields(IDataSetSource &source, IDataSetSource &destination);
    static void CopyFields(const TDataSet &source, TDataSet &destination);

    static void SetValidator(IDomainValidator *validator);
    static IDomainValidator *Validator();

protected:
    int ExecSQL(const QString &statement);
    IDataSetSourcePtr OpenSQL(const QString &statement, int cursorKind);
    IDataSetSourcePtr OpenEmpty(const QString &table, int cursorKind);
    IDataSetSourcePtr OpenByKey(const QString &table, const QString &keyColumn, int cursorKind, int id);
    IDataSetSourcePtr OpenRecord(const QString &table, const QString &keyColumn, bool updatable, int id);
    IDataSetSourcePtr GetEmptyDataSet(const QString &table, bool updatable);
    void BeginTrans();
    void Commit();
    void Rollback();
    static IDomainObjectStore &GetObjectStore(TDomainObject *object);

    // The row of the object is a live row of its table: posting it writes.
    bool WritesThroughRow(TDomainObject *object);

private:
    void WriteRow(TDomainObject *object, bool inserting);
    void InsertThroughTableRow(TDomainObject *object);
    void UpdateThroughStoredRow(TDomainObject *object);
    IDataSetSourcePtr LiveTableRow(const QString &table);
    void RestoreAfterFailedSave(TDomainObject *object, bool wasNew, bool wasModified);
};

class TDataMapperSource : public IDataMapperSource
{
public:
    explicit TDataMapperSource(std::unique_ptr<TDataMapper> mapper);
    TDataMapper &GetMapper() override { return *m_mapper; }
    void Load(int id, TDomainObject *object, bool updatable) override;
    void SaveObject(TDomainObject *object) override;
    void DeleteObject(TDomainObject *object) override;
    void Validate(TDomainObject *object) override;
    void ValidateDelete(TDomainObject *object) override;
    bool CanDelete(TDomainObject *object) override;
    void CopyFields(IDataSetSource &source, IDataSetSource &destination) override;

private:
    std::unique_ptr<TDataMapper> m_mapper;
};

// Domain class name -> mapper class (a factory). Registration is by exact
// class name: a subclass without its own entry gets the default mapper, not
// its base class's.
class TMapperRegistry
{
public:
    using TMapperFactory = std::function<std::unique_ptr<TDataMapper>()>;

    static void Register(const QString &className, TMapperFactory factory);
    template <typename TMapper>
    static void Register(const QString &className)
    {
        Register(className, [] { return std::unique_ptr<TDataMapper>(new TMapper()); });
    }
    static void Unregister(const QString &className);
    // An empty factory removes the default.
    static void SetDefault(TMapperFactory factory);
    // Asserts that there is a mapper for the class (its own or the default).
    static TMapperFactory Find(const QString &className);

private:
    struct TState;
    static TState &State();
};

// Stateless SQL builders; each opens its statement on the given connection.
class TDataGateway
{
public:
    static bool Exists(TycConnectionBase &connection, const QString &table, const QString &condition,
                       const QString &fields = QStringLiteral("*"));
    static IDataSetSourcePtr FindByKey(TycConnectionBase &connection, const QString &table, const QString &keyColumn,
                                int id, int cursorKind, const QString &fields = QStringLiteral("*"));
    static IDataSetSourcePtr FindAll(TycConnectionBase &connection, const QString &table, int cursorKind,
                              const QString &fields = QStringLiteral("*"), const QString &order = {});
    static IDataSetSourcePtr FindWhere(TycConnectionBase &connection, const QString &table, const QString &condition,
                                int cursorKind, const QString &fields = QStringLiteral("*"),
                                const QString &order = {});
    static IDataSetSourcePtr FindByField(TycConnectionBase &connection, const QString &table, const QString &column,
                                  int value, int cursorKind, const QString &fields = QStringLiteral("*"));
    static IDataSetSourcePtr FindIn(TycConnectionBase &connection, const QString &table, const QString &keyColumn,
                             const QList<int> &ids, int cursorKind, const QString &fields = QStringLiteral("*"));

    // The statements themselves, for callers that run them another way.
    static QString ExistsSQL(const QString &table, const QString &condition, const QString &fields);
    static QString FindByKeySQL(const QString &table, const QString &keyColumn, int id, const QString &fields);
    static QString FindAllSQL(const QString &table, const QString &fields, const QString &order);
    static QString FindWhereSQL(const QString &table, const QString &condition, const QString &fields,
                                const QString &order);
    static QString FindInSQL(const QString &table, const QString &keyColumn, const QList<int> &ids,
                             const QString &fields);
};

class TRecordFinder : public IRecordFinder
{
public:
    TRecordFinder(TycConnectionBase &connection, QString table, QString keyColumn);
    bool Exists(const QString &columns, const QVariant &values, TDomainObject *ignoredObject,
                int ignoredId) override;
    // The WHERE condition Exists runs.
    QString BuildCondition(const QString &columns, const QVariant &values, TDomainObject *ignoredObject,
                           int ignoredId) const;

private:
    QString Term(const QString &column, const QVariant &value) const;

    TycConnectionBase &m_connection;
    QString m_table;
    QString m_keyColumn;
};
