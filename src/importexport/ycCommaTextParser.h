#pragma once
// Splits comma-separated text into values: quoted values may hold commas,
// doubled quotes and line breaks. A line end outside quotes ends a record, so
// a line with a value too many or too few is caught at its own line instead
// of shifting every later value into the wrong column.

#include "util/ycException.h"

#include <QList>
#include <QString>
#include <QStringList>

// A file that cannot be read as records; Line() is the 1-based line named in
// the message.
class ECommaTextError : public Exception
{
public:
    ECommaTextError(const QString &message, int line) : Exception(message), m_line(line) {}
    int Line() const { return m_line; }

private:
    int m_line;
};

struct TCommaTextRecord
{
    QStringList Values;
    int Line = 0; // the line the record starts on, counting from 1
};

class TCommaTextParser
{
public:
    // Every record of `text`, in order. A line break inside quotes arrives as
    // LF whatever the text used (CR, LF or CR LF). `firstLine` is the number
    // of the text's first line in its file, for messages. Raises
    // ECommaTextError for a quoted value that is never closed.
    static QList<TCommaTextRecord> ParseRecords(const QString &text, int firstLine = 1);

    // All values of all records, one after another.
    static void Parse(const QString &text, QStringList &values);
};
