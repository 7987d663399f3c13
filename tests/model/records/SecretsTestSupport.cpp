/*
 * Gives the tests a working data file around each test. SetUp points the settings at a temporary
 * folder, registers the record classes and the first rows, fixes the clock, and then creates the
 * file, which needs those registrations in place. Scalar and Exec run plain SQL on the current
 * connection, so a test can look at stored rows directly.
 */
#include "SecretsTestSupport.h"

#include "HeSQLiteDBFile.h"
#include "StickyNote.h"
#include "ycOptions.h"
#include "ycRecordModel.h"

namespace {
// The record rows plus the one calendar kind a new file needs.
class TSecretsRowsProvider : public TRecordInitialRowsProvider
{
public:
    std::vector<THeCalendarKindRow> CalendarKinds() const override
    {
        return {{QStringLiteral("{6A1F3B9E-2D5C-4E8A-9B7F-0C1D2E3F4A5B}"), QStringLiteral("Gregorian"), true}};
    }
};
} // namespace

void SecretsFileTest::SetUp()
{
    ASSERT_TRUE(dir.isValid());
    home = std::make_unique<ScopedEnv>("QUORVANE_HOME", dir.path());
    TOptions::FreeInstance();
    TRecordModel::Register();
    TMapperRegistry::Register<TStickyNoteMapper>(TStickyNote::StaticClassName());
    THeInitialRowsProvider::Register(std::make_unique<TSecretsRowsProvider>());
    THeDBFileBase::RegisterClass<THeSQLiteDBFile>();
    SetNowProvider([] { return EncodeDateTime(2009, 12, 31, 21, 30, 0, 0); });
    THeDBFileBase::Instance()->CreateAndOpen(dir.filePath(QStringLiteral("secrets.hef")), QString());
}

void SecretsFileTest::TearDown()
{
    // The file goes first, while the fixed clock and the temporary home are still in force; the
    // home override is released last.
    THeDBFileBase::FreeInstance();
    SetNowProvider({});
    TOptions::FreeInstance();
    home.reset();
}

TycConnectionBase &SecretsFileTest::Connection() const
{
    return *GetCurrentConnection();
}

QVariant SecretsFileTest::Scalar(const QString &sql) const
{
    IDataSetSourcePtr rows = Connection().OpenQuery(sql, ckReadOnly);
    TDataSet &dataSet = rows->GetDataSet();
    return dataSet.IsEmpty() ? QVariant() : dataSet.Field(0).Value();
}

void SecretsFileTest::Exec(const QString &sql) const
{
    Connection().ExecSQL(sql);
}
