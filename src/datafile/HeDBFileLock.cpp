#include "HeDBFileLock.h"

#include "ycFormat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSet>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

QMutex g_heldMutex;

QSet<QString> &HeldHere()
{
    static QSet<QString> held;
    return held;
}

bool IsHeldHere(const QString &canonicalName)
{
    QMutexLocker locker(&g_heldMutex);
    return HeldHere().contains(canonicalName);
}

int OpenForLock(const QString &fileName)
{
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
    QMutexLocker locker(&g_heldMutex);
    HeldHere().insert(canonical);
}

void THeFileLock::Release()
{
    if (m_fd < 0)
        return;
    {
        QMutexLocker locker(&g_heldMutex);
        HeldHere().remove(m_canonicalName);
    }
    ::close(m_fd); // closing drops the lock
    m_fd = -1;
    m_canonicalName.clear();
}

bool THeFileLock::IsInUse(const QString &fileName)
{
    const QString canonical = CanonicalName(fileName);
    if (IsHeldHere(canonical))
        return true;
    const int fd = OpenForLock(canonical);
    if (fd < 0)
        return false;
    const bool locked = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return locked;
}
