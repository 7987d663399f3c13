#pragma once
// A stored note is almost always HTML that Qt wrote: well formed, every
// element closed, attributes quoted, and only a few elements in a few
// places. For such HTML the tags as written are the tree an HTML5 parser
// builds, so one linear pass builds it, as the parser's own node type, for
// the bounder to work on. At the first thing a parser could restructure, or
// that this reader is not sure of, it refuses and the parser reads the HTML.
// Where the two read a character differently the tree keeps it as Qt reads
// it: controls, NUL (held as the bytes C0 80) and noncharacters, which the
// parser would replace, so a note holding them reads back as saved.

#include <QByteArray>
#include <cstddef>
#include <vector>

struct GumboInternalNode;

struct TycHtmlStrictRead
{
    GumboInternalNode *document = nullptr; // null: refused
    // Where text or an attribute holds a character Qt reads otherwise than
    // the bounder writes it (a raw no-break space or U+FFFC), in bytes from
    // the start: there the input needs a reference before Qt reads it.
    std::vector<qsizetype> references;
};

class TycHtmlStrictReader
{
public:
    TycHtmlStrictReader() = delete;

    using TAllocate = void *(*)(void *arena, size_t size);

    // The nodes come from `allocate`, the same arena the parser would use.
    static TycHtmlStrictRead Read(const QByteArray &html, TAllocate allocate, void *arena, qsizetype &steps);
};
