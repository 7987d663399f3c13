#pragma once
// The Chinese lunisolar calendar for the lunar years 1901 to 2050, driven by
// the packed tables of LunarCalendarTables.cpp. Its festivals are the 24
// solar terms, whose dates are Gregorian dates.

#include "CalendarArithmetic.h"

// Chinese lunar kind {F4507597-E5E4-434A-AF5A-7507613FEF82}.
inline constexpr QUuid LunarCalendarGUID{0xF4507597, 0xE5E4, 0x434A, 0xAF, 0x5A,
                                         0x75, 0x07, 0x61, 0x3F, 0xEF, 0x82};

class TLunarCalendar : public TCalendarArithmetic
{
public:
    static constexpr int SolarTermCount = 24;

    QUuid GetCalendarGUID() const override;
    QString GetCalendarName() const override;
    bool IsGregorian() const override;
    void GetMinYMD(int &year, int &month, int &day) const override;
    void GetMaxYMD(int &year, int &month, int &day) const override;
    int GetMaxMonthNumber() const override;
    int GetMaxDaysInMonth() const override;
    int GetMaxDaysInMonthOf(int monthNumber) const override;
    QList<int> GetFestivalIDs() const override;
    bool IsFestivalDateGregorian(int festivalID) const override;
    QString GetFestivalName(int festivalID) const override;
    void GetFestivalFirstYMD(int festivalID, int &year, int &month, int &day) const override;
    void GetFestivalLastYMD(int festivalID, int &year, int &month, int &day) const override;
    bool GetFestivalYMD(int year, int festivalID, int &month, int &day) const override;
    int GetMonthsInYear(int year) const override;
    int GetDaysInMonth(int year, int monthValue) const override;
    int MonthIndexToValue(int year, int monthIndex) const override;
    int MonthValueToIndex(int year, int monthValue) const override;
    bool IsValidMonth(int year, int monthValue) const override;
    void ToGregorian(int year, int monthValue, int day,
                     int &gregorianYear, int &gregorianMonth, int &gregorianDay) const override;
    void FromGregorian(int gregorianYear, int gregorianMonth, int gregorianDay,
                       int &year, int &monthValue, int &day) const override;
    QString GetMonthName(int monthValue) const override;
    QString FormatShortDate(int year, int monthValue, int day) const override;
    QString FormatLongDate(int year, int monthValue, int day, bool withCyclicYear) const override;
    QString DecorateWithName(const QString &text) const override;
    QString GetDayCellText(int year, int monthValue, int day, quint8 flags) const override;
    bool HasOwnDayTexts() const override;
    TDateTime GetMinDate() const override;
    TDateTime GetMaxDate() const override;
    TDateTime IncMonth(TDateTime date, int n) const override;
    TDateTime IncYear(TDateTime date, int n) const override;
    int MonthsBetween(TDateTime date1, TDateTime date2) const override;

    // The number of the month followed by the year's leap month, 0 for none.
    int GetLeapMonth(int year) const;
    int GetYearDays(int year) const;
    // offset: days from lunar 1901-01-01 (Gregorian 1901-02-19).
    void DayOffsetToYMD(int offset, int &year, int &monthValue, int &day) const;
    QString GetDayName(int day) const;
    QString GetYearName(int year) const;
    QString GetCyclicYearName(int year) const;

private:
    // Days from lunar 1901-01-01, checked: raises EConvertError for a date the
    // calendar does not have.
    int YMDToDayOffset(int year, int monthValue, int day) const;
    int AbsoluteMonth(TDateTime date, int &day) const;
};
