#pragma once
// Turns a source value into the type of its target column. Each conversion
// answers whether it succeeded; a value that does not convert is not
// written, the column keeps what it had.

#include <QString>
#include <QVariant>

class IImportOriginalDataParser
{
public:
    virtual ~IImportOriginalDataParser() = default;
    virtual bool ToString(const QString &column, const QVariant &source, QVariant &value) const = 0;
    virtual bool ToDateTime(const QString &column, const QVariant &source, QVariant &value) const = 0;
    virtual bool ToBoolean(const QString &column, const QVariant &source, QVariant &value) const = 0;
    virtual bool ToInteger(const QString &column, const QVariant &source, QVariant &value) const = 0;
    virtual bool ToInt64(const QString &column, const QVariant &source, QVariant &value) const = 0;
    virtual bool ToFloat(const QString &column, const QVariant &source, QVariant &value) const = 0;
};

class TImportOriginalDataParser : public IImportOriginalDataParser
{
public:
    explicit TImportOriginalDataParser(QString tableName) : m_tableName(std::move(tableName)) {}

    bool ToString(const QString &column, const QVariant &source, QVariant &value) const override;
    // Date values are stored as day counts (TDateTime).
    bool ToDateTime(const QString &column, const QVariant &source, QVariant &value) const override;
    bool ToBoolean(const QString &column, const QVariant &source, QVariant &value) const override;
    // A whole number, or for the enumerated columns (priority, state, gender
    // and the like) the value their words name.
    bool ToInteger(const QString &column, const QVariant &source, QVariant &value) const override;
    bool ToInt64(const QString &column, const QVariant &source, QVariant &value) const override;
    bool ToFloat(const QString &column, const QVariant &source, QVariant &value) const override;

private:
    QString m_tableName;
};
