/*
 * Checks how TContactInitials turns names and titles into upper-case initials set between
 * semicolons, and how it cuts a full name into surname and first name. A shared base creates the
 * abbreviation service and the surname manager for each test, and the calls borrow them as plain
 * pointers, so a test can also pass null for either. Tables pair names with order numbers, because
 * the order decides at which end of the name the surname is looked for. Order numbers outside the
 * usable range are part of the tables.
 */
#include "ycContactInitials.h"
#include "ycSurnames.h"

#include <gtest/gtest.h>

namespace {

QString U(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// Stands ahead of the tables that use it: objects at namespace scope in one file are initialized
// in the order they are written.
const QString NonBmp = U("\xF0\xA0\x80\x80"); // U+20000, two UTF-16 units

// The services as the contact's rules get them: created from the option texts.
class ChineseNames
{
protected:
    // The fixture keeps ownership of both services; the functions under test get them through
    // get() and must not delete them.
    std::unique_ptr<TAbbrArithmetic> abbreviation =
        TAbbrArithmeticFactory::CreateByGUIDString(QStringLiteral("{9FBBC9F2-6363-48AF-AFF7-D62C7B026CAB}"));
    std::unique_ptr<TSurnameManager> surnames =
        TSurnameManagerFactory::CreateByGUIDString(QStringLiteral("{053E96C7-6E09-4EF3-A722-CD818A949C7E}"));
};

struct FullNameAbbrCase
{
    const char *first;
    const char *middle;
    const char *last;
    const char *full;
    int order;
    // One entry per reading, with a semicolon before, between and after the entries; an empty text
    // means that no initials are made at all.
    const char *expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// struct.
void PrintTo(const FullNameAbbrCase &c, std::ostream *os)
{
    *os << c.full << " / " << c.order;
}

class FullNameAbbr : public ChineseNames, public ::testing::TestWithParam<FullNameAbbrCase> {};

TEST_P(FullNameAbbr, MakesOneEntryPerSurnameReading)
{
    const FullNameAbbrCase &c = GetParam();
    // The aggregate takes the full name first, whereas the table rows list it after the three
    // parts.
    const TContactNameValues name{U(c.full), U(c.first), U(c.middle), U(c.last), c.order};
    EXPECT_EQ(TContactInitials::MakeFullNameAbbr(name, abbreviation.get(), surnames.get()), U(c.expected));
}

// 长孙 has the readings CS and ZS, so with 无忌 (WJ) order 7 gives CSWJ and ZSWJ. Order 1 puts the
// surname last, so 单 adds D and S behind MARY.
INSTANTIATE_TEST_SUITE_P(
    Table, FullNameAbbr,
    ::testing::Values(
        FullNameAbbrCase{"无忌", "", "长孙", "长孙无忌", 7, ";CSWJ;ZSWJ;"},
        FullNameAbbrCase{"小明", "", "王", "王小明", 7, ";WXM;"},
        FullNameAbbrCase{"Mary", "", "王", "王Mary", 7, ";WMARY;"},
        // Surname-last orders put the reading after the given names.
        FullNameAbbrCase{"Mary", "", "单", "Mary 单", 1, ";MARYD;MARYS;"},
        // A last name that is no known surname is read by itself.
        FullNameAbbrCase{"小明", "", "猫", "猫小明", 7, ";MXM;"},
        // Order 0, or one no setting can hold, abbreviates the full name as typed.
        FullNameAbbrCase{"", "", "", "王小明", 0, ";WXM;"},
        FullNameAbbrCase{"小明", "", "王", "王小明", 11, ";WXM;"},
        FullNameAbbrCase{"Ann", "", "Lee", "Ann Lee", 1, ""},
        FullNameAbbrCase{"", "", "", "", 7, ""}));

class ContactInitials : public ChineseNames, public ::testing::Test {};

TEST_F(ContactInitials, NeedTheAbbreviation)
{
    const TContactNameValues name{U("王小明"), U("小明"), QString(), U("王"), 7};
    EXPECT_EQ(TContactInitials::MakeFullNameAbbr(name, nullptr, nullptr), QString());
    EXPECT_EQ(TContactInitials::MakeFullNameAbbr(name, nullptr, surnames.get()), QString());
    // Without a surname manager the last name is abbreviated like any other text; only the missing
    // abbreviation service empties the result.
    EXPECT_EQ(TContactInitials::MakeFullNameAbbr(name, abbreviation.get(), nullptr), U(";WXM;"));
    EXPECT_EQ(TContactInitials::MakeTitleAbbr(U("王小明"), nullptr), QString());
}

TEST_F(ContactInitials, TitleIsAbbreviatedWithoutSurnameReadings)
{
    // The same text as a full name with parts yields two entries; a title has no surname part, so
    // just the plain reading is left.
    EXPECT_EQ(TContactInitials::MakeTitleAbbr(U("长孙无忌"), abbreviation.get()), U(";ZSWJ;"));
    EXPECT_EQ(TContactInitials::MakeTitleAbbr(U("王 Mary"), abbreviation.get()), U(";W MARY;"));
    EXPECT_EQ(TContactInitials::MakeTitleAbbr(U("Ann Lee"), abbreviation.get()), QString());
    // Double-byte (a tab is outside 32..126) but nothing to abbreviate.
    EXPECT_EQ(TContactInitials::MakeTitleAbbr(U("\t"), abbreviation.get()), QString());
}

struct SplitCase
{
    QString full;
    int order;
    QString surname;
    QString first;
};

void PrintTo(const SplitCase &c, std::ostream *os)
{
    *os << c.full.toStdString() << " / " << c.order;
}

class SplitBySurname : public ChineseNames, public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitBySurname, TakesTheLongestKnownSurname)
{
    const SplitCase &c = GetParam();
    // 欧阳 wins over 欧 because the longer match counts, while the unknown 猫 falls back to one
    // character. Orders 0 and 12 name no side to look at, so both results are empty.
    const TSurnameSplit split = TContactInitials::SplitBySurname(c.full, c.order, surnames.get());
    EXPECT_EQ(split.Surname, c.surname);
    EXPECT_EQ(split.FirstName, c.first);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SplitBySurname,
    ::testing::Values(
        SplitCase{U("欧阳小明"), 7, U("欧阳"), U("小明")},
        SplitCase{U("王小明"), 7, U("王"), U("小明")},
        SplitCase{U("王"), 7, U("王"), U("")},
        SplitCase{U("小明欧阳"), 6, U("欧阳"), U("小明")},
        SplitCase{U("小明王"), 1, U("王"), U("小明")},
        SplitCase{U("猫小明"), 7, U("猫"), U("小明")},
        // A character outside the BMP counts once and is never cut in half.
        SplitCase{NonBmp + U("小明"), 7, NonBmp, U("小明")},
        SplitCase{U("小明") + NonBmp, 6, NonBmp, U("小明")},
        SplitCase{U("欧") + NonBmp, 7, U("欧"), NonBmp},
        SplitCase{U("王小明"), 0, U(""), U("")},
        SplitCase{U("王小明"), 12, U(""), U("")}));

TEST(SplitBySurnameWithoutManager, TakesOneCharacter)
{
    const TSurnameSplit leading = TContactInitials::SplitBySurname(U("欧阳小明"), 7, nullptr);
    EXPECT_EQ(leading.Surname, U("欧"));
    EXPECT_EQ(leading.FirstName, U("阳小明"));
    // The text is four UTF-16 units long and its last character takes two of them, so the cut must
    // fall after unit 2, not 3.
    const TSurnameSplit trailing = TContactInitials::SplitBySurname(U("小明") + NonBmp, 10, nullptr);
    EXPECT_EQ(trailing.Surname, NonBmp);
    EXPECT_EQ(trailing.FirstName, U("小明"));
}

} // namespace
