#pragma once
// Bounds the sizes HTML may ask of Qt's layout before a note body or pasted
// HTML reaches it: a table spacing of a hundred million pixels never
// finishes laying out, and a cell spanning thousands of columns makes a
// cell for each. Tags and attributes are read the way Qt's HTML reader
// reads them, so the value checked is the value Qt would use.

#include <QString>

class TycRichHtmlBounds
{
public:
    TycRichHtmlBounds() = delete;

    // The largest length (pixels, points, percent, or a plain number) an
    // attribute or a style sheet may give.
    static constexpr double MaxLength = 10000;
    // A cell spans at most as many rows or columns as a table may have.
    static constexpr int MaxSpan = 100;

    // The HTML with every table and length attribute (spacing, padding,
    // border, width, height, column and row spans) and every number of its
    // style attributes and <style> sheets within the bounds; attributes
    // that are no number are dropped. HTML within bounds comes back as is.
    static QString Bound(const QString &html);
    // The CSS with every number beyond MaxLength brought back to it;
    // quoted strings, url(...) and comments are left alone.
    static QString BoundCss(const QString &css);
};
