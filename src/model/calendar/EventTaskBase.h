#pragma once
// The common base of events and tasks. It serves the recurrence description
// over the record's own columns, keeps the occurrence engine and the calendar
// system of the record, remembers the recurrence and the reminder settings as
// loaded (so that a change of either is seen at save), owns the attachment
// list, gives new records their defaults, normalises the record before every
// save and computes the next reminder moment.

#include "EventTaskBaseRec.h"
#include "RecurrenceInfo.h"
#include "util/ycObjectList.h"

#include <memory>

class TCalendarArithmetic;
class TEventTaskAttachments;
class TRecurrencePatternBase;

class TEventTaskAttachment
{
public:
    TEventTaskAttachment(TEventTaskAttachments *owner, const QString &filePathName);
    virtual ~TEventTaskAttachment() = default;

    QString GetFilePathName() const { return m_filePathName; }
    void SetFilePathName(const QString &value);
    QString GetComment() const { return m_comment; }
    void SetComment(const QString &value);

private:
    TEventTaskAttachments *m_owner;
    QString m_filePathName;
    QString m_comment;
};

// An event's or task's attachments in list order; every change, also of an
// item's path or comment, marks the list modified.
class TEventTaskAttachments : public TycObjectListEx<TEventTaskAttachment>
{
public:
    TEventTaskAttachments() : TycObjectListEx<TEventTaskAttachment>(true) {}

    TEventTaskAttachment *Add(const QString &filePathName);
    TEventTaskAttachment *GetItem(int index) const { return TycObjectListEx::GetItem(index); }
    void ItemChanged() { SetModified(true); }
    QStringList GetFilePathNames() const;
};

// What a stored reminder moment was computed from.
struct TRemindBasis
{
    TDateTime start = NullDate;
    TDateTime end = NullDate;
    TRemindType type = TRemindType::None;
    qint64 minutes = 0;
    TDateTime specialTime = NullDate;

    bool SameAs(const TRemindBasis &other) const;
};

class TEventTaskBase : public TEventTaskBaseRec, public IWritableRecurrenceInfo
{
public:
    TEventTaskBase();
    ~TEventTaskBase() override;

    // --- times: events and tasks keep them differently ---
    TDateTime GetStartTimeOfDay() const override = 0;
    virtual qint64 GetDurationMinutes() const = 0;
    void SetStartTimeOfDay(TDateTime value) override = 0;
    virtual void SetDurationMinutes(qint64 value) = 0;
    // "TEventLabel" or "TTaskLabel".
    virtual QString GetLabelClassName() const = 0;
    // A new description copied from the record.
    virtual std::unique_ptr<TRecurrenceInfo> CreateRecurrenceInfo() const = 0;
    virtual void UpdateNextRemindTime();
    // Both assert that the record recurs; NullDate when there is none.
    virtual TDateTime GetNextOccurrenceAfter(TDateTime moment);
    virtual TDateTime GetOccurrenceAt(TDateTime moment);

    TEventTaskAttachments &GetAttachments();
    TEventTaskAttachments *FindAttachments() const { return m_attachments.get(); }
    bool AttachmentsModified() const { return m_attachments && m_attachments->IsModified(); }
    // Made on first use; asserts that the record recurs.
    TRecurrencePatternBase &GetRecurrencePatternObject();
    // nullptr when the calendar column is empty or names no calendar.
    TCalendarArithmetic *GetCalendarArithmetic() const override;
    // The stored record's recurrence differs from the one it was loaded or
    // last saved with; false for a new record.
    bool RecurrenceChanged() const;
    // Start, end, reminder kind, minutes or special time differ from the
    // values the record was loaded or last saved with.
    bool RemindBasisChanged() const;
    TDateTime GetRecurrenceEndDateTime() const;
    TDateTime ComputeNextRemindTime() const;
    // The start or end moment moved by minutes (NullDate stays).
    static TDateTime AddMinutes(TDateTime moment, qint64 minutes);

    // Loads the record for writing, switches its reminder off and saves it.
    static void DismissReminder(const QString &className, int id);

    // --- IRecurrenceInfo over the columns ---
    TRecurrencePatternType GetPattern() const override { return GetRecurrencePattern(); }
    qint64 GetDuration() const override { return GetDurationMinutes(); }
    TRecurrenceRangeType GetRangeType() const override { return GetRecurrenceRangeType(); }
    TDateTime GetRangeStartDate() const override { return GetRecurrenceStartDate(); }
    TDateTime GetRangeEndDate() const override { return GetRecurrenceEndDate(); }
    int GetOccurrenceCount() const override { return GetRecurrenceTimes(); }
    int GetFrequency() const override { return GetRecurrenceFrequency(); }
    int GetCalendarID() const override { return TEventTaskBaseRec::GetCalendarID(); }
    TWeekdaySet GetWorkdays() const override { return TEventTaskBaseRec::GetWorkdays(); }
    int GetFirstDayOfWeek() const override { return TEventTaskBaseRec::GetFirstDayOfWeek(); }
    TDailySubPattern GetDailySubPattern() const override;
    TWeekdaySet GetWeeklySubPattern() const override;
    TMonthlyAnnuallySubPattern GetMonthlySubPattern() const override;
    TMonthlyAnnuallySubPattern GetYearlySubPattern() const override;
    int GetFestivalID() const override;

    // --- IWritableRecurrenceInfo ---
    void SetPattern(TRecurrencePatternType value) override { SetRecurrencePattern(value); }
    void SetDuration(qint64 value) override { SetDurationMinutes(value); }
    void SetRangeType(TRecurrenceRangeType value) override { SetRecurrenceRangeType(value); }
    void SetRangeStartDate(TDateTime value) override { SetRecurrenceStartDate(value); }
    void SetRangeEndDate(TDateTime value) override { SetRecurrenceEndDate(value); }
    void SetOccurrenceCount(int value) override { SetRecurrenceTimes(value); }
    void SetFrequency(int value) override { SetRecurrenceFrequency(value); }
    void SetFirstDayOfWeek(int value) override { TEventTaskBaseRec::SetFirstDayOfWeek(value); }
    void SetWorkdays(TWeekdaySet value) override { TEventTaskBaseRec::SetWorkdays(value); }
    void SetCalendarID(int value) override { TEventTaskBaseRec::SetCalendarID(value); }
    void SetDailySubPattern(TDailySubPattern value) override;
    void SetWeeklySubPattern(TWeekdaySet value) override;
    void SetMonthlySubPattern(TMonthlyAnnuallySubPattern value) override;
    void SetYearlySubPattern(TMonthlyAnnuallySubPattern value) override;
    void SetFestivalID(int value) override;

    // --- domain-object steps ---
    void BeforeSave() override;
    void InitNew() override;
    void Assign(const TDomainObject &source) override;
    void CurrentRowChanged() override;
    void RegisterFieldHandlers() override;
    bool GetModified() const override;
    void SetModified(bool modified) override;
    void AfterClone() override;

protected:
    // The reference points of RecurrenceChanged and RemindBasisChanged.
    virtual void TakeSnapshot();
    TRemindBasis CurrentRemindBasis() const;
    // The engine's date of an occurrence with the time of day of the start.
    TDateTime WithStartTimeOfDay(TDateTime date) const;
    // Drops the caches that belong to the current row.
    void DropRowCaches();

private:
    void LabelChanged();
    void CalendarChanged();
    void PatternChanged();
    int SubPatternOf(TRecurrencePatternType pattern) const;
    void SetSubPatternOf(TRecurrencePatternType pattern, int value);
    void LoadAttachments(TEventTaskAttachments &list);

    std::unique_ptr<TEventTaskAttachments> m_attachments;
    mutable TCalendarArithmetic *m_calendar = nullptr;
    mutable bool m_calendarLookedUp = false;
    std::unique_ptr<TRecurrencePatternBase> m_pattern;
    std::unique_ptr<TRecurrenceInfo> m_snapshot;
    std::unique_ptr<TRemindBasis> m_remindBasis;
};
