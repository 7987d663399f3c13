#pragma once
// The rows of a damaged file that could be read but not put into the
// repaired file: no table could be told for them, or their table already
// holds a row with their key. None is dropped: they are written to a CSV
// file beside the damaged original, where the user can get them back.

#include "HePageReader.h"

#include <QList>
#include <QString>
#include <QStringList>

struct THeUnplacedRow
{
    enum TReason { AnyOf, NoTable, KeyTaken, NotItsTable };
    TReason reason = AnyOf;
    QStringList tables; // the tables it could belong to, or the one it was read from
    quint32 page = 0;
    THePageRow row;
};

class THeUnplacedRows
{
public:
    // The readable rows of the page.
    void Add(THeUnplacedRow::TReason reason, const QStringList &tables, quint32 page, const QList<THePageRow> &rows);
    void Add(THeUnplacedRow::TReason reason, const QStringList &tables, quint32 page, const THePageRow &row);
    int Count() const { return int(m_rows.size()); }
    // The rows whose key their table already held.
    int Conflicts() const;
    const QList<THeUnplacedRow> &Rows() const { return m_rows; }

    // UTF-8 with a byte-order mark, one line per row: why, the tables, the
    // page, the row id, then the values as stored (a blob as X'hex'). Only
    // the file's owner may read it: it holds rows of an encrypted file.
    // Raises when it cannot be written whole.
    void Write(const QString &fileName) const;
    // A free name beside the damaged file: "<name> (unplaced rows).csv".
    static QString FileNameBeside(const QString &fileName);

private:
    QString Text() const;

    QList<THeUnplacedRow> m_rows;
};
