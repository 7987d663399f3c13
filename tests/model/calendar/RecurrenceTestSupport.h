/*
 * Gives the recurrence tests a common environment and short helpers for building and printing
 * dates. The fixture sets locale, clock and calendars before each test, and the calendar
 * accessors, Series and Expand rely on that. Series makes a complete description from a few
 * arguments, and Expand turns a description into a list of ISO dates that can be compared in one
 * step.
 */
#pragma once
// A data file's two standard calendars (1 Gregorian, the default, and 2 lunar),
// an English locale and a fixed clock for the recurrence tests.

#include "CalendarArithmetic.h"
#include "CalendarMgr.h"
#include "CalendarRegistry.h"
#include "GregorianCalendar.h"
#include "LunarCalendar.h"
#include "RecurrenceInfo.h"
#include "RecurrencePatterns.h"
#include "util/ycDateTime.h"

#include <QLocale>
#include <QStringList>
#include <ostream>
#include <gtest/gtest.h>

// GoogleTest looks for PrintTo in the namespace of the argument's type. These macros put the
// overloads there even when Qt is built with a namespace of its own.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList &texts, std::ostream *out)
{
    *out << texts.join(QStringLiteral(" ")).toStdString();
}
QT_END_NAMESPACE

inline constexpr int GregorianID = 1;
inline constexpr int LunarID = 2;

inline TDateTime D(int year, int month, int day)
{
    return EncodeDate(year, month, day);
}

// Gives NullDate a word of its own, so that a missing occurrence can be read in a failure message.
// The time of day is dropped.
inline QString Iso(TDateTime date)
{
    return date == NullDate ? QStringLiteral("none") : DateTimeToQDate(date).toString(Qt::ISODate);
}

class RecurrenceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The default locale is shared by the whole process, so it has to be saved before it is
        // replaced and put back in TearDown.
        m_savedLocale = QLocale();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // The clock is set before a test creates a TRecurrenceInfo, since a new one takes its
        // default start from the current time.
        SetNowProvider([] { return EncodeDateTime(2008, 3, 1, 10, 15, 0, 0); });
        TCalendarMgr::Instance()->LoadCalendars({
            {GregorianID, CalendarGUIDToText(GregorianCalendarGUID), QStringLiteral("Gregorian"), true},
            {LunarID, CalendarGUIDToText(LunarCalendarGUID), QStringLiteral("农历"), false},
        });
    }

    void TearDown() override
    {
        SetNowProvider({});
        QLocale::setDefault(m_savedLocale);
    }

    // Both accessors use the lookup result without a check, so they work only after SetUp has
    // loaded the calendars.
    static TCalendarArithmetic &Lunar() { return *TCalendarMgr::Instance()->FindByID(LunarID)->GetCalendarArithmetic(); }
    static TCalendarArithmetic &Gregorian()
    {
        return *TCalendarMgr::Instance()->FindByID(GregorianID)->GetCalendarArithmetic();
    }

    // A series without end from start, 09:00 for 60 minutes, weeks from Monday.
    static TRecurrenceInfo Series(TRecurrencePatternType pattern, TDateTime start, int frequency = 1,
                                  int calendarID = GregorianID)
    {
        // Sets no sub-pattern, so a test that depends on one has to choose it.
        TRecurrenceInfo info;
        info.SetPattern(pattern);
        info.SetRangeStartDate(start);
        info.SetFrequency(frequency);
        info.SetCalendarID(calendarID);
        info.SetStartTimeOfDay(EncodeTime(9, 0, 0, 0));
        info.SetDuration(60);
        info.SetRangeType(TRecurrenceRangeType::NoEndDate);
        info.SetFirstDayOfWeek(1);
        info.SetWorkdays(MondayToFriday);
        return info;
    }

    // The first count occurrences of the series, stepped with on-or-after.
    static QStringList Expand(const IRecurrenceInfo &info, int count)
    {
        const auto pattern = TRecurrencePatternFactory::CreatePattern(info);
        QStringList dates;
        // The range start need not be an occurrence. The first real one is found here and then
        // stays the reference for each step, as a stepped date may have been cut to a short month.
        // NullDate gives an empty list.
        TDateTime first = pattern->FirstOccurrenceFrom(info.GetRangeStartDate());
        for (TDateTime day = first; dates.size() < count && day != NullDate;
             day = pattern->GetOccurrenceOnOrAfter(day + 1, first))
            dates << Iso(day);
        return dates;
    }

private:
    QLocale m_savedLocale;
};
