// The one guess every text file gets, whether the import wizard reads it or
// the settings, word lists and templates are read through TFileUtils.

#include "TestData.h"
#include "util/ycFileUtils.h"
#include "util/ycTextEncoding.h"

#include <QFile>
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

// Zero bytes alone do not make UTF-16: the pairs must read as text, and a
// file of UTF-16 is made of whole pairs.
TEST(TextGuess, ZeroBytesThatAreNotUtf16)
{
    const struct { QByteArray bytes; const char *why; } cases[] = {
        {QByteArray("A\0\0\0B\0\0\0", 8), "UTF-32: NUL units"},
        {QByteArray("a\0b", 3), "odd length"},
        {QByteArray("A,B\r\n1,\0002\r\n", 12), "8-bit lines with a NUL"},
        {Fixture("utf16le-lone-surrogate.csv"), "a lone surrogate"},
    };
    for (const auto &c : cases)
        EXPECT_FALSE(TTextEncoding::Guess(c.bytes).startsWith(QLatin1String("UTF-16"))) << c.why;
}

} // namespace
