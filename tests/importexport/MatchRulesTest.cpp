#include "ycImportFieldMatchRules.h"
#include "ycRegExpr.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const TFieldNameDisplayNamePairDynArray ContactFields = {
    {QStringLiteral("C_FirstName"), QStringLiteral("First Name")},
    {QStringLiteral("C_LastName"), QStringLiteral("Last Name")},
    {QStringLiteral("C_Mobile"), QStringLiteral("Mobile Phone")},
    {QStringLiteral("C_Email"), QStringLiteral("E-mail")},
    {QStringLiteral("C_IM"), QStringLiteral("QQ")},
};

class MatchRules : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qputenv("QUORVANE_HOME", m_home.path().toUtf8());
    }
    void TearDown() override { qunsetenv("QUORVANE_HOME"); }

    QString CustomFile() const { return m_home.filePath(QStringLiteral("CustomImportRule/Contact.ini")); }

    void WriteCustom(const QByteArray &text)
    {
        QDir().mkpath(m_home.filePath(QStringLiteral("CustomImportRule")));
        QFile file(CustomFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    QStringList Propose(const QStringList &headers)
    {
        auto manager = TImportFieldMatchRuleManager::ForClassName(QStringLiteral("TContact"));
        TImportTableDataFieldMapping mapping(headers, manager->Rule(), ContactFields);
        QStringList targets;
        for (int i = 0; i < mapping.GetColumnCount(); ++i)
            targets.append(mapping.GetTargetFieldAt(i));
        return targets;
    }

    QTemporaryDir m_home;
};

TEST_F(MatchRules, CaptionsMatchWithoutRuleFiles)
{
    EXPECT_EQ(Propose({QStringLiteral(" first name "), QStringLiteral("LAST NAME"), QStringLiteral("Mobile"), QStringLiteral("First Name")}),
              QStringList({QStringLiteral("C_FirstName"), QStringLiteral("C_LastName"), QString(), QStringLiteral("C_FirstName")}));
}

TEST_F(MatchRules, LearnedHeaderIsProposedNextTimeOnlyAfterSave)
{
    {
        auto manager = TImportFieldMatchRuleManager::ForClassName(QStringLiteral("TContact"));
        manager->Storage().LearnMatch(QStringLiteral(" Mobile"), ContactFields.at(2));
        manager->Storage().LearnMatch(QStringLiteral("Cell Phone"), ContactFields.at(2));
        manager->Storage().LearnMatch(QStringLiteral("First Name"), ContactFields.at(0)); // equals the caption: nothing
    }
    EXPECT_FALSE(QFile::exists(CustomFile())) << "a cancelled import saves nothing";

    auto manager = TImportFieldMatchRuleManager::ForClassName(QStringLiteral("TContact"));
    manager->Storage().LearnMatch(QStringLiteral(" Mobile"), ContactFields.at(2));
    manager->Storage().LearnMatch(QStringLiteral("Cell Phone"), ContactFields.at(2));
    manager->Storage().Save();
    TycIniFile saved(CustomFile(), false);
    EXPECT_EQ(saved.ReadString(QStringLiteral("GeneralRule"), QStringLiteral("Mobile"), QString()),
              QStringLiteral("Mobile,\"Cell Phone\""));
    EXPECT_FALSE(saved.ValueExists(QStringLiteral("GeneralRule"), QStringLiteral("FirstName")));
    EXPECT_EQ(Propose({QStringLiteral("mobile"), QStringLiteral("Cell Phone")}),
              QStringList({QStringLiteral("C_Mobile"), QStringLiteral("C_Mobile")}));
}

TEST_F(MatchRules, ExpressionsMatchWholeHeadersAndMessengersGoByCaption)
{
    WriteCustom("[RegExprRule]\r\nEmail=e-?mail\r\n   =x\r\n[GeneralRule]\r\nQQ=\"QQ No\",OICQ\r\nLastName=Surname\r\n");
    EXPECT_EQ(Propose({QStringLiteral("EMail"), QStringLiteral("E-mail Address"), QStringLiteral("QQ No"), QStringLiteral("surname")}),
              QStringList({QStringLiteral("C_Email"), QString(), QStringLiteral("C_IM"), QStringLiteral("C_LastName")}));
}

TEST_F(MatchRules, BadExpressionNamesFileKeyAndExpression)
{
    WriteCustom("[RegExprRule]\r\nEmail=(mail\r\n");
    try {
        TImportFieldMatchRuleManager::ForClassName(QStringLiteral("TContact"));
        FAIL() << "no error";
    } catch (const ERegExprError &e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("Contact.ini")));
        EXPECT_TRUE(e.Message().contains(QStringLiteral("\"Email\"")));
        EXPECT_TRUE(e.Message().contains(QStringLiteral("(mail")));
    }
}

TEST(FieldMapping, KeptPerColumnPosition)
{
    TImportFieldBaseMatchRule rule;
    TImportTableDataFieldMapping mapping({QStringLiteral("Phone"), QStringLiteral("phone")}, rule, ContactFields);
    mapping.SetTargetFieldAt(1, QStringLiteral("C_Mobile"));
    EXPECT_EQ(mapping.GetTargetFieldAt(0), QString());
    EXPECT_EQ(mapping.GetTargetFieldAt(1), QStringLiteral("C_Mobile"));
    mapping.SetTargetField(QStringLiteral("PHONE"), QStringLiteral("C_Email")); // the first of equal headers
    EXPECT_EQ(mapping.GetTargetField(QStringLiteral("phone")), QStringLiteral("C_Email"));
    EXPECT_EQ(mapping.GetTargetFieldAt(1), QStringLiteral("C_Mobile"));
    mapping.SetTargetField(QStringLiteral("Fax"), QStringLiteral("C_Email")); // not a header: ignored
    EXPECT_EQ(mapping.GetTargetField(QStringLiteral("Fax")), QString());
}

} // namespace

#include "ycDateUtils.h"
#include "ycImportOriginalDataParser.h"

namespace {

TEST(OriginalDataParser, EnumeratedWordsAndNumbers)
{
    const struct { const char *table; const char *column; const char *text; bool ok; int value; } cases[] = {
        {"T_Event", "C_Priority", "High", true, 2},
        {"t_task", "c_priority", "Low", true, 0},
        {"T_Task", "C_Priority", "7", true, 7},
        {"T_Contact", "C_Age", "seven", false, 0}, // not enumerated: letters change nothing
        {"T_Task", "C_CompletionPercent", "", false, 0},
    };
    for (const auto &c : cases) {
        TImportOriginalDataParser parser(QString::fromUtf8(c.table));
        QVariant value(-1);
        EXPECT_EQ(parser.ToInteger(QString::fromUtf8(c.column), QString::fromUtf8(c.text), value), c.ok) << c.text;
        EXPECT_EQ(value.toInt(), c.ok ? c.value : -1) << c.text;
    }
}

TEST(OriginalDataParser, BooleansAndDates)
{
    TImportOriginalDataParser parser(QStringLiteral("T_Contact"));
    QVariant value;
    ASSERT_TRUE(parser.ToBoolean(QString(), QStringLiteral("Yes"), value));
    EXPECT_TRUE(value.toBool());
    ASSERT_TRUE(parser.ToBoolean(QString(), QStringLiteral("No"), value));
    EXPECT_FALSE(value.toBool());
    EXPECT_FALSE(parser.ToBoolean(QString(), 2.5, value));

    const TDateTime when = EncodeDateTime(1948, 3, 7, 14, 30, 0, 0);
    for (auto kind : {TDateUtils::TDateTextKind::Date, TDateUtils::TDateTextKind::DateTime}) {
        const QString text = TDateUtils::DateTimeToText(when, kind);
        ASSERT_TRUE(parser.ToDateTime(QString(), text, value)) << text.toStdString();
        EXPECT_DOUBLE_EQ(value.toDouble(), kind == TDateUtils::TDateTextKind::Date ? EncodeDate(1948, 3, 7) : when) << text.toStdString();
    }
    ASSERT_TRUE(parser.ToDateTime(QString(), QStringLiteral("2008-01-31"), value));
    EXPECT_DOUBLE_EQ(value.toDouble(), EncodeDate(2008, 1, 31));
    EXPECT_FALSE(parser.ToDateTime(QString(), QStringLiteral("next week"), value));
}

} // namespace

namespace {

TEST(ShippedRules, ContactRulesCompileAndMatchCommonHeaders)
{
    TImportFieldFileDefinedMatchRule rule(QStringLiteral(QV_TEST_DATA "/../../resources/DefaultImportRule/Contact.ini"));
    const struct { const char *header; int field; } cases[] = {
        {"E-mail Address", 3}, {"email", 3}, {"Given Name", 0}, {"Surname", 1}, {"Cell Phone", 2},
    };
    for (const auto &c : cases)
        EXPECT_TRUE(rule.Matches(QString::fromUtf8(c.header), ContactFields.at(c.field))) << c.header;
    EXPECT_FALSE(rule.Matches(QStringLiteral("E-mail Address"), ContactFields.at(0)));
}

} // namespace
