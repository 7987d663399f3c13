// The save path, nested saves and their notices, the registry, the gateway
// statements and the record finder.
#include "DomainTestSupport.h"

#include "util/ycException.h"

namespace {

// Throws only after the inherited Save has returned, so the failure strikes when the work is done
// and there is something to undo.
class TFailingPlainMapper : public THeDataMapper
{
public:
    void Save(TDomainObject *object) override
    {
        THeDataMapper::Save(object);
        throw Exception(QStringLiteral("plain failed"));
    }
};

class DataMapperTest : public DomainFileTest
{
protected:
    // Runs after every test, so it also withdraws names which that test never registered.
    // Registrations are kept by class name outside the fixture; without this, later tests would
    // reach a destroyed observer or get a mapper meant for another test.
    void TearDown() override
    {
        observer.RegisterFor(QStringLiteral("TSample"), false);
        observer.RegisterFor(QStringLiteral("TPlain"), false);
        observer.RegisterFor(QStringLiteral("TSpecialSample"), false);
        TMapperRegistry::Unregister(QStringLiteral("TPlain"));
        DomainFileTest::TearDown();
    }

    static TSample::TPtr NewSample(const QString &name)
    {
        auto sample = TSample::Create();
        sample->SetName(name);
        return sample;
    }

    // Collects each notice as action, class and id, for example "inserted TSample 1". Its onCall
    // hook runs during the notice, which lets a test look at the state at that moment.
    TRecordingObserver observer;
};

TEST_F(DataMapperTest, SavePathRunsInItsOrder)
{
    QStringList log;
    TSample::log = &log;
    observer.RegisterFor(QStringLiteral("TSample"));
    // The extension stands for rows that belong to the main record. It runs inside the save's
    // transaction and can already use the new id as a foreign key.
    TSampleMapper::extension = [&](TDomainObject *object) {
        connection->ExecSQL(QStringLiteral("INSERT INTO T_SampleLink (C_SampleID, C_Text) VALUES (%1, 'x')")
                                .arg(object->GetID()));
        log << QStringLiteral("associated rows level=%1").arg(TDomainNotificationMgr::TransactionLevel(connection.get()));
    };
    auto sample = NewSample(QStringLiteral("first"));
    // Drops what creating and naming the object may have logged, so the list below holds the steps
    // of Save alone.
    log.clear();
    sample->Save();

    // The id and the stamps are set before BeforeStore, the main row exists before the associated
    // rows, and level 1 shows that the transaction is still open there. The notice comes last, at
    // level 0 and with the modified flag already cleared, so an observer sees committed data.
    EXPECT_EQ(log, (QStringList{"BeforeSave", "BeforeWrite", "BeforeStore id=1 stamped=1", "AfterLoad",
                                "main row written=1", "associated rows level=1",
                                "inserted level=0 modified=0"}));
    EXPECT_EQ(CountRows(QStringLiteral("T_Sample"), QStringLiteral("C_ID = 1 AND C_CreationTime IS NOT NULL")), 1);
    EXPECT_EQ(CountRows(QStringLiteral("T_SampleLink")), 1);
    EXPECT_EQ(sample->DataSet().State(), TDataSetState::Edit);
    EXPECT_FALSE(sample->GetModified());
}

// Comparing the whole list also proves that the key and the modification stamp are each written
// just once during a first save.
TEST_F(DataMapperTest, StampsComeBeforeTheNewId)
{
    // Watch the order in which the mapper writes the key and the stamps.
    QStringList order;
    auto sample = NewSample(QStringLiteral("ordered"));
    TField &id = sample->FieldByName(QStringLiteral("C_ID"));
    TField &stamp = sample->FieldByName(QStringLiteral("C_LastModificationTime"));
    id.SetOnChange([&](TField &) { order << QStringLiteral("id"); });
    stamp.SetOnChange([&](TField &) { order << QStringLiteral("stamp"); });
    sample->Save();
    EXPECT_EQ(order, (QStringList{"stamp", "id"}));
}

// The same object has to switch from INSERT to UPDATE after its first save, so the row count stays
// 1. The notice for the deletion still carries id 1 although the row is gone.
TEST_F(DataMapperTest, InsertThenUpdateTheSameRow)
{
    observer.RegisterFor(QStringLiteral("TSample"));
    auto sample = NewSample(QStringLiteral("one"));
    sample->Save();
    sample->SetName(QStringLiteral("two"));
    sample->Save();
    EXPECT_EQ(observer.calls, (QStringList{"inserted TSample 1", "updated TSample 1"}));
    EXPECT_EQ(CountRows(QStringLiteral("T_Sample")), 1);
    EXPECT_EQ(ValueOf(QStringLiteral("SELECT C_Name FROM T_Sample")).toString(), QStringLiteral("two"));

    sample->Delete();
    EXPECT_EQ(observer.calls.last(), QStringLiteral("deleted TSample 1"));
    EXPECT_EQ(CountRows(QStringLiteral("T_Sample")), 0);
}

// The main row is already written when the extension throws, so an empty table afterwards proves a
// rollback and not merely a skipped insert.
TEST_F(DataMapperTest, ThrowingExtensionLeavesNoRowAndNoNotice)
{
    observer.RegisterFor(QStringLiteral("TSample"));
    TSampleMapper::extension = [](TDomainObject *) { throw Exception(QStringLiteral("link failed")); };
    auto sample = NewSample(QStringLiteral("lost?"));
    try {
        sample->Save();
        FAIL() << "the extension's error must reach the caller";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("link failed"));
    }
    EXPECT_EQ(CountRows(QStringLiteral("T_Sample")), 0);
    EXPECT_TRUE(observer.calls.isEmpty());
    // Nothing was stored, so the object is still new and still modified.
    EXPECT_TRUE(sample->IsNew());
    EXPECT_TRUE(sample->GetModified());

    // The rolled-back id stays used; saving again stores the record.
    TSampleMapper::extension = {};
    sample->Save();
    // The first attempt took id 1 and the rollback did not give it back, so the second attempt
    // gets 2.
    EXPECT_EQ(sample->GetID(), 2);
    EXPECT_EQ(CountRows(QStringLiteral("T_Sample"), QStringLiteral("C_ID = 2 AND C_Name = 'lost?'")), 1);
    EXPECT_EQ(observer.calls, QStringList{"inserted TSample 2"});
}

// The table keeps "kept" while the object still holds "changed". Clearing the flag before the
// commit would make the unsaved change look stored.
TEST_F(DataMapperTest, FailedUpdateKeepsTheModifiedFlag)
{
    auto sample = NewSample(QStringLiteral("kept"));
    sample->Save();
    sample->SetName(QStringLiteral("changed"));
    TSampleMapper::extension = [](TDomainObject *) { throw Exception(QStringLiteral("no")); };
    EXPECT_THROW(sample->Save(), Exception);
    EXPECT_TRUE(sample->GetModified());
    EXPECT_EQ(ValueOf(QStringLiteral("SELECT C_Name FROM T_Sample")).toString(), QStringLiteral("kept"));
}

// The inner save finishes while the outer transaction is still open, so its notice has to wait.
// Notices go out in the order in which the saves finished, inner before outer, and both observers'
// calls see level 0.
TEST_F(DataMapperTest, NestedSaveIsAnnouncedAfterTheOutermostCommit)
{
    observer.RegisterFor(QStringLiteral("TSample"));
    observer.RegisterFor(QStringLiteral("TPlain"));
    QStringList levels;
    observer.onCall = [&](TDomainObject *) {
        levels << QString::number(TDomainNotificationMgr::TransactionLevel(connection.get()));
    };
    TSampleMapper::extension = [](TDomainObject *) {
        auto plain = TPlain::Create();
        plain->SetName(QStringLiteral("inner"));
        plain->Save();
    };
    NewSample(QStringLiteral("outer"))->Save();
    EXPECT_EQ(observer.calls, (QStringList{"inserted TPlain 1", "inserted TSample 1"}));
    EXPECT_EQ(levels, (QStringList{"0", "0"}));
}

// The inner save succeeds by itself and queues a notice, then the outer failure removes its row.
// The notice must leave the queue too, or a later commit on this connection would announce a
// record that does not exist.
TEST_F(DataMapperTest, RollbackOfTheOuterSaveDropsTheInnerNotice)
{
    observer.RegisterFor(QStringLiteral("TPlain"));
    TSampleMapper::extension = [](TDomainObject *) {
        auto plain = TPlain::Create();
        plain->Save();
        throw Exception(QStringLiteral("outer failed"));
    };
    EXPECT_THROW(NewSample(QStringLiteral("outer"))->Save(), Exception);
    EXPECT_EQ(CountRows(QStringLiteral("T_Plain")), 0);
    EXPECT_TRUE(observer.calls.isEmpty());
    EXPECT_EQ(TDomainNotificationMgr::Instance().PendingCount(connection.get()), 0);
}

TEST_F(DataMapperTest, InnerRollbackKeepsTheOuterSave)
{
    observer.RegisterFor(QStringLiteral("TSample"));
    observer.RegisterFor(QStringLiteral("TPlain"));
    // Replaces the default mapper for this class name until TearDown unregisters it.
    TMapperRegistry::Register<TFailingPlainMapper>(QStringLiteral("TPlain"));
    TSampleMapper::extension = [](TDomainObject *) {
        auto plain = TPlain::Create();
        // The expectation catches the inner error inside the extension, so the outer save carries
        // on and commits. Only the inner row and its notice are undone.
        EXPECT_THROW(plain->Save(), Exception);
    };
    NewSample(QStringLiteral("outer"))->Save();
    EXPECT_EQ(CountRows(QStringLiteral("T_Plain")), 0);
    EXPECT_EQ(CountRows(QStringLiteral("T_Sample")), 1);
    EXPECT_EQ(observer.calls, QStringList{"inserted TSample 1"});
}

// After damage the engine may end a transaction by itself, and rolling back
// what it ended fails: the save's own error is what reaches the caller.
TEST_F(DataMapperTest, ARollbackThatFailsLeavesTheSavesOwnError)
{
    // With a transaction already open, the save works inside a savepoint instead of a transaction
    // of its own.
    connection->BeginTrans();
    TSampleMapper::extension = [this](TDomainObject *) {
        // Releasing the savepoint behind the mapper's back makes the later rollback to it fail.
        // That second error must not replace "link failed".
        connection->ExecSQL(QStringLiteral("RELEASE yc_1"));
        throw Exception(QStringLiteral("link failed"));
    };
    try {
        NewSample(QStringLiteral("lost?"))->Save();
        FAIL() << "the save must fail";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("link failed"));
    }
    TSampleMapper::extension = {};
    // Releasing a savepoint merges its changes into the enclosing transaction, so the main row
    // goes away only with this rollback. It also shows that the caller's transaction is still
    // usable.
    connection->RollbackTrans();
    EXPECT_EQ(CountRows(QStringLiteral("T_Sample")), 0);
}

// Notices belong to the outermost transaction, even when the caller opened it. Two saves of one
// object are not merged: both the insert and the update are announced, in that order, once the
// commit is done.
TEST_F(DataMapperTest, CallersTransactionHoldsNoticesUntilItsCommit)
{
    observer.RegisterFor(QStringLiteral("TSample"));
    connection->BeginTrans();
    auto sample = NewSample(QStringLiteral("batch"));
    sample->Save();
    sample->SetName(QStringLiteral("batch 2"));
    sample->Save();
    EXPECT_TRUE(observer.calls.isEmpty());
    connection->CommitTrans();
    EXPECT_EQ(observer.calls, (QStringList{"inserted TSample 1", "updated TSample 1"}));

    observer.calls.clear();
    connection->BeginTrans();
    // This save succeeds, but the caller's rollback discards its row and its waiting notice,
    // leaving the one record from the first part.
    NewSample(QStringLiteral("never stored"))->Save();
    connection->RollbackTrans();
    EXPECT_TRUE(observer.calls.isEmpty());
    EXPECT_EQ(CountRows(QStringLiteral("T_Sample")), 1);
}

TEST_F(DataMapperTest, ObserversAreKeptPerExactClassName)
{
    TRecordingObserver special;
    observer.RegisterFor(QStringLiteral("TSample"));
    special.RegisterFor(QStringLiteral("TSpecialSample"));
    special.RegisterFor(QStringLiteral("TSpecialSample")); // twice: still one entry

    auto object = TSpecialSample::Create();
    object->Save();
    EXPECT_TRUE(observer.calls.isEmpty()); // base-class observers are not told
    EXPECT_EQ(special.calls, QStringList{"inserted TSpecialSample 1"});

    // One withdrawal is enough because the double registration made a single entry. TearDown
    // withdraws just the fixture's observer, so this local one has to be withdrawn before it goes
    // out of scope.
    special.RegisterFor(QStringLiteral("TSpecialSample"), false);
    object->Save();
    EXPECT_EQ(special.calls.size(), 1);
}

// Registering from inside a notice must not disturb the pass that is running. The first save adds
// the late observer without telling it; the second finds it in the list and tells it once,
// although the hook registers it again.
TEST_F(DataMapperTest, ObserverAddedDuringAPassWaitsForTheNextOne)
{
    TRecordingObserver late;
    observer.RegisterFor(QStringLiteral("TSample"));
    observer.onCall = [&](TDomainObject *) { late.RegisterFor(QStringLiteral("TSample")); };
    NewSample(QStringLiteral("a"))->Save();
    EXPECT_TRUE(late.calls.isEmpty());
    NewSample(QStringLiteral("b"))->Save();
    EXPECT_EQ(late.calls, QStringList{"inserted TSample 2"});
    late.RegisterFor(QStringLiteral("TSample"), false);
}

TEST_F(DataMapperTest, SharedRowSubjectIsASeparateCopy)
{
    NewSample(QStringLiteral("a"))->Save();
    NewSample(QStringLiteral("b"))->Save();
    observer.RegisterFor(QStringLiteral("TSample"));
    IDataSetSourcePtr grid = connection->OpenQuery(QStringLiteral("SELECT * FROM T_Sample ORDER BY C_ID"),
                                                   ckDetached);
    // The object reads the grid's current row instead of owning a copy, so the Next below turns it
    // from record "a" into record "b".
    auto cursor = TSample::CreateFromRow(grid, true, false, false);
    grid->Next();
    TDomainObject *seen = nullptr;
    observer.onCall = [&](TDomainObject *object) {
        seen = object;
        EXPECT_EQ(object->GetName(), QStringLiteral("b changed"));
    };
    cursor->EnsureEditing();
    cursor->SetName(QStringLiteral("b changed"));
    cursor->Save();
    // Observers get an object of their own, because one tied to the grid would change its record
    // whenever the grid moves. The pointer is compared but not followed, since the copy need not
    // outlive the notice.
    EXPECT_NE(seen, cursor.get());
    // Rows count from 0, so 1 is still the row of "b": the save and its notice did not move the
    // grid.
    EXPECT_EQ(grid->GetDataSet().RecNo(), 1);
    EXPECT_EQ(ValueOf(QStringLiteral("SELECT C_Name FROM T_Sample WHERE C_ID = 2")).toString(),
              QStringLiteral("b changed"));
}

TEST_F(DataMapperTest, DefaultMapperSavesUnregisteredClasses)
{
    // Find returns a factory, and calling it creates the mapper. A name without a registration
    // gets the default factory instead of an error.
    auto found = TMapperRegistry::Find(QStringLiteral("TPlain"))();
    EXPECT_NE(dynamic_cast<THeDataMapper *>(found.get()), nullptr);
    // Registration is by exact name: the subclass does not inherit TSample's mapper.
    EXPECT_EQ(dynamic_cast<TSampleMapper *>(TMapperRegistry::Find(QStringLiteral("TSpecialSample"))().get()),
              nullptr);
    EXPECT_NE(dynamic_cast<TSampleMapper *>(TMapperRegistry::Find(QStringLiteral("TSample"))().get()), nullptr);

    auto plain = TPlain::Create();
    plain->SetName(QStringLiteral("title"));
    plain->Save();
    EXPECT_EQ(ValueOf(QStringLiteral("SELECT C_Title FROM T_Plain WHERE C_ID = 1")).toString(),
              QStringLiteral("title"));
    // The static lookups go by class name and id without an object; here the name comes from
    // C_Title, the column that SetName filled.
    EXPECT_EQ(TDomainObject::GetNameOf(QStringLiteral("TPlain"), 1), QStringLiteral("title"));
    EXPECT_TRUE(THeDataGateway::RecordExists(QStringLiteral("TPlain"), 1));
}

TEST_F(DataMapperTest, ReadOnlyObjectSavesThroughAFreshCopy)
{
    auto stored = TPlain::Create();
    stored->SetName(QStringLiteral("old"));
    stored->Save();

    auto readOnly = TPlain::Create(stored->GetID(), false);
    // The connection does not own this data set, so writing to it cannot reach the file. Save has
    // to carry the changes over to the stored row, and the count of 1 shows that it updates that
    // row and does not add another.
    EXPECT_FALSE(connection->OwnsDataSet(readOnly->DataSet()));
    readOnly->SetName(QStringLiteral("new"));
    readOnly->Save();
    EXPECT_EQ(ValueOf(QStringLiteral("SELECT C_Title FROM T_Plain")).toString(), QStringLiteral("new"));
    EXPECT_EQ(CountRows(QStringLiteral("T_Plain")), 1);
}

// Refuses a deletion by throwing. CheckDelete lets the exception through to its caller, while
// CanDelete turns the same refusal into false.
class TGuardedPlainMapper : public THeDataMapper
{
public:
    void ValidateDelete(TDomainObject *object) override
    {
        if (object->GetName() == QStringLiteral("keep"))
            throw Exception(QStringLiteral("This record is in use."));
    }
};

class TUniqueNameValidator : public IDomainValidator
{
public:
    void Validate(IDomainObject &object, IRecordFinder &finder) override
    {
        const QVariant name = object.GetFieldValue(QStringLiteral("C_Name"));
        // Passing the object leaves its own row out of the search, so a stored record does not
        // clash with itself. NoneID means that no further id is excluded.
        if (finder.Exists(QStringLiteral("C_Name"), name, object.GetObject(), NoneID))
            throw Exception(QStringLiteral("The name is already used."));
    }
};

TEST_F(DataMapperTest, ValidationAndDeleteChecksGoThroughTheMapper)
{
    NewSample(QStringLiteral("taken"))->Save();
    TUniqueNameValidator validator;
    TDataMapper::SetValidator(&validator);
    // The different case is deliberate: the search ignores case, so "TAKEN" clashes with "taken".
    auto duplicate = NewSample(QStringLiteral("TAKEN"));
    EXPECT_THROW(duplicate->Validate(), Exception);
    duplicate->SetName(QStringLiteral("free"));
    EXPECT_NO_THROW(duplicate->Validate());
    // The mapper keeps a pointer to a local validator, so it must be cleared before the test ends.
    TDataMapper::SetValidator(nullptr);

    TMapperRegistry::Register<TGuardedPlainMapper>(QStringLiteral("TPlain"));
    auto plain = TPlain::Create();
    plain->SetName(QStringLiteral("keep"));
    plain->Save();
    EXPECT_THROW(plain->CheckDelete(), Exception);
    EXPECT_FALSE(TDataMapper::GetMapperSource(QStringLiteral("TPlain"))->CanDelete(plain.get()));
    // The check looks at the object in memory: the new name is not saved, yet deletion is allowed
    // at once.
    plain->SetName(QStringLiteral("go"));
    EXPECT_TRUE(TDataMapper::GetMapperSource(QStringLiteral("TPlain"))->CanDelete(plain.get()));
}

TEST_F(DataMapperTest, RegistryWithoutDefaultAsserts)
{
    TMapperRegistry::SetDefault({});
    EXPECT_THROW(TMapperRegistry::Find(QStringLiteral("TPlain")), EAssertionFailed);
    // The default is shared by all tests in the process, so it has to be put back or later saves
    // of unregistered classes would assert.
    TMapperRegistry::SetDefault([] { return std::unique_ptr<TDataMapper>(new THeDataMapper()); });
}

TEST_F(DataMapperTest, NoOpenFileIsAnAssertion)
{
    // A mapper can be created without an open file and asserts only when it needs the connection.
    // The current connection is restored below for the code that runs afterwards.
    SetCurrentConnection(nullptr);
    THeDataMapper mapper;
    EXPECT_THROW(mapper.GetConnection(), EAssertionFailed);
    SetCurrentConnection(connection.get());
}

TEST_F(DataMapperTest, RecordFinderBuildsItsCondition)
{
    TRecordFinder finder(*connection, QStringLiteral("T_Info"), QStringLiteral("C_ID"));
    auto saved = TPlain::Create();
    saved->SetID(7);
    // Field names are split at the semicolon and paired with the values by position. Numbers stand
    // bare, texts are quoted, and the object's own id 7 is excluded at the end.
    EXPECT_EQ(finder.BuildCondition(QStringLiteral("C_InfoTypeID;C_Name"), QVariantList{3, QStringLiteral("Work")},
                                    saved.get(), NoneID),
              QStringLiteral("(C_InfoTypeID=3) AND (C_Name='Work') AND (C_ID<>7)"));
    // A null value needs IS NULL, because a comparison with = is never true for null in SQL.
    // Without an object, the id passed last is the one excluded.
    EXPECT_EQ(finder.BuildCondition(QStringLiteral("C_Name"), QVariant(), nullptr, 4),
              QStringLiteral("(C_Name IS NULL) AND (C_ID<>4)"));
    // An empty field list, or two fields with one value, is a caller's mistake and asserts instead
    // of building a condition that matches the wrong rows.
    EXPECT_THROW(finder.BuildCondition(QString(), 1, nullptr, NoneID), EAssertionFailed);
    EXPECT_THROW(finder.BuildCondition(QStringLiteral("C_A;C_B"), QVariantList{1}, nullptr, NoneID),
                 EAssertionFailed);
}

TEST_F(DataMapperTest, RecordFinderSearchesTheTable)
{
    auto sample = NewSample(QStringLiteral("Work"));
    sample->Save();
    TRecordFinder finder(*connection, QStringLiteral("T_Sample"), QStringLiteral("C_ID"));
    EXPECT_TRUE(finder.Exists(QStringLiteral("C_Name"), QStringLiteral("work"), nullptr, NoneID));
    // The only match is the sample's own row, so leaving that out finds nothing.
    EXPECT_FALSE(finder.Exists(QStringLiteral("C_Name"), QStringLiteral("work"), sample.get(), NoneID));
}

struct TGatewayCase
{
    // Becomes part of the test's name, so it must be unique and may hold only letters, digits and
    // underscores.
    const char *name;
    // Already the finished statement: the gateway function is called while the case is built, so
    // the test body just compares two texts.
    QString built;
    const char *expected;
};

class GatewayStatementTest : public ::testing::TestWithParam<TGatewayCase>
{
};

TEST_P(GatewayStatementTest, BuildsTheStatement)
{
    EXPECT_EQ(GetParam().built, QString::fromLatin1(GetParam().expected));
}

// The texts are compared exactly, so even the blank left after the table name when no order is
// given counts. An IN list keeps the order of its ids, and an empty one becomes 1<>1, which
// matches no row, instead of dropping the condition and matching all.
INSTANTIATE_TEST_SUITE_P(
    Statements, GatewayStatementTest,
    ::testing::Values(
        TGatewayCase{"Exists", TDataGateway::ExistsSQL("T_A", "C_X = 1", "*"),
                     "SELECT * FROM T_A WHERE C_X = 1 LIMIT 1"},
        TGatewayCase{"FindByKey", TDataGateway::FindByKeySQL("T_A", "C_ID", 5, "C_Name"),
                     "SELECT C_Name FROM T_A WHERE C_ID = 5"},
        TGatewayCase{"FindAllOrdered", TDataGateway::FindAllSQL("T_A", "*", "C_Name"),
                     "SELECT * FROM T_A ORDER BY C_Name"},
        TGatewayCase{"FindAll", TDataGateway::FindAllSQL("T_A", "*", ""), "SELECT * FROM T_A "},
        TGatewayCase{"FindWhere", TDataGateway::FindWhereSQL("T_A", "C_X > 2", "*", "C_X"),
                     "SELECT * FROM T_A WHERE C_X > 2 ORDER BY C_X"},
        TGatewayCase{"FindIn", TDataGateway::FindInSQL("T_A", "C_ID", {3, 1, 2}, "*"),
                     "SELECT * FROM T_A WHERE C_ID IN (3,1,2)"},
        TGatewayCase{"FindInEmpty", TDataGateway::FindInSQL("T_A", "C_ID", {}, "*"),
                     "SELECT * FROM T_A WHERE 1<>1"}),
    [](const ::testing::TestParamInfo<TGatewayCase> &info) { return std::string(info.param.name); });

} // namespace
