#pragma once
// Writes the rows read from the pages of a damaged file into the repaired
// file, each with its row id. A row takes the place of a row every new file
// starts with (a calendar, a top folder, a label) that holds its key, but
// never of a row read from the damaged file: a second row with a key
// already rescued is a conflict, counted and kept aside with the rows that
// could not be placed, never written over nor skipped.

#include "HeRowRescue.h"
#include "HeUnplacedRows.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <memory>

class TycSQLiteConnection;
struct THeTableDef;

class THeRowWriter
{
public:
    // Notes the rows the target holds now as the ones every file starts with.
    THeRowWriter(TycSQLiteConnection &target, QHash<QString, THeCopiedRows> &copied, THeUnplacedRows &unplaced);
    ~THeRowWriter();
    THeRowWriter(const THeRowWriter &) = delete;
    THeRowWriter &operator=(const THeRowWriter &) = delete;

    void Take(const THeTableDef &table, const QList<THePageRow> &rows, quint32 page);
    // Whether a row already rescued into the table has the row's key.
    bool KeyTaken(const THeTableDef &table, const THePageRow &row);
    // Rows written without the values a lost overflow page took.
    int CutValues() const { return m_cutValues; }

private:
    struct TTable;
    TTable &Table(const THeTableDef &table);
    // Answers whether the row is in the repaired file.
    bool TakeRow(TTable &table, THeCopiedRows &copied, const THePageRow &row, quint32 page);
    bool Write(TTable &table, const THePageRow &row);
    // SQLITE_DONE, or SQLITE_CONSTRAINT for a row id, key or unique value
    // the table holds already; any other failure raises.
    int Insert(TTable &table, const THePageRow &row);
    // Answers whether every row the row clashes with was one every file
    // starts with; those rows are then gone.
    bool RemoveInitialClashes(TTable &table, const THePageRow &row);
    QList<qint64> Rowids(sqlite3_stmt *query, const THePageRow &row);

    TycSQLiteConnection &m_target;
    QHash<QString, THeCopiedRows> &m_copied;
    THeUnplacedRows &m_unplaced;
    QHash<QString, std::shared_ptr<TTable>> m_tables; // upper-case table name
    QHash<QString, QSet<qint64>> m_initial;           // the first rows still there, by row id
    int m_cutValues = 0;
};
