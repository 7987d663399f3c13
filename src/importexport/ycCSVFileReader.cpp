#include "ycCSVFileReader.h"

#include "util/ycFormat.h"
#include "util/ycTextEncoding.h"

#include <QFile>

namespace {

bool IsBlankLine(const TCommaTextRecord &record)
{
    return record.Values.size() == 1 && record.Values.first().isEmpty();
}

QByteArray ReadBytes(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(FormatArgs(QStringLiteral("Cannot open file %s. %s"), fileName, file.errorString()));
    return file.readAll();
}

} // namespace

// A guess that reads the file only in part is no reading of it: the user
// is asked. An encoding the user chose reads what it can, as the preview
// shows.
TCSVFileReader::TCSVFileReader(const QString &fileName)
{
    const QByteArray bytes = ReadBytes(fileName);
    m_encoding = TTextEncoding::Guess(bytes);
    LoadFile(fileName, TTextEncoding::DecodeWhole(bytes, m_encoding));
}

TCSVFileReader::TCSVFileReader(const QString &fileName, const QString &encoding) : m_encoding(encoding)
{
    LoadFile(fileName, TTextEncoding::Decode(ReadBytes(fileName), m_encoding));
}

void TCSVFileReader::LoadFile(const QString &fileName, const QString &text)
{
    // NUL is never part of a text: read so, the file is in another encoding
    // (UTF-16 read as UTF-8 gives a NUL beside every letter) or binary.
    if (text.contains(QChar(0)))
        throw ETextDecodeError(FormatArgs(QStringLiteral("Read as %0:s, the file \"%1:s\" holds NUL characters: it is "
                                                         "written in another encoding, or it is not a text file."),
                                          TTextEncoding::CaptionOf(m_encoding), fileName),
                               m_encoding);
    Load(text);
}

TCSVFileReader TCSVFileReader::FromText(const QString &text)
{
    TCSVFileReader reader;
    reader.Load(text);
    return reader;
}

void TCSVFileReader::Load(const QString &text)
{
    QList<TCommaTextRecord> records = TCommaTextParser::ParseRecords(text);
    if (records.isEmpty())
        return;
    // A header splits like the values; blanks around a name are the file's
    // layout, not part of the name. A blank first line has no names at all.
    const TCommaTextRecord header = records.takeFirst();
    for (const QString &name : header.Values)
        m_fieldNames.append(name.trimmed());
    if (m_fieldNames.size() == 1 && m_fieldNames.first().isEmpty()) {
        m_fieldNames.clear();
        return;
    }
    TakeRecords(records);
}

// Every record must fill the header's columns; empty lines after the last
// record are the file's end, not records.
void TCSVFileReader::TakeRecords(QList<TCommaTextRecord> &records)
{
    while (!records.isEmpty() && IsBlankLine(records.last()))
        records.removeLast();
    const int fieldCount = GetFieldCount();
    for (TCommaTextRecord &record : records) {
        if (record.Values.size() != fieldCount)
            throw ECommaTextError(FormatArgs(QStringLiteral("Line %d has %d values; the header has %d."),
                                             record.Line, int(record.Values.size()), fieldCount),
                                  record.Line);
        m_values.append(std::move(record.Values));
    }
}

int TCSVFileReader::GetRecordCount() const
{
    if (m_values.isEmpty() || m_fieldNames.isEmpty() || m_values.size() % m_fieldNames.size() != 0)
        return 0;
    return int(m_values.size() / m_fieldNames.size());
}

QVariant TCSVFileReader::GetValue(int index) const
{
    const qsizetype at = m_cursor + index;
    if (index < 0 || at >= m_values.size())
        return QString();
    return m_values.at(at);
}
