#pragma once
// Files and folders. Paths coming from settings and import files may use
// either "/" or "\" as separator, so the name helpers accept both.

#include <QByteArray>
#include <QString>
#include <QStringList>

class QLocale;

// The encoding a text file is written in, whether it starts with a
// byte-order mark, and how sure its reading is: a file rewritten as it was
// read keeps the bytes of the lines that did not change, and gets no text
// its reading cannot vouch for (see TTextFile).
struct TTextFileFormat
{
    QString Encoding = QStringLiteral("UTF-8");
    bool ByteOrderMark = false;
    // Every byte was read as text in the encoding: no replacement characters.
    bool Whole = true;
    // The guess's certainty (TTextGuess): another reading that gives other
    // letters, where there was one.
    bool Sure = true;
    QString Rival;
};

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

    // Text files, read in the encoding TTextEncoding::Guess gives them
    // (bytes that are no text in it become replacement characters). Raises
    // ETextDecodeError for an encoding no converter knows.
    static QString DecodeText(const QByteArray &bytes);
    // Raises Exception; tells the format it was read in when asked. A file
    // the program edits is read with TTextFile, which keeps its bytes.
    static QString ReadTextFile(const QString &fileName, TTextFileFormat *format = nullptr);
    // The whole text written aside in the format (UTF-8 unless told) and
    // renamed over the file. Raises Exception, writing nothing, when the
    // encoding cannot hold a character of the text, or the guess would read
    // the bytes back as other text.
    static void WriteTextFile(const QString &fileName, const QString &text, const TTextFileFormat &format = {});
    // The code page of this desktop's files: that of the locale the C
    // library takes for characters (LC_ALL, else LC_CTYPE, else LANG),
    // read from the environment each time.
    static QByteArray LegacyCodecName();
    // The code page desktops in the locale's language write text files in
    // (GBK for Simplified Chinese, Big5 for Traditional, Shift-JIS for
    // Japanese, windows-1251 for Russian...); Windows-1252 for the rest.
    static QByteArray LegacyCodecNameOf(const QLocale &locale);
};
