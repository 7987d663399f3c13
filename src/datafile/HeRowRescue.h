#pragma once
// Copies the tables of a damaged file that the engine can still read whole
// into the repaired file, each in one statement: the fast path of a repair.
// A table the engine meets damage in is left as it was, for the rows of its
// intact pages to be read one page at a time.

#include <QSet>
#include <QString>

class TycSQLiteConnection;

// What the repair read of one table.
struct THeCopiedRows
{
    QSet<qint64> rowids;   // the source row ids read from its pages
    QSet<qint64> lost;     // rows met whose content could not be read
    bool complete = false; // the engine read the whole table
};

class THeRowRescue
{
public:
    // Copies every row of `schema`.table (an attached database) with its row
    // id; a row of the target with the same key is replaced. True when the
    // whole table was read; else the target's table is as it was.
    static bool CopyTable(TycSQLiteConnection &target, const QString &schema, const QString &table);

private:
    static bool Run(TycSQLiteConnection &target, const QString &statement);
};
