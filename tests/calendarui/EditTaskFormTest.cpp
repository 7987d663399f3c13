// The task editor on a data file in a temporary folder, on a fixed clock
// (2024-03-01 08:00): the reminder kind that follows the dates, completion
// through "% Complete", the new task's reminder, the bands, dates typed and
// cleared, and attached files saved with the task.
#include "TaskEditorTestSupport.h"

#include "EventLabel.h"
#include "EventTaskAttachmentFrame.h"
#include "EventTaskBase.h"
#include "RecurrenceSettingFrame.h"
#include "TaskRecurrenceInfo.h"
#include "pages/TaskViewForm.h"
#include "databound/ycDBColorImageComboBox.h"
#include "databound/ycDBComboBox.h"
#include "dateedit/ycDBDateEdit.h"
#include "databound/ycDBEdit.h"
#include "util/ycDateUtils.h"
#include "ycOptionsNotification.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

using namespace taskui;

namespace {

class EditTaskFormTest : public TaskFileTest
{
};

} // namespace

// NoneID opens the editor on a task that has no record yet. The reminder editors already show what
// a reminder would get, but stay disabled until the flag is checked, so the test reads the
// defaults first and then checks that they are what reaches the file.
TEST_F(EditTaskFormTest, ANewTaskRemindsBeforeItsDueDateByOneDayWhenSwitchedOn)
{
    auto *editor = dynamic_cast<TEditTaskForm *>(TEditInfoBaseForm::NewInfo(TTask::StaticInfoClass(), {}, NoneID));
    ASSERT_NE(editor, nullptr);
    // Section -1 is the last word of the title, so whatever stands before it is left unchecked.
    EXPECT_EQ(editor->windowTitle().section(QLatin1Char(' '), -1), QStringLiteral("Task"));
    auto *flag = Find<QCheckBox>(editor, "cbRemindFlag");
    auto *kind = Find<QComboBox>(editor, "cbRemindBeforeKind");
    auto *amount = Find<QComboBox>(editor, "cbRemindBeforeTimeAmount");
    auto *unit = Find<QComboBox>(editor, "cbRemindBeforeTimeUnit");
    EXPECT_FALSE(flag->isChecked());
    EXPECT_EQ(kind->currentText(), QStringLiteral("Before Due Date"));
    EXPECT_EQ(amount->currentText(), QStringLiteral("1"));
    EXPECT_EQ(unit->currentData().toInt(), int(TTimeUnit::Day));
    EXPECT_FALSE(kind->isEnabled());
    EXPECT_FALSE(editor->RemindSoundFileAction()->isEnabled());

    QTest::keyClicks(Find<TycDBEdit>(editor, "edtContent"), QStringLiteral("Tax return"));
    TypeDate(Find<TycDBDateEdit>(editor, "edtEndDate"), QStringLiteral("2024-05-10"), true);
    flag->setChecked(true);
    EXPECT_TRUE(kind->isEnabled());
    EXPECT_TRUE(editor->RemindSoundFileAction()->isEnabled());
    ASSERT_TRUE(editor->SaveRecord());
    // The id is copied before Reopen, so the checks below need only the number and not the editor.
    const int id = editor->Record()->GetID();

    Reopen();
    TTask::TPtr stored = TTask::Create(id, false);
    EXPECT_EQ(stored->GetContent(), QStringLiteral("Tax return"));
    EXPECT_TRUE(TDateUtils::SameDate(stored->GetEndTime(), At(2024, 5, 10)));
    // No start date was typed, which leaves the due date as the only date the reminder can count
    // from.
    EXPECT_TRUE(TDateUtils::IsNullDate(stored->GetStartTime()));
    EXPECT_EQ(stored->GetRemindType(), TRemindType::BeforeEnd);
    // One day is stored in minutes: 1 * 24 * 60 = 1440.
    EXPECT_EQ(stored->GetRemindBeforeMinutes(), 1440);
}

// One row per cleared date. The two expected kinds are checked at different moments: expected in
// the open editor before saving, stored in the record read back afterwards.
struct TKindSwitchCase
{
    // Becomes the last part of the test's name, so it has to be unique in the suite and made of
    // letters, digits and underscores.
    const char *name;
    TTaskValues task;
    // The object name of the date editor. The test also picks the column to check from it:
    // edtStartDate means the start column, any other name the end column.
    const char *cleared; // the date editor emptied
    TRemindType expected;
    // A reminder left without its date is dropped when the task is saved.
    TRemindType stored;
};

class ReminderKind : public TaskFileTest, public ::testing::WithParamInterface<TKindSwitchCase>
{
};

// The kind is checked twice before saving, in the task and in the combo box, because the two could
// drift apart when the editor changes the kind by itself.
TEST_P(ReminderKind, FollowsTheDateThatIsLeft)
{
    const TKindSwitchCase &c = GetParam();
    TEditTaskForm *editor = Open(SaveTask(c.task));
    ASSERT_NE(editor, nullptr);
    TypeDate(Find<TycDBDateEdit>(editor, c.cleared), QString(), true);
    EXPECT_EQ(TaskOf(editor).GetRemindType(), c.expected);
    // The items carry the enum value as their data, so this check does not depend on the displayed
    // text.
    EXPECT_EQ(Find<QComboBox>(editor, "cbRemindBeforeKind")->currentData().toInt(), int(c.expected));
    ASSERT_TRUE(editor->SaveRecord());
    const int id = editor->Record()->GetID();

    Reopen();
    TTask::TPtr stored = TTask::Create(id, false);
    EXPECT_EQ(stored->GetRemindType(), c.stored);
    // An emptied date is stored as no date.
    EXPECT_TRUE(stored->FieldByName(QString::fromLatin1(c.cleared) == QLatin1String("edtStartDate")
                                        ? TEventColumns::StartTime
                                        : TEventColumns::EndTime)
                    .IsNull());
}

// In the first row the reminder counts from 1 May; once that date is cleared only 3 May is left,
// so the kind turns to BeforeEnd. The last row clears the date the reminder does not count from,
// and the kind must stay as it was.
INSTANTIATE_TEST_SUITE_P(
    Tasks, ReminderKind,
    ::testing::Values(
        TKindSwitchCase{"StartClearedWithADueDate", {At(2024, 5, 1), At(2024, 5, 3), TRemindType::BeforeStart},
                        "edtStartDate", TRemindType::BeforeEnd, TRemindType::BeforeEnd},
        TKindSwitchCase{"DueClearedWithAStart", {At(2024, 5, 1), At(2024, 5, 3), TRemindType::BeforeEnd},
                        "edtEndDate", TRemindType::BeforeStart, TRemindType::BeforeStart},
        // Nothing to count from either way: the kind stays.
        TKindSwitchCase{"StartClearedWithoutADueDate", {At(2024, 5, 1), NullDate, TRemindType::BeforeStart},
                        "edtStartDate", TRemindType::BeforeStart, TRemindType::None},
        TKindSwitchCase{"DueClearedWhileCountingFromTheStart",
                        {At(2024, 5, 1), At(2024, 5, 3), TRemindType::BeforeStart}, "edtEndDate",
                        TRemindType::BeforeStart, TRemindType::BeforeStart}),
    [](const auto &info) { return std::string(info.param.name); });

// Only the percentage is entered. State and completion date must follow in the editor before the
// save, and the date comes from the fixed clock, 1 March, not from the due date of 5 March.
TEST_F(EditTaskFormTest, OneHundredPercentCompletesTheTaskToday)
{
    TEditTaskForm *editor = Open(SaveTask({At(2024, 2, 20), At(2024, 3, 5)}));
    ASSERT_NE(editor, nullptr);
    auto *percent = Find<TycDBComboBox>(editor, "cbCompletionPercent");
    // Selecting everything first lets the typed digits replace the old percentage instead of being
    // added to it.
    percent->lineEdit()->selectAll();
    QTest::keyClicks(percent->lineEdit(), QStringLiteral("100"));
    QTest::keyClick(percent->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(Find<TycDBColorImageComboBox>(editor, "cbState")->currentText(), QStringLiteral("Completed"));
    EXPECT_EQ(DateText(Find<TycDBDateEdit>(editor, "edtCompletionDate")), QStringLiteral("2024-03-01"));
    ASSERT_TRUE(editor->SaveRecord());
    const int id = editor->Record()->GetID();

    Reopen();
    TTask::TPtr stored = TTask::Create(id, false);
    EXPECT_EQ(stored->GetState(), TTaskState::Completed);
    EXPECT_EQ(stored->GetCompletionPercent(), 100);
    EXPECT_TRUE(TDateUtils::SameDate(stored->GetCompletionTime(), At(2024, 3, 1)));
}

// The last argument of TypeDate is false here, so the text is still pending in the date editor
// when SaveRecord runs, and the save itself has to take it over.
TEST_F(EditTaskFormTest, ADateTypedAndNotConfirmedIsSaved)
{
    TEditTaskForm *editor = Open(SaveTask({At(2024, 5, 1), At(2024, 5, 3)}));
    ASSERT_NE(editor, nullptr);
    TypeDate(Find<TycDBDateEdit>(editor, "edtEndDate"), QStringLiteral("2024-06-30"), false);
    ASSERT_TRUE(editor->SaveRecord());
    const int id = editor->Record()->GetID();

    Reopen();
    EXPECT_TRUE(TDateUtils::SameDate(TTask::Create(id, false)->GetEndTime(), At(2024, 6, 30)));
}

TEST_F(EditTaskFormTest, ADateTypedAndNotConfirmedCountsAsAChangeWhenClosing)
{
    TEditTaskForm *editor = Open(SaveTask({At(2024, 5, 1), At(2024, 5, 3)}));
    ASSERT_NE(editor, nullptr);
    TypeDate(Find<TycDBDateEdit>(editor, "edtStartDate"), QStringLiteral("2024-05-02"), false);
    // The answer has to be waiting before CanCloseRecord runs, because the question is asked
    // inside that call. Cancel makes it return false, and the count of one box shows that the
    // question was really asked.
    messages->QueueAnswer(mbaCancel);
    EXPECT_FALSE(editor->CanCloseRecord());
    EXPECT_EQ(messages->Boxes().size(), 1);
}

// Each text pointer carries two expectations: nullptr means the band is hidden, anything else that
// it is shown with that text.
struct TBandCase
{
    const char *name;
    TTaskValues task;
    bool recurring;
    // Only the word in front of the description; the test appends a space and the description
    // computed from the task.
    const char *recurrencePrefix; // nullptr: no recurrence band
    const char *dueText;          // nullptr: no due band
};

class Bands : public TaskFileTest, public ::testing::WithParamInterface<TBandCase>
{
};

// The clock stands at 2024-03-01.
TEST_P(Bands, ShowTheRecurrenceAndTheDueDate)
{
    const TBandCase &c = GetParam();
    TTask::TPtr task = TTask::Create();
    task->SetContent(QStringLiteral("Backup"));
    task->SetStartTime(c.task.start);
    task->SetEndTime(c.task.due);
    if (c.recurring) {
        // The recurrence is based on the start date, or on the due date when there is no start, so
        // a recurring row needs at least one of them. The daily pattern is set afterwards so that
        // the defaults cannot replace it.
        TRecurrenceInfo::SetDefaults(*task, 0, TDateUtils::IsNullDate(c.task.start) ? c.task.due : c.task.start);
        task->SetPattern(TRecurrencePatternType::Daily);
        task->SetDailySubPattern(TDailySubPattern(0));
        task->SetFrequency(1);
    }
    task->Save();
    const int id = task->GetID();
    // The description is taken while the task object still exists, and it spares the table a copy
    // of the generated wording.
    const QString description = TTaskRecurrenceInfo(task.get(), task.get()).GetDescription();
    task.reset();

    TEditTaskForm *editor = Open(id);
    ASSERT_NE(editor, nullptr);
    auto *recurrenceBand = Find<QWidget>(editor, "pnlRecurrenceInfo");
    auto *dueBand = Find<QWidget>(editor, "pnlDueInfo");
    // isVisibleTo asks whether the band would show if the editor did, so the result does not
    // depend on the editor being on screen.
    EXPECT_EQ(recurrenceBand->isVisibleTo(editor), c.recurrencePrefix != nullptr);
    if (c.recurrencePrefix) {
        EXPECT_EQ(Find<QLabel>(editor, "lblRecurrenceInfo")->text(),
                  QString::fromLatin1(c.recurrencePrefix) + QLatin1Char(' ') + description);
    }
    EXPECT_EQ(dueBand->isVisibleTo(editor), c.dueText != nullptr);
    if (c.dueText) {
        EXPECT_EQ(Find<QLabel>(editor, "lblDueInfo")->text(), QString::fromLatin1(c.dueText));
    }
    // The general line shows as soon as either band does and disappears only when both are hidden.
    EXPECT_EQ(Find<QWidget>(editor, "slGeneralInfo")->isVisibleTo(editor), c.recurrencePrefix || c.dueText);
    EXPECT_EQ(Find<QCheckBox>(editor, "cbRecurrenceFlag")->isChecked(), c.recurring);
}

// Days are counted from 1 March: 4 March is 3 days ahead, and 28 February is 2 days back because
// 2024 has a 29 February. A start date without a due date gives a recurrence band but no due band.
INSTANTIATE_TEST_SUITE_P(
    Tasks, Bands,
    ::testing::Values(TBandCase{"DueDateOnlyRecurring", {NullDate, At(2024, 3, 4)}, true, "Due", "Due in 3 days."},
                      TBandCase{"StartDateRecurring", {At(2024, 3, 1), NullDate}, true, "Starts", nullptr},
                      TBandCase{"OverdueOnce", {NullDate, At(2024, 2, 28)}, false, nullptr, "Overdue by 2 days."},
                      TBandCase{"NoDates", {}, false, nullptr, nullptr}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(EditTaskFormTest, UncheckingRepeatEndsTheRecurrence)
{
    TTask::TPtr task = TTask::Create();
    task->SetContent(QStringLiteral("Backup"));
    task->SetEndTime(At(2024, 3, 4));
    TRecurrenceInfo::SetDefaults(*task, 0, At(2024, 3, 4));
    task->Save();
    const int id = task->GetID();
    task.reset();

    TEditTaskForm *editor = Open(id);
    ASSERT_NE(editor, nullptr);
    auto *flag = Find<QCheckBox>(editor, "cbRecurrenceFlag");
    // If the box were already unchecked, setChecked(false) would change nothing and send no
    // signal, and the rest would prove little.
    ASSERT_TRUE(flag->isChecked());
    flag->setChecked(false);
    ASSERT_TRUE(editor->SaveRecord());
    EXPECT_FALSE(Find<QWidget>(editor, "pnlRecurrenceInfo")->isVisibleTo(editor));

    Reopen();
    EXPECT_FALSE(TTask::Create(id, false)->IsRecurring());
}

// The files are added as a, b. One move up acts on b, the file added last, and gives b, a, so the
// stored list can match only if the changed order is saved rather than the order of adding.
TEST_F(EditTaskFormTest, AttachedFilesAreSavedInTheirOrder)
{
    TEditTaskForm *editor = Open(SaveTask({At(2024, 5, 1), At(2024, 5, 3)}));
    ASSERT_NE(editor, nullptr);
    TEventTaskAttachmentFrame *frame = editor->AttachmentFrame();
    ASSERT_NE(frame, nullptr);
    frame->AddFile(QStringLiteral("/home/user/a.txt"));
    frame->AddFile(QStringLiteral("/home/user/b.txt"));
    frame->findChild<QAction *>(QStringLiteral("actMoveUp"))->trigger();
    ASSERT_TRUE(editor->SaveRecord());
    const int id = editor->Record()->GetID();

    Reopen();
    TTask::TPtr stored = TTask::Create(id, false);
    // The parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(stored->GetAttachments().GetFilePathNames(),
              (QStringList{QStringLiteral("/home/user/b.txt"), QStringLiteral("/home/user/a.txt")}));
}

// The label is renamed behind the open editor's back. After the notification the combo box must
// show the new name, keep its selection and leave the task unmodified, since refreshing a list is
// not an edit by the user.
TEST_F(EditTaskFormTest, RenamedTaskLabelsShowAfterTheOptionsChange)
{
    TEditTaskForm *editor = Open(SaveTask({At(2024, 5, 1), At(2024, 5, 3)}));
    ASSERT_NE(editor, nullptr);
    auto *label = Find<TycDBColorImageComboBox>(editor, "cbLabel");
    const int index = label->findData(NewTaskLabelID);
    // findData returns -1 for a missing label, which would make the later text comparison fail for
    // an unclear reason.
    ASSERT_GE(index, 0);
    {
        TDomainObjectPtr<TDomainObject> stored = TTaskLabel::Create(NewTaskLabelID, true);
        stored->FieldByName(QStringLiteral("C_Name")).SetAsString(QStringLiteral("Paperwork"));
        stored->Save();
    }
    TOptionsNotificationMgr::Instance().Notify(ockTaskLabels);
    // The index is looked up again because a refilled list need not keep its order.
    EXPECT_EQ(label->itemText(label->findData(NewTaskLabelID)), QStringLiteral("Paperwork"));
    EXPECT_EQ(label->EditValue().toInt(), NewTaskLabelID);
    EXPECT_FALSE(TaskOf(editor).GetModified());
}

TEST_F(EditTaskFormTest, TheCalendarOpensStoredTasksInTheTaskEditor)
{
    const int id = SaveTask({At(2024, 5, 1), At(2024, 5, 3)});
    const auto &open = TCalendarEditors::OpenInfo();
    // Calling an empty function object would throw, so the test stops here if no opener is set.
    ASSERT_TRUE(bool(open));
    open(TTask::StaticInfoClass(), id);
    TEditInfoBaseForm *editor =
        TEditInfoFormRegistry::Instance().FindEditor(TTask::StaticInfoClass().GetInfoTypeID(), id, QVariant());
    // The opener hands back no form, so the editor is looked up by type and id. The cast also
    // yields null when nothing was found, so one check covers both a missing and a wrong editor.
    ASSERT_NE(dynamic_cast<TEditTaskForm *>(editor), nullptr);
    // SaveTask supplies this content; the values passed to it hold only dates here.
    EXPECT_EQ(Find<TycDBEdit>(editor, "edtContent")->text(), QStringLiteral("Report"));
    EXPECT_EQ(DateText(Find<TycDBDateEdit>(editor, "edtStartDate")), QStringLiteral("2024-05-01"));
    EXPECT_EQ(DateText(Find<TycDBDateEdit>(editor, "edtEndDate")), QStringLiteral("2024-05-03"));
}

TEST_F(EditTaskFormTest, TaskViewsOfferNewOnceTheEditorIsRegistered)
{
    TTaskViewForm view;
    view.show();
    view.ShowAll();
    EXPECT_TRUE(view.CanNew());
}

// With no date to start from, the recurrence range begins on the clock's day, 1 March, and saving
// makes that the due date. The start date must stay empty.
TEST_F(EditTaskFormTest, RepeatingATaskWithoutDatesMakesTheRangeStartItsDueDate)
{
    TEditTaskForm *editor = Open(SaveTask({}));
    ASSERT_NE(editor, nullptr);
    // The recurrence frame does not exist until the box is checked, so code using it has to expect
    // nullptr before that.
    EXPECT_EQ(editor->RecurrenceFrame(), nullptr);
    Find<QCheckBox>(editor, "cbRecurrenceFlag")->setChecked(true);
    ASSERT_NE(editor->RecurrenceFrame(), nullptr);
    ASSERT_TRUE(editor->SaveRecord());
    const int id = editor->Record()->GetID();
    EXPECT_TRUE(Find<QWidget>(editor, "pnlRecurrenceInfo")->isVisibleTo(editor));
    EXPECT_TRUE(Find<QLabel>(editor, "lblRecurrenceInfo")->text().startsWith(QStringLiteral("Due ")));

    Reopen();
    TTask::TPtr stored = TTask::Create(id, false);
    EXPECT_TRUE(stored->IsRecurring());
    EXPECT_TRUE(TDateUtils::SameDate(stored->GetEndTime(), At(2024, 3, 1)));
    EXPECT_TRUE(TDateUtils::IsNullDate(stored->GetStartTime()));
}

// The incomplete pattern is refused twice, first on leaving the page and then on saving, each time
// with one message.
TEST_F(EditTaskFormTest, AWeeklyPatternWithoutDaysKeepsTheRecurrencePageAndStopsTheSave)
{
    const int id = SaveTask({At(2024, 5, 1), At(2024, 5, 3)});
    TEditTaskForm *editor = Open(id);
    ASSERT_NE(editor, nullptr);
    Find<QCheckBox>(editor, "cbRecurrenceFlag")->setChecked(true);
    auto *pages = Find<QTabWidget>(editor, "pcMain");
    QWidget *recurrence = Find<QWidget>(editor, "tsRecurrence");
    pages->setCurrentWidget(recurrence);
    Find<QRadioButton>(editor, "rbWeekly")->click();
    // All seven days are cleared explicitly, because choosing the weekly pattern may check one by
    // itself.
    for (int day = 1; day <= 7; ++day)
        Find<QCheckBox>(editor, ("cbWeekday" + std::to_string(day)).c_str())->setChecked(false);
    pages->setCurrentWidget(Find<QWidget>(editor, "tsGeneral"));
    // The switch to the general page is undone, so the user stays where the days are missing.
    EXPECT_EQ(pages->currentWidget(), recurrence);
    ASSERT_EQ(messages->Boxes().size(), 1);
    EXPECT_FALSE(editor->SaveRecord());
    EXPECT_EQ(messages->Boxes().size(), 2);

    Reopen();
    // The refused save must leave the stored task as it was, without a recurrence.
    EXPECT_FALSE(TTask::Create(id, false)->IsRecurring());
}
