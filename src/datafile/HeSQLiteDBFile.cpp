#include "HeSQLiteDBFile.h"

#include "HeDataTables.h"
#include "ycFormat.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

THeSQLiteDBFile::TStepHook &StepHook()
{
    static THeSQLiteDBFile::TStepHook hook;
    return hook;
}

[[noreturn]] void RaiseSystemError(const QString &format, const QString &fileName, int error)
{
    throw EHeDBFileException(FormatArgs(format, fileName, QString::fromLocal8Bit(std::strerror(error))));
}

void SyncPath(const QString &path, int flags)
{
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC);
    if (fd < 0)
        RaiseSystemError(QStringLiteral("Cannot open \"%s\": %s."), path, errno);
    const int rc = ::fsync(fd);
    const int error = errno;
    ::close(fd);
    if (rc != 0)
        RaiseSystemError(QStringLiteral("Cannot write \"%s\" to disk: %s."), path, error);
}

// A file written beside the data file under a unique name: it replaces the
// data file by rename, or is removed when the work failed.
class TAsideFile
{
public:
    explicit TAsideFile(const QString &target) : m_target(target)
    {
        const QFileInfo info(target);
        QTemporaryFile reserve(info.absolutePath() + QStringLiteral("/.") + info.fileName()
                               + QStringLiteral(".XXXXXX"));
        reserve.setAutoRemove(false);
        if (!reserve.open())
            throw EHeDBFileException(FormatArgs(QStringLiteral("Cannot create a file beside \"%s\": %s."), target,
                                                reserve.errorString()));
        m_name = reserve.fileName();
        reserve.close();
        QFile::remove(m_name); // the engine creates it itself
    }
    ~TAsideFile()
    {
        if (!m_done)
            QFile::remove(m_name);
    }
    TAsideFile(const TAsideFile &) = delete;
    TAsideFile &operator=(const TAsideFile &) = delete;

    const QString &Name() const { return m_name; }

    // Synced, renamed over the target, and the rename synced.
    void Commit()
    {
        SyncPath(m_name, O_RDONLY);
        THeSQLiteDBFile::TStepHook &hook = StepHook();
        if (hook)
            hook(THeSQLiteDBFile::TStep::Rename);
        if (::rename(QFile::encodeName(m_name).constData(), QFile::encodeName(m_target).constData()) != 0)
            RaiseSystemError(QStringLiteral("Cannot replace the file \"%s\": %s."), m_target, errno);
        m_done = true;
        SyncPath(QFileInfo(m_target).absolutePath(), O_RDONLY | O_DIRECTORY);
    }

private:
    QString m_target;
    QString m_name;
    bool m_done = false;
};

// An existing file at the name must be neither open here nor locked elsewhere.
void LockIfExists(THeFileLock &lock, const QString &fileName)
{
    if (QFileInfo::exists(fileName))
        lock.Acquire(fileName);
}

QString KeyLiteral(const TycConnectionBase &connection, const QString &userPassword)
{
    return connection.StrToSQL(QString::fromUtf8(TycSQLiteConnection::KeyOf(userPassword)));
}

} // namespace

// ============================================================== locked connection

THeLockedSQLiteConnection::~THeLockedSQLiteConnection()
{
    CloseDatabase();
}

void THeLockedSQLiteConnection::OpenDatabase(const QString &fileName, const QString &password)
{
    CloseDatabase();
    if (QFileInfo::exists(fileName))
        m_lock.Acquire(fileName); // a missing file keeps the connection's own message
    try {
        TycSQLiteConnection::OpenDatabase(fileName, password);
    } catch (...) {
        m_lock.Release();
        throw;
    }
}

void THeLockedSQLiteConnection::CloseDatabase()
{
    // The engine closes its own descriptors first: closing ours while it still
    // had the file open would drop its record locks.
    TycSQLiteConnection::CloseDatabase();
    m_lock.Release();
}

// ============================================================== the data file

void THeSQLiteDBFile::SetStepHook(TStepHook hook)
{
    StepHook() = std::move(hook);
}

void THeSQLiteDBFile::RunStep(TStep step)
{
    if (StepHook())
        StepHook()(step);
}

std::unique_ptr<TycConnectionBase> THeSQLiteDBFile::NewConnection()
{
    return std::make_unique<THeLockedSQLiteConnection>();
}

std::unique_ptr<TycConnectionBase> THeSQLiteDBFile::CreateDatabaseFile(const QString &fileName,
                                                                       const QString &userPassword)
{
    CheckNotOpenHere(fileName);
    THeFileLock lock;
    LockIfExists(lock, fileName);
    if (lock.Held() && !QFile::remove(fileName))
        throw EHeDBFileException(FormatArgs(QStringLiteral("Cannot delete the file \"%s\"."), fileName));
    lock.Release();
    auto connection = std::make_unique<TycSQLiteConnection>();
    connection->CreateDatabase(fileName, userPassword);
    return connection;
}

void THeSQLiteDBFile::CreateTables(TycConnectionBase &connection)
{
    for (const THeTableDef &table : THeDataTables::Tables())
        for (const QString &statement : THeDataTables::CreateStatements(table))
            connection.ExecSQL(statement);
}

// Made complete beside the name, then renamed into place: a failure leaves
// any file of that name as it was.
std::unique_ptr<TycConnectionBase> THeSQLiteDBFile::CreateNew(const QString &fileName, const QString &userPassword)
{
    CheckNotOpenHere(fileName);
    THeFileLock targetLock;
    LockIfExists(targetLock, fileName);
    TAsideFile aside(fileName);
    RunStep(TStep::CreateAside);
    THeDBFileBase::CreateNew(aside.Name(), userPassword)->Close();
    aside.Commit();
    targetLock.Release();
    std::unique_ptr<TycConnectionBase> connection = NewConnection();
    connection->Open(fileName, userPassword);
    return connection;
}

void THeSQLiteDBFile::CompactAndChangePassword(const QString &fileName, const QString &oldUserPassword,
                                               const QString &newUserPassword)
{
    CheckNotOpenHere(fileName);
    THeFileLock lock;
    lock.Acquire(fileName);
    TAsideFile aside(fileName);
    {
        TycSQLiteConnection source;
        source.OpenDatabase(fileName, oldUserPassword);
        RunStep(TStep::Attach);
        source.ExecSQL(QStringLiteral("ATTACH DATABASE %1 AS newdb KEY %2")
                           .arg(source.StrToSQL(aside.Name()), KeyLiteral(source, newUserPassword)));
        // The settings every connection sets, so the copy reads like any other file.
        source.ExecSQL(QStringLiteral("PRAGMA newdb.cipher_page_size = 1024; PRAGMA newdb.kdf_iter = 64000"));
        RunStep(TStep::Export);
        source.ExecSQL(QStringLiteral("SELECT sqlcipher_export('newdb')"));
        const QVariant version = source.OpenQuery(QStringLiteral("PRAGMA main.user_version"), ckReadOnly)
                                     ->GetDataSet().Fields().front()->Value();
        source.ExecSQL(QStringLiteral("PRAGMA newdb.user_version = %1").arg(version.toInt()));
        RunStep(TStep::Detach);
        source.ExecSQL(QStringLiteral("DETACH DATABASE newdb"));
    }
    {
        RunStep(TStep::Verify);
        TycSQLiteConnection copy;
        copy.OpenDatabase(aside.Name(), newUserPassword);
        SetCloseOK(copy, true);
    }
    RunStep(TStep::Sync);
    aside.Commit();
}

void THeSQLiteDBFile::CopyFile(const QString &fileName, const QString &newFileName)
{
    if (THeFileLock::CanonicalName(fileName) == THeFileLock::CanonicalName(newFileName))
        return;
    CheckNotOpenHere(newFileName);
    THeFileLock targetLock;
    LockIfExists(targetLock, newFileName);
    TAsideFile aside(newFileName);
    QFile source(fileName);
    if (!source.copy(aside.Name()))
        throw EHeDBFileException(FormatArgs(QStringLiteral("Cannot copy the file \"%s\": %s."), fileName,
                                            source.errorString()));
    RunStep(TStep::Sync);
    aside.Commit();
}
