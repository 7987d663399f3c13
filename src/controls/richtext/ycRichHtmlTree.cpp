#include "ycRichHtmlTree.h"

#include "ycRichHtmlBounds.h"
#include "ycRichHtmlStrictReader.h"

#include <QByteArray>
#include <QHash>
#include <QTextCursor>
#include <QTextFrame>
#include <QTextTable>
#include <algorithm>
#include <cstring>
#include <gumbo.h>
#include <memory>
#include <vector>

namespace {

using TB = TycRichHtmlBounds;

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

bool IsAsciiAlpha(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c + 32) : c;
}

// --- the parser's own work
//
// The HTML5 parser walks its open elements for many tags and reopens every
// formatting element left open at each text, so nesting costs it the square
// of the depth, and deep enough nesting overruns its stack. Before it reads
// anything, start tags that would open elements past a depth it handles in
// linear time are taken out (their text stays). The open elements are
// followed as the parser keeps them, closely enough that legal HTML never
// comes near the depth: end tags close up to their element, cells, rows,
// list items and paragraphs close their predecessors, and formatting
// elements closed by others count until their own end tag, at most three
// alike, as the parser counts them.

constexpr int kParserDepth = 2 * TB::MaxElementDepth;
constexpr int kKeptFormatting = 12;

// The elements the guard tells apart; every other name is only matched.
enum TName : quint8 {
    kOther, kP, kLi, kUl, kOl, kDt, kDd, kDl, kTable, kTd, kTh, kTr, kTbody, kThead, kTfoot, kCaption, kColgroup,
    kButton, kA, kNobr, kOption, kHtml, kHead, kBody, kPlaintext, kNames
};

constexpr quint32 Bit(TName name)
{
    return quint32(1) << name;
}

enum TFlag : quint8 { kVoid = 1, kFormatting = 2, kClosesP = 4, kRawText = 8 };

struct TNameInfo
{
    TName name;
    quint8 flags;
};

TNameInfo InfoOf(const QByteArray &name)
{
    static const QHash<QByteArray, TNameInfo> known = [] {
        QHash<QByteArray, TNameInfo> map;
        const auto add = [&map](const char *n, TName id, quint8 flags) {
            TNameInfo &info = map[QByteArray(n)];
            info.name = id == kOther ? info.name : id;
            info.flags |= flags;
        };
        for (const char *n : {"area", "base", "basefont", "bgsound", "br", "col", "embed", "hr", "img", "image", "input",
                              "keygen", "link", "meta", "param", "source", "track", "wbr", "frame"})
            add(n, kOther, kVoid);
        for (const char *n : {"a", "b", "big", "code", "em", "font", "i", "nobr", "s", "small", "strike", "strong", "tt", "u"})
            add(n, kOther, kFormatting);
        for (const char *n : {"address", "article", "aside", "blockquote", "center", "details", "dialog", "dir", "div", "dl",
                              "fieldset", "figcaption", "figure", "footer", "header", "hgroup", "main", "menu", "nav", "ol",
                              "p", "section", "summary", "ul", "h1", "h2", "h3", "h4", "h5", "h6", "pre", "listing", "form",
                              "li", "dd", "dt", "plaintext", "hr"})
            add(n, kOther, kClosesP);
        for (const char *n : {"style", "script", "title", "textarea", "xmp", "iframe", "noembed", "noframes", "noscript"})
            add(n, kOther, kRawText);
        const std::pair<const char *, TName> names[] = {
            {"p", kP}, {"li", kLi}, {"ul", kUl}, {"ol", kOl}, {"dt", kDt}, {"dd", kDd}, {"dl", kDl}, {"table", kTable},
            {"td", kTd}, {"th", kTh}, {"tr", kTr}, {"tbody", kTbody}, {"thead", kThead}, {"tfoot", kTfoot},
            {"caption", kCaption}, {"colgroup", kColgroup}, {"button", kButton}, {"a", kA}, {"nobr", kNobr},
            {"option", kOption}, {"html", kHtml}, {"head", kHead}, {"body", kBody}, {"plaintext", kPlaintext}};
        for (const auto &[n, id] : names)
            add(n, id, 0);
        return map;
    }();
    return known.value(name, TNameInfo{kOther, 0});
}

class TDepthGuard
{
public:
    TDepthGuard(const QByteArray &in, qsizetype &steps)
        : m_in(in)
        , m_len(in.size())
        , m_steps(steps)
    {
    }

    QByteArray Run()
    {
        qsizetype pos = 0;
        while (pos < m_len) {
            const qsizetype lt = m_in.indexOf('<', pos);
            if (lt < 0)
                break;
            ++m_steps;
            pos = Markup(lt);
        }
        if (m_copied == 0 && m_out.isEmpty())
            return m_in;
        m_out += QByteArrayView(m_in).sliced(m_copied);
        return m_out;
    }

private:
    struct TOpen
    {
        size_t hash;     // of the name
        TName name;
        size_t key = 0;  // name and attributes, which make formatting elements alike
    };

    char At(qsizetype pos) const { return pos < m_len ? m_in.at(pos) : '\0'; }

    qsizetype Find(const char *text, qsizetype from) const
    {
        const qsizetype at = m_in.indexOf(text, from);
        return at < 0 ? m_len : at;
    }

    // The lower-case name at pos, its end in `pos`; held in `buffer`.
    QByteArray NameAt(qsizetype &pos, char (&buffer)[32]) const
    {
        const qsizetype start = pos;
        while (pos < m_len && !IsSpace(m_in.at(pos)) && m_in.at(pos) != '/' && m_in.at(pos) != '>')
            ++pos;
        if (pos - start > qsizetype(sizeof buffer))
            return m_in.mid(start, pos - start).toLower();
        for (qsizetype i = start; i < pos; ++i)
            buffer[i - start] = Lower(m_in.at(i));
        return QByteArray::fromRawData(buffer, pos - start);
    }

    // Where the markup at `lt` ends.
    qsizetype Markup(qsizetype lt)
    {
        const char c = At(lt + 1);
        if (c == '!') {
            if (QByteArrayView(m_in).sliced(lt).startsWith("<!--"))
                return std::min(m_len, Find("-->", lt + 4) + 3);
            return std::min(m_len, Find(">", lt) + 1);
        }
        if (c == '?')
            return std::min(m_len, Find(">", lt) + 1);
        if (c == '/')
            return EndTag(lt);
        if (!IsAsciiAlpha(c))
            return lt + 1; // text
        qsizetype pos = lt + 1;
        char buffer[32];
        const QByteArray name = NameAt(pos, buffer);
        const qsizetype end = EndOfTag(pos);
        const TNameInfo info = InfoOf(name);
        const size_t key = info.flags & kFormatting ? qHash(QByteArrayView(m_in).sliced(lt, end - lt)) : 0;
        if (!Start(TOpen{qHash(name), info.name, key}, info.flags)) {
            Drop(lt, end);
            return end;
        }
        return SkipRawText(name, info, lt, end);
    }

    qsizetype EndTag(qsizetype lt)
    {
        qsizetype pos = lt + 2;
        if (!IsAsciiAlpha(At(pos)))
            return std::min(m_len, Find(">", pos) + 1);
        char buffer[32];
        const QByteArray name = NameAt(pos, buffer);
        End(qHash(name));
        return EndOfTag(pos);
    }

    // Past the attributes, as the HTML5 tokenizer reads them: quotes count
    // only around a value.
    qsizetype EndOfTag(qsizetype pos)
    {
        while (pos < m_len) {
            ++m_steps;
            const char c = m_in.at(pos);
            if (c == '>')
                return pos + 1;
            if (IsSpace(c) || c == '/') {
                ++pos;
                continue;
            }
            ++pos;
            while (pos < m_len && !IsSpace(At(pos)) && At(pos) != '/' && At(pos) != '>' && At(pos) != '=')
                ++pos;
            while (IsSpace(At(pos)))
                ++pos;
            if (At(pos) != '=')
                continue;
            ++pos;
            while (IsSpace(At(pos)))
                ++pos;
            const char quote = At(pos);
            if (quote == '"' || quote == '\'') {
                const qsizetype close = m_in.indexOf(quote, pos + 1);
                pos = close < 0 ? m_len : close + 1;
            } else {
                while (pos < m_len && !IsSpace(At(pos)) && At(pos) != '>')
                    ++pos;
            }
        }
        return m_len;
    }

    // Text the tokenizer reads as text up to the element's own end tag.
    // Left open, such an element would take all that follows for its
    // text; Qt ends it at the next tag and shows what follows, so it is
    // closed there.
    qsizetype SkipRawText(const QByteArray &name, const TNameInfo &info, qsizetype lt, qsizetype pos)
    {
        if (info.name == kPlaintext) {
            Drop(lt, pos); // it would take the rest for text, tags and all
            return pos;
        }
        if (!(info.flags & kRawText))
            return pos;
        const qsizetype close = EndTagOf(name, pos);
        if (close < m_len)
            return close;
        const qsizetype next = m_in.indexOf('<', pos);
        const qsizetype at = next < 0 ? m_len : next;
        Insert(at, "</" + name + '>');
        return at;
    }

    // Where the element's end tag begins, or the end. A search for a name
    // starts where the last one for it ended, or knows there is none.
    qsizetype EndTagOf(const QByteArray &name, qsizetype pos)
    {
        const size_t hash = qHash(name);
        const qsizetype none = m_noEndTagFrom.value(hash, m_len + 1);
        qsizetype from = pos;
        while (from < m_len && from < none) {
            ++m_steps;
            const qsizetype at = m_in.indexOf("</", from);
            if (at < 0)
                break;
            qsizetype i = 0;
            while (i < name.size() && Lower(At(at + 2 + i)) == name.at(i))
                ++i;
            const char after = At(at + 2 + i);
            if (i == name.size() && (IsSpace(after) || after == '/' || after == '>' || after == '\0'))
                return at;
            from = at + 2;
        }
        m_noEndTagFrom.insert(hash, std::min(pos, none));
        return m_len;
    }

    void Insert(qsizetype at, const QByteArray &text)
    {
        m_out += QByteArrayView(m_in).sliced(m_copied, at - m_copied);
        m_out += text;
        m_copied = at;
    }

    void Drop(qsizetype start, qsizetype end)
    {
        m_out += QByteArrayView(m_in).sliced(m_copied, start - m_copied);
        m_copied = end;
    }

    void Push(const TOpen &open)
    {
        ++m_openCount[open.name];
        m_open.push_back(open);
    }

    TOpen Pop()
    {
        const TOpen open = m_open.back();
        m_open.pop_back();
        --m_openCount[open.name];
        return open;
    }

    bool AnyOpen(quint32 names) const
    {
        for (int name = kOther + 1; name < kNames; ++name) {
            if ((names & (quint32(1) << name)) && m_openCount[name] > 0)
                return true;
        }
        return false;
    }

    // The nearest open element of `names`, or -1.
    int Nearest(quint32 names) const
    {
        for (int i = int(m_open.size()) - 1; i >= 0; --i) {
            ++m_steps;
            if (names & Bit(m_open[size_t(i)].name))
                return i;
        }
        return -1;
    }

    // Closes the elements from `index` up; formatting elements among them
    // stay open for the parser until their end tag.
    void PopTo(int index, size_t closedBy = 0)
    {
        while (int(m_open.size()) > index) {
            ++m_steps;
            const TOpen open = Pop();
            if (open.key != 0 && open.hash != closedBy)
                KeepFormatting(open);
        }
    }

    void KeepFormatting(const TOpen &open)
    {
        int alike = 0;
        size_t earliest = 0;
        for (size_t i = m_formatting.size(); i-- > 0;) {
            ++m_steps;
            if (m_formatting[i].key == open.key) {
                ++alike;
                earliest = i;
            }
        }
        if (alike >= 3)
            m_formatting.erase(m_formatting.begin() + qsizetype(earliest));
        m_formatting.push_back(open);
    }

    // A cell closes the cell before it, a row the row before it; either
    // stays within the innermost table.
    void CloseTableParts(TName name)
    {
        const quint32 sections = Bit(kTable) | Bit(kTbody) | Bit(kThead) | Bit(kTfoot);
        const bool cell = name == kTd || name == kTh;
        const bool row = name == kTr;
        const bool part = name == kTbody || name == kThead || name == kTfoot || name == kCaption || name == kColgroup;
        if ((!cell && !row && !part) || m_openCount[kTable] == 0)
            return;
        const int at = cell ? Nearest(Bit(kTd) | Bit(kTh) | Bit(kTr) | sections)
            : row           ? Nearest(Bit(kTr) | sections)
                            : Nearest(Bit(kTable));
        if (at < 0)
            return;
        const TName found = m_open[size_t(at)].name;
        const bool same = cell ? (found == kTd || found == kTh) : (row && found == kTr);
        PopTo(same ? at : at + 1);
    }

    // Closes the nearest element of `same` unless one of `scope` stands
    // between.
    void CloseSame(quint32 same, quint32 scope)
    {
        if (!AnyOpen(same))
            return;
        const int found = Nearest(same | scope);
        if (found >= 0 && (same & Bit(m_open[size_t(found)].name)))
            PopTo(found);
    }

    void ImpliedCloses(TName name, quint8 flags)
    {
        const quint32 cells = Bit(kTable) | Bit(kTd) | Bit(kTh);
        CloseTableParts(name);
        if (name == kLi)
            CloseSame(Bit(kLi), Bit(kUl) | Bit(kOl) | cells);
        if (name == kDt || name == kDd)
            CloseSame(Bit(kDt) | Bit(kDd), Bit(kDl) | cells);
        if (name == kA || name == kNobr || name == kOption)
            CloseSame(Bit(name), cells);
        if (flags & kClosesP)
            CloseSame(Bit(kP), cells | Bit(kCaption) | Bit(kButton));
    }

    // Whether the start tag is kept. Elements holding text only open
    // nothing within them.
    bool Start(const TOpen &open, quint8 flags)
    {
        if ((flags & (kVoid | kRawText)) || open.name == kHtml || open.name == kHead || open.name == kBody)
            return true;
        ImpliedCloses(open.name, flags);
        if (m_open.size() + m_formatting.size() >= size_t(kParserDepth))
            return false;
        // The parser opens every formatting element left open again at each
        // text, so those it keeps multiply what the rest makes.
        if ((flags & kFormatting) && m_formatting.size() >= size_t(kKeptFormatting))
            return false;
        Push(open);
        return true;
    }

    void End(size_t hash)
    {
        for (size_t i = m_open.size(); i-- > 0;) {
            ++m_steps;
            if (m_open[i].hash == hash) {
                PopTo(int(i), hash);
                return;
            }
        }
        for (size_t i = m_formatting.size(); i-- > 0;) {
            ++m_steps;
            if (m_formatting[i].hash == hash) {
                m_formatting.erase(m_formatting.begin() + qsizetype(i));
                return;
            }
        }
    }

    const QByteArray &m_in;
    const qsizetype m_len;
    qsizetype &m_steps;
    QByteArray m_out;
    qsizetype m_copied = 0;
    std::vector<TOpen> m_open;
    std::vector<TOpen> m_formatting;
    QHash<size_t, qsizetype> m_noEndTagFrom;
    int m_openCount[kNames] = {};
};

// Characters the HTML5 parser reads as U+FFFD where they stand in the text
// (controls and noncharacters), and keeps where a reference names them.
// Text that Qt wrote may hold them.
QByteArray ReferenceUnreadCharacters(const QByteArray &in, qsizetype &steps)
{
    const auto unread = [&in](qsizetype at) -> int { // its length in bytes, or 0
        const auto c = uchar(in.at(at));
        if (c < 0x20)
            return c == '\t' || c == '\n' || c == '\f' || c == '\r' || c == 0 ? 0 : 1;
        if (c == 0xEF && at + 2 < in.size()) {
            const auto b = uchar(in.at(at + 1));
            const auto d = uchar(in.at(at + 2));
            return (b == 0xB7 && d >= 0x90 && d <= 0xAF) || (b == 0xBF && d >= 0xBE) ? 3 : 0;
        }
        if (c >= 0xF0 && c <= 0xF4 && at + 3 < in.size()) {
            const auto b = uchar(in.at(at + 2));
            const auto d = uchar(in.at(at + 3));
            return (uchar(in.at(at + 1)) & 0x0F) == 0x0F && b == 0xBF && d >= 0xBE ? 4 : 0;
        }
        return 0;
    };
    QByteArray out;
    qsizetype copied = 0;
    for (qsizetype at = 0; at < in.size(); ++at) {
        const int length = unread(at);
        if (length == 0)
            continue;
        out += QByteArrayView(in).sliced(copied, at - copied);
        const uint code = QString::fromUtf8(in.mid(at, length)).toUcs4().value(0);
        out += "&#x" + QByteArray::number(code, 16) + ';';
        at += length - 1;
        copied = at + 1;
    }
    steps += in.size() / 16 + 1;
    if (copied == 0)
        return in;
    out += QByteArrayView(in).sliced(copied);
    return out;
}

// --- style sheets and style attributes

bool IsCssNameChar(char c)
{
    return IsAsciiAlpha(c) || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '#' || c == '\\' ||
        (c & 0x80) != 0;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Every number of the CSS within MaxCssNumber and a few digits; colours,
// names and classes holding digits are no numbers.
QByteArray BoundCssNumbers(const QByteArray &css, qsizetype &steps)
{
    QByteArray out;
    qsizetype copied = 0;
    const qsizetype len = css.size();
    qsizetype pos = 0;
    while (pos < len) {
        const char c = css.at(pos);
        const bool starts = IsDigit(c) || (c == '.' && pos + 1 < len && IsDigit(css.at(pos + 1)));
        if (!starts || (pos > 0 && (IsCssNameChar(css.at(pos - 1)) || css.at(pos - 1) == '.'))) {
            ++pos;
            continue;
        }
        const qsizetype start = pos;
        while (pos < len && (IsDigit(css.at(pos)) || css.at(pos) == '.'))
            ++pos;
        if (pos + 1 < len && Lower(css.at(pos)) == 'e' &&
            (IsDigit(css.at(pos + 1)) || ((css.at(pos + 1) == '-' || css.at(pos + 1) == '+') && pos + 2 < len &&
                                           IsDigit(css.at(pos + 2))))) {
            pos += 2;
            while (pos < len && IsDigit(css.at(pos)))
                ++pos;
        }
        const QByteArrayView number = QByteArrayView(css).sliced(start, pos - start);
        bool ok = false;
        if (number.size() <= 12 && number.toDouble(&ok) <= TB::MaxCssNumber && ok)
            continue;
        out += QByteArrayView(css).sliced(copied, start - copied);
        out += QByteArray::number(qint64(TB::MaxCssNumber));
        copied = pos;
    }
    steps += len / 16 + 1;
    if (copied == 0)
        return css;
    out += QByteArrayView(css).sliced(copied);
    return out;
}

// The rules of a style sheet that fit what is left of the budgets, cut
// after the last whole rule that fits.
class TStyleBudget
{
public:
    QByteArray Bound(const QByteArray &sheet, qsizetype &steps)
    {
        qsizetype kept = 0;
        qsizetype keptParts = 0;
        qsizetype parts = 0;
        qsizetype segment = 0; // simple selectors since the last brace or semicolon
        int depth = 0;
        bool inCompound = false;
        for (qsizetype pos = 0; pos < sheet.size() && m_chars + pos < TB::MaxStyleSheetChars; ++pos) {
            ++steps;
            const char c = sheet.at(pos);
            if (c == '{' || c == '}' || c == ';') {
                if (c == '{')
                    parts += segment;
                depth += c == '{' ? 1 : (c == '}' && depth > 0 ? -1 : 0);
                segment = 0;
                inCompound = false;
                if (c == '}' && depth == 0) {
                    if (m_parts + parts > TB::MaxSelectorParts)
                        break;
                    kept = pos + 1;
                    keptParts = parts;
                }
                continue;
            }
            const bool separator = IsSpace(c) || c == ',' || c == '>' || c == '+' || c == '~';
            if (!separator && !inCompound)
                ++segment;
            inCompound = !separator;
        }
        const bool whole = depth == 0 && m_chars + sheet.size() <= TB::MaxStyleSheetChars &&
            m_parts + parts <= TB::MaxSelectorParts;
        const QByteArray text = whole ? sheet : sheet.left(kept);
        m_chars += text.size();
        m_parts += whole ? parts : keptParts;
        return BoundCssNumbers(text, steps);
    }

private:
    qsizetype m_chars = 0;
    qsizetype m_parts = 0;
};

// --- the tree

const char *TagName(const GumboNode *node)
{
    return gumbo_normalized_tagname(node->v.element.tag);
}

GumboTag TagOf(const GumboNode *node)
{
    return node->type == GUMBO_NODE_ELEMENT ? node->v.element.tag : GUMBO_TAG_UNKNOWN;
}

const GumboVector &Children(const GumboNode *node)
{
    return node->v.element.children;
}

GumboNode *Child(const GumboNode *node, unsigned index)
{
    return static_cast<GumboNode *>(Children(node).data[index]);
}

// A span as the HTML5 rules read it: the leading digits, at least 1.
int SpanOf(const GumboNode *cell, const char *name)
{
    const GumboAttribute *attribute = gumbo_get_attribute(&cell->v.element.attributes, name);
    if (!attribute)
        return 1;
    const char *p = attribute->value;
    while (IsSpace(*p))
        ++p;
    long long value = 0;
    while (IsDigit(*p) && value <= TB::MaxSpan)
        value = value * 10 + (*p++ - '0');
    return int(std::clamp<long long>(value, 1, TB::MaxSpan));
}

bool IsVoidTag(GumboTag tag)
{
    switch (tag) {
    case GUMBO_TAG_AREA: case GUMBO_TAG_BASE: case GUMBO_TAG_BASEFONT: case GUMBO_TAG_BGSOUND: case GUMBO_TAG_BR:
    case GUMBO_TAG_COL: case GUMBO_TAG_EMBED: case GUMBO_TAG_HR: case GUMBO_TAG_IMG: case GUMBO_TAG_INPUT:
    case GUMBO_TAG_KEYGEN: case GUMBO_TAG_LINK: case GUMBO_TAG_META: case GUMBO_TAG_PARAM: case GUMBO_TAG_SOURCE:
    case GUMBO_TAG_TRACK: case GUMBO_TAG_WBR:
        return true;
    default:
        return false;
    }
}

// A table as Qt will build it: the rows and cells kept, and for each kept
// cell the dropped cells whose content joins it.
struct TTablePlan
{
    struct TCell
    {
        GumboNode *node;
        int colSpan;
        int rowSpan;
        std::vector<GumboNode *> joined;
    };
    struct TRow
    {
        GumboNode *node;
        bool head;
        std::vector<TCell> cells;
    };
    std::vector<TRow> rows;
    std::vector<GumboNode *> dropped; // cells no kept cell precedes
};

struct TRowSource
{
    GumboNode *node;
    bool head;
};

class TWriter
{
public:
    TWriter(const TycHtmlContext &context, TycHtmlBoundStats &stats)
        : m_stats(stats)
        , m_tableDepth(context.tableDepth)
        , m_weight(std::max<qsizetype>(context.weight, 1))
    {
    }

    // Whether a bound took anything out or changed it.
    bool Changed() const { return m_changed; }

    QByteArray Document(const GumboNode *document)
    {
        m_out.reserve(qsizetype(m_stats.inputBytes * 1.1) + 64);
        const GumboNode *html = nullptr;
        for (unsigned i = 0; i < Children(document).length; ++i) {
            if (TagOf(Child(document, i)) == GUMBO_TAG_HTML)
                html = Child(document, i);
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
        if (body) {
            Attributes(body);
            m_out += '>';
            m_depth = 2;
            Nodes(body);
        } else {
            m_out += '>';
        }
        m_out += "</body></html>";
        return m_out;
    }

private:
    void Note(int depth) { m_stats.elementDepth = std::max(m_stats.elementDepth, depth); }

    void Head(const GumboNode *head)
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

    void Nodes(const GumboNode *parent)
    {
        for (unsigned i = 0; i < Children(parent).length; ++i)
            Node(Child(parent, i));
    }

    void Node(const GumboNode *node)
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

    void Element(const GumboNode *node)
    {
        const GumboTag tag = node->v.element.tag;
        if (node->v.element.tag_namespace != GUMBO_NAMESPACE_HTML || tag == GUMBO_TAG_UNKNOWN) {
            m_changed = true;
            Nodes(node); // Qt knows no such element: only its text shows
            return;
        }
        switch (tag) {
        case GUMBO_TAG_SCRIPT:
        case GUMBO_TAG_TEMPLATE:
        case GUMBO_TAG_TITLE:
            m_changed = true;
            return; // never shown
        case GUMBO_TAG_STYLE:
            Style(node);
            return;
        case GUMBO_TAG_TABLE:
            Table(node);
            return;
        case GUMBO_TAG_CAPTION:
        case GUMBO_TAG_THEAD:
        case GUMBO_TAG_TBODY:
        case GUMBO_TAG_TFOOT:
        case GUMBO_TAG_TR:
        case GUMBO_TAG_TD:
        case GUMBO_TAG_TH:
        case GUMBO_TAG_COLGROUP:
            m_changed = true;
            Nodes(node); // outside a table's rows Qt reads no table part
            return;
        default:
            break;
        }
        if (IsVoidTag(tag)) {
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
        Open(node);
        Nodes(node);
        Close(node);
    }

    void Open(const GumboNode *node)
    {
        m_out += '<';
        m_out += TagName(node);
        Attributes(node);
        m_out += '>';
        Note(++m_depth);
    }

    void Close(const GumboNode *node)
    {
        m_out += "</";
        m_out += TagName(node);
        m_out += '>';
        --m_depth;
    }

    void Void(const GumboNode *node)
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

    // Names as the parser gave them, lower case; a name no writer makes is
    // left out, as Qt reads no such attribute.
    static bool IsPlainName(const char *name)
    {
        if (!*name)
            return false;
        for (const char *p = name; *p; ++p) {
            if (!(IsAsciiAlpha(*p) || IsDigit(*p) || *p == '-' || *p == '_' || *p == ':'))
                return false;
        }
        return true;
    }

    void Attributes(const GumboNode *node, bool spans = true)
    {
        const GumboVector &attributes = node->v.element.attributes;
        for (unsigned i = 0; i < attributes.length; ++i) {
            ++m_stats.steps;
            const auto *attribute = static_cast<const GumboAttribute *>(attributes.data[i]);
            if (!IsPlainName(attribute->name)) {
                m_changed = true;
                continue;
            }
            if (!spans && (!strcmp(attribute->name, "colspan") || !strcmp(attribute->name, "rowspan")))
                continue;
            m_out += ' ';
            m_out += attribute->name;
            m_out += "=\"";
            if (!strcmp(attribute->name, "style")) {
                const QByteArray style = QByteArray::fromRawData(attribute->value, qsizetype(strlen(attribute->value)));
                const QByteArray bounded = BoundCssNumbers(style, m_stats.steps);
                m_changed |= bounded != style;
                Escape(bounded, true);
            } else {
                Escape(attribute->value, true);
            }
            m_out += '"';
        }
    }

    void Text(const char *text) { Escape(text, false); }

    // U+00A0 and U+FFFC as references: Qt's reader takes a raw no-break
    // space for a space.
    void Escape(QByteArrayView text, bool attribute)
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
    void Escape(const char *text, bool attribute) { Escape(QByteArrayView(text, qsizetype(strlen(text))), attribute); }
    void Escape(const QByteArray &text, bool attribute) { Escape(QByteArrayView(text), attribute); }

    void Style(const GumboNode *node)
    {
        QByteArray sheet;
        for (unsigned i = 0; i < Children(node).length; ++i) {
            const GumboNode *child = Child(node, i);
            if (child->type == GUMBO_NODE_TEXT || child->type == GUMBO_NODE_WHITESPACE)
                sheet += child->v.text.text;
        }
        // Its text ended where the parser found "</style", so it holds none.
        m_out += "<style type=\"text/css\">";
        const QByteArray bounded = m_styles.Bound(sheet, m_stats.steps);
        m_changed |= bounded != sheet;
        m_out += bounded;
        m_out += "</style>";
        Note(m_depth + 1);
    }

    // --- tables

    std::vector<TRowSource> RowsOf(const GumboNode *table, std::vector<GumboNode *> &before)
    {
        std::vector<TRowSource> rows;
        for (unsigned i = 0; i < Children(table).length; ++i) {
            ++m_stats.steps;
            GumboNode *child = Child(table, i);
            const GumboTag tag = TagOf(child);
            if (tag == GUMBO_TAG_THEAD || tag == GUMBO_TAG_TBODY || tag == GUMBO_TAG_TFOOT) {
                for (unsigned r = 0; r < Children(child).length; ++r) {
                    ++m_stats.steps;
                    if (TagOf(Child(child, r)) == GUMBO_TAG_TR)
                        rows.push_back(TRowSource{Child(child, r), tag == GUMBO_TAG_THEAD});
                    else if (Child(child, r)->type != GUMBO_NODE_WHITESPACE)
                        before.push_back(Child(child, r));
                }
            } else if (tag == GUMBO_TAG_TR) {
                rows.push_back(TRowSource{child, false});
            } else if (tag != GUMBO_TAG_COLGROUP && tag != GUMBO_TAG_COL && child->type != GUMBO_NODE_WHITESPACE &&
                       child->type != GUMBO_NODE_COMMENT) {
                before.push_back(child); // a caption, or what the parser left in the table
            }
        }
        return rows;
    }

    // Cells Qt lays out for a table of `rows` rows and `width` columns, each
    // as often as the table is laid out.
    qsizetype Cost(qsizetype rows, int width) const
    {
        return std::max<qsizetype>(rows, 1) * std::max(width, 1) * m_weight;
    }

    bool Afford(qsizetype cells)
    {
        if (cells > TB::MaxCells - m_stats.cells)
            return false;
        m_stats.cells += cells;
        return true;
    }

    // Qt lays a cell out again for every row it spans, with all it holds:
    // whether what the cell holds, laid out `weight` times, fits what is
    // left of the budget.
    bool ContentFits(const GumboNode *cell, qsizetype weight)
    {
        const qsizetype room = (TB::MaxCells - m_stats.cells) / std::max<qsizetype>(weight, 1);
        qsizetype nodes = 0;
        std::vector<const GumboNode *> pending{cell};
        while (!pending.empty() && nodes <= room) {
            ++m_stats.steps;
            const GumboNode *node = pending.back();
            pending.pop_back();
            ++nodes;
            if (node->type != GUMBO_NODE_ELEMENT && node->type != GUMBO_NODE_TEMPLATE)
                continue;
            for (unsigned i = 0; i < Children(node).length; ++i)
                pending.push_back(Child(node, i));
        }
        return nodes <= room;
    }

    // Qt finds a cell's first column past the cells of the rows above that
    // reach into its row, and makes every row as wide as the widest.
    TTablePlan Plan(const std::vector<TRowSource> &sources)
    {
        TTablePlan plan;
        std::vector<qsizetype> busyUntil(TB::MaxColumns, 0); // the row each column is free from
        int width = 0;
        const qsizetype totalRows = qsizetype(sources.size());
        qsizetype lastRow = -1; // of the last kept cell, which dropped cells join
        for (qsizetype r = 0; r < totalRows; ++r) {
            ++m_stats.steps;
            const qsizetype rows = qsizetype(plan.rows.size());
            const bool rowFits = rows < 1 || Afford(std::max(width, 1) * m_weight);
            if (rowFits)
                plan.rows.push_back(TTablePlan::TRow{sources[size_t(r)].node, sources[size_t(r)].head, {}});
            int column = 0;
            const GumboNode *tr = sources[size_t(r)].node;
            for (unsigned i = 0; i < Children(tr).length; ++i) {
                ++m_stats.steps;
                GumboNode *cell = Child(tr, i);
                if (TagOf(cell) != GUMBO_TAG_TD && TagOf(cell) != GUMBO_TAG_TH)
                    continue;
                if (rowFits) {
                    while (column < TB::MaxColumns && busyUntil[size_t(column)] > rows) {
                        ++m_stats.steps;
                        ++column;
                    }
                    const qsizetype rowsNow = rows + 1;
                    const qsizetype affordable =
                        std::max(width, 1) + (TB::MaxCells - m_stats.cells) / (rowsNow * m_weight);
                    const int limit = int(std::min<qsizetype>(TB::MaxColumns, affordable));
                    if (column < limit) {
                        const int span = std::min(SpanOf(cell, "colspan"), limit - column);
                        int rowSpan = int(std::min<qsizetype>(SpanOf(cell, "rowspan"), totalRows - r));
                        if (rowSpan > 1 && !ContentFits(cell, m_weight * 2 * rowSpan))
                            rowSpan = 1;
                        for (int c = column; c < column + span; ++c)
                            busyUntil[size_t(c)] = rows + rowSpan;
                        column += span;
                        if (column > width) {
                            m_stats.cells += Cost(rowsNow, column) - Cost(rowsNow, width);
                            width = column;
                        }
                        plan.rows.back().cells.push_back(TTablePlan::TCell{cell, span, rowSpan, {}});
                        lastRow = qsizetype(plan.rows.size()) - 1;
                        continue;
                    }
                }
                if (lastRow >= 0)
                    plan.rows[size_t(lastRow)].cells.back().joined.push_back(cell);
                else
                    plan.dropped.push_back(cell);
            }
        }
        return plan;
    }

    // A table that cannot be kept gives up its tags; it starts a line, as
    // a table would, and each cell's content ends in a line break.
    void Flatten(const std::vector<GumboNode *> &before, const std::vector<TRowSource> &rows)
    {
        m_changed = true;
        for (const GumboNode *node : before)
            Node(node);
        BreakLine();
        for (const TRowSource &row : rows) {
            for (unsigned i = 0; i < Children(row.node).length; ++i)
                JoinCell(Child(row.node, i));
        }
    }

    void JoinCell(const GumboNode *cell)
    {
        ++m_stats.steps;
        if (cell->type != GUMBO_NODE_ELEMENT) {
            Node(cell);
            return;
        }
        Nodes(cell);
        BreakLine();
    }

    void BreakLine()
    {
        if (m_depth + 1 <= TB::MaxElementDepth) {
            m_out += "<br />";
            Note(m_depth + 1);
        }
    }

    void Table(const GumboNode *table)
    {
        std::vector<GumboNode *> before;
        const std::vector<TRowSource> rows = RowsOf(table, before);
        // a table, its head, a row and a cell, and a level for the cell's text
        const bool fits = m_tableDepth + 1 <= TB::MaxTableDepth && m_depth + 5 <= TB::MaxElementDepth &&
            !rows.empty() && Afford(m_weight);
        if (!fits) {
            Flatten(before, rows);
            return;
        }
        m_changed |= !before.empty();
        for (const GumboNode *node : before)
            Node(node);
        const qsizetype cellsBefore = m_stats.cells;
        TTablePlan plan = Plan(rows);
        const bool anyCell = std::any_of(plan.rows.begin(), plan.rows.end(),
                                         [](const TTablePlan::TRow &row) { return !row.cells.empty(); });
        if (!anyCell) {
            m_stats.cells = cellsBefore - m_weight; // gives its cells back
            Flatten({}, rows);
            return;
        }
        // A span reaches no row the bounds dropped: Qt would add the row.
        const int kept = int(plan.rows.size());
        for (int row = 0; row < kept; ++row) {
            for (TTablePlan::TCell &cell : plan.rows[size_t(row)].cells)
                cell.rowSpan = std::min(cell.rowSpan, kept - row);
        }
        ++m_tableDepth;
        m_stats.tableDepth = std::max(m_stats.tableDepth, m_tableDepth);
        m_changed |= !plan.dropped.empty() || plan.rows.size() < rows.size();
        for (GumboNode *cell : plan.dropped)
            JoinCell(cell); // no cell before it to join: Qt drops text between rows
        Open(table);
        WriteRows(plan);
        Close(table);
        --m_tableDepth;
    }

    void WriteRows(TTablePlan &plan)
    {
        const bool head = plan.rows.front().head;
        if (head) {
            m_out += "<thead>";
            ++m_depth;
        }
        bool inHead = head;
        for (TTablePlan::TRow &row : plan.rows) {
            if (inHead && !row.head) {
                m_out += "</thead>";
                --m_depth;
                inHead = false;
            }
            Open(row.node);
            for (TTablePlan::TCell &cell : row.cells)
                WriteCell(cell);
            Close(row.node);
        }
        if (inHead) {
            m_out += "</thead>";
            --m_depth;
        }
    }

    void WriteCell(const TTablePlan::TCell &cell)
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
        // Qt lays a cell out for every row it spans, and a table inside
        // twice for each layout of the cell.
        const qsizetype weight = m_weight;
        m_weight = std::min<qsizetype>(weight * 2 * cell.rowSpan, TB::MaxCells + 1);
        Nodes(cell.node);
        for (const GumboNode *joined : cell.joined) {
            BreakLine();
            Nodes(joined);
        }
        m_weight = weight;
        Close(cell.node);
    }

    // Whether Qt reads the cell's span as written as `span`.
    static bool SpanReadAs(const GumboNode *cell, const char *name, int span)
    {
        const GumboAttribute *attribute = gumbo_get_attribute(&cell->v.element.attributes, name);
        if (!attribute)
            return span == 1;
        return QByteArray::number(span) == attribute->value;
    }

    TycHtmlBoundStats &m_stats;
    QByteArray m_out;
    bool m_changed = false;
    TStyleBudget m_styles;
    int m_depth = 0;
    int m_tableDepth;
    qsizetype m_weight;
};

// The parser's nodes live as long as one bounding: taken from large blocks
// and freed with them, they cost no allocation each and no walk to free.
class TArena
{
public:
    static void *Allocate(void *arena, size_t size) { return static_cast<TArena *>(arena)->Take(size); }
    static void Free(void *, void *) {}

private:
    static constexpr size_t kBlock = 1 << 20;

    void *Take(size_t size)
    {
        size = (size + 15) & ~size_t(15);
        if (size > m_left) {
            const size_t block = std::max(size, kBlock);
            m_blocks.push_back(std::make_unique<char[]>(block));
            m_next = m_blocks.back().get();
            m_left = block;
        }
        void *taken = m_next;
        m_next += size;
        m_left -= size;
        return taken;
    }

    std::vector<std::unique_ptr<char[]>> m_blocks;
    char *m_next = nullptr;
    size_t m_left = 0;
};

// The input with the characters at `at` as the writer writes them.
QByteArray WithReferences(const QByteArray &input, const std::vector<qsizetype> &at)
{
    QByteArray out;
    out.reserve(input.size() + qsizetype(at.size()) * 6);
    qsizetype copied = 0;
    for (const qsizetype pos : at) {
        out += QByteArrayView(input).sliced(copied, pos - copied);
        const bool space = input.at(pos) == '\xC2';
        out += space ? "&nbsp;" : "&#xfffc;";
        copied = pos + (space ? 2 : 3);
    }
    out += QByteArrayView(input).sliced(copied);
    return out;
}

GumboNode *ParseWithGumbo(const QByteArray &html, TArena &arena)
{
    GumboOptions options = kGumboDefaultOptions;
    options.allocator = &TArena::Allocate;
    options.deallocator = &TArena::Free;
    options.userdata = &arena;
    options.max_errors = 0; // its errors are of no use here, and cost
    return gumbo_parse_with_options(&options, html.constData(), size_t(html.size()))->document;
}

} // namespace

QString TycRichHtmlTree::Bound(const QString &html, const TycHtmlContext &context, TycHtmlBoundStats *stats,
                               TycHtmlReader reader)
{
    TycHtmlBoundStats local;
    TycHtmlBoundStats &counts = stats ? *stats : local;
    counts = TycHtmlBoundStats{};
    counts.tableDepth = context.tableDepth;
    const QByteArray input = html.toUtf8();
    counts.inputBytes = input.size();
    TArena arena;
    if (reader != TycHtmlReader::Parser) {
        const TycHtmlStrictRead read = TycHtmlStrictReader::Read(input, &TArena::Allocate, &arena, counts.steps);
        if (read.document) {
            counts.strict = true;
            TWriter writer(context, counts);
            const QByteArray written = writer.Document(read.document);
            // Qt reads the input as the tree it was read into, and nothing was bounded.
            counts.unchanged = reader == TycHtmlReader::Any && !writer.Changed();
            if (!counts.unchanged)
                return QString::fromUtf8(written);
            return read.references.empty() ? html : QString::fromUtf8(WithReferences(input, read.references));
        }
        if (reader == TycHtmlReader::Strict)
            return {};
    }
    const QByteArray guarded = TDepthGuard(ReferenceUnreadCharacters(input, counts.steps), counts.steps).Run();
    return QString::fromUtf8(TWriter(context, counts).Document(ParseWithGumbo(guarded, arena)));
}

TycHtmlContext TycRichHtmlTree::ContextAt(const QTextCursor &cursor)
{
    TycHtmlContext context;
    int position = cursor.position();
    for (QTextFrame *frame = cursor.currentFrame(); frame; frame = frame->parentFrame()) {
        if (auto *table = qobject_cast<QTextTable *>(frame)) {
            ++context.tableDepth;
            const int rowSpan = std::max(table->cellAt(position).rowSpan(), 1);
            context.weight = std::min<qsizetype>(context.weight * 2 * rowSpan, TB::MaxCells + 1);
        }
        position = frame->firstPosition() - 1;
    }
    return context;
}
