// What a user's machine does to a data file: the program killed in the
// middle of a replacement or a save, a copy damaged on disk, a crashed file
// opened with a mistyped password. Kills are real: the test program starts
// itself again to run one child case (the DISABLED_ tests below, which run
// only when asked for), and the child is ended with SIGKILL.

#include "DataFileTestSupport.h"

#include "HeDBFileCheck.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>

#include <sqlite3.h>

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

const QString ChildFile = QStringLiteral("QV_CHILD_FILE");
const QString ChildStep = QStringLiteral("QV_CHILD_STEP");
const QString ChildPassword = QStringLiteral("pw");
constexpr int NoteCount = 1000;

QString Env(const QString &name)
{
    return qEnvironmentVariable(name.toLatin1().constData());
}

// Starts this test program on one child case with the environment given.
std::unique_ptr<QProcess> StartChild(const char *test, const QStringList &environment)
{
    auto child = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString &entry : environment)
        env.insert(entry.section(u'=', 0, 0), entry.section(u'=', 1));
    child->setProcessEnvironment(env);
    child->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child->start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--gtest_filter=DataFileChild.DISABLED_%1").arg(QLatin1String(test)),
                  QStringLiteral("--gtest_also_run_disabled_tests")});
    return child;
}

// Runs the child case to its end; true when it was killed by SIGKILL.
bool RunChildUntilKilled(const char *test, const QStringList &environment)
{
    const std::unique_ptr<QProcess> child = StartChild(test, environment);
    if (!child->waitForFinished(30000))
        return false;
    return child->exitStatus() == QProcess::CrashExit && child->exitCode() == SIGKILL;
}

QStringList FilesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

QByteArray Checksum(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArrayLiteral("missing");
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&file);
    return hash.result();
}

struct TFileState
{
    QByteArray checksum;
    QDateTime modified;
    bool operator==(const TFileState &) const = default;
};

TFileState StateOf(const QString &fileName)
{
    return {Checksum(fileName), QFileInfo(fileName).lastModified()};
}

} // namespace

// ------------------------------------------------------------------ the child cases

// Compacts QV_CHILD_FILE and is killed at step QV_CHILD_STEP.
TEST(DataFileChild, DISABLED_CompactAndDie)
{
    const auto step = THeSQLiteDBFile::TStep(Env(ChildStep).toInt());
    THeSQLiteDBFile::SetStepHook([step](THeSQLiteDBFile::TStep reached) {
        if (reached == step)
            ::raise(SIGKILL);
    });
    THeSQLiteDBFile file;
    file.CompactAndChangePassword(Env(ChildFile), ChildPassword, QStringLiteral("never"));
}

// Locks QV_CHILD_FILE, says so by making QV_CHILD_STEP, and waits to be killed.
TEST(DataFileChild, DISABLED_HoldLock)
{
    const int fd = ::open(QFile::encodeName(Env(ChildFile)).constData(), O_RDONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    QFile ready(Env(ChildStep));
    ASSERT_TRUE(ready.open(QIODevice::WriteOnly));
    ready.close();
    QThread::sleep(30);
}

// Changes every note of QV_CHILD_FILE in one transaction, and dies before
// the commit with the change partly written to the file.
TEST(DataFileChild, DISABLED_DieInTheMiddleOfASave)
{
    TycSQLiteConnection connection;
    connection.OpenDatabase(Env(ChildFile), ChildPassword);
    connection.ExecSQL(QStringLiteral("PRAGMA cache_size = 10"));
    connection.BeginTrans();
    connection.ExecSQL(QStringLiteral("UPDATE T_Note SET C_Title = 'Lost ' || C_ID, C_Content = randomblob(300)"));
    ::raise(SIGKILL);
}

// ------------------------------------------------------------------ the tests

class DataFileSafetyTest : public DataFileTest
{
protected:
    // A closed file with notes; each note's content fills about a quarter page.
    QString MakeFileWithNotes(const QString &name, const QString &password = ChildPassword)
    {
        return DataFileTest::MakeFileWithNotes(name, password, NoteCount, QStringLiteral("randomblob(200)"));
    }

    // Overwrites 4 KB in the middle with random bytes, and dates the file back
    // so that any later write would show.
    static void Damage(const QString &fileName)
    {
        QFile file(fileName);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        QByteArray noise(4096, Qt::Uninitialized);
        for (char &c : noise)
            c = char(QRandomGenerator::global()->bounded(256));
        ASSERT_TRUE(file.seek(file.size() / 2));
        ASSERT_EQ(file.write(noise), noise.size());
        file.close();
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addDays(-3), QFileDevice::FileModificationTime));
    }

    // The notes a reader can still reach one by one (not by a scan).
    static int ReadableNotes(const QString &fileName)
    {
        TycSQLiteConnection reader;
        reader.OpenForReading(fileName, ChildPassword);
        sqlite3_stmt *stmt = reader.Prepare(QStringLiteral("SELECT length(C_Content) FROM T_Note WHERE rowid = ?"));
        int readable = 0;
        for (int id = 1; id <= NoteCount; id++) {
            sqlite3_bind_int(stmt, 1, id);
            if (sqlite3_step(stmt) == SQLITE_ROW)
                readable++;
            sqlite3_reset(stmt);
        }
        sqlite3_finalize(stmt);
        return readable;
    }
};

TEST_F(DataFileSafetyTest, ACompactionKilledAtAnyStepLeavesNothingOnceOneRunsToItsEnd)
{
    const QString fileName = MakeFileWithNotes(QStringLiteral("data.hef"));
    using S = THeSQLiteDBFile::TStep;
    for (S step : {S::Attach, S::Export, S::Detach, S::Verify, S::Sync, S::Rename}) {
        ASSERT_TRUE(RunChildUntilKilled("CompactAndDie", {ChildFile + u'=' + fileName,
                                                          ChildStep + u'=' + QString::number(int(step))}))
            << "step " << int(step);
    }
    ASSERT_GT(FilesIn(dir.path()).size(), 1) << "the kills left copies behind";

    dataFile.CompactAndChangePassword(fileName, ChildPassword, ChildPassword);
    EXPECT_EQ(FilesIn(dir.path()), QStringList{QStringLiteral("data.hef")});
    dataFile.OpenFile(fileName, ChildPassword);
    EXPECT_EQ(Scalar(*dataFile.GetConnection(), QStringLiteral("SELECT count(*) FROM T_Note")).toInt(), NoteCount);
}

TEST_F(DataFileSafetyTest, OpeningRemovesOnlyItsOwnLeftoversThatNoProgramHolds)
{
    const QString fileName = MakeFile(QStringLiteral("data.hef"), ChildPassword);
    const QStringList stale{QStringLiteral(".compact.data.hef.AbC123"), QStringLiteral(".rekey.data.hef.x1Y2z3"),
                            QStringLiteral(".rekey.data.hef.x1Y2z3-journal"),
                            QStringLiteral(".repair.data.hef.Qq0000-journal")};
    const QString held = QStringLiteral(".copy.data.hef.HELD00");
    const QStringList others{QStringLiteral(".compact.other.hef.AbC123"), QStringLiteral(".data.hef.backup"),
                             QStringLiteral(".compact.data.hef.toolong1"), QStringLiteral("data.hef-journal.txt")};
    for (const QString &name : stale + others + QStringList{held}) {
        QFile file(FilePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("leftover");
    }
    const QString ready = FilePath(QStringLiteral("ready"));
    const std::unique_ptr<QProcess> holder =
        StartChild("HoldLock", {ChildFile + u'=' + FilePath(held), ChildStep + u'=' + ready});
    for (int waited = 0; waited < 1000 && !QFile::exists(ready); waited++)
        QThread::msleep(10);
    ASSERT_TRUE(QFile::exists(ready));
    QFile::remove(ready);

    dataFile.OpenFile(fileName, ChildPassword);
    dataFile.Close();
    QStringList expected = others + QStringList{held, QStringLiteral("data.hef")};
    expected.sort();
    EXPECT_EQ(FilesIn(dir.path()), expected);

    holder->kill();
    holder->waitForFinished();
    dataFile.OpenFile(fileName, ChildPassword);
    EXPECT_FALSE(QFile::exists(FilePath(held))) << "once its program is gone, it is a leftover too";
}

TEST_F(DataFileSafetyTest, ASoundFileIsMarkedInUseOnlyOnceItsCheckAnswered)
{
    const QString fileName = MakeFileWithNotes(QStringLiteral("sound.hef"));
    dataFile.OpenFile(fileName, ChildPassword);
    EXPECT_FALSE(dataFile.IsDamaged());
    // The first write waits for the check and clears the clean-close flag first.
    dataFile.GetConnection()->ExecSQL(QStringLiteral("INSERT INTO T_Category VALUES (1, 1, 'First')"));
    EXPECT_FALSE(dataFile.IsCheckPending());
    EXPECT_EQ(Scalar(*dataFile.GetConnection(), QStringLiteral("SELECT C_CloseOK FROM T_Common")).toInt(), 0);
    dataFile.Close();
    EXPECT_EQ(THeSQLiteDBFile::CheckFile(fileName, ChildPassword), QString());
}

TEST_F(DataFileSafetyTest, ADamagedFileIsNeverWrittenAndItsRepairKeepsItAsItWas)
{
    const QString fileName = MakeFileWithNotes(QStringLiteral("damaged.hef"));
    Damage(fileName);
    const TFileState before = StateOf(fileName);

    bool damaged = false;
    try {
        dataFile.OpenFile(fileName, ChildPassword);
        EXPECT_THROW(dataFile.GetConnection()->ExecSQL(QStringLiteral("INSERT INTO T_Category VALUES (1, 1, 'X')")),
                     EHeDBFileDamaged);
        EXPECT_TRUE(dataFile.IsDamaged());
        EXPECT_THROW(dataFile.WaitForCheck(), EHeDBFileDamaged);
        damaged = dataFile.IsDamaged();
        dataFile.Close();
    } catch (const EHeDBFileDamaged &error) {
        damaged = true;
        EXPECT_EQ(error.FileName(), fileName);
    }
    EXPECT_TRUE(damaged);
    EXPECT_FALSE(dataFile.IsOpen());
    EXPECT_FALSE(dataFile.IsInvalidDataFile(fileName)) << "a damaged file is offered its repair";
    EXPECT_NE(THeSQLiteDBFile::CheckFile(fileName, ChildPassword), QString());
    EXPECT_TRUE(StateOf(fileName) == before) << "bytes or modification time changed";

    const int readable = ReadableNotes(fileName);
    ASSERT_GT(readable, NoteCount / 2);
    ASSERT_LT(readable, NoteCount);
    const QString backup = THeDBFileBase::DamagedBackupName(fileName);
    EXPECT_EQ(QFileInfo(backup).fileName(), QStringLiteral("damaged (damaged).hef"));
    dataFile.RepairDamaged(fileName, ChildPassword, backup);

    EXPECT_TRUE(StateOf(backup) == before) << "the damaged original is kept unchanged";
    EXPECT_EQ(FilesIn(dir.path()), (QStringList{QStringLiteral("damaged (damaged).hef"), QStringLiteral("damaged.hef")}));
    EXPECT_EQ(THeSQLiteDBFile::CheckFile(fileName, ChildPassword), QString());
    dataFile.OpenFile(fileName, ChildPassword);
    dataFile.WaitForCheck();
    EXPECT_EQ(Scalar(*dataFile.GetConnection(), QStringLiteral("SELECT count(*) FROM T_Note")).toInt(), readable);
    EXPECT_EQ(Scalar(*dataFile.GetConnection(), QStringLiteral("SELECT count(*) FROM T_InfoType")).toInt(), 11);
    EXPECT_NE(THeDBFileBase::DamagedBackupName(fileName), backup) << "the next backup takes another name";
}

// Whatever page past the header is damaged, the key and header being right,
// the open check calls the file damaged (its repair is offered) or lets it
// open for the background check to find; it never calls it a file of
// another kind. The tables' definitions live in the first pages, which the
// engine reads while it opens.
TEST_F(DataFileSafetyTest, ADamagedPageIsNeverTakenForAFileOfAnotherKind)
{
    const QString fileName = MakeFile(QStringLiteral("fresh.hef"));
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray sound = file.readAll();
    file.close();
    constexpr int PageSize = 1024;
    const int pages = std::min(int(sound.size() / PageSize), 48);
    const QString copy = FilePath(QStringLiteral("copy.hef"));
    int refusedAsDamaged = 0;
    for (int page = 2; page <= pages; page++) {
        QByteArray bytes = sound;
        for (int i = 0; i < PageSize; i++)
            bytes[(page - 1) * PageSize + i] = char((i * 151 + page * 7) % 256);
        QFile damaged(copy);
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(damaged.write(bytes), bytes.size());
        damaged.close();
        try {
            dataFile.CheckOpen(copy, QString());
        } catch (const EHeDBFileDamaged &) {
            refusedAsDamaged++;
        } catch (const Exception &error) {
            // IsInvalidDataFile would call it "not valid" and offer nothing.
            ADD_FAILURE() << "page " << page << ": " << error.Message().toStdString();
        }
    }
    EXPECT_GT(refusedAsDamaged, 0) << "no page of the tables' definitions was met";
}

// A listener that loads every note when a file opens and tells a failure in
// its own words, as the record lists do.
class TNoteLoadingListener : public IHeDBFileListener
{
public:
    void FileOpened(THeDBFileBase &dataFile) override
    {
        try {
            dataFile.GetConnection()->OpenQuery(QStringLiteral("SELECT sum(length(C_Content)) FROM T_Note"),
                                                ckReadOnly);
        } catch (const Exception &error) {
            throw Exception(QStringLiteral("The notes cannot be loaded: ") + error.Message());
        }
    }
    void FileClosing(THeDBFileBase &) override {}
};

// Damage the engine's open does not meet is met by the first reads: the open
// calls it damage (its repair is offered), and leaves no half-open file.
TEST_F(DataFileSafetyTest, DamageMetByTheFirstReadsIsDamage)
{
    const QString fileName = MakeFileWithNotes(QStringLiteral("notes.hef"));
    Damage(fileName);
    TNoteLoadingListener loader;
    THeDBFileBase::AddListener(&loader);
    try {
        dataFile.OpenFile(fileName, ChildPassword);
        ADD_FAILURE() << "the damaged file opened";
    } catch (const EHeDBFileDamaged &error) {
        EXPECT_EQ(error.FileName(), fileName);
    } catch (const Exception &error) {
        ADD_FAILURE() << error.Message().toStdString();
    }
    THeDBFileBase::RemoveListener(&loader);
    EXPECT_FALSE(dataFile.IsOpen());
    EXPECT_EQ(GetCurrentConnection(), nullptr);
}

TEST_F(DataFileSafetyTest, RepairingAFileNotClosedProperlyRecoversItWhenItIsAlsoDamaged)
{
    const QString fileName = MakeFileWithNotes(QStringLiteral("crashed.hef"));
    {
        TycSQLiteConnection plain;
        plain.OpenDatabase(fileName, ChildPassword);
        plain.ExecSQL(QStringLiteral("UPDATE T_Common SET C_CloseOK = 0"));
    }
    Damage(fileName);
    const TFileState before = StateOf(fileName);
    dataFile.Repair(fileName, ChildPassword, ChildPassword);
    ASSERT_FALSE(dataFile.LastBackupName().isEmpty());
    EXPECT_TRUE(StateOf(dataFile.LastBackupName()) == before);
    dataFile.OpenFile(fileName, ChildPassword);
    EXPECT_NO_THROW(dataFile.WaitForCheck());
}

TEST_F(DataFileSafetyTest, AWrongPasswordLeavesACrashedFileAndItsJournalAsTheyWere)
{
    const QString fileName = MakeFileWithNotes(QStringLiteral("journal.hef"));
    const QString journal = fileName + QStringLiteral("-journal");
    ASSERT_TRUE(RunChildUntilKilled("DieInTheMiddleOfASave", {ChildFile + u'=' + fileName}));
    ASSERT_TRUE(TycSQLiteConnection::HasHotJournal(fileName));
    const QByteArray fileSum = Checksum(fileName);
    const QByteArray journalSum = Checksum(journal);

    EXPECT_THROW(dataFile.OpenFile(fileName, QStringLiteral("wrong")), EycDBInvalidPassword);
    EXPECT_TRUE(dataFile.NeedsPassword(fileName));
    EXPECT_FALSE(dataFile.IsInvalidDataFile(fileName));
    EXPECT_THROW(dataFile.CompactAndChangePassword(fileName, QStringLiteral("wrong"), QString()),
                 EycDBInvalidPassword);
    EXPECT_EQ(Checksum(fileName), fileSum);
    EXPECT_EQ(Checksum(journal), journalSum);

    dataFile.OpenFile(fileName, ChildPassword);
    dataFile.WaitForCheck();
    TycConnectionBase &c = *dataFile.GetConnection();
    EXPECT_EQ(Scalar(c, QStringLiteral("SELECT count(*) FROM T_Note")).toInt(), NoteCount);
    EXPECT_EQ(Scalar(c, QStringLiteral("SELECT count(*) FROM T_Note WHERE C_Title LIKE 'Lost %'")).toInt(), 0);
    EXPECT_EQ(Scalar(c, QStringLiteral("SELECT count(*) FROM T_Note WHERE length(C_Content) = 200")).toInt(),
              NoteCount);
    EXPECT_FALSE(QFile::exists(journal)) << "rolled back by the right password";
}
