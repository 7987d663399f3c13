#pragma once
// The one-line comma text of the import rule files and the export writer.
// Reading: commas separate, and so do blanks outside quotes (stored rule
// files rely on that); quotes protect, a doubled quote inside stands for one.
// Writing: an item holding a blank or control character, a quote or a comma
// is quoted with its quotes doubled; a lone empty item is "".

#include <QByteArray>
#include <QString>
#include <QStringList>

class TCommaText
{
public:
    static QStringList Split(const QString &line);
    static QString Join(const QStringList &items);
    // Join's line added to `line`, without a string of its own per item.
    static void AppendJoined(QString &line, const QStringList &items);
    // Join's line added to `bytes` in UTF-8, as its toUtf8() would be.
    static void AppendJoinedUtf8(QByteArray &bytes, const QStringList &items);
    static QString QuoteItem(const QString &item);
};
