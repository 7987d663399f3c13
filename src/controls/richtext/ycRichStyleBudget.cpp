#include "ycRichStyleBudget.h"

#include "ycRichCssText.h"
#include "ycRichGumbo.h"

#include <cstring>
#include <vector>

namespace {

using TB = TycRichHtmlBounds;
using YcGumbo::IsSpace;

// Moves over CSS as its parser reads the structure: comments, strings and
// escaped characters hold none, and what brackets hold is one part.
class TCssScanner
{
public:
    TCssScanner(QByteArrayView css, qsizetype &steps)
        : m_css(css)
        , m_steps(steps)
    {
    }

    qsizetype Size() const { return m_css.size(); }
    char At(qsizetype pos) const { return m_css.at(pos); }
    qsizetype &Steps() const { return m_steps; }

    // The first of `stops` from `pos` on, or the end; within a selector,
    // one that stands outside brackets. Braces end whatever brackets are
    // open, as Qt's parser recovers at them.
    qsizetype Find(qsizetype pos, const char *stops, bool inSelector = false) const
    {
        int depth = 0;
        while (pos < m_css.size()) {
            ++m_steps;
            const char c = m_css.at(pos);
            if (depth == 0 && strchr(stops, c))
                return pos;
            if (inSelector)
                depth += (c == '(' || c == '[') ? 1 : (c == ')' || c == ']') && depth > 0 ? -1 : 0;
            pos = Past(pos);
        }
        return pos;
    }

    // Where the block whose '{' is at `open` ends, past its '}'.
    qsizetype BlockEnd(qsizetype open) const
    {
        int depth = 0;
        for (qsizetype pos = open; pos < m_css.size(); pos = Past(pos)) {
            ++m_steps;
            const char c = m_css.at(pos);
            depth += c == '{' ? 1 : c == '}' ? -1 : 0;
            if (depth == 0)
                return pos + 1;
        }
        return m_css.size();
    }

    // Past the character, comment, string or escape at `pos`.
    qsizetype Past(qsizetype pos) const
    {
        const char c = m_css.at(pos);
        if (c == '\\')
            return std::min(pos + 2, m_css.size());
        if (c == '/' && pos + 1 < m_css.size() && m_css.at(pos + 1) == '*') {
            const qsizetype end = m_css.indexOf("*/", pos + 2);
            m_steps += (end < 0 ? m_css.size() : end) - pos;
            return end < 0 ? m_css.size() : end + 2;
        }
        if (c == '"' || c == '\'') {
            for (qsizetype at = pos + 1; at < m_css.size(); ++at) {
                ++m_steps;
                if (m_css.at(at) == '\\')
                    ++at;
                else if (m_css.at(at) == c || m_css.at(at) == '\n')
                    return at + 1;
            }
            return m_css.size();
        }
        return pos + 1;
    }

private:
    QByteArrayView m_css;
    qsizetype &m_steps;
};

// The parts of `text` between the separators; the selectors of a list are
// separated by the commas outside brackets.
std::vector<QByteArrayView> Split(QByteArrayView text, char separator, qsizetype &steps)
{
    std::vector<QByteArrayView> parts;
    const TCssScanner scanner(text, steps);
    const char stops[2] = {separator, '\0'};
    for (qsizetype from = 0; from <= text.size();) {
        const qsizetype at = scanner.Find(from, stops, separator == ',');
        parts.push_back(text.sliced(from, at - from));
        from = at + 1;
    }
    return parts;
}

QByteArrayView Trimmed(QByteArrayView text)
{
    while (!text.isEmpty() && IsSpace(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && IsSpace(text.back()))
        text.chop(1);
    return text;
}

qsizetype Declarations(QByteArrayView block, qsizetype &steps)
{
    qsizetype count = 0;
    for (const QByteArrayView declaration : Split(block, ';', steps))
        count += Trimmed(declaration).isEmpty() ? 0 : 1;
    return count;
}

// The last compound of a selector, the one Qt keys its rule to; `combined`
// tells whether others stand before it. Comments part compounds as white
// space does.
QByteArrayView LastCompound(QByteArrayView selector, bool &combined, qsizetype &steps)
{
    const TCssScanner scanner(selector, steps);
    qsizetype last = 0;
    int depth = 0;
    bool seen = false;   // a compound since the last separator
    bool before = false; // a compound before that
    for (qsizetype pos = 0; pos < selector.size();) {
        ++steps;
        const char c = selector.at(pos);
        const qsizetype next = scanner.Past(pos);
        const bool comment = c == '/' && next - pos > 1 && selector.at(pos + 1) == '*';
        if (!comment)
            depth += (c == '(' || c == '[') ? 1 : (c == ')' || c == ']') && depth > 0 ? -1 : 0;
        if (comment || (depth == 0 && (IsSpace(c) || c == '>' || c == '+' || c == '~'))) {
            before = before || seen;
            seen = false;
            last = next;
        } else {
            seen = true;
        }
        pos = next;
    }
    combined = before && seen;
    return selector.sliced(std::min(last, selector.size()));
}

// The run of a name's characters at the start of `text`.
QByteArrayView NameAt(QByteArrayView text)
{
    qsizetype end = 0;
    while (end < text.size() && !strchr(".#[:*()\\ ", text.at(end)))
        ++end;
    return text.sliced(0, end);
}

bool IsPlainName(QByteArrayView name)
{
    for (const char c : name) {
        if (!(YcGumbo::IsAsciiAlpha(c) || YcGumbo::IsDigit(c) || c == '-' || c == '_'))
            return false;
    }
    return !name.isEmpty();
}

} // namespace

TycRichStyleBudget::TycRichStyleBudget(const TycRichStyleCensus &census)
    : m_census(census)
{
}

// The elements a selector is tried on. A name or an id spelled with escapes
// could be any: such a selector counts as tried on every element.
qsizetype TycRichStyleBudget::SelectorCost(QByteArrayView selector, qsizetype declarations, bool everyElement,
                                           qsizetype &steps) const
{
    bool combined = false;
    const QByteArrayView trimmed = Trimmed(selector);
    const QByteArrayView compound = LastCompound(trimmed, combined, steps);
    if (compound.isEmpty())
        return 0;
    TycStyleTries tries = m_census.All();
    const qsizetype hash = compound.indexOf('#');
    const QByteArrayView name = NameAt(compound);
    if (everyElement || compound.contains('\\')) {
        tries = m_census.All();
    } else if (hash >= 0) {
        const QByteArrayView id = NameAt(compound.sliced(hash + 1));
        tries = IsPlainName(id) ? m_census.ById(id.toByteArray()) : m_census.All();
    } else if (IsPlainName(name)) {
        tries = m_census.ByName(name.toByteArray().toLower());
    }
    const qsizetype each = TB::StyleMatchCost + declarations * TB::StyleDeclarationCost;
    return tries.tries * each + (combined ? tries.walks * TB::StyleWalkCost : 0) + ClassCost(trimmed, compound);
}

// The words of the classes a selector with a class splits: those of every
// element for its last part, and those around for the parts before.
qsizetype TycRichStyleBudget::ClassCost(QByteArrayView selector, QByteArrayView compound) const
{
    const TycStyleTries &words = m_census.ClassWords();
    const qsizetype before = selector.size() - compound.size();
    return (compound.contains('.') || compound.contains('[') ? words.tries : 0) +
        (selector.first(before).contains('.') || selector.first(before).contains('[') ? words.walks : 0);
}

qsizetype TycRichStyleBudget::RuleCost(QByteArrayView selectors, qsizetype declarations, bool everyElement,
                                       qsizetype &steps) const
{
    qsizetype cost = 0;
    for (const QByteArrayView selector : Split(selectors, ',', steps))
        cost += SelectorCost(selector, declarations, everyElement, steps);
    return cost;
}

// Rules within an at-rule (@media) are tried on every element; an at-rule
// of declarations only (@page, @font-face) is tried on none.
qsizetype TycRichStyleBudget::AtRuleCost(QByteArrayView block, qsizetype &steps) const
{
    const TCssScanner scanner(block, steps);
    qsizetype cost = 0;
    for (qsizetype pos = 0; pos < block.size();) {
        const qsizetype stop = scanner.Find(pos, "{;}");
        if (stop >= block.size() || block.at(stop) != '{') {
            pos = stop + 1;
            continue;
        }
        const qsizetype end = scanner.BlockEnd(stop);
        const QByteArrayView inner = block.sliced(stop + 1, std::max<qsizetype>(end - stop - 2, 0));
        cost += RuleCost(block.sliced(pos, stop - pos), Declarations(inner, steps), true, steps);
        pos = end;
    }
    return cost;
}

qsizetype TycRichStyleBudget::BlockCost(QByteArrayView prelude, QByteArrayView block, qsizetype &steps) const
{
    if (Trimmed(prelude).startsWith('@'))
        return AtRuleCost(block, steps);
    return RuleCost(prelude, Declarations(block, steps), false, steps);
}

QByteArray TycRichStyleBudget::Bound(QByteArrayView raw, qsizetype &steps)
{
    const QByteArray css = TycRichCssText::Decode(raw, steps);
    const TCssScanner scanner(css, steps);
    QByteArray kept;
    for (qsizetype pos = 0; pos < css.size();) {
        const qsizetype stop = scanner.Find(pos, "{;}");
        qsizetype end = std::min(stop + 1, css.size());
        qsizetype cost = 0;
        if (stop < css.size() && css.at(stop) == '{') {
            end = scanner.BlockEnd(stop);
            const QByteArrayView block = QByteArrayView(css).sliced(stop + 1, std::max<qsizetype>(end - stop - 2, 0));
            cost = BlockCost(QByteArrayView(css).sliced(pos, stop - pos), block, steps);
        }
        const qsizetype size = end - pos;
        if (cost <= TB::MaxStyleCost - m_spent && size <= TB::MaxStyleSheetChars - m_chars) {
            kept += QByteArrayView(css).sliced(pos, size);
            m_spent += cost;
            m_chars += size;
        }
        pos = end;
    }
    return TycRichCssText::BoundNumbers(kept, steps);
}
