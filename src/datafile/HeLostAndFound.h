#pragma once
// The rows a repair could read but not place (no table could be told for
// them, or their table already held their key) stay inside the repaired,
// encrypted file, in a table of their own beside the program's tables, each
// value as it was stored: text as text, a password as the program scrambles
// it. A later repair of that file carries them over, never doubling them.
// They leave the encryption only when the user has them written out.

#include "HeUnplacedRows.h"

#include <QList>
#include <QStringList>

class TycConnectionBase;
class TycSQLiteConnection;

class THeLostAndFound
{
public:
    THeLostAndFound() = delete;

    static constexpr const char *TableName = "T_LostAndFound";

    // Keeps the rows, the table made on the first; no rows, no table.
    static void Add(TycSQLiteConnection &target, const THeUnplacedRows &rows);
    // The rows the table of a damaged file held, as read from its pages:
    // why, the tables, the page, the row id, then the values.
    static void AddKept(TycSQLiteConnection &target, const QList<THePageRow> &keptRows);
    // The rows the file keeps; none when it has no such table.
    static THeUnplacedRows Read(TycSQLiteConnection &connection);

private:
    static void Create(TycSQLiteConnection &target);
    static int ValueColumns();
};
