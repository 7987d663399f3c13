// Expands 5,000 yearly and 200 daily series over the twelve months of 2008,
// with our occurrence engine and with libical's RRULE iterator over the same
// rules, and prints how many times faster ours is.

#include "CalendarMgr.h"
#include "CalendarRegistry.h"
#include "GregorianCalendar.h"
#include "RecurrenceInfo.h"
#include "RecurrencePatterns.h"

#include "BenchRatioReporter.h"

#include <benchmark/benchmark.h>
#include <libical/ical.h>

#include <QDate>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

// The same series are built in two forms, a recurrence info for the engine and an RRULE for
// libical, from a fixed random seed. Each benchmark counts the occurrences in 2008 over the whole
// list and leaves its last total in a global. After the runs main compares the two totals, lists
// the differing rules if they are unequal, and prints the speed ratio. The list is made once,
// before the first timed loop.
constexpr int YearlySeries = 5000;
constexpr int DailySeries = 200;
// A guard, so that a rule libical cannot step ends the run instead of hanging it.
constexpr int MaxLibicalSteps = 2000;
// Indexed by QDate::dayOfWeek() - 1, where Monday is 1, so the order must stay Monday first.
const char *const RRuleDays[] = {"MO", "TU", "WE", "TH", "FR", "SA", "SU"};

// One series in both forms, which must describe the same dates or the counts cannot be compared.
// The rule text is kept only for messages.
struct TBenchSeries
{
    TRecurrenceInfo info;
    icalrecurrencetype rule;
    icaltimetype start;
    std::string text;
};

icaltimetype IcalDate(const QDate &date)
{
    // Not icaltime_null_date(): its unset time fields make daily rules stall.
    icaltimetype result = icaltime_null_time();
    result.year = date.year();
    result.month = date.month();
    result.day = date.day();
    result.is_date = 1;
    return result;
}

// Fills what yearly and daily series share. The calendar ID must be the one AllSeries loads, and a
// yearly series still needs its sub-pattern set by the caller.
TRecurrenceInfo MakeInfo(TRecurrencePatternType pattern, const QDate &start, int frequency)
{
    TRecurrenceInfo info;
    info.SetPattern(pattern);
    info.SetRangeStartDate(QDateToDateTime(start));
    info.SetRangeType(TRecurrenceRangeType::NoEndDate);
    info.SetFrequency(frequency);
    info.SetCalendarID(1);
    info.SetDuration(60);
    return info;
}

// Yearly on the day of the month (days 1-28, which RRULE says without
// clamping), on the n-th weekday (n <= 4) or on the last weekday of a month.
TBenchSeries MakeYearly(std::mt19937 &random)
{
    // At most 6,570 days after 1990-01-01, which is 2007-12-28. Even when moved to the end of its
    // month below, a series starts before the 2008 window.
    const QDate start = QDate(1990, 1, 1).addDays(std::uniform_int_distribution<int>(0, 18 * 365)(random));
    // Kinds 0-5 give a day of the month, 6-7 an n-th weekday and 8-9 a last weekday. Starts on day
    // 29 to 31 take the first branch whatever their kind.
    const int kind = std::uniform_int_distribution<int>(0, 9)(random);
    QDate first = start;
    std::string rule = "FREQ=YEARLY;BYMONTH=" + std::to_string(start.month());
    auto sub = TMonthlyAnnuallySubPattern::NthDay;
    if (kind < 6 || start.day() > 28) {
        first = QDate(start.year(), start.month(), std::min(start.day(), 28));
        rule += ";BYMONTHDAY=" + std::to_string(first.day());
    } else if (kind < 8) {
        first = QDate(start.year(), start.month(), (start.day() - 1) % 28 + 1);
        sub = TMonthlyAnnuallySubPattern::NthDayOfWeek;
        // Days 1-7 hold the first of each weekday, 8-14 the second, and so on. Day 15 gives 14 / 7
        // + 1 = 3, so a Wednesday the 15th becomes "3WE".
        rule += ";BYDAY=" + std::to_string((first.day() - 1) / 7 + 1) + RRuleDays[first.dayOfWeek() - 1];
    } else {
        first = QDate(start.year(), start.month(), start.daysInMonth());
        // Going back 0 to 6 days stays within the month's last seven days, where each weekday
        // occurs for the last time. In a 30-day month that is day 24 to 30.
        first = first.addDays(-std::uniform_int_distribution<int>(0, 6)(random));
        sub = TMonthlyAnnuallySubPattern::LastDayOfWeek;
        rule += ";BYDAY=-1" + std::string(RRuleDays[first.dayOfWeek() - 1]);
    }
    TBenchSeries series{MakeInfo(TRecurrencePatternType::Yearly, first, 1),
                        icalrecurrencetype_from_string(rule.c_str()), IcalDate(first), rule};
    series.info.SetYearlySubPattern(sub);
    return series;
}

TBenchSeries MakeDaily(std::mt19937 &random)
{
    // Starts lie in 2007, from 1 January to 31 December, so the window begins inside a running
    // series and the interval's phase matters: every third day from 2007-12-31 first meets 2008 on
    // 3 January.
    const QDate start = QDate(2007, 1, 1).addDays(std::uniform_int_distribution<int>(0, 364)(random));
    const int frequency = std::uniform_int_distribution<int>(1, 3)(random);
    const std::string rule = "FREQ=DAILY;INTERVAL=" + std::to_string(frequency);
    return {MakeInfo(TRecurrencePatternType::Daily, start, frequency), icalrecurrencetype_from_string(rule.c_str()),
            IcalDate(start), rule};
}

const std::vector<TBenchSeries> &AllSeries()
{
    // Built on the first call and shared afterwards, since the library may call a benchmark
    // function several times while it settles the iteration count. Both benchmarks and
    // ReportDifferences therefore see identical series.
    static const std::vector<TBenchSeries> all = [] {
        // Loaded before any series is made, because each one refers to calendar 1.
        TCalendarMgr::Instance()->LoadCalendars(
            {{1, CalendarGUIDToText(GregorianCalendarGUID), QStringLiteral("Gregorian"), true}});
        std::mt19937 random(20080104);
        std::vector<TBenchSeries> series;
        for (int i = 0; i < YearlySeries; ++i)
            series.push_back(MakeYearly(random));
        for (int i = 0; i < DailySeries; ++i)
            series.push_back(MakeDaily(random));
        return series;
    }();
    return all;
}

// Whole days of 2008 (as numbers: the date unit's own statics may not be
// set up yet while this file's are).
constexpr TDateTime WindowStart = 39448; // 2008-01-01
// Inclusive: 39813 - 39448 + 1 = 366 days, 2008 being a leap year.
constexpr TDateTime WindowEnd = 39813;   // 2008-12-31

qint64 ExpandWithEngine(const TRecurrenceInfo &info)
{
    const auto pattern = TRecurrencePatternFactory::CreatePattern(info);
    const TDateTime first = pattern->FirstOccurrenceFrom(info.GetRangeStartDate());
    // A series that began earlier jumps straight to the window instead of stepping through the
    // years before it. The first occurrence is passed along on each call as the anchor of the
    // series.
    TDateTime day = first >= WindowStart ? first : pattern->GetOccurrenceOnOrAfter(WindowStart, first);
    qint64 count = 0;
    // Searching from day + 1 keeps the current occurrence from being found again. NullDate marks
    // the end of the series.
    for (; day != NullDate && day <= WindowEnd; day = pattern->GetOccurrenceOnOrAfter(day + 1, first))
        ++count;
    return count;
}

qint64 ExpandWithLibical(const TBenchSeries &series)
{
    static const icaltimetype windowStart = IcalDate(QDate(2008, 1, 1));
    static const icaltimetype windowEnd = IcalDate(QDate(2008, 12, 31));
    icalrecur_iterator *iterator = icalrecur_iterator_new(series.rule, series.start);
    qint64 count = 0;
    int steps = 0;
    // An engine count is never negative, so a rule that libical rejects shows up as a difference
    // in ReportDifferences.
    if (!iterator)
        return -1;
    // Skips to the window as the engine does, while the rule's interval still counts from
    // series.start.
    icalrecur_iterator_set_start(iterator, windowStart);
    for (icaltimetype day = icalrecur_iterator_next(iterator);
         !icaltime_is_null_time(day) && icaltime_compare_date_only(day, windowEnd) <= 0;
         day = icalrecur_iterator_next(iterator)) {
        // The densest rule, daily with interval 1, has 366 dates in the window, so the limit does
        // not cut a valid series short. A runaway rule leaves with a count of 2,000.
        if (++steps > MaxLibicalSteps) {
            std::fprintf(stderr, "runaway: %s from %s at %s\n", series.text.c_str(),
                         icaltime_as_ical_string(series.start), icaltime_as_ical_string(day));
            break;
        }
        ++count;
    }
    // Reached after the break as well, so the iterator is freed on both ways out of the loop.
    icalrecur_iterator_free(iterator);
    return count;
}

qint64 g_engineCount = 0;
qint64 g_libicalCount = 0;

void EngineExpandYear(benchmark::State &state)
{
    const auto &all = AllSeries();
    for (auto _ : state) {
        qint64 total = 0;
        for (const TBenchSeries &series : all)
            total += ExpandWithEngine(series.info);
        // Each iteration overwrites the total rather than adding to it, so it does not depend on
        // how many iterations ran.
        g_engineCount = total;
        benchmark::DoNotOptimize(total);
    }
    state.counters["occurrences"] = double(g_engineCount);
}

void LibicalExpandYear(benchmark::State &state)
{
    const auto &all = AllSeries();
    for (auto _ : state) {
        qint64 total = 0;
        for (const TBenchSeries &series : all)
            total += ExpandWithLibical(series);
        g_libicalCount = total;
        benchmark::DoNotOptimize(total);
    }
    state.counters["occurrences"] = double(g_libicalCount);
}

BENCHMARK(EngineExpandYear)->Unit(benchmark::kMillisecond);
BENCHMARK(LibicalExpandYear)->Unit(benchmark::kMillisecond);


// The rules on which the two disagree, so that a difference can be judged.
void ReportDifferences()
{
    std::printf("Occurrence counts differ: engine %lld, libical %lld\n", (long long)g_engineCount,
                (long long)g_libicalCount);
    // Expands every series again, outside the timed loops, to find which ones cause the
    // difference.
    for (const TBenchSeries &series : AllSeries()) {
        const qint64 ours = ExpandWithEngine(series.info);
        const qint64 theirs = ExpandWithLibical(series);
        if (ours != theirs)
            std::printf("  %s from %s: engine %lld, libical %lld\n", series.text.c_str(),
                        icaltime_as_ical_string(series.start), (long long)ours, (long long)theirs);
    }
}

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    TBenchRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (g_engineCount != g_libicalCount)
        ReportDifferences();
    // The names must match the registered functions. If either has no recorded time, the ratio is
    // 0 and the line is left out.
    if (const double ratio = reporter.Ratio("LibicalExpandYear", "EngineExpandYear"); ratio > 0)
        std::printf("Expanding %d yearly and %d daily series over 12 months: %.1f times faster than libical\n",
                    YearlySeries, DailySeries, ratio);
    benchmark::Shutdown();
    return 0;
}
