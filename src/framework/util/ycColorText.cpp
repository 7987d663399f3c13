/*
 * Converts colours and fonts to settings text and back. Numeric and named colours pass through
 * ColorToBGR and BGRToColor, which alone fix the byte order, and names are tried before numbers in
 * both directions. TextToFont reads from left to right what FontToText wrote, applying each part
 * as it is found, and hands the colour part to StringToColor.
 */
#include "ycColorText.h"

#include "ycFormat.h"

#include <QStringList>
#include <cmath>
#include <iterator>

namespace {

struct NamedColor
{
    const char *name;
    // Red sits in the low byte, so clRed is 0x0000FF and clBlue 0xFF0000.
    quint32 bgr;
};

// clang-format off
const NamedColor NamedColors[] = {
    {"clBlack",      0x000000}, {"clMaroon",     0x000080}, {"clGreen",      0x008000},
    {"clOlive",      0x008080}, {"clNavy",       0x800000}, {"clPurple",     0x800080},
    {"clTeal",       0x808000}, {"clGray",       0x808080}, {"clSilver",     0xC0C0C0},
    {"clRed",        0x0000FF}, {"clLime",       0x00FF00}, {"clYellow",     0x00FFFF},
    {"clBlue",       0xFF0000}, {"clFuchsia",    0xFF00FF}, {"clAqua",       0xFFFF00},
    {"clWhite",      0xFFFFFF}, {"clMoneyGreen", 0xC0DCC0}, {"clSkyBlue",    0xF0CAA6},
    {"clCream",      0xF0FBFF}, {"clMedGray",    0xA4A0A0},
};
// clang-format on

const QString Bold = QStringLiteral("Bold");
const QString Italic = QStringLiteral("Italic");
const QString Underline = QStringLiteral("Underline");
const QString Strikeout = QStringLiteral("Strikeout");

// "$99FFFF" gives red FF, green FF, blue 99, and decimal "255" is pure red. The 64-bit value lets
// eight hexadecimal digits such as "$FF000005" be read in full and then refused by the range
// check.
QColor ParseNumber(const QString &text)
{
    bool ok = false;
    qlonglong value = 0;
    if (text.startsWith(QLatin1Char('$')))
        value = text.mid(1).toLongLong(&ok, 16);
    else if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        value = text.mid(2).toLongLong(&ok, 16);
    else
        value = text.toLongLong(&ok, 10);
    // The high byte marks system colours, which have no fixed value here.
    if (!ok || value < 0 || value > 0xFFFFFF)
        return {};
    return TColorText::BGRToColor(quint32(value));
}

// A font sized in pixels has no point size and Qt reports -1 both ways; that -1 is written, and
// TextToFont then leaves the size alone.
int PointSize(const QFont &font)
{
    return font.pointSize() > 0 ? font.pointSize() : int(std::lround(font.pointSizeF()));
}

QString StylesText(const QFont &font)
{
    QStringList styles;
    if (font.bold())
        styles << Bold;
    if (font.italic())
        styles << Italic;
    if (font.underline())
        styles << Underline;
    if (font.strikeOut())
        styles << Strikeout;
    return styles.join(QLatin1Char('|'));
}

// Sets all four styles, so a missing word switches its style off and "[]" clears them all. Unknown
// words are ignored.
void SetStyles(QFont &font, const QString &text)
{
    const QStringList words = text.split(QLatin1Char('|'), Qt::SkipEmptyParts);
    auto has = [&](const QString &word) { return words.contains(word, Qt::CaseInsensitive); };
    font.setBold(has(Bold));
    font.setItalic(has(Italic));
    font.setUnderline(has(Underline));
    font.setStrikeOut(has(Strikeout));
}

} // namespace

quint32 TColorText::ColorToBGR(const QColor &color)
{
    const QColor rgb = color.toRgb();
    return quint32(rgb.red()) | quint32(rgb.green()) << 8 | quint32(rgb.blue()) << 16;
}

// Bits above the low 24 are dropped, and the colour is opaque.
QColor TColorText::BGRToColor(quint32 value)
{
    return QColor(int(value & 0xFF), int(value >> 8 & 0xFF), int(value >> 16 & 0xFF));
}

QString TColorText::ColorToString(const QColor &color)
{
    // Transparency is lost here, and an invalid colour has zero components, so it is written as
    // clBlack.
    const quint32 bgr = ColorToBGR(color);
    for (const NamedColor &named : NamedColors) {
        if (named.bgr == bgr)
            return QString::fromLatin1(named.name);
    }
    // Padded to eight digits: 0x99FFFF becomes "$0099FFFF".
    return QStringLiteral("$") + QStringLiteral("%1").arg(bgr, 8, 16, QLatin1Char('0')).toUpper();
}

QColor TColorText::StringToColor(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    for (const NamedColor &named : NamedColors) {
        if (trimmed.compare(QLatin1String(named.name), Qt::CaseInsensitive) == 0)
            return BGRToColor(named.bgr);
    }
    // The "#" form is in red-green-blue order: "#FF0000" is red, whereas "$FF0000" is blue.
    if (trimmed.startsWith(QLatin1Char('#'))) {
        const QColor color = QColor::fromString(trimmed);
        return color.isValid() ? color : QColor();
    }
    return ParseNumber(trimmed);
}

// The colour inside a font text is written as "#rrggbb", so that the
// user-interface font utilities read back what the options write.
QString TFontText::FontToText(const QFont &font)
{
    return FormatArgs(QStringLiteral("\"%s\", %d, [%s]"), font.family(), PointSize(font), StylesText(font));
}

QString TFontText::FontToText(const QFont &font, const QColor &color)
{
    return FontToText(font) + FormatArgs(QStringLiteral(", [%s]"), color.name());
}

bool TFontText::TextToFont(const QString &text, QFont &font, QColor *color)
{
    // Commas are searched for only after the closing quote, so a family name may contain one. Each
    // later position is -1 once an earlier one is missing.
    const int q1 = text.indexOf(QLatin1Char('"'));
    const int q2 = q1 < 0 ? -1 : text.indexOf(QLatin1Char('"'), q1 + 1);
    if (q2 < 0)
        return false;
    font.setFamily(text.mid(q1 + 1, q2 - q1 - 1));
    const int c1 = text.indexOf(QLatin1Char(','), q2 + 1);
    if (c1 < 0)
        return true;
    const int c2 = text.indexOf(QLatin1Char(','), c1 + 1);
    bool ok = false;
    // Without a second comma the length is -1, which takes the rest of the text, so a font text
    // may end after its size.
    const int size = text.mid(c1 + 1, c2 < 0 ? -1 : c2 - c1 - 1).trimmed().toInt(&ok);
    if (!ok)
        return true;
    if (size > 0)
        font.setPointSize(size);
    const int b1 = c2 < 0 ? -1 : text.indexOf(QLatin1Char('['), c2 + 1);
    const int b2 = b1 < 0 ? -1 : text.indexOf(QLatin1Char(']'), b1 + 1);
    if (b2 < 0)
        return true;
    SetStyles(font, text.mid(b1 + 1, b2 - b1 - 1));
    // The colour is the last bracket pair and must start after the styles end. In "Arial", 10,
    // [Bold], [#FF0000] the styles span 13 to 18 and the colour 21 to 29; without a colour, l1
    // falls back to 13 and the test fails.
    const int l1 = text.lastIndexOf(QLatin1Char('['));
    const int l2 = text.lastIndexOf(QLatin1Char(']'));
    if (color && l1 > b2 && l2 > l1) {
        const QColor parsed = TColorText::StringToColor(text.mid(l1 + 1, l2 - l1 - 1));
        if (parsed.isValid())
            *color = parsed;
    }
    return true;
}
