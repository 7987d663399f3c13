#include "AdapterTestSupport.h"
#include "ReminderForm.h"
#include "ReminderSound.h"
#include "ReminderTimeText.h"
#include "ShellServices.h"
#include "TaskRecord.h"
#include "ycDB.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

namespace {

TDateTime Minutes(int minutes)
{
    return minutes / 1440.0;
}

struct TTimeTextCase
{
    const char *name;
    TDateTime due, start, end;
    const char *text;
};

class ReminderTimeTextTest : public ::testing::TestWithParam<TTimeTextCase>
{
};

const TDateTime kNow = EventAt(2024, 3, 1, 8, 0);

TEST_P(ReminderTimeTextTest, ReadsTheDistanceFromNow)
{
    const TTimeTextCase &c = GetParam();
    EXPECT_EQ(TReminderTimeText::Text(c.due, c.start, c.end, kNow), QString::fromUtf8(c.text));
}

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
    explicit TFakeSound(QList<QStringList> &played, const QWidget *&window, QList<bool> &visible)
        : m_played(played), m_window(window), m_visible(visible)
    {
    }
    void PlayInOrder(const QStringList &files) override
    {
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
    void SetUp() override
    {
        AdapterFixture::SetUp();
        form = std::make_unique<TReminderForm>(nullptr, std::make_unique<TFakeSound>(played, window, visible));
        window = form.get();
    }
    void TearDown() override
    {
        window = nullptr;
        form.reset();
        TShellServices::Clear();
        AdapterFixture::TearDown();
    }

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
    QString SoundFile(const QString &name)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return path;
    }
    QTreeWidget *List() { return form->findChild<QTreeWidget *>(QStringLiteral("lvDueList")); }
    QPushButton *Button(const char *name) { return form->findChild<QPushButton *>(QLatin1String(name)); }
    QString LabelText(const char *name) { return form->findChild<QLabel *>(QLatin1String(name))->text(); }
    QStringList Captions()
    {
        QStringList captions;
        for (int i = 0; i < List()->topLevelItemCount(); ++i)
            captions << List()->topLevelItem(i)->text(0);
        return captions;
    }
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

    QList<QStringList> played;
    QList<bool> visible;
    const QWidget *window = nullptr;
    std::unique_ptr<TReminderForm> form;
};

TEST_F(ReminderFormTest, RegistersAsTheShellsReminderWindow)
{
    EXPECT_EQ(TShellServices::ReminderWindow(), form.get());
    form.reset();
    EXPECT_EQ(TShellServices::ReminderWindow(), nullptr);
}

TEST_F(ReminderFormTest, OneCheckPopsUpOnceAndPlaysItsSoundsInOrderAfterShowing)
{
    TReminderItem later = Item(TReminderKind::Event, 1, kNow + Minutes(20), QStringLiteral("Later"));
    later.soundFile = SoundFile(QStringLiteral("a.wav"));
    TReminderItem earlier = Item(TReminderKind::Task, 2, kNow + Minutes(10), QStringLiteral("Earlier"));
    earlier.soundFile = SoundFile(QStringLiteral("b.wav"));
    TReminderItem silent = Item(TReminderKind::Task, 3, kNow + Minutes(30), QStringLiteral("Silent"));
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
    ASSERT_EQ(played.size(), 1);
    EXPECT_EQ(played.front(), (QStringList{later.soundFile, earlier.soundFile}));
    EXPECT_EQ(visible, QList<bool>{true});
    // The last one added is the one selected.
    ASSERT_EQ(List()->selectedItems().size(), 1);
    EXPECT_EQ(List()->selectedItems().front()->text(0), QStringLiteral("Silent"));
}

TEST_F(ReminderFormTest, DetailsFollowTheSelection)
{
    TReminderItem item = Item(TReminderKind::Event, 1, kNow + Minutes(10), QStringLiteral("Meeting"));
    item.place = QStringLiteral("Room 4");
    form->AddReminder(item);
    form->AddReminder(Item(TReminderKind::Event, 2, kNow + Minutes(20)));
    EXPECT_EQ(LabelText("lblPlace"), QStringLiteral("Place: "));
    List()->selectAll();
    EXPECT_EQ(LabelText("lblSelectionInfo"), QStringLiteral("2 reminders are selected."));
    List()->clearSelection();
    EXPECT_EQ(LabelText("lblSelectionInfo"), QStringLiteral("No reminder is selected."));
    EXPECT_FALSE(Button("btnOpen")->isEnabled());
    EXPECT_TRUE(Button("btnDismissAll")->isEnabled());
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
    const Case cases[] = {{{0}, true}, {{0, 1}, false}, {{2}, false}, {{}, false}};
    for (const Case &c : cases) {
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
    const TDateTime before = StoredNextRemindTime(event->GetID());
    form->AddReminder(Item(TReminderKind::Event, event->GetID(), kNow + Minutes(10)));
    auto *amount = form->findChild<QComboBox *>(QStringLiteral("cbPauseTimeAmount"));
    EXPECT_EQ(amount->currentText(), QStringLiteral("5"));

    amount->setCurrentText(QString());
    Button("btnPause")->click();
    EXPECT_EQ(StoredNextRemindTime(event->GetID()), before);

    amount->setCurrentText(QStringLiteral("10"));
    Button("btnPause")->click();
    EXPECT_NEAR(StoredNextRemindTime(event->GetID()), kNow + Minutes(10), 1e-6);
}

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
    EXPECT_NEAR(StoredNextRemindTime(daily->GetID()), kNow + 1 + Minutes(10 - 15), 1e-6);
}

TEST_F(ReminderFormTest, MarkCompleteCompletesTheSelectedTask)
{
    TTask::TPtr task = TTask::Create();
    task->SetContent(QStringLiteral("Report"));
    task->GetFolders().Add(TInfoTypeMgr::Instance().GetRootFolderID(TTask::StaticInfoClass().GetInfoTypeID()),
                           QStringLiteral("root"));
    task->Save();
    form->AddReminder(Item(TReminderKind::Task, task->GetID(), kNow));
    Button("btnMarkAsCompleted")->click();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT C_State FROM T_Task WHERE C_ID = %1").arg(task->GetID())),
              int(TTaskState::Completed));
}

TEST_F(ReminderFormTest, ClosingOrRemovingTheLastItemHidesTheWindow)
{
    form->AddReminder(Item(TReminderKind::Event, 1, kNow));
    form->AddReminder(Item(TReminderKind::Task, 1, kNow));
    EXPECT_TRUE(form->isVisible());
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
    EXPECT_FALSE(Button("btnDismissAll")->isEnabled());
}

} // namespace

namespace {

TEST_F(ReminderFormTest, Screenshot)
{
    const QString folder = qEnvironmentVariable("QV_REMINDER_SHOTS");
    if (folder.isEmpty())
        GTEST_SKIP() << "set QV_REMINDER_SHOTS to write the picture";
    TReminderItem meeting = Item(TReminderKind::Event, 1, kNow - Minutes(150), QStringLiteral("Team meeting"));
    meeting.place = QStringLiteral("Room 4");
    form->BeginUpdate();
    form->AddReminder(Item(TReminderKind::Task, 2, kNow + 45, QStringLiteral("Renew passport")));
    form->AddReminder(Item(TReminderKind::Event, 3, kNow + 1 + Minutes(180), QStringLiteral("Dentist")));
    form->AddReminder(meeting);
    form->EndUpdate();
    QCoreApplication::processEvents();
    QDir().mkpath(folder);
    EXPECT_TRUE(form->grab().save(folder + QStringLiteral("/reminder.png")));
}

} // namespace
