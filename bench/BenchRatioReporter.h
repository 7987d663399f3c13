#pragma once
// A console reporter that keeps each benchmark's time per iteration, so that
// a run can end by printing how two of them compare.

#include <QByteArray>
#include <QtGlobal>
#include <benchmark/benchmark.h>

#include <map>
#include <string>

class TBenchRatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (!run.error_occurred && run.run_type == Run::RT_Iteration)
                m_times[run.benchmark_name()] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // How many times slower `slower` ran than `faster`; 0 when either is missing.
    double Ratio(const std::string &slower, const std::string &faster) const
    {
        const auto s = m_times.find(slower);
        const auto f = m_times.find(faster);
        if (s == m_times.end() || f == m_times.end() || f->second <= 0)
            return 0;
        return s->second / f->second;
    }

private:
    std::map<std::string, double> m_times;
};

// Benchmarks that draw run on the offscreen platform unless one is chosen.
inline void PreferOffscreenPlatform()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// Runs the benchmarks the command line selects, keeping their times in the reporter.
inline void RunSelectedBenchmarks(int &argc, char **argv, TBenchRatioReporter &reporter)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks(&reporter);
}
