#include "HeRowRescue.h"

#include "db/ycSQLiteDB.h"

#include <sqlite3.h>

#include <limits>
#include <optional>

namespace {

class TStatement
{
public:
    TStatement(TycSQLiteConnection &connection, const QString &sql) : m_stmt(connection.Prepare(sql)) {}
    ~TStatement() { sqlite3_finalize(m_stmt); }
    TStatement(const TStatement &) = delete;
    TStatement &operator=(const TStatement &) = delete;
    operator sqlite3_stmt *() const { return m_stmt; }

private:
    sqlite3_stmt *m_stmt;
};

QString Quote(const QString &name)
{
    return u'"' + QString(name).replace(u'"', QLatin1String("\"\"")) + u'"';
}

// What a seek to a row id finds: the first row at or after it, no row, or
// an unreadable page on the way.
struct TProbe
{
    enum TKind { Row, End, Unreadable } kind;
    qint64 rowid = 0;
};

class TTableRescue
{
public:
    TTableRescue(TycSQLiteConnection &source, TycSQLiteConnection &target, const QString &table,
                 const QStringList &columns)
        : m_scan(source, QStringLiteral("SELECT rowid, %1 FROM %2 WHERE rowid >= ?1 ORDER BY rowid")
                             .arg(Quoted(columns), Quote(table))),
          m_probe(source, QStringLiteral("SELECT rowid FROM %1 WHERE rowid >= ?1 ORDER BY rowid LIMIT 1")
                              .arg(Quote(table))),
          m_insert(target, QStringLiteral("INSERT OR REPLACE INTO %1 (%2) VALUES (%3)")
                               .arg(Quote(table), Quoted(columns),
                                    QStringList(columns.size(), QStringLiteral("?")).join(u','))),
          m_columnCount(int(columns.size()))
    {
    }

    int Run()
    {
        qint64 from = std::numeric_limits<qint64>::min();
        for (;;) {
            std::optional<qint64> last;
            if (Scan(from, last))
                break;
            const std::optional<qint64> next = NextReadable(last ? *last + 1 : from, !last, from);
            if (!next)
                break;
            from = *next;
        }
        return m_copied;
    }

private:
    static QString Quoted(const QStringList &columns)
    {
        QStringList quoted;
        for (const QString &c : columns)
            quoted << Quote(c);
        return quoted.join(u',');
    }

    // Copies the rows from the id on; true when it reached the end.
    bool Scan(qint64 from, std::optional<qint64> &last)
    {
        sqlite3_bind_int64(m_scan, 1, from);
        int rc;
        while ((rc = sqlite3_step(m_scan)) == SQLITE_ROW) {
            for (int i = 0; i < m_columnCount; i++)
                sqlite3_bind_value(m_insert, i + 1, sqlite3_column_value(m_scan, i + 1));
            if (sqlite3_step(m_insert) == SQLITE_DONE)
                m_copied++;
            sqlite3_reset(m_insert);
            last = sqlite3_column_int64(m_scan, 0);
        }
        sqlite3_reset(m_scan);
        return rc == SQLITE_DONE;
    }

    TProbe Probe(qint64 rowid)
    {
        sqlite3_bind_int64(m_probe, 1, rowid);
        const int rc = sqlite3_step(m_probe);
        TProbe probe{rc == SQLITE_ROW ? TProbe::Row : rc == SQLITE_DONE ? TProbe::End : TProbe::Unreadable};
        if (probe.kind == TProbe::Row)
            probe.rowid = sqlite3_column_int64(m_probe, 0);
        sqlite3_reset(m_probe);
        return probe;
    }

    // Where reading can go on after a failure at `position`; nothing when no
    // readable row follows. `stalled`: the scan from `from` read no row.
    std::optional<qint64> NextReadable(qint64 position, bool stalled, qint64 from)
    {
        const TProbe probe = Probe(position);
        if (probe.kind == TProbe::End)
            return std::nullopt;
        if (probe.kind == TProbe::Row) {
            // The row's own content cannot be read: it is left out.
            if (stalled && probe.rowid == from)
                return probe.rowid == std::numeric_limits<qint64>::max() ? std::nullopt
                                                                        : std::optional<qint64>(probe.rowid + 1);
            return probe.rowid;
        }
        // Seeks farther and farther out until one lands on a readable page,
        // then back to the first id that does.
        qint64 bad = position;
        qint64 good = 0;
        for (qint64 step = 1;; step *= 2) {
            if (step > std::numeric_limits<qint64>::max() / 2
                || position > std::numeric_limits<qint64>::max() - step)
                return std::nullopt;
            const qint64 candidate = position + step;
            if (Probe(candidate).kind != TProbe::Unreadable) {
                good = candidate;
                break;
            }
            bad = candidate;
        }
        while (good - bad > 1) {
            const qint64 middle = bad + (good - bad) / 2;
            if (Probe(middle).kind == TProbe::Unreadable)
                bad = middle;
            else
                good = middle;
        }
        return good;
    }

    TStatement m_scan;
    TStatement m_probe;
    TStatement m_insert;
    int m_columnCount;
    int m_copied = 0;
};

} // namespace

QStringList THeRowRescue::ColumnsOf(TycSQLiteConnection &connection, const QString &table)
{
    QStringList columns;
    TStatement info(connection, QStringLiteral("PRAGMA table_info(%1)").arg(Quote(table)));
    while (sqlite3_step(info) == SQLITE_ROW)
        columns << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(info, 1)));
    return columns;
}

int THeRowRescue::CopyTable(TycSQLiteConnection &source, TycSQLiteConnection &target, const QString &table)
{
    const QStringList sourceColumns = ColumnsOf(source, table);
    QStringList columns;
    for (const QString &column : ColumnsOf(target, table))
        if (sourceColumns.contains(column, Qt::CaseInsensitive))
            columns << column;
    if (columns.isEmpty())
        return 0;
    return TTableRescue(source, target, table, columns).Run();
}

int THeRowRescue::DropDanglingRows(TycSQLiteConnection &target)
{
    int dropped = 0;
    for (;;) {
        QList<QPair<QString, qint64>> rows;
        {
            TStatement check(target, QStringLiteral("PRAGMA foreign_key_check"));
            while (sqlite3_step(check) == SQLITE_ROW)
                rows.append({QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(check, 0))),
                             sqlite3_column_int64(check, 1)});
        }
        if (rows.isEmpty())
            return dropped;
        for (const auto &row : rows)
            dropped += target.ExecSQL(QStringLiteral("DELETE FROM %1 WHERE rowid = %2")
                                          .arg(Quote(row.first))
                                          .arg(row.second));
    }
}
