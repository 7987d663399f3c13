#pragma once
// Reading the HTML5 parser's nodes, for the bounder and the measures it
// takes before writing: small accessors every part of it shares.

#include "ycRichHtmlBounds.h"

#include <algorithm>
#include <gumbo.h>

namespace YcGumbo {

inline bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

inline bool IsAsciiAlpha(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

inline bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

inline char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c + 32) : c;
}

inline const char *TagName(const GumboNode *node)
{
    return gumbo_normalized_tagname(node->v.element.tag);
}

inline GumboTag TagOf(const GumboNode *node)
{
    return node->type == GUMBO_NODE_ELEMENT ? node->v.element.tag : GUMBO_TAG_UNKNOWN;
}

inline bool IsElement(const GumboNode *node)
{
    return node->type == GUMBO_NODE_ELEMENT || node->type == GUMBO_NODE_TEMPLATE;
}

inline const GumboVector &Children(const GumboNode *node)
{
    return node->v.element.children;
}

inline GumboNode *Child(const GumboNode *node, unsigned index)
{
    return static_cast<GumboNode *>(Children(node).data[index]);
}

inline const char *Attribute(const GumboNode *node, const char *name)
{
    const GumboAttribute *attribute = gumbo_get_attribute(&node->v.element.attributes, name);
    return attribute ? attribute->value : nullptr;
}

// A span as the HTML5 rules read it: the leading digits, at least 1.
inline int SpanOf(const GumboNode *cell, const char *name)
{
    const char *p = Attribute(cell, name);
    if (!p)
        return 1;
    while (IsSpace(*p))
        ++p;
    long long value = 0;
    while (IsDigit(*p) && value <= TycRichHtmlBounds::MaxSpan)
        value = value * 10 + (*p++ - '0');
    return int(std::clamp<long long>(value, 1, TycRichHtmlBounds::MaxSpan));
}

inline bool IsVoidTag(GumboTag tag)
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

// Elements the writer writes as they are; any other element gives up its
// tags and keeps only what it holds, or is left out with it.
inline bool IsWritten(const GumboNode *node)
{
    return node->v.element.tag_namespace == GUMBO_NAMESPACE_HTML && node->v.element.tag != GUMBO_TAG_UNKNOWN;
}

// Elements whose content is never shown.
inline bool IsHidden(GumboTag tag)
{
    return tag == GUMBO_TAG_SCRIPT || tag == GUMBO_TAG_TEMPLATE || tag == GUMBO_TAG_TITLE || tag == GUMBO_TAG_STYLE;
}

// Elements Qt starts a block of text for.
inline bool IsBlockTag(GumboTag tag)
{
    switch (tag) {
    case GUMBO_TAG_P: case GUMBO_TAG_DIV: case GUMBO_TAG_LI: case GUMBO_TAG_DT: case GUMBO_TAG_DD: case GUMBO_TAG_H1:
    case GUMBO_TAG_H2: case GUMBO_TAG_H3: case GUMBO_TAG_H4: case GUMBO_TAG_H5: case GUMBO_TAG_H6: case GUMBO_TAG_PRE:
    case GUMBO_TAG_BLOCKQUOTE: case GUMBO_TAG_ADDRESS: case GUMBO_TAG_CENTER: case GUMBO_TAG_HR: case GUMBO_TAG_UL:
    case GUMBO_TAG_OL: case GUMBO_TAG_DL: case GUMBO_TAG_TABLE: case GUMBO_TAG_TR: case GUMBO_TAG_TD: case GUMBO_TAG_TH:
    case GUMBO_TAG_CAPTION: case GUMBO_TAG_FIGURE: case GUMBO_TAG_SECTION: case GUMBO_TAG_ARTICLE: case GUMBO_TAG_ASIDE:
    case GUMBO_TAG_HEADER: case GUMBO_TAG_FOOTER: case GUMBO_TAG_NAV: case GUMBO_TAG_MAIN:
        return true;
    default:
        return false;
    }
}

} // namespace YcGumbo
