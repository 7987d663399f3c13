/*
 * Turns the table descriptions into SQL for SQLite and finds a description by name.
 * CreateStatements() builds one CREATE TABLE from the column texts of columnSQL(), which takes the
 * type from ColumnTypeSQL(), and then adds the index statements. Nothing is executed here. The
 * statements must be run in the order given, as an index needs its table to exist.
 */
#include "HeDataTables.h"

const THeTableDef *THeDataTables::FindTable(const QString &name)
{
    for (const THeTableDef &table : Tables())
        if (name.compare(QLatin1String(table.name), Qt::CaseInsensitive) == 0)
            return &table;
    return nullptr;
}

QString THeDataTables::ColumnTypeSQL(const THeColumnDef &column)
{
    // Text compares without case as it did in the original engine; Booleans
    // are never NULL; keys are INT, never INTEGER PRIMARY KEY, which would
    // number rows on its own.
    switch (column.type) {
    case THeColumnType::Int: return QStringLiteral("INT");
    case THeColumnType::SmallInt: return QStringLiteral("SMALLINT");
    case THeColumnType::TinyInt: return QStringLiteral("TINYINT");
    case THeColumnType::YesNo: return QStringLiteral("BOOLEAN NOT NULL DEFAULT 0");
    case THeColumnType::DateTime: return QStringLiteral("DATETIME");
    case THeColumnType::VarChar: return QStringLiteral("VARCHAR(255) COLLATE NOCASE");
    case THeColumnType::Memo: return QStringLiteral("TEXT COLLATE NOCASE");
    case THeColumnType::Image: return QStringLiteral("BLOB");
    }
    return {};
}

namespace {

QString columnSQL(const THeColumnDef &column, bool isKey)
{
    QString sql = QLatin1String(column.name) + u' ' + THeDataTables::ColumnTypeSQL(column);
    // SQLite lets NULL into a primary key that is not INTEGER PRIMARY KEY, so key columns get NOT
    // NULL even when their description leaves it out. YesNo is left aside because its type text
    // already says NOT NULL.
    if ((column.notNull || isKey) && column.type != THeColumnType::YesNo)
        sql += QStringLiteral(" NOT NULL");
    if (column.references)
        sql += QStringLiteral(" REFERENCES %1(C_ID)").arg(QLatin1String(column.references));
    return sql;
}

} // namespace

QStringList THeDataTables::CreateStatements(const THeTableDef &table)
{
    const QString name = QLatin1String(table.name);
    QStringList definitions;
    for (const THeColumnDef &column : table.columns)
        definitions << columnSQL(column, table.primaryKey.contains(QLatin1String(column.name)));
    // The key is a constraint of the table and not part of a column, so that it can span several
    // columns.
    definitions << QStringLiteral("CONSTRAINT PrimaryIndex PRIMARY KEY (%1)").arg(table.primaryKey.join(u','));

    QStringList statements;
    statements << QStringLiteral("CREATE TABLE %1 (%2)").arg(name, definitions.join(QStringLiteral(", ")));
    for (const THeColumnDef &column : table.columns) {
        if (column.uniqueIndex)
            statements << QStringLiteral("CREATE UNIQUE INDEX %1 ON %2(%3)")
                              .arg(QLatin1String(column.uniqueIndex), name, QLatin1String(column.name));
        if (column.referenceIndex)
            statements << QStringLiteral("CREATE INDEX %1 ON %2(%3)")
                              .arg(QLatin1String(column.referenceIndex), name, QLatin1String(column.name));
    }
    if (table.uniqueName) {
        // A NULL parent (a root folder) must clash with a sibling root of the
        // same name too, so NULL keys are folded into one value.
        QStringList keys;
        for (const QString &column : table.uniqueColumns) {
            const THeColumnDef *def = nullptr;
            for (const THeColumnDef &c : table.columns)
                if (column == QLatin1String(c.name))
                    def = &c;
            // SQLite counts NULLs as distinct in a unique index. A nullable C_ParentID thus
            // becomes IFNULL(C_ParentID, -2147483648), while a NOT NULL column is used as it is.
            // The substitute must not occur as a real key, or that row would clash with the NULL
            // ones. A name not found among the columns goes in unchanged.
            keys << (def && !def->notNull ? QStringLiteral("IFNULL(%1, -2147483648)").arg(column) : column);
        }
        statements << QStringLiteral("CREATE UNIQUE INDEX %1 ON %2(%3)")
                          .arg(QLatin1String(table.uniqueName), name, keys.join(u','));
    }
    return statements;
}
