// The record view's rows: what each kind of view accepts, folder tracking,
// locate and filter, and the record navigator over the rows.
#include "lists/InfoViewDataSet.h"
#include "ViewTestSupport.h"

#include "Note.h"
#include "Password.h"
#include "domain/ycDataMapper.h"
#include "ycFolder.h"
#include "ycInfoMapper.h"

namespace {

// The views under test follow changes on their own: a test opens a view, then saves, moves or
// deletes records and folders, and reads the rows again with no refresh in between. What a view
// already shows when it opens comes from its query; what changes afterwards has to reach it
// through the record and folder changes. So the order of creating the view and the records is part
// of each test.
class InfoViewDataSetTest : public ViewFileTest
{
protected:
    const TInfoClass &Notes() const { return TNote::StaticInfoClass(); }

    // The sub-folder ids are read once, before the view exists. Folders made or moved later are
    // not in this list, so the view has to keep its own copy current.
    std::unique_ptr<TInfoViewDataSet> FolderView(int folderID, bool withSubFolders)
    {
        TInfoViewDataSet::TArgs args{folderID};
        args.includeSubFolders = withSubFolders;
        // The list reaches down through all levels and leaves out the folder itself: for Shown >
        // Branch > Leaf it holds Branch and Leaf, not Shown.
        if (withSubFolders)
            args.subFolderIDs = TFolderUtils::GetSubFolderIDs(Notes().GetInfoTypeID(), folderID, false);
        return TInfoViewDataSet::Create(Notes(), args);
    }
    // No folder is given, and exactly one of the two flags is set, so the view holds either the
    // live records or the deleted ones, not both.
    std::unique_ptr<TInfoViewDataSet> AllView(bool deleted = false)
    {
        TInfoViewDataSet::TArgs args{NoneID};
        args.showAll = !deleted;
        args.showDeleted = deleted;
        return TInfoViewDataSet::Create(Notes(), args);
    }
    // Reads by row number instead of stepping the cursor, so the view's position is not disturbed.
    // The titles come in the view's row order with its filter applied, which is why callers can
    // check sorting and filtering with it.
    static QStringList Titles(const TInfoViewDataSet &dataSet)
    {
        QStringList titles;
        const TDataSet &rows = dataSet.DataSet();
        const int title = rows.FieldIndex(QStringLiteral("C_Title"));
        for (int row = 0; row < rows.RecordCount(); ++row)
            titles << rows.ValueAt(row, title).toString();
        return titles;
    }
    // Undeleting is done by the mapper, not by the record. The cast is to a reference, so a record
    // class whose mapper is not a TInfoObjectMapper throws std::bad_cast here instead of passing a
    // null on.
    static void Restore(TInfoObject &record)
    {
        auto source = TDataMapper::GetMapperSource(record.ClassName());
        dynamic_cast<TInfoObjectMapper &>(source->GetMapper()).RestoreObject(&record);
    }
};

} // namespace



struct SubFolderCase
{
    bool withSubFolders;
    // In row order: no sort is set in this test, so later records are expected after earlier ones.
    QStringList expected;
};

class InfoViewDataSetSubFolders : public InfoViewDataSetTest, public ::testing::WithParamInterface<SubFolderCase>
{
};

// The first note is saved before the view opens and the other two after it, so the same view is
// checked for rows it queried and rows it picked up. Without sub-folders the later notes must stay
// out, although their folders lie below the one shown.
TEST_P(InfoViewDataSetSubFolders, RecordSavedIntoSubFolderFollowsTheViewsChoice)
{
    const int parent = NewFolder(Notes(), RootFolderOf(Notes()), QStringLiteral("Work"));
    const int child = NewFolder(Notes(), parent, QStringLiteral("Projects"));
    NewRecord<TNote>(QStringLiteral("in parent"), parent);
    auto view = FolderView(parent, GetParam().withSubFolders);
    NewRecord<TNote>(QStringLiteral("in child"), child);
    // A folder made while the view is open is followed too.
    const int grandChild = NewFolder(Notes(), child, QStringLiteral("Later"));
    // Two levels below the viewed folder, in a folder whose id was not in the list the view was
    // created with.
    NewRecord<TNote>(QStringLiteral("in new folder"), grandChild);
    EXPECT_EQ(Titles(*view), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Views, InfoViewDataSetSubFolders,
    ::testing::Values(SubFolderCase{false, {QStringLiteral("in parent")}},
                      SubFolderCase{true, {QStringLiteral("in parent"), QStringLiteral("in child"),
                                           QStringLiteral("in new folder")}}));

// Only the top folder of a branch is moved, but its descendants change sides too. A view that
// handled just the moved folder's id would keep Leaf after Branch has gone, or miss Outside child
// when Outside arrives.
TEST_F(InfoViewDataSetTest, FolderMovedOutOfTheTreeTakesItsSubFoldersAlong)
{
    const int root = RootFolderOf(Notes());
    const int shown = NewFolder(Notes(), root, QStringLiteral("Shown"));
    const int branch = NewFolder(Notes(), shown, QStringLiteral("Branch"));
    const int leaf = NewFolder(Notes(), branch, QStringLiteral("Leaf"));
    const int outside = NewFolder(Notes(), root, QStringLiteral("Outside"));
    const int outsideChild = NewFolder(Notes(), outside, QStringLiteral("Outside child"));
    auto view = FolderView(shown, true);
    // Compared as sets, so the order of the ids is left open.
    ASSERT_EQ(QSet<int>(view->GetSubFolderIDs().begin(), view->GetSubFolderIDs().end()), (QSet<int>{branch, leaf}));

    MoveFolder(branch, root);
    EXPECT_TRUE(view->GetSubFolderIDs().isEmpty());
    // Leaf still lies under Branch, which is now outside Shown. Saving here checks that new rows
    // are accepted by the updated list and not by the one from the start.
    NewRecord<TNote>(QStringLiteral("in leaf"), leaf);
    EXPECT_TRUE(Titles(*view).isEmpty());

    // Moved in, a folder brings its children.
    MoveFolder(outside, shown);
    EXPECT_EQ(QSet<int>(view->GetSubFolderIDs().begin(), view->GetSubFolderIDs().end()),
              (QSet<int>{outside, outsideChild}));
    NewRecord<TNote>(QStringLiteral("in outside child"), outsideChild);
    EXPECT_EQ(Titles(*view), QStringList{QStringLiteral("in outside child")});
}

// A find result is a fixed set of records: a member that is edited shows its new values, a deleted
// one leaves, and a new record stays out even when it matches. "alpha three" fits 'alpha%' and is
// still not expected.
TEST_F(InfoViewDataSetTest, FindResultRefreshesAndDropsButNeverGains)
{
    auto kept = NewRecord<TNote>(QStringLiteral("alpha one"));
    auto dropped = NewRecord<TNote>(QStringLiteral("alpha two"));
    auto view = TInfoViewDataSet::CreateForFind(QStringLiteral("C_Title LIKE 'alpha%'"), Notes(), QString());
    ASSERT_EQ(Titles(*view).size(), 2);

    // The new title still fits the condition, so this covers the refresh of a row, not an edit
    // that stops matching.
    kept->SetName(QStringLiteral("alpha one, edited"));
    kept->Save();
    dropped->Delete();
    NewRecord<TNote>(QStringLiteral("alpha three"));
    EXPECT_EQ(Titles(*view), QStringList{QStringLiteral("alpha one, edited")});
}

// Both views are open while the record is restored, so one change has to take the row out of the
// first view and put it into the second.
TEST_F(InfoViewDataSetTest, DeletedViewIsReadOnlyAndUndeleteMovesTheRow)
{
    auto note = NewRecord<TNote>(QStringLiteral("binned"));
    note->Delete();
    auto deleted = AllView(true);
    auto all = AllView();
    EXPECT_TRUE(deleted->GetReadOnly());
    EXPECT_EQ(Titles(*deleted), QStringList{QStringLiteral("binned")});
    EXPECT_TRUE(Titles(*all).isEmpty());

    // A separate object with the same id is restored, not the one deleted above, so the views have
    // to recognise the record by its id.
    auto restored = TNote::Create(note->GetID());
    Restore(*restored);
    EXPECT_TRUE(Titles(*deleted).isEmpty());
    EXPECT_EQ(Titles(*all), QStringList{QStringLiteral("binned")});
}

// Repeating a text moves to its next match and wraps after the last one, while a different text
// starts a new search. Sorted, the rows are Apple, Apricot, Avocado, Banana: "ap" three times
// gives Apple, Apricot, Apple, and "b" then gives Banana. The match ignores case.
TEST_F(InfoViewDataSetTest, LocateCyclesThroughMatchesAndRestartsForNewText)
{
    for (const char *title : {"Apple", "Banana", "Apricot", "Avocado"})
        NewRecord<TNote>(QString::fromLatin1(title));
    auto view = AllView();
    view->SetSortText(QStringLiteral(" ORDER BY C_Title"));
    auto current = [&view]() { return view->CursorObject().GetName(); };
    const QStringList expected = {QStringLiteral("Apple"), QStringLiteral("Apricot"), QStringLiteral("Apple")};
    QStringList seen;
    for (int i = 0; i < 3; ++i) {
        view->LocateOrFilter(loftLocate, QStringLiteral("ap"));
        seen << current();
    }
    EXPECT_EQ(seen, expected);
    EXPECT_FALSE(view->GetFiltered());
    view->LocateOrFilter(loftLocate, QStringLiteral("b"));
    EXPECT_EQ(current(), QStringLiteral("Banana"));
    // Locate moves the cursor without hiding rows, so all four are still there.
    EXPECT_EQ(view->DataSet().RecordCount(), 4);
}

// The text goes into a LIKE pattern, so its own % and _ must be escaped. Unescaped, "50%" would
// also find "500 items", and "5_" would find all three titles.
TEST_F(InfoViewDataSetTest, WildcardsInTheSearchTextMatchThemselves)
{
    NewRecord<TNote>(QStringLiteral("50% off"));
    NewRecord<TNote>(QStringLiteral("500 items"));
    NewRecord<TNote>(QStringLiteral("5_0 draft"));
    auto view = AllView();
    view->LocateOrFilter(loftFilter, QStringLiteral("50%"));
    EXPECT_EQ(Titles(*view), QStringList{QStringLiteral("50% off")});
    view->LocateOrFilter(loftFilter, QStringLiteral("5_"));
    EXPECT_EQ(Titles(*view), QStringList{QStringLiteral("5_0 draft")});
    // An empty text takes the filter off.
    view->LocateOrFilter(loftFilter, QString());
    EXPECT_EQ(Titles(*view).size(), 3);
}

// The main filter and the search text are kept apart: Locate drops the rows' text filter but not
// the main one. With Apple filtered out, the first match for "ap" is Apricot, and Apple must not
// come back.
TEST_F(InfoViewDataSetTest, FilterPaneFilterSurvivesLocate)
{
    for (const char *title : {"Apple", "Apricot", "Banana"})
        NewRecord<TNote>(QString::fromLatin1(title));
    auto view = AllView();
    view->SetSortText(QStringLiteral(" ORDER BY C_Title"));
    view->SetMainFilter(QStringLiteral("C_Title <> 'Apple'"));
    view->LocateOrFilter(loftLocate, QStringLiteral("ap"));
    EXPECT_EQ(view->CursorObject().GetName(), QStringLiteral("Apricot"));
    EXPECT_EQ(Titles(*view), (QStringList{QStringLiteral("Apricot"), QStringLiteral("Banana")}));
}

// A Locate that finds nothing leaves the cursor on its row, with or without
// a filter pane's filter, and after a Locate that found one.
TEST_F(InfoViewDataSetTest, LocateMissLeavesTheCursorWhereItWas)
{
    for (const char *title : {"Apple", "Apricot", "Banana", "Cherry"})
        NewRecord<TNote>(QString::fromLatin1(title));
    // A new view is made for each round, so no search text or cursor position is carried over from
    // the round before.
    for (const QString &mainFilter : {QString(), QStringLiteral("C_Title <> 'Apple'")}) {
        auto view = AllView();
        view->SetSortText(QStringLiteral(" ORDER BY C_Title"));
        if (!mainFilter.isEmpty())
            view->SetMainFilter(mainFilter);
        ASSERT_TRUE(view->LocateOrFilter(loftLocate, QStringLiteral("b")));
        EXPECT_EQ(view->CursorObject().GetName(), QStringLiteral("Banana"));
        const int rows = view->DataSet().RecordCount();
        // The repeated "Smith" asks for the next match of the same text, while "x" starts a new
        // search; both kinds of miss have to leave Banana current.
        for (const char *missing : {"Smith", "Smith", "x"}) {
            EXPECT_FALSE(view->LocateOrFilter(loftLocate, QString::fromLatin1(missing)));
            EXPECT_EQ(view->CursorObject().GetName(), QStringLiteral("Banana")) << mainFilter.toStdString();
            EXPECT_EQ(view->DataSet().RecordCount(), rows);
        }
    }
}

// A Locate after a Filter shows every row again, and the listeners (the
// status bar's count among them) are told.
TEST_F(InfoViewDataSetTest, LocateAfterFilterTellsTheListenersOfTheRowsComingBack)
{
    for (const char *title : {"Apple", "Apricot", "Banana"})
        NewRecord<TNote>(QString::fromLatin1(title));
    auto view = AllView();
    int told = 0;
    // The listener is registered under an id made from two addresses, and the lambda counts into
    // the local variable by reference.
    view->AddChangeListener(TInfoRecordNavigatorChange(TMethodId::Of(this, &told),
                                                       [&told](IInfoRecordNavigator *) { ++told; }));
    EXPECT_TRUE(view->LocateOrFilter(loftFilter, QStringLiteral("ap")));
    EXPECT_EQ(view->DataSet().RecordCount(), 2);
    // Cleared so that the count below covers the Locate alone and not the Filter before it.
    told = 0;
    EXPECT_TRUE(view->LocateOrFilter(loftLocate, QStringLiteral("b")));
    EXPECT_EQ(view->DataSet().RecordCount(), 3);
    // Exactly one notice, although this call both brings the rows back and moves the cursor.
    EXPECT_EQ(told, 1);
    // A Filter that leaves no row answers false, as a Locate without a match does.
    EXPECT_FALSE(view->LocateOrFilter(loftFilter, QStringLiteral("zz")));
}

// Moves start from the id passed in, not from where the cursor stands. Prior(NoneID) goes to C,
// and Next for A right after it still gives B.
TEST_F(InfoViewDataSetTest, NavigatorAnswersByIdAndStopsAtTheEnds)
{
    auto first = NewRecord<TNote>(QStringLiteral("A"));
    auto middle = NewRecord<TNote>(QStringLiteral("B"));
    auto last = NewRecord<TNote>(QStringLiteral("C"));
    auto view = AllView();
    view->SetSortText(QStringLiteral(" ORDER BY C_Title"));
    IInfoRecordNavigator &navigator = *view;
    EXPECT_FALSE(navigator.CanFirst(first->GetID()));
    EXPECT_TRUE(navigator.CanNext(first->GetID()));
    EXPECT_FALSE(navigator.CanNext(last->GetID()));
    EXPECT_FALSE(navigator.CanPrior(first->GetID()));
    // An id the view does not show: Next starts at the first row, Prior at the last.
    EXPECT_TRUE(navigator.CanNext(NoneID));
    EXPECT_EQ(navigator.Next(NoneID), first->GetID());
    EXPECT_EQ(navigator.Prior(NoneID), last->GetID());
    EXPECT_EQ(navigator.Next(first->GetID()), middle->GetID());
    EXPECT_EQ(navigator.Last(first->GetID()), last->GetID());
    EXPECT_EQ(navigator.GetInfoType(), Notes().GetInfoTypeID());
}

// A real move saves the pending edit first, so the questions whether a move is possible must be
// answered without moving. Otherwise merely enabling a button could store half-typed text. The
// state, the row, the notices and the stored title are all checked to be as they were.
TEST_F(InfoViewDataSetTest, CanQuestionsLeaveThePendingEditAlone)
{
    auto first = NewRecord<TNote>(QStringLiteral("A"));
    NewRecord<TNote>(QStringLiteral("B"));
    auto view = AllView();
    view->SetSortText(QStringLiteral(" ORDER BY C_Title"));
    // The qualified name picks the data set's own cursor move, which takes no id, over the
    // navigator's moves by id.
    view->TDomainDataSet::First();
    view->Edit();
    view->DataSet().FieldByName(QStringLiteral("C_Title")).SetAsString(QStringLiteral("A, typed"));
    int told = 0;
    view->AddChangeListener(TInfoRecordNavigatorChange(TMethodId::Of(this, &told),
                                                       [&told](IInfoRecordNavigator *) { ++told; }));
    EXPECT_TRUE(view->CanNext(first->GetID()));
    EXPECT_TRUE(view->CanLast(first->GetID()));
    EXPECT_EQ(view->DataSet().State(), TDataSetState::Edit);
    // RecNo counts from 0, so this is still the first row.
    EXPECT_EQ(view->DataSet().RecNo(), 0);
    EXPECT_EQ(told, 0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT C_Title FROM T_Note WHERE C_ID = %1").arg(first->GetID())).toString(),
              QStringLiteral("A"));
}

// Next has to save the edit before it leaves the row. When the save is refused it returns the id
// it was given, shows one message and stays in the edit with the typed text, so nothing the user
// entered is lost.
TEST_F(InfoViewDataSetTest, MoveThatCannotSaveAnInvalidEditReportsItAndKeepsIt)
{
    auto first = TPassword::Create();
    Prepare(*first, QStringLiteral("A"), NoneID);
    first->Save();
    auto second = NewRecord<TPassword>(QStringLiteral("B"));
    TInfoViewDataSet::TArgs args{NoneID};
    args.showAll = true;
    auto view = TInfoViewDataSet::Create(TPassword::StaticInfoClass(), args);
    view->SetSortText(QStringLiteral(" ORDER BY C_Title"));
    view->TDomainDataSet::First();
    view->Edit();
    // Longer than a password may be.
    view->DataSet().FieldByName(QStringLiteral("C_Password")).SetAsString(QString(200, QLatin1Char('x')));
    EXPECT_EQ(view->Next(first->GetID()), first->GetID());
    EXPECT_EQ(messages->Boxes().size(), 1);
    EXPECT_EQ(view->DataSet().State(), TDataSetState::Edit);
    EXPECT_EQ(view->CurrentID(), first->GetID());
    EXPECT_EQ(view->DataSet().FieldByName(QStringLiteral("C_Password")).AsString().size(), 200);
}

namespace {

// A record type's own data set: it counts its rows once they are open.
class TCountingViewDataSet : public TInfoViewDataSet
{
public:
    TCountingViewDataSet(IDataSetSourcePtr query, const TInfoClass &infoClass, const TArgs &args)
        : TInfoViewDataSet(std::move(query), infoClass, args)
    {
    }
    // The value -1 means that the hook has not run, which tells it apart from a query that opened
    // with no rows.
    int rowsWhenOpened = -1;

protected:
    // Reached only if the query is opened after the object is complete: a virtual call from the
    // base constructor would not come here, and the initial value above would be set afterwards.
    void AfterQueryOpened() override { rowsWhenOpened = DataSet().RecordCount(); }
};

} // namespace

// The registration is shared by all views of a record class, so it must reach both ways of
// creating a view, Create and CreateForFind, and leave other record classes alone.
TEST_F(InfoViewDataSetTest, RegisteredDataSetClassIsMadeForItsRecordClassOnly)
{
    NewRecord<TNote>(QStringLiteral("one"));
    TInfoViewDataSet::RegisterDataSetClass(Notes(), TInfoViewDataSet::ClassOf<TCountingViewDataSet>());
    auto notes = AllView();
    auto found = TInfoViewDataSet::CreateForFind(QString(), Notes(), QString());
    TInfoViewDataSet::TArgs args{NoneID};
    args.showAll = true;
    auto passwords = TInfoViewDataSet::Create(TPassword::StaticInfoClass(), args);
    // Undone before the checks: a failing ASSERT leaves the test at once and would otherwise leave
    // the class registered for the tests that follow.
    TInfoViewDataSet::UnregisterDataSetClass(Notes());
    ASSERT_NE(dynamic_cast<TCountingViewDataSet *>(notes.get()), nullptr);
    EXPECT_EQ(dynamic_cast<TCountingViewDataSet *>(notes.get())->rowsWhenOpened, 1);
    EXPECT_NE(dynamic_cast<TCountingViewDataSet *>(found.get()), nullptr);
    EXPECT_EQ(dynamic_cast<TCountingViewDataSet *>(passwords.get()), nullptr);
}
