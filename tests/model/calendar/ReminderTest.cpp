/*
 * Checks when reminders of events and tasks appear in the reminder window, change and go away. The
 * fixture replaces the clock with a variable and registers a recording view, so a test saves
 * records, moves the time, calls the timer handler itself and looks at what the view holds. Some
 * changes have to reach the view at a tick, others directly when a record is saved, dismissed or
 * deleted or when the file closes. The view also checks the order of the calls it gets, so a wrong
 * sequence fails in whichever test causes it.
 */
#include "EventTaskTestSupport.h"
#include "EventTaskUtils.h"
#include "RemindDataSets.h"
#include "Reminder.h"

#include <QDateTime>
#include <QMap>
#include <QPair>

#include <ctime>

namespace {

using TShownKey = QPair<int, int>; // kind, record id

// A reminder window that keeps what it was told.
class TRecordingReminderView : public IReminderView
{
public:
    // Counts open updates. Tick expects the count to be back at 0, so a BeginUpdate without its
    // EndUpdate is noticed.
    void BeginUpdate() override { ++depth; }
    void EndUpdate() override { --depth; }
    void AddReminder(const TReminderItem &item) override
    {
        // A reminder already on show has to be refreshed through UpdateReminder. A second add
        // would also play its sound again.
        EXPECT_FALSE(shown.contains(KeyOf(item))) << "added twice";
        shown.insert(KeyOf(item), item);
        ++adds; // the window plays the reminder's sound
    }
    void RemoveReminder(TReminderKind kind, int recordID, int) override
    {
        // QMap::remove returns how many entries it took out, so 0 means the reminder was not on
        // show.
        EXPECT_TRUE(shown.remove({int(kind), recordID}) == 1) << "removed but never added";
    }
    void UpdateReminder(const TReminderItem &item) override
    {
        EXPECT_TRUE(shown.contains(KeyOf(item))) << "updated but never added";
        shown.insert(KeyOf(item), item);
    }
    void Clear() override
    {
        shown.clear();
        ++clears;
    }

    // An event and a task can have the same record ID, so the kind is part of the key. The changed
    // occurrence is not, so a recurring event keeps one entry when its occurrence is edited.
    static TShownKey KeyOf(const TReminderItem &item) { return {int(item.kind), item.recordID}; }
    bool Shows(TReminderKind kind, int id) const { return shown.contains({int(kind), id}); }
    // Returns an empty item when nothing is stored under the key, so tests assert Shows before
    // they read from it.
    TReminderItem Item(TReminderKind kind, int id) const { return shown.value({int(kind), id}); }

    QMap<TShownKey, TReminderItem> shown;
    int depth = 0;
    int clears = 0;
    int adds = 0;
};

// TDateTime counts in days, so seconds are divided by the 86400 in a day.
TDateTime Seconds(double seconds)
{
    return seconds / 86400.0;
}

class ReminderTest : public EventTaskFileTest
{
protected:
    void SetUp() override
    {
        EventTaskFileTest::SetUp();
        now = At(2024, 3, 1, 8, 0);
        // The provider reads the member at each call, so a test moves the time simply by assigning
        // to now.
        SetNowProvider([this] { return now; });
        TReminder::RegisterView(&view);
    }
    void TearDown() override
    {
        // The view is a member of the fixture and is registered by address, so it has to be
        // unregistered before it is destroyed. Doing this before the base class cleans up also
        // keeps later notices away from it.
        TReminder::UnregisterView(&view);
        EventTaskFileTest::TearDown();
    }

    TReminder &Reminder() const { return *TReminder::Instance(false); }
    // Calls the timer's handler directly, so the tests need neither an event loop nor real
    // waiting.
    void Tick()
    {
        Reminder().TimerTick();
        EXPECT_EQ(view.depth, 0) << "every BeginUpdate has its EndUpdate";
    }
    // Saves the event and returns its ID. The reminder learns of it only through the saved file,
    // as it would in the program.
    int SaveEvent(const QString &content, TDateTime start, TDateTime end, TRemindType type, qint64 minutes)
    {
        TEvent::TPtr event = NewEvent(content, start, end);
        event->SetRemindType(type);
        event->SetRemindBeforeMinutes(minutes);
        event->Save();
        return event->GetID();
    }
    // The moment is absolute and needs no start or end time, so a moment of now - 1 makes a task
    // that has been due for a day.
    int SaveTaskRemindedAt(const QString &content, TDateTime moment, TTaskState state = TTaskState::NotStarted)
    {
        TTask::TPtr task = NewTask(content);
        task->SetRemindType(TRemindType::AtSpecialTime);
        task->SetRemindSpecialTime(moment);
        task->SetState(state);
        task->Save();
        return task->GetID();
    }
    // Daily from 2024-02-20, 09:00 to 10:00, reminding 15 minutes ahead.
    TEvent::TPtr NewDailyMeeting()
    {
        TEvent::TPtr event = NewEvent(QStringLiteral("Stand-up"), At(2024, 2, 20, 9), At(2024, 2, 20, 10));
        MakeDaily(*event, At(2024, 2, 20), 0);
        event->SetRemindType(TRemindType::BeforeStart);
        event->SetRemindBeforeMinutes(15);
        event->Save();
        return event;
    }

    TDateTime now = 0;
    TRecordingReminderView view;
};

TEST_F(ReminderTest, AReminderShowsOnlyOnceItsMomentIsFiveSecondsPast)
{
    // Both records are due 3 seconds after the start, so the five seconds end at second 8. The
    // tick at 7.999 must still show nothing, and the one at 8 must show both.
    const TDateTime start = now;
    const int eventID = SaveEvent(QStringLiteral("Call"), start + Seconds(3), start + Seconds(3) + 1.0 / 24,
                                  TRemindType::BeforeStart, 0);
    const int taskID = SaveTaskRemindedAt(QStringLiteral("Report"), start + Seconds(3));
    Reminder().SetEnabled(true);

    for (double seconds : {0.0, 3.0, 5.0, 7.999}) {
        now = start + Seconds(seconds);
        Tick();
        EXPECT_TRUE(view.shown.isEmpty()) << "shown at " << seconds << " s";
    }
    now = start + Seconds(8);
    Tick();
    ASSERT_TRUE(view.Shows(TReminderKind::Event, eventID));
    ASSERT_TRUE(view.Shows(TReminderKind::Task, taskID));
    const TReminderItem event = view.Item(TReminderKind::Event, eventID);
    EXPECT_EQ(event.content, "Call");
    EXPECT_EQ(event.changedItemID, NoneID);
    EXPECT_NEAR(event.dueTime, start + Seconds(3), Seconds(0.001));
    EXPECT_EQ(view.Item(TReminderKind::Task, taskID).content, "Report");

    // A second tick at the same time finds both reminders on show. The view itself fails the test
    // if either of them is added again.
    Tick();
    EXPECT_EQ(view.shown.size(), 2) << "a shown reminder is refreshed, not added again";
}

// Sets the process's time zone for the life of the object.
class TTimeZoneScope
{
public:
    // An unset variable and an empty one both read as an empty array, so whether TZ existed is
    // kept separately. The members are initialised before the body changes the variable.
    explicit TTimeZoneScope(const char *zone) : m_saved(qgetenv("TZ")), m_hadZone(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", zone);
        // The C library keeps its time zone data until tzset reads TZ again, so each change of the
        // variable is followed by this call.
        tzset();
    }
    ~TTimeZoneScope()
    {
        if (m_hadZone)
            qputenv("TZ", m_saved);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    QByteArray m_saved;
    bool m_hadZone;
};

TEST_F(ReminderTest, AShownReminderStaysWhenTheClockGoesBackAnHour)
{
    // On October 27, 2024 Berlin goes from 03:00 back to 02:00 at 01:00 UTC, so the hour from
    // 02:00 to 03:00 occurs twice.
    const TTimeZoneScope berlin("Europe/Berlin");
    // The wall clock of the moment, as the program's clock reads it.
    const auto wallClock = [](int utcHour, int utcMinute) {
        return QDateTimeToDateTime(QDateTime(QDate(2024, 10, 27), QTime(utcHour, utcMinute), Qt::UTC).toLocalTime());
    };
    ASSERT_NEAR(wallClock(0, 30), At(2024, 10, 27, 2, 30), Seconds(1)) << "02:30 summer time";
    ASSERT_NEAR(wallClock(1, 10), At(2024, 10, 27, 2, 10), Seconds(1)) << "the second 02:10";

    // 00:20 UTC is 02:20 in Berlin, five minutes before the task is due, so switching reminders on
    // shows nothing yet.
    now = wallClock(0, 20);
    const int taskID = SaveTaskRemindedAt(QStringLiteral("Night shift"), At(2024, 10, 27, 2, 25));
    Reminder().SetEnabled(true);
    EXPECT_FALSE(view.Shows(TReminderKind::Task, taskID));
    // The wall clock reads 02:30, 02:59, 02:00, 02:10, 02:25 and 02:30. At the third and fourth
    // steps the moment of 02:25 seems to lie ahead again, but a reminder already on show must not
    // be withdrawn for that and added a second time later.
    for (const auto &[hour, minute] : {std::pair{0, 30}, {0, 59}, {1, 0}, {1, 10}, {1, 25}, {1, 30}}) {
        now = wallClock(hour, minute);
        Tick();
        EXPECT_TRUE(view.Shows(TReminderKind::Task, taskID)) << "at " << hour << ":" << minute << " UTC";
    }
    EXPECT_EQ(view.adds, 1) << "shown, and its sound played, once";
}

TEST_F(ReminderTest, NothingShowsUntilRemindingIsSwitchedOnForTheOpenFile)
{
    const int taskID = SaveTaskRemindedAt(QStringLiteral("Overdue"), now - 1);
    // The timer runs for the open file even while reminding is off. The tick therefore happens,
    // but it must not show the overdue task.
    Tick();
    EXPECT_TRUE(view.shown.isEmpty());
    EXPECT_TRUE(Reminder().IsTimerActive());
    Reminder().SetEnabled(true);
    EXPECT_TRUE(view.Shows(TReminderKind::Task, taskID)) << "switching on checks at once";
}

TEST_F(ReminderTest, ACompletedTaskNeverRemindsAndCompletingAShownTaskTakesItBack)
{
    const int completedID = SaveTaskRemindedAt(QStringLiteral("Done"), now - 1, TTaskState::Completed);
    const int openID = SaveTaskRemindedAt(QStringLiteral("Open"), now - 1);
    Reminder().SetEnabled(true);
    // Reloads the records from the file, so the completed task is kept out on this path too and
    // not only at the first check.
    Reminder().Refresh();
    EXPECT_FALSE(view.Shows(TReminderKind::Task, completedID));
    ASSERT_TRUE(view.Shows(TReminderKind::Task, openID));

    TTask::TPtr task = TTask::Create(openID, true);
    task->SetState(TTaskState::Completed);
    task->Save();
    EXPECT_FALSE(view.Shows(TReminderKind::Task, openID)) << "through the update notice";
    // The tick makes sure the next check does not bring the completed task back.
    Tick();
    EXPECT_TRUE(view.shown.isEmpty());
}

TEST_F(ReminderTest, ChangesOfARemindedEventReachTheWindowAtOnce)
{
    Reminder().SetEnabled(true);
    // 0.01 of a day is 14.4 minutes. With 60 minutes of notice the reminder moment passed 45.6
    // minutes ago, so the event is due as soon as it is saved.
    const int id = SaveEvent(QStringLiteral("Dentist"), now + 0.01, now + 0.05, TRemindType::BeforeStart, 60);
    ASSERT_TRUE(view.Shows(TReminderKind::Event, id)) << "an inserted due event shows without waiting for a tick";

    TEvent::TPtr event = TEvent::Create(id, true);
    event->SetPlace(QStringLiteral("Main Street"));
    event->Save();
    EXPECT_EQ(view.Item(TReminderKind::Event, id).place, "Main Street");

    // With no notice the moment becomes the start itself, still 14.4 minutes ahead, and the
    // reminder on show has to be taken back.
    event->SetRemindBeforeMinutes(0);
    event->Save();
    EXPECT_FALSE(view.Shows(TReminderKind::Event, id)) << "its new moment is not due yet";

    event->SetRemindBeforeMinutes(60);
    event->Save();
    ASSERT_TRUE(view.Shows(TReminderKind::Event, id));
    event->Delete();
    EXPECT_FALSE(view.Shows(TReminderKind::Event, id)) << "moved to the recycle bin";
    // The row must leave the loaded set as well as the window, or a later check could find it
    // again.
    EXPECT_FALSE(Reminder().EventSet()->Contains(id));
}

// One event with the time its reminder should state. That time is the start or end the notice
// counts towards, not the moment at which the reminder appears.
struct TDueCase
{
    // Also becomes part of the test's name, where GoogleTest accepts only letters, digits and
    // underscores.
    const char *name;
    TDateTime start;
    TDateTime end;
    TRemindType type;
    qint64 minutes;
    TDateTime due;
};

// Prints the case by name. Without this, GoogleTest would fall back to the raw bytes of the
// struct.
void PrintTo(const TDueCase &c, std::ostream *os)
{
    *os << c.name;
}

class ReminderDueTimeTest : public ReminderTest, public ::testing::WithParamInterface<TDueCase>
{
};

TEST_P(ReminderDueTimeTest, TheWindowIsToldWhatTheReminderIsDueAt)
{
    const TDueCase &c = GetParam();
    const int id = SaveEvent(QString::fromLatin1(c.name), c.start, c.end, c.type, c.minutes);
    Reminder().SetEnabled(true);
    ASSERT_TRUE(view.Shows(TReminderKind::Event, id));
    EXPECT_NEAR(view.Item(TReminderKind::Event, id).dueTime, c.due, Seconds(0.001));
}

// Each notice is long enough for the reminder to be due at the fixture's time, 08:00 on March 1.
// The timed event ends at 17:00, and ten hours earlier is 07:00. The whole-day event before its
// start is due from midnight on March 1, and the one before its end from February 29.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ReminderDueTimeTest,
    ::testing::Values(
        // Midnight to midnight: the day before the end is the whole-day event's last day.
        TDueCase{"WholeDayBeforeEnd", At(2024, 3, 2), At(2024, 3, 4), TRemindType::BeforeEnd, 3 * 1440,
                 At(2024, 3, 3)},
        TDueCase{"TimedBeforeEnd", At(2024, 3, 1, 9), At(2024, 3, 1, 17), TRemindType::BeforeEnd, 10 * 60,
                 At(2024, 3, 1, 17)},
        TDueCase{"WholeDayBeforeStart", At(2024, 3, 2), At(2024, 3, 3), TRemindType::BeforeStart, 1440,
                 At(2024, 3, 2)}),
    [](const ::testing::TestParamInfo<TDueCase> &info) { return std::string(info.param.name); });

TEST_F(ReminderTest, ARecurringEventRemindsOfTodaysOccurrenceOrOfItsChangedOne)
{
    // The day's occurrence starts at 09:00 with 15 minutes of notice, so its reminder has been due
    // since 08:45.
    now = At(2024, 3, 1, 8, 50);
    TEvent::TPtr event = NewDailyMeeting();
    Reminder().SetEnabled(true);
    Reminder().Refresh();
    ASSERT_TRUE(view.Shows(TReminderKind::Event, event->GetID()));
    TReminderItem item = view.Item(TReminderKind::Event, event->GetID());
    EXPECT_EQ(item.startTime, At(2024, 3, 1, 9));
    EXPECT_EQ(item.endTime, At(2024, 3, 1, 10));
    EXPECT_EQ(item.changedItemID, NoneID);

    // The occurrence is identified by its original start. That stays its key after the move to
    // 08:55, which is why FindSpecialItem is asked for 09:00 further down.
    TEventItem &changed = event->EditOccurrence(At(2024, 3, 1, 9));
    changed.SetContent(QStringLiteral("Stand-up in room 4"));
    changed.SetStartTime(At(2024, 3, 1, 8, 55));
    changed.SetEndTime(At(2024, 3, 1, 9, 30));
    event->Save();
    ASSERT_TRUE(view.Shows(TReminderKind::Event, event->GetID()));
    item = view.Item(TReminderKind::Event, event->GetID());
    EXPECT_EQ(item.content, "Stand-up in room 4");
    EXPECT_EQ(item.startTime, At(2024, 3, 1, 8, 55));
    EXPECT_EQ(item.endTime, At(2024, 3, 1, 9, 30));
    // The ID of the changed occurrence tells the window that the texts and times come from it and
    // not from the series.
    ASSERT_NE(item.changedItemID, NoneID);
    EXPECT_EQ(item.changedItemID, event->FindSpecialItem(At(2024, 3, 1, 9))->GetID());
    EXPECT_EQ(Count(QStringLiteral("T_Event"), QStringLiteral("C_NextRemindTime IS NOT NULL")), 0)
        << "the prepared row is never saved";
}

TEST_F(ReminderTest, ADismissedRecurringReminderComesBackForTheNextOccurrence)
{
    now = At(2024, 3, 1, 8, 50);
    const int id = NewDailyMeeting()->GetID();
    Reminder().SetEnabled(true);
    Reminder().Refresh();
    ASSERT_TRUE(view.Shows(TReminderKind::Event, id));

    // Dismisses only the occurrence of March 1. The reminder goes away at once, while the series
    // stays ready for the next one.
    TEvent::DismissRecurringReminder(id, At(2024, 3, 1, 9));
    EXPECT_FALSE(view.Shows(TReminderKind::Event, id));

    // Checked without the daily reload, so the row itself must carry the
    // occurrence the reminder moved to.
    now = At(2024, 3, 2, 8, 46);
    Reminder().CheckDue();
    ASSERT_TRUE(view.Shows(TReminderKind::Event, id));
    EXPECT_EQ(view.Item(TReminderKind::Event, id).startTime, At(2024, 3, 2, 9));
}

// Only reminders up to one day ahead are kept loaded. The flight starts in 25 hours, so saving it
// must not add it to the set yet.
TEST_F(ReminderTest, AReminderBeyondTheDayAheadIsLoadedWhenTheHorizonPasses)
{
    const TDateTime start = now;
    Reminder().Refresh();
    EXPECT_EQ(Reminder().GetHorizon(), start + 1);
    const int id = SaveEvent(QStringLiteral("Flight"), start + 25.0 / 24, start + 27.0 / 24, TRemindType::BeforeStart, 0);
    Reminder().SetEnabled(true);
    EXPECT_FALSE(Reminder().EventSet()->Contains(id));

    // One second past the horizon the tick reloads and moves the horizon another day on. The
    // flight is now loaded, but it stays hidden because its moment is still almost an hour away.
    now = start + 1 + Seconds(1);
    Tick();
    EXPECT_EQ(Reminder().GetHorizon(), now + 1);
    EXPECT_TRUE(Reminder().EventSet()->Contains(id));
    EXPECT_FALSE(view.Shows(TReminderKind::Event, id));

    // The reminder appears at its moment plus the usual five seconds.
    now = start + 25.0 / 24 + Seconds(5);
    Tick();
    EXPECT_TRUE(view.Shows(TReminderKind::Event, id));
}

TEST_F(ReminderTest, ClosingTheFileClearsTheWindowsAndStopsTheTimer)
{
    SaveTaskRemindedAt(QStringLiteral("Due"), now - 1);
    Reminder().SetEnabled(true);
    ASSERT_EQ(view.shown.size(), 1);

    // Closing has to clear the window, stop the timer and drop both record sets, since the rows
    // behind them belong to the closed file.
    THeDBFileBase::Instance()->Close();
    EXPECT_TRUE(view.shown.isEmpty());
    EXPECT_GE(view.clears, 1);
    EXPECT_FALSE(Reminder().IsTimerActive());
    EXPECT_EQ(Reminder().EventSet(), nullptr);
    EXPECT_EQ(Reminder().TaskSet(), nullptr);
    // A tick or a reload may still arrive after the file is closed. Both have to cope with the
    // missing record sets and leave the window empty.
    Tick();
    Reminder().Refresh();
    EXPECT_TRUE(view.shown.isEmpty()) << "between files nothing is read or shown";
}

} // namespace
