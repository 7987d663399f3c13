#include "OptionsTestSupport.h"
#include "ycAppInfo.h"
#include "util/ycException.h"
#include "util/ycFileUtils.h"
#include "ycMRUItems.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "Unprivileged.h"

namespace {

class WordLists : public ::testing::Test
{
protected:
    QString FileText(const QString &list) const { return TFileUtils::ReadTextFile(TMRUItemsManager::GetFileName(list)); }

    QTemporaryDir home;
    ScopedEnv env{"QUORVANE_HOME", home.path()};
};

TEST_F(WordLists, FileIsTheListNameInTheWordListFolder)
{
    EXPECT_EQ(TMRUItemsManager::GetFileName(TMRUItemsManager::Companies()),
              TAppInfo::GetMRUItemsPath() + QStringLiteral("Companies.txt"));
    EXPECT_TRUE(TMRUItemsManager::GetFileName(QStringLiteral("X")).startsWith(home.path()));
}

TEST_F(WordLists, MergeKeepsOldOrderAndIgnoresLetterCase)
{
    TMRUItemsManager::SaveCompanies({QStringLiteral("Acme"), QStringLiteral("Globex")});
    TMRUItemsManager::SaveCompanies({QStringLiteral("acme"), QStringLiteral("Initech"), QStringLiteral("INITECH")});
    QStringList items{QStringLiteral("stale")};
    EXPECT_TRUE(TMRUItemsManager::LoadCompanies(items));
    EXPECT_EQ(items, (QStringList{QStringLiteral("Acme"), QStringLiteral("Globex"), QStringLiteral("Initech")}));
    EXPECT_EQ(FileText(TMRUItemsManager::Companies()), QStringLiteral("Acme\nGlobex\nInitech\n"));
}

TEST_F(WordLists, ReplaceWritesTheListUnchanged)
{
    TMRUItemsManager::SaveFindTexts({QStringLiteral("one"), QStringLiteral("two")});
    TMRUItemsManager::SaveFindTexts({QStringLiteral("Two"), QStringLiteral("three")}, true);
    QStringList items;
    TMRUItemsManager::LoadFindTexts(items);
    EXPECT_EQ(items, (QStringList{QStringLiteral("Two"), QStringLiteral("three")}));
}

TEST_F(WordLists, MissingListLoadsEmpty)
{
    QStringList items{QStringLiteral("stale")};
    EXPECT_TRUE(TMRUItemsManager::LoadSalutations(items));
    EXPECT_TRUE(items.isEmpty());
}

// A stored list that cannot be read is neither replaced by the new entries
// alone nor counted as saved. Run as an ordinary user, whom the permission
// stops (root reads it anyway); the folder takes new files, so only the
// list's own permission stands in the way.
TEST_F(WordLists, UnreadableListIsReportedAndLeftAlone)
{
    const QString fileName = TMRUItemsManager::GetFileName(TMRUItemsManager::Departments());
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Sales\nResearch\n");
    file.close();
    ASSERT_TRUE(Unprivileged::OpenToOthers(home.path()));
    ASSERT_TRUE(QFile::setPermissions(QFileInfo(fileName).absolutePath(), QFileDevice::Permissions(0x7777)));
    ASSERT_TRUE(file.setPermissions(QFileDevice::WriteOwner));
    const std::string failure = Unprivileged::Run([&]() -> std::string {
        QFile probe(fileName);
        if (probe.open(QIODevice::ReadOnly))
            return "the list stays readable";
        std::string result;
        try {
            TMRUItemsManager::SaveDepartments({QStringLiteral("Legal")});
            result += "saved over a list it could not read; ";
        } catch (const Exception &) {
        }
        QStringList items{QStringLiteral("stale")};
        if (TMRUItemsManager::LoadDepartments(items))
            result += "the unreadable list loaded; ";
        if (!items.isEmpty())
            result += "the old entries stayed; ";
        return result;
    });
    EXPECT_EQ(failure, "");
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(FileText(TMRUItemsManager::Departments()), QStringLiteral("Sales\nResearch\n"));
}

TEST_F(WordLists, ListInTheWayOfTheFileIsReported)
{
    ASSERT_TRUE(QDir().mkpath(TMRUItemsManager::GetFileName(TMRUItemsManager::WorkPositions())));
    EXPECT_THROW(TMRUItemsManager::SaveWorkPositions({QStringLiteral("Clerk")}), Exception);
    QStringList items;
    EXPECT_FALSE(TMRUItemsManager::LoadWorkPositions(items));
}

TEST(WordListMerge, BlankLinesAndCrLfAreNoEntries)
{
    QTemporaryDir home;
    const ScopedEnv env("QUORVANE_HOME", home.path());
    TFileUtils::WriteTextFile(TMRUItemsManager::GetFileName(TMRUItemsManager::SoundFiles()),
                              QStringLiteral("a.wav\r\n\r\nb.wav\r\n"));
    QStringList items;
    TMRUItemsManager::LoadSoundFiles(items);
    EXPECT_EQ(items, (QStringList{QStringLiteral("a.wav"), QStringLiteral("b.wav")}));
}

} // namespace
