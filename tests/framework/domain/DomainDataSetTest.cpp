// Grid data sets of domain objects: following other windows' changes, the
// grid's own saves and deletes, read-only state, filters and saved states,
// nested event switches, and the in-memory variant.
#include "DomainDataSetTestSupport.h"

#include "domain/ycDomainDataSetEx.h"

#include <algorithm>

namespace {

using DomainDataSetTest = DomainViewTest;

TEST_F(DomainDataSetTest, SavesElsewhereAddOrRefreshRowsAndKeepTheCurrentRow)
{
    // The cursor is parked on b before the outside changes start, so each later check of the
    // current id shows that an insert, a refresh or a removal elsewhere leaves the person on the
    // same record.
    const int a = AddSample("a"), b = AddSample("b"), c = AddSample("c");
    auto view = OpenView();
    ASSERT_TRUE(view->Locate(b));

    const int d = AddSample("d");
    EXPECT_EQ(Names(*view), (QStringList{"a", "b", "c", "d"}));
    EXPECT_EQ(view->CursorObject().GetID(), b);

    SaveElsewhere(c, "c2");
    EXPECT_EQ(Names(*view), (QStringList{"a", "b", "c2", "d"}));
    EXPECT_EQ(view->CursorObject().GetID(), b);

    // Refreshing the current row has to reload its values without moving off it, so both the id
    // and the new name are checked.
    SaveElsewhere(b, "b2"); // the record under the cursor
    EXPECT_EQ(view->CursorObject().GetID(), b);
    EXPECT_EQ(view->CursorObject().GetName(), "b2");

    // Row a stands before the current one, so b moves from index 1 to index 0. The cursor must
    // follow the record and not the position.
    DeleteElsewhere(a);
    EXPECT_EQ(Names(*view), (QStringList{"b2", "c2", "d"}));
    EXPECT_EQ(view->CursorObject().GetID(), b);
    Q_UNUSED(d);
}

// A view narrowed by its filter text or by Accepts (a folder view).
class TCountOneView : public TLiveDomainDataSet
{
public:
    using TLiveDomainDataSet::TLiveDomainDataSet;

protected:
    // Repeats in code the condition that OpenNarrowed puts into the query, because a record saved
    // later does not go through that WHERE clause. The two have to stay equal, or the rows loaded
    // first and those arriving later would obey different rules.
    bool Accepts(TDomainObject *object) override { return object->GetInteger(QStringLiteral("C_Count")) == 1; }
};

// Runs the same steps against both ways of narrowing a view. The parameter is true for filter text
// and false for an overridden Accepts.
class NarrowedViewTest : public DomainViewTest, public ::testing::WithParamInterface<bool>
{
protected:
    std::unique_ptr<TLiveDomainDataSet> OpenNarrowed()
    {
        // Here the query already loads only matching rows, and Accepts judges the records that
        // change afterwards. The other branch loads all rows and hides some by the filter.
        if (!GetParam())
            return std::make_unique<TCountOneView>(OpenRows(QStringLiteral("C_Count = 1")), nullptr,
                                                   QStringLiteral("TSample"));
        auto view = OpenView();
        view->SetFilter(QStringLiteral("C_Count = 1"));
        return view;
    }
    static QStringList Sorted(QStringList names)
    {
        names.sort();
        return names;
    }
};

TEST_P(NarrowedViewTest, RecordsMoveInAndOutOfTheView)
{
    // Only c starts outside the view, with a count of 2. It is the record that has to come in
    // later through a save.
    const int a = AddSample("a", 1), b = AddSample("b", 1), c = AddSample("c", 2), d = AddSample("d", 1);
    auto view = OpenNarrowed();
    EXPECT_EQ(Names(*view), (QStringList{"a", "b", "d"}));
    ASSERT_TRUE(view->Locate(d));

    SaveElsewhere(a, "a", 2);
    EXPECT_EQ(Names(*view), (QStringList{"b", "d"}));
    EXPECT_EQ(view->CursorObject().GetID(), d);

    // By now a has left too, so b is the only row the cursor can fall back to when d goes.
    SaveElsewhere(d, "d", 2); // the current record leaves
    EXPECT_EQ(Names(*view), (QStringList{"b"}));
    EXPECT_EQ(view->CursorObject().GetID(), b);

    // Three cases at once: e has the count 2 and must stay out, f is new with 1 and comes in, and
    // c changes from 2 to 1 and comes in as an update of a record the view did not show before.
    AddSample("e", 2);
    AddSample("f", 1);
    SaveElsewhere(c, "c", 1);
    // Sorting leaves open in which order c and f land; only membership matters here.
    EXPECT_EQ(Sorted(Names(*view)), (QStringList{"b", "c", "f"}));
}

// The lambda turns the parameter into a readable suffix, so a failure names Filter or Accepts
// instead of an index.
INSTANTIATE_TEST_SUITE_P(FilterOrAccepts, NarrowedViewTest, ::testing::Values(true, false),
                         [](const auto &info) { return info.param ? "Filter" : "Accepts"; });

TEST_F(DomainDataSetTest, GridDeleteRemovesExactlyOneRow)
{
    const int a = AddSample("a"), b = AddSample("b"), keep = AddSample("keep me");
    auto view = OpenView();
    auto otherWindow = OpenView();
    ASSERT_TRUE(view->Locate(b));
    // The delete goes through the mapper, so its notice comes back to this view as well as to the
    // other window. The neighbours a and "keep me" must survive that echo in both.
    view->Delete();
    EXPECT_EQ(Names(*view), (QStringList{"a", "keep me"}));
    EXPECT_EQ(Names(*otherWindow), (QStringList{"a", "keep me"}));
    EXPECT_EQ(CountRows("T_Sample"), 2);

    ASSERT_TRUE(view->Locate(keep));
    // The mapper refuses names that start with "keep". The view shows the reason as a message and
    // then raises the silent abort, so callers need to expect EDataSetAbort and not the mapper's
    // own exception.
    EXPECT_THROW(view->Delete(), EDataSetAbort);
    EXPECT_EQ(messages.LastText(), "This record is in use.");
    EXPECT_EQ(Names(*view), (QStringList{"a", "keep me"}));
    EXPECT_EQ(CountRows("T_Sample"), 2);
    Q_UNUSED(a);
}

// A view has to tell the echo of its own write from a notice sent by another window. If a failed
// write left it waiting for an echo, the next outside change would be taken for that echo and the
// rows would go stale. Each half therefore fails one write and then changes the same record
// elsewhere.
TEST_F(DomainDataSetTest, FailedOwnDeleteOrSaveDoesNotSwallowTheNextNotice)
{
    const int a = AddSample("a"), b = AddSample("b");
    auto view = OpenView();

    ASSERT_TRUE(view->Locate(b));
    TGuardedSampleMapper::failDelete = true;
    EXPECT_THROW(view->Delete(), EycDBException);
    // The switch is static and also governs deletes made elsewhere, so it has to be off again
    // before DeleteElsewhere runs.
    TGuardedSampleMapper::failDelete = false;
    EXPECT_EQ(Names(*view), (QStringList{"a", "b"}));
    DeleteElsewhere(b);
    EXPECT_EQ(Names(*view), (QStringList{"a"}));

    TSampleMapper::extension = [](TDomainObject *) { throw Exception(QStringLiteral("disk full")); };
    view->Edit();
    view->CursorObject().SetName(QStringLiteral("a2"));
    EXPECT_THROW(view->Post(), Exception);
    EXPECT_EQ(view->DataSet().State(), TDataSetState::Edit) << "a failed save keeps the edit";
    view->CancelEdit();
    // SaveElsewhere uses the same mapper, so the throwing extension must be gone before the
    // outside save.
    TSampleMapper::extension = {};
    SaveElsewhere(a, "a3");
    EXPECT_EQ(Names(*view), (QStringList{"a3"}));
}

TEST_F(DomainDataSetTest, GridEditsAreValidatedAndSaved)
{
    const int a = AddSample("a"), b = AddSample("b");
    auto view = OpenView();
    auto otherWindow = OpenView();
    view->Edit();
    view->CursorObject().SetName(QStringLiteral("a2"));
    // Moving off the row is what posts the edit; there is no explicit Post.
    view->Next();
    EXPECT_EQ(NameInFile(a), "a2");
    EXPECT_EQ(Names(*otherWindow), (QStringList{"a2", "b"}));
    EXPECT_EQ(Names(*view), (QStringList{"a2", "b"})) << "the echo of the save adds no row";

    view->Edit();
    view->CursorObject().SetName(QString());
    // First would leave row b, so it tries to post the empty name. The refusal has to stop the
    // move as well as the save.
    EXPECT_THROW(view->First(), EDataSetAbort);
    EXPECT_EQ(messages.LastText(), "Name cannot be empty!");
    EXPECT_EQ(view->CursorObject().GetID(), b) << "the cursor stays on the invalid row";
    EXPECT_EQ(view->DataSet().State(), TDataSetState::Edit);

    view->CancelEdit();
    view->DataSet().Append();
    // Setting only the count gives the new row a change worth posting, while the name stays empty
    // and fails the rule.
    view->CursorAs<TSample>().SetCount(3);
    EXPECT_THROW(view->Post(), EDataSetAbort) << "a new row without a name is not valid either";
    view->CursorObject().SetName(QStringLiteral("c"));
    view->Post();
    EXPECT_EQ(Names(*view), (QStringList{"a2", "b", "c"}));
    EXPECT_EQ(Names(*otherWindow), (QStringList{"a2", "b", "c"}));
    // The lookup goes by the id of the current object, so it also shows that the id given by the
    // save has reached the new row.
    EXPECT_EQ(NameInFile(view->CursorObject().GetID()), "c");
}

TEST_F(DomainDataSetTest, RecordSavedInsideTheGridsSaveAppearsOnce)
{
    // The record mapper saves a second record of the class inside the grid's
    // save: both notices arrive during the grid's post.
    AddSample("a");
    TSampleMapper::extension = [](TDomainObject *object) {
        // The child is saved by this same mapper and runs the extension again. The check on the
        // name ends the recursion, since "child" is not "parent".
        if (object->GetName() != "parent")
            return;
        auto child = TSample::Create();
        child->SetName(QStringLiteral("child"));
        child->Save();
    };
    auto view = OpenView();
    view->Edit();
    view->CursorObject().SetName(QStringLiteral("parent"));
    view->Post();
    // The edited row keeps its place under its new name, and the child follows as one added row. A
    // mishandled notice would show up as a second "parent" or a missing child.
    EXPECT_EQ(Names(*view), (QStringList{"parent", "child"}));
    EXPECT_EQ(view->CursorObject().GetName(), "parent");
    EXPECT_EQ(CountRows("T_Sample"), 2);
}

TEST_F(DomainDataSetTest, InvalidPendingEditIsReportedNotCancelled)
{
    const int a = AddSample("a");
    auto view = OpenView();
    view->Edit();
    view->CursorObject().SetName(QString());

    // Changing the filter has to settle the pending edit first. Since that fails, the call is
    // refused as a whole: the filter text stays empty and the row stays in edit.
    EXPECT_THROW(view->SetFilter(QStringLiteral("C_Count = 1")), EDataSetAbort);
    EXPECT_EQ(messages.Texts(), (QStringList{"Name cannot be empty!"}));
    EXPECT_EQ(view->GetFilter(), QString());
    EXPECT_EQ(view->DataSet().State(), TDataSetState::Edit);
    EXPECT_TRUE(view->CursorObject().GetName().isEmpty()) << "the edit is kept";
    // SavePendingChanges reports the same refusal by returning false instead of throwing.
    EXPECT_FALSE(view->SavePendingChanges());

    // The earlier messages are dropped so that the next check sees only what closing reports.
    messages.Clear();
    view.reset(); // closing cannot refuse: the loss is reported
    EXPECT_EQ(messages.Texts(), (QStringList{"Name cannot be empty!"}));
    EXPECT_EQ(NameInFile(a), "a");
}

TEST_F(DomainDataSetTest, PendingValidEditIsSavedOnClose)
{
    const int a = AddSample("a");
    auto view = OpenView();
    view->Edit();
    view->CursorObject().SetName(QStringLiteral("closing"));
    // Destroying the view is the only thing that can save here, because nothing posted the edit
    // before.
    view.reset();
    EXPECT_EQ(NameInFile(a), "closing");
    EXPECT_TRUE(messages.Texts().isEmpty());
}

TEST_F(DomainDataSetTest, SavingCollectsTheValuesBoundControlsHold)
{
    const int a = AddSample("a");
    auto view = OpenView();
    TDataSet &ds = view->DataSet();
    // A bound control still holding what the person typed.
    QString column = QStringLiteral("C_Name");
    QVariant pending = QStringLiteral("typed");
    // The listener plays the control: on UpdateData it writes its held value into the field.
    // std::exchange empties pending before SetValue is called, so a nested notice would not write
    // the value twice. Both column and pending are captured by reference, which lets the second
    // half aim the same listener at another column.
    const int token = ds.AddChangeListener([&](const TDataChange &change) {
        if (change.kind == TDataChangeKind::UpdateData && pending.isValid())
            ds.FieldByName(column).SetValue(std::exchange(pending, QVariant()));
    });
    // Edit alone changes no value; the name reaches the row only when saving asks the controls for
    // what they hold.
    view->Edit();
    EXPECT_TRUE(view->SavePendingChanges());
    EXPECT_EQ(NameInFile(a), "typed");

    // A value the column cannot hold is reported and the edit stays.
    view->Edit();
    column = QStringLiteral("C_Count");
    pending = QStringLiteral("many");
    EXPECT_FALSE(view->SavePendingChanges());
    EXPECT_EQ(messages.Texts().size(), 1);
    EXPECT_EQ(ds.State(), TDataSetState::Edit);
    // The view is declared before column and pending and so outlives them. Since closing a view
    // may still collect pending values, the listener has to go while the locals it refers to
    // exist.
    ds.RemoveChangeListener(token);
}

TEST_F(DomainDataSetTest, EmptyDataSetIsReadOnly)
{
    auto view = OpenView(QStringLiteral("C_Count = 1"));
    // Asks whether all fields have the given flag. allReadOnly(false) therefore means that no
    // field is read-only, which is stricter than the negation of allReadOnly(true).
    const auto allReadOnly = [&view](bool readOnly) {
        const auto &fields = view->DataSet().Fields();
        return std::all_of(fields.begin(), fields.end(),
                           [readOnly](const auto &field) { return field->ReadOnly() == readOnly; });
    };
    EXPECT_TRUE(view->IsReadOnlyState());
    EXPECT_TRUE(allReadOnly(true));

    // AddSample uses a count of 1 by default, which fits the condition the view was opened with.
    // The first row to arrive lifts the read-only state that came from being empty.
    const int first = AddSample("first");
    EXPECT_EQ(Names(*view), (QStringList{"first"}));
    EXPECT_FALSE(view->IsReadOnlyState());
    EXPECT_TRUE(allReadOnly(false));

    // Read-only set by the caller is kept apart from the state caused by emptiness, so an arriving
    // row must not make the fields writable again.
    view->SetReadOnly(true);
    EXPECT_TRUE(allReadOnly(true));
    AddSample("second");
    EXPECT_EQ(Names(*view), (QStringList{"first", "second"})) << "other windows' records still arrive";
    EXPECT_TRUE(allReadOnly(true));
    view->SetReadOnly(false);
    EXPECT_TRUE(allReadOnly(false));

    view->First();
    view->Delete();
    // After the first delete the cursor stands on "second", so deleting again without moving
    // empties the view and brings the read-only state back.
    view->Delete();
    EXPECT_TRUE(view->IsEmpty());
    EXPECT_TRUE(allReadOnly(true));
    Q_UNUSED(first);
}

TEST_F(DomainDataSetTest, FiltersAndSavedStatesKeepTheCurrentRecord)
{
    AddSample("a", 1);
    const int b = AddSample("b", 2), c = AddSample("c", 1);
    AddSample("d", 2);
    auto view = OpenView();
    EXPECT_TRUE(view->Locate(c));
    // A search that finds nothing must leave the cursor on c, as the next check shows.
    EXPECT_FALSE(view->Locate(9999));
    EXPECT_EQ(view->CursorObject().GetID(), c);

    // The blanks around the text are trimmed, and both filters are put in brackets before they are
    // joined, so an OR inside one could not change the meaning of the other. The count leaves a
    // and c, and the extra filter then removes a.
    view->SetFilter(QStringLiteral(" C_Count = 1 "));
    view->SetExtraFilter(QStringLiteral("C_Name <> 'a'"));
    EXPECT_EQ(view->GetCombinedFilter(), "(C_Count = 1) AND (C_Name <> 'a')");
    EXPECT_EQ(Names(*view), (QStringList{"c"}));
    EXPECT_EQ(view->CursorObject().GetID(), c);

    view->PushState();
    view->SetFilter(QStringLiteral("C_Count = 2"));
    // The old extra filter would let both b and d through, so the row list alone could not show
    // that it is gone. Its text is checked for that reason.
    EXPECT_EQ(view->GetExtraFilter(), QString());
    EXPECT_EQ(Names(*view), (QStringList{"b", "d"}));
    // The former current record c does not match the new filter, so the cursor lands on b, the
    // first row left.
    EXPECT_EQ(view->CursorObject().GetID(), b);
    view->SetFiltered(false);
    EXPECT_EQ(Names(*view).size(), 4);
    EXPECT_EQ(view->CursorObject().GetID(), b);

    // Popping brings back both filters and also the current record, although the cursor stood on b
    // meanwhile.
    view->PopState();
    EXPECT_EQ(Names(*view), (QStringList{"c"}));
    EXPECT_EQ(view->CursorObject().GetID(), c);
    EXPECT_EQ(view->GetExtraFilter(), "C_Name <> 'a'");

    EXPECT_THROW(view->SetFilter(QStringLiteral("C_Missing = 1")), EycDBException);
    EXPECT_EQ(view->GetFilter(), "C_Count = 1") << "a refused filter leaves the view as it was";
    try {
        // The one pushed state was popped above, so this call has nothing to restore and must
        // assert. ADD_FAILURE throws nothing, so the catch block cannot hide a missing assertion.
        view->PopState();
        ADD_FAILURE() << "PopState without a pushed state";
    } catch (const EAssertionFailed &e) {
        EXPECT_TRUE(e.Message().contains("ycDomainDataSet")) << e.Message().toStdString();
    }
}

TEST_F(DomainDataSetTest, EventSwitchesNest)
{
    const int a = AddSample("a");
    auto view = OpenView();
    {
        // Leaving the inner scope must not switch the events on again while the outer one is
        // alive. If it did, the Post below would write "in memory" to the file.
        TDomainDataSetEventsOff outer(*view);
        {
            TDomainDataSetEventsOff inner(*view);
        }
        view->Edit();
        view->CursorObject().SetName(QStringLiteral("in memory"));
        view->Post(); // no save while switched off
    }
    EXPECT_EQ(NameInFile(a), "a");
    view->Edit();
    view->CursorObject().SetName(QStringLiteral("saved"));
    view->Post();
    EXPECT_EQ(NameInFile(a), "saved");
    // Both guards are gone and the count of switch-offs is balanced, so one more switch-on has no
    // partner.
    EXPECT_THROW(view->SetEventsEnabled(true), EAssertionFailed) << "a switch-on needs its switch-off";
}

TEST_F(DomainDataSetTest, InMemoryVariantSortsAndFiltersWhatItHolds)
{
    for (const char *name : {"b", "d", "a", "c"})
        AddSample(name);
    try {
        // This variant works on rows it holds itself, so a query opened as updatable is refused at
        // construction. OpenRows below passes a detached one.
        TDomainDataSetEx attached(connection->OpenQuery(QStringLiteral("SELECT * FROM T_Sample"), ckUpdatable),
                                  connection.get(), QStringLiteral("TSample"));
        ADD_FAILURE() << "a data set attached to the file";
    } catch (const EAssertionFailed &e) {
        EXPECT_TRUE(e.Message().contains("ycDomainDataSetEx")) << e.Message().toStdString();
    }

    TDomainDataSetEx view(OpenRows(), connection.get(), QStringLiteral("TSample"));
    view.SetSort(QStringLiteral("C_Name DESC"));
    EXPECT_EQ(Names(view), (QStringList{"d", "c", "b", "a"}));
    // Sort texts are compared without regard to case, and the first spelling is kept.
    view.SetSort(QStringLiteral("c_name desc"));
    EXPECT_EQ(view.DataSet().Sort(), "C_Name DESC") << "a change of case is no new sort";

    ASSERT_TRUE(view.DataSet().Locate(QStringLiteral("C_Name"), QStringLiteral("b")));
    auto extra = TSample::Create();
    extra->SetName(QStringLiteral("e"));
    // The sort places the new object: e comes before d in descending order, so it becomes row 0
    // and not the last one. The cursor has to stay on b although b's index shifts by one.
    view.AppendObject(*extra);
    EXPECT_EQ(Names(view), (QStringList{"e", "d", "c", "b", "a"}));
    EXPECT_EQ(view.CursorObject().GetName(), "b");

    // A value changed only in memory is what the filter sees.
    view.Edit();
    view.CursorAs<TSample>().SetCount(7);
    view.Post();
    view.SetFilter(QStringLiteral("C_Count = 7"));
    EXPECT_EQ(Names(view), (QStringList{"b"}));
    // Post on this variant changes only the held rows. The file still has the count 1 for b, so a
    // filter run against the file would have found nothing.
    EXPECT_EQ(CountRows("T_Sample", "C_Count = 7"), 0);
}

} // namespace
