#pragma once
// The fields a record type offers for import and export, as its view form
// lists them: the column (or an event's date or time pseudo-field such as
// "StartTime_Date") and the caption the user sees; for export also the grid
// column's object name, by which a layout tells whether it is shown.

#include <QList>
#include <QString>

class TGridViewSetting;

struct TFieldNameDisplayNamePair
{
    QString FieldName;
    QString DisplayName;
};

using TFieldNameDisplayNamePairDynArray = QList<TFieldNameDisplayNamePair>;

struct TExportableFieldInfo
{
    QString FieldName;
    QString DisplayName;
    QString ColumnName;
};

using TExportableFieldInfoDynArray = QList<TExportableFieldInfo>;

class IExportableFieldInfoProvider
{
public:
    virtual ~IExportableFieldInfoProvider() = default;
    // In the column order of the grid setting.
    virtual TExportableFieldInfoDynArray GetExportableFields(const TGridViewSetting *setting) const = 0;
};
