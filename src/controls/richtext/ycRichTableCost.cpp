#include "ycRichTableCost.h"

#include "ycRichGumbo.h"

#include <algorithm>
#include <cstring>

namespace {

using namespace YcGumbo;
using TB = TycRichHtmlBounds;

// A table lays what its cells hold out twice: that grows with the HTML
// alone, as laying out text once does.
constexpr qsizetype kFreeLayouts = 2;

// Elements whose line breaks Qt keeps as breaks between blocks.
bool KeepsBreaks(GumboTag tag)
{
    return tag == GUMBO_TAG_PRE || tag == GUMBO_TAG_LISTING || tag == GUMBO_TAG_XMP || tag == GUMBO_TAG_PLAINTEXT ||
        tag == GUMBO_TAG_TEXTAREA;
}

// Whether any child of the element is a block: its loose text then makes
// blocks of its own.
bool HoldsBlocks(const GumboNode *element)
{
    for (unsigned i = 0; i < Children(element).length; ++i) {
        const GumboNode *child = Child(element, i);
        if (IsElement(child) && IsWritten(child) && IsBlockTag(TagOf(child)))
            return true;
    }
    return false;
}

// A cell's own layout grows with its HTML and is not charged: all of a
// plain cell's, and of what collapsed borders add as much as its attributes
// pay for.
qsizetype FreeLayout(const GumboNode *cell, qsizetype cellCost)
{
    qsizetype bytes = 0;
    const GumboVector &attributes = cell->v.element.attributes;
    for (unsigned i = 0; i < attributes.length && cellCost > TB::CellCost; ++i) {
        const auto *attribute = static_cast<const GumboAttribute *>(attributes.data[i]);
        bytes += qsizetype(strlen(attribute->name) + strlen(attribute->value)) + 4;
    }
    return std::min(cellCost, TycRichTableCost::Add(TB::CellCost,
                                                    TycRichTableCost::Times(bytes, TB::CollapsedCostPerAttributeByte)));
}

qsizetype PerLayout(qsizetype chars, qsizetype blocks)
{
    return TycRichTableCost::Add(TycRichTableCost::Times(chars, TB::CharCost),
                                 TycRichTableCost::Times(blocks, TB::BlockCost));
}

} // namespace

qsizetype TycRichTableCost::Add(qsizetype a, qsizetype b)
{
    return std::min(a + b, Saturated);
}

qsizetype TycRichTableCost::Times(qsizetype a, qsizetype b)
{
    if (a == 0 || b == 0)
        return 0;
    return b > Saturated / a ? Saturated : std::min(a * b, Saturated);
}

qsizetype TycLayoutCharge::At(qsizetype weight) const
{
    return std::max<qsizetype>(TycRichTableCost::Times(perLayout, weight) - once, 0);
}

TycLayoutCharge &TycLayoutCharge::operator+=(const TycLayoutCharge &other)
{
    perLayout = TycRichTableCost::Add(perLayout, other.perLayout);
    once = TycRichTableCost::Add(once, other.once);
    return *this;
}

TycRichTableCost::TycRichTableCost(const TycRichStyleCensus &census, qsizetype &steps)
    : m_census(census)
    , m_steps(steps)
{
}

void TycRichTableCost::Text(const char *text, bool anonymous, bool preserved, TContent &content)
{
    const qsizetype size = qsizetype(strlen(text));
    m_steps += size / 16 + 1;
    const QByteArrayView view(text, size);
    content.chars += size;
    // A paragraph separator always starts a block; a line feed where white
    // space is kept.
    content.blocks += view.count("\xE2\x80\xA9") + (preserved ? view.count('\n') : 0) + (anonymous ? 1 : 0);
}

// The text and blocks of `node`, and the charges of the tables nested in
// it that are kept, `depth` tables deep.
void TycRichTableCost::Content(const GumboNode *node, int depth, bool anonymous, bool preserved, TContent &content)
{
    ++m_steps;
    if (node->type == GUMBO_NODE_TEXT || node->type == GUMBO_NODE_CDATA) {
        Text(node->v.text.text, anonymous, preserved, content);
        return;
    }
    if (!IsElement(node))
        return; // white space between blocks, comments
    const GumboTag tag = TagOf(node);
    const bool written = IsWritten(node);
    if (written && IsHidden(tag))
        return;
    if (written && tag == GUMBO_TAG_TABLE && depth + 1 <= TB::MaxTableDepth) {
        content.nested += Whole(node, depth + 1);
        return;
    }
    if (written && (tag == GUMBO_TAG_BR || tag == GUMBO_TAG_IMG || IsBlockTag(tag)))
        ++content.blocks;
    const bool block = written && IsBlockTag(tag);
    const bool loose = block ? HoldsBlocks(node) : anonymous;
    const bool keeps = preserved || (written && KeepsBreaks(tag));
    for (unsigned i = 0; i < Children(node).length; ++i)
        Content(Child(node, i), depth, loose, keeps, content);
}

qsizetype TycRichTableCost::Lines(const GumboNode *node)
{
    TContent content;
    Content(node, TB::MaxTableDepth, true, m_census.MayPreserveBreaks(), content);
    return PerLayout(content.chars, content.blocks);
}

// Each ends a line of its own.
qsizetype TycRichTableCost::LinesOf(const std::vector<GumboNode *> &nodes)
{
    qsizetype cost = 0;
    for (const GumboNode *node : nodes)
        cost = Add(cost, Add(Lines(node), TB::BlockCost));
    return cost;
}

// A cell's first block is laid out with the cell.
TycLayoutCharge TycRichTableCost::CellCharge(const TycTablePlan::TCell &cell, int depth)
{
    TContent content;
    const bool loose = HoldsBlocks(cell.node);
    for (unsigned i = 0; i < Children(cell.node).length; ++i)
        Content(Child(cell.node, i), depth, loose, m_census.MayPreserveBreaks(), content);
    const qsizetype own =
        Add(PerLayout(content.chars, std::max<qsizetype>(content.blocks, 1) - 1), LinesOf(cell.joined));
    const qsizetype layouts = cell.rowSpan + 1;
    TycLayoutCharge charge;
    charge.perLayout = Times(layouts, Add(own, content.nested.perLayout));
    charge.once = Add(Times(own, kFreeLayouts), content.nested.once);
    return charge;
}

// Each row with the cells that start in it; places of the grid no cell of
// the HTML takes are cells Qt adds.
std::vector<TycLayoutCharge> TycRichTableCost::RowCharges(const TycTablePlan &plan, const GumboNode *table, int depth)
{
    const size_t rows = plan.rows.size();
    std::vector<qsizetype> taken(rows, 0); // places of the row that cells take
    for (size_t r = 0; r < rows; ++r) {
        for (const TycTablePlan::TCell &cell : plan.rows[r].cells) {
            for (size_t below = r; below < std::min(rows, r + size_t(cell.rowSpan)); ++below) {
                ++m_steps;
                taken[below] += cell.colSpan;
            }
        }
    }
    const qsizetype cellCost = m_census.MayCollapse(table) ? TB::CollapsedCellCost : TB::CellCost;
    std::vector<TycLayoutCharge> charges(rows);
    for (size_t r = 0; r < rows; ++r) {
        const std::vector<TycTablePlan::TCell> &cells = plan.rows[r].cells;
        qsizetype free = 0;
        for (const TycTablePlan::TCell &cell : cells) {
            charges[r] += CellCharge(cell, depth);
            free = Add(free, FreeLayout(cell.node, cellCost));
        }
        const qsizetype origins = qsizetype(cells.size());
        const qsizetype added = std::max<qsizetype>(plan.width - taken[r], 0);
        const qsizetype covered = std::max<qsizetype>(taken[r] - origins, 0);
        charges[r] += TycLayoutCharge{Add(Times(cellCost, origins + added), Times(TB::CoveredCellCost, covered)), free};
    }
    return charges;
}

TycLayoutCharge TycRichTableCost::Whole(const GumboNode *table, int depth)
{
    QHash<const GumboNode *, TycLayoutCharge> &known = m_whole[size_t(std::clamp(depth, 0, 15))];
    const auto found = known.constFind(table);
    if (found != known.constEnd())
        return *found;
    const TycTablePlan plan = TycTablePlan::Of(table, m_steps);
    TycLayoutCharge charge;
    for (const TycLayoutCharge &row : RowCharges(plan, table, depth))
        charge += row;
    // Laid out before the table, as often as its cells.
    const qsizetype outside = Add(LinesOf(plan.before), LinesOf(plan.dropped));
    charge += TycLayoutCharge{outside, outside};
    known.insert(table, charge);
    return charge;
}

int TycRichTableCost::RowsThatFit(const TycTablePlan &plan, const GumboNode *table, int depth, qsizetype weight,
                                  qsizetype room, qsizetype &charge)
{
    const std::vector<TycLayoutCharge> rows = RowCharges(plan, table, depth);
    const int count = int(rows.size());
    std::vector<qsizetype> kept(size_t(count) + 1, 0);   // the rows before each
    std::vector<qsizetype> joined(size_t(count) + 1, 0); // the rows from each on, as lines
    for (int r = 0; r < count; ++r)
        kept[size_t(r) + 1] = Add(kept[size_t(r)], rows[size_t(r)].At(weight));
    for (int r = count - 1; r >= 0; --r) {
        qsizetype lines = 0;
        for (const TycTablePlan::TCell &cell : plan.rows[size_t(r)].cells)
            lines = Add(lines, Add(LinesOf({cell.node}), LinesOf(cell.joined)));
        joined[size_t(r)] = Add(joined[size_t(r) + 1], lines);
    }
    const qsizetype outside = Add(LinesOf(plan.before), LinesOf(plan.dropped));
    const qsizetype around = Times(outside, weight - 1);
    int lastWithCells = -1;
    std::vector<int> lastBefore(size_t(count) + 1, -1); // the last row with cells before each
    for (int r = 0; r < count; ++r) {
        lastWithCells = plan.rows[size_t(r)].cells.empty() ? lastWithCells : r;
        lastBefore[size_t(r) + 1] = lastWithCells;
    }
    for (int k = count; k >= 1; --k) {
        const int last = lastBefore[size_t(k)];
        if (last < 0)
            break;
        // The last cell kept spans to the end of the rows kept at most.
        const qsizetype layouts = std::min(plan.rows[size_t(last)].cells.back().rowSpan, k - last) + 1;
        const qsizetype beyond = std::max<qsizetype>(Times(weight, layouts) - kFreeLayouts, 0);
        const qsizetype cost = Add(Add(kept[size_t(k)], Times(joined[size_t(k)], beyond)), around);
        if (cost <= room) {
            charge = cost;
            return k;
        }
    }
    return 0;
}
