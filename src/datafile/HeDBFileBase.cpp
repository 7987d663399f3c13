#include "HeDBFileBase.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <exception>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "HeDBFileLock.h"
#include "HeInitialRows.h"
#include "util/ycFileUtils.h"
#include "util/ycFormat.h"
#include "domain/ycKeyGenerator.h"
#include "db/ycSQLiteDB.h"

#include <algorithm>
#include <vector>

namespace {

const QString InvalidFileFormat = QStringLiteral("Invalid file format.");

QString UserName(uid_t uid)
{
    if (const passwd *entry = ::getpwuid(uid); entry && entry->pw_name)
        return QString::fromLocal8Bit(entry->pw_name);
    return FormatArgs(QStringLiteral("the user %d"), int(uid));
}

// "rw-r-----", as a file listing shows it.
QString ModeText(mode_t mode)
{
    static constexpr mode_t Bits[] = {S_IRUSR, S_IWUSR, S_IXUSR, S_IRGRP, S_IWGRP, S_IXGRP, S_IROTH, S_IWOTH, S_IXOTH};
    static constexpr char Letters[] = "rwxrwxrwx";
    QString text;
    for (int i = 0; i < 9; i++)
        text += (mode & Bits[i]) ? QChar::fromLatin1(Letters[i]) : u'-';
    return text;
}

// The key generator forgets its counts when a file closes: a new connection
// may well reuse the address of the old one.
class THeKeyGeneratorListener : public IHeDBFileListener
{
public:
    void FileOpened(THeDBFileBase &dataFile) override
    {
        if (auto *generator = dynamic_cast<TKeyGenerator *>(TKeyGeneratorBase::Instance(false)))
            generator->FileOpened(dataFile.GetConnection());
    }
    void FileClosing(THeDBFileBase &dataFile) override
    {
        if (auto *generator = dynamic_cast<TKeyGenerator *>(TKeyGeneratorBase::Instance(false)))
            generator->FileClosing(dataFile.GetConnection());
    }
};

std::vector<IHeDBFileListener *> &Listeners()
{
    static THeKeyGeneratorListener keyGeneratorListener;
    static std::vector<IHeDBFileListener *> listeners{&keyGeneratorListener};
    return listeners;
}

// Every data-file object, for the damage that waits for the last hold.
// Never freed: the global instance is freed at exit after statics made
// later than it, and this list is first made by its constructor.
std::vector<THeDBFileBase *> &LiveFiles()
{
    static auto *files = new std::vector<THeDBFileBase *>;
    return *files;
}

struct TInstanceState
{
    THeDBFileBase::TFactory factory;
    std::unique_ptr<THeDBFileBase> instance;
};

TInstanceState &InstanceState()
{
    static TInstanceState state;
    return state;
}

} // namespace

EHeDBFileDamaged::EHeDBFileDamaged(const QString &fileName, const QString &fault, bool rescuable)
    : EHeDBFileException(FormatArgs(QStringLiteral("The file \"%s\" is damaged: %s"), fileName, fault)),
      m_fileName(fileName), m_rescuable(rescuable)
{
}

EHeDBFileReadOnly::EHeDBFileReadOnly(const QString &fileName, const QString &message)
    : EHeDBFileException(message), m_fileName(fileName)
{
}

EHeDBFileUnreadable::EHeDBFileUnreadable(const QString &fileName, const QString &reason)
    : EHeDBFileException(FormatArgs(QStringLiteral("The file \"%s\" cannot be read: %s"), fileName, reason)),
      m_fileName(fileName)
{
}

QString EHeDBFileUnreadable::Reason(const QString &fileName)
{
    const QByteArray path = QFile::encodeName(fileName);
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        ::close(fd);
        return {};
    }
    const int error = errno;
    if (error != EACCES && error != EPERM)
        return {}; // not there, or a fault that opening it tells
    // The system's word first, then what the user can take to the owner.
    const QString denied = QString::fromLocal8Bit(std::strerror(error));
    struct stat info {};
    if (::stat(path.constData(), &info) != 0)
        return FormatArgs(QStringLiteral("%s: its folder may not be opened by %s."), denied, UserName(::geteuid()));
    return FormatArgs(QStringLiteral("%s: it belongs to %s, and its permissions (%s) do not let %s read it."), denied,
                      UserName(info.st_uid), ModeText(info.st_mode), UserName(::geteuid()));
}

// ============================================================== TCommon

TCommon::TCommon(TycConnectionBase &connection)
{
    const IDataSetSourcePtr row = connection.OpenQuery(QStringLiteral("SELECT * FROM T_Common"), ckReadOnly);
    const TDataSet &dataSet = row->GetDataSet();
    if (dataSet.IsEmpty())
        throw EycDBInvalidFileFormat(InvalidFileFormat);
    m_closeOK = dataSet.FieldByName(QStringLiteral("C_CloseOK")).AsBoolean();
    m_createOK = dataSet.FieldByName(QStringLiteral("C_CreateOK")).AsBoolean();
    m_fileFlag = dataSet.FieldByName(QStringLiteral("C_FileFlag")).AsString();
    m_majorVer = dataSet.FieldByName(QStringLiteral("C_MajorVer")).AsInteger();
    m_minorVer = dataSet.FieldByName(QStringLiteral("C_MinorVer")).AsInteger();
    m_revisionVer = dataSet.FieldByName(QStringLiteral("C_RevisionVer")).AsInteger();
}

// ============================================================== THeDBFileBase

THeDBFileBase::THeDBFileBase()
{
    LiveFiles().push_back(this);
}

THeDBFileBase::~THeDBFileBase()
{
    FreeConnection();
    std::erase(LiveFiles(), this);
}

QString THeDBFileBase::GetDbPassword(const QString &userPassword)
{
    // The connection adds the fixed prefix itself; this is what the engine gets.
    return QString::fromUtf8(TycSQLiteConnection::KeyOf(userPassword));
}

bool THeDBFileBase::IsOpen() const
{
    return m_connection && m_connection->Connected();
}

bool THeDBFileBase::IsOpenFile(const QString &fileName) const
{
    return IsOpen() && !m_fileName.isEmpty()
           && THeFileLock::CanonicalName(fileName) == THeFileLock::CanonicalName(m_fileName);
}

void THeDBFileBase::CheckNotOpenHere(const QString &fileName) const
{
    if (IsOpenFile(fileName))
        throw EHeDBFileInUse(FormatArgs(QStringLiteral("The file \"%s\" is already open."), fileName));
}

void THeDBFileBase::ChangePassword(const QString &fileName, const QString &oldUserPassword,
                                   const QString &newUserPassword)
{
    CompactAndChangePassword(fileName, oldUserPassword, newUserPassword);
}

void THeDBFileBase::Repair(const QString &fileName, const QString &oldUserPassword, const QString &newUserPassword)
{
    CompactAndChangePassword(fileName, oldUserPassword, newUserPassword);
}

QString THeDBFileBase::DamagedBackupName(const QString &fileName)
{
    const QFileInfo info(fileName);
    const QString suffix = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    QString name;
    for (int n = 1;; n++) {
        const QString tag = n == 1 ? QStringLiteral(" (damaged)") : QStringLiteral(" (damaged %1)").arg(n);
        name = info.dir().filePath(info.completeBaseName() + tag + suffix);
        if (!QFileInfo::exists(name))
            return name;
    }
}

// --------------------------------------------------------------- create and open

std::unique_ptr<TycConnectionBase> THeDBFileBase::CreateNew(const QString &fileName, const QString &userPassword)
{
    CheckNotOpenHere(fileName);
    std::unique_ptr<TycConnectionBase> connection = CreateDatabaseFile(fileName, userPassword);
    connection->BeginTrans();
    try {
        CreateTables(*connection);
        InsertInitialRows(*connection);
        connection->ExecSQL(QStringLiteral("UPDATE T_Common SET C_CreateOK = %1").arg(connection->BoolToSQL(true)));
        connection->CommitTrans();
    } catch (...) {
        connection->RollbackTrans();
        throw;
    }
    return connection;
}

void THeDBFileBase::InsertInitialRows(TycConnectionBase &connection)
{
    THeInitialRows::Insert(connection, THeInitialRowsProvider::Instance());
}

std::unique_ptr<TycConnectionBase> THeDBFileBase::OpenExisting(const QString &fileName, const QString &userPassword)
{
    CheckNotOpenHere(fileName);
    // Neither the file nor a copy of it can be had: a writable copy or a
    // repair would only fail the same way.
    if (const QString reason = EHeDBFileUnreadable::Reason(fileName); !reason.isEmpty())
        throw EHeDBFileUnreadable(fileName, reason);
    std::unique_ptr<TycConnectionBase> connection = NewConnection();
    // The engine reads the file's structure while it opens: a damaged page
    // met there is damage too, not a file of another kind.
    try {
        connection->Open(fileName, userPassword);
        ValidateFile(*connection);
    } catch (const EycDBInvalidPassword &) {
        throw;
    } catch (const EycDBInvalidFileFormat &) {
        throw;
    } catch (const EycDBException &error) {
        if (IsDamage(error))
            throw EHeDBFileDamaged(fileName, error.Message());
        // A file that cannot be written is no less a data file: whatever the
        // engine made of it, the system says why.
        const int denied = TFileUtils::WriteAccessError(fileName);
        if (IsReadOnlyError(error) || denied == EACCES || denied == EPERM || denied == EROFS)
            throw EHeDBFileReadOnly(fileName, error.Message());
        throw;
    }
    return connection;
}

bool THeDBFileBase::IsDamageError(const EycDBException &) const
{
    return false;
}

bool THeDBFileBase::IsDamage(const Exception &error) const
{
    if (dynamic_cast<const EycDBDamaged *>(&error) || dynamic_cast<const EHeDBFileDamaged *>(&error))
        return true;
    const auto *engine = dynamic_cast<const EycDBException *>(&error);
    return engine && IsDamageError(*engine);
}

bool THeDBFileBase::IsReadOnlyError(const EycDBException &) const
{
    return false;
}

void THeDBFileBase::ValidateFile(TycConnectionBase &connection)
{
    try {
        const TCommon common(connection);
        const bool newer = common.GetMajorVer() > MajorVersion
                           || (common.GetMajorVer() == MajorVersion && common.GetMinorVer() > MinorVersion);
        // The flag is compared exactly: a flag in other letter case is not ours.
        if (common.GetFileFlag() != QLatin1String(FileFlag) || !common.GetCreateOK() || newer)
            throw EycDBInvalidFileFormat(InvalidFileFormat);
        if (!common.GetCloseOK())
            throw EHeDBFileNotCloseOK(QStringLiteral("File is not closed properly."));
    } catch (const EycDBInvalidFileFormat &) {
        throw;
    } catch (const EHeDBFileNotCloseOK &) {
        throw;
    } catch (const EycDBException &error) {
        if (IsDamage(error))
            throw;
        // A missing table, column or row: whatever this is, it is not our file.
        throw EycDBInvalidFileFormat(InvalidFileFormat);
    } catch (const Exception &) {
        throw EycDBInvalidFileFormat(InvalidFileFormat);
    }
}

void THeDBFileBase::SetCloseOK(TycConnectionBase &connection, bool closeOK)
{
    connection.ExecSQL(QStringLiteral("UPDATE T_Common SET C_CloseOK = %1").arg(connection.BoolToSQL(closeOK)));
}

void THeDBFileBase::CreateAndOpen(const QString &fileName, const QString &userPassword,
                                  const TBeforeClose &beforeClose)
{
    SetConnection(CreateNew(fileName, userPassword), beforeClose);
    m_fileName = fileName;
    m_userPassword = userPassword;
}

void THeDBFileBase::OpenFile(const QString &fileName, const QString &userPassword, const TBeforeClose &beforeClose)
{
    std::unique_ptr<TycConnectionBase> connection = OpenExisting(fileName, userPassword);
    // The clean-close flag is cleared while the file is in use, so that a run
    // that ends without a close is caught by the next open; with a check
    // running, that is the write that waits for its answer.
    THeDBFileCheck::TWork work = CheckWork(fileName, userPassword);
    if (!work) {
        try {
            SetCloseOK(*connection, false);
        } catch (const EycDBException &error) {
            if (IsDamage(error))
                throw EHeDBFileDamaged(fileName, error.Message());
            throw;
        }
    }
    Close(beforeClose);
    m_connection = std::move(connection);
    m_checkedFileName = fileName;
    ListenForDamage();
    if (work) {
        m_check = StartCheck(std::move(work));
        m_connection->SetWriteGate([this] { FinishCheck(); });
    }
    SetCurrentConnection(m_connection.get());
    try {
        NotifyOpened();
    } catch (const Exception &error) {
        // The listeners' first reads and writes meet damage the engine's
        // open did not: it is damage of the file, whatever a listener made
        // of the engine's error.
        const QString fault = DamageMetOpening(error);
        CloseFailedOpen();
        if (!fault.isEmpty())
            throw EHeDBFileDamaged(fileName, fault);
        throw;
    }
    m_fileName = fileName;
    m_userPassword = userPassword;
}

QString THeDBFileBase::DamageMetOpening(const Exception &error)
{
    if (dynamic_cast<const EycDBException *>(&error) && IsDamage(error))
        return error.Message();
    if (m_check) {
        try {
            FinishCheck();
        } catch (const EHeDBFileDamaged &) {
            // m_damage holds the fault; every write is refused from now on.
        }
    }
    if (IsDamaged())
        return m_damage;
    if (dynamic_cast<const EHeDBFileDamaged *>(&error))
        return error.Message();
    return {};
}

void THeDBFileBase::CloseFailedOpen()
{
    try {
        Close();
    } catch (const Exception &) {
        // A listener refusing to let go of a file it never had; the
        // connection is gone all the same, and the caller raises the error
        // that made the open fail.
    }
}

void THeDBFileBase::SetConnection(std::unique_ptr<TycConnectionBase> connection, const TBeforeClose &beforeClose)
{
    Close(beforeClose);
    m_connection = std::move(connection);
    ListenForDamage();
    SetCurrentConnection(m_connection.get());
    NotifyOpened();
}

void THeDBFileBase::ListenForDamage()
{
    // A read the check has not reached yet meets the damage first: the
    // command that read fails, and the file is closed and offered its
    // repair as when the check finds it.
    if (auto *engine = dynamic_cast<TycSQLiteConnection *>(m_connection.get()))
        engine->SetDamageListener([this](const EycDBDamaged &error) { DamageMet(error); });
}

// --------------------------------------------------------------- the soundness check

THeDBFileCheck::TWork THeDBFileBase::CheckWork(const QString &, const QString &)
{
    return {};
}

std::shared_ptr<THeDBFileCheck> THeDBFileBase::StartCheck(THeDBFileCheck::TWork work)
{
    // The answer is taken on the user-interface thread: from the event loop
    // when there is one, or by the first write, whichever comes first. The
    // check's thread only posts; the posted call touches this object only
    // when it still exists and still has that check.
    const int serial = ++m_openSerial;
    const std::weak_ptr<int> life = m_life;
    auto finished = [this, life, serial]() {
        if (QCoreApplication *app = QCoreApplication::instance())
            QMetaObject::invokeMethod(
                app,
                [this, life, serial]() {
                    if (!life.expired() && m_openSerial == serial && m_check)
                        CheckFinished();
                },
                Qt::QueuedConnection);
    };
    return std::make_shared<THeDBFileCheck>(std::move(work), std::move(finished));
}

void THeDBFileBase::CheckFinished()
{
    try {
        FinishCheck();
    } catch (const EHeDBFileDamaged &) {
        // FinishCheck has arranged for the damage handler to be told.
    }
}

void THeDBFileBase::FinishCheck()
{
    if (!m_check) {
        if (IsDamaged())
            throw DamageError();
        return;
    }
    const std::shared_ptr<THeDBFileCheck> check = std::move(m_check);
    m_check.reset();
    const QString fault = check->Wait();
    if (!fault.isEmpty()) {
        m_damage = fault;
        m_connection->SetWriteGate([this]() { throw DamageError(); });
        TellDamageLater();
        throw DamageError();
    }
    m_connection->SetWriteGate(nullptr);
    SetCloseOK(*m_connection, false);
}

bool THeDBFileBase::DamageMet(const Exception &error)
{
    if (!IsDamage(error) || !IsOpen())
        return false;
    if (IsDamaged())
        return true; // told already
    m_check.reset(); // its answer is known
    if (m_checkedFileName.isEmpty())
        m_checkedFileName = m_fileName;
    m_damage = error.Message();
    m_connection->SetWriteGate([this]() { throw DamageError(); });
    TellDamageLater();
    return true;
}

void THeDBFileBase::RaiseIfOpenFileDamaged()
{
    THeDBFileBase *dataFile = Instance(false);
    if (dataFile && dataFile->IsDamaged())
        dataFile->WaitForCheck(); // answered already: raises the damage
}

void THeDBFileBase::WaitForCheck()
{
    FinishCheck();
}

EHeDBFileDamaged THeDBFileBase::DamageError() const
{
    return EHeDBFileDamaged(m_checkedFileName, m_damage);
}

// From the event loop, never in the middle of the write that found it.
void THeDBFileBase::TellDamageLater()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return;
    const int serial = m_openSerial;
    const std::weak_ptr<int> life = m_life;
    QMetaObject::invokeMethod(
        app,
        [this, life, serial]() {
            if (!life.expired() && m_openSerial == serial)
                TellDamage();
        },
        Qt::QueuedConnection);
}

void THeDBFileBase::TellDamage()
{
    if (!IsDamaged() || !m_damageHandler)
        return;
    if (s_damageHolds > 0) {
        m_damageWaiting = true;
        return;
    }
    m_damageWaiting = false;
    // A copy: the handler may set another one while it runs.
    const TDamageHandler handler = m_damageHandler;
    handler(DamageError());
}

THeDBFileBase::TDamageHold::~TDamageHold()
{
    if (--s_damageHolds > 0)
        return;
    for (THeDBFileBase *dataFile : LiveFiles())
        if (dataFile->m_damageWaiting)
            dataFile->TellDamageLater();
}

void THeDBFileBase::Close(const TBeforeClose &beforeClose)
{
    try {
        if (IsOpen()) {
            if (beforeClose)
                beforeClose();
            CloseNotify();
            m_connection->Close();
        }
    } catch (...) {
        FreeConnection();
        throw;
    }
    FreeConnection();
}

void THeDBFileBase::CloseNotify()
{
    // A damaged file stays as it was found: a listener's write is refused
    // (and raised once all were told), the flag is not written.
    if (m_check) {
        try {
            FinishCheck();
        } catch (const EHeDBFileDamaged &) {
            // Raised again by the first write below, if any.
        }
    }
    NotifyClosing();
    if (!IsDamaged())
        SetCloseOK(*m_connection, true);
}

void THeDBFileBase::FreeConnection()
{
    if (m_connection && GetCurrentConnection() == m_connection.get())
        SetCurrentConnection(nullptr);
    m_check.reset(); // cancels a check still running
    m_connection.reset();
    m_fileName.clear();
    m_userPassword.clear();
    m_damage.clear();
    m_damageWaiting = false;
    m_checkedFileName.clear();
    ++m_openSerial;
}

void THeDBFileBase::CheckOpen(const QString &fileName, const QString &userPassword)
{
    OpenExisting(fileName, userPassword);
}

bool THeDBFileBase::IsInvalidDataFile(const QString &fileName)
{
    try {
        CheckOpen(fileName, QString());
    } catch (const EycDBInvalidPassword &) {
        return false;
    } catch (const EHeDBFileNotCloseOK &) {
        return false;
    } catch (const EHeDBFileInUse &) {
        return false; // opening it says why it cannot be opened
    } catch (const EHeDBFileDamaged &) {
        return false; // opening it offers the repair
    } catch (const EHeDBFileReadOnly &) {
        return false; // opening it offers a writable copy
    } catch (const EHeDBFileException &) {
        return false; // a file that cannot be read: opening it says why
    } catch (const Exception &) {
        return true;
    }
    return false;
}

bool THeDBFileBase::NeedsPassword(const QString &fileName)
{
    try {
        CheckOpen(fileName, QString());
    } catch (const EycDBInvalidPassword &) {
        return true;
    } catch (const Exception &) {
        return false;
    }
    return false;
}

// --------------------------------------------------------------- listeners

void THeDBFileBase::AddListener(IHeDBFileListener *listener)
{
    auto &listeners = Listeners();
    if (std::find(listeners.begin(), listeners.end(), listener) == listeners.end())
        listeners.push_back(listener);
}

void THeDBFileBase::RemoveListener(IHeDBFileListener *listener)
{
    auto &listeners = Listeners();
    listeners.erase(std::remove(listeners.begin(), listeners.end(), listener), listeners.end());
}

// By index with the count taken first: a listener may add another one while
// it is told.
void THeDBFileBase::NotifyOpened()
{
    const auto &listeners = Listeners();
    const size_t count = listeners.size();
    for (size_t i = 0; i < count && i < listeners.size(); i++)
        listeners[i]->FileOpened(*this);
}

void THeDBFileBase::NotifyClosing()
{
    // Every listener hears of the close even when an earlier one fails, so
    // none keeps state of a file that is gone; the first error is raised
    // once all were told.
    const auto &listeners = Listeners();
    const size_t count = listeners.size();
    std::exception_ptr firstError;
    for (size_t i = 0; i < count && i < listeners.size(); i++) {
        try {
            listeners[i]->FileClosing(*this);
        } catch (...) {
            if (!firstError)
                firstError = std::current_exception();
        }
    }
    if (firstError)
        std::rethrow_exception(firstError);
}

// --------------------------------------------------------------- the instance

void THeDBFileBase::RegisterClass(TFactory factory)
{
    FreeInstance();
    InstanceState().factory = std::move(factory);
}

THeDBFileBase *THeDBFileBase::Instance(bool create)
{
    TInstanceState &state = InstanceState();
    YC_ASSERT(state.factory != nullptr);
    if (!state.instance && create)
        state.instance = state.factory();
    return state.instance.get();
}

void THeDBFileBase::FreeInstance()
{
    TInstanceState &state = InstanceState();
    if (!state.instance)
        return;
    std::unique_ptr<THeDBFileBase> instance = std::move(state.instance);
    instance->Close();
}
