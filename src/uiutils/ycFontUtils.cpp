#include "ycFontUtils.h"

#include "ycFormat.h"

#include <QPainter>
#include <QRect>
#include <QStringList>
#include <cmath>

namespace {

const QString Bold = QStringLiteral("Bold");
const QString Italic = QStringLiteral("Italic");
const QString Underline = QStringLiteral("Underline");
const QString Strikeout = QStringLiteral("Strikeout");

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

void SetStyles(QFont &font, const QString &text)
{
    const QStringList words = text.split(QLatin1Char('|'), Qt::SkipEmptyParts);
    auto has = [&](const QString &word) { return words.contains(word, Qt::CaseInsensitive); };
    font.setBold(has(Bold));
    font.setItalic(has(Italic));
    font.setUnderline(has(Underline));
    font.setStrikeOut(has(Strikeout));
}

// Round half to even, so that the bands match the colours the settings of
// earlier versions were drawn with.
int RoundEven(double value)
{
    return int(std::nearbyint(value));
}

} // namespace

QString TFontUtils::FontToText(const QFont &font)
{
    return FormatArgs(QStringLiteral("\"%s\", %d, [%s]"), font.family(), PointSize(font), StylesText(font));
}

QString TFontUtils::FontToText(const QFont &font, const QColor &color)
{
    return FontToText(font) + FormatArgs(QStringLiteral(", [%s]"), color.name());
}

void TFontUtils::TextToFont(const QString &text, QFont &font, QColor *color)
{
    const int q1 = text.indexOf(QLatin1Char('"'));
    const int q2 = q1 < 0 ? -1 : text.indexOf(QLatin1Char('"'), q1 + 1);
    if (q2 < 0)
        return;
    font.setFamily(text.mid(q1 + 1, q2 - q1 - 1));
    const int c1 = text.indexOf(QLatin1Char(','), q2 + 1);
    if (c1 < 0)
        return;
    const int c2 = text.indexOf(QLatin1Char(','), c1 + 1);
    bool ok = false;
    const int size = text.mid(c1 + 1, c2 < 0 ? -1 : c2 - c1 - 1).trimmed().toInt(&ok);
    if (!ok)
        return;
    if (size > 0)
        font.setPointSize(size);
    const int b1 = c2 < 0 ? -1 : text.indexOf(QLatin1Char('['), c2 + 1);
    const int b2 = b1 < 0 ? -1 : text.indexOf(QLatin1Char(']'), b1 + 1);
    if (b2 < 0)
        return;
    SetStyles(font, text.mid(b1 + 1, b2 - b1 - 1));
    const int l1 = text.lastIndexOf(QLatin1Char('['));
    const int l2 = text.lastIndexOf(QLatin1Char(']'));
    if (color && l1 > b2 && l2 > l1) {
        const QColor parsed = QColor::fromString(text.mid(l1 + 1, l2 - l1 - 1).trimmed());
        if (parsed.isValid())
            *color = parsed;
    }
}

QString TFontUtils::FontToDisplayText(const QFont &font)
{
    return FormatArgs(QStringLiteral("%s, %d"), font.family(), PointSize(font));
}

void TGraphicsUtils::GradientFill(QPainter &painter, const QColor &from, const QColor &to, int steps,
                                  const QRect &rect, bool horizontal)
{
    steps = std::max(steps, 1);
    const int extent = horizontal ? rect.width() : rect.height();
    const int band = RoundEven(double(extent) / steps) + 1;
    painter.save();
    for (int i = 0; i < steps; ++i) {
        const QColor c(from.red() + RoundEven(double(i) * (to.red() - from.red()) / steps),
                       from.green() + RoundEven(double(i) * (to.green() - from.green()) / steps),
                       from.blue() + RoundEven(double(i) * (to.blue() - from.blue()) / steps));
        const int start = RoundEven(double(i) * extent / steps);
        const QRect r = horizontal ? QRect(rect.left() + start, rect.top(), band, rect.height())
                                   : QRect(rect.left(), rect.top() + start, rect.width(), band);
        painter.fillRect(r.intersected(rect), c);
    }
    painter.restore();
}
