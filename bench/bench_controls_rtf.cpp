// Reading one long RTF paragraph of escaped characters (Unicode escapes,
// tabs, code-page bytes and now and then a bold word, as word processors
// write non-Latin text): the time per character must not grow with the
// paragraph's length. And an RTF table read row by row: the time per row
// must not grow with the number of rows, past the table's bound as before it.
#include "BenchRatioReporter.h"
#include "richtext/ycRichTextDocument.h"
#include "richtext/ycRtfReader.h"

#include <QApplication>
#include <QTextDocumentFragment>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

constexpr int kShort = 10000;
constexpr int kLong = 100000;
constexpr int kFewRows = 1000;
constexpr int kManyRows = 10000;

// One paragraph of `characters` escaped characters.
QByteArray Paragraph(int characters)
{
    static const char *const escapes[] = {"\\u20320?", "\\tab ", "\\'e9", "\\u7684?", "\\u-10179?\\u-8704?"};
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\uc1 ";
    for (int i = 0; i < characters; ++i) {
        if (i % 50 == 49)
            rtf += "{\\b \\u20320?}";
        else
            rtf += escapes[i % 5];
    }
    rtf += "\\par}";
    return rtf;
}

// Reads the RTF once per iteration; `items` is what the time is per.
void ReadRtf(benchmark::State &state, const QByteArray &rtf, int items)
{
    for (auto _ : state) {
        TycRichTextDocument target;
        TycRtfReader reader(target);
        const QTextDocumentFragment fragment = reader.Read(rtf);
        benchmark::DoNotOptimize(fragment.isEmpty());
    }
    state.SetItemsProcessed(state.iterations() * items);
}

void BM_ReadRtfParagraph(benchmark::State &state)
{
    const int characters = int(state.range(0));
    ReadRtf(state, Paragraph(characters), characters);
}

QByteArray Table(int rows)
{
    QByteArray rtf = "{\\rtf1\\ansi\\trowd\\cellx1000\\cellx2000\\cellx3000 ";
    for (int i = 0; i < rows; ++i)
        rtf += "\\intbl name\\cell 555-0100\\cell note\\cell\\row ";
    rtf += "\\pard after\\par}";
    return rtf;
}

void BM_ReadRtfTableRows(benchmark::State &state)
{
    const int rows = int(state.range(0));
    ReadRtf(state, Table(rows), rows);
}

} // namespace

BENCHMARK(BM_ReadRtfParagraph)->Arg(kShort)->Arg(kLong)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadRtfTableRows)->Arg(kFewRows)->Arg(kManyRows)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    PreferOffscreenPlatform();
    QApplication app(argc, argv);
    TBenchRatioReporter reporter;
    RunSelectedBenchmarks(argc, argv, reporter);
    const double ratio = reporter.Ratio("BM_ReadRtfParagraph/100000", "BM_ReadRtfParagraph/10000");
    if (ratio > 0)
        std::printf("RTF paragraph of %d escaped characters: %.2f x the time per character of one of %d (at most 1.5)\n",
                    kLong, ratio * kShort / kLong, kShort);
    const double rows = reporter.Ratio("BM_ReadRtfTableRows/10000", "BM_ReadRtfTableRows/1000");
    if (rows > 0)
        std::printf("RTF table of %d rows: %.2f x the time per row of one of %d (at most 1.5)\n", kManyRows,
                    rows * kFewRows / kManyRows, kFewRows);
    benchmark::Shutdown();
    return 0;
}
