#include "ycRichHtmlBounds.h"

#include <QHash>
#include <QList>
#include <QPen>
#include <QSet>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>

namespace {

struct TAttribute
{
    QString key;
    QString value;
    qsizetype start; // where its key begins in the HTML
    qsizetype end;   // just after its value
};

// The attribute's new text, empty to drop it; nothing when it stays as it is.
std::optional<QString> BoundSpan(const TAttribute &attribute)
{
    static const QRegularExpression integer(QStringLiteral(R"(^[+-]?\d+$)"));
    const QString text = attribute.value.trimmed();
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok);
    if (!integer.match(text).hasMatch() || !ok || value > INT_MAX)
        return QString(); // Qt ignores it: one row or column
    if (value <= TycRichHtmlBounds::MaxSpan)
        return std::nullopt;
    return attribute.key + QStringLiteral("=\"") + QString::number(TycRichHtmlBounds::MaxSpan) + u'"';
}

std::optional<QString> BoundAttribute(const TAttribute &attribute)
{
    if (attribute.key == u"colspan" || attribute.key == u"rowspan")
        return BoundSpan(attribute);
    return std::nullopt;
}

QString ResolveEntity(QStringView entity)
{
    static const struct {
        const char16_t *name;
        char16_t character;
    } named[] = {{u"amp", u'&'}, {u"lt", u'<'}, {u"gt", u'>'}, {u"quot", u'"'}, {u"apos", u'\''}, {u"nbsp", 0xA0}};
    for (const auto &n : named) {
        if (entity == QStringView(n.name))
            return QString(QChar(n.character));
    }
    if (entity.size() < 2 || entity.at(0) != u'#')
        return QString();
    QStringView digits = entity.mid(1);
    int base = 10;
    if (digits.at(0).toLower() == u'x') {
        digits = digits.mid(1);
        base = 16;
    }
    bool ok = false;
    const uint code = digits.toUInt(&ok, base);
    if (!ok)
        return QString();
    const char32_t character = code;
    return QString::fromUcs4(&character, 1);
}

// --- tables

// What Qt's HTML reader makes of a tag when it places it in its tree.
enum class TKind { Other, Table, Section, Row, Cell, HeaderCell, Caption, Dl, Dt, Dd, Body, Head, P, Li };

struct TElement
{
    TKind kind = TKind::Other;
    bool block = false; // shown as a block of its own
    bool hidden = false; // shown nowhere, and nothing inside it is
    bool empty = false; // never has children
};

TElement ElementOf(const QString &tag)
{
    static const QHash<QString, TElement> elements = [] {
        QHash<QString, TElement> known;
        for (const char *tag : {"blockquote", "center", "div", "h1", "h2", "h3", "h4", "h5", "h6", "ol", "pre", "ul"})
            known.insert(QString::fromLatin1(tag), TElement{TKind::Other, true});
        for (const char *tag : {"link", "script", "style", "title"})
            known.insert(QString::fromLatin1(tag), TElement{TKind::Other, false, true});
        for (const char *tag : {"thead", "tbody", "tfoot"})
            known.insert(QString::fromLatin1(tag), TElement{TKind::Section});
        known.insert(QStringLiteral("table"), TElement{TKind::Table});
        known.insert(QStringLiteral("tr"), TElement{TKind::Row});
        known.insert(QStringLiteral("td"), TElement{TKind::Cell, true});
        known.insert(QStringLiteral("th"), TElement{TKind::HeaderCell, true});
        known.insert(QStringLiteral("caption"), TElement{TKind::Caption, true});
        known.insert(QStringLiteral("dl"), TElement{TKind::Dl, true});
        known.insert(QStringLiteral("dt"), TElement{TKind::Dt, true});
        known.insert(QStringLiteral("dd"), TElement{TKind::Dd, true});
        known.insert(QStringLiteral("body"), TElement{TKind::Body, true});
        known.insert(QStringLiteral("qt"), TElement{TKind::Body, true});
        known.insert(QStringLiteral("head"), TElement{TKind::Head, false, true});
        known.insert(QStringLiteral("p"), TElement{TKind::P, true});
        known.insert(QStringLiteral("li"), TElement{TKind::Li, true});
        known.insert(QStringLiteral("br"), TElement{TKind::Other, false, false, true});
        known.insert(QStringLiteral("img"), TElement{TKind::Other, false, false, true});
        known.insert(QStringLiteral("hr"), TElement{TKind::Other, true, false, true});
        known.insert(QStringLiteral("meta"), TElement{TKind::Other, false, true, true});
        return known;
    }();
    return elements.value(tag);
}

bool IsTablePart(TKind kind)
{
    return kind == TKind::Table || kind == TKind::Section || kind == TKind::Row || kind == TKind::Cell ||
        kind == TKind::HeaderCell || kind == TKind::Caption;
}

// An element still open, with the nearest open elements Qt looks for when
// it places a new one, as indices into the open elements.
struct TOpen
{
    QString tag;
    TKind kind;
    bool block;
    bool hidden;
    int table = -1; // the table a table, section or row belongs to
    int nearestBlock = -1;
    int nearestRow = -1;
    int nearestTable = -1;
    int nearestTableOrSection = -1;
    int nearestDl = -1;
};

struct TSpanInfo
{
    qsizetype row = 0;
    int rowSpan = 0;
    int colSpan = 0;
};

// Qt makes every row of a table as wide as its widest row, and lays a
// nested table out twice for each time it lays out the cell around it, so
// a cell costs twice as much for every table around its own.
struct TTable
{
    qsizetype rows = 0;
    qsizetype weight = 1; // of each cell
    int depth = 1; // tables around it and itself
    int width = 0;
    int columnsInRow = 0; // of the last row
    QList<TSpanInfo> spans; // the cell reaching into each column, as Qt reads it
    qsizetype RowCost() const { return std::max<qsizetype>(rows, 1) * weight; }
    qsizetype Cost() const { return RowCost() * std::max(width, 1); }
};

// Close tags, with only text between them, that closed elements; a
// dropped cell or row takes them back, so its text stays in the cell
// before it instead of landing between rows, where Qt loses it.
struct TClose
{
    qsizetype start;
    qsizetype end;
    QList<TOpen> closed;
};

// The elements Qt's HTML reader keeps open, placed by its rules (a cell
// closes what is open up to its row, a row up to its table, a paragraph
// ends a paragraph, ...), and the tables it will make of them.
class THtmlTree
{
public:
    qsizetype Cells() const { return m_cells; }
    int Size() const { return int(m_open.size()); }
    const TOpen &At(int index) const { return m_open.at(index); }
    const TOpen *Top() const { return m_open.isEmpty() ? nullptr : &m_open.constLast(); }
    TTable &Table(int index) { return m_tables[index]; }
    bool IsOpen(const QString &tag) const { return m_tagCounts.value(tag) > 0; }

    // A table opened here, before it has rows or cells. Qt puts it where
    // its cursor is, which a table closed inside a cell left inside that
    // table, and a cell moves into the cell.
    TTable NextTable() const
    {
        int depth = m_cursorDepth + 1;
        if (const TOpen *top = Top(); top && top->nearestTable >= 0)
            depth = std::max(depth, m_tables.at(m_open.at(top->nearestTable).table).depth + 1);
        return TTable{0, qsizetype(1) << std::min(depth - 1, 40), depth};
    }

    void EnterCell(int table) { m_cursorDepth = m_tables.at(table).depth; }

    bool CanAddTable() const
    {
        const TTable table = NextTable();
        return table.depth <= TycRichHtmlBounds::MaxTableDepth && m_cells + table.Cost() <= TycRichHtmlBounds::MaxCells;
    }

    int AddTable(qsizetype rows)
    {
        m_tables.append(NextTable());
        m_tables.last().rows = rows;
        m_cells += m_tables.last().Cost();
        return int(m_tables.size() - 1);
    }

    void Charge(qsizetype cells) { m_cells += cells; }

    void Push(const QString &tag, TKind kind, bool block, bool hidden, int table = -1)
    {
        const TOpen *parent = Top();
        TOpen open{tag, kind, block, hidden, table};
        if (parent) {
            open.nearestBlock = parent->nearestBlock;
            open.nearestRow = parent->nearestRow;
            open.nearestTable = parent->nearestTable;
            open.nearestTableOrSection = parent->nearestTableOrSection;
            open.nearestDl = parent->nearestDl;
        }
        const int index = Size();
        if (block)
            open.nearestBlock = index;
        if (kind == TKind::Row)
            open.nearestRow = index;
        if (kind == TKind::Table)
            open.nearestTable = index;
        if (kind == TKind::Table || kind == TKind::Section)
            open.nearestTableOrSection = index;
        if (kind == TKind::Dl)
            open.nearestDl = index;
        Restore(open);
    }

    void Restore(const TOpen &open)
    {
        m_open.append(open);
        ++m_tagCounts[open.tag];
    }

    QList<TOpen> PopTo(int size)
    {
        QList<TOpen> closed;
        while (Size() > size) {
            closed.prepend(m_open.takeLast());
            --m_tagCounts[closed.first().tag];
        }
        if (const TOpen *top = Top(); !top || top->nearestTable < 0)
            m_cursorDepth = 0; // after the last table
        return closed;
    }

    // Where a close tag leaves the open elements: after the innermost one
    // of its name.
    QList<TOpen> Close(const QString &tag)
    {
        int index = Size() - 1;
        while (m_open.at(index).tag != tag)
            --index;
        return PopTo(index);
    }

private:
    QList<TOpen> m_open;
    QHash<QString, int> m_tagCounts;
    QList<TTable> m_tables;
    qsizetype m_cells = 0;
    int m_cursorDepth = 0; // tables around where Qt inserts the next one
};

struct TEdit
{
    qsizetype start;
    qsizetype end;
    QString text;
};

struct TTag
{
    qsizetype start;
    QString name;
    QList<TAttribute> attributes;
    QList<std::optional<QString>> edits; // each attribute's new text
    bool closed; // "<td/>": opened and closed at once
};

// A span attribute's number as Qt reads it from the bounded text; the last
// one Qt can read counts.
int SpanOf(const TTag &tag, QStringView key, int high)
{
    int span = 1;
    for (qsizetype i = 0; i < tag.attributes.size(); ++i) {
        if (tag.attributes.at(i).key != key)
            continue;
        const std::optional<QString> &edit = tag.edits.at(i);
        bool ok = !edit || !edit->isEmpty();
        const int value = edit ? TycRichHtmlBounds::MaxSpan : tag.attributes.at(i).value.toInt(&ok);
        if (ok)
            span = std::clamp(value, 1, high);
    }
    return span;
}

// Reads tags, attribute values, character references and <style> text the
// way Qt's HTML reader does, and rewrites what is out of bounds: spans,
// and the cells and rows past a table's width or the cells of all tables
// together. Such a tag becomes a line break, so its text joins the last
// cell kept. Nothing is copied while nothing needs rewriting.
class THtmlBounder
{
public:
    explicit THtmlBounder(const QString &html)
        : m_in(html)
        , m_len(html.size())
    {
    }

    QString Run()
    {
        while (m_pos < m_len) {
            const qsizetype open = m_in.indexOf(u'<', m_pos);
            if (open < 0)
                break;
            m_pos = open + 1;
            Tag(open);
        }
        return Output();
    }

private:
    bool HasPrefix(QChar c) const { return m_pos < m_len && m_in.at(m_pos) == c; }

    void EatSpace()
    {
        while (m_pos < m_len && m_in.at(m_pos).isSpace() && m_in.at(m_pos) != QChar::ParagraphSeparator)
            ++m_pos;
    }

    void SkipPast(QChar c)
    {
        while (m_pos < m_len && m_in.at(m_pos++) != c) {
        }
    }

    void Replace(qsizetype start, qsizetype end, const QString &text) { m_edits.append(TEdit{start, end, text}); }

    QString Output()
    {
        if (m_edits.isEmpty())
            return m_in;
        std::stable_sort(m_edits.begin(), m_edits.end(),
                         [](const TEdit &a, const TEdit &b) { return a.start < b.start; });
        QString out;
        qsizetype copied = 0;
        for (const TEdit &edit : std::as_const(m_edits)) {
            out += QStringView(m_in).mid(copied, edit.start - copied);
            out += edit.text;
            copied = edit.end;
        }
        out += QStringView(m_in).mid(copied);
        return out;
    }

    void Tag(qsizetype start)
    {
        EatSpace();
        if (HasPrefix(u'!')) {
            SkipDeclaration();
            return;
        }
        if (HasPrefix(u'/')) {
            ++m_pos;
            const QString name = Word().toLower().trimmed();
            SkipPast(u'>');
            CloseTag(start, name);
            return;
        }
        TTag tag{start, Word().toLower(), {}, {}, false};
        if (m_pos < m_len && m_in.at(m_pos).isSpace())
            tag.attributes = Attributes();
        while (m_pos < m_len && m_in.at(m_pos) != u'>') {
            tag.closed = tag.closed || m_in.at(m_pos) == u'/';
            ++m_pos;
        }
        m_pos = std::min(m_pos + 1, m_len);
        for (const TAttribute &attribute : std::as_const(tag.attributes))
            tag.edits.append(BoundAttribute(attribute));
        OpenTag(tag);
    }

    // --- where Qt puts an opening tag

    void OpenTag(TTag &tag)
    {
        // Qt reuses a tag without a name for the next tag, and so lists a
        // cell or row there twice in its table.
        if (tag.name.isEmpty()) {
            Replace(tag.start, m_pos, QString());
            return;
        }
        const TElement element = ElementOf(tag.name);
        if (m_droppedTables > 0 && IsTablePart(element.kind)) {
            DropInDroppedTable(tag, element.kind);
            return;
        }
        switch (element.kind) {
        case TKind::Table:
            OpenTable(tag);
            return;
        case TKind::Row:
            OpenRow(tag);
            return;
        case TKind::Cell:
        case TKind::HeaderCell:
            OpenCell(tag, element.kind);
            return;
        default:
            Place(tag, element, ParentOf(element.kind));
            return;
        }
    }

    // Keeps the tag: Qt closes what is open above the parent it found and
    // opens the element there.
    void Place(const TTag &tag, const TElement &element, int parent, int table = -1)
    {
        Keep(tag);
        m_tree.PopTo(parent);
        if (!element.empty && !tag.closed)
            PushElement(tag.name, element, table);
    }

    void PushElement(const QString &name, const TElement &element, int table = -1)
    {
        const TOpen *parent = m_tree.Top();
        const bool inHidden = parent && parent->hidden;
        if (element.kind == TKind::Section)
            table = parent && parent->kind == TKind::Table ? parent->table : -1;
        m_tree.Push(name, element.kind, element.block && !inHidden, element.hidden || inHidden, table);
    }

    // Where Qt puts an element that is no part of a table's grid.
    int ParentOf(TKind kind) const
    {
        const TOpen *top = m_tree.Top();
        if (!top)
            return 0;
        int parent = m_tree.Size();
        switch (kind) {
        case TKind::P:
            if (top->nearestBlock >= 0 && m_tree.At(top->nearestBlock).kind == TKind::P)
                parent = top->nearestBlock + 1;
            break;
        case TKind::Dd:
        case TKind::Dt:
            return top->nearestDl + 1;
        case TKind::Section:
        case TKind::Caption:
            return top->nearestTable + 1;
        case TKind::Body:
            while (parent > 0 && m_tree.At(parent - 1).kind == TKind::Head)
                --parent;
            return parent;
        default:
            break;
        }
        if ((kind == TKind::P || kind == TKind::Li) && parent > 0 && m_tree.At(parent - 1).kind == kind)
            --parent;
        return parent;
    }

    void Keep(const TTag &tag)
    {
        m_closes.clear();
        for (qsizetype i = 0; i < tag.attributes.size(); ++i) {
            if (const std::optional<QString> &text = tag.edits.at(i))
                Replace(tag.attributes.at(i).start, tag.attributes.at(i).end, *text);
        }
    }

    void Drop(const TTag &tag) { Replace(tag.start, m_pos, QStringLiteral("<br>")); }

    // A dropped table's parts would otherwise land in the table around it.
    void DropInDroppedTable(const TTag &tag, TKind kind)
    {
        if (kind == TKind::Section) {
            Replace(tag.start, m_pos, QString());
            return;
        }
        Drop(tag);
        if (kind == TKind::Table && !tag.closed)
            ++m_droppedTables;
    }

    void OpenTable(TTag &tag)
    {
        if (!m_tree.CanAddTable()) {
            Drop(tag);
            m_droppedTables += tag.closed ? 0 : 1;
            return;
        }
        Place(tag, ElementOf(tag.name), m_tree.Size(), m_tree.AddTable(0));
    }

    void OpenRow(TTag &tag)
    {
        const TOpen *top = m_tree.Top();
        if (!top || top->nearestTable < 0) {
            OpenImpliedTable(tag, false);
            return;
        }
        const int parent = top->nearestTableOrSection;
        const int table = m_tree.At(parent).table;
        if (table >= 0 && !AddRow(m_tree.Table(table))) {
            TakeBackRowClose(parent);
            Drop(tag);
            return;
        }
        Place(tag, ElementOf(tag.name), parent + 1, table);
    }

    // A row costs as many cells as its table is wide.
    bool AddRow(TTable &table)
    {
        const qsizetype cost = table.rows == 0 ? 0 : std::max(table.width, 1) * table.weight;
        if (m_tree.Cells() + cost > TycRichHtmlBounds::MaxCells)
            return false;
        m_tree.Charge(cost);
        ++table.rows;
        table.columnsInRow = 0;
        return true;
    }

    void OpenCell(TTag &tag, TKind kind)
    {
        const TOpen *top = m_tree.Top();
        const int row = top ? top->nearestRow : -1;
        if (row < 0 && kind == TKind::HeaderCell) {
            Place(tag, ElementOf(tag.name), 0); // in no table
            return;
        }
        if (row < 0) {
            OpenImpliedTable(tag, true);
            return;
        }
        const int table = m_tree.At(row).table;
        if (table >= 0 && !PlaceCell(m_tree.Table(table), tag)) {
            TakeBackCellClose(row);
            Drop(tag);
            return;
        }
        if (table >= 0)
            m_tree.EnterCell(table);
        Place(tag, ElementOf(tag.name), row + 1);
    }

    // A row outside any table, or a cell outside any row, gets a table
    // (and a row) of its own, which Qt opens where the tag stands.
    void OpenImpliedTable(TTag &tag, bool cell)
    {
        if (!m_tree.CanAddTable()) {
            Drop(tag);
            return;
        }
        const int table = m_tree.AddTable(1);
        if (cell) {
            PlaceCell(m_tree.Table(table), tag); // a fresh table has room for one
            m_tree.EnterCell(table);
        }
        Keep(tag);
        m_tree.Push(QStringLiteral("table"), TKind::Table, false, false, table);
        if (cell)
            m_tree.Push(QStringLiteral("tr"), TKind::Row, false, false, table);
        if (!tag.closed)
            PushElement(tag.name, ElementOf(tag.name), table);
    }

    // The cell's first column as Qt finds it, past the cells of rows above
    // that reach into this one; then its span, narrowed to the width the
    // table may have. Whether it is kept.
    bool PlaceCell(TTable &table, TTag &tag)
    {
        const qsizetype row = table.rows - 1;
        while (table.columnsInRow < table.spans.size()) {
            const TSpanInfo &above = table.spans.at(table.columnsInRow);
            if (above.row + above.rowSpan <= row)
                break;
            table.columnsInRow += above.colSpan;
        }
        const int start = table.columnsInRow;
        const qsizetype rows = table.RowCost();
        const qsizetype affordable = std::max(table.width, 1) + (TycRichHtmlBounds::MaxCells - m_tree.Cells()) / rows;
        const int limit = int(std::min<qsizetype>(TycRichHtmlBounds::MaxColumns, affordable));
        if (start >= limit)
            return false;
        const int wanted = SpanOf(tag, u"colspan", 20480);
        const int span = std::min(wanted, limit - start);
        if (span < wanted)
            NarrowColumnSpan(tag, span);
        const TSpanInfo info{row, SpanOf(tag, u"rowspan", INT_MAX), span};
        table.columnsInRow = start + span;
        if (table.spans.size() < table.columnsInRow)
            table.spans.resize(table.columnsInRow);
        for (int column = start; column < table.columnsInRow; ++column)
            table.spans[column] = info;
        const int width = std::max(table.width, table.columnsInRow);
        m_tree.Charge(rows * (std::max(width, 1) - std::max(table.width, 1)));
        table.width = width;
        return true;
    }

    // The last column span Qt reads says the new one; the others go.
    void NarrowColumnSpan(TTag &tag, int span)
    {
        qsizetype last = -1;
        for (qsizetype i = 0; i < tag.attributes.size(); ++i) {
            if (tag.attributes.at(i).key == u"colspan")
                last = i;
        }
        for (qsizetype i = 0; i < tag.attributes.size(); ++i) {
            if (tag.attributes.at(i).key == u"colspan")
                tag.edits[i] = i == last ? QStringLiteral("colspan=\"%1\"").arg(span) : QString();
        }
    }

    // --- close tags

    void CloseTag(qsizetype start, const QString &name)
    {
        // "</br>" right after a "<br>" reopens what the <br> stood in.
        if (ElementOf(name).empty) {
            Replace(start, m_pos, QString());
            return;
        }
        if (m_droppedTables > 0 && IsTablePart(ElementOf(name).kind)) {
            Replace(start, m_pos, QString());
            m_droppedTables -= name == u"table" ? 1 : 0;
            return;
        }
        if (name.isEmpty() || !m_tree.IsOpen(name))
            return;
        m_closes.append(TClose{start, m_pos, m_tree.Close(name)});
    }

    // The close tags right before a dropped cell or row, which closed the
    // cell (and row) its text now joins, are dropped with it.
    bool TakeBackClose(int size, std::initializer_list<TKind> kinds)
    {
        if (m_closes.isEmpty() || m_tree.Size() != size)
            return false;
        const TClose &close = m_closes.last();
        if (std::find(kinds.begin(), kinds.end(), close.closed.first().kind) == kinds.end())
            return false;
        Replace(close.start, close.end, QString());
        for (const TOpen &open : close.closed)
            m_tree.Restore(open);
        m_closes.removeLast();
        return true;
    }

    void TakeBackCellClose(int row) { TakeBackClose(row + 1, {TKind::Cell, TKind::HeaderCell}); }

    void TakeBackRowClose(int parent)
    {
        if (TakeBackClose(parent + 1, {TKind::Row}))
            TakeBackCellClose(parent + 1);
    }

    // --- the text of tags

    void SkipDeclaration()
    {
        ++m_pos;
        if (m_in.mid(m_pos, 2) != u"--") {
            SkipPast(u'>');
            return;
        }
        const qsizetype end = m_in.indexOf(QStringLiteral("-->"), m_pos + 2);
        m_pos = end < 0 ? m_len : end + 3;
    }

    QList<TAttribute> Attributes()
    {
        QList<TAttribute> attributes;
        while (m_pos < m_len) {
            EatSpace();
            if (HasPrefix(u'>') || HasPrefix(u'/'))
                break;
            const qsizetype start = m_pos;
            const QString key = Word().toLower();
            if (key.isEmpty())
                break;
            QString value = QStringLiteral("1");
            EatSpace();
            if (HasPrefix(u'=')) {
                ++m_pos;
                EatSpace();
                value = Word();
            }
            if (!value.isEmpty())
                attributes.append(TAttribute{key, value, start, m_pos});
        }
        return attributes;
    }

    QString Word()
    {
        if (HasPrefix(u'"'))
            return DoubleQuoted();
        if (HasPrefix(u'\''))
            return SingleQuoted();
        QString word;
        while (m_pos < m_len) {
            const QChar c = m_in.at(m_pos++);
            if (c == u'>' || (c == u'/' && HasPrefix(u'>')) || c == u'<' || c == u'=' || c.isSpace()) {
                --m_pos;
                break;
            }
            word += c == u'&' ? Entity() : QString(c);
        }
        return word;
    }

    QString DoubleQuoted()
    {
        QString word;
        ++m_pos;
        while (m_pos < m_len) {
            const QChar c = m_in.at(m_pos++);
            if (c == u'"')
                break;
            word += c == u'&' ? Entity() : QString(c);
        }
        return word;
    }

    // No character references here; a quote after a backslash does not end it.
    QString SingleQuoted()
    {
        const qsizetype start = ++m_pos;
        while (m_pos < m_len) {
            const QChar c = m_in.at(m_pos++);
            if (c == u'\'' && m_in.at(m_pos - 2) != u'\\')
                return m_in.mid(start, m_pos - 1 - start);
        }
        return m_in.mid(start);
    }

    // After "&": a reference of at most eight characters and ";", or the
    // "&" itself.
    QString Entity()
    {
        const qsizetype start = m_pos;
        qsizetype length = 0;
        bool failed = false;
        while (m_pos < m_len) {
            const QChar c = m_in.at(m_pos++);
            if (c.isSpace() || m_pos - start > 9) {
                failed = true;
                break;
            }
            if (c == u';')
                break;
            ++length;
        }
        if (!failed && length > 0) {
            const QString resolved = ResolveEntity(QStringView(m_in).mid(start, length));
            if (!resolved.isNull())
                return resolved;
        }
        m_pos = start;
        return QStringLiteral("&");
    }

    const QString &m_in;
    const qsizetype m_len;
    qsizetype m_pos = 0;
    QList<TEdit> m_edits;
    THtmlTree m_tree;
    QList<TClose> m_closes;
    int m_droppedTables = 0; // tables dropped and not yet closed
};


// --- formats

using TB = TycRichHtmlBounds;

struct TRange
{
    QTextFormat::Property property;
    double low;
    double high;
};

// Every number-valued property Qt's readers set that sizes something.
const TRange kRanges[] = {
    {QTextFormat::BlockTopMargin, -TB::MaxLength, TB::MaxLength},
    {QTextFormat::BlockBottomMargin, -TB::MaxLength, TB::MaxLength},
    {QTextFormat::BlockLeftMargin, -TB::MaxLength, TB::MaxLength},
    {QTextFormat::BlockRightMargin, -TB::MaxLength, TB::MaxLength},
    {QTextFormat::TextIndent, -TB::MaxLength, TB::MaxLength},
    {QTextFormat::BlockIndent, 0, TB::MaxIndent},
    {QTextFormat::ListIndent, 0, TB::MaxIndent},
    {QTextFormat::FrameMargin, -TB::MaxLength, TB::MaxLength},
    {QTextFormat::FrameTopMargin, -TB::MaxLength, TB::MaxLength},
    {QTextFormat::FrameBottomMargin, -TB::MaxLength, TB::MaxLength},
    {QTextFormat::FrameLeftMargin, -TB::MaxLength, TB::MaxLength},
    {QTextFormat::FrameRightMargin, -TB::MaxLength, TB::MaxLength},
    {QTextFormat::FrameBorder, 0, TB::MaxLength},
    {QTextFormat::FramePadding, 0, TB::MaxLength},
    {QTextFormat::TableCellSpacing, 0, TB::MaxLength},
    {QTextFormat::TableCellPadding, 0, TB::MaxLength},
    {QTextFormat::TableCellTopPadding, 0, TB::MaxLength},
    {QTextFormat::TableCellBottomPadding, 0, TB::MaxLength},
    {QTextFormat::TableCellLeftPadding, 0, TB::MaxLength},
    {QTextFormat::TableCellRightPadding, 0, TB::MaxLength},
    {QTextFormat::TableCellTopBorder, 0, TB::MaxLength},
    {QTextFormat::TableCellBottomBorder, 0, TB::MaxLength},
    {QTextFormat::TableCellLeftBorder, 0, TB::MaxLength},
    {QTextFormat::TableCellRightBorder, 0, TB::MaxLength},
    {QTextFormat::ImageWidth, 0, TB::MaxLength},
    {QTextFormat::ImageHeight, 0, TB::MaxLength},
    {QTextFormat::FontPointSize, 1, TB::MaxFontPoints},
    {QTextFormat::FontPixelSize, 1, TB::MaxFontPixels},
    {QTextFormat::FontWordSpacing, -TB::MaxFontPixels, TB::MaxFontPixels},
};

const QTextFormat::Property kLengths[] = {QTextFormat::FrameWidth, QTextFormat::FrameHeight,
                                          QTextFormat::BlockTrailingHorizontalRulerWidth};

// NaN comes out as the bound nearest to zero.
double Clamp(double value, double low, double high)
{
    if (std::isnan(value))
        return std::clamp(0.0, low, high);
    return std::clamp(value, low, high);
}

bool BoundNumber(QTextFormat &format, const TRange &range)
{
    const QVariant value = format.property(range.property);
    if (!value.isValid())
        return false;
    const double number = value.toDouble();
    const double bounded = Clamp(number, range.low, range.high);
    if (bounded == number)
        return false;
    if (value.typeId() == QMetaType::Int)
        format.setProperty(range.property, int(bounded));
    else
        format.setProperty(range.property, bounded);
    return true;
}

bool BoundLength(QTextLength &length)
{
    const double high = length.type() == QTextLength::PercentageLength ? TB::MaxPercent : TB::MaxLength;
    const double bounded = Clamp(length.rawValue(), 0, high);
    if (length.type() == QTextLength::VariableLength || bounded == length.rawValue())
        return false;
    length = QTextLength(length.type(), bounded);
    return true;
}

bool BoundLengths(QTextFormat &format)
{
    bool changed = false;
    for (const QTextFormat::Property property : kLengths) {
        if (!format.hasProperty(property))
            continue;
        QTextLength length = format.lengthProperty(property);
        if (BoundLength(length)) {
            format.setProperty(property, length);
            changed = true;
        }
    }
    if (!format.hasProperty(QTextFormat::TableColumnWidthConstraints))
        return changed;
    QList<QTextLength> widths = format.lengthVectorProperty(QTextFormat::TableColumnWidthConstraints);
    bool widthChanged = false;
    for (QTextLength &width : widths)
        widthChanged = BoundLength(width) || widthChanged;
    if (widthChanged)
        format.setProperty(QTextFormat::TableColumnWidthConstraints, widths);
    return changed || widthChanged;
}

// Percent of the normal, or pixels, as the format's type says.
bool BoundScaled(QTextFormat &format, QTextFormat::Property property, double pixels)
{
    return BoundNumber(format, TRange{property, -pixels, pixels});
}

bool BoundLetterSpacing(QTextFormat &format)
{
    const bool absolute = format.intProperty(QTextFormat::FontLetterSpacingType) == QFont::AbsoluteSpacing;
    if (absolute)
        return BoundScaled(format, QTextFormat::FontLetterSpacing, TB::MaxFontPixels);
    return BoundNumber(format, TRange{QTextFormat::FontLetterSpacing, 0, TB::MaxScalePercent});
}

bool BoundLineHeight(QTextFormat &format)
{
    switch (format.intProperty(QTextFormat::LineHeightType)) {
    case QTextBlockFormat::ProportionalHeight:
        return BoundNumber(format, TRange{QTextFormat::LineHeight, 0, TB::MaxScalePercent});
    case QTextBlockFormat::LineDistanceHeight:
        return BoundScaled(format, QTextFormat::LineHeight, TB::MaxLength);
    default:
        return BoundNumber(format, TRange{QTextFormat::LineHeight, 0, TB::MaxLength});
    }
}

bool BoundOutline(QTextFormat &format)
{
    if (!format.hasProperty(QTextFormat::TextOutline))
        return false;
    QPen pen = format.penProperty(QTextFormat::TextOutline);
    const double bounded = Clamp(pen.widthF(), 0, TB::MaxFontPixels);
    if (bounded == pen.widthF())
        return false;
    pen.setWidthF(bounded);
    format.setProperty(QTextFormat::TextOutline, pen);
    return true;
}

// Sets each format the document uses and the walk found out of bounds to
// its bounded form; format indices are Qt's indices into allFormats().
class TFormatBounder
{
public:
    TFormatBounder(QTextDocument &document, const QHash<int, QTextFormat> &bounded)
        : m_document(document)
        , m_bounded(bounded)
    {
    }

    // Inside an edit block Qt has not yet sorted frames into their parents,
    // so they are found by the marks that begin and end them, which begin
    // blocks.
    void Run()
    {
        QSet<QTextFrame *> frames{m_document.rootFrame()};
        for (QTextBlock block = m_document.begin(); block.isValid(); block = block.next()) {
            if (auto *frame = qobject_cast<QTextFrame *>(m_document.objectForFormat(block.charFormat())))
                frames.insert(frame);
            Block(block);
        }
        for (QTextFrame *frame : std::as_const(frames))
            Frame(frame);
    }

private:
    const QTextFormat *Bounded(int index) const
    {
        const auto found = m_bounded.constFind(index);
        return found == m_bounded.constEnd() ? nullptr : &*found;
    }

    void Frame(QTextFrame *frame)
    {
        auto *table = qobject_cast<QTextTable *>(frame);
        if (const QTextFormat *format = Bounded(frame->formatIndex())) {
            if (table)
                table->setFormat(format->toTableFormat());
            else
                frame->setFrameFormat(format->toFrameFormat());
        }
        if (table)
            Cells(*table);
    }

    void Cells(QTextTable &table)
    {
        for (int row = 0; row < table.rows(); ++row) {
            for (int column = 0; column < table.columns(); ++column) {
                QTextTableCell cell = table.cellAt(row, column);
                if (cell.row() != row || cell.column() != column)
                    continue;
                if (const QTextFormat *format = Bounded(cell.tableCellFormatIndex()))
                    cell.setFormat(format->toCharFormat());
            }
        }
    }

    void Block(const QTextBlock &block)
    {
        QTextCursor cursor(block);
        if (const QTextFormat *format = Bounded(block.blockFormatIndex()))
            cursor.setBlockFormat(format->toBlockFormat());
        if (const QTextFormat *format = Bounded(block.charFormatIndex()))
            cursor.setBlockCharFormat(format->toCharFormat());
        QTextList *list = block.textList();
        if (const QTextFormat *format = list ? Bounded(list->formatIndex()) : nullptr)
            list->setFormat(format->toListFormat());
        struct TRun
        {
            int position;
            int length;
            const QTextFormat *format;
        };
        QList<TRun> runs; // set after the walk, which setting would disturb
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (const QTextFormat *format = Bounded(fragment.charFormatIndex()))
                runs.append(TRun{fragment.position(), fragment.length(), format});
        }
        for (const TRun &run : runs) {
            cursor.setPosition(run.position);
            cursor.setPosition(run.position + run.length, QTextCursor::KeepAnchor);
            cursor.setCharFormat(run.format->toCharFormat());
        }
    }

    QTextDocument &m_document;
    const QHash<int, QTextFormat> &m_bounded;
};

} // namespace

QString TycRichHtmlBounds::Bound(const QString &html)
{
    return THtmlBounder(html).Run();
}


bool TycRichHtmlBounds::BoundFormat(QTextFormat &format)
{
    bool changed = false;
    for (const TRange &range : kRanges)
        changed = BoundNumber(format, range) || changed;
    changed = BoundLengths(format) || changed;
    changed = BoundLetterSpacing(format) || changed;
    changed = BoundLineHeight(format) || changed;
    return BoundOutline(format) || changed;
}

// Most loads and pastes bring no format out of bounds: a look over the
// document's format list settles that without walking the text.
void TycRichHtmlBounds::BoundFormats(QTextDocument &document)
{
    const QList<QTextFormat> formats = document.allFormats();
    QHash<int, QTextFormat> bounded;
    for (int index = 0; index < formats.size(); ++index) {
        QTextFormat format = formats.at(index);
        if (BoundFormat(format))
            bounded.insert(index, format);
    }
    if (!bounded.isEmpty())
        TFormatBounder(document, bounded).Run();
}
