#pragma once
// What HTML passes through before the HTML5 parser reads it. The parser
// walks its open elements for many tags and reopens every formatting
// element left open at each text, so nesting costs it the square of the
// depth, and deep enough nesting overruns its stack: start tags that would
// open elements past a depth it handles in linear time are taken out, their
// text kept. And the characters it would read otherwise than Qt does are
// written as references it keeps.

#include <QByteArray>

class TycRichHtmlGuard
{
public:
    TycRichHtmlGuard() = delete;

    // The HTML without the start tags past the parser's depth; an element
    // whose text runs to its end tag and that has none is closed where Qt
    // ends it, at the next tag.
    static QByteArray Guard(const QByteArray &html, qsizetype &steps);
    // Controls and noncharacters the parser reads as U+FFFD where they stand
    // in the text, and keeps where a reference names them, as references.
    // NUL and the C1 controls no reference keeps: the parser drops the one
    // and reads the others as Windows-1252.
    static QByteArray ReferenceUnread(const QByteArray &html, qsizetype &steps);
};
