#pragma once
// Bounds what a note body, a paste or an inserted file may ask of Qt's
// layout: a cell padding of a hundred million pixels never finishes laying
// out. Lengths, font sizes and indents are bounded on the formats Qt made
// of the text, so every unit (px, pt, em of a huge font, ex, %) and every
// spelling (style attribute, legacy attribute, style sheet, RTF control
// word) meets the same bound. Spans and the size of tables are bounded on
// the HTML text: Qt makes a cell for every column a span reaches, and
// every row as wide as the widest, while it reads the HTML, before any
// format can be looked at (ycRichHtmlTree.h).

#include <QString>

class QTextDocument;
class QTextFormat;

class TycRichHtmlBounds
{
public:
    TycRichHtmlBounds() = delete;

    // Pixels of a margin, padding, spacing, border, width or height; margins
    // and the first-line indent may be as negative.
    static constexpr double MaxLength = 10000;
    // A width in percent of the page.
    static constexpr double MaxPercent = 100;
    // Line height and letter spacing in percent of the normal.
    static constexpr double MaxScalePercent = 1000;
    // The editor's own largest font size.
    static constexpr double MaxFontPoints = 1638;
    static constexpr int MaxFontPixels = 2184; // MaxFontPoints at 96 dots an inch
    // Indent steps of a paragraph or a list.
    static constexpr int MaxIndent = 100;
    // A cell spans at most as many rows or columns as a table may have.
    static constexpr int MaxSpan = 100;
    // Columns of a table, as many as the editor makes.
    static constexpr int MaxColumns = 100;
    // Tables within tables, the outermost counted: Qt lays a nested table
    // out twice for each layout of the table around it.
    static constexpr int MaxTableDepth = 8;
    // Elements within elements, <html> counted: Qt's reader walks every
    // ancestor of each new element, and every style rule with a descendant
    // selector walks them again. Room for the deepest tables and the
    // formatting of their text.
    static constexpr int MaxElementDepth = 64;
    // Qt's reader takes time growing with the square of the items of one
    // list and of the pictures of one paragraph: 20,000 of either, 100 KB
    // of HTML, took it 14 s and 19 s. A longer list goes on as a list of
    // its own (numbered from 1 again), and a paragraph's further pictures
    // start a new paragraph.
    static constexpr int MaxListItems = 1000;
    static constexpr int MaxBlockPictures = 200;

    // --- What Qt may spend on a body or a paste, in tenths of a microsecond
    // of release-build CPU time (bench_controls_richtext measures each
    // figure against Qt's own layout and reader).
    //
    // Laying tables out: a cell, a block of text and a character of text,
    // laid out once. A table lays each cell out twice, once to measure it
    // and once to place it, and a cell spanning rows once more for each
    // further row: what a cell holds is laid out (row span + 1) times for
    // each layout of its table, 2^n times n tables deep.
    static constexpr qsizetype CellCost = 200;
    // Collapsed borders: every cell looks at its neighbours' borders, the
    // more so the wider the table; measured a hundred columns wide. Written
    // as a bare <td>, four bytes, such a cell costs more per byte than
    // anything else a note holds, so what collapsing adds is free only as
    // far as the cell's attributes pay for it, at what a byte of text costs
    // in a cell laid out twice.
    static constexpr qsizetype CollapsedCellCost = 600;
    static constexpr qsizetype CollapsedCostPerAttributeByte = 4; // CharCost, twice
    // A place in the grid that a cell's span covers.
    static constexpr qsizetype CoveredCellCost = 20;
    static constexpr qsizetype BlockCost = 40;
    static constexpr qsizetype CharCost = 2;
    // What the tables of a note or a paste may cost beyond laying out what
    // its HTML holds once (twice in a table's cells), which grows with the
    // HTML alone: the cells Qt adds to fill short rows, every further layout
    // that nesting and row spans ask for, and what collapsed borders add to
    // each cell. 0.3 s.
    static constexpr qsizetype MaxTableCost = 3000000;

    // Style sheets: Qt tries every rule that could apply to an element on
    // the element and on each element around it. A selector tried and
    // matched, each declaration of its rule applied, and each element a
    // selector of several parts walks up. 0.2 s in all.
    static constexpr qsizetype StyleMatchCost = 3;
    static constexpr qsizetype StyleDeclarationCost = 1;
    static constexpr qsizetype StyleWalkCost = 2;
    static constexpr qsizetype MaxStyleCost = 2000000;
    // A selector with a class splits the class of each element it is tried
    // on, and of each element a selector of several parts walks up, into
    // words: this many words cost a tenth of a microsecond.
    static constexpr qsizetype StyleClassWords = 8;
    // Characters of all style sheets together, as Qt reads them.
    static constexpr qsizetype MaxStyleSheetChars = 64 * 1024;
    // A number in CSS: Qt reads it before any format can be bounded.
    static constexpr double MaxCssNumber = 100000;

    // Brings every length, font size and indent of the format within the
    // bounds; whether anything changed.
    static bool BoundFormat(QTextFormat &format);
    // Bounds every format the document uses: frames, tables and their
    // cells, lists, blocks and characters. Run it before the edit block
    // that brought the formats in ends, so the layout never sees them.
    static void BoundFormats(QTextDocument &document);
};
