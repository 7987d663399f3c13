#pragma once
// Every HTML that reaches a note (a stored body, a paste, a drop, an
// inserted file) is read into one tree by an HTML5 parser, bounded there,
// and written back as HTML in which every element is closed and nothing is
// misnested, so the document Qt builds is the tree that was bounded. On the
// tree the costs of Qt's reader and layout are plain: the depth of any
// element, a table's columns, rows and nesting, the cells of all tables
// weighted by how often Qt lays each out, and the size of style sheets.
// A bound changes structure only: every text of the body is written. The
// parts: the guard before the parser (ycRichHtmlGuard), the strict reader
// of Qt's own HTML (ycRichHtmlStrictReader), the writer (ycRichHtmlWriter)
// with what it measures (ycRichStyleBudget, ycRichTableCost).

#include <QByteArray>
#include <QString>
#include <functional>

class QTextCursor;

// The tables around the place a paste lands: a pasted table is nested in
// them, and what it holds is laid out as often as the cell around it; and
// what the tables of the note already cost, which the paste must leave
// within the bound.
struct TycHtmlContext
{
    int tableDepth = 0;
    qsizetype weight = 1;
    qsizetype spent = 0;
    // Takes the bytes of a picture written into the HTML (a data: URI) as
    // a picture of the note and gives the name it is shown by, or nothing
    // when it refuses them; without it such pictures stay as written.
    std::function<QString(const QByteArray &)> takePicture;
};

// What the bounder did: the work it took and the largest quantities it wrote.
struct TycHtmlBoundStats
{
    qsizetype inputBytes = 0;
    qsizetype steps = 0;
    int elementDepth = 0;     // <html> counted
    int tableDepth = 0;       // the context's tables counted
    qsizetype tableCost = 0;  // what the tables cost beyond one layout, the context's counted (TycRichHtmlBounds::MaxTableCost)
    qsizetype styleCost = 0;  // what the style sheets kept cost (TycRichHtmlBounds::MaxStyleCost)
    bool strict = false;    // the tree was read by the strict reader, not the HTML5 parser
    bool unchanged = false; // nothing bounded: the input was handed back, raw no-break spaces and U+FFFC as references
};

// Which reader builds the tree. Any: the strict reader, and where it
// refuses the HTML5 parser. The others are there to compare the two: each
// writes its tree; Strict gives a null string where it refuses.
enum class TycHtmlReader { Any, Strict, Parser };

class TycRichHtmlTree
{
public:
    TycRichHtmlTree() = delete;

    // The bounder's steps for each byte of HTML, at most: each tag of at
    // least three bytes looks at no more than a fixed number of the
    // elements open, and the tree it writes has no more nodes than the
    // parser made of the input.
    static constexpr int MaxStepsPerByte = 100;

    static QString Bound(const QString &html, const TycHtmlContext &context = {}, TycHtmlBoundStats *stats = nullptr,
                         TycHtmlReader reader = TycHtmlReader::Any);
    // The tables around the cursor.
    static TycHtmlContext ContextAt(const QTextCursor &cursor);
    // The same without what the note's tables cost: nothing but the frames
    // around the cursor is looked at.
    static TycHtmlContext TablesAt(const QTextCursor &cursor);
};
