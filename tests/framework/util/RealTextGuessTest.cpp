// The guess on text shaped as people really write it, beside uchardet's
// answer on the same bytes: Latin brand names and signs inside Chinese,
// Japanese and Cyrillic words, Russian abbreviations that change case
// within a word, Mac line breaks, an address book in UTF-16 without a mark
// holding a Polish surname of accented letters alone.

#include "EncodingCorpus.h"
#include "util/ycCharsetDetectors.h"
#include "util/ycFileUtils.h"
#include "util/ycTextEncoding.h"

#include <gtest/gtest.h>

namespace {

struct RealTextCase
{
    const char *name;
    QString text;
    const char *encoding; // the file's
    const char *locale; // the desktop's
    const char *uchardet; // uchardet's answer on the bytes, for comparison
    const char *guess = nullptr; // ours, where it is not the file's encoding by name (a superset)
};

void PrintTo(const RealTextCase &c, std::ostream *os)
{
    *os << c.name << " in " << c.locale;
}

const QString Chinese = QStringLiteral(
    "ACN新闻：微软发布Windows版“碳市场”软件，QQ号用户可免费下载。\n"
    "该公司副总裁说“中国是最大的市场”，并将在北京设立研发中心。\n"
    "详情请访问www.example.com或致电客服热线。\n");
const QString TraditionalChinese = QStringLiteral(
    "微軟發表Windows版“繁體中文”介面，iPhone用戶也能使用。\n"
    "公司表示“台灣市場很重要”，將在台北設立新的辦公室。\n"
    "詳情請瀏覽www.example.com網站。\n");
const QString Japanese = QStringLiteral(
    "Windows版の新しいソフトが“話題”になっています。\n"
    "ラーメン大盛＋温泉たまご－今日のランチはＰＯＰＯで食べました。\n"
    "詳しくはwww.example.jpをご覧ください↓ここです。\n");
const QString Russian = QStringLiteral(
    "АвиаПорт сообщает: КамАЗ и МинЧС подписали договор о поставке.\n"
    "Новая Windows-версия программы доступна на сайте компании.\n"
    "ТАСС: в Москве открылся салон ГосНИИ ГА.\n");
// A blog's title in decorations, then a short credit line: ICU takes the
// Korean letters for common Chinese characters, surely.
const QString Korean = QStringLiteral(
    "<title>☆ ˚。˚귀염냥이。˚。★</title>\n"
    "원문: John Smith(ABC's senior editor)<BR>\n"
    "번역: 김종수<BR>\n");
// Names of a desktop that writes UTF-16 without a mark; "Żółć" is made of
// accented letters alone.
const QString FrenchAndPolish = QStringLiteral(
    "Prénom,Nom,Ville\r\nFrançois,Lefèvre,Genève\r\nRenée,Gärtner,Montréal\r\n"
    "Zofia,Żółć,Łódź\r\nJózef,Wiśniewski,Kraków\r\nHélène,Dupré,Orléans\r\n");

std::vector<RealTextCase> RealTextCases()
{
    return {
        {"gb2312_brand_names", Chinese, "GB2312", "C", "GB18030", "GB18030"},
        {"gb2312_brand_names", Chinese, "GB2312", "zh_CN", "GB18030", "GB18030"},
        {"big5_brand_names", TraditionalChinese, "Big5", "C", "BIG5"},
        {"big5_brand_names", TraditionalChinese, "Big5", "zh_TW", "BIG5"},
        {"euc_jp_signs", Japanese, "EUC-JP", "C", "EUC-JP"},
        {"euc_jp_signs", Japanese, "EUC-JP", "ja_JP", "EUC-JP"},
        {"shift_jis_signs", Japanese, "Shift_JIS", "C", "SHIFT_JIS"},
        {"koi8_r_abbreviations", Russian, "KOI8-R", "C", "KOI8-R"},
        {"koi8_r_abbreviations", Russian, "KOI8-R", "ru_RU", "KOI8-R"},
        {"iso_8859_5_abbreviations", Russian, "ISO-8859-5", "C", "ISO-8859-5"},
        {"iso_8859_5_abbreviations", Russian, "ISO-8859-5", "ru_RU", "ISO-8859-5"},
        {"euc_kr_decorated_title", Korean, "EUC-KR", "ko_KR", "WINDOWS-1252", "windows-949"},
        {"utf16le_accented_names", FrenchAndPolish, "UTF-16LE", "C", "WINDOWS-1252"},
        {"utf16le_accented_names", FrenchAndPolish, "UTF-16LE", "pl_PL", "WINDOWS-1252"},
    };
}

class RealTextGuess : public ::testing::TestWithParam<RealTextCase> {};

TEST_P(RealTextGuess, ReadsTheTextAsWritten)
{
    const RealTextCase &c = GetParam();
    const TLocaleScope locale(QString::fromLatin1(c.locale));
    const QByteArray bytes = EncodedAsKept(c.text, QString::fromLatin1(c.encoding));
    EXPECT_EQ(TCharsetDetectors::UchardetName(bytes), QString::fromLatin1(c.uchardet));
    const TTextGuess guess = TTextEncoding::GuessReading(bytes);
    EXPECT_EQ(guess.Encoding, QString::fromLatin1(c.guess ? c.guess : c.encoding));
    EXPECT_TRUE(guess.Sure) << guess.Rival.toStdString();
    EXPECT_EQ(TFileUtils::DecodeText(bytes), c.text);
}

INSTANTIATE_TEST_SUITE_P(Pages, RealTextGuess, ::testing::ValuesIn(RealTextCases()),
                         [](const auto &info) { return std::string(info.param.name) + "_" + info.param.locale; });

} // namespace
