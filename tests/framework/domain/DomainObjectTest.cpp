// Domain objects: null conventions, field-change dispatch with partners,
// clones and mementos, shared rows and listeners.
#include "DomainTestSupport.h"

#include "util/ycException.h"

namespace {

// Stands on T_Sample (saved by the default mapper) and counts the change
// handlers of its columns.
class TWatched : public TSample
{
    YC_DOMAIN_CLASS(TWatched)
public:
    static QString TableName() { return QStringLiteral("T_Sample"); }

    void NameChanged() { ++nameCalls; }
    void CountChanged()
    {
        ++countCalls;
        if (throwInCount)
            throw Exception(QStringLiteral("count handler failed"));
        if (mirror)
            SetWhen(GetCount());
    }
    void WhenChanged()
    {
        ++whenCalls;
        if (mirror)
            SetCount(int(GetWhen()));
    }
    void CurrentRowChanged() override { steps << QStringLiteral("current %1").arg(GetID()); }

    // Kept apart from creation so that a test can fill in values first and count only the changes
    // made after this call.
    void WatchAll()
    {
        SubscribeFieldChange(QStringLiteral("C_Name"), &TWatched::NameChanged);
        SubscribeFieldChange(QStringLiteral("C_Count"), &TWatched::CountChanged);
        SubscribeFieldChange(QStringLiteral("C_When"), &TWatched::WhenChanged);
    }

    int nameCalls = 0;
    int countCalls = 0;
    int whenCalls = 0;
    bool mirror = false;
    bool throwInCount = false;
    QStringList steps;
};

class DomainObjectTest : public DomainFileTest
{
protected:
    int SaveSample(const QString &name, int count)
    {
        auto sample = TWatched::Create();
        sample->SetName(name);
        sample->SetCount(count);
        sample->Save();
        return sample->GetID();
    }
};

TEST_F(DomainObjectTest, NullConventionsOfIdsIntegersAndDates)
{
    auto sample = TWatched::Create();
    // Nothing has been assigned yet, so these are null columns read through the getters. The
    // getters give NoneID or NullDate instead of a null value.
    EXPECT_EQ(sample->GetID(), NoneID);
    EXPECT_TRUE(sample->IsNew());
    EXPECT_EQ(sample->GetCount(), NoneID);
    EXPECT_EQ(sample->GetWhen(), NullDate);
    EXPECT_EQ(sample->GetDisplayName(), QStringLiteral("Untitled"));

    sample->SetID(12);
    sample->SetCount(3);
    sample->SetWhen(45000.5);
    EXPECT_FALSE(sample->IsNew());
    EXPECT_EQ(sample->GetWhen(), 45000.5);

    // The conventions hold in both directions: writing NoneID or NullDate has to store a real null
    // and not the marker as a number or date.
    sample->SetID(NoneID);
    sample->SetCount(NoneID);
    sample->SetWhen(NullDate);
    EXPECT_TRUE(sample->FieldByName(QStringLiteral("C_ID")).IsNull());
    EXPECT_TRUE(sample->FieldByName(QStringLiteral("C_Count")).IsNull());
    EXPECT_TRUE(sample->FieldByName(QStringLiteral("C_When")).IsNull());
}

TEST_F(DomainObjectTest, NullValuesReachTheFileAsNull)
{
    auto sample = TWatched::Create();
    sample->SetName(QStringLiteral("no date"));
    sample->SetWhen(NullDate);
    sample->Save();
    // The date was set to NullDate and the count was never touched; both have to reach the file as
    // NULL.
    EXPECT_EQ(CountRows(QStringLiteral("T_Sample"), QStringLiteral("C_When IS NULL AND C_Count IS NULL")), 1);

    auto loaded = TWatched::Create(sample->GetID(), false);
    EXPECT_EQ(loaded->GetWhen(), NullDate);
    EXPECT_EQ(loaded->GetCount(), NoneID);
    EXPECT_EQ(loaded->GetName(), QStringLiteral("no date"));
}

TEST_F(DomainObjectTest, PartnerHandlersRunOncePerChange)
{
    auto sample = TWatched::Create();
    sample->WatchAll();
    sample->LinkFieldChangeHandlers(&TWatched::CountChanged, &TWatched::WhenChanged);
    sample->mirror = true;

    // SetCount(5) runs CountChanged, which writes 5 to the date. The partner WhenChanged is
    // blocked meanwhile, so its count stays 0 although the date did change to 5.0.
    sample->SetCount(5);
    EXPECT_EQ(sample->countCalls, 1);
    EXPECT_EQ(sample->whenCalls, 0);
    EXPECT_EQ(sample->GetWhen(), 5.0);

    // The link was made once but works both ways: WhenChanged now writes 7 to the count, and
    // countCalls stays at 1 from the first half.
    sample->SetWhen(7);
    EXPECT_EQ(sample->countCalls, 1);
    EXPECT_EQ(sample->whenCalls, 1);
    EXPECT_EQ(sample->GetCount(), 7);
}

TEST_F(DomainObjectTest, PartnerIsUnblockedWhenAHandlerThrows)
{
    auto sample = TWatched::Create();
    sample->WatchAll();
    sample->LinkFieldChangeHandlers(&TWatched::CountChanged, &TWatched::WhenChanged);
    sample->throwInCount = true;
    // CountChanged throws while its partner is blocked, so the block has to be lifted on the way
    // out of the exception as well.
    EXPECT_THROW(sample->SetCount(1), Exception);

    sample->throwInCount = false;
    sample->SetWhen(2);
    EXPECT_EQ(sample->whenCalls, 1); // not left blocked by the failed handler
    EXPECT_EQ(sample->UpdateLock(), 0);
}

TEST_F(DomainObjectTest, UpdateLockSilencesHandlersWithoutReplay)
{
    auto sample = TWatched::Create();
    sample->WatchAll();
    sample->BeginUpdate();
    sample->SetName(QStringLiteral("quiet"));
    sample->EndUpdate();
    // The change made under the lock is dropped and not queued: EndUpdate does not call the
    // handler afterwards. Code that needs the reaction has to trigger it itself.
    EXPECT_EQ(sample->nameCalls, 0);
    sample->SetName(QStringLiteral("heard"));
    EXPECT_EQ(sample->nameCalls, 1);

    sample->UnsubscribeFieldChange(QStringLiteral("C_Name"), &TWatched::NameChanged);
    sample->SetName(QStringLiteral("gone"));
    EXPECT_EQ(sample->nameCalls, 1);
}

TEST_F(DomainObjectTest, MisuseIsAnAssertion)
{
    auto sample = TWatched::Create();
    // WatchAll was not called here, so there is no subscription to remove.
    EXPECT_THROW(sample->UnsubscribeFieldChange(QStringLiteral("C_Name"), &TWatched::NameChanged),
                 EAssertionFailed);
    EXPECT_THROW(sample->SubscribeFieldChange(QStringLiteral("C_Missing"), &TWatched::NameChanged),
                 EAssertionFailed);
    const TDomainObjectMethod listener(TMethodId::Of(this, "listener"), [](TDomainObject *) {});
    EXPECT_THROW(sample->RemoveRowChangeListener(listener), EAssertionFailed);
    EXPECT_THROW(sample->RemoveDestroyListener(listener), EAssertionFailed);
    // The row source offered is the one the object already stands on.
    EXPECT_THROW(sample->AttachDataSetSource(sample->RowSource()), EAssertionFailed);

    auto other = TPlain::Create();
    auto memento = sample->CreateMemento();
    // The memento was taken from a TWatched and must not be restored into an object of another
    // class.
    EXPECT_THROW(other->RestoreMemento(memento), EAssertionFailed);
}

TEST_F(DomainObjectTest, CloneCarriesUnsavedChanges)
{
    auto sample = TWatched::Create(SaveSample(QStringLiteral("stored"), 1));
    sample->SetName(QStringLiteral("edited"));
    auto clone = sample->Clone(false);
    EXPECT_EQ(clone->GetName(), QStringLiteral("edited"));
    EXPECT_EQ(clone->GetID(), sample->GetID());
    // The clone has the same id and the unsaved name, but a row of its own, so later edits to one
    // do not show in the other.
    EXPECT_NE(clone->RowSource(), sample->RowSource());
}

TEST_F(DomainObjectTest, MementoRestoresOnlyDifferingColumns)
{
    auto sample = TWatched::Create(SaveSample(QStringLiteral("before"), 1));
    // Set before the memento is taken, so the date is the same in both states and its handler must
    // not run on restore.
    sample->SetWhen(40000);
    auto memento = sample->CreateMemento();
    sample->SetName(QStringLiteral("after"));
    sample->SetCount(2);

    // Subscribing only now keeps the two edits above out of the counts: each call counted below
    // comes from the restore.
    sample->WatchAll();
    sample->RestoreMemento(memento);
    EXPECT_EQ(sample->GetName(), QStringLiteral("before"));
    EXPECT_EQ(sample->GetCount(), 1);
    EXPECT_EQ(sample->GetWhen(), 40000.0);
    EXPECT_EQ(sample->nameCalls, 1);
    EXPECT_EQ(sample->countCalls, 1);
    EXPECT_EQ(sample->whenCalls, 0);
}

TEST_F(DomainObjectTest, SharedRowFollowsTheGridAfterItsOwnHandler)
{
    SaveSample(QStringLiteral("a"), 1);
    SaveSample(QStringLiteral("b"), 2);
    SaveSample(QStringLiteral("c"), 3);
    IDataSetSourcePtr grid = connection->OpenQuery(QStringLiteral("SELECT * FROM T_Sample ORDER BY C_ID"),
                                                   ckDetached);
    QStringList steps;
    // The grid's handler is installed before the cursor object exists. The object has to hook into
    // the same scroll event without pushing this handler out.
    grid->GetDataSet().SetEventHandler(TDataSetEvent::AfterScroll,
                                       [&](TDataSet &) { steps << QStringLiteral("grid"); });
    {
        // Stands on the grid's own row instead of a copy, so the id it reports changes as the grid
        // scrolls.
        auto cursor = TWatched::CreateFromRow(grid, true, false, false);
        EXPECT_FALSE(cursor->OwnsRow());
        EXPECT_EQ(cursor->GetID(), 1);
        const TDomainObjectMethod listener(TMethodId::Of(&steps, "row"), [&](TDomainObject *object) {
            steps << QStringLiteral("listener %1").arg(object->GetID());
        });
        cursor->AddRowChangeListener(listener);
        grid->Next();
        grid->Next();
        // On each step the grid's handler comes first, and the listener already reads the id of
        // the new row.
        EXPECT_EQ(steps, (QStringList{"grid", "listener 2", "grid", "listener 3"}));
        EXPECT_EQ(cursor->steps, (QStringList{"current 2", "current 3"}));
        cursor->RemoveRowChangeListener(listener);
    }
    // The cursor object is gone by now, so a scroll must reach the grid's handler alone and not
    // call into a destroyed object.
    steps.clear();
    grid->First();
    EXPECT_EQ(steps, QStringList{"grid"}); // the grid's own handler is back
}

TEST_F(DomainObjectTest, DestroyListenersHearTheObjectGo)
{
    QStringList heard;
    {
        auto sample = TWatched::Create();
        // The object still answers with its class name inside the listener, so the notice has to
        // come before the object is torn down.
        sample->AddDestroyListener(TDomainObjectMethod(TMethodId::Of(&heard, "kept"), [&](TDomainObject *object) {
            heard << object->ClassName();
        }));
        // Both listeners share the owner &heard and differ only in the name within the id, so
        // removing this one must leave "kept" in place.
        const TDomainObjectMethod removed(TMethodId::Of(&heard, "removed"),
                                          [&](TDomainObject *) { heard << QStringLiteral("removed"); });
        sample->AddDestroyListener(removed);
        sample->RemoveDestroyListener(removed);
    }
    EXPECT_EQ(heard, QStringList{"TWatched"});
}

TEST_F(DomainObjectTest, CopyFieldsMatchesColumnsByNameNotPosition)
{
    // Builds a data set with one string column per name and leaves it in a freshly inserted row,
    // so that the fields can be assigned at once.
    auto makeRow = [](const QStringList &names) {
        auto dataSet = std::make_unique<TDataSet>();
        std::vector<TFieldDef> defs;
        for (const QString &name : names) {
            TFieldDef def;
            def.name = name;
            def.dataType = TFieldType::String;
            def.size = 20;
            defs.push_back(def);
        }
        dataSet->SetFieldDefs(defs);
        dataSet->EndLoad();
        dataSet->Insert();
        return TDataSetSource::Wrap(std::move(dataSet));
    };
    IDataSetSourcePtr source = makeRow({"C_A", "C_B"});
    // The same columns in reverse order: a copy by position would put "a" into C_B.
    IDataSetSourcePtr destination = makeRow({"C_B", "C_A"});
    source->FieldByName(QStringLiteral("C_A")).SetValue(QStringLiteral("a"));
    source->FieldByName(QStringLiteral("C_B")).SetValue(QStringLiteral("b"));
    TDataMapper::CopyFields(*source, *destination);
    EXPECT_EQ(destination->FieldByName(QStringLiteral("C_A")).AsString(), QStringLiteral("a"));
    EXPECT_EQ(destination->FieldByName(QStringLiteral("C_B")).AsString(), QStringLiteral("b"));
}

TEST_F(DomainObjectTest, TouchStampsCreationOnce)
{
    auto sample = TWatched::Create();
    sample->Touch();
    // Now is read after Touch and still has to equal the stamp, so the test depends on a clock
    // that stands still.
    const TDateTime first = Now();
    EXPECT_EQ(sample->GetCreationTime(), first);
    // Moves the clock, so the second Touch can show that only the modification time follows it.
    SetNowProvider([] { return EncodeDateTime(2024, 3, 16, 9, 0, 0, 0); });
    sample->Touch();
    EXPECT_EQ(sample->GetCreationTime(), first);
    EXPECT_EQ(sample->GetLastModificationTime(), EncodeDateTime(2024, 3, 16, 9, 0, 0, 0));
}

TEST_F(DomainObjectTest, DuplicateCheckLooksAtTheObjectsOwnValues)
{
    auto sample = TWatched::Create();
    sample->SetName(QStringLiteral("Work"));
    sample->SetCount(3);
    // Column names are separated by semicolons and the values follow in the same order. The object
    // was never saved, so its own fields are compared, and "work" matches "Work" because case is
    // ignored.
    EXPECT_TRUE(sample->IsDuplicateOf(QStringLiteral("C_Count;C_Name"), QVariantList{3, QStringLiteral("work")}));
    EXPECT_FALSE(sample->IsDuplicateOf(QStringLiteral("C_Name"), QStringLiteral("Home")));
}

TEST(NoRefInterfacedObjectTest, AnswersOnlyItsInterfacesAndIsNeverCounted)
{
    struct IFoo { virtual ~IFoo() = default; };
    struct IBar { virtual ~IBar() = default; };
    struct TFoo : TNoRefInterfacedObject, IFoo {};
    TFoo foo;
    IFoo *asFoo = nullptr;
    IBar *asBar = nullptr;
    EXPECT_EQ(foo.QueryInterface(asFoo), TNoRefInterfacedObject::S_OK);
    // IFoo is the second base, so its address may differ from that of foo. The cast gives the
    // adjusted pointer the query has to return.
    EXPECT_EQ(asFoo, static_cast<IFoo *>(&foo));
    EXPECT_EQ(foo.QueryInterface(asBar), TNoRefInterfacedObject::E_NOINTERFACE);
    EXPECT_EQ(asBar, nullptr);
    // Both calls answer -1 and keep no count, so an object on the stack such as foo is not
    // destroyed by a release.
    EXPECT_EQ(foo._AddRef(), -1);
    EXPECT_EQ(foo._Release(), -1);
}

} // namespace
