/*
 * Checks how a task keeps its state, percentage, completed flag and completion time in step, and
 * what a recurring task does when it is completed. Setting one of the four values adjusts the
 * others at once, while moving a series on happens in Save(). A recurring master then stores a
 * completed copy of the finished instance and takes the dates of the next one, or stays completed
 * itself when none is left. The expected times rest on the fixture's clock standing at 2024-03-01
 * 08:00.
 */
#include "EventTaskMappers.h"
#include "EventTaskTestSupport.h"
#include "ycDataSchema.h"

namespace {

// --- state, percent and completion time --------------------------------------------------------

struct TUndoCase
{
    // The state held before the task reaches 100 percent, and the one expected once it drops to
    // 40.
    TTaskState before;
    TTaskState after;
};

class UndoCompletionTest : public EventTaskFileTest, public ::testing::WithParamInterface<TUndoCase>
{
};

// Completing a task has to remember the earlier state, because a later drop below 100 percent
// restores it. The way down must also clear the flag and the completion time, or the task would
// look half completed.
TEST_P(UndoCompletionTest, PercentBelowHundredBringsBackTheSavedState)
{
    auto task = NewTask(QStringLiteral("report"));
    task->SetState(GetParam().before);
    task->SetCompletionPercent(100);
    EXPECT_EQ(task->GetState(), TTaskState::Completed);
    EXPECT_TRUE(task->GetCompletedFlag());
    EXPECT_EQ(task->GetCompletionTime(), At(2024, 3, 1)) << "a whole-day task completes on today's date";
    task->SetCompletionPercent(40);
    EXPECT_EQ(task->GetState(), GetParam().after);
    EXPECT_EQ(task->GetCompletionPercent(), 40);
    EXPECT_FALSE(task->GetCompletedFlag());
    EXPECT_EQ(task->GetCompletionTime(), NullDate);
}

// Awaiting and Postponed come back unchanged. NotStarted cannot, since a task at 40 percent has
// been started, so it becomes InProgress.
INSTANTIATE_TEST_SUITE_P(States, UndoCompletionTest,
                         ::testing::Values(TUndoCase{TTaskState::Awaiting, TTaskState::Awaiting},
                                           TUndoCase{TTaskState::NotStarted, TTaskState::InProgress},
                                           TUndoCase{TTaskState::Postponed, TTaskState::Postponed}));

// Enters the same coupling through the other setters: the flag completes the task, and clearing
// the completion time undoes that. Afterwards 30 percent alone moves NotStarted to InProgress, and
// setting NotStarted puts the percentage back to 0.
TEST_F(EventTaskFileTest, StatePercentFlagAndTimeFollowEachOther)
{
    auto task = NewTask(QStringLiteral("call"));
    // Has to come before completion, because the whole-day flag decides whether the completion
    // time keeps its hour: 08:00 here, midnight in UndoCompletionTest.
    task->SetWholeDayFlag(false);
    task->SetCompletedFlag(true);
    EXPECT_EQ(task->GetState(), TTaskState::Completed);
    EXPECT_EQ(task->GetCompletionPercent(), 100);
    EXPECT_EQ(task->GetCompletionTime(), At(2024, 3, 1, 8)) << "with the time of day when not whole day";
    task->SetCompletionTime(NullDate);
    EXPECT_EQ(task->GetState(), TTaskState::NotStarted);
    task->SetCompletionPercent(30);
    EXPECT_EQ(task->GetState(), TTaskState::InProgress);
    task->SetState(TTaskState::NotStarted);
    EXPECT_EQ(task->GetCompletionPercent(), 0);
}

// The flag mirrors whether a due date is present. Setting it to true erases the date. Setting it
// to false with no date present is refused by an assertion, as there is no date it could stand
// for; SetEndTime is the way to clear it.
TEST_F(EventTaskFileTest, TheNoDueDateFlagFollowsTheDueDate)
{
    auto task = NewTask(QStringLiteral("t"));
    EXPECT_TRUE(task->GetEndTimeIsNull());
    task->SetEndTime(At(2024, 3, 5));
    EXPECT_FALSE(task->GetEndTimeIsNull());
    task->SetEndTimeIsNull(true);
    EXPECT_EQ(task->GetEndTime(), NullDate);
    EXPECT_THROW(task->SetEndTimeIsNull(false), EAssertionFailed);
}

// The setters accept the dates in any order and only Validate() compares them, so a caller may
// pass through an invalid pair while editing. The error carries the table and column at fault,
// here the start time.
TEST_F(EventTaskFileTest, AStartAfterTheDueDateIsRefused)
{
    auto task = NewTask(QStringLiteral("backwards"));
    task->SetStartTime(At(2024, 3, 6));
    task->SetEndTime(At(2024, 3, 5));
    try {
        task->Validate();
        // FAIL returns from the test, so the handler below sees only what Validate() throws.
        FAIL() << "no error";
    } catch (const EycInvalidFieldValueException &error) {
        EXPECT_EQ(error.Message(), "Start date can not be later than due date.");
        EXPECT_EQ(error.TableName(), "T_Task");
        EXPECT_EQ(error.ColumnName(), "C_StartTime");
    }
}

// --- recurring tasks ----------------------------------------------------------------------------

class RecurringTaskTest : public EventTaskFileTest
{
protected:
    // A daily master of `count` instances (0: no end) from 2024-03-04,
    // 09:00 to 10:00.
    TTask::TPtr DailyMaster(int count)
    {
        auto task = NewTask(QStringLiteral("water plants"));
        task->SetWholeDayFlag(false);
        task->SetStartTime(At(2024, 3, 4, 9));
        task->SetEndTime(At(2024, 3, 4, 10));
        task->SetRecurrencePattern(TRecurrencePatternType::Daily);
        task->SetDailySubPattern(TDailySubPattern::EveryNDays);
        task->SetRecurrenceFrequency(1);
        task->SetRecurrenceStartDate(At(2024, 3, 4));
        // A count is set even for an endless series, where 10 is just a filler: the range type on
        // the next lines decides whether the series ends.
        task->SetRecurrenceTimes(count == 0 ? 10 : count);
        task->SetRecurrenceRangeType(count == 0 ? TRecurrenceRangeType::NoEndDate
                                                : TRecurrenceRangeType::EndAfterOccurrences);
        // The end date is the day of the last instance, counting the first. With count 3 it is
        // 2024-03-04 + 3 - 1 = 2024-03-06, and with count 1 it is the start day itself.
        if (count > 0)
            task->SetRecurrenceEndDate(At(2024, 3, 4) + count - 1);
        task->Save();
        return task;
    }
    // Counts stored rows that point back to the master, so changes show up only after Save().
    int Copies(const TTask &master) const
    {
        return Count(QStringLiteral("T_Task"), QStringLiteral("C_RegularTaskID = %1").arg(master.GetID()));
    }
};

// Follows one completion of an endless series: the master moves from 4 to 5 March with its hours
// kept and its completion cleared, while the copy keeps the old dates and the Completed state.
TEST_F(RecurringTaskTest, CompletingTheMasterStoresACopyAndMovesOn)
{
    auto master = DailyMaster(0);
    EXPECT_EQ(master->GetScheduledTime(), At(2024, 3, 4, 9));
    EXPECT_EQ(master->GetFirstDueEndTime(), At(2024, 3, 4, 10));
    master->SetState(TTaskState::Completed);
    master->Save();

    EXPECT_EQ(master->GetStartTime(), At(2024, 3, 5, 9));
    EXPECT_EQ(master->GetEndTime(), At(2024, 3, 5, 10));
    EXPECT_EQ(master->GetState(), TTaskState::NotStarted);
    EXPECT_EQ(master->GetCompletionTime(), NullDate);
    ASSERT_EQ(Copies(*master), 1);
    ASSERT_NE(master->GetCompletedCopy(), nullptr);
    // The copy is loaded again by its ID, so the checks below look at what was stored. The master
    // gets the same treatment at the end.
    auto copy = TTask::Create(master->GetCompletedCopy()->GetID(), false);
    EXPECT_EQ(copy->GetState(), TTaskState::Completed);
    EXPECT_EQ(copy->GetEndTime(), At(2024, 3, 4, 10));
    EXPECT_EQ(copy->GetContent(), "water plants");
    EXPECT_EQ(copy->GetFolders().GetIDs(), master->GetFolders().GetIDs()) << "filed where the master is";

    auto stored = TTask::Create(master->GetID(), false);
    EXPECT_EQ(stored->GetStartTime(), At(2024, 3, 5, 9));
    EXPECT_EQ(stored->GetState(), TTaskState::NotStarted);
}

// With one instance there is no next date to move to. The master then stays Completed on its own
// dates and no copy is made, which would otherwise record the same instance twice.
TEST_F(RecurringTaskTest, CompletingTheLastInstanceEndsTheSeries)
{
    auto master = DailyMaster(1);
    master->SetCompletionPercent(100);
    master->Save();
    EXPECT_EQ(master->GetState(), TTaskState::Completed);
    EXPECT_EQ(Copies(*master), 0);
    EXPECT_EQ(master->GetStartTime(), At(2024, 3, 4, 9));
}

// Sets up the task by hand because DailyMaster() saves before returning, and here the very first
// Save() must already find the task completed. Having no start time, it moves only its due date,
// from 4 to 5 March.
TEST_F(RecurringTaskTest, ANewMasterSavedCompletedStillMovesOn)
{
    auto task = NewTask(QStringLiteral("already done"));
    task->SetEndTime(At(2024, 3, 4));
    task->SetRecurrencePattern(TRecurrencePatternType::Daily);
    task->SetDailySubPattern(TDailySubPattern::EveryNDays);
    task->SetRecurrenceFrequency(1);
    task->SetRecurrenceStartDate(At(2024, 3, 4));
    task->SetRecurrenceRangeType(TRecurrenceRangeType::NoEndDate);
    task->SetState(TTaskState::Completed);
    task->Save();
    EXPECT_EQ(Copies(*task), 1);
    EXPECT_EQ(task->GetEndTime(), At(2024, 3, 5)) << "a due-date-only task moves its due date";
    EXPECT_EQ(task->GetStartTime(), NullDate);
}

// The instances left before completion, and whether completing the task should then produce
// another one.
struct TOnCompletionCase
{
    TRecurrenceRangeType range;
    int leftTimes;
    bool regenerates;
};

class OnCompletionTest : public RecurringTaskTest, public ::testing::WithParamInterface<TOnCompletionCase>
{
};

// Here the next due date is counted from the completion instead of a fixed schedule. The total of
// 10 is the same in all cases; the left count stored by the second Save() is what varies.
TEST_P(OnCompletionTest, OnlyACountedSeriesRunsOutOfInstances)
{
    auto task = NewTask(QStringLiteral("haircut"));
    task->SetEndTime(At(2024, 3, 1));
    task->SetRecurrencePattern(TRecurrencePatternType::Weekly);
    task->SetRecurrenceOnCompletionTime(true);
    task->SetRecurrenceFrequency(4);
    task->SetRecurrenceStartDate(At(2024, 3, 1));
    task->SetRecurrenceTimes(10);
    task->SetRecurrenceRangeType(GetParam().range);
    task->Save();
    task->SetRecurrenceLeftTimes(GetParam().leftTimes);
    task->Save();
    task->SetState(TTaskState::Completed);
    task->Save();
    EXPECT_EQ(Copies(*task), GetParam().regenerates ? 1 : 0);
    if (GetParam().regenerates) {
        // The completion falls on the fixture's today, 2024-03-01, and a weekly unit with
        // frequency 4 adds 28 days, giving 2024-03-29.
        EXPECT_EQ(task->GetEndTime(), At(2024, 3, 29)) << "four weeks after the completion";
    }
}

// An endless series ignores a left count of 0 and goes on. A counted one stops at 0 but still
// regenerates at 1.
INSTANTIATE_TEST_SUITE_P(
    Ranges, OnCompletionTest,
    ::testing::Values(TOnCompletionCase{TRecurrenceRangeType::NoEndDate, 0, true},
                      TOnCompletionCase{TRecurrenceRangeType::EndAfterOccurrences, 0, false},
                      TOnCompletionCase{TRecurrenceRangeType::EndAfterOccurrences, 1, true}));

} // namespace
