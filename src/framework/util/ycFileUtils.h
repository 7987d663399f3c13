#pragma once
// Files and folders. Paths coming from settings and import files may use
// either "/" or "\" as separator, so the name helpers accept both.

#include <QByteArray>
#include <QString>
#include <QStringList>

// Entry kinds for TFileUtils::FindFiles, with the bit values the settings
// files and callers use.
enum TFileAttribute : int {
    faReadOnly = 0x01,
    faHidden = 0x02,
    faSysFile = 0x04,
    faVolumeID = 0x08,
    faDirectory = 0x10,
    faArchive = 0x20,
    faSymLink = 0x40,
    faAnyFile = 0x3F
};

class TFileUtils
{
public:
    TFileUtils() = delete;

    // Whether the file can be opened for reading and writing by us alone right
    // now (another instance holding its lock makes it unwritable). A missing
    // file is probed by creating it and removing it again: nothing is left.
    static bool IsFileWritable(const QString &fileName);
    // Why the file cannot be written as IsFileWritable probes it, in words
    // for a message ("the folder /x cannot be written (Permission denied)");
    // empty when it can.
    static QString WhyNotWritable(const QString &fileName);
    // The system's answer whether this process may write the existing file
    // and make new files beside it (permission bits, another owner, an
    // immutable file, read-only media): 0, or the error that denies it.
    // Nothing is opened or created.
    static int WriteAccessError(const QString &fileName);
    // "Cannot write the file <name>: <reason>."
    static QString CannotWriteText(const QString &fileName, const QString &reason);
    // Whether a new file can be created in the folder (probed and removed).
    static bool IsDirWritable(const QString &dir);

    static QString ExtractFileName(const QString &path);
    static QString ExtractFileNameNoExt(const QString &path);
    // The folder part including its trailing separator ("" without one).
    static QString ExtractFilePath(const QString &path);
    // The extension with its dot ("" without one).
    static QString ExtractFileExt(const QString &path);
    static QString ChangeFileExt(const QString &path, const QString &extension);
    static QString IncludeTrailingPathDelimiter(const QString &path);
    static QString ExcludeTrailingPathDelimiter(const QString &path);

    // Full paths (folder + separator + name) of the entries matching the mask
    // ("*.ini") whose kind shares a bit with attributes; a plain file counts
    // as faArchive.
    static QStringList FindFiles(const QString &folder, const QString &mask, int attributes);

    // The user's documents folder, created when missing, no trailing separator.
    static QString GetMyDocumentsDir();
    static QString GetTempDir(); // with a trailing separator
    // A new, empty, uniquely named file in the temporary folder ("YCT" prefix);
    // raises Exception when none can be created.
    static QString GetTempFileName();

    // Raises Exception when the attribute cannot be changed.
    static void SetReadOnly(const QString &fileName, bool readOnly);

    // Text files, read in the encoding TTextEncoding::Guess gives them.
    // Raises ETextDecodeError when that encoding cannot read them.
    static QString DecodeText(const QByteArray &bytes);
    static QString ReadTextFile(const QString &fileName); // raises Exception
    // Written as UTF-8 aside and renamed over the file; raises Exception.
    static void WriteTextFile(const QString &fileName, const QString &text);
    static void SetLegacyCodec(const QByteArray &codecName); // empty: by locale
    // The legacy code page is GBK for Chinese locales, else Windows-1252.
    // The legacy code page's name (what SetLegacyCodec set, else by locale).
    static QByteArray LegacyCodecName();
};
