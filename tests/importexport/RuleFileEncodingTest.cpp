// A custom rule file kept in a desktop's code page, or holding a stray NUL,
// is learned into as the wizard does it: the lines the learning leaves
// alone keep their bytes, the learned one is in the file's encoding, and
// every rule still matches on the next run.
#include "CustomRuleHome.h"
#include "ycImportFieldMatchRules.h"
#include "util/ycException.h"
#include "util/ycFileUtils.h"
#include "util/ycIniFile.h"

#include <QLocale>
#include <QStringEncoder>

namespace {

// The texts are kept as Unicode and turned into the named encoding just before they are written.
// The header in mobile must not occur in rules, or there would be nothing new to learn, while
// homePhone has to match the expression already in the file.
struct TRuleFileCase
{
    const char *name;
    const char *encoding;
    QString rules; // the general rules last, so that the learned line ends the file
    QString homePhone; // a header the file's expression rule matches
    QString mobile; // learned
};

// GoogleTest finds this overload through the type and prints the name in failure messages; without
// it the struct would appear as raw bytes.
void PrintTo(const TRuleFileCase &c, std::ostream *os)
{
    *os << c.name;
}

// Which encodings QStringEncoder knows by name can depend on how Qt was built, so an unknown one
// is reported here by its name. No byte order mark is written by default, which lets a line be
// encoded alone and appended to bytes encoded earlier.
QByteArray Encoded(const QString &text, const char *encoding)
{
    QStringEncoder encoder(encoding);
    EXPECT_TRUE(encoder.isValid()) << encoding;
    return encoder.encode(text);
}

// The first entry is the field that the tests learn into, so the mobile phone has to stay in
// front.
const TFieldNameDisplayNamePairDynArray Fields = {
    {QStringLiteral("C_Mobile"), QStringLiteral("Mobile Phone")},
    {QStringLiteral("C_HomePhone"), QStringLiteral("Home Phone")},
};

// The desktop's locale, set as the desktop sets it: LC_ALL overrides the rest.
class TLocaleScope
{
public:
    explicit TLocaleScope(const char *locale)
    {
        // "C" is passed as it is, while a language gets the UTF-8 suffix: "zh_CN" becomes
        // "zh_CN.UTF-8". The setting lasts until the end of the enclosing block, so rules must be
        // loaded inside it to be read under that locale.
        qputenv("LC_ALL", QByteArray(locale) + (QByteArray(locale) == "C" ? "" : ".UTF-8"));
    }
    ~TLocaleScope() { qunsetenv("LC_ALL"); }
};

class RuleFileEncoding : public CustomRuleHome, public ::testing::WithParamInterface<TRuleFileCase>
{
protected:

    // Reads the rules through a manager of its own, so the result shows what was saved to the file
    // and not what the learning manager still holds.
    static QStringList Proposed(const QStringList &headers)
    {
        const auto manager = TImportFieldMatchRuleManager::ForClassName(QStringLiteral("TContact"));
        TImportTableDataFieldMapping mapping(headers, manager->Rule(), Fields);
        QStringList fields;
        for (int column = 0; column < mapping.GetColumnCount(); ++column)
            fields << mapping.GetTargetFieldAt(column);
        return fields;
    }
};

TEST_P(RuleFileEncoding, LearningKeepsTheOtherLinesBytes)
{
    const TRuleFileCase &c = GetParam();
    // The learned line has to end the way the file's other lines do, so the expected ending is
    // taken from the rules themselves.
    const QString lineBreak = c.rules.contains(QLatin1String("\r\n")) ? QStringLiteral("\r\n") : QStringLiteral("\n");
    const QByteArray before = Encoded(c.rules, c.encoding);
    // The same bytes must be read and extended alike under both locales, so the file's encoding
    // may not be taken from the desktop. Writing the file anew in each pass removes the line
    // learned in the pass before.
    for (const char *locale : {"C", "zh_CN"}) {
        SCOPED_TRACE(locale);
        const TLocaleScope desktop(locale);
        WriteCustom(before);
        const auto manager = TImportFieldMatchRuleManager::ForClassName(QStringLiteral("TContact"));
        manager->Storage().LearnMatch(c.mobile, Fields.first());
        manager->Storage().Save();
        // The rules end with a line break inside the general section, so learning amounts to
        // appending one line: the old bytes, then "Mobile=", the header and the line break, all in
        // the file's encoding.
        const QByteArray learned = Encoded(QStringLiteral("Mobile=") + c.mobile + lineBreak, c.encoding);
        // Hexadecimal text makes a failure readable, since the bytes are mostly not valid in the
        // console's encoding.
        EXPECT_EQ(ReadCustom().toHex(' '), (before + learned).toHex(' '));
        EXPECT_EQ(TycIniFile(CustomFile(), false).ReadSections(),
                  (QStringList{QStringLiteral("RegExprRule"), QStringLiteral("GeneralRule")}));
        // The first header is found through the learned line, the second through the expression
        // that was there before. The second one matches only if the expression's non-ASCII letters
        // were decoded correctly.
        EXPECT_EQ(Proposed({c.mobile, c.homePhone}), (QStringList{QStringLiteral("C_Mobile"), QStringLiteral("C_HomePhone")}));
    }
}

// In the last case the rules take 85 bytes and "Mobile=Handy" with its line break adds 13, which
// gives the even length of 98. Together with the NUL byte this could pass for UTF-16, yet the file
// must still be read as UTF-8. Changing any of its texts changes that sum.
INSTANTIATE_TEST_SUITE_P(Files, RuleFileEncoding, ::testing::Values(
    TRuleFileCase{"big5", "Big5",
                  QStringLiteral("[RegExprRule]\nHomePhone=^(\u4f4f\u5b85|\u5bb6\u88e1)\u96fb\u8a71$\n[GeneralRule]\n"
                                 "FullName=\u59d3\u540d,\u540d\u5b57\nCompany=\u516c\u53f8\u540d\u7a31\n"),
                  QStringLiteral("\u5bb6\u88e1\u96fb\u8a71"), QStringLiteral("\u884c\u52d5\u96fb\u8a71")},
    TRuleFileCase{"windows_1251", "windows-1251",
                  QStringLiteral("[RegExprRule]\nHomePhone=^\u0414\u043e\u043c\u0430\u0448\u043d\u0438\u0439( \u0442\u0435\u043b\u0435\u0444\u043e\u043d)?$\n"
                                 "[GeneralRule]\nFullName=\u0418\u043c\u044f,\u0424\u0430\u043c\u0438\u043b\u0438\u044f\n"
                                 "Company=\u041e\u0440\u0433\u0430\u043d\u0438\u0437\u0430\u0446\u0438\u044f\n"),
                  QStringLiteral("\u0414\u043e\u043c\u0430\u0448\u043d\u0438\u0439"), QStringLiteral("\u0421\u043e\u0442\u043e\u0432\u044b\u0439")},
    TRuleFileCase{"gbk", "GBK",
                  QStringLiteral("[RegExprRule]\nHomePhone=^(\u4f4f\u5b85|\u5bb6\u5ead)\u7535\u8bdd$\n[GeneralRule]\n"
                                 "FullName=\u59d3\u540d,\u540d\u5b57\nCompany=\u516c\u53f8\u540d\u79f0\n"),
                  QStringLiteral("\u5bb6\u5ead\u7535\u8bdd"), QStringLiteral("\u624b\u673a")},
    TRuleFileCase{"shift_jis_crlf", "Shift_JIS",
                  QStringLiteral("[RegExprRule]\r\nHomePhone=^\u81ea\u5b85(\u96fb\u8a71)?$\r\n[GeneralRule]\r\n"
                                 "FullName=\u6c0f\u540d,\u540d\u524d\r\nCompany=\u4f1a\u793e\u540d\r\n"),
                  QStringLiteral("\u81ea\u5b85\u96fb\u8a71"), QStringLiteral("\u643a\u5e2f\u96fb\u8a71")},
    // Even in length once learned, as a file of UTF-16 would be.
    TRuleFileCase{"utf8_stray_nul", "UTF-8",
                  QStringLiteral("[RegExprRule]\nHomePhone=^Home$\n;") + QChar(0)
                      + QStringLiteral(" left by a damaged disk\n[GeneralRule]\nFullName=Name\n"),
                  QStringLiteral("Home"), QStringLiteral("Handy")}),
    [](const auto &info) { return std::string(info.param.name); });

// The locale belongs to the case, since some encodings are tried under the desktop language that
// goes with them. The encoding also applies to the learned line, even where the bytes before it
// are not entirely valid in it.
struct TWriteBackCase
{
    const char *name;
    const char *encoding;
    const char *locale;
    QString rules; // the general rules last, so that the learned line ends the file
    QString mobile; // learned
    bool learned; // else Save names it, and the file keeps every byte
};

void PrintTo(const TWriteBackCase &c, std::ostream *os)
{
    *os << c.name << " in " << c.locale;
}

std::vector<TWriteBackCase> WriteBackCases()
{
    const QString utf8 = QStringLiteral("[RegExprRule]\nHomePhone=^(Home|Domicile|自宅)$\n[GeneralRule]\n"
                                        "FullName=Name,Prénom,氏名\nCompany=Société,café\n");
    const QString polish = QStringLiteral("[RegExprRule]\r\nHomePhone=^Telefon domowy$\r\n[GeneralRule]\r\n"
                                          "FullName=Imię i nazwisko\r\nCompany=Firma,Przedsiębiorstwo\r\n");
    const QString turkish = QStringLiteral("[RegExprRule]\nHomePhone=^Ev telefonu$\n[GeneralRule]\n"
                                           "FullName=Adı soyadı\nCompany=Şirket,İşyeri\n");
    const QString chinese = QStringLiteral("[RegExprRule]\nHomePhone=^(住宅|家庭)电话$\n[GeneralRule]\n"
                                           "FullName=姓名,名字\nCompany=公司名称\n");
    const QString russian = QStringLiteral("[RegExprRule]\r\nHomePhone=^Домашний$\r\n[GeneralRule]\r\n"
                                           "FullName=Имя\r\nCompany=Организация\r\n");
    const QString russianMobile = QStringLiteral("Сотовый");
    // An ASCII header fits into each of these encodings. windows-1250 has no Chinese and
    // windows-1254 no Cyrillic, so those two cases must be refused. UTF-8, GB18030 and UTF-16 can
    // express all of Unicode, so there a header in another script is learned like any other.
    return {
        {"utf8_stray_byte_ascii", "UTF-8", "C", utf8, QStringLiteral("Handy"), true},
        {"utf8_stray_byte_other_script", "UTF-8", "zh_CN", utf8, russianMobile, true},
        {"windows_1250_ascii", "windows-1250", "pl_PL", polish, QStringLiteral("Handy"), true},
        {"windows_1250_outside", "windows-1250", "pl_PL", polish, QStringLiteral("手机"), false},
        {"windows_1254_ascii", "windows-1254", "tr_TR", turkish, QStringLiteral("Cep"), true},
        {"windows_1254_outside", "windows-1254", "tr_TR", turkish, russianMobile, false},
        {"gb18030_ascii", "GB18030", "C", chinese, QStringLiteral("Mobile"), true},
        {"gb18030_other_script", "GB18030", "zh_CN", chinese, russianMobile, true},
        {"utf16le_ascii", "UTF-16LE", "C", russian, QStringLiteral("Mobile"), true},
        {"utf16le_other_script", "UTF-16LE", "ru_RU", russian, QStringLiteral("手机"), true},
    };
}

QByteArray WriteBackBytes(const TWriteBackCase &c)
{
    // The start of the case's name selects this branch, so renaming such a case changes its bytes.
    // Only the last letter of "café" is replaced: a lone E9 followed by a line break is not valid
    // UTF-8, while the other accented words stay valid. A strict UTF-8 check of the whole file
    // therefore fails, and the stray byte must still survive the saving.
    if (QLatin1String(c.name).startsWith(QLatin1String("utf8_stray")))
        return c.rules.toUtf8().replace("caf\xC3\xA9", "caf\xE9"); // one byte of Windows-1252 in UTF-8
    return Encoded(c.rules, c.encoding);
}

class RuleFileWriteBack : public CustomRuleHome, public ::testing::WithParamInterface<TWriteBackCase> {};

// Learning writes one line; every line before it keeps its bytes. A header
// the file cannot hold is not learned, and saving says so.
TEST_P(RuleFileWriteBack, LearnsIntoTheFileAsItWasRead)
{
    const TWriteBackCase &c = GetParam();
    // Declared before the first load and kept to the end, so the rules are both saved and read
    // again under the same locale.
    const TLocaleScope desktop(c.locale);
    const QByteArray before = WriteBackBytes(c);
    WriteCustom(before);
    const auto manager = TImportFieldMatchRuleManager::ForClassName(QStringLiteral("TContact"));
    manager->Storage().LearnMatch(c.mobile, Fields.first());
    if (c.learned) {
        EXPECT_NO_THROW(manager->Storage().Save());
        const QString lineBreak = c.rules.contains(QLatin1String("\r\n")) ? QStringLiteral("\r\n") : QStringLiteral("\n");
        EXPECT_EQ(ReadCustom().toHex(' '), (before + Encoded(QStringLiteral("Mobile=") + c.mobile + lineBreak, c.encoding)).toHex(' '));
    } else {
        // Learning itself reports nothing; the refusal comes as an exception from Save. The
        // message must quote the header, so that the user can tell which one was not kept.
        try {
            manager->Storage().Save();
            ADD_FAILURE() << "saved a header the file cannot hold";
        } catch (const Exception &error) {
            EXPECT_TRUE(error.Message().contains(c.mobile)) << error.Message().toStdString();
        }
        // A refused save must leave the file byte for byte as it was, which rules out writing part
        // of it before the header is checked.
        EXPECT_EQ(ReadCustom().toHex(' '), before.toHex(' '));
    }
    // A second manager reads the file again, so a refused header must be unknown here even though
    // the first manager was told about it.
    const auto again = TImportFieldMatchRuleManager::ForClassName(QStringLiteral("TContact"));
    TImportTableDataFieldMapping mapping({c.mobile}, again->Rule(), Fields);
    EXPECT_EQ(mapping.GetTargetFieldAt(0), c.learned ? QStringLiteral("C_Mobile") : QString());
}

// The locale is joined to the name, so a failing test shows both, as in
// "windows_1250_ascii_pl_PL". Names and locales may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Files, RuleFileWriteBack, ::testing::ValuesIn(WriteBackCases()),
                         [](const auto &info) { return std::string(info.param.name) + "_" + info.param.locale; });

} // namespace
