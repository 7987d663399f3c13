#pragma once
// Whether rows read from a page can be rows of a table as the program
// writes them: the number of columns, and each value of a kind its column
// takes (the key and NOT NULL columns never NULL, Booleans 0 or 1, dates day
// counts, text never a blob).

#include "HePageReader.h"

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

private:
    static bool Fits(const THeTableDef &table, const THeColumnDef &column, const THePageValue &value);
};
