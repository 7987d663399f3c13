// Editing a contact's title in place in the record list, as a user does in
// the running program: Escape leaves the stored contact as it was, Enter
// stores the typed title and opens that row's contact under its new title,
// and the program ended (as a signal ends it) with the cell still open
// stores it as Exit does.

#include "WholeProgram.h"

#include "editors/EditContactForm.h"
#include "grid/ycGridView.h"
#include "pages/InfoViewBaseForm.h"
#include "ycInfoBase.h"

#include <QAbstractItemModel>
#include <QLineEdit>

namespace {

struct TFinishCase
{
    const char *name;
    Qt::Key key; // none: the program ends with the cell open
    bool stores;
    bool opens;
};

class GridEditWorkflow : public WholeProgram, public ::testing::WithParamInterface<TFinishCase> {
protected:
    static QString StoredTitle(int id)
    {
        return Scalar(QStringLiteral("SELECT C_Title FROM T_Contact WHERE C_ID = %1").arg(id)).toString();
    }
};

const TFinishCase FinishCases[] = {
    {"Escape", Qt::Key_Escape, false, false},
    {"Enter", Qt::Key_Return, true, true},
    {"ProgramEnds", Qt::Key_unknown, true, false},
};

} // namespace

TEST_P(GridEditWorkflow, TypedTitleIsStoredUnlessEscapedAndEnterOpensThatContact)
{
    const TFinishCase &c = GetParam();
    Go(QStringLiteral("Contacts"));
    ShowTopFolder("pnlContact");
    TycGridView *grid = View()->GetGridView();
    const int column = grid->ColumnIndexByField(QStringLiteral("C_Title"));
    ASSERT_GE(column, 0);
    ASSERT_GE(grid->model()->rowCount(), 1);
    grid->setCurrentIndex(grid->model()->index(0, column));
    const int id = CurrentID();
    ASSERT_NE(id, NoneID);
    const QString before = StoredTitle(id);
    FocusList();
    grid->setCurrentIndex(grid->model()->index(0, column));

    QTest::keyClicks(grid, QStringLiteral("Z"));
    QLineEdit *editor = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&]() {
        editor = grid->viewport()->findChild<QLineEdit *>();
        return editor && editor->isVisible() && editor->hasFocus();
    }));
    EXPECT_TRUE(editor->hasFrame());
    QTest::keyClicks(editor, QStringLiteral("ed"));
    ASSERT_EQ(editor->text(), QStringLiteral("Zed"));
    if (c.key != Qt::Key_unknown)
        QTest::keyClick(QApplication::focusWidget(), c.key);
    QCoreApplication::processEvents();

    auto *opened = ShownWindow<TEditContactForm>();
    if (c.opens) {
        ASSERT_NE(opened, nullptr);
        ASSERT_NE(opened->Record(), nullptr);
        EXPECT_EQ(opened->Record()->GetID(), id);
        EXPECT_TRUE(opened->windowTitle().startsWith(QStringLiteral("Zed"))) << opened->windowTitle().toStdString();
    } else {
        EXPECT_EQ(opened, nullptr);
    }

    Restart();
    EXPECT_EQ(StoredTitle(id), c.stores ? QStringLiteral("Zed") : before);
}

INSTANTIATE_TEST_SUITE_P(InPlace, GridEditWorkflow, ::testing::ValuesIn(FinishCases),
    [](const ::testing::TestParamInfo<TFinishCase> &info) { return std::string(info.param.name); });
