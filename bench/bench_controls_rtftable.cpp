// Reading an RTF table row by row: the time per row must not grow with the
// number of rows, past the table's bound as before it.
#include "BenchRatioReporter.h"
#include "richtext/ycRichTextDocument.h"
#include "richtext/ycRtfReader.h"

#include <QApplication>
#include <QTextDocumentFragment>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

// Main looks the results up under names that spell these two numbers out, so a changed value must
// be changed there too.
constexpr int kShort = 1000;
constexpr int kLong = 10000;

QByteArray Table(int rows)
{
    // The row definition, three cells ending at 1000, 2000 and 3000, is written once and serves
    // all the rows that follow.
    QByteArray rtf = "{\\rtf1\\ansi\\trowd\\cellx1000\\cellx2000\\cellx3000 ";
    for (int i = 0; i < rows; ++i)
        rtf += "\\intbl name\\cell 555-0100\\cell note\\cell\\row ";
    rtf += "\\pard after\\par}";
    return rtf;
}

void BM_ReadRtfTableRows(benchmark::State &state)
{
    const int rows = int(state.range(0));
    // Built before the loop, so only the reading is timed; each iteration reads into a new
    // document.
    const QByteArray rtf = Table(rows);
    for (auto _ : state) {
        TycRichTextDocument target;
        TycRtfReader reader(target);
        const QTextDocumentFragment fragment = reader.Read(rtf);
        benchmark::DoNotOptimize(fragment.isEmpty());
    }
    state.SetItemsProcessed(state.iterations() * rows);
}

} // namespace

BENCHMARK(BM_ReadRtfTableRows)->Arg(kShort)->Arg(kLong)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    PreferOffscreenPlatform();
    QApplication app(argc, argv);
    TBenchRatioReporter reporter;
    RunSelectedBenchmarks(argc, argv, reporter);
    const double ratio = reporter.Ratio("BM_ReadRtfTableRows/10000", "BM_ReadRtfTableRows/1000");
    // The ratio is between whole reads, so it is scaled by 1000 / 10000: a ratio of 12 means 1.2
    // times the time per row.
    if (ratio > 0)
        std::printf("RTF table of %d rows: %.2f x the time per row of one of %d (at most 1.5)\n", kLong,
                    ratio * kShort / kLong, kShort);
    benchmark::Shutdown();
    return 0;
}
