#pragma once
// Bounds what a note body, a paste or an inserted file may ask of Qt's
// layout: a cell padding of a hundred million pixels never finishes laying
// out. Lengths, font sizes and indents are bounded on the formats Qt made
// of the text, so every unit (px, pt, em of a huge font, ex, %) and every
// spelling (style attribute, legacy attribute, style sheet, RTF control
// word) meets the same bound. Spans alone are bounded on the HTML text: Qt
// makes a cell for every column a span reaches while it reads the HTML,
// before any format can be looked at.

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

    // The HTML with every column and row span within MaxSpan; spans that
    // are no number are dropped. HTML within bounds comes back as is.
    static QString Bound(const QString &html);
    // Brings every length, font size and indent of the format within the
    // bounds; whether anything changed.
    static bool BoundFormat(QTextFormat &format);
    // Bounds every format the document uses: frames, tables and their
    // cells, lists, blocks and characters. Run it before the edit block
    // that brought the formats in ends, so the layout never sees them.
    static void BoundFormats(QTextDocument &document);
};
