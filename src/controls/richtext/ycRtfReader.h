#pragma once
// A reader of RTF files for inserting them into a note: text in the file's
// code pages and Unicode escapes, the font and colour tables, character and
// paragraph formatting, tables and PNG or JPEG pictures; destinations it does
// not know are skipped. Group nesting is bounded and every length the file
// states is checked against what is left of it; tables grow to the size the
// editor's table commands allow, and what lies beyond goes into their last
// row or column; all tables of a file together make no more cells than one
// such table, and the rows of tables past that come in as text. Inserted
// into a cell, its tables are nested in the cell's: they keep to the
// nesting and the weighted cells an HTML paste there keeps to.

#include "ycRichHtmlTree.h"

#include <QByteArray>
#include <QTextDocumentFragment>

class TycRichTextDocument;

class TycRtfReader
{
public:
    static constexpr int MaxDepth = 256;

    // Pictures go into this document, which the fragment is inserted into.
    explicit TycRtfReader(TycRichTextDocument &target, const TycHtmlContext &context = {});
    ~TycRtfReader();

    // Raises Exception("Invalid file format.") for data that is not whole RTF.
    QTextDocumentFragment Read(const QByteArray &rtf);

private:
    class TParser;
    TycRichTextDocument &m_target;
    TycHtmlContext m_context;
};
