// The one guess every text file gets, whether the import wizard reads it or
// the settings, word lists and templates are read through TFileUtils.

#include "EncodingCorpus.h"
#include "TestData.h"
#include "util/ycCharsetDetectors.h"
#include "util/ycFileUtils.h"
#include "util/ycGb18030.h"
#include "util/ycTextEncoding.h"
#include "util/ycTextJudge.h"

#include <QFile>
#include <algorithm>
#include <QLocale>
#include <QStringEncoder>
#include <gtest/gtest.h>
#include <unicode/ucnv.h>
#include <unicode/uscript.h>

namespace {

struct GuessCase
{
    const char *file; // under the import fixtures' encodings folder
    const char *locale; // this desktop's
    const char *guess;
    const char *firstLine;
};

QByteArray Fixture(const char *file)
{
    QFile in(QStringLiteral(QV_TEST_DATA "/import/encodings/") + QString::fromUtf8(file));
    EXPECT_TRUE(in.open(QIODevice::ReadOnly)) << file;
    return in.readAll();
}

class TextGuess : public ::testing::TestWithParam<GuessCase> {};

// UTF-16 without a mark is told by its zero bytes, Chinese text (whose 一
// puts a zero on the other side) as well as Latin; and TFileUtils reads
// every file as the wizard does.
TEST_P(TextGuess, ReadsTheFileAsWritten)
{
    const GuessCase &c = GetParam();
    const TLocaleScope locale(QString::fromLatin1(c.locale));
    const QByteArray bytes = Fixture(c.file);
    EXPECT_EQ(TTextEncoding::Guess(bytes), QString::fromLatin1(c.guess));
    const QString text = TFileUtils::DecodeText(bytes);
    EXPECT_FALSE(text.contains(QChar(0)));
    EXPECT_EQ(text.section(QStringLiteral("\r\n"), 0, 0), QString::fromUtf8(c.firstLine));
    EXPECT_EQ(text, TTextEncoding::Decode(bytes, QString::fromLatin1(c.guess)));
}

INSTANTIATE_TEST_SUITE_P(Files, TextGuess, ::testing::Values(
    GuessCase{"utf16le-latin.csv", "C", "UTF-16LE", "Name,City"},
    GuessCase{"utf16be-latin.csv", "C", "UTF-16BE", "Name,City"},
    GuessCase{"utf16le-chinese.csv", "zh_CN", "UTF-16LE", "姓名,电话"},
    GuessCase{"utf16be-chinese.csv", "C", "UTF-16BE", "姓名,电话"},
    GuessCase{"gbk.csv", "C", "GB18030", "姓名,手机,电子邮件,公司,职位,地址"},
    GuessCase{"windows-1252.csv", "zh_CN", "windows-1252", "Name,Company,City"}),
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

// The same file as the guess reads it in each of the locales.
std::vector<LocaleCase> InLocales(const char *name, const QByteArray &bytes, const char *codec, const QString &text,
                                  std::initializer_list<const char *> locales = {"C", "zh_CN"})
{
    std::vector<LocaleCase> cases;
    for (const char *locale : locales)
        cases.push_back({name, bytes, locale, codec, text});
    return cases;
}

// UTF-8 with a byte of another code page pasted in; read as UTF-8, the
// byte stands as a replacement character.
QByteArray Utf8WithStrayByte()
{
    return QStringLiteral("[Recent]\nFile1=/home/李明/文档/通讯录.hef\nFile2=/home/jürgen/Dokumente/Adressen.hef\n").toUtf8()
        + QByteArray("Note=caf\xE9 au lait\n");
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
    add(InLocales("utf8_one_nul", QByteArray("Tel,Ann\0ok", 10), "UTF-8", QString::fromUtf8("Tel,Ann\0ok", 10)));
    add(InLocales("utf8_two_nuls_near_end", twoNuls, "UTF-8", QString::fromLatin1(twoNuls)));
    add(InLocales("utf8_chinese", gbkNames.toUtf8(), "UTF-8", gbkNames));
    // UTF-16 told by what it reads as, not by where its zeros fall.
    add(InLocales("malayalam_lf_le", Encoded(malayalam, "UTF-16LE"), "UTF-16LE", malayalam));
    add(InLocales("malayalam_lf_be", Encoded(malayalam, "UTF-16BE"), "UTF-16BE", malayalam));
    add(InLocales("korean_le", Encoded(korean, "UTF-16LE"), "UTF-16LE", korean));
    add(InLocales("korean_be", Encoded(korean, "UTF-16BE"), "UTF-16BE", korean));
    add(InLocales("odd_length_le", Encoded(latin, "UTF-16LE") + 'x', "UTF-16LE", latin));
    add(InLocales("one_cjk_line_le", Encoded(QStringLiteral("李\n"), "UTF-16LE"), "UTF-16LE", QStringLiteral("李\n")));
    add(InLocales("one_cjk_line_be", Encoded(QStringLiteral("李\n"), "UTF-16BE"), "UTF-16BE", QStringLiteral("李\n")));
    // "李" alone in UTF-16LE: two letters with nothing to tell them from
    // the name they spell.
    add(InLocales("two_ascii_letters", QByteArray("Ng"), "UTF-8", QStringLiteral("Ng")));
    // Short legacy files: the desktop's code page where it reads plausibly,
    // the detector's answer where it does not.
    const QByteArray gbk = Encoded(gbkNames, "GBK");
    cases.push_back({"gbk_short", gbk, "zh_CN", "GB18030", gbkNames});
    // Too few bytes outside ASCII for a detector: the desktop's code page
    // stays, and the user picks another in the wizard's preview.
    cases.push_back({"gbk_short", gbk, "C", "windows-1252", QString(QStringDecoder("windows-1252").decode(gbk))});
    const QByteArray gbkNul = gbk + QByteArray("\0", 1);
    cases.push_back({"gbk_stray_nul", gbkNul, "zh_CN", "GB18030", gbkNames + QChar(0)});
    add(InLocales("big5_short", Encoded(big5Names, "Big5"), "Big5", big5Names));
    add(InLocales("shift_jis_short", Encoded(japanese, "Shift_JIS"), "Shift_JIS", japanese));
    add(InLocales("windows_1251_short", Encoded(russian, "windows-1251"), "windows-1251", russian));
    add(InLocales("windows_1252", Encoded(western, "windows-1252"), "windows-1252", western));
    // A few letters outside ASCII: uchardet's answer where it reads them,
    // before a desktop code page that reads them as other letters.
    const QString czech = QStringLiteral("Name=Antonín Dvořák\n");
    add(InLocales("czech_few_letters", Encoded(czech, "windows-1250"), "windows-1250", czech, {"C", "de_DE"}));
    const QString french = QStringLiteral("Note=Café crème\n");
    add(InLocales("french_few_letters", Encoded(french, "windows-1252"), "windows-1252", french, {"pl_PL", "cs_CZ"}));
    // Traditional Chinese kept in GBK is made of GBK's rare characters as
    // Big5 read as GBK is; where both detectors name GB18030, a paragraph
    // of it does not send the file to the desktop's code page.
    const QString mixedChinese = QStringLiteral(
        "我们的通讯录里有很多朋友和同事的联系方式，每个人都有电话号码和电子邮件地址。\n"
        "上个月公司搬到了新的办公楼，所以大家的地址都需要更新一下。请在周五之前检查自己的信息。\n"
        "如果发现错误，请直接告诉行政部门的王小姐，她会帮助大家修改。谢谢大家的配合与支持。\n"
        "在資訊科技快速發展的今天，開發及測試軟體的速度是不容忽視的課題。\n"
        "為加快開發的速度，我們常希望能利用一些已經寫好的程式庫，並且有一個適合的語言可供使用。\n"
        "這份名單是從臺灣分公司轉來的，請將聯絡資料整理後寄回總部。\n");
    add(InLocales("gbk_with_traditional", Encoded(mixedChinese, "GBK"), "GB18030", mixedChinese,
                  {"C", "de_DE", "zh_CN", "zh_TW"}));
    // Line breaks of a Mac's "CSV (Macintosh)" are a CR alone: ASCII still.
    const std::pair<const char *, const char *> macFiles[] = {
        {"cr_only_csv", "Name\rAnn\rBob\rEve\r"}, {"cr_only_word_list", "Ann\rBob\r"}, {"cr_only_utf8", "Name,City\rAnn,Köln\r"}};
    for (const auto &[name, file] : macFiles)
        add(InLocales(name, QByteArray(file), "UTF-8", QString::fromUtf8(file), {"C", "ru_RU", "ml_IN"}));
    // Š and Ž sit where windows-1250 has © and ®.
    const QString czechIso = QStringLiteral("Šárka Žáková,Plzeň\n");
    add(InLocales("iso_8859_2_czech", Encoded(czechIso, "ISO-8859-2"), "ISO-8859-2", czechIso, {"cs_CZ", "pl_PL", "C"}));
    // A Chinese name among English rows: too few bytes for a detector, which
    // names Thai, but GBK reads them as common characters.
    const QString oneChineseName = QStringLiteral("Name,Phone\r\nJohn Smith,555-1234\r\n王小明,555-2222\r\n");
    add(InLocales("gbk_name_among_ascii", Encoded(oneChineseName, "GBK"), "GB18030", oneChineseName, {"C"}));
    // A few stray bytes do not make UTF-8 a code page, in any locale.
    add(InLocales("utf8_stray_byte", Utf8WithStrayByte(), "UTF-8", QString::fromUtf8(Utf8WithStrayByte()),
                  {"C", "zh_CN", "zh_TW", "ja_JP", "ru_RU", "pl_PL", "ar_EG"}));
    return cases;
}

class GuessInLocale : public ::testing::TestWithParam<LocaleCase> {};

// Every reader gets the one guess: TFileUtils reads the text the guess
// names.
TEST_P(GuessInLocale, ReadsTheTextAsWritten)
{
    const LocaleCase &c = GetParam();
    const TLocaleScope locale(QString::fromLatin1(c.locale));
    EXPECT_EQ(TTextEncoding::Guess(c.bytes), QString::fromLatin1(c.codec));
    EXPECT_EQ(TFileUtils::DecodeText(c.bytes), c.text);
}

INSTANTIATE_TEST_SUITE_P(Files, GuessInLocale, ::testing::ValuesIn(LocaleCases()),
                         [](const auto &info) { return std::string(info.param.name) + "_" + info.param.locale; });

// The same files after some KB of ASCII lines (a page's markup, an address
// book's English names first), which read alike in every code page: the
// guess still reads them as written.
std::vector<LocaleCase> AfterAsciiLines()
{
    QByteArray lines;
    for (int i = 0; lines.size() < 6 * 1024; ++i)
        lines += "Contact " + QByteArray::number(i) + ",contact" + QByteArray::number(i) + "@example.com,555-0100\n";
    std::vector<LocaleCase> cases;
    for (LocaleCase c : LocaleCases()) {
        if (c.bytes.contains('\0') || c.bytes.startsWith("\xEF\xBB\xBF"))
            continue; // UTF-16 and marked files keep their start
        c.bytes.prepend(lines);
        c.text.prepend(QString::fromLatin1(lines));
        cases.push_back(c);
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(AfterAsciiLines, GuessInLocale, ::testing::ValuesIn(AfterAsciiLines()),
                         [](const auto &info) { return std::string(info.param.name) + "_" + info.param.locale; });

TEST(LegacyCodePage, FollowsTheLocalesLanguage)
{
    const struct { const char *locale; const char *codePage; } cases[] = {
        {"C", "windows-1252"}, {"de_DE", "windows-1252"}, {"zh_CN", "GBK"}, {"zh_TW", "Big5"},
        {"zh_HK", "Big5"}, {"ja_JP", "Shift_JIS"}, {"ru_RU", "windows-1251"}, {"pl_PL", "windows-1250"},
        {"vi_VN", "windows-1258"}, {"lt_LT", "windows-1257"}, {"lv_LV", "windows-1257"}, {"et_EE", "windows-1257"},
        {"th_TH", "windows-874"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TFileUtils::LegacyCodecNameOf(QLocale(QString::fromLatin1(c.locale))), QByteArray(c.codePage)) << c.locale;
}

// The locale comes from the environment as the C library takes it for
// characters, at the time of the guess.
TEST(LegacyCodePage, IsTheCharacterLocalesOfTheEnvironment)
{
    const struct { const char *lcAll; const char *lcCtype; const char *lang; const char *codePage; } cases[] = {
        {"", "", "", "windows-1252"},
        {"", "", "ru_RU.UTF-8", "windows-1251"},
        {"", "ja_JP.eucJP", "ru_RU.UTF-8", "Shift_JIS"},
        {"zh_TW.UTF-8", "ja_JP.UTF-8", "ru_RU.UTF-8", "Big5"},
        {"C", "", "ru_RU.UTF-8", "windows-1252"},
        {"", "", "sr_RS.UTF-8@latin", "windows-1252"},
    };
    const auto set = [](const char *name, const char *value) {
        if (*value)
            qputenv(name, value);
        else
            qunsetenv(name);
    };
    for (const auto &c : cases) {
        set("LC_ALL", c.lcAll);
        set("LC_CTYPE", c.lcCtype);
        set("LANG", c.lang);
        EXPECT_EQ(TFileUtils::LegacyCodecName(), QByteArray(c.codePage)) << c.lcAll << "|" << c.lcCtype << "|" << c.lang;
    }
    for (const char *name : {"LC_ALL", "LC_CTYPE", "LANG"})
        qunsetenv(name);
}

// Every code page the wizard offers reads as itself: a detector's ISO
// name is never read in a Windows page whose letters sit elsewhere, and
// where a detector's name stands for a superset, the superset reads each
// of its letters the same.
TEST(KnownEncodings, DetectorsNamesReadAsThemselves)
{
    for (const char *iso : {"ISO-8859-2", "ISO-8859-5", "ISO-8859-6", "ISO-8859-7", "ISO-8859-8", "ISO-8859-9",
                            "ISO-8859-13", "ISO-8859-15", "KOI8-U", "KOI8-R", "windows-1257", "windows-1258",
                            "IBM866", "windows-874", "EUC-JP"}) {
        EXPECT_EQ(TCharsetDetectors::KnownNameOf(QString::fromLatin1(iso).toUpper()), QString::fromLatin1(iso));
        const QList<TTextEncodingInfo> &known = TTextEncoding::Known();
        EXPECT_TRUE(std::any_of(known.begin(), known.end(), [&](const auto &k) { return k.Name == QLatin1String(iso); }))
            << iso << " is not offered";
    }
    for (const TTextEncodingInfo &known : TTextEncoding::Known())
        EXPECT_TRUE(TTextEncoding::Encode(QStringLiteral("a"), known.Name, false)) << known.Name.toStdString();
    for (const char *superset : {"ISO-8859-1", "ISO-8859-8-I", "TIS-620", "ISO-8859-11"}) {
        const QString name = TCharsetDetectors::KnownNameOf(QString::fromLatin1(superset));
        ASSERT_FALSE(name.isEmpty()) << superset;
        for (int b = 0xA0; b <= 0xFF; ++b) {
            const QByteArray byte(1, char(b));
            const QString letter = TTextEncoding::Decode(byte, QString::fromLatin1(superset));
            if (letter != QChar(QChar::ReplacementCharacter) && !letter.at(0).isNull())
                EXPECT_EQ(TTextEncoding::Decode(byte, name), letter) << superset << " byte " << b;
        }
    }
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

// The guess looks at a sample, but a file is UTF-8 only when every byte
// is: rows of another code page after 64 KB of ASCII are that code page,
// and a stray byte there leaves UTF-8 UTF-8.
TEST(TextGuess, JudgesTheRowsAfterTheFirst64KB)
{
    QByteArray ascii = "Name,City\r\n";
    while (ascii.size() < 70 * 1024)
        ascii += "Anna Schmidt,Berlin\r\n";
    const QString western = QStringLiteral("Jürgen Müller,Köln\r\nRenée Gärtner,Genève\r\n");
    const QString chinese = QStringLiteral("李明,北京\r\n");
    const struct { QByteArray bytes; const char *guess; } cases[] = {
        {ascii + Encoded(western, "windows-1252"), "windows-1252"},
        {ascii + Encoded(chinese, "UTF-8") + QByteArray("caf\xE9\r\n") + Encoded(chinese, "UTF-8"), "UTF-8"},
        {Encoded(chinese, "UTF-8") + ascii + QByteArray("caf\xE9\r\n") + Encoded(western, "UTF-8"), "UTF-8"},
    };
    const TLocaleScope locale(QStringLiteral("C"));
    for (const auto &c : cases) {
        EXPECT_EQ(TTextEncoding::Guess(c.bytes), QString::fromLatin1(c.guess));
        if (QLatin1String(c.guess) != QLatin1String("UTF-8"))
            EXPECT_NO_THROW(TTextEncoding::DecodeWhole(c.bytes, QString::fromLatin1(c.guess)));
    }
}

// Rows of names past the first few kilobytes, in a code page, with bytes
// no character of it is made of after them.
QByteArray AddressBookWithBadBytes(const QString &names, const char *encoding, const QByteArray &bad)
{
    QString rows = QStringLiteral("Name,City\r\n");
    while (rows.size() < 12 * 1024)
        rows += names;
    return Encoded(rows, encoding) + bad + Encoded(names, encoding);
}

// A reading is judged on its first rows, but read whole: a byte far down
// that the code page does not hold keeps the guess off it.
TEST(TextGuess, ReadsEveryByteOfTheSampleInTheCodePageItNames)
{
    const struct { const char *encoding; QByteArray bytes; } cases[] = {
        {"GB18030", AddressBookWithBadBytes(QStringLiteral("王建国,北京市海淀区\r\n"), "GBK", "\xFF")},
        {"GB18030", AddressBookWithBadBytes(QStringLiteral("王建国,北京市海淀区\r\n"), "GBK", "\x81\x30\x20")},
        {"Big5", AddressBookWithBadBytes(QStringLiteral("陳大文,臺北市信義區\r\n"), "Big5", "\xA4\r")},
    };
    const TLocaleScope locale(QStringLiteral("C"));
    for (const auto &c : cases) {
        const TTextGuess guess = TTextEncoding::GuessReading(c.bytes);
        EXPECT_NE(guess.Encoding, QString::fromLatin1(c.encoding)) << c.encoding;
        EXPECT_FALSE(guess.Sure) << c.encoding;
    }
}

// UTF-8 whose stray bytes all come before its letters is still UTF-8 with
// strays: the count of the strays so far decides nothing.
TEST(TextGuess, CountsTheLettersAfterTheStrays)
{
    QByteArray bytes;
    for (int i = 0; i < 40; ++i)
        bytes += Encoded(QStringLiteral("Note=café crème\n"), "windows-1252");
    for (int i = 0; i < 60; ++i)
        bytes += QStringLiteral("Straße=Müller, Köln\n").toUtf8();
    const TLocaleScope locale(QStringLiteral("C"));
    EXPECT_EQ(TTextEncoding::Guess(bytes), QStringLiteral("UTF-8"));
}

// The judgement stops where a text can no longer pass, and never before:
// odd words first are outweighed by the sound words after them.
TEST(TextJudge, WeighsTheWholeTextWhateverComesFirst)
{
    const auto words = [](const char *word, int count) { return QString::fromUtf8(word).repeated(count); };
    const struct { QString text; bool plausible; } cases[] = {
        {words("ÀÉÎ ", 60) + words("café ", 400), true},
        {words("café ", 400) + words("ÀÉÎ ", 60), true},
        {words("ÀÉÎ ", 200) + words("café ", 100), false},
        {words("café ", 400) + QChar(0xFFFD), false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TTextJudge::Judge(c.text, true).Plausible(), c.plausible) << c.text.left(12).toStdString();
}

// GB2312's characters, looked up, are the ones its converter writes.
TEST(TextJudge, RareChineseIsWhatGb2312DoesNotHold)
{
    UErrorCode status = U_ZERO_ERROR;
    UConverter *gb2312 = ucnv_open("ibm-1383", &status);
    ucnv_setFromUCallBack(gb2312, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    ASSERT_TRUE(U_SUCCESS(status));
    int differ = 0;
    for (char16_t c = 0x2E80; c < 0xD800; ++c) {
        char bytes[8];
        status = U_ZERO_ERROR;
        ucnv_reset(gb2312);
        ucnv_fromUChars(gb2312, bytes, sizeof bytes, &c, 1, &status);
        UErrorCode scriptStatus = U_ZERO_ERROR;
        const bool han = uscript_getScript(c, &scriptStatus) == USCRIPT_HAN;
        if (han && (TTextJudge::RareChinese(QString(QChar(c))) > 0) != U_FAILURE(status) && ++differ <= 5)
            ADD_FAILURE() << std::hex << int(c);
    }
    ucnv_close(gb2312);
    EXPECT_EQ(differ, 0);
}

// Vietnamese is typed as whole letters; windows-1258 holds some whole and
// the rest as a letter and a tone mark: read whole, written as the page
// holds them.
TEST(Windows1258, ReadsWholeLettersAndWritesThePagesForm)
{
    const QString name = QStringLiteral("Nguyễn Thị Hường");
    // ễ is ê and a tilde, ị i and a dot below, ườ ư, ơ and a grave.
    const QByteArray kept = QByteArray("Nguy\xEA\xDEn Thi\xF2 H\xFD\xF5\xCCng");
    EXPECT_EQ(TTextEncoding::Decode(kept, QStringLiteral("windows-1258")), name);
    EXPECT_EQ(TTextEncoding::Encode(name, QStringLiteral("windows-1258"), false), kept);
    // Letters the page holds whole stay whole; a letter no page has is refused.
    EXPECT_EQ(TTextEncoding::Encode(QStringLiteral("Đà Lạt"), QStringLiteral("windows-1258"), false),
              QByteArray("\xD0\xE0 La\xF2t"));
    EXPECT_FALSE(TTextEncoding::Encode(QStringLiteral("Łódź"), QStringLiteral("windows-1258"), false));
}

// "OEM" text files are in the DOS code page of the desktop's language.
TEST(OemCodePage, FollowsTheLocale)
{
    const struct { const char *locale; const char *codePage; const char *word; } cases[] = {
        {"C", "IBM437", "Street"}, {"en_US", "IBM437", "Street"}, {"en_GB", "IBM850", "Café"},
        {"de_DE", "IBM850", "Straße"}, {"fr_FR", "IBM850", "Château"}, {"ru_RU", "IBM866", "Привет"},
        {"uk_UA", "IBM866", "Київ"}, {"pl_PL", "IBM852", "Żółć"}, {"cs_CZ", "IBM852", "Dvořák"},
        {"el_GR", "IBM737", "Αθήνα"}, {"tr_TR", "IBM857", "İstanbul"}, {"he_IL", "IBM862", "שלום"},
        {"ar_EG", "windows-720", "مرحبا"}, {"lt_LT", "IBM775", "Šiauliai"}, {"zh_CN", "GBK", "北京"},
        {"zh_TW", "Big5", "臺北"}, {"ja_JP", "Shift_JIS", "東京"},
    };
    for (const auto &c : cases) {
        const QString page = TTextEncoding::OemCodePageOf(QLocale(QString::fromLatin1(c.locale)));
        EXPECT_EQ(page, QString::fromLatin1(c.codePage)) << c.locale;
        // The page is one the converters know, and holds the language's letters.
        const QString word = QString::fromUtf8(c.word);
        const std::optional<QByteArray> bytes = TTextEncoding::Encode(word, page, false);
        ASSERT_TRUE(bytes) << c.locale;
        EXPECT_EQ(TTextEncoding::Decode(*bytes, page), word) << c.locale;
    }
}

} // namespace

namespace {

// ICU's verdict on the bytes as GB18030.
bool IcuReadsGb18030(QByteArrayView bytes, bool moreFollow)
{
    static UConverter *const converter = [] {
        UErrorCode status = U_ZERO_ERROR;
        UConverter *opened = ucnv_open("GB18030", &status);
        ucnv_setToUCallBack(opened, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
        return opened;
    }();
    ucnv_reset(converter);
    UErrorCode status = U_ZERO_ERROR;
    UChar text[64];
    UChar *target = text;
    const char *source = bytes.data();
    ucnv_toUnicode(converter, &target, std::end(text), &source, source + bytes.size(), nullptr, !moreFollow, &status);
    return U_SUCCESS(status);
}

} // namespace

// The shape check reads every sequence of one to four bytes as ICU's
// converter does, whole and cut short by the end of a sample.
TEST(Gb18030, ReadsEverySequenceAsTheConverterDoes)
{
    QByteArray bytes(4, '\0');
    int differ = 0;
    const auto compare = [&](qsizetype length) {
        for (bool moreFollow : {false, true})
            if (TGb18030::IsWhole(bytes.first(length), moreFollow) != IcuReadsGb18030(bytes.first(length), moreFollow)
                && ++differ <= 5)
                ADD_FAILURE() << bytes.first(length).toHex(' ').toStdString() << (moreFollow ? " cut" : "");
    };
    for (int first = 0; first < 0x100; ++first) {
        bytes[0] = char(first);
        compare(1);
        for (int second = 0; second < 0x100; ++second) {
            bytes[1] = char(second);
            compare(2);
            if (first < 0x81 || first > 0xFE || second < 0x30 || second > 0x39)
                continue;
            for (int third = 0x80; third < 0x100; ++third) {
                bytes[2] = char(third);
                compare(3);
                for (int fourth = 0x2F; fourth <= 0x3A; ++fourth) {
                    bytes[3] = char(fourth);
                    compare(4);
                }
            }
        }
    }
    EXPECT_EQ(differ, 0);
}

// Long runs of Chinese are read eight bytes at a time: one byte among them
// that is no part of a pair, at any place, is still found.
TEST(Gb18030, FindsABadByteInALongRunOfPairs)
{
    const QByteArray run = QByteArray("\xB1\xB1\xBE\xA9").repeated(8);
    for (qsizetype place = 0; place < run.size(); ++place)
        for (const char bad : {'\x80', '\xFF', '\x30', '\x7F', ' '}) {
            QByteArray bytes = run;
            bytes[place] = bad;
            for (bool moreFollow : {false, true})
                EXPECT_EQ(TGb18030::IsWhole(bytes, moreFollow), IcuReadsGb18030(bytes, moreFollow))
                    << bytes.toHex(' ').toStdString() << (moreFollow ? " cut" : "");
        }
}
