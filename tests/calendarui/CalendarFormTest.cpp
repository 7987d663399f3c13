/*
 * Drives a real calendar page over a temporary data file and checks what reaches the editors, the
 * file and the scheduler's items. CalendarPage puts recorders in place of the editors, which fill
 * created and opened, and answers modal questions from timers, since the command under test blocks
 * while its dialog is up. Most tests save events, build the page through Page(), emit scheduler
 * signals or call commands, and then compare items and records. The failure tests also check that
 * the adapter's lock count is back at zero and that later saves still show up.
 */
#include "AdapterTestSupport.h"
#include "CalendarEditors.h"
#include "CalendarForm.h"
#include "CalendarOptionsFrame.h"
#include "CalendarGotoDateForm.h"
#include "dateedit/ycDateEdit.h"
#include "dateedit/ycDateBox.h"
#include <QComboBox>
#include "Diary.h"
#include "HeCalendarUtils.h"
#include "QueryEventKindForm.h"
#include "ShellServices.h"
#include "TaskRecord.h"
#include "TimeZoneScope.h"
#include "scheduler/Scheduler.h"
#include "scheduler/SchedulerDateNavigator.h"
#include "scheduler/SchedulerDates.h"
#include "scheduler/SchedulerView.h"
#include "domain/HeDataMapperBase.h"
#include "util/ycException.h"
#include "ycInfoClass.h"
#include "util/ycMsgBoxRecorder.h"
#include "ycOptionsNotification.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace {

// What the new-record editor was asked to show.
struct TNewRecord
{
    QString className;
    TDomainObjectPtr<TInfoObject> record;
};

class CalendarPage : public AdapterFixture
{
protected:
    void SetUp() override
    {
        AdapterFixture::SetUp();
        // Stands in for the editor: it creates a record of the requested class, runs the page's
        // initialiser on it and keeps it unsaved, so a test can read just what the initialiser
        // filled in.
        TShellServices::SetNewInfoEditor([this](const TInfoClass &infoClass, int, const TShellServices::TNewInfoInit &init) {
            TDomainObjectPtr<TInfoObject> record = infoClass.Create();
            init(*record);
            created.push_back({infoClass.ClassName(), std::move(record)});
        });
        // Opening a whole record is logged with an invalid QVariant. The handler with a key, used
        // for one occurrence, logs that key, so the two ways can be told apart in opened.
        TCalendarEditors::SetOpenInfo([this](const TInfoClass &, int id) { opened.push_back({id, QVariant()}); });
        TCalendarEditors::SetOpenInfoWithKey(
            [this](const TInfoClass &, int id, const QVariant &key) { opened.push_back({id, key}); });
    }
    void TearDown() override
    {
        // The page is destroyed before the services it calls are cleared and before the base class
        // closes the data file under its adapter.
        page.reset();
        TShellServices::Clear();
        TCalendarEditors::Clear();
        AdapterFixture::TearDown();
    }

    TCalendarForm &Page()
    {
        // Built on first use, so a test can save events, change options or clear the services
        // before the page exists. It is given a size, shown and its pending events are run, so the
        // views are laid out before a test sends keys or reads the shown days.
        if (!page) {
            page = std::make_unique<TCalendarForm>();
            page->resize(1100, 700);
            page->show();
            QCoreApplication::processEvents();
        }
        return *page;
    }
    TScheduler &Scheduler() { return *Page().Scheduler(); }
    // Points ItemsOf and ItemsAt of the base fixture at the page's own storage. Calling them
    // therefore builds the page if it is not there yet.
    THeCxSchedulerStorage &Adapter() override { return *Page().Adapter(); }

    TEvent &CreatedEvent()
    {
        // Expects just one new record so far. The cast to a reference throws std::bad_cast if the
        // page made a record of another class.
        EXPECT_EQ(created.size(), 1u);
        return dynamic_cast<TEvent &>(*created.back().record);
    }

    // Answers the next occurrence question once it is up.
    void AnswerNextQuestion(bool thisOccurrence, bool ok = true)
    {
        // Must be called before the command that asks: the command does not return until its
        // dialog closes, and the timer fires inside the dialog's own event loop.
        QTimer::singleShot(0, [this, thisOccurrence, ok] { Answer(thisOccurrence, ok); });
    }
    void Answer(bool thisOccurrence, bool ok)
    {
        // Tries again every 10 ms until the question is the active modal window. An answer whose
        // question never comes would be taken by the next question, so queue one answer per
        // expected question.
        auto *form = qobject_cast<TQueryEventKindForm *>(QApplication::activeModalWidget());
        if (!form) {
            QTimer::singleShot(10, [this, thisOccurrence, ok] { Answer(thisOccurrence, ok); });
            return;
        }
        // Logged before the dialog closes, so a cancelled question counts as well.
        questions << form->objectName();
        (thisOccurrence ? form->ThisOccurrenceButton() : form->SeriesButton())->setChecked(true);
        ok ? form->accept() : form->reject();
    }

    TSchedulerItem *ItemAt(int id, TDateTime scheduled)
    {
        // Matches the time planned by the series, so an occurrence moved from 07:00 to 18:00 is
        // still found at 07:00. The result is null once the occurrence is deleted.
        for (TSchedulerItem *item : ItemsOf(id))
            if (TDateUtils::SameDateTime(THeCxSchedulerStorage::GetScheduledTime(item), scheduled))
                return item;
        return nullptr;
    }

    std::unique_ptr<TCalendarForm> page;
    std::vector<TNewRecord> created;
    std::vector<std::pair<int, QVariant>> opened;
    QStringList questions;
};

// --- new items ---

struct TNewEventCase
{
    const char *name;
    TCalendarViewKind view;
    TDateTime selStart, selFinish;
    int kind; // 0 event, 1 all-day, 2 recurring
    TDateTime start, end;
    bool wholeDay;
};

class NewEvents : public CalendarPage, public ::testing::WithParamInterface<TNewEventCase>
{
};

// In the month view one selected day makes a half-hour event at the next half hour, 8 May 08:30 to
// 09:00, while three days make a whole-day event that ends at midnight of 11 May, the day after
// the last. Slots of the day view are taken as they are, unless an all-day event is asked for,
// which widens 10:00 to 11:00 to the full day.
TEST_P(NewEvents, TakeTheirTimesFromTheSelection)
{
    const TNewEventCase &c = GetParam();
    Page().SetViewKindAndDate(c.view, c.selStart);
    // Set after the view and date, so that this selection is the one the command finds.
    Scheduler().SetTimeSelection(c.selStart, c.selFinish);
    if (c.kind == 0)
        Page().NewEvent();
    else if (c.kind == 1)
        Page().NewAllDayEvent();
    else
        Page().NewRecurringEvent();
    TEvent &event = CreatedEvent();
    // A series is compared by its start date and duration instead of start and end: 10:00 to 11:00
    // on 8 May gives the date 8 May and 60 minutes. The case's wholeDay is not looked at.
    if (c.kind == 2) {
        ASSERT_TRUE(event.IsRecurring());
        EXPECT_NEAR(event.GetRecurrenceStartDate(), TDateUtils::DateOf(c.start), OneMillisecond);
        EXPECT_EQ(event.GetDurationMinutes(), TDateUtils::MinutesDiff(c.end, c.start));
        return;
    }
    EXPECT_NEAR(event.GetStartTime(), c.start, OneMillisecond);
    EXPECT_NEAR(event.GetEndTime(), c.end, OneMillisecond);
    EXPECT_EQ(event.GetWholeDayFlag(), c.wholeDay);
    if (c.wholeDay) {
        // 1440 minutes are one day, so a whole-day event reminds a day ahead.
        EXPECT_EQ(event.GetRemindBeforeMinutes(), 1440);
    }
}

// The clock stands at 2024-03-01 08:00, so the next half hour is 08:30.
INSTANTIATE_TEST_SUITE_P(
    Page, NewEvents,
    ::testing::Values(
        TNewEventCase{"MonthOneDay", cvkMonth, EventAt(2024, 5, 8), EventAt(2024, 5, 9), 0,
                      EventAt(2024, 5, 8, 8, 30), EventAt(2024, 5, 8, 9), false},
        TNewEventCase{"MonthThreeDays", cvkMonth, EventAt(2024, 5, 8), EventAt(2024, 5, 11), 0,
                      EventAt(2024, 5, 8), EventAt(2024, 5, 11), true},
        TNewEventCase{"DaySlots", cvkDay, EventAt(2024, 5, 8, 10), EventAt(2024, 5, 8, 11), 0,
                      EventAt(2024, 5, 8, 10), EventAt(2024, 5, 8, 11), false},
        // The end of an all-day event is the next day, never the start day.
        TNewEventCase{"AllDayFromSlots", cvkDay, EventAt(2024, 5, 8, 10), EventAt(2024, 5, 8, 11), 1,
                      EventAt(2024, 5, 8), EventAt(2024, 5, 9), true},
        TNewEventCase{"AllDayOverTheClockChange", cvkDay, EventAt(2024, 3, 31), EventAt(2024, 4, 2), 1,
                      EventAt(2024, 3, 31), EventAt(2024, 4, 2), true},
        TNewEventCase{"WeekTwoDays", cvkWeek, EventAt(2024, 3, 30), EventAt(2024, 4, 1), 0,
                      EventAt(2024, 3, 30), EventAt(2024, 4, 1), true},
        TNewEventCase{"RecurringFromSlots", cvkDay, EventAt(2024, 5, 8, 10), EventAt(2024, 5, 8, 11), 2,
                      EventAt(2024, 5, 8, 10), EventAt(2024, 5, 8, 11), false}),
    [](const auto &info) { return std::string(info.param.name); });

// Days are counted on the wall clock: the night of the clock change is no
// shorter a day for the event made from it.
TEST_F(CalendarPage, TwoDaysPickedAcrossTheClockChangeMakeATwoDayEvent)
{
    // In Berlin the clock goes forward on 31 March 2024, so that day has only 23 hours. Adding
    // elapsed hours instead of calendar days would miss the midnight expected below.
    const TTimeZoneScope berlin("Europe/Berlin");
    Page().SetViewKindAndDate(cvkMonth, EventAt(2024, 3, 31));
    const qint64 first = SchedulerDates::DayOf(EventAt(2024, 3, 31));
    // The navigator passes whole day numbers with both ends included: first and first + 1 are 31
    // March and 1 April, so the event has to end at midnight of 2 April.
    Scheduler().NavigatorSelectionRequested(first, first + 1, false);
    EXPECT_EQ(Page().GetViewKind(), cvkDay);
    EXPECT_EQ(Scheduler().ShownDays().size(), 2);
    Page().NewAllDayEvent();
    TEvent &event = CreatedEvent();
    EXPECT_TRUE(event.GetWholeDayFlag());
    EXPECT_DOUBLE_EQ(event.GetStartTime(), EventAt(2024, 3, 31));
    EXPECT_DOUBLE_EQ(event.GetEndTime(), EventAt(2024, 4, 2));
}

TEST_F(CalendarPage, NewTaskAndDiaryTakeTheSelectedDays)
{
    Page().SetViewKindAndDate(cvkMonth, EventAt(2024, 5, 5));
    // The end of a time selection is exclusive, so this covers 5, 6 and 7 May. A task ends on its
    // last day itself, 7 May, unlike a whole-day event, which ends at the following midnight; a
    // one-day task therefore starts and ends on the same date.
    Scheduler().SetTimeSelection(EventAt(2024, 5, 5), EventAt(2024, 5, 8));
    Page().NewTask();
    Scheduler().SetTimeSelection(EventAt(2024, 5, 9), EventAt(2024, 5, 10));
    Page().NewTask();
    Page().NewDiary();
    ASSERT_EQ(created.size(), 3u);
    auto &many = dynamic_cast<TTask &>(*created[0].record);
    EXPECT_NEAR(many.GetStartTime(), EventAt(2024, 5, 5), OneMillisecond);
    EXPECT_NEAR(many.GetEndTime(), EventAt(2024, 5, 7), OneMillisecond);
    auto &one = dynamic_cast<TTask &>(*created[1].record);
    EXPECT_NEAR(one.GetStartTime(), EventAt(2024, 5, 9), OneMillisecond);
    EXPECT_NEAR(one.GetEndTime(), EventAt(2024, 5, 9), OneMillisecond);
    EXPECT_NEAR(dynamic_cast<TDiary &>(*created[2].record).GetDate(), EventAt(2024, 5, 9), OneMillisecond);
    // An initialiser given the wrong record is an internal error.
    EXPECT_THROW(Page().InitNewTask(*created[2].record), EAssertionFailed);
}

TEST_F(CalendarPage, CommandsWaitForTheirServices)
{
    // Clears the recorders SetUp installed before the page is built, so the page starts without
    // services.
    TShellServices::Clear();
    TCalendarEditors::Clear();
    Page();
    EXPECT_FALSE(Page().Action("actNewEvent")->isEnabled());
    EXPECT_FALSE(Page().Action("actNewDiary")->isEnabled());
    EXPECT_FALSE(Page().Action("actEventOpen")->isEnabled());
    Page().NewEvent(); // nothing to call: nothing happens
    EXPECT_TRUE(created.empty());
}

// --- opening and in-place editing ---

TEST_F(CalendarPage, DoubleClicksAndEnterOpenTheRightEditor)
{
    auto single = NewEvent("Dentist", EventAt(2024, 3, 5, 10), EventAt(2024, 3, 5, 11));
    single->Save();
    auto series = NewDaily("Walk", EventAt(2024, 3, 1, 7), EventAt(2024, 3, 1, 8), 10);
    series->Save();
    Page().SetViewKindAndDate(cvkMonth, EventAt(2024, 3, 5));
    bool allow = true;
    // A null item stands for an empty place in the calendar: the page opens the new-event editor
    // and sets allow to false, so the scheduler does not start editing in place.
    emit Scheduler().BeforeEditing(nullptr, false, &allow);
    EXPECT_FALSE(allow);
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(created[0].className, QStringLiteral("TEvent"));

    emit Scheduler().BeforeEditing(ItemsOf(single->GetID()).front(), false, &allow);
    AnswerNextQuestion(true);
    emit Scheduler().BeforeEditing(ItemAt(series->GetID(), EventAt(2024, 3, 3, 7)), false, &allow);
    AnswerNextQuestion(false);
    emit Scheduler().BeforeEditing(ItemAt(series->GetID(), EventAt(2024, 3, 4, 7)), false, &allow);
    AnswerNextQuestion(true, false);
    emit Scheduler().BeforeEditing(ItemAt(series->GetID(), EventAt(2024, 3, 4, 7)), false, &allow);
    // Four items were asked to open, but the last question was cancelled. The single event opened
    // without a question, which leaves three questions for the three tries on the series.
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(opened[0], std::make_pair(single->GetID(), QVariant()));
    EXPECT_EQ(opened[1].first, series->GetID());
    // The key of an occurrence is its planned start, 3 March 07:00, held as a number. Opening the
    // series passes no key.
    EXPECT_NEAR(opened[1].second.toDouble(), EventAt(2024, 3, 3, 7), OneMillisecond);
    EXPECT_EQ(opened[2], std::make_pair(series->GetID(), QVariant()));
    EXPECT_EQ(questions.size(), 3);
    EXPECT_EQ(questions.first(), QStringLiteral("QueryEditEventKindForm"));

    // In place: only items of a record.
    TSchedulerItem foreign(nullptr);
    emit Scheduler().BeforeEditing(&foreign, true, &allow);
    EXPECT_FALSE(allow);
    // The item without a record left allow at false, so the handler has to set it to true itself
    // to pass.
    emit Scheduler().BeforeEditing(ItemsOf(single->GetID()).front(), true, &allow);
    EXPECT_TRUE(allow);
}

TEST_F(CalendarPage, InPlaceRenameOfAnOccurrenceChangesOnlyItsContent)
{
    auto series = NewDaily("Walk", EventAt(2024, 3, 1, 7), EventAt(2024, 3, 1, 8), 10);
    series->Save();
    const int id = series->GetID();
    Page();
    TSchedulerItem *item = ItemAt(id, EventAt(2024, 3, 3, 7));
    ASSERT_NE(item, nullptr);
    // Does what the in-place editor would do: the caption is changed on the item first, then
    // AfterEditing makes the page save it.
    item->SetCaption("Walk in the park");
    emit Scheduler().AfterEditing(item);
    EXPECT_EQ(Page().Adapter()->LockCount(), 0);
    // The changed occurrence takes the place of the plain one, so there are still ten items and
    // not eleven.
    EXPECT_EQ(ItemsOf(id).size(), 10u);
    TEvent::TPtr saved = TEvent::Create(id, false);
    // Reads the record anew from the file and looks up the exception by its planned time. The
    // series' own content must stay "Walk", or the other nine days would be renamed too.
    TEventItem *changed = saved->FindSpecialItem(EventAt(2024, 3, 3, 7));
    ASSERT_NE(changed, nullptr);
    EXPECT_EQ(changed->GetContent(), QStringLiteral("Walk in the park"));
    EXPECT_NEAR(changed->GetStartTime(), EventAt(2024, 3, 3, 7), OneMillisecond);
    EXPECT_EQ(saved->GetContent(), QStringLiteral("Walk"));
}

TEST_F(CalendarPage, FailedInPlaceSaveUnlocksReloadsAndTells)
{
    // Collects message boxes, so the error message can be counted. It has to exist before the save
    // that fails.
    TMsgBoxRecorder boxes;
    auto event = NewEvent("Gone soon", EventAt(2024, 3, 5, 10), EventAt(2024, 3, 5, 11));
    event->Save();
    const int id = event->GetID();
    Page();
    TSchedulerItem *item = ItemsOf(id).front();
    // Gone behind the page's back, without a notice: the item stays.
    THeDataGateway::Connection().ExecSQL(QStringLiteral("DELETE FROM T_Event WHERE C_ID = %1").arg(id));
    item->SetCaption("Renamed");
    emit Scheduler().AfterEditing(item);
    EXPECT_EQ(Page().Adapter()->LockCount(), 0);
    // The reload has removed the item, so the pointer taken before the save must not be used from
    // here on.
    EXPECT_TRUE(ItemsOf(id).empty());
    EXPECT_EQ(boxes.Boxes().size(), 1);
    // Later saves reach the items again.
    auto next = NewEvent("Next", EventAt(2024, 3, 6, 10), EventAt(2024, 3, 6, 11));
    next->Save();
    EXPECT_EQ(ItemsOf(next->GetID()).size(), 1u);
}

// --- deleting ---

TEST_F(CalendarPage, DeletingOccurrencesAndSeries)
{
    auto single = NewEvent("Dentist", EventAt(2024, 3, 5, 10), EventAt(2024, 3, 5, 11));
    single->Save();
    auto series = NewDaily("Walk", EventAt(2024, 3, 1, 7), EventAt(2024, 3, 1, 8), 10);
    // Both calls name the occurrence by its planned time of 07:00, also after its start has moved
    // to 18:00.
    series->EditOccurrence(EventAt(2024, 3, 4, 7)).SetStartTime(EventAt(2024, 3, 4, 18));
    series->EditOccurrence(EventAt(2024, 3, 4, 7)).SetEndTime(EventAt(2024, 3, 4, 19));
    series->Save();
    const int id = series->GetID();
    Page();

    // A plain occurrence, then a changed one: neither comes back.
    Scheduler().SelectItem(ItemAt(id, EventAt(2024, 3, 2, 7)), false);
    // The second argument adds to the selection instead of replacing it, so one delete command
    // handles both occurrences and asks twice.
    Scheduler().SelectItem(ItemAt(id, EventAt(2024, 3, 4, 7)), true);
    AnswerNextQuestion(true);
    // The extra timer step queues the second answer later than the first, so that each of the two
    // questions gets its own.
    QTimer::singleShot(0, [this] { AnswerNextQuestion(true); });
    Page().DeleteSelected();
    EXPECT_EQ(questions, (QStringList{"QueryDeleteEventKindForm", "QueryDeleteEventKindForm"}));
    EXPECT_EQ(ItemsOf(id).size(), 8u);
    EXPECT_EQ(ItemAt(id, EventAt(2024, 3, 4, 7)), nullptr);
    // A fresh look at the file agrees.
    THeCxSchedulerStorage fresh;
    // A storage made now loads from the file, so a deletion made only in the page's items would
    // still give more than 8 here.
    int items = 0;
    for (int i = 0; i < fresh.Storage()->Count(); ++i)
        items += THeCxSchedulerStorage::GetEventID(fresh.Storage()->Item(i)) == id ? 1 : 0;
    EXPECT_EQ(items, 8);

    // Cancel leaves the item; the single event goes without a question.
    Scheduler().SelectItem(ItemAt(id, EventAt(2024, 3, 5, 7)), false);
    Scheduler().SelectItem(ItemsOf(single->GetID()).front(), true);
    // Only one answer is queued, because the single event asks nothing. Cancelling skips its own
    // item and does not stop the rest of the selection.
    AnswerNextQuestion(true, false);
    Page().DeleteSelected();
    EXPECT_EQ(ItemsOf(id).size(), 8u);
    EXPECT_TRUE(ItemsOf(single->GetID()).empty());

    // The series.
    Scheduler().SelectItem(ItemAt(id, EventAt(2024, 3, 5, 7)), false);
    // One selected occurrence is enough to delete the whole series when the answer is the series.
    AnswerNextQuestion(false);
    Page().DeleteSelected();
    EXPECT_TRUE(ItemsOf(id).empty());
    EXPECT_EQ(Page().Adapter()->LockCount(), 0);
}

TEST_F(CalendarPage, FailedDeleteKeepsWhatWasDoneAndUnlocks)
{
    TMsgBoxRecorder boxes;
    auto single = NewEvent("Dentist", EventAt(2024, 3, 5, 10), EventAt(2024, 3, 5, 11));
    single->Save();
    auto series = NewDaily("Walk", EventAt(2024, 3, 1, 7), EventAt(2024, 3, 1, 8), 10);
    series->Save();
    const int id = series->GetID();
    Page();
    // Selected first so that it is deleted first: the test needs one finished deletion before the
    // failing one.
    Scheduler().SelectItem(ItemsOf(single->GetID()).front(), false);
    Scheduler().SelectItem(ItemAt(id, EventAt(2024, 3, 2, 7)), true);
    // The file refuses writes from the second item on.
    QTimer::singleShot(0, [this] {
        // Runs inside the question for the series, when the single event is already gone. SQLite
        // refuses writes on this connection while query_only is on, so deleting the occurrence
        // fails after the question has been accepted.
        THeDataGateway::Connection().ExecSQL(QStringLiteral("PRAGMA query_only = 1"));
        Answer(true, true);
    });
    Page().DeleteSelected();
    // Writing has to be possible again before the save at the end of the test.
    THeDataGateway::Connection().ExecSQL(QStringLiteral("PRAGMA query_only = 0"));
    EXPECT_TRUE(ItemsOf(single->GetID()).empty());
    EXPECT_EQ(ItemsOf(id).size(), 10u);
    EXPECT_EQ(Page().Adapter()->LockCount(), 0);
    EXPECT_EQ(boxes.Boxes().size(), 1);
    // Notices reach the items again.
    auto next = NewEvent("Next", EventAt(2024, 3, 6, 10), EventAt(2024, 3, 6, 11));
    next->Save();
    EXPECT_EQ(ItemsOf(next->GetID()).size(), 1u);
}

// --- views, options, listeners ---

class TRecordingListener : public ICalendarViewListener
{
public:
    // The log is held by reference and shared by the listeners, so it must outlive them. One
    // shared list is what shows the order between listeners.
    TRecordingListener(QStringList &log, QString name) : m_log(log), m_name(std::move(name)) {}
    void CalendarViewKindChanged(TCalendarViewKind kind) override { m_log << m_name + QString::number(kind); }

private:
    QStringList &m_log;
    QString m_name;
};

TEST_F(CalendarPage, ListenersHearViewChangesInOrderAndOnlyOnce)
{
    QStringList log;
    TRecordingListener first(log, "a"), second(log, "b");
    // Done before the listeners are added, so this change is not in the log. Adding the same
    // listener twice is refused by an assertion.
    Page().SetViewKind(cvkDay);
    Page().AddViewListener(&first);
    Page().AddViewListener(&second);
    EXPECT_THROW(Page().AddViewListener(&first), EAssertionFailed);
    Page().SetViewKind(cvkMonth);
    Page().SetViewKind(cvkWeek);
    Page().SetViewKind(cvkWeek);
    // The digits are the view kinds, 2 for month and 1 for week. Setting the week a second time
    // changes nothing and adds no entry.
    EXPECT_EQ(log, (QStringList{"a2", "b2", "a1", "b1"}));
    EXPECT_EQ(Page().GetViewKind(), cvkWeek);
}

TEST_F(CalendarPage, OptionsReachTheSchedulerInItsNumbering)
{
    TOptions &options = TOptions::Instance();
    options.SetFirstDayOfWeek(7);
    options.SetFirstWeekOfYear(2);
    // Bit 0 is Sunday and bit 6 Saturday: 0x7C is binary 1111100, so bits 2 to 6 are set.
    options.SetWorkdays(0x7C); // Tuesday to Saturday
    options.SetWorkStart(QTime(7, 30));
    options.SetWorkFinish(QTime(16, 0));
    Page().SetViewKind(cvkWeek);
    TOptionsNotificationMgr::Instance().Notify(ockCalendar);
    const TSchedulerOptions &o = Scheduler().Options();
    EXPECT_EQ(o.FirstDayOfWeek, 7);
    EXPECT_EQ(o.FirstWeekOfYear, 2);
    EXPECT_EQ(o.WorkDays, 0x7C);
    // Times are fractions of a day, so 07:30 is 7.5 hours, or 0.3125.
    EXPECT_NEAR(o.WorkStart, 7.5 * OneHour, OneMillisecond);
    EXPECT_NEAR(o.WorkFinish, 16 * OneHour, OneMillisecond);
    EXPECT_EQ(SchedulerDates::WeekdayOf(Scheduler().ShownDays().first()), 7);
}

TEST_F(CalendarPage, CaptionsShowTheSelectedDayAndRange)
{
    Page().SetViewKindAndDate(cvkDay, EventAt(2024, 5, 8));
    auto *range = Page().findChild<QLabel *>("lblGregorianDateRangeInfo");
    auto *dayInfo = Page().findChild<QLabel *>("lblWeekNumDayNumInfo");
    ASSERT_NE(range, nullptr);
    ASSERT_NE(dayInfo, nullptr);
    EXPECT_FALSE(range->text().contains(QStringLiteral(" to ")));
    EXPECT_TRUE(dayInfo->text().startsWith(QStringLiteral("Week ")));
    // Both ends are included, so five days are shown and the caption needs a range. The single day
    // before had none.
    Scheduler().NavigatorSelectionRequested(SchedulerDates::DayOf(EventAt(2024, 5, 6)),
                                            SchedulerDates::DayOf(EventAt(2024, 5, 10)), false);
    EXPECT_TRUE(range->text().contains(QStringLiteral(" to "))) << range->text().toStdString();
    EXPECT_EQ(Page().Caption(), QStringLiteral("Calendar"));
}

// The caption's "Week n", the navigator's row number and the rule the
// options page shows, under every rule and several first days of the week,
// across year ends: 2027 starts on a Friday, 2028 on a Saturday.
struct TWeekCase
{
    int firstDayOfWeek; // 1 Monday .. 7 Sunday
    int y, m, d;
    int expected[3];    // under the rules 1, 2 and 3
};

// A stored rule and the rule in force under the time locale: 0 takes the
// locale's, ISO weeks (first four-day week) in the C locale, Germany and
// Britain, the week of January 1 in the United States and China.
struct TRuleSetting
{
    int stored;
    const char *locale;
    int inForce;
};
// A stored rule from 1 to 3 wins over the locale: 1 stays 1 in Germany, where 0 would give 3.
const TRuleSetting RuleSettings[] = {
    {1, "de_DE.UTF-8", 1}, {2, "en_US.UTF-8", 2}, {3, "en_US.UTF-8", 3}, {0, "C", 3},
    {0, "de_DE.UTF-8", 3}, {0, "en_GB.UTF-8", 3}, {0, "en_US.UTF-8", 1}, {0, "zh_CN.UTF-8", 1},
};

class TimeLocaleScope
{
public:
    // LC_ALL takes precedence over LC_TIME and LANG. The destructor removes the variable, so these
    // scopes must not be nested.
    explicit TimeLocaleScope(const char *name) { qputenv("LC_ALL", name); }
    ~TimeLocaleScope() { qunsetenv("LC_ALL"); }
};

class WeekNumbersAgree : public CalendarPage, public ::testing::WithParamInterface<TWeekCase>
{
};

TEST_P(WeekNumbersAgree, InCaptionNavigatorAndOptionsPage)
{
    const TWeekCase &c = GetParam();
    const TDateTime date = EncodeDate(c.y, c.m, c.d);
    auto *dayInfo = Page().findChild<QLabel *>("lblWeekNumDayNumInfo");
    ASSERT_NE(dayInfo, nullptr);
    // The same page goes through all the settings. The options are therefore changed first, then
    // announced, and only then is the date shown and the caption read.
    for (const TRuleSetting &setting : RuleSettings) {
        const TimeLocaleScope locale(setting.locale);
        const std::string where = "rule " + std::to_string(setting.stored) + " in " + setting.locale;
        TOptions::Instance().SetFirstDayOfWeek(c.firstDayOfWeek);
        TOptions::Instance().SetFirstWeekOfYear(setting.stored);
        TOptionsNotificationMgr::Instance().Notify(ockCalendar);
        Page().SetViewKindAndDate(cvkMonth, date);
        // The rules count from 1 and the array from 0. For 31 December 2026 with weeks from
        // Monday, a stored 0 in the C locale means rule 3 and picks expected[2], week 53.
        const int expected = c.expected[setting.inForce - 1];
        EXPECT_TRUE(dayInfo->text().startsWith(QStringLiteral("Week %1 Day").arg(expected)))
            << where << ": " << dayInfo->text().toStdString();
        EXPECT_EQ(Scheduler().DateNavigator()->WeekNumberOf(SchedulerDates::DayOf(date)), expected) << where;
        // Made anew for each setting, after the options have changed. It has to show the name of
        // the rule in force, also when the stored value is 0.
        TCalendarOptionsFrame options;
        options.LoadOptions();
        const auto *shown = options.findChild<QComboBox *>(QStringLiteral("cbFirstWeekOfYear"));
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->currentText(), THeCalendarUtils::GetFirstWeekOfYearName(setting.inForce)) << where;
    }
}

// For Friday 1 January 2027 with weeks from Monday, the week runs from 28 December to 3 January.
// It holds 1 January, so rule 1 calls it week 1; it is not a full week of 2027, so rule 2 makes it
// week 52 of 2026; only three of its days are in 2027, so rule 3 makes it week 53. With weeks from
// Saturday, 1 January 2028 opens a new week, so the day before is still week 53 under rule 1.
INSTANTIATE_TEST_SUITE_P(
    YearEnds, WeekNumbersAgree,
    ::testing::Values(TWeekCase{7, 2026, 12, 14, {51, 50, 50}}, TWeekCase{1, 2026, 12, 15, {51, 50, 51}},
                      TWeekCase{1, 2026, 12, 31, {1, 52, 53}}, TWeekCase{7, 2027, 1, 1, {1, 52, 52}},
                      TWeekCase{1, 2027, 1, 1, {1, 52, 53}}, TWeekCase{7, 2027, 1, 3, {2, 1, 1}},
                      TWeekCase{1, 2027, 1, 4, {2, 1, 1}}, TWeekCase{7, 2027, 12, 31, {1, 52, 52}},
                      TWeekCase{6, 2027, 12, 31, {53, 52, 52}}, TWeekCase{6, 2028, 1, 1, {1, 1, 1}},
                      TWeekCase{1, 2028, 1, 2, {1, 52, 52}}, TWeekCase{1, 2028, 1, 3, {2, 1, 1}}));

// Enter and Delete on the selected item take the same way as the menu's commands.
TEST_F(CalendarPage, EnterOpensAndDeleteDeletesTheSelectedOccurrence)
{
    auto series = NewDaily("Walk", EventAt(2024, 3, 1, 7), EventAt(2024, 3, 1, 8), 10);
    series->Save();
    const int id = series->GetID();
    Page().SetViewKindAndDate(cvkWeek, EventAt(2024, 3, 5));
    TSchedulerItem *item = ItemAt(id, EventAt(2024, 3, 5, 7));
    ASSERT_NE(item, nullptr);
    Scheduler().SelectItem(item, false);
    AnswerNextQuestion(true);
    // The key goes to the active view, which passes it on for the selected item. The answer is
    // queued beforehand because the key press does not return until the question is closed.
    QTest::keyClick(Scheduler().ActiveView(), Qt::Key_Return);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].first, id);
    EXPECT_NEAR(opened[0].second.toDouble(), EventAt(2024, 3, 5, 7), OneMillisecond);

    // The item is not selected again: opening the editor must leave the selection as it was for
    // Delete to work on it.
    AnswerNextQuestion(true);
    QTest::keyClick(Scheduler().ActiveView(), Qt::Key_Delete);
    EXPECT_EQ(questions, (QStringList{"QueryEditEventKindForm", "QueryDeleteEventKindForm"}));
    EXPECT_EQ(ItemAt(id, EventAt(2024, 3, 5, 7)), nullptr);
    EXPECT_EQ(ItemsOf(id).size(), 9u);
}

TEST_F(CalendarPage, GoToDateShowsTheChosenDayInTheChosenView)
{
    Page().SetViewKindAndDate(cvkDay, EventAt(2024, 3, 1));
    QTimer::singleShot(0, [] {
        auto *form = qobject_cast<TCalendarGotoDateForm *>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        // The dialog starts from the day the page shows. Index 2 of the view list, chosen below,
        // is the month.
        EXPECT_NEAR(form->DateEdit()->Date(), EventAt(2024, 3, 1), OneMillisecond);
        form->DateEdit()->SetDate(EventAt(2024, 7, 17));
        form->ViewKindCombo()->setCurrentIndex(2);
        form->accept();
    });
    Page().GotoDateDialog();
    EXPECT_EQ(Page().GetViewKind(), cvkMonth);
    EXPECT_NEAR(Scheduler().SelStart(), EventAt(2024, 7, 17), OneMillisecond);
    EXPECT_TRUE(Scheduler().ShownDays().contains(SchedulerDates::DayOf(EventAt(2024, 7, 17))));
}

TEST_F(CalendarPage, GoToDateWaitsForATypedDateItReads)
{
    Page().SetViewKindAndDate(cvkDay, EventAt(2024, 3, 1));
    QTimer::singleShot(0, [] {
        auto *form = qobject_cast<TCalendarGotoDateForm *>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        TycDateBox *box = form->DateEdit()->DateBox();
        ASSERT_NE(box, nullptr);
        box->selectAll();
        QTest::keyClicks(box, QStringLiteral("soon"));
        // With unreadable text, accepting must leave the dialog open. The second accept, after the
        // text has been replaced by a date, closes it and lets GotoDateDialog return.
        form->accept();
        EXPECT_TRUE(form->isVisible());
        EXPECT_TRUE(form->DateEdit()->HasUnreadText());
        box->selectAll();
        QTest::keyClicks(box, QStringLiteral("2024-07-17"));
        form->accept();
    });
    Page().GotoDateDialog();
    EXPECT_TRUE(Scheduler().ShownDays().contains(SchedulerDates::DayOf(EventAt(2024, 7, 17))));
}

TEST_F(CalendarPage, RefreshShowsRowsWrittenWithoutNotices)
{
    Page();
    int id = NoneID;
    {
        // While the lock is held, the notice of the save does not reach the page's items. The
        // event is saved and its ID taken inside this block, and the lock ends with it.
        THeCxSchedulerStorageLock lock(*Page().Adapter());
        auto imported = NewEvent("Imported", EventAt(2024, 3, 7, 10), EventAt(2024, 3, 7, 11));
        imported->Save();
        id = imported->GetID();
    }
    // Releasing the lock does not make up for the missed notice, so the row stays out of the items
    // until Refresh reads the file again.
    EXPECT_TRUE(ItemsOf(id).empty());
    Page().Refresh();
    EXPECT_EQ(ItemsOf(id).size(), 1u);
}

} // namespace
