#include "ycRichHtmlStrictReader.h"

#include "ycRichHtmlBounds.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <gumbo.h>
#include <string>
#include <vector>

namespace {

// Below the depth the parser's guard starts taking tags out, so that both
// readers give the bounder the same tree.
constexpr int kMaxDepth = 2 * TycRichHtmlBounds::MaxElementDepth - 8;
constexpr unsigned kMaxAttributes = 32;

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n';
}

// How the tree's text holds NUL: the two bytes no UTF-8 text holds.
constexpr char kNul[] = "\xC0\x80";

bool IsAlpha(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c + 32) : c;
}

bool IsPhrasing(GumboTag tag)
{
    switch (tag) {
    case GUMBO_TAG_SPAN: case GUMBO_TAG_A: case GUMBO_TAG_B: case GUMBO_TAG_I: case GUMBO_TAG_U: case GUMBO_TAG_S:
    case GUMBO_TAG_SUP: case GUMBO_TAG_SUB: case GUMBO_TAG_STRONG: case GUMBO_TAG_EM: case GUMBO_TAG_FONT:
    case GUMBO_TAG_CODE: case GUMBO_TAG_SMALL: case GUMBO_TAG_BIG: case GUMBO_TAG_TT: case GUMBO_TAG_STRIKE:
    case GUMBO_TAG_BR: case GUMBO_TAG_IMG:
        return true;
    default:
        return false;
    }
}

// Blocks that close a paragraph or a heading when they start: never read
// inside one.
bool IsBlock(GumboTag tag)
{
    switch (tag) {
    case GUMBO_TAG_P: case GUMBO_TAG_H1: case GUMBO_TAG_H2: case GUMBO_TAG_H3: case GUMBO_TAG_H4: case GUMBO_TAG_H5:
    case GUMBO_TAG_H6: case GUMBO_TAG_PRE: case GUMBO_TAG_DIV: case GUMBO_TAG_BLOCKQUOTE: case GUMBO_TAG_UL:
    case GUMBO_TAG_OL: case GUMBO_TAG_TABLE: case GUMBO_TAG_HR:
        return true;
    default:
        return false;
    }
}

bool IsVoid(GumboTag tag)
{
    return tag == GUMBO_TAG_BR || tag == GUMBO_TAG_IMG || tag == GUMBO_TAG_HR || tag == GUMBO_TAG_META;
}

// Parts of a table, where the parser moves any text but white space out.
bool IsTablePart(GumboTag tag)
{
    return tag == GUMBO_TAG_TABLE || tag == GUMBO_TAG_THEAD || tag == GUMBO_TAG_TR;
}

// Where each element may stand for its tags to be the parser's tree.
bool Allowed(GumboTag parent, GumboTag child)
{
    switch (parent) {
    case GUMBO_TAG_BODY: case GUMBO_TAG_DIV: case GUMBO_TAG_BLOCKQUOTE: case GUMBO_TAG_TD: case GUMBO_TAG_TH:
    case GUMBO_TAG_LI:
        return IsPhrasing(child) || IsBlock(child);
    case GUMBO_TAG_UL: case GUMBO_TAG_OL: // an item's further paragraphs stand between the items
        return child == GUMBO_TAG_LI || child == GUMBO_TAG_UL || child == GUMBO_TAG_OL || child == GUMBO_TAG_P;
    case GUMBO_TAG_TABLE:
        return child == GUMBO_TAG_TR || child == GUMBO_TAG_THEAD;
    case GUMBO_TAG_THEAD:
        return child == GUMBO_TAG_TR;
    case GUMBO_TAG_TR:
        return child == GUMBO_TAG_TD || child == GUMBO_TAG_TH;
    case GUMBO_TAG_HEAD:
        return child == GUMBO_TAG_META || child == GUMBO_TAG_STYLE || child == GUMBO_TAG_TITLE;
    default: // paragraphs, headings, preformatted text and phrasing elements
        return IsPhrasing(child);
    }
}

// The bytes text runs on without a look: all but markup, references,
// controls and the lead bytes of characters that need one.
const std::array<bool, 256> kStops = [] {
    std::array<bool, 256> stops{};
    for (int c = 0; c < 0x20; ++c)
        stops[size_t(c)] = c != '\t' && c != '\n';
    for (const int c : {int('<'), int('&'), 0x7F, 0xC2, 0xEF, 0xF0, 0xF1, 0xF2, 0xF3, 0xF4})
        stops[size_t(c)] = true;
    return stops;
}();

class TReader
{
public:
    TReader(const QByteArray &in, TycHtmlStrictReader::TAllocate allocate, void *arena, qsizetype &steps)
        : m_begin(in.constData())
        , m_p(in.constData())
        , m_end(in.constData() + in.size())
        , m_allocate(allocate)
        , m_arena(arena)
        , m_steps(steps)
    {
        m_steps += in.size() / 16 + 1;
    }

    TycHtmlStrictRead Read()
    {
        TycHtmlStrictRead read;
        GumboNode *document = NewNode(GUMBO_NODE_DOCUMENT);
        if (!Document(document))
            return read;
        read.document = document;
        read.references = std::move(m_references);
        return read;
    }

private:
    struct TOpen
    {
        GumboNode *node;
        size_t firstChild; // in m_children
        bool anyElement = false;
    };

    // --- the document's frame: as Qt writes it, nothing left out

    bool Document(GumboNode *document)
    {
        Open(document);
        if (!Doctype())
            return false;
        SkipSpace();
        GumboNode *html = nullptr;
        if (!Bare("html", GUMBO_TAG_HTML, html))
            return false;
        SkipSpace();
        GumboNode *head = nullptr;
        if (!Bare("head", GUMBO_TAG_HEAD, head) || !Head() || !End("</head>"))
            return false;
        SkipSpace();
        if (!Literal("<body") || !StartTag(GUMBO_TAG_BODY) || !Body())
            return false;
        // White space after the body's end joins the body, as the parser puts it.
        TrailingSpace();
        if (!Literal("</html>"))
            return false;
        TrailingSpace();
        if (m_p != m_end)
            return false;
        Close(); // body
        Close(); // html
        Close(); // document
        return true;
    }

    bool Doctype()
    {
        if (!Literal("<!"))
            return true;
        static const char kName[] = "doctype ";
        for (const char *n = kName; *n; ++n, ++m_p) {
            if (m_p == m_end || Lower(*m_p) != *n)
                return false;
        }
        while (m_p < m_end && *m_p != '>' && *m_p != '<')
            ++m_p;
        return Literal(">");
    }

    void TrailingSpace()
    {
        const char *start = m_p;
        SkipSpace();
        if (m_p > start)
            AddText(start, m_p, true);
    }

    bool End(const char *tag)
    {
        if (!Literal(tag))
            return false;
        Close();
        return true;
    }

    // An element whose tag Qt writes without attributes, opened.
    bool Bare(const char *name, GumboTag tag, GumboNode *&node)
    {
        if (!Literal("<") || !Literal(name) || !Literal(">"))
            return false;
        node = NewElement(tag);
        Add(node);
        Open(node);
        return true;
    }

    bool Head()
    {
        for (;;) {
            SkipSpace();
            if (Looking("</"))
                return true;
            if (!Literal("<"))
                return false;
            const GumboTag tag = Name();
            if (!Allowed(GUMBO_TAG_HEAD, tag) || !StartTag(tag))
                return false;
            if (tag != GUMBO_TAG_META && !RawText(tag))
                return false;
        }
    }

    // A style sheet's text runs to its end tag as it stands; a title's
    // holds references and no tags.
    bool RawText(GumboTag tag)
    {
        const char *close = tag == GUMBO_TAG_STYLE ? "</style>" : "</title>";
        const char *start = m_p;
        while (m_p < m_end && *m_p != '<')
            ++m_p;
        if (!Looking(close))
            return false;
        if (tag == GUMBO_TAG_STYLE) {
            for (const char *c = start; c < m_p; ++c) {
                if (*c == '\0' || !Character(c, m_p))
                    return false;
            }
            AddText(start, m_p);
        } else {
            m_p = start;
            if (!Text())
                return false;
        }
        return End(close);
    }

    bool Body()
    {
        for (;;) {
            if (!Text())
                return false;
            if (Looking("</")) {
                m_p += 2;
                const GumboTag tag = Name();
                if (tag != Top() || !Literal(">"))
                    return false;
                ++m_steps;
                if (tag == GUMBO_TAG_BODY)
                    return true;
                if (tag == GUMBO_TAG_A)
                    --m_links;
                Close();
                continue;
            }
            if (!Literal("<"))
                return false;
            const GumboTag tag = Name();
            if (!Allowed(Top(), tag) || (tag == GUMBO_TAG_A && m_links > 0))
                return false;
            if (tag == GUMBO_TAG_THEAD && m_open.back().anyElement)
                return false; // a head after rows starts a new section
            if (!StartTag(tag))
                return false;
            m_links += tag == GUMBO_TAG_A;
            if (tag == GUMBO_TAG_PRE && (Looking("\n") || Looking("&#")))
                return false; // the parser drops a line break right after the tag, a referenced one too
        }
    }

    // --- tags

    GumboTag Name()
    {
        const char *start = m_p;
        while (m_p < m_end && (IsAlpha(*m_p) || IsDigit(*m_p)))
            ++m_p;
        if (m_p == start || m_p - start > 16 || !IsAlpha(*start))
            return GUMBO_TAG_UNKNOWN;
        char name[16];
        for (const char *c = start; c < m_p; ++c)
            name[c - start] = Lower(*c);
        return gumbo_tagn_enum(name, unsigned(m_p - start));
    }

    // The attributes and the end of a start tag whose name was read; the
    // element added and, unless void, opened.
    bool StartTag(GumboTag tag)
    {
        ++m_steps;
        if (tag == GUMBO_TAG_UNKNOWN || int(m_open.size()) > kMaxDepth)
            return false;
        GumboNode *node = NewElement(tag);
        std::vector<GumboAttribute *> &attributes = m_attributes;
        attributes.clear();
        for (;;) {
            const bool spaced = m_p < m_end && IsSpace(*m_p);
            SkipSpace();
            if (Literal(">"))
                break;
            if (Literal("/>")) {
                if (!IsVoid(tag))
                    return false; // the parser ignores the slash and leaves the element open
                break;
            }
            if (!spaced || attributes.size() >= kMaxAttributes || !Attribute(attributes))
                return false;
        }
        node->v.element.attributes = Vector(reinterpret_cast<void *const *>(attributes.data()), attributes.size());
        Add(node);
        if (!IsVoid(tag))
            Open(node);
        return true;
    }

    bool Attribute(std::vector<GumboAttribute *> &attributes)
    {
        ++m_steps;
        const char *start = m_p;
        while (m_p < m_end && (IsAlpha(*m_p) || IsDigit(*m_p) || *m_p == '-' || *m_p == '_' || *m_p == ':'))
            ++m_p;
        std::string name(start, size_t(m_p - start));
        for (char &c : name)
            c = Lower(c);
        // Qt reads no reference between single quotes, and writes none.
        if (name.empty() || m_p + 1 >= m_end || *m_p != '=' || m_p[1] != '"')
            return false;
        const char quote = m_p[1];
        m_p += 2;
        m_text.clear();
        for (;;) {
            const char *run = m_p;
            while (m_p < m_end && *m_p != quote && !kStops[uchar(*m_p)])
                ++m_p;
            m_text.append(run, size_t(m_p - run));
            if (m_p == m_end)
                return false;
            if (*m_p == quote)
                break;
            if (!Special())
                return false;
        }
        ++m_p;
        for (const GumboAttribute *other : attributes) {
            if (name == other->name)
                return false; // the parser keeps the first
        }
        auto *attribute = static_cast<GumboAttribute *>(Allocate(sizeof(GumboAttribute)));
        attribute->attr_namespace = GUMBO_ATTR_NAMESPACE_NONE;
        attribute->name = Copy(name.data(), name.size());
        attribute->value = Copy(m_text.data(), m_text.size());
        attributes.push_back(attribute);
        return true;
    }

    // --- text

    // The text up to the next tag, as one node.
    bool Text()
    {
        m_text.clear();
        while (m_p < m_end) {
            const char *run = m_p;
            while (m_p < m_end && !kStops[uchar(*m_p)])
                ++m_p;
            m_text.append(run, size_t(m_p - run));
            if (m_p == m_end || *m_p == '<')
                break;
            if (!Special())
                return false;
        }
        if (m_text.empty())
            return true;
        const bool space = std::all_of(m_text.begin(), m_text.end(), IsSpace);
        if (!space && IsTablePart(Top()))
            return false; // the parser moves it before the table
        AddText(m_text.data(), m_text.data() + m_text.size(), space);
        return true;
    }

    // A reference, or a character that needs a look, at m_p; appended.
    bool Special()
    {
        if (*m_p == '&')
            return Reference();
        if (!Character(m_p, m_end))
            return false;
        if (*m_p == '\0') {
            m_text += kNul; // a C string holds no NUL
            ++m_p;
            return true;
        }
        const uchar lead = uchar(*m_p);
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        if (m_end - m_p < length)
            return false;
        const QByteArrayView bytes(m_p, length);
        if (bytes == "\xC2\xA0" || bytes == "\xEF\xBF\xBC")
            m_references.push_back(m_p - m_begin);
        m_text.append(m_p, size_t(length));
        m_p += length;
        return true;
    }

    // Whether Qt reads the character at `c` as written: all but a carriage
    // return, which it drops where Qt wrote the HTML and the parser makes a
    // line feed of. Controls and noncharacters the parser would replace;
    // the tree keeps them as Qt does.
    static bool Character(const char *c, const char *)
    {
        return *c != '\r';
    }

    bool Reference()
    {
        ++m_steps;
        static const std::pair<const char *, const char *> kNamed[] = {
            {"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&nbsp;", "\xC2\xA0"}};
        for (const auto &[name, text] : kNamed) {
            if (Literal(name)) {
                m_text += text;
                return true;
            }
        }
        if (!Literal("&#"))
            return false;
        const bool hex = Literal("x") || Literal("X");
        uint code = 0;
        const char *start = m_p;
        for (; m_p < m_end && m_p - start <= 6; ++m_p) {
            const char c = Lower(*m_p);
            const int digit = IsDigit(c) ? c - '0' : hex && c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
            if (digit < 0)
                break;
            code = code * (hex ? 16 : 10) + uint(digit);
        }
        if (m_p == start || !Literal(";"))
            return false;
        // Those the parser replaces, or reads as a control.
        if (code > 0x10FFFF || (code < 0x20 && code != '\t' && code != '\n') || (code >= 0x7F && code <= 0x9F) ||
            (code >= 0xD800 && code <= 0xDFFF) || (code >= 0xFDD0 && code <= 0xFDEF) || (code & 0xFFFE) == 0xFFFE)
            return false;
        const QByteArray utf8 = QString::fromUcs4(reinterpret_cast<const char32_t *>(&code), 1).toUtf8();
        m_text.append(utf8.constData(), size_t(utf8.size()));
        return true;
    }

    // --- the tree

    void *Allocate(size_t size)
    {
        void *memory = m_allocate(m_arena, size);
        std::memset(memory, 0, size);
        return memory;
    }

    const char *Copy(const char *data, size_t size)
    {
        auto *copy = static_cast<char *>(m_allocate(m_arena, size + 1));
        std::memcpy(copy, data, size);
        copy[size] = '\0';
        return copy;
    }

    GumboVector Vector(void *const *items, size_t count)
    {
        GumboVector vector{nullptr, 0, 0};
        if (count == 0)
            return vector;
        vector.data = static_cast<void **>(m_allocate(m_arena, count * sizeof(void *)));
        std::memcpy(vector.data, items, count * sizeof(void *));
        vector.length = vector.capacity = unsigned(count);
        return vector;
    }

    GumboNode *NewNode(GumboNodeType type)
    {
        auto *node = static_cast<GumboNode *>(Allocate(sizeof(GumboNode)));
        node->type = type;
        return node;
    }

    GumboNode *NewElement(GumboTag tag)
    {
        GumboNode *node = NewNode(GUMBO_NODE_ELEMENT);
        node->v.element.tag = tag;
        node->v.element.tag_namespace = GUMBO_NAMESPACE_HTML;
        return node;
    }

    void AddText(const char *begin, const char *end, bool space = false)
    {
        GumboNode *node = NewNode(space ? GUMBO_NODE_WHITESPACE : GUMBO_NODE_TEXT);
        node->v.text.text = Copy(begin, size_t(end - begin));
        Add(node);
    }

    void Add(GumboNode *node)
    {
        TOpen &parent = m_open.back();
        node->parent = parent.node;
        node->index_within_parent = m_children.size() - parent.firstChild;
        parent.anyElement |= node->type == GUMBO_NODE_ELEMENT;
        m_children.push_back(node);
    }

    void Open(GumboNode *node) { m_open.push_back(TOpen{node, m_children.size()}); }

    // The children of the innermost open element become its own.
    void Close()
    {
        const TOpen open = m_open.back();
        m_open.pop_back();
        const size_t count = m_children.size() - open.firstChild;
        open.node->v.element.children = Vector(m_children.data() + open.firstChild, count);
        m_children.resize(open.firstChild);
    }

    GumboTag Top() const { return m_open.back().node->v.element.tag; }

    // --- the input

    bool Looking(const char *text) const
    {
        const size_t size = strlen(text);
        return size_t(m_end - m_p) >= size && std::memcmp(m_p, text, size) == 0;
    }

    bool Literal(const char *text)
    {
        if (!Looking(text))
            return false;
        m_p += strlen(text);
        return true;
    }

    void SkipSpace()
    {
        while (m_p < m_end && IsSpace(*m_p))
            ++m_p;
    }

    const char *const m_begin;
    const char *m_p;
    const char *const m_end;
    const TycHtmlStrictReader::TAllocate m_allocate;
    void *const m_arena;
    qsizetype &m_steps;
    std::vector<TOpen> m_open;
    std::vector<void *> m_children; // of the open elements, innermost last
    std::vector<GumboAttribute *> m_attributes;
    std::string m_text;
    int m_links = 0;
    std::vector<qsizetype> m_references;
};

} // namespace

TycHtmlStrictRead TycHtmlStrictReader::Read(const QByteArray &html, TAllocate allocate, void *arena, qsizetype &steps)
{
    return TReader(html, allocate, arena, steps).Read();
}
