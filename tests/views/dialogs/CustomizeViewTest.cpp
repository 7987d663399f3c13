/*
 * Checks how the dialogs that customize a contact view read, change and store its setting. The
 * fixture builds a small grid, a customizer over it and a setting filled with the grid's layout,
 * and hands these to the forms. Tests work the forms through child widgets found by object name,
 * then look at the grid, at the setting or at a setting opened anew from the store. Answers to
 * questions are queued before the action that asks them. Modal dialogs opened by a view command
 * are answered from a timer started before the command.
 */
#include "Contact.h"
#include "pages/ContactViewForm.h"
#include "dialogs/CustomizeGridColumnsForm.h"
#include "dialogs/CustomizeGridColumnsFrame.h"
#include "dialogs/CustomizeInfoViewForm.h"
#include "ViewTestSupport.h"
#include "grid/ycGridView.h"
#include "grid/ycGridViewCustomizer.h"
#include "ycViewSetting.h"
#include "ycViewSettingStore.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QTimer>
#include <QComboBox>
#include <QListWidget>
#include <QMenu>
#include <QRadioButton>

namespace {

// The column name is "grd" plus the field, so "C_Title" gives "grdC_Title". An empty field gives
// "grdSelect", the selection column. The tests look columns up by these names.
TycGridColumn GridColumn(const QString &field, const QString &caption, bool sortable = true)
{
    TycGridColumn column;
    column.name = QStringLiteral("grd") + (field.isEmpty() ? QStringLiteral("Select") : field);
    column.caption = caption;
    column.fieldName = field;
    column.sortable = sortable;
    return column;
}

} // namespace

// A contact view's setting over a small grid: a caption-less selection
// column, two sortable columns and one that cannot be sorted.
class CustomizeViewTest : public ViewFileTest
{
protected:
    // The order matters: the base class comes first, the customizer needs the grid, and
    // OpenSetting already uses the customizer.
    void SetUp() override
    {
        ViewFileTest::SetUp();
        grid = std::make_unique<TycGridView>();
        grid->AddColumn(GridColumn(QString(), QString(), false));
        grid->AddColumn(GridColumn(QStringLiteral("C_Title"), QStringLiteral("Title")));
        grid->AddColumn(GridColumn(QStringLiteral("C_Company"), QStringLiteral("Company")));
        grid->AddColumn(GridColumn(QStringLiteral("C_Comment"), QStringLiteral("Comment"), false));
        customizer = std::make_unique<TcxGridViewCustomizer>(*grid);
        setting = OpenSetting(vstAllRecords);
    }

    // Takes things down in the reverse order of SetUp, so the customizer goes before the grid it
    // was built on and the base class comes last.
    void TearDown() override
    {
        setting.reset();
        customizer.reset();
        grid.reset();
        ViewFileTest::TearDown();
    }

    // Opens the setting of one view kind and copies the grid's present layout into it. That layout
    // is not written to the store here. Callers name a folder just for vstFolder and leave NoneID
    // for the other kinds.
    std::unique_ptr<TViewSetting> OpenSetting(TViewSettingType kind, int folderID = NoneID)
    {
        auto result = TViewSettingSources::Open(TContact::StaticInfoClass().GetInfoTypeID(), folderID, kind);
        customizer->SaveTo(result->GetGridViewSetting());
        return result;
    }

    // The save callback holds target by reference, so the setting has to outlive the form.
    std::unique_ptr<TCustomizeInfoViewForm> NewForm(TViewSetting &target)
    {
        return std::make_unique<TCustomizeInfoViewForm>(target, *customizer, TContact::StaticInfoClass(),
                                                        [&target]() { target.Save(); });
    }

    template <class T>
    static T *Child(QWidget *form, const QString &name)
    {
        T *child = form->findChild<T *>(name);
        // An ASSERT cannot be used in a function that returns a value, so a missing child is
        // reported by name and null goes back to the caller.
        EXPECT_NE(child, nullptr) << name.toStdString();
        return child;
    }

    static QStringList ListTexts(const QListWidget *list)
    {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts << list->item(i)->text();
        return texts;
    }

    // Members are destroyed in reverse order of declaration, so the grid declared first outlives
    // the customizer.
    std::unique_ptr<TycGridView> grid;
    std::unique_ptr<TcxGridViewCustomizer> customizer;
    std::unique_ptr<TViewSetting> setting;
};

TEST_F(CustomizeViewTest, ShowFieldsNeedsOneColumnAndLaysTheGridOut)
{
    // The setting starts empty, so the captions listed below come from the customizer's grid and
    // not from stored columns.
    TGridViewSetting columns;
    TCustomizeGridColumnsForm form(columns, *customizer);
    QListWidget *list = Child<QListWidget>(&form, QStringLiteral("clbColumns"));
    // The selection column is never listed.
    EXPECT_EQ(ListTexts(list), (QStringList{QStringLiteral("Title"), QStringLiteral("Company"),
                                            QStringLiteral("Comment")}));
    // With no field checked, OK has to show the message and leave the form unaccepted.
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setCheckState(Qt::Unchecked);
    form.accept();
    EXPECT_EQ(messages->LastText(), QStringLiteral("Please select at least one field!"));
    EXPECT_NE(form.result(), QDialog::Accepted);

    list->item(1)->setCheckState(Qt::Checked); // Company
    // MoveUp acts on the current row, and checking an item does not make it current. Company goes
    // from row 1 to row 0.
    list->setCurrentRow(1);
    form.ColumnsFrame()->MoveUp();
    form.accept();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(columns.Column(0).ColumnName, QStringLiteral("grdC_Company"));
    // The list does not hold the selection column, so the setting gets it behind the listed ones,
    // at index 3 of 4.
    EXPECT_EQ(columns.Column(columns.ColumnCount() - 1).ColumnName, QStringLiteral("grdSelect"));
    // OK also lays out the grid itself: the checked Company shows, and the unchecked Title is
    // hidden.
    EXPECT_TRUE(grid->IsColumnVisible(grid->ColumnIndexByName(QStringLiteral("grdC_Company"))));
    EXPECT_FALSE(grid->IsColumnVisible(grid->ColumnIndexByName(QStringLiteral("grdC_Title"))));
    // Applied, the selection column is back in front.
    TGridViewSetting after;
    customizer->SaveTo(after);
    EXPECT_EQ(after.Column(0).ColumnName, QStringLiteral("grdSelect"));
    EXPECT_TRUE(after.Column(0).Fixed);
    EXPECT_EQ(after.Column(1).ColumnName, QStringLiteral("grdC_Company"));
}

TEST_F(CustomizeViewTest, MovesStayInsideABand)
{
    // The band is what stands before a caption's last part, compared without regard to case:
    // "Home|City" and "home|Street" share Home. "A|B|x" and "A|B|y" share both outer parts. "A|Bx"
    // and "AB|x" differ, although their letters are the same once the bar is left out.
    struct Case
    {
        const char *a;
        const char *b;
        bool same;
    };
    const Case cases[] = {
        {"Title", "Company", true},       {"Home|City", "home|Street", true}, {"Home|City", "Work|City", false},
        {"Home|City", "City", false},     {"A|B|x", "A|B|y", true},           {"A|Bx", "AB|x", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TCustomizeGridColumnsFrame::IsSameBand(QLatin1String(c.a), QLatin1String(c.b)), c.same)
            << c.a << " / " << c.b;
}

TEST_F(CustomizeViewTest, SortRowsFollowTheSortableColumnsAndRefuseRepeats)
{
    auto form = NewForm(*setting);
    // The grid has two sortable columns, Title and Company, so the rows after the second are
    // hidden. isHidden is asked because the form is never shown, and isVisible would be false for
    // each row.
    for (int row = 1; row <= TCustomizeInfoViewForm::SortRowCount; ++row)
        EXPECT_EQ(Child<QComboBox>(form.get(), QStringLiteral("cbSortByField%1").arg(row))->isHidden(), row > 2)
            << row;
    QComboBox *field1 = Child<QComboBox>(form.get(), QStringLiteral("cbSortByField1"));
    QComboBox *field2 = Child<QComboBox>(form.get(), QStringLiteral("cbSortByField2"));
    QComboBox *direction1 = Child<QComboBox>(form.get(), QStringLiteral("cbSortDirection1"));
    QComboBox *direction2 = Child<QComboBox>(form.get(), QStringLiteral("cbSortDirection2"));
    EXPECT_EQ(field1->itemText(0), QStringLiteral("[None]"));
    field1->setCurrentIndex(field1->findText(QStringLiteral("Company")));
    // Both rows now name Company, which Apply has to refuse with the message below.
    field2->setCurrentIndex(field2->findText(QStringLiteral("Company")));
    // Index 1 is "Ascending", which is stored as direction 1, as the checks further down show.
    direction1->setCurrentIndex(1);
    form->Apply();
    EXPECT_EQ(messages->LastText(), QStringLiteral("Can not select the same sort field ."));

    // A row whose direction is "[None]" is not stored.
    field2->setCurrentIndex(field2->findText(QStringLiteral("Title")));
    direction2->setCurrentIndex(0);
    form->Apply();
    Reopen();
    // Opened anew, so the checks see what Apply wrote and not what the form holds. The second form
    // works on this object too, so it has to live to the end of the test.
    auto stored = TViewSettingSources::Open(TContact::StaticInfoClass().GetInfoTypeID(), NoneID, vstAllRecords);
    const TGridSortInfo &sort = stored->GetGridViewSetting().SortInfo;
    ASSERT_EQ(sort.GetCount(), 1);
    EXPECT_EQ(sort.Field(0).FieldName, QStringLiteral("C_Company"));
    EXPECT_EQ(sort.Field(0).SortDirection, 1);
    // Loaded again, the rows show what is stored.
    auto again = NewForm(*stored);
    EXPECT_EQ(Child<QComboBox>(again.get(), QStringLiteral("cbSortByField1"))->currentText(), QStringLiteral("Company"));
    EXPECT_EQ(Child<QComboBox>(again.get(), QStringLiteral("cbSortDirection1"))->currentText(),
              QStringLiteral("Ascending"));
    // Title was chosen without a direction and therefore not stored, so its row is back at
    // "[None]".
    EXPECT_EQ(Child<QComboBox>(again.get(), QStringLiteral("cbSortByField2"))->currentText(), QStringLiteral("[None]"));
}

TEST_F(CustomizeViewTest, SideRadiosMoveThePartnerPaneAcross)
{
    auto form = NewForm(*setting);
    auto *detailsLeft = Child<QRadioButton>(form.get(), QStringLiteral("rbShowDetailsAtLeftSide"));
    auto *detailsRight = Child<QRadioButton>(form.get(), QStringLiteral("rbShowDetailsAtRightSide"));
    auto *commentLeft = Child<QRadioButton>(form.get(), QStringLiteral("rbShowCommentAtLeftSide"));
    auto *commentRight = Child<QRadioButton>(form.get(), QStringLiteral("rbShowCommentAtRightSide"));
    // click() sends the clicked signal as a user's click would, which setChecked does not.
    commentLeft->click();
    EXPECT_TRUE(detailsRight->isChecked());
    EXPECT_FALSE(detailsLeft->isChecked());
    EXPECT_FALSE(commentRight->isChecked());
    // The same rule the other way round: details and comment never end up on one side, whichever
    // of the two is moved.
    detailsLeft->click();
    EXPECT_TRUE(commentRight->isChecked());
    EXPECT_FALSE(commentLeft->isChecked());
    EXPECT_FALSE(detailsRight->isChecked());
}

TEST_F(CustomizeViewTest, ApplyToItemsFollowTheViewKind)
{
    const int root = RootFolderOf(TContact::StaticInfoClass());
    // Parent has a folder below it and Child has none. That is the difference between the two
    // folder cases in the table.
    const int parent = NewFolder(TContact::StaticInfoClass(), root, QStringLiteral("Parent"));
    const int child = NewFolder(TContact::StaticInfoClass(), parent, QStringLiteral("Child"));
    struct Case
    {
        TViewSettingType kind;
        int folderID;
        QList<bool> visible; // sub folders, same kind, all, deleted, search
    };
    // A view is not offered itself as a target: the all, deleted and search kinds each hide their
    // own item. The item for sub folders shows just for Parent, the one folder here with something
    // below it.
    const QList<Case> cases = {
        {vstAllRecords, NoneID, {false, true, false, true, true}},
        {vstRecycleBin, NoneID, {false, true, true, false, true}},
        {vstFindResult, NoneID, {false, true, true, true, false}},
        {vstFolder, parent, {true, true, true, true, true}},
        {vstFolder, child, {false, true, true, true, true}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.kind));
        auto target = OpenSetting(c.kind, c.folderID);
        auto form = NewForm(*target);
        // Same order as the flags in Case::visible, since the two lists are compared position by
        // position.
        const QList<QAction *> items = {form->ApplyToAllSubFoldersViews(), form->ApplyToAllCongenerViews(),
                                        form->ApplyToAllInfosView(), form->ApplyToDeletedInfosView(),
                                        form->ApplyToFindResultsView()};
        QList<bool> visible;
        // An action carries its own visible flag, so the menu need not be open for this.
        for (QAction *item : items)
            visible << item->isVisible();
        EXPECT_EQ(visible, c.visible);
        // The texts are the same in each case, also while an item is hidden. The blank at the end
        // belongs to the text.
        EXPECT_EQ(items[0]->text(), QStringLiteral("All Views of Sub Folders "));
        EXPECT_EQ(items[2]->text(), QStringLiteral("\"All Contacts\" View"));
        EXPECT_EQ(items[3]->text(), QStringLiteral("\"Deleted Contacts\" View"));
        EXPECT_EQ(items[4]->text(), QStringLiteral("Search Contact Result View"));
    }
}

TEST_F(CustomizeViewTest, ApplyToCopiesTheSavedLayoutAndResetBringsTheDefaultBack)
{
    auto form = NewForm(*setting);
    QListWidget *list = Child<QListWidget>(form.get(), QStringLiteral("clbColumns"));
    list->item(0)->setCheckState(Qt::Unchecked); // Title
    // Unsaved changes must be saved first; then the copy is confirmed.
    messages->QueueAnswer(mbaYes);
    messages->QueueAnswer(mbaYes);
    // Sends the menu's signal directly, as if the item had been picked, without opening a popup.
    form->ApplyToMenu()->triggered(form->ApplyToFindResultsView());
    // Three messages but two queued answers: the question about saving, the confirmation, and a
    // closing report that just informs.
    ASSERT_EQ(messages->Texts().size(), 3);
    EXPECT_EQ(messages->Texts()[0], QStringLiteral("Before applying to Search Contact Result View, you need save "
                                                   "current view settings.\r\nDo you want to save current view "
                                                   "settings?"));
    EXPECT_EQ(messages->Texts()[1],
              QStringLiteral("Do you want to apply current view settings to Search Contact Result View?"));
    EXPECT_EQ(messages->Texts()[2],
              QStringLiteral("Successfully applied current view settings to Search Contact Result View."));

    // Nothing changed since: only the confirmation is asked, and No stops.
    messages->Clear();
    messages->QueueAnswer(mbaNo);
    form->ApplyToMenu()->triggered(form->ApplyToDeletedInfosView());
    // The list holds a single text, so after No there was neither a question about saving nor a
    // report of success.
    EXPECT_EQ(messages->Texts(),
              QStringList{QStringLiteral("Do you want to apply current view settings to \"Deleted Contacts\" View?")});
    // The form works on *setting, which is replaced further down, so it has to go first.
    form.reset();

    Reopen();
    const int type = TContact::StaticInfoClass().GetInfoTypeID();
    // Gives false both for a hidden Title column and for a setting that has no such column. The
    // check after the reset therefore asks FindColumn itself.
    auto visibleTitle = [type](TViewSettingType kind) {
        auto stored = TViewSettingSources::Open(type, NoneID, kind);
        const TGridColumnInfo *title = stored->GetGridViewSetting().FindColumn(QStringLiteral("grdC_Title"));
        return title && title->Visible;
    };
    EXPECT_FALSE(visibleTitle(vstAllRecords));
    EXPECT_FALSE(visibleTitle(vstFindResult));

    // Opened directly and not through OpenSetting, which would lay the grid's columns over the
    // stored ones.
    setting = TViewSettingSources::Open(type, NoneID, vstAllRecords);
    auto reset = NewForm(*setting);
    messages->Clear();
    messages->QueueAnswer(mbaYes);
    reset->ResetToDefault();
    EXPECT_EQ(messages->LastText(), QStringLiteral("Do you want to reset current view settings to the default?"));
    reset.reset();
    Reopen();
    // After the reset the stored setting has no entry for Title at all. The default is the absence
    // of columns, not a list with Title visible.
    EXPECT_FALSE(TViewSettingSources::Open(type, NoneID, vstAllRecords)
                     ->GetGridViewSetting()
                     .FindColumn(QStringLiteral("grdC_Title")));
    EXPECT_FALSE(visibleTitle(vstFindResult));
}

// The view's commands open the dialogs on its own grid; Apply reloads the
// view while the dialog stays open on its own copy of the setting.
TEST_F(CustomizeViewTest, ViewCommandsOpenTheDialogsAndKeepWhatWasChosen)
{
    // The one record that the count after the reload has to find again.
    NewRecord<TContact>(QStringLiteral("Ann"));
    auto view = std::make_unique<TContactViewForm>();
    view->resize(1000, 700);
    view->show();
    view->ShowAll();
    TycGridView *viewGrid = view->GetGridView();
    const int company = viewGrid->ColumnIndexByField(QStringLiteral("C_Company"));
    // Company has to be visible at the start, or finding it hidden later would prove nothing.
    ASSERT_TRUE(viewGrid->IsColumnVisible(company));

    // ShowFieldsDialog returns only after its dialog has closed, so the answer is scheduled
    // beforehand and runs inside the dialog's event loop.
    QTimer::singleShot(0, []() {
        auto *form = qobject_cast<TCustomizeGridColumnsForm *>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        QListWidget *list = form->findChild<QListWidget *>(QStringLiteral("clbColumns"));
        list->findItems(QStringLiteral("Company"), Qt::MatchExactly).front()->setCheckState(Qt::Unchecked);
        form->accept();
    });
    view->ShowFieldsDialog();
    EXPECT_FALSE(viewGrid->IsColumnVisible(company));

    QTimer::singleShot(0, []() {
        auto *form = qobject_cast<TCustomizeInfoViewForm *>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        QListWidget *list = form->findChild<QListWidget *>(QStringLiteral("clbColumns"));
        list->findItems(QStringLiteral("Company"), Qt::MatchExactly).front()->setCheckState(Qt::Checked);
        form->Apply();
        // Changed after Apply, so it tests that the dialog still works once the view beneath it
        // has been reloaded, and that OK saves what Apply had not seen.
        form->findChild<QCheckBox *>(QStringLiteral("cbShowComment"))->setChecked(false);
        form->accept();
    });
    view->CustomizeViewDialog();
    // Apply has reloaded the view, so the grid and the column index are asked for again instead of
    // using the earlier ones.
    viewGrid = view->GetGridView();
    EXPECT_TRUE(viewGrid->IsColumnVisible(viewGrid->ColumnIndexByField(QStringLiteral("C_Company"))));
    EXPECT_FALSE(view->GetViewSetting()->GetGeneralViewSetting().ShowComment);
    EXPECT_EQ(view->GetDataSet()->RecordCount(), 1);
    // The view goes before Reopen, so that it no longer works on the data while the file is
    // reopened.
    view.reset();

    Reopen();
    auto stored = TViewSettingSources::Open(TContact::StaticInfoClass().GetInfoTypeID(), NoneID, vstAllRecords);
    EXPECT_FALSE(stored->GetGeneralViewSetting().ShowComment);
}
