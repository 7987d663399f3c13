#pragma once
// A calendar system: converts its own year, month and day to and from the
// Gregorian calendar, knows its months (leap months included), its festivals
// and how to name its dates. Dates are always Gregorian day counts
// (TDateTime); only the calendar's view of them differs.
//
// A month is passed as a month value: the month number (1-12) in the low 16
// bits, plus LeapMonthFlag when it is the second month of that number in a
// lunar year. A month index is the 1-based position of a month in its year.
//
// Objects have no state of their own and may be shared.

#include "util/ycDateTime.h"

#include <QList>
#include <QString>
#include <QUuid>
#include <QtGlobal>

class TCalendarArithmetic
{
public:
    static constexpr int LeapMonthFlag = 0x10000;

    static int GetMonthNumber(int monthValue) { return monthValue & 0xFFFF; }
    static bool IsLeapMonth(int monthValue) { return monthValue > 0xFFFF; }
    static int MakeLeapMonth(int monthNumber) { return monthNumber + LeapMonthFlag; }

    virtual ~TCalendarArithmetic() = default;

    // The 34 operations, in slot order.
    virtual QUuid GetCalendarGUID() const = 0;
    virtual QString GetCalendarName() const = 0;
    virtual bool IsGregorian() const = 0;
    virtual void GetMinYMD(int &year, int &month, int &day) const = 0;
    virtual void GetMaxYMD(int &year, int &month, int &day) const = 0;
    virtual int GetMaxMonthNumber() const = 0;
    virtual int GetMaxDaysInMonth() const = 0;
    virtual int GetMaxDaysInMonthOf(int monthNumber) const = 0;
    virtual QList<int> GetFestivalIDs() const = 0;
    virtual bool IsFestivalDateGregorian(int festivalID) const = 0;
    virtual QString GetFestivalName(int festivalID) const = 0;
    virtual void GetFestivalFirstYMD(int festivalID, int &year, int &month, int &day) const = 0;
    virtual void GetFestivalLastYMD(int festivalID, int &year, int &month, int &day) const = 0;
    // False when the festival's date is not known for that year.
    virtual bool GetFestivalYMD(int year, int festivalID, int &month, int &day) const = 0;
    virtual int GetMonthsInYear(int year) const = 0;
    virtual int GetDaysInMonth(int year, int monthValue) const = 0;
    virtual int MonthIndexToValue(int year, int monthIndex) const = 0;
    virtual int MonthValueToIndex(int year, int monthValue) const = 0;
    virtual bool IsValidMonth(int year, int monthValue) const = 0;
    // Raises EConvertError for a date this calendar does not have.
    virtual void ToGregorian(int year, int monthValue, int day,
                             int &gregorianYear, int &gregorianMonth, int &gregorianDay) const = 0;
    virtual void FromGregorian(int gregorianYear, int gregorianMonth, int gregorianDay,
                               int &year, int &monthValue, int &day) const = 0;
    virtual QString GetMonthName(int monthValue) const = 0;
    virtual QString FormatShortDate(int year, int monthValue, int day) const = 0;
    virtual QString FormatLongDate(int year, int monthValue, int day, bool withCyclicYear) const = 0;
    virtual QString DecorateWithName(const QString &text) const;
    // Flag bits: DayCellMonthBeforeDay, DayCellFestivals, DayCellMonthOnFirstDay.
    virtual QString GetDayCellText(int year, int monthValue, int day, quint8 flags) const = 0;
    virtual bool HasOwnDayTexts() const;
    virtual TDateTime GetMinDate() const;
    virtual TDateTime GetMaxDate() const;
    virtual QString DateToShortText(TDateTime date) const;
    virtual QString DateToLongText(TDateTime date, bool withCyclicYear) const;
    // The stepping operations never throw: a date they cannot step from or a
    // result beyond the calendar gives NullDate; a step count so large that
    // the month arithmetic overflows gives GetMaxDate().
    virtual TDateTime IncMonth(TDateTime date, int n) const = 0;
    virtual TDateTime IncYear(TDateTime date, int n) const = 0;
    // Whole calendar months from the earlier to the later date.
    virtual int MonthsBetween(TDateTime date1, TDateTime date2) const = 0;

    // Built on the operations above.
    TDateTime EncodeDate(int year, int monthValue, int day) const;
    void DecodeDate(TDateTime date, int &year, int &monthValue, int &day) const;
    int DecodeYear(TDateTime date) const;
    bool IsInRange(TDateTime date) const;
    bool IsSameMonth(TDateTime date1, TDateTime date2) const;
    bool IsSameYear(TDateTime date1, TDateTime date2) const;
    int YearsBetween(TDateTime date1, TDateTime date2) const;
    TDateTime GetFirstDayOfYear(TDateTime date) const;
    int GetLastMonthOfYear(int year) const;
    TDateTime GetLastDayOfYear(TDateTime date) const;
    // With clamp, a result outside the date's calendar year (or outside the
    // calendar) becomes that year's first day (n <= 0) or last day (n > 0).
    TDateTime IncDays(TDateTime date, int n, bool clamp) const;

    TDateTime GetFestivalDateInYear(int year, int festivalID) const;
    TDateTime GetFestivalDateInYearOf(int festivalID, TDateTime date) const;
    TDateTime GetFestivalFirstDate(int festivalID) const;
    TDateTime GetFestivalLastDate(int festivalID) const;
    bool IsFestivalYMD(int year, int monthValue, int festivalID, int day) const;
    bool IsFestivalDate(int festivalID, TDateTime date) const;
    QList<int> GetFestivalsOnDate(TDateTime date) const;
    bool HasNonGregorianFestivals() const;
    QList<int> GetGregorianFestivalIDs() const;
    QList<int> GetNonGregorianFestivalIDs() const;
    QString GetDateCellText(TDateTime date, quint8 flags) const;

    // Flag bits of GetDayCellText.
    static constexpr quint8 DayCellMonthBeforeDay = 1;
    static constexpr quint8 DayCellFestivals = 2;
    static constexpr quint8 DayCellMonthOnFirstDay = 4;

protected:
    // The whole-day part of a date, as the calendar compares dates.
    static qint64 DayOf(TDateTime date);
    static bool IsNull(TDateTime date);

private:
    QList<int> FestivalIDsWhere(bool gregorianDated) const;
    TDateTime FestivalYMDToDate(int festivalID, int year, int month, int day) const;
};
