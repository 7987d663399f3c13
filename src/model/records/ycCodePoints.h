#pragma once
// Counting text in characters (code points): a character outside the Basic
// Multilingual Plane is two UTF-16 units in a QString but one character, and
// cutting between its two halves would leave invalid text.

#include <QString>

namespace yc::codepoints {

qsizetype Count(const QString &text);
// The first / last `count` characters (all of them when the text is shorter).
QString Left(const QString &text, qsizetype count);
QString Right(const QString &text, qsizetype count);

} // namespace yc::codepoints
