#pragma once
// What the tables of a document cost Qt's layout beyond laying out once what
// they hold, counted as the bounder counts the HTML Qt writes of the
// document (ycRichTableCost.h), so a paste keeps to what is left for the
// note and the note reads back whole.

#include <QtGlobal>

class QTextDocument;
class QTextFrame;

class TycRichDocumentCost
{
public:
    TycRichDocumentCost() = delete;

    static qsizetype Of(const QTextDocument &document);
    // The tables within the frame, its cells laid out `weight` times.
    static qsizetype OfFrame(const QTextFrame &frame, qsizetype weight);
};
