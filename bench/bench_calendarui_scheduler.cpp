// The calendar page's scheduler over a file of 5,000 yearly birthdays (one in
// five in the lunar calendar) and 200 daily or weekly events, against the
// model's own work in the same run:
// - one month loaded into the storage adapter and painted in the month view,
//   against the same load query and occurrence walk making no items (target
//   at most 1.5 times);
// - the twelve-month first window made and painted, likewise (at most 1.5);
// - a repaint of the filled month view against the same view over an empty
//   storage (at most 2.5 times).
// The lunar calendar is the spare calendar, so every paint asks the
// draw-extender hook for its day names, as the page does for its users.

#include "Calendar.h"
#include "CalendarMgr.h"
#include "CalendarModel.h"
#include "CalendarOptions.h"
#include "EventRecord.h"
#include "HeCxSchedulerDrawExtender.h"
#include "HeCxSchedulerStorage.h"
#include "HeDBFileBase.h"
#include "domain/HeDataMapperBase.h"
#include "LunarCalendar.h"
#include "scheduler/Scheduler.h"
#include "scheduler/SchedulerDates.h"
#include "scheduler/SchedulerStorage.h"
#include "scheduler/SchedulerView.h"
#include "util/ycDateUtils.h"
#include "domain/ycDomainDataSet.h"
#include "ycInfoTypes.h"
#include "ycOptions.h"

#include "BenchRatioReporter.h"

#include <QApplication>
#include <QImage>
#include <QLocale>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <random>

namespace {

// One data file, built on first use, serves three pairs of benchmarks. In the first two pairs the
// model only counts occurrences, while the scheduler loads them as items and paints them. The
// third pair repaints a filled view and an empty one. Item and occurrence counts are left in
// globals, so that main can tell whether both sides did the same work before it prints the ratios
// against their targets. Clock, locale, options and random seed are fixed to make runs comparable.
constexpr int Birthdays = 5000;
constexpr int DailyOrWeekly = 200;
const QSize ViewSize(1100, 760);

TDateTime At(int y, int m, int d, int h = 0, int min = 0)
{
    return EncodeDateTime(y, m, d, h, min, 0, 0);
}

// The clock stands in mid-June 2024: the first window is 2024-01 to 2024-12.
TDateTime Now()
{
    return At(2024, 6, 14, 10, 17);
}

// A month outside the first window, so that it is loaded when looked at.
constexpr int OtherYear = 2025, OtherMonth = 3;

// Fixed answers in place of the user's settings. The calendar code reaches this object through a
// provider that returns a plain pointer, so it must outlive the provider.
class TLunarSpareOptions : public ICalendarOptions
{
public:
    bool HasSpareCalendar() const override { return true; }
    QUuid GetSpareCalendarGUID() const override { return LunarCalendarGUID; }
    bool GetAllowUseAllCalendars() const override { return true; }
    int GetFirstDayOfWeek() const override { return 1; }
    quint8 GetWorkdays() const override { return 0x3E; }
    int GetFirstWeekOfYear() const override { return 0; }
};

// The data file, built once per run.
class TBenchFile
{
public:
    // The static is destroyed only after main returns, so main has to close the data file and
    // detach the providers first.
    static TBenchFile &Instance()
    {
        static TBenchFile file;
        return file;
    }

private:
    TBenchFile()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // The home folder and the clock are set before anything else is created, and an options
        // instance made earlier is dropped, so that the run works in its own temporary folder.
        qputenv("QUORVANE_HOME", m_dir.path().toUtf8());
        SetNowProvider(Now);
        TOptions::FreeInstance();
        TCalendarModel::Register();
        TCalendarOptionsFactory::SetCalendarOptionsProvider([this] { return &m_options; });
        THeDBFileBase::Instance()->CreateAndOpen(m_dir.filePath(QStringLiteral("events.hef")), QString());
        InstallSpareCalendarDrawExtender();
        TycConnectionBase &connection = THeDataGateway::Connection();
        // All 5,200 events are saved in one transaction instead of one each.
        connection.BeginTrans();
        AddEvents();
        connection.CommitTrans();
    }

    // Returns an event that is not saved yet: the caller adds the recurrence and then calls Save.
    TEvent::TPtr NewEvent(const QString &content, TDateTime start, TDateTime end)
    {
        TEvent::TPtr event = TEvent::Create();
        event->SetContent(content);
        event->SetStartTime(start);
        event->SetEndTime(end);
        const int root = TInfoTypeMgr::Instance().GetRootFolderID(TEvent::StaticInfoClass().GetInfoTypeID());
        event->GetFolders().Add(root, QStringLiteral("root"));
        return event;
    }

    void AddEvents()
    {
        std::mt19937 random(20240614);
        const TCalendar *lunar = TCalendarMgr::Instance()->FindByGUID(LunarCalendarGUID);
        const int lunarID = lunar ? lunar->GetID() : NoneID;
        for (int i = 0; i < Birthdays; ++i) {
            // Up to 21,900 days after 1950-01-01, which is 2009-12-17. Every birthday series has
            // thus begun before both measured ranges.
            const TDateTime born = At(1950, 1, 1) + std::uniform_int_distribution<int>(0, 60 * 365)(random);
            TEvent::TPtr event = NewEvent(QStringLiteral("Person %1's Birthday").arg(i), born, born + 1);
            // Indexes 4, 9, 14 and so on, 1,000 in all. Without a lunar calendar they keep the
            // calendar they were created with.
            if (i % 5 == 4 && lunarID != NoneID)
                event->SetCalendarID(lunarID);
            event->SetRecurrencePattern(TRecurrencePatternType::Yearly);
            event->SetYearlySubPattern(TMonthlyAnnuallySubPattern::NthDay);
            event->SetRecurrenceFrequency(1);
            event->SetRecurrenceStartDate(born);
            event->SetRecurrenceRangeType(TRecurrenceRangeType::NoEndDate);
            event->SetStartTimeOfDay(0);
            // 1440 minutes is a whole day and agrees with the end of born + 1 given above.
            event->SetDurationMinutes(1440);
            event->SetWholeDayFlag(true);
            event->Save();
        }
        for (int i = 0; i < DailyOrWeekly; ++i) {
            // A day in 2023 plus a half-hour step from 7:00 to 19:00: 15 gives 15 / 2.0 / 24.0,
            // which is 7:30.
            const TDateTime first = At(2023, 1, 1) + std::uniform_int_distribution<int>(0, 364)(random) +
                                    std::uniform_int_distribution<int>(14, 38)(random) / 2.0 / 24.0;
            TEvent::TPtr event = NewEvent(QStringLiteral("Routine %1").arg(i), first, first + 1.0 / 24.0);
            event->SetPlace(i % 3 == 0 ? QStringLiteral("Room %1").arg(i % 7) : QString());
            // Even indexes are daily, half of them on workdays and half every day. Odd ones are
            // weekly. That makes 50, 50 and 100 events.
            if (i % 2 == 0) {
                event->SetRecurrencePattern(TRecurrencePatternType::Daily);
                event->SetDailySubPattern(i % 4 == 0 ? TDailySubPattern::EveryWorkday : TDailySubPattern::EveryNDays);
            } else {
                event->SetRecurrencePattern(TRecurrencePatternType::Weekly);
                // Two different weekdays as bits 1 to 7. For i = 1 these are bits 2 and 5, so 4 |
                // 32 = 36. The shift by 3 modulo 7 keeps them apart.
                event->SetWeeklySubPattern(TWeekdaySet(1 << (1 + i % 7) | 1 << (1 + (i + 3) % 7)));
            }
            event->SetRecurrenceFrequency(1);
            // The cast to an integer cuts off the time of day, leaving the plain date.
            event->SetRecurrenceStartDate(TDateTime(qint64(first)));
            event->SetRecurrenceRangeType(TRecurrenceRangeType::NoEndDate);
            event->Save();
        }
    }

    QTemporaryDir m_dir;
    TLunarSpareOptions m_options;
};

// The model's side: the adapter's load query and occurrence walk, counting
// the occurrences instead of making items.
qint64 ExpandWithModel(TDateTime from, TDateTime to)
{
    // Uses the adapter's own load condition, so both sides read the same rows and the ratio shows
    // the cost of items and painting.
    TDomainDataSet events(
        THeDataGateway::FindWhere(QStringLiteral("T_Event"), THeCxSchedulerStorage::LoadCondition(from, to), ckReadOnly),
        TEvent::StaticClassName());
    // Whole days are compared, so an occurrence at 19:00 on the last day still counts even if `to`
    // is that day's midnight.
    const qint64 lastDay = qint64(std::floor(to));
    qint64 count = 0;
    for (events.First(); !events.IsEOF(); events.Next()) {
        TEvent &event = events.CursorAs<TEvent>();
        // Counted without a look at its date, relying on the query to have picked only events in
        // range.
        if (!event.IsRecurring()) {
            ++count;
            continue;
        }
        // Read once per event, so that the special check is made for each occurrence only where
        // the event has special items.
        const bool hasSpecial = event.GetHasSpecialItem();
        for (TDateTime t = event.GetOccurrenceAt(from); !TDateUtils::IsNullDate(t) && qint64(std::floor(t)) <= lastDay;
             t = event.GetNextOccurrenceAfter(t))
            if (!hasSpecial || !event.IsSpecialOccurrence(t))
                ++count;
    }
    return count;
}

// A scheduler in the month view, the way the page shows it.
struct TMonthScheduler
{
    explicit TMonthScheduler(TSchedulerStorage *storage) : image(ViewSize, QImage::Format_ARGB32_Premultiplied)
    {
        scheduler.SetStorage(storage);
        scheduler.resize(ViewSize);
        scheduler.show();
        scheduler.SetViewType(TSchedulerViewType::Month);
        // Handles the events that showing and resizing have queued, so they do not fall into a
        // later timed paint.
        QCoreApplication::processEvents();
    }
    void Show(TDateTime day)
    {
        const qint64 d = SchedulerDates::DayOf(day);
        scheduler.SelectDays(d, d);
    }
    void Paint()
    {
        // Renders into the same image each time, so no allocation of a picture is measured.
        scheduler.ActiveView()->render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }

    TScheduler scheduler;
    QImage image;
};

qint64 g_modelMonth = 0, g_storageMonth = 0, g_modelWindow = 0, g_storageWindow = 0;

// Counts only the items that belong to the given days, since the storage may hold others. An item
// goes by its scheduled time if it has one, otherwise by its start. With `to` at 2024-12-31 the
// limit is midnight of 2025-01-01, which is excluded.
int ItemsFrom(const TSchedulerStorage &storage, TDateTime from, TDateTime to)
{
    int n = 0;
    for (int i = 0; i < storage.Count(); ++i) {
        const TSchedulerItem *item = storage.Item(i);
        const TDateTime scheduled = THeCxSchedulerStorage::GetScheduledTime(item);
        const TDateTime key = TDateUtils::IsNullDate(scheduled) ? item->Start() : scheduled;
        n += key >= from && key < to + 1 ? 1 : 0;
    }
    return n;
}

void BM_ModelMonth(benchmark::State &state)
{
    TBenchFile::Instance();
    const TDateTime from = TDateUtils::StartOfMonth(OtherYear, OtherMonth);
    const TDateTime to = TDateUtils::EndOfMonth(OtherYear, OtherMonth);
    for (auto _ : state)
        g_modelMonth = ExpandWithModel(from, to);
    state.counters["occurrences"] = double(g_modelMonth);
}

void BM_SchedulerMonth(benchmark::State &state)
{
    TBenchFile::Instance();
    const TDateTime from = TDateUtils::StartOfMonth(OtherYear, OtherMonth);
    const TDateTime to = TDateUtils::EndOfMonth(OtherYear, OtherMonth);
    for (auto _ : state) {
        // Setup and teardown are paused, which leaves the load, the move to the month and one
        // paint in the measured time. A fresh adapter is needed in each iteration, because a month
        // already loaded would cost less.
        state.PauseTiming();
        // The page as the user left it: the first window loaded and painted.
        auto adapter = std::make_unique<THeCxSchedulerStorage>();
        auto view = std::make_unique<TMonthScheduler>(adapter->Storage());
        view->Show(Now());
        view->Paint();
        const int before = adapter->Storage()->Count();
        state.ResumeTiming();

        adapter->LoadRange(from, to);
        // Fourteen days after the first is 15 March, well inside the month to be shown.
        view->Show(from + 14);
        view->Paint();

        state.PauseTiming();
        // Only what was added since `before`, as the storage already holds the first window.
        g_storageMonth = adapter->Storage()->Count() - before;
        // The view works on the adapter's storage through a plain pointer, so it goes first.
        view.reset();
        adapter.reset();
        state.ResumeTiming();
    }
    state.counters["items"] = double(g_storageMonth);
}

void BM_ModelFirstWindow(benchmark::State &state)
{
    TBenchFile::Instance();
    for (auto _ : state)
        g_modelWindow = ExpandWithModel(At(2024, 1, 1), At(2024, 12, 31));
    state.counters["occurrences"] = double(g_modelWindow);
}

void BM_SchedulerFirstWindow(benchmark::State &state)
{
    TBenchFile::Instance();
    for (auto _ : state) {
        // Creating the adapter and the view is timed here, unlike in the month benchmark.
        // LoadRange is not called: the first window comes from making and showing them.
        auto adapter = std::make_unique<THeCxSchedulerStorage>();
        auto view = std::make_unique<TMonthScheduler>(adapter->Storage());
        view->Show(Now());
        view->Paint();
        state.PauseTiming();
        g_storageWindow = ItemsFrom(*adapter->Storage(), At(2024, 1, 1), At(2024, 12, 31));
        view.reset();
        adapter.reset();
        state.ResumeTiming();
    }
    state.counters["items"] = double(g_storageWindow);
}

void BM_RepaintFilledMonth(benchmark::State &state)
{
    TBenchFile::Instance();
    THeCxSchedulerStorage adapter;
    TMonthScheduler view(adapter.Storage());
    view.Show(Now());
    // One paint ahead of the loop takes the first-time work, so that only repaints are measured.
    view.Paint();
    for (auto _ : state)
        view.Paint();
}

void BM_RepaintEmptyMonth(benchmark::State &state)
{
    // Nothing is read from the file here, but the call sets up the same clock, options and draw
    // extender as for the filled view.
    TBenchFile::Instance();
    TSchedulerStorage empty;
    TMonthScheduler view(&empty);
    view.Show(Now());
    view.Paint();
    for (auto _ : state)
        view.Paint();
}

// MinTime also adds "/min_time:2.000" to the name under which the reporter stores the time. The
// names used in main must change with it.
BENCHMARK(BM_ModelMonth)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_SchedulerMonth)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ModelFirstWindow)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_SchedulerFirstWindow)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_RepaintFilledMonth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepaintEmptyMonth)->Unit(benchmark::kMillisecond);

void PrintRatio(const TBenchRatioReporter &reporter, const char *what, const char *slower, const char *faster,
                double target)
{
    const double ratio = reporter.Ratio(slower, faster);
    // A ratio of 0 means that one of the two has no time, for example when a filter left it out,
    // so nothing is printed. A ratio equal to the target still meets it.
    if (ratio > 0)
        std::printf("%s: %.2f times (target at most %.1f)%s\n", what, ratio, target, ratio > target ? "  MISSED" : "");
}

} // namespace

int main(int argc, char **argv)
{
    // Has to come before the QApplication, which picks its platform while it is constructed.
    PreferOffscreenPlatform();
    QApplication app(argc, argv);
    TBenchRatioReporter reporter;
    RunSelectedBenchmarks(argc, argv, reporter);
    // Unequal counts mean that the two sides did different work, so the ratios below would not
    // compare like with like.
    if (g_modelMonth != g_storageMonth || g_modelWindow != g_storageWindow)
        std::printf("Occurrence counts differ: month model %lld, items %lld; window model %lld, items %lld\n",
                    (long long)g_modelMonth, (long long)g_storageMonth, (long long)g_modelWindow,
                    (long long)g_storageWindow);
    PrintRatio(reporter, "one month loaded and painted / model expansion", "BM_SchedulerMonth/min_time:2.000",
               "BM_ModelMonth/min_time:2.000", 1.5);
    PrintRatio(reporter, "first window made and painted / model expansion", "BM_SchedulerFirstWindow/min_time:2.000",
               "BM_ModelFirstWindow/min_time:2.000", 1.5);
    PrintRatio(reporter, "repaint of the filled month / empty storage", "BM_RepaintFilledMonth",
               "BM_RepaintEmptyMonth", 2.5);
    benchmark::Shutdown();
    // Closed here, while the application object and the temporary folder still exist.
    THeDBFileBase::FreeInstance();
    // The provider points into the static bench file, which is destroyed after main, so it is
    // detached before that.
    TCalendarOptionsFactory::SetCalendarOptionsProvider(nullptr);
    TCalendarModel::Unregister();
    TOptions::FreeInstance();
    SetNowProvider(nullptr);
    return 0;
}
