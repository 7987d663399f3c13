/*
 * Stores diary entries by whole day and finds them again by day or by month. The record drops the
 * time from its date, and a field handler derives the year and month columns from it. The gateway
 * relies on both: FindByDate compares C_Date for equality, and GetYearMonths reads the derived
 * columns. Its queries leave out rows marked as deleted.
 */
#include "Diary.h"

#include "domain/HeDataMapperBase.h"
#include "ycDiaryUtils.h"
#include "util/ycFormat.h"

#include <QCoreApplication>
#include <cmath>

namespace {
// Cuts off the time of day: 45000.75 becomes 45000. SetDate and FindByDate must both use it, or an
// entry saved in the afternoon would not match its own day.
TDateTime DayOf(TDateTime value)
{
    return std::trunc(value);
}
} // namespace

TDateTime TDiary::GetDate() const
{
    return GetDateTime(DateFieldName());
}

void TDiary::SetDate(TDateTime date)
{
    SetDateTime(DateFieldName(), DayOf(date));
}

int TDiary::GetYear() const
{
    return GetInteger(QStringLiteral("C_Year"));
}

int TDiary::GetMonth() const
{
    return GetInteger(QStringLiteral("C_Month"));
}

int TDiary::GetIconKind() const
{
    // An entry without a stored icon reads as kind 0, the same kind InitNew gives.
    const TField &field = FieldByName(QStringLiteral("C_IconKind"));
    return field.IsNull() ? 0 : field.AsInteger();
}

void TDiary::SetIconKind(int kind)
{
    // The kind is checked on writing only; GetIconKind returns whatever number the row holds.
    YC_ASSERT(IsValidDiaryIconKind(kind));
    SetInteger(QStringLiteral("C_IconKind"), kind);
}

void TDiary::InitNew()
{
    TInfoObject::InitNew();
    SetDate(Today());
    DateChanged(); // handlers are not subscribed yet
    SetIconKind(0);
    SetName(QCoreApplication::translate("ycDiary", "Diary"));
}

void TDiary::RegisterFieldHandlers()
{
    TInfoObject::RegisterFieldHandlers();
    // From here on a change to the date field, including one that does not come through SetDate,
    // also updates the year and month.
    SubscribeFieldChange(DateFieldName(), &TDiary::DateChanged);
}

void TDiary::DateChanged()
{
    const TDateTime date = GetDate();
    // An empty date has no year or month to decode, so both columns keep their values.
    if (date == NullDate)
        return;
    int year = 0, month = 0, day = 0;
    // For 15 March 2024 this stores 2024 and 3; the day is decoded but not stored separately.
    DecodeDate(date, year, month, day);
    SetInteger(QStringLiteral("C_Year"), year);
    SetInteger(QStringLiteral("C_Month"), month);
}

// ================================================================== TDiaryGateway

namespace {
const QString DiaryTable = QStringLiteral("T_Diary");
}

IDataSetSourcePtr TDiaryGateway::FindByDate(TDateTime date, int cursorKind)
{
    TycConnectionBase &connection = THeDataGateway::Connection();
    const QString condition = FormatArgs(QStringLiteral("C_DeletedFlag = %s AND C_Date = %s"),
                                         connection.BoolToSQL(false), connection.DateTimeToSQL(DayOf(date)));
    return THeDataGateway::FindWhere(DiaryTable, condition, cursorKind);
}

QList<int> TDiaryGateway::GetIDsOfDate(TDateTime date)
{
    IDataSetSourcePtr rows = FindByDate(date, ckReadOnly);
    TDataSet &dataSet = rows->GetDataSet();
    QList<int> ids;
    // The field reference is fetched once and gives the value of the current row each time the
    // cursor moves.
    const TField &key = dataSet.FieldByName(QStringLiteral("C_ID"));
    for (dataSet.First(); !dataSet.Eof(); dataSet.Next())
        ids.append(key.AsInteger());
    return ids;
}

QList<TYearMonthPair> TDiaryGateway::GetYearMonths()
{
    TycConnectionBase &connection = THeDataGateway::Connection();
    // DISTINCT gives one pair per month however many entries it has, in time order. The pairs are
    // read by position below, so C_Year must stay before C_Month in the select list.
    IDataSetSourcePtr rows = connection.OpenQuery(
        FormatArgs(QStringLiteral("SELECT DISTINCT C_Year, C_Month FROM %s WHERE C_DeletedFlag = %s "
                                  "ORDER BY C_Year, C_Month"),
                   DiaryTable, connection.BoolToSQL(false)),
        ckReadOnly);
    TDataSet &dataSet = rows->GetDataSet();
    QList<TYearMonthPair> pairs;
    for (dataSet.First(); !dataSet.Eof(); dataSet.Next())
        pairs.append({dataSet.Field(0).AsInteger(), dataSet.Field(1).AsInteger()});
    return pairs;
}
