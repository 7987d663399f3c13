#pragma once
// A prepared statement of a connection, finalized with its owner, for the
// repair's row-by-row reads and writes.

#include "db/ycSQLiteDB.h"

#include <QString>

#include <sqlite3.h>

class THeStatement
{
public:
    THeStatement(TycSQLiteConnection &connection, const QString &sql) : m_stmt(connection.Prepare(sql)) {}
    ~THeStatement() { sqlite3_finalize(m_stmt); }
    THeStatement(const THeStatement &) = delete;
    THeStatement &operator=(const THeStatement &) = delete;
    operator sqlite3_stmt *() const { return m_stmt; }

    // Steps once and resets; true when it gave a row or ran to its end.
    bool Run()
    {
        const int rc = sqlite3_step(m_stmt);
        sqlite3_reset(m_stmt);
        return rc == SQLITE_ROW || rc == SQLITE_DONE;
    }
    // Steps once and resets; true when it gave a row.
    bool Found()
    {
        const bool found = sqlite3_step(m_stmt) == SQLITE_ROW;
        sqlite3_reset(m_stmt);
        return found;
    }

private:
    sqlite3_stmt *m_stmt;
};

inline QString HeQuoteName(const QString &name)
{
    return u'"' + QString(name).replace(u'"', QLatin1String("\"\"")) + u'"';
}
