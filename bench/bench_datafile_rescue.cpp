// The repair of a damaged file of 100,000 contacts, one of whose contact
// pages is overwritten, against copying every row of the intact file into a
// new encrypted file with plain INSERT ... SELECT statements. The repair
// reads the rows through the engine and then every page on its own, to find
// the rows the engine cannot reach; the target is at most 3 times the copy.
// Both include making the new file and its key.

#include "BenchRatioReporter.h"
#include "HeDataTables.h"
#include "HeInitialRows.h"
#include "HePageReader.h"
#include "HeRecordTables.h"
#include "HeSQLiteDBFile.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

// Builds one intact and one damaged encrypted file once per process, then times three repairs of a
// fresh copy of the damaged file against three row copies of the intact one. Both benchmarks take
// their paths from Files(), and main prints the ratio of their times. The contact count is also
// spelled out in the text main prints, so the two must change together.
constexpr int ContactCount = 100000;
const QString Password = QStringLiteral("secret");

class TBenchRowsProvider : public THeInitialRowsProvider
{
public:
    std::vector<THeCalendarKindRow> CalendarKinds() const override
    {
        return {{QStringLiteral("{18BDB340-2564-4BF5-8C92-B18201693949}"), QStringLiteral("Gregorian"), true},
                {QStringLiteral("{F4507597-E5E4-434A-AF5A-7507613FEF82}"), QStringLiteral("Lunar"), false}};
    }
    std::vector<THeRecordTypeRow> RecordTypes() const override
    {
        std::vector<THeRecordTypeRow> types;
        for (const THeRecordTable &records : HeRecordTables)
            types.push_back({QLatin1String(records.typeGuid), QLatin1String(records.table)});
        return types;
    }
};

// The contacts as the find benchmark's file holds them, each in the
// contacts' top folder.
void FillContacts(TycConnectionBase &c)
{
    c.BeginTrans();
    // The recursion tests the row before it: 99,999 still yields 100,000, which yields nothing
    // more. The ids therefore run from 1001 to 101000.
    c.ExecSQL(QStringLiteral(
                  "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                  "INSERT INTO T_Contact (C_ID, C_CreationTime, C_LastModificationTime, C_DeletedFlag, C_FullName, "
                  "C_Title, C_FullNameOrder, C_TitleOrder, C_Gender, C_BirthdayCalendarID, C_RemindBirthday, "
                  "C_AnniversaryCalendarID, C_RemindAnniversary, C_MailingAddressType, C_Email) "
                  "SELECT 1000 + i, 45000, 45000, 0, 'Contact ' || i, 'Contact ' || i, 0, 0, 0, 1, 0, 1, 0, 0, "
                  "'contact' || i || '@example.com' FROM n")
                  .arg(ContactCount));
    // Reads the ids back from T_Contact, so it must follow the insert above; each contact gets one
    // row.
    c.ExecSQL(QStringLiteral("INSERT INTO T_InfoFolder SELECT 1, C_ID, 1 FROM T_Contact"));
    c.CommitTrans();
}

// A leaf page of the contacts, half way through them.
quint32 MiddleContactPage(const QString &fileName)
{
    TycSQLiteConnection engine;
    engine.OpenForReading(fileName, Password);
    const IDataSetSourcePtr root = engine.OpenQuery(
        QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'T_Contact'"), ckReadOnly);
    quint32 number = root->GetDataSet().Fields().front()->Value().toUInt();
    THePageReader reader(fileName, TycSQLiteConnection::KeyOf(Password));
    // Walks down the table's B-tree from its root, taking the middle child each time, until a page
    // is no longer an interior one. With 5 children it takes index 2. A root that is itself a leaf
    // is returned at once.
    for (;;) {
        const QByteArray page = reader.Page(number).value();
        if (THePageReader::Kind(page, number) != THePageReader::TableInterior)
            return number;
        const QList<quint32> children = THePageReader::Children(page, number);
        number = children.at(children.size() / 2);
    }
}

void DamagePage(const QString &fileName, quint32 number)
{
    QFile file(fileName);
    QByteArray noise(THePageReader::PageSize, '\0');
    for (char &byte : noise)
        byte = char(QRandomGenerator::global()->generate());
    // Pages count from 1, so page 3 starts at 2 * PageSize. The cast comes before the
    // multiplication to keep large offsets from wrapping at 32 bits. ReadWrite keeps the rest of
    // the file, where WriteOnly alone would truncate it.
    if (!file.open(QIODevice::ReadWrite) || !file.seek(qint64(number - 1) * THePageReader::PageSize)
        || file.write(noise) != noise.size())
        std::abort();
}

struct TBenchFiles
{
    TBenchFiles()
    {
        // The provider is registered before the file is created, and the file is closed before it
        // is copied. The copy has the same pages at the same offsets, so a page number found in
        // the intact file also fits the damaged one.
        THeInitialRowsProvider::Register(std::make_unique<TBenchRowsProvider>());
        intact = dir.filePath(QStringLiteral("contacts.hef"));
        damaged = dir.filePath(QStringLiteral("damaged.hef"));
        THeSQLiteDBFile file;
        file.CreateAndOpen(intact, Password);
        FillContacts(*file.GetConnection());
        file.Close();
        QFile::copy(intact, damaged);
        DamagePage(damaged, MiddleContactPage(intact));
    }

    // Being a member, the folder exists before the constructor's body asks it for paths, and it is
    // deleted with this object at exit.
    QTemporaryDir dir;
    QString intact;
    QString damaged;
};

TBenchFiles &Files()
{
    static TBenchFiles files;
    return files;
}

void BM_RescueWithOneDamagedPage(benchmark::State &state)
{
    const QString work = Files().dir.filePath(QStringLiteral("work.hef"));
    const QString backup = Files().dir.filePath(QStringLiteral("work (damaged).hef"));
    THeSQLiteDBFile file;
    int rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // QFile::copy refuses to overwrite, so the last pass's files must go first. The repair
        // works on the file itself, so each pass needs a new damaged copy.
        QFile::remove(work);
        QFile::remove(backup);
        QFile::copy(Files().damaged, work);
        state.ResumeTiming();
        file.RepairDamaged(work, Password, backup);
        // Overwritten in each pass, so the counter shows the contacts reported by the last repair,
        // not a sum.
        rows = file.LastRescueReport().Table(QStringLiteral("T_Contact"))->rows;
    }
    state.counters["contacts"] = rows;
}

void BM_CopyRowsWithInsertSelect(benchmark::State &state)
{
    const QString copy = Files().dir.filePath(QStringLiteral("copy.hef"));
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(copy);
        state.ResumeTiming();
        // Local to the pass, so the connection is gone before the next pass removes its file.
        TycSQLiteConnection target;
        target.CreateDatabase(copy, Password);
        target.ExecSQL(QStringLiteral("ATTACH DATABASE %1 AS source KEY %2")
                           .arg(target.StrToSQL(Files().intact),
                                target.StrToSQL(QString::fromUtf8(TycSQLiteConnection::KeyOf(Password)))));
        target.BeginTrans();
        for (const THeTableDef &table : THeDataTables::Tables()) {
            for (const QString &statement : THeDataTables::CreateStatements(table))
                target.ExecSQL(statement);
            // SELECT * matches columns by position, so the new table must have the same column
            // order as the one in the source file.
            target.ExecSQL(QStringLiteral("INSERT INTO main.%1 SELECT * FROM source.%1").arg(QLatin1String(table.name)));
        }
        target.CommitTrans();
    }
}

} // namespace

// The iteration count becomes part of the reported name, as in "/iterations:3". Changing it here
// means changing the names main passes to Ratio.
BENCHMARK(BM_RescueWithOneDamagedPage)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CopyRowsWithInsertSelect)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    Files(); // made before any timing, whichever benchmarks run
    TBenchRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (const double ratio =
            reporter.Ratio("BM_RescueWithOneDamagedPage/iterations:3", "BM_CopyRowsWithInsertSelect/iterations:3");
        ratio > 0)
        std::printf("Rescue of a 100,000-contact file with one damaged page: %.2f times copying its rows "
                    "(target: at most 3)\n",
                    ratio);
    benchmark::Shutdown();
    return 0;
}
