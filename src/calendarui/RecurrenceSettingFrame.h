#pragma once
// The recurrence page of the event and task editors. It edits a private
// working copy of a recurrence description, keeps the range start, the range
// end and the number of occurrences consistent, offers the sub-patterns that
// make sense at the start date, and writes into the record only when the
// editor asks. A snapshot taken at load and after each save tells whether
// the person changed anything.
//
// Use: SetMode once, Load, then Validate before a save (it shows the
// message itself), SaveTo into the record, ClearModified after the save.

#include "util/ycDateTime.h"

#include <QWidget>
#include <memory>

namespace Ui {
class RecurrenceSettingFrame;
}

class IRecurrenceInfo;
class ITaskRecurrenceInfo;
class IWritableRecurrenceInfo;
class IWritableTaskRecurrenceInfo;
class QAbstractButton;
class QComboBox;
class QLineEdit;
class QRadioButton;
class TRecurrenceInfo;
class TTaskRecurrenceInfo;
class TycDateEdit;

class TRecurrenceSettingFrame : public QWidget
{
    Q_OBJECT

public:
    enum TMode { rmNone = 0, rmEvent = 1, rmTask = 2 };

    explicit TRecurrenceSettingFrame(QWidget *parent = nullptr);
    ~TRecurrenceSettingFrame() override;

    // Once, before the first Load: events have appointment times, tasks the
    // "On completed date" pattern.
    void SetMode(TMode mode);
    TMode Mode() const { return m_mode; }

    // Event mode takes no task description, task mode needs one.
    void Load(const IRecurrenceInfo &info, const ITaskRecurrenceInfo *taskInfo = nullptr);
    // Reads the controls strictly and checks the description; on an error
    // shows its message and returns false.
    bool Validate();
    bool IsModified();
    void ClearModified();
    // Task mode needs the task target.
    void SaveTo(IWritableRecurrenceInfo &target, IWritableTaskRecurrenceInfo *taskTarget = nullptr);
    // The sentence that describes the series.
    QString GetDescription() const;
    // The working copy as the controls last left it.
    const TRecurrenceInfo &WorkingCopy() const { return *m_info; }

    const Ui::RecurrenceSettingFrame &Form() const { return *m_form; }

private:
    TTaskRecurrenceInfo *TaskInfo() const;
    bool OnCompletion() const;
    void Apply(bool strict);
    int ReadNumber(const QLineEdit *edit, bool strict, int fallback, void (*raise)(), int minimum,
                   int maximum) const;
    TDateTime ReadDate(const TycDateEdit *edit, bool strict) const;
    int ChosenCalendar(const QComboBox *box) const;

    void ShowAll();
    void ShowTimes();
    void ShowPattern();
    void ShowRange();
    void ShowPatternPage();
    void ShowCalendarRow(QComboBox *box, bool festivalsOnly, int selected);
    void ShowFestivals(int calendarID);
    void PresentStartDate();
    void PresentDaily();
    void PresentMonthlyOrYearly(bool yearly);
    void PresentFestivalOffset();
    void UpdateEnableStates();
    void UpdateDateLimits();
    void UpdateOnCompletionCalendarRow();
    void LayoutPatternButtons();
    void SetDateEditCalendars();
    void SetEditDate(TycDateEdit *edit, TDateTime date);
    TDateTime DateOfCount(int count) const;
    TDateTime FirstOccurrenceFromStart() const;

    void PatternClicked();
    void RangeButtonClicked();
    void CommitTypedTimes();
    void BeginTimeChanged();
    void EndTimeChanged();
    void DurationAmountChanged();
    void DurationUnitChanged();
    void OccurrencesChanged();
    void StartDateChanged();
    void EndDateChanged();
    void MoveStartToFirstOccurrence();
    void CalendarChanged(QComboBox *box);
    void FestivalChanged();
    void FrequencyChanged();

    std::unique_ptr<Ui::RecurrenceSettingFrame> m_form;
    TMode m_mode = rmNone;
    std::unique_ptr<TRecurrenceInfo> m_info;
    std::unique_ptr<TRecurrenceInfo> m_snapshot;
    // Set while code fills the controls, so that their change events do not
    // write back what was just shown.
    int m_filling = 0;
};
