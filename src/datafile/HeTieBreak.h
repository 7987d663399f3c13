#pragma once
// Tells which of the tables a page of rows fits it belongs to, in a file
// without a pointer map, and only where the rows leave no doubt: a table is
// ruled out when it already holds a rescued row with one of the rows' keys;
// when a row names a parent (a folder of its type, a category of its type,
// a contact, an event, a task) that a parent table read whole does not
// hold; or, for a table of records, when the folder links, read whole, file
// no record of its type under a row's id (the program files every record
// in a folder). Of the tables left, one whose rows all name a parent of the
// rows' own record type (a folder link's folder, a category link's
// category) wins over tables whose rows only name an id. Anything else is a
// tie: ids are numbered per table, so a match by id alone may be chance.

#include <QList>

#include <functional>

class THeRowWriter;
class TycSQLiteConnection;
struct THePageRow;
struct THeTableDef;

class THeTieBreak
{
public:
    // Whether every row of the table is in the repaired file.
    using TClosed = std::function<bool(const THeTableDef &table)>;

    THeTieBreak(TycSQLiteConnection &target, THeRowWriter &writer, TClosed closed);

    // The table the rows belong to; nullptr while it cannot be told.
    const THeTableDef *Choose(const QList<const THeTableDef *> &candidates, const QList<THePageRow> &rows);

private:
    bool RuledOut(const THeTableDef &table, const QList<THePageRow> &rows);
    bool NamesMissingParent(const THeTableDef &table, const THePageRow &row);
    bool Unfiled(const THeTableDef &table, const THePageRow &row);
    // Every row names a parent of its own record type.
    bool TypedParents(const THeTableDef &table, const QList<THePageRow> &rows);
    bool ParentExists(const THeTableDef &table, const THePageRow &row, size_t column, bool typed);

    TycSQLiteConnection &m_target;
    THeRowWriter &m_writer;
    TClosed m_closed;
};
