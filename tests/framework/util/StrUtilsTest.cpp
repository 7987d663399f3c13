/*
 * Pins down the results of the string, character and number helpers, including their limits and
 * failures. The checks pass literal values to static functions and compare what comes back, so the
 * tests share no state and can run in any order. Splitting and ordinals run from tables, where a
 * new case is one more row. Bad arguments are expected to throw EAssertionFailed, and malformed
 * hex digits EConvertError.
 */
#include "util/ycUtils.h"
#include "util/ycException.h"

#include <gtest/gtest.h>

namespace {

struct SplitCase
{
    QString text;
    QStringList separators; // one separator: Split; several or keepEmpty false: SplitByAny
    // This flag alone picks the function under test; the number of separators does not.
    bool byAny;
    // Reaches SplitByAny only. Split has no such argument and keeps empty parts, so its rows say
    // true.
    bool keepEmpty;
    // The most parts to return, with 0 for no limit. The last part keeps the uncut rest: "a,b,c"
    // with 2 gives "a" and "b,c".
    int maxCount;
    QStringList expected;
};

class Splitting : public ::testing::TestWithParam<SplitCase> {};

TEST_P(Splitting, CutsWhereTheSeparatorsAre)
{
    const SplitCase &c = GetParam();
    // value(0) yields an empty string for an empty list, where indexing would be out of range.
    const QStringList parts = c.byAny
        ? TStrUtils::SplitByAny(c.text, c.separators, c.keepEmpty, c.maxCount)
        : TStrUtils::Split(c.text, c.separators.value(0), c.maxCount);
    EXPECT_EQ(parts, c.expected);
}

// The order of separators matters when several match at one place. In "x--y", "--" listed first
// makes one cut; "-" listed first cuts twice and leaves an empty part between. A separator at the
// end also leaves an empty part, unless empty parts are dropped.
INSTANTIATE_TEST_SUITE_P(
    Table, Splitting,
    ::testing::Values(
        SplitCase{"a,,b", {","}, false, true, 0, {"a", "", "b"}},
        SplitCase{"a,b,c", {","}, false, true, 2, {"a", "b,c"}},
        SplitCase{"a::b::", {"::"}, false, true, 0, {"a", "b", ""}},
        SplitCase{"", {","}, false, true, 0, {""}},
        SplitCase{"abc", {""}, false, true, 0, {"abc"}}, // an empty separator never matches
        SplitCase{"a,,b", {","}, true, false, 0, {"a", "b"}},
        SplitCase{"a,,b", {","}, true, true, 0, {"a", "", "b"}},
        SplitCase{",a;b,c,", {",", ";"}, true, false, 0, {"a", "b", "c"}},
        SplitCase{"x--y", {"--", "-"}, true, true, 0, {"x", "y"}},
        SplitCase{"x--y", {"-", "--"}, true, true, 0, {"x", "", "y"}}, // the first in the list wins a tie
        SplitCase{"a;b;c", {";", ""}, true, false, 2, {"a", "b;c"}},
        SplitCase{"", {","}, true, false, 0, {}}));

TEST(StrUtils, SplitIntegersFallsBackToTheDefaultPerPart)
{
    // Blanks around a number are accepted, while "x" and the empty part each become the default,
    // so the parts keep their places.
    EXPECT_EQ(TStrUtils::SplitIntegers("1, 2,x,,-5", ",", -1), (QList<int>{1, 2, -1, -1, -5}));
    EXPECT_EQ(TStrUtils::SplitIntegers("", ",", 7), QList<int>{7});
    // The number is too large for a 32-bit int and gives the default instead of a truncated value.
    EXPECT_EQ(TStrUtils::SplitIntegers("99999999999", ",", 0), QList<int>{0});
}

TEST(StrUtils, PositionsAreOneBasedAndZeroWhenMissing)
{
    // The odd starting value shows that the call writes index on a hit.
    int index = 99;
    // The leftmost match wins, not the first in the list: "b" is at 2 and "c" at 3. The position
    // counts from one, but index counts from zero in the list, so "b" gives 1.
    EXPECT_EQ(TStrUtils::PosOfAny({"c", "b"}, "abcb", index), 2);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(TStrUtils::PosOfAny({"x", ""}, "abc", index), 0);
    // A miss resets index to -1, so no earlier hit is left in it.
    EXPECT_EQ(index, -1);
    // Matches may overlap: "aa" starts at 1 and at 2 in "aaa", and the later start counts.
    EXPECT_EQ(TStrUtils::LastPos("aa", "aaa"), 2);
    EXPECT_EQ(TStrUtils::LastPos("b", "abcb"), 4);
    EXPECT_EQ(TStrUtils::LastPos("x", "abc"), 0);
    EXPECT_EQ(TStrUtils::LastPos("", "abc"), 0);
    // The largest of the last positions is taken: "a" is last at 4, "c" at 3, and the absent "z"
    // does not matter.
    EXPECT_EQ(TStrUtils::LastPosOfAny({"a", "c", "z"}, "abcab"), 4);
    EXPECT_EQ(TStrUtils::LastPosOfAny({}, "abc"), 0);
}

TEST(StrUtils, JoinsAndLines)
{
    EXPECT_EQ(TStrUtils::JoinIntegers({}, ","), "");
    EXPECT_EQ(TStrUtils::JoinIntegers({1, -2, 3}, ","), "1,-2,3");
    EXPECT_EQ(TStrUtils::JoinStrings({"a", "b"}, ", "), "a, b");
    // The carriage return belongs to the line break and is dropped with it.
    EXPECT_EQ(TStrUtils::FirstLine("one\r\ntwo"), "one");
    EXPECT_EQ(TStrUtils::FirstLine("one\ntwo"), "one");
    EXPECT_EQ(TStrUtils::FirstLine("\nx"), "");
    EXPECT_EQ(TStrUtils::FirstLine(""), "");
    EXPECT_EQ(TStrUtils::FirstLine("single"), "single");
    EXPECT_EQ(TStrUtils::AddFullStop("Done"), "Done.");
}

class Ordinals : public ::testing::TestWithParam<std::pair<int, const char *>> {};

TEST_P(Ordinals, UseEnglishSuffixes)
{
    EXPECT_EQ(TStrUtils::OrdinalText(GetParam().first), QString::fromLatin1(GetParam().second));
}

// The last digit picks the suffix except where the last two are 11, 12 or 13: 21 gives "21st", but
// 111 gives "111th".
INSTANTIATE_TEST_SUITE_P(
    Table, Ordinals,
    ::testing::Values(std::pair{1, "1st"}, std::pair{2, "2nd"}, std::pair{3, "3rd"}, std::pair{4, "4th"},
                      std::pair{10, "10th"}, std::pair{11, "11th"}, std::pair{12, "12th"},
                      std::pair{13, "13th"}, std::pair{21, "21st"}, std::pair{22, "22nd"},
                      std::pair{23, "23rd"}, std::pair{101, "101st"}, std::pair{111, "111th"},
                      std::pair{112, "112th"}, std::pair{1000, "1000th"}));

TEST(StrUtils, OrdinalOfZeroOrLessAsserts)
{
    EXPECT_THROW(TStrUtils::OrdinalText(0), EAssertionFailed);
    EXPECT_THROW(TStrUtils::OrdinalText(-1), EAssertionFailed);
}

// Kind 0 is lower case, 1 upper case, and 2 a capital for the first letter of the text only, with
// the rest lowered, so "wORLD" becomes "world". Any other kind must be added here as well as in
// the function, since 3 is expected to throw.
TEST(StrUtils, ChangeCaseKinds)
{
    EXPECT_EQ(TStrUtils::ChangeCase("hELLO wORLD", 0), "hello world");
    EXPECT_EQ(TStrUtils::ChangeCase("hELLO wORLD", 1), "HELLO WORLD");
    EXPECT_EQ(TStrUtils::ChangeCase("hELLO wORLD", 2), "Hello world");
    EXPECT_EQ(TStrUtils::ChangeCase(QStringLiteral("éCOLE"), 2), QStringLiteral("École"));
    EXPECT_EQ(TStrUtils::ChangeCase("", 2), "");
    EXPECT_THROW(TStrUtils::ChangeCase("x", 3), EAssertionFailed);
}

// Printable runs from the blank, 32, to the tilde, 126. Letters such as é fall outside it although
// they can be displayed.
TEST(StrUtils, NonPrintableMeansOutsideAsciiPrintables)
{
    EXPECT_FALSE(TStrUtils::HasNonPrintableChars(" abc~XYZ09"));
    EXPECT_FALSE(TStrUtils::HasNonPrintableChars(""));
    EXPECT_TRUE(TStrUtils::HasNonPrintableChars("a\tb"));
    EXPECT_TRUE(TStrUtils::HasNonPrintableChars(QStringLiteral("Zhang 张")));
    EXPECT_TRUE(TStrUtils::HasNonPrintableChars(QStringLiteral("é")));
    EXPECT_TRUE(TStrUtils::HasNonPrintableChars(QString(QChar(127))));
}

TEST(StrUtils, HexPutsTheLowNibbleFirst)
{
    // "A" is the byte 0x41; its low nibble 1 is written before the high nibble 4. Ordinary hex
    // readers would therefore swap the digits of each byte.
    EXPECT_EQ(TStrUtils::StrToHex(QStringLiteral("A")), "14");
    // The length is given because the zero byte would otherwise end the array after one byte.
    EXPECT_EQ(TStrUtils::StrToHex(QByteArray("\x1F\x00\xFF", 3)), "F100FF");
    EXPECT_EQ(TStrUtils::HexToBytes("F100FF"), QByteArray("\x1F\x00\xFF", 3));
    const QString text = QStringLiteral("Pässwörd 中 ~");
    EXPECT_EQ(TStrUtils::HexToStr(TStrUtils::StrToHex(text)), text);
    // An odd number of digits gives an empty result without an exception, unlike a character that
    // is no digit.
    EXPECT_EQ(TStrUtils::HexToStr("141"), "");
    EXPECT_EQ(TStrUtils::HexToStr(""), "");
    EXPECT_THROW(TStrUtils::HexToStr("f1"), EConvertError); // upper-case digits only
    EXPECT_THROW(TStrUtils::HexToStr("1G"), EConvertError);
}

TEST(CharUtils, AsciiClasses)
{
    EXPECT_TRUE(TCharUtils::IsDigit(u'0') && TCharUtils::IsDigit(u'9'));
    EXPECT_FALSE(TCharUtils::IsDigit(QChar(0x0663))); // Arabic-Indic three
    EXPECT_TRUE(TCharUtils::IsLetter(u'a') && TCharUtils::IsLetter(u'Z'));
    // The bracket directly follows "Z" in ASCII, so it tests the upper edge of the capitals.
    EXPECT_FALSE(TCharUtils::IsLetter(QChar(0xE9)) || TCharUtils::IsLetter(u'['));
    EXPECT_TRUE(TCharUtils::IsPrintable(u' ') && TCharUtils::IsPrintable(u'~'));
    EXPECT_FALSE(TCharUtils::IsPrintable(QChar(31)) || TCharUtils::IsPrintable(QChar(127)));
}

TEST(MathUtils, ComparisonsTreatValuesWithinEpsilonAsEqual)
{
    // The difference of 1E-13 is far above the spacing of doubles near 1, so the two values really
    // differ and only the epsilon makes them equal.
    const double a = 1.0, nearA = 1.0 + 1E-13;
    EXPECT_FALSE(TMathUtils::IsGreater(nearA, a));
    EXPECT_TRUE(TMathUtils::IsGreaterOrEqual(a, nearA));
    EXPECT_FALSE(TMathUtils::IsLess(a, nearA));
    EXPECT_TRUE(TMathUtils::IsLessOrEqual(nearA, a));
    // With an epsilon of 0.1, 1.05 still equals 1.0, while 1.2 is 0.2 away and counts as greater.
    EXPECT_FALSE(TMathUtils::IsGreater(1.05, 1.0, 0.1));
    EXPECT_TRUE(TMathUtils::IsGreater(1.2, 1.0, 0.1));
    EXPECT_FALSE(TMathUtils::IsGreaterOrEqual(0.8, 1.0, 0.1));
    EXPECT_TRUE(TMathUtils::IsLess(1.0, 1.2, 0.1));
    EXPECT_FALSE(TMathUtils::IsLessOrEqual(1.2, 1.0, 0.1));
    // The default epsilon of the extended comparison must lie between these two differences: 1E-6
    // is seen, 1E-14 is not.
    EXPECT_TRUE(TMathUtils::IsLessExtended(1.0L, 1.0L + 1E-6L));
    EXPECT_FALSE(TMathUtils::IsLessExtended(1.0L, 1.0L + 1E-14L));
}

} // namespace
