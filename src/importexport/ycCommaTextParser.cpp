#include "ycCommaTextParser.h"

#include "util/ycFormat.h"

namespace {

bool IsLineBreak(QChar c)
{
    return c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

// One pass over the text. Plain values are cut out of the text in one piece
// and quoted ones are copied a run at a time, so a value of many megabytes
// costs one copy, not one append per character.
class TRecordScanner
{
public:
    TRecordScanner(const QString &text, int firstLine) : m_text(text), m_line(firstLine) {}

    QList<TCommaTextRecord> Run()
    {
        while (m_pos < m_text.size())
            ScanRecord();
        return std::move(m_records);
    }

private:
    void ScanRecord()
    {
        TCommaTextRecord record;
        record.Line = m_line;
        for (;;) {
            record.Values.append(ScanValue());
            if (m_pos >= m_text.size())
                break;
            const QChar separator = m_text.at(m_pos);
            if (separator == QLatin1Char(',')) {
                ++m_pos;
                if (m_pos >= m_text.size()) { // a comma ending the text ends with an empty value
                    record.Values.append(QString());
                    break;
                }
                continue;
            }
            SkipLineBreak();
            break;
        }
        m_records.append(std::move(record));
    }

    QString ScanValue()
    {
        if (m_pos < m_text.size() && m_text.at(m_pos) == QLatin1Char('"'))
            return ScanQuoted();
        const qsizetype start = m_pos;
        while (m_pos < m_text.size() && m_text.at(m_pos) != QLatin1Char(',') && !IsLineBreak(m_text.at(m_pos)))
            ++m_pos;
        return m_text.mid(start, m_pos - start);
    }

    // From the opening quote to the character after the closing one. A quote
    // not followed by another quote, a comma or a line end is kept with the
    // character after it, and the value goes on.
    QString ScanQuoted()
    {
        const int startLine = m_line;
        ++m_pos;
        QString value;
        for (;;) {
            const qsizetype quote = m_text.indexOf(QLatin1Char('"'), m_pos);
            if (quote < 0)
                throw ECommaTextError(FormatArgs(QStringLiteral("The quoted value that begins on line %d is not closed."), startLine), startLine);
            AppendRun(value, quote);
            m_pos = quote + 1;
            if (m_pos >= m_text.size())
                return value;
            const QChar next = m_text.at(m_pos);
            if (next == QLatin1Char('"')) {
                value.append(next);
                ++m_pos;
            } else if (next == QLatin1Char(',') || IsLineBreak(next)) {
                return value;
            } else {
                value.append(QLatin1Char('"'));
            }
        }
    }

    // Copies text up to `end`, turning every line break into LF.
    void AppendRun(QString &value, qsizetype end)
    {
        while (m_pos < end) {
            const qsizetype cr = m_text.indexOf(QLatin1Char('\r'), m_pos);
            const qsizetype runEnd = (cr < 0 || cr >= end) ? end : cr;
            const QStringView run = QStringView(m_text).mid(m_pos, runEnd - m_pos);
            m_line += int(run.count(QLatin1Char('\n')));
            value.append(run);
            m_pos = runEnd;
            if (m_pos < end) { // at a CR
                value.append(QLatin1Char('\n'));
                ++m_line;
                ++m_pos;
                if (m_pos < end && m_text.at(m_pos) == QLatin1Char('\n'))
                    ++m_pos;
            }
        }
    }

    void SkipLineBreak()
    {
        if (m_text.at(m_pos) == QLatin1Char('\r') && m_pos + 1 < m_text.size() && m_text.at(m_pos + 1) == QLatin1Char('\n'))
            ++m_pos;
        ++m_pos;
        ++m_line;
    }

    const QString &m_text;
    qsizetype m_pos = 0;
    int m_line;
    QList<TCommaTextRecord> m_records;
};

} // namespace

QList<TCommaTextRecord> TCommaTextParser::ParseRecords(const QString &text, int firstLine)
{
    return TRecordScanner(text, firstLine).Run();
}

void TCommaTextParser::Parse(const QString &text, QStringList &values)
{
    values.clear();
    for (TCommaTextRecord &record : ParseRecords(text))
        values.append(std::move(record.Values));
}
