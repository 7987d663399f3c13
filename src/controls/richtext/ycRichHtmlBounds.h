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
    // Cells of all the tables of a body or a paste together, as Qt lays
    // them out: every row as wide as its table's widest, and a nested
    // table's cells twice for each table around it. Room for a list of
    // thousands of rows pasted from a spreadsheet; the editor takes about
    // two seconds to open that many.
    static constexpr qsizetype MaxCells = 50000;
    // Tables within tables, the outermost counted: Qt lays a nested table
    // out twice for each layout of the table around it.
    static constexpr int MaxTableDepth = 8;
    // Elements within elements, <html> counted: Qt's reader walks every
    // ancestor of each new element, and every style rule with a descendant
    // selector walks them again. Room for the deepest tables and the
    // formatting of their text.
    static constexpr int MaxElementDepth = 64;
    // Characters of all style sheets together, and the simple selectors of
    // all their rules: Qt matches every rule against every element.
    static constexpr qsizetype MaxStyleSheetChars = 64 * 1024;
    static constexpr qsizetype MaxSelectorParts = 2000;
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
