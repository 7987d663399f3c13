/*
 * Judges whether values read from a page could be a row of a given table, going by the table's
 * definition alone. A row must match in its number of columns and in each value; a page needs at
 * least one readable row and no readable row that misfits. A cut row is first mended with empty
 * values in its gaps, then held to the same test. Nothing here keeps state or touches the
 * database.
 */
#include "HeRowFit.h"

#include "HeDataTables.h"

bool THeRowFit::Fits(const THeTableDef &table, const THeColumnDef &column, const THePageValue &value)
{
    switch (value.kind) {
    case THePageValue::Null:
        // A Boolean takes no NULL even where its column is not marked NOT NULL.
        return !column.notNull && !table.primaryKey.contains(QLatin1String(column.name))
               && column.type != THeColumnType::YesNo;
    case THePageValue::Integer:
        if (column.type == THeColumnType::YesNo)
            return value.integer == 0 || value.integer == 1;
        // Only the kind is tested, not the range: 70000 passes for a SmallInt. A date may be an
        // integer, a day count without a time of day.
        return column.type == THeColumnType::Int || column.type == THeColumnType::SmallInt
               || column.type == THeColumnType::TinyInt || column.type == THeColumnType::DateTime;
    case THePageValue::Real: return column.type == THeColumnType::DateTime;
    case THePageValue::Text:
        return column.type == THeColumnType::VarChar || column.type == THeColumnType::Memo
               || column.type == THeColumnType::Image;
    case THePageValue::Blob: return column.type == THeColumnType::Image;
    }
    return false;
}

bool THeRowFit::Fits(const THeTableDef &table, const THePageRow &row)
{
    if (!row.readable || row.values.size() != qsizetype(table.columns.size()))
        return false;
    for (qsizetype i = 0; i < row.values.size(); i++)
        if (!Fits(table, table.columns[size_t(i)], row.values[i]))
            return false;
    return true;
}

bool THeRowFit::PageFits(const THeTableDef &table, const QList<THePageRow> &rows)
{
    bool any = false;
    for (const THePageRow &row : rows) {
        if (!row.readable)
            continue;
        if (!Fits(table, row))
            return false;
        any = true;
    }
    // A page without a readable row proves nothing, so it fits no table.
    return any;
}

namespace {

std::optional<THePageValue> EmptyValue(const THeTableDef &table, const THeColumnDef &column)
{
    THePageValue value;
    if (table.primaryKey.contains(QLatin1String(column.name)))
        return std::nullopt;
    // Comes before the notNull test, as a Boolean refuses NULL either way.
    if (column.type == THeColumnType::YesNo) {
        value.kind = THePageValue::Integer;
        return value;
    }
    if (!column.notNull)
        return value;
    if (column.type == THeColumnType::VarChar || column.type == THeColumnType::Memo) {
        value.kind = THePageValue::Text;
        return value;
    }
    if (column.type == THeColumnType::Image) {
        value.kind = THePageValue::Blob;
        return value;
    }
    // A number or date that must not be NULL has no value that would show it as missing.
    return std::nullopt;
}

} // namespace

std::optional<THePageRow> THeRowFit::WithoutCutValues(const THeTableDef &table, const THePageRow &row)
{
    if (!row.cut || row.values.size() != qsizetype(table.columns.size()))
        return std::nullopt;
    THePageRow mended = row;
    // Fits refuses an unreadable row, so the flag is set before the final test.
    mended.readable = true;
    mended.cut = false;
    for (qsizetype i = 0; i < mended.values.size(); i++) {
        if (!mended.values[i].cut)
            continue;
        const std::optional<THePageValue> empty = EmptyValue(table, table.columns[size_t(i)]);
        if (!empty)
            return std::nullopt;
        mended.values[i] = *empty;
    }
    if (!Fits(table, mended))
        return std::nullopt;
    return mended;
}

int THeRowFit::ColumnIndex(const THeTableDef &table, const char *name)
{
    for (size_t i = 0; i < table.columns.size(); i++)
        if (qstrcmp(table.columns[i].name, name) == 0)
            return int(i);
    return -1;
}
