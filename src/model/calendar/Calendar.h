#pragma once
// One calendar of the open data file: a T_Calendar row and the calendar
// system made for its kind.

#include "CalendarArithmetic.h"
#include "util/ycDateTime.h"

#include <QString>
#include <QUuid>
#include <memory>

// The columns of a T_Calendar row.
struct TCalendarRow
{
    int id = NoneID;                 // C_ID
    QString calendarGUID;            // C_CalendarGUID
    QString name;                    // C_Name
    bool isGregorianCalendar = false; // C_IsGregorianCalendar: the file's default calendar
};

class TCalendar
{
public:
    explicit TCalendar(TCalendarRow row);
    ~TCalendar();
    TCalendar(const TCalendar &) = delete;
    TCalendar &operator=(const TCalendar &) = delete;

    int GetID() const { return m_row.id; }
    QString GetName() const { return m_row.name; }
    QUuid GetCalendarGUID() const;
    bool GetIsGregorianCalendar() const { return m_row.isGregorianCalendar; }
    const TCalendarRow &GetRow() const { return m_row; }

    // Made on first request and kept; nullptr (and asked again next time)
    // for a kind the program has no calendar system for.
    TCalendarArithmetic *GetCalendarArithmetic() const;

private:
    TCalendarRow m_row;
    mutable std::unique_ptr<TCalendarArithmetic> m_arithmetic;
};
