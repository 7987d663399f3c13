#include "ycPinyin.h"
#include "ycPinyinTables.h"

#include <QList>
#include <QStringDecoder>
#include <gtest/gtest.h>

namespace {

using namespace yc::pinyin;

QString U(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// The GBK code of a one-character text.
int CodeOf(const char *utf8)
{
    const QList<uint> ucs4 = U(utf8).toUcs4();
    EXPECT_EQ(ucs4.size(), 1);
    TGbkEncoder gbk;
    return gbk.CodeOf(ucs4.value(0));
}

int SyllableNumberOf(const char *utf8)
{
    const int code = CodeOf(utf8);
    return GbkIndex[((code >> 8) - GbkLeadFirst) * GbkTrailCount + ((code & 0xFF) - GbkTrailFirst)];
}

QString DecodeGbk(int lead, int trail)
{
    QStringDecoder decoder("GBK");
    const char bytes[2] = {char(lead), char(trail)};
    return decoder.decode(QByteArrayView(bytes, 2));
}

TEST(GbkEncoder, GivesSingleAndDoubleByteCodes)
{
    EXPECT_NO_THROW(TGbkEncoder::CheckAvailable());
    EXPECT_EQ(CodeOf("A"), 0x41);
    EXPECT_EQ(CodeOf("王"), 0xCDF5);
    EXPECT_EQ(CodeOf("Ｌ"), 0xA3CC);
    EXPECT_EQ(CodeOf("\xF0\xA0\x80\x80"), -1); // U+20000: GBK has no code for it
}

TEST(GbkEncoder, CharacterWithoutCodeDoesNotSpoilTheNext)
{
    TGbkEncoder gbk;
    EXPECT_EQ(gbk.CodeOf(0x20000), -1);
    EXPECT_EQ(gbk.CodeOf(U'王'), 0xCDF5);
    EXPECT_EQ(gbk.CodeOf(U'?'), '?');
}

struct PinyinCase
{
    const char *text;
    int flags;
    const char *expected;
};

void PrintTo(const PinyinCase &c, std::ostream *os)
{
    *os << c.text << " / " << c.flags;
}

class ConvertToPinyinCases : public ::testing::TestWithParam<PinyinCase> {};

TEST_P(ConvertToPinyinCases, Converts)
{
    const PinyinCase &c = GetParam();
    EXPECT_EQ(ConvertToPinyin(U(c.text), c.flags), U(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Table, ConvertToPinyinCases,
    ::testing::Values(
        PinyinCase{"王小明", 6, "WXM"},
        PinyinCase{"王小明", 1, "WANGXIAOMING"},
        PinyinCase{"王 Mary", 6, "W MARY"},
        PinyinCase{"Ｌｅｅ王", 6, "LeeW"},
        // Without bit 2 only letters and digits pass, single- or full-width.
        PinyinCase{"王, 小明!", 0, "WXM"},
        PinyinCase{"王 Mary", 0, "WMARY"},
        PinyinCase{"Ｌ！ｅ", 0, "Le"},
        PinyinCase{"Ｌ！ｅ", 4, "L!e"},
        // Characters without a reading: punctuation, a multi-syllable unit sign.
        PinyinCase{"王、兙", 6, "W??"},
        PinyinCase{"王、兙", 4, "W"},
        // U+20000 is one character without a GBK code, not two broken halves.
        PinyinCase{"王\xF0\xA0\x80\x80明", 6, "W?M"},
        PinyinCase{"王\xF0\xA0\x80\x80明", 1, "WANGMING"},
        PinyinCase{"长乐吕女", 1, "ZHANGLELVNV"},
        // Pinned to the reading users type, not an old or regional one.
        PinyinCase{"长乐炔豉蹒芎", 6, "ZLQCPX"},
        PinyinCase{"炔豉蹒芎", 1, "QUECHIPANXIONG"},
        PinyinCase{"①⒛Ⅻ㈩", 0, "1201210"},
        PinyinCase{"ΘαΨω", 0, "THAPSO"},
        PinyinCase{"  王 \t", 4, "W"},
        PinyinCase{"王小明", -1, ""},
        PinyinCase{"", 7, ""}));

TEST(PinyinTables, SyllablesAreNumberedAsStored)
{
    for (int n = 2; n <= 393; ++n)
        EXPECT_LT(qstrcmp(Syllables[n - 2], Syllables[n - 1]), 0) << "syllable " << n;
    EXPECT_STREQ(Syllables[394 - 1], "");
    const char *const later[] = {"ei", "m", "n", "dia", "cen", "nou", "jv", "qv", "xv", "lv", "nv"};
    for (int i = 0; i < int(std::size(later)); ++i)
        EXPECT_STREQ(Syllables[395 - 1 + i], later[i]);
    EXPECT_EQ(SyllableNumberOf("王"), 324);
    EXPECT_EQ(SyllableNumberOf("李"), 164);
    EXPECT_EQ(SyllableNumberOf("长"), 370);
    EXPECT_EQ(SyllableNumberOf("乐"), 161);
}

// Syllables of at most six letters keep every result within three characters
// per GBK byte; an index entry beyond the list or at the empty entry would read
// garbage or lose a character.
TEST(PinyinTables, EveryIndexEntryIsAListedSyllable)
{
    int withReading = 0;
    for (const quint16 number : GbkIndex) {
        ASSERT_LE(number, SyllableCount);
        ASSERT_NE(number, 394);
        withReading += number != 0;
    }
    EXPECT_GT(withReading, 20000);
    for (const char *syllable : Syllables) {
        EXPECT_LE(qstrlen(syllable), 6u) << syllable;
        EXPECT_EQ(QByteArray(syllable).toLower(), QByteArray(syllable));
    }
}

// Each non-empty entry of row A2 must be the position of the code's character
// in its run of numbered symbols.
TEST(PinyinTables, RowA2ReadsEachSymbolAsItsNumber)
{
    const struct
    {
        char32_t first;
        char32_t count;
    } runs[] = {{0x2170, 10}, {0x2488, 20}, {0x2474, 20}, {0x2460, 10}, {0x3220, 10}, {0x2160, 12}};
    for (int trail = 0xA1; trail <= 0xFE; ++trail) {
        const char32_t character = DecodeGbk(0xA2, trail).toUcs4().value(0);
        QString expected;
        for (const auto &run : runs)
            if (character >= run.first && character < run.first + run.count)
                expected = QString::number(character - run.first + 1);
        EXPECT_EQ(QString::fromLatin1(RowA2[trail - 0xA1]), expected) << std::hex << trail;
    }
}

TEST(PinyinTables, GreekCapitalsAndSmallLettersReadAlike)
{
    for (int i = 0; i < GreekCount; ++i) {
        const QString capital = DecodeGbk(0xA6, 0xA1 + i);
        const QString small = DecodeGbk(0xA6, 0xC1 + i);
        EXPECT_EQ(capital.toLower(), small) << i;
        EXPECT_EQ(ConvertToPinyin(capital, 0), ConvertToPinyin(small, 0));
    }
    EXPECT_EQ(ConvertToPinyin(DecodeGbk(0xA6, 0xE0), 2), U("?")); // a vertical bracket
}

} // namespace
