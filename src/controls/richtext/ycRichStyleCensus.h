#pragma once
// How often Qt tries a style rule, counted on the tree before anything is
// written. For each element it reads, Qt gathers the declarations of the
// element and of every element around it, and for each of those tries every
// rule that could apply: rules keyed to its name, to its id, and all others.
// So a rule keyed to a name is tried once for each element at or below an
// element of that name, and a rule keyed to nothing once for each element
// and each element around it. A selector with a class is tried by
// splitting the element's whole class attribute into words, so each try
// also costs the words of the class: classes are written with only the
// words some style sheet names.

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <array>
#include <gumbo.h>

struct TycStyleTries
{
    qsizetype tries = 0; // elements at or below, summed over the elements of the key
    qsizetype walks = 0; // the same, each times the depth of the element: what selectors of several parts walk
};

class TycRichStyleCensus
{
public:
    // Counts the elements the writer writes: HTML elements it knows, no
    // deeper than TycRichHtmlBounds::MaxElementDepth.
    TycRichStyleCensus(const GumboNode *document, qsizetype &steps);

    const TycStyleTries &All() const { return m_all; }
    TycStyleTries ByName(const QByteArray &lowerName) const;
    TycStyleTries ById(const QByteArray &id) const { return m_byId.value(id); }
    // Whether a table may have collapsed borders, which cost Qt's layout the
    // most: its style says so, or a style sheet may (or hides what it says).
    bool MayCollapse(const GumboNode *table) const;
    // Whether any style may keep line breaks in text, which then start
    // blocks of their own.
    bool MayPreserveBreaks() const { return m_mayPreserve; }
    // The class attribute as it is written: the words a sheet names, each
    // once, in their order; the whole attribute where a sheet selects on
    // the attribute itself.
    QByteArray KeptClass(QByteArrayView value, qsizetype &steps) const;
    // The words of the classes kept, in units of TycRichHtmlBounds::
    // StyleClassWords: of each element a class selector is tried on
    // (tries), and of the elements around it a selector of several parts
    // walks up (walks).
    const TycStyleTries &ClassWords() const { return m_classWords; }

private:
    qsizetype Count(const GumboNode *node, int depth, qsizetype aroundWords, qsizetype &steps);
    void Note(const GumboNode *element, int depth, qsizetype below);
    void FindSheets(const GumboNode *node, qsizetype &steps);
    void NoteSheet(const GumboNode *style);
    void NoteClassNames(const QByteArray &css);
    qsizetype ClassWordsOf(const GumboNode *element, qsizetype &steps) const;

    TycStyleTries m_all;
    std::array<TycStyleTries, GUMBO_TAG_LAST + 1> m_byTag{};
    QHash<QByteArray, TycStyleTries> m_byId;
    TycStyleTries m_classWords;
    QSet<QByteArray> m_classNames;
    bool m_wholeClasses = false;
    bool m_sheetsMayCollapse = false;
    bool m_mayPreserve = false;
};
