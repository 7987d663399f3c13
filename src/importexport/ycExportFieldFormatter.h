#pragma once
// The text of an exported value: Yes/No, the words of enumerated columns,
// the short date (with the time when it is not midnight) that the import
// reads back, and the event's date and time pseudo-fields.

#include "db/ycDataSet.h"

#include <QString>
#include <QVariant>
#include <vector>

class IExportFieldFormatter
{
public:
    virtual ~IExportFieldFormatter() = default;
    // `type`: the column's type; our data sets carry dates as day counts,
    // so a date is known by its column, not by the value.
    virtual QString FormatValue(const QString &fieldName, const QVariant &value, TFieldType type) const = 0;
};

class TExportFieldFormatter : public IExportFieldFormatter
{
public:
    explicit TExportFieldFormatter(QString tableName);
    ~TExportFieldFormatter() override;
    QString FormatValue(const QString &fieldName, const QVariant &value, TFieldType type) const override;

    // Rows of the tables of enumerated and of date and time columns.
    struct TEnumText;
    struct TDateText;

private:
    QString m_tableName;
    std::vector<const TEnumText *> m_enumTexts; // of this table
    std::vector<const TDateText *> m_dateTexts;
};
