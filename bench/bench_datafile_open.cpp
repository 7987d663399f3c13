// The data file's lifecycle: creating a new file with its tables and first
// rows, opening and closing a new file, and opening and closing a file that
// holds 100,000 notes, each filed in a folder. Opening costs about the same
// either way: the key derivation dominates, not the file's size.
//
// The soundness check reads the whole file on a thread of its own while the
// program goes on; the file can be used as soon as OpenFile returns, and only
// its first write waits for the check. The last two benchmarks time that
// moment with and without the check (their ratio is printed at the end), and
// count the time until the check answered as "checked_ms".

#include "BenchRatioReporter.h"
#include "HeInitialRows.h"
#include "HeSQLiteDBFile.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr int RecordCount = 100000;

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
        for (int i = 1; i <= 11; i++)
            types.push_back({QStringLiteral("{00000000-0000-0000-0000-%1}").arg(i, 12, 10, QLatin1Char('0')),
                             QStringLiteral("Type %1").arg(i)});
        return types;
    }
    QString GridViewSetting(const QString &) const override { return QString(4000, u'g'); }
    QString GeneralViewSetting(const QString &) const override { return QString(1000, u'v'); }
};

struct TBenchFiles
{
    TBenchFiles()
    {
        THeInitialRowsProvider::Register(std::make_unique<TBenchRowsProvider>());
        small = dir.filePath(QStringLiteral("small.hef"));
        large = dir.filePath(QStringLiteral("large.hef"));
        THeSQLiteDBFile file;
        file.CreateAndOpen(small, QStringLiteral("secret"));
        file.Close();
        file.CreateAndOpen(large, QStringLiteral("secret"));
        FillNotes(*file.GetConnection());
        file.Close();
    }

    // Notes in the notes' root folder (type 6), in one transaction.
    static void FillNotes(TycConnectionBase &c)
    {
        c.BeginTrans();
        c.ExecSQL(QStringLiteral(
                      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                      "INSERT INTO T_Note SELECT i, 45000 + i / 1440.0, 45000 + i / 1440.0, 0, 'Note ' || i, "
                      "randomblob(200) FROM n")
                      .arg(RecordCount));
        c.ExecSQL(QStringLiteral("INSERT INTO T_InfoFolder SELECT 6, C_ID, 6 FROM T_Note"));
        c.CommitTrans();
    }

    QTemporaryDir dir;
    QString small;
    QString large;
};

TBenchFiles &Files()
{
    static TBenchFiles files;
    return files;
}

void BM_CreateDataFile(benchmark::State &state)
{
    const QString fileName = Files().dir.filePath(QStringLiteral("created.hef"));
    THeSQLiteDBFile file;
    for (auto _ : state) {
        file.CreateAndOpen(fileName, QStringLiteral("secret"));
        file.Close();
    }
}

void OpenAndClose(benchmark::State &state, const QString &fileName)
{
    THeSQLiteDBFile file;
    for (auto _ : state) {
        file.OpenFile(fileName, QStringLiteral("secret"));
        file.Close();
    }
}

void BM_OpenNewDataFile(benchmark::State &state)
{
    OpenAndClose(state, Files().small);
}

void BM_OpenDataFileWith100000Records(benchmark::State &state)
{
    OpenAndClose(state, Files().large);
}

// The data file as it was before the check: the file is taken as sound.
class TUncheckedDataFile : public THeSQLiteDBFile
{
protected:
    THeDBFileCheck::TWork CheckWork(const QString &, const QString &) override { return {}; }
};

template <typename TFile>
void OpenUntilUsable(benchmark::State &state)
{
    TFile file;
    double checked = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        file.OpenFile(Files().large, QStringLiteral("secret"));
        const double usable = double(timer.nsecsElapsed());
        file.WaitForCheck();
        checked += double(timer.nsecsElapsed());
        state.SetIterationTime(usable / 1e9);
        file.Close();
    }
    state.counters["checked_ms"] = checked / 1e6 / double(state.iterations());
}

void BM_OpenLargeUntilUsableWithCheck(benchmark::State &state)
{
    OpenUntilUsable<THeSQLiteDBFile>(state);
}

void BM_OpenLargeUntilUsableWithoutCheck(benchmark::State &state)
{
    OpenUntilUsable<TUncheckedDataFile>(state);
}

} // namespace

BENCHMARK(BM_CreateDataFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenNewDataFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenDataFileWith100000Records)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenLargeUntilUsableWithoutCheck)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenLargeUntilUsableWithCheck)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    Files(); // made before any timing, whichever benchmarks run
    TBenchRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (const double ratio = reporter.Ratio("BM_OpenLargeUntilUsableWithCheck/manual_time",
                                            "BM_OpenLargeUntilUsableWithoutCheck/manual_time");
        ratio > 0)
        std::printf("Open of a 100,000-record file until it can be used: %.2f times the open without the check\n",
                    ratio);
    benchmark::Shutdown();
    return 0;
}
