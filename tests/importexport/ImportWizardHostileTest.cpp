// The import wizard given hostile input through the user's own files: a rule
// file in the home folder whose expressions backtrack without end, and
// files whose guessed encoding does not read them whole.
#include "ContactImportFormFixture.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTableWidget>

namespace {

const TFieldNameDisplayNamePairDynArray Fields = {
    {QStringLiteral("C_FirstName"), QStringLiteral("First Name")},
    {QStringLiteral("C_Mobile"), QStringLiteral("Mobile Phone")},
};

class ImportWizardHostile : public ContactImportFormFixture
{
protected:
    ImportWizardHostile() : ContactImportFormFixture(Fields) {}
    QString WriteFile(const QString &name, const QByteArray &bytes)
    {
        QDir().mkpath(QFileInfo(dir.filePath(name)).absolutePath());
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }
    std::string Target(int column) const
    {
        const QTableWidgetItem *item = form->findChild<QTableWidget *>(QStringLiteral("lvFieldMapping"))->item(column, 1);
        return item ? item->text().toStdString() : std::string();
    }
};

// Each expression matches its short header at once, and its long one only
// by its plain branch after the other has tried more ways than the bound
// allows (far fewer than PCRE's own limit). Bounded, a header costs the
// same however the expression backtracks; the long header is then not
// proposed, and the user maps it by hand.
struct TBacktrackCase
{
    const char *name;
    const char *expression;
    const char *unit;
    int repeat;
    const char *tail;
};

void PrintTo(const TBacktrackCase &c, std::ostream *os)
{
    *os << c.name;
}

class ImportWizardBacktracking : public ImportWizardHostile, public ::testing::WithParamInterface<TBacktrackCase> {};

TEST_P(ImportWizardBacktracking, WorkPerHeaderIsBounded)
{
    const TBacktrackCase &c = GetParam();
    WriteFile(QStringLiteral("CustomImportRule/Contact.ini"), QByteArray("[RegExprRule]\nMobile=") + c.expression + '\n');
    const QByteArray unit(c.unit);
    const QByteArray header = unit.repeated(c.repeat) + c.tail;
    const QByteArray shortHeader = unit.repeated(3) + c.tail;
    ASSERT_TRUE(form->ChooseFile(WriteFile(QStringLiteral("in.csv"), header + ',' + shortHeader + "\r\n1,2\r\n")));
    EXPECT_EQ(boxes.Texts(), QStringList());
    EXPECT_EQ(Target(1), "Mobile Phone");
    EXPECT_EQ(Target(0), "");
}

INSTANTIATE_TEST_SUITE_P(
    Rules, ImportWizardBacktracking,
    ::testing::Values(TBacktrackCase{"alternation_of_equals", "(a|a)*y|a*!", "a", 22, "!"},
                      TBacktrackCase{"alternation_of_overlaps", "(a|aa)+y|a*!", "a", 30, "!"},
                      TBacktrackCase{"words_and_blanks", "(\\w+\\s?)+y|\\w*!", "a", 20, "!"},
                      TBacktrackCase{"counted_any", "(.*a){8}y|a*!", "a", 25, "!"},
                      TBacktrackCase{"repeated_pair", "(x+x+)+y|x*!", "x", 22, "!"},
                      TBacktrackCase{"nested_by_groups", "((a|b)*)*y|a*!", "a", 20, "!"}),
    [](const auto &info) { return std::string(info.param.name); });

QByteArray Utf16LE(const QString &text)
{
    return QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
}

// The guess reads only part of each file; the rest would have come in as
// replacement characters unnoticed. The encoding step names the guess and
// why, and waits for the user's choice.
struct TUnreadableCase
{
    const char *name;
    QByteArray bytes;
    const char *guess;
};

void PrintTo(const TUnreadableCase &c, std::ostream *os)
{
    *os << c.name;
}

class ImportWizardUnreadable : public ImportWizardHostile, public ::testing::WithParamInterface<TUnreadableCase> {};

TEST_P(ImportWizardUnreadable, GuessThatReadsPartOfTheFileLeadsToTheEncodingStep)
{
    const TUnreadableCase &c = GetParam();
    ASSERT_TRUE(form->ChooseFile(WriteFile(QStringLiteral("in.csv"), c.bytes)));
    EXPECT_EQ(boxes.Texts(), QStringList());
    form->NextStepAction()->trigger();
    ASSERT_EQ(form->CurrentStep(), 1);
    const QString error = form->findChild<QLabel *>(QStringLiteral("lblPreviewError"))->text();
    EXPECT_TRUE(error.contains(QStringLiteral("cannot be read as"))) << error.toStdString();
    EXPECT_EQ(form->findChild<QTableWidget *>(QStringLiteral("tvPreview"))->rowCount(), 0);
    EXPECT_EQ(form->findChild<QComboBox *>(QStringLiteral("cbEncoding"))->currentData().toString().toStdString(), c.guess);
    form->NextStepAction()->trigger();
    EXPECT_EQ(form->CurrentStep(), 1);
}

const QString Records = QStringLiteral("Name,Phone\r\nAnn,555\r\n");

INSTANTIATE_TEST_SUITE_P(
    Files, ImportWizardUnreadable,
    ::testing::Values(
        TUnreadableCase{"utf8_mark_then_other_bytes", "\xEF\xBB\xBFName,Phone\r\nAnn\xFF\xFE,555\r\n", "UTF-8"},
        TUnreadableCase{"utf16_mark_and_half_a_unit", "\xFF\xFE" + Utf16LE(Records) + "x", "UTF-16LE"},
        // Past the part the guess looks at, half of a pair.
        TUnreadableCase{"utf16_lone_surrogate_far_in", Utf16LE(Records + QStringLiteral("Bob,777\r\n").repeated(8000) + QChar(0xD83D) + QStringLiteral("!,1\r\n")),
                        "UTF-16LE"},
        TUnreadableCase{"utf32_mark_and_no_character", QByteArray("\xFF\xFE\0\0N\0\0\0\0\0\x11\0", 12), "UTF-32LE"}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
