#pragma once
// Where an exported field's value comes from: the column itself, or for an
// event's date and time pseudo-fields a part of its start or end.

#include "db/ycDataSet.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

struct TExportValue
{
    QVariant Value;
    TFieldType Type = TFieldType::Unknown; // how the formatter reads it
};

class TExportInfoHelper
{
public:
    explicit TExportInfoHelper(bool forDisplay) : m_forDisplay(forDisplay) {}
    virtual ~TExportInfoHelper() = default;

    virtual QString SourceColumnOf(const QString &fieldName) const { return fieldName; }
    virtual TExportValue ReadValue(const TDataSet &dataSet, const TField &column, const QString &fieldName) const;

protected:
    bool IsForDisplay() const { return m_forDisplay; }

private:
    bool m_forDisplay;
};

// An all-day event (start and end at midnight) reads "All Day" for its times
// and its last day as the end in a report; a CSV file keeps the stored end
// (the day after) so that it imports back the same.
class TExportEventHelper : public TExportInfoHelper
{
public:
    using TExportInfoHelper::TExportInfoHelper;
    QString SourceColumnOf(const QString &fieldName) const override;
    TExportValue ReadValue(const TDataSet &dataSet, const TField &column, const QString &fieldName) const override;
};

class ExportHelperClassMap
{
public:
    using TFactory = std::function<std::unique_ptr<TExportInfoHelper>(bool forDisplay)>;
    static void Register(const QString &className, TFactory factory);
    static std::unique_ptr<TExportInfoHelper> CreateFor(const QString &className, bool forDisplay);
    static void RegisterDefaults();
};
