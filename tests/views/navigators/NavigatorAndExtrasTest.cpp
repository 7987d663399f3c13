// Navigators of several types and of the recycle bin, the contact view's
// own rules, the filter pane's stored state and the record clipboard.
#include "panes/ContactAllFieldsFrame.h"
#include "pages/ContactViewForm.h"
#include "navigators/InfoNavigatorFrame.h"
#include "panes/InfoViewFilterFrame.h"
#include "navigators/MultiTypesInfoNavigatorFrame.h"
#include "pages/RecordViewForms.h"
#include "navigators/RecycleBinNavigatorFrame.h"
#include "ShellServices.h"
#include "ViewTestSupport.h"

#include "Contact.h"
#include "Note.h"
#include "Password.h"
#include "StickyNote.h"
#include "ycFolder.h"
#include "grid/ycGridModel.h"
#include "grid/ycGridView.h"
#include "ycOptions.h"
#include "ycOptionsNotification.h"
#include "util/ycXmlSerializer.h"

#include <QApplication>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

class ExtrasTest : public ViewFileTest
{
protected:
    template <class Form>
    std::unique_ptr<Form> Open(std::unique_ptr<Form> form)
    {
        form->resize(1000, 700);
        form->show();
        return form;
    }
};

// A filter pane of one choice: only the records whose title starts with "A".
class TTestFilter : public TInfoViewFilter
{
public:
    bool OnlyA = false;
    QString GetCondition() const override { return OnlyA ? QStringLiteral("C_Title LIKE 'A%'") : QString(); }
    const TPropertyTable &Properties() const override
    {
        static const TPropertyTable table =
            TPropertyTable::Of<TTestFilter>(QStringLiteral("TTestFilter")).Boolean(QStringLiteral("OnlyA"), &TTestFilter::OnlyA);
        return table;
    }
};

class TTestFilterFrame : public TInfoViewFilterFrame
{
public:
    TTestFilterFrame()
    {
        auto *layout = new QVBoxLayout(this);
        m_onlyA = new QRadioButton(QStringLiteral("Only A"), this);
        layout->addWidget(m_onlyA);
        connect(m_onlyA, &QRadioButton::toggled, this, [this](bool checked) {
            if (ChangesSuspended())
                return;
            static_cast<TTestFilter &>(Filter()).OnlyA = checked;
            FilterChanged();
        });
        Initialize();
    }
    int GetPreferredHeight() const override { return 30; }
    QRadioButton *OnlyA() const { return m_onlyA; }

protected:
    std::unique_ptr<TInfoViewFilter> CreateFilter() override { return std::make_unique<TTestFilter>(); }
    void ShowFilter() override { m_onlyA->setChecked(static_cast<TTestFilter &>(Filter()).OnlyA); }

private:
    QRadioButton *m_onlyA;
};

} // namespace

TEST_F(ExtrasTest, FilterPaneRestoredFromXmlStaysQuietAndUserChoiceFilters)
{
    TTestFilterFrame frame;
    QStringList conditions;
    frame.SetChangeCallback([&conditions](const QString &condition) { conditions << condition; });
    TTestFilter stored;
    stored.OnlyA = true;
    frame.SetFilterXml(TXmlSerializer::ToXML(stored));
    EXPECT_TRUE(frame.OnlyA()->isChecked());
    EXPECT_TRUE(conditions.isEmpty());
    EXPECT_EQ(frame.GetCondition(), QStringLiteral("C_Title LIKE 'A%'"));
    frame.OnlyA()->setChecked(false);
    EXPECT_EQ(conditions, QStringList{QString()});
    EXPECT_TRUE(frame.GetFilterXml().contains(QStringLiteral("OnlyA")));
}

TEST_F(ExtrasTest, ContactViewSortsByFullNameWhenTheTitleIsHidden)
{
    NewRecord<TContact>(QStringLiteral("Someone"));
    {
        auto view = Open(std::make_unique<TContactViewForm>());
        view->ShowAll();
        EXPECT_TRUE(view->IsSortedColumn(QStringLiteral("grdListMainViewC_Title")));
        TycGridView *grid = view->GetGridView();
        grid->SetColumnVisible(grid->ColumnIndexByName(QStringLiteral("grdListMainViewC_Title")), false);
        grid->SetColumnVisible(grid->ColumnIndexByName(QStringLiteral("grdListMainViewC_FullName")), true);
    }
    auto view = Open(std::make_unique<TContactViewForm>());
    view->ShowAll();
    EXPECT_TRUE(view->IsSortedColumn(QStringLiteral("grdListMainViewC_FullName")));
    EXPECT_EQ(view->GetInfoDataSet()->GetSortText(), QStringLiteral(" ORDER BY C_FullName"));
}

TEST_F(ExtrasTest, InstantMessengerCaptionsFollowTheOptionsAtOnce)
{
    const QString before = TOptions::Instance().GetIMTitle(1);
    auto view = Open(std::make_unique<TContactViewForm>());
    view->ShowAll();
    TOptions::Instance().SetIMTitle(1, QStringLiteral("Signal"));
    TOptionsNotificationMgr::Instance().Notify(ockContact);
    TycGridView *grid = view->GetGridView();
    EXPECT_EQ(grid->Column(grid->ColumnIndexByName(QStringLiteral("grdListMainViewC_IM"))).caption,
              QStringLiteral("Signal"));
    auto *frame = dynamic_cast<TContactAllFieldsFrame *>(view->DetailsFrame());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->FindRow(QStringLiteral("grdAllFieldsC_IM"))->caption, QStringLiteral("Signal"));
    TOptions::Instance().SetIMTitle(1, before);
}

TEST_F(ExtrasTest, DoubleClickBelowTheRowsStartsANewRecordInTheShownFolder)
{
    const int folder = NewFolder(TNote::StaticInfoClass(), RootFolderOf(TNote::StaticInfoClass()), QStringLiteral("Work"));
    NewRecord<TNote>(QStringLiteral("Alpha"), folder);
    QList<int> folders;
    TShellServices::SetNewInfoEditor(
        [&folders](const TInfoClass &, int folderID, const TShellServices::TNewInfoInit &) { folders << folderID; });
    auto view = Open(std::make_unique<TNoteViewForm>());
    view->ShowFolder(folder);
    QWidget *viewport = view->GetGridView()->viewport();
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, QPoint(20, viewport->height() - 5));
    EXPECT_EQ(folders, QList<int>{folder});
    // Once the folder is gone the record goes to the type's root.
    TFolder::Create(folder)->Delete();
    view->ExecuteNew();
    EXPECT_EQ(folders, (QList<int>{folder, NoneID}));
    TShellServices::Clear();
}

TEST_F(ExtrasTest, PasteIntoAFolderViewFilesTheCopiesThereOnly)
{
    const int root = RootFolderOf(TNote::StaticInfoClass());
    const int work = NewFolder(TNote::StaticInfoClass(), root, QStringLiteral("Work"));
    NewRecord<TNote>(QStringLiteral("Alpha"));
    auto view = Open(std::make_unique<TNoteViewForm>());
    view->ShowAll();
    view->GetGridView()->SetFocusedRow(0);
    view->GetGridView()->SelectFocusedRow();
    view->Copy();
    view->Paste();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM T_InfoFolder WHERE C_FolderID = %1").arg(root)).toInt(), 2);
    view->ShowFolder(work);
    view->Paste();
    EXPECT_EQ(view->GetDataSet()->RecordCount(), 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM T_InfoFolder WHERE C_FolderID = %1").arg(work)).toInt(), 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM T_InfoFolder WHERE C_FolderID = %1").arg(root)).toInt(), 2);
}

TEST_F(ExtrasTest, MultiTypeNavigatorShowsTheSelectedTypeAgain)
{
    NewRecord<TStickyNote>(QStringLiteral("stuck"));
    TTestPageListener listener;
    TMultiTypesInfoNavigatorFrame navigator;
    navigator.SetInfoClasses({&TNote::StaticInfoClass(), &TStickyNote::StaticInfoClass()});
    navigator.SetListener(&listener);
    navigator.Activate();
    EXPECT_NE(dynamic_cast<TNoteViewForm *>(listener.GetCurrentWorkPage()), nullptr);
    navigator.ShowWorkPageOfKind(wpkInfo, TStickyNote::StaticInfoClass().GetInfoTypeID());
    auto *sticky = dynamic_cast<TStickyNoteViewForm *>(listener.GetCurrentWorkPage());
    ASSERT_NE(sticky, nullptr);
    EXPECT_EQ(sticky->GetDataSet()->RecordCount(), 1);
    const int made = listener.pagesMade;
    navigator.ShowWorkPageOfKind(wpkInfo, TStickyNote::StaticInfoClass().GetInfoTypeID());
    EXPECT_EQ(listener.pagesMade, made + 1);
    EXPECT_EQ(navigator.GetInfoTypeID(), TStickyNote::StaticInfoClass().GetInfoTypeID());
}

TEST_F(ExtrasTest, RecycleBinShowerKeepsTheTypeForTheNoneID)
{
    TTestPageListener listener;
    TRecycleBinNavigatorFrame navigator;
    navigator.SetListener(&listener);
    navigator.ShowWorkPageOfKind(wpkRecycleBin, TNote::StaticInfoClass().GetInfoTypeID());
    navigator.ShowWorkPageOfKind(wpkRecycleBin, NoneID);
    TWorkPageKind kind = wpkInfo;
    int typeID = NoneID;
    navigator.GetWorkPageKind(kind, typeID);
    EXPECT_EQ(kind, wpkRecycleBin);
    EXPECT_EQ(typeID, TNote::StaticInfoClass().GetInfoTypeID());
    EXPECT_NE(dynamic_cast<TNoteViewForm *>(listener.GetCurrentWorkPage()), nullptr);
}


TEST_F(ExtrasTest, FieldListsLeaveSecretsOutAndDatesApart)
{
    auto passwords = Open(std::make_unique<TSecretViewForm>(TPassword::StaticInfoClass(),
                                                              RecordViewTables::PasswordColumns(),
                                                              TPassword::GetEncryptedFieldNames()));
    QStringList imported;
    for (const auto &field : passwords->GetImportableFields())
        imported << field.FieldName;
    EXPECT_EQ(imported, (QStringList{QStringLiteral("C_Title"), QStringLiteral("C_UserName"),
                                     QStringLiteral("C_AccountID"), QStringLiteral("C_Location")}));
    // No column of its own for the secret (the "[Any]" group is the model's).
    for (const TFindFieldInfo &info : passwords->GetFindFields(0))
        EXPECT_NE(info.FieldNames, QStringList{QStringLiteral("C_Password")}) << info.Caption.toStdString();

    auto contacts = Open(std::make_unique<TContactViewForm>());
    QStringList dates;
    for (const TFindFieldInfo &info : contacts->GetFindFields(1))
        dates << info.FieldNames.join(QLatin1Char(','));
    EXPECT_EQ(dates, (QStringList{QStringLiteral("C_Birthday"), QStringLiteral("C_Anniversary"),
                                  QStringLiteral("C_CreationTime"), QStringLiteral("C_LastModificationTime")}));
}
