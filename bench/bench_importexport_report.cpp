// A report of 2,000 records of 12 columns, written with the shipped
// template, from the file to its first printed page: loaded into the print
// system, then laid out and printed (page 1 only, to a PDF) as Print does.
// Against Qt's own reading and layout of the same file, on pages and on one
// long page.
#include "BenchRatioReporter.h"
#include "richtext/ycRichViewPrinter.h"
#include "ycExportFileWriter.h"
#include "ycHtmlPrintSystem.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QPageRanges>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

constexpr int kRecords = 2000;
constexpr int kColumns = 12;

// The template the program ships, from the source tree.
QString TemplateFile()
{
    return QFileInfo(QStringLiteral(__FILE__)).absolutePath() + QStringLiteral("/../resources/Report/ReportTemplate.htm");
}

struct TReport
{
    QTemporaryDir dir;
    QString file = dir.filePath(QStringLiteral("Contact.htm"));

    TReport()
    {
        THtmlFileWriter writer(file, QStringLiteral("Contacts"), TemplateFile());
        TExportableFieldInfoDynArray fields;
        for (int c = 0; c < kColumns; ++c)
            fields.append(TExportableFieldInfo{QStringLiteral("F%1").arg(c), QStringLiteral("Column %1").arg(c), {}});
        writer.WriteHeader(fields);
        for (int r = 0; r < kRecords; ++r) {
            QStringList texts;
            for (int c = 0; c < kColumns; ++c)
                texts.append(QStringLiteral("Value %1 of record %2").arg(c).arg(r));
            writer.WriteRecord(texts);
        }
        writer.Close();
    }
};

std::unique_ptr<TReport> g_report;

const TReport &Report()
{
    if (!g_report)
        g_report = std::make_unique<TReport>();
    return *g_report;
}

QPrinter &FirstPagePrinter(const QTemporaryDir &dir)
{
    static QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("report.pdf")));
    QPageRanges ranges;
    ranges.addPage(1);
    printer.setPageRanges(ranges);
    return printer;
}

void Loaded(THtmlPrintSystem &system)
{
    system.Load(Report().file);
    while (!system.IsLoaded())
        QCoreApplication::processEvents();
}

void BM_ReportLoad(benchmark::State &state)
{
    QWidget owner;
    for (auto _ : state) {
        THtmlPrintSystem system(&owner);
        Loaded(system);
        benchmark::DoNotOptimize(system.Document().characterCount());
    }
}

void BM_ReportLoadAndFirstPage(benchmark::State &state)
{
    QWidget owner;
    QTemporaryDir dir;
    QPrinter &printer = FirstPagePrinter(dir);
    for (auto _ : state) {
        THtmlPrintSystem system(&owner);
        Loaded(system);
        benchmark::DoNotOptimize(TycRichViewPrinter::PrintTo(system.Document(), printer));
    }
}

QString ReportHtml()
{
    QFile file(Report().file);
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll());
}

// Qt reading the file and laying it out on pages of the same size.
void BM_QtSetHtmlAndPageLayout(benchmark::State &state)
{
    const QString html = ReportHtml();
    for (auto _ : state) {
        QTextDocument document;
        document.setHtml(html);
        document.setPageSize(QSizeF(643, 971));
        benchmark::DoNotOptimize(document.pageCount());
    }
}

// The same, laid out as one long page: Qt lays a table out twice whenever
// the page has a height, however tall.
void BM_QtSetHtmlAndUnpagedLayout(benchmark::State &state)
{
    const QString html = ReportHtml();
    for (auto _ : state) {
        QTextDocument document;
        document.setHtml(html);
        document.setTextWidth(643);
        benchmark::DoNotOptimize(document.documentLayout()->documentSize());
    }
}

} // namespace

BENCHMARK(BM_ReportLoad)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_ReportLoadAndFirstPage)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_QtSetHtmlAndPageLayout)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_QtSetHtmlAndUnpagedLayout)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

int main(int argc, char **argv)
{
    PreferOffscreenPlatform();
    QApplication app(argc, argv);
    TBenchRatioReporter reporter;
    RunSelectedBenchmarks(argc, argv, reporter);
    std::printf("Report of %d records x %d columns\n", kRecords, kColumns);
    if (const double ratio = reporter.Ratio("BM_ReportLoadAndFirstPage/process_time/real_time", "BM_QtSetHtmlAndPageLayout/process_time/real_time");
        ratio > 0)
        std::printf("To the first printed page: %.2f x Qt's own reading and page layout\n", ratio);
    if (const double ratio = reporter.Ratio("BM_QtSetHtmlAndPageLayout/process_time/real_time",
                                            "BM_QtSetHtmlAndUnpagedLayout/process_time/real_time");
        ratio > 0)
        std::printf("Qt's reading and page layout: %.2f x its reading and layout on one long page\n", ratio);
    benchmark::Shutdown();
    g_report.reset();
    return 0;
}
