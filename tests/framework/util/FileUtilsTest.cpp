/*
 * Checks file name splitting, the probes for whether and why a file can be written, file search,
 * temporary names and text decoding. The write tests work on real files in a temporary folder and
 * create the obstacle themselves: a missing folder, a lock or withdrawn permissions.
 * IsFileWritable gives a yes or no, WhyNotWritable a reason that is empty when nothing is in the
 * way, and CannotWriteText wraps such a reason into the message for the user.
 */
#include "EncodingCorpus.h"
#include "util/ycFileUtils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include "Unprivileged.h"
#include <gtest/gtest.h>
#include <cerrno>
#include <cstring>

#include <sys/file.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

struct NameCase
{
    const char *path;
    const char *name;
    const char *noExt;
    // Keeps its closing separator as written, so folder and name joined give the path again.
    const char *folder;
    // Includes the dot and starts at the last one of the file name: arch.tar.gz gives .gz and
    // leaves arch.tar. A dot in a folder, as in /opt/a.b/quorvane, does not count.
    const char *ext;
};

class FileNameParts : public ::testing::TestWithParam<NameCase> {};

TEST_P(FileNameParts, AcceptBothSeparators)
{
    const NameCase &c = GetParam();
    const QString path = QString::fromUtf8(c.path);
    EXPECT_EQ(TFileUtils::ExtractFileName(path), QString::fromUtf8(c.name));
    EXPECT_EQ(TFileUtils::ExtractFileNameNoExt(path), QString::fromUtf8(c.noExt));
    EXPECT_EQ(TFileUtils::ExtractFilePath(path), QString::fromUtf8(c.folder));
    EXPECT_EQ(TFileUtils::ExtractFileExt(path), QString::fromUtf8(c.ext));
}

INSTANTIATE_TEST_SUITE_P(
    Table, FileNameParts,
    ::testing::Values(NameCase{"C:\\a.b\\file.txt", "file.txt", "file", "C:\\a.b\\", ".txt"},
                      NameCase{"/opt/a.b/quorvane", "quorvane", "quorvane", "/opt/a.b/", ""},
                      NameCase{"dir/sub\\arch.tar.gz", "arch.tar.gz", "arch.tar", "dir/sub\\", ".gz"},
                      NameCase{"plain", "plain", "plain", "", ""}));

TEST(FileUtils, ChangeFileExt)
{
    // The name has no extension, so the new one is appended; the dot in the folder must not be
    // taken for its start.
    EXPECT_EQ(TFileUtils::ChangeFileExt(QStringLiteral("/x.y/prog"), QStringLiteral(".ini")),
              QStringLiteral("/x.y/prog.ini"));
    EXPECT_EQ(TFileUtils::ChangeFileExt(QStringLiteral("C:\\p\\prog.exe"), QStringLiteral(".chm")),
              QStringLiteral("C:\\p\\prog.chm"));
}

TEST(FileUtils, IsFileWritableLeavesNothingBehind)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("new.csv"));
    EXPECT_TRUE(TFileUtils::IsFileWritable(missing));
    // A file that does not exist yet counts as writable, but asking must not leave an empty one
    // behind.
    EXPECT_FALSE(QFile::exists(missing));
    EXPECT_FALSE(TFileUtils::IsFileWritable(dir.filePath(QStringLiteral("no/such/dir/x.csv"))));
}

TEST(FileUtils, IsFileWritableSeesAnotherHoldersLock)
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("data.hef"));
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
    // Without the flush the byte could still sit in Qt's buffer, and the size check at the end
    // would not see it.
    file.flush();
    EXPECT_TRUE(TFileUtils::IsFileWritable(name));
    // A lock taken through another open file description, as a second
    // instance holding the data file would.
    const int fd = ::open(QFile::encodeName(name).constData(), O_RDONLY);
    ASSERT_GE(fd, 0);
    // flock() ties the lock to the open file description and not to the process, so this second
    // open conflicts with the probe even though both run in one process.
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    EXPECT_FALSE(TFileUtils::IsFileWritable(name));
    ::close(fd);
    // Closing the only descriptor of that description released the lock; the QFile that is still
    // open holds none.
    EXPECT_TRUE(TFileUtils::IsFileWritable(name));
    EXPECT_EQ(QFile(name).size(), 1); // probing never truncates
}

// The reason names what is really in the way: the folder, or the file's
// holder; only a held file is blamed on another program.
TEST(FileUtils, WhyNotWritableNamesTheRealCause)
{
    QTemporaryDir dir;
    QFile plain(dir.filePath(QStringLiteral("plain.txt")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    const struct
    {
        QString fileName;
        QString reason;
    } cases[] = {
        {dir.filePath(QStringLiteral("new.csv")), QString()},
        {dir.filePath(QStringLiteral("plain.txt")), QString()},
        {dir.filePath(QStringLiteral("gone/x.csv")),
         QStringLiteral("the folder %1 cannot be written (%2)")
             .arg(dir.filePath(QStringLiteral("gone")), QString::fromLocal8Bit(std::strerror(ENOENT)))},
        {dir.filePath(QStringLiteral("plain.txt/x.csv")),
         QStringLiteral("the folder %1 cannot be written (%2)")
             .arg(dir.filePath(QStringLiteral("plain.txt")), QString::fromLocal8Bit(std::strerror(ENOTDIR)))},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TFileUtils::WhyNotWritable(c.fileName), c.reason) << c.fileName.toStdString();

    const int fd = ::open(QFile::encodeName(plain.fileName()).constData(), O_RDONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    // The same file gave no reason in the table above; only the lock has changed.
    EXPECT_EQ(TFileUtils::WhyNotWritable(plain.fileName()), QStringLiteral("the file is in use by another program"));
    ::close(fd);
    // The wrapper adds the colon and the full stop, so reasons are written without closing
    // punctuation.
    EXPECT_EQ(TFileUtils::CannotWriteText(QStringLiteral("/a/b.csv"), QStringLiteral("why")),
              QStringLiteral("Cannot write the file /a/b.csv: why."));
}

// Permission is what most often keeps a file from being written, and root
// is let through it: the checks run as an ordinary user.
TEST(FileUtils, WhyNotWritableAndWriteAccessNamePermissionDenied)
{
    QTemporaryDir dir;
    // The checks run as another user, who must be able to pass through the temporary folder to
    // reach what lies in it.
    ASSERT_TRUE(Unprivileged::OpenToOthers(dir.path()));
    const QString closed = dir.filePath(QStringLiteral("closed"));
    const QString open = dir.filePath(QStringLiteral("open"));
    ASSERT_TRUE(QDir().mkdir(closed) && QDir().mkdir(open));
    const QString readOnlyFile = open + QStringLiteral("/read-only.csv");
    QFile file(readOnlyFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // Set only after the file has been created and closed, since it has to be opened for writing
    // first.
    ASSERT_TRUE(QFile::setPermissions(readOnlyFile, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    ASSERT_TRUE(Unprivileged::MakeReadOnlyFolder(closed));
    // This folder grants all rights to everyone, so the refusal for read-only.csv can come only
    // from the file's own permissions.
    ASSERT_TRUE(QFile::setPermissions(open, QFile::Permissions(0x7777)));
    const QString denied = QString::fromLocal8Bit(std::strerror(EACCES));
    // Mismatches are gathered as text and handed back, and the one expectation after the run
    // reports them; an empty string means that all cases held.
    const std::string failure = Unprivileged::Run([&]() -> std::string {
        struct Case
        {
            QString fileName;
            QString reason;
            int accessError;
        };
        const Case cases[] = {
            {closed + QStringLiteral("/new.csv"), QStringLiteral("the folder %1 cannot be written (%2)").arg(closed, denied),
             EACCES},
            {readOnlyFile, QStringLiteral("the file cannot be written (%1)").arg(denied), EACCES},
            {open + QStringLiteral("/new.csv"), QString(), 0},
        };
        std::string result;
        for (const Case &c : cases) {
            const QString reason = TFileUtils::WhyNotWritable(c.fileName);
            if (reason != c.reason)
                result += c.fileName.toStdString() + ": \"" + reason.toStdString() + "\"\n";
            // Access is asked only for files that exist, which here is read-only.csv; a new name
            // in the closed folder is tried separately below.
            if (QFileInfo::exists(c.fileName) && TFileUtils::WriteAccessError(c.fileName) != c.accessError)
                result += c.fileName.toStdString() + ": access " + std::to_string(TFileUtils::WriteAccessError(c.fileName)) + "\n";
        }
        if (TFileUtils::WriteAccessError(closed + QStringLiteral("/x")) != EACCES)
            result += "the read-only folder takes no new file\n";
        return result;
    });
    // The owner gets the rights back before the temporary folder is removed at the end of the
    // test, and before the expectation is checked.
    QFile::setPermissions(closed, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(failure, "");
}

TEST(FileUtils, FindFilesByMaskAndKind)
{
    QTemporaryDir dir;
    // b.ini is created before a.ini, so the expected order below is by name and not by creation.
    for (const char *name : {"b.ini", "a.ini", "c.txt"}) {
        QFile file(dir.filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // A folder whose name fits the mask: the kind asked for must keep it out of the first search
    // and make it the only hit of the second.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub.ini")));
    const QString base = dir.path() + QLatin1Char('/');
    EXPECT_EQ(TFileUtils::FindFiles(dir.path(), QStringLiteral("*.ini"), faArchive),
              (QStringList{base + QStringLiteral("a.ini"), base + QStringLiteral("b.ini")}));
    EXPECT_EQ(TFileUtils::FindFiles(dir.path(), QStringLiteral("*.ini"), faDirectory),
              (QStringList{base + QStringLiteral("sub.ini")}));
}

TEST(FileUtils, TempFileIsNewAndEmpty)
{
    const QString name = TFileUtils::GetTempFileName();
    EXPECT_TRUE(TFileUtils::ExtractFileName(name).startsWith(QStringLiteral("YCT")));
    EXPECT_EQ(QFile(name).size(), 0);
    // The first file is removed only after this second call, so that its name is not free again
    // when the next one is chosen.
    EXPECT_NE(TFileUtils::GetTempFileName(), name);
    QFile::remove(name);
}

TEST(FileUtils, DecodeTextKeepsZeroBytesAndFallsBackToLegacy)
{
    // The length is given because a zero byte would otherwise end the literal after the first
    // letter.
    EXPECT_EQ(TFileUtils::DecodeText(QByteArray("a\0b", 3)), QString::fromUtf8("a\0b", 3));
    // These two bytes are not valid UTF-8 and mean different letters in different code pages. The
    // Chinese locale must be in force while decoding, so the scope is a named variable that lives
    // to the end of the test.
    const TLocaleScope locale(QStringLiteral("zh_CN"));
    EXPECT_EQ(TFileUtils::DecodeText(QByteArray("\xcd\xf5")), QStringLiteral("王"));
}

} // namespace
