/*
 * Walks the UTF-16 units from one end, stepping two for a complete surrogate pair and one
 * otherwise. A lone surrogate therefore counts as one character, and the walk always advances.
 */
#include "ycCodePoints.h"

namespace yc::codepoints {

namespace {

bool StartsPair(const QString &text, qsizetype at)
{
    return text.at(at).isHighSurrogate() && at + 1 < text.size() && text.at(at + 1).isLowSurrogate();
}

bool EndsPair(const QString &text, qsizetype end)
{
    return end >= 2 && text.at(end - 1).isLowSurrogate() && text.at(end - 2).isHighSurrogate();
}

} // namespace

qsizetype Count(const QString &text)
{
    qsizetype count = 0;
    for (qsizetype at = 0; at < text.size(); at += StartsPair(text, at) ? 2 : 1)
        ++count;
    return count;
}

QString Left(const QString &text, qsizetype count)
{
    qsizetype units = 0;
    for (qsizetype taken = 0; taken < count && units < text.size(); ++taken)
        units += StartsPair(text, units) ? 2 : 1;
    return text.left(units);
}

// Walks backwards from the end, so only the kept characters are visited. A count of zero or less
// gives an empty text.
QString Right(const QString &text, qsizetype count)
{
    qsizetype start = text.size();
    for (qsizetype taken = 0; taken < count && start > 0; ++taken)
        start -= EndsPair(text, start) ? 2 : 1;
    return text.mid(start);
}

} // namespace yc::codepoints
