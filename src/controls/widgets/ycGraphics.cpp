/*
 * Converts colours with red in the lowest byte: pure red is 0x0000FF, pure blue 0xFF0000; alpha is
 * dropped.
 */
#include "ycGraphics.h"

QColor TColorToQColor(TColor color)
{
    const auto value = static_cast<unsigned>(color);
    // Bits above the third byte are ignored, so clNone would come out white and clDefault black.
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

TColor QColorToTColor(const QColor &color)
{
    return static_cast<TColor>(color.red() | (color.green() << 8) | (color.blue() << 16));
}
