#pragma once
// A diary entry: one day's text. Its year and month are kept beside the
// date for the diary navigator's year and month tree.

#include "ycInfoBase.h"

#include <QList>

class TDiary : public TInfoObject
{
    YC_INFO_CLASS(TDiary)
public:
    static QString NameFieldName() { return QStringLiteral("C_Title"); }
    static QString DateFieldName() { return QStringLiteral("C_Date"); }

    // The day only: a time of day is cut off when writing.
    TDateTime GetDate() const;
    void SetDate(TDateTime date);
    int GetYear() const;
    int GetMonth() const;
    // An entry stored without an icon reads as kind 0 (no icon).
    int GetIconKind() const;
    // A kind outside 0 .. 11 is an assertion failure.
    void SetIconKind(int kind);

    void InitNew() override;
    void RegisterFieldHandlers() override;

private:
    void DateChanged();
};

struct TYearMonthPair
{
    int Year = 0;
    int Month = 0;
    bool operator==(const TYearMonthPair &) const = default;
};

class TDiaryGateway
{
public:
    TDiaryGateway() = delete;

    // The live entries of one day.
    static IDataSetSourcePtr FindByDate(TDateTime date, int cursorKind);
    static QList<int> GetIDsOfDate(TDateTime date);
    // Each year and month with a live entry once, in ascending order.
    static QList<TYearMonthPair> GetYearMonths();
};
