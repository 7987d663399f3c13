// A custom rule file kept in a desktop's code page, or holding a stray NUL,
// is learned into as the wizard does it: the lines the learning leaves
// alone keep their bytes, the learned one is in the file's encoding, and
// every rule still matches on the next run.
#include "CustomRuleHome.h"
#include "ycImportFieldMatchRules.h"
#include "util/ycFileUtils.h"
#include "util/ycIniFile.h"

#include <QLocale>
#include <QStringEncoder>

namespace {

struct TRuleFileCase
{
    const char *name;
    const char *encoding;
    QString rules; // the general rules last, so that the learned line ends the file
    QString homePhone; // a header the file's expression rule matches
    QString mobile; // learned
};

void PrintTo(const TRuleFileCase &c, std::ostream *os)
{
    *os << c.name;
}

QByteArray Encoded(const QString &text, const char *encoding)
{
    QStringEncoder encoder(encoding);
    EXPECT_TRUE(encoder.isValid()) << encoding;
    return encoder.encode(text);
}

const TFieldNameDisplayNamePairDynArray Fields = {
    {QStringLiteral("C_Mobile"), QStringLiteral("Mobile Phone")},
    {QStringLiteral("C_HomePhone"), QStringLiteral("Home Phone")},
};

class RuleFileEncoding : public CustomRuleHome, public ::testing::WithParamInterface<TRuleFileCase>
{
protected:
    void TearDown() override
    {
        qunsetenv("LC_ALL");
        CustomRuleHome::TearDown();
    }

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
    const QString lineBreak = c.rules.contains(QLatin1String("\r\n")) ? QStringLiteral("\r\n") : QStringLiteral("\n");
    const QByteArray before = Encoded(c.rules, c.encoding);
    for (const char *locale : {"C", "zh_CN"}) {
        SCOPED_TRACE(locale);
        qputenv("LC_ALL", QByteArray(locale) + (QByteArray(locale) == "C" ? "" : ".UTF-8"));
        WriteCustom(before);
        const auto manager = TImportFieldMatchRuleManager::ForClassName(QStringLiteral("TContact"));
        manager->Storage().LearnMatch(c.mobile, Fields.first());
        manager->Storage().Save();
        const QByteArray learned = Encoded(QStringLiteral("Mobile=") + c.mobile + lineBreak, c.encoding);
        EXPECT_EQ(ReadCustom().toHex(' '), (before + learned).toHex(' '));
        EXPECT_EQ(TycIniFile(CustomFile(), false).ReadSections(),
                  (QStringList{QStringLiteral("RegExprRule"), QStringLiteral("GeneralRule")}));
        EXPECT_EQ(Proposed({c.mobile, c.homePhone}), (QStringList{QStringLiteral("C_Mobile"), QStringLiteral("C_HomePhone")}));
    }
}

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

} // namespace
