// The one guess every text file gets, whether the import wizard reads it or
// the settings, word lists and templates are read through TFileUtils.

#include "TestData.h"
#include "util/ycFileUtils.h"
#include "util/ycTextEncoding.h"

#include <QFile>
#include <QLocale>
#include <QStringEncoder>
#include <gtest/gtest.h>

namespace {

struct GuessCase
{
    const char *file; // under the import fixtures' encodings folder
    const char *legacy; // this desktop's code page
    const char *guess;
    const char *firstLine;
};

QByteArray Fixture(const char *file)
{
    QFile in(QStringLiteral(QV_TEST_DATA "/import/encodings/") + QString::fromUtf8(file));
    EXPECT_TRUE(in.open(QIODevice::ReadOnly)) << file;
    return in.readAll();
}

class TextGuess : public ::testing::TestWithParam<GuessCase>
{
protected:
    void TearDown() override { TFileUtils::SetLegacyCodec({}); }
};

// UTF-16 without a mark is told by its zero bytes, Chinese text (whose 一
// puts a zero on the other side) as well as Latin; and TFileUtils reads
// every file as the wizard does.
TEST_P(TextGuess, ReadsTheFileAsWritten)
{
    const GuessCase &c = GetParam();
    TFileUtils::SetLegacyCodec(c.legacy);
    const QByteArray bytes = Fixture(c.file);
    EXPECT_EQ(TTextEncoding::Guess(bytes), QString::fromLatin1(c.guess));
    const QString text = TFileUtils::DecodeText(bytes);
    EXPECT_FALSE(text.contains(QChar(0)));
    EXPECT_EQ(text.section(QStringLiteral("\r\n"), 0, 0), QString::fromUtf8(c.firstLine));
    EXPECT_EQ(text, TTextEncoding::Decode(bytes, QString::fromLatin1(c.guess)));
}

INSTANTIATE_TEST_SUITE_P(Files, TextGuess, ::testing::Values(
    GuessCase{"utf16le-latin.csv", "windows-1252", "UTF-16LE", "Name,City"},
    GuessCase{"utf16be-latin.csv", "windows-1252", "UTF-16BE", "Name,City"},
    GuessCase{"utf16le-chinese.csv", "GBK", "UTF-16LE", "姓名,电话"},
    GuessCase{"utf16be-chinese.csv", "windows-1252", "UTF-16BE", "姓名,电话"},
    GuessCase{"gbk.csv", "windows-1252", "GB18030", "姓名,手机,电子邮件,公司,职位,地址"},
    GuessCase{"windows-1252.csv", "GBK", "windows-1252", "Name,Company,City"}),
    FixtureFileCaseName());

QByteArray Encoded(const QString &text, const char *encoding)
{
    QStringEncoder encoder(encoding);
    EXPECT_TRUE(encoder.isValid()) << encoding;
    return encoder.encode(text);
}

struct LocaleCase
{
    const char *name;
    QByteArray bytes;
    const char *locale; // the desktop's, which names the legacy code page
    const char *codec;
    QString text;
};

void PrintTo(const LocaleCase &c, std::ostream *os)
{
    *os << c.name << " in " << c.locale;
}

// The same file as the guess reads it in the C and in a Chinese locale.
std::vector<LocaleCase> InBoth(const char *name, const QByteArray &bytes, const char *codec, const QString &text)
{
    return {{name, bytes, "C", codec, text}, {name, bytes, "zh_CN", codec, text}};
}

std::vector<LocaleCase> LocaleCases()
{
    const QString latin = QStringLiteral("Name,City\r\nAnn,Köln\r\n");
    const QString malayalam = QStringLiteral("പേര്\nമലയാളം\n");
    // 가 and 대 have a zero low byte: more of them than of ASCII.
    const QString korean = QStringLiteral("가수,대구\n대가,가게\n");
    const QString gbkNames = QStringLiteral("姓名,电话\n李娜,123");
    const QString big5Names = QStringLiteral("姓名,電話\n陳大文,123");
    const QString japanese = QStringLiteral("氏名,電話\n山田太郎,090");
    const QString russian = QStringLiteral("Имя,Телефон\nИван Петров,123");
    const QString western = QStringLiteral("Name,City\nJürgen Müller,Köln\nRenée Gärtner,Düsseldorf\nFrançois Lefèvre,Genève\n");
    // Read in pairs, the letters before the NULs are CJK characters.
    QByteArray rows;
    while (rows.size() < 240)
        rows += "Anna Schmidt,Berlin\n";
    const QByteArray twoNuls = rows.left(240) + QByteArray("a\0bcd\0efgh", 10);

    std::vector<LocaleCase> cases;
    const auto add = [&cases](std::vector<LocaleCase> more) { cases.insert(cases.end(), more.begin(), more.end()); };
    // A stray NUL in UTF-8 is no UTF-16.
    add(InBoth("utf8_one_nul", QByteArray("Tel,Ann\0ok", 10), "UTF-8", QString::fromUtf8("Tel,Ann\0ok", 10)));
    add(InBoth("utf8_two_nuls_near_end", twoNuls, "UTF-8", QString::fromLatin1(twoNuls)));
    add(InBoth("utf8_chinese", gbkNames.toUtf8(), "UTF-8", gbkNames));
    // UTF-16 told by what it reads as, not by where its zeros fall.
    add(InBoth("malayalam_lf_le", Encoded(malayalam, "UTF-16LE"), "UTF-16LE", malayalam));
    add(InBoth("malayalam_lf_be", Encoded(malayalam, "UTF-16BE"), "UTF-16BE", malayalam));
    add(InBoth("korean_le", Encoded(korean, "UTF-16LE"), "UTF-16LE", korean));
    add(InBoth("korean_be", Encoded(korean, "UTF-16BE"), "UTF-16BE", korean));
    add(InBoth("odd_length_le", Encoded(latin, "UTF-16LE") + 'x', "UTF-16LE", latin));
    add(InBoth("one_cjk_line_le", Encoded(QStringLiteral("李\n"), "UTF-16LE"), "UTF-16LE", QStringLiteral("李\n")));
    add(InBoth("one_cjk_line_be", Encoded(QStringLiteral("李\n"), "UTF-16BE"), "UTF-16BE", QStringLiteral("李\n")));
    // "李" alone in UTF-16LE: two letters with nothing to tell them from
    // the name they spell.
    add(InBoth("two_ascii_letters", QByteArray("Ng"), "UTF-8", QStringLiteral("Ng")));
    // Short legacy files: the desktop's code page where it reads plausibly,
    // the detector's answer where it does not.
    const QByteArray gbk = Encoded(gbkNames, "GBK");
    cases.push_back({"gbk_short", gbk, "zh_CN", "GB18030", gbkNames});
    // Too few bytes outside ASCII for a detector: the desktop's code page
    // stays, and the user picks another in the wizard's preview.
    cases.push_back({"gbk_short", gbk, "C", "windows-1252", QString(QStringDecoder("windows-1252").decode(gbk))});
    const QByteArray gbkNul = gbk + QByteArray("\0", 1);
    cases.push_back({"gbk_stray_nul", gbkNul, "zh_CN", "GB18030", gbkNames + QChar(0)});
    add(InBoth("big5_short", Encoded(big5Names, "Big5"), "Big5", big5Names));
    add(InBoth("shift_jis_short", Encoded(japanese, "Shift_JIS"), "Shift_JIS", japanese));
    add(InBoth("windows_1251_short", Encoded(russian, "windows-1251"), "windows-1251", russian));
    add(InBoth("windows_1252", Encoded(western, "windows-1252"), "windows-1252", western));
    return cases;
}

class GuessInLocale : public ::testing::TestWithParam<LocaleCase>
{
protected:
    void TearDown() override { TFileUtils::SetLegacyCodec({}); }
};

// Every reader gets the one guess: TFileUtils reads the text the guess
// names.
TEST_P(GuessInLocale, ReadsTheTextAsWritten)
{
    const LocaleCase &c = GetParam();
    TFileUtils::SetLegacyCodec(TFileUtils::LegacyCodecNameOf(QLocale(QString::fromLatin1(c.locale))));
    EXPECT_EQ(TTextEncoding::Guess(c.bytes), QString::fromLatin1(c.codec));
    EXPECT_EQ(TFileUtils::DecodeText(c.bytes), c.text);
}

INSTANTIATE_TEST_SUITE_P(Files, GuessInLocale, ::testing::ValuesIn(LocaleCases()),
                         [](const auto &info) { return std::string(info.param.name) + "_" + (info.param.locale[0] == 'C' ? "C" : "zh_CN"); });

TEST(LegacyCodePage, FollowsTheLocalesLanguage)
{
    const struct { const char *locale; const char *codePage; } cases[] = {
        {"C", "windows-1252"}, {"de_DE", "windows-1252"}, {"zh_CN", "GBK"}, {"zh_TW", "Big5"},
        {"zh_HK", "Big5"}, {"ja_JP", "Shift_JIS"}, {"ru_RU", "windows-1251"}, {"pl_PL", "windows-1250"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TFileUtils::LegacyCodecNameOf(QLocale(QString::fromLatin1(c.locale))), QByteArray(c.codePage)) << c.locale;
}

// Zero bytes alone do not make UTF-16: the pairs must read as text, and a
// last odd byte beside one NUL is no evidence.
TEST(TextGuess, ZeroBytesThatAreNotUtf16)
{
    const struct { QByteArray bytes; const char *why; } cases[] = {
        {QByteArray("A\0\0\0B\0\0\0", 8), "UTF-32: NUL units"},
        {QByteArray("a\0b", 3), "one NUL beside a last odd byte"},
        {QByteArray("A,B\r\n1,\0002\r\n", 12), "8-bit lines with a NUL"},
        {Fixture("utf16le-lone-surrogate.csv"), "a lone surrogate"},
    };
    for (const auto &c : cases)
        EXPECT_FALSE(TTextEncoding::Guess(c.bytes).startsWith(QLatin1String("UTF-16"))) << c.why;
}

} // namespace
