// Converts every day of the lunar calendar (1901-02-19 to 2051-02-10) to its
// lunar date and back, with our lunar calendar and with ICU's Chinese
// calendar, and prints how many times faster ours is.

#include "LunarCalendar.h"

#include "BenchRatioReporter.h"

#include <benchmark/benchmark.h>
#include <unicode/calendar.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

// Both benchmarks walk the same inclusive range of days, taken from the lunar calendar's own
// limits, and turn each day into calendar fields and back. A day that does not return to itself
// ends that benchmark with an error. The reporter keeps no time for a failed run, so main then
// gets a ratio of 0 and prints no comparison.
constexpr double MSecsPerDayD = 86400000.0;
constexpr double UnixEpoch = 25569.0; // 1970-01-01 as a day count

void LunarRoundTripAllDays(benchmark::State &state)
{
    const TLunarCalendar lunar;
    const TDateTime first = lunar.GetMinDate();
    const TDateTime last = lunar.GetMaxDate();
    for (auto _ : state) {
        for (TDateTime date = first; date <= last; date += 1) {
            int year = 0, month = 0, day = 0;
            lunar.DecodeDate(date, year, month, day);
            const TDateTime back = lunar.EncodeDate(year, month, day);
            if (back != date) {
                state.SkipWithError("lunar conversion does not round-trip");
                return;
            }
            benchmark::DoNotOptimize(back);
        }
    }
    state.SetItemsProcessed(state.iterations() * int64_t(last - first + 1));
}

std::unique_ptr<icu::Calendar> MakeIcuChineseCalendar()
{
    UErrorCode status = U_ZERO_ERROR;
    // GMT has no daylight saving, so each day is exactly 86,400,000 ms long. The calendar takes
    // ownership of the time zone.
    std::unique_ptr<icu::Calendar> calendar(icu::Calendar::createInstance(
        icu::TimeZone::createTimeZone("GMT"), icu::Locale("zh_CN@calendar=chinese"), status));
    return U_SUCCESS(status) ? std::move(calendar) : nullptr;
}

void IcuRoundTripAllDays(benchmark::State &state)
{
    const TLunarCalendar lunar;
    const TDateTime first = lunar.GetMinDate();
    const TDateTime last = lunar.GetMaxDate();
    std::unique_ptr<icu::Calendar> calendar = MakeIcuChineseCalendar();
    if (!calendar) {
        state.SkipWithError("ICU has no Chinese calendar");
        return;
    }
    UErrorCode status = U_ZERO_ERROR;
    for (auto _ : state) {
        for (TDateTime date = first; date <= last; date += 1) {
            // Midnight GMT of the day: 25570 (1970-01-02) gives 86400000, and days before 1970
            // give negative values.
            const UDate millis = (date - UnixEpoch) * MSecsPerDayD;
            calendar->setTime(millis, status);
            const int32_t year = calendar->get(UCAL_EXTENDED_YEAR, status);
            const int32_t month = calendar->get(UCAL_MONTH, status);
            // A leap month carries the same number as the month before it, so month and day alone
            // would be ambiguous on the way back.
            const int32_t leap = calendar->get(UCAL_IS_LEAP_MONTH, status);
            const int32_t day = calendar->get(UCAL_DATE, status);
            // Drops the fields left by setTime, so that getTime computes from the four set below
            // and the time of day falls back to midnight.
            calendar->clear();
            calendar->set(UCAL_EXTENDED_YEAR, year);
            calendar->set(UCAL_MONTH, month);
            calendar->set(UCAL_IS_LEAP_MONTH, leap);
            calendar->set(UCAL_DATE, day);
            const UDate back = calendar->getTime(status);
            // ICU calls do nothing once status holds a failure, so this one test covers all the
            // calls above.
            if (U_FAILURE(status) || back != millis) {
                state.SkipWithError("ICU conversion does not round-trip");
                return;
            }
            benchmark::DoNotOptimize(back);
        }
    }
    state.SetItemsProcessed(state.iterations() * int64_t(last - first + 1));
}

BENCHMARK(LunarRoundTripAllDays)->Unit(benchmark::kMillisecond);
BENCHMARK(IcuRoundTripAllDays)->Unit(benchmark::kMillisecond);


} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    TBenchRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (const double ratio = reporter.Ratio("IcuRoundTripAllDays", "LunarRoundTripAllDays"); ratio > 0)
        std::printf("Lunar conversion of every day both ways: %.0f times faster than ICU\n", ratio);
    benchmark::Shutdown();
    return 0;
}
