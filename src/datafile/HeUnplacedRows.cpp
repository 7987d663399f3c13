#include "HeUnplacedRows.h"

#include "HeDBFileBase.h"
#include "util/ycFormat.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Comments and notes are stored as blobs of text: they are read as text.
QString BlobText(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    if (!decoder.hasError() && !bytes.contains('\0'))
        return text;
    return QStringLiteral("X'%1'").arg(QString::fromLatin1(bytes.toHex().toUpper()));
}

QString ValueText(const THePageValue &value)
{
    switch (value.kind) {
    case THePageValue::Null: return {};
    case THePageValue::Integer: return QString::number(value.integer);
    case THePageValue::Real: return QString::number(value.real, 'g', 17);
    case THePageValue::Text: return QString::fromUtf8(value.bytes);
    case THePageValue::Blob: return BlobText(value.bytes);
    }
    return {};
}

QString Quoted(const QString &text)
{
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n') && !text.contains(u'\r'))
        return text;
    return u'"' + QString(text).replace(u'"', QLatin1String("\"\"")) + u'"';
}

QString Line(const QStringList &fields)
{
    QStringList quoted;
    for (const QString &field : fields)
        quoted << Quoted(field);
    return quoted.join(u',') + QStringLiteral("\r\n");
}

} // namespace

void THeUnplacedRows::Add(THeUnplacedRow::TReason reason, const QStringList &tables, quint32 page,
                          const QList<THePageRow> &rows)
{
    for (const THePageRow &row : rows)
        if (row.readable)
            Add(reason, tables, page, row);
}

void THeUnplacedRows::Add(THeUnplacedRow::TReason reason, const QStringList &tables, quint32 page,
                          const THePageRow &row)
{
    m_rows << THeUnplacedRow{reason, tables, page, row};
}

int THeUnplacedRows::Conflicts() const
{
    return int(std::count_if(m_rows.cbegin(), m_rows.cend(),
                             [](const THeUnplacedRow &r) { return r.reason == THeUnplacedRow::KeyTaken; }));
}

QString THeUnplacedRows::Text() const
{
    qsizetype width = 0;
    for (const THeUnplacedRow &r : m_rows)
        width = qMax(width, r.row.values.size());
    QStringList header{QStringLiteral("Why"), QStringLiteral("Table"), QStringLiteral("Page"),
                       QStringLiteral("Row ID")};
    for (qsizetype i = 1; i <= width; i++)
        header << QStringLiteral("Value %1").arg(i);
    QString text = QChar(0xFEFF) + Line(header);
    for (const THeUnplacedRow &r : m_rows) {
        QStringList fields{ReasonText(r.reason), r.tables.join(QStringLiteral(" or ")), QString::number(r.page),
                           QString::number(r.row.rowid)};
        for (const THePageValue &value : r.row.values)
            fields << ValueText(value);
        text += Line(fields);
    }
    return text;
}

void THeUnplacedRows::Write(const QString &fileName) const
{
    const auto fail = [&](const QString &reason) {
        throw EHeDBFileException(FormatArgs(
            QStringLiteral("Cannot keep the rows that could not be placed in \"%s\": %s."), fileName, reason));
    };
    // Made new and for its owner alone before a byte of it is written.
    const int fd = ::open(QFile::encodeName(fileName).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        fail(QString::fromLocal8Bit(std::strerror(errno)));
    QFile file;
    if (!file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        QFile::remove(fileName);
        fail(file.errorString());
    }
    const QByteArray bytes = Text().toUtf8();
    const bool written = file.write(bytes) == bytes.size() && file.flush() && ::fsync(fd) == 0;
    const QString reason = file.errorString();
    file.close();
    if (!written) {
        QFile::remove(fileName);
        fail(reason);
    }
}

QStringList THeUnplacedRows::Tables() const
{
    QStringList tables;
    for (const THeUnplacedRow &r : m_rows)
        for (const QString &table : r.tables)
            if (!tables.contains(table, Qt::CaseInsensitive))
                tables << table;
    return tables;
}

QString THeUnplacedRows::ReasonText(THeUnplacedRow::TReason reason)
{
    switch (reason) {
    case THeUnplacedRow::AnyOf: return QStringLiteral("could be a row of any of these tables");
    case THeUnplacedRow::NoTable: return QStringLiteral("fits no table");
    case THeUnplacedRow::KeyTaken: return QStringLiteral("its table already holds a row with its key");
    case THeUnplacedRow::NotItsTable: return QStringLiteral("does not fit the table it was read from");
    }
    return {};
}

THeUnplacedRow::TReason THeUnplacedRows::ReasonOf(const QString &text)
{
    for (const THeUnplacedRow::TReason reason :
         {THeUnplacedRow::NoTable, THeUnplacedRow::KeyTaken, THeUnplacedRow::NotItsTable})
        if (text == ReasonText(reason))
            return reason;
    return THeUnplacedRow::AnyOf;
}
