#include "ycRichHtmlGuard.h"

#include "ycRichGumbo.h"

#include <QHash>
#include <algorithm>
#include <vector>

namespace {

using TB = TycRichHtmlBounds;
using YcGumbo::IsAsciiAlpha;
using YcGumbo::IsSpace;
using YcGumbo::Lower;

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

} // namespace

QByteArray TycRichHtmlGuard::Guard(const QByteArray &html, qsizetype &steps)
{
    return TDepthGuard(html, steps).Run();
}

QByteArray TycRichHtmlGuard::ReferenceUnread(const QByteArray &in, qsizetype &steps)
{
    const auto unread = [&in](qsizetype at) -> int { // its length in bytes, or 0
        const auto c = uchar(in.at(at));
        if (c < 0x20 || c == 0x7F)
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
