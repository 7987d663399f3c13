// Rebuilding the Today page on a file with 5,000 contacts' birthdays (yearly
// events) and 200 weekly series, against the least any such list must do:
// read the same rows as TEvent objects and ask each series for its
// occurrence at the moment of opening (both see the 7 days from the moment). The page on top of that adjusts the
// rows, filters and sorts them and builds its tree.
#include "CalendarMgr.h"
#include "CalendarModel.h"
#include "Contact.h"
#include "EventRecord.h"
#include "EventTaskGateways.h"
#include "HeDBFileBase.h"
#include "TodayForm.h"
#include "TodayEventTaskViewFrames.h"
#include "BenchRatioReporter.h"
#include "util/ycDateUtils.h"
#include "domain/ycDomainDataSet.h"
#include "ycFileOptions.h"
#include "ycInfoTypes.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <random>

namespace {

constexpr int ContactCount = 5000;
constexpr int SeriesCount = 200;
// Noon on Monday 3 June 2024. The fixture's clock and the occurrence lookup both use this value,
// so results do not depend on the day of the run.
const TDateTime Moment = EncodeDateTime(2024, 6, 3, 12, 0, 0, 0);

void AddContacts(std::mt19937 &random)
{
    const int calendarID = TCalendarMgr::Instance()->GetDefaultCalendarID();
    std::uniform_int_distribution<int> day(0, 365 * 50);
    for (int i = 0; i < ContactCount; ++i) {
        auto contact = TContact::Create();
        // Required fields still null get a value before Save: the default calendar's id where the
        // field name ends in CalendarID, zero elsewhere. The primary key is left alone, and the
        // setters below overwrite what they cover.
        for (const auto &field : contact->DataSet().Fields())
            if (field->Def().required && field->IsNull() && !field->Def().primaryKey)
                field->SetValue(field->FieldName().endsWith(QLatin1String("CalendarID")) ? QVariant(calendarID)
                                                                                        : QVariant(0));
        contact->SetName(QStringLiteral("Contact %1").arg(i));
        // Birthdays spread over 18,250 days, from 1 January 1950 to 20 December 1999.
        contact->SetBirthday(EncodeDate(1950, 1, 1) + day(random));
        contact->SetBirthdayCalendarID(calendarID);
        contact->SetRemindBirthday(true);
        contact->Save();
    }
}

void AddSeries(std::mt19937 &random)
{
    const int root = TInfoTypeMgr::Instance().GetRootFolderID(TEvent::StaticInfoClass().GetInfoTypeID());
    std::uniform_int_distribution<int> minute(8 * 60, 18 * 60);
    std::uniform_int_distribution<int> weekday(1, 7);
    for (int i = 0; i < SeriesCount; ++i) {
        // A date-time counts in days, so minutes are divided by 1440: 480 gives a third of a day,
        // 08:00, and 1080 gives 0.75, 18:00. The decimal point matters, as integer division would
        // give zero.
        const TDateTime start = EncodeDate(2023, 1, 2) + minute(random) / 1440.0;
        auto event = TEvent::Create();
        event->SetContent(QStringLiteral("Series %1").arg(i));
        event->SetStartTime(start);
        event->SetEndTime(start + 1.0 / 24);
        event->SetRecurrencePattern(TRecurrencePatternType::Weekly);
        // One bit per weekday: the draw of 1 to 7 sets a bit worth 2 to 128, and bit 0 stays
        // clear.
        event->SetWeeklySubPattern(TWeekdaySet(1 << weekday(random)));
        event->SetRecurrenceFrequency(1);
        // Exactly 74 weeks before Moment, so each lookup faces a long-running series without an
        // end.
        event->SetRecurrenceStartDate(EncodeDate(2023, 1, 2));
        event->SetRecurrenceRangeType(TRecurrenceRangeType::NoEndDate);
        event->GetFolders().Add(root, QStringLiteral("root"));
        event->Save();
    }
}

class TTodayFixture
{
public:
    // Order matters: the home folder and clock are set before the model and file are used, and the
    // page is built last, over finished data and options. The fixed seed repeats the same rows in
    // each run.
    TTodayFixture()
    {
        qputenv("QUORVANE_HOME", dir.path().toUtf8());
        SetNowProvider([] { return Moment; });
        TCalendarModel::Register();
        THeDBFileBase::Instance()->CreateAndOpen(dir.filePath(QStringLiteral("bench.hef")), QString());
        std::mt19937 random(2024);
        GetCurrentConnection()->BeginTrans();
        AddContacts(random);
        AddSeries(random);
        GetCurrentConnection()->CommitTrans();
        // Matches the floor's range, today to today + 6.
        TFileOptions::Instance().GetGeneralFileOptions().ShowDaysInToday = 7;
        page = std::make_unique<TTodayForm>();
        page->resize(1000, 600);
    }
    ~TTodayFixture()
    {
        page.reset();
        THeDBFileBase::FreeInstance();
        TCalendarModel::Unregister();
    }

    // Removed after the destructor body has closed the database inside it.
    QTemporaryDir dir;
    std::unique_ptr<TTodayForm> page;
};

// A resettable pointer, so that main can destroy the page while QApplication still exists.
std::unique_ptr<TTodayFixture> fixture;

TTodayFixture &Fixture()
{
    if (!fixture)
        fixture = std::make_unique<TTodayFixture>();
    return *fixture;
}

void BM_TodayRebuild(benchmark::State &state)
{
    TTodayForm &page = *Fixture().page;
    for (auto _ : state)
        page.Refresh();
    state.counters["rows"] = page.EventFrame()->RecordCount();
}

void BM_EventObjectsAndOccurrences(benchmark::State &state)
{
    // Builds the data outside the timed loop, even when this benchmark is run alone.
    Fixture();
    const TDateTime today = TDateUtils::DateOf(Moment);
    int series = 0;
    for (auto _ : state) {
        // Each row read through a TEvent standing on it: the cheapest way to
        // have the rows as events (a list of copies costs far more).
        TDomainDataSet rows(TEventGateway::FindInDateRange(ckDetached, today, today + 6),
                            TEvent::StaticClassName());
        TEvent &event = rows.CursorAs<TEvent>();
        // Restarted on each pass, so the counter reports one pass and not the sum of all
        // iterations.
        series = 0;
        for (rows.First(); !rows.IsEOF(); rows.Next()) {
            event.CurrentRowChanged();
            if (event.IsRecurring()) {
                benchmark::DoNotOptimize(event.GetOccurrenceAt(Moment));
                ++series;
            }
        }
    }
    state.counters["series"] = series;
}

} // namespace

BENCHMARK(BM_TodayRebuild)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EventObjectsAndOccurrences)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // Must precede QApplication, which picks its platform plugin on construction.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    TBenchRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double ratio = reporter.Ratio("BM_TodayRebuild", "BM_EventObjectsAndOccurrences");
    std::printf("Today page rebuild / event objects with occurrences: %.2fx (target <= 1.5x)\n", ratio);
    benchmark::Shutdown();
    fixture.reset();
    return 0;
}
