// The encoding guess against uchardet alone on web pages and feeds in legacy
// encodings that nobody here wrote (a detector's test pages, kept outside
// the project: QV_ENCODING_PAGES names their folder, by default
// ../shared/data/encoding-pages beside the source tree). Each folder's
// INDEX.tsv row names the Python codecs whose decoding is the page's true
// text; a reading is right when it gives the text one of them gives.
//
// Four runs: whole files and files cut to their first four lines holding
// letters outside ASCII, each in the C locale and in the locale of the
// page's language (pages of no one language sit that run out). The counters
// are files read right by the guess and by uchardet; QV_ENCODING_PAGES_MISSES=1
// lists the guess's misses with uchardet's answer beside.
#include "util/ycCharsetDetectors.h"
#include "util/ycTextEncoding.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <iostream>
#include <optional>

namespace {

// Python's codec names in the names ICU's converters know.
const QHash<QString, QString> &ConverterNames()
{
    static const QHash<QString, QString> names = {
        {"big5", "Big5"}, {"cp950", "windows-950"}, {"big5hkscs", "Big5-HKSCS"}, {"cp932", "windows-31j"},
        {"cp949", "windows-949"}, {"euc_jp", "EUC-JP"}, {"euc_kr", "EUC-KR"}, {"gb2312", "GB2312"},
        {"gbk", "GBK"}, {"gb18030", "GB18030"}, {"cp866", "IBM866"}, {"koi8_r", "KOI8-R"},
        {"shift_jis", "Shift_JIS"}, {"tis_620", "TIS-620"}, {"cp874", "windows-874"}, {"utf-16", "UTF-16"},
        {"utf-16-be", "UTF-16BE"}, {"utf-16-le", "UTF-16LE"}, {"ascii", "US-ASCII"}, {"utf-8", "UTF-8"},
        {"utf-8-sig", "UTF-8"}, {"latin-1", "ISO-8859-1"},
    };
    return names;
}

QString ConverterName(const QString &python)
{
    if (const auto found = ConverterNames().find(python); found != ConverterNames().end())
        return *found;
    if (python.startsWith(QLatin1String("iso8859_")))
        return QStringLiteral("ISO-8859-") + python.mid(8);
    if (python.startsWith(QLatin1String("cp125")))
        return QStringLiteral("windows-") + python.mid(2);
    return {}; // no converter (euc_jis_2004): the other codecs of the row decide
}

// The desktop of each folder's language; pages of no one language have none.
QString LocaleOf(const QString &folder)
{
    static const QList<QPair<QString, QString>> locales = {
        {"Big5", "zh_TW"}, {"CP932", "ja_JP"}, {"CP949", "ko_KR"}, {"EUC-JP", "ja_JP"}, {"EUC-KR", "ko_KR"},
        {"GB2312", "zh_CN"}, {"IBM866", "ru_RU"}, {"KOI8-R", "ru_RU"}, {"SHIFT_JIS", "ja_JP"}, {"TIS-620", "th_TH"},
        {"croatian", "hr_HR"}, {"czech", "cs_CZ"}, {"hungarian", "hu_HU"}, {"polish", "pl_PL"},
        {"slovak", "sk_SK"}, {"slovene", "sl_SI"}, {"romanian", "ro_RO"}, {"bulgarian", "bg_BG"},
        {"russian", "ru_RU"}, {"arabic", "ar_EG"}, {"greek", "el_GR"}, {"turkish", "tr_TR"}, {"hebrew", "he_IL"},
    };
    for (const auto &[name, locale] : locales)
        if (folder == name || folder.endsWith(QLatin1Char('-') + name))
            return locale;
    return {};
}

struct TPage
{
    QString name; // folder/file
    QString locale;
    QByteArray bytes;
    QStringList converters; // of the codecs that give the page's true text
};

QString PagesFolder()
{
    const QString set = qEnvironmentVariable("QV_ENCODING_PAGES");
    if (!set.isEmpty())
        return set;
    for (const QString &up : {QStringLiteral("../shared"), QStringLiteral("../../shared"), QStringLiteral("../../../shared")})
        if (QDir(up + QStringLiteral("/data/encoding-pages")).exists())
            return up + QStringLiteral("/data/encoding-pages");
    return {};
}

QStringList Converters(const QString &codecs)
{
    QStringList converters;
    for (const QString &codec : codecs.split(QLatin1Char(',')))
        if (const QString converter = ConverterName(codec.trimmed()); !converter.isEmpty())
            converters << converter;
    return converters;
}

std::vector<TPage> LoadPages(const QString &folder)
{
    QFile index(folder + QStringLiteral("/INDEX.tsv"));
    if (!index.open(QIODevice::ReadOnly))
        return {};
    std::vector<TPage> pages;
    const QList<QByteArray> rows = index.readAll().split('\n');
    for (const QByteArray &row : rows.mid(1)) {
        const QStringList cells = QString::fromUtf8(row).split(QLatin1Char('\t'));
        if (cells.size() < 3)
            continue;
        const QDir dir(folder + QLatin1Char('/') + cells.at(0));
        for (const QString &file : dir.entryList(QDir::Files, QDir::Name)) {
            QFile page(dir.filePath(file));
            if (page.open(QIODevice::ReadOnly))
                pages.push_back({cells.at(0) + QLatin1Char('/') + file, LocaleOf(cells.at(0)), page.readAll(),
                                 Converters(cells.at(2))});
        }
    }
    return pages;
}

// The first four lines holding a byte outside ASCII, as a short file of
// them; none for UTF-16 (its line breaks are no single bytes) or a page of
// ASCII alone.
std::optional<QByteArray> CutToFourLines(const TPage &page)
{
    if (page.name.startsWith(QLatin1String("UTF-16")))
        return std::nullopt;
    QByteArray cut;
    int lines = 0;
    for (const QByteArray &line : page.bytes.split('\n')) {
        if (std::none_of(line.begin(), line.end(), [](char b) { return uchar(b) >= 0x80; }))
            continue;
        cut += line + '\n';
        if (++lines == 4)
            break;
    }
    return lines == 0 ? std::nullopt : std::optional<QByteArray>(cut);
}

std::optional<QString> Reading(const QByteArray &bytes, const QString &encoding)
{
    if (encoding.isEmpty())
        return std::nullopt;
    try {
        return TTextEncoding::Decode(bytes, encoding);
    } catch (const ETextDecodeError &) {
        return std::nullopt; // a name no converter knows
    }
}

// Whether the encoding reads the bytes as one of the page's codecs does.
bool ReadsRight(const QByteArray &bytes, const QString &encoding, const QStringList &converters)
{
    const std::optional<QString> text = Reading(bytes, encoding);
    return text && std::any_of(converters.begin(), converters.end(), [&](const QString &converter) {
        return Reading(bytes, converter) == text;
    });
}

struct TRun
{
    int files = 0, guess = 0, uchardet = 0;
};

const std::vector<TPage> &Pages()
{
    static const std::vector<TPage> pages = LoadPages(PagesFolder());
    return pages;
}

TRun Measure(bool whole, bool ownLocale, const char *label)
{
    const bool misses = qEnvironmentVariableIntValue("QV_ENCODING_PAGES_MISSES") > 0;
    TRun run;
    for (const TPage &page : Pages()) {
        const std::optional<QByteArray> bytes = whole ? std::optional<QByteArray>(page.bytes) : CutToFourLines(page);
        if (!bytes || (ownLocale && page.locale.isEmpty()))
            continue;
        qputenv("LC_ALL", ownLocale ? (page.locale + QStringLiteral(".UTF-8")).toLatin1() : QByteArray("C"));
        const TTextGuess guess = TTextEncoding::GuessReading(*bytes);
        const QString uchardet = TCharsetDetectors::UchardetName(*bytes);
        const bool guessRight = ReadsRight(*bytes, guess.Encoding, page.converters);
        ++run.files;
        run.guess += guessRight;
        run.uchardet += ReadsRight(*bytes, uchardet, page.converters);
        if (misses && !guessRight)
            std::cerr << label << ": " << qPrintable(page.name) << " read as " << qPrintable(guess.Encoding)
                      << (guess.Sure ? "" : " (unsure)") << ", uchardet " << qPrintable(uchardet) << "\n";
        if (misses && qEnvironmentVariableIntValue("QV_ENCODING_PAGES_MISSES") == 2 && !ReadsRight(*bytes, uchardet, page.converters))
            std::cerr << label << ": uchardet misses " << qPrintable(page.name) << " (" << qPrintable(uchardet) << ")\n";
    }
    qunsetenv("LC_ALL");
    return run;
}

// 0: whole files, C locale; 1: whole, own locale; 2: four lines, C; 3: four
// lines, own locale.
void BM_GuessOnPages(benchmark::State &state)
{
    if (Pages().empty()) {
        state.SkipWithError("no pages: set QV_ENCODING_PAGES to their folder");
        return;
    }
    const bool whole = state.range(0) < 2, own = state.range(0) % 2 == 1;
    static const char *const labels[] = {"whole C", "whole own", "4 lines C", "4 lines own"};
    TRun run;
    for (auto _ : state)
        run = Measure(whole, own, labels[state.range(0)]);
    state.SetLabel(labels[state.range(0)]);
    state.counters["files"] = run.files;
    state.counters["guess_right"] = run.guess;
    state.counters["uchardet_right"] = run.uchardet;
}

} // namespace

BENCHMARK(BM_GuessOnPages)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
