/*
 * Passes the text form of fonts on to TFontText, builds the short form for display and paints
 * gradients as rows of solid bands, keeping no state between calls.
 */
#include "ycFontUtils.h"

#include "util/ycColorText.h"
#include "util/ycFormat.h"

#include <QPainter>
#include <QRect>
#include <QStringList>
#include <cmath>

namespace {

int PointSize(const QFont &font)
{
    // A font sized in pixels has no point size: both calls give -1, and so does this function.
    return font.pointSize() > 0 ? font.pointSize() : int(std::lround(font.pointSizeF()));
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
    return TFontText::FontToText(font);
}

QString TFontUtils::FontToText(const QFont &font, const QColor &color)
{
    return TFontText::FontToText(font, color);
}

void TFontUtils::TextToFont(const QString &text, QFont &font, QColor *color)
{
    TFontText::TextToFont(text, font, color);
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
    // The extra pixel closes gaps left by rounding. 10 pixels in 4 steps start at 0, 2, 5 and 8;
    // bands of 2 would leave pixels 4 and 7 unpainted.
    const int band = RoundEven(double(extent) / steps) + 1;
    painter.save();
    for (int i = 0; i < steps; ++i) {
        // Dividing by steps starts at the first colour and stops one step short of the second: 0
        // to 100 in 4 steps gives 0, 25, 50, 75.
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
