/*
 * Checks how events, tasks and their labels behave once they are saved to a data file and read
 * back. Tests usually build an object in memory, save it, and then look at it through a newly
 * loaded object or through counts of table rows, because the object in memory could hide a value
 * that was not written. The cases cover defaults and corrections on save, the next reminder,
 * deleted and changed occurrences of a series, the two stages of deletion, the range and reminder
 * queries, and labels.
 */
#include "EventLabel.h"
#include "EventTaskGateways.h"
#include "EventTaskMappers.h"
#include "EventTaskTestSupport.h"
#include "EventTaskUtils.h"
#include "util/ycDateUtils.h"

#include <climits>

namespace {

// Puts the ID in place of %1. The result serves as a bare condition for Count or as a whole
// statement for Scalar.
QString Cond(const char *format, int id)
{
    return QString::fromLatin1(format).arg(id);
}

// --- columns and codes ----------------------------------------------------------------------

struct TMinutesCase
{
    // The setter takes 64 bits but the column holds 32, so the value read back can differ from the
    // one written.
    qint64 written;
    qint64 read;
};

class RemindMinutesTest : public EventTaskFileTest, public ::testing::WithParamInterface<TMinutesCase>
{
};

TEST_P(RemindMinutesTest, MinutesSaturateAtTheColumnsLimits)
{
    auto event = NewEvent(QStringLiteral("m"), At(2024, 5, 1, 9), At(2024, 5, 1, 10));
    event->SetRemindBeforeMinutes(GetParam().written);
    event->Save();
    // Loaded anew, so the value compared has been through the column.
    auto loaded = TEvent::Create(event->GetID(), false);
    EXPECT_EQ(loaded->GetRemindBeforeMinutes(), GetParam().read);
}

// 2^40 has 32 zero bits at its low end, so plain truncation would store 0; saturation gives
// INT_MAX. INT_MIN itself, -30 and 1440 fit and must come back unchanged.
INSTANTIATE_TEST_SUITE_P(Limits, RemindMinutesTest,
                         ::testing::Values(TMinutesCase{qint64(1) << 40, INT_MAX},
                                           TMinutesCase{-(qint64(1) << 40), INT_MIN}, TMinutesCase{-30, -30},
                                           TMinutesCase{INT_MIN, INT_MIN}, TMinutesCase{1440, 1440}));

TEST_F(EventTaskFileTest, NewEventHasItsDefaultsAndTheFirstLabel)
{
    auto event = TEvent::Create();
    EXPECT_EQ(event->GetLabelID(), NewEventLabelID);
    EXPECT_EQ(event->GetColor(), DefaultEventColor);
    EXPECT_EQ(event->GetStartTime(), At(2024, 3, 1, 8, 30)) << "the next half hour of the fixed clock";
    EXPECT_EQ(TEventTaskUtils::GetDurationMinutes(*event), 60);
    EXPECT_EQ(event->GetRemindType(), TRemindType::BeforeStart);
    EXPECT_EQ(event->GetRemindBeforeMinutes(), 30);
    EXPECT_EQ(event->GetPriority(), TEventTaskPriority::Normal);
    EXPECT_EQ(event->GetCalendarID(), TCalendarMgr::Instance()->GetDefaultCalendarID());
    event->SetLabelID(NoneID);
    EXPECT_EQ(event->GetLabelID(), NoneID);
    // No label is stored as NULL and not as the number behind NoneID, so a query has to test for
    // IS NULL.
    EXPECT_TRUE(event->FieldByName(QStringLiteral("C_LabelID")).IsNull());
}

TEST_F(EventTaskFileTest, SaveNormalisesWholeDayEventsAndImpossibleReminders)
{
    // The flag is not set here; the save derives it from the two midnight times.
    auto midnight = NewEvent(QStringLiteral("day"), At(2024, 5, 1), At(2024, 5, 2));
    midnight->Save();
    EXPECT_TRUE(midnight->GetWholeDayFlag()) << "00:00 to 00:00 is a whole day";

    auto cut = NewEvent(QStringLiteral("cut"), At(2024, 5, 1, 10, 15), At(2024, 5, 2, 11));
    cut->SetWholeDayFlag(true);
    cut->Save();
    EXPECT_EQ(cut->GetStartTime(), At(2024, 5, 1));
    // The end loses its time of day and is not rounded up: 2 May 11:00 becomes 2 May 00:00, so the
    // event covers 1 May alone.
    EXPECT_EQ(cut->GetEndTime(), At(2024, 5, 2));

    // The task has no due date, so a reminder before its end has nothing to count back from and
    // the save drops it.
    auto task = NewTask(QStringLiteral("no due date"));
    task->SetRemindType(TRemindType::BeforeEnd);
    task->Save();
    EXPECT_EQ(task->GetRemindType(), TRemindType::None);
}

TEST_F(EventTaskFileTest, SubPatternSettersWriteOnlyForTheirOwnPattern)
{
    auto event = NewEvent(QStringLiteral("m"), At(2024, 5, 1, 9), At(2024, 5, 1, 10));
    event->SetRecurrencePattern(TRecurrencePatternType::Monthly);
    event->SetMonthlySubPattern(TMonthlyAnnuallySubPattern::NthWorkday);
    // The event recurs monthly, so this weekly value is ignored without an error and the monthly
    // sub-pattern survives. The getters are less uniform: the weekly one throws, while the
    // festival one returns -1.
    event->SetWeeklySubPattern(0x7E);
    EXPECT_EQ(event->GetRecurrenceSubPattern(), int(TMonthlyAnnuallySubPattern::NthWorkday));
    EXPECT_THROW(event->GetWeeklySubPattern(), EAssertionFailed);
    EXPECT_EQ(event->GetFestivalID(), -1);
}

// --- the next reminder --------------------------------------------------------------------------

TEST_F(EventTaskFileTest, NextReminderFollowsARescheduleButKeepsASnooze)
{
    auto event = NewEvent(QStringLiteral("meeting"), At(2024, 5, 1, 9), At(2024, 5, 1, 10));
    event->Save();
    // The default lead of 30 minutes puts the reminder for 9:00 at 8:30.
    EXPECT_EQ(event->GetNextRemindTime(), At(2024, 5, 1, 8, 30));

    event->SetNextRemindTime(At(2024, 5, 1, 8, 45)); // snoozed
    event->Save();
    // Something has to change for this save to be a real one, yet the place has no bearing on the
    // reminder.
    event->SetPlace(QStringLiteral("room 2"));
    event->Save();
    EXPECT_EQ(event->GetNextRemindTime(), At(2024, 5, 1, 8, 45)) << "a save that moves nothing keeps the snooze";

    // A new start outdates the snooze, so the time is worked out again: 14:00 less 30 minutes is
    // 13:30.
    event->SetStartTime(At(2024, 5, 2, 14));
    event->SetEndTime(At(2024, 5, 2, 15));
    event->Save();
    EXPECT_EQ(event->GetNextRemindTime(), At(2024, 5, 2, 13, 30));

    // A changed lead also counts as a reschedule: 14:00 less 60 minutes is 13:00.
    event->SetRemindBeforeMinutes(60);
    event->Save();
    auto loaded = TEvent::Create(event->GetID(), false);
    EXPECT_EQ(loaded->GetNextRemindTime(), At(2024, 5, 2, 13));
}

// --- occurrences ----------------------------------------------------------------------------------

TEST_F(EventTaskFileTest, NextOccurrenceStepsPastDeletedOnesToTheEndOfTheRange)
{
    auto event = NewEvent(QStringLiteral("standup"), At(2024, 5, 1, 9), At(2024, 5, 1, 9, 15));
    // The series has three occurrences, on 1, 2 and 3 May.
    MakeDaily(*event, At(2024, 5, 1), 3);
    event->Save();
    EXPECT_EQ(event->GetNextOccurrenceAfter(At(2024, 5, 1, 9)), At(2024, 5, 2, 9));
    event->DeleteOccurrence(At(2024, 5, 2, 9));
    EXPECT_EQ(event->GetNextOccurrenceAfter(At(2024, 5, 1, 9)), At(2024, 5, 3, 9));
    // 9:05 on 2 May would fall within that day's occurrence, but it has been deleted, so the
    // answer is the next one that remains.
    EXPECT_EQ(event->GetOccurrenceAt(At(2024, 5, 2, 9, 5)), At(2024, 5, 3, 9));
    event->DeleteOccurrence(At(2024, 5, 3, 9));
    // With 2 and 3 May deleted nothing is left after 1 May, and the search must stop at the end of
    // the range instead of running on.
    EXPECT_EQ(event->GetNextOccurrenceAfter(At(2024, 5, 1, 9)), NullDate);
    event->Save();
    // The deletions worked in memory before this save; now there is one row for each, and the
    // event's flag says that it has exceptions.
    EXPECT_EQ(Count(QStringLiteral("T_DeletedEventItem"), Cond("C_EventID = %1", event->GetID())), 2);
    EXPECT_TRUE(Scalar(Cond("SELECT C_HasSpecialItem FROM T_Event WHERE C_ID = %1", event->GetID())).toBool());

    auto loaded = TEvent::Create(event->GetID(), true);
    EXPECT_TRUE(loaded->IsDeletedOccurrence(At(2024, 5, 3, 9)));
    // Taking back the deletions must also clear the flag, or the event would go on claiming
    // exceptions it no longer has.
    loaded->GetDeletedItems().Clear();
    loaded->Save();
    EXPECT_FALSE(Scalar(Cond("SELECT C_HasSpecialItem FROM T_Event WHERE C_ID = %1", event->GetID())).toBool());
}

TEST_F(EventTaskFileTest, AChangedOccurrenceSetBackToTheSeriesIsDeletedOnSave)
{
    auto event = NewEvent(QStringLiteral("standup"), At(2024, 5, 1, 9), At(2024, 5, 1, 9, 15));
    MakeDaily(*event, At(2024, 5, 1), 0);
    event->Save();

    // The item belongs to the event, and saving the event is what writes it. Until a field is
    // changed it shows the event's own values, moved to the day of the occurrence.
    TEventItem &item = event->EditOccurrence(At(2024, 5, 2, 9));
    EXPECT_EQ(item.GetContent(), "standup") << "a new occurrence shows the event";
    EXPECT_EQ(item.GetEndTime(), At(2024, 5, 2, 9, 15));
    item.SetContent(QStringLiteral("standup (moved room)"));
    event->Save();
    const QString rows = Cond("C_EventID = %1", event->GetID());
    ASSERT_EQ(Count(QStringLiteral("T_EventItem"), rows), 1);
    EXPECT_TRUE(Scalar(QStringLiteral("SELECT C_UseOwnContent FROM T_EventItem WHERE ") + rows).toBool());

    auto loaded = TEvent::Create(event->GetID(), true);
    // A changed occurrence is found by the start time it has in the series.
    TEventItem *stored = loaded->FindSpecialItem(At(2024, 5, 2, 9));
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->GetContent(), "standup (moved room)");
    // The text now equals the event's own, so nothing sets the occurrence apart. The save then
    // deletes its row and clears the event's flag.
    stored->SetContent(QStringLiteral("standup"));
    EXPECT_FALSE(stored->IsReallySpecial());
    loaded->Save();
    EXPECT_EQ(Count(QStringLiteral("T_EventItem"), rows), 0);
    EXPECT_FALSE(Scalar(Cond("SELECT C_HasSpecialItem FROM T_Event WHERE C_ID = %1", event->GetID())).toBool());
}

TEST_F(EventTaskFileTest, OccurrencesMadeBeforeTheFirstSaveAreKept)
{
    auto event = NewEvent(QStringLiteral("new series"), At(2024, 5, 1, 9), At(2024, 5, 1, 10));
    MakeDaily(*event, At(2024, 5, 1), 0);
    // The event has not been saved yet, so these exceptions wait in memory and must be written
    // under the ID that the first save gives the event.
    event->DeleteOccurrence(At(2024, 5, 3, 9));
    event->EditOccurrence(At(2024, 5, 4, 9)).SetPlace(QStringLiteral("outside"));
    event->Save();
    const QString rows = Cond("C_EventID = %1", event->GetID());
    EXPECT_EQ(Count(QStringLiteral("T_DeletedEventItem"), rows), 1);
    EXPECT_EQ(Count(QStringLiteral("T_EventItem"), rows), 1);
}

TEST_F(EventTaskFileTest, ChangingTheSeriesRemovesItsExceptionsAndPendingReminder)
{
    auto event = NewEvent(QStringLiteral("standup"), At(2024, 5, 1, 9), At(2024, 5, 1, 9, 15));
    MakeDaily(*event, At(2024, 5, 1), 0);
    event->Save();
    event->DeleteOccurrence(At(2024, 5, 2, 9));
    event->EditOccurrence(At(2024, 5, 3, 9)).SetContent(QStringLiteral("retro"));
    // This sets a pending reminder for the changed occurrence, so that the later change of the
    // series has one to remove.
    event->SetNextRemindTime(At(2024, 5, 3, 8, 45));
    event->Save();
    const QString rows = Cond("C_EventID = %1", event->GetID());
    ASSERT_EQ(Count(QStringLiteral("T_DeletedEventItem"), rows), 1);
    ASSERT_EQ(Count(QStringLiteral("T_EventItem"), rows), 1);

    auto loaded = TEvent::Create(event->GetID(), true);
    // Every second day from 1 May still includes 3 May, yet its changed occurrence goes as well:
    // the exceptions are dropped as a whole and not matched against the new dates.
    loaded->SetRecurrenceFrequency(2);
    loaded->Save();
    EXPECT_EQ(Count(QStringLiteral("T_DeletedEventItem"), rows), 0);
    EXPECT_EQ(Count(QStringLiteral("T_EventItem"), rows), 0);
    EXPECT_FALSE(Scalar(Cond("SELECT C_HasSpecialItem FROM T_Event WHERE C_ID = %1", event->GetID())).toBool());
    // Read straight from the column, to show that the old 8:45 reminder is stored as NULL.
    EXPECT_TRUE(Scalar(Cond("SELECT C_NextRemindTime FROM T_Event WHERE C_ID = %1", event->GetID())).isNull());
}

TEST_F(EventTaskFileTest, DismissingTheLastOccurrenceOfAFiniteSeriesEndsItsReminders)
{
    auto event = NewEvent(QStringLiteral("course"), At(2024, 5, 1, 9), At(2024, 5, 1, 10));
    MakeDaily(*event, At(2024, 5, 1), 2);
    event->Save();
    // The call works by ID on the stored event, so the outcome is read through a new object and
    // not through the one above.
    TEvent::DismissRecurringReminder(event->GetID(), At(2024, 5, 1, 9));
    auto first = TEvent::Create(event->GetID(), false);
    // Dismissing 1 May moves on to the second and last occurrence: 2 May 9:00 less 30 minutes is
    // 8:30.
    EXPECT_EQ(first->GetNextRemindTime(), At(2024, 5, 2, 8, 30));
    EXPECT_EQ(first->GetRemindType(), TRemindType::BeforeStart);

    // No occurrence follows 2 May, so the reminder type itself is switched off along with the
    // time.
    TEvent::DismissRecurringReminder(event->GetID(), At(2024, 5, 2, 9));
    auto last = TEvent::Create(event->GetID(), false);
    EXPECT_EQ(last->GetRemindType(), TRemindType::None);
    EXPECT_EQ(last->GetNextRemindTime(), NullDate);
}

TEST_F(EventTaskFileTest, DismissingASpecialTimeReminderOfASeriesDoesNotShowItAgain)
{
    auto event = NewEvent(QStringLiteral("standup"), At(2024, 5, 1, 9), At(2024, 5, 1, 10));
    MakeDaily(*event, At(2024, 5, 1), 0);
    event->SetRemindType(TRemindType::AtSpecialTime);
    // A special time is one fixed moment and does not move with the occurrences. Once dismissed it
    // has no next time, although the series goes on, so the reminder must end here.
    event->SetRemindSpecialTime(At(2024, 5, 1, 8));
    event->Save();
    TEvent::DismissRecurringReminder(event->GetID(), At(2024, 5, 1, 9));
    auto dismissed = TEvent::Create(event->GetID(), false);
    EXPECT_EQ(dismissed->GetRemindType(), TRemindType::None);
    EXPECT_EQ(dismissed->GetNextRemindTime(), NullDate);
}

// --- the recycle bin ------------------------------------------------------------------------------

TEST_F(EventTaskFileTest, TheRecycleBinKeepsAttachmentsAndExceptionsUntilThePurge)
{
    auto event = NewEvent(QStringLiteral("trip"), At(2024, 5, 1, 9), At(2024, 5, 1, 10));
    MakeDaily(*event, At(2024, 5, 1), 0);
    event->GetAttachments().Add(QStringLiteral("/tmp/ticket.pdf"))->SetComment(QStringLiteral("train"));
    event->GetAttachments().Add(QStringLiteral("/tmp/hotel.pdf"));
    event->Save();
    event->DeleteOccurrence(At(2024, 5, 2, 9));
    event->EditOccurrence(At(2024, 5, 3, 9)).SetContent(QStringLiteral("late"));
    event->Save();
    const int id = event->GetID();
    // Counts the attachments, deleted occurrences and changed occurrences, in that order. It
    // queries afresh at each call, so the same lambda serves before and after both deletions.
    const auto counts = [&] {
        return QList<int>{Count(QStringLiteral("T_EventAttachment"), Cond("C_EventID = %1", id)),
                          Count(QStringLiteral("T_DeletedEventItem"), Cond("C_EventID = %1", id)),
                          Count(QStringLiteral("T_EventItem"), Cond("C_EventID = %1", id))};
    };
    ASSERT_EQ(counts(), QList<int>({2, 1, 1}));

    // The first Delete only moves the event to the recycle bin, and the rows it owns must stay so
    // that the event is still complete there.
    event->Delete();
    EXPECT_EQ(counts(), QList<int>({2, 1, 1})) << "moved to the recycle bin";
    auto deleted = TEvent::Create(id, true);
    EXPECT_EQ(deleted->GetAttachments().GetFilePathNames(),
              QStringList({QStringLiteral("/tmp/ticket.pdf"), QStringLiteral("/tmp/hotel.pdf")}));
    EXPECT_EQ(deleted->GetAttachments().GetItem(0)->GetComment(), "train");
    // Deleting an event that is already in the bin is the purge; now its own row and the rows it
    // owns go.
    deleted->Delete();
    EXPECT_EQ(counts(), QList<int>({0, 0, 0}));
    EXPECT_EQ(Count(QStringLiteral("T_Event"), Cond("C_ID = %1", id)), 0);
}

TEST_F(EventTaskFileTest, ACopyTakesTheAttachmentFilesButNotTheirComments)
{
    auto event = NewEvent(QStringLiteral("trip"), At(2024, 5, 1, 9), At(2024, 5, 1, 10));
    event->GetAttachments().Add(QStringLiteral("/tmp/a.txt"))->SetComment(QStringLiteral("note"));
    event->Save();
    auto copy = TDomainObject::CreateCopyOf(*event, false);
    // The copy comes back as the base type, so it is cast to reach the attachments. It is never
    // saved here; the checks read what the copy holds in memory.
    auto *copied = dynamic_cast<TEvent *>(copy.get());
    ASSERT_NE(copied, nullptr);
    ASSERT_EQ(copied->GetAttachments().GetCount(), 1);
    EXPECT_EQ(copied->GetAttachments().GetItem(0)->GetFilePathName(), "/tmp/a.txt");
    EXPECT_EQ(copied->GetAttachments().GetItem(0)->GetComment(), "");
}

// --- queries --------------------------------------------------------------------------------------

TEST_F(EventTaskFileTest, DateRangeQueryTakesTheWholeLastDayAndNoMore)
{
    // The range is the single day 1 May, and these three events sit on its edges. A start at 23:59
    // is inside; a start at 00:00 on 2 May is outside, and so is an event that ends exactly at
    // 00:00 on 1 May.
    NewEvent(QStringLiteral("late"), At(2024, 5, 1, 23, 59), At(2024, 5, 2, 0, 30))->Save();
    NewEvent(QStringLiteral("next day"), At(2024, 5, 2), At(2024, 5, 2, 1))->Save();
    NewEvent(QStringLiteral("day before"), At(2024, 4, 30, 23, 59), At(2024, 5, 1))->Save();
    auto series = NewEvent(QStringLiteral("later series"), At(2024, 6, 1, 9), At(2024, 6, 1, 10));
    MakeDaily(*series, At(2024, 6, 1), 0);
    series->Save();
    // Like the series above it starts in June, but it has a deleted occurrence. The query returns
    // a series with exceptions whatever its start, so a row in the result does not prove that
    // something happens in the range.
    auto withException = NewEvent(QStringLiteral("series with exception"), At(2024, 6, 1, 9), At(2024, 6, 1, 10));
    MakeDaily(*withException, At(2024, 6, 1), 0);
    withException->DeleteOccurrence(At(2024, 6, 2, 9));
    withException->Save();

    IDataSetSourcePtr rows = TEventGateway::FindInDateRange(ckReadOnly, At(2024, 5, 1), At(2024, 5, 1));
    QStringList found;
    TDataSet &dataSet = rows->GetDataSet();
    for (dataSet.First(); !dataSet.Eof(); dataSet.Next())
        found << dataSet.FieldByName(QStringLiteral("C_Content")).AsString();
    found.sort();
    EXPECT_EQ(found, QStringList({QStringLiteral("late"), QStringLiteral("series with exception")}));
}

TEST_F(EventTaskFileTest, ReminderQueriesLeaveOutBlobsAndCompletedTasks)
{
    // Its reminder falls at 8:20 less 30 minutes, 7:50, which is before the 8:00 asked for. The
    // next event's reminder is due a day later.
    NewEvent(QStringLiteral("due"), At(2024, 3, 1, 8, 20), At(2024, 3, 1, 9))->Save();
    NewEvent(QStringLiteral("later"), At(2024, 3, 2, 9), At(2024, 3, 2, 10))->Save();
    IDataSetSourcePtr events = TEventGateway::FindRemindersDue(At(2024, 3, 1, 8));
    EXPECT_EQ(events->GetDataSet().RecordCount(), 1);
    // FindField gives null for a column that is not in the result, which shows that the query
    // leaves the comment out.
    EXPECT_EQ(events->GetDataSet().FindField(QStringLiteral("C_Comment")), nullptr);

    auto open = NewTask(QStringLiteral("open"));
    open->SetEndTime(At(2024, 3, 1, 12));
    open->SetRemindType(TRemindType::BeforeEnd);
    // 240 minutes before 12:00 is exactly 8:00, so this also shows that a reminder due at the very
    // time asked for is included.
    open->SetRemindBeforeMinutes(240);
    open->Save();
    auto done = NewTask(QStringLiteral("done"));
    done->SetEndTime(At(2024, 3, 1, 12));
    done->SetRemindType(TRemindType::BeforeEnd);
    done->SetRemindBeforeMinutes(240);
    // The finished task has the same times as the open one, so its state alone keeps it out.
    done->SetState(TTaskState::Completed);
    done->Save();
    IDataSetSourcePtr tasks = TTaskGateway::FindRemindersDue(At(2024, 3, 1, 8));
    ASSERT_EQ(tasks->GetDataSet().RecordCount(), 1);
    EXPECT_EQ(tasks->GetDataSet().FieldByName(QStringLiteral("C_Content")).AsString(), "open");
}

TEST_F(EventTaskFileTest, TaskRangeQueryKeepsOverdueOpenTasks)
{
    auto overdue = NewTask(QStringLiteral("overdue"));
    overdue->SetEndTime(At(2024, 2, 1));
    overdue->Save();
    // It has the same due date as the overdue task. Being completed is the one difference, and it
    // keeps this task out of a later range.
    auto doneEarlier = NewTask(QStringLiteral("done earlier"));
    doneEarlier->SetEndTime(At(2024, 2, 1));
    doneEarlier->SetState(TTaskState::Completed);
    doneEarlier->Save();
    auto undated = NewTask(QStringLiteral("undated"));
    undated->Save();

    // Collects the contents of a result and sorts them, so the checks do not depend on the order
    // of the rows.
    const auto contents = [](const IDataSetSourcePtr &rows) {
        QStringList found;
        TDataSet &dataSet = rows->GetDataSet();
        for (dataSet.First(); !dataSet.Eof(); dataSet.Next())
            found << dataSet.FieldByName(QStringLiteral("C_Content")).AsString();
        found.sort();
        return found;
    };
    EXPECT_EQ(contents(TTaskGateway::FindInDateRange(false, ckReadOnly, At(2024, 6, 1), At(2024, 6, 30))),
              QStringList({QStringLiteral("overdue")}));
    // The first argument decides whether tasks without a due date are included; the overdue one is
    // returned either way.
    EXPECT_EQ(contents(TTaskGateway::FindInDateRange(true, ckReadOnly, At(2024, 6, 1), At(2024, 6, 30))),
              QStringList({QStringLiteral("overdue"), QStringLiteral("undated")}));
}

// --- labels ---------------------------------------------------------------------------------------

TEST_F(EventTaskFileTest, DeletingALabelLeavesItsEventsAndOccurrencesWithoutOne)
{
    constexpr int business = 3;
    auto event = NewEvent(QStringLiteral("client"), At(2024, 5, 1, 9), At(2024, 5, 1, 10));
    MakeDaily(*event, At(2024, 5, 1), 0);
    event->SetLabelID(business);
    EXPECT_EQ(event->GetColor(), 0xE49E84) << "the colour follows the label";
    event->Save();
    // The changed occurrence gets a label and a place of its own, so that its row too can be
    // checked for a label after the deletion.
    TEventItem &item = event->EditOccurrence(At(2024, 5, 2, 9));
    item.SetLabelID(business);
    item.SetPlace(QStringLiteral("their office"));
    event->Save();

    auto label = TEventLabel::Create(business, true);
    ASSERT_EQ(label->GetName(), "Business");
    label->Delete();
    // The label ID becomes NULL and the colour is replaced as well, so the event does not keep the
    // colour of a label that is gone.
    const QString rows = Cond("C_LabelID IS NULL AND C_Color = 536870912 AND C_ID = %1", event->GetID());
    EXPECT_EQ(Count(QStringLiteral("T_Event"), rows), 1);
    EXPECT_EQ(Count(QStringLiteral("T_EventItem"), QStringLiteral("C_LabelID IS NOT NULL")), 0);
    EXPECT_EQ(TEvent::Create(event->GetID(), false)->GetLabelID(), NoneID);
}

TEST_F(EventTaskFileTest, ANewFileHasElevenLabelsOfEachKind)
{
    for (const QString &labelClass : {QStringLiteral("TEventLabel"), QStringLiteral("TTaskLabel")}) {
        IDataSetSourcePtr rows = TEventTaskLabelGatewayBase::FindAll(labelClass);
        TDataSet &dataSet = rows->GetDataSet();
        EXPECT_EQ(dataSet.RecordCount(), 11);
        for (dataSet.First(); !dataSet.Eof(); dataSet.Next()) {
            const int type = dataSet.FieldByName(QStringLiteral("C_LabelType")).AsInteger();
            // Types count from 0 and IDs from 1, so the eleven labels have types 0 to 10 and IDs 1
            // to 11. Event and task labels use the same IDs, which is why the class is passed to
            // the query.
            EXPECT_EQ(dataSet.FieldByName(QStringLiteral("C_ID")).AsInteger(), type + 1);
            EXPECT_EQ(dataSet.FieldByName(QStringLiteral("C_Color")).AsInteger(),
                      TEventLabel::GetDefaultLabelColor(type));
        }
    }
    EXPECT_EQ(TEventLabel::GetDefaultLabelName(7), "Custom 1");
    EXPECT_EQ(TTaskLabel::GetDefaultLabelName(3), "Custom 3");
    EXPECT_EQ(TTaskLabel::GetDefaultLabelName(0), "None");
    // Types end at 10, so 11 is the first one out of range.
    EXPECT_THROW(TEventLabel::GetDefaultLabelName(11), EAssertionFailed);

    TEventTaskLabelGatewayBase::UpdateName(QStringLiteral("TTaskLabel"), 2, QStringLiteral("Errands"));
    // The first item carries the number of the renamed label and takes the new name. The second
    // carries a text that names no label, so its caption must stay.
    TEventTaskListItems items = {{QStringLiteral("old"), 2}, {QStringLiteral("(none)"), QStringLiteral("x")}};
    TEventTaskUtils::RenameTaskLabelItems(items);
    EXPECT_EQ(items[0].text, "Errands");
    EXPECT_EQ(items[1].text, "(none)");
}

} // namespace
