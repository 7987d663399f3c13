#pragma once
// Task recurrence: a task recurs on the days of its pattern like an event, or
// a fixed time after each completion. In the completion mode the pattern
// (1-4) is the unit - days, weeks, months, years - and the frequency the
// number of units; the sub-patterns play no part.

#include "RecurrenceInfo.h"

class ITaskRecurrenceInfo
{
public:
    virtual ~ITaskRecurrenceInfo() = default;
    virtual bool GetRecurrenceOnCompletionTime() const = 0;
};

class IWritableTaskRecurrenceInfo : public ITaskRecurrenceInfo
{
public:
    virtual void SetRecurrenceOnCompletionTime(bool value) = 0;
};

class TTaskRecurrenceInfo : public TRecurrenceInfo, public IWritableTaskRecurrenceInfo
{
public:
    explicit TTaskRecurrenceInfo(const IRecurrenceInfo *source = nullptr,
                                 const ITaskRecurrenceInfo *taskSource = nullptr);

    // A new task starts today, without a time of day.
    TDateTime GetDefaultStart() const override;
    qint64 GetDefaultDuration() const override;
    QString GetDescription() const override;
    // The other must be a task description too.
    bool IsSameAs(const TRecurrenceInfo &other) const override;
    QString GetRangeText() const override;

    static void CopyTaskRecurrenceInfo(const ITaskRecurrenceInfo &source, IWritableTaskRecurrenceInfo &target);
    static bool SameTaskRecurrenceInfo(const ITaskRecurrenceInfo &a, const ITaskRecurrenceInfo &b);
    QString GetOnCompletionText() const;

    bool GetRecurrenceOnCompletionTime() const override { return m_onCompletionTime; }
    void SetRecurrenceOnCompletionTime(bool value) override { m_onCompletionTime = value; }

private:
    bool m_onCompletionTime = false;
};

// Due dates of a task that recurs a fixed time after each completion, in the
// calendar of the description's calendar ID.
class TRecurrenceOnCompletionTimePattern
{
public:
    static TDateTime ClampToCalendar(const IRecurrenceInfo &info, TDateTime date);
    static TDateTime GetFirstDueDate(const IRecurrenceInfo &info, TDateTime date);
    // Frequency units after the completion date; the calendar's last day when
    // the step leaves the calendar.
    static TDateTime GetNextDueDate(const IRecurrenceInfo &info, TDateTime completionDate);
    // The n-th due date when every completion comes on its due date: n - 1
    // steps of the frequency from the start date.
    static TDateTime GetNthDueDate(const IRecurrenceInfo &info, int n, TDateTime startDate);
};
