// The folder navigator's commands and the folder dialogs, on a data file in
// a temporary folder: what the user sees, and what reopening the file reads.
#include "Contact.h"
#include "dialogs/EditFolderForm.h"
#include "navigators/InfoNavigatorFrame.h"
#include "dialogs/NewFolderForm.h"
#include "Note.h"
#include "dialogs/QueryDeleteFolderForm.h"
#include "dialogs/SelectFolderForm.h"
#include "dialogs/SelectFoldersForm.h"
#include "pages/RecordViewForms.h"
#include "ViewTestSupport.h"
#include "grid/ycGridView.h"
#include "db/ycDB.h"
#include "ycFolder.h"
#include "images/ycFolderTreeNodes.h"

#include <QApplication>
#include <iostream>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace {

using TModalStep = std::function<void(QWidget *)>;

// Runs the step on the next modal dialog once it is up (the dialogs run
// their own event loop, so the test acts from a timer).
void OnNextModal(TModalStep step)
{
    // On the heap because it must outlive this function: the caller opens the dialog only
    // afterwards. It polls every 10 ms until a modal widget is up. The step is copied, but what it
    // captures by reference must live until the dialog has closed.
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, step]() {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        // Stopped before the step runs, since the step may enter another event loop, such as that
        // of a second dialog, where a running timer would start it again. The timer is inside its
        // own signal here, so it is deleted later and not at once.
        timer->stop();
        timer->deleteLater();
        step(modal);
    });
    timer->start();
}

template <class T>
T *Child(QWidget *form, const char *name)
{
    // Finds the widget by its object name at any depth below the form. A wrong name or type fails
    // the test with that name in the output; ASSERT_NE cannot be used in a function that returns a
    // value.
    T *child = form->findChild<T *>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

void Click(QWidget *form, const char *name)
{
    // Goes through real mouse events, so a disabled button does not react, as it would not for a
    // user.
    QTest::mouseClick(Child<QPushButton>(form, name), Qt::LeftButton);
}

QTreeWidgetItem *NodeOf(QTreeWidget *tree, int folderID)
{
    // Visits the nodes at every level, collapsed ones too. Null means that the folder has no node,
    // which some tests expect.
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if (TTreeWidgetFolderNodes::DataOf(*it) == folderID)
            return *it;
    return nullptr;
}

void SelectFolder(QWidget *form, const char *treeName, int folderID)
{
    auto *tree = Child<QTreeWidget>(form, treeName);
    tree->setCurrentItem(NodeOf(tree, folderID));
}

class FolderCommandsTest : public ViewFileTest
{
protected:
    void SetUp() override
    {
        // The base class comes first, because the root folder can only be looked up once the data
        // file is open.
        ViewFileTest::SetUp();
        root = RootFolderOf(TNote::StaticInfoClass());
    }

    int TypeID() const { return TNote::StaticInfoClass().GetInfoTypeID(); }

    // The navigator over the notes' folders, showing its pages in a test host.
    std::unique_ptr<TInfoNavigatorFrame> MakeNavigator()
    {
        // The listener and the record type are set before Activate, so the navigator is complete
        // when it starts to work. A test that reopens the file must first release the navigator
        // and then the pages.
        auto navigator = std::make_unique<TInfoNavigatorFrame>();
        navigator->SetListener(&listener);
        navigator->SetInfoTypeID(TypeID());
        navigator->Activate();
        return navigator;
    }

    void Select(TInfoNavigatorFrame &navigator, int folderID)
    {
        navigator.FolderTree()->setCurrentItem(NodeOf(navigator.FolderTree(), folderID));
    }

    QList<int> FoldersOf(int infoID) const
    {
        // Reads the link table and not a record object, so it shows what has really been saved.
        // The type is part of the condition because records of different types may share an ID.
        // The rows come in order of folder ID, so expected lists must be ascending, and a doubled
        // link would appear twice.
        IDataSetSourcePtr rows = GetCurrentConnection()->OpenQuery(
            QStringLiteral("SELECT C_FolderID FROM T_InfoFolder WHERE C_InfoID = %1 AND C_InfoTypeID = %2 "
                           "ORDER BY C_FolderID")
                .arg(infoID)
                .arg(TypeID()),
            ckReadOnly);
        QList<int> ids;
        TDataSet &dataSet = rows->GetDataSet();
        for (dataSet.First(); !dataSet.Eof(); dataSet.Next())
            ids << dataSet.Fields().front()->Value().toInt();
        return ids;
    }

    bool FolderExists(int folderID) const
    {
        return Scalar(QStringLiteral("SELECT COUNT(*) FROM T_Folder WHERE C_ID = %1").arg(folderID)).toInt() == 1;
    }

    bool InRecycleBin(int infoID) const
    {
        // A deleted note keeps its row and is only flagged, so the flag is read instead of
        // counting rows.
        return Scalar(QStringLiteral("SELECT C_DeletedFlag FROM T_Note WHERE C_ID = %1").arg(infoID)).toBool();
    }

    void TearDown() override
    {
        // The pages save their layout into the file while it is open.
        pages.reset();
        ViewFileTest::TearDown();
    }

    int root = NoneID;
    std::unique_ptr<TTestPageListener> pages = std::make_unique<TTestPageListener>();
    // Must stay below pages, as members are initialised in the order of their declaration. It is
    // not to be used after pages.reset(), which destroys the object it refers to.
    TTestPageListener &listener = *pages;
};

} // namespace

// --- the navigator ------------------------------------------------------------------------------

TEST_F(FolderCommandsTest, CommandsAreEnabledByTheSelectedNode)
{
    // A is created before B and so comes first among the siblings: it can only move down, and B
    // can only move up.
    const int a = NewFolder(TNote::StaticInfoClass(), root, QStringLiteral("A"));
    const int b = NewFolder(TNote::StaticInfoClass(), root, QStringLiteral("B"));
    auto navigator = MakeNavigator();
    struct Case
    {
        int folderID;
        bool edit, remove, up, down;
    };
    // The root folder can be renamed, but not deleted, moved or reordered.
    for (const Case &c : {Case{root, true, false, false, false}, Case{a, true, true, false, true},
                          Case{b, true, true, true, false}}) {
        Select(*navigator, c.folderID);
        // Adds the folder's ID to the output of a failed check, which would otherwise not tell
        // which round of the loop it came from.
        SCOPED_TRACE(c.folderID);
        EXPECT_TRUE(navigator->CanNewFolder());
        EXPECT_EQ(navigator->CanEditFolder(), c.edit);
        EXPECT_EQ(navigator->CanDeleteFolder(), c.remove);
        EXPECT_EQ(navigator->CanMoveFolder(), c.remove);
        EXPECT_EQ(navigator->CanMoveFolderUp(), c.up);
        EXPECT_EQ(navigator->CanMoveFolderDown(), c.down);
    }
    // The all-records node is no folder.
    navigator->InfosTree()->setCurrentItem(navigator->InfosTree()->topLevelItem(0));
    EXPECT_FALSE(navigator->CanEditFolder());
    // With a node selected that is no folder, the navigator reports NoneID and not the folder
    // selected before.
    EXPECT_EQ(navigator->GetSelectedFolderID(), NoneID);
}

TEST_F(FolderCommandsTest, MoveDownSwapsTheStoredOrderAndTheNodes)
{
    const int a = NewFolder(TNote::StaticInfoClass(), root, QStringLiteral("A"));
    const int b = NewFolder(TNote::StaticInfoClass(), root, QStringLiteral("B"));
    // Gives A a child, without which the check that its node is still expanded after the move
    // would mean nothing.
    NewFolder(TNote::StaticInfoClass(), a, QStringLiteral("A1"));
    auto navigator = MakeNavigator();
    Select(*navigator, a);
    navigator->MoveFolderDown();
    QTreeWidgetItem *rootNode = navigator->FolderTree()->topLevelItem(0);
    EXPECT_EQ(rootNode->child(0)->text(0), QStringLiteral("B"));
    EXPECT_EQ(rootNode->child(1)->text(0), QStringLiteral("A"));
    EXPECT_TRUE(rootNode->child(1)->isExpanded());
    // The selection has to follow the folder to its new place and not stay at the old position.
    EXPECT_EQ(navigator->GetSelectedFolderID(), a);
    // Navigator and pages go before the file is closed, since the pages still save their layout
    // into it. The order is then read from the reopened file, not from memory.
    navigator.reset();
    pages.reset();
    Reopen();
    const auto order = [this](int id) {
        return Scalar(QStringLiteral("SELECT C_Order FROM T_Folder WHERE C_ID = %1").arg(id)).toInt();
    };
    // Only the relation of the two values matters, not which numbers are stored.
    EXPECT_LT(order(b), order(a));
}

TEST_F(FolderCommandsTest, MoveToFolderRefusesItselfAndItsSubFoldersAndSkipsItsOwnParent)
{
    const int a = NewFolder(TNote::StaticInfoClass(), root, QStringLiteral("A"));
    const int a1 = NewFolder(TNote::StaticInfoClass(), a, QStringLiteral("A1"));
    auto navigator = MakeNavigator();
    Select(*navigator, a);
    // Taken before the move, so that an unchanged value at the end proves that choosing the
    // current parent writes nothing to the folder.
    const QVariant stamp = Scalar(QStringLiteral("SELECT C_LastModificationTime FROM T_Folder WHERE C_ID = %1").arg(a));
    // The checks inside the step would be skipped without notice if no dialog came up, so the step
    // records that it ran.
    bool shown = false;
    // One dialog takes three attempts. A itself and its child A1 are refused and leave the dialog
    // open for another choice; the root, already A's parent, closes it.
    OnNextModal([&](QWidget *form) {
        shown = true;
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Move Folder"));
        EXPECT_EQ(Child<QLabel>(form, "lblFolders")->text(), QStringLiteral("Move folder to new parent folder:"));
        EXPECT_EQ(TTreeWidgetFolderNodes::DataOf(Child<QTreeWidget>(form, "tvFolders")->currentItem()), root);
        SelectFolder(form, "tvFolders", a);
        Click(form, "btnOK");
        SelectFolder(form, "tvFolders", a1);
        Click(form, "btnOK");
        EXPECT_TRUE(form->isVisible());
        // Its current parent: accepted, and nothing happens.
        SelectFolder(form, "tvFolders", root);
        Click(form, "btnOK");
    });
    navigator->MoveFolder();
    EXPECT_TRUE(shown);
    // The whole list is compared, so it also shows that the third choice brought no message.
    EXPECT_EQ(messages->Texts(),
              (QStringList{"Cannot move folder to itself.", "Cannot move folder to its sub folder."}));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT C_LastModificationTime FROM T_Folder WHERE C_ID = %1").arg(a)), stamp);
}

TEST_F(FolderCommandsTest, MoveToFolderRefusesATargetWithASiblingOfTheSameNameAndMovesOtherwise)
{
    const int a = NewFolder(TNote::StaticInfoClass(), root, QStringLiteral("A"));
    const int b = NewFolder(TNote::StaticInfoClass(), root, QStringLiteral("B"));
    // This namesake makes B a forbidden target for A, while C has no sub folder and accepts it.
    NewFolder(TNote::StaticInfoClass(), b, QStringLiteral("A"));
    const int c = NewFolder(TNote::StaticInfoClass(), root, QStringLiteral("C"));
    auto navigator = MakeNavigator();
    // The refused move comes first and must leave A under the root, from where the second round
    // moves it to C. A is selected anew in each round.
    for (const int target : {b, c}) {
        Select(*navigator, a);
        // The step presses OK once and never cancels. MoveFolder can therefore only return if the
        // name clash, unlike the choice of the folder itself, does not keep the dialog open.
        OnNextModal([&](QWidget *form) {
            SelectFolder(form, "tvFolders", target);
            Click(form, "btnOK");
        });
        navigator->MoveFolder();
    }
    // One message for two moves: only the round with B was refused.
    EXPECT_EQ(messages->Texts(), QStringList{"Folder cannot move to target location for its parent folder has a "
                                             "sub folder with same name."});
    QTreeWidgetItem *node = NodeOf(navigator->FolderTree(), a);
    // The node is moved in the tree at once. The stored parent is checked separately, after
    // reopening the file.
    EXPECT_EQ(TTreeWidgetFolderNodes::DataOf(node->parent()), c);
    EXPECT_EQ(navigator->GetSelectedFolderID(), a);
    navigator.reset();
    pages.reset();
    Reopen();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT C_ParentID FROM T_Folder WHERE C_ID = %1").arg(a)).toInt(), c);
}

TEST_F(FolderCommandsTest, DeletingAFolderWithSubFoldersIsRefusedBeforeAnyDialog)
{
    const int a = NewFolder(TNote::StaticInfoClass(), root, QStringLiteral("A"));
    NewFolder(TNote::StaticInfoClass(), a, QStringLiteral("A1"));
    auto navigator = MakeNavigator();
    Select(*navigator, a);
    // No step is waiting for a dialog here, so the refusal has to come before one is opened.
    navigator->DeleteFolder();
    EXPECT_EQ(messages->Texts(), QStringList{"Can not delete folder with sub folders."});
    EXPECT_TRUE(FolderExists(a));
}

TEST_F(FolderCommandsTest, DeletingTheShownEmptyFolderAsksOnlyTheShortQuestionAndShowsTheParent)
{
    const int a = NewFolder(TNote::StaticInfoClass(), root, QStringLiteral("A"));
    const int a1 = NewFolder(TNote::StaticInfoClass(), a, QStringLiteral("Empty"));
    auto navigator = MakeNavigator();
    Select(*navigator, a1);
    // The page must be showing the folder that is about to go, or the change to the parent's
    // caption at the end would prove nothing.
    ASSERT_EQ(listener.captions.last(), QStringLiteral("Empty"));
    // The answer is queued before the call because DeleteFolder asks while it runs. No leaves the
    // folder alone, and the same question is asked again for Yes.
    messages->QueueAnswer(mbaNo);
    navigator->DeleteFolder();
    EXPECT_TRUE(FolderExists(a1));
    messages->QueueAnswer(mbaYes);
    navigator->DeleteFolder();
    EXPECT_EQ(messages->Texts(), (QStringList{"Do you want to delete \"Empty\"?", "Do you want to delete \"Empty\"?"}));
    EXPECT_FALSE(FolderExists(a1));
    EXPECT_EQ(NodeOf(navigator->FolderTree(), a1), nullptr);
    // With the node gone, the selection moves to the parent and the page shown follows it.
    EXPECT_EQ(navigator->GetSelectedFolderID(), a);
    EXPECT_EQ(listener.captions.last(), QStringLiteral("A"));
}

// --- Delete Folder with records ------------------------------------------------------------------

class DeleteFolderFormTest : public FolderCommandsTest
{
protected:
    // Sets up the two situations that matter on deletion: one note filed only in the doomed
    // folder, and one filed in Other as well.
    void SetUp() override
    {
        FolderCommandsTest::SetUp();
        doomed = NewFolder(TNote::StaticInfoClass(), root, QStringLiteral("Doomed"));
        other = NewFolder(TNote::StaticInfoClass(), root, QStringLiteral("Other"));
        only = NewRecord<TNote>(QStringLiteral("Only here"), doomed)->GetID();
        // Built by hand because it needs a second folder link before it is saved. It is saved
        // after the first note, and the test with the failing save relies on that one being
        // handled first.
        auto both = TNote::Create();
        Prepare(*both, QStringLiteral("Also in Other"), doomed);
        both->GetFolders().Add(other, QStringLiteral("Other"));
        both->Save();
        shared = both->GetID();
    }

    std::unique_ptr<TQueryDeleteFolderForm> MakeForm()
    {
        // The form is given the list of records and does not look them up itself. Both notes must
        // be in it, including the one with a second folder.
        const QList<int> ids = TQueryDeleteFolderForm::RecordsOfFolder(TNote::StaticInfoClass(), doomed);
        EXPECT_EQ(ids.size(), 2);
        auto form = std::make_unique<TQueryDeleteFolderForm>(TypeID(), doomed, ids, nullptr);
        // Shown without its own event loop, so the tests can click directly and read result()
        // afterwards, with no need for OnNextModal.
        form->show();
        return form;
    }

    // The doomed folder is created before the other one and has the lower ID, hence the order in
    // lists that hold both.
    int doomed = NoneID, other = NoneID, only = NoneID, shared = NoneID;
};

TEST_F(DeleteFolderFormTest, ShowsThePromptAndTheTreeWithoutTheDoomedFolder)
{
    auto form = MakeForm();
    EXPECT_EQ(Child<QLabel>(form.get(), "lblPrompt")->text(),
              QStringLiteral("Folder \"Doomed\" contains Note record. Please choose:"));
    auto *tree = Child<QTreeWidget>(form.get(), "tvFolderList");
    // The folder to be deleted must not be offered as the place to move its records to.
    EXPECT_EQ(NodeOf(tree, doomed), nullptr);
    EXPECT_EQ(TTreeWidgetFolderNodes::DataOf(tree->currentItem()), root);
    EXPECT_FALSE(Child<QProgressBar>(form.get(), "pbProgress")->isVisible());
}

TEST_F(DeleteFolderFormTest, MoveLeavesOneLinkToTheTarget)
{
    auto form = MakeForm();
    // No radio button is touched, so this also shows that moving the records is the preset choice.
    SelectFolder(form.get(), "tvFolderList", other);
    Click(form.get(), "btnOk");
    EXPECT_EQ(form->result(), QDialog::Accepted);
    // The bar counts records: two notes handled make 2, even though one of them was in the target
    // folder already.
    EXPECT_EQ(Child<QProgressBar>(form.get(), "pbProgress")->value(), 2);
    Reopen();
    EXPECT_FALSE(FolderExists(doomed));
    EXPECT_EQ(FoldersOf(only), QList<int>{other});
    // This note was in Other before the move. It loses its link to the doomed folder and must not
    // get a second one to Other.
    EXPECT_EQ(FoldersOf(shared), QList<int>{other});
}

TEST_F(DeleteFolderFormTest, DeleteSparesRecordsFiledElsewhere)
{
    auto form = MakeForm();
    // Replaces the preset choice of moving the records.
    Child<QRadioButton>(form.get(), "rbDeleteRecordsOfFolder")->setChecked(true);
    Click(form.get(), "btnOk");
    EXPECT_EQ(form->result(), QDialog::Accepted);
    Reopen();
    EXPECT_FALSE(FolderExists(doomed));
    // The first note has no other folder left and goes to the recycle bin. The second only loses
    // its link to the deleted folder and stays in use.
    EXPECT_TRUE(InRecycleBin(only));
    EXPECT_FALSE(InRecycleBin(shared));
    EXPECT_EQ(FoldersOf(shared), QList<int>{other});
}

TEST_F(DeleteFolderFormTest, AFailingSaveStopsKeepsTheFolderAndLetsTheUserLeave)
{
    // The second record cannot be written.
    GetCurrentConnection()->ExecSQL(
        QStringLiteral("CREATE TRIGGER Refuse BEFORE UPDATE ON T_Note WHEN OLD.C_ID = %1 "
                       "BEGIN SELECT RAISE(ABORT, 'The disk is full.'); END")
            .arg(shared));
    // The trigger is already in place when the form starts. It aborts updates of the shared note
    // only, so the first note can still be saved.
    auto form = MakeForm();
    SelectFolder(form.get(), "tvFolderList", other);
    Click(form.get(), "btnOk");
    // One box for the failure; the rest is not attempted with further messages.
    ASSERT_EQ(messages->Boxes().size(), 1);
    EXPECT_TRUE(messages->LastText().contains(QStringLiteral("The disk is full.")));
    EXPECT_TRUE(form->isVisible());
    // After the failure the form must be idle again, or it could not be left. Cancel works, while
    // OK stays disabled, so the half-done run cannot be started again from this dialog.
    EXPECT_FALSE(form->IsWorking());
    EXPECT_TRUE(Child<QPushButton>(form.get(), "btnCancel")->isEnabled());
    EXPECT_FALSE(Child<QPushButton>(form.get(), "btnOk")->isEnabled());
    Click(form.get(), "btnCancel");
    EXPECT_EQ(form->result(), QDialog::Rejected);
    EXPECT_FALSE(form->isVisible());
    Reopen();
    EXPECT_TRUE(FolderExists(doomed));
    // What was saved before the failure is not rolled back: the first note is already in Other,
    // the second keeps both links, and the folder remains because it still holds a record.
    EXPECT_EQ(FoldersOf(only), QList<int>{other});
    EXPECT_EQ(FoldersOf(shared), (QList<int>{doomed, other}));
}

// --- the other dialogs ---------------------------------------------------------------------------

TEST_F(FolderCommandsTest, SelectFoldersRefusesAnEmptySelectionAndChangesTheLinksInMemory)
{
    const int a = NewFolder(TNote::StaticInfoClass(), root, QStringLiteral("A"));
    auto note = NewRecord<TNote>(QStringLiteral("N"));
    TSelectFoldersForm form(*note, nullptr);
    form.show();
    auto *tree = Child<QTreeWidget>(&form, "tvFolders");
    // A record made without naming a folder is filed in the root, so unchecking that node leaves
    // nothing selected.
    ASSERT_EQ(NodeOf(tree, root)->checkState(0), Qt::Checked);
    NodeOf(tree, root)->setCheckState(0, Qt::Unchecked);
    Click(&form, "btnOK");
    EXPECT_EQ(messages->Texts(), QStringList{"Please select at least one folder."});
    EXPECT_TRUE(form.isVisible());
    // Checks do not cascade: the root stays unchecked.
    NodeOf(tree, a)->setCheckState(0, Qt::Checked);
    EXPECT_EQ(NodeOf(tree, root)->checkState(0), Qt::Unchecked);
    // A folder made meanwhile comes into the tree.
    const int b = NewFolder(TNote::StaticInfoClass(), a, QStringLiteral("B"));
    // The form is open already when B is created, so the tree has to take in new folders while it
    // is shown.
    ASSERT_NE(NodeOf(tree, b), nullptr);
    Click(&form, "btnOK");
    EXPECT_EQ(form.result(), QDialog::Accepted);
    // B was never checked, so only A is taken over into the record.
    EXPECT_EQ(note->GetFolders().GetIDs(), QList<int>{a});
    // The form changes the record object but does not save it, so the file still holds the old
    // link. Saving is left to the caller, as the view does in ExecuteEditFolders.
    EXPECT_EQ(FoldersOf(note->GetID()), QList<int>{root});
}

TEST_F(FolderCommandsTest, CopyToFolderSavesANamedCopyInTheChosenFolderOnly)
{
    const int a = NewFolder(TContact::StaticInfoClass(), RootFolderOf(TContact::StaticInfoClass()), QStringLiteral("A"));
    auto contact = TContact::Create();
    // NoneID names no folder, and the contact then ends up in the root folder of its type, as
    // checked below.
    Prepare(*contact, QStringLiteral("Smith"), NoneID);
    contact->SetFullName(QStringLiteral("John Smith"));
    contact->Save();
    const int original = contact->GetID();
    // Called directly, without the dialog that would choose the folder.
    TSelectFolderForm::SaveCopyInFolder(*contact, a);
    // The object is released before its file is closed, so everything checked afterwards is read
    // anew.
    contact.reset();
    Reopen();
    // The newest row has the highest ID. If no copy had been saved, this would be the original
    // itself, which the assertion below rules out.
    const int copy = Scalar(QStringLiteral("SELECT MAX(C_ID) FROM T_Contact")).toInt();
    ASSERT_NE(copy, original);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT C_FullName FROM T_Contact WHERE C_ID = %1").arg(copy)).toString(),
              QStringLiteral("Copy of John Smith"));
    const auto folders = [](int id) {
        return TContact::Create(id, false)->GetFolders().GetIDs();
    };
    // The copy does not inherit the original's folder: it is in A alone, and the original stays
    // where it was, with its name unchanged.
    EXPECT_EQ(folders(copy), QList<int>{a});
    EXPECT_EQ(folders(original), QList<int>{RootFolderOf(TContact::StaticInfoClass())});
    EXPECT_EQ(Scalar(QStringLiteral("SELECT C_FullName FROM T_Contact WHERE C_ID = %1").arg(original)).toString(),
              QStringLiteral("John Smith"));
}

TEST_F(FolderCommandsTest, NewAndEditFolderSaveTheTrimmedNameAndKeepTheDialogOnAnInvalidName)
{
    TNewFolderForm form(TypeID(), NoneID, nullptr);
    form.show();
    // Qt reports a focus widget only for the active window, and the check on the name field below
    // depends on it.
    QApplication::setActiveWindow(&form);
    auto *name = Child<QLineEdit>(&form, "edtName");
    // A name of spaces only is empty once trimmed. It brings one message, leaves the dialog open
    // and puts the focus back on the field to be corrected.
    name->setText(QStringLiteral("   "));
    Click(&form, "btnOK");
    EXPECT_EQ(messages->Boxes().size(), 1) << messages->Texts().join('|').toStdString();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), name) << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
    name->setText(QStringLiteral("  Work  "));
    Click(&form, "btnOK");
    // An assertion, since the rest of the test needs the ID of the folder that was saved.
    ASSERT_EQ(form.result(), QDialog::Accepted);
    const int id = form.NewFolderID();

    TEditFolderForm edit(id, nullptr);
    edit.show();
    // The form reads the name from the saved folder, so this also shows that the spaces around
    // Work were cut off before saving.
    EXPECT_EQ(Child<QLabel>(&edit, "stOldName")->text(), QStringLiteral("Work"));
    Child<QLineEdit>(&edit, "edtNewName")->setText(QStringLiteral(" Home "));
    Click(&edit, "btnOK");
    EXPECT_EQ(edit.result(), QDialog::Accepted);
    Reopen();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT C_Name FROM T_Folder WHERE C_ID = %1").arg(id)).toString(),
              QStringLiteral("Home"));
    // The new folder was given NoneID as its parent and was therefore placed below the root.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT C_ParentID FROM T_Folder WHERE C_ID = %1").arg(id)).toInt(), root);
}

// --- the view's commands -------------------------------------------------------------------------

TEST_F(FolderCommandsTest, ViewPreselectsItsFolderOrTheRecordsFirstFolderForCopy)
{
    const int a = NewFolder(TNote::StaticInfoClass(), root, QStringLiteral("A"));
    auto note = TNote::Create();
    Prepare(*note, QStringLiteral("N"), root);
    // The record is in two folders, the root first and then A, so the two cases below can lead to
    // different answers.
    note->GetFolders().Add(a, QStringLiteral("A"));
    note->Save();
    TNoteViewForm view;
    view.resize(900, 600);
    view.show();
    struct Case
    {
        int shownFolder;
        int preselected;
    };
    // With A shown, A is preselected although it is not the record's first folder. With all
    // records shown there is no such folder, and the record's first one, the root, is taken.
    for (const Case &c : {Case{a, a}, Case{NoneID, root}}) {
        if (c.shownFolder == NoneID)
            view.ShowAll();
        else
            view.ShowFolder(c.shownFolder);
        // The command works on the selected record, so the row is both focused and selected. The
        // assertion stops the test if the view shows no record at all.
        ASSERT_TRUE(view.GetGridView()->SetFocusedRow(0));
        view.GetGridView()->SelectFocusedRow();
        int preselected = NoneID;
        // Must be set up before the command, which does not return until the dialog is closed.
        // Cancelling keeps both rounds free of copies, so the count at the end is still 1.
        OnNextModal([&](QWidget *form) {
            preselected = TTreeWidgetFolderNodes::DataOf(Child<QTreeWidget>(form, "tvFolders")->currentItem());
            Click(form, "btnCancel");
        });
        view.ExecuteCopyToFolder();
        EXPECT_EQ(preselected, c.preselected);
    }
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM T_Note")).toInt(), 1);
}

TEST_F(FolderCommandsTest, ViewSavesTheFoldersChosenForTheRecord)
{
    const int a = NewFolder(TNote::StaticInfoClass(), root, QStringLiteral("A"));
    const int id = NewRecord<TNote>(QStringLiteral("N"))->GetID();
    TNoteViewForm view;
    view.resize(900, 600);
    view.show();
    view.ShowAll();
    ASSERT_TRUE(view.GetGridView()->SetFocusedRow(0));
    view.GetGridView()->SelectFocusedRow();
    OnNextModal([&](QWidget *form) {
        auto *tree = Child<QTreeWidget>(form, "tvFolders");
        // Adds A to the root, which stays checked, so the record should end up with both links.
        NodeOf(tree, a)->setCheckState(0, Qt::Checked);
        Click(form, "btnOK");
    });
    view.ExecuteEditFolders();
    // Read from the table: unlike the form on its own, the view's command also saves the record.
    EXPECT_EQ(FoldersOf(id), (QList<int>{root, a}));
}

TEST_F(FolderCommandsTest, NavigatorShowsNewAndRenamedFoldersAndARightClickSelectsFirst)
{
    const int a = NewFolder(TNote::StaticInfoClass(), root, QStringLiteral("A"));
    auto navigator = MakeNavigator();
    QTreeWidget *tree = navigator->FolderTree();
    // Gives the tree a known size, so that the node has a rectangle whose centre can serve as the
    // click position.
    tree->resize(300, 300);
    // Sends the signal that a right click would cause, at the position of A's node. The node must
    // be selected first, so that the commands apply to the folder under the mouse.
    emit tree->customContextMenuRequested(tree->visualItemRect(NodeOf(tree, a)).center());
    ASSERT_EQ(navigator->GetSelectedFolderID(), a);

    OnNextModal([&](QWidget *form) {
        // The selected folder is offered as the parent of the new one, and the step leaves it at
        // that.
        EXPECT_EQ(TTreeWidgetFolderNodes::DataOf(Child<QTreeWidget>(form, "tvFolders")->currentItem()), a);
        Child<QLineEdit>(form, "edtName")->setText(QStringLiteral("Inner"));
        Click(form, "btnOK");
    });
    navigator->NewFolder();
    // The navigator's command is not asked for the new ID; the highest one in the table is that of
    // the folder just created.
    QTreeWidgetItem *inner = NodeOf(tree, Scalar(QStringLiteral("SELECT MAX(C_ID) FROM T_Folder")).toInt());
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->parent(), NodeOf(tree, a));
    EXPECT_EQ(inner->text(0), QStringLiteral("Inner"));

    OnNextModal([&](QWidget *form) {
        Child<QLineEdit>(form, "edtNewName")->setText(QStringLiteral("Renamed"));
        Click(form, "btnOK");
    });
    navigator->EditFolder();
    EXPECT_EQ(NodeOf(tree, a)->text(0), QStringLiteral("Renamed"));
    // Renaming must reach the page that shows the folder as well as the node in the tree.
    EXPECT_EQ(listener.captions.last(), QStringLiteral("Renamed"));
}

TEST_F(FolderCommandsTest, ATreeLeftWithoutSelectionNeitherCopiesNorMoves)
{
    const int a = NewFolder(TNote::StaticInfoClass(), root, QStringLiteral("A"));
    auto note = NewRecord<TNote>(QStringLiteral("N"));
    auto navigator = MakeNavigator();
    Select(*navigator, a);
    const auto okWithoutSelection = [](QWidget *form) {
        // In Qt this deselects the node but leaves it the current item, so a dialog that asks only
        // for the current item would still find a folder.
        Child<QTreeWidget>(form, "tvFolders")->clearSelection();
        Click(form, "btnOK");
    };
    OnNextModal(okWithoutSelection);
    // False means that nothing was copied. OK is pressed only once, so the dialog also has to
    // close without a chosen folder.
    EXPECT_FALSE(TSelectFolderForm::CopyToFolder(*note, a, nullptr));
    OnNextModal(okWithoutSelection);
    navigator->MoveFolder();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM T_Note")).toInt(), 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT C_ParentID FROM T_Folder WHERE C_ID = %1").arg(a)).toInt(), root);
}
