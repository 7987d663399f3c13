// The reminder sound dialog over a task: how a file is stored (bare name in
// the program's sound folder, full path elsewhere), a missing file keeping
// the dialog open, playback that does not block and stops with the dialog,
// and the choice reaching the data file through the task editor.
#include "TaskEditorTestSupport.h"

#include "EventTaskSoundSettingForm.h"
#include "RecordingSoundPlayer.h"
#include "ycAppInfo.h"
#include "ycMRUItems.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTimer>

using namespace taskui;

namespace {

// Gives the dialog a program folder holding Sound/chime.wav and a second file, bell.wav, outside
// it, so both ways of storing a sound can be tried on one unsaved task.
class SoundDialogTest : public TaskFileTest
{
protected:
    void SetUp() override
    {
        // Comes first because the folders below are made inside the base fixture's temporary
        // folder.
        TaskFileTest::SetUp();
        // Keeps its closing slash, as the paths below are made by appending "Sound" directly.
        appFolder = dir.filePath(QStringLiteral("app")) + QLatin1Char('/');
        ASSERT_TRUE(QDir().mkpath(appFolder + QStringLiteral("Sound")));
        ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("elsewhere"))));
        TAppInfo::SetAppPath(appFolder);
        chime = Touch(appFolder + QStringLiteral("Sound/chime.wav"));
        bell = Touch(dir.filePath(QStringLiteral("elsewhere/bell.wav")));
        task = TTask::Create();
        task->SetContent(QStringLiteral("Report"));
    }

    void TearDown() override
    {
        // The dialog was built on a reference to the task, so it has to go before the task does.
        form.reset();
        task.reset();
        TAppInfo::SetAppPath(QString());
        TaskFileTest::TearDown();
    }

    static QString Touch(const QString &path)
    {
        QFile file(path);
        // EXPECT and not ASSERT, because ASSERT macros return without a value and this helper
        // returns the path.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("RIFF");
        return path;
    }

    TEventTaskSoundSettingForm &Form()
    {
        // Built on first use, so a test can set the task's sound before the dialog reads it. After
        // form.reset() the next call makes a fresh dialog from the task as it then is.
        if (!form) {
            form = std::make_unique<TEventTaskSoundSettingForm>(*task, nullptr);
            form->show();
        }
        return *form;
    }
    QComboBox *SoundFile() { return Find<QComboBox>(&Form(), "edtSoundFile"); }
    QAction *Play() { return Form().findChild<QAction *>(QStringLiteral("actPlaySound")); }
    void ClickOK() { QTest::mouseClick(Find<QPushButton>(&Form(), "btnOK"), Qt::LeftButton); }

    TRecordingSoundPlayer::TInstall sound;
    QString appFolder;
    QString chime;
    QString bell;
    TTask::TPtr task;
    std::unique_ptr<TEventTaskSoundSettingForm> form;
};

} // namespace

TEST_F(SoundDialogTest, StoresAFileOfTheSoundFolderByNameAndAnyOtherByPath)
{
    struct
    {
        const char *name;
        QString typed;
        QString stored;
    } const cases[] = {
        {"SoundFolderPath", chime, QStringLiteral("chime.wav")},
        {"BareName", QStringLiteral("  chime.wav "), QStringLiteral("chime.wav")},
        {"Elsewhere", bell, bell},
        {"Empty", QString(), QString()},
    };
    for (const auto &c : cases) {
        // An old value in each round proves that the dialog wrote the result; without it the Empty
        // case would pass even if OK stored nothing.
        task->SetRemindSoundFile(QStringLiteral("old.wav"));
        SoundFile()->setEditText(c.typed);
        ClickOK();
        // An accepted dialog is merely hidden, so its result can still be read until the reset
        // below.
        EXPECT_EQ(Form().result(), QDialog::Accepted) << c.name;
        EXPECT_EQ(task->GetRemindSoundFile(), c.stored) << c.name;
        form.reset();
    }
    EXPECT_TRUE(messages->Boxes().isEmpty());
}

TEST_F(SoundDialogTest, ShowsTheStoredNameAndRemembersChosenOnes)
{
    task->SetRemindSoundFile(QStringLiteral("chime.wav"));
    EXPECT_EQ(SoundFile()->currentText(), QStringLiteral("chime.wav"));
    SoundFile()->setEditText(bell);
    ClickOK();
    // The next SoundFile() call builds a new dialog, which has to get the path from the remembered
    // list and not from the old combo box.
    form.reset();

    QStringList remembered;
    TMRUItemsManager::LoadSoundFiles(remembered);
    EXPECT_TRUE(remembered.contains(bell));
    EXPECT_GE(SoundFile()->findText(bell), 0);
}

TEST_F(SoundDialogTest, AWordListThatCannotBeWrittenIsSaidButKeepsTheChoice)
{
    // A folder where the list's file would be: the list cannot be written.
    ASSERT_TRUE(QDir().mkpath(TMRUItemsManager::GetFileName(TMRUItemsManager::SoundFiles())));
    SoundFile()->setEditText(bell);
    ClickOK();
    EXPECT_EQ(Form().result(), QDialog::Accepted);
    EXPECT_EQ(task->GetRemindSoundFile(), bell);
    // One box for the list that failed to save; the dialog is accepted all the same.
    EXPECT_EQ(messages->Boxes().size(), 1);
}

TEST_F(SoundDialogTest, OKOnAMissingFileSaysSoAndStaysOpen)
{
    task->SetRemindSoundFile(QStringLiteral("chime.wav"));
    // A bare name is looked for in the program's sound folder, hence the full Sound/gone.wav path
    // in the message expected below.
    SoundFile()->setEditText(QStringLiteral("gone.wav"));
    EXPECT_FALSE(Play()->isEnabled());
    ClickOK();
    EXPECT_EQ(messages->LastText(), QStringLiteral("File %1 doesnot exist.").arg(appFolder + QStringLiteral("Sound/gone.wav")));
    EXPECT_TRUE(Form().isVisible());
    EXPECT_NE(Form().result(), QDialog::Accepted);
    EXPECT_EQ(task->GetRemindSoundFile(), QStringLiteral("chime.wav"));
}

TEST_F(SoundDialogTest, PlayStartsAgainOnEveryPressAndClosingStopsIt)
{
    const QString before = task->GetRemindSoundFile();
    SoundFile()->setEditText(bell);
    ASSERT_TRUE(Play()->isEnabled());
    Play()->trigger();
    Play()->trigger();
    // Two "play" entries with no "stop" between them: a second press starts the sound again
    // without a recorded stop. The "stop" comes with closing the dialog.
    EXPECT_EQ(*sound.log, (QStringList{QStringLiteral("play ") + bell, QStringLiteral("play ") + bell}));
    QTest::mouseClick(Find<QPushButton>(&Form(), "btnCancel"), Qt::LeftButton);
    EXPECT_EQ(sound.log->last(), QStringLiteral("stop"));
    EXPECT_EQ(task->GetRemindSoundFile(), before); // Cancel changes nothing
}

TEST_F(SoundDialogTest, TheTaskEditorSavesTheChosenSound)
{
    TTask::TPtr stored = TTask::Create();
    stored->SetContent(QStringLiteral("Call"));
    stored->SetEndTime(At(2024, 5, 3));
    stored->SetRemindType(TRemindType::BeforeEnd);
    stored->Save();
    const int id = stored->GetID();
    // Released after saving, so the editor opens the record by its id and shares no object with
    // the test.
    stored.reset();
    auto *editor = dynamic_cast<TEditTaskForm *>(TEditInfoBaseForm::OpenInfo(TTask::StaticInfoClass(), NoneID, id));
    ASSERT_NE(editor, nullptr);
    // Triggering the action below blocks in the modal dialog. This timer is queued beforehand and
    // fires inside the dialog's own event loop, where it fills in the file and presses OK; queued
    // afterwards it would come too late.
    QTimer::singleShot(0, [this]() {
        auto *dialog = qobject_cast<TEventTaskSoundSettingForm *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        Find<QComboBox>(dialog, "edtSoundFile")->setEditText(chime);
        QTest::mouseClick(Find<QPushButton>(dialog, "btnOK"), Qt::LeftButton);
    });
    ASSERT_TRUE(editor->RemindSoundFileAction()->isEnabled());
    editor->RemindSoundFileAction()->trigger();
    // Accepting the sound dialog does not finish the job: the record has to be saved before
    // Reopen() for the choice to be read back.
    ASSERT_TRUE(editor->SaveRecord());

    Reopen();
    // The full path was typed, and the bare name comes back from the reopened file.
    EXPECT_EQ(TTask::Create(id, false)->GetRemindSoundFile(), QStringLiteral("chime.wav"));
}
