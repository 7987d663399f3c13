/*
 * Writes rows read from pages into the repaired file without letting one rescued row overwrite
 * another. A row is checked against its table's definition, then inserted; if a constraint stops
 * it, the rows it clashes with are deleted and the insert tried once more, but only when all of
 * them were there when the writer was made. A row that still finds no place goes to the unplaced
 * rows with its reason. The row ids written and lost are noted per table in the shared copy
 * record.
 */
#include "HeRowWriter.h"

#include "HeDataTables.h"
#include "HeRowFit.h"
#include "HeStatement.h"

namespace {

QString Upper(const char *name)
{
    return QString::fromLatin1(name).toUpper();
}

// "?n" for the column: the row id is ?1, the columns follow in order.
QString Parameter(const THeTableDef &table, const QString &column)
{
    // The second column, at i = 1, gives "?3". The numbers must agree with those Bind uses.
    for (size_t i = 0; i < table.columns.size(); i++)
        if (column == QLatin1String(table.columns[i].name))
            return QStringLiteral("?%1").arg(i + 2);
    return {};
}

// With foldNulls two NULLs count as equal, which a plain = never reports; without it a clash
// between two rows with a NULL parent would be missed.
QString Equal(const THeTableDef &table, const QStringList &columns, bool foldNulls)
{
    QStringList terms;
    for (const QString &column : columns)
        terms << (foldNulls ? QStringLiteral("IFNULL(%1, -2147483648) = IFNULL(%2, -2147483648)")
                            : QStringLiteral("%1 = %2"))
                     .arg(column, Parameter(table, column));
    return u'(' + terms.join(QStringLiteral(" AND ")) + u')';
}

// Every way a row can clash with another: its row id, its key and the
// values the unique indexes hold, NULL parents folded as those fold them.
QString ClashCondition(const THeTableDef &table)
{
    QStringList terms{QStringLiteral("rowid = ?1"), Equal(table, table.primaryKey, false)};
    for (const THeColumnDef &column : table.columns)
        if (column.uniqueIndex)
            terms << Equal(table, {QLatin1String(column.name)}, false);
    if (table.uniqueName)
        terms << Equal(table, table.uniqueColumns, true);
    return terms.join(QStringLiteral(" OR "));
}

// The count is the highest parameter number in the statement, so a query on the first column alone
// has 2 and takes just the row id and the first value. The statement must have been reset before.
void Bind(sqlite3_stmt *stmt, const THePageRow &row)
{
    const int count = sqlite3_bind_parameter_count(stmt);
    if (count >= 1)
        sqlite3_bind_int64(stmt, 1, row.rowid);
    for (qsizetype i = 0; i < row.values.size() && i + 2 <= count; i++)
        row.values[i].Bind(stmt, int(i + 2));
}

} // namespace

// The prepared statements of one table, made once and reset after each use. The definition is held
// by reference and must outlive them.
struct THeRowWriter::TTable
{
    TTable(TycSQLiteConnection &target, const THeTableDef &def);
    const THeTableDef &def;
    THeStatement insert;
    THeStatement clashes;
    THeStatement key;
    THeStatement remove;
};

THeRowWriter::TTable::TTable(TycSQLiteConnection &target, const THeTableDef &table)
    : def(table),
      insert(target, [&] {
          QStringList columns;
          for (const THeColumnDef &column : table.columns)
              columns << QLatin1String(column.name);
          // Each bare "?" takes the next number after ?1, so two columns become ?2 and ?3, the
          // same numbers Parameter gives.
          return QStringLiteral("INSERT INTO %1 (rowid, %2) VALUES (?1%3)")
              .arg(QLatin1String(table.name), columns.join(u','),
                   QString(QStringLiteral(",?")).repeated(columns.size()));
      }()),
      clashes(target,
              QStringLiteral("SELECT rowid FROM %1 WHERE %2").arg(QLatin1String(table.name), ClashCondition(table))),
      key(target, QStringLiteral("SELECT rowid FROM %1 WHERE %2")
                      .arg(QLatin1String(table.name), Equal(table, table.primaryKey, false))),
      remove(target, QStringLiteral("DELETE FROM %1 WHERE rowid = ?1").arg(QLatin1String(table.name)))
{
}

THeRowWriter::THeRowWriter(TycSQLiteConnection &target, QHash<QString, THeCopiedRows> &copied,
                           THeUnplacedRows &unplaced)
    : m_target(target), m_copied(copied), m_unplaced(unplaced)
{
    // Whatever the tables hold now counts as replaceable, so the writer must be made before any
    // rescued row is written.
    for (const THeTableDef &table : THeDataTables::Tables()) {
        THeStatement rows(m_target, QStringLiteral("SELECT rowid FROM %1").arg(QLatin1String(table.name)));
        while (sqlite3_step(rows) == SQLITE_ROW)
            m_initial[Upper(table.name)].insert(sqlite3_column_int64(rows, 0));
    }
}

THeRowWriter::~THeRowWriter() = default;

THeRowWriter::TTable &THeRowWriter::Table(const THeTableDef &table)
{
    std::shared_ptr<TTable> &t = m_tables[Upper(table.name)];
    // Prepared at the first row for the table; the shared pointer keeps the returned reference
    // valid when the hash grows.
    if (!t)
        t = std::make_shared<TTable>(m_target, table);
    return *t;
}

void THeRowWriter::Take(const THeTableDef &table, const QList<THePageRow> &rows, quint32 page)
{
    THeCopiedRows &copied = m_copied[QString::fromLatin1(table.name).toUpper()];
    TTable &t = Table(table);
    for (const THePageRow &row : rows) {
        if (row.readable) {
            TakeRow(t, copied, row, page);
            continue;
        }
        // A value cut short is never written as if whole: the row is kept
        // without it, or counted lost.
        const std::optional<THePageRow> mended = THeRowFit::WithoutCutValues(table, row);
        if (!mended) {
            copied.lost.insert(row.rowid);
            continue;
        }
        // Counts rows, not values, and only those that were written.
        if (TakeRow(t, copied, *mended, page))
            m_cutValues++;
    }
}

bool THeRowWriter::TakeRow(TTable &table, THeCopiedRows &copied, const THePageRow &row, quint32 page)
{
    const QString name = QLatin1String(table.def.name);
    if (!THeRowFit::Fits(table.def, row)) {
        m_unplaced.Add(THeUnplacedRow::NotItsTable, {name}, page, row);
        return false;
    }
    if (!Write(table, row)) {
        m_unplaced.Add(THeUnplacedRow::KeyTaken, {name}, page, row);
        return false;
    }
    copied.rowids.insert(row.rowid);
    // A row met unreadable on one page may be read from another; it is then no longer lost.
    copied.lost.remove(row.rowid);
    return true;
}

bool THeRowWriter::Write(TTable &table, const THePageRow &row)
{
    // Clashes are looked up only after a failed insert, so a row without conflict costs one
    // statement.
    return Insert(table, row) == SQLITE_DONE
           || (RemoveInitialClashes(table, row) && Insert(table, row) == SQLITE_DONE);
}

int THeRowWriter::Insert(TTable &table, const THePageRow &row)
{
    Bind(table.insert, row);
    const int rc = sqlite3_step(table.insert);
    // The low byte holds the primary code: 2067, a unique index violation, gives 19,
    // SQLITE_CONSTRAINT. Other failures are no matter of the row and are raised.
    if (rc != SQLITE_DONE && (rc & 0xFF) != SQLITE_CONSTRAINT) {
        // Message and code are read before the reset, which may change them.
        const QString message = QString::fromUtf8(sqlite3_errmsg(m_target.Handle()));
        const int code = sqlite3_extended_errcode(m_target.Handle());
        sqlite3_reset(table.insert);
        m_target.RaiseEngineError(message, code);
    }
    sqlite3_reset(table.insert);
    return rc == SQLITE_DONE ? SQLITE_DONE : SQLITE_CONSTRAINT;
}

bool THeRowWriter::RemoveInitialClashes(TTable &table, const THePageRow &row)
{
    QSet<qint64> &initial = m_initial[Upper(table.def.name)];
    const QList<qint64> clashes = Rowids(table.clashes, row);
    // All clashes are checked before the first delete, so a single rescued row among them leaves
    // the table untouched.
    for (const qint64 rowid : clashes)
        if (!initial.contains(rowid))
            return false;
    for (const qint64 rowid : clashes) {
        sqlite3_bind_int64(table.remove, 1, rowid);
        if (!table.remove.Run())
            m_target.RaiseError();
        // The id may now go to a rescued row, which a later row with the same id must not replace.
        initial.remove(rowid);
    }
    // Without a clashing row the constraint was of another sort, such as NOT NULL, and a second
    // insert would fail too.
    return !clashes.isEmpty();
}

bool THeRowWriter::KeyTaken(const THeTableDef &table, const THePageRow &row)
{
    const QSet<qint64> &initial = m_initial[Upper(table.name)];
    // Initial rows do not count, since Write would replace them. Only the primary key is compared,
    // not the row id or the unique indexes.
    for (const qint64 rowid : Rowids(Table(table).key, row))
        if (!initial.contains(rowid))
            return true;
    return false;
}

QList<qint64> THeRowWriter::Rowids(sqlite3_stmt *query, const THePageRow &row)
{
    Bind(query, row);
    QList<qint64> rowids;
    int rc;
    while ((rc = sqlite3_step(query)) == SQLITE_ROW)
        rowids << sqlite3_column_int64(query, 0);
    // The ids are gathered and the query reset before the caller deletes any of those rows.
    sqlite3_reset(query);
    if (rc != SQLITE_DONE)
        m_target.RaiseError();
    return rowids;
}
