/*
 * Rewrites a style sheet's bytes in separate passes that share no state: decoding character
 * references, capping numbers and escaping markup characters. BoundNumbers has to see what Decode
 * returns, since a digit may be spelled as a reference, and Escape comes last, because decoding
 * its output gives back its input exactly. Decode and BoundNumbers copy the untouched stretches
 * between replacements, return the input unchanged when there are none, and add to the caller's
 * running step count.
 */
#include "ycRichCssText.h"

#include "ycRichGumbo.h"

#include <QString>
#include <utility>

namespace {

using YcGumbo::IsAsciiAlpha;
using YcGumbo::IsDigit;
using YcGumbo::Lower;

// Qt reads a reference to 0x80-0x9F as the character of Windows-1252.
constexpr char16_t kWindows1252[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The longest reference Qt reads, ';' counted, after the '&'.
constexpr qsizetype kMaxReference = 9;

// Appends the code as UTF-8. 150 is 0x96, so it takes entry 22 of the table and comes out as
// U+2013; zero, surrogate halves and codes past 0x10FFFF become U+FFFD.
void AppendCode(QByteArray &out, uint code)
{
    if (code >= 0x80 && code < 0xA0)
        code = kWindows1252[code - 0x80];
    if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        code = 0xFFFD;
    const char32_t wide = code;
    out += QString::fromUcs4(&wide, 1).toUtf8();
}

int DigitOf(char c, int base)
{
    if (IsDigit(c))
        return c - '0';
    const char lower = Lower(c);
    return base == 16 && lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

// The code a numeric reference's name ("#123", "#x7b") stands for, or -1.
qint64 NumericCode(QByteArrayView name)
{
    if (name.size() < 2 || name.at(0) != '#')
        return -1;
    const bool hex = name.at(1) == 'x' || name.at(1) == 'X';
    const int base = hex ? 16 : 10;
    const QByteArrayView digits = name.sliced(hex ? 2 : 1);
    if (digits.isEmpty())
        return -1;
    // Cannot overflow: DecodeReference passes at most eight characters, so the largest values are
    // 9999999 in decimal and 0xFFFFFF in hex.
    qint64 code = 0;
    for (const char c : digits) {
        const int digit = DigitOf(c, base);
        if (digit < 0)
            return -1;
        code = code * base + digit;
    }
    return code;
}

const char *NamedText(QByteArrayView name)
{
    static const std::pair<const char *, const char *> kNamed[] = {
        {"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}, {"nbsp", "\xC2\xA0"}};
    for (const auto &[known, text] : kNamed) {
        if (name == known)
            return text;
    }
    return nullptr;
}

// Decodes the reference whose '&' is at `at`; where it ends, or `at` when
// Qt keeps the '&' as text.
qsizetype DecodeReference(QByteArrayView raw, qsizetype at, QByteArray &out)
{
    qsizetype end = at + 1;
    while (end < raw.size() && end - at <= kMaxReference && raw.at(end) != ';' && !YcGumbo::IsSpace(raw.at(end)))
        ++end;
    // The name must have one to eight characters and a closing ';'. An empty name, white space
    // before the ';' or the end of the text leaves the '&' as it stands.
    if (end >= raw.size() || raw.at(end) != ';' || end - at > kMaxReference || end == at + 1)
        return at;
    const QByteArrayView name = raw.sliced(at + 1, end - at - 1);
    if (const char *text = NamedText(name)) {
        out += text;
        return end + 1;
    }
    const qint64 code = NumericCode(name);
    if (code < 0)
        return at;
    // 0x110000 is one past the last code point, so larger values still become U+FFFD in
    // AppendCode.
    AppendCode(out, uint(std::min<qint64>(code, 0x110000)));
    return end + 1;
}

bool IsCssNameChar(char c)
{
    // Digits count as name characters, so once the first digit of h12 or #123456 is refused as a
    // start, the ones after it are too.
    return IsAsciiAlpha(c) || IsDigit(c) || c == '-' || c == '_' || c == '#' || c == '\\' || (c & 0x80) != 0;
}

// Where the number starting at `pos` ends: digits and points, and an
// exponent.
qsizetype NumberEnd(const QByteArray &css, qsizetype pos)
{
    const qsizetype len = css.size();
    while (pos < len && (IsDigit(css.at(pos)) || css.at(pos) == '.'))
        ++pos;
    // An 'e' belongs to the number only when a digit follows it or its sign: 1e9 and 1e+9 are
    // taken whole, while 2em stops after the 2.
    if (pos + 1 < len && Lower(css.at(pos)) == 'e' &&
        (IsDigit(css.at(pos + 1)) ||
         ((css.at(pos + 1) == '-' || css.at(pos + 1) == '+') && pos + 2 < len && IsDigit(css.at(pos + 2))))) {
        pos += 2;
        while (pos < len && IsDigit(css.at(pos)))
            ++pos;
    }
    return pos;
}

} // namespace

QByteArray TycRichCssText::Decode(QByteArrayView raw, qsizetype &steps)
{
    steps += raw.size() / 16 + 1;
    QByteArray out;
    qsizetype copied = 0;
    for (qsizetype at = raw.indexOf('&'); at >= 0; at = raw.indexOf('&', at + 1)) {
        ++steps;
        QByteArray decoded;
        const qsizetype end = DecodeReference(raw, at, decoded);
        if (end == at)
            continue;
        out += raw.sliced(copied, at - copied);
        out += decoded;
        copied = end;
        // The search resumes behind the decoded reference, so nothing is decoded twice: &amp;lt;
        // becomes &lt; and stays so.
        at = end - 1;
    }
    if (copied == 0)
        return raw.toByteArray();
    out += raw.sliced(copied);
    return out;
}

QByteArray TycRichCssText::Escape(QByteArrayView css)
{
    QByteArray out;
    out.reserve(css.size());
    for (const char c : css) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else
            out += c;
    }
    return out;
}

QByteArray TycRichCssText::BoundNumbers(const QByteArray &css, qsizetype &steps)
{
    QByteArray out;
    qsizetype copied = 0;
    const qsizetype len = css.size();
    qsizetype pos = 0;
    while (pos < len) {
        const char c = css.at(pos);
        const bool starts = IsDigit(c) || (c == '.' && pos + 1 < len && IsDigit(css.at(pos + 1)));
        if (!starts || (pos > 0 && (IsCssNameChar(css.at(pos - 1)) || css.at(pos - 1) == '.'))) {
            ++pos;
            continue;
        }
        const qsizetype start = pos;
        pos = NumberEnd(css, pos);
        const QByteArrayView number = QByteArrayView(css).sliced(start, pos - start);
        bool ok = false;
        if (number.size() <= 12 && number.toDouble(&ok) <= TycRichHtmlBounds::MaxCssNumber && ok)
            continue;
        out += QByteArrayView(css).sliced(copied, start - copied);
        out += QByteArray::number(qint64(TycRichHtmlBounds::MaxCssNumber));
        copied = pos;
    }
    steps += len / 16 + 1;
    if (copied == 0)
        return css;
    out += QByteArrayView(css).sliced(copied);
    return out;
}
