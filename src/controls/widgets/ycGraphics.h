#pragma once
// Colour values as the data file and the settings store them: 0x00BBGGRR,
// with two special values that mean "no colour" and "the control's default".

#include <QColor>

using TColor = int;

inline constexpr TColor clNone = 0x1FFFFFFF;
inline constexpr TColor clDefault = 0x20000000;

// Plain RGB values only: callers decide what the special values stand for.
QColor TColorToQColor(TColor color);
TColor QColorToTColor(const QColor &color);
