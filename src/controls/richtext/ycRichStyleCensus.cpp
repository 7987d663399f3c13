/*
 * Walks the parsed tree twice on construction: once to gather from the style sheets which class
 * names they mention and whether they may collapse borders or keep line breaks, then once to
 * count, from the leaves up, how many elements each possible rule key covers. The second walk
 * measures classes as they will be written, so it relies on the names and the whole-class flag the
 * first one left. The budget and the writer then query the finished totals, which no query
 * changes.
 */
#include "ycRichStyleCensus.h"

#include "ycRichCssText.h"
#include "ycRichGumbo.h"

#include <QString>
#include <cstring>

namespace {

using namespace YcGumbo;

// Gives -1 for anything but a hex digit, which the escape reader takes as its sign to stop.
int HexDigit(char c)
{
    const char lower = Lower(c);
    return IsDigit(c) ? c - '0' : lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

// What CSS reads for a code point: U+FFFD for NUL, a surrogate or one
// past Unicode.
QByteArray Utf8Of(uint code)
{
    if (code == 0 || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
        code = 0xFFFD;
    const char32_t character = code;
    return QString::fromUcs4(&character, 1).toUtf8();
}

// CSS escapes (\63 or \c) as the characters they stand for.
QByteArray Unescaped(QByteArrayView css)
{
    QByteArray plain;
    for (qsizetype at = 0; at < css.size(); ++at) {
        // A backslash that ends the text has nothing to escape and is kept as it is.
        if (css.at(at) != '\\' || at + 1 >= css.size()) {
            plain += css.at(at);
            continue;
        }
        qsizetype end = at + 1;
        uint code = 0;
        // Reads at most six digits, so the code cannot overflow before its range is checked.
        for (int digit = HexDigit(css.at(end)); end - at <= 6 && digit >= 0;
             digit = end < css.size() ? HexDigit(css.at(end)) : -1) {
            code = code * 16 + uint(digit);
            ++end;
        }
        // Without a hex digit the next byte stands for itself: "\." gives ".".
        if (end == at + 1) {
            plain += css.at(++at);
            continue;
        }
        plain += Utf8Of(code);
        // One white space after the digits belongs to the escape: "\63 a" gives "ca". Otherwise
        // step back one, since the loop moves on by itself.
        at = end < css.size() && IsSpace(css.at(end)) ? end : end - 1;
    }
    return plain;
}

// The CSS with references and escapes read.
QByteArray Readable(QByteArrayView css)
{
    qsizetype steps = 0;
    const bool plain = !css.contains('\\') && !css.contains('&');
    // References are decoded before escapes, because a reference may spell the backslash that
    // starts an escape.
    return plain ? css.toByteArray() : Unescaped(TycRichCssText::Decode(css, steps));
}

// Whether the CSS, references and escapes read, says the word in any case.
bool MaySay(QByteArrayView css, const char *word)
{
    // The word must be given in lower case. It is found inside longer words too, so "pre" also
    // answers for "pre-wrap"; the answer leans towards yes.
    return Readable(css).toLower().contains(word);
}

bool IsNameByte(char c)
{
    return IsAsciiAlpha(c) || IsDigit(c) || c == '-' || c == '_' || uchar(c) >= 0x80;
}

// Whether an attribute selector on the class attribute itself ("[class",
// "[ CLASS", "[*|class") starts at `open`.
bool SelectsOnClass(const QByteArray &css, qsizetype open)
{
    qsizetype at = open + 1;
    while (at < css.size() && (IsSpace(css.at(at)) || css.at(at) == '*' || css.at(at) == '|'))
        ++at;
    if (css.size() - at < 5 || css.sliced(at, 5).toLower() != "class")
        return false;
    // The name must end here: "[class=x]" selects on the attribute, "[classic]" does not.
    return at + 5 == css.size() || !IsNameByte(css.at(at + 5));
}

// An element at depth 3 with four elements at or below it, itself included, adds 4 tries and 12
// walks.
void Add(TycStyleTries &tries, qsizetype below, int depth)
{
    tries.tries += below;
    tries.walks += below * depth;
}

} // namespace

TycRichStyleCensus::TycRichStyleCensus(const GumboNode *document, qsizetype &steps)
{
    FindSheets(document, steps);
    Count(document, 0, 0, steps);
}

// The sheets first: the classes of every element are written with the
// words any of them names.
void TycRichStyleCensus::FindSheets(const GumboNode *node, qsizetype &steps)
{
    ++steps;
    if (!IsElement(node) && node->type != GUMBO_NODE_DOCUMENT)
        return;
    if (TagOf(node) == GUMBO_TAG_STYLE)
        NoteSheet(node);
    const GumboVector &children = node->type == GUMBO_NODE_DOCUMENT ? node->v.document.children : Children(node);
    for (unsigned i = 0; i < children.length; ++i)
        FindSheets(static_cast<const GumboNode *>(children.data[i]), steps);
}

// The elements written at or below `node`, which stands at `depth` (<html> 1)
// within elements whose classes hold `aroundWords`.
qsizetype TycRichStyleCensus::Count(const GumboNode *node, int depth, qsizetype aroundWords, qsizetype &steps)
{
    ++steps;
    if (!IsElement(node) && node->type != GUMBO_NODE_DOCUMENT)
        return 0;
    // An element that is not written loses its tags alone: its children are still counted, at the
    // depth it would have had itself.
    const bool written = node->type != GUMBO_NODE_DOCUMENT && IsWritten(node) &&
        depth + 1 <= TycRichHtmlBounds::MaxElementDepth;
    if (written && IsHidden(TagOf(node)) && TagOf(node) != GUMBO_TAG_STYLE)
        return 0;
    const int inner = written ? depth + 1 : depth;
    const qsizetype words = written ? ClassWordsOf(node, steps) : 0;
    qsizetype below = written ? 1 : 0;
    const GumboVector &children = node->type == GUMBO_NODE_DOCUMENT ? node->v.document.children : Children(node);
    for (unsigned i = 0; i < children.length; ++i)
        below += Count(static_cast<const GumboNode *>(children.data[i]), inner, aroundWords + words, steps);
    if (written) {
        Note(node, inner, below);
        // A class is split again for each element below it. A <div> around one <p>, each with one
        // unit of words, gives 2 + 1 tries, and 1 walk for the <p> inside the <div>.
        m_classWords.tries += below * words;
        m_classWords.walks += below * aroundWords;
    }
    return below;
}

qsizetype TycRichStyleCensus::ClassWordsOf(const GumboNode *element, qsizetype &steps) const
{
    const char *value = Attribute(element, "class");
    if (!value)
        return 0;
    const QByteArray kept = KeptClass(QByteArrayView(value, qsizetype(strlen(value))), steps);
    const qsizetype words = kept.isEmpty() ? 0 : kept.count(' ') + 1;
    // Rounded up, so a class with even one kept word costs a unit.
    return (words + TycRichHtmlBounds::StyleClassWords - 1) / TycRichHtmlBounds::StyleClassWords;
}

// Qt splits a class at spaces alone and compares its words as they are.
QByteArray TycRichStyleCensus::KeptClass(QByteArrayView value, qsizetype &steps) const
{
    steps += value.size() / 16 + 1;
    if (m_wholeClasses)
        return value.toByteArray();
    QByteArray kept;
    QSet<QByteArray> seen;
    for (qsizetype from = 0; from < value.size();) {
        qsizetype end = value.indexOf(' ', from);
        if (end < 0)
            end = value.size();
        const QByteArray word = value.sliced(from, end - from).toByteArray();
        from = end + 1;
        // Empty words come from repeated spaces. With "a" and "b" named by the sheets, "b  x a b"
        // is kept as "b a".
        if (word.isEmpty() || !m_classNames.contains(word) || seen.contains(word))
            continue;
        seen.insert(word);
        kept += kept.isEmpty() ? word : ' ' + word;
    }
    return kept;
}

void TycRichStyleCensus::Note(const GumboNode *element, int depth, qsizetype below)
{
    Add(m_all, below, depth);
    // Nested elements of one name each add what is below them, so the inner ones count again for
    // each outer one.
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
        // The text member of the node's union is valid for these node types, not for others.
        if (text->type != GUMBO_NODE_TEXT && text->type != GUMBO_NODE_WHITESPACE)
            continue;
        const QByteArrayView sheet(text->v.text.text, qsizetype(strlen(text->v.text.text)));
        m_sheetsMayCollapse = m_sheetsMayCollapse || MaySay(sheet, "collapse");
        m_mayPreserve = m_mayPreserve || MaySay(sheet, "pre");
        NoteClassNames(Readable(sheet));
    }
}

// Every name after a full stop, numbers' fractions and all: a word kept
// that no selector names costs only its try.
void TycRichStyleCensus::NoteClassNames(const QByteArray &css)
{
    for (qsizetype at = css.indexOf('.'); at >= 0; at = css.indexOf('.', at + 1)) {
        qsizetype end = at + 1;
        while (end < css.size() && IsNameByte(css.at(end)))
            ++end;
        if (end > at + 1)
            m_classNames.insert(css.sliced(at + 1, end - at - 1));
    }
    // Once one sheet selects on the attribute, classes stay whole for the entire document, and
    // further sheets need no search.
    for (qsizetype at = css.indexOf('['); at >= 0 && !m_wholeClasses; at = css.indexOf('[', at + 1))
        m_wholeClasses = SelectsOnClass(css, at);
}

TycStyleTries TycRichStyleCensus::ByName(const QByteArray &lowerName) const
{
    const GumboTag tag = gumbo_tagn_enum(lowerName.constData(), unsigned(lowerName.size()));
    // A name the parser does not know costs no tries, as elements of such a name are not written.
    return tag == GUMBO_TAG_UNKNOWN ? TycStyleTries{} : m_byTag[size_t(tag)];
}

bool TycRichStyleCensus::MayCollapse(const GumboNode *table) const
{
    // A sheet that mentions collapsing counts for every table, without matching its selectors.
    if (m_sheetsMayCollapse)
        return true;
    const char *style = Attribute(table, "style");
    return style && MaySay(QByteArrayView(style, qsizetype(strlen(style))), "collapse");
}
