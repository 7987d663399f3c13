#include "HeAsideFile.h"

#include "util/ycFormat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

const QString JournalSuffix = QStringLiteral("-journal");
const char *const Kinds = "compact|rekey|repair|new|copy";
constexpr int CreateAttempts = 20;

[[noreturn]] void RaiseSystemError(const QString &format, const QString &fileName, int error)
{
    throw EHeDBFileException(FormatArgs(format, fileName, QString::fromLocal8Bit(std::strerror(error))));
}

void RemoveWithJournal(const QString &path)
{
    QFile::remove(path + JournalSuffix);
    QFile::remove(path);
}

} // namespace

THeAsideFile::THeAsideFile(const QString &target, const QString &kind) : m_target(target)
{
    const QFileInfo info(target);
    const QString pattern = info.absolutePath() + QStringLiteral("/.") + kind + u'.' + info.fileName()
                            + QStringLiteral(".XXXXXX");
    // Made and then locked: another program's cleaning may take the name in
    // between, and then the name is simply tried again.
    for (int attempt = 0; attempt < CreateAttempts; attempt++) {
        QTemporaryFile reserve(pattern);
        reserve.setAutoRemove(false);
        if (!reserve.open())
            throw EHeDBFileException(FormatArgs(QStringLiteral("Cannot create a file beside \"%s\": %s."), target,
                                                reserve.errorString()));
        const QString name = reserve.fileName();
        reserve.close();
        try {
            m_lock.Acquire(name);
        } catch (const EHeDBFileInUse &) {
            continue;
        }
        if (QFileInfo::exists(name)) {
            m_name = name;
            return;
        }
        m_lock.Release();
    }
    throw EHeDBFileException(FormatArgs(QStringLiteral("Cannot create a file beside \"%s\"."), target));
}

THeAsideFile::~THeAsideFile()
{
    // Removed while still locked, so no one else takes it meanwhile.
    if (!m_done)
        RemoveWithJournal(m_name);
    m_lock.Release();
}

void THeAsideFile::SyncPath(const QString &path, bool folder)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | (folder ? O_DIRECTORY : 0));
    if (fd < 0)
        RaiseSystemError(QStringLiteral("Cannot open \"%s\": %s."), path, errno);
    const int rc = ::fsync(fd);
    const int error = errno;
    ::close(fd);
    if (rc != 0)
        RaiseSystemError(QStringLiteral("Cannot write \"%s\" to disk: %s."), path, error);
}

void THeAsideFile::Rename(TBeforeRename beforeRename)
{
    SyncPath(m_name);
    if (beforeRename)
        beforeRename();
    if (::rename(QFile::encodeName(m_name).constData(), QFile::encodeName(m_target).constData()) != 0)
        RaiseSystemError(QStringLiteral("Cannot replace the file \"%s\": %s."), m_target, errno);
    m_done = true;
    // The lock now holds the data file itself, which its next user locks anew.
    m_lock.Release();
    SyncPath(QFileInfo(m_target).absolutePath(), true);
}

void THeAsideFile::Commit(TBeforeRename beforeRename)
{
    Rename(beforeRename);
}

void THeAsideFile::CommitKeepingTarget(const QString &keptName, TBeforeRename beforeRename)
{
    const QByteArray target = QFile::encodeName(m_target);
    const QByteArray kept = QFile::encodeName(keptName);
    // A second name leaves the file itself (bytes and times) as it is; where
    // the file system has no hard links, it is moved, never over another file.
    if (::link(target.constData(), kept.constData()) != 0) {
        const int error = errno;
        if (error == EEXIST || QFileInfo::exists(keptName))
            RaiseSystemError(QStringLiteral("Cannot keep the file as \"%s\": %s."), keptName, EEXIST);
        if (::rename(target.constData(), kept.constData()) != 0)
            RaiseSystemError(QStringLiteral("Cannot keep the file as \"%s\": %s."), keptName, errno);
    }
    Rename(beforeRename);
}

void THeAsideFile::RemoveStaleLeftovers(const QString &fileName)
{
    const QFileInfo info(fileName);
    const QRegularExpression leftover(QStringLiteral("^\\.(%1)\\.%2\\.[A-Za-z0-9]{6}(%3)?$")
                                          .arg(QLatin1String(Kinds), QRegularExpression::escape(info.fileName()),
                                               JournalSuffix));
    const QDir folder = info.absoluteDir();
    const QStringList names = folder.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : names) {
        const QRegularExpressionMatch match = leftover.match(name);
        if (!match.hasMatch())
            continue;
        const QString path = folder.filePath(name);
        if (match.capturedLength(2) > 0) {
            // A journal whose copy is gone; one whose copy is there goes with it.
            if (!QFileInfo::exists(path.chopped(JournalSuffix.size())))
                QFile::remove(path);
            continue;
        }
        THeFileLock lock;
        try {
            lock.Acquire(path);
        } catch (const EHeDBFileException &) {
            continue; // a running program's work, or not ours to remove
        }
        RemoveWithJournal(path);
    }
}
