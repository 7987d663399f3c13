/*
 * Parses the row's GUID text to choose the calendar system; malformed text becomes a null QUuid,
 * which is passed to the factory like any other.
 */
#include "Calendar.h"

#include "CalendarRegistry.h"

TCalendar::TCalendar(TCalendarRow row)
    : m_row(std::move(row))
{
}

TCalendar::~TCalendar() = default;

QUuid TCalendar::GetCalendarGUID() const
{
    return QUuid(m_row.calendarGUID);
}

TCalendarArithmetic *TCalendar::GetCalendarArithmetic() const
{
    if (!m_arithmetic)
        m_arithmetic = TCalendarArithmeticFactory::CreateCalendarArithmetic(GetCalendarGUID());
    return m_arithmetic.get();
}
