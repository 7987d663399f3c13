/*
 * Runs uchardet and ICU over a file's bytes and translates their answers into the encoding names
 * the program reads. Uchardet yields a single name and Icu a scored list; both pass names through
 * KnownNameOf and then drop Unicode forms, while UchardetName skips those two steps. Each call
 * opens its own detector, so calls share only the constant tables. SiblingsOf works from a table
 * alone and expects a name already in the program's spelling.
 */
#include "ycCharsetDetectors.h"

#include "ycTextEncoding.h"

#include <uchardet/uchardet.h>
#include <unicode/ucsdet.h>

#include <algorithm>
#include <memory>
#include <type_traits>

namespace {

// Names the detectors give that the converters know by another name, or
// whose superset reads the same letters and more.
const QList<QPair<QString, QString>> &Aliases()
{
    static const QList<QPair<QString, QString>> aliases = {
        {QStringLiteral("ISO-8859-1"), QStringLiteral("windows-1252")},
        {QStringLiteral("ISO-8859-8-I"), QStringLiteral("ISO-8859-8")},
        {QStringLiteral("TIS-620"), QStringLiteral("windows-874")},
        {QStringLiteral("ISO-8859-11"), QStringLiteral("windows-874")},
        {QStringLiteral("GBK"), QStringLiteral("GB18030")},
        {QStringLiteral("GB2312"), QStringLiteral("GB18030")},
        // ICU's "CP949" is IBM's code page, not Microsoft's.
        {QStringLiteral("UHC"), QStringLiteral("windows-949")},
        {QStringLiteral("CP949"), QStringLiteral("windows-949")},
    };
    return aliases;
}

// Code pages of one script whose letters sit in different places.
const QList<QStringList> &SiblingGroups()
{
    // SiblingsOf compares with case and stops at the first group that matches, so spell names as
    // KnownNameOf returns them and keep each name in one group.
    static const QList<QStringList> groups = {
        {QStringLiteral("windows-1252"), QStringLiteral("ISO-8859-15")},
        {QStringLiteral("windows-1250"), QStringLiteral("ISO-8859-2")},
        {QStringLiteral("windows-1251"), QStringLiteral("KOI8-R"), QStringLiteral("KOI8-U"), QStringLiteral("ISO-8859-5"),
         QStringLiteral("IBM866")},
        {QStringLiteral("windows-1253"), QStringLiteral("ISO-8859-7")},
        {QStringLiteral("windows-1254"), QStringLiteral("ISO-8859-9")},
        {QStringLiteral("windows-1255"), QStringLiteral("ISO-8859-8")},
        {QStringLiteral("windows-1256"), QStringLiteral("ISO-8859-6")},
        {QStringLiteral("windows-1257"), QStringLiteral("ISO-8859-13")},
    };
    return groups;
}

// uchardet_t is itself a pointer type, so the pointee has to be recovered for unique_ptr.
struct TUchardetCloser
{
    void operator()(std::remove_pointer_t<uchardet_t> *detector) const { uchardet_delete(detector); }
};

struct TDetectorCloser
{
    void operator()(UCharsetDetector *detector) const { ucsdet_close(detector); }
};

// An empty name is no Unicode form, so "no answer" passes through Uchardet unchanged.
bool IsUnicodeForm(const QString &encoding)
{
    return encoding.startsWith(QLatin1String("UTF-"), Qt::CaseInsensitive);
}

} // namespace

QString TCharsetDetectors::KnownNameOf(const QString &detected)
{
    // Aliases come first, so a name that is also in the known list still goes to its superset:
    // "iso-8859-1" gives windows-1252. The result has the table's spelling, whatever case the
    // detector used.
    for (const auto &[from, to] : Aliases())
        if (detected.compare(from, Qt::CaseInsensitive) == 0)
            return to;
    for (const TTextEncodingInfo &known : TTextEncoding::Known())
        if (detected.compare(known.Name, Qt::CaseInsensitive) == 0)
            return known.Name;
    return {};
}

QStringList TCharsetDetectors::SiblingsOf(const QString &encoding)
{
    for (const QStringList &group : SiblingGroups())
        if (group.contains(encoding)) {
            // The rest keep the table's order: KOI8-R gives windows-1251, KOI8-U, ISO-8859-5,
            // IBM866.
            QStringList siblings = group;
            siblings.removeAll(encoding);
            return siblings;
        }
    return {};
}

QString TCharsetDetectors::UchardetName(QByteArrayView bytes)
{
    const std::unique_ptr<std::remove_pointer_t<uchardet_t>, TUchardetCloser> detector(uchardet_new());
    if (uchardet_handle_data(detector.get(), bytes.data(), size_t(bytes.size())) != 0)
        return {};
    // uchardet settles on its answer only once told that the data has ended, so this must come
    // before the name is read.
    uchardet_data_end(detector.get());
    const QString name = QString::fromLatin1(uchardet_get_charset(detector.get()));
    return name == QLatin1String("UHC") ? QStringLiteral("windows-949") : name;
}

QString TCharsetDetectors::Uchardet(QByteArrayView bytes)
{
    const QString name = KnownNameOf(UchardetName(bytes));
    return IsUnicodeForm(name) ? QString() : name;
}

QList<TCharsetScore> TCharsetDetectors::Icu(QByteArrayView bytes)
{
    // ICU calls do nothing when status already holds a failure, so the single test in the loop
    // covers them all, and a failure while opening or detecting gives an empty list.
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<UCharsetDetector, TDetectorCloser> detector(ucsdet_open(&status));
    // ICU keeps a pointer to the text rather than a copy, so the bytes must stay alive until
    // detection is done.
    ucsdet_setText(detector.get(), bytes.data(), int32_t(bytes.size()), &status);
    int32_t count = 0;
    const UCharsetMatch **matches = ucsdet_detectAll(detector.get(), &count, &status);
    QList<TCharsetScore> scores;
    for (int32_t i = 0; U_SUCCESS(status) && i < count; ++i) {
        const QString name = KnownNameOf(QString::fromLatin1(ucsdet_getName(matches[i], &status)));
        const int confidence = ucsdet_getConfidence(matches[i], &status);
        // Two ICU names can map to one encoding. Matches come surest first, so the first is kept:
        // ISO-8859-8-I at 60 and ISO-8859-8 at 40 leave one ISO-8859-8 entry at 60.
        const bool listed = std::any_of(scores.begin(), scores.end(), [&](const auto &s) { return s.Encoding == name; });
        if (!name.isEmpty() && !IsUnicodeForm(name) && !listed)
            scores.append({name, confidence});
    }
    return scores;
}
