/*
 * Pairs a static Easter calculation with the calendar class that offers it as a festival. The
 * calendar keeps no data members of its own here, and its overrides are const, so results follow
 * from the arguments, the constants and, for texts, the locale.
 */
#pragma once
// The Gregorian calendar as a calendar system: its conversions are identities
// and its one festival is Easter Sunday.

#include "CalendarArithmetic.h"

// Gregorian kind {18BDB340-2564-4BF5-8C92-B18201693949}.
inline constexpr QUuid GregorianCalendarGUID{0x18BDB340, 0x2564, 0x4BF5, 0x8C, 0x92,
                                             0xB1, 0x82, 0x01, 0x69, 0x39, 0x49};

// Usable without a calendar object. Callers must keep the year within the two bounds, since both
// methods assert otherwise.
class TEasterCalc
{
public:
    // Both bounds are inclusive, and they also limit the years in which the calendar reports the
    // festival.
    static constexpr int FirstYear = 1900;
    static constexpr int LastYear = 2099;

    // Easter Sunday is April d for d > 0, else March d + 31.
    static int GetEasterMonthDay(int year);
    static TDateTime GetEasterDate(int year);
};

// Month numbers, indexes and values are all 1 to 12 here, so they may be interchanged; code
// written against the base class should not rely on that.
class TGregorianCalendar : public TCalendarArithmetic
{
public:
    // THolidayEntryParser declares its own constant with the same value and stores it in parsed
    // special dates, so the two must stay equal.
    static constexpr int EasterFestivalID = 1;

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
    // Returns false without touching month and day when the year lies outside the Easter range.
    bool GetFestivalYMD(int year, int festivalID, int &month, int &day) const override;
    int GetMonthsInYear(int year) const override;
    int GetDaysInMonth(int year, int monthValue) const override;
    int MonthIndexToValue(int year, int monthIndex) const override;
    int MonthValueToIndex(int year, int monthValue) const override;
    // Tests a month without asserting, so it suits unchecked input; the name and length methods
    // expect a valid month.
    bool IsValidMonth(int year, int monthValue) const override;
    void ToGregorian(int year, int monthValue, int day,
                     int &gregorianYear, int &gregorianMonth, int &gregorianDay) const override;
    void FromGregorian(int gregorianYear, int gregorianMonth, int gregorianDay,
                       int &year, int &monthValue, int &day) const override;
    QString GetMonthName(int monthValue) const override;
    QString FormatShortDate(int year, int monthValue, int day) const override;
    QString FormatLongDate(int year, int monthValue, int day, bool withCyclicYear) const override;
    QString GetDayCellText(int year, int monthValue, int day, quint8 flags) const override;
    TDateTime GetMinDate() const override;
    TDateTime GetMaxDate() const override;
    QString DateToShortText(TDateTime date) const override;
    QString DateToLongText(TDateTime date, bool withCyclicYear) const override;
    // Keeps the time of day and shortens the day to fit the target month. A null or out-of-range
    // date gives NullDate.
    TDateTime IncMonth(TDateTime date, int n) const override;
    TDateTime IncYear(TDateTime date, int n) const override;
    int MonthsBetween(TDateTime date1, TDateTime date2) const override;
};
