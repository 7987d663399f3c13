// The record lists as a user works in them: cut and paste between folders,
// Locate then Open, and the Delete and Enter keys.

#include "WholeProgram.h"

#include "editors/EditContactForm.h"
#include "pages/InfoViewBaseForm.h"
#include "grid/ycGridView.h"
#include "ycInfoBase.h"

#include <QAbstractItemModel>
#include <QAction>

namespace {

// Both names are matched whole, against the items of the folder tree and against C_Name in
// T_Folder, so they must be spelled exactly as the sample file has them.
const QString kFamily = QStringLiteral("Family 家人");
const QString kClients = QStringLiteral("Clients 客户");

class RecordListWorkflow : public WholeProgram {
protected:
    QString FullName(int id)
    {
        return Scalar(QStringLiteral("SELECT C_FullName FROM T_Contact WHERE C_ID = %1").arg(id)).toString();
    }
    // Gives NoneID when no contact editor is shown or it holds no record, so a comparison with a
    // real id fails instead of reading through a null pointer.
    int OpenedContactID()
    {
        auto *editor = ShownWindow<TEditContactForm>();
        return editor && editor->Record() ? editor->Record()->GetID() : NoneID;
    }
};

TEST_F(RecordListWorkflow, CutAndPasteLeavesOneLiveCopyInTheTargetAndTheOriginalInTheBin)
{
    Go(QStringLiteral("Contacts"));
    ShowFolder("pnlContact", kFamily);
    const int id = CurrentID();
    ASSERT_NE(id, NoneID);
    // Read before the cut, because the pasted copy has an id of its own and can be found again
    // only by its name.
    const QString name = FullName(id);
    FocusList();
    ASSERT_TRUE(Command("actEditCut"));
    ShowFolder("pnlContact", kClients);
    FocusList();
    ASSERT_TRUE(Command("actEditPaste"));
    QCoreApplication::processEvents();

    Restart();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT C_DeletedFlag FROM T_Contact WHERE C_ID = %1").arg(id)).toInt(), 1);
    // Selects the other records of that name together with their folder rows, matched by record id
    // and by the target folder's info type. The trailing space lets each check below append its
    // own condition.
    const QString named = QStringLiteral("FROM T_Contact c JOIN T_InfoFolder f ON f.C_InfoID = c.C_ID "
                                         "AND f.C_InfoTypeID = (SELECT C_InfoTypeID FROM T_Folder WHERE C_ID "
                                         "= %1) "
                                         "WHERE c.C_FullName = '%2' AND c.C_ID <> %3 ")
                              .arg(FolderID(kClients))
                              .arg(name)
                              .arg(id);
    // The join gives one row for each folder a copy lies in, so a copy filed in two folders would
    // count 2. This count of 1 covers all folders and the next one the target alone; together they
    // leave no live copy elsewhere.
    EXPECT_EQ(Scalar("SELECT COUNT(*) " + named + "AND c.C_DeletedFlag = 0").toInt(), 1);
    EXPECT_EQ(Scalar("SELECT COUNT(*) " + named
                  + "AND c.C_DeletedFlag = 0 AND f.C_FolderID = " + QString::number(FolderID(kClients)))
                  .toInt(),
        1);
    EXPECT_EQ(Scalar("SELECT COUNT(*) " + named + "AND c.C_DeletedFlag <> 0").toInt(), 0);
}

// Locate moves the list's row to what it found, and Open acts on that row.
TEST_F(RecordListWorkflow, OpenAfterLocateOpensTheLocatedRecord)
{
    Go(QStringLiteral("Contacts"));
    ShowTopFolder("pnlContact");
    QAbstractItemModel *rows = View()->GetGridView()->model();
    ASSERT_GE(rows->rowCount(), 2);
    // The last row is chosen only to learn its id and name. Going back to row 0 then makes sure
    // that Locate itself has to move the row.
    View()->GetGridView()->setCurrentIndex(rows->index(rows->rowCount() - 1, 0));
    const int located = CurrentID();
    const QString name = FullName(located);
    ASSERT_FALSE(name.isEmpty());
    View()->GetGridView()->setCurrentIndex(rows->index(0, 0));
    ASSERT_NE(CurrentID(), located);
    Locate(name);
    EXPECT_EQ(CurrentID(), located);
    EXPECT_EQ(View()->GetGridView()->currentIndex().row(), rows->rowCount() - 1);
    ASSERT_TRUE(Command("actActionInfoEdit"));
    EXPECT_EQ(OpenedContactID(), located);
}

TEST_F(RecordListWorkflow, DeleteAndEnterInTheListDeleteAndOpenTheRecord)
{
    Go(QStringLiteral("Contacts"));
    ShowFolder("pnlContact", kFamily);
    TycGridView *grid = View()->GetGridView();
    const int deleted = CurrentID();
    ASSERT_NE(deleted, NoneID);
    FocusList();
    QTest::keyClick(grid, Qt::Key_Delete);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT C_DeletedFlag FROM T_Contact WHERE C_ID = %1").arg(deleted)).toInt(), 1);

    // The list must have moved on to another record by itself, so the folder needs at least two
    // contacts. Enter goes to the same grid without a new choice of row.
    const int opened = CurrentID();
    ASSERT_NE(opened, NoneID);
    ASSERT_NE(opened, deleted);
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(OpenedContactID(), opened);
}

} // namespace
