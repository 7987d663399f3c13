#include "ycRichStyleCensus.h"

#include "ycRichCssText.h"
#include "ycRichGumbo.h"

#include <cstring>

namespace {

using namespace YcGumbo;

int HexDigit(char c)
{
    const char lower = Lower(c);
    return IsDigit(c) ? c - '0' : lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

// CSS escapes (\63 or \c) as the characters they stand for.
QByteArray Unescaped(QByteArrayView css)
{
    QByteArray plain;
    for (qsizetype at = 0; at < css.size(); ++at) {
        if (css.at(at) != '\\' || at + 1 >= css.size()) {
            plain += css.at(at);
            continue;
        }
        qsizetype end = at + 1;
        uint code = 0;
        for (int digit = HexDigit(css.at(end)); end - at <= 6 && digit >= 0;
             digit = end < css.size() ? HexDigit(css.at(end)) : -1) {
            code = code * 16 + uint(digit);
            ++end;
        }
        if (end == at + 1) {
            plain += css.at(++at);
            continue;
        }
        plain += code < 0x80 ? char(code) : '?';
        at = end < css.size() && IsSpace(css.at(end)) ? end : end - 1;
    }
    return plain;
}

// Whether the CSS, references and escapes read, says the word in any case.
bool MaySay(QByteArrayView css, const char *word)
{
    qsizetype steps = 0;
    const bool plain = !css.contains('\\') && !css.contains('&');
    const QByteArray text = plain ? css.toByteArray() : Unescaped(TycRichCssText::Decode(css, steps));
    return text.toLower().contains(word);
}

void Add(TycStyleTries &tries, qsizetype below, int depth)
{
    tries.tries += below;
    tries.walks += below * depth;
}

} // namespace

TycRichStyleCensus::TycRichStyleCensus(const GumboNode *document, qsizetype &steps)
{
    Count(document, 0, steps);
}

// The elements written at or below `node`, which stands at `depth` (<html> 1).
qsizetype TycRichStyleCensus::Count(const GumboNode *node, int depth, qsizetype &steps)
{
    ++steps;
    if (!IsElement(node) && node->type != GUMBO_NODE_DOCUMENT)
        return 0;
    const bool written = node->type != GUMBO_NODE_DOCUMENT && IsWritten(node) &&
        depth + 1 <= TycRichHtmlBounds::MaxElementDepth;
    if (TagOf(node) == GUMBO_TAG_STYLE)
        NoteSheet(node);
    if (written && IsHidden(TagOf(node)) && TagOf(node) != GUMBO_TAG_STYLE)
        return 0;
    const int inner = written ? depth + 1 : depth;
    qsizetype below = written ? 1 : 0;
    const GumboVector &children = node->type == GUMBO_NODE_DOCUMENT ? node->v.document.children : Children(node);
    for (unsigned i = 0; i < children.length; ++i)
        below += Count(static_cast<const GumboNode *>(children.data[i]), inner, steps);
    if (written)
        Note(node, inner, below);
    return below;
}

void TycRichStyleCensus::Note(const GumboNode *element, int depth, qsizetype below)
{
    Add(m_all, below, depth);
    Add(m_byTag[size_t(TagOf(element))], below, depth);
    if (const char *id = Attribute(element, "id"))
        Add(m_byId[QByteArray(id)], below, depth);
    const char *style = Attribute(element, "style");
    m_mayPreserve = m_mayPreserve || (style && MaySay(QByteArrayView(style, qsizetype(strlen(style))), "pre"));
}

void TycRichStyleCensus::NoteSheet(const GumboNode *style)
{
    for (unsigned i = 0; i < Children(style).length; ++i) {
        const GumboNode *text = Child(style, i);
        if (text->type != GUMBO_NODE_TEXT && text->type != GUMBO_NODE_WHITESPACE)
            continue;
        const QByteArrayView sheet(text->v.text.text, qsizetype(strlen(text->v.text.text)));
        m_sheetsMayCollapse = m_sheetsMayCollapse || MaySay(sheet, "collapse");
        m_mayPreserve = m_mayPreserve || MaySay(sheet, "pre");
    }
}

TycStyleTries TycRichStyleCensus::ByName(const QByteArray &lowerName) const
{
    const GumboTag tag = gumbo_tagn_enum(lowerName.constData(), unsigned(lowerName.size()));
    return tag == GUMBO_TAG_UNKNOWN ? TycStyleTries{} : m_byTag[size_t(tag)];
}

bool TycRichStyleCensus::MayCollapse(const GumboNode *table) const
{
    if (m_sheetsMayCollapse)
        return true;
    const char *style = Attribute(table, "style");
    return style && MaySay(QByteArrayView(style, qsizetype(strlen(style))), "collapse");
}
