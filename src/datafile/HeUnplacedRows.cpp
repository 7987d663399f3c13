/*
 * Collects rows that found no place in a repaired file, each with its reason, candidate tables and
 * page, and renders them as CSV. Add() fills m_rows, and the other methods derive their answers
 * from that list on each call. Write() has Text() build the whole output in memory first, then
 * saves it in one go. On the way a text value passes through IsSecret(), which decides between
 * SecretText() and the plain ValueText(), and each field through Quoted().
 */
#include "HeUnplacedRows.h"

#include "HeDBFileBase.h"
#include "HeDataTables.h"
#include "db/ycScramble.h"
#include "util/ycFormat.h"

#include <QSaveFile>
#include <QStringDecoder>

#include <algorithm>

namespace {

// Comments and notes are stored as blobs of text: they are read as text.
QString BlobText(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    // Bytes that are not valid UTF-8, or that contain a zero byte, are shown in hex: 41 42 gives
    // AB, while 41 00 gives X'4100'.
    if (!decoder.hasError() && !bytes.contains('\0'))
        return text;
    return QStringLiteral("X'%1'").arg(QString::fromLatin1(bytes.toHex().toUpper()));
}

QString ValueText(const THePageValue &value)
{
    switch (value.kind) {
    case THePageValue::Null: return {};
    case THePageValue::Integer: return QString::number(value.integer);
    // 17 significant digits are enough for a double to be read back as exactly the same value.
    case THePageValue::Real: return QString::number(value.real, 'g', 17);
    case THePageValue::Text: return QString::fromUtf8(value.bytes);
    case THePageValue::Blob: return BlobText(value.bytes);
    }
    return {};
}

// The hash looks names up by exact case, so the keys are walked and compared without regard to
// case.
QStringList SecretColumnsOf(const THeSecretColumns &secrets, const QString &table)
{
    for (auto it = secrets.cbegin(); it != secrets.cend(); ++it)
        if (it.key().compare(table, Qt::CaseInsensitive) == 0)
            return it.value();
    return {};
}

// A row that could be of several tables is unscrambled only where each of
// them keeps a secret in that column: a guess would spoil a plain value.
bool IsSecret(const THeUnplacedRow &r, qsizetype index, const THeSecretColumns &secrets)
{
    // Without this test a row with no candidate table would pass the loop below untouched and
    // count as secret.
    if (r.tables.isEmpty())
        return false;
    for (const QString &name : r.tables) {
        const THeTableDef *table = THeDataTables::FindTable(name);
        // A row may hold more values than the candidate table has columns, so the index is checked
        // before the column is read.
        if (!table || index >= qsizetype(table->columns.size())
            || !SecretColumnsOf(secrets, name).contains(QLatin1String(table->columns[index].name), Qt::CaseInsensitive))
            return false;
    }
    return true;
}

// Only a text the program scrambled unscrambles back whole; any other (a
// value spoilt by the damage) is written as it was stored.
QString SecretText(const THePageValue &value)
{
    const QString stored = QString::fromUtf8(value.bytes);
    const QString clear = TycEncryption::Decrypt(stored, DataFileScrambleKey);
    // Scrambling the result again must give the stored text exactly; otherwise the stored text is
    // returned unchanged.
    return TycEncryption::Encrypt(clear, DataFileScrambleKey) == stored ? clear : stored;
}

// A field is quoted only if it holds a comma, a quote or a line break, and inner quotes are
// doubled: a"b becomes "a""b".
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

// Filters out the unreadable rows; the overload for a single row takes what it is given without
// this test.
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
    // Counts rows, not keys: three rows refused over the same key give 3.
    return int(std::count_if(m_rows.cbegin(), m_rows.cend(),
                             [](const THeUnplacedRow &r) { return r.reason == THeUnplacedRow::KeyTaken; }));
}

QString THeUnplacedRows::Text(const THeSecretColumns &secrets) const
{
    // Rows can differ in length, so the header follows the longest: rows of 3 and 5 values give
    // Value 1 to Value 5, and the shorter line simply ends earlier.
    qsizetype width = 0;
    for (const THeUnplacedRow &r : m_rows)
        width = qMax(width, r.row.values.size());
    QStringList header{QStringLiteral("Why kept"), QStringLiteral("Could be a row of"), QStringLiteral("Page"),
                       QStringLiteral("Row ID")};
    for (qsizetype i = 1; i <= width; i++)
        header << QStringLiteral("Value %1").arg(i);
    QString text = QChar(0xFEFF) + Line(header);
    for (const THeUnplacedRow &r : m_rows) {
        QStringList fields{ReasonText(r.reason), r.tables.join(QStringLiteral(" or ")), QString::number(r.page),
                           QString::number(r.row.rowid)};
        for (qsizetype i = 0; i < r.row.values.size(); i++) {
            const THePageValue &value = r.row.values[i];
            // Only values stored as text are tried for unscrambling; a number or blob in a secret
            // column is written like any other value.
            fields << (value.kind == THePageValue::Text && IsSecret(r, i, secrets) ? SecretText(value)
                                                                                  : ValueText(value));
        }
        text += Line(fields);
    }
    return text;
}

void THeUnplacedRows::Write(const QString &fileName, const THeSecretColumns &secrets) const
{
    const QByteArray bytes = Text(secrets).toUtf8();
    // Made for its owner alone before a byte of it is written: it may hold
    // passwords in clear. Until the commit the file is a temporary one
    // beside it, so a failure leaves no part of it and an older file whole.
    QSaveFile file(fileName);
    // Each step runs only if the one before it succeeded, so commit() is not reached after a short
    // write, and the permissions are narrowed before the content goes in.
    const bool written = file.open(QIODevice::WriteOnly)
                         && file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
                         && file.write(bytes) == bytes.size() && file.commit();
    if (!written)
        throw EHeDBFileException(FormatArgs(QStringLiteral("Cannot write the rows kept aside to \"%s\": %s."),
                                            fileName, file.errorString()));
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

// ReasonOf() finds a reason by comparing with these exact texts, so rewording one makes a text
// saved with the old wording read back as AnyOf.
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
    // AnyOf is not in the list because the fallback below already returns it, for its own text as
    // for an unknown one.
    for (const THeUnplacedRow::TReason reason :
         {THeUnplacedRow::NoTable, THeUnplacedRow::KeyTaken, THeUnplacedRow::NotItsTable})
        if (text == ReasonText(reason))
            return reason;
    return THeUnplacedRow::AnyOf;
}
