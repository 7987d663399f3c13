#include "ycCommaText.h"

#include <algorithm>

namespace {

// NUL counts as a blank: a bare item ends at it, so an item reader that
// stopped there without skipping it would read the same empty item forever.
bool IsBlank(QChar c)
{
    return c.unicode() <= 32;
}

bool NeedsQuotes(const QString &item)
{
    for (QChar c : item) {
        if (c.unicode() <= 32 || c == QLatin1Char('"') || c == QLatin1Char(','))
            return true;
    }
    return false;
}

qsizetype SkipBlanks(const QString &line, qsizetype pos)
{
    while (pos < line.size() && IsBlank(line.at(pos)))
        ++pos;
    return pos;
}

// From the opening quote; returns the position after the closing one.
qsizetype ReadQuoted(const QString &line, qsizetype pos, QString &item)
{
    ++pos;
    while (pos < line.size()) {
        const QChar c = line.at(pos++);
        if (c != QLatin1Char('"')) {
            item.append(c);
        } else if (pos < line.size() && line.at(pos) == QLatin1Char('"')) {
            item.append(c);
            ++pos;
        } else {
            break;
        }
    }
    return pos;
}

qsizetype ReadBare(const QString &line, qsizetype pos, QString &item)
{
    const qsizetype start = pos;
    while (pos < line.size() && line.at(pos) != QLatin1Char(',') && !IsBlank(line.at(pos)))
        ++pos;
    item = line.mid(start, pos - start);
    return pos;
}

} // namespace

QStringList TCommaText::Split(const QString &line)
{
    QStringList items;
    qsizetype pos = SkipBlanks(line, 0);
    while (pos < line.size()) {
        QString item;
        pos = line.at(pos) == QLatin1Char('"') ? ReadQuoted(line, pos, item) : ReadBare(line, pos, item);
        items.append(item);
        pos = SkipBlanks(line, pos);
        if (pos < line.size() && line.at(pos) == QLatin1Char(',')) {
            if (pos == line.size() - 1)
                items.append(QString()); // a comma ending the line ends with an empty item
            pos = SkipBlanks(line, pos + 1);
        }
    }
    return items;
}

QString TCommaText::QuoteItem(const QString &item)
{
    if (!NeedsQuotes(item))
        return item;
    QString quoted = item;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString TCommaText::Join(const QStringList &items)
{
    QString line;
    AppendJoined(line, items);
    return line;
}

void TCommaText::AppendJoined(QString &line, const QStringList &items)
{
    if (items.size() == 1 && items.first().isEmpty()) {
        line += QLatin1String("\"\"");
        return;
    }
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (i > 0)
            line += QLatin1Char(',');
        const QString &item = items.at(i);
        if (!NeedsQuotes(item)) {
            line += item;
            continue;
        }
        line += QLatin1Char('"');
        for (QChar c : item) {
            if (c == QLatin1Char('"'))
                line += QLatin1Char('"');
            line += c;
        }
        line += QLatin1Char('"');
    }
}

namespace {

// The most bytes an item takes: a quote doubled and any other UTF-16 unit
// take at most three, and the quotes around it two.
qsizetype MostUtf8Bytes(const QString &item)
{
    return 3 * item.size() + 2;
}

// An ASCII item is narrowed in place, quotes doubled; any other goes through
// the encoder, which the separators between items (all ASCII) do not affect.
char *WriteItemUtf8(char *out, const QString &item)
{
    char16_t high = 0;
    bool quoted = false;
    for (const QChar c : item) {
        high |= c.unicode();
        quoted = quoted || c.unicode() <= 32 || c == QLatin1Char('"') || c == QLatin1Char(',');
    }
    if (high >= 0x80) {
        const QByteArray bytes = TCommaText::QuoteItem(item).toUtf8();
        return std::copy(bytes.cbegin(), bytes.cend(), out);
    }
    if (quoted)
        *out++ = '"';
    for (const QChar c : item) {
        if (c == QLatin1Char('"'))
            *out++ = '"';
        *out++ = char(c.unicode());
    }
    if (quoted)
        *out++ = '"';
    return out;
}

} // namespace

// Room for the longest line the items can make is taken at once; the line
// is written into it and the rest given back.
void TCommaText::AppendJoinedUtf8(QByteArray &bytes, const QStringList &items)
{
    if (items.size() == 1 && items.first().isEmpty()) {
        bytes += "\"\"";
        return;
    }
    const qsizetype at = bytes.size();
    qsizetype most = items.size(); // the commas, one too many
    for (const QString &item : items)
        most += MostUtf8Bytes(item);
    if (bytes.capacity() < at + most)
        bytes.reserve(std::max(bytes.capacity() * 2, at + most));
    bytes.resize(at + most);
    char *const first = bytes.data() + at;
    char *out = first;
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (i > 0)
            *out++ = ',';
        out = WriteItemUtf8(out, items.at(i));
    }
    bytes.resize(at + (out - first));
}
