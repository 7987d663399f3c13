// Pictures of the task editor and its reminder sound dialog for a person to
// look at: runs only when QV_TASK_SHOTS names a folder.
#include "TaskEditorTestSupport.h"

#include "EventTaskAttachmentFrame.h"
#include "EventTaskSoundSettingForm.h"

#include <QDir>
#include <QTabWidget>

using namespace taskui;

namespace {

// Adds nothing to the base fixture; it gives the pictures a suite name of their own.
class TaskEditorScreenshots : public TaskFileTest
{
};

} // namespace

TEST_F(TaskEditorScreenshots, GeneralAttachmentsAndSoundDialog)
{
    const QString folder = qEnvironmentVariable("QV_TASK_SHOTS");
    if (folder.isEmpty())
        GTEST_SKIP() << "set QV_TASK_SHOTS to write the pictures";
    QDir().mkpath(folder);
    TTask::TPtr task = TTask::Create();
    task->SetContent(QStringLiteral("Quarterly tax return"));
    task->SetEndTime(At(2024, 3, 4));
    task->SetRemindType(TRemindType::BeforeEnd);
    task->SetCompletionPercent(25);
    task->SetPriority(TEventTaskPriority::High);
    // The defaults go in before the pattern and the frequency, so that they cannot overwrite these
    // two.
    TRecurrenceInfo::SetDefaults(*task, 0, At(2024, 3, 4));
    task->SetPattern(TRecurrencePatternType::Monthly);
    task->SetFrequency(3);
    task->GetAttachments().Add(QStringLiteral("/home/user/Documents/tax/receipts-2024-q1.pdf"));
    task->GetAttachments().Add(QStringLiteral("/home/user/Documents/tax/bank-statement.csv"));
    task->Save();
    // The number is read after saving and before the task is let go. The editor then opens the
    // stored task by that number.
    const int id = task->GetID();
    task.reset();

    auto *editor = dynamic_cast<TEditTaskForm *>(TEditInfoBaseForm::OpenInfo(TTask::StaticInfoClass(), NoneID, id));
    // The cast gives null if another kind of form was opened, and the test stops here before using
    // it.
    ASSERT_NE(editor, nullptr);
    editor->show();
    // Handles the pending show and layout events, so that the picture has the final layout.
    QCoreApplication::processEvents();
    EXPECT_TRUE(editor->grab().save(folder + QStringLiteral("/task-general.png")));
    auto *pages = Find<QTabWidget>(editor, "pcMain");
    // The page is looked up by its widget, so a change in the order of the tabs does not matter.
    pages->setCurrentIndex(pages->indexOf(Find<QWidget>(editor, "tsAttachment")));
    QCoreApplication::processEvents();
    EXPECT_TRUE(editor->grab().save(folder + QStringLiteral("/task-attachments.png")));
    pages->setCurrentIndex(pages->indexOf(Find<QWidget>(editor, "tsRecurrence")));
    QCoreApplication::processEvents();
    EXPECT_TRUE(editor->grab().save(folder + QStringLiteral("/task-recurrence.png")));

    // The dialog works on the record held by the editor. It lives on the stack and is shown
    // without a loop of its own, so the test runs on; leaving scope removes it from its parent.
    TEventTaskSoundSettingForm sound(*dynamic_cast<TTask *>(editor->Record()), editor);
    sound.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(sound.grab().save(folder + QStringLiteral("/sound-dialog.png")));
}
