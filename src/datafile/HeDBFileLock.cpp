/*
 * Guards a data file by keeping an exclusive flock on a descriptor of its own. Acquire() works on
 * the canonical name, looks in the process-wide set first, then takes the lock and adds the name
 * to that set; Release() undoes both. IsInUse() asks the same two places without keeping anything.
 * The set is shared by all lock objects and guarded by its mutex, while the two members of a lock
 * object have no such guard.
 */
#include "HeDBFileLock.h"

#include "util/ycFormat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSet>

#include <cerrno>
#include <utility>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// The files this process holds. A data file still open when the process
// ends is closed by a static destructor that may run after any other, so the
// set is never destroyed: releasing a lock is safe in every order of shutdown.
struct THeldFiles
{
    QMutex mutex;
    QSet<QString> names;
};

THeldFiles &HeldHere()
{
    static THeldFiles *const held = new THeldFiles;
    return *held;
}

bool IsHeldHere(const QString &canonicalName)
{
    THeldFiles &held = HeldHere();
    QMutexLocker locker(&held.mutex);
    return held.names.contains(canonicalName);
}

int OpenForLock(const QString &fileName)
{
    // Reading rights are enough for flock. Close-on-exec keeps the descriptor out of programs
    // started from here, which would otherwise keep the lock alive after Release().
    return ::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_CLOEXEC);
}

} // namespace

THeFileLock::~THeFileLock()
{
    Release();
}

QString THeFileLock::CanonicalName(const QString &fileName)
{
    const QFileInfo info(fileName);
    const QString canonical = info.canonicalFilePath();
    if (!canonical.isEmpty())
        return canonical;
    const QString folder = info.absoluteDir().canonicalPath();
    if (folder.isEmpty())
        return QDir::cleanPath(info.absoluteFilePath());
    return folder + u'/' + info.fileName();
}

void THeFileLock::RaiseInUse(const QString &fileName)
{
    throw EHeDBFileInUse(FormatArgs(QStringLiteral("The file \"%s\" is in use by another program."), fileName));
}

void THeFileLock::Acquire(const QString &fileName)
{
    Release();
    const QString canonical = CanonicalName(fileName);
    // Asked before opening, so that no second descriptor is opened and closed on a file held here.
    if (IsHeldHere(canonical))
        RaiseInUse(fileName);
    const int fd = OpenForLock(canonical);
    if (fd < 0)
        throw EHeDBFileException(FormatArgs(QStringLiteral("Cannot open the file \"%s\": %s."), fileName,
                                            QString::fromLocal8Bit(std::strerror(errno))));
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        RaiseInUse(fileName);
    }
    m_fd = fd;
    m_canonicalName = canonical;
    THeldFiles &held = HeldHere();
    QMutexLocker locker(&held.mutex);
    held.names.insert(canonical);
}

void THeFileLock::Release()
{
    if (m_fd < 0)
        return;
    {
        THeldFiles &held = HeldHere();
        QMutexLocker locker(&held.mutex);
        held.names.remove(m_canonicalName);
    }
    ::close(m_fd); // closing drops the lock
    m_fd = -1;
    m_canonicalName.clear();
}

void THeFileLock::TakeFrom(THeFileLock &other)
{
    // After the release this object holds -1 and an empty name, which the swap leaves in `other`.
    // The name stays in the set, as the lock only changes its owner.
    Release();
    std::swap(m_fd, other.m_fd);
    std::swap(m_canonicalName, other.m_canonicalName);
}

bool THeFileLock::IsInUse(const QString &fileName)
{
    const QString canonical = CanonicalName(fileName);
    if (IsHeldHere(canonical))
        return true;
    const int fd = OpenForLock(canonical);
    if (fd < 0)
        return false;
    // A shared lock is refused while someone holds an exclusive one; other failures of flock count
    // as not in use.
    const bool locked = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return locked;
}
