/*
 * Takes the data file manager through what a user meets: start-up, opening, passwords, damage and
 * repair, saving under another name, and the main window around it. Real files are written,
 * spoiled and opened; answers to message boxes and dialogs are set up before the call that brings
 * them up, as that call does not return until they are answered. The client counts closings and
 * openings, and the one shared data file shows which file is open in the end. Damage may be found
 * only after a file was opened, so such tests wait for the question and do not go by OpenFile()'s
 * result alone.
 */
#include "DataFileDialogUtils.h"
#include "DataFileTestSupport.h"
#include "DemoDataBuilder.h"
#include "HeDBFileMgr.h"
#include "MainForm.h"
#include "RecentFilesList.h"
#include "ShellApplication.h"
#include "ycNavBar.h"
#include "ycOptions.h"
#include "Unprivileged.h"

#include <QDateTime>
#include <QDialog>
#include <QTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QRandomGenerator>
#include <QMenu>
#include <QRadioButton>
#include <QSplitter>
#include <QStatusBar>
#include <algorithm>
#include <memory>

namespace {

// Works on whichever file the shared instance has open, so a file has to be opened first.
void Exec(const QString &statement)
{
    THeDBFileBase::Instance()->GetConnection()->ExecSQL(statement);
}

// Gives the first column of the query's result as text, which suits queries for one value such as
// a count. The query has to have at least one column.
QString QueryText(const QString &statement)
{
    return THeDBFileBase::Instance()
        ->GetConnection()
        ->OpenQuery(statement, ckReadOnly)
        ->GetDataSet()
        .Fields()
        .front()
        ->Value()
        .toString();
}

// Stands where the main window would. A refused open leaves closings as it was, while replacing
// one file by another adds one to each counter, and the tests tell the two apart by that.
class TTestClient : public IHeDBFileMgrClient
{
public:
    TRecentFilesList *GetRecentFiles() override { return &recentFiles; }
    bool CanCloseFile() override { return allowClose; }
    void FileClosing() override { ++closings; }
    void FileOpened() override { ++openings; }
    // With no owner window the manager's dialogs get no parent.
    QWidget *GetOwnerWindow() override { return nullptr; }

    TRecentFilesList recentFiles;
    bool allowClose = true;
    int closings = 0;
    int openings = 0;
};

class HeDBFileMgrTest : public DataFileTest
{
protected:
    void SetUp() override
    {
        DataFileTest::SetUp();
        // The options have to exist before the manager, which is given a plain pointer to them and
        // a reference to the client.
        options = std::make_unique<TOptions>(Path(QStringLiteral("home/settings.ini")));
        manager = std::make_unique<THeDBFileMgr>(client, options.get());
    }
    void TearDown() override
    {
        // The manager goes first, while the client, the options and the base class's set-up that
        // it works with are still there.
        manager.reset();
        DataFileTest::TearDown();
    }

    // Writes a sample under the name the program looks for on its first start. Folder 1 is renamed
    // to "Sample", so a test can tell this content from what a user changed later. The file is
    // closed on return.
    QString MakeSample()
    {
        const QString sample = TAppInfo::GetDemoFileName();
        DataFile()->CreateAndOpen(sample, QString());
        Exec(QStringLiteral("UPDATE T_Folder SET C_Name = 'Sample' WHERE C_ID = 1"));
        DataFile()->Close();
        return sample;
    }

    // A closed file of a thousand notes, which fill many pages.
    QString MakeNotesFile(const QString &name, const QString &password = QString())
    {
        const QString fileName = Path(name);
        DataFile()->CreateAndOpen(fileName, password);
        Exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000) "
                            "INSERT INTO T_Note (C_ID, C_CreationTime, C_LastModificationTime, C_Title, C_Content) "
                            "SELECT i, 0, 0, 'Note ' || i, randomblob(200) FROM n"));
        DataFile()->Close();
        return fileName;
    }

    // 4 KB in the middle of the file, among the notes, overwritten.
    static void SpoilMiddle(const QString &fileName)
    {
        QFile file(fileName);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.seek(file.size() / 2));
        ASSERT_EQ(file.write(QByteArray(4096, '\x5A')), 4096);
    }

    TTestClient client;
    std::unique_ptr<TOptions> options;
    std::unique_ptr<THeDBFileMgr> manager;
};

// ------------------------------------------------------------------ recent files

TEST(RecentFiles, NewestFirstWithoutDuplicatesAndAtMostFive)
{
    QTemporaryDir dir;
    TRecentFilesList list;
    // Six files go into a list of five: 1.hef drops out, and 6, 5, 4, 3, 2 remain.
    for (int i = 1; i <= 6; ++i)
        list.Add(dir.filePath(QStringLiteral("%1.hef").arg(i)));
    list.Add(dir.path() + QStringLiteral("/./3.hef")); // the same file spelt another way
    EXPECT_EQ(list.Items(), QStringList({dir.path() + "/./3.hef", dir.filePath("6.hef"), dir.filePath("5.hef"),
                                         dir.filePath("4.hef"), dir.filePath("2.hef")}));
}

TEST_F(HeDBFileMgrTest, RecentFilesSurviveTheManagerInTheSettingsFile)
{
    // Opening First, Second and First again has to leave First in front and each file listed once.
    const QString first = MakeDataFile(QStringLiteral("First.hef"));
    const QString second = MakeDataFile(QStringLiteral("Second.hef"));
    ASSERT_TRUE(manager->OpenFile(first));
    ASSERT_TRUE(manager->OpenFile(second));
    ASSERT_TRUE(manager->OpenFile(first));
    // The list has to be in the settings by the time the manager is gone, since it is read back
    // below through a second TOptions on the same file.
    manager.reset();
    TTestClient later;
    TOptions reread(Path(QStringLiteral("home/settings.ini")));
    // Constructing the manager is enough to fill the client's list; nothing has to be opened.
    THeDBFileMgr again(later, &reread);
    EXPECT_EQ(later.recentFiles.Items(), QStringList({first, second}));
}

// ------------------------------------------------------------------ start-up

TEST_F(HeDBFileMgrTest, FirstStartOpensACopyOfTheSampleAndLaterStartsKeepIt)
{
    MakeSample();
    const QString copy = Path(QStringLiteral("home/Copy of Demo.hef"));
    ASSERT_EQ(THeDBFileMgr::SampleCopyFileName(), copy);
    // Others may read the sample, whatever the defaults for new files are. A copy that merely took
    // over these permissions would fail the check on the copy below.
    ASSERT_TRUE(QFile::setPermissions(TAppInfo::GetDemoFileName(), QFile::ReadOwner | QFile::WriteOwner
                                                                      | QFile::ReadGroup | QFile::ReadOther));
    ASSERT_TRUE(manager->OpenAtStartup());
    EXPECT_TRUE(DataFile()->IsOpenFile(copy));
    EXPECT_EQ(manager->FileName(), copy);
    EXPECT_EQ(client.openings, 1);
    // The sample is everyone's; the copy, which takes the user's records, is the user's alone.
    EXPECT_EQ(QFile::permissions(copy) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
              QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(client.recentFiles.Items(), QStringList{copy});
    // Work in the copy must survive the next start without recent files.
    Exec(QStringLiteral("UPDATE T_Folder SET C_Name = 'Mine' WHERE C_ID = 1"));
    DataFile()->Close();
    // With the list empty the next start looks like the first one again, except that the copy
    // exists by now.
    client.recentFiles.Clear();
    ASSERT_TRUE(manager->OpenAtStartup());
    EXPECT_TRUE(DataFile()->IsOpenFile(copy));
    // "Sample" here would mean that the copy had been written over with a fresh one.
    EXPECT_EQ(QueryText(QStringLiteral("SELECT C_Name FROM T_Folder WHERE C_ID = 1")), "Mine");
    EXPECT_TRUE(m_boxes.Texts().isEmpty()) << m_boxes.Texts().join("|").toStdString();
}

TEST_F(HeDBFileMgrTest, StartupGivesUpOnlyWhenTheUserSaysExit)
{
    // A recent file that is no data file: the message, the exit question,
    // No, a cancelled file dialog, the question again, Yes.
    QFile junk(Path(QStringLiteral("Junk.hef")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a data file at all, just some text");
    junk.close();
    client.recentFiles.Add(junk.fileName());
    // Three boxes come up but only two answers are queued: the first box is a plain message, so No
    // goes to the first exit question and Yes to the second.
    m_boxes.QueueAnswer(mbaNo);
    m_boxes.QueueAnswer(mbaYes);
    // An empty name cancels the file dialog that follows the No.
    AnswerFileDialog(QString());
    EXPECT_FALSE(manager->OpenAtStartup());
    ASSERT_EQ(m_boxes.Boxes().size(), 3);
    EXPECT_EQ(m_boxes.Texts()[0], junk.fileName() + " is not valid Quorvane file.");
    EXPECT_TRUE(m_boxes.Texts()[1].startsWith("Do you want to exit program?"));
    EXPECT_EQ(m_boxes.Boxes()[1].defaultButton, 2);
    // Giving up has to leave no file open, neither the junk file nor a new one.
    EXPECT_FALSE(DataFile()->IsOpen());
}

// The last file used is gone: it is named before the New File dialog
// proposes its name again, and the exit question follows a cancel.
TEST_F(HeDBFileMgrTest, StartupNamesTheMissingRecentFileBeforeOfferingTheChoices)
{
    const QString gone = Path(QStringLiteral("Gone.hef"));
    client.recentFiles.Add(gone);
    QString proposed;
    // Set up before OpenAtStartup(), which does not return while the dialog runs. The result is a
    // flag that turns true once the dialog was seen.
    const auto newFileShown = OnNextModal<QDialog>([&proposed](QDialog *dialog) {
        proposed = dialog->findChild<QLineEdit *>(QStringLiteral("edtFileName"))->text();
        dialog->findChild<QPushButton *>(QStringLiteral("btnCancel"))->click();
    });
    // The message about the missing file needs no answer; this one is for the exit question after
    // the cancelled dialog.
    m_boxes.QueueAnswer(mbaYes);
    EXPECT_FALSE(manager->OpenAtStartup());
    EXPECT_TRUE(*newFileShown);
    EXPECT_EQ(proposed, gone);
    ASSERT_EQ(m_boxes.Boxes().size(), 2) << m_boxes.Texts().join("|").toStdString();
    EXPECT_EQ(m_boxes.Texts()[0], "The data file " + gone + " was not found.");
    EXPECT_EQ(m_boxes.Boxes()[0].kind, TMsgBoxKind::Info);
    EXPECT_TRUE(m_boxes.Texts()[1].startsWith("Do you want to exit program?"));
    // Proposing the name must not create the file.
    EXPECT_FALSE(QFileInfo::exists(gone));
}

TEST_F(HeDBFileMgrTest, MissingRecentFileIsNamedAndRemovedFromTheListOnlyWhenTheUserAgrees)
{
    const QString kept = MakeDataFile(QStringLiteral("Kept.hef"));
    // Only a name: no file is ever made for it.
    const QString gone = Path(QStringLiteral("Gone.hef"));
    client.recentFiles.Add(kept);
    client.recentFiles.Add(gone);
    const QString question =
        "The data file " + gone + " was not found.\n\nDo you want to remove it from the list of recent files?";
    m_boxes.QueueAnswer(mbaNo);
    EXPECT_FALSE(manager->OpenRecentFile(gone));
    EXPECT_EQ(m_boxes.LastText(), question);
    // The answer No keeps the entry, although the open failed. The newest entry is first, so gone
    // stands before kept.
    EXPECT_EQ(client.recentFiles.Items(), QStringList({gone, kept}));
    m_boxes.QueueAnswer(mbaYes);
    EXPECT_FALSE(manager->OpenRecentFile(gone));
    EXPECT_EQ(client.recentFiles.Items(), QStringList{kept});
    // One question for each of the two calls.
    EXPECT_EQ(m_boxes.Boxes().size(), 2) << "no file dialog, no other message";
    EXPECT_TRUE(manager->OpenRecentFile(kept));
    EXPECT_TRUE(DataFile()->IsOpenFile(kept));
}

// ------------------------------------------------------------------ opening

TEST_F(HeDBFileMgrTest, OpeningTheOpenFileAgainDoesNothing)
{
    const QString fileName = MakeDataFile(QStringLiteral("Same.hef"));
    ASSERT_TRUE(manager->OpenFile(fileName));
    // The path holds an extra "/./" but leads to the same file. False here means that no other
    // file was opened, not that an error occurred, so no message is to be expected.
    EXPECT_FALSE(manager->OpenFile(Path(QStringLiteral(".")) + QStringLiteral("/Same.hef")));
    EXPECT_EQ(client.closings, 0);
    EXPECT_EQ(client.openings, 1);
}

TEST_F(HeDBFileMgrTest, PasswordIsAskedOnceAndCancelKeepsTheCurrentFile)
{
    const QString current = MakeDataFile(QStringLiteral("Current.hef"));
    const QString secret = MakeDataFile(QStringLiteral("Secret.hef"), QStringLiteral("Sesame"));
    ASSERT_TRUE(manager->OpenFile(current));
    // The second argument makes the password dialog be cancelled.
    AnswerPasswordDialog(QString(), true);
    EXPECT_FALSE(manager->OpenFile(secret));
    EXPECT_TRUE(DataFile()->IsOpenFile(current));
    // The password is asked for before the current file is closed; otherwise a cancel would leave
    // the user with no file at all.
    EXPECT_EQ(client.closings, 0);
    AnswerPasswordDialog(QStringLiteral("Sesame"));
    EXPECT_TRUE(manager->OpenFile(secret));
    EXPECT_TRUE(DataFile()->IsOpenFile(secret));
    // The one closing is that of Current.hef, when Secret.hef took its place.
    EXPECT_EQ(client.closings, 1);
    EXPECT_EQ(client.recentFiles.First(), secret);
}

TEST_F(HeDBFileMgrTest, FileNotClosedProperlyOffersRepair)
{
    const QString current = MakeDataFile(QStringLiteral("Current.hef"));
    const QString crashed = MakeDataFile(QStringLiteral("Crashed.hef"));
    MarkNotClosedProperly(crashed, QString());
    ASSERT_TRUE(manager->OpenFile(current));
    // With No the file is not opened at all, not even unrepaired, and the current one stays.
    m_boxes.QueueAnswer(mbaNo);
    EXPECT_FALSE(manager->OpenFile(crashed));
    EXPECT_EQ(m_boxes.LastText(),
              "File " + crashed + " was not properly closed last time. Do you want to repair it?");
    EXPECT_TRUE(DataFile()->IsOpenFile(current));
    m_boxes.QueueAnswer(mbaYes);
    // The repair and the open happen in the same call: after Yes the file is open under its own
    // name.
    EXPECT_TRUE(manager->OpenFile(crashed)) << m_boxes.Texts().join("|").toStdString();
    EXPECT_TRUE(DataFile()->IsOpenFile(crashed));
}

TEST_F(HeDBFileMgrTest, ADamagedFileIsRefusedWithItsOwnMessageAndRepairedIntoANewFile)
{
    const QString current = MakeDataFile(QStringLiteral("Current.hef"));
    const QString damaged = Path(QStringLiteral("Damaged.hef"));
    DataFile()->CreateAndOpen(damaged, QStringLiteral("Pw"));
    Exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000) "
                        "INSERT INTO T_Note (C_ID, C_CreationTime, C_LastModificationTime, C_Title, C_Content) "
                        "SELECT i, 0, 0, 'Note ' || i, randomblob(200) FROM n"));
    // Closed before its bytes are changed from outside, so that no later write of the engine
    // covers the damage.
    DataFile()->Close();
    {
        QFile file(damaged);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.seek(file.size() / 2));
        file.write(QByteArray(4096, '\x5A'));
        file.close();
        // Opened a second time so that the bytes are already written when the time is set; a later
        // write would bring back the current time. With a date of yesterday, any write to the file
        // shows in its modification time.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.setFileTime(QDateTime::currentDateTime().addDays(-1), QFileDevice::FileModificationTime);
    }
    // Content and modification time together show whether a file was touched, even if the same
    // bytes were written back.
    const auto state = [](const QString &fileName) {
        QFile file(fileName);
        file.open(QIODevice::ReadOnly);
        return std::make_pair(file.readAll(), QFileInfo(fileName).lastModified());
    };
    const auto before = state(damaged);
    const QString backup = Path(QStringLiteral("Damaged (damaged).hef"));
    const QString question = "File " + damaged + " is damaged. Do you want to repair it?\n\nThe records that can "
                             "still be read are written to a new file of the same name; the damaged file is kept "
                             "unchanged as " + backup + ".";
    ASSERT_TRUE(manager->OpenFile(current));

    // Found at once or by the check while the file is shown: either way the
    // question comes, and No leaves the file as it was and closed.
    m_boxes.QueueAnswer(mbaNo);
    AnswerPasswordDialog(QStringLiteral("Pw"));
    // The result is not looked at: it is false when the damage is met during the open and true
    // when the check finds it later.
    manager->OpenFile(damaged);
    ASSERT_TRUE(WaitFor([&] { return m_boxes.LastText() == question; })) << m_boxes.Texts().join("|").toStdString();
    EXPECT_FALSE(DataFile()->IsOpenFile(damaged));
    EXPECT_TRUE(state(damaged) == before);

    m_boxes.QueueAnswer(mbaYes);
    AnswerPasswordDialog(QStringLiteral("Pw"));
    manager->OpenFile(damaged);
    // The repair may run from the event loop, so the test waits until the answer is used up and
    // the file is open again.
    ASSERT_TRUE(WaitFor([&] { return m_boxes.PendingAnswers() == 0 && DataFile()->IsOpenFile(damaged); }));
    // Throws when the check finds damage, so a repaired file that is still damaged fails the test
    // here.
    DataFile()->WaitForCheck();
    // 4096 bytes touch at most five pages of 1024 bytes, and a page has room for no more than four
    // notes of over 200 bytes. About twenty notes lie on the spoiled pages, and 900 leaves a wide
    // margin.
    EXPECT_GT(QueryText(QStringLiteral("SELECT count(*) FROM T_Note")).toInt(), 900);
    // The original is found under the backup name with the same bytes and the same time, so the
    // repair wrote only to the new file.
    EXPECT_TRUE(state(backup) == before);
    EXPECT_EQ(client.recentFiles.First(), damaged);
}

// The sample file with 4 KB of noise in its middle: its key and header are
// right, so it is damaged, not a file of another kind, and the repair is
// offered before anything is written.
TEST_F(HeDBFileMgrTest, SampleWithNoiseInItsMiddleIsOfferedItsRepair)
{
    const QString damaged = Path(QStringLiteral("Noisy.hef"));
    TDemoDataBuilder::Build(damaged);
    {
        QFile file(damaged);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // A fixed seed gives the same noise on each run, so a failure can be repeated.
        QRandomGenerator noise(38);
        QByteArray bytes(4096, Qt::Uninitialized);
        for (char &c : bytes)
            c = char(noise.bounded(256));
        ASSERT_TRUE(file.seek(file.size() / 2));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    QFile file(damaged);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    // Asked before the open: the noise must not make the file look like one of another kind, which
    // would get the "not valid" message and no repair.
    EXPECT_FALSE(DataFile()->IsInvalidDataFile(damaged));

    m_boxes.QueueAnswer(mbaNo);
    // As above, the result does not matter, since the question may come only once the check has
    // run.
    manager->OpenFile(damaged);
    ASSERT_TRUE(WaitFor([&] { return m_boxes.LastText().startsWith("File " + damaged + " is damaged."); }))
        << m_boxes.Texts().join("|").toStdString();
    EXPECT_FALSE(DataFile()->IsOpenFile(damaged));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll() == before) << "the file is left as it was";
}

// Each page of a small data file damaged in turn. Wherever the damage is met
// while the file opens (the engine's open, the listeners' first reads, the
// first write, the check), it is offered the repair, never "Can not open";
// and the file open before is open again once the repair is refused.
TEST_F(HeDBFileMgrTest, DamageOnAnyPageIsOfferedTheRepairAndAFailedOpenKeepsTheCurrentFile)
{
    const QString current = MakeDataFile(QStringLiteral("Current.hef"));
    const QString sound = MakeDataFile(QStringLiteral("Sound.hef"));
    QFile soundFile(sound);
    ASSERT_TRUE(soundFile.open(QIODevice::ReadOnly));
    const QByteArray bytes = soundFile.readAll();
    soundFile.close();
    // Has to be the page size of the data files, as the loop below works out from it where each
    // page begins.
    constexpr int PageSize = 1024;
    // The tables' definitions and the rows the first reads load live in
    // the first pages; the rest is left to the check.
    const int pages = std::min(int(bytes.size() / PageSize), 40);
    // Each round begins with this file open; the branches below see to it that it is open again at
    // the end of the round.
    ASSERT_TRUE(manager->OpenFile(current));
    const QString damaged = Path(QStringLiteral("Damaged.hef"));
    QRandomGenerator noise(8);
    int offered = 0;
    // Page 1 begins with the key's salt, without which no page can be read.
    for (int page = 1; page <= pages; ++page) {
        // Starts from the sound bytes each time, so exactly one page is damaged and damage does
        // not add up over the rounds.
        QByteArray copy = bytes;
        // Page n covers the bytes from (n - 1) * 1024 to n * 1024 - 1, so page 3 is 2048 to 3071.
        // On page 1 the first 16 bytes are left alone.
        for (int i = page == 1 ? 16 : 0; i < PageSize; ++i)
            copy[(page - 1) * PageSize + i] = char(noise.bounded(256));
        QFile file(damaged);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(copy), copy.size());
        file.close();
        // Clears the texts of the round before, so the count below belongs to this page alone.
        m_boxes.Clear();
        m_boxes.QueueAnswer(mbaNo);
        // A round can end in three ways: the open is refused and the current file was never lost;
        // the open succeeds and the check throws; or the check finds nothing, and the test itself
        // goes back to the current file.
        if (manager->OpenFile(damaged)) {
            // A page the first reads do not touch: the check finds the damage
            // once the file is shown, and asks from there; the repair refused,
            // the file it replaced is open again.
            try {
                DataFile()->WaitForCheck();
                EXPECT_TRUE(manager->OpenFile(current)) << "page " << page;
            } catch (const EHeDBFileDamaged &) {
                // The exception reaches the test at once, but the question is asked from the event
                // loop, so the queued No has to be waited for before looking at the open file.
                EXPECT_TRUE(WaitFor([&] { return m_boxes.PendingAnswers() == 0; })) << "page " << page;
                EXPECT_TRUE(DataFile()->IsOpenFile(current)) << "page " << page;
                EXPECT_EQ(manager->FileName(), current) << "page " << page;
            }
        } else {
            EXPECT_TRUE(DataFile()->IsOpenFile(current)) << "page " << page;
            EXPECT_EQ(manager->FileName(), current) << "page " << page;
        }
        const QStringList texts = m_boxes.Texts();
        // At most one box for each page, and only the damage question. No box at all is allowed as
        // well, for a page whose noise nothing notices.
        EXPECT_TRUE(texts.isEmpty() || (texts.size() == 1 && texts[0].startsWith("File " + damaged + " is damaged.")))
            << "page " << page << ": " << texts.join("|").toStdString();
        // Adds 1 for a page whose damage was asked about and 0 for one that went unnoticed.
        offered += texts.size();
    }
    // Without this the loop would also pass if no damage were ever noticed. With 40 pages at least
    // 21 have to bring the question.
    EXPECT_GT(offered, pages / 2);
}

// A data file cut inside its first page has no page to rescue: it is
// called damaged with nothing to rescue, no repair is offered, and the file
// open before stays open.
TEST_F(HeDBFileMgrTest, AFileCutInItsFirstPageIsDamagedWithNothingToRescue)
{
    const QString current = MakeDataFile(QStringLiteral("Current.hef"));
    const QString cut = MakeNotesFile(QStringLiteral("Cut.hef"), QStringLiteral("pw"));
    // 700 bytes are less than one page of 1024, so not even the first page is whole.
    ASSERT_TRUE(QFile::resize(cut, 700));
    ASSERT_TRUE(manager->OpenFile(current));
    // No password answer is set up although the file has one: it has to be refused before a
    // password is asked for.
    EXPECT_FALSE(manager->OpenFile(cut));
    ASSERT_EQ(m_boxes.Texts().size(), 1) << m_boxes.Texts().join("|").toStdString();
    EXPECT_EQ(m_boxes.LastText(), TDataFileDialogUtils::CannotOpenText(
                                      cut, "The file \"" + cut + "\" is damaged: nothing in it can be rescued, as it "
                                                                "is shorter than one page (700 of 1024 bytes)."));
    EXPECT_TRUE(DataFile()->IsOpenFile(current));
}

// A sound file in a folder that takes no new file (another user's folder,
// read-only media): the read-only question with only the copy to offer, not
// "not valid"; the copy opens. Run as an ordinary user, whom the folder's
// permission stops.
TEST_F(HeDBFileMgrTest, AFileTheUserMayNotWriteIsOfferedAWritableCopy)
{
    ASSERT_TRUE(QDir(Path(QStringLiteral("."))).mkpath(QStringLiteral("shared")));
    ASSERT_TRUE(QDir(Path(QStringLiteral("."))).mkpath(QStringLiteral("mine")));
    const QString team = MakeDataFile(QStringLiteral("shared/Team.hef"));
    const QString copy = Path(QStringLiteral("mine/Team.hef"));
    // The owner may write, the others may only read; the test runs the open as one of the others.
    ASSERT_TRUE(QFile::setPermissions(team, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
    ASSERT_TRUE(Unprivileged::OpenToOthers(Path(QStringLiteral("."))));
    // Qt's flags use one hexadecimal digit each for owner, user, group and others, with 4 for
    // read, 2 for write and 1 for execute. 0x7777 therefore allows everything to everyone; it is
    // not an octal mode.
    ASSERT_TRUE(QFile::setPermissions(Path(QStringLiteral("mine")), QFileDevice::Permissions(0x7777)));
    ASSERT_TRUE(QFile::setPermissions(Path(QStringLiteral("home")), QFileDevice::Permissions(0x7777)));
    // Comes after all other preparations, as no file can be added to the folder from here on.
    ASSERT_TRUE(Unprivileged::MakeReadOnlyFolder(Path(QStringLiteral("shared"))));
    // What went wrong is collected as text and returned; an empty string means success and is
    // checked after the run.
    const std::string failure = Unprivileged::Run([&]() -> std::string {
        bool onlyCopy = false;
        const auto asked = OnNextModal<QDialog>([&](QDialog *dialog) {
            // With the choice to clear the read-only attribute disabled, the copy is the only way
            // on.
            onlyCopy = !dialog->findChild<QRadioButton *>(QStringLiteral("rbClearReadOnlyAttr"))->isEnabled();
            // Set up before the click on OK, because the file dialog for the copy's name follows
            // it.
            AnswerFileDialog(copy);
            dialog->findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
        });
        const bool opened = manager->OpenFile(team);
        std::string result;
        if (!*asked || !onlyCopy)
            result += "no read-only question with only the copy; ";
        if (!opened || !DataFile()->IsOpenFile(copy))
            result += "the copy is not open; ";
        if (!m_boxes.Texts().isEmpty())
            result += m_boxes.Texts().join("|").toStdString();
        return result;
    });
    // Gives the owner the folder back before the final check, since files in a folder without
    // write permission cannot be deleted.
    QFile::setPermissions(Path(QStringLiteral("shared")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(failure, "");
}

TEST_F(HeDBFileMgrTest, SaveAsContinuesWithTheCopy)
{
    const QString original = MakeDataFile(QStringLiteral("Original.hef"), QStringLiteral("Pw"));
    // Opened directly on the data file and not through the manager: SaveAs() has to work with
    // whatever file is open.
    DataFile()->OpenFile(original, QStringLiteral("Pw"));
    const QString copy = Path(QStringLiteral("Saved.hef"));
    AnswerFileDialog(copy);
    ASSERT_TRUE(manager->SaveAs());
    EXPECT_TRUE(DataFile()->IsOpenFile(copy));
    // The copy is opened without asking again, so the password has to be carried over from the
    // original.
    EXPECT_EQ(DataFile()->GetUserPassword(), "Pw");
    EXPECT_TRUE(QFile::exists(original));
}

TEST_F(HeDBFileMgrTest, ChangingThePasswordToTheSameTextDoesNothing)
{
    const QString fileName = MakeDataFile(QStringLiteral("Pw.hef"), QStringLiteral("Old"));
    DataFile()->OpenFile(fileName, QStringLiteral("Old"));
    // Prepares the answer for the next password dialog: the old password is always "Old", and the
    // same text goes into the new password and its confirmation. It has to be called anew before
    // each ChangePassword().
    const auto answer = [](const char *password) {
        OnNextModal<QDialog>([password](QDialog *dialog) {
            dialog->findChild<QLineEdit *>("edtOldPassword")->setText("Old");
            dialog->findChild<QLineEdit *>("edtNewPassword")->setText(password);
            dialog->findChild<QLineEdit *>("edtConfireNewPassword")->setText(password);
            dialog->findChild<QPushButton *>("btnOk")->click();
        });
    };
    answer("Old");
    // An unchanged password returns false without closing the file.
    EXPECT_FALSE(manager->ChangePassword());
    EXPECT_EQ(client.closings, 0);
    answer("New");
    EXPECT_TRUE(manager->ChangePassword());
    EXPECT_EQ(DataFile()->GetUserPassword(), "New") << m_boxes.Texts().join("|").toStdString();
    DataFile()->Close();
    // Opening the closed file with the new password shows that the change is in the file itself
    // and not just remembered by the open instance.
    EXPECT_NO_THROW(DataFile()->CheckOpen(fileName, QStringLiteral("New")));
}

// ------------------------------------------------------------------ what cannot be read

// Run as an ordinary user. A sample file the user may not read (as a build
// by another user left it): the first start names the reason and goes on to
// the open-or-create choice; the file chosen there opens.
TEST_F(HeDBFileMgrTest, AFirstStartWhoseCopyFailsGoesOnToTheOpenOrCreateChoice)
{
    MakeSample();
    // No permissions for anyone, so an ordinary user cannot read the sample and the copy has to
    // fail.
    ASSERT_TRUE(QFile::setPermissions(TAppInfo::GetDemoFileName(), QFileDevice::Permissions()));
    ASSERT_TRUE(QDir(Path(QStringLiteral("."))).mkpath(QStringLiteral("mine")));
    const QString own = MakeDataFile(QStringLiteral("mine/Own.hef"));
    ASSERT_TRUE(Unprivileged::OpenToOthers(Path(QStringLiteral("."))));
    ASSERT_TRUE(QFile::setPermissions(Path(QStringLiteral("mine")), QFileDevice::Permissions(0x7777)));
    ASSERT_TRUE(QFile::setPermissions(Path(QStringLiteral("home")), QFileDevice::Permissions(0x7777)));
    // 0x6666 lets everyone read and write, so the ordinary user can open the file chosen in the
    // dialog.
    ASSERT_TRUE(QFile::setPermissions(own, QFileDevice::Permissions(0x6666)));
    const std::string failure = Unprivileged::Run([&]() -> std::string {
        const auto chosen = AnswerFileDialog(own);
        const bool opened = manager->OpenAtStartup();
        std::string result;
        // One box has to say it all: what failed, the system's reason, and the request to choose a
        // file. A second box would fail the test as well.
        const QStringList texts = m_boxes.Texts();
        if (texts.size() != 1 || !texts[0].contains(QStringLiteral("Can not copy file"))
            || !texts[0].contains(QStringLiteral("Permission denied"))
            || !texts[0].contains(QStringLiteral("Choose a")))
            result += "messages: " + texts.join("|").toStdString() + "; ";
        if (!*chosen)
            result += "no open-or-create choice; ";
        if (!opened || !DataFile()->IsOpenFile(own))
            result += "the chosen file is not open; ";
        return result;
    });
    EXPECT_EQ(failure, "");
}

// Run as an ordinary user: another user's file kept to its owner is called
// unreadable, with its owner and permissions; nothing is offered (no
// read-only question, whose copy would fail), and the open file stays.
TEST_F(HeDBFileMgrTest, AFileTheUserMayNotReadIsNamedSoAndOffersNothing)
{
    const QString current = MakeDataFile(QStringLiteral("Current.hef"));
    const QString theirs = MakeDataFile(QStringLiteral("Theirs.hef"));
    ASSERT_TRUE(QFile::setPermissions(theirs, QFileDevice::Permissions()));
    ASSERT_TRUE(QFile::setPermissions(current, QFileDevice::Permissions(0x6666)));
    ASSERT_TRUE(Unprivileged::OpenToOthers(Path(QStringLiteral("."))));
    ASSERT_TRUE(QFile::setPermissions(Path(QStringLiteral(".")), QFileDevice::Permissions(0x7777)));
    // Read before the run and looked for in the message, since the owner depends on who runs the
    // tests.
    const QString owner = QFileInfo(theirs).owner();
    const std::string failure = Unprivileged::Run([&]() -> std::string {
        if (!manager->OpenFile(current))
            return "the current file does not open: " + m_boxes.Texts().join("|").toStdString();
        // Should a question come up after all, it is dismissed, so the test fails by the flag and
        // does not hang in the dialog.
        const auto asked = OnNextModal<QDialog>([](QDialog *dialog) { dialog->reject(); });
        const bool opened = manager->OpenFile(theirs);
        std::string result;
        if (opened || *asked)
            result += "opened or asked; ";
        // The expected text is built from the same file at the same moment. Nine dashes stand for
        // no rights at all: three each for owner, group and others.
        if (m_boxes.Texts().size() != 1 || m_boxes.LastText() != EHeDBFileUnreadable(theirs, EHeDBFileUnreadable::Reason(theirs)).Message()
            || !m_boxes.LastText().contains(owner) || !m_boxes.LastText().contains(QStringLiteral("(---------)")))
            result += "messages: " + m_boxes.Texts().join("|").toStdString() + "; ";
        if (!DataFile()->IsOpenFile(current))
            result += "the current file is gone; ";
        return result;
    });
    // The owner gets access back, so that the file can be handled normally after the test.
    QFile::setPermissions(theirs, QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(failure, "");
}

// ------------------------------------------------------------------ after a repair

TEST(RepairSummary, NamesEachRecordTypeWhatWasLostAndWhereTheOriginalIs)
{
    TCalendarModel::Register();
    THeRescueReport report;
    report.backupName = QStringLiteral("/data/Mine (damaged).hef");
    // Each entry holds the table, the records rescued, the records lost and, of those rescued, how
    // many are in the Recycle Bin. 148, 2, 1 for notes reads "147, 1 in the Recycle Bin (2 could
    // not be read)", as 148 - 1 = 147. T_Folder gets no line, and the lines follow an order of
    // their own, not that of this list.
    report.tables = {{QStringLiteral("T_Folder"), 12, 1}, {QStringLiteral("T_Note"), 148, 2, 1},
                     {QStringLiteral("T_Contact"), 30, 0, 2}, {QStringLiteral("T_Event"), 0, 26},
                     {QStringLiteral("T_Task"), 0, 0}, {QStringLiteral("T_Diary"), 3, 0, 3}};
    report.unreadablePages = 3;
    report.keptOrphans = 4;
    // The 5 conflicts below are part of these 12 rows, not added to them.
    report.unplacedRows = 12;
    report.conflictRows = 5;
    report.unplacedTables = {QStringLiteral("T_Password"), QStringLiteral("T_SoftRegCode"),
                             QStringLiteral("T_InfoFolder")};
    // Counts all rows now kept aside. 15 less the 12 of this repair leaves 3, which the text puts
    // down to an earlier repair.
    report.keptRows = 15;
    report.cutValues = 2;
    report.keptCategories = 1;
    EXPECT_EQ(THeDBFileMgr::RepairSummaryText(QStringLiteral("/data/Mine.hef"), report).toStdString(),
              "File /data/Mine.hef was repaired. The repaired file holds these records:\n"
              "Contacts: 28, 2 in the Recycle Bin\n"
              "Events: none rescued (26 could not be read)\n"
              "Tasks: none rescued\n"
              "Diaries: 0, 3 in the Recycle Bin\n"
              "Notes: 147, 1 in the Recycle Bin (2 could not be read)\n\n"
              "3 page(s) of the damaged file could not be read.\n\n"
              "12 row(s) of the damaged file could be read but not placed among the records (5 of them because "
              "their table already held a row with the same id).\n\n"
              "3 row(s) an earlier repair kept aside are kept again. They are kept, encrypted like the rest, inside "
              "the repaired file, in its table T_LostAndFound; they could be rows of: Passwords, Software "
              "Registration Codes, T_InfoFolder.\n\n"
              "2 record(s) are kept without a value that was cut short, as a part of it was on a page that could "
              "not be read.\n\n"
              "1 lost category(ies) are kept as \"Rescued category\", with the records tagged with them.\n\n"
              "4 record(s) whose folder was lost are filed in the folder \"Rescued records\".\n\n"
              "The damaged file is kept unchanged as /data/Mine (damaged).hef.\n\n"
              "To write the rows kept aside out to a file that is not encrypted, choose Write Out Rows Kept Aside "
              "on the File menu.");
    // Nothing lost, no original kept (a file not closed properly): only the counts.
    report = {};
    report.tables = {{QStringLiteral("T_Note"), 5, 0}};
    EXPECT_EQ(THeDBFileMgr::RepairSummaryText(QStringLiteral("a.hef"), report).toStdString(),
              "File a.hef was repaired. The repaired file holds these records:\nNotes: 5");
    // Folders alone give no line, and with nothing else to tell the whole summary is empty.
    report.tables = {{QStringLiteral("T_Folder"), 5, 0}};
    EXPECT_EQ(THeDBFileMgr::RepairSummaryText(QStringLiteral("a.hef"), report), QString());
}

TEST_F(HeDBFileMgrTest, ARepairedFileIsShownWithWhatItHolds)
{
    const QString damaged = MakeNotesFile(QStringLiteral("Damaged.hef"));
    // Every tenth note in the Recycle Bin: the lists show the others.
    DataFile()->OpenFile(damaged, QString());
    // Every tenth of 1000 notes makes 100 in the Recycle Bin and 900 outside it.
    Exec(QStringLiteral("UPDATE T_Note SET C_DeletedFlag = 1 WHERE C_ID % 10 = 0"));
    // Has to be closed before SpoilMiddle() writes to the file behind the engine's back.
    DataFile()->Close();
    SpoilMiddle(damaged);
    m_boxes.QueueAnswer(mbaYes);
    manager->OpenFile(damaged);
    // Two boxes are waited for: the repair question, which takes the queued Yes, and the summary,
    // which comes when the repaired file is shown.
    ASSERT_TRUE(WaitFor([&] { return DataFile()->IsOpenFile(damaged) && m_boxes.Texts().size() == 2; }))
        << m_boxes.Texts().join("|").toStdString();
    // Which notes are lost depends on where the damage falls, so the expected numbers are counted
    // in the repaired file.
    const QString live = QueryText(QStringLiteral("SELECT count(*) FROM T_Note WHERE C_DeletedFlag = 0"));
    const QString recycled = QueryText(QStringLiteral("SELECT count(*) FROM T_Note WHERE C_DeletedFlag = 1"));
    // With none left in the Recycle Bin the check of that part of the line would prove nothing.
    ASSERT_GT(recycled.toInt(), 0);
    const QString summary = m_boxes.LastText();
    EXPECT_TRUE(summary.startsWith("File " + damaged + " was repaired.")) << summary.toStdString();
    EXPECT_TRUE(summary.contains("\nNotes: " + live + ", " + recycled + " in the Recycle Bin"))
        << summary.toStdString();
    EXPECT_TRUE(summary.contains("\nContacts: none rescued")) << summary.toStdString();
    // The sentence on the kept original has to be the last one: no hint about rows kept aside may
    // follow it.
    EXPECT_TRUE(summary.endsWith("kept unchanged as " + Path(QStringLiteral("Damaged (damaged).hef")) + "."))
        << summary.toStdString();
}

// ------------------------------------------------------------------ damage while a window works

// The file's check or a command finds the file damaged while a modal window
// runs (an export, a wizard): the question waits until the window has
// ended, as closing the file would free what the window works on.
TEST_F(HeDBFileMgrTest, DamageFoundWhileAModalWindowRunsIsAskedOnceItEnded)
{
    const QString current = MakeDataFile(QStringLiteral("Current.hef"));
    const QString spoilt = MakeNotesFile(QStringLiteral("Spoilt.hef"));
    ASSERT_TRUE(manager->OpenFile(current));
    ASSERT_TRUE(manager->OpenFile(spoilt));
    // The check of the sound file has to be over before the bytes are spoiled; otherwise it could
    // find the damage before the window is open.
    DataFile()->WaitForCheck();
    // This time the file stays open while it is spoiled, as when a disk fails during work.
    SpoilMiddle(spoilt);
    m_boxes.QueueAnswer(mbaNo);
    QDialog window;
    QStringList askedWhileOpen;
    bool met = false;
    // Runs as soon as exec() below has started its event loop, that is, while the modal window is
    // up.
    QTimer::singleShot(0, &window, [&]() {
        try {
            // The sum needs the content of every note, so the query cannot get past the spoiled
            // pages in the middle.
            QueryText(QStringLiteral("SELECT sum(length(C_Content)) FROM T_Note"));
        } catch (const EycDBDamaged &) {
            met = true;
        }
        // Gives a question asked too early 50 ms to show up. The texts are recorded before the
        // window closes, because the question is allowed from then on.
        QTimer::singleShot(50, &window, [&]() {
            askedWhileOpen = m_boxes.Texts();
            window.reject();
        });
    });
    window.exec();
    EXPECT_TRUE(met);
    EXPECT_TRUE(askedWhileOpen.isEmpty()) << askedWhileOpen.join("|").toStdString();
    EXPECT_TRUE(DataFile()->IsOpenFile(spoilt)) << "the file the window worked on is still there";
    // The question comes from the event loop once the window has ended, not within exec().
    ASSERT_TRUE(WaitFor([&] { return m_boxes.PendingAnswers() == 0; }));
    EXPECT_TRUE(m_boxes.LastText().startsWith("File " + spoilt + " is damaged.")) << m_boxes.LastText().toStdString();
    EXPECT_TRUE(DataFile()->IsOpenFile(current)) << "the repair refused, the file before is open again";
}

// A command's error is damage the open file was told of: it ends the
// command, not the program, and the question follows; any other error is
// not the application's to take.
TEST_F(HeDBFileMgrTest, DamageEndsTheCommandThatMetItNotTheProgram)
{
    const QString fileName = MakeDataFile(QStringLiteral("Open.hef"));
    ASSERT_TRUE(manager->OpenFile(fileName));
    DataFile()->WaitForCheck();
    // An error of another kind gives false and must not mark the file as damaged, or the user
    // would be offered a repair for no reason.
    EXPECT_FALSE(TShellApplication::EndsWithDamage(std::make_exception_ptr(Exception(QStringLiteral("other")))));
    EXPECT_FALSE(DataFile()->IsDamaged());
    m_boxes.QueueAnswer(mbaNo);
    EXPECT_TRUE(TShellApplication::EndsWithDamage(
        std::make_exception_ptr(EycDBDamaged(QStringLiteral("database disk image is malformed"), 11))));
    // The mark is set within the call, while the question follows later from the event loop.
    EXPECT_TRUE(DataFile()->IsDamaged());
    ASSERT_TRUE(WaitFor([&] { return m_boxes.PendingAnswers() == 0; }));
    EXPECT_TRUE(m_boxes.LastText().startsWith("File " + fileName + " is damaged.")) << m_boxes.LastText().toStdString();
}

// ------------------------------------------------------------------ the main window

class MainFormDataFileTest : public DataFileTest
{
};

// Goes through a whole session of the main window: start, work on the sample's copy, a change of
// the navigation bar, and the end. The settings file is then read anew to see what was kept.
TEST_F(MainFormDataFileTest, StartWithoutRecentFilesShowsTheSampleCopyAndKeepsTheNavBarSettings)
{
    const QString sample = TAppInfo::GetDemoFileName();
    DataFile()->CreateAndOpen(sample, QString());
    DataFile()->Close();
    const QString copy = THeDBFileMgr::SampleCopyFileName();
    const QString settingsFile = Path(QStringLiteral("home/settings.ini"));
    // Declared outside the block, as it is compared after the window and its options are gone.
    int width = 0;
    {
        // The window is destroyed before its settings and these options, in reverse order of
        // declaration, so it can still store its layout on the way out.
        TOptions options(settingsFile);
        TOptionsMainFormSettings settings(options);
        TMainForm form(&settings);
        // Has to be set before show(), as the data file is opened after the window's first
        // showing.
        form.SetOpenAtStartup(&TMainForm::OpenDataFileAtStartup);
        form.show();
        // The file is opened from the event loop and not within show(), so the checks below have
        // to wait for it.
        ASSERT_TRUE(WaitFor([&] { return !form.FirstShowPending(); }));
        EXPECT_TRUE(DataFile()->IsOpenFile(copy));
        EXPECT_EQ(form.statusBar()->findChild<QLabel *>("lblDataFile")->text(), copy);
        EXPECT_TRUE(form.windowTitle().startsWith("Copy of Demo.hef - ")) << form.windowTitle().toStdString();
        const QAction *recent = form.findChild<QAction *>("itmRecentFile1");
        ASSERT_NE(recent, nullptr);
        EXPECT_EQ(recent->data().toString(), copy);
        auto *splitter = form.findChild<QSplitter *>("spltrNavbar");
        // Gives 240 pixels to the navigation bar and the rest, less the handle, to the page. The
        // splitter may adjust this to the widgets' limits, so the width it really took is read
        // back.
        splitter->setSizes({240, splitter->width() - 240 - splitter->handleWidth()});
        width = splitter->sizes().value(0);
        form.NavBar()->SetSplitterPosition(4);
    }
    // A second object on the same file, so the values come from what was stored.
    TOptions options(settingsFile);
    EXPECT_NE(width, 196);
    EXPECT_EQ(options.GetNavBarWidth(), width);
    EXPECT_EQ(options.GetNavBarSplitterPosition(), 4);
    TTestClient client;
    // The session's recent files were stored too: a new manager on these options finds the copy as
    // the only entry.
    THeDBFileMgr manager(client, &options);
    EXPECT_EQ(client.recentFiles.Items(), QStringList{copy});
}

} // namespace
