// The record view page: deleting and restoring, leaving with an invalid
// row, the record navigator over the grid, the comment pane, the layout
// kept per view, the icon column, masked secrets and deleted folders.
#include "pages/ContactViewForm.h"
#include "panes/InfoCommentFrame.h"
#include "navigators/InfoNavigatorFrame.h"
#include "pages/RecordViewForms.h"
#include "navigators/RecycleBinNavigatorFrame.h"
#include "ViewTestSupport.h"

#include "Contact.h"
#include "Note.h"
#include "Password.h"
#include "StickyNote.h"
#include "ycFolder.h"
#include "grid/ycGridModel.h"
#include "richtext/ycDBRichViewEdit.h"
#include "richtext/ycRichViewEdit.h"
#include "grid/ycGridView.h"
#include "ycInfoMapper.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTest>
#include <QTreeWidget>

namespace {

// Drives the record view forms on a test database and checks both what a form shows and what the
// tables hold, the latter by SQL through Scalar. A test typically creates records, opens a form
// with Open, picks its content with ShowAll, ShowFolder or ShowDeleted, and focuses a row before
// running a command. Answers to questions are queued in messages before the call that asks. Where
// stored data matters, several tests destroy the form and call Reopen before reading, so that the
// values come from the file.
class InfoViewFormTest : public ViewFileTest
{
protected:
    // Takes the form over and returns it under its own type once it is shown. The fixed size gives
    // the splitters and cell rectangles a known area to work with, which the proportion checks and
    // mouse clicks depend on.
    template <class Form>
    std::unique_ptr<Form> Open(std::unique_ptr<Form> form)
    {
        form->resize(1000, 700);
        form->show();
        return form;
    }
    // Focusing and selecting are two separate steps, and the commands under test are run after
    // both. A failed ASSERT leaves only this helper, so the calling test runs on.
    static void SelectRow(TInfoViewBaseForm &view, int row)
    {
        ASSERT_TRUE(view.GetGridView()->SetFocusedRow(row));
        view.GetGridView()->SelectFocusedRow();
    }
    static QString TitleOf(TInfoViewBaseForm &view, int row)
    {
        TycGridView *grid = view.GetGridView();
        return grid->Model().DisplayText(row, grid->ColumnIndexByField(QStringLiteral("C_Title")));
    }
    QString TooLong() const { return QString(300, QLatin1Char('x')); }
};

} // namespace

TEST_F(InfoViewFormTest, DeleteAsksOnlyInTheDeletedView)
{
    auto note = NewRecord<TNote>(QStringLiteral("Alpha"));
    auto view = Open(std::make_unique<TNoteViewForm>());
    view->ShowFolder(RootFolderOf(TNote::StaticInfoClass()));
    SelectRow(*view, 0);
    // No answer is queued because no question is expected here. The row leaves the view, yet the
    // record stays in T_Note with its deleted flag set to 1.
    view->ExecuteDelete();
    EXPECT_TRUE(messages->Boxes().isEmpty());
    EXPECT_EQ(view->GetDataSet()->RecordCount(), 0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT C_DeletedFlag FROM T_Note")).toInt(), 1);

    view->ShowDeleted();
    SelectRow(*view, 0);
    // Has to be queued before ExecuteDelete, since the question is asked and answered inside that
    // call.
    messages->QueueAnswer(mbaNo);
    view->ExecuteDelete();
    EXPECT_EQ(messages->LastText(), QStringLiteral("Do you want to delete \"Alpha\"?"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM T_Note")).toInt(), 1);
    messages->QueueAnswer(mbaYes);
    // The row is not selected again: after a No it must still be there and selected. Yes then
    // removes the record from the table itself, not just from the view.
    view->ExecuteDelete();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM T_Note")).toInt(), 0);
    EXPECT_EQ(view->GetDataSet()->RecordCount(), 0);
}

TEST_F(InfoViewFormTest, InvalidRowBlocksLeavingAndTheNodeIsSelectedAgain)
{
    NewRecord<TPassword>(QStringLiteral("Bank"));
    TTestPageListener listener;
    TInfoNavigatorFrame navigator;
    // The type and the listener are set before Activate, which opens the page that the listener
    // then reports as current.
    navigator.SetInfoTypeID(TPassword::StaticInfoClass().GetInfoTypeID());
    navigator.SetListener(&listener);
    navigator.Activate();
    auto *view = dynamic_cast<TInfoViewBaseForm *>(listener.GetCurrentWorkPage());
    ASSERT_NE(view, nullptr);
    // Puts the row into edit state, so that the value set next is a pending change which cannot be
    // saved.
    view->GetInfoDataSet()->Edit();
    // Longer than a password may be.
    view->GetDataSet()->FieldByName(QStringLiteral("C_Password")).SetAsString(TooLong());

    QTreeWidgetItem *folder = navigator.FolderTree()->topLevelItem(0);
    // Choosing the folder node asks to leave the current page. The pending row refuses that, so
    // the page must stay and the selection must return to the old node.
    navigator.FolderTree()->setCurrentItem(folder);
    // Runs whatever the selection change has posted, so that both trees are in their final state
    // when checked.
    QApplication::processEvents();
    EXPECT_EQ(listener.GetCurrentWorkPage(), view);
    EXPECT_EQ(navigator.InfosTree()->currentItem(), navigator.InfosTree()->topLevelItem(0));
    EXPECT_FALSE(folder->isSelected());
    // Exactly one message: putting the selection back must not trigger a second attempt to leave.
    ASSERT_EQ(messages->Boxes().size(), 1);
    EXPECT_FALSE(messages->LastText().isEmpty());
    EXPECT_EQ(view->GetFolderID(), NoneID);
}

TEST_F(InfoViewFormTest, RecordNavigatorStepsTheFocusedRowAndStopsAtTheEnd)
{
    auto first = NewRecord<TNote>(QStringLiteral("A"));
    auto second = NewRecord<TNote>(QStringLiteral("B"));
    auto view = Open(std::make_unique<TNoteViewForm>());
    view->ShowAll();
    // Sorting by title puts A in row 0 and B in row 1, which the expected IDs below rely on.
    view->SortByColumn(QStringLiteral("grdListMainViewC_Title"));
    // The interface works on record IDs: a step returns the ID it arrives at, or NoneID when there
    // is no further record, as with Next from B and Prior from A.
    IInfoRecordNavigator &navigator = *view;
    EXPECT_TRUE(navigator.CanNext(NoneID));
    EXPECT_EQ(navigator.Last(NoneID), second->GetID());
    EXPECT_EQ(navigator.Next(second->GetID()), NoneID);
    EXPECT_EQ(navigator.First(NoneID), first->GetID());
    // First does more than return an ID, it also moves the grid's focused row.
    EXPECT_EQ(view->GetGridView()->FocusedRow(), 0);
    EXPECT_EQ(navigator.Prior(first->GetID()), NoneID);
    EXPECT_EQ(navigator.Next(first->GetID()), second->GetID());

    // The record is deleted through its own object, not through the view. The view has to follow,
    // which leaves A alone with nowhere to step to.
    second->Delete();
    EXPECT_FALSE(navigator.CanFirst(first->GetID()));
    EXPECT_FALSE(navigator.CanNext(first->GetID()));
}

TEST_F(InfoViewFormTest, DeletedViewStaysReadOnlyAfterUndeleteAlsoWhenItFails)
{
    auto kept = NewRecord<TNote>(QStringLiteral("Kept"));
    auto lost = NewRecord<TNote>(QStringLiteral("Lost"));
    kept->Delete();
    lost->Delete();
    auto view = Open(std::make_unique<TNoteViewForm>());
    view->ShowDeleted();
    // Puts Kept in row 0 and Lost in row 1, so the undelete below is sure to hit Kept.
    view->SortByColumn(QStringLiteral("grdListMainViewC_Title"));
    SelectRow(*view, 0);
    view->ExecuteUndelete();
    // Restoring must leave the data set of the deleted view read-only, otherwise the remaining
    // deleted rows could be edited.
    EXPECT_TRUE(view->GetInfoDataSet()->GetReadOnly());
    EXPECT_EQ(view->GetDataSet()->RecordCount(), 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT C_DeletedFlag FROM T_Note WHERE C_ID = %1").arg(kept->GetID())).toInt(),
              0);

    // The remaining row's record goes from the file behind the view's back.
    GetCurrentConnection()->BeginTrans();
    // Kept has been restored by now, so Lost is the note still flagged and goes. The view has not
    // been told and still shows its row, which is why it can be selected next.
    TInfoObjectGateway::PurgeDeleted(TNote::StaticInfoClass());
    GetCurrentConnection()->CommitTrans();
    SelectRow(*view, 0);
    EXPECT_ANY_THROW(view->ExecuteUndelete());
    // The read-only state must also hold when the undelete ends in an exception, so it cannot
    // depend on the call reaching its normal end.
    EXPECT_TRUE(view->GetInfoDataSet()->GetReadOnly());
}

TEST_F(InfoViewFormTest, CommentTypedIsSavedWhenAnotherRowIsClicked)
{
    NewRecord<TStickyNote>(QStringLiteral("first"));
    NewRecord<TStickyNote>(QStringLiteral("second"));
    {
        auto view = Open(std::make_unique<TStickyNoteViewForm>());
        view->ShowAll();
        // Changing the setting alone does not lay out the form; ApplyLayout puts it into effect
        // and has to come before the pane is used.
        view->GetViewSetting()->GetGeneralViewSetting().ShowComment = true;
        view->ApplyLayout();
        auto *memo = view->findChild<QPlainTextEdit *>(QStringLiteral("mmComment"));
        ASSERT_NE(memo, nullptr);
        SelectRow(*view, 0);
        // The ID is taken from the data set because no sort is set, so the test does not assume
        // which of the two notes stands in row 0.
        const int id = view->GetInfoDataSet()->CurrentID();
        memo->setFocus();
        memo->selectAll();
        QTest::keyClicks(memo, QStringLiteral("typed"));
        TycGridView *grid = view->GetGridView();
        // visualRect answers in viewport coordinates, so the click is sent to the viewport and not
        // to the grid. It takes the focus from the memo and changes the row in one go, while the
        // typed text is still unsaved.
        const QRect cell = grid->visualRect(grid->Model().index(1, 2));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        EXPECT_EQ(grid->FocusedRow(), 1);
        // The form goes before the file is reopened, so the query reads what was stored and not
        // what the form still holds.
        view.reset();
        Reopen();
        EXPECT_EQ(Scalar(QStringLiteral("SELECT C_Content FROM T_StickyNote WHERE C_ID = %1").arg(id)).toString(),
                  QStringLiteral("typed"));
    }
}

TEST_F(InfoViewFormTest, RichCommentTypedIsSavedWhenAnotherRowIsClicked)
{
    NewRecord<TContact>(QStringLiteral("Amy"));
    NewRecord<TContact>(QStringLiteral("Zed"));
    int id = NoneID;
    {
        auto view = Open(std::make_unique<TContactViewForm>());
        view->ShowAll();
        view->GetViewSetting()->GetGeneralViewSetting().ShowComment = true;
        view->ApplyLayout();
        auto *editor = view->findChild<TycDBRichViewEdit *>(QStringLiteral("edtComment"));
        ASSERT_NE(editor, nullptr);
        // No row is selected first: the test works on the record that is current after ShowAll,
        // and the later click on row 1 leaves it.
        id = view->GetInfoDataSet()->CurrentID();
        QWidget *text = editor->Editor();
        text->setFocus();
        QTest::keyClicks(text, QStringLiteral("met at the fair"));
        TycGridView *grid = view->GetGridView();
        const QRect cell = grid->visualRect(grid->Model().index(1, 1));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        EXPECT_EQ(grid->FocusedRow(), 1);
    }
    // The form was destroyed at the end of the block above, so the contact created next is loaded
    // from the reopened file.
    Reopen();
    auto contact = TContact::Create(id);
    // The content is accepted either as text or as UTF-8 bytes, and only has to contain the typed
    // words, since rich text may carry formatting around them.
    EXPECT_TRUE(contact->GetContentField()->AsString().contains(QStringLiteral("met at the fair")) ||
                QString::fromUtf8(contact->GetContentField()->AsBytes()).contains(QStringLiteral("met at the fair")));
}

TEST_F(InfoViewFormTest, SavedSortAndPaneProportionsComeBackAfterReload)
{
    NewRecord<TContact>(QStringLiteral("Zed"));
    NewRecord<TContact>(QStringLiteral("Amy"));
    {
        auto view = Open(std::make_unique<TContactViewForm>());
        view->ShowAll();
        // A reference into the view's own setting, so the values assigned here are the ones
        // ApplyLayout uses.
        TGeneralViewSetting &general = view->GetViewSetting()->GetGeneralViewSetting();
        general.ShowDetails = general.ShowComment = true;
        general.DetailsCommentHeightPercent = 40;
        general.CommentWidthPercent = 30;
        view->ApplyLayout();
        view->SortByColumn(QStringLiteral("grdListMainViewC_Company"));
        // Turning the details off and on keeps the proportions.
        view->ToggleShowDetails();
        // The first toggle hides the details and the second shows them again. The form is then
        // destroyed, and the next one has to get its layout from what was stored.
        view->ToggleShowDetails();
    }
    auto view = Open(std::make_unique<TContactViewForm>());
    view->ShowAll();
    const TGeneralViewSetting &general = view->GetViewSetting()->GetGeneralViewSetting();
    EXPECT_TRUE(general.ShowDetails && general.ShowComment);
    // A tolerance is needed because splitter sizes are whole pixels, so a percentage worked out
    // from them can be slightly off.
    EXPECT_NEAR(general.DetailsCommentHeightPercent, 40, 1.0);
    EXPECT_NEAR(general.CommentWidthPercent, 30, 1.0);
    auto *list = view->findChild<QSplitter *>(QStringLiteral("spltrList"));
    const QList<int> heights = list->sizes();
    // The lower pane's share of the total height: sizes of 300 and 200 would give 200 * 100 / 500
    // = 40. This checks the real splitter and not just the stored number.
    EXPECT_NEAR(heights[1] * 100.0 / (heights[0] + heights[1]), 40, 1.0);
    EXPECT_TRUE(view->IsSortedColumn(QStringLiteral("grdListMainViewC_Company")));
    EXPECT_EQ(view->GetSortedColumnCount(), 1);
    // The restored sort must reach the data set's query as well as the column header.
    EXPECT_EQ(view->GetInfoDataSet()->GetSortText(), QStringLiteral(" ORDER BY C_Company"));
}

TEST_F(InfoViewFormTest, IconColumnComesBackFirst)
{
    auto view = Open(std::make_unique<TNoteViewForm>());
    view->ShowAll();
    TycGridView *grid = view->GetGridView();
    const int icon = grid->ColumnIndexByName(QStringLiteral("grdListMainViewIcon"));
    // Asserted first because the move below addresses the header by visual position, and position
    // 0 has to be the icon column for the test to mean anything.
    ASSERT_EQ(grid->ColumnPosition(icon), 0);
    // Moves the icon column to position 2, as a drag of its header would. No events are processed
    // before the check, so the grid has to put it back during the move itself.
    grid->horizontalHeader()->moveSection(0, 2);
    EXPECT_EQ(grid->ColumnPosition(icon), 0);
}

TEST_F(InfoViewFormTest, MaskedCellsShowAsterisksAndStoreTheTypedText)
{
    auto password = TPassword::Create();
    Prepare(*password, QStringLiteral("Bank"), NoneID);
    password->DataSet().FieldByName(QStringLiteral("C_Password")).SetAsString(QStringLiteral("s3cret"));
    password->Save();
    auto view = Open(std::make_unique<TSecretViewForm>(TPassword::StaticInfoClass(),
                                                         RecordViewTables::PasswordColumns(),
                                                         TPassword::GetEncryptedFieldNames()));
    view->ShowAll();
    TycGridView *grid = view->GetGridView();
    const int column = grid->ColumnIndexByField(QStringLiteral("C_Password"));
    // Six asterisks stand for the six characters of the stored value. Only the display text is
    // masked.
    EXPECT_EQ(grid->Model().DisplayText(0, column), QStringLiteral("******"));
    // The edit role gives the plain value, so that an editor starts from the real text. If it gave
    // the mask, accepting an unchanged cell would store asterisks over the secret.
    EXPECT_EQ(grid->Model().data(grid->Model().index(0, column), Qt::EditRole).toString(), QStringLiteral("s3cret"));
    ASSERT_TRUE(grid->Model().setData(grid->Model().index(0, column), QStringLiteral("n3w"), Qt::EditRole));
    // setData leaves the new value pending in the data set, and this call writes it to the record.
    ASSERT_TRUE(view->GetInfoDataSet()->SavePendingChanges());
    // A second object created from the ID reads the stored value, as the first one still holds the
    // old text.
    EXPECT_EQ(TPassword::Create(password->GetID())->DataSet().FieldByName(QStringLiteral("C_Password")).AsString(),
              QStringLiteral("n3w"));
}

TEST_F(InfoViewFormTest, ShownFolderDeletedLeavesNothingBehind)
{
    const int folder = NewFolder(TNote::StaticInfoClass(), RootFolderOf(TNote::StaticInfoClass()), QStringLiteral("Gone"));
    NewRecord<TNote>(QStringLiteral("in folder"), folder);
    auto view = Open(std::make_unique<TNoteViewForm>());
    view->ShowFolder(folder);
    // Deletes the folder while the view is showing it. The view must let go of its data set,
    // folder ID and rows during this call, since no events are processed afterwards.
    TFolder::Create(folder)->Delete();
    EXPECT_EQ(view->GetInfoDataSet(), nullptr);
    EXPECT_EQ(view->GetFolderID(), NoneID);
    EXPECT_EQ(view->GetGridView()->Model().rowCount(), 0);
    // Closing a form is a point where its layout may be stored, so the query comes after it: no
    // setting may be written for a folder that is gone.
    view.reset();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM T_ViewSetting WHERE C_FolderID = %1").arg(folder)).toInt(), 0);
}

TEST_F(InfoViewFormTest, NewFileStoresEachViewsDefaultGridLayout)
{
    // No form is opened before this query, so the layout must already be in the file when the test
    // starts.
    const QString xml = Scalar(QStringLiteral("SELECT C_GridViewSetting FROM T_ViewSetting WHERE C_ViewSettingType = 4 "
                                              "AND C_InfoTypeID = %1")
                                   .arg(TContact::StaticInfoClass().GetInfoTypeID()))
                            .toString();
    EXPECT_TRUE(xml.contains(QStringLiteral("grdListMainViewC_Title")));
    EXPECT_TRUE(xml.contains(QStringLiteral("grdListMainViewIcon")));
}

TEST_F(InfoViewFormTest, RecycleBinShowsDeletedContactsFirstAndEmptiesOnlyOnYes)
{
    auto contact = NewRecord<TContact>(QStringLiteral("Binned"));
    contact->Delete();
    TTestPageListener listener;
    TRecycleBinNavigatorFrame navigator;
    navigator.SetListener(&listener);
    navigator.Activate();
    // The cast doubles as a check that the first page of the recycle bin is the one for contacts.
    auto *view = dynamic_cast<TContactViewForm *>(listener.GetCurrentWorkPage());
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->IsDeletedView());
    EXPECT_EQ(view->GetDataSet()->RecordCount(), 1);
    EXPECT_EQ(navigator.EmptyAction()->text(),
              QStringLiteral("Empty ") + TContact::StaticInfoClass().GetDeletedRecordsCaption());

    messages->QueueAnswer(mbaNo);
    // Answered with No, so the flagged contact must still be in the table. The same call answered
    // with Yes removes it for good.
    navigator.EmptyDeletedInfos();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM T_Contact")).toInt(), 1);
    messages->QueueAnswer(mbaYes);
    navigator.EmptyDeletedInfos();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM T_Contact")).toInt(), 0);
    // The page is fetched from the listener again, because the earlier pointer need not be the
    // current page once the bin has been emptied.
    EXPECT_EQ(dynamic_cast<TInfoViewBaseForm *>(listener.GetCurrentWorkPage())->GetDataSet()->RecordCount(), 0);
}

TEST_F(InfoViewFormTest, CutRecordsPastedIntoAnotherFolderAreLiveCopiesThereEachTime)
{
    const TInfoClass &contacts = TContact::StaticInfoClass();
    const int from = NewFolder(contacts, RootFolderOf(contacts), QStringLiteral("From"));
    const int to = NewFolder(contacts, RootFolderOf(contacts), QStringLiteral("To"));
    // Only the ID is kept, to find the original again after the copies have been made.
    const int original = NewRecord<TContact>(QStringLiteral("Wang Fang"), from)->GetID();
    NewRecord<TContact>(QStringLiteral("Li Lei"), from);
    auto view = Open(std::make_unique<TContactViewForm>());
    view->ShowFolder(from);
    view->SelectAll();
    view->Cut();
    // Cutting takes both contacts out of the source folder at once. They are flagged as deleted,
    // not removed, as the count of flagged rows below shows.
    EXPECT_EQ(view->GetDataSet()->RecordCount(), 0);

    view->ShowFolder(to);
    // Counts the records in the target folder that are not deleted. The join also compares the
    // type, because an ID by itself could match a folder entry of another record type.
    const QString liveInTarget = QStringLiteral("SELECT COUNT(*) FROM T_Contact c JOIN T_InfoFolder f ON f.C_InfoID = c.C_ID "
                                                "AND f.C_InfoTypeID = %1 WHERE c.C_DeletedFlag = 0 AND f.C_FolderID = %2")
                                     .arg(contacts.GetInfoTypeID())
                                     .arg(to);
    // Each paste adds two new contacts, so the folder holds 2 after the first pass and 4 after the
    // second. The flagged rows stay at 2, which shows that pasting neither restores nor uses up
    // the originals.
    for (int paste = 1; paste <= 2; ++paste) {
        view->Paste();
        EXPECT_EQ(view->GetDataSet()->RecordCount(), 2 * paste) << paste;
        EXPECT_EQ(Scalar(liveInTarget).toInt(), 2 * paste) << paste;
        EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM T_Contact WHERE C_DeletedFlag <> 0")).toInt(), 2)
            << "only the cut originals are in the bin";
    }
    view.reset();
    Reopen();
    EXPECT_EQ(Scalar(liveInTarget).toInt(), 4);
    // The original keeps its deleted flag after the reload, so the contacts in the target folder
    // are new records and not the old ones moved.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT C_DeletedFlag FROM T_Contact WHERE C_ID = %1").arg(original)).toInt(), 1);
}
