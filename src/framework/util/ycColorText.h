#pragma once
// Colours and fonts as text in the settings file, without widgets.
//
// A colour is written the way the settings of earlier versions hold it: one
// of the named colours ("clYellow") or "$" and eight hexadecimal digits of the
// value in blue-green-red order ("$0099FFFF" is a pale yellow). Reading also
// takes shorter hexadecimal ("$99FFFF"), decimal and "#rrggbb" texts.
//
// A font is "Name", size, [styles] with, when it carries a colour, ", [colour]"
// appended: the same form the user-interface font utilities write and read.

#include <QColor>
#include <QFont>
#include <QString>

class TColorText
{
public:
    TColorText() = delete;

    // A colour value in blue-green-red order, as the stored number holds it.
    static quint32 ColorToBGR(const QColor &color);
    static QColor BGRToColor(quint32 value);

    static QString ColorToString(const QColor &color);
    // An invalid colour when the text names none.
    static QColor StringToColor(const QString &text);
};

class TFontText
{
public:
    TFontText() = delete;

    static QString FontToText(const QFont &font);
    static QString FontToText(const QFont &font, const QColor &color);
    // Sets what the text holds; a damaged text leaves the rest of the font as
    // it was, and the colour is only set when the text has a valid one.
    // False when the text is not a font text at all (no quoted name).
    static bool TextToFont(const QString &text, QFont &font, QColor *color = nullptr);
};
