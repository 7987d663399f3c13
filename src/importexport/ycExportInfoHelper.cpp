/*
 * Gives each exported field its value together with the type the formatter reads it by. A helper
 * is chosen by class name from a shared table; it first names the stored column behind a field,
 * then reads the value from that column. Names that are not registered get the plain helper, so
 * RegisterDefaults has to run before events are exported.
 */
#include "ycExportInfoHelper.h"

#include "util/ycDateTime.h"
#include "util/ycDateUtils.h"

#include <QHash>

namespace {

QHash<QString, ExportHelperClassMap::TFactory> &Factories()
{
    // Built on first use, so a registration made during static initialisation finds it ready.
    static QHash<QString, ExportHelperClassMap::TFactory> factories;
    return factories;
}

bool IsSetDate(const TField &field)
{
    return !field.IsNull() && field.Value().toDouble() != NullDate;
}

bool IsWholeDayRange(const TDataSet &dataSet)
{
    // Day counts 45000.0 to 45001.0 make a whole-day range; 45000.0 to 45000.5 do not.
    const TField &start = dataSet.FieldByName(QStringLiteral("C_StartTime"));
    const TField &end = dataSet.FieldByName(QStringLiteral("C_EndTime"));
    return IsSetDate(start) && IsSetDate(end) && TDateUtils::SameTime(start.Value().toDouble(), 0)
        && TDateUtils::SameTime(end.Value().toDouble(), 0);
}

} // namespace

TExportValue TExportInfoHelper::ReadValue(const TDataSet &, const TField &column, const QString &) const
{
    return {column.Value(), column.DataType()};
}

QString TExportEventHelper::SourceColumnOf(const QString &fieldName) const
{
    if (fieldName.startsWith(QLatin1String("StartTime_"), Qt::CaseInsensitive))
        return QStringLiteral("C_StartTime");
    if (fieldName.startsWith(QLatin1String("EndTime_"), Qt::CaseInsensitive))
        return QStringLiteral("C_EndTime");
    return fieldName;
}

TExportValue TExportEventHelper::ReadValue(const TDataSet &dataSet, const TField &column, const QString &fieldName) const
{
    const bool date = fieldName.endsWith(QLatin1String("_Date"), Qt::CaseInsensitive);
    const bool time = fieldName.endsWith(QLatin1String("_Time"), Qt::CaseInsensitive);
    // A name that ends in _Date but lacks the StartTime_ or EndTime_ prefix maps to itself and
    // passes through whole, as an unset date does.
    if (!IsSetDate(column) || (!date && !time) || SourceColumnOf(fieldName) == fieldName)
        return TExportInfoHelper::ReadValue(dataSet, column, fieldName);
    const TDateTime value = column.Value().toDouble();
    const bool wholeDay = IsForDisplay() && IsWholeDayRange(dataSet);
    if (time)
        return wholeDay ? TExportValue{QStringLiteral("All Day"), TFieldType::String}
                        : TExportValue{TDateUtils::TimeOf(value), TFieldType::DateTime};
    const bool end = fieldName.startsWith(QLatin1String("EndTime_"), Qt::CaseInsensitive);
    // The stored end is the midnight after the last day: for 45000 to 45001 the report shows 45001
    // - 1 = 45000.
    if (wholeDay && end)
        return {TDateUtils::DateOf(value) - 1, TFieldType::DateTime};
    return {TDateUtils::DateOf(value), TFieldType::DateTime};
}

void ExportHelperClassMap::Register(const QString &className, TFactory factory)
{
    // Registering a name again replaces its earlier factory.
    Factories().insert(className, std::move(factory));
}

std::unique_ptr<TExportInfoHelper> ExportHelperClassMap::CreateFor(const QString &className, bool forDisplay)
{
    const auto found = Factories().constFind(className);
    if (found == Factories().constEnd())
        return std::make_unique<TExportInfoHelper>(forDisplay);
    return found.value()(forDisplay);
}

void ExportHelperClassMap::RegisterDefaults()
{
    Register(QStringLiteral("TEvent"), [](bool forDisplay) { return std::make_unique<TExportEventHelper>(forDisplay); });
}
