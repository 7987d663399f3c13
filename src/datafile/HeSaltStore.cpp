/*
 * Keeps the first 16 bytes of data files in a small text store and hands them back for files whose
 * own start is lost. Keep() reads the salt, moves it to the head of the list and rewrites the
 * store. Kept() and KeptSalts() read the store afresh, so nothing is cached between calls. Its
 * place comes from the provider, which must be set first: until then Keep() does nothing and the
 * two readers return empty results.
 */
#include "HeSaltStore.h"

#include "HeDBFileLock.h"

#include <QFile>
#include <QList>
#include <QUrl>
#include <QtDebug>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <unistd.h>

namespace {

// Files opened on this machine, most recent first; the oldest go beyond it.
constexpr int MaxFiles = 200;

THeSaltStore::TFileNameProvider &Provider()
{
    static THeSaltStore::TFileNameProvider provider;
    return provider;
}

QString StoreName()
{
    return Provider() ? Provider()() : QString();
}

struct TEntry
{
    QByteArray salt;
    QString path;
};

// A line per file: the salt in hex, a tab, the canonical path percent-encoded.
QList<TEntry> ReadEntries(const QString &storeName)
{
    QList<TEntry> entries;
    QFile file(storeName);
    if (!file.open(QIODevice::ReadOnly))
        return entries;
    for (const QByteArray &line : file.readAll().split('\n')) {
        const qsizetype tab = line.indexOf('\t');
        // Without a tab, left(-1) is the whole line, which could still decode to 16 bytes, so the
        // next test checks the tab too. It also drops the empty piece after the last newline.
        const QByteArray salt = QByteArray::fromHex(line.left(tab));
        if (tab < 0 || salt.size() != THeSaltStore::SaltSize)
            continue;
        entries << TEntry{salt, QUrl::fromPercentEncoding(line.mid(tab + 1))};
    }
    return entries;
}

// Written whole beside the store, for its owner alone, then renamed over it.
QString WriteEntries(const QString &storeName, const QList<TEntry> &entries)
{
    QByteArray text;
    for (const TEntry &entry : entries)
        text += entry.salt.toHex() + '\t' + QUrl::toPercentEncoding(entry.path) + '\n';
    // The temporary name is in the store's own folder, so the rename stays within one file system
    // and replaces the store in one step.
    QByteArray aside = QFile::encodeName(storeName) + ".XXXXXX";
    const int fd = ::mkstemp(aside.data());
    if (fd < 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    const bool written = ::write(fd, text.constData(), size_t(text.size())) == ssize_t(text.size()) && ::fsync(fd) == 0;
    // Saved at once, since close() may change errno. When the write succeeded and the rename
    // failed, errno is read after the rename instead.
    const int error = errno;
    ::close(fd);
    if (!written || std::rename(aside.constData(), QFile::encodeName(storeName).constData()) != 0) {
        const int failure = written ? errno : error;
        ::unlink(aside.constData());
        return QString::fromLocal8Bit(std::strerror(failure));
    }
    return {};
}

} // namespace

void THeSaltStore::SetFileNameProvider(TFileNameProvider provider)
{
    Provider() = std::move(provider);
}

QByteArray THeSaltStore::SaltOf(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray salt = file.read(SaltSize);
    return salt.size() == SaltSize ? salt : QByteArray();
}

bool THeSaltStore::IsWiped(const QByteArray &salt)
{
    return salt.size() == SaltSize && salt.count('\0') == SaltSize;
}

void THeSaltStore::Keep(const QString &fileName)
{
    const QString storeName = StoreName();
    const QByteArray salt = SaltOf(fileName);
    // A wiped start must not replace the good salt kept earlier for the same path.
    if (storeName.isEmpty() || salt.isEmpty() || IsWiped(salt))
        return;
    const QString path = THeFileLock::CanonicalName(fileName);
    QList<TEntry> entries = ReadEntries(storeName);
    if (!entries.isEmpty() && entries.front().path == path && entries.front().salt == salt)
        return;
    // Removing the path before prepending leaves one entry per path. With 200 other files kept,
    // the list grows to 201 and the resize drops the last, oldest one.
    entries.removeIf([&](const TEntry &entry) { return entry.path == path; });
    entries.prepend({salt, path});
    if (entries.size() > MaxFiles)
        entries.resize(MaxFiles);
    const QString failure = WriteEntries(storeName, entries);
    if (!failure.isEmpty())
        qWarning().noquote() << QStringLiteral("Cannot keep the key's salt of \"%1\" in \"%2\": %3.")
                                    .arg(fileName, storeName, failure);
}

QByteArray THeSaltStore::Kept(const QString &fileName)
{
    const QString storeName = StoreName();
    if (storeName.isEmpty())
        return {};
    const QString path = THeFileLock::CanonicalName(fileName);
    for (const TEntry &entry : ReadEntries(storeName))
        if (entry.path == path)
            return entry.salt;
    return {};
}

QList<QByteArray> THeSaltStore::KeptSalts(const QString &fileName)
{
    const QString storeName = StoreName();
    if (storeName.isEmpty())
        return {};
    QList<QByteArray> salts;
    if (const QByteArray own = Kept(fileName); !own.isEmpty())
        salts << own;
    // The file's own salt is already in the list, so contains() skips its entry here, as it does a
    // copy's equal salt.
    for (const TEntry &entry : ReadEntries(storeName))
        if (!salts.contains(entry.salt))
            salts << entry.salt;
    return salts;
}
