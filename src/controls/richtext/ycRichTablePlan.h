#pragma once
// A table of the tree as Qt will build it: Qt finds a cell's first column
// past the cells of the rows above that reach into its row, and makes every
// row as wide as the widest. Cells past the columns a table may have join
// the cell before them; a span reaches no further than the table.

#include <QtGlobal>
#include <gumbo.h>
#include <vector>

struct TycTablePlan
{
    struct TCell
    {
        GumboNode *node;
        int column;
        int colSpan;
        int rowSpan;
        std::vector<GumboNode *> joined; // cells past the columns, whose content joins this one
    };
    struct TRow
    {
        GumboNode *node;
        bool head;
        std::vector<TCell> cells;
    };

    std::vector<GumboNode *> before; // a caption, or what the parser left in the table
    std::vector<TRow> rows;
    std::vector<GumboNode *> dropped; // cells no kept cell precedes
    int width = 0;

    static TycTablePlan Of(const GumboNode *table, qsizetype &steps);
    // Keeps the first `count` rows; the cells of the others join the last
    // cell kept, and no span reaches past the rows kept.
    void KeepRows(int count);
    bool AnyCell() const;
};
