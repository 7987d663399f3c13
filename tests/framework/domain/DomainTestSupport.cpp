/*
 * Gives persistence tests a fresh database file and domain classes that report what happens to
 * them. The fixture creates the tables, makes its connection the current one, registers the key
 * generator and the sample mapper, and fixes the clock; teardown undoes the shared settings before
 * the connection goes. While an object is saved or observed, the hooks, the mapper and the
 * observer append their steps to one shared list, so a test can compare the order of the whole
 * path. That list and the mapper extension are static and need resetting between tests.
 */
#include "DomainTestSupport.h"

QStringList *TSample::log = nullptr;
std::function<void(TDomainObject *)> TSampleMapper::extension;

namespace {
// Does nothing while no list is attached, so tests that ignore the save order need no setup for
// it.
void Log(const QString &step)
{
    if (TSample::log)
        TSample::log->append(step);
}

const char *const Tables[] = {
    "CREATE TABLE T_Sample (C_ID INT NOT NULL, C_Name VARCHAR(50) COLLATE NOCASE, C_Count INT, "
    "C_When REAL, C_CreationTime REAL, C_LastModificationTime REAL, CONSTRAINT PK_Sample PRIMARY KEY (C_ID))",
    "CREATE TABLE T_SpecialSample (C_ID INT NOT NULL, C_Name VARCHAR(50) COLLATE NOCASE, C_Count INT, "
    "C_When REAL, C_CreationTime REAL, C_LastModificationTime REAL, CONSTRAINT PK_SpecialSample PRIMARY KEY (C_ID))",
    "CREATE TABLE T_Plain (C_ID INT NOT NULL, C_Title VARCHAR(50) COLLATE NOCASE, C_Memo TEXT, "
    "CONSTRAINT PK_Plain PRIMARY KEY (C_ID))",
    "CREATE TABLE T_SampleLink (C_SampleID INT NOT NULL, C_Text VARCHAR(50))",
};
} // namespace

void TSample::BeforeSave()
{
    Log(QStringLiteral("BeforeSave"));
    THeModificationTrackObjectBase::BeforeSave();
}

void TSample::BeforeWrite()
{
    Log(QStringLiteral("BeforeWrite"));
    THeModificationTrackObjectBase::BeforeWrite();
}

void TSample::BeforeStore()
{
    // The id and both time stamps must be in place before the row is written.
    Log(QStringLiteral("BeforeStore id=%1 stamped=%2")
            .arg(GetID())
            .arg(GetCreationTime() != NullDate && GetLastModificationTime() != NullDate));
}

void TSample::AfterLoad()
{
    Log(QStringLiteral("AfterLoad"));
}

void TSampleMapper::Save(TDomainObject *object)
{
    // The base save comes first, so the row can already be looked up for the log line and the
    // extension can write rows that refer to it.
    THeModificationTrackObjectMapperBase::Save(object);
    Log(QStringLiteral("main row written=%1")
            .arg(THeDataGateway::RecordExists(QStringLiteral("TSample"), object->GetID())));
    if (extension)
        extension(object);
}

void TRecordingObserver::RegisterFor(const QString &className, bool doRegister)
{
    auto &mgr = TDomainNotificationMgr::Instance();
    mgr.RegisterInsertedObserver(this, className, doRegister);
    mgr.RegisterUpdatedObserver(this, className, doRegister);
    mgr.RegisterDeletedObserver(this, className, doRegister);
}

void TRecordingObserver::Record(const QString &kind, TDomainObject *object)
{
    // This list is filled even when no shared log is attached; the log line adds the transaction
    // level and modified flag seen during the call.
    calls << QStringLiteral("%1 %2 %3").arg(kind, object->ClassName()).arg(object->GetID());
    Log(QStringLiteral("%1 level=%2 modified=%3")
            .arg(kind)
            .arg(TDomainNotificationMgr::TransactionLevel(GetCurrentConnection()))
            .arg(object->GetModified()));
    // Runs last, so a callback that throws or saves again finds this notification already
    // recorded.
    if (onCall)
        onCall(object);
}

void DomainFileTest::SetUp()
{
    // A fatal assertion leaves SetUp at once, before a file is created at an unusable path.
    ASSERT_TRUE(dir.isValid());
    fileName = dir.filePath(QStringLiteral("domain.hef"));
    connection = std::make_unique<TycSQLiteConnection>();
    connection->CreateDatabase(fileName, QString());
    for (const char *sql : Tables)
        connection->ExecSQL(QString::fromLatin1(sql));
    SetCurrentConnection(connection.get());
    TKeyGeneratorBase::RegisterClass<TKeyGenerator>();
    TMapperRegistry::Register<TSampleMapper>(QStringLiteral("TSample"));
    // A fixed time, 15 March 2024 14:05, makes the stamps written by a save predictable.
    SetNowProvider([] { return EncodeDateTime(2024, 3, 15, 14, 5, 0, 0); });
}

void DomainFileTest::TearDown()
{
    // The pointer usually refers to a test's own list, which is gone once the test body returns.
    TSample::log = nullptr;
    TSampleMapper::extension = {};
    TMapperRegistry::Unregister(QStringLiteral("TSample"));
    SetNowProvider({});
    // The current connection is cleared before its object is destroyed, so no global pointer is
    // left to a dead connection.
    SetCurrentConnection(nullptr);
    connection.reset();
}

// The key generator hears of the closing while the connection still exists. The file stays in the
// temporary directory, so stored rows survive while state held in memory can be dropped.
void DomainFileTest::Reopen()
{
    // What the data-file object does when the file closes and opens again.
    if (auto *generator = dynamic_cast<TKeyGenerator *>(TKeyGeneratorBase::Instance(false)))
        generator->FileClosing(connection.get());
    SetCurrentConnection(nullptr);
    connection.reset();
    connection = std::make_unique<TycSQLiteConnection>();
    connection->Open(fileName, QString());
    SetCurrentConnection(connection.get());
}

int DomainFileTest::CountRows(const QString &table, const QString &condition)
{
    // Table and condition are pasted in as SQL text; the default condition 1=1 counts the whole
    // table.
    return ValueOf(QStringLiteral("SELECT COUNT(*) AS N FROM %1 WHERE %2").arg(table, condition)).toInt();
}

QVariant DomainFileTest::ValueOf(const QString &sql)
{
    // Reads the first column of the row the result opens on, so the query should yield at least
    // one row.
    IDataSetSourcePtr row = connection->OpenQuery(sql, ckReadOnly);
    return row->GetDataSet().Field(0).Value();
}
