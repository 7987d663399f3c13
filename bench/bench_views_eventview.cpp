// Opening the event list on a file of 5,000 yearly birthday events and 200
// daily series: the query and the row adjustment that shows every series at
// its next occurrence, against reading the same rows as events and asking
// each series for its occurrence at the same moment (the least any such
// list must do). The list should cost at most 1.5 times the reading.
#include "BenchRatioReporter.h"
#include "CalendarMgr.h"
#include "CalendarModel.h"
#include "EventRecord.h"
#include "lists/EventViewDataSet.h"
#include "HeDBFileBase.h"
#include "domain/ycDomainDataSet.h"
#include "ycInfoMapper.h"
#include "ycInfoTypes.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <random>

namespace {

// Together the file holds 5,200 events, the number the rows counters should be read against.
constexpr int BirthdayCount = 5000;
constexpr int SeriesCount = 200;

// Birthdays fall from 1950-01-01 to 18,250 days later, in December 1999, both ends included. All
// are saved into the given root folder.
void AddBirthdays(std::mt19937 &random, int root)
{
    const int calendarID = TCalendarMgr::Instance()->GetDefaultCalendarID();
    std::uniform_int_distribution<int> day(0, 365 * 50);
    for (int i = 0; i < BirthdayCount; ++i) {
        TAnniversarySource source;
        source.name = QStringLiteral("Contact %1").arg(i);
        source.date = EncodeDate(1950, 1, 1) + day(random);
        source.calendarID = calendarID;
        auto event = TEvent::Create();
        event->FillFromAnniversary(source, TAnniversaryType::Birthday, 0);
        event->GetFolders().Add(root, QStringLiteral("root"));
        event->Save();
    }
}

// Each series starts on the same day, between 8:00 and 18:00, and repeats daily without an end, so
// all of them are still running at the fixture's moment.
void AddSeries(std::mt19937 &random, int root)
{
    std::uniform_int_distribution<int> minute(8 * 60, 18 * 60);
    for (int i = 0; i < SeriesCount; ++i) {
        // A date-time counts in days, so minutes are divided by 1440: minute 540 adds 0.375, which
        // is 9:00.
        const TDateTime start = EncodeDate(2024, 1, 1) + minute(random) / 1440.0;
        auto event = TEvent::Create();
        event->SetContent(QStringLiteral("Meeting %1").arg(i));
        event->SetStartTime(start);
        event->SetEndTime(start + 1.0 / 24);
        event->SetRecurrencePattern(TRecurrencePatternType::Daily);
        event->SetDailySubPattern(TDailySubPattern::EveryNDays);
        event->SetRecurrenceFrequency(1);
        event->SetRecurrenceStartDate(EncodeDate(2024, 1, 1));
        event->SetRecurrenceRangeType(TRecurrenceRangeType::NoEndDate);
        event->GetFolders().Add(root, QStringLiteral("root"));
        event->Save();
    }
}

// Holds the one file that both benchmarks read. They only read it, so sharing it lets them work on
// identical rows.
class TEventFileFixture
{
public:
    TEventFileFixture()
    {
        qputenv("QUORVANE_HOME", dir.path().toUtf8());
        // Fixes the present moment, so that the next occurrences, and with them the work, are the
        // same on every run.
        SetNowProvider([] { return EncodeDateTime(2025, 6, 3, 12, 0, 0, 0); });
        TCalendarModel::Register();
        THeDBFileBase::Instance()->CreateAndOpen(dir.filePath(QStringLiteral("bench.hef")), QString());
        const int root = TInfoTypeMgr::Instance().GetRootFolderID(TEvent::StaticInfoClass().GetInfoTypeID());
        // A constant seed gives the same file each time. Both helpers draw from this one generator
        // in turn, so changing BirthdayCount also changes the start times of the series.
        std::mt19937 random(2025);
        // One transaction around all the saves, which spares a commit per event.
        GetCurrentConnection()->BeginTrans();
        AddBirthdays(random, root);
        AddSeries(random, root);
        GetCurrentConnection()->CommitTrans();
    }
    // The body runs before the member dir is destroyed, so the file is closed by the time its
    // directory is removed.
    ~TEventFileFixture()
    {
        THeDBFileBase::FreeInstance();
        TCalendarModel::Unregister();
    }

    QTemporaryDir dir;
};

std::unique_ptr<TEventFileFixture> fixture;

// Made on first use, so it works whichever benchmark runs first or alone.
TEventFileFixture &Fixture()
{
    if (!fixture)
        fixture = std::make_unique<TEventFileFixture>();
    return *fixture;
}

// The event list as its view opens it: all events, sorted by their shown start.
void BM_EventViewOpen(benchmark::State &state)
{
    // Called before the loop, so that building the file is never timed.
    Fixture();
    int rows = 0;
    for (auto _ : state) {
        TInfoViewDataSet::TArgs args{NoneID};
        args.showAll = true;
        args.orderBy = QStringLiteral(" ORDER BY C_StartTime");
        // Made and destroyed within the iteration, so the time covers freeing the list as well as
        // opening it.
        auto dataSet = TInfoViewDataSet::ClassOf<TEventViewDataSet>().create(TEvent::StaticInfoClass(), args);
        rows = dataSet->DataSet().RecordCount();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = rows;
}

// The same query read as events, each series asked for its occurrence.
void BM_EventRowsWithOccurrences(benchmark::State &state)
{
    Fixture();
    // The same fixed noon the fixture sets, read once outside the loop.
    const TDateTime moment = Now();
    int rows = 0;
    for (auto _ : state) {
        TDomainDataSet events(TInfoObjectGateway::FindNotDeleted(QStringLiteral("T_Event"), ckDetached),
                              TEvent::StaticClassName());
        // One event object serves all rows and follows the data set's current one, so no object is
        // made per row. It has to be told of each move through CurrentRowChanged before it is
        // asked anything.
        auto &event = events.CursorAs<TEvent>();
        TDataSet &dataSet = events.DataSet();
        // Set back for each pass, so the counter shows the rows of one pass and not their sum.
        rows = 0;
        for (dataSet.First(); !dataSet.Eof(); dataSet.Next(), ++rows) {
            event.CurrentRowChanged();
            if (event.IsRecurring())
                benchmark::DoNotOptimize(event.GetOccurrenceAt(moment));
        }
    }
    state.counters["rows"] = rows;
}

} // namespace

// main asks the reporter for these two benchmarks by name, so renaming one means changing the text
// there too.
BENCHMARK(BM_EventViewOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EventRowsWithOccurrences)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    TBenchRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::printf("event list / rows with occurrences: %.2fx (target at most 1.5x)\n",
                reporter.Ratio("BM_EventViewOpen", "BM_EventRowsWithOccurrences"));
    // Done by hand while app still exists; left to the end of the program, the fixture would be
    // destroyed after the application object.
    fixture.reset();
    return 0;
}
