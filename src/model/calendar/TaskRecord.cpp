/*
 * Keeps a task's state, percentage, completion time and completed flag in step, and moves a
 * recurring master on when it is completed. Setters write single columns; the handlers set up in
 * RegisterFieldHandlers carry a change of one column over to the others. BeforeSave records the
 * shape and counters of a new or changed series, and BeforeWrite uses them to store a completed
 * copy and advance the master. Completion is detected by comparing the current state with the one
 * ReadStates took when the row was read or its modified mark cleared.
 */
#include "TaskRecord.h"

#include "EventLabel.h"
#include "EventTaskUtils.h"
#include "RecurrencePatterns.h"
#include "util/ycDateUtils.h"
#include "util/ycException.h"

using T = TTaskOwnColumns;

TTask::TTask() = default;
TTask::~TTask() = default;

// --- columns ---------------------------------------------------------------------------------

TTaskState TTask::GetState() const
{
    return TTaskState(IntegerOr(T::State, 0));
}

void TTask::SetState(TTaskState value)
{
    FieldByName(T::State).SetAsInteger(int(value));
}

int TTask::GetCompletionPercent() const
{
    return IntegerOr(T::CompletionPercent, 0);
}

void TTask::SetCompletionPercent(int value)
{
    FieldByName(T::CompletionPercent).SetAsInteger(value);
}

TDateTime TTask::GetCompletionTime() const
{
    return GetDateTime(T::CompletionTime);
}

void TTask::SetCompletionTime(TDateTime value)
{
    SetDateTime(T::CompletionTime, value);
}

bool TTask::GetCompletedFlag() const
{
    return FieldByName(T::CompletedFlag).AsBoolean();
}

void TTask::SetCompletedFlag(bool value)
{
    FieldByName(T::CompletedFlag).SetAsBoolean(value);
}

bool TTask::GetEndTimeIsNull() const
{
    return FieldByName(T::EndTimeIsNull).AsBoolean();
}

void TTask::SetEndTimeIsNull(bool value)
{
    FieldByName(T::EndTimeIsNull).SetAsBoolean(value);
}

// The position of the current instance in the series. NextDueMoment searches on from here in
// calendar mode, so editing the start or due date of one instance does not shift the later ones.
TDateTime TTask::GetScheduledTime() const
{
    return GetDateTime(T::ScheduledTime);
}

void TTask::SetScheduledTime(TDateTime value)
{
    SetDateTime(T::ScheduledTime, value);
}

// The first instance's start and due date serve as the template of the series: MoveTo takes from
// them which dates an instance has and how far apart they lie.
TDateTime TTask::GetFirstDueStartTime() const
{
    return GetDateTime(T::FirstDueStartTime);
}

void TTask::SetFirstDueStartTime(TDateTime value)
{
    SetDateTime(T::FirstDueStartTime, value);
}

TDateTime TTask::GetFirstDueEndTime() const
{
    return GetDateTime(T::FirstDueEndTime);
}

void TTask::SetFirstDueEndTime(TDateTime value)
{
    SetDateTime(T::FirstDueEndTime, value);
}

int TTask::GetRecurrenceLeftTimes() const
{
    return IntegerOr(T::RecurrenceLeftTimes, 0);
}

void TTask::SetRecurrenceLeftTimes(int value)
{
    FieldByName(T::RecurrenceLeftTimes).SetAsInteger(value);
}

// NoneID marks a task that is no completed copy; a copy holds the ID of its master here.
int TTask::GetRegularTaskID() const
{
    return GetInteger(T::RegularTaskID);
}

void TTask::SetRegularTaskID(int value)
{
    SetInteger(T::RegularTaskID, value);
}

bool TTask::GetRecurrenceOnCompletionTime() const
{
    return FieldByName(T::RecurrenceOnCompletionTime).AsBoolean();
}

void TTask::SetRecurrenceOnCompletionTime(bool value)
{
    FieldByName(T::RecurrenceOnCompletionTime).SetAsBoolean(value);
}

// --- recurrence ------------------------------------------------------------------------------

bool TTask::IsNewMaster() const
{
    return IsRecurring() && GetRegularTaskID() == NoneID && IsNew();
}

bool TTask::HasDueDateOnly() const
{
    // A new master gets its first-instance columns only in BeforeSave, so until then the task's
    // own start and due date have to answer.
    const bool newMaster = IsNewMaster();
    const TDateTime start = newMaster ? GetStartTime() : GetFirstDueStartTime();
    const TDateTime end = newMaster ? GetEndTime() : GetFirstDueEndTime();
    return TDateUtils::IsNullDate(start) && !TDateUtils::IsNullDate(end);
}

void TTask::DefaultDueDateFromRecurrence()
{
    if (TDateUtils::IsNullDate(GetStartTime()) && TDateUtils::IsNullDate(GetEndTime()))
        SetEndTime(GetRecurrenceStartDate());
}

bool TTask::IsNewRecurrence() const
{
    return IsRecurring() && (IsNewMaster() || RecurrenceChanged());
}

TDateTime TTask::GetStartTimeOfDay() const
{
    const TDateTime source = HasDueDateOnly() ? GetFirstDueEndTime() : GetFirstDueStartTime();
    return TDateUtils::IsNullDate(source) ? 0 : TDateUtils::TimeOf(source);
}

qint64 TTask::GetDurationMinutes() const
{
    // -1 means there is no duration because a date is missing, which differs from 0; a due date
    // before the start counts as 0.
    const TDateTime start = GetFirstDueStartTime();
    const TDateTime end = GetFirstDueEndTime();
    if (TDateUtils::IsNullDate(start) || TDateUtils::IsNullDate(end))
        return -1;
    return std::max<qint64>(0, TDateUtils::MinutesDiff(end, start));
}

void TTask::SetStartTimeOfDay(TDateTime value)
{
    if (!IsRecurring())
        return;
    // The duration is read before the start moves, as it is computed from the start. On a stored
    // master running 09:00 to 10:30, setting 14:00 keeps the 90 minutes and moves the end to
    // 15:30.
    const qint64 duration = GetDurationMinutes();
    if (duration == -1)
        return;
    SetFirstDueStartTime(TDateUtils::CombineDateTime(GetFirstDueStartTime(), value));
    SetDurationMinutes(duration);
}

void TTask::SetDurationMinutes(qint64 value)
{
    if (!IsRecurring())
        return;
    if (HasDueDateOnly()) {
        if (value == -1)
            SetFirstDueStartTime(NullDate);
        else if (!TDateUtils::IsNullDate(GetEndTime()))
            SetFirstDueStartTime(TEventTaskUtils::AddMinutes(GetFirstDueEndTime(), -value));
    } else if (value == -1) {
        // -1 is the same mark GetDurationMinutes returns: the end is removed and a task with a
        // start alone remains.
        SetFirstDueEndTime(NullDate);
    } else if (!TDateUtils::IsNullDate(GetFirstDueStartTime())) {
        SetFirstDueEndTime(TEventTaskUtils::AddMinutes(GetFirstDueStartTime(), value));
    }
}

std::unique_ptr<TRecurrenceInfo> TTask::CreateRecurrenceInfo() const
{
    // The task is passed twice because it plays two roles: source of the general recurrence fields
    // and source of the on-completion flag.
    return std::make_unique<TTaskRecurrenceInfo>(this, this);
}

// --- consistency rules ---------------------------------------------------------------------------

void TTask::EndTimeChanged()
{
    SetEndTimeIsNull(TDateUtils::IsNullDate(GetEndTime()));
}

void TTask::EndTimeIsNullChanged()
{
    if (GetEndTimeIsNull())
        SetEndTime(NullDate);
    else
        // The flag follows the due date; it cannot invent one.
        YC_ASSERT(!TDateUtils::IsNullDate(GetEndTime()));
}

// States other than these two leave the percentage alone, since they fix no particular value.
void TTask::StateToPercent()
{
    if (GetState() == TTaskState::NotStarted)
        SetCompletionPercent(0);
    else if (GetState() == TTaskState::Completed)
        SetCompletionPercent(100);
}

void TTask::PercentToState()
{
    const int percent = GetCompletionPercent();
    if (percent == 0)
        SetState(TTaskState::NotStarted);
    else if (percent == 100)
        SetState(TTaskState::Completed);
    else if (percent < 100 && GetState() != TTaskState::Completed)
        SetState(TTaskState::InProgress);
    else if (percent < 100)
        SetState(m_savedState == TTaskState::NotStarted ? TTaskState::InProgress : m_savedState);
}

void TTask::StateToCompletionTime()
{
    if (GetState() != TTaskState::Completed)
        SetCompletionTime(NullDate);
    else if (TDateUtils::IsNullDate(GetCompletionTime()))
        SetCompletionTime(GetWholeDayFlag() ? Today() : Now());
}

void TTask::CompletionTimeToState()
{
    if (!TDateUtils::IsNullDate(GetCompletionTime()))
        SetState(TTaskState::Completed);
    else if (GetState() == TTaskState::Completed)
        SetState(m_savedState);
}

void TTask::StateToCompletedFlag()
{
    SetCompletedFlag(GetState() == TTaskState::Completed);
}

void TTask::CompletedFlagToState()
{
    SetState(GetCompletedFlag() ? TTaskState::Completed : TTaskState::NotStarted);
}

void TTask::StateToSavedState()
{
    // Completed is never remembered, otherwise undoing a completion would lead straight back to
    // it.
    if (GetState() != TTaskState::Completed)
        m_savedState = GetState();
}

void TTask::RegisterFieldHandlers()
{
    TEventTaskBase::RegisterFieldHandlers();
    SubscribeFieldChange(TEventColumns::EndTime, &TTask::EndTimeChanged);
    SubscribeFieldChange(T::EndTimeIsNull, &TTask::EndTimeIsNullChanged);
    SubscribeFieldChange(T::State, &TTask::StateToPercent);
    SubscribeFieldChange(T::State, &TTask::StateToCompletionTime);
    SubscribeFieldChange(T::State, &TTask::StateToCompletedFlag);
    SubscribeFieldChange(T::State, &TTask::StateToSavedState);
    SubscribeFieldChange(T::CompletionPercent, &TTask::PercentToState);
    SubscribeFieldChange(T::CompletionTime, &TTask::CompletionTimeToState);
    SubscribeFieldChange(T::CompletedFlag, &TTask::CompletedFlagToState);
    // The two handlers of each pair write the field the other one listens to. StateToSavedState
    // has no partner because it writes a member and no field.
    LinkFieldChangeHandlers(&TTask::EndTimeChanged, &TTask::EndTimeIsNullChanged);
    LinkFieldChangeHandlers(&TTask::StateToPercent, &TTask::PercentToState);
    LinkFieldChangeHandlers(&TTask::StateToCompletionTime, &TTask::CompletionTimeToState);
    LinkFieldChangeHandlers(&TTask::StateToCompletedFlag, &TTask::CompletedFlagToState);
}

// --- regeneration --------------------------------------------------------------------------------

bool TTask::JustCompleted() const
{
    // Completed copies carry a master's ID and are excluded, and a master that was already
    // completed when its states were last read does not count again.
    return IsRecurring() && GetRegularTaskID() == NoneID && m_loadedState != TTaskState::Completed
        && GetState() == TTaskState::Completed;
}

TDateTime TTask::NextDueMoment()
{
    // In calendar mode the next date follows the scheduled one, not the day of completion, so
    // finishing late does not move the rhythm.
    if (!GetRecurrenceOnCompletionTime())
        return WithStartTimeOfDay(GetRecurrencePatternObject().GetNextOccurrenceAfter(GetScheduledTime()));
    const TRecurrenceRangeType range = GetRecurrenceRangeType();
    // Only a counted series runs out of instances; one without an end date
    // goes on however often it is completed.
    if (range == TRecurrenceRangeType::EndAfterOccurrences && GetRecurrenceLeftTimes() < 1)
        return NullDate;
    // GetNextDueDate asserts a date without a time of day. Completion on 10 March at 15:30 with a
    // two-week step gives 24 March.
    const TDateTime completed = TDateUtils::DateOf(GetCompletionTime());
    const TDateTime next = TRecurrenceOnCompletionTimePattern::GetNextDueDate(*this, completed);
    if (TDateUtils::IsNullDate(next))
        return NullDate;
    // The end date itself still counts as a valid due date; only a later one ends the series.
    if (range == TRecurrenceRangeType::EndByDate && !TDateUtils::IsNullDate(GetRecurrenceEndDate())
        && next > TDateUtils::DateOf(GetRecurrenceEndDate()))
        return NullDate;
    return WithStartTimeOfDay(next);
}

void TTask::StoreCompletedCopy()
{
    // A copy over an in-memory row: the master's own row stays the master's.
    auto copy = TDomainObject::CreateCopyOf(*this, false);
    m_completedCopy.reset(static_cast<TTask *>(copy.release()));
    // Without its ID the copy no longer stands for the master's row.
    m_completedCopy->ClearID();
    m_completedCopy->AfterClone();
    m_completedCopy->EnsureEditing();
    // Besides linking back, this makes JustCompleted and IsNewMaster false for the copy, so its
    // own save neither regenerates it nor treats it as a new master.
    m_completedCopy->SetRegularTaskID(GetID());
}

void TTask::MoveTo(TDateTime next)
{
    SetScheduledTime(next);
    // The counter stops at 0, since a series without a count is moved on through here as well.
    SetRecurrenceLeftTimes(std::max(0, GetRecurrenceLeftTimes() - 1));
    const TDateTime firstStart = GetFirstDueStartTime();
    const TDateTime firstEnd = GetFirstDueEndTime();
    // The new instance keeps the shape of the first: due date only, start only, or both with the
    // same distance. A first instance from 1 March 09:00 to 2 March 10:00 spans 1500 minutes, so a
    // next start of 8 March 09:00 is due on 9 March at 10:00.
    if (TDateUtils::IsNullDate(firstStart) && !TDateUtils::IsNullDate(firstEnd)) {
        SetStartTime(NullDate);
        SetEndTime(next);
    } else if (!TDateUtils::IsNullDate(firstStart)) {
        SetStartTime(next);
        if (TDateUtils::IsNullDate(firstEnd))
            SetEndTime(NullDate);
        else if (firstEnd < firstStart)
            SetEndTime(next);
        else
            SetEndTime(TEventTaskUtils::AddMinutes(next, TDateUtils::MinutesDiff(firstEnd, firstStart)));
    }
    // The state handlers follow this by resetting the percentage, completion time and completed
    // flag.
    SetState(TTaskState::NotStarted);
    // The reminder of the new instance follows its own times.
    SetNextRemindTime(NullDate);
    UpdateNextRemindTime();
}

void TTask::BeforeWrite()
{
    TEventTaskBase::BeforeWrite();
    m_completedCopy.reset();
    if (!JustCompleted())
        return;
    YC_ASSERT(!IsNew());
    const TDateTime next = NextDueMoment();
    // Without a next date the series is over: the master stays completed and no copy is stored.
    if (TDateUtils::IsNullDate(next))
        return;
    // The copy has to be taken first, because MoveTo overwrites the completed state and the dates
    // it must preserve.
    StoreCompletedCopy();
    MoveTo(next);
    m_completedCopy->Save();
}

// --- domain-object steps ---------------------------------------------------------------------------

void TTask::InitNew()
{
    TEventTaskBase::InitNew();
    SetLabelID(NewTaskLabelID);
    auto label = TTaskLabel::Create(NewTaskLabelID, false);
    // A label that comes back as new has no stored colour to offer, so the default is used.
    SetColor(label->IsNew() ? DefaultEventColor : label->GetColor());
    SetEndTimeIsNull(true);
    SetWholeDayFlag(true);
    // 1440 minutes remind one day ahead.
    SetRemindBeforeMinutes(1440);
    SetState(TTaskState::NotStarted);
    SetCompletedFlag(false);
    SetCompletionPercent(0);
    SetRecurrenceOnCompletionTime(false);
}

void TTask::BeforeSave()
{
    TEventTaskBase::BeforeSave();
    if (!IsNewRecurrence())
        return;
    // These two come before the scheduled time below, which takes its time of day from them
    // through GetStartTimeOfDay.
    SetFirstDueStartTime(GetStartTime());
    SetFirstDueEndTime(GetEndTime());
    // The current instance is already counted. With 3 occurrences the counter starts at 2, two
    // completions move the task on, and in on-completion mode the third finds 0 and ends the
    // series.
    SetRecurrenceLeftTimes(GetRecurrenceTimes() - 1);
    const TDateTime rangeStart = GetRecurrenceStartDate();
    SetScheduledTime(TDateUtils::IsNullDate(rangeStart)
                         ? NullDate
                         : TDateUtils::CombineDateTime(rangeStart, GetStartTimeOfDay()));
    // A completed copy whose recurrence is changed thereby becomes a master of its own.
    SetRegularTaskID(NoneID);
}

void TTask::ReadStates()
{
    if (!HasCurrentRecord())
        return;
    m_loadedState = GetState();
    // The state before an already stored completion is not known, so undoing it leads to
    // NotStarted.
    m_savedState = m_loadedState == TTaskState::Completed ? TTaskState::NotStarted : m_loadedState;
}

void TTask::CurrentRowChanged()
{
    TEventTaskBase::CurrentRowChanged();
    ReadStates();
}

void TTask::SetModified(bool modified)
{
    TEventTaskBase::SetModified(modified);
    // Clearing the modified mark makes the present state the new baseline. Otherwise a master left
    // completed at the end of its series would count as just completed again at the next save.
    if (!modified)
        ReadStates();
}
