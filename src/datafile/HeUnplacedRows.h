#pragma once
// The rows of a damaged file that could be read but not put into the
// repaired file: no table could be told for them, or their table already
// holds a row with their key. None is dropped: the repaired file keeps them
// (see THeLostAndFound), and they are written out to a CSV file only when
// the user asks for it.

#include "HePageReader.h"

#include <QHash>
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

// The columns each table keeps scrambled (passwords, registration codes),
// by table name.
using THeSecretColumns = QHash<QString, QStringList>;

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
    // page, the row id, then the values: text as text (a blob too where it
    // is text, else as X'hex'), numbers as numbers. A value of a column that
    // is secret in every table the row could be of is written in clear when
    // it unscrambles, else as stored. Written whole or not at all, and only
    // the file's owner may read it. Raises when it cannot be written.
    void Write(const QString &fileName, const THeSecretColumns &secrets = {}) const;

    static QString ReasonText(THeUnplacedRow::TReason reason);
    // The reason a text of ReasonText names; AnyOf for any other text.
    static THeUnplacedRow::TReason ReasonOf(const QString &text);

private:
    QString Text(const THeSecretColumns &secrets) const;

    QList<THeUnplacedRow> m_rows;
};
