/*
 * Probes whether files and folders can be written, takes path names apart as plain text, and reads
 * and writes whole text files through TTextEncoding. The write checks look at the folder before
 * the file; WhyNotWritable then really opens and locks the file, while WriteAccessError only asks
 * for permissions. The name helpers build on LastSeparator and IsSeparator and do not touch the
 * disk. Reading guesses the encoding, and writing refuses text which that guess would not give
 * back.
 */
#include "ycFileUtils.h"

#include "ycException.h"
#include "ycFormat.h"
#include "ycTextEncoding.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

int LastSeparator(const QString &path)
{
    return std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
}

bool IsSeparator(QChar c)
{
    return c == QLatin1Char('/') || c == QLatin1Char('\\');
}

}

QByteArray TFileUtils::LegacyCodecName()
{
    // The first variable that is not empty decides. "de_DE.UTF-8@euro" is cut to "de_DE", so the
    // character set named there plays no part; with no variable set, the C locale leads to
    // windows-1252.
    for (const char *variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const QString name = qEnvironmentVariable(variable);
        if (!name.isEmpty())
            return LegacyCodecNameOf(QLocale(name.section(QLatin1Char('.'), 0, 0).section(QLatin1Char('@'), 0, 0)));
    }
    return LegacyCodecNameOf(QLocale::c());
}

QByteArray TFileUtils::LegacyCodecNameOf(const QLocale &locale)
{
    static const QList<QPair<QList<QLocale::Language>, QByteArray>> codePages = {
        {{QLocale::Japanese}, "Shift_JIS"},
        {{QLocale::Korean}, "windows-949"},
        {{QLocale::Russian, QLocale::Ukrainian, QLocale::Belarusian, QLocale::Bulgarian, QLocale::Macedonian,
          QLocale::Kazakh, QLocale::Mongolian}, "windows-1251"},
        {{QLocale::Polish, QLocale::Czech, QLocale::Slovak, QLocale::Hungarian, QLocale::Slovenian, QLocale::Croatian,
          QLocale::Romanian, QLocale::Bosnian, QLocale::Albanian}, "windows-1250"},
        {{QLocale::Greek}, "windows-1253"},
        {{QLocale::Turkish, QLocale::Azerbaijani}, "windows-1254"},
        {{QLocale::Hebrew}, "windows-1255"},
        {{QLocale::Arabic, QLocale::Persian, QLocale::Urdu}, "windows-1256"},
        {{QLocale::Lithuanian, QLocale::Latvian, QLocale::Estonian}, "windows-1257"},
        {{QLocale::Vietnamese}, "windows-1258"},
        {{QLocale::Thai}, "windows-874"},
    };
    // Handled apart from the table because one language has two code pages here: zh_TW and zh_HK
    // give Big5, zh_CN gives GBK.
    if (locale.language() == QLocale::Chinese) {
        const bool traditional = locale.script() == QLocale::TraditionalHanScript
            || locale.territory() == QLocale::Taiwan || locale.territory() == QLocale::HongKong
            || locale.territory() == QLocale::Macao;
        return traditional ? QByteArrayLiteral("Big5") : QByteArrayLiteral("GBK");
    }
    for (const auto &[languages, codePage] : codePages)
        if (languages.contains(locale.language()))
            return codePage;
    return QByteArrayLiteral("windows-1252");
}

namespace {

// The bits add up: a hidden read-only file gives 0x20 + 0x02 + 0x01 = 0x23. isDir follows links,
// so a link to a folder is both faSymLink and faDirectory, and a broken link counts as faArchive.
int KindOf(const QFileInfo &info)
{
    int kind = 0;
    if (info.isSymLink())
        kind |= faSymLink;
    if (info.isDir())
        kind |= faDirectory;
    else
        kind |= faArchive;
    if (info.isHidden())
        kind |= faHidden;
    if (!info.isWritable())
        kind |= faReadOnly;
    return kind;
}

} // namespace

namespace {

QString ErrnoText(int error)
{
    // strerror answers in the encoding of the C locale, hence the local 8-bit conversion.
    return QString::fromLocal8Bit(std::strerror(error));
}

// Whether another program (or our other instance) holds the file's lock.
bool IsLockedByOther(int fd)
{
    // LOCK_NB makes the call return at once instead of waiting. The lock is given back straight
    // away, so the answer holds for this moment and reserves nothing; flock is advisory and shows
    // only programs that use it too.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
        return true;
    ::flock(fd, LOCK_UN);
    return false;
}

// 0 when a new file can be made in the folder, else the system's error.
int FolderError(const QString &folder)
{
    const QFileInfo info(folder);
    if (!info.exists())
        return ENOENT;
    if (!info.isDir())
        return ENOTDIR;
    // Making an entry in a folder takes both write and search permission. errno is read only after
    // access has failed, as a success does not reset it.
    return ::access(QFile::encodeName(folder).constData(), W_OK | X_OK) == 0 ? 0 : errno;
}

QString FolderReason(const QString &folder, int error)
{
    return FormatArgs(QStringLiteral("the folder %s cannot be written (%s)"), QDir::toNativeSeparators(folder),
                      ErrnoText(error));
}

} // namespace

QString TFileUtils::WhyNotWritable(const QString &fileName)
{
    const QByteArray path = QFile::encodeName(fileName);
    const QString folder = QFileInfo(fileName).absolutePath();
    // A file is replaced through a new file beside it: the folder must take one.
    if (const int error = FolderError(folder); error != 0)
        return FolderReason(folder, error);
    // Tried without O_CREAT first, to tell an existing file from a missing one; without O_TRUNC
    // its contents stay as they are.
    int fd = ::open(path.constData(), O_RDWR | O_CLOEXEC);
    bool created = false;
    if (fd < 0 && errno == ENOENT) {
        // O_EXCL fails if the file has appeared in the meantime, so created is set only for a file
        // made by this call, and only such a file is unlinked below.
        fd = ::open(path.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0)
            return FolderReason(folder, errno);
        created = true;
    }
    if (fd < 0)
        return FormatArgs(QStringLiteral("the file cannot be written (%s)"), ErrnoText(errno));
    const bool locked = IsLockedByOther(fd);
    ::close(fd);
    if (created)
        ::unlink(path.constData());
    return locked ? QStringLiteral("the file is in use by another program") : QString();
}

int TFileUtils::WriteAccessError(const QString &fileName)
{
    if (const int error = FolderError(QFileInfo(fileName).absolutePath()); error != 0)
        return error;
    // A missing file gives ENOENT here, where WhyNotWritable would try to create it.
    return ::access(QFile::encodeName(fileName).constData(), W_OK) == 0 ? 0 : errno;
}

QString TFileUtils::CannotWriteText(const QString &fileName, const QString &reason)
{
    // The format supplies the closing full stop, so the reason is passed without one.
    return FormatArgs(QStringLiteral("Cannot write the file %0:s: %1:s."), QDir::toNativeSeparators(fileName), reason);
}

bool TFileUtils::IsFileWritable(const QString &fileName)
{
    return WhyNotWritable(fileName).isEmpty();
}

bool TFileUtils::IsDirWritable(const QString &dir)
{
    if (!QFileInfo(dir).isDir())
        return false;
    QTemporaryFile probe(IncludeTrailingPathDelimiter(dir) + QStringLiteral("probe-XXXXXX"));
    return probe.open(); // removed again when the probe goes out of scope
}

QString TFileUtils::ExtractFileName(const QString &path)
{
    // Without a separator LastSeparator gives -1 and the whole path is the name; a path ending in
    // a separator gives an empty name. The two separators may be mixed: "C:\a/b.txt" gives
    // "b.txt".
    return path.mid(LastSeparator(path) + 1);
}

QString TFileUtils::ExtractFileNameNoExt(const QString &path)
{
    const QString name = ExtractFileName(path);
    // The last dot counts: "a.tar.gz" gives "a.tar", and ".profile" gives an empty string.
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.left(dot);
}

QString TFileUtils::ExtractFilePath(const QString &path)
{
    return path.left(LastSeparator(path) + 1);
}

QString TFileUtils::ExtractFileExt(const QString &path)
{
    // Searched in the name alone, so that the dot of "dir.d/file" is not taken for the start of an
    // extension.
    const QString name = ExtractFileName(path);
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot);
}

QString TFileUtils::ChangeFileExt(const QString &path, const QString &extension)
{
    // The old extension is cut off by its length and the new one appended as given, so the caller
    // supplies the dot: "a/b.txt" with ".bak" gives "a/b.bak", and an empty extension just removes
    // the old one.
    const QString ext = ExtractFileExt(path);
    return path.left(path.size() - ext.size()) + extension;
}

QString TFileUtils::IncludeTrailingPathDelimiter(const QString &path)
{
    if (!path.isEmpty() && IsSeparator(path.back()))
        return path;
    // An empty path also arrives here and becomes "/", the root folder.
    return path + QLatin1Char('/');
}

QString TFileUtils::ExcludeTrailingPathDelimiter(const QString &path)
{
    QString result = path;
    // Removes repeated separators too, "a//" becoming "a", but keeps the last character so that
    // the root "/" does not turn into an empty path.
    while (result.size() > 1 && IsSeparator(result.back()))
        result.chop(1);
    return result;
}

QStringList TFileUtils::FindFiles(const QString &folder, const QString &mask, int attributes)
{
    const QString base = IncludeTrailingPathDelimiter(folder);
    const QDir dir(folder);
    // Hidden and system entries are listed as well, leaving the choice to the KindOf test below.
    // The result is sorted by name.
    const QFileInfoList entries = dir.entryInfoList(
        {mask}, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    QStringList result;
    for (const QFileInfo &info : entries) {
        // One shared bit is enough: a read-only folder, 0x11, is found by faReadOnly as well as by
        // faDirectory. Attributes of 0 match nothing.
        if (KindOf(info) & attributes)
            result << base + info.fileName();
    }
    return result;
}

QString TFileUtils::GetMyDocumentsDir()
{
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(dir))
        throw Exception(FormatArgs(QStringLiteral("Cannot create folder %s."), dir));
    return ExcludeTrailingPathDelimiter(dir);
}

QString TFileUtils::GetTempDir()
{
    return IncludeTrailingPathDelimiter(QDir::tempPath());
}

QString TFileUtils::GetTempFileName()
{
    QTemporaryFile file(GetTempDir() + QStringLiteral("YCTXXXXXX.tmp"));
    // Otherwise the file would be deleted when this object goes out of scope. It stays on disk to
    // hold its name, and the caller has to remove it.
    file.setAutoRemove(false);
    if (!file.open())
        throw Exception(FormatArgs(QStringLiteral("Cannot create a temporary file: %s"), file.errorString()));
    return file.fileName();
}

void TFileUtils::SetReadOnly(const QString &fileName, bool readOnly)
{
    QFile file(fileName);
    QFileDevice::Permissions perms = file.permissions();
    // Only these bits change; the write permissions of group and others stay as they were.
    const auto writeBits = QFileDevice::WriteOwner | QFileDevice::WriteUser;
    perms = readOnly ? (perms & ~writeBits) : (perms | writeBits);
    if (!file.setPermissions(perms))
        throw Exception(FormatArgs(QStringLiteral("Cannot change the read-only attribute of %s."), fileName));
}

QString TFileUtils::DecodeText(const QByteArray &bytes)
{
    return TTextEncoding::DecodeGuessed(bytes);
}

QString TFileUtils::ReadTextFile(const QString &fileName, TTextFileFormat *format)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(FormatArgs(QStringLiteral("Cannot open file %s. %s"), fileName, file.errorString()));
    const QByteArray bytes = file.readAll();
    const TTextGuess guess = TTextEncoding::GuessReading(bytes);
    const QString text = TTextEncoding::Decode(bytes, guess.Encoding);
    if (format) {
        *format = {guess.Encoding, !TTextEncoding::ByteOrderMarkEncoding(bytes).isEmpty(), true, guess.Sure, guess.Rival};
        // The result of this second decoding is dropped: it only tells, by throwing or not,
        // whether all the bytes fit the encoding. It is done only when the caller wants the
        // format, and the text returned is the same either way.
        try {
            TTextEncoding::DecodeWhole(bytes, guess.Encoding);
        } catch (const ETextDecodeError &) {
            format->Whole = false;
        }
    }
    return text;
}

void TFileUtils::WriteTextFile(const QString &fileName, const QString &text, const TTextFileFormat &format)
{
    // Both checks on the encoded bytes come before the file is opened, so a refused text leaves an
    // existing file untouched.
    const std::optional<QByteArray> bytes = TTextEncoding::Encode(text, format.Encoding, format.ByteOrderMark);
    if (!bytes)
        throw Exception(CannotWriteText(fileName, FormatArgs(QStringLiteral("%s cannot hold all of its text"),
                                                             TTextEncoding::CaptionOf(format.Encoding))));
    // The file is read again through the guess: it must give this text.
    if (TTextEncoding::DecodeGuessed(*bytes) != text)
        throw Exception(CannotWriteText(fileName, FormatArgs(QStringLiteral("written in %s, its text would read back as other text"),
                                                             TTextEncoding::CaptionOf(format.Encoding))));
    QSaveFile file(fileName);
    // The order matters: commit, which renames the new file over the old one, is reached only
    // after a successful open and a complete write. If an earlier step fails, the old file
    // remains.
    if (!file.open(QIODevice::WriteOnly) || file.write(*bytes) != bytes->size() || !file.commit())
        throw Exception(FormatArgs(QStringLiteral("Cannot write file %s. %s"), fileName, file.errorString()));
}
