// Locate and Filter from the toolbar as a user works with them: a Locate
// that finds nothing leaves the chosen contact chosen (Open opens it) and
// says so in the status bar, and the status bar counts the rows the list
// shows after every Filter, Locate and Cancel.

#include "WholeProgram.h"

#include "editors/EditContactForm.h"
#include "grid/ycGridView.h"
#include "pages/InfoViewBaseForm.h"
#include "ycInfoBase.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>

namespace {

class LocateWorkflow : public WholeProgram {
protected:
    void SetUp() override
    {
        WholeProgram::SetUp();
        Go(QStringLiteral("Contacts"));
        ShowTopFolder("pnlContact");
    }
    TycGridView *Grid() const { return View()->GetGridView(); }
    int RowsShown() const { return Grid()->model()->rowCount(); }
    QString StatusText() const
    {
        auto *label = Form().statusBar()->findChild<QLabel *>(QStringLiteral("lblStatusText"));
        return label ? label->text() : QString();
    }
    QString StatusMessage() const { return Form().statusBar()->currentMessage(); }
    // Puts the text into the Locate box and runs the command on it.
    void Run(const char *command, const QString &text)
    {
        auto *box = Child<QComboBox>(&Form(), "cbiLocateOrFilterText");
        box->lineEdit()->clear();
        TypeText(box->lineEdit(), text);
        ASSERT_TRUE(Command(command)) << command;
    }
    static int Contacts(const QString &where)
    {
        return Scalar(QStringLiteral("SELECT COUNT(*) FROM T_Contact WHERE C_DeletedFlag = 0 AND ") + where).toInt();
    }
};

TEST_F(LocateWorkflow, AMissLeavesTheChosenContactChosenAndSaysNothingMatched)
{
    ASSERT_EQ(Contacts(QStringLiteral("C_FullName LIKE '%Smith%'")), 0);
    ASSERT_GE(RowsShown(), 3);
    const int row = 2;
    Grid()->setCurrentIndex(Grid()->model()->index(row, 0));
    Grid()->SelectFocusedRow();
    const int chosen = CurrentID();
    ASSERT_NE(chosen, NoneID);
    const int count = RowsShown();

    Locate(QStringLiteral("Smith"));
    EXPECT_EQ(CurrentID(), chosen);
    EXPECT_EQ(Grid()->currentIndex().row(), row);
    EXPECT_EQ(Grid()->SelectedRows(), QList<int>{row});
    EXPECT_EQ(RowsShown(), count);
    EXPECT_TRUE(StatusMessage().contains(QStringLiteral("Smith"))) << StatusMessage().toStdString();
    ASSERT_TRUE(Command("actActionInfoEdit"));
    auto *editor = ShownWindow<TEditContactForm>();
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(editor->Record(), nullptr);
    EXPECT_EQ(editor->Record()->GetID(), chosen);
    editor->close();

    // A Locate that finds a contact gives the status bar its count back.
    Locate(View()->GetCurrentInfo()->GetName());
    EXPECT_EQ(CurrentID(), chosen);
    EXPECT_TRUE(StatusMessage().isEmpty()) << StatusMessage().toStdString();
    EXPECT_EQ(StatusText(), QStringLiteral("%1 Item(s)").arg(count));
}

// Each step as the user takes it, and the count the status bar shows after it.
TEST_F(LocateWorkflow, TheStatusBarCountsTheRowsShownAfterEachStep)
{
    const int all = RowsShown();
    ASSERT_GE(all, 2);
    ASSERT_EQ(StatusText(), QStringLiteral("%1 Item(s)").arg(all));
    struct TStep
    {
        const char *command;
        const char *text;
        bool filtered; // fewer rows than all
    };
    const TStep steps[] = {
        {"actEditInfoFilter", "Anna", true},
        {"actEditInfoLocate", "Anna", false},
        {"actEditInfoFilter", "Anna", true},
        {"actEditInfoLocate", "B", false},
        {"actEditInfoFilter", "Smith", true},
        {"actEditInfoCancelFilter", "", false},
    };
    for (const TStep &step : steps) {
        Run(step.command, QString::fromUtf8(step.text));
        const int shown = RowsShown();
        EXPECT_EQ(shown < all, step.filtered) << step.command << " " << step.text;
        EXPECT_EQ(StatusText(), QStringLiteral("%1 Item(s)").arg(shown)) << step.command << " " << step.text;
    }
}

} // namespace
