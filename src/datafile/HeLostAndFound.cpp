/*
 * Stores unplaced rows in a table of their own and reads them back. Add() writes rows with their
 * four leading columns, AddKept() writes rows that already contain those columns, and both make
 * the table on demand and push each row through Step(). Read() rebuilds the reason, the candidate
 * tables, the page, the row id and the values. The column order set in Create() binds them
 * together, since the inserts and the reading go by position and not by name.
 */
#include "HeLostAndFound.h"

#include "HeDataTables.h"
#include "HeStatement.h"

#include <algorithm>

namespace {

// Why, the tables it could belong to, the page it was read from and its row
// id come before the values.
constexpr int LeadingColumns = 4;

QString LostAndFoundName()
{
    return QLatin1String(THeLostAndFound::TableName);
}

void Step(TycSQLiteConnection &target, THeStatement &insert)
{
    if (sqlite3_step(insert) != SQLITE_DONE) {
        sqlite3_reset(insert);
        target.RaiseError();
    }
    sqlite3_reset(insert);
    // Resetting keeps the bound values, so they are cleared separately. Otherwise a row of three
    // values written after one of five would inherit the fourth and fifth.
    sqlite3_clear_bindings(insert);
}

THePageValue ColumnValue(sqlite3_stmt *stmt, int column)
{
    THePageValue value;
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER:
        value.kind = THePageValue::Integer;
        value.integer = sqlite3_column_int64(stmt, column);
        break;
    case SQLITE_FLOAT:
        value.kind = THePageValue::Real;
        value.real = sqlite3_column_double(stmt, column);
        break;
    case SQLITE_TEXT:
    case SQLITE_BLOB: {
        value.kind = sqlite3_column_type(stmt, column) == SQLITE_TEXT ? THePageValue::Text : THePageValue::Blob;
        // Text is read through the blob call as well, so its bytes come as stored. The length is
        // taken separately because they may contain zero bytes.
        const char *bytes = static_cast<const char *>(sqlite3_column_blob(stmt, column));
        value.bytes = QByteArray(bytes, sqlite3_column_bytes(stmt, column));
        break;
    }
    default: break;
    }
    return value;
}

} // namespace

// Enough value columns for a row of the widest table; they take any kind of
// value as it comes.
int THeLostAndFound::ValueColumns()
{
    size_t widest = 0;
    for (const THeTableDef &table : THeDataTables::Tables())
        widest = std::max(widest, table.columns.size());
    return int(widest);
}

void THeLostAndFound::Create(TycSQLiteConnection &target)
{
    QStringList columns{QStringLiteral("C_Reason VARCHAR(255)"), QStringLiteral("C_Tables VARCHAR(255)"),
                        QStringLiteral("C_Page INT"), QStringLiteral("C_RowID INT")};
    // A column declared without a type converts nothing, so a number stored as text stays text.
    for (int i = 1; i <= ValueColumns(); i++)
        columns << QStringLiteral("C_Value%1").arg(i);
    // Add() and AddKept() may both run on one file; the second then finds the table there.
    target.ExecSQL(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2)").arg(LostAndFoundName(), columns.join(QStringLiteral(", "))));
}

void THeLostAndFound::Add(TycSQLiteConnection &target, const THeUnplacedRows &rows)
{
    if (rows.Count() == 0)
        return;
    Create(target);
    THeStatement insert(target, QStringLiteral("INSERT INTO %1 VALUES (%2)")
                                    .arg(LostAndFoundName(), QStringLiteral("?,").repeated(LeadingColumns + ValueColumns()).chopped(1)));
    for (const THeUnplacedRow &kept : rows.Rows()) {
        const QByteArray reason = THeUnplacedRows::ReasonText(kept.reason).toUtf8();
        const QByteArray tables = kept.tables.join(u' ').toUtf8();
        sqlite3_bind_text(insert, 1, reason.constData(), int(reason.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 2, tables.constData(), int(tables.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int64(insert, 3, kept.page);
        sqlite3_bind_int64(insert, 4, kept.row.rowid);
        // Parameters count from 1, so value 0 goes to parameter 5. Values beyond the widest table
        // are dropped, and absent ones stay NULL.
        for (qsizetype i = 0; i < kept.row.values.size() && i < ValueColumns(); i++)
            kept.row.values[i].Bind(insert, int(LeadingColumns + i + 1));
        Step(target, insert);
    }
}

void THeLostAndFound::AddKept(TycSQLiteConnection &target, const QList<THePageRow> &keptRows)
{
    if (keptRows.isEmpty())
        return;
    Create(target);
    THeStatement insert(target, QStringLiteral("INSERT INTO %1 VALUES (%2)")
                                    .arg(LostAndFoundName(), QStringLiteral("?,").repeated(LeadingColumns + ValueColumns()).chopped(1)));
    for (const THePageRow &row : keptRows) {
        // These values include the leading columns, so value 0, the reason, goes to parameter 1.
        for (qsizetype i = 0; i < row.values.size() && i < LeadingColumns + ValueColumns(); i++)
            row.values[i].Bind(insert, int(i + 1));
        Step(target, insert);
    }
}

THeUnplacedRows THeLostAndFound::Read(TycSQLiteConnection &connection)
{
    THeUnplacedRows rows;
    THeStatement exists(connection, QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = '%1'")
                                        .arg(LostAndFoundName()));
    if (!exists.Found())
        return rows;
    THeStatement select(connection, QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(LostAndFoundName()));
    int rc;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        THePageRow row;
        // This is the stored C_RowID, not the rowid this table gave the row.
        row.rowid = sqlite3_column_int64(select, 3);
        const QString reason = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(select, 0)));
        const QStringList tables = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(select, 1)))
                                       .split(u' ', Qt::SkipEmptyParts);
        // A row has the columns of the tables it could be of; one that fits
        // none ends at its last value.
        const THeTableDef *table = tables.isEmpty() ? nullptr : THeDataTables::FindTable(tables.front());
        // If the first table named is known and has six columns, last is 4 + 6 - 1 = 9 and
        // trailing NULLs count as values. Otherwise last begins at the final column and moves left
        // past NULLs.
        int last = table ? LeadingColumns + int(table->columns.size()) - 1 : sqlite3_column_count(select) - 1;
        while (!table && last >= LeadingColumns && sqlite3_column_type(select, last) == SQLITE_NULL)
            last--;
        for (int column = LeadingColumns; column <= last; column++)
            row.values << ColumnValue(select, column);
        rows.Add(THeUnplacedRows::ReasonOf(reason), tables, quint32(sqlite3_column_int64(select, 2)), row);
    }
    // The loop also ends on an error, which must not pass for a complete list.
    if (rc != SQLITE_DONE)
        connection.RaiseError();
    return rows;
}
