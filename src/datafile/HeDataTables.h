#pragma once
// The tables of the data file: every column with its type, keys, unique
// indexes and references, in creation order. This table is the file format;
// the DDL for the engine is generated from it in one place.

#include <QString>
#include <QStringList>
#include <vector>

enum class THeColumnType { Int, SmallInt, TinyInt, YesNo, DateTime, VarChar, Memo, Image };

struct THeColumnDef
{
    const char *name;
    THeColumnType type;
    bool notNull = false;
    const char *references = nullptr;     // referenced table (its C_ID)
    const char *referenceIndex = nullptr; // name of the index on this column
    const char *uniqueIndex = nullptr;    // a single-column unique index
};

struct THeTableDef
{
    const char *name;
    std::vector<THeColumnDef> columns;
    QStringList primaryKey;     // the key columns (C_ID for record tables)
    const char *uniqueName = nullptr;
    QStringList uniqueColumns;  // a multi-column unique index
};

class THeDataTables
{
public:
    // The 28 tables in creation order.
    static const std::vector<THeTableDef> &Tables();
    static const THeTableDef *FindTable(const QString &name);
    // CREATE TABLE and CREATE INDEX statements for one table, in order.
    static QStringList CreateStatements(const THeTableDef &table);
    static QString ColumnTypeSQL(const THeColumnDef &column);
};
