// The recent-files list is saved as one change of the settings file: a
// path the file cannot take must not cost the user the list stored so far.
#include "RecentFilesList.h"
#include "util/ycException.h"
#include "ycOptions.h"

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Gives the raw bytes of text in the single-byte code page in which the settings file is written
// and checked here.
QByteArray Windows1251(const QString &text)
{
    return QStringEncoder("windows-1251").encode(text);
}

QByteArray ReadAll(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class RecentFilesSave : public ::testing::Test
{
protected:
    // Set before any TOptions is built. The bytes expected under this locale are Windows-1251,
    // although the locale's own name says UTF-8.
    void SetUp() override { qputenv("LC_ALL", "ru_RU.UTF-8"); }
    void TearDown() override { qunsetenv("LC_ALL"); }
    QTemporaryDir dir;
};

TEST_F(RecentFilesSave, RefusedPathLeavesTheFileByteForByte)
{
    const QString fileName = dir.filePath(QStringLiteral("quorvane.ini"));
    const QString general = QStringLiteral("[General]\r\nLanguage=Русский язык\r\n");
    const QByteArray before = Windows1251(
        general + QStringLiteral("[RecentFiles]\r\nFile1=/home/иван/Контакты.hef\r\nFile2=/home/иван/Работа.hef\r\n"));
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(before) == before.size());
    file.close();
    TOptions options(fileName);
    TRecentFilesList list;
    options.LoadRecentFiles(list);
    ASSERT_EQ(list.Items().size(), 2);

    // Windows-1251 has no Chinese characters, so this path cannot be encoded and the save must
    // throw before the file is touched.
    const QString chinese = QStringLiteral("/home/李明/通讯录.hef");
    list.Add(chinese);
    EXPECT_THROW(options.SaveRecentFiles(list), Exception);
    EXPECT_EQ(ReadAll(fileName).toHex(' '), before.toHex(' '));

    // The refused path has to leave the list first, or the next save would meet it again. The
    // newest path then becomes File1 and the stored two move down to File2 and File3, while the
    // General section keeps its Russian value.
    list.Remove(chinese);
    list.Add(QStringLiteral("/home/иван/Дом.hef"));
    options.SaveRecentFiles(list);
    EXPECT_EQ(ReadAll(fileName).toHex(' '),
              Windows1251(general + QStringLiteral("\r\n[RecentFiles]\r\nFile1=/home/иван/Дом.hef\r\n"
                                                   "File2=/home/иван/Контакты.hef\r\nFile3=/home/иван/Работа.hef\r\n"))
                  .toHex(' '));
}

} // namespace
