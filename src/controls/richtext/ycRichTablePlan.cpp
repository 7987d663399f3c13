/*
 * Turns a parsed table into rows and cells with settled grid positions. Of collects the rows
 * first, because a row span can be cut to the table only once their number is known, then places
 * them in order, each row reading which columns earlier rows still occupy. KeepRows may shorten
 * the finished plan afterwards. The caller's step counter is added to throughout the building, not
 * reset.
 */
#include "ycRichTablePlan.h"

#include "ycRichGumbo.h"

#include <algorithm>

namespace {

using namespace YcGumbo;
using TB = TycRichHtmlBounds;

struct TRowSource
{
    GumboNode *node;
    bool head;
};

bool IsSection(GumboTag tag)
{
    return tag == GUMBO_TAG_THEAD || tag == GUMBO_TAG_TBODY || tag == GUMBO_TAG_TFOOT;
}

void TakeSection(GumboNode *section, std::vector<TRowSource> &rows, std::vector<GumboNode *> &before, qsizetype &steps)
{
    for (unsigned r = 0; r < Children(section).length; ++r) {
        ++steps;
        GumboNode *child = Child(section, r);
        // A row is a head row only by its section: th cells in a tbody do not make it one.
        if (TagOf(child) == GUMBO_TAG_TR)
            rows.push_back(TRowSource{child, TagOf(section) == GUMBO_TAG_THEAD});
        else if (child->type != GUMBO_NODE_WHITESPACE)
            before.push_back(child);
    }
}

std::vector<TRowSource> RowsOf(const GumboNode *table, std::vector<GumboNode *> &before, qsizetype &steps)
{
    std::vector<TRowSource> rows;
    for (unsigned i = 0; i < Children(table).length; ++i) {
        ++steps;
        GumboNode *child = Child(table, i);
        const GumboTag tag = TagOf(child);
        if (IsSection(tag))
            TakeSection(child, rows, before, steps);
        else if (tag == GUMBO_TAG_TR)
            rows.push_back(TRowSource{child, false});
        else if (tag != GUMBO_TAG_COLGROUP && tag != GUMBO_TAG_COL && child->type != GUMBO_NODE_WHITESPACE &&
                 child->type != GUMBO_NODE_COMMENT)
            before.push_back(child);
    }
    return rows;
}

// Lays the cells of the rows out on the grid, as Qt does.
class TPlanner
{
public:
    TPlanner(TycTablePlan &plan, qsizetype &steps)
        : m_plan(plan)
        , m_steps(steps)
    {
    }

    void Row(const TRowSource &source, qsizetype r, qsizetype total)
    {
        ++m_steps;
        m_plan.rows.push_back(TycTablePlan::TRow{source.node, source.head, {}});
        int column = 0;
        for (unsigned i = 0; i < Children(source.node).length; ++i) {
            ++m_steps;
            GumboNode *cell = Child(source.node, i);
            if (TagOf(cell) == GUMBO_TAG_TD || TagOf(cell) == GUMBO_TAG_TH)
                column = Cell(cell, column, r, total);
        }
    }

private:
    int Cell(GumboNode *cell, int column, qsizetype r, qsizetype total)
    {
        // A cell with rowspan 2 in row 0 marks its column 2: in row 1 the test 2 > 1 moves the
        // next cell along, and in row 2 the column is free again. The limit is tested first to
        // keep the index in range.
        while (column < TB::MaxColumns && m_busyUntil[size_t(column)] > r) {
            ++m_steps;
            ++column;
        }
        if (column >= TB::MaxColumns) {
            Join(cell);
            return column;
        }
        const int span = std::min(SpanOf(cell, "colspan"), TB::MaxColumns - column);
        // r is below total, so at least one row is left: a rowspan of 5 at r = 3 of 5 rows becomes
        // 2.
        const int rowSpan = int(std::min<qsizetype>(SpanOf(cell, "rowspan"), total - r));
        for (int c = column; c < column + span; ++c)
            m_busyUntil[size_t(c)] = r + rowSpan;
        m_plan.rows.back().cells.push_back(TycTablePlan::TCell{cell, column, span, rowSpan, {}});
        // Kept as an index, since adding rows can move them in memory and leave a pointer
        // dangling.
        m_lastRow = m_plan.rows.size() - 1;
        m_plan.width = std::max(m_plan.width, column + span);
        return column + span;
    }

    void Join(GumboNode *cell)
    {
        // The initial size_t(-1) exceeds any row count and so means that no cell is placed yet.
        // The row found may lie above the current one, when spans from above fill the current row.
        if (m_lastRow < m_plan.rows.size())
            m_plan.rows[m_lastRow].cells.back().joined.push_back(cell);
        else
            m_plan.dropped.push_back(cell);
    }

    TycTablePlan &m_plan;
    qsizetype &m_steps;
    std::vector<qsizetype> m_busyUntil = std::vector<qsizetype>(TB::MaxColumns, 0); // the row each column is free from
    size_t m_lastRow = size_t(-1); // of the last cell kept, which the cells past the columns join
};

} // namespace

TycTablePlan TycTablePlan::Of(const GumboNode *table, qsizetype &steps)
{
    TycTablePlan plan;
    const std::vector<TRowSource> rows = RowsOf(table, plan.before, steps);
    TPlanner planner(plan, steps);
    for (size_t r = 0; r < rows.size(); ++r)
        planner.Row(rows[r], qsizetype(r), qsizetype(rows.size()));
    return plan;
}

bool TycTablePlan::AnyCell() const
{
    return std::any_of(rows.begin(), rows.end(), [](const TRow &row) { return !row.cells.empty(); });
}

void TycTablePlan::KeepRows(int count)
{
    TCell *last = nullptr;
    // Counted anew, since the widest row may be among those cut.
    width = 0;
    for (int r = 0; r < std::min<int>(count, int(rows.size())); ++r) {
        for (TCell &cell : rows[size_t(r)].cells) {
            cell.rowSpan = std::min(cell.rowSpan, count - r);
            width = std::max(width, cell.column + cell.colSpan);
            last = &cell;
        }
    }
    for (size_t r = size_t(std::max(count, 0)); r < rows.size(); ++r) {
        for (TCell &cell : rows[r].cells) {
            // A cut cell brings along the cells it had joined, right after itself, which keeps
            // document order. last stays valid because rows is resized only after this loop.
            std::vector<GumboNode *> &into = last ? last->joined : dropped;
            into.push_back(cell.node);
            into.insert(into.end(), cell.joined.begin(), cell.joined.end());
        }
    }
    // A negative count is raised to 0 before the cast, which would otherwise make it a huge size.
    rows.resize(std::min(rows.size(), size_t(std::max(count, 0))));
}
