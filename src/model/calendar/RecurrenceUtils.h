#pragma once
// Small date and weekday helpers shared by the recurrence units.

#include "EventTaskCodes.h"
#include "util/ycDateTime.h"

#include <QString>

class TCalendarArithmetic;

namespace recurrence {

TDateTime DatePart(TDateTime value);
TDateTime TimePart(TDateTime value);
bool IsWholeDate(TDateTime value);
bool IsNullDate(TDateTime value);
// Null-aware: two empty values are the same, an empty and a set one are not.
bool SameTimeOfDay(TDateTime a, TDateTime b);
bool SameDay(TDateTime a, TDateTime b);

inline bool IsDayInSet(TWeekdaySet set, int weekday) { return (set >> weekday) & 1; }
int DaysInSet(TWeekdaySet set);
// Days of the set among weekdays from..to (1..7, from <= to).
int DaysInSetBetween(TWeekdaySet set, int fromWeekday, int toWeekday);
TWeekdaySet InvertDaySet(TWeekdaySet set);

QString OrdinalText(int n);

// The calendar system of a calendar row of the open file; nullptr when the
// row is unknown.
TCalendarArithmetic *FindCalendarArithmetic(int calendarID);
int DefaultCalendarID();
// The given calendar, or the default one for a row that is gone: a series
// keeps showing (in the default calendar) rather than vanish.
const TCalendarArithmetic &CalendarOrDefault(const TCalendarArithmetic *calendar);
QString LongDayName(int weekday);
// The names of the set's days, in week order from the first day, joined by ", ".
QString DaySetToText(TWeekdaySet set, int firstDayOfWeek);

} // namespace recurrence
