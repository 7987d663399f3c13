/*
 * Checks how an import guesses a target field for each column header, and how it parses cell text
 * into numbers, booleans and dates. Most tests put rules into the custom rule file, or learn them
 * through a manager's Storage, then get the manager for TContact and read the mapping back column
 * by column. An empty string in a mapping means that the column got no proposal. Learned headers
 * reach the file only through Save, so Save has to come before the next proposal is asked for.
 */
#include "CustomRuleHome.h"
#include "ycCSVFileReader.h"
#include "ycImportFieldMatchRules.h"
#include "util/ycRegExpr.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// The tests pick entries by position, so the order matters: 0 is the first name, 1 the last name,
// 2 the mobile phone, 3 the e-mail. C_IM carries the caption QQ, which lets a rule keyed QQ find
// it although the field name has no such part.
const TFieldNameDisplayNamePairDynArray ContactFields = {
    {QStringLiteral("C_FirstName"), QStringLiteral("First Name")},
    {QStringLiteral("C_LastName"), QStringLiteral("Last Name")},
    {QStringLiteral("C_Mobile"), QStringLiteral("Mobile Phone")},
    {QStringLiteral("C_Email"), QStringLiteral("E-mail")},
    {QStringLiteral("C_IM"), QStringLiteral("QQ")},
};

class MatchRules : public CustomRuleHome
{
protected:
    // Asks for the manager on each call, so rules must be written or saved before it runs. The
    // result has one entry per column in header order, which lets a test compare it with a plain
    // list.
    QStringList Propose(const QStringList &headers)
    {
        auto manager = TImportFieldMatchRuleManager::ForClassName(QStringLiteral("TContact"));
        TImportTableDataFieldMapping mapping(headers, manager->Rule(), ContactFields);
        QStringList targets;
        for (int i = 0; i < mapping.GetColumnCount(); ++i)
            targets.append(mapping.GetTargetFieldAt(i));
        return targets;
    }

    // An ASSERT needs a function returning void, so a file that does not open is recorded with
    // EXPECT and the test goes on with empty bytes.
    static QByteArray Fixture(const char *name)
    {
        QFile file(QStringLiteral(QV_TEST_DATA "/import/hostile/") + QString::fromUtf8(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        return file.readAll();
    }

    static QStringList ForClassNameProblems()
    {
        return TImportFieldMatchRuleManager::ForClassName(QStringLiteral("TContact"))->Problems();
    }
};

TEST_F(MatchRules, CaptionsMatchWithoutRuleFiles)
{
    // Case and surrounding blanks do not count, but the whole caption must be there: "Mobile" is
    // only part of "Mobile Phone" and stays empty. Two headers may both be proposed for the same
    // field, as the first and last are here.
    EXPECT_EQ(Propose({QStringLiteral(" first name "), QStringLiteral("LAST NAME"), QStringLiteral("Mobile"), QStringLiteral("First Name")}),
              QStringList({QStringLiteral("C_FirstName"), QStringLiteral("C_LastName"), QString(), QStringLiteral("C_FirstName")}));
}

TEST_F(MatchRules, LearnedHeaderIsProposedNextTimeOnlyAfterSave)
{
    {
        // This manager learns and goes out of scope without Save, as in an import that is given
        // up, so the file must not even be created.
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
    // The key is the field name without its C_ prefix. Both headers share that one line as comma
    // text: " Mobile" loses its blank, and "Cell Phone" is quoted because it contains one.
    EXPECT_EQ(saved.ReadString(QStringLiteral("GeneralRule"), QStringLiteral("Mobile"), QString()),
              QStringLiteral("Mobile,\"Cell Phone\""));
    EXPECT_FALSE(saved.ValueExists(QStringLiteral("GeneralRule"), QStringLiteral("FirstName")));
    EXPECT_EQ(Propose({QStringLiteral("mobile"), QStringLiteral("Cell Phone")}),
              QStringList({QStringLiteral("C_Mobile"), QStringLiteral("C_Mobile")}));
}

TEST_F(MatchRules, ExpressionsMatchWholeHeadersAndMessengersGoByCaption)
{
    // An expression must cover the whole header: e-?mail takes "EMail", as the hyphen is optional
    // and case is ignored, but not "E-mail Address". The QQ line reaches C_IM through its caption.
    // The line with nothing but blanks before its equals sign does not stop the rules around it
    // from working.
    WriteCustom("[RegExprRule]\r\nEmail=e-?mail\r\n   =x\r\n[GeneralRule]\r\nQQ=\"QQ No\",OICQ\r\nLastName=Surname\r\n");
    EXPECT_EQ(Propose({QStringLiteral("EMail"), QStringLiteral("E-mail Address"), QStringLiteral("QQ No"), QStringLiteral("surname")}),
              QStringList({QStringLiteral("C_Email"), QString(), QStringLiteral("C_IM"), QStringLiteral("C_LastName")}));
}

// An expression may spend its whole step bound on each character it is
// given: a header of 100 KB reaches it as its first MaxRuleHeaderLength
// characters, which the rules below count. A long Chinese header under the
// bound matches as before, and the cut never halves a character.
TEST_F(MatchRules, ExpressionsSeeTheFirstCharactersOfALongHeader)
{
    const QByteArray whole = QByteArray::number(MaxRuleHeaderLength);
    const QByteArray allButOne = QByteArray::number(MaxRuleHeaderLength - 1);
    // The repeat counts measure what reaches the expression. x{N} matches a run of 100,000 x only
    // if it was cut to exactly N. The third header has N - 1 y and then emoji of two UTF-16 units
    // each, so a cut at N would split the first pair; y{N - 1} matches only if that pair is
    // dropped whole.
    WriteCustom("[RegExprRule]\r\nEmail=x{" + whole + "}\r\nMobile=.*手机\r\nLastName=y{" + allButOne + "}\r\n");
    const QString cjk = QStringLiteral("客户联系人").repeated(50) + QStringLiteral("手机");
    // This is 5 * 50 + 2 = 252 characters with the decisive two at the end. Were the bound lower,
    // the cut would remove them, so the next line stops the test in that case.
    ASSERT_LE(cjk.size(), MaxRuleHeaderLength);
    const QString emoji = QString::fromUcs4(U"\U0001F600");
    EXPECT_EQ(Propose({QString(100'000, u'x'), cjk, QString(MaxRuleHeaderLength - 1, u'y') + emoji.repeated(50'000)}),
              QStringList({QStringLiteral("C_Email"), QStringLiteral("C_Mobile"), QStringLiteral("C_LastName")}));
}

TEST_F(MatchRules, BadRulesAreReportedAndSkipped)
{
    WriteCustom(Fixture("bad-rules.ini"));
    auto manager = TImportFieldMatchRuleManager::ForClassName(QStringLiteral("TContact"));
    const QStringList problems = manager->Problems();
    // The positions read below need three entries, so another count ends the test here.
    ASSERT_EQ(problems.size(), 3) << problems.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(problems.at(0).contains(QStringLiteral("Contact.ini")));
    EXPECT_TRUE(problems.at(0).contains(QStringLiteral("\"FirstName\"")));
    EXPECT_TRUE(problems.at(2).contains(QStringLiteral("( ?=x)Cell")));
    EXPECT_EQ(Propose({QStringLiteral("E-Mail"), QStringLiteral("Handy"), QStringLiteral("Cell")}),
              QStringList({QStringLiteral("C_Email"), QStringLiteral("C_Mobile"), QString()}));
}

// A rule file with a NUL (a damaged file, or UTF-16 without its mark) once
// kept the comma-text reader on the same character for ever.
TEST_F(MatchRules, NulInRuleFileEndsReading)
{
    WriteCustom(Fixture("nul-rule.ini"));
    // "Mobile Phone" is the caption itself and needs no rule from the file. What counts is that
    // loading comes to an end and caption matching still works afterwards.
    EXPECT_EQ(Propose({QStringLiteral("Mobile Phone")}), QStringList({QStringLiteral("C_Mobile")}));
}

class LearnedHostileHeader : public MatchRules, public ::testing::WithParamInterface<const char *> {};

// A header holding line breaks, mapped by hand, is learned on one line: it
// neither splits the rule nor adds a section, and it is proposed again.
TEST_P(LearnedHostileHeader, StaysOneRuleAndMatchesAgain)
{
    TCSVFileReader reader(QStringLiteral(QV_TEST_DATA "/import/hostile/") + QString::fromUtf8(GetParam()));
    const QString header = reader.GetFieldName(0);
    // Without a line break in the parsed header the checks below would prove nothing.
    ASSERT_TRUE(header.contains(QLatin1Char('\n')));
    {
        auto manager = TImportFieldMatchRuleManager::ForClassName(QStringLiteral("TContact"));
        manager->Storage().LearnMatch(header, ContactFields.at(2));
        manager->Storage().Save();
    }
    TycIniFile saved(CustomFile(), false);
    EXPECT_EQ(saved.ReadSections(), QStringList({QStringLiteral("GeneralRule")}));
    // Had the header been written with its line breaks, its later lines would be read as further
    // keys or sections. One section holding one key shows that it stayed on a single line.
    EXPECT_EQ(saved.ReadSection(QStringLiteral("GeneralRule")), QStringList({QStringLiteral("Mobile")}));
    EXPECT_TRUE(ForClassNameProblems().isEmpty());
    EXPECT_EQ(Propose({header, QStringLiteral("Name")}), QStringList({QStringLiteral("C_Mobile"), QString()}));
}

INSTANTIATE_TEST_SUITE_P(Fixtures, LearnedHostileHeader,
                         ::testing::Values("header-line-break.csv", "header-injection.csv"));

TEST(FieldMapping, KeptPerColumnPosition)
{
    TImportFieldBaseMatchRule rule;
    // The two headers are equal apart from case, and with no rule for them both start empty.
    // Access by position reaches either column, while access by name finds only the first, so the
    // second keeps C_Mobile when the name "PHONE" is set to C_Email.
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

#include "util/ycDateUtils.h"
#include "ycImportOriginalDataParser.h"

namespace {

TEST(OriginalDataParser, EnumeratedWordsAndNumbers)
{
    // Table and column names match whatever their case. An enumerated column takes its words (Low
    // is 0, High is 2) as well as plain digits, while words in another column and empty text are
    // refused.
    const struct { const char *table; const char *column; const char *text; bool ok; int value; } cases[] = {
        {"T_Event", "C_Priority", "High", true, 2},
        {"t_task", "c_priority", "Low", true, 0},
        {"T_Task", "C_Priority", "7", true, 7},
        {"T_Contact", "C_Age", "seven", false, 0}, // not enumerated: letters change nothing
        {"T_Task", "C_CompletionPercent", "", false, 0},
    };
    for (const auto &c : cases) {
        TImportOriginalDataParser parser(QString::fromUtf8(c.table));
        // Low gives 0, which an empty QVariant would give too. Starting from -1 tells a stored 0
        // from a value that a refused text left alone.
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

    // Each text is made by DateTimeToText, so the parser has to read back what the program itself
    // writes. The date kind drops 14:30 and must come back as the bare day, and a reading of 1948
    // as 2048 would fail the comparison.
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
    // The rule is built straight from the shipped file, without a manager or a custom file. The
    // numbers in the table are positions in ContactFields.
    TImportFieldFileDefinedMatchRule rule(QStringLiteral(QV_TEST_DATA "/../../resources/DefaultImportRule/Contact.ini"));
    const struct { const char *header; int field; } cases[] = {
        {"E-mail Address", 3}, {"email", 3}, {"Given Name", 0}, {"Surname", 1}, {"Cell Phone", 2},
    };
    for (const auto &c : cases)
        EXPECT_TRUE(rule.Matches(QString::fromUtf8(c.header), ContactFields.at(c.field))) << c.header;
    EXPECT_FALSE(rule.Matches(QStringLiteral("E-mail Address"), ContactFields.at(0)));
}

} // namespace

#include "lists/RecordViewTables.h"
#include "ycAppInfo.h"

namespace {

// Takes its pairs from the columns of the contact view, so a column added there becomes a possible
// target in the tests that use this list.
TFieldNameDisplayNamePairDynArray AllContactFields()
{
    TFieldNameDisplayNamePairDynArray fields;
    for (const TViewFieldEntry &column : RecordViewTables::ContactColumns())
        fields.append({QString::fromLatin1(column.field), QString::fromUtf8(column.caption)});
    return fields;
}

class CommonExportProposal : public MatchRules, public ::testing::WithParamInterface<const char *>
{
protected:
    void SetUp() override
    {
        MatchRules::SetUp();
        // The path is set through a static call and would outlive the test, so TearDown empties it
        // again before the base class cleans up.
        TAppInfo::SetAppPath(QStringLiteral(QV_TEST_DATA "/../../resources"));
    }
    void TearDown() override
    {
        TAppInfo::SetAppPath(QString());
        MatchRules::TearDown();
    }
};

// The shipped rules against the header sets of the address books people
// export from; each fixture's .proposal lists "header<TAB>field" per column.
TEST_P(CommonExportProposal, ColumnByColumn)
{
    const QString base = QStringLiteral(QV_TEST_DATA "/import/exports/") + QString::fromUtf8(GetParam());
    TCSVFileReader reader(base + QStringLiteral(".csv"));
    ASSERT_GT(reader.GetRecordCount(), 0);
    QFile expected(base + QStringLiteral(".proposal"));
    ASSERT_TRUE(expected.open(QIODevice::ReadOnly));
    // Skipping empty parts drops the piece after the last line break. A column without a proposal
    // still needs its line with the header, because lines and columns are paired by position and
    // their counts must agree.
    const QStringList lines = QString::fromUtf8(expected.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(reader.GetFieldCount(), lines.size());

    auto manager = TImportFieldMatchRuleManager::ForClassName(QStringLiteral("TContact"));
    EXPECT_TRUE(manager->Problems().isEmpty()) << manager->Problems().join(QLatin1Char('\n')).toStdString();
    TImportTableDataFieldMapping mapping(reader.FieldNames(), manager->Rule(), AllContactFields());
    for (int column = 0; column < lines.size(); ++column) {
        const QStringList cells = lines.at(column).split(QLatin1Char('\t'));
        // A differing header means that the lines are out of step with the columns, so the loop
        // stops instead of reporting each later column too. A line without a second cell yields an
        // empty string, which is what the mapping gives for no proposal.
        ASSERT_EQ(reader.GetFieldName(column), cells.at(0));
        EXPECT_EQ(mapping.GetTargetFieldAt(column), cells.value(1)) << cells.at(0).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Exports, CommonExportProposal,
                         ::testing::Values("outlook", "google", "google-new", "thunderbird", "windows-contacts", "chinese"),
                         [](const auto &info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so "google-new" becomes "google_new".
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

// "Title" means the listed title unless it stands beside the name parts.
TEST(FieldMapping, TitleBesideNamePartsIsTheSalutation)
{
    TImportFieldBaseMatchRule captions;
    // Each list passed in must contain "Title" exactly, since its position selects the column that
    // is returned. A first or last name on either side turns it into the salutation. With a
    // Salutation column present, or with no name part, it stays C_Title.
    const auto propose = [&](const QStringList &headers) {
        TImportTableDataFieldMapping mapping(headers, captions, AllContactFields());
        return mapping.GetTargetFieldAt(int(headers.indexOf(QStringLiteral("Title"))));
    };
    EXPECT_EQ(propose({QStringLiteral("Title"), QStringLiteral("First Name")}), QStringLiteral("C_Salutation"));
    EXPECT_EQ(propose({QStringLiteral("Last Name"), QStringLiteral("Title")}), QStringLiteral("C_Salutation"));
    EXPECT_EQ(propose({QStringLiteral("Title"), QStringLiteral("Salutation"), QStringLiteral("First Name")}), QStringLiteral("C_Title"));
    EXPECT_EQ(propose({QStringLiteral("Title"), QStringLiteral("Company")}), QStringLiteral("C_Title"));
}

} // namespace
