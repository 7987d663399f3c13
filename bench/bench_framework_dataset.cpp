// The data-set layer against raw SQLCipher in the same run, on one encrypted
// file: loading 100,000 rows into a detached data set against a bare
// sqlite3_step loop reading the same columns, and inserting 100,000 rows through
// an updatable data set in one transaction against a prepared INSERT. The
// ratios are printed at the end (targets: at most 2 and at most 3).

#include "db/ycSQLiteDB.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <malloc.h>
#include <map>

namespace {

constexpr int RowCount = 100000;

const char *const TableDDL =
    "CREATE TABLE %1 (C_ID INT NOT NULL, C_Name VARCHAR(100) COLLATE NOCASE, C_Company VARCHAR(100) COLLATE NOCASE,"
    " C_Comment TEXT COLLATE NOCASE, C_Amount REAL, C_Private BOOLEAN NOT NULL DEFAULT 0, C_Time DATETIME,"
    " CONSTRAINT PK_%1 PRIMARY KEY (C_ID))";

struct TSourceRow
{
    int id;
    QString name, company, comment;
    double amount;
    bool flag;
    double time;
};

const std::vector<TSourceRow> &SourceRows()
{
    static const std::vector<TSourceRow> rows = [] {
        std::vector<TSourceRow> r;
        r.reserve(RowCount);
        for (int i = 0; i < RowCount; i++)
            r.push_back({i + 1, QStringLiteral("Person %1 Müller").arg(i), QStringLiteral("Company %1").arg(i % 50),
                         QStringLiteral("A note about this person, number %1.").arg(i), i * 1.25, i % 3 == 0,
                         45000.0 + i / 1440.0});
        return r;
    }();
    return rows;
}

// One encrypted file for the whole run: T_Load holds the rows to read,
// T_Insert is emptied before every insert run.
struct TBenchFile
{
    QTemporaryDir dir;
    TycSQLiteConnection db;

    TBenchFile()
    {
        db.CreateDatabase(dir.filePath("bench.hef"), "bench");
        db.ExecSQL(QString::fromLatin1(TableDDL).arg("T_Load"));
        db.ExecSQL(QString::fromLatin1(TableDDL).arg("T_Insert"));
        InsertRaw("T_Load");
    }

    void InsertRaw(const char *table)
    {
        db.BeginTrans();
        sqlite3_stmt *stmt = nullptr;
        const QByteArray sql = QByteArray("INSERT INTO ") + table
                               + " (C_ID,C_Name,C_Company,C_Comment,C_Amount,C_Private,C_Time) VALUES (?,?,?,?,?,?,?)";
        sqlite3_prepare_v2(db.Handle(), sql.constData(), -1, &stmt, nullptr);
        for (const TSourceRow &r : SourceRows()) {
            sqlite3_bind_int(stmt, 1, r.id);
            sqlite3_bind_text16(stmt, 2, r.name.utf16(), int(r.name.size() * 2), SQLITE_STATIC);
            sqlite3_bind_text16(stmt, 3, r.company.utf16(), int(r.company.size() * 2), SQLITE_STATIC);
            sqlite3_bind_text16(stmt, 4, r.comment.utf16(), int(r.comment.size() * 2), SQLITE_STATIC);
            sqlite3_bind_double(stmt, 5, r.amount);
            sqlite3_bind_int(stmt, 6, r.flag ? 1 : 0);
            sqlite3_bind_double(stmt, 7, r.time);
            if (sqlite3_step(stmt) != SQLITE_DONE)
                std::abort();
            sqlite3_reset(stmt);
        }
        sqlite3_finalize(stmt);
        db.CommitTrans();
    }

    static TBenchFile &Instance()
    {
        static TBenchFile file;
        return file;
    }
};

const QString LoadQuery = QStringLiteral("SELECT * FROM T_Load");

void BM_LoadDetachedDataSet(benchmark::State &state)
{
    TBenchFile &f = TBenchFile::Instance();
    for (auto _ : state) {
        IDataSetSourcePtr rows = f.db.OpenQuery(LoadQuery, ckDetached);
        if (rows->GetDataSet().RecordCount() != RowCount)
            state.SkipWithError("wrong row count");
        benchmark::DoNotOptimize(rows);
    }
}

// What any reader of the rows must do at least: step and fetch each column.
void BM_LoadRawStepLoop(benchmark::State &state)
{
    TBenchFile &f = TBenchFile::Instance();
    const QByteArray sql = LoadQuery.toUtf8();
    for (auto _ : state) {
        sqlite3_stmt *stmt = nullptr;
        sqlite3_prepare_v2(f.db.Handle(), sql.constData(), -1, &stmt, nullptr);
        const int columns = sqlite3_column_count(stmt);
        qint64 sum = 0;
        int rows = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            for (int i = 0; i < columns; i++) {
                switch (sqlite3_column_type(stmt, i)) {
                case SQLITE_INTEGER: sum += sqlite3_column_int64(stmt, i); break;
                case SQLITE_FLOAT: sum += qint64(sqlite3_column_double(stmt, i)); break;
                case SQLITE_TEXT: sum += *sqlite3_column_text(stmt, i) + sqlite3_column_bytes(stmt, i); break;
                default: break;
                }
            }
            rows++;
        }
        sqlite3_finalize(stmt);
        if (rows != RowCount)
            state.SkipWithError("wrong row count");
        benchmark::DoNotOptimize(sum);
    }
}

void EmptyInsertTable(benchmark::State &state)
{
    state.PauseTiming();
    TBenchFile::Instance().db.ExecSQL("DELETE FROM T_Insert");
    state.ResumeTiming();
}

void BM_InsertThroughDataSet(benchmark::State &state)
{
    TBenchFile &f = TBenchFile::Instance();
    for (auto _ : state) {
        EmptyInsertTable(state);
        IDataSetSourcePtr rows = f.db.CreateTableDataSet("T_Insert", true);
        TDataSet &ds = rows->GetDataSet();
        TField &id = ds.FieldByName("C_ID"), &name = ds.FieldByName("C_Name"),
               &company = ds.FieldByName("C_Company"), &comment = ds.FieldByName("C_Comment"),
               &amount = ds.FieldByName("C_Amount"), &flag = ds.FieldByName("C_Private"),
               &time = ds.FieldByName("C_Time");
        f.db.BeginTrans();
        for (const TSourceRow &r : SourceRows()) {
            ds.Append();
            id.SetAsInteger(r.id);
            name.SetAsString(r.name);
            company.SetAsString(r.company);
            comment.SetAsString(r.comment);
            amount.SetAsFloat(r.amount);
            flag.SetAsBoolean(r.flag);
            time.SetAsDateTime(r.time);
            ds.Post();
        }
        f.db.CommitTrans();
    }
}

void BM_InsertRawPrepared(benchmark::State &state)
{
    TBenchFile &f = TBenchFile::Instance();
    for (auto _ : state) {
        EmptyInsertTable(state);
        f.InsertRaw("T_Insert");
    }
}

// With glibc's default policy, freeing a large data set hands its memory back
// to the system and the next load faults every page in again, which costs a
// lot on some virtual machines. The second runs keep freed memory for reuse,
// as a program's main can ask with mallopt; mallopt cannot be undone, so they
// run last.
void KeepFreedMemory(const benchmark::State &)
{
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
}

BENCHMARK(BM_LoadRawStepLoop)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_LoadDetachedDataSet)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_InsertRawPrepared)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_InsertThroughDataSet)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_LoadDetachedDataSet)->Name("BM_LoadDetachedDataSet_KeptMemory")->Setup(KeepFreedMemory)
    ->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_InsertThroughDataSet)->Name("BM_InsertThroughDataSet_KeptMemory")->Setup(KeepFreedMemory)
    ->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Prints each measured pair's ratio after the usual table.
class TRatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs)
            m_times[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const std::string loadRaw = "BM_LoadRawStepLoop/min_time:2.000";
        const std::string insertRaw = "BM_InsertRawPrepared/min_time:2.000";
        Ratio("load 100,000 rows: data set / raw step loop", "BM_LoadDetachedDataSet/min_time:2.000", loadRaw, 2.0);
        Ratio("  the same, freed memory kept", "BM_LoadDetachedDataSet_KeptMemory/min_time:2.000", loadRaw, 2.0);
        Ratio("insert 100,000 rows: data set / prepared INSERT", "BM_InsertThroughDataSet/min_time:2.000", insertRaw,
              3.0);
        Ratio("  the same, freed memory kept", "BM_InsertThroughDataSet_KeptMemory/min_time:2.000", insertRaw, 3.0);
    }

private:
    void Ratio(const char *what, const std::string &ours, const std::string &raw, double target)
    {
        if (!m_times.count(ours) || !m_times.count(raw) || m_times[raw] <= 0)
            return;
        const double ratio = m_times[ours] / m_times[raw];
        std::printf("%s: %.2f (target at most %.0f)\n", what, ratio, target);
    }

    std::map<std::string, double> m_times;
};

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    TRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
