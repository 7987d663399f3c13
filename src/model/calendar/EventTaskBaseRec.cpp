/*
 * Moves values between the current row's fields and typed results, one column per method. Optional
 * integers are read through IntegerOr, which puts a chosen default in place of NULL, while the
 * sub-pattern and the festival are guarded by an assertion and have a separate NULL test. Setters
 * write straight to the field and check no ranges, and no setter adjusts another column, so
 * keeping the recurrence columns consistent is left to the code that calls them.
 */
#include "EventTaskBaseRec.h"

#include "util/ycException.h"

using C = TEventTaskColumns;

// Tests for NULL before converting, so a column that was never set gives the caller's default,
// while a stored 0 comes back as 0.
int TEventTaskBaseRec::IntegerOr(const QString &column, int nullValue) const
{
    const TField &field = FieldByName(column);
    return field.IsNull() ? nullValue : field.AsInteger();
}

TDateTime TEventTaskBaseRec::GetNextRemindTime() const
{
    return GetDateTime(C::NextRemindTime);
}

void TEventTaskBaseRec::SetNextRemindTime(TDateTime value)
{
    SetDateTime(C::NextRemindTime, value);
}

int TEventTaskBaseRec::GetCalendarID() const
{
    return GetInteger(C::CalendarID);
}

void TEventTaskBaseRec::SetCalendarID(int value)
{
    SetInteger(C::CalendarID, value);
}

TRecurrencePatternType TEventTaskBaseRec::GetRecurrencePattern() const
{
    // NULL reads as 0, which is None, so such a record does not recur. The cast does not check the
    // code, so a switch over the result can meet a value outside the enum.
    return TRecurrencePatternType(IntegerOr(C::RecurrencePattern, 0));
}

void TEventTaskBaseRec::SetRecurrencePattern(TRecurrencePatternType value)
{
    FieldByName(C::RecurrencePattern).SetAsInteger(int(value));
}

int TEventTaskBaseRec::GetRecurrenceFrequency() const
{
    return IntegerOr(C::RecurrenceFrequency, 0);
}

void TEventTaskBaseRec::SetRecurrenceFrequency(int value)
{
    FieldByName(C::RecurrenceFrequency).SetAsInteger(value);
}

int TEventTaskBaseRec::GetRecurrenceSubPattern() const
{
    // 0 is a real code here (EveryNDays or NthDay), so NULL cannot be folded into it as the other
    // integer columns do.
    YC_ASSERT(!IsRecurrenceSubPatternNull());
    return FieldByName(C::RecurrenceSubPattern).AsInteger();
}

void TEventTaskBaseRec::SetRecurrenceSubPattern(int value)
{
    FieldByName(C::RecurrenceSubPattern).SetAsInteger(value);
}

bool TEventTaskBaseRec::IsRecurrenceSubPatternNull() const
{
    return FieldByName(C::RecurrenceSubPattern).IsNull();
}

int TEventTaskBaseRec::GetRecurrenceFestivalIdentifier() const
{
    YC_ASSERT(!IsRecurrenceFestivalIdentifierNull());
    return FieldByName(C::RecurrenceFestivalIdentifier).AsInteger();
}

void TEventTaskBaseRec::SetRecurrenceFestivalIdentifier(int value)
{
    FieldByName(C::RecurrenceFestivalIdentifier).SetAsInteger(value);
}

bool TEventTaskBaseRec::IsRecurrenceFestivalIdentifierNull() const
{
    return FieldByName(C::RecurrenceFestivalIdentifier).IsNull();
}

void TEventTaskBaseRec::SetRecurrenceFestivalIdentifierNull(bool value)
{
    // Only clearing is possible through this method; a festival is set by writing its identifier.
    YC_ASSERT(value);
    FieldByName(C::RecurrenceFestivalIdentifier).Clear();
}

TRecurrenceRangeType TEventTaskBaseRec::GetRecurrenceRangeType() const
{
    // NULL becomes NoEndDate, so a series without a stored range type is open-ended.
    return TRecurrenceRangeType(IntegerOr(C::RecurrenceRangeType, 0));
}

void TEventTaskBaseRec::SetRecurrenceRangeType(TRecurrenceRangeType value)
{
    FieldByName(C::RecurrenceRangeType).SetAsInteger(int(value));
}

TDateTime TEventTaskBaseRec::GetRecurrenceStartDate() const
{
    return GetDateTime(C::RecurrenceStartDate);
}

void TEventTaskBaseRec::SetRecurrenceStartDate(TDateTime value)
{
    SetDateTime(C::RecurrenceStartDate, value);
}

TDateTime TEventTaskBaseRec::GetRecurrenceEndDate() const
{
    return GetDateTime(C::RecurrenceEndDate);
}

void TEventTaskBaseRec::SetRecurrenceEndDate(TDateTime value)
{
    SetDateTime(C::RecurrenceEndDate, value);
}

int TEventTaskBaseRec::GetRecurrenceTimes() const
{
    return IntegerOr(C::RecurrenceTimes, 0);
}

void TEventTaskBaseRec::SetRecurrenceTimes(int value)
{
    FieldByName(C::RecurrenceTimes).SetAsInteger(value);
}

TWeekdaySet TEventTaskBaseRec::GetWorkdays() const
{
    // NULL gives the empty set. A stored 62 is 2+4+8+16+32, bits 1 to 5, Monday to Friday.
    return TWeekdaySet(IntegerOr(C::Workdays, 0));
}

void TEventTaskBaseRec::SetWorkdays(TWeekdaySet value)
{
    FieldByName(C::Workdays).SetAsInteger(value);
}

int TEventTaskBaseRec::GetFirstDayOfWeek() const
{
    // The default is 1, Monday, and not 0, because weekdays are numbered from 1 to 7.
    return IntegerOr(C::FirstDayOfWeek, 1);
}

void TEventTaskBaseRec::SetFirstDayOfWeek(int value)
{
    FieldByName(C::FirstDayOfWeek).SetAsInteger(value);
}

void TEventTaskBaseRec::SetConsiderDST(bool value)
{
    FieldByName(C::ConsiderDST).SetAsBoolean(value);
}
