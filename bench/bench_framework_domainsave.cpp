// Saving new records through the domain layer against the cheapest way to
// write the same rows: one prepared INSERT. Both run in one transaction on a
// fresh encrypted file; the counter "ratio" is mapper time / prepared time.
#include "domain/HeDataMapperBase.h"
#include "domain/ycDomainBase.h"
#include "domain/ycKeyGenerator.h"
#include "db/ycSQLiteDB.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

// Times the same number of rows written in three ways to one new encrypted file per iteration: by
// a prepared INSERT, by that INSERT with a savepoint around each row, and by saving domain
// objects. Each way returns its nanoseconds, which the benchmark sums and turns into counters at
// the end.
constexpr int RowCount = 10000;

class TBenchRecord : public THeModificationTrackObjectBase
{
    YC_DOMAIN_CLASS(TBenchRecord)
};

// One arg call fills both places, so T_Plain gets the constraint PK_T_Plain.
const char *const CreateTable =
    "CREATE TABLE %1 (C_ID INT NOT NULL, C_Name VARCHAR(50) COLLATE NOCASE, C_Count INT, C_When REAL, "
    "C_CreationTime REAL, C_LastModificationTime REAL, CONSTRAINT PK_%1 PRIMARY KEY (C_ID))";

double SaveThroughMapper(TycSQLiteConnection &connection)
{
    QElapsedTimer timer;
    // Started before the transaction and read after its commit, so the cost of committing counts
    // here as it does in InsertPrepared.
    timer.start();
    connection.BeginTrans();
    for (int i = 0; i < RowCount; ++i) {
        auto record = TBenchRecord::Create();
        record->SetName(QStringLiteral("Record %1").arg(i));
        record->SetInteger(QStringLiteral("C_Count"), i);
        record->SetDateTime(QStringLiteral("C_When"), 45000.5 + i);
        record->Save();
    }
    connection.CommitTrans();
    return double(timer.nsecsElapsed());
}

// Each save of the mapper is one savepoint inside the caller's transaction
// (so that a failing save undoes only itself); this is the prepared insert
// with the same savepoint around every row, the floor the engine sets.
double InsertPrepared(TycSQLiteConnection &connection, bool savepointPerRow, int firstId)
{
    QElapsedTimer timer;
    timer.start();
    connection.BeginTrans();
    sqlite3_stmt *stmt = connection.Prepare(QStringLiteral(
        "INSERT INTO T_Plain (C_ID, C_Name, C_Count, C_When, C_CreationTime, C_LastModificationTime) "
        "VALUES (?, ?, ?, ?, ?, ?)"));
    // Read once, so all rows of this run share one time and the loop makes no clock calls.
    const double now = Now();
    for (int i = 0; i < RowCount; ++i) {
        const QByteArray name = QStringLiteral("Record %1").arg(i).toUtf8();
        if (savepointPerRow)
            connection.BeginTrans();
        // The two prepared runs share T_Plain. The first uses ids 1 to 10000 and the second starts
        // at 10001, or the primary key would reject its rows.
        sqlite3_bind_int(stmt, 1, firstId + i);
        // SQLite takes its own copy, because the binding outlives this pass's byte array.
        sqlite3_bind_text(stmt, 2, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(stmt, 3, i);
        sqlite3_bind_double(stmt, 4, 45000.5 + i);
        sqlite3_bind_double(stmt, 5, now);
        sqlite3_bind_double(stmt, 6, now);
        if (sqlite3_step(stmt) != SQLITE_DONE)
            connection.RaiseError();
        // Without the reset, the next pass could not bind new values to the stepped statement.
        sqlite3_reset(stmt);
        if (savepointPerRow)
            connection.CommitTrans();
    }
    sqlite3_finalize(stmt);
    connection.CommitTrans();
    return double(timer.nsecsElapsed());
}

void BM_SaveNewObjectsAgainstPreparedInsert(benchmark::State &state)
{
    double mapperTotal = 0;
    double preparedTotal = 0;
    double savepointTotal = 0;
    for (auto _ : state) {
        // Declared before the connection, so it is destroyed after it and the folder is removed
        // last.
        QTemporaryDir dir;
        TycSQLiteConnection connection;
        connection.CreateDatabase(dir.filePath(QStringLiteral("bench.hef")), QString());
        connection.ExecSQL(QString::fromLatin1(CreateTable).arg(QStringLiteral("T_BenchRecord")));
        connection.ExecSQL(QString::fromLatin1(CreateTable).arg(QStringLiteral("T_Plain")));
        // Save is given no connection, so the current one is set before the mapper run. It is
        // cleared at the end of the pass, before the connection it points to is destroyed.
        SetCurrentConnection(&connection);
        TKeyGeneratorBase::RegisterClass<TKeyGenerator>();
        TMapperRegistry::Register<THeModificationTrackObjectMapperBase>(QStringLiteral("TBenchRecord"));

        const double prepared = InsertPrepared(connection, false, 1);
        savepointTotal += InsertPrepared(connection, true, RowCount + 1);
        const double mapper = SaveThroughMapper(connection);
        mapperTotal += mapper;
        preparedTotal += prepared;
        // Nanoseconds to seconds: 250,000,000 becomes 0.25. Only the mapper's time is the
        // benchmark's own time; the prepared runs show up in the counters alone.
        state.SetIterationTime(mapper / 1e9);
        SetCurrentConnection(nullptr);
    }
    state.counters["mapper_ms"] = mapperTotal / 1e6 / double(state.iterations());
    state.counters["prepared_ms"] = preparedTotal / 1e6 / double(state.iterations());
    state.counters["savepoint_ms"] = savepointTotal / 1e6 / double(state.iterations());
    // Both totals cover the same iterations, so their number cancels out and no average is needed.
    state.counters["ratio"] = mapperTotal / preparedTotal;
    state.counters["ratio_to_savepoints"] = mapperTotal / savepointTotal;
}

} // namespace

// Manual time makes the benchmark use the value set in each pass, which leaves out creating the
// file and the tables.
BENCHMARK(BM_SaveNewObjectsAgainstPreparedInsert)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
