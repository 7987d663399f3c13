/*
 * Checks view layouts and file options: how they are read from and written to XML, which defaults
 * fill the gaps, and which rows a save or a copy touches. In-memory stores take the place of the
 * data file, so a test can look at the rows and at the order of the saves. The fixture first puts
 * a vstDefault row into the store, and a layout with no row of its own starts from that. A test
 * opens a TViewSetting for a kind and folder, changes it, saves it and reads the row back. The
 * manager tests also need the folder tree, to see how far a layout spreads.
 */
#include "OptionsTestSupport.h"
#include "ycFileOptions.h"
#include "ycViewSetting.h"

#include <QMap>
#include <gtest/gtest.h>

namespace {

// The data file's T_ViewSetting rows, in memory.
class MemoryViewSettingStore : public IViewSettingStore
{
public:
    // Type, kind and folder must all match. The row is returned by value, so later changes to it
    // reach the store through SaveViewSetting alone.
    std::optional<TViewSettingRow> FindViewSetting(int infoTypeID, int kind, int folderID) override
    {
        for (const TViewSettingRow &row : rows) {
            if (row.infoTypeID == infoTypeID && row.viewSettingType == kind && row.folderID == folderID)
                return row;
        }
        return std::nullopt;
    }
    // The row comes by reference because a new one gets its id here. The caller keeps that id, so
    // its next save replaces the stored row instead of adding another.
    void SaveViewSetting(TViewSettingRow &row) override
    {
        // Logged before the id is looked at, so inserts and updates both count. Kind 2 with folder
        // 11 gives 2011; kind 3 without a folder gives 3000, as NoneID is counted as 0.
        saved << row.viewSettingType * 1000 + (row.folderID == NoneID ? 0 : row.folderID);
        if (row.id == NoneID) {
            // The id is set before the row is copied into the list, so the stored copy carries it
            // too.
            row.id = nextID++;
            rows << row;
            return;
        }
        for (TViewSettingRow &stored : rows) {
            if (stored.id == row.id)
                stored = row;
        }
    }
    // Gives a pointer into rows, to be used before the next save, as an append may move the list's
    // elements. The type is not compared, since these tests store rows of one type. Null when
    // there is no such row.
    const TViewSettingRow *Row(int kind, int folderID = NoneID) const
    {
        for (const TViewSettingRow &row : rows) {
            if (row.viewSettingType == kind && row.folderID == folderID)
                return &row;
        }
        return nullptr;
    }

    QList<TViewSettingRow> rows;
    QList<int> saved; // kind * 1000 + folder, in saving order
    int nextID = 1;
};

// Gives the same answers for every type. Both flags are true, so a false seen later comes from
// stored text, from a test's own change or from the rule for find results.
class ContactDefaults : public IViewSettingDefaults
{
public:
    TGeneralViewSettingDefaults GetDefaultGeneralViewSetting(int) const override
    {
        TGeneralViewSettingDefaults defaults;
        defaults.ShowDetails = true;
        defaults.ShowComment = true;
        defaults.CommentWidthPercent = 60.0;
        defaults.ShowDetailsFieldRange = 1;
        return defaults;
    }
    QString GetDefaultStretchColumnName(int) const override { return QStringLiteral("C_Title"); }
};

// Root 10 with children 11 (child 13) and 12.
class Folders : public IFolderTree
{
public:
    int GetRootFolderID(int) const override { return 10; }
    QList<int> GetChildFolderIDs(int folderID) const override
    {
        // Folders 12 and 13 have no entry, and value() gives an empty list for them, which ends a
        // walk down the tree.
        static const QMap<int, QList<int>> tree{{10, {11, 12}}, {11, {13}}};
        return tree.value(folderID);
    }
};

constexpr int ContactType = 7;

class ViewSettings : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The default layout written with a new data file, with two columns.
        TViewSettingRow defaults;
        // Must be the type the tests ask for, or the store would not find this row as their
        // default.
        defaults.infoTypeID = ContactType;
        defaults.viewSettingType = vstDefault;
        defaults.generalViewSetting = TGeneralViewSetting::DefaultXML(contact.GetDefaultGeneralViewSetting(ContactType));
        TGridViewSetting grid(QStringLiteral("C_Title"));
        grid.AddColumn(QStringLiteral("grdC_Title"), 120, true, false);
        grid.AddColumn(QStringLiteral("grdC_Company"), 80, true, false);
        defaults.gridViewSetting = grid.SaveToXML();
        store.SaveViewSetting(defaults);
        // The row above was logged as well. With the log emptied, a test compares its own saves
        // only, while the default row stays in rows.
        store.saved.clear();
    }

    MemoryViewSettingStore store;
    ContactDefaults contact;
    Folders folders;
};

TEST_F(ViewSettings, StoredXmlLiesOverTheTypeDefaults)
{
    // The text names two values; the rest must come from the first argument. ShowComment is true
    // in the defaults, so the stored 0 is seen to win.
    const TGeneralViewSetting setting(contact.GetDefaultGeneralViewSetting(ContactType),
                                      QStringLiteral("<TGeneralViewSetting ShowComment=\"0\" LocateOrFilterType=\"1\"/>"));
    EXPECT_FALSE(setting.ShowComment);
    EXPECT_EQ(setting.LocateOrFilterType, loftFilter);
    EXPECT_TRUE(setting.ShowDetails); // not in the text: the type's default
    EXPECT_EQ(setting.CommentWidthPercent, 60.0);
    EXPECT_EQ(setting.ShowDetailsFieldRange, 1);
    // Neither the text nor ContactDefaults sets this one, so it keeps the value a fresh defaults
    // object has.
    EXPECT_FALSE(setting.ShowRecordsOfSubFolders);
}

TEST_F(ViewSettings, GridLayoutRoundTripsWithColumnsAndSort)
{
    TGridViewSetting grid(QStringLiteral("C_Title"));
    grid.AddColumn(QStringLiteral("grdC_Title"), 120, true, true);
    grid.AddColumn(QStringLiteral("grdC_Company"), 80, false, false);
    grid.SortInfo.Add(QStringLiteral("C_Company"), TGridSortField::SortDescending);
    // The filter is XML itself, with quotes and an ampersand, so it survives the trip only when
    // escaped on writing and restored on reading.
    grid.FilterInfo = QStringLiteral("<Filter a=\"&\"/>");
    const QString xml = grid.SaveToXML();
    EXPECT_TRUE(xml.contains(QStringLiteral("<SortInfo>"))) << xml.toStdString();
    // These checks pin attribute names, their order and the written form of values, such as 2 for
    // descending and 1 for true. A change in any of them alters the stored format.
    EXPECT_TRUE(xml.contains(QStringLiteral("<TFieldSortInfo IsListItem=\"true\" FieldName=\"C_Company\" SortDirection=\"2\"/>")))
        << xml.toStdString();
    EXPECT_TRUE(xml.contains(QStringLiteral("<TGridColumnInfo IsListItem=\"true\" ColumnName=\"grdC_Title\" Width=\"120\" Visible=\"1\" Fixed=\"1\"/>")))
        << xml.toStdString();

    // C_Other is only the fallback for text without a stretch column; the stored C_Title replaces
    // it.
    TGridViewSetting read(QStringLiteral("C_Other"), xml);
    EXPECT_EQ(read.StretchColumnName, QStringLiteral("C_Title"));
    ASSERT_EQ(read.ColumnCount(), 2);
    EXPECT_EQ(read.Column(0).ColumnName, QStringLiteral("grdC_Title"));
    EXPECT_TRUE(read.Column(0).Fixed);
    EXPECT_EQ(read.Column(1).Width, 80);
    EXPECT_FALSE(read.Column(1).Visible);
    ASSERT_EQ(read.SortInfo.GetCount(), 1);
    EXPECT_EQ(read.SortInfo.Field(0).FieldName, QStringLiteral("C_Company"));
    EXPECT_EQ(read.SortInfo.Field(0).SortDirection, TGridSortField::SortDescending);
    EXPECT_EQ(read.FilterInfo, grid.FilterInfo);
    // Saving what was read must give the same text, so loading and saving a layout again does not
    // alter the row.
    EXPECT_EQ(read.SaveToXML(), xml);
}

TEST_F(ViewSettings, ColumnsAreFoundWithoutCaseAndMovedWhole)
{
    TGridViewSetting grid;
    grid.AddColumn(QStringLiteral("a"), 1, true, false);
    grid.AddColumn(QStringLiteral("B"), 2, true, false);
    // The reference is kept to tell further down whether a move keeps the column object itself.
    TGridColumnInfo &c = grid.AddColumn(QStringLiteral("c"), 3, true, false);
    int index = -1;
    EXPECT_TRUE(grid.FindColumnIndex(QStringLiteral("C"), index));
    EXPECT_EQ(index, 2);
    EXPECT_EQ(grid.FindColumn(QStringLiteral("b"))->Width, 2);
    // A name that is not there gives null, so a caller has to test the pointer before using it.
    EXPECT_EQ(grid.FindColumn(QStringLiteral("d")), nullptr);
    EXPECT_TRUE(grid.MoveColumnByName(QStringLiteral("C"), 0));
    // Compares addresses, not contents: the move shifts the column without copying it, so a
    // reference from AddColumn still points to the same column.
    EXPECT_EQ(&grid.Column(0), &c);
    EXPECT_EQ(grid.Column(1).ColumnName, QStringLiteral("a"));
    // After the move the widths stand as 3, 1, 2. Sorting the wider first gives 3, 2, 1, which
    // puts "a" last.
    grid.SortColumns([](const TGridColumnInfo &x, const TGridColumnInfo &y) { return x.Width > y.Width; });
    EXPECT_EQ(grid.Column(2).ColumnName, QStringLiteral("a"));
}

TEST(FileOptions, EmptyTextGivesTheDefaultsAndAMissingValueReadsZeroButTheTodayDays)
{
    const auto defaults = TGeneralFileOptions::Create(QString());
    EXPECT_EQ(defaults->StartupShowWorkPageKind, wpkCalendar);
    EXPECT_EQ(defaults->CalendarViewKind, TGeneralFileOptions::CalendarViewMonth);
    EXPECT_TRUE(defaults->ShowCalendarTaskPane);
    EXPECT_EQ(defaults->CalendarTaskPaneViewKind, ctpvkTasksOfSelectedDays);
    EXPECT_EQ(defaults->ShowDaysInToday, 7);

    // Once there is any text, an absent value no longer takes the default. The calendar view,
    // Month for empty text, becomes Day here.
    const auto stored = TGeneralFileOptions::Create(
        QStringLiteral("<TGeneralFileOptions StartupShowWorkPageKind=\"1\" ShowCalendarTaskPane=\"1\"/>"));
    EXPECT_EQ(stored->StartupShowWorkPageKind, wpkToday);
    EXPECT_TRUE(stored->ShowCalendarTaskPane);
    // Older files lack the Today days; zero of them would list no events.
    EXPECT_EQ(stored->ShowDaysInToday, 7);
    EXPECT_EQ(stored->CalendarViewKind, TGeneralFileOptions::CalendarViewDay);
}

TEST(FileOptions, TheTodayDaysAreHeldBetweenOneAndAHundred)
{
    const struct
    {
        const char *stored;
        int shown;
    } cases[] = {{"0", 1}, {"-3", 1}, {"1", 1}, {"45", 45}, {"100", 100}, {"101", 100}, {"2147483647", 100}};
    // The stored number may be anything, but the getter answers from 1 to 100: -3 gives 1, 45
    // stays and 101 gives 100. The last case is the largest 32-bit int.
    for (const auto &c : cases) {
        const auto options = TGeneralFileOptions::Create(
            QStringLiteral("<TGeneralFileOptions ShowDaysInToday=\"%1\"/>").arg(QLatin1String(c.stored)));
        EXPECT_EQ(options->GetShowDaysInToday(), c.shown) << c.stored;
    }
    // The field is set directly here, without any text, so the limits must lie in the getter and
    // not just in the reading.
    TGeneralFileOptions options;
    options.ShowDaysInToday = 0;
    EXPECT_EQ(options.GetShowDaysInToday(), 1);
}

class MemoryFileOptionsStore : public IFileOptionsStore
{
public:
    bool IsConnected() const override { return connected; }
    TFileOptionsRow Load() override { return row; }
    // Saves even when connected is false, so a save that TFileOptions ought to have held back
    // would show in the count.
    void Save(const TFileOptionsRow &saved) override
    {
        row = saved;
        ++saves;
    }
    TFileOptionsRow row;
    bool connected = true;
    int saves = 0;
};

TEST(FileOptions, ChangesGoIntoTheRowAtSaveAndClose)
{
    MemoryFileOptionsStore store;
    TFileOptions options;
    // Before a file is opened there are no options to hand out, so the getter asserts, while Save
    // quietly does nothing.
    EXPECT_THROW(options.GetGeneralFileOptions(), EAssertionFailed);
    options.Save(); // no file: nothing
    EXPECT_EQ(store.saves, 0);

    options.FileOpened(store);
    // The getters return references to the options held in memory. The row in the store stays as
    // it was until Save writes them out as text.
    options.GetGeneralFileOptions().CalendarViewKind = TGeneralFileOptions::CalendarViewWeek;
    options.GetCalendarTaskPaneGridViewSetting().AddColumn(QStringLiteral("grdC_Content"), 200, true, false);
    EXPECT_EQ(options.GetCalendarTaskPaneGridViewSetting().StretchColumnName, QStringLiteral("C_Content"));
    options.Save();
    EXPECT_EQ(TGeneralFileOptions::Create(store.row.generalFileOptions)->CalendarViewKind,
              TGeneralFileOptions::CalendarViewWeek);

    // Without a connection Save skips the store and the count stays at 1. The 3 days remain in
    // memory, and FileClosing writes them once the connection is back.
    store.connected = false;
    options.GetGeneralFileOptions().ShowDaysInToday = 3;
    options.Save();
    EXPECT_EQ(store.saves, 1);
    store.connected = true;
    options.FileClosing();
    EXPECT_EQ(store.saves, 2);
    EXPECT_EQ(TGeneralFileOptions::Create(store.row.generalFileOptions)->ShowDaysInToday, 3);
    // Still one column after two saves: the grid is written anew, not added to the stored text.
    EXPECT_EQ(TGridViewSetting({}, store.row.calendarTaskPaneGridViewSetting).ColumnCount(), 1);
    EXPECT_FALSE(options.IsFileOpen());
}

TEST_F(ViewSettings, FirstFindResultLayoutHidesDetailsAndComment)
{
    // There is no row for find results yet, so the layout is built from the default row and then
    // both panes are turned off. That does not count as a modification, and the rest, such as the
    // 60 percent, stays.
    TViewSetting find(store, contact, ContactType, NoneID, vstFindResult);
    EXPECT_TRUE(find.IsNew());
    EXPECT_FALSE(find.IsModified());
    EXPECT_FALSE(find.GetGeneralViewSetting().ShowDetails);
    EXPECT_FALSE(find.GetGeneralViewSetting().ShowComment);
    EXPECT_EQ(find.GetGeneralViewSetting().CommentWidthPercent, 60.0);
    EXPECT_EQ(find.GetGridViewSetting().ColumnCount(), 2);

    // The same default row gives another kind both panes, so hiding them belongs to find results
    // alone.
    TViewSetting all(store, contact, ContactType, NoneID, vstAllRecords);
    EXPECT_TRUE(all.GetGeneralViewSetting().ShowDetails);
    EXPECT_TRUE(all.GetGeneralViewSetting().ShowComment);
}

TEST_F(ViewSettings, SavedLayoutIsFoundAgain)
{
    // A folder layout without a folder has no row to belong to and is refused on construction.
    EXPECT_THROW(TViewSetting(store, contact, ContactType, NoneID, vstFolder), EAssertionFailed);
    {
        // The inner block ends this object, so the next one can know the width of 300 only from
        // the store.
        TViewSetting folder(store, contact, ContactType, 11, vstFolder);
        folder.GetGridViewSetting().Column(0).Width = 300;
        folder.GetGeneralViewSetting().ShowRecordsOfSubFolders = true;
        folder.Save();
    }
    TViewSetting again(store, contact, ContactType, 11, vstFolder);
    EXPECT_FALSE(again.IsNew());
    EXPECT_EQ(again.GetGridViewSetting().Column(0).Width, 300);
    EXPECT_TRUE(again.GetGeneralViewSetting().ShowRecordsOfSubFolders);
    // Folder 12 has no row and starts from the default. Its 120 shows that saving folder 11 left
    // the default row alone.
    EXPECT_EQ(TViewSetting(store, contact, ContactType, 12, vstFolder).GetGridViewSetting().Column(0).Width, 120);
}

TEST_F(ViewSettings, ApplyToAllViewsSkipsTheCurrentRow)
{
    TViewSetting root(store, contact, ContactType, 10, vstFolder);
    root.GetGridViewSetting().Column(1).Visible = false;
    root.Save();
    store.saved.clear();

    // Root 10 has a row already, yet 2010 is not in the log: the current view is the source and is
    // not saved again. Child 13 comes right after its parent 11, before 12.
    TViewSettingManager(store, contact, folders, root).ApplyToAllViews();
    // Folders depth first in their order, then all records, recycle bin, find results.
    EXPECT_EQ(store.saved, (QList<int>{2011, 2013, 2012, 0, 1000, 3000}));
    // The default row is left out because applying to all views does not touch it; its second
    // column stays visible.
    for (const TViewSettingRow &row : store.rows) {
        if (row.viewSettingType != vstDefault) {
            EXPECT_FALSE(TGridViewSetting({}, row.gridViewSetting).Column(1).Visible) << row.viewSettingType;
        }
    }
}

TEST_F(ViewSettings, ApplyToSubFoldersLeavesTheFolderItself)
{
    TViewSetting folder(store, contact, ContactType, 11, vstFolder);
    folder.GetGeneralViewSetting().ShowDetailsAtLeft = false;
    // Folder 11 was never saved, so the copy is taken from the layout in memory. Its own row is
    // not written either, which leaves 13 as the only save.
    TViewSettingManager(store, contact, folders, folder).ApplyToSubFolders();
    EXPECT_EQ(store.saved, QList<int>{2013});
    EXPECT_FALSE(TGeneralViewSetting({}, store.Row(vstFolder, 13)->generalViewSetting).ShowDetailsAtLeft);
}

TEST_F(ViewSettings, ApplyToViewTypeCopiesToThatOneViewOnly)
{
    TViewSetting folder(store, contact, ContactType, 11, vstFolder);
    folder.GetGridViewSetting().Column(0).Width = 321;
    for (const TViewSettingType kind : {vstAllRecords, vstRecycleBin, vstFindResult}) {
        // Emptied on every round, so the log must hold exactly the one view asked for.
        store.saved.clear();
        TViewSettingManager(store, contact, folders, folder).ApplyToViewType(kind);
        EXPECT_EQ(store.saved, QList<int>{int(kind) * 1000});
        EXPECT_EQ(TGridViewSetting({}, store.Row(kind)->gridViewSetting).Column(0).Width, 321);
    }
    // A folder view and the default layout are no targets for this call, and both are refused with
    // an assertion.
    for (const TViewSettingType kind : {vstFolder, vstDefault})
        EXPECT_THROW(TViewSettingManager(store, contact, folders, folder).ApplyToViewType(kind), EAssertionFailed);
}

TEST_F(ViewSettings, ResetToDefaultTakesTheDefaultLayoutAndSaves)
{
    TViewSetting all(store, contact, ContactType, NoneID, vstAllRecords);
    // The columns are cleared and saved first, so neither the object nor its row could supply the
    // two columns expected after the reset.
    all.GetGridViewSetting().ClearColumns();
    all.GetGeneralViewSetting().ShowComment = false;
    all.Save();
    TViewSettingManager(store, contact, folders, all).ResetToDefault();
    EXPECT_EQ(all.GetGridViewSetting().ColumnCount(), 2);
    EXPECT_TRUE(all.GetGeneralViewSetting().ShowComment);
    // The test does not call Save after the reset, so the columns in the row show that the reset
    // wrote them itself.
    EXPECT_EQ(TGridViewSetting({}, store.Row(vstAllRecords)->gridViewSetting).ColumnCount(), 2);
}

} // namespace
