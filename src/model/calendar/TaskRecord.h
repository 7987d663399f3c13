#pragma once
// The task (T_Task). A task has a start date and a due date (either may be
// empty); its state, completion percentage, completion time and completed
// flag are kept consistent with each other. A recurring task is one master
// row showing its current instance: completing the master stores a completed
// copy of that instance (pointing back to the master) and moves the master on
// to its next due date, by the calendar or a fixed time after completion.

#include "EventTaskBase.h"
#include "TaskRecurrenceInfo.h"

struct TTaskOwnColumns
{
    static inline const QString State = QStringLiteral("C_State");
    static inline const QString CompletedFlag = QStringLiteral("C_CompletedFlag");
    static inline const QString CompletionPercent = QStringLiteral("C_CompletionPercent");
    static inline const QString CompletionTime = QStringLiteral("C_CompletionTime");
    static inline const QString EndTimeIsNull = QStringLiteral("C_EndTimeIsNull");
    static inline const QString ScheduledTime = QStringLiteral("C_ScheduledTime");
    static inline const QString FirstDueStartTime = QStringLiteral("C_FirstDueStartTime");
    static inline const QString FirstDueEndTime = QStringLiteral("C_FirstDueEndTime");
    static inline const QString RecurrenceOnCompletionTime = QStringLiteral("C_RecurrenceOnCompletionTime");
    static inline const QString RecurrenceLeftTimes = QStringLiteral("C_RecurrenceLeftTimes");
    static inline const QString RegularTaskID = QStringLiteral("C_RegularTaskID");
};

class TTask : public TEventTaskBase, public IWritableTaskRecurrenceInfo
{
    YC_INFO_CLASS(TTask)
public:
    TTask();
    ~TTask() override;

    TTaskState GetState() const;
    void SetState(TTaskState value);
    int GetCompletionPercent() const;
    void SetCompletionPercent(int value);
    TDateTime GetCompletionTime() const;
    void SetCompletionTime(TDateTime value);
    bool GetCompletedFlag() const;
    void SetCompletedFlag(bool value);
    bool GetEndTimeIsNull() const;
    // Only true may be set directly: it clears the due date.
    void SetEndTimeIsNull(bool value);
    TDateTime GetScheduledTime() const;
    void SetScheduledTime(TDateTime value);
    TDateTime GetFirstDueStartTime() const;
    void SetFirstDueStartTime(TDateTime value);
    TDateTime GetFirstDueEndTime() const;
    void SetFirstDueEndTime(TDateTime value);
    int GetRecurrenceLeftTimes() const;
    void SetRecurrenceLeftTimes(int value);
    int GetRegularTaskID() const;
    void SetRegularTaskID(int value);
    // The state restored when a completion is undone.
    TTaskState GetSavedState() const { return m_savedState; }
    // The copy the last completion of a recurring master stored, or nullptr.
    TTask *GetCompletedCopy() const { return m_completedCopy.get(); }

    bool HasDueDateOnly() const;
    // With neither start nor due date, the due date becomes the range start.
    void DefaultDueDateFromRecurrence();
    bool IsNewRecurrence() const;

    // --- times of a recurring task (from its first instance) ---
    TDateTime GetStartTimeOfDay() const override;
    qint64 GetDurationMinutes() const override;
    void SetStartTimeOfDay(TDateTime value) override;
    void SetDurationMinutes(qint64 value) override;
    QString GetLabelClassName() const override { return QStringLiteral("TTaskLabel"); }
    std::unique_ptr<TRecurrenceInfo> CreateRecurrenceInfo() const override;

    // ITaskRecurrenceInfo
    bool GetRecurrenceOnCompletionTime() const override;
    void SetRecurrenceOnCompletionTime(bool value) override;

    // --- domain-object steps ---
    void InitNew() override;
    void BeforeSave() override;
    // Runs the regeneration of a just completed master inside the save.
    void BeforeWrite() override;
    void CurrentRowChanged() override;
    void RegisterFieldHandlers() override;
    void SetModified(bool modified) override;

private:
    bool IsNewMaster() const;
    void ReadStates();
    // Field change handlers, in partner pairs.
    void EndTimeChanged();
    void EndTimeIsNullChanged();
    void StateToPercent();
    void PercentToState();
    void StateToCompletionTime();
    void CompletionTimeToState();
    void StateToCompletedFlag();
    void CompletedFlagToState();
    void StateToSavedState();
    // Regeneration steps.
    bool JustCompleted() const;
    TDateTime NextDueMoment();
    void StoreCompletedCopy();
    void MoveTo(TDateTime next);

    TTaskState m_savedState = TTaskState::NotStarted;
    TTaskState m_loadedState = TTaskState::NotStarted;
    TDomainObjectPtr<TTask> m_completedCopy;
};
