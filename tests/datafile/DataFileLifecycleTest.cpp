/*
 * Exercises the life of a data file through its real object: opening, password changes,
 * compaction, creation, copying and closing. Most tests make a closed file in a temporary folder,
 * put it in one particular state, and then compare the text an open ends with, because that text
 * tells a wrong password from a bad format and from a missed close. The clean-close flag in
 * T_Common links many of them: it stays 0 while a file is open, and a file found with 0 is
 * refused. Listeners, the step hook, the registered class and the current connection are shared by
 * the whole process, so a test that sets one up also takes it down before it ends.
 */
#include "DataFileTestSupport.h"

#include "domain/ycKeyGenerator.h"
#include "Unprivileged.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// Edits a closed data file behind the data-file object's back.
void Tamper(const QString &fileName, const QString &password, const QString &sql)
{
    // A bare connection bypasses the data-file object's own open and close, so the clean-close
    // flag keeps whatever value the SQL gives it. The connection is freed on return, before the
    // caller opens the file again.
    TycSQLiteConnection plain;
    plain.OpenDatabase(fileName, password);
    plain.ExecSQL(sql);
}

// Turns both outcomes of an open into one text, so a test can compare success and failure in the
// same way. After "opened" the file is still open in dataFile, and a test that goes on to change
// that file closes it first. Exceptions outside the Exception family pass through and fail the
// test.
QString MessageOfOpen(THeDBFileBase &dataFile, const QString &fileName, const QString &password)
{
    try {
        dataFile.OpenFile(fileName, password);
    } catch (const Exception &e) {
        return e.Message();
    }
    return QStringLiteral("opened");
}

// ------------------------------------------------------------------ open checks

struct TOpenCase
{
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters and digits.
    const char *name;
    const char *tamper;   // SQL run on a good file first, or nullptr
    const char *password; // used to open
    // The exact text of the error, or "opened" where the open must succeed.
    const char *message;
};

class OpenCheckTest : public DataFileTest, public ::testing::WithParamInterface<TOpenCase>
{
};

TEST_P(OpenCheckTest, SaysWhyAFileCannotBeOpened)
{
    const TOpenCase &param = GetParam();
    const QString fileName = MakeFile(QStringLiteral("check.hef"), QStringLiteral("pw"));
    // MakeFile leaves a sound file behind, so the one statement run here is the sole reason for a
    // refusal.
    if (param.tamper)
        Tamper(fileName, QStringLiteral("pw"), QString::fromUtf8(param.tamper));
    EXPECT_EQ(MessageOfOpen(dataFile, fileName, QString::fromUtf8(param.password)), QString::fromUtf8(param.message));
}

// Each row departs from the good file in one respect. The version rows show that the major number
// decides before the minor one: 2.0 is refused although its minor number is 0, and 0.7 opens
// although a minor number of 1 is refused when the major number is left alone. The two rows
// without a usable T_Common check that a failed query is reported as a format error and not as a
// database message.
const TOpenCase OpenCases[] = {
    {"Good", nullptr, "pw", "opened"},
    {"WrongPassword", nullptr, "PW", "Invalid password."},
    {"NoPassword", nullptr, "", "Invalid password."},
    {"FlagInOtherCase", "UPDATE T_Common SET C_FileFlag = lower(C_FileFlag)", "pw", "Invalid file format."},
    {"NewerMinorVersion", "UPDATE T_Common SET C_MinorVer = 1", "pw", "Invalid file format."},
    {"NewerMajorVersion", "UPDATE T_Common SET C_MajorVer = 2, C_MinorVer = 0", "pw", "Invalid file format."},
    {"OlderMajorVersion", "UPDATE T_Common SET C_MajorVer = 0, C_MinorVer = 7", "pw", "opened"},
    {"CreationUnfinished", "UPDATE T_Common SET C_CreateOK = 0", "pw", "Invalid file format."},
    {"NoCommonRow", "DELETE FROM T_Common", "pw", "Invalid file format."},
    {"NoCommonTable", "DROP TABLE T_Common", "pw", "Invalid file format."},
    {"NoFlagColumn", "ALTER TABLE T_Common RENAME TO T_Old; CREATE TABLE T_Common (C_ID INT)", "pw",
     "Invalid file format."},
    {"NotClosed", "UPDATE T_Common SET C_CloseOK = 0", "pw", "File is not closed properly."},
};

// Uses the row's name in place of the default running number, so a failure names the case.
INSTANTIATE_TEST_SUITE_P(Files, OpenCheckTest, ::testing::ValuesIn(OpenCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(DataFileTest, FilesThatAreNotOursAreInvalid)
{
    const QString text = FilePath(QStringLiteral("notes.txt"));
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(5000, 'x'));
    file.close();
    // A file that is not a database must not be mistaken for an encrypted one: the answer is the
    // format error, and NeedsPassword says no, so nobody is asked for a password that could not
    // help.
    EXPECT_EQ(MessageOfOpen(dataFile, text, QString()), QStringLiteral("Invalid file format."));
    EXPECT_TRUE(dataFile.IsInvalidDataFile(text));
    EXPECT_FALSE(dataFile.NeedsPassword(text));

    const QString missing = FilePath(QStringLiteral("missing.hef"));
    const QString message = MessageOfOpen(dataFile, missing, QString());
    // Only the file's name is looked for, as the rest of the message is not fixed here.
    EXPECT_TRUE(message.contains(QStringLiteral("missing.hef"))) << message.toStdString();
    EXPECT_TRUE(dataFile.IsInvalidDataFile(missing));
}

TEST_F(DataFileTest, PasswordQuestionsOnClosedFiles)
{
    const QString withPassword = MakeFile(QStringLiteral("with.hef"), QStringLiteral("pw"));
    const QString without = MakeFile(QStringLiteral("without.hef"));
    // The two questions are independent: an encrypted file needs a password and is still valid,
    // though it cannot be read without one.
    EXPECT_TRUE(dataFile.NeedsPassword(withPassword));
    EXPECT_FALSE(dataFile.IsInvalidDataFile(withPassword));
    EXPECT_FALSE(dataFile.NeedsPassword(without));
    EXPECT_FALSE(dataFile.IsInvalidDataFile(without));
    // Checking a file does not touch its clean-close flag.
    dataFile.OpenFile(without, QString());
    EXPECT_EQ(dataFile.GetFileName(), without);
}

// ------------------------------------------------------------------ clean close

TEST_F(DataFileTest, AnOpenThatEndsWithoutACloseIsCaughtAndRepaired)
{
    const QString fileName = MakeFile(QStringLiteral("crash.hef"), QStringLiteral("pw"));
    {
        // The block matters: the object must be gone before the next open, since a file held open
        // by one object is refused to another. Its destructor frees the file but leaves the flag
        // at 0.
        THeSQLiteDBFile crashed; // freed without Close: the program died
        crashed.OpenFile(fileName, QStringLiteral("pw"));
        // No transaction is open, so SQLite commits the row at once and it outlives the missing
        // close.
        crashed.GetConnection()->ExecSQL(QStringLiteral("INSERT INTO T_Category VALUES (1, 1, 'Kept')"));
    }
    EXPECT_EQ(MessageOfOpen(dataFile, fileName, QStringLiteral("pw")), QStringLiteral("File is not closed properly."));
    EXPECT_FALSE(dataFile.IsInvalidDataFile(fileName)) << "the repair is offered, not a format error";
    dataFile.Repair(fileName, QStringLiteral("pw"), QStringLiteral("pw"));
    // Opens only because the repair has also put the clean-close flag right.
    dataFile.OpenFile(fileName, QStringLiteral("pw"));
    EXPECT_EQ(Scalar(*dataFile.GetConnection(), QStringLiteral("SELECT C_Name FROM T_Category")),
              QVariant(QStringLiteral("Kept")));
}

TEST_F(DataFileTest, ANewFileNeverClosedIsCaughtToo)
{
    const QString fileName = FilePath(QStringLiteral("fresh.hef"));
    {
        // A new file starts out as not closed, just like one that is opened; only Close marks it
        // clean.
        THeSQLiteDBFile crashed;
        crashed.CreateAndOpen(fileName, QString());
    }
    EXPECT_EQ(MessageOfOpen(dataFile, fileName, QString()), QStringLiteral("File is not closed properly."));
}

// ------------------------------------------------------------------ passwords and compaction

TEST_F(DataFileTest, AfterAPasswordChangeOnlyTheNewPasswordOpensTheFile)
{
    EXPECT_EQ(dataFile.GetMaxUserPasswordLength(), 16);
    // Exactly 16 characters, the longest password allowed, so a password cut by even one character
    // on either side would show up here.
    const QString longest = QStringLiteral("0123456789abcdef");
    const QString fileName = MakeFile(QStringLiteral("pw.hef"), QStringLiteral("old"));
    dataFile.ChangePassword(fileName, QStringLiteral("old"), longest);
    EXPECT_EQ(MessageOfOpen(dataFile, fileName, QStringLiteral("old")), QStringLiteral("Invalid password."));
    EXPECT_EQ(MessageOfOpen(dataFile, fileName, longest), QStringLiteral("opened"));
    // The successful open above left the file open, so it is closed before its password is changed
    // again.
    dataFile.Close();
    // An empty new password takes the encryption away, after which the file no longer asks for
    // one.
    dataFile.ChangePassword(fileName, longest, QString());
    EXPECT_FALSE(dataFile.NeedsPassword(fileName));
    EXPECT_EQ(MessageOfOpen(dataFile, fileName, QString()), QStringLiteral("opened"));
}

TEST_F(DataFileTest, WrongOldPasswordLeavesTheFileAlone)
{
    const QString fileName = MakeFile(QStringLiteral("pw.hef"), QStringLiteral("old"));
    EXPECT_THROW(dataFile.ChangePassword(fileName, QStringLiteral("bad"), QStringLiteral("new")), EycDBInvalidPassword);
    // The old password still opens the file, so the refused change wrote nothing under the new
    // one.
    EXPECT_EQ(MessageOfOpen(dataFile, fileName, QStringLiteral("old")), QStringLiteral("opened"));
}

// The parameter is the step at which the compaction is made to fail; the same test runs once for
// each step listed below.
class InterruptedCompactionTest : public DataFileTest, public ::testing::WithParamInterface<THeSQLiteDBFile::TStep>
{
};

TEST_P(InterruptedCompactionTest, LeavesTheOriginalFileWholeAndNoLeftovers)
{
    const QString fileName = MakeFile(QStringLiteral("compact.hef"), QStringLiteral("old"));
    dataFile.OpenFile(fileName, QStringLiteral("old"));
    // The recursive query counts from 1 and stops adding once i reaches 50, which gives the 50
    // rows counted at the end.
    dataFile.GetConnection()->ExecSQL(
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 50) "
                       "INSERT INTO T_Category SELECT i, 1, 'C' || i FROM n"));
    dataFile.Close();

    const THeSQLiteDBFile::TStep failing = GetParam();
    // The hook is static and so acts on every data-file object until it is cleared. It throws at
    // the chosen step only, letting the steps before it do their real work.
    THeSQLiteDBFile::SetStepHook([failing](THeSQLiteDBFile::TStep step) {
        if (step == failing)
            throw EHeDBFileException(QStringLiteral("injected"));
    });
    // EXPECT and not ASSERT: the test must go on to clear the hook even when nothing is thrown, or
    // later tests would fail at the same step.
    EXPECT_THROW(dataFile.CompactAndChangePassword(fileName, QStringLiteral("old"), QStringLiteral("new")),
                 EHeDBFileException);
    THeSQLiteDBFile::SetStepHook({});

    // Hidden files are listed too, so a temporary file or journal left behind under a dotted name
    // is also noticed.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("compact.hef")});
    // The old password must still work: a file already replaced by the compacted one would want
    // the new password.
    dataFile.OpenFile(fileName, QStringLiteral("old"));
    EXPECT_EQ(Scalar(*dataFile.GetConnection(), QStringLiteral("SELECT count(*) FROM T_Category")).toInt(), 50);
}

INSTANTIATE_TEST_SUITE_P(Steps, InterruptedCompactionTest,
                         ::testing::Values(THeSQLiteDBFile::TStep::Attach, THeSQLiteDBFile::TStep::Export,
                                           THeSQLiteDBFile::TStep::Detach, THeSQLiteDBFile::TStep::Verify,
                                           THeSQLiteDBFile::TStep::Sync, THeSQLiteDBFile::TStep::Rename));

TEST_F(DataFileTest, CompactionKeepsRowsAndSetsTheCleanCloseFlag)
{
    const QString fileName = MakeFile(QStringLiteral("compact.hef"));
    dataFile.OpenFile(fileName, QString());
    // 200 notes of 2000 bytes make about 400,000 bytes of content, of which the deletion below
    // leaves one note.
    dataFile.GetConnection()->ExecSQL(
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200) "
                       "INSERT INTO T_Note (C_ID, C_CreationTime, C_LastModificationTime, C_Title, C_Content) "
                       "SELECT i, 0, 0, 'N' || i, zeroblob(2000) FROM n"));
    dataFile.GetConnection()->ExecSQL(QStringLiteral("DELETE FROM T_Note WHERE C_ID > 1"));
    dataFile.Close();
    // Measured after the deletion, so the drop to under a quarter checked below comes from the
    // compaction giving back freed pages, not from the deletion.
    const qint64 before = QFileInfo(fileName).size();
    // Starts the compaction from a file marked as not closed. Had the compaction copied the 0
    // along with the rows, the open below would throw.
    Tamper(fileName, QString(), QStringLiteral("UPDATE T_Common SET C_CloseOK = 0"));
    dataFile.CompactAndChangePassword(fileName, QString(), QString());
    EXPECT_LT(QFileInfo(fileName).size(), before / 4);
    dataFile.OpenFile(fileName, QString());
    EXPECT_EQ(Scalar(*dataFile.GetConnection(), QStringLiteral("SELECT C_Title FROM T_Note")),
              QVariant(QStringLiteral("N1")));
}

// ------------------------------------------------------------------ open files are protected

TEST_F(DataFileTest, TheOpenFileIsNeitherReplacedNorOpenedTwiceNorCompacted)
{
    const QString fileName = MakeFile(QStringLiteral("open.hef"));
    dataFile.OpenFile(fileName, QString());
    dataFile.GetConnection()->ExecSQL(QStringLiteral("INSERT INTO T_Category VALUES (1, 1, 'Mine')"));

    // Another spelling of the same file.
    const QString sameFile = dir.path() + QStringLiteral("/./open.hef");
    // The path differs as text, so a plain comparison of names would miss that it is the file
    // already open. Even the object that holds the file may not create over it.
    EXPECT_THROW(dataFile.CreateAndOpen(sameFile, QString()), EHeDBFileException);
    THeSQLiteDBFile second;
    EXPECT_THROW(second.OpenFile(sameFile, QString()), EHeDBFileException);
    EXPECT_THROW(second.CreateAndOpen(sameFile, QString()), EHeDBFileException);
    EXPECT_THROW(second.CompactAndChangePassword(sameFile, QString(), QString()), EHeDBFileException);
    EXPECT_THROW(second.CopyFile(FilePath(QStringLiteral("other.hef")), sameFile), Exception);

    // The refusals must come before anything is closed or written: the first object still has its
    // file open and its row in place.
    EXPECT_TRUE(dataFile.IsOpen());
    EXPECT_EQ(Scalar(*dataFile.GetConnection(), QStringLiteral("SELECT C_Name FROM T_Category")),
              QVariant(QStringLiteral("Mine")));
}

TEST_F(DataFileTest, AFileLockedByAnotherProgramIsLeftAlone)
{
    const QString fileName = MakeFile(QStringLiteral("theirs.hef"));
    // An flock lock belongs to the opened descriptor, not to the process, so this second
    // descriptor stands in for another program. Read access is enough to take an exclusive lock.
    const int fd = ::open(QFile::encodeName(fileName).constData(), O_RDONLY);
    ASSERT_GE(fd, 0);
    // LOCK_NB makes a lock that cannot be had fail at once instead of hanging the test.
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    EXPECT_THROW(dataFile.OpenFile(fileName, QString()), EHeDBFileInUse);
    EXPECT_THROW(dataFile.CreateAndOpen(fileName, QString()), EHeDBFileInUse);
    // A file in use is not a damaged one, and must not be reported as such.
    EXPECT_FALSE(dataFile.IsInvalidDataFile(fileName));
    ::close(fd);
    EXPECT_NO_THROW(dataFile.OpenFile(fileName, QString())) << "the file is still whole";
}

TEST_F(DataFileTest, CreatingOverAClosedFileReplacesItOnlyOnceTheNewFileIsComplete)
{
    const QString fileName = MakeFile(QStringLiteral("again.hef"), QStringLiteral("old"));
    // Failing at the rename stops the creation just before the new file would take the old one's
    // name.
    THeSQLiteDBFile::SetStepHook([](THeSQLiteDBFile::TStep step) {
        if (step == THeSQLiteDBFile::TStep::Rename)
            throw EHeDBFileException(QStringLiteral("injected"));
    });
    EXPECT_THROW(dataFile.CreateAndOpen(fileName, QStringLiteral("new")), EHeDBFileException);
    THeSQLiteDBFile::SetStepHook({});
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("again.hef")});
    // The old password proves that the old file is still the one under this name.
    EXPECT_EQ(MessageOfOpen(dataFile, fileName, QStringLiteral("old")), QStringLiteral("opened"));
    dataFile.Close();

    dataFile.CreateAndOpen(fileName, QStringLiteral("new"));
    dataFile.Close();
    EXPECT_EQ(MessageOfOpen(dataFile, fileName, QStringLiteral("new")), QStringLiteral("opened"));
}

TEST_F(DataFileTest, CopiesOpenWithTheSamePassword)
{
    const QString fileName = MakeFile(QStringLiteral("source.hef"), QStringLiteral("pw"));
    const QString copy = FilePath(QStringLiteral("copy.hef"));
    // The target already exists and has no password, so the copy has to replace it, encryption
    // included.
    MakeFile(QStringLiteral("copy.hef"));
    dataFile.CopyFile(fileName, copy);
    EXPECT_EQ(MessageOfOpen(dataFile, copy, QStringLiteral("pw")), QStringLiteral("opened"));
    EXPECT_EQ(dataFile.GetFileName(), copy);
}

// ------------------------------------------------------------------ listeners and the current connection

class TLogListener : public IHeDBFileListener
{
public:
    // The log is held by reference: listeners that share one show the order between them, and it
    // must outlive them all.
    TLogListener(QStringList &log, QString name) : m_log(log), m_name(std::move(name)) {}
    void FileOpened(THeDBFileBase &dataFile) override
    {
        // Records what a listener can rely on at this moment. The expected log has an empty name
        // and current=1: the connection is already the current one, but the file name is set only
        // after the listeners have been told.
        m_log << QStringLiteral("%1 opened name=%2 current=%3")
                     .arg(m_name, dataFile.GetFileName())
                     .arg(GetCurrentConnection() == dataFile.GetConnection());
    }
    void FileClosing(THeDBFileBase &dataFile) override
    {
        // Reads the flag through the connection being closed, which shows that it still works
        // here. The expected 0 means that the file is marked clean only after the listeners have
        // finished, so they can still save into it.
        m_log << QStringLiteral("%1 closing flag=%2")
                     .arg(m_name)
                     .arg(TCommon(*dataFile.GetConnection()).GetCloseOK());
    }

private:
    QStringList &m_log;
    QString m_name;
};

TEST_F(DataFileTest, ListenersAreToldInOrderAndAFailedOpenKeepsTheOpenFile)
{
    QStringList log;
    TLogListener first(log, QStringLiteral("first")), second(log, QStringLiteral("second"));
    THeDBFileBase::AddListener(&first);
    THeDBFileBase::AddListener(&second);
    // Adding the same listener twice must not make it hear twice; the expected log has one line of
    // "first" for each event.
    THeDBFileBase::AddListener(&first);
    const QString a = MakeFile(QStringLiteral("a.hef"));
    // Drops whatever making the file has logged, so the comparison starts from the open.
    log.clear();

    // Nothing is open yet, so this callback must not run. The single "before close" in the
    // expected log comes from the Close below.
    dataFile.OpenFile(a, QString(), [&] { log << QStringLiteral("before close"); });
    // The failed open adds nothing to the log: the new file is tried before the open one is told
    // to close.
    EXPECT_THROW(dataFile.OpenFile(FilePath(QStringLiteral("missing.hef")), QString()), Exception);
    EXPECT_EQ(dataFile.GetFileName(), a);
    EXPECT_EQ(GetCurrentConnection(), dataFile.GetConnection());
    dataFile.Close([&] { log << QStringLiteral("before close"); });
    EXPECT_EQ(GetCurrentConnection(), nullptr);
    EXPECT_TRUE(dataFile.GetFileName().isEmpty());

    // The listeners live on this test's stack and the list of them is static, so they must be
    // taken off before the test returns.
    THeDBFileBase::RemoveListener(&first);
    THeDBFileBase::RemoveListener(&second);
    EXPECT_EQ(log, (QStringList{QStringLiteral("first opened name= current=1"),
                                QStringLiteral("second opened name= current=1"), QStringLiteral("before close"),
                                QStringLiteral("first closing flag=0"), QStringLiteral("second closing flag=0")}));
}

// A sound file the system will not let this process write (here a folder
// that takes no journal) is a data file that may only be read; one it may
// not even read says so when it is opened. Neither is "not valid". Run as an
// ordinary user, whom the permissions stop.
TEST_F(DataFileTest, AFileThatCannotBeWrittenIsReadOnlyNotInvalid)
{
    const QString plain = MakeFile(QStringLiteral("plain.hef"));
    const QString secret = MakeFile(QStringLiteral("secret.hef"), QStringLiteral("pw"));
    const QString unreadable = MakeFile(QStringLiteral("unreadable.hef"));
    const auto readable = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
    ASSERT_TRUE(QFile::setPermissions(plain, readable) && QFile::setPermissions(secret, readable));
    ASSERT_TRUE(QFile::setPermissions(unreadable, QFile::WriteOwner));
    // Comes after the files are made, since nothing can be created in the folder from here on.
    ASSERT_TRUE(Unprivileged::MakeReadOnlyFolder(dir.path()));
    // Problems are gathered as text and checked once the callback has returned, so one failure can
    // name several files.
    const std::string failure = Unprivileged::Run([&]() -> std::string {
        std::string result;
        for (const QString &fileName : {plain, secret, unreadable}) {
            if (dataFile.IsInvalidDataFile(fileName))
                result += fileName.toStdString() + " called not valid; ";
            try {
                dataFile.OpenFile(fileName, QStringLiteral("pw"));
                result += fileName.toStdString() + " opened; ";
            } catch (const EHeDBFileReadOnly &error) {
                // Expected for the plain and the encrypted file, with the right name in the error.
                // The unreadable file must not end here, as it cannot even be opened for reading.
                if (error.FileName() != fileName || fileName == unreadable)
                    result += "read-only: " + error.Message().toStdString() + "; ";
            } catch (const Exception &error) {
                // The unreadable file must fail with the system's own words for EACCES; for the
                // other two, any error but read-only is a problem.
                if (fileName != unreadable || !error.Message().contains(QString::fromLocal8Bit(std::strerror(EACCES))))
                    result += fileName.toStdString() + ": " + error.Message().toStdString() + "; ";
            }
        }
        return result;
    });
    // Gives the folder its write permission back, without which its files could not be removed.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(failure, "");
}

// A listener that cannot let go of the file (its last save failed).
class TFailingCloseListener : public IHeDBFileListener
{
public:
    void FileOpened(THeDBFileBase &) override {}
    void FileClosing(THeDBFileBase &) override { throw Exception(QStringLiteral("save failed")); }
};

TEST_F(DataFileTest, EveryListenerHearsOfTheCloseWhenAnEarlierOneFails)
{
    QStringList log;
    TFailingCloseListener failing;
    TLogListener later(log, QStringLiteral("later"));
    const QString a = MakeFile(QStringLiteral("a.hef"));
    // Registered before the logging listener, so the failure comes first and the later one is
    // reached only if the close carries on past it.
    THeDBFileBase::AddListener(&failing);
    THeDBFileBase::AddListener(&later);
    dataFile.OpenFile(a, QString());
    log.clear();

    try {
        dataFile.Close();
        // Reached only if Close returns normally; the caller has to learn that the last save
        // failed.
        ADD_FAILURE() << "the failure was swallowed";
    } catch (const Exception &error) {
        EXPECT_EQ(error.Message(), QStringLiteral("save failed"));
    }
    THeDBFileBase::RemoveListener(&failing);
    THeDBFileBase::RemoveListener(&later);
    EXPECT_EQ(log, QStringList{QStringLiteral("later closing flag=0")});
    // The failure is passed on only after the close is complete: no connection is left as the
    // current one.
    EXPECT_EQ(GetCurrentConnection(), nullptr);
}

TEST_F(DataFileTest, KeyGeneratorForgetsItsCountsWhenAFileCloses)
{
    const QString a = MakeFile(QStringLiteral("a.hef"));
    const QString b = MakeFile(QStringLiteral("b.hef"));
    dataFile.OpenFile(b, QString());
    // Gives b a highest key of 41 while a stays empty, so the two files call for different next
    // keys.
    dataFile.GetConnection()->ExecSQL(QStringLiteral("INSERT INTO T_Category VALUES (41, 1, 'X')"));
    dataFile.Close();

    TKeyGeneratorBase *generator = TKeyGeneratorBase::Instance(true);
    dataFile.OpenFile(a, QString());
    EXPECT_EQ(generator->NewKey(QStringLiteral("T_Category"), QStringLiteral("C_ID")), 1);
    // Opening b closes a on the way. Had the generator kept its count from a, the next key would
    // be 2; reading b afresh gives 41 + 1 = 42.
    dataFile.OpenFile(b, QString());
    EXPECT_EQ(generator->NewKey(QStringLiteral("T_Category"), QStringLiteral("C_ID")), 42);
}

// A process may end with a data file still open: static destructors then
// free the file and its lock, in whatever order they run. In a fresh process
// the lock set is first used only after the instance exists, so it would be
// destroyed first.
TEST_F(DataFileTest, ADataFileLeftOpenAtExitIsFreedSafely)
{
    // The threadsafe style runs the test program anew for the child, which gives the fresh process
    // needed here. A plain fork would inherit statics this process has already used.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const QString fileName = FilePath(QStringLiteral("left-open.hef"));
    // std::exit runs the static destructors, so a crash in one of them ends the child by a signal
    // and not with code 0.
    EXPECT_EXIT(
        {
            THeDBFileBase::RegisterClass<THeSQLiteDBFile>();
            THeDBFileBase::Instance()->CreateAndOpen(fileName, QString());
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(DataFileTest, TheGlobalInstanceNeedsARegisteredClass)
{
    // Another test may have registered a class, and the registration lasts as long as the process,
    // so it is cleared first.
    THeDBFileBase::RegisterClass(nullptr);
    EXPECT_THROW(THeDBFileBase::Instance(), EAssertionFailed);
    THeDBFileBase::RegisterClass<THeSQLiteDBFile>();
    THeDBFileBase *instance = THeDBFileBase::Instance();
    ASSERT_NE(instance, nullptr);
    // With false, Instance only hands out what exists: the same object here, and null once it has
    // been freed below.
    EXPECT_EQ(THeDBFileBase::Instance(false), instance);
    const QString fileName = MakeFile(QStringLiteral("global.hef"));
    instance->OpenFile(fileName, QString());
    // Freeing the global instance closes its file properly, unlike destroying a data-file object
    // that was never closed. The open below succeeds only if the flag was set.
    THeDBFileBase::FreeInstance();
    EXPECT_EQ(THeDBFileBase::Instance(false), nullptr);
    EXPECT_EQ(MessageOfOpen(dataFile, fileName, QString()), QStringLiteral("opened")) << "closed cleanly at the end";
    // Leaves no class registered for the tests that follow.
    THeDBFileBase::RegisterClass(nullptr);
}

} // namespace
