#include "HeRowRescue.h"

#include "HeDataTables.h"
#include "HeStatement.h"

bool THeRowRescue::CopyTable(TycSQLiteConnection &target, const QString &schema, const QString &table)
{
    const THeTableDef *def = THeDataTables::FindTable(table);
    if (!def)
        return false;
    QStringList columns;
    for (const THeColumnDef &column : def->columns)
        columns << QLatin1String(column.name);
    const QString list = columns.join(u',');
    const QString name = HeQuoteName(table);
    const QString from = HeQuoteName(schema);
    // Into an empty table of the same definition the engine copies the
    // stored rows and index entries as they are, without decoding them.
    const bool empty = !THeStatement(target, QStringLiteral("SELECT 1 FROM main.%1 LIMIT 1").arg(name)).Found();
    if (empty && Run(target, QStringLiteral("INSERT INTO main.%1 SELECT * FROM %2.%1").arg(name, from)))
        return true;
    return Run(target,
               QStringLiteral("INSERT OR REPLACE INTO main.%1 (rowid, %2) SELECT rowid, %2 FROM %3.%1").arg(name, list, from));
}

// Whole or not at all: damage met on the way, or a table the damaged schema
// lost or defines otherwise, leaves the table as it was.
bool THeRowRescue::Run(TycSQLiteConnection &target, const QString &statement)
{
    target.BeginTrans();
    try {
        target.ExecSQL(statement);
        target.CommitTrans();
        return true;
    } catch (const EycDBException &) {
        target.RollbackTrans();
        return false;
    }
}
