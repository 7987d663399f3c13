#pragma once
// The validation schema: per table the columns that must be filled, the
// longest texts and the column combinations that must be unique, each with
// the message a person reads. Mappers run it before every save through the
// validator hook of TDataMapper; it also gives the table and column prefixes.

#include "domain/ycDataMapper.h"
#include "util/ycException.h"
#include "util/ycObjectList.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class IDomainObject;

// The data-set field types the rules use.
enum TycSchemaDataType : quint8 {
    sdtString = 1,
    sdtInteger = 3,
    sdtDateTime = 11,
    sdtWideString = 24,
};

class EycInvalidFieldValueException : public Exception
{
public:
    EycInvalidFieldValueException(QString message, QString tableName, QString columnName)
        : Exception(std::move(message)), m_tableName(std::move(tableName)), m_columnName(std::move(columnName)) {}
    const QString &TableName() const { return m_tableName; }
    const QString &ColumnName() const { return m_columnName; }

private:
    QString m_tableName;
    QString m_columnName;
};

class EycFieldCannotBeNullException : public EycInvalidFieldValueException
{
public:
    using EycInvalidFieldValueException::EycInvalidFieldValueException;
};

class EycFieldSizeTooLongException : public EycInvalidFieldValueException
{
public:
    using EycInvalidFieldValueException::EycInvalidFieldValueException;
};

class EycDupFieldValueException : public EycInvalidFieldValueException
{
public:
    EycDupFieldValueException(QString message, QString tableName, QString columnName, QString columnNames)
        : EycInvalidFieldValueException(std::move(message), std::move(tableName), std::move(columnName)),
          m_columnNames(std::move(columnNames)) {}
    // All columns of the combination, joined by ";".
    const QString &ColumnNames() const { return m_columnNames; }

private:
    QString m_columnNames;
};

class TycFieldDef
{
public:
    TycFieldDef(QString columnName, QString displayName, TycSchemaDataType dataType, bool required, int size,
                QString requiredMessage = {}, QString sizeMessage = {});

    const QString &ColumnName() const { return m_columnName; }
    const QString &DisplayName() const { return m_displayName; }
    TycSchemaDataType DataType() const { return m_dataType; }
    bool Required() const { return m_required; }
    int Size() const { return m_size; }

    void Validate(const IDomainObject &object, const QString &tableName) const;

private:
    bool IsText() const { return m_dataType == sdtString || m_dataType == sdtWideString; }

    QString m_columnName;
    QString m_displayName;
    TycSchemaDataType m_dataType;
    bool m_required;
    int m_size; // 0: no limit
    QString m_requiredMessage;
    QString m_sizeMessage;
};

// Fields that must be unique together; the list does not own them.
class TycUniqueDef : public TycObjectList<TycFieldDef>
{
public:
    TycUniqueDef(QString name, QString message);
    // Empty name: the last field's column name.
    QString Name() const;
    const QString &Message() const { return m_message; }
    // Another row with the same values (the object's own row excluded) raises.
    void Validate(IDomainObject &object, IRecordFinder &finder, const QString &tableName) const;

private:
    QString m_name;
    QString m_message;
};

class TycTableDef
{
public:
    explicit TycTableDef(QString tableName);
    const QString &TableName() const { return m_tableName; }
    TycFieldDef *AddField(TycFieldDef *field);
    // The columns must already have field definitions.
    TycUniqueDef *AddUnique(const QStringList &columns, const QString &name = {}, const QString &message = {});
    TycFieldDef *FindField(const QString &columnName) const;
    const TycObjectList<TycFieldDef> &FieldDefs() const { return m_fieldDefs; }
    const TycObjectList<TycUniqueDef> &UniqueDefs() const { return m_uniqueDefs; }

private:
    QString m_tableName;
    TycObjectList<TycFieldDef> m_fieldDefs;
    TycObjectList<TycUniqueDef> m_uniqueDefs;
};

class TycDataSchema : public IDomainValidator
{
public:
    using TFactory = std::function<std::unique_ptr<TycDataSchema>()>;

    TycDataSchema(QString tablePrefix, QString columnPrefix);
    ~TycDataSchema() override;

    const QString &TablePrefix() const { return m_tablePrefix; }
    const QString &ColumnPrefix() const { return m_columnPrefix; }
    TycTableDef *AddTable(const QString &tableName);
    // Letter case ignored.
    TycTableDef *FindTable(const QString &tableName) const;
    QString RemoveColumnPrefix(const QString &name) const;

    // A table without a definition passes. Without a finder the unique
    // combinations are not checked.
    void Validate(IDomainObject &object, IRecordFinder *finder) const;
    void Validate(IDomainObject &object, IRecordFinder &finder) override { Validate(object, &finder); }

    // Frees the current instance and remembers the class; the mappers then
    // validate every save against it. An empty factory leaves none.
    static void RegisterClass(TFactory factory);
    template <typename T>
    static void RegisterClass()
    {
        RegisterClass([] { return std::unique_ptr<TycDataSchema>(new T()); });
    }
    // nullptr when no class is registered.
    static TycDataSchema *Instance(bool create = true);

private:
    QString m_tablePrefix;
    QString m_columnPrefix;
    TycObjectList<TycTableDef> m_tableDefs;
};
