#pragma once
// A recurrence description: when an event or task repeats. The record base of
// events and tasks implements the interfaces over its columns; TRecurrenceInfo
// is the free-standing value the recurrence settings page edits as a working
// copy, and carries the defaults, the limits, equality and the sentence that
// describes a series in words.

#include "EventTaskCodes.h"
#include "util/ycDateTime.h"
#include "util/ycException.h"

#include <QString>
#include <QtGlobal>

class TCalendarArithmetic;

class IRecurrenceInfo
{
public:
    virtual ~IRecurrenceInfo() = default;
    virtual TRecurrencePatternType GetPattern() const = 0;
    virtual TDateTime GetStartTimeOfDay() const = 0;
    // Minutes; -1 means none (tasks).
    virtual qint64 GetDuration() const = 0;
    virtual TRecurrenceRangeType GetRangeType() const = 0;
    // By construction the date of the first occurrence.
    virtual TDateTime GetRangeStartDate() const = 0;
    // For a count range, the date of the last counted occurrence.
    virtual TDateTime GetRangeEndDate() const = 0;
    virtual int GetOccurrenceCount() const = 0;
    virtual int GetFrequency() const = 0;
    virtual int GetCalendarID() const = 0;
    // nullptr for an unknown calendar ID.
    virtual TCalendarArithmetic *GetCalendarArithmetic() const = 0;
    virtual TWeekdaySet GetWorkdays() const = 0;
    virtual int GetFirstDayOfWeek() const = 0;
    virtual TDailySubPattern GetDailySubPattern() const = 0;
    virtual TWeekdaySet GetWeeklySubPattern() const = 0;
    virtual TMonthlyAnnuallySubPattern GetMonthlySubPattern() const = 0;
    virtual TMonthlyAnnuallySubPattern GetYearlySubPattern() const = 0;
    // -1 for none.
    virtual int GetFestivalID() const = 0;
};

class IWritableRecurrenceInfo : public IRecurrenceInfo
{
public:
    virtual void SetPattern(TRecurrencePatternType value) = 0;
    virtual void SetStartTimeOfDay(TDateTime value) = 0;
    virtual void SetDuration(qint64 value) = 0;
    virtual void SetRangeType(TRecurrenceRangeType value) = 0;
    virtual void SetRangeStartDate(TDateTime value) = 0;
    virtual void SetRangeEndDate(TDateTime value) = 0;
    virtual void SetOccurrenceCount(int value) = 0;
    virtual void SetFrequency(int value) = 0;
    virtual void SetFirstDayOfWeek(int value) = 0;
    virtual void SetWorkdays(TWeekdaySet value) = 0;
    virtual void SetCalendarID(int value) = 0;
    virtual void SetDailySubPattern(TDailySubPattern value) = 0;
    virtual void SetWeeklySubPattern(TWeekdaySet value) = 0;
    virtual void SetMonthlySubPattern(TMonthlyAnnuallySubPattern value) = 0;
    virtual void SetYearlySubPattern(TMonthlyAnnuallySubPattern value) = 0;
    virtual void SetFestivalID(int value) = 0;
};

class EInvalidRecurrenceInfoException : public Exception
{
public:
    EInvalidRecurrenceInfoException();
    using Exception::Exception;
};

struct TRecurrenceLimit
{
    int minimum;
    int maximum;
};

class TRecurrenceInfo : public IWritableRecurrenceInfo
{
public:
    static constexpr TRecurrenceLimit DurationLimit{0, 32767};
    static constexpr TRecurrenceLimit FrequencyLimit{1, 32767};
    static constexpr TRecurrenceLimit OccurrencesLimit{1, 32767};

    // Copies the source when given, else takes the defaults.
    explicit TRecurrenceInfo(const IRecurrenceInfo *source = nullptr);
    TRecurrenceInfo(const TRecurrenceInfo &other) = default;
    TRecurrenceInfo &operator=(const TRecurrenceInfo &other) = default;
    ~TRecurrenceInfo() override = default;

    // The defaults a new description starts from; a task replaces both.
    virtual TDateTime GetDefaultStart() const;
    virtual qint64 GetDefaultDuration() const;
    virtual QString GetDescription() const;
    virtual bool IsSameAs(const TRecurrenceInfo &other) const;
    // A weekly description without any day raises EInvalidRecurrenceInfoException.
    virtual void CheckValid() const;

    // The next half or full hour from now; the default start of an event.
    static TDateTime NextHalfHour();
    void InitDefaults();
    static void SetDefaults(IWritableRecurrenceInfo &target, qint64 duration, TDateTime start);
    // Copies only the sub-pattern field of the source's own pattern, since the
    // record keeps the four in one column.
    static void CopyRecurrenceInfo(const IRecurrenceInfo &source, IWritableRecurrenceInfo &target);
    void Assign(const IRecurrenceInfo &source);
    static bool SameRecurrenceInfo(const IRecurrenceInfo &a, const IRecurrenceInfo &b);
    bool Equals(const IRecurrenceInfo &other) const;

    static void CheckDuration(qint64 value);
    static void CheckFrequency(int value);
    static void CheckOccurrences(int value);
    [[noreturn]] static void RaiseInvalidDuration();
    [[noreturn]] static void RaiseInvalidFrequency();
    [[noreturn]] static void RaiseInvalidOccurrences();
    [[noreturn]] static void RaiseInvalidRecurrenceInfo();

    TDateTime GetEndTimeOfDay() const;

    // The calendar the occurrences count in: the default calendar for a
    // festival whose date is Gregorian, else the description's own.
    static int GetEffectiveCalendarIDOf(const IRecurrenceInfo &info);
    static TCalendarArithmetic *GetEffectiveCalendarArithmeticOf(const IRecurrenceInfo &info);
    int GetEffectiveCalendarID() const;
    TCalendarArithmetic *GetEffectiveCalendarArithmetic() const;
    // Whole days from the festival in the start date's year to the start date.
    static int GetFestivalOffsetDays(const IRecurrenceInfo &info);

    static QString FormatMonthlySubPattern(TMonthlyAnnuallySubPattern subPattern,
                                           const TCalendarArithmetic &calendar, TWeekdaySet workdays,
                                           TDateTime date, bool shortForm);
    static QString FormatYearlySubPattern(TMonthlyAnnuallySubPattern subPattern,
                                          const TCalendarArithmetic &calendar, TWeekdaySet workdays,
                                          TDateTime date, bool shortForm);
    QString DescribeMonthlySubPattern(TMonthlyAnnuallySubPattern subPattern, bool shortForm,
                                      TDateTime date) const;
    QString DescribeYearlySubPattern(TMonthlyAnnuallySubPattern subPattern, bool shortForm,
                                     TDateTime date) const;
    QString GetMonthlyText(bool shortForm) const;
    QString GetYearlyText(bool shortForm) const;
    QString GetPatternText() const;
    virtual QString GetRangeText() const;
    QString GetFestivalText() const;

    // IRecurrenceInfo
    TRecurrencePatternType GetPattern() const override { return m_pattern; }
    TDateTime GetStartTimeOfDay() const override { return m_startTimeOfDay; }
    qint64 GetDuration() const override { return m_duration; }
    TRecurrenceRangeType GetRangeType() const override { return m_rangeType; }
    TDateTime GetRangeStartDate() const override { return m_rangeStartDate; }
    TDateTime GetRangeEndDate() const override { return m_rangeEndDate; }
    int GetOccurrenceCount() const override { return m_occurrenceCount; }
    int GetFrequency() const override { return m_frequency; }
    int GetCalendarID() const override { return m_calendarID; }
    TCalendarArithmetic *GetCalendarArithmetic() const override;
    TWeekdaySet GetWorkdays() const override { return m_workdays; }
    int GetFirstDayOfWeek() const override { return m_firstDayOfWeek; }
    TDailySubPattern GetDailySubPattern() const override { return m_dailySubPattern; }
    TWeekdaySet GetWeeklySubPattern() const override { return m_weeklyDays; }
    TMonthlyAnnuallySubPattern GetMonthlySubPattern() const override { return m_monthlySubPattern; }
    TMonthlyAnnuallySubPattern GetYearlySubPattern() const override { return m_yearlySubPattern; }
    int GetFestivalID() const override { return m_festivalID; }

    // IWritableRecurrenceInfo
    void SetPattern(TRecurrencePatternType value) override { m_pattern = value; }
    void SetStartTimeOfDay(TDateTime value) override { m_startTimeOfDay = value; }
    void SetDuration(qint64 value) override { m_duration = value; }
    void SetRangeType(TRecurrenceRangeType value) override { m_rangeType = value; }
    void SetRangeStartDate(TDateTime value) override { m_rangeStartDate = value; }
    void SetRangeEndDate(TDateTime value) override { m_rangeEndDate = value; }
    void SetOccurrenceCount(int value) override { m_occurrenceCount = value; }
    void SetFrequency(int value) override { m_frequency = value; }
    void SetFirstDayOfWeek(int value) override { m_firstDayOfWeek = quint8(value); }
    void SetWorkdays(TWeekdaySet value) override { m_workdays = value; }
    void SetCalendarID(int value) override { m_calendarID = value; }
    void SetDailySubPattern(TDailySubPattern value) override { m_dailySubPattern = value; }
    void SetWeeklySubPattern(TWeekdaySet value) override { m_weeklyDays = value; }
    void SetMonthlySubPattern(TMonthlyAnnuallySubPattern value) override { m_monthlySubPattern = value; }
    void SetYearlySubPattern(TMonthlyAnnuallySubPattern value) override { m_yearlySubPattern = value; }
    void SetFestivalID(int value) override { m_festivalID = value; }

protected:
    // The date part and the times of the range, shared by the task form.
    QString FormatTimePart() const;
    static QString JoinDateAndTime(const QString &datePart, const QString &timePart);

private:
    TRecurrencePatternType m_pattern = TRecurrencePatternType::None;
    TDateTime m_startTimeOfDay = 0;
    qint64 m_duration = 0;
    TRecurrenceRangeType m_rangeType = TRecurrenceRangeType::NoEndDate;
    TDateTime m_rangeStartDate = NullDate;
    TDateTime m_rangeEndDate = NullDate;
    int m_occurrenceCount = 0;
    int m_frequency = 1;
    int m_calendarID = NoneID;
    TWeekdaySet m_workdays = MondayToFriday;
    quint8 m_firstDayOfWeek = 1;
    TDailySubPattern m_dailySubPattern = TDailySubPattern::EveryNDays;
    TWeekdaySet m_weeklyDays = 0;
    TMonthlyAnnuallySubPattern m_monthlySubPattern = TMonthlyAnnuallySubPattern::NthDay;
    TMonthlyAnnuallySubPattern m_yearlySubPattern = TMonthlyAnnuallySubPattern::NthDay;
    int m_festivalID = -1;
};
