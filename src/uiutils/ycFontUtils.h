#pragma once
// Fonts as text in the settings file: "Arial", 10, [Bold|Italic] and, with
// a colour, , [#rrggbb] appended.

#include <QColor>
#include <QFont>
#include <QString>

class QPainter;
class QRect;

class TFontUtils
{
public:
    TFontUtils() = delete;

    static QString FontToText(const QFont &font);
    static QString FontToText(const QFont &font, const QColor &color);
    // Parses that text into the font (and the colour when asked for). A
    // damaged text sets what it can and leaves the rest: settings written by
    // hand must not stop the program.
    static void TextToFont(const QString &text, QFont &font, QColor *color = nullptr);
    // "Arial, 10", for option pages.
    static QString FontToDisplayText(const QFont &font);
};

class TGraphicsUtils
{
public:
    TGraphicsUtils() = delete;

    // Bands from one colour to the other, left to right when horizontal, else
    // top to bottom; 0 steps count as 1.
    static void GradientFill(QPainter &painter, const QColor &from, const QColor &to, int steps, const QRect &rect,
                             bool horizontal);
};
