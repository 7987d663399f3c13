// Learning into a custom rule file that holds what a hand or a damaged disk
// left there: the learned header comes back for its field, and nothing else
// of the file changes.
#include "CustomRuleHome.h"
#include "LineBreakFixtures.h"
#include "ycImportFieldMatchRules.h"
#include "lists/RecordViewTables.h"
#include "util/ycIniFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Builds the list afresh on each call from the contact columns. Field names are read as Latin-1
// and captions as UTF-8, since a caption may hold other letters.
TFieldNameDisplayNamePairDynArray ContactFields()
{
    TFieldNameDisplayNamePairDynArray fields;
    for (const TViewFieldEntry &column : RecordViewTables::ContactColumns())
        fields.append({QString::fromLatin1(column.field), QString::fromUtf8(column.caption)});
    return fields;
}

// Finds a field by its exact name. An unknown name marks the test as failed and yields an empty
// pair instead of stopping, because a fatal assertion cannot be used in a function that returns a
// value.
TFieldNameDisplayNamePair Field(const char *name)
{
    for (const TFieldNameDisplayNamePair &pair : ContactFields())
        if (pair.FieldName == QLatin1String(name))
            return pair;
    ADD_FAILURE() << name;
    return {};
}

// One file and one header to learn into it. The name becomes part of the test's name.
struct TLearnCase
{
    const char *name;
    QByteArray file; // the custom rule file before the run
    QString header;
    const char *field;
    bool learned; // false: a header the file cannot hold, left out
};

// GoogleTest finds this by argument-dependent lookup. Without it a failing case would be printed
// as raw bytes instead of by its name.
void PrintTo(const TLearnCase &c, std::ostream *os)
{
    *os << c.name;
}

// Gives the tests two views of the same file: what the rule manager proposes from it, and what the
// plain ini reader finds in a section.
class CustomRuleFile : public CustomRuleHome
{
protected:
    // Maps a row of headers that has a single column, so index 0 is the whole answer. The result
    // is a field name such as C_Email, not the caption shown to the user.
    static QString Propose(const QString &header)
    {
        auto manager = TImportFieldMatchRuleManager::ForClassName(QStringLiteral("TContact"));
        TImportTableDataFieldMapping mapping({header}, manager->Rule(), ContactFields());
        return mapping.GetTargetFieldAt(0);
    }

    // What the rule file says, as its reader reads it.
    QStringList Rules(const QString &section) const
    {
        return TycIniFile(CustomFile(), false).ReadSectionValues(section);
    }

};

class RuleFileLearning : public CustomRuleFile, public ::testing::WithParamInterface<TLearnCase> {};

TEST_P(RuleFileLearning, LearnedHeaderComesBackAndNothingElseChanges)
{
    const TLearnCase &c = GetParam();
    // The file has to be in place before a manager is asked for, as the expressions and problems
    // taken next are the state that the run is measured against.
    WriteCustom(c.file);
    const QStringList expressions = Rules(QStringLiteral("RegExprRule"));
    const QStringList problems = TImportFieldMatchRuleManager::ForClassName(QStringLiteral("TContact"))->Problems();
    {
        // The block lets go of this manager before the file is read again, so the checks below ask
        // for the manager anew.
        auto manager = TImportFieldMatchRuleManager::ForClassName(QStringLiteral("TContact"));
        manager->Storage().LearnMatch(c.header, Field(c.field));
        manager->Storage().Save();
    }
    EXPECT_EQ(Rules(QStringLiteral("RegExprRule")), expressions);
    EXPECT_EQ(TImportFieldMatchRuleManager::ForClassName(QStringLiteral("TContact"))->Problems(), problems);
    // A learned header is checked by what is proposed for it, since its written form may need
    // quoting. A header that is left out must leave the file the same byte for byte.
    if (c.learned)
        EXPECT_EQ(Propose(c.header), QString::fromLatin1(c.field));
    else
        EXPECT_EQ(ReadCustom(), c.file);
}

const QByteArray Lookarounds = "[RegExprRule]\r\nBirthday=e(?<=a)\r\nCompany=\\t {1,3} \r\nCompany=[ ] {(?=a)}\r\n[GeneralRule]\r\n";
// The third line opens a section but lacks its closing bracket, and the rule after it must still
// be there when a header is learned.
const QByteArray Unclosed = "[RegExprRule]\r\nEmail=e-?mail\r\n[GeneralRule\r\nMobile=\\1\r\n";

// The tab case changes a copy, so the shared text stays as it is for the others. A header made
// only of line breaks is left out, while one with a carriage return between words is kept and must
// come back whole. Other headers start with characters that mean something in an ini file: an
// equals sign, a bracket, a semicolon or a quote. The lambda's names must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Files, RuleFileLearning,
    ::testing::Values(
        TLearnCase{"lookarounds", Lookarounds, QStringLiteral("Phone at home"), "C_HomePhone", true},
        TLearnCase{"lookarounds_caption", Lookarounds, QStringLiteral("Home Phone"), "C_HomePhone", true},
        TLearnCase{"lookarounds_tab", QByteArray(Lookarounds).replace("\\t", "\t"), QStringLiteral("Phone at home"), "C_HomePhone", true},
        TLearnCase{"unclosed_section", Unclosed, QStringLiteral("(a+)+"), "C_Mobile", true},
        TLearnCase{"unclosed_section_first", "[GeneralRule\nMobile=\\1\n[RegExprRule]\nEmail=e-?mail\n", QStringLiteral("(a+)+"),
                   "C_Mobile", true},
        TLearnCase{"nul", Lookarounds, QString(QChar(0)), "C_IM", false},
        TLearnCase{"line_breaks", Lookarounds, QStringLiteral("\r\n"), "C_IM", false},
        // UTF-8 cannot hold a lone surrogate: written, it would read back
        // as another header.
        TLearnCase{"lone_surrogate", Lookarounds, QString(QChar(0xD800)) + QStringLiteral("IM"), "C_IM", false},
        TLearnCase{"equals_sign_first", Unclosed, QStringLiteral("=x"), "C_IM", true},
        TLearnCase{"bracket_first", Unclosed, QStringLiteral("[Mobile]"), "C_IM", true},
        TLearnCase{"semicolon_first", Unclosed, QStringLiteral(";x"), "C_IM", true},
        TLearnCase{"quotes", Lookarounds, QStringLiteral("\"IM\" name, first"), "C_IM", true},
        TLearnCase{"cr_inside", Lookarounds, QStringLiteral("IM\rname"), "C_IM", true}),
    [](const auto &info) { return std::string(info.param.name); });

// Expressions the dialect cannot express are left out and named by file,
// line and key; the others still match.
TEST_F(CustomRuleFile, RefusedExpressionsAreNamedByLine)
{
    WriteCustom("[RegExprRule]\r\nBirthday=e(?<=a)\r\nCompany=\\t {1,3} \r\nCompany=[ ] {(?=a)}\r\nBirthday=date"
                + QByteArray("*+").repeated(3000) + "\r\nEmail=e-?mail\r\n");
    const QStringList problems = TImportFieldMatchRuleManager::ForClassName(QStringLiteral("TContact"))->Problems();
    // Fatal, because the loop below reads indexes 0 to 2. The text is cut so that a long message
    // cannot flood the output.
    ASSERT_EQ(problems.size(), 3) << problems.join(QLatin1Char('\n')).left(500).toStdString();
    const char *expected[] = {"line 2, key \"Birthday\"", "line 4, key \"Company\"", "line 5, key \"Birthday\""};
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(problems.at(i).startsWith(QStringLiteral("Import rule file \"") + CustomFile())) << i;
        EXPECT_TRUE(problems.at(i).contains(QLatin1String(expected[i]))) << problems.at(i).left(200).toStdString();
    }
    // The last rule still works after three refusals, and it matches without regard to case:
    // e-?mail finds E-Mail.
    EXPECT_EQ(Propose(QStringLiteral("E-Mail")), QStringLiteral("C_Email"));
}

class RuleFileLineBreaks : public CustomRuleFile, public ::testing::WithParamInterface<TLineBreakKind>
{
};

// Every kind of line break ends a rule: each is read, a refused one is
// named by its own line, and a learned header is a line of its own with
// the break most lines have, the others keeping their bytes.
TEST_P(RuleFileLineBreaks, EachLineIsARule)
{
    // The anchored expression would miss its header if part of a line break stayed at the end of
    // the value. The rules behind the refused one show that reading goes on past it.
    const QString rules = QStringLiteral("[RegExprRule]\nBirthday=e(?<=a)\nEmail=e-?mail\nCompany=^Firma$\n[GeneralRule]\nMobile=Handy\n");
    WriteCustom(WithLineBreaks(rules, GetParam()).toUtf8());
    const QStringList problems = TImportFieldMatchRuleManager::ForClassName(QStringLiteral("TContact"))->Problems();
    ASSERT_EQ(problems.size(), 1) << problems.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(problems.first().contains(QLatin1String("line 2, key \"Birthday\""))) << problems.first().toStdString();
    EXPECT_EQ(Propose(QStringLiteral("E-Mail")), QStringLiteral("C_Email"));
    EXPECT_EQ(Propose(QStringLiteral("Firma")), QStringLiteral("C_Company"));
    EXPECT_EQ(Propose(QStringLiteral("Handy")), QStringLiteral("C_Mobile"));
    {
        auto manager = TImportFieldMatchRuleManager::ForClassName(QStringLiteral("TContact"));
        manager->Storage().LearnMatch(QStringLiteral("Phone at home"), Field("C_HomePhone"));
        manager->Storage().Save();
    }
    // The last section is the one that takes learned headers, so the new rule lands at the end of
    // the file. Its key is the field name without C_, and its value is quoted. The expected text
    // is converted as a whole, which makes this a comparison of all the bytes.
    EXPECT_EQ(ReadCustom().toStdString(), WithLineBreaks(rules + QStringLiteral("HomePhone=\"Phone at home\"\n"), GetParam()).toStdString());
}

INSTANTIATE_TEST_SUITE_P(Kinds, RuleFileLineBreaks, ::testing::ValuesIn(LineBreakKinds()),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace

#include "EventTaskTestSupport.h"
#include "ImportForm.h"
#include "ycImportInfoHelper.h"
#include "util/ycMsgBoxRecorder.h"

#include <QAction>
#include <QComboBox>
#include <QTableWidget>

namespace {

// The same through the wizard: a header mapped by hand in one run is
// proposed by the next, and the rule file's expressions stay as they were.
class RuleFileWizard : public EventTaskFileTest
{
protected:
    void SetUp() override
    {
        EventTaskFileTest::SetUp();
        ImportHelperClassMap::RegisterDefaults();
    }

    // Writes the CSV, picks it in a new form and goes forward twice, which leads to the mapping
    // page, step 2. The checks are non-fatal because the function returns the form.
    std::unique_ptr<TImportForm> ChooseFile(const QByteArray &csv)
    {
        const TInfoClass &contacts = *TInfoClass::FindByClassName(QStringLiteral("TContact"));
        auto form = std::make_unique<TImportForm>(contacts.GetInfoTypeID(), RootFolderOf(contacts), ContactFields());
        QFile file(dir.filePath(QStringLiteral("in.csv")));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(csv);
        // Closing flushes the data, so the form finds the full file on disk.
        file.close();
        EXPECT_TRUE(form->ChooseFile(file.fileName()));
        form->NextStepAction()->trigger();
        form->NextStepAction()->trigger();
        EXPECT_EQ(form->CurrentStep(), 2);
        return form;
    }

    static QTableWidget *Mapping(TImportForm &form) { return form.findChild<QTableWidget *>(QStringLiteral("lvFieldMapping")); }

    TMsgBoxRecorder boxes;
};

TEST_F(RuleFileWizard, MappedHeaderIsProposedNextRun)
{
    const QString rules = dir.filePath(QStringLiteral("CustomImportRule/Contact.ini"));
    QDir().mkpath(dir.filePath(QStringLiteral("CustomImportRule")));
    // Both texts use the same path. Truncating it in the second round removes what the first one
    // learned, so each proposal has to come from its own run.
    for (const QByteArray &text : {Lookarounds, Unclosed}) {
        QFile file(rules);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
        file.close();
        const QStringList expressions = TycIniFile(rules, false).ReadSectionValues(QStringLiteral("RegExprRule"));
        {
            auto form = ChooseFile("First Name,(a+)+\r\nAnn,555\r\n");
            // Row 1 is the second CSV column, the header (a+)+. It has to be selected first, since
            // the combo box sets the target of the selected row.
            Mapping(*form)->selectRow(1);
            auto *combo = form->findChild<QComboBox *>(QStringLiteral("cbTargetFieldList"));
            combo->setCurrentText(QStringLiteral("Home Phone"));
            // Qt sends textActivated only when a user picks an entry, not when code sets the text,
            // so the test sends it itself.
            emit combo->textActivated(QStringLiteral("Home Phone"));
            form->NextStepAction()->trigger();
            form->StartImportAction()->trigger();
        }
        EXPECT_EQ(TycIniFile(rules, false).ReadSectionValues(QStringLiteral("RegExprRule")), expressions);
        // Nothing is mapped by hand this time. The file has one column, so the learned header is
        // row 0, and column 1 shows the caption of the proposed field.
        auto form = ChooseFile("(a+)+\r\n777\r\n");
        EXPECT_EQ(Mapping(*form)->item(0, 1)->text(), QStringLiteral("Home Phone")) << text.constData();
    }
}

} // namespace
