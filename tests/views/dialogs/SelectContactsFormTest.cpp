// The related-contacts dialog: choosing and dropping contacts, the filter
// kept across folders, never the record itself, and OK writing the links in
// the right grid's order.
#include "dialogs/SelectContactsForm.h"
#include "ViewTestSupport.h"

#include "Contact.h"
#include "lists/InfoViewDataSet.h"
#include "Note.h"
#include "images/ycFolderTreeNodes.h"
#include "grid/ycGridModel.h"
#include "grid/ycGridView.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

// Three contacts, with Bob and Carol in the folder Friends and Alice outside it. Tests can so tell
// a change of folder from a filter.
class SelectContactsFormTest : public ViewFileTest
{
protected:
    void SetUp() override
    {
        ViewFileTest::SetUp();
        const int friends = NewFolder(TContact::StaticInfoClass(), RootFolderOf(TContact::StaticInfoClass()),
                                      QStringLiteral("Friends"));
        alice = NewRecord<TContact>(QStringLiteral("Alice"))->GetID();
        bob = NewRecord<TContact>(QStringLiteral("Bob"), friends)->GetID();
        carol = NewRecord<TContact>(QStringLiteral("Carol"), friends)->GetID();
        friendsFolder = friends;
    }
    static TycGridView *Grid(QDialog &form, const char *name)
    {
        return form.findChild<TycGridView *>(QLatin1String(name));
    }
    // Reads the texts in the model's present row order, so a sort shows in the result. Tests that
    // do not care about order sort the list themselves.
    static QStringList Titles(TycGridView *grid)
    {
        QStringList titles;
        const int column = grid->ColumnIndexByField(QStringLiteral("C_Title"));
        for (int row = 0; row < grid->Model().rowCount(); ++row)
            titles << grid->Model().DisplayText(row, column);
        return titles;
    }
    static void Click(QDialog &form, const char *button) { form.findChild<QPushButton *>(QLatin1String(button))->click(); }
    static void SelectRows(TycGridView *grid, const QList<int> &rows)
    {
        // The Select flag adds to what is already selected, so earlier rows have to be cleared
        // first.
        grid->clearSelection();
        for (const int row : rows)
            grid->selectionModel()->select(grid->model()->index(row, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    static void ChooseFolder(QDialog &form, int folderID)
    {
        auto *tree = form.findChild<QTreeWidget *>(QStringLiteral("tvFolders"));
        // The wildcard with the recursive flag returns the nodes of each level, not just the top
        // one. Making the matching node current is what switches the form's folder.
        const QList<QTreeWidgetItem *> items = tree->findItems(QStringLiteral("*"), Qt::MatchWildcard | Qt::MatchRecursive);
        for (QTreeWidgetItem *item : items)
            if (TTreeWidgetFolderNodes::DataOf(item) == folderID)
                tree->setCurrentItem(item);
    }
    // Asks the link table directly, so links held by a record but not saved do not count. The
    // query sets no order, so callers should check just the number of rows.
    QList<int> StoredLinks(int infoID) const
    {
        QList<int> ids;
        IDataSetSourcePtr rows = GetCurrentConnection()->OpenQuery(
            QStringLiteral("SELECT C_ContactID FROM T_InfoContact WHERE C_InfoID = %1").arg(infoID), ckReadOnly);
        for (rows->GetDataSet().First(); !rows->GetDataSet().Eof(); rows->GetDataSet().Next())
            ids << rows->GetDataSet().Fields().front()->Value().toInt();
        return ids;
    }

    int alice = 0;
    int bob = 0;
    int carol = 0;
    int friendsFolder = 0;
};

} // namespace

TEST_F(SelectContactsFormTest, SelectsEachContactOnceAndNeverTheRecordItself)
{
    auto self = TContact::Create(alice);
    self->GetContacts().Add(carol, QStringLiteral("Carol"));
    self->Save();

    TSelectContactsForm form(*self, nullptr);
    form.show();
    TycGridView *contacts = Grid(form, "grdContactsMainView");
    TycGridView *selected = Grid(form, "grdSelectedContactsMainView");
    EXPECT_EQ(Titles(selected), QStringList{QStringLiteral("Carol")});
    // The left grid lists Alice too, although she is the record being edited. She is held back
    // when contacts are chosen, not when they are listed.
    ASSERT_EQ(contacts->Model().rowCount(), 3);

    contacts->SelectAllRows();
    // Of the three selected rows only Bob is new: Alice is the record itself and Carol is linked
    // already.
    Click(form, "btnSelect");
    QStringList titles = Titles(selected);
    titles.sort();
    EXPECT_EQ(titles, (QStringList{QStringLiteral("Bob"), QStringLiteral("Carol")}));

    // Double-clicking a row already chosen adds nothing.
    SelectRows(contacts, {Titles(contacts).indexOf(QStringLiteral("Carol"))});
    // The row is selected first and then named in the signal, as with a real double click.
    emit contacts->cellDoubleClicked(Titles(contacts).indexOf(QStringLiteral("Carol")), 0);
    EXPECT_EQ(Titles(selected).size(), 2);
}

TEST_F(SelectContactsFormTest, FilterStaysAcrossFoldersUntilCancelled)
{
    auto note = NewRecord<TNote>(QStringLiteral("Note"));
    TSelectContactsForm form(*note, nullptr);
    form.show();
    TycGridView *contacts = Grid(form, "grdContactsMainView");
    auto *text = form.findChild<QLineEdit *>(QStringLiteral("edtTextConditionText"));
    auto *cancel = form.findChild<QAction *>(QStringLiteral("actCancelFilter"));
    // Without text there is nothing to filter by, and without a filter nothing to cancel.
    EXPECT_FALSE(form.findChild<QAction *>(QStringLiteral("actFilter"))->isEnabled());
    EXPECT_FALSE(cancel->isEnabled());

    // Enter in the text filters and does not close the dialog.
    text->setText(QStringLiteral(" bo "));
    QTest::keyClick(text, Qt::Key_Return);
    EXPECT_TRUE(form.isVisible());
    // " bo " is trimmed and matched without regard to case, which leaves Bob out of the three.
    EXPECT_EQ(Titles(contacts), QStringList{QStringLiteral("Bob")});
    EXPECT_TRUE(cancel->isEnabled());

    ChooseFolder(form, friendsFolder);
    // The titles would be the same had the folder not changed, so the folder is checked as well.
    // Friends also holds Carol, and her absence shows that the filter was kept.
    EXPECT_EQ(form.ContactsDataSet()->GetFolderID(), friendsFolder);
    EXPECT_EQ(Titles(contacts), QStringList{QStringLiteral("Bob")});

    // Cancelling drops the filter but keeps the folder: Carol comes back and Alice does not.
    Click(form, "btnCancelFilter");
    EXPECT_TRUE(text->text().isEmpty());
    QStringList titles = Titles(contacts);
    titles.sort();
    EXPECT_EQ(titles, (QStringList{QStringLiteral("Bob"), QStringLiteral("Carol")}));
}

TEST_F(SelectContactsFormTest, OkWritesTheLinksInTheRightGridsOrder)
{
    auto note = NewRecord<TNote>(QStringLiteral("Note"));
    note->GetContacts().Add(alice, QStringLiteral("Alice"));
    note->Save();
    {
        // The form lives in a block of its own, so it is gone before the note is saved and a
        // second dialog opens on it.
        TSelectContactsForm form(*note, nullptr);
        form.show();
        TycGridView *contacts = Grid(form, "grdContactsMainView");
        TycGridView *selected = Grid(form, "grdSelectedContactsMainView");
        contacts->SelectAllRows();
        Click(form, "btnSelect");
        // Sorting changes the rows shown from the order of choice to Carol, Bob, Alice.
        selected->SetSortColumns({{selected->ColumnIndexByField(QStringLiteral("C_Title")), sdDescending}});
        EXPECT_EQ(Titles(selected), (QStringList{QStringLiteral("Carol"), QStringLiteral("Bob"), QStringLiteral("Alice")}));
        // Row 1 counts in the sorted grid, so it is Bob who is dropped.
        SelectRows(selected, {1});
        Click(form, "btnUnSelect");
        form.accept();
    }
    // The links follow the rows as shown: Alice was linked first, yet now stands after Carol.
    EXPECT_EQ(note->GetContacts().GetIDs(), (QList<int>{carol, alice}));
    EXPECT_EQ(note->GetContacts().GetItem(0)->Name(), QStringLiteral("Carol"));
    note->Save();
    EXPECT_EQ(StoredLinks(note->GetID()).size(), 2);

    {
        TSelectContactsForm form(*note, nullptr);
        form.show();
        // An empty right grid is a valid choice. OK then removes the remaining links, and the save
        // deletes their rows.
        Grid(form, "grdSelectedContactsMainView")->SelectAllRows();
        Click(form, "btnUnSelect");
        form.accept();
    }
    note->Save();
    Reopen();
    EXPECT_TRUE(StoredLinks(note->GetID()).isEmpty());
}

TEST_F(SelectContactsFormTest, CancelLeavesTheRecordsLinks)
{
    auto note = NewRecord<TNote>(QStringLiteral("Note"));
    note->GetContacts().Add(bob, QStringLiteral("Bob"));
    // Saved before the dialog opens, so the modified flag checked at the end speaks for the dialog
    // alone.
    note->Save();
    TSelectContactsForm form(*note, nullptr);
    form.show();
    Grid(form, "grdSelectedContactsMainView")->SelectAllRows();
    Click(form, "btnUnSelect");
    form.reject();
    EXPECT_EQ(note->GetContacts().GetIDs(), QList<int>{bob});
    // The links are not just equal to the earlier ones: Cancel has not marked them as modified
    // either.
    EXPECT_FALSE(note->IsContactsModified());
}
