#pragma once
// The rows of a damaged file that could be read but not put into the
// repaired file: no table could be told for them, or their table already
// holds a row with their key. None is dropped: the repaired file keeps them
// (see THeLostAndFound), and they are written out to a CSV file only when
// the user asks for it.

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

    // The tables the rows could belong to, each once, in the order met.
    QStringList Tables() const;

    // UTF-8 with a byte-order mark, one line per row: why, the tables, the
    // page, the row id, then the values as stored (text as text, and a blob
    // as text too where it is text, else as X'hex'). Only the file's owner
    // may read it: it holds rows of an encrypted file, passwords among them
    // as the program stores them. Raises when it cannot be written whole.
    void Write(const QString &fileName) const;

    static QString ReasonText(THeUnplacedRow::TReason reason);
    // The reason a text of ReasonText names; AnyOf for any other text.
    static THeUnplacedRow::TReason ReasonOf(const QString &text);

private:
    QString Text() const;

    QList<THeUnplacedRow> m_rows;
};
