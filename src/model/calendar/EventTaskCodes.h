#pragma once
// The codes stored in the columns of events and tasks. They are bytes in the
// data file; the program writes no other values, but a file (or an import)
// may hold any byte, so readers check before they trust one.

#include <QString>
#include <QtGlobal>

// A set of weekdays: bit d set for weekday d (1 Monday .. 7 Sunday).
using TWeekdaySet = quint8;
inline constexpr TWeekdaySet AllWeekdays = 0xFE;
inline constexpr TWeekdaySet MondayToFriday = 62;

enum class TRecurrencePatternType : quint8 {
    None = 0,
    Daily = 1,
    Weekly = 2,
    Monthly = 3,
    Yearly = 4,
    Regular = 5, // yearly at a fixed offset from a festival
};

enum class TRecurrenceRangeType : quint8 {
    NoEndDate = 0,
    EndByDate = 1,
    EndAfterOccurrences = 2,
};

enum class TDailySubPattern : quint8 {
    EveryNDays = 0,
    EveryWorkday = 1,
    EveryWeekendDay = 2,
};

enum class TMonthlyAnnuallySubPattern : quint8 {
    NthDay = 0,
    NthLastDay = 1,
    NthWorkday = 2,
    NthLastWorkday = 3,
    NthWeekendDay = 4,
    NthLastWeekendDay = 5,
    NthDayOfWeek = 6,
    LastDayOfWeek = 7,
};

enum class TRemindType : quint8 {
    None = 0,
    BeforeStart = 1,
    BeforeEnd = 2, // tasks: before the due date
    AtSpecialTime = 3,
};

enum class TEventTaskPriority : quint8 { Low = 0, Normal = 1, High = 2 };

enum class TTaskState : quint8 {
    NotStarted = 0,
    InProgress = 1,
    Completed = 2,
    Awaiting = 3,
    Postponed = 4,
};

enum class TAnniversaryType : quint8 { None = 0, Birthday = 1, Anniversary = 2 };

enum class TTimeUnit : quint8 { Minute = 0, Hour = 1, Day = 2, Week = 3, Month = 4, Year = 5 };

// Importer checks: an imported code outside these is replaced by the caller.
bool IsValidPriority(quint8 value);
// The byte is read as signed, as the importer hands it over.
bool IsValidTaskState(quint8 value);

// The display names of priorities and task states.
QString PriorityText(TEventTaskPriority priority);
QString TaskStateText(TTaskState state);
