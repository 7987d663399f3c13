#pragma once
// What laying tables out costs Qt, counted on the tree before anything is
// written, in TycRichHtmlBounds' units. A table lays what its cells hold
// out twice (once to measure, once to place) and a cell spanning rows once
// more for each further row, so what a cell holds, nested tables and all,
// is laid out (row span + 1) times for each layout of the table. What the
// HTML holds laid out once, or twice in a table's cells, grows with the
// HTML alone and is not charged; charged is what Qt lays out beyond that:
// the cells it adds to fill short rows, every further layout nesting and
// row spans ask for, and what a collapsed border adds to a cell written.

#include "ycRichStyleCensus.h"
#include "ycRichTablePlan.h"

#include <QHash>
#include <array>
#include <gumbo.h>

// A table's cost at any weight: laid out `weight` times, it costs
// perLayout * weight - once.
struct TycLayoutCharge
{
    qsizetype perLayout = 0;
    qsizetype once = 0;

    qsizetype At(qsizetype weight) const;
    TycLayoutCharge &operator+=(const TycLayoutCharge &other);
};

class TycRichTableCost
{
public:
    // Costs grow no further than this, so no product of spans overflows.
    static constexpr qsizetype Saturated = qsizetype(1) << 52;

    TycRichTableCost(const TycRichStyleCensus &census, qsizetype &steps);

    // The table kept whole, `depth` tables deep with itself counted; tables
    // nested past TycRichHtmlBounds::MaxTableDepth count as the lines of
    // text they become.
    TycLayoutCharge Whole(const GumboNode *table, int depth);
    // The most rows of the plan that, kept with the cells of the others
    // joined as lines into the last cell kept, cost at most `room` when the
    // table's cells are laid out `weight` times; 0 when not even one row
    // does. `charge` is what they cost.
    int RowsThatFit(const TycTablePlan &plan, const GumboNode *table, int depth, qsizetype weight, qsizetype room,
                    qsizetype &charge);
    // What `node` costs for each layout as lines of text, its tables
    // flattened.
    qsizetype Lines(const GumboNode *node);

    static qsizetype Add(qsizetype a, qsizetype b);
    static qsizetype Times(qsizetype a, qsizetype b);

private:
    struct TContent
    {
        qsizetype chars = 0;
        qsizetype blocks = 0;
        TycLayoutCharge nested;
    };

    std::vector<TycLayoutCharge> RowCharges(const TycTablePlan &plan, const GumboNode *table, int depth);
    TycLayoutCharge CellCharge(const TycTablePlan::TCell &cell, int depth);
    void Content(const GumboNode *node, int depth, bool anonymous, bool preserved, TContent &content);
    void Text(const char *text, bool anonymous, bool preserved, TContent &content);
    qsizetype LinesOf(const std::vector<GumboNode *> &nodes);

    const TycRichStyleCensus &m_census;
    qsizetype &m_steps;
    std::array<QHash<const GumboNode *, TycLayoutCharge>, 16> m_whole; // by depth
};
