#pragma once
// A comma-separated file read whole when the reader is made: the names of its
// first line and the values of every record after it.

#include "ImportDataProvider.h"
#include "ycCommaTextParser.h"

#include <QStringList>

class TCSVFileReader : public IImportDataProvider
{
public:
    // Raises Exception when the file cannot be read, ETextDecodeError when
    // its text cannot be read in the encoding (or holds NUL characters in
    // it), and ECommaTextError when its records do not line up with the
    // header.
    // Read in the encoding TTextEncoding guesses for it, which must read it
    // whole.
    explicit TCSVFileReader(const QString &fileName);
    // Read in the encoding the user chose.
    TCSVFileReader(const QString &fileName, const QString &encoding);
    // The same rules over text already in memory.
    static TCSVFileReader FromText(const QString &text);

    int GetFieldCount() const override { return int(m_fieldNames.size()); }
    QString GetFieldName(int index) const override { return m_fieldNames.at(index); }
    int GetRecordCount() const override;
    void First() override { m_cursor = 0; }
    bool Eof() const override { return m_values.isEmpty() || m_cursor >= m_values.size(); }
    void Next() override { m_cursor += GetFieldCount(); }
    QVariant GetValue(int index) const override;

    const QStringList &FieldNames() const { return m_fieldNames; }
    // The encoding the file was read in; empty for text given in memory.
    const QString &Encoding() const { return m_encoding; }

private:
    TCSVFileReader() = default;
    void LoadFile(const QString &fileName, const QString &text);
    void Load(const QString &text);
    void TakeRecords(QList<TCommaTextRecord> &records);

    QString m_encoding;
    QStringList m_fieldNames;
    QStringList m_values;
    qsizetype m_cursor = 0;
};
