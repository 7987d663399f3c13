/*
 * Cuts, joins, searches and hex-codes text, then compares floating-point values with a tolerance;
 * no state is kept between calls. Searches run on Qt's 0-based indexes with -1 for a miss, and the
 * public position functions add 1 on the way out, so a miss becomes 0 without a test of its own.
 * SplitByAny and PosOfAny share one search for several substrings, and SplitIntegers builds on
 * Split. The comparison functions go through one template, so they agree on which values count as
 * equal.
 */
#include "ycUtils.h"

#include "ycException.h"

#include <algorithm>
#include <cmath>

namespace {

// 0-based position of the earliest substring at or after from, -1 if none.
qsizetype IndexOfAny(const QStringList &substrings, const QString &text, qsizetype from, int &index)
{
    qsizetype best = -1;
    index = -1;
    for (int i = 0; i < substrings.size(); ++i) {
        // An empty substring would match right at from, and SplitByAny would then advance by zero
        // characters and could loop forever.
        if (substrings[i].isEmpty())
            continue;
        const qsizetype pos = text.indexOf(substrings[i], from);
        // The strict < keeps the earlier list entry on a tie: "a" and "ab" are both found at 1 in
        // "xab", and index stays 0.
        if (pos >= 0 && (best < 0 || pos < best)) {
            best = pos;
            index = i;
        }
    }
    return best;
}

const char HexDigits[] = "0123456789ABCDEF";

int HexDigitValue(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    return -1;
}

} // namespace

QStringList TStrUtils::Split(const QString &text, const QString &separator, int maxCount)
{
    QStringList parts;
    qsizetype start = 0;
    // The - 1 leaves room for the rest appended after the loop: "a,b,c" with maxCount 2 stops
    // after "a" and gives "a" and "b,c".
    while (!separator.isEmpty() && (maxCount <= 0 || parts.size() < maxCount - 1)) {
        const qsizetype pos = text.indexOf(separator, start);
        if (pos < 0)
            break;
        parts.append(text.mid(start, pos - start));
        start = pos + separator.size();
    }
    // Appended even when nothing is left, so "a," gives "a" and an empty part, and the result
    // holds at least one part.
    parts.append(text.mid(start));
    return parts;
}

QStringList TStrUtils::SplitByAny(const QString &text, const QStringList &separators, bool keepEmpty,
                                  int maxCount)
{
    QStringList parts;
    qsizetype start = 0;
    while (maxCount <= 0 || parts.size() < maxCount - 1) {
        int index = -1;
        const qsizetype pos = IndexOfAny(separators, text, start, index);
        if (pos < 0)
            break;
        const QString part = text.mid(start, pos - start);
        // Dropped parts do not use up maxCount: ";;a;b;c" cut at ";" with maxCount 2 and keepEmpty
        // off gives "a" and "b;c".
        if (keepEmpty || !part.isEmpty())
            parts.append(part);
        // Separators may differ in length, so the step is that of the one found; index is valid
        // here because pos is not negative.
        start = pos + separators[index].size();
    }
    const QString rest = text.mid(start);
    if (keepEmpty || !rest.isEmpty())
        parts.append(rest);
    return parts;
}

QList<int> TStrUtils::SplitIntegers(const QString &text, const QString &separator, int defaultValue)
{
    QList<int> values;
    for (const QString &part : Split(text, separator)) {
        bool ok = false;
        const int value = part.trimmed().toInt(&ok);
        // Empty parts and numbers beyond the int range fail as well. Each part still yields one
        // value, so places in the list match places in the text: "1,,x" with default 7 gives 1, 7,
        // 7.
        values.append(ok ? value : defaultValue);
    }
    return values;
}

int TStrUtils::PosOfAny(const QStringList &substrings, const QString &text, int &index)
{
    return int(IndexOfAny(substrings, text, 0, index) + 1);
}

int TStrUtils::LastPos(const QString &substring, const QString &text)
{
    // Qt reports a match for an empty substring, so it has to be turned into "not found" before
    // the search.
    if (substring.isEmpty())
        return 0;
    return int(text.lastIndexOf(substring) + 1);
}

int TStrUtils::LastPosOfAny(const QStringList &substrings, const QString &text)
{
    int result = 0;
    for (const QString &substring : substrings)
        result = std::max(result, LastPos(substring, text));
    return result;
}

QString TStrUtils::JoinStrings(const QStringList &list, const QString &separator)
{
    return list.join(separator);
}

QString TStrUtils::JoinIntegers(const QList<int> &values, const QString &separator)
{
    QStringList texts;
    texts.reserve(values.size());
    for (int value : values)
        texts.append(QString::number(value));
    return texts.join(separator);
}

QString TStrUtils::FirstLine(const QString &text)
{
    const auto end = std::find_if(text.cbegin(), text.cend(), [](QChar c) { return c == u'\r' || c == u'\n'; });
    return text.left(end - text.cbegin());
}

QString TStrUtils::AddFullStop(const QString &text)
{
    return text + u'.';
}

QString TStrUtils::OrdinalText(int n)
{
    YC_ASSERT(n > 0);
    const int lastTwo = n % 100;
    const char *suffix = "th";
    // 11 to 13 keep "th" in every hundred: 111 has lastTwo 11 and gives "111th", while 121 has 21
    // and gives "121st".
    if (lastTwo < 11 || lastTwo > 13) {
        switch (n % 10) {
        case 1: suffix = "st"; break;
        case 2: suffix = "nd"; break;
        case 3: suffix = "rd"; break;
        default: break;
        }
    }
    return QString::number(n) + QLatin1String(suffix);
}

QString TStrUtils::ChangeCase(const QString &text, int kind)
{
    switch (kind) {
    case ckLower:
        return text.toLower();
    case ckUpper:
        return text.toUpper();
    case ckFirstUpper: {
        // The first character may be a surrogate pair.
        const qsizetype first = (text.size() > 1 && text.at(0).isHighSurrogate()) ? 2 : 1;
        return text.left(first).toUpper() + text.mid(first).toLower();
    }
    default:
        YC_ASSERT(!"unknown case kind");
        return text;
    }
}

bool TStrUtils::HasNonPrintableChars(const QString &text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return !TCharUtils::IsPrintable(c); });
}

QString TStrUtils::StrToHex(const QByteArray &bytes)
{
    QString hex;
    hex.reserve(bytes.size() * 2);
    for (char byte : bytes) {
        // char may be signed; without the cast a byte such as 0xF1 could shift to a negative index
        // into HexDigits.
        const auto b = static_cast<unsigned char>(byte);
        hex.append(QLatin1Char(HexDigits[b & 0x0F]));
        hex.append(QLatin1Char(HexDigits[b >> 4]));
    }
    return hex;
}

QString TStrUtils::StrToHex(const QString &text)
{
    return StrToHex(text.toUtf8());
}

QByteArray TStrUtils::HexToBytes(const QString &hex)
{
    // Tested before any digit is looked at, so "XYZ" gives empty bytes rather than an exception.
    if (hex.size() % 2 != 0)
        return {};
    QByteArray bytes;
    bytes.reserve(hex.size() / 2);
    for (qsizetype i = 0; i < hex.size(); i += 2) {
        const int low = HexDigitValue(hex.at(i));
        const int high = HexDigitValue(hex.at(i + 1));
        if (low < 0 || high < 0)
            throw EConvertError(QStringLiteral("'%1' is not a valid hexadecimal text").arg(hex));
        // "F1" has low 15 and high 1, which makes 1 * 16 + 15 = 0x1F.
        bytes.append(static_cast<char>(high << 4 | low));
    }
    return bytes;
}

QString TStrUtils::HexToStr(const QString &hex)
{
    return QString::fromUtf8(HexToBytes(hex));
}

// ---------------------------------------------------------------------------

namespace {

template <typename Float>
bool SameValueT(Float a, Float b, Float epsilon)
{
    // The tolerance follows the smaller magnitude but does not drop below 1E-12, so that values
    // near 0 can still match. For values around 1E6 it is about 1E-6; for 0 and 1E-13 the floor
    // applies and they count as equal. A negative epsilon selects this too.
    if (epsilon <= 0)
        epsilon = std::max(std::min(std::fabs(a), std::fabs(b)) * Float(1E-12), Float(1E-12));
    // Equality within a tolerance does not carry over: 0 equals 0.8E-12 and that equals 1.6E-12,
    // yet 0 and 1.6E-12 differ.
    return std::fabs(a - b) <= epsilon;
}

} // namespace

bool TMathUtils::SameValue(double a, double b, double epsilon)
{
    return SameValueT(a, b, epsilon);
}

bool TMathUtils::IsGreater(double a, double b, double epsilon)
{
    // The strict comparisons leave out the tolerance band, so for finite values and the same
    // epsilon exactly one of IsLess, SameValue and IsGreater holds.
    return a > b && !SameValueT(a, b, epsilon);
}

bool TMathUtils::IsGreaterOrEqual(double a, double b, double epsilon)
{
    return a > b || SameValueT(a, b, epsilon);
}

bool TMathUtils::IsLess(double a, double b, double epsilon)
{
    return a < b && !SameValueT(a, b, epsilon);
}

bool TMathUtils::IsLessOrEqual(double a, double b, double epsilon)
{
    return a < b || SameValueT(a, b, epsilon);
}

bool TMathUtils::IsLessExtended(long double a, long double b, long double epsilon)
{
    return a < b && !SameValueT(a, b, epsilon);
}
