#pragma once
// The occurrence engine: for one recurrence description, which day is the
// first occurrence, which one is in progress at or follows a moment, which is
// the n-th, and how many fall up to a date. One class per pattern; monthly and
// yearly patterns count in the months and years of the description's
// calendar, leap months included.
//
// A pattern reads its description live and does not own it: make one for one
// question or one expansion, while the description lives. Dates are whole
// day counts; NullDate means "none". Every walk is bounded, so no description
// can make a question run away.

#include "EventTaskCodes.h"
#include "util/ycDateTime.h"

#include <memory>

class IRecurrenceInfo;
class TCalendarArithmetic;

class TRecurrencePatternBase
{
public:
    explicit TRecurrencePatternBase(const IRecurrenceInfo &info);
    virtual ~TRecurrencePatternBase() = default;
    TRecurrencePatternBase(const TRecurrencePatternBase &) = delete;
    TRecurrencePatternBase &operator=(const TRecurrencePatternBase &) = delete;

    virtual TDateTime GetMaxDate() const;
    virtual TDateTime GetMinDate() const;
    // The first occurrence on or after the date of the series whose first
    // occurrence is first.
    virtual TDateTime GetOccurrenceOnOrAfter(TDateTime date, TDateTime first) const = 0;
    // Occurrences from a to b, both occurrences and both counted.
    virtual int CountOccurrencesBetween(TDateTime a, TDateTime b) const = 0;
    // The n-th occurrence, first being the first (n = 1); the maximum date
    // when it lies beyond the calendar.
    virtual TDateTime GetNthOccurrenceFrom(int n, TDateTime first) const = 0;
    // The kind of day the sub-pattern asks for; the frequency plays no part.
    virtual bool MatchesDate(TDateTime date) const = 0;
    virtual TDateTime FirstMatchOnOrAfter(TDateTime date) const;
    // Whether the description can produce occurrences at all.
    virtual bool IsValidPattern() const = 0;

    TDateTime FirstOccurrenceFrom(TDateTime date) const;
    TDateTime FindFirstOccurrence(TDateTime date) const { return FirstOccurrenceFrom(date); }
    TDateTime FirstOccurrenceAfter(TDateTime date) const;
    bool IsOccurrenceDate(TDateTime date) const;
    TDateTime GetNthOccurrence(int n, TDateTime date) const;
    // Occurrences of the series starting at from that fall on or before to.
    int CountOccurrencesUpTo(TDateTime from, TDateTime to) const;
    // The date of the first occurrence starting after the moment.
    TDateTime GetNextOccurrenceAfter(TDateTime moment) const;
    // The date of the occurrence in progress at the moment, else the next one.
    TDateTime GetOccurrenceAt(TDateTime moment) const;
    TWeekdaySet GetWeekendDays() const;
    TDateTime GetRangeEndMoment() const;

protected:
    const IRecurrenceInfo &Info() const { return m_info; }
    // The calendar the series counts in (the default one when the
    // description's calendar is unknown).
    const TCalendarArithmetic &Calendar() const { return *m_calendar; }
    int Frequency() const;
    TDateTime ClampToMaxDate(TDateTime date) const;
    static void AssertWholeDate(TDateTime date);

private:
    TDateTime FindOccurrence(bool afterOnly, TDateTime moment) const;
    bool Qualifies(TDateTime day, bool afterOnly, TDateTime moment) const;
    TDateTime LimitToRange(TDateTime date) const;

    const IRecurrenceInfo &m_info;
    const TCalendarArithmetic *m_calendar;
};

class TDailyRecurrence : public TRecurrencePatternBase
{
public:
    using TRecurrencePatternBase::TRecurrencePatternBase;
    TDateTime GetOccurrenceOnOrAfter(TDateTime date, TDateTime first) const override;
    int CountOccurrencesBetween(TDateTime a, TDateTime b) const override;
    TDateTime GetNthOccurrenceFrom(int n, TDateTime first) const override;
    bool MatchesDate(TDateTime date) const override;
    bool IsValidPattern() const override;

private:
    TWeekdaySet DaySet() const;
};

class TWeeklyRecurrence : public TRecurrencePatternBase
{
public:
    using TRecurrencePatternBase::TRecurrencePatternBase;
    TDateTime GetOccurrenceOnOrAfter(TDateTime date, TDateTime first) const override;
    int CountOccurrencesBetween(TDateTime a, TDateTime b) const override;
    TDateTime GetNthOccurrenceFrom(int n, TDateTime first) const override;
    bool MatchesDate(TDateTime date) const override;
    bool IsValidPattern() const override;

private:
    TDateTime WeekStart(TDateTime date) const;
};

class TMonthlyAnnuallyRecurrenceBase : public TRecurrencePatternBase
{
public:
    using TRecurrencePatternBase::TRecurrencePatternBase;
    TDateTime GetOccurrenceOnOrAfter(TDateTime date, TDateTime first) const override;
    int CountOccurrencesBetween(TDateTime a, TDateTime b) const override;
    TDateTime GetNthOccurrenceFrom(int n, TDateTime first) const override;
    bool MatchesDate(TDateTime date) const override;
    bool IsValidPattern() const override;

    virtual TMonthlyAnnuallySubPattern GetSubPattern() const = 0;
    // Steps forward only: lunar months and years cannot be stepped back.
    virtual TDateTime IncPeriods(TDateTime date, int n) const = 0;
    virtual int PeriodsBetween(TDateTime a, TDateTime b) const = 0;
    // A day of the period holding candidate, in the month the sub-pattern
    // looks at.
    virtual TDateTime AlignToFirst(TDateTime candidate, TDateTime first) const = 0;

    // The day of candidate's month that the sub-pattern derives from first.
    TDateTime AdjustToSubPattern(TDateTime candidate, TDateTime first) const;
};

class TMonthlyRecurrence : public TMonthlyAnnuallyRecurrenceBase
{
public:
    using TMonthlyAnnuallyRecurrenceBase::TMonthlyAnnuallyRecurrenceBase;
    TMonthlyAnnuallySubPattern GetSubPattern() const override;
    TDateTime IncPeriods(TDateTime date, int n) const override;
    int PeriodsBetween(TDateTime a, TDateTime b) const override;
    TDateTime AlignToFirst(TDateTime candidate, TDateTime first) const override;
};

class TAnnuallyRecurrence : public TMonthlyAnnuallyRecurrenceBase
{
public:
    using TMonthlyAnnuallyRecurrenceBase::TMonthlyAnnuallyRecurrenceBase;
    TMonthlyAnnuallySubPattern GetSubPattern() const override;
    TDateTime IncPeriods(TDateTime date, int n) const override;
    int PeriodsBetween(TDateTime a, TDateTime b) const override;
    TDateTime AlignToFirst(TDateTime candidate, TDateTime first) const override;
};

// Yearly at a fixed number of days from a festival.
class TRegularRecurrence : public TRecurrencePatternBase
{
public:
    explicit TRegularRecurrence(const IRecurrenceInfo &info);
    TDateTime GetMaxDate() const override;
    TDateTime GetMinDate() const override;
    TDateTime GetOccurrenceOnOrAfter(TDateTime date, TDateTime first) const override;
    int CountOccurrencesBetween(TDateTime a, TDateTime b) const override;
    TDateTime GetNthOccurrenceFrom(int n, TDateTime first) const override;
    bool MatchesDate(TDateTime date) const override;
    bool IsValidPattern() const override;

    TDateTime GetFestivalOccurrence(TDateTime date) const;

private:
    // The calendar the festival belongs to, which may differ from the one
    // the years are counted in.
    const TCalendarArithmetic *m_festivalCalendar;
};

class TRecurrencePatternFactory
{
public:
    // A pattern for patterns 1-5; another value is an internal error.
    static std::unique_ptr<TRecurrencePatternBase> CreatePattern(const IRecurrenceInfo &info);
    // The pattern keeps a reference: a temporary description would dangle.
    static std::unique_ptr<TRecurrencePatternBase> CreatePattern(const IRecurrenceInfo &&info) = delete;
};
