/*
 * Tests the reminder window from three sides: the wording of the distance to a due time, the
 * window fed by hand with items, and the window driven by the reminder engine over a data file.
 * The fixture gives the form a fake sound player that records into the fixture's own lists, and
 * the tests then press the form's buttons and read its labels and rows. Where an action should be
 * stored, the result is read back by SQL instead of from the objects in memory. The form has to be
 * gone before the shell services and the base fixture are torn down, and the engine switched off
 * before that.
 */
#include "AdapterTestSupport.h"
#include "CalendarEditors.h"
#include "ModalFormMonitor.h"
#include "Reminder.h"
#include "ReminderForm.h"
#include "ReminderSound.h"
#include "ReminderTimeText.h"
#include "ShellServices.h"
#include "TaskRecord.h"
#include "db/ycDB.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <QWindow>

namespace {

// A TDateTime is a number of days and a day has 1440 minutes, so 180 minutes are 0.125. The
// decimal divisor keeps the division from being cut to whole days.
TDateTime Minutes(int minutes)
{
    return minutes / 1440.0;
}

// One input of the text function and the words expected for it. The due time is separate from
// start and end because a reminder can be due at another moment than its record begins.
struct TTimeTextCase
{
    const char *name;
    TDateTime due, start, end;
    const char *text;
};

class ReminderTimeTextTest : public ::testing::TestWithParam<TTimeTextCase>
{
};

// The moment the text cases are measured from, 08:00 on 1 March 2024. The snooze tests also expect
// their new times counted from it, so the fixture's clock has to agree.
const TDateTime kNow = EventAt(2024, 3, 1, 8, 0);

TEST_P(ReminderTimeTextTest, ReadsTheDistanceFromNow)
{
    const TTimeTextCase &c = GetParam();
    EXPECT_EQ(TReminderTimeText::Text(c.due, c.start, c.end, kNow), QString::fromUtf8(c.text));
}

// The distances follow the calendar: 45 days from 1 March are one month to 1 April and 14 days
// more, and 400 days back are 365, 31 and 4. A whole day that began at midnight is eight hours
// past at 08:00 and still reads "Today". 27 hours ahead reads as "2 day(s)", and ten seconds past,
// a sixth of a minute, as "Immediately".
INSTANTIATE_TEST_SUITE_P(
    Cases, ReminderTimeTextTest,
    ::testing::Values(
        TTimeTextCase{"FortyFiveDaysAhead", kNow + 45, kNow + 45, kNow + 46, "1 month(s) 14 day(s)"},
        TTimeTextCase{"TwoAndAHalfHoursOverdue", kNow - Minutes(150), kNow - Minutes(150), kNow,
                      "Overdue 2 hour(s) 30 minute(s)"},
        TTimeTextCase{"WholeDayToday", EventAt(2024, 3, 1), EventAt(2024, 3, 1), EventAt(2024, 3, 2), "Today"},
        TTimeTextCase{"WholeDayTomorrow", EventAt(2024, 3, 2), EventAt(2024, 3, 2), EventAt(2024, 3, 3),
                      "Tomorrow"},
        TTimeTextCase{"OneDayThreeHoursAhead", kNow + 1 + Minutes(180), kNow + 1 + Minutes(180), kNow + 2,
                      "2 day(s)"},
        TTimeTextCase{"FewSecondsAgo", kNow - Minutes(1) / 6, kNow, kNow + 1, "Immediately"},
        TTimeTextCase{"MoreThanAYearOverdue", kNow - 400, kNow - 400, kNow - 399,
                      "Overdue 1 year(s) 1 month(s) 4 day(s)"}),
    [](const ::testing::TestParamInfo<TTimeTextCase> &info) { return std::string(info.param.name); });

// Records what would be played and whether the window showed by then.
class TFakeSound : public IReminderSound
{
public:
    // The form owns this object, so the records are kept outside it, by reference, and can be read
    // after the form is gone. The window is a reference to a pointer because the player is created
    // before the form that receives it; the fixture fills the pointer in afterwards.
    explicit TFakeSound(QList<QStringList> &played, const QWidget *&window, QList<bool> &visible)
        : m_played(played), m_window(window), m_visible(visible)
    {
    }
    void PlayInOrder(const QStringList &files) override
    {
        // Each call adds one entry to both lists, so the same index tells what was played and
        // whether the window was visible at that moment. A null window counts as not visible.
        m_played << files;
        m_visible << (m_window && m_window->isVisible());
    }

private:
    QList<QStringList> &m_played;
    const QWidget *&m_window;
    QList<bool> &m_visible;
};

class ReminderFormTest : public AdapterFixture
{
protected:
    // The base fixture comes first. The window pointer can be set only once the form exists, so it
    // is still null while the form is being constructed.
    void SetUp() override
    {
        AdapterFixture::SetUp();
        form = std::make_unique<TReminderForm>(nullptr, std::make_unique<TFakeSound>(played, window, visible));
        window = form.get();
    }
    // The pointer is cleared before the form is destroyed, so the fake player cannot ask a dying
    // window for its visibility. The form goes before the services it is registered with.
    void TearDown() override
    {
        window = nullptr;
        form.reset();
        TShellServices::Clear();
        AdapterFixture::TearDown();
    }

    // An item with equal due and start times and an end 30 minutes later. It is not saved, so its
    // ID need not belong to a record unless the test presses a button that changes one.
    TReminderItem Item(TReminderKind kind, int id, TDateTime due, const QString &content = QStringLiteral("x"))
    {
        TReminderItem item;
        item.kind = kind;
        item.recordID = id;
        item.dueTime = due;
        item.startTime = due;
        item.endTime = due + Minutes(30);
        item.content = content;
        return item;
    }
    // Creates an empty file. Only its existence matters, since the fake player opens nothing and
    // the form leaves out sounds whose file is missing.
    QString SoundFile(const QString &name)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return path;
    }
    // The controls are looked up by object name on each call and not kept, so the helpers remain
    // valid after a test has replaced the form.
    QTreeWidget *List() { return form->findChild<QTreeWidget *>(QStringLiteral("lvDueList")); }
    QPushButton *Button(const char *name) { return form->findChild<QPushButton *>(QLatin1String(name)); }
    QString LabelText(const char *name) { return form->findChild<QLabel *>(QLatin1String(name))->text(); }
    // The first column from top to bottom, so a comparison checks the sort order along with the
    // contents.
    QStringList Captions()
    {
        QStringList captions;
        for (int i = 0; i < List()->topLevelItemCount(); ++i)
            captions << List()->topLevelItem(i)->text(0);
        return captions;
    }
    // Reads the first field of the first row straight from the data file, which proves that a
    // change was saved. The query has to return a row.
    int Scalar(const QString &sql)
    {
        IDataSetSourcePtr rows = GetCurrentConnection()->OpenQuery(sql, ckReadOnly);
        rows->GetDataSet().First();
        return rows->GetDataSet().Fields().front()->Value().toInt();
    }
    TDateTime StoredNextRemindTime(int id)
    {
        IDataSetSourcePtr rows = GetCurrentConnection()->OpenQuery(
            QStringLiteral("SELECT C_NextRemindTime FROM T_Event WHERE C_ID = %1").arg(id), ckReadOnly);
        rows->GetDataSet().First();
        return rows->GetDataSet().Fields().front()->Value().toDouble();
    }

    // Declared before the form on purpose: members are destroyed in reverse order, so the lists
    // and the pointer outlive the player inside the form that refers to them.
    QList<QStringList> played;
    QList<bool> visible;
    const QWidget *window = nullptr;
    std::unique_ptr<TReminderForm> form;
};

// The form registers itself when constructed and withdraws when destroyed. The second reset in
// TearDown finds an empty pointer and does nothing.
TEST_F(ReminderFormTest, RegistersAsTheShellsReminderWindow)
{
    EXPECT_EQ(TShellServices::ReminderWindow(), form.get());
    form.reset();
    EXPECT_EQ(TShellServices::ReminderWindow(), nullptr);
}

// Items added between BeginUpdate and EndUpdate appear as one batch: nothing shows or sounds until
// the end. The rows are then sorted by due time, while the sounds keep the order in which the
// items were added.
TEST_F(ReminderFormTest, OneCheckPopsUpOnceAndPlaysItsSoundsInOrderAfterShowing)
{
    TReminderItem later = Item(TReminderKind::Event, 1, kNow + Minutes(20), QStringLiteral("Later"));
    later.soundFile = SoundFile(QStringLiteral("a.wav"));
    TReminderItem earlier = Item(TReminderKind::Task, 2, kNow + Minutes(10), QStringLiteral("Earlier"));
    earlier.soundFile = SoundFile(QStringLiteral("b.wav"));
    TReminderItem silent = Item(TReminderKind::Task, 3, kNow + Minutes(30), QStringLiteral("Silent"));
    // This path is not created on disk, so the item gets its row but adds no sound.
    silent.soundFile = dir.filePath(QStringLiteral("missing.wav"));
    form->BeginUpdate();
    form->AddReminder(later);
    form->AddReminder(earlier);
    form->AddReminder(silent);
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(played.isEmpty());
    form->EndUpdate();

    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(Captions(), (QStringList{"Earlier", "Later", "Silent"}));
    // One call carries both files. Separate calls for each item would give two entries here.
    ASSERT_EQ(played.size(), 1);
    EXPECT_EQ(played.front(), (QStringList{later.soundFile, earlier.soundFile}));
    // The single entry is true, so the window was already visible when the player was called.
    EXPECT_EQ(visible, QList<bool>{true});
    // The last one added is the one selected.
    ASSERT_EQ(List()->selectedItems().size(), 1);
    EXPECT_EQ(List()->selectedItems().front()->text(0), QStringLiteral("Silent"));
}

// At start the main window and the Tip of the Day are shown after the due
// reminders: the reminder window must stay above them, not behind.
TEST_F(ReminderFormTest, DueReminderStaysAboveWindowsShownAfterIt)
{
    form->AddReminder(Item(TReminderKind::Event, 1, kNow + Minutes(10)));
    QWidget mainWindow;
    mainWindow.show();
    mainWindow.raise();
    mainWindow.activateWindow();
    ASSERT_TRUE(form->isVisible());
    // The native window exists only after the first show. The flag is read from it and not just
    // from the widget, so the test sees what was handed to the platform.
    ASSERT_NE(form->windowHandle(), nullptr);
    EXPECT_TRUE(form->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(form->windowFlags().testFlag(Qt::WindowCloseButtonHint)) << "still a window of its own";
}

TEST_F(ReminderFormTest, DetailsFollowTheSelection)
{
    TReminderItem item = Item(TReminderKind::Event, 1, kNow + Minutes(10), QStringLiteral("Meeting"));
    item.place = QStringLiteral("Room 4");
    form->AddReminder(item);
    // The item added last is selected, and it has no place, so the label keeps its caption with
    // nothing after it.
    form->AddReminder(Item(TReminderKind::Event, 2, kNow + Minutes(20)));
    EXPECT_EQ(LabelText("lblPlace"), QStringLiteral("Place: "));
    List()->selectAll();
    EXPECT_EQ(LabelText("lblSelectionInfo"), QStringLiteral("2 reminders are selected."));
    List()->clearSelection();
    EXPECT_EQ(LabelText("lblSelectionInfo"), QStringLiteral("No reminder is selected."));
    // Opening needs a selected row, whereas dismissing all works on the whole list and stays
    // possible without a selection.
    EXPECT_FALSE(Button("btnOpen")->isEnabled());
    EXPECT_TRUE(Button("btnDismissAll")->isEnabled());
    // Row 0 is the meeting, which is due ten minutes before the other item.
    List()->topLevelItem(0)->setSelected(true);
    EXPECT_EQ(LabelText("lblContent"), QStringLiteral("Meeting"));
    EXPECT_EQ(LabelText("lblPlace"), QStringLiteral("Place: Room 4"));
    EXPECT_TRUE(LabelText("lblEndTime").startsWith(QStringLiteral("Due time: ")));
}

TEST_F(ReminderFormTest, MarkCompleteOnlyForOneSelectedTask)
{
    form->AddReminder(Item(TReminderKind::Task, 1, kNow));
    form->AddReminder(Item(TReminderKind::Task, 2, kNow + Minutes(1)));
    form->AddReminder(Item(TReminderKind::Event, 3, kNow + Minutes(2)));
    struct Case
    {
        QList<int> rows;
        bool visible;
    };
    // The rows are sorted by due time: 0 and 1 are the tasks and 2 is the event. One task shows
    // the button; two tasks, an event or an empty selection hide it.
    const Case cases[] = {{{0}, true}, {{0, 1}, false}, {{2}, false}, {{}, false}};
    for (const Case &c : cases) {
        // Adding an item selects it and the previous case leaves its rows selected, so each case
        // starts from an empty selection.
        List()->clearSelection();
        for (int row : c.rows)
            List()->topLevelItem(row)->setSelected(true);
        EXPECT_EQ(Button("btnMarkAsCompleted")->isVisibleTo(form.get()), c.visible) << c.rows.size();
    }
}

TEST_F(ReminderFormTest, SnoozeNeedsAnAmountAndMovesTheNextReminder)
{
    TEvent::TPtr event = NewEvent(QStringLiteral("Call"), kNow + Minutes(10), kNow + Minutes(40));
    event->Save();
    // The stored time is the reference for the empty entry: a click without an amount must leave
    // it exactly as it was.
    const TDateTime before = StoredNextRemindTime(event->GetID());
    form->AddReminder(Item(TReminderKind::Event, event->GetID(), kNow + Minutes(10)));
    auto *amount = form->findChild<QComboBox *>(QStringLiteral("cbPauseTimeAmount"));
    EXPECT_EQ(amount->currentText(), QStringLiteral("5"));

    amount->setCurrentText(QString());
    Button("btnPause")->click();
    EXPECT_EQ(StoredNextRemindTime(event->GetID()), before);

    amount->setCurrentText(QStringLiteral("10"));
    Button("btnPause")->click();
    // The tolerance is in days: 1e-6 is about 0.09 seconds, enough for rounding in the stored
    // number but far less than a minute.
    EXPECT_NEAR(StoredNextRemindTime(event->GetID()), kNow + Minutes(10), 1e-6);
}

// The box offers presets ("10", "30"); a number typed that begins one of
// them is still the number snoozed for.
TEST_F(ReminderFormTest, SnoozeTakesTheNumberAsTyped)
{
    struct TTyped
    {
        const char *keys;
        int unitIndex; // 0 minutes, 1 hours
        int minutes;
    };
    // "1" and "3" are the beginnings of the presets 10 and 30, "15" shares only its first digit
    // with one, and "1" with the unit of hours gives 60 minutes. The last case is a large number
    // that must not be cut.
    const TTyped cases[] = {{"1", 0, 1}, {"3", 0, 3}, {"15", 0, 15}, {"1", 1, 60}, {"99999", 0, 99999}};
    TEvent::TPtr event = NewEvent(QStringLiteral("Call"), kNow + Minutes(10), kNow + Minutes(40));
    event->Save();
    auto *amount = form->findChild<QComboBox *>(QStringLiteral("cbPauseTimeAmount"));
    auto *unit = form->findChild<QComboBox *>(QStringLiteral("cbPauseTimeUnit"));
    // Completion works only in the box that has the focus.
    form->show();
    form->activateWindow();
    // Activation is up to the platform and takes time, so the test waits for it and stops if it
    // does not come; without the focus the completion would not be exercised.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    for (const TTyped &c : cases) {
        amount->setFocus();
        // A snoozed reminder may leave the list until its new time.
        if (List()->topLevelItemCount() == 0)
            form->AddReminder(Item(TReminderKind::Event, event->GetID(), kNow + Minutes(10)));
        unit->setCurrentIndex(c.unitIndex);
        // The old amount is selected so that the first key replaces it. Real key events are
        // needed, because setting the text directly would bypass the completion this test is
        // about.
        amount->lineEdit()->selectAll();
        QTest::keyClicks(amount->lineEdit(), QString::fromLatin1(c.keys));
        // If the completion had its way, the box would now hold "10" instead of "1" and ten
        // minutes would be stored.
        EXPECT_EQ(amount->currentText(), QString::fromLatin1(c.keys));
        Button("btnPause")->click();
        EXPECT_NEAR(StoredNextRemindTime(event->GetID()), kNow + Minutes(c.minutes), 1e-6) << c.keys;
    }
}

// Both events are dismissed in one click. The single one loses its reminder, so its type becomes
// 0. The series keeps its type, and only its next time moves on.
TEST_F(ReminderFormTest, DismissEndsAPlainReminderAndMovesASeriesToItsNextOccurrence)
{
    TEvent::TPtr plain = NewEvent(QStringLiteral("Once"), kNow + Minutes(10), kNow + Minutes(40));
    TEvent::TPtr daily = NewDaily(QStringLiteral("Daily"), kNow + Minutes(10), kNow + Minutes(40));
    for (TEvent *event : {plain.get(), daily.get()}) {
        event->SetRemindType(TRemindType::BeforeStart);
        event->SetRemindBeforeMinutes(15);
        event->Save();
    }
    form->AddReminder(Item(TReminderKind::Event, plain->GetID(), kNow + Minutes(10)));
    form->AddReminder(Item(TReminderKind::Event, daily->GetID(), kNow + Minutes(10)));
    List()->selectAll();
    Button("btnDismiss")->click();

    EXPECT_EQ(Scalar(QStringLiteral("SELECT C_RemindType FROM T_Event WHERE C_ID = %1").arg(plain->GetID())), 0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT C_RemindType FROM T_Event WHERE C_ID = %1").arg(daily->GetID())),
              int(TRemindType::BeforeStart));
    // The next occurrence starts tomorrow at 08:10 and is announced 15 minutes before, so 10 - 15
    // gives five minutes before 08:00, that is 07:55 on 2 March.
    EXPECT_NEAR(StoredNextRemindTime(daily->GetID()), kNow + 1 + Minutes(10 - 15), 1e-6);
}

TEST_F(ReminderFormTest, MarkCompleteCompletesTheSelectedTask)
{
    TTask::TPtr task = TTask::Create();
    task->SetContent(QStringLiteral("Report"));
    task->GetFolders().Add(TInfoTypeMgr::Instance().GetRootFolderID(TTask::StaticInfoClass().GetInfoTypeID()),
                           QStringLiteral("root"));
    // The task has to be saved before the item is added: the item carries its ID, and the state is
    // read from its row after the click.
    task->Save();
    // The added row is selected at once, so the button works without a selection step.
    form->AddReminder(Item(TReminderKind::Task, task->GetID(), kNow));
    Button("btnMarkAsCompleted")->click();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT C_State FROM T_Task WHERE C_ID = %1").arg(task->GetID())),
              int(TTaskState::Completed));
}

TEST_F(ReminderFormTest, ClosingOrRemovingTheLastItemHidesTheWindow)
{
    form->AddReminder(Item(TReminderKind::Event, 1, kNow));
    // The same ID as the event above but another kind. Rows are told apart by both, so removing
    // event 1 below must leave task 1 in the list.
    form->AddReminder(Item(TReminderKind::Task, 1, kNow));
    EXPECT_TRUE(form->isVisible());
    // Closing only hides the window. The rows stay, which is why ShowReminder can bring it back
    // with both of them.
    form->close();
    EXPECT_FALSE(form->isVisible());
    // Left open, it must not keep the program running after the main window closed.
    EXPECT_FALSE(form->testAttribute(Qt::WA_QuitOnClose));
    form->ShowReminder();
    form->RemoveReminder(TReminderKind::Event, 1, NoneID);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(Captions().size(), 1);
    form->RemoveReminder(TReminderKind::Task, 1, NoneID);
    EXPECT_FALSE(form->isVisible());
    // With no rows left, even the button that needs no selection has nothing to work on.
    EXPECT_FALSE(Button("btnDismissAll")->isEnabled());
}

// The engine drives the window: reminding on over the fixture's data file.
class ReminderWindowEngineTest : public ReminderFormTest
{
protected:
    // The engine is switched off while the form and the data file still exist, as it could
    // otherwise drive a window that is being destroyed. Instance(false) may return null, hence the
    // test before use. The editor handlers are dropped because they refer to local variables of a
    // test that has ended.
    void TearDown() override
    {
        TCalendarEditors::Clear();
        if (TReminder *reminder = TReminder::Instance(false))
            reminder->SetEnabled(false);
        ReminderFormTest::TearDown();
    }
    // Moves the clock and runs one check directly, so no test has to wait for real time to pass.
    // The time is captured by value, as the provider stays in use after this method returns.
    void Check(TDateTime now)
    {
        SetNowProvider([now] { return now; });
        TReminder::Instance()->CheckDue();
    }
    // A daily 08:10-08:40 series from today, reminded 15 minutes before.
    TEvent::TPtr DailyReminded()
    {
        TEvent::TPtr daily = NewDaily(QStringLiteral("Stand-up"), kNow + Minutes(10), kNow + Minutes(40));
        daily->SetRemindType(TRemindType::BeforeStart);
        daily->SetRemindBeforeMinutes(15);
        return daily;
    }
};

TEST_F(ReminderWindowEngineTest, SnoozedReminderComesBackAfterItsTime)
{
    TEvent::TPtr call = NewEvent(QStringLiteral("Call"), kNow + Minutes(10), kNow + Minutes(40));
    // The reminder falls at 08:10 less 15 minutes, 07:55. It is five minutes past at 08:00, so
    // enabling the engine brings the row up without a separate check.
    call->SetRemindType(TRemindType::BeforeStart);
    call->SetRemindBeforeMinutes(15);
    call->Save();
    TReminder::Instance()->Reload();
    TReminder::Instance()->SetEnabled(true);
    ASSERT_EQ(Captions(), QStringList{"Call"});

    form->findChild<QComboBox *>(QStringLiteral("cbPauseTimeAmount"))->setCurrentText(QStringLiteral("10"));
    Button("btnPause")->click();
    // The snoozed row leaves the list, and the window hides because it was the last one.
    EXPECT_TRUE(Captions().isEmpty());
    EXPECT_FALSE(form->isVisible());
    Check(kNow + Minutes(9));
    EXPECT_TRUE(Captions().isEmpty());
    // A tenth of a minute is six seconds, so this check runs at 08:10:06.
    Check(kNow + Minutes(10) + Minutes(1) / 10); // past the engine's five seconds of slack
    EXPECT_EQ(Captions(), QStringList{"Call"});
    EXPECT_TRUE(form->isVisible());
}

TEST_F(ReminderWindowEngineTest, AChangedOccurrenceOpensAndIsDismissedOnItsOwn)
{
    TEvent::TPtr daily = DailyReminded();
    // The returned reference points into the series. The new text turns this one day into a
    // changed occurrence, which the save stores as a row of its own in T_EventItem.
    TEventItem &today = daily->EditOccurrence(kNow + Minutes(10));
    today.SetContent(QStringLiteral("Stand-up in room 4"));
    daily->Save();
    const int itemID = daily->FindSpecialItem(kNow + Minutes(10))->GetID();
    TReminder::Instance()->Reload();
    TReminder::Instance()->SetEnabled(true);
    ASSERT_EQ(Captions(), QStringList{"Stand-up in room 4"});
    // The row carries the ID of the changed occurrence next to that of the series. Dismissing
    // relies on it to reach the right record.
    EXPECT_EQ(TReminderForm::ItemInfo(*List()->topLevelItem(0)).changedItemID, itemID);

    QList<QVariant> openedKeys;
    int openedRecords = 0;
    // The key is recorded only if the call names the right series. Otherwise an invalid QVariant
    // is stored, which reads as 0 and fails the comparison below.
    TCalendarEditors::SetOpenInfoWithKey(
        [&](const TInfoClass &, int id, const QVariant &key) { openedKeys << (id == daily->GetID() ? key : QVariant()); });
    // Counts calls that would open the whole series without naming an occurrence; none is
    // expected.
    TCalendarEditors::SetOpenInfo([&](const TInfoClass &, int) { ++openedRecords; });
    Button("btnOpen")->click();
    ASSERT_EQ(openedKeys.size(), 1);
    EXPECT_NEAR(openedKeys.front().toDouble(), kNow + Minutes(10), 1e-6);
    EXPECT_EQ(openedRecords, 0);

    Button("btnDismiss")->click();
    EXPECT_TRUE(Captions().isEmpty());
    // Only the changed occurrence loses its reminder. The series keeps its own, so its other days
    // are still announced.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT C_RemindType FROM T_EventItem WHERE C_ID = %1").arg(itemID)), 0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT C_RemindType FROM T_Event WHERE C_ID = %1").arg(daily->GetID())),
              int(TRemindType::BeforeStart));
}

TEST_F(ReminderWindowEngineTest, ActionsWorkOnTheRowsTakenBeforeTheirSavesRemoveThem)
{
    // Three tasks due now: dismissing the first removes its row while the
    // others are still to be done. They have no start date, so no due time
    // to show either.
    QList<int> ids;
    for (const char *content : {"A", "B", "C"}) {
        TTask::TPtr task = TTask::Create();
        task->SetContent(QLatin1String(content));
        task->SetRemindType(TRemindType::AtSpecialTime);
        // One minute in the past, so all three tasks are due as soon as the engine is enabled.
        task->SetRemindSpecialTime(kNow - Minutes(1));
        task->GetFolders().Add(TInfoTypeMgr::Instance().GetRootFolderID(TTask::StaticInfoClass().GetInfoTypeID()),
                               QStringLiteral("root"));
        task->Save();
        ids << task->GetID();
    }
    TReminder::Instance()->Reload();
    TReminder::Instance()->SetEnabled(true);
    ASSERT_EQ(Captions().size(), 3);
    EXPECT_EQ(List()->topLevelItem(0)->text(1), QString());
    EXPECT_FALSE(form->findChild<QLabel *>(QStringLiteral("lblEndTime"))->isVisibleTo(form.get()));
    List()->selectAll();
    // Each save makes the engine take a row away while the click is still being handled. The form
    // has to work from a copy of the selected items, or it would skip tasks or use rows already
    // deleted.
    Button("btnDismiss")->click();
    EXPECT_TRUE(Captions().isEmpty());
    for (int id : ids)
        EXPECT_EQ(Scalar(QStringLiteral("SELECT C_RemindType FROM T_Task WHERE C_ID = %1").arg(id)), 0) << id;
}

// A window that is minimized still counts as visible, so showing it is not enough: the new
// reminder also has to lift the minimized state.
TEST_F(ReminderFormTest, ANewReminderShowsTheWindowRestored)
{
    form->AddReminder(Item(TReminderKind::Event, 1, kNow));
    form->showMinimized();
    form->AddReminder(Item(TReminderKind::Task, 2, kNow + Minutes(5)));
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(form->isMinimized());
    // Closing hides and never refuses, so it cannot hold up the end of a session.
    EXPECT_TRUE(form->close());
    EXPECT_FALSE(form->isVisible());
}

TEST_F(ReminderFormTest, ListRowsCarryTheRecordTypeImageAndThePopupTheActions)
{
    form->AddReminder(Item(TReminderKind::Event, 1, kNow));
    form->AddReminder(Item(TReminderKind::Task, 2, kNow + Minutes(5)));
    EXPECT_FALSE(List()->topLevelItem(0)->icon(0).isNull());
    EXPECT_FALSE(List()->topLevelItem(1)->icon(0).isNull());
    auto *menu = form->findChild<QMenu *>(QStringLiteral("pmDueList"));
    ASSERT_NE(menu, nullptr);
    QStringList entries;
    // The entries are compared by object name, with "-" for a separator, so the check covers their
    // order and grouping but does not depend on captions.
    for (QAction *action : menu->actions())
        entries << (action->isSeparator() ? QStringLiteral("-") : action->objectName());
    EXPECT_EQ(entries, (QStringList{"actOpen", "actClearReminding", "-", "actMarkAsCompleted", "-",
                                    "actClearAllReminding"}));
    // A task and an event are selected together: completing is hidden, as it needs exactly one
    // task, while dismissing still applies to both.
    List()->selectAll();
    EXPECT_FALSE(form->findChild<QAction *>(QStringLiteral("actMarkAsCompleted"))->isVisible());
    EXPECT_TRUE(form->findChild<QAction *>(QStringLiteral("actClearReminding"))->isEnabled());
}

TEST_F(ReminderFormTest, PlacementIsKeptBetweenRuns)
{
    form->AddReminder(Item(TReminderKind::Event, 1, kNow));
    // The size grows from the current one, so it cannot fall below the form's minimum and be
    // corrected, which would spoil the comparison.
    form->setGeometry(QRect(QPoint(10, 12), form->size() + QSize(10, 8)));
    const QRect placed = form->geometry();
    // Cleared before the form goes, as in TearDown. It stays null for the second form, which is
    // fine because nothing is played from here on.
    window = nullptr;
    form.reset();
    // A second form stands for the next run of the program: it must find the stored placement by
    // itself, before any reminder is added.
    form = std::make_unique<TReminderForm>(nullptr, std::make_unique<TFakeSound>(played, window, visible));
    EXPECT_EQ(form->geometry(), placed);
}

TEST_F(ReminderFormTest, ActivatingTheWindowBringsAnOpenModalDialogForward)
{
    QList<QWidget *> raised;
    // Replaces the real raising by a record of the windows asked for, so the test does not depend
    // on the platform's stacking order.
    TModalFormMonitor::SetRaiser([&raised](QWidget *w) { raised << w; });
    QDialog dialog;
    TModalFormMonitor::Instance()->SetModalDialog(&dialog);
    form->ShowReminder();
    QApplication::setActiveWindow(form.get());
    // Delivers pending events, so the window's reaction to being activated has run before the
    // record is checked.
    QCoreApplication::processEvents();
    // The dialog and the list are local variables, so the monitor has to forget the dialog and
    // drop the recording function before the test ends.
    TModalFormMonitor::Instance()->ClearModalDialog(&dialog);
    TModalFormMonitor::SetRaiser(nullptr);
    EXPECT_TRUE(raised.contains(&dialog));
}

} // namespace

namespace {

TEST_F(ReminderFormTest, Screenshot)
{
    const QString folder = qEnvironmentVariable("QV_REMINDER_SHOTS");
    // Skipped in an ordinary run: it writes a picture for a person to look at and checks little
    // more than that the file could be saved.
    if (folder.isEmpty())
        GTEST_SKIP() << "set QV_REMINDER_SHOTS to write the picture";
    // The three items show the different wordings side by side: 150 minutes overdue, 45 days ahead
    // and 27 hours ahead.
    TReminderItem meeting = Item(TReminderKind::Event, 1, kNow - Minutes(150), QStringLiteral("Team meeting"));
    meeting.place = QStringLiteral("Room 4");
    form->BeginUpdate();
    form->AddReminder(Item(TReminderKind::Task, 2, kNow + 45, QStringLiteral("Renew passport")));
    form->AddReminder(Item(TReminderKind::Event, 3, kNow + 1 + Minutes(180), QStringLiteral("Dentist")));
    form->AddReminder(meeting);
    form->EndUpdate();
    QCoreApplication::processEvents();
    // Saving does not create folders, so the path is made first, including missing parents.
    QDir().mkpath(folder);
    EXPECT_TRUE(form->grab().save(folder + QStringLiteral("/reminder.png")));
}

} // namespace
