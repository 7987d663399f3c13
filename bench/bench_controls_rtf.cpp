// Reading one long RTF paragraph of escaped characters (Unicode escapes,
// tabs, code-page bytes and now and then a bold word, as word processors
// write non-Latin text): the time per character must not grow with the
// paragraph's length.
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

void BM_ReadRtfParagraph(benchmark::State &state)
{
    const int characters = int(state.range(0));
    const QByteArray rtf = Paragraph(characters);
    for (auto _ : state) {
        TycRichTextDocument target;
        TycRtfReader reader(target);
        const QTextDocumentFragment fragment = reader.Read(rtf);
        benchmark::DoNotOptimize(fragment.isEmpty());
    }
    state.SetItemsProcessed(state.iterations() * characters);
}

} // namespace

BENCHMARK(BM_ReadRtfParagraph)->Arg(kShort)->Arg(kLong)->Unit(benchmark::kMillisecond);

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
    benchmark::Shutdown();
    return 0;
}
