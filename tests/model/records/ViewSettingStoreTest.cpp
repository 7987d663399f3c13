// View layouts in a real data file: the default-layout rows a new file
// writes, rows saved per folder and kind, and the copies of apply-to-all and
// reset.

#include "RecordTestSupport.h"

#include "Contact.h"
#include "Note.h"
#include "ycFolder.h"
#include "ycInfoTypes.h"
#include "util/ycMsgBoxRecorder.h"
#include "ycViewSettingStore.h"

#include <QCoreApplication>

namespace {

// Looks at T_ViewSetting from two sides: through the setting objects that TViewSettingSources
// opens, and through plain SQL on the stored rows. The condition helpers pick out a row, and Text,
// SetStored and StoredWidth take such a condition, so a test can plant or read a stored text
// without relying on the code it checks.
class ViewSettingStoreTest : public RecordFileTest
{
protected:
    void SetUp() override
    {
        RecordFileTest::SetUp();
        contactType = TContact::StaticInfoClass().GetInfoTypeID();
        root = RootFolderOf(TContact::StaticInfoClass());
    }

    QString Text(const QString &column, const QString &condition) const
    {
        return Scalar(QStringLiteral("SELECT %1 FROM T_ViewSetting WHERE %2").arg(column, condition)).toString();
    }
    // Leaves the record type out of the condition; the folder test checks C_InfoTypeID on its own.
    QString FolderCondition(int folderID) const
    {
        return QStringLiteral("C_ViewSettingType = 2 AND C_FolderID = %1").arg(folderID);
    }
    QString KindCondition(int kind) const
    {
        // Views that belong to no folder must store NULL here, not the NoneID value. The test has
        // to be IS NULL, since an equals sign never matches NULL in SQL.
        return QStringLiteral("C_InfoTypeID = %1 AND C_ViewSettingType = %2 AND C_FolderID IS NULL")
            .arg(contactType)
            .arg(kind);
    }
    void SetStored(const QString &column, const QString &condition, const QString &text) const
    {
        // An UPDATE, so the row must already exist; without a match nothing is changed. The three
        // values go in through one arg call, which does not expand place markers again inside text
        // already put in.
        Exec(QStringLiteral("UPDATE T_ViewSetting SET %1 = %2 WHERE %3")
                 .arg(column, Connection().StrToSQL(text), condition));
    }
    // A saved folder layout whose first column has that width.
    std::unique_ptr<TViewSetting> SavedFolderLayout(int folderID, int width) const
    {
        auto setting = TViewSettingSources::Open(contactType, folderID, vstFolder);
        // Columns taken over from the default layout are cleared first, so that Column(0) is
        // surely the one added here. The object is returned still open, which lets a test change
        // it further without saving.
        TGridViewSetting &grid = setting->GetGridViewSetting();
        grid.ClearColumns();
        grid.AddColumn(QStringLiteral("grdC_FullName"), width, true, false);
        setting->Save();
        return setting;
    }
    int StoredWidth(const QString &condition) const
    {
        const TGridViewSetting grid({}, Text(QStringLiteral("C_GridViewSetting"), condition));
        // The width of -1 stands for a layout without columns, so a comparison fails with a
        // readable number and Column(0) is not asked of an empty list.
        return grid.ColumnCount() == 0 ? -1 : grid.Column(0).Width;
    }

    int contactType = NoneID;
    int root = NoneID;
};

TEST_F(ViewSettingStoreTest, NewFileDefaultRowsAreTheLayoutOfEveryTypesViews)
{
    for (const TInfoClass *infoClass : AllInfoClasses()) {
        const int type = infoClass->GetInfoTypeID();
        SCOPED_TRACE(infoClass->ClassName().toStdString());
        const auto defaults = TViewSettingSources::Open(type, NoneID, vstDefault);
        // Not being new shows that the layout came from a row in the file and was not just made up
        // in memory.
        EXPECT_FALSE(defaults->IsNew());
        EXPECT_EQ(defaults->GetGeneralViewSettingText(),
                  TGeneralViewSetting::DefaultXML(infoClass->GetDefaultGeneralViewSetting()));
        EXPECT_EQ(defaults->GetGridViewSetting().StretchColumnName, infoClass->GetDefaultStretchColumnName());
    }

    // A view without its own row reads the type's default row, not the
    // class's built-in layout.
    SetStored(QStringLiteral("C_GeneralViewSetting"), KindCondition(vstDefault),
              QStringLiteral("<TGeneralViewSetting ShowDetails=\"0\" CommentWidthPercent=\"33.5\"/>"));
    const auto all = TViewSettingSources::Open(contactType, NoneID, vstAllRecords);
    // The view has no row of its own, yet takes its values from the planted default row. Taking
    // them over does not count as a change, so IsModified stays false.
    EXPECT_TRUE(all->IsNew());
    EXPECT_FALSE(all->IsModified());
    EXPECT_FALSE(all->GetGeneralViewSetting().ShowDetails);
    // 33.5 has an exact binary form, so comparing for equality is fine.
    EXPECT_EQ(all->GetGeneralViewSetting().CommentWidthPercent, 33.5);
    EXPECT_TRUE(all->GetGeneralViewSetting().ShowComment); // the contact class's default
    EXPECT_EQ(Count(QStringLiteral("T_ViewSetting")), 11); // opening writes nothing
}

TEST_F(ViewSettingStoreTest, FolderLayoutIsSavedAsARowAndReadOverTheDefaults)
{
    const int folder = NewFolder(TContact::StaticInfoClass(), root, QStringLiteral("Friends"));
    {
        auto setting = TViewSettingSources::Open(contactType, folder, vstFolder);
        ASSERT_TRUE(setting->IsNew());
        setting->GetGeneralViewSetting().ShowRecordsOfSubFolders = true;
        setting->GetGridViewSetting().AddColumn(QStringLiteral("grdC_FullName"), 140, true, true);
        setting->Save();
        EXPECT_FALSE(setting->IsNew());
        setting->Save(); // a second save updates the same row
    }
    ASSERT_EQ(Count(QStringLiteral("T_ViewSetting"), FolderCondition(folder)), 1);
    // The key comes from the key generator: above the eleven rows of a new file.
    EXPECT_GT(Scalar(QStringLiteral("SELECT C_ID FROM T_ViewSetting WHERE ") + FolderCondition(folder)).toInt(), 11);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT C_InfoTypeID FROM T_ViewSetting WHERE ") + FolderCondition(folder)).toInt(),
              contactType);

    // Only what the stored text holds replaces the contact defaults.
    SetStored(QStringLiteral("C_GeneralViewSetting"), FolderCondition(folder),
              QStringLiteral("<TGeneralViewSetting ShowComment=\"0\" LocateOrFilterType=\"1\"/>"));
    // Closing and opening the file again makes the checks below rest on what was stored, not on
    // anything held for the open file.
    THeDBFileBase::Instance()->Close();
    THeDBFileBase::Instance()->OpenFile(fileName, QString());

    const auto again = TViewSettingSources::Open(contactType, folder, vstFolder);
    EXPECT_FALSE(again->IsNew());
    const TGeneralViewSetting &general = again->GetGeneralViewSetting();
    EXPECT_FALSE(general.ShowComment);
    EXPECT_EQ(general.LocateOrFilterType, loftFilter);
    // From here on the planted text has no such attributes, so the contact defaults show through.
    // ShowRecordsOfSubFolders is false again although true was saved above, because the planted
    // text replaced the whole column.
    EXPECT_TRUE(general.ShowDetails);
    EXPECT_EQ(general.CommentWidthPercent, 60.0);
    EXPECT_EQ(general.ShowDetailsFieldRange, 1);
    EXPECT_FALSE(general.ShowRecordsOfSubFolders);
    // The grid has its own column, which the planted text did not touch, so the column saved with
    // width 140 is still there.
    const TGridViewSetting &grid = again->GetGridViewSetting();
    ASSERT_EQ(grid.ColumnCount(), 1);
    EXPECT_EQ(grid.Column(0).Width, 140);
    EXPECT_TRUE(grid.Column(0).Fixed);
    // A folder's row is not the layout of another folder or kind.
    EXPECT_TRUE(TViewSettingSources::Open(contactType, root, vstFolder)->IsNew());
    EXPECT_TRUE(TViewSettingSources::Open(contactType, NoneID, vstAllRecords)->IsNew());
}

TEST_F(ViewSettingStoreTest, ApplyToAllViewsWritesEveryViewButTheCurrentRow)
{
    const TInfoClass &contacts = TContact::StaticInfoClass();
    const int a = NewFolder(contacts, root, QStringLiteral("A"));
    const int b = NewFolder(contacts, root, QStringLiteral("B"));
    const int a1 = NewFolder(contacts, a, QStringLiteral("A1"));
    // After the swap, the order in which the folders were made and their order in the tree differ,
    // so the IDs checked below show which of the two the walk follows.
    TFolderMapper().SwapOrder(a, b); // B comes first now
    const int noteFolder = NewFolder(TNote::StaticInfoClass(), RootFolderOf(TNote::StaticInfoClass()),
                                     QStringLiteral("Notes"));
    const QString defaultGrid = Text(QStringLiteral("C_GridViewSetting"), KindCondition(vstDefault));

    auto current = SavedFolderLayout(root, 100);
    // Taken after the root's row is saved, so this is the highest ID in use and the rows written
    // by ApplyToAllViews count up from one above it.
    const int firstNewID = Scalar(QStringLiteral("SELECT MAX(C_ID) FROM T_ViewSetting")).toInt();
    // The two widths tell the sources apart: 250 in other rows proves that the copy is made from
    // the object in hand, and 100 in the root's row proves that this row is neither saved nor
    // overwritten.
    current->GetGridViewSetting().Column(0).Width = 250; // not saved: the root's row keeps 100
    TViewSettingSources::Manager(*current).ApplyToAllViews();

    EXPECT_EQ(StoredWidth(FolderCondition(root)), 100);
    for (const int folder : {a, b, a1})
        EXPECT_EQ(StoredWidth(FolderCondition(folder)), 250) << folder;
    for (const int kind : {vstAllRecords, vstRecycleBin, vstFindResult})
        EXPECT_EQ(StoredWidth(KindCondition(kind)), 250) << kind;
    // The type's default row is no view and keeps its text. The notes folder below belongs to
    // another record type and gets no row at all.
    EXPECT_EQ(Text(QStringLiteral("C_GridViewSetting"), KindCondition(vstDefault)), defaultGrid);
    EXPECT_EQ(Count(QStringLiteral("T_ViewSetting"), FolderCondition(noteFolder)), 0);
    // Depth first in folder order: B, A, A1, then the plain kinds.
    const auto idOf = [&](const QString &condition) {
        return Scalar(QStringLiteral("SELECT C_ID FROM T_ViewSetting WHERE ") + condition).toInt();
    };
    EXPECT_EQ(idOf(FolderCondition(b)), firstNewID + 1);
    EXPECT_EQ(idOf(FolderCondition(a)), firstNewID + 2);
    EXPECT_EQ(idOf(FolderCondition(a1)), firstNewID + 3);
    EXPECT_EQ(idOf(KindCondition(vstAllRecords)), firstNewID + 4);
    // Eleven rows of the new file, one for the root folder, and six written by the call: three
    // folders and three plain kinds, 18 in all.
    EXPECT_EQ(Count(QStringLiteral("T_ViewSetting")), 11 + 1 + 6);
}

TEST_F(ViewSettingStoreTest, ApplyToSubFoldersAndResetToDefault)
{
    const TInfoClass &contacts = TContact::StaticInfoClass();
    const int a = NewFolder(contacts, root, QStringLiteral("A"));
    const int a1 = NewFolder(contacts, a, QStringLiteral("A1"));
    const int a11 = NewFolder(contacts, a1, QStringLiteral("A11"));
    const int b = NewFolder(contacts, root, QStringLiteral("B"));

    auto current = SavedFolderLayout(a, 300);
    // Set after the save, so A's stored row does not have it. Finding it in A11 below shows that
    // general settings, too, are copied from the object and not from the row.
    current->GetGeneralViewSetting().ShowRecordsOfSubFolders = true;
    TViewSettingSources::Manager(*current).ApplyToSubFolders();
    EXPECT_EQ(StoredWidth(FolderCondition(a1)), 300);
    // A11 lies two levels below A, so the copy goes down the whole branch and not just to the
    // direct children.
    EXPECT_EQ(StoredWidth(FolderCondition(a11)), 300);
    EXPECT_TRUE(TViewSettingSources::Open(contactType, a11, vstFolder)->GetGeneralViewSetting().ShowRecordsOfSubFolders);
    // Neither the sibling B nor the parent folder is below A, so no row is written for them.
    EXPECT_EQ(Count(QStringLiteral("T_ViewSetting"), FolderCondition(b)), 0);
    EXPECT_EQ(Count(QStringLiteral("T_ViewSetting"), FolderCondition(root)), 0);

    auto sub = TViewSettingSources::Open(contactType, a1, vstFolder);
    // Resetting keeps the folder's row and writes the default row's two texts into it, as the
    // count of 1 at the end confirms.
    TViewSettingSources::Manager(*sub).ResetToDefault();
    for (const QString &column : {QStringLiteral("C_GridViewSetting"), QStringLiteral("C_GeneralViewSetting")})
        EXPECT_EQ(Text(column, FolderCondition(a1)), Text(column, KindCondition(vstDefault))) << column.toStdString();
    // The open object follows the reset as well; it need not be opened again to show the default
    // value.
    EXPECT_FALSE(sub->GetGeneralViewSetting().ShowRecordsOfSubFolders);
    // Resetting A1 does not reach down to its subfolder, which keeps the width it was given
    // before.
    EXPECT_EQ(StoredWidth(FolderCondition(a11)), 300);
    EXPECT_EQ(Count(QStringLiteral("T_ViewSetting"), FolderCondition(a1)), 1);
}

// One case: the column of the contacts' default row to damage, and the text to put there. The
// other column keeps its good text.
struct DamagedLayout
{
    const char *column;
    const char *text;
};

class DamagedLayoutTest : public ViewSettingStoreTest, public ::testing::WithParamInterface<DamagedLayout>
{
};

// Every view that starts from a default layout that does not read gets the
// record type's built-in layout, and the user hears of it once.
TEST_P(DamagedLayoutTest, GivesTheBuiltInLayoutAndIsToldOnce)
{
    // Must exist before the first layout is opened, so that a message raised by any of the reads
    // is recorded.
    TMsgBoxRecorder boxes;
    const QString column = QString::fromLatin1(GetParam().column);
    SetStored(column, KindCondition(vstDefault), QString::fromLatin1(GetParam().text));
    const TGeneralViewSettingDefaults defaults =
        TViewSettingSources::Defaults().GetDefaultGeneralViewSetting(contactType);
    // The first two kinds have no row and start from the damaged default; the third opens the
    // damaged row itself. Three reads must still lead to a single message.
    for (const TViewSettingType kind : {vstAllRecords, vstFindResult, vstDefault}) {
        const auto setting = TViewSettingSources::Open(contactType, NoneID, kind);
        EXPECT_EQ(setting->GetGeneralViewSetting().CommentWidthPercent, defaults.CommentWidthPercent) << kind;
        // The built-in grid layout has no columns, so a count above 0 would mean that part of the
        // damaged text was taken over. The other cases leave the grid text whole and skip this
        // check.
        if (column == QStringLiteral("C_GridViewSetting"))
            EXPECT_EQ(setting->GetGridViewSetting().ColumnCount(), 0) << kind;
    }
    // The message waits for the event loop; without this call the recorder would still be empty.
    QCoreApplication::processEvents();
    EXPECT_EQ(boxes.Texts().size(), 1);
}

// Each column is damaged in two ways: XML that is not well formed, through a tag cut short or an
// element left open, and whole XML with a word where a number belongs.
INSTANTIATE_TEST_SUITE_P(
    ViewSettingStore, DamagedLayoutTest,
    ::testing::Values(DamagedLayout{"C_GeneralViewSetting", "<TGeneralViewSetting ShowDetails=\"1\""},
                      DamagedLayout{"C_GeneralViewSetting", "<TGeneralViewSetting CommentWidthPercent=\"wide\"/>"},
                      DamagedLayout{"C_GridViewSetting", "<TGridViewSetting><TGridColumnInfo></TGridViewSetting>"},
                      DamagedLayout{"C_GridViewSetting",
                                    "<TGridViewSetting><TGridColumnInfo IsListItem=\"true\" Width=\"x\"/>"
                                    "</TGridViewSetting>"}));

TEST_F(ViewSettingStoreTest, UnknownTypeAndMissingRootFolderAreReported)
{
    // Opening an unknown type raises nothing yet, and stands outside the try block for that
    // reason. The error comes with the first read of the settings.
    const auto unknown = TViewSettingSources::Open(999, NoneID, vstAllRecords);
    try {
        unknown->GetGeneralViewSetting();
        FAIL() << "no error";
    } catch (const Exception &error) {
        // The exception is caught by hand because its text matters: it has to name the type number
        // that was asked for.
        EXPECT_TRUE(error.Message().contains(QStringLiteral("999"))) << error.Message().toStdString();
    }
    // A type without a root folder is an error too; the caller does not get NoneID back.
    EXPECT_THROW(TViewSettingSources::Folders().GetRootFolderID(999), Exception);
}

} // namespace
