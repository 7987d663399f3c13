#pragma once
// Whether rows read from a page can be rows of a table as the program
// writes them: the number of columns, and each value of a kind its column
// takes (the key and NOT NULL columns never NULL, Booleans 0 or 1, dates day
// counts, text never a blob).

#include "HePageReader.h"

#include <optional>

struct THeColumnDef;
struct THeTableDef;

class THeRowFit
{
public:
    THeRowFit() = delete;

    static bool Fits(const THeTableDef &table, const THePageRow &row);
    // Every readable row of the page fits, and it has one.
    static bool PageFits(const THeTableDef &table, const QList<THePageRow> &rows);
    static int ColumnIndex(const THeTableDef &table, const char *name);
    // A row cut short with its cut values as a row without them would hold
    // them: NULL, or for a column that takes no NULL its empty value (no,
    // an empty text). Nothing when a key or a column with no empty value
    // was cut, or when the rest does not fit the table.
    static std::optional<THePageRow> WithoutCutValues(const THeTableDef &table, const THePageRow &row);

private:
    static bool Fits(const THeTableDef &table, const THeColumnDef &column, const THePageValue &value);
};
