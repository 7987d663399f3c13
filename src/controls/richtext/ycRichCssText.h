#pragma once
// The text of a style sheet as Qt's CSS parser gets it. Qt's HTML reader
// decodes character references in a <style> element's text before the CSS
// parser sees it, so "&#123;" is a brace and "&#49;e9" a number there; the
// HTML5 parser leaves that text as it stands. Every count of a sheet is
// taken on the decoded text, and the sheet is written so that Qt decodes it
// back to exactly that text.

#include <QByteArray>

class TycRichCssText
{
public:
    TycRichCssText() = delete;

    // The sheet with its character references decoded as Qt decodes them: a
    // reference of at most eight characters ended by ';'. A name this reader
    // does not know stays as written, which the writing keeps.
    static QByteArray Decode(QByteArrayView raw, qsizetype &steps);
    // What Qt's reader decodes to `css` and takes wholly for the sheet's text.
    static QByteArray Escape(QByteArrayView css);
    // Every number within TycRichHtmlBounds::MaxCssNumber and a few digits;
    // colours, names and classes holding digits are no numbers.
    static QByteArray BoundNumbers(const QByteArray &css, qsizetype &steps);
};
