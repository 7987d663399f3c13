#pragma once
// Copies the rows of a damaged file that can still be read into another
// file, table by table. A stretch that cannot be read is stepped over by
// seeking past it, so one bad page costs only the rows on it.

#include <QString>
#include <QStringList>

class TycSQLiteConnection;

class THeRowRescue
{
public:
    // The columns both tables have are copied; a row the target refuses
    // (a duplicate key) is left out. Answers the number of rows copied.
    static int CopyTable(TycSQLiteConnection &source, TycSQLiteConnection &target, const QString &table);
    // Deletes the rows whose references point nowhere (their parents were
    // lost) until none is left; answers the number deleted.
    static int DropDanglingRows(TycSQLiteConnection &target);
    static QStringList ColumnsOf(TycSQLiteConnection &connection, const QString &table);
};
