#include "ycRichHtmlWriter.h"

#include "ycRichCssText.h"
#include "ycRichDataUri.h"
#include "ycRichGumbo.h"
#include "ycRichStyleBudget.h"
#include "ycRichStyleCensus.h"
#include "ycRichTableCost.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>
#include <vector>

namespace {

using namespace YcGumbo;
using TB = TycRichHtmlBounds;

// Names as the parser gave them, lower case; a name no writer makes is
// left out, as Qt reads no such attribute.
bool IsPlainName(const char *name)
{
    if (!*name)
        return false;
    for (const char *p = name; *p; ++p) {
        if (!(IsAsciiAlpha(*p) || IsDigit(*p) || *p == '-' || *p == '_' || *p == ':'))
            return false;
    }
    return true;
}

// Whether Qt reads the cell's span as written as `span`.
bool SpanReadAs(const GumboNode *cell, const char *name, int span)
{
    const char *value = YcGumbo::Attribute(cell, name);
    if (!value)
        return span == 1;
    return QByteArray::number(span) == value;
}

} // namespace

TycRichHtmlWriter::TycRichHtmlWriter(const TycHtmlContext &context, TycHtmlBoundStats &stats)
    : m_stats(stats)
    , m_takePicture(context.takePicture)
    , m_tableDepth(context.tableDepth)
    , m_weight(std::max<qsizetype>(context.weight, 1))
{
    m_stats.tableCost = context.spent;
}

TycRichHtmlWriter::~TycRichHtmlWriter() = default;

// Counted when first needed: most notes hold neither tables nor sheets
// of their own.
TycRichStyleCensus &TycRichHtmlWriter::Census()
{
    if (!m_census)
        m_census = std::make_unique<TycRichStyleCensus>(m_document, m_stats.steps);
    return *m_census;
}

TycRichTableCost &TycRichHtmlWriter::Costs()
{
    if (!m_costs)
        m_costs = std::make_unique<TycRichTableCost>(Census(), m_stats.steps);
    return *m_costs;
}

QByteArray TycRichHtmlWriter::Document(const GumboNode *document)
{
    m_document = document;
    m_out.reserve(qsizetype(m_stats.inputBytes * 1.1) + 64);
    const GumboNode *html = nullptr;
    for (unsigned i = 0; i < document->v.document.children.length; ++i) {
        const auto *child = static_cast<const GumboNode *>(document->v.document.children.data[i]);
        if (TagOf(child) == GUMBO_TAG_HTML)
            html = child;
    }
    m_out += "<html><head>";
    m_depth = 2;
    Note(2);
    const GumboNode *body = nullptr;
    for (unsigned i = 0; html && i < Children(html).length; ++i) {
        GumboNode *child = Child(html, i);
        if (TagOf(child) == GUMBO_TAG_HEAD)
            Head(child);
        else if (TagOf(child) == GUMBO_TAG_BODY)
            body = child;
    }
    m_out += "</head><body";
    m_depth = 1;
    if (body)
        Attributes(body);
    m_out += '>';
    m_depth = 2;
    if (body)
        Nodes(body);
    m_out += "</body></html>";
    return m_out;
}

void TycRichHtmlWriter::Note(int depth)
{
    m_stats.elementDepth = std::max(m_stats.elementDepth, depth);
}

void TycRichHtmlWriter::Head(const GumboNode *head)
{
    for (unsigned i = 0; i < Children(head).length; ++i) {
        ++m_stats.steps;
        GumboNode *child = Child(head, i);
        switch (TagOf(child)) {
        case GUMBO_TAG_META:
            Void(child);
            break;
        case GUMBO_TAG_STYLE:
            Style(child);
            break;
        case GUMBO_TAG_TITLE:
            m_out += "<title>";
            Nodes(child);
            m_out += "</title>";
            Note(m_depth + 1);
            break;
        default:
            m_changed |= child->type == GUMBO_NODE_ELEMENT; // links, scripts and bases Qt neither shows nor fetches
            break;
        }
    }
}

void TycRichHtmlWriter::Nodes(const GumboNode *parent)
{
    for (unsigned i = 0; i < Children(parent).length; ++i)
        Node(Child(parent, i));
}

void TycRichHtmlWriter::Node(const GumboNode *node)
{
    ++m_stats.steps;
    switch (node->type) {
    case GUMBO_NODE_TEXT:
    case GUMBO_NODE_WHITESPACE:
    case GUMBO_NODE_CDATA:
        Text(node->v.text.text);
        return;
    case GUMBO_NODE_ELEMENT:
    case GUMBO_NODE_TEMPLATE:
        Element(node);
        return;
    default:
        return; // comments
    }
}

// Outside a table's rows Qt reads no table part; nothing of a script shows.
bool TycRichHtmlWriter::OutsideTable(const GumboNode *node, GumboTag tag)
{
    switch (tag) {
    case GUMBO_TAG_SCRIPT:
    case GUMBO_TAG_TEMPLATE:
    case GUMBO_TAG_TITLE:
        m_changed = true;
        return true;
    case GUMBO_TAG_CAPTION:
    case GUMBO_TAG_THEAD:
    case GUMBO_TAG_TBODY:
    case GUMBO_TAG_TFOOT:
    case GUMBO_TAG_TR:
    case GUMBO_TAG_TD:
    case GUMBO_TAG_TH:
    case GUMBO_TAG_COLGROUP:
        m_changed = true;
        Nodes(node);
        return true;
    default:
        return false;
    }
}

void TycRichHtmlWriter::Element(const GumboNode *node)
{
    const GumboTag tag = node->v.element.tag;
    if (!IsWritten(node)) {
        m_changed = true;
        Nodes(node); // Qt knows no such element: only its text shows
        return;
    }
    if (tag == GUMBO_TAG_STYLE) {
        Style(node);
        return;
    }
    if (tag == GUMBO_TAG_TABLE) {
        Table(node);
        return;
    }
    if (OutsideTable(node, tag))
        return;
    if (IsVoidTag(tag)) {
        Charge(tag == GUMBO_TAG_BR || tag == GUMBO_TAG_IMG ? TB::BlockCost : 0);
        if (tag == GUMBO_TAG_IMG)
            Picture(node);
        else
            Void(node);
        return;
    }
    // Deeper elements give up their tags; what they hold stays. One
    // level is left for the line breaks and pictures they hold.
    if (m_depth + 1 >= TB::MaxElementDepth) {
        m_changed = true;
        Nodes(node);
        return;
    }
    if (tag == GUMBO_TAG_OL || tag == GUMBO_TAG_UL) {
        List(node);
        return;
    }
    Open(node);
    Nodes(node);
    Close(node);
}

// Qt's reader makes every <li> an item of the nearest list around it,
// whatever stands between them, and reads a list's items in time growing
// with the square of their number: items inside a wrapper (a <div>, a <b>,
// a <blockquote>) are written straight into their list, where they are
// counted, each carrying the inline wrappers around it; block wrappers
// give up their tags.
void TycRichHtmlWriter::List(const GumboNode *list)
{
    Open(list);
    int items = 0;
    std::vector<const GumboNode *> carried;
    ListContent(list, list, items, carried);
    Close(list);
}

void TycRichHtmlWriter::ListContent(const GumboNode *list, const GumboNode *parent, int &items,
                                    std::vector<const GumboNode *> &carried)
{
    for (unsigned i = 0; i < Children(parent).length; ++i) {
        const GumboNode *child = Child(parent, i);
        const bool item = IsElement(child) && TagOf(child) == GUMBO_TAG_LI;
        if (item && items++ == TB::MaxListItems) {
            m_changed = true;
            Close(list);
            Open(list);
            items = 1;
        }
        if (item) {
            Item(child, carried);
            continue;
        }
        if (!IsItemWrapper(child)) {
            Carrying(carried, [this, child] { Node(child); });
            continue;
        }
        m_changed = true;
        const bool inlineWrapper = IsWritten(child) && !IsBlockTag(TagOf(child));
        if (inlineWrapper)
            carried.push_back(child);
        ListContent(list, child, items, carried);
        if (inlineWrapper)
            carried.pop_back();
    }
}

void TycRichHtmlWriter::Item(const GumboNode *item, const std::vector<const GumboNode *> &carried)
{
    if (carried.empty() || m_depth + 1 >= TB::MaxElementDepth) {
        Node(item);
        return;
    }
    ++m_stats.steps;
    Open(item);
    Carrying(carried, [this, item] { Nodes(item); });
    Close(item);
}

// An element between a list and items of it; items of a list or a table
// within it are theirs.
bool TycRichHtmlWriter::IsItemWrapper(const GumboNode *node)
{
    ++m_stats.steps;
    const GumboTag tag = TagOf(node);
    if (!IsElement(node) || tag == GUMBO_TAG_OL || tag == GUMBO_TAG_UL || tag == GUMBO_TAG_TABLE ||
        tag == GUMBO_TAG_LI || IsHidden(tag))
        return false;
    for (unsigned i = 0; i < Children(node).length; ++i) {
        const GumboNode *child = Child(node, i);
        if (TagOf(child) == GUMBO_TAG_LI || IsItemWrapper(child))
            return true;
    }
    return false;
}

// Writes through `write` inside the carried inline wrappers, as deep as
// elements may go.
void TycRichHtmlWriter::Carrying(const std::vector<const GumboNode *> &carried, const std::function<void()> &write)
{
    std::vector<const GumboNode *> opened;
    for (const GumboNode *wrapper : carried) {
        if (m_depth + 2 >= TB::MaxElementDepth) {
            m_changed = true;
            break;
        }
        Open(wrapper);
        opened.push_back(wrapper);
    }
    write();
    for (auto it = opened.rbegin(); it != opened.rend(); ++it)
        Close(*it);
}

// An empty block element ends Qt's paragraph and starts the next, whatever
// inline elements are open around it.
void TycRichHtmlWriter::Picture(const GumboNode *node)
{
    if (++m_blockPictures > TB::MaxBlockPictures) {
        m_changed = true;
        m_out += "<div></div>";
        m_blockPictures = 1;
    }
    m_source = StoredPicture(node);
    m_changed |= !m_source.isEmpty();
    Void(node);
    m_source.clear();
}

// A picture written into the HTML as a data: URI is handed over to be kept
// with the note's pictures, and shown by the name it is kept under.
QByteArray TycRichHtmlWriter::StoredPicture(const GumboNode *picture)
{
    const char *source = YcGumbo::Attribute(picture, "src");
    if (!m_takePicture || !source)
        return {};
    const std::optional<QByteArray> bytes = TycDataUri::Bytes(QByteArrayView(source, qsizetype(strlen(source))));
    m_stats.steps += qsizetype(strlen(source)) / 16;
    if (!bytes)
        return {};
    return m_takePicture(*bytes).toUtf8();
}

void TycRichHtmlWriter::Open(const GumboNode *node)
{
    if (IsBlockTag(TagOf(node)))
        m_blockPictures = 0;
    m_out += '<';
    m_out += TagName(node);
    Attributes(node);
    m_out += '>';
    Note(++m_depth);
}

void TycRichHtmlWriter::Close(const GumboNode *node)
{
    if (IsBlockTag(TagOf(node)))
        m_blockPictures = 0;
    m_out += "</";
    m_out += TagName(node);
    m_out += '>';
    --m_depth;
}

void TycRichHtmlWriter::Void(const GumboNode *node)
{
    if (m_depth + 1 > TB::MaxElementDepth) {
        m_changed = true;
        return;
    }
    m_out += '<';
    m_out += TagName(node);
    Attributes(node);
    m_out += " />";
    Note(m_depth + 1);
}

void TycRichHtmlWriter::Attributes(const GumboNode *node, bool spans)
{
    const GumboVector &attributes = node->v.element.attributes;
    for (unsigned i = 0; i < attributes.length; ++i) {
        ++m_stats.steps;
        const auto *attribute = static_cast<const GumboAttribute *>(attributes.data[i]);
        if (!IsPlainName(attribute->name)) {
            m_changed = true;
            continue;
        }
        if (!strcmp(attribute->name, "class"))
            Class(*attribute);
        else if (spans || (strcmp(attribute->name, "colspan") && strcmp(attribute->name, "rowspan")))
            Attribute(*attribute);
    }
}

void TycRichHtmlWriter::Attribute(const GumboAttribute &attribute)
{
    m_out += ' ';
    m_out += attribute.name;
    m_out += "=\"";
    if (!m_source.isEmpty() && !strcmp(attribute.name, "src")) {
        Escape(m_source, true);
    } else if (!strcmp(attribute.name, "style")) {
        const QByteArray style = QByteArray::fromRawData(attribute.value, qsizetype(strlen(attribute.value)));
        const QByteArray bounded = TycRichCssText::BoundNumbers(style, m_stats.steps);
        m_changed |= bounded != style;
        Escape(bounded, true);
    } else {
        Escape(QByteArrayView(attribute.value, qsizetype(strlen(attribute.value))), true);
    }
    m_out += '"';
}

// Qt reads a class for the style sheets alone, and splits all of it into
// words for every selector with a class it tries: the class is written
// with only the words a sheet names.
void TycRichHtmlWriter::Class(const GumboAttribute &attribute)
{
    const QByteArrayView value(attribute.value, qsizetype(strlen(attribute.value)));
    const QByteArray kept = Census().KeptClass(value, m_stats.steps);
    if (kept.isEmpty()) {
        m_changed = true;
        return;
    }
    m_changed |= QByteArrayView(kept) != value;
    m_out += " class=\"";
    Escape(kept, true);
    m_out += '"';
}

// Text laid out more than a table's cells lay theirs out, where nothing
// around it is paid for: a paste into a cell within cells.
void TycRichHtmlWriter::Charge(qsizetype perLayout)
{
    if (m_mode == TMode::Decide && m_weight > 2)
        m_stats.tableCost = TycRichTableCost::Add(m_stats.tableCost, TycRichTableCost::Times(perLayout, m_weight - 2));
}

void TycRichHtmlWriter::Text(const char *text)
{
    const qsizetype size = qsizetype(strlen(text));
    Charge(TycRichTableCost::Times(size, TB::CharCost));
    Escape(QByteArrayView(text, size), false);
}

// U+00A0, U+FFFC and NUL as references: Qt's reader takes a raw no-break
// space for a space.
void TycRichHtmlWriter::Escape(QByteArrayView text, bool attribute)
{
    const char *data = text.data();
    const qsizetype len = text.size();
    qsizetype copied = 0;
    for (qsizetype i = 0; i < len; ++i) {
        const char c = data[i];
        const char *with = nullptr;
        qsizetype skip = 1;
        if (c == '&')
            with = "&amp;";
        else if (c == '<')
            with = "&lt;";
        else if (c == '>')
            with = "&gt;";
        else if (c == '"' && attribute)
            with = "&quot;";
        else if (c == '\xC2' && i + 1 < len && data[i + 1] == '\xA0') {
            with = "&nbsp;";
            skip = 2;
        } else if (c == '\xEF' && i + 2 < len && data[i + 1] == '\xBF' && data[i + 2] == '\xBC') {
            with = "&#xfffc;";
            skip = 3;
        } else if (c == '\xC0' && i + 1 < len && data[i + 1] == '\x80') {
            with = "&#0;"; // NUL, as the strict reader holds it
            skip = 2;
        }
        if (!with)
            continue;
        m_out.append(data + copied, i - copied);
        m_out += with;
        i += skip - 1;
        copied = i + 1;
    }
    m_out.append(data + copied, len - copied);
    m_stats.steps += len / 16 + 1;
}

// Written as Qt will read it: decoded, and escaped so that Qt decodes it to
// exactly what was counted. Its text ended where the parser found
// "</style", so it holds none.
void TycRichHtmlWriter::Style(const GumboNode *node)
{
    QByteArray sheet;
    for (unsigned i = 0; i < Children(node).length; ++i) {
        const GumboNode *child = Child(node, i);
        if (child->type == GUMBO_NODE_TEXT || child->type == GUMBO_NODE_WHITESPACE)
            sheet += child->v.text.text;
    }
    if (!m_styles)
        m_styles = std::make_unique<TycRichStyleBudget>(Census());
    const QByteArray bounded = m_styles->Bound(sheet, m_stats.steps);
    m_stats.styleCost = m_styles->Spent();
    m_changed |= bounded != sheet || sheet.contains('&');
    m_out += "<style type=\"text/css\">";
    m_out += TycRichCssText::Escape(bounded);
    m_out += "</style>";
    Note(m_depth + 1);
}

// --- tables

void TycRichHtmlWriter::Table(const GumboNode *table)
{
    TycTablePlan plan = TycTablePlan::Of(table, m_stats.steps);
    // a table, its head, a row and a cell, and a level for the cell's text
    const bool fits = m_mode != TMode::Lines && m_tableDepth + 1 <= TB::MaxTableDepth &&
        m_depth + 5 <= TB::MaxElementDepth && plan.AnyCell();
    if (!fits || !Affordable(table, plan)) {
        Flatten(plan.before, table);
        return;
    }
    const TMode mode = m_mode;
    m_mode = TMode::Paid;
    WriteTable(table, plan);
    m_mode = mode;
}

// Whether the table, or as many of its rows as keep it a table, fits what
// is left; what it costs is then charged.
bool TycRichHtmlWriter::Affordable(const GumboNode *table, TycTablePlan &plan)
{
    if (m_mode == TMode::Paid)
        return true;
    const qsizetype room = std::max<qsizetype>(TB::MaxTableCost - m_stats.tableCost, 0);
    const qsizetype whole = Costs().Whole(table, m_tableDepth + 1).At(m_weight);
    if (whole <= room) {
        m_stats.tableCost += whole;
        return true;
    }
    qsizetype charge = 0;
    const int rows = Costs().RowsThatFit(plan, table, m_tableDepth + 1, m_weight, room, charge);
    if (rows < 1)
        return false;
    plan.KeepRows(rows);
    m_changed = true;
    m_stats.tableCost += charge;
    return true;
}

// A table that cannot be kept gives up its tags: each row becomes a line,
// its cells' contents apart by a tab, as a table copied as text reads.
void TycRichHtmlWriter::Flatten(const std::vector<GumboNode *> &before, const GumboNode *table)
{
    m_changed = true;
    for (const GumboNode *node : before)
        Node(node);
    BreakLine();
    for (unsigned i = 0; i < Children(table).length; ++i) {
        const GumboNode *part = Child(table, i);
        const GumboTag tag = TagOf(part);
        if (tag == GUMBO_TAG_TR)
            FlattenRow(part);
        if (tag != GUMBO_TAG_THEAD && tag != GUMBO_TAG_TBODY && tag != GUMBO_TAG_TFOOT)
            continue;
        for (unsigned r = 0; r < Children(part).length; ++r) {
            if (TagOf(Child(part, r)) == GUMBO_TAG_TR)
                FlattenRow(Child(part, r));
        }
    }
}

void TycRichHtmlWriter::FlattenRow(const GumboNode *row)
{
    bool first = true;
    for (unsigned i = 0; i < Children(row).length; ++i) {
        const GumboNode *cell = Child(row, i);
        if (TagOf(cell) != GUMBO_TAG_TD && TagOf(cell) != GUMBO_TAG_TH) {
            Node(cell);
            continue;
        }
        if (!first)
            Text("\t");
        first = false;
        Nodes(cell);
    }
    BreakLine();
}

void TycRichHtmlWriter::JoinCell(const GumboNode *cell)
{
    ++m_stats.steps;
    if (cell->type != GUMBO_NODE_ELEMENT) {
        Node(cell);
        return;
    }
    Nodes(cell);
    BreakLine();
}

void TycRichHtmlWriter::BreakLine()
{
    if (m_depth + 1 <= TB::MaxElementDepth) {
        Charge(TB::BlockCost);
        m_out += "<br />";
        Note(m_depth + 1);
    }
}

void TycRichHtmlWriter::WriteTable(const GumboNode *table, const TycTablePlan &plan)
{
    m_changed |= !plan.before.empty() || !plan.dropped.empty();
    for (const GumboNode *node : plan.before)
        Node(node);
    for (const GumboNode *cell : plan.dropped)
        JoinCell(cell); // no cell before it to join: Qt drops text between rows
    ++m_tableDepth;
    m_stats.tableDepth = std::max(m_stats.tableDepth, m_tableDepth);
    Open(table);
    WriteRows(plan);
    Close(table);
    --m_tableDepth;
}

void TycRichHtmlWriter::WriteRows(const TycTablePlan &plan)
{
    bool inHead = plan.rows.front().head;
    if (inHead) {
        m_out += "<thead>";
        ++m_depth;
    }
    for (const TycTablePlan::TRow &row : plan.rows) {
        if (inHead && !row.head) {
            m_out += "</thead>";
            --m_depth;
            inHead = false;
        }
        Open(row.node);
        for (const TycTablePlan::TCell &cell : row.cells)
            WriteCell(cell);
        Close(row.node);
    }
    if (inHead) {
        m_out += "</thead>";
        --m_depth;
    }
}

void TycRichHtmlWriter::WriteCell(const TycTablePlan::TCell &cell)
{
    m_out += '<';
    m_out += TagName(cell.node);
    Attributes(cell.node, false);
    if (cell.colSpan > 1)
        m_out += " colspan=\"" + QByteArray::number(cell.colSpan) + '"';
    if (cell.rowSpan > 1)
        m_out += " rowspan=\"" + QByteArray::number(cell.rowSpan) + '"';
    m_changed |= !cell.joined.empty() || !SpanReadAs(cell.node, "colspan", cell.colSpan) ||
        !SpanReadAs(cell.node, "rowspan", cell.rowSpan);
    m_out += '>';
    Note(++m_depth);
    const qsizetype weight = m_weight;
    m_weight = TycRichTableCost::Times(weight, cell.rowSpan + 1);
    Nodes(cell.node);
    const TMode mode = m_mode;
    m_mode = TMode::Lines;
    for (const GumboNode *joined : cell.joined) {
        BreakLine();
        Nodes(joined);
    }
    m_mode = mode;
    m_weight = weight;
    Close(cell.node);
}
