// Reading a typed date from as long a text as a line edit holds: the time
// per character must not grow with the text's length, whatever the text is
// made of: words run together, words of a script written without spaces,
// names of several words, or a month's word before its number.
#include "BenchRatioReporter.h"
#include "dateedit/ycDateTextReader.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

constexpr int kShort = 4096;
constexpr int kLong = 32766; // a line edit's most, less one

struct TShape
{
    const char *name;
    const char *locale;
    const char *unit; // repeated to the text's length
};

const TShape Shapes[] = {
    {"WordsRunTogether", "en_US", "march"},
    {"WordsWithoutSpaces", "zh_CN", "年月日今天"},
    {"NamesOfSeveralWords", "vi_VN", "thứ năm "},
    {"LeadingLabels", "vi_VN", "tháng 3 "},
    {"Numbers", "en_US", "15/3/1990 "},
};

QString Text(const QString &unit, int length)
{
    QString text;
    text.reserve(length + unit.size());
    while (text.size() < length)
        text += unit;
    text.truncate(length);
    return text;
}

void BM_ReadLongText(benchmark::State &state)
{
    const TShape &shape = Shapes[state.range(0)];
    const int length = int(state.range(1));
    const TycDateTextReader reader(QLocale(QString::fromLatin1(shape.locale)), QDate(2009, 7, 1));
    const QString text = Text(QString::fromUtf8(shape.unit), length);
    state.SetLabel(shape.name);
    for (auto _ : state)
        benchmark::DoNotOptimize(reader.Read(text));
    state.SetItemsProcessed(state.iterations() * length);
}

std::string RunName(int shape, int length)
{
    return "BM_ReadLongText/" + std::to_string(shape) + "/" + std::to_string(length);
}

void AllShapes(benchmark::internal::Benchmark *bench)
{
    for (int shape = 0; shape < int(std::size(Shapes)); ++shape)
        for (const int length : {kShort, kLong})
            bench->Args({shape, length});
}

} // namespace

BENCHMARK(BM_ReadLongText)->Apply(AllShapes)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    TBenchRatioReporter reporter;
    RunSelectedBenchmarks(argc, argv, reporter);
    for (int shape = 0; shape < int(std::size(Shapes)); ++shape) {
        const double ratio = reporter.Ratio(RunName(shape, kLong), RunName(shape, kShort));
        if (ratio > 0)
            std::printf("%s, %d characters: %.2f x the time per character of %d (at most 1.5)\n",
                        Shapes[shape].name, kLong, ratio * kShort / kLong, kShort);
    }
    benchmark::Shutdown();
    return 0;
}
