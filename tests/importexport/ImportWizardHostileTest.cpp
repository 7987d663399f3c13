// The import wizard given hostile input through the user's own files: a rule
// file in the home folder whose expressions backtrack without end, and
// files whose guessed encoding does not read them whole.
#include "EventTaskTestSupport.h"
#include "ImportForm.h"
#include "ycImportInfoHelper.h"
#include "util/ycMsgBoxRecorder.h"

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

class ImportWizardHostile : public EventTaskFileTest
{
protected:
    void SetUp() override
    {
        EventTaskFileTest::SetUp();
        ImportHelperClassMap::RegisterDefaults();
        const TInfoClass &contacts = *TInfoClass::FindByClassName(QStringLiteral("TContact"));
        form = std::make_unique<TImportForm>(contacts.GetInfoTypeID(), RootFolderOf(contacts), Fields);
    }
    void TearDown() override
    {
        form.reset();
        EventTaskFileTest::TearDown();
    }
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

    std::unique_ptr<TImportForm> form;
    TMsgBoxRecorder boxes;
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

} // namespace
