/*
 * Puts typed accessors over named columns, so that the classes above deal in enums, weekday sets
 * and dates instead of field lookups. The accessors declared here are independent of each other:
 * writing a new pattern leaves the sub-pattern, festival and range columns as they were, and
 * whoever changes the kind of recurrence has to bring them in line.
 */
#pragma once
// The columns that events (T_Event) and tasks (T_Task) share, read and
// written with their types, NULL conventions and codes. Every value lives in
// the record's row; nothing is kept here.

#include "EventInfo.h"
#include "ycInfoBase.h"

// Inherits the event column names, so one alias reaches both sets. The strings must match the
// database columns exactly, because fields are looked up by them at run time and the compiler
// cannot catch a misspelling.
struct TEventTaskColumns : TEventColumns
{
    static inline const QString NextRemindTime = QStringLiteral("C_NextRemindTime");
    static inline const QString RecurrencePattern = QStringLiteral("C_RecurrencePattern");
    static inline const QString RecurrenceFrequency = QStringLiteral("C_RecurrenceFrequency");
    static inline const QString RecurrenceSubPattern = QStringLiteral("C_RecurrenceSubPattern");
    static inline const QString RecurrenceFestivalIdentifier = QStringLiteral("C_RecurrenceFestivalIdentifier");
    static inline const QString CalendarID = QStringLiteral("C_CalendarID");
    static inline const QString Workdays = QStringLiteral("C_Workdays");
    static inline const QString FirstDayOfWeek = QStringLiteral("C_FirstDayOfWeek");
    static inline const QString ConsiderDST = QStringLiteral("C_ConsiderDST");
    static inline const QString RecurrenceRangeType = QStringLiteral("C_RecurrenceRangeType");
    static inline const QString RecurrenceStartDate = QStringLiteral("C_RecurrenceStartDate");
    static inline const QString RecurrenceEndDate = QStringLiteral("C_RecurrenceEndDate");
    static inline const QString RecurrenceTimes = QStringLiteral("C_RecurrenceTimes");
};

class TEventTaskBaseRec : public TEventInfoRow<TInfoObject>
{
public:
    static QString NameFieldName() { return QStringLiteral("C_Content"); }

    TDateTime GetNextRemindTime() const;
    void SetNextRemindTime(TDateTime value);
    int GetCalendarID() const;
    void SetCalendarID(int value);
    TRecurrencePatternType GetRecurrencePattern() const;
    void SetRecurrencePattern(TRecurrencePatternType value);
    // Any code other than 0 counts as recurring, even one outside the enum; a NULL column does
    // not.
    bool IsRecurring() const { return GetRecurrencePattern() != TRecurrencePatternType::None; }
    int GetRecurrenceFrequency() const;
    void SetRecurrenceFrequency(int value);
    // Asserts that the column is set: test IsRecurrenceSubPatternNull first.
    int GetRecurrenceSubPattern() const;
    // Stores the number as given, without checking that it suits the current pattern.
    void SetRecurrenceSubPattern(int value);
    bool IsRecurrenceSubPatternNull() const;
    // Asserts that the column is set.
    int GetRecurrenceFestivalIdentifier() const;
    void SetRecurrenceFestivalIdentifier(int value);
    bool IsRecurrenceFestivalIdentifierNull() const;
    // Asserts that the argument is true; clears the column.
    void SetRecurrenceFestivalIdentifierNull(bool value);
    TRecurrenceRangeType GetRecurrenceRangeType() const;
    void SetRecurrenceRangeType(TRecurrenceRangeType value);
    TDateTime GetRecurrenceStartDate() const;
    void SetRecurrenceStartDate(TDateTime value);
    TDateTime GetRecurrenceEndDate() const;
    void SetRecurrenceEndDate(TDateTime value);
    // Gives 0 when the column is NULL, so 0 can also mean that no count was stored.
    int GetRecurrenceTimes() const;
    void SetRecurrenceTimes(int value);
    TWeekdaySet GetWorkdays() const;
    void SetWorkdays(TWeekdaySet value);
    int GetFirstDayOfWeek() const;
    void SetFirstDayOfWeek(int value);
    void SetConsiderDST(bool value);

protected:
    // For columns where NULL has a sensible default; where NULL must stay distinct from every
    // number, use a separate NULL test, as the festival does.
    int IntegerOr(const QString &column, int nullValue) const;
};
