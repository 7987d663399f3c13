#include "HeSQLiteDBFile.h"

#include "HeAsideFile.h"
#include "HeDataTables.h"
#include "HeFileSignature.h"
#include "HeLostAndFound.h"
#include "HeOrphanRescue.h"
#include "HePageRescue.h"
#include "HeRowRescue.h"
#include "HeSaltStore.h"
#include "util/ycFormat.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include <sqlite3.h>

namespace {

THeSQLiteDBFile::TStepHook &StepHook()
{
    static THeSQLiteDBFile::TStepHook hook;
    return hook;
}

void BeforeRename()
{
    if (StepHook())
        StepHook()(THeSQLiteDBFile::TStep::Rename);
}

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

int ProgressCancelled(void *cancelled)
{
    return static_cast<const std::atomic<bool> *>(cancelled)->load() ? 1 : 0;
}

// Every page is read back and the structure walked; the answer is what is
// wrong, empty for a sound file.
QString QuickCheck(TycSQLiteConnection &connection, const std::atomic<bool> *cancelled)
{
    sqlite3 *db = connection.Handle();
    if (cancelled)
        sqlite3_progress_handler(db, 10000, &ProgressCancelled, const_cast<std::atomic<bool> *>(cancelled));
    sqlite3_stmt *stmt = connection.Prepare(QStringLiteral("PRAGMA quick_check"));
    QStringList faults;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const QString row = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
        if (row != QLatin1String("ok"))
            faults << row;
    }
    if (rc != SQLITE_DONE)
        faults << QString::fromUtf8(sqlite3_errmsg(db));
    sqlite3_finalize(stmt);
    if (cancelled)
        sqlite3_progress_handler(db, 0, nullptr, nullptr);
    return faults.isEmpty() ? QString() : faults.first();
}

void DetachDamaged(TycSQLiteConnection &target)
{
    target.ExecSQL(QStringLiteral("DETACH DATABASE rescue"));
    target.ExecSQL(QStringLiteral("PRAGMA writable_schema = OFF"));
}

// The engine reads a damaged file attached to the repaired one, never
// writing it: every statement only reads from it. With `writable_schema` a
// file cut short or with damaged table definitions attaches still, and the
// tables it can read give their rows. A file with a journal to roll back is
// not read: the engine would roll it back on the first read.
bool AttachDamaged(TycSQLiteConnection &target, const QString &fileName, const QString &userPassword)
{
    if (TycSQLiteConnection::HasHotJournal(fileName)) {
        TycSQLiteConnection probe;
        probe.OpenForReading(fileName, userPassword); // throws the engine's own error
        throw EHeDBFileException(FormatArgs(
            QStringLiteral("Cannot repair the file \"%s\": it has a journal to roll back first."), fileName));
    }
    target.ExecSQL(QStringLiteral("PRAGMA writable_schema = ON"));
    try {
        target.ExecSQL(QStringLiteral("ATTACH DATABASE %1 AS rescue KEY %2")
                           .arg(target.StrToSQL(fileName), KeyLiteral(target, userPassword)));
    } catch (const EycDBException &) {
        // Not even its first page reads: the pages alone give the rows.
        target.ExecSQL(QStringLiteral("PRAGMA writable_schema = OFF"));
        return false;
    }
    try {
        target.ExecSQL(QStringLiteral("SELECT count(*) FROM rescue.sqlite_master"));
        return true;
    } catch (const EycDBException &) {
        DetachDamaged(target);
        return false;
    }
}

// The tables whose every page could be read, each in one statement; the
// rows of the others are read from their pages.
void CopyThroughEngine(TycSQLiteConnection &target, const THePageRescue &pages, QHash<QString, THeCopiedRows> &copied)
{
    for (const THeTableDef &table : THeDataTables::Tables()) {
        const QString name = QString::fromLatin1(table.name);
        copied[name.toUpper()].complete =
            pages.Intact(name) && THeRowRescue::CopyTable(target, QStringLiteral("rescue"), name);
    }
}

void FillReport(THeRescueReport &report, TycConnectionBase &target, const QHash<QString, THeCopiedRows> &copied)
{
    for (const THeTableDef &table : THeDataTables::Tables()) {
        const QString name = QString::fromLatin1(table.name);
        const IDataSetSourcePtr rows =
            target.OpenQuery(QStringLiteral("SELECT count(*) FROM %1").arg(name), ckReadOnly);
        const THeCopiedRows read = copied.value(name.toUpper());
        report.tables << THeRescuedTable{name, rows->GetDataSet().Fields().front()->Value().toInt(),
                                         int((read.lost - read.rowids).size())};
    }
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
    // Taken before the engine reads the file, and kept only once it opened;
    // a missing file keeps the connection's own message.
    THeFileLock lock;
    if (QFileInfo::exists(fileName))
        lock.Acquire(fileName);
    TycSQLiteConnection::OpenDatabase(fileName, password);
    m_lock.TakeFrom(lock);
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
    // The new file's own (empty, locked) name beside the target is filled in place.
    if (fileName != m_creatingAside) {
        THeFileLock lock;
        LockIfExists(lock, fileName);
        if (lock.Held() && !QFile::remove(fileName))
            throw EHeDBFileException(FormatArgs(QStringLiteral("Cannot delete the file \"%s\"."), fileName));
    }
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
    THeAsideFile::RemoveStaleLeftovers(fileName);
    THeAsideFile aside(fileName, QStringLiteral("new"));
    RunStep(TStep::CreateAside);
    m_creatingAside = aside.Name();
    try {
        THeDBFileBase::CreateNew(aside.Name(), userPassword)->Close();
    } catch (...) {
        m_creatingAside.clear();
        throw;
    }
    m_creatingAside.clear();
    aside.Commit(&BeforeRename);
    targetLock.Release();
    std::unique_ptr<TycConnectionBase> connection = NewConnection();
    connection->Open(fileName, userPassword);
    THeSaltStore::Keep(fileName);
    return connection;
}

void THeSQLiteDBFile::CompactAndChangePassword(const QString &fileName, const QString &oldUserPassword,
                                               const QString &newUserPassword)
{
    CheckNotOpenHere(fileName);
    THeFileLock lock;
    lock.Acquire(fileName);
    THeAsideFile::RemoveStaleLeftovers(fileName);
    THeAsideFile aside(fileName, oldUserPassword == newUserPassword ? QStringLiteral("compact")
                                                                     : QStringLiteral("rekey"));
    {
        TycSQLiteConnection source;
        source.OpenDatabase(fileName, oldUserPassword);
        RunStep(TStep::Attach);
        source.ExecSQL(QStringLiteral("ATTACH DATABASE %1 AS newdb KEY %2")
                           .arg(source.StrToSQL(aside.Name()), KeyLiteral(source, newUserPassword)));
        // The settings every connection sets, so the copy reads like any other
        // file; and the pointer map every new file has, which the engine takes
        // only before the copy's first write.
        source.ExecSQL(QStringLiteral("PRAGMA newdb.cipher_page_size = 1024; PRAGMA newdb.kdf_iter = 64000; "
                                      "PRAGMA newdb.auto_vacuum = INCREMENTAL"));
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
    aside.Commit(&BeforeRename);
    THeSaltStore::Keep(fileName);
}

void THeSQLiteDBFile::CopyFile(const QString &fileName, const QString &newFileName)
{
    if (THeFileLock::CanonicalName(fileName) == THeFileLock::CanonicalName(newFileName))
        return;
    CheckNotOpenHere(newFileName);
    THeFileLock targetLock;
    LockIfExists(targetLock, newFileName);
    THeAsideFile::RemoveStaleLeftovers(newFileName);
    THeAsideFile aside(newFileName, QStringLiteral("copy"));
    CopyContent(fileName, aside.Name());
    RunStep(TStep::Sync);
    aside.Commit(&BeforeRename);
}

// Into the existing (locked) file, which keeps its name and lock.
void THeSQLiteDBFile::CopyContent(const QString &fileName, const QString &copyName)
{
    QFile source(fileName);
    QFile copy(copyName);
    if (!source.open(QIODevice::ReadOnly))
        throw EHeDBFileException(FormatArgs(QStringLiteral("Cannot copy the file \"%s\": %s."), fileName,
                                            source.errorString()));
    if (!copy.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EHeDBFileException(FormatArgs(QStringLiteral("Cannot copy the file \"%s\": %s."), fileName,
                                            copy.errorString()));
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 read = source.read(buffer.data(), buffer.size());
        if (read < 0 || (read > 0 && copy.write(buffer.constData(), read) != read))
            throw EHeDBFileException(FormatArgs(QStringLiteral("Cannot copy the file \"%s\": %s."), fileName,
                                                read < 0 ? source.errorString() : copy.errorString()));
        if (read == 0)
            break;
    }
    if (!copy.flush())
        throw EHeDBFileException(FormatArgs(QStringLiteral("Cannot copy the file \"%s\": %s."), fileName,
                                            copy.errorString()));
}

std::unique_ptr<TycConnectionBase> THeSQLiteDBFile::OpenExisting(const QString &fileName,
                                                                 const QString &userPassword)
{
    if (!IsOpenFile(fileName) && !THeFileLock::IsInUse(fileName))
        THeAsideFile::RemoveStaleLeftovers(fileName);
    try {
        std::unique_ptr<TycConnectionBase> connection = THeDBFileBase::OpenExisting(fileName, userPassword);
        THeSaltStore::Keep(fileName);
        return connection;
    } catch (const EycDBInvalidPassword &) {
        RaiseIfKeyOpensAPage(fileName, userPassword);
        throw;
    } catch (const EycDBInvalidFileFormat &) {
        RaiseIfCutInItsFirstPage(fileName);
        RaiseIfKeyOpensAPage(fileName, userPassword);
        throw;
    }
}

// The engine judges the key and the file's kind by page 1 alone. A page
// that matches its code under the key can only be one this key wrote: with
// page 1 damaged, the password is right and the file is damaged. A page 1
// that reads was not what failed (a file of a newer version, say). A start
// of zeros is damage too: no salt the engine makes is zeros, and without
// the salt the password can be tried only with a copy kept from an earlier
// open, which is then what tells a wrong password.
void THeSQLiteDBFile::RaiseIfKeyOpensAPage(const QString &fileName, const QString &userPassword)
{
    if (QFileInfo(fileName).size() < THePageReader::PageSize)
        return;
    const QByteArray key = TycSQLiteConnection::KeyOf(userPassword);
    THePageReader reader(fileName, key);
    if (reader.Page(1))
        return;
    if (OpensAPage(reader))
        throw EHeDBFileDamaged(fileName, QStringLiteral("its first page cannot be read, though the password "
                                                        "opens its other pages."));
    const QByteArray salt = THeSaltStore::SaltOf(fileName);
    const qint64 zeros = THeSaltStore::IsWiped(salt) ? LeadingZeros(fileName) : 0;
    if (zeros > 0 && zeros == QFileInfo(fileName).size())
        throw EHeDBFileDamaged(fileName,
                               FormatArgs(QStringLiteral("all its %d bytes are zeros: nothing in it can be rescued."),
                                          zeros),
                               false);
    if (KeptSaltReader(fileName, key))
        throw EHeDBFileDamaged(fileName, QStringLiteral("its start is overwritten, the key's salt with it; the "
                                                        "password opens its other pages with the copy of the salt "
                                                        "kept from an earlier open on this computer."));
    if (zeros > 0 && THeSaltStore::Kept(fileName).isEmpty())
        RaiseIfNoKeptSaltCanOpen(fileName, userPassword, zeros);
}

// A wiped file never opened under its name may be a copy of one that was:
// the user is asked for the password, which is then tried with every salt
// kept. Only the salt kept for this very name tells a wrong password.
void THeSQLiteDBFile::RaiseIfNoKeptSaltCanOpen(const QString &fileName, const QString &userPassword, qint64 zeros)
{
    if (THeSaltStore::KeptSalts(fileName).isEmpty())
        throw EHeDBFileDamaged(fileName,
                               FormatArgs(QStringLiteral("its first %d bytes are zeros, the key's salt among them, and "
                                                         "no copy of the salt was kept on this computer: none of its "
                                                         "pages can be decrypted, so nothing in it can be rescued."),
                                          zeros),
                               false);
    if (!userPassword.isEmpty())
        throw EHeDBFileDamaged(fileName,
                               FormatArgs(QStringLiteral("its first %d bytes are zeros, the key's salt among them, and "
                                                         "no salt kept on this computer opens its pages with this "
                                                         "password. If the password is right, none of its pages can "
                                                         "be decrypted, so nothing in it can be rescued."),
                                          zeros),
                               false);
}

qint64 THeSQLiteDBFile::LeadingZeros(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    qint64 zeros = 0;
    for (QByteArray chunk; !(chunk = file.read(1 << 16)).isEmpty();) {
        const auto nonZero = std::find_if(chunk.cbegin(), chunk.cend(), [](char c) { return c != 0; });
        zeros += nonZero - chunk.cbegin();
        if (nonZero != chunk.cend())
            break;
    }
    return zeros;
}

// A wrong key reads no page at all: a sample of a large file's pages keeps
// that answer quick, while damage of a few pages misses none.
bool THeSQLiteDBFile::OpensAPage(THePageReader &reader)
{
    constexpr quint32 Sampled = 1024;
    const quint32 count = reader.PageCount();
    const quint32 step = count <= Sampled ? 1 : count / Sampled;
    for (quint32 number = 1; number <= count; number += number < Sampled / 16 ? 1 : step)
        if (reader.Page(number))
            return true;
    return false;
}

// The file's own salt, unless its start was overwritten and the copy kept
// from an earlier open opens pages the file's own does not.
std::unique_ptr<THePageReader> THeSQLiteDBFile::PageReader(const QString &fileName, const QString &userPassword)
{
    const QByteArray key = TycSQLiteConnection::KeyOf(userPassword);
    auto reader = std::make_unique<THePageReader>(fileName, key);
    if (OpensAPage(*reader))
        return reader;
    auto keptReader = KeptSaltReader(fileName, key);
    return keptReader ? std::move(keptReader) : std::move(reader);
}

// A reader with the first kept salt, other than the file's own, that opens
// its pages with the key; none when no kept salt does.
std::unique_ptr<THePageReader> THeSQLiteDBFile::KeptSaltReader(const QString &fileName, const QByteArray &key)
{
    const QByteArray own = THeSaltStore::SaltOf(fileName);
    for (const QByteArray &kept : THeSaltStore::KeptSalts(fileName)) {
        if (kept == own)
            continue;
        auto reader = std::make_unique<THePageReader>(fileName, key, kept);
        if (OpensAPage(*reader))
            return reader;
    }
    return nullptr;
}

// A file that ends inside its first page holds no page that could be read.
// It is damaged, unless its bytes are plainly another kind of file.
void THeSQLiteDBFile::RaiseIfCutInItsFirstPage(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly) || file.size() == 0 || file.size() >= THePageReader::PageSize)
        return;
    const QByteArray bytes = file.readAll();
    if (!THeFileSignature::Describe(bytes).isEmpty() || !TycSQLiteConnection::LooksEncrypted(bytes))
        return;
    throw EHeDBFileDamaged(fileName,
                           FormatArgs(QStringLiteral("nothing in it can be rescued, as it is shorter than one page "
                                                     "(%d of %d bytes)."),
                                      int(bytes.size()), THePageReader::PageSize),
                           false);
}

// --------------------------------------------------------------- damage

bool THeSQLiteDBFile::IsDamageError(const EycDBException &error) const
{
    return (error.ErrorCode() & 0xFF) == SQLITE_CORRUPT;
}

bool THeSQLiteDBFile::IsReadOnlyError(const EycDBException &error) const
{
    const int code = error.ErrorCode() & 0xFF;
    return code == SQLITE_READONLY || code == SQLITE_PERM;
}

THeDBFileCheck::TWork THeSQLiteDBFile::CheckWork(const QString &fileName, const QString &userPassword)
{
    // A connection of its own that cannot write: the open file's connection
    // goes on with the user's work meanwhile.
    return [fileName, userPassword](const std::atomic<bool> &cancelled) {
        TycSQLiteConnection reader;
        reader.OpenForReading(fileName, userPassword);
        return QuickCheck(reader, &cancelled);
    };
}

QString THeSQLiteDBFile::CheckFile(const QString &fileName, const QString &userPassword)
{
    TycSQLiteConnection connection;
    try {
        connection.OpenDatabase(fileName, userPassword);
    } catch (const EycDBException &error) {
        if ((error.ErrorCode() & 0xFF) == SQLITE_CORRUPT)
            return error.Message();
        throw;
    }
    return QuickCheck(connection, nullptr);
}

void THeSQLiteDBFile::Repair(const QString &fileName, const QString &oldUserPassword,
                             const QString &newUserPassword)
{
    m_lastBackupName.clear();
    m_lastRescue = {};
    QString fault;
    {
        CheckNotOpenHere(fileName);
        THeFileLock lock;
        lock.Acquire(fileName);
        fault = CheckFile(fileName, oldUserPassword);
    }
    if (fault.isEmpty()) {
        CompactAndChangePassword(fileName, oldUserPassword, newUserPassword);
        return;
    }
    const QString backupName = DamagedBackupName(fileName);
    RepairDamaged(fileName, oldUserPassword, backupName);
    if (newUserPassword != oldUserPassword)
        CompactAndChangePassword(fileName, oldUserPassword, newUserPassword);
    m_lastBackupName = backupName;
}

void THeSQLiteDBFile::RepairDamaged(const QString &fileName, const QString &userPassword,
                                    const QString &backupName)
{
    m_lastRescue = {};
    CheckNotOpenHere(fileName);
    THeFileLock lock;
    lock.Acquire(fileName);
    THeAsideFile::RemoveStaleLeftovers(fileName);
    if (QFileInfo::exists(backupName))
        throw EHeDBFileException(
            FormatArgs(QStringLiteral("Cannot keep the damaged file as \"%s\": the file exists."), backupName));
    THeAsideFile aside(fileName, QStringLiteral("repair"));
    THeRescueReport report;
    RescueInto(aside.Name(), fileName, userPassword, report);
    RunStep(TStep::Sync);
    aside.CommitKeepingTarget(backupName, &BeforeRename);
    report.backupName = backupName;
    m_lastRescue = report;
    THeSaltStore::Keep(fileName);
}

void THeSQLiteDBFile::RescueInto(const QString &targetName, const QString &fileName, const QString &userPassword,
                                 THeRescueReport &report)
{
    TycSQLiteConnection target;
    target.CreateDatabase(targetName, userPassword);
    // The rows of a large table are read a page at a time: kept in
    // memory, its pages are not written and read back before the end.
    target.ExecSQL(QStringLiteral("PRAGMA cache_size = -65536"));
    target.BeginTrans();
    CreateTables(target);
    target.CommitTrans();
    const bool attached = AttachDamaged(target, fileName, userPassword);
    const std::unique_ptr<THePageReader> readerOwner = PageReader(fileName, userPassword);
    THePageReader &reader = *readerOwner;
    // Rows come in whatever order they can be read; references are
    // mended once all are in.
    target.ExecSQL(QStringLiteral("PRAGMA foreign_keys = OFF"));
    target.BeginTrans();
    try {
        // The rows every file starts with, for those the damage took: a
        // file without its calendars or root folders does not open. A
        // row read back from the damaged file takes the place of its own.
        InsertInitialRows(target);
        QHash<QString, THeCopiedRows> copied;
        THePageRescue pages(reader, target, copied);
        pages.Survey();
        // The engine's copy is the fast path; the pages give what it missed.
        if (attached)
            CopyThroughEngine(target, pages, copied);
        pages.Run();
        if (!attached && reader.ReadablePages() == 0)
            throw EHeDBFileException(FormatArgs(
                QStringLiteral("Cannot repair the file \"%s\": none of its pages can be read."), fileName));
        // Rows in doubt stay encrypted, in the repaired file; so do those an
        // earlier repair kept there.
        const THeUnplacedRows &unplaced = pages.Unplaced();
        THeLostAndFound::AddKept(target, pages.KeptRows());
        THeLostAndFound::Add(target, unplaced);
        report.unreadablePages = pages.UnreadablePages();
        report.cutValues = pages.CutValues();
        report.unplacedRows = unplaced.Count();
        report.conflictRows = unplaced.Conflicts();
        const THeUnplacedRows kept = THeLostAndFound::Read(target);
        report.unplacedTables = kept.Tables();
        report.keptRows = kept.Count();
        const THeOrphanRescue::TResult orphans = THeOrphanRescue::Run(target);
        report.keptOrphans = orphans.filed;
        report.keptCategories = orphans.categories;
        CompleteCommonRow(target);
        FillReport(report, target, copied);
        target.CommitTrans();
        if (attached)
            DetachDamaged(target);
        target.ExecSQL(QStringLiteral("PRAGMA user_version = %1").arg(pages.UserVersion()));
    } catch (...) {
        if (target.TransactionLevel() > 0)
            target.RollbackTrans();
        throw;
    }
    target.ExecSQL(QStringLiteral("PRAGMA foreign_keys = ON"));
}

// The repaired file opens like any closed file, even when the row that says
// so was lost with the damage.
void THeSQLiteDBFile::CompleteCommonRow(TycConnectionBase &connection)
{
    const IDataSetSourcePtr rows = connection.OpenQuery(QStringLiteral("SELECT count(*) FROM T_Common"), ckReadOnly);
    if (rows->GetDataSet().Fields().front()->Value().toInt() == 0)
        connection.ExecSQL(QStringLiteral("INSERT INTO T_Common (C_ID, C_FileFlag, C_MajorVer, C_MinorVer, "
                                          "C_RevisionVer, C_CreateOK, C_CloseOK) VALUES (1, %1, %2, %3, %4, 1, 1)")
                               .arg(connection.StrToSQL(QLatin1String(FileFlag)))
                               .arg(MajorVersion)
                               .arg(MinorVersion)
                               .arg(RevisionVersion));
    connection.ExecSQL(QStringLiteral("UPDATE T_Common SET C_CreateOK = 1, C_CloseOK = 1"));
}
