/*
 * Checks the word lists that TMRUItemsManager keeps as text files, one entry a line. The tests
 * point QUORVANE_HOME at a temporary folder, then go through the manager or handle the list's file
 * directly. A plain save merges: entries not yet stored go to the end, repeats are dropped
 * whatever their letter case, and the stored bytes stay. The later tests put files in its way that
 * it cannot read, and files in several encodings and line breaks.
 */
#include "LineBreakFixtures.h"
#include "OptionsTestSupport.h"
#include "ycAppInfo.h"
#include "util/ycException.h"
#include "util/ycFileUtils.h"
#include "util/ycTextEncoding.h"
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

    // Must stand before env, whose initial value is this folder's path. Members are destroyed in
    // reverse, so the folder also outlives the variable that names it.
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
    // "acme" repeats a stored entry and "INITECH" one from this same call, so Initech alone is
    // added. The spelling that came first is kept.
    TMRUItemsManager::SaveCompanies({QStringLiteral("acme"), QStringLiteral("Initech"), QStringLiteral("INITECH")});
    // Loading must replace what the caller's list held, so this entry has to be gone afterwards.
    QStringList items{QStringLiteral("stale")};
    EXPECT_TRUE(TMRUItemsManager::LoadCompanies(items));
    EXPECT_EQ(items, (QStringList{QStringLiteral("Acme"), QStringLiteral("Globex"), QStringLiteral("Initech")}));
    EXPECT_EQ(FileText(TMRUItemsManager::Companies()), QStringLiteral("Acme\nGlobex\nInitech\n"));
}

TEST_F(WordLists, ReplaceWritesTheListUnchanged)
{
    TMRUItemsManager::SaveFindTexts({QStringLiteral("one"), QStringLiteral("two")});
    // With true as second argument nothing is merged: "one" disappears, and "Two" takes the new
    // spelling where a merge would have kept "two".
    TMRUItemsManager::SaveFindTexts({QStringLiteral("Two"), QStringLiteral("three")}, true);
    QStringList items;
    TMRUItemsManager::LoadFindTexts(items);
    EXPECT_EQ(items, (QStringList{QStringLiteral("Two"), QStringLiteral("three")}));
}

TEST_F(WordLists, MissingListLoadsEmpty)
{
    QStringList items{QStringLiteral("stale")};
    // A list never saved is no failure: the call returns true and empties the caller's list.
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
        // Makes sure the permission really stops this process. If the file could be read, the
        // checks below would prove nothing.
        QFile probe(fileName);
        if (probe.open(QIODevice::ReadOnly))
            return "the list stays readable";
        // Run hands back text, so problems are gathered in a string and compared outside; an empty
        // string means that all went well.
        std::string result;
        // The exception is the expected outcome, so it is swallowed here and the test goes on to
        // loading.
        try {
            TMRUItemsManager::SaveDepartments({QStringLiteral("Legal")});
            result += "saved over a list it could not read; ";
        } catch (const Exception &) {
        }
        QStringList items{QStringLiteral("stale")};
        // A failed load returns false and still empties the list, so entries from before cannot
        // pass for the stored ones.
        if (TMRUItemsManager::LoadDepartments(items))
            result += "the unreadable list loaded; ";
        if (!items.isEmpty())
            result += "the old entries stayed; ";
        return result;
    });
    EXPECT_EQ(failure, "");
    // Reading is allowed again so that the test itself can see that the contents are unchanged.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(FileText(TMRUItemsManager::Departments()), QStringLiteral("Sales\nResearch\n"));
}

TEST_F(WordLists, ListInTheWayOfTheFileIsReported)
{
    // Makes a folder under the very name of the list's file. Unlike a missing file, which loads as
    // an empty list, this must be reported by both calls.
    ASSERT_TRUE(QDir().mkpath(TMRUItemsManager::GetFileName(TMRUItemsManager::WorkPositions())));
    EXPECT_THROW(TMRUItemsManager::SaveWorkPositions({QStringLiteral("Clerk")}), Exception);
    QStringList items;
    EXPECT_FALSE(TMRUItemsManager::LoadWorkPositions(items));
}

TEST(WordListMerge, BlankLinesAndCrLfAreNoEntries)
{
    QTemporaryDir home;
    const ScopedEnv env("QUORVANE_HOME", home.path());
    // The middle line is empty and the breaks are CR LF. Neither an empty entry nor a name ending
    // in CR may come out.
    TFileUtils::WriteTextFile(TMRUItemsManager::GetFileName(TMRUItemsManager::SoundFiles()),
                              QStringLiteral("a.wav\r\n\r\nb.wav\r\n"));
    QStringList items;
    TMRUItemsManager::LoadSoundFiles(items);
    EXPECT_EQ(items, (QStringList{QStringLiteral("a.wav"), QStringLiteral("b.wav")}));
}

class WordListLineBreaks : public WordLists, public ::testing::WithParamInterface<TLineBreakKind>
{
};

// Every kind of line break ends an entry; a new entry is appended with
// the break most entries have, and the stored ones keep theirs.
TEST_P(WordListLineBreaks, EachLineIsAnEntry)
{
    const QString fileName = TMRUItemsManager::GetFileName(TMRUItemsManager::Companies());
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(WithLineBreaks(QStringLiteral("Acme\nGlobex\nInitech\n"), GetParam()).toUtf8());
    file.close();
    QStringList items;
    ASSERT_TRUE(TMRUItemsManager::LoadCompanies(items));
    EXPECT_EQ(items, QStringList({"Acme", "Globex", "Initech"}));
    // "globex" is stored already in another letter case, so Umbrella is the only line added.
    TMRUItemsManager::SaveCompanies({QStringLiteral("Umbrella"), QStringLiteral("globex")});
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Compares raw bytes, since reading as text could hide a changed line break.
    EXPECT_EQ(file.readAll(), WithLineBreaks(QStringLiteral("Acme\nGlobex\nInitech\nUmbrella\n"), GetParam()).toUtf8());
}

INSTANTIATE_TEST_SUITE_P(Kinds, WordListLineBreaks, ::testing::ValuesIn(LineBreakKinds()),
                         [](const auto &info) { return std::string(info.param.name); });

struct TWriteBackCase
{
    const char *name;
    const char *encoding;
    const char *locale;
    QString list; // one entry a line, as another program left it
    QString entry; // merged in
    bool written; // else refused, the file keeping every byte
};

// Called by GoogleTest to print a parameter, so a failure names the case and its locale.
void PrintTo(const TWriteBackCase &c, std::ostream *os)
{
    *os << c.name << " in " << c.locale;
}

QByteArray Encoded(const QString &text, const char *encoding)
{
    // Text that the encoding cannot hold gives "?" here, so an empty optional is not read.
    return TTextEncoding::Encode(text, QString::fromLatin1(encoding), false).value_or(QByteArray("?"));
}

QByteArray WriteBackBytes(const TWriteBackCase &c)
{
    // Chosen by the start of the case's name, so renaming those cases would drop the stray byte.
    // The two bytes of é become the single E9, which is not valid UTF-8.
    if (QLatin1String(c.name).startsWith(QLatin1String("utf8_stray")))
        return c.list.toUtf8().replace("Caf\xC3\xA9", "Caf\xE9"); // one byte of Windows-1252 in UTF-8
    return Encoded(c.list, c.encoding);
}

// The Polish and Russian lists use CR LF and the others LF, so both breaks are covered. The Greek
// entry fits UTF-8, GB18030 and UTF-16 but neither Windows code page, which makes those two cases
// the refused ones.
std::vector<TWriteBackCase> WriteBackCases()
{
    const QString utf8 = QStringLiteral("北京华信科技有限公司\nBäckerei Müller & Söhne\nCafé de Flore\n");
    const QString polish = QStringLiteral("Przedsiębiorstwo Budowlane Żuraw\r\nSzpital Miejski w Łodzi\r\nPiekarnia Pod Złotym Kłosem\r\n");
    const QString turkish = QStringLiteral("Boğaziçi Lojistik A.Ş.\nAnkara Şehir Hastanesi\nEge Zeytinyağı Kooperatifi\n");
    const QString chinese = QStringLiteral("北京华信科技有限公司\n上海浦东新区人民医院\n杭州西湖茶叶合作社\n");
    const QString russian = QStringLiteral("ООО Северный ветер\r\nУральский трубный завод\r\nИздательство Просвещение\r\n");
    const QString ascii = QStringLiteral("Acme Corporation");
    const QString greek = QStringLiteral("Ελληνικά Ναυπηγεία");
    return {
        {"utf8_stray_byte_ascii", "UTF-8", "C", utf8, ascii, true},
        {"utf8_stray_byte_other_script", "UTF-8", "zh_CN", utf8, greek, true},
        {"windows_1250_ascii", "windows-1250", "C", polish, ascii, true},
        {"windows_1250_outside", "windows-1250", "pl_PL", polish, greek, false},
        {"windows_1254_ascii", "windows-1254", "tr_TR", turkish, ascii, true},
        {"windows_1254_outside", "windows-1254", "tr_TR", turkish, greek, false},
        {"gb18030_ascii", "GB18030", "C", chinese, ascii, true},
        {"gb18030_other_script", "GB18030", "zh_CN", chinese, greek, true},
        {"utf16le_ascii", "UTF-16LE", "C", russian, ascii, true},
        {"utf16le_other_script", "UTF-16LE", "ru_RU", russian, greek, true},
    };
}

class WordListWriteBack : public ::testing::TestWithParam<TWriteBackCase>
{
protected:
    QTemporaryDir home;
    ScopedEnv env{"QUORVANE_HOME", home.path()};
};

// A new entry is one new line in the list's encoding and line break; the
// entries stored keep their bytes, a stray byte too. An entry the list's
// encoding cannot hold is refused, the file left as it was.
TEST_P(WordListWriteBack, AppendsInTheListsEncoding)
{
    const TWriteBackCase &c = GetParam();
    // "C" is used as it is, the others get a suffix: pl_PL becomes pl_PL.UTF-8. The list's own
    // encoding must win over the locale's.
    const ScopedEnv locale("LC_ALL", QString::fromLatin1(c.locale) + (QLatin1String(c.locale) == QLatin1String("C") ? QLatin1String("") : QLatin1String(".UTF-8")));
    const QByteArray before = WriteBackBytes(c);
    const QString fileName = TMRUItemsManager::GetFileName(TMRUItemsManager::Companies());
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(before) == before.size());
    file.close();
    QStringList items;
    ASSERT_TRUE(TMRUItemsManager::LoadCompanies(items));
    // The new entry goes in front, yet it must end up last in the file, because stored entries
    // keep their places. Those loaded are passed back as well and must be recognised as stored,
    // the one with the stray byte included, or they would be added twice.
    items.prepend(c.entry);
    if (c.written)
        EXPECT_NO_THROW(TMRUItemsManager::SaveCompanies(items));
    else
        EXPECT_THROW(TMRUItemsManager::SaveCompanies(items), Exception);
    const QString lineBreak = c.list.contains(QLatin1String("\r\n")) ? QStringLiteral("\r\n") : QStringLiteral("\n");
    // The old bytes are expected unchanged in front, followed by the entry and its break in the
    // list's encoding; a refused entry adds nothing.
    const QByteArray expected = c.written ? before + Encoded(c.entry + lineBreak, c.encoding) : before;
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Hex keeps a failure readable, as the bytes are not text in one common encoding.
    EXPECT_EQ(file.readAll().toHex(' '), expected.toHex(' '));
}

// The locale is part of the name, which shows in the test list under which one a case ran.
INSTANTIATE_TEST_SUITE_P(Files, WordListWriteBack, ::testing::ValuesIn(WriteBackCases()),
                         [](const auto &info) { return std::string(info.param.name) + "_" + info.param.locale; });

} // namespace
