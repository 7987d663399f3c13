/*
 * Checks the constant surname table and the classes that work with surnames and abbreviations. The
 * first tests walk the table entry by entry for order, duplicates, field sizes and agreement with
 * the pinyin conversion; the later ones ask the manager, the abbreviation class and the two
 * factories for known answers. The tests share no state and can run in any order. The table writes
 * initials in lower case, while the manager returns them in capitals.
 */
#include "ycCodePoints.h"
#include "ycPinyin.h"
#include "ycSurnameTable.h"
#include "ycSurnames.h"

#include <QSet>
#include <QStringEncoder>
#include <gtest/gtest.h>

namespace {

using yc::surnames::SurnameCount;
using yc::surnames::Surnames;

QString U(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

TEST(SurnameTable, KeepsItsShapeAndFixedEntries)
{
    int singles = 0, twoReadings = 0;
    QSet<QString> seen;
    for (int i = 0; i < SurnameCount; ++i) {
        const QString surname = U(Surnames[i].surname);
        // Counts code points, not UTF-16 units, so a character stored as a surrogate pair still
        // counts as one.
        const qsizetype length = yc::codepoints::Count(surname);
        ASSERT_TRUE(length == 1 || length == 2) << i + 1;
        if (length == 1) {
            ++singles;
            // The running count equals the entry number just as long as no compound surname has
            // come before. With a compound as entry 11, a single surname as entry 12 would make
            // the count 11 and fail here.
            EXPECT_EQ(singles, i + 1) << "single surname after a compound one: " << i + 1;
        }
        twoReadings += QByteArray(Surnames[i].initials).contains(';');
        EXPECT_FALSE(seen.contains(surname)) << "duplicate " << Surnames[i].surname;
        seen.insert(surname);
    }
    EXPECT_EQ(singles, 407);
    EXPECT_EQ(twoReadings, 12);

    const struct
    {
        int number;
        const char *surname;
        const char *initials;
    } fixed[] = {{1, "赵", "z"}, {4, "李", "l"}, {11, "褚", "c;z"}, {434, "长孙", "cs;zs"}, {437, "司空", "sk"}};
    // The numbers start at 1 and the array at 0, so 434 reads Surnames[433]. With 407 single
    // surnames in front, 434 and 437 fall among the compound ones.
    for (const auto &entry : fixed) {
        EXPECT_STREQ(Surnames[entry.number - 1].surname, entry.surname);
        EXPECT_STREQ(Surnames[entry.number - 1].initials, entry.initials);
    }
}

// Both texts must fit the stored 8-byte fields: the surname in GBK, the
// initials one lower-case letter per character and reading, readings sorted.
TEST(SurnameTable, EntriesFitTheirFields)
{
    for (const auto &entry : Surnames) {
        const QString surname = U(entry.surname);
        // A new encoder for each surname, because hasError stays set once a character has failed
        // and would blame the entries after it.
        QStringEncoder gbk("GBK");
        const QByteArray code = gbk.encode(surname);
        EXPECT_FALSE(gbk.hasError()) << entry.surname;
        EXPECT_EQ(code.size(), 2 * yc::codepoints::Count(surname)) << entry.surname;
        EXPECT_LE(qstrlen(entry.initials), 8u) << entry.surname;

        const QStringList readings = QString::fromLatin1(entry.initials).split(u';');
        for (const QString &reading : readings) {
            EXPECT_EQ(reading.size(), surname.size()) << entry.surname;
            for (const QChar letter : reading)
                EXPECT_TRUE(letter >= u'a' && letter <= u'z') << entry.surname;
        }
        // One comparison covers both order and repeats: "z;c" changes when sorted and "c;c"
        // shrinks when duplicates go, so either differs from the original list.
        QStringList sorted = readings;
        sorted.sort();
        sorted.removeDuplicates();
        EXPECT_EQ(sorted, readings) << entry.surname;
    }
}

// Catches slips in the hand-kept initials: each surname's readings include
// what the pinyin table reads, except for the few surnames read differently
// from the character's everyday reading.
TEST(SurnameTable, ReadingsAgreeWithThePinyinTable)
{
    const QSet<QString> readAsSurname = {U("阚"), U("乜"), U("蔚"), U("澹台")};
    for (const auto &entry : Surnames) {
        const QString surname = U(entry.surname);
        if (readAsSurname.contains(surname))
            continue;
        // The table's answer has to equal one whole reading, not just part of the text. For an
        // entry with "cs;zs", either "cs" or "zs" passes, but "c" does not.
        const QString tableReading = ConvertToPinyin(surname, 0).toLower();
        EXPECT_TRUE(QString::fromLatin1(entry.initials).split(u';').contains(tableReading))
            << entry.surname << " " << entry.initials << " vs " << tableReading.toStdString();
    }
}

TEST(ChineseSurnameManager, KnowsSurnamesAndTheirReadings)
{
    const TChineseSurnameManager manager;
    EXPECT_EQ(manager.GetGUID(), QUuid::fromString(QStringLiteral("{053E96C7-6E09-4EF3-A722-CD818A949C7E}")));
    EXPECT_EQ(manager.GetMaxSurnameLength(), 2);
    EXPECT_TRUE(manager.IsSurname(U("欧阳")));
    EXPECT_TRUE(manager.IsSurname(U("王")));
    // The whole text must be a surname; starting with one is not enough.
    EXPECT_FALSE(manager.IsSurname(U("王小")));
    EXPECT_FALSE(manager.IsSurname(U("")));
    EXPECT_EQ(manager.GetSurnameInitials(U("长孙")), QStringList({"CS", "ZS"}));
    EXPECT_EQ(manager.GetSurnameInitials(U("单")), QStringList({"D", "S"}));
    EXPECT_EQ(manager.GetSurnameInitials(U("欧阳")), QStringList({"OY"}));
    EXPECT_TRUE(manager.GetSurnameInitials(U("小明")).isEmpty());
}

TEST(ChineseAbbrArithmetic, AbbreviatesKeepingOtherCharacters)
{
    const TChineseAbbrArithmetic abbreviation;
    EXPECT_EQ(abbreviation.GetGUID(), QUuid::fromString(QStringLiteral("{9FBBC9F2-6363-48AF-AFF7-D62C7B026CAB}")));
    EXPECT_EQ(abbreviation.Abbreviate(U("王 Mary")), U("W MARY"));
    // The ideographic comma is neither a Chinese character with a reading nor kept as it is: it
    // comes out as a question mark, unlike the space above.
    EXPECT_EQ(abbreviation.Abbreviate(U("王、")), U("W?"));
}

TEST(ServiceFactories, CreateOnlyTheKnownClassForItsGuid)
{
    const QString surnameGuid = QStringLiteral("{053E96C7-6E09-4EF3-A722-CD818A949C7E}");
    const QString abbrGuid = QStringLiteral("{9FBBC9F2-6363-48AF-AFF7-D62C7B026CAB}");

    const auto manager = TSurnameManagerFactory::CreateByGUIDString(surnameGuid);
    ASSERT_NE(manager, nullptr);
    EXPECT_NE(dynamic_cast<TChineseSurnameManager *>(manager.get()), nullptr);
    EXPECT_NE(TSurnameManagerFactory::CreateByGUIDString(surnameGuid.toLower()), nullptr);
    EXPECT_NE(TSurnameManagerFactory::CreateByGUID(TChineseSurnameManager::ClassGUID), nullptr);

    const auto abbreviation = TAbbrArithmeticFactory::CreateByGUIDString(abbrGuid);
    ASSERT_NE(abbreviation, nullptr);
    EXPECT_NE(dynamic_cast<TChineseAbbrArithmetic *>(abbreviation.get()), nullptr);

    // Text that is no GUID gives null instead of an exception, and so does the other factory's
    // GUID, which is well formed but belongs to another kind of service.
    for (const QString &other : {QString(), QStringLiteral("not a guid"), QStringLiteral("{00000000-0000-0000-0000-000000000000}"), abbrGuid})
        EXPECT_EQ(TSurnameManagerFactory::CreateByGUIDString(other), nullptr) << other.toStdString();
    for (const QString &other : {QString(), QStringLiteral("{053E96C7"), surnameGuid})
        EXPECT_EQ(TAbbrArithmeticFactory::CreateByGUIDString(other), nullptr) << other.toStdString();
}

} // namespace
