/*
 * Picks the one table a page of rows can belong to by checking the rows against what the target
 * database already holds. Choose() first drops candidates that RuledOut() disproves, then, if
 * several remain, looks for a single one whose rows TypedParents() confirms. The answers depend on
 * how far the repair has come: a missing parent or folder link counts only once m_closed reports
 * that table complete, so a page left undecided may be settled by a later call.
 */
#include "HeTieBreak.h"

#include "HeDataTables.h"
#include "HeRecordTables.h"
#include "HePageReader.h"
#include "HeRowFit.h"
#include "HeRowWriter.h"
#include "HeStatement.h"

namespace {

// The parent is of a record type too, and the row says which: a folder or
// category named by a link or a view setting must be of the link's type.
bool IsTyped(const THeTableDef &table, const THeColumnDef &column)
{
    // Both callers have found column.references set before they ask. C_InfoTypeID itself is left
    // out, as it holds the type and not a parent of that type.
    const THeTableDef *parent = THeDataTables::FindTable(QLatin1String(column.references));
    return THeRowFit::ColumnIndex(table, "C_InfoTypeID") >= 0 && parent
           && THeRowFit::ColumnIndex(*parent, "C_InfoTypeID") >= 0 && qstrcmp(column.name, "C_InfoTypeID") != 0;
}

} // namespace

THeTieBreak::THeTieBreak(TycSQLiteConnection &target, THeRowWriter &writer, TClosed closed)
    : m_target(target), m_writer(writer), m_closed(std::move(closed))
{
}

// With three candidates of which one is ruled out, the two left go on to the typed test: if one
// passes it is returned, if both or neither pass the result is nullptr.
const THeTableDef *THeTieBreak::Choose(const QList<const THeTableDef *> &candidates, const QList<THePageRow> &rows)
{
    QList<const THeTableDef *> left;
    for (const THeTableDef *table : candidates)
        if (!RuledOut(*table, rows))
            left << table;
    if (left.size() == 1)
        return left.front();
    const THeTableDef *typed = nullptr;
    for (const THeTableDef *table : left) {
        if (!TypedParents(*table, rows))
            continue;
        if (typed)
            return nullptr;
        typed = table;
    }
    return typed;
}

bool THeTieBreak::RuledOut(const THeTableDef &table, const QList<THePageRow> &rows)
{
    // One readable row that cannot be in the table is enough to exclude it; unreadable rows prove
    // nothing and are skipped.
    for (const THePageRow &row : rows)
        if (row.readable && (m_writer.KeyTaken(table, row) || NamesMissingParent(table, row) || Unfiled(table, row)))
            return true;
    return false;
}

bool THeTieBreak::Unfiled(const THeTableDef &table, const THePageRow &row)
{
    const QString guid = HeRecordTypeGuid(QLatin1String(table.name));
    const THeTableDef *links = THeDataTables::FindTable(QStringLiteral("T_InfoFolder"));
    // False here means "not disproved": the table holds no records, the links are not complete
    // yet, or the row has no integer id to look up.
    if (guid.isEmpty() || !links || !m_closed(*links) || row.values.value(0).kind != THePageValue::Integer)
        return false;
    THeStatement query(m_target, QStringLiteral("SELECT 1 FROM T_InfoFolder f JOIN T_InfoType t ON t.C_ID = "
                                                "f.C_InfoTypeID WHERE t.C_InfoTypeGUID = ?1 AND f.C_InfoID = ?2"));
    const QByteArray text = guid.toUtf8();
    // SQLITE_STATIC makes SQLite read the bytes where they are, so text must stay alive until
    // Found() has stepped the query.
    sqlite3_bind_text(query, 1, text.constData(), int(text.size()), SQLITE_STATIC);
    sqlite3_bind_int64(query, 2, row.values[0].integer);
    return !query.Found();
}

// Only a parent table read whole can tell that a parent is missing.
bool THeTieBreak::NamesMissingParent(const THeTableDef &table, const THePageRow &row)
{
    for (size_t i = 0; i < table.columns.size(); i++) {
        const THeColumnDef &column = table.columns[i];
        const THeTableDef *parent =
            column.references ? THeDataTables::FindTable(QLatin1String(column.references)) : nullptr;
        // Values are matched to columns by position, so the row needs a value for each column
        // tested. A null names no parent and so cannot name a missing one.
        if (parent && m_closed(*parent) && row.values[qsizetype(i)].kind == THePageValue::Integer
            && !ParentExists(table, row, i, IsTyped(table, column)))
            return true;
    }
    return false;
}

// Stricter than the tests above: each readable row must have at least one typed parent that
// exists. With no readable row the result is false, so an empty page confirms nothing.
bool THeTieBreak::TypedParents(const THeTableDef &table, const QList<THePageRow> &rows)
{
    bool any = false;
    for (const THePageRow &row : rows) {
        if (!row.readable)
            continue;
        bool named = false;
        for (size_t i = 0; i < table.columns.size() && !named; i++)
            named = table.columns[i].references && IsTyped(table, table.columns[i])
                    && row.values[qsizetype(i)].kind == THePageValue::Integer && ParentExists(table, row, i, true);
        if (!named)
            return false;
        any = true;
    }
    return any;
}

bool THeTieBreak::ParentExists(const THeTableDef &table, const THePageRow &row, size_t column, bool typed)
{
    const THeColumnDef &def = table.columns[column];
    // The table name is put into the text because SQL cannot bind an identifier; it comes from the
    // table definitions, not from the damaged file. The ids are bound, and ?2 exists only in the
    // typed form.
    THeStatement query(m_target, QStringLiteral("SELECT 1 FROM %1 WHERE C_ID = ?1%2")
                                     .arg(QLatin1String(def.references),
                                          typed ? QStringLiteral(" AND C_InfoTypeID = ?2") : QString()));
    sqlite3_bind_int64(query, 1, row.values[qsizetype(column)].integer);
    if (typed)
        sqlite3_bind_int64(query, 2, row.values[THeRowFit::ColumnIndex(table, "C_InfoTypeID")].integer);
    return query.Found();
}
