/*
 * Adds up what a document's tables cost beyond the layouts that come free with their text. The
 * walk starts at the root frame with weight 1 and goes down through frames, tables, cells and the
 * tables inside cells, while the charges are summed on the way back up. The weight is how often
 * the surroundings are laid out; each cell multiplies it by its row span plus one before passing
 * it to what it holds.
 */
#include "ycRichDocumentCost.h"

#include "ycRichHtmlBounds.h"
#include "ycRichTableCost.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <algorithm>

namespace {

using TB = TycRichHtmlBounds;
using TC = TycRichTableCost;

// The first two fields count the content once and are scaled in CellCharge; nested is already
// weighted and is added as it is.
struct TCellContent
{
    qsizetype chars = 0;  // bytes of UTF-8, as the HTML holds them
    qsizetype blocks = 0; // blocks, line breaks and pictures
    qsizetype nested = 0; // the charges of the tables within, at the cell's weight
};

// The HTML of an empty block holds a line break.
void AddBlock(const QTextBlock &block, TCellContent &content)
{
    const QString text = block.text();
    content.blocks += text.isEmpty() ? 2 : 1;
    for (const QChar c : text) {
        // Each half of a surrogate pair counts 2, which makes the 4 bytes UTF-8 takes for the
        // pair.
        if (c == QChar::LineSeparator || c == QChar::ObjectReplacementCharacter)
            ++content.blocks;
        else
            content.chars += c.unicode() < 0x80 ? 1 : c.unicode() < 0x800 || c.isSurrogate() ? 2 : 3;
    }
}

// Declared ahead because a cell's content can hold tables, whose cells come back to ContentOf.
qsizetype TableCharge(const QTextTable &table, qsizetype weight);

TCellContent ContentOf(const QTextTableCell &cell, qsizetype layouts)
{
    TCellContent content;
    for (auto it = cell.begin(); !it.atEnd(); ++it) {
        // Tables are tested first, since a table is a frame too; a null currentFrame() means the
        // iterator stands on a block.
        if (const auto *table = qobject_cast<const QTextTable *>(it.currentFrame()))
            content.nested = TC::Add(content.nested, TableCharge(*table, layouts));
        else if (it.currentFrame())
            content.nested = TC::Add(content.nested, TycRichDocumentCost::OfFrame(*it.currentFrame(), layouts));
        else
            AddBlock(it.currentBlock(), content);
    }
    return content;
}

// Qt writes each of these into the cell's style, in a dozen bytes at least:
// what the bounder lets collapsed borders cost for free when the note is
// read again (ycRichTableCost.cpp).
constexpr int kWrittenCellProperties[] = {
    QTextFormat::TableCellTopPadding,      QTextFormat::TableCellBottomPadding,
    QTextFormat::TableCellLeftPadding,     QTextFormat::TableCellRightPadding,
    QTextFormat::TableCellTopBorder,       QTextFormat::TableCellBottomBorder,
    QTextFormat::TableCellLeftBorder,      QTextFormat::TableCellRightBorder,
    QTextFormat::TableCellTopBorderStyle,  QTextFormat::TableCellBottomBorderStyle,
    QTextFormat::TableCellLeftBorderStyle, QTextFormat::TableCellRightBorderStyle,
    QTextFormat::TableCellTopBorderBrush,  QTextFormat::TableCellBottomBorderBrush,
    QTextFormat::TableCellLeftBorderBrush, QTextFormat::TableCellRightBorderBrush,
    QTextFormat::BackgroundBrush,
};
constexpr qsizetype kWrittenPropertyBytes = 12;

qsizetype FreeLayout(const QTextTableCell &cell, qsizetype cellCost)
{
    if (cellCost == TB::CellCost)
        return cellCost;
    const QTextFormat format = cell.format();
    // A collapsed cell with 4 of these properties has 48 bytes, so 200 + 48 * 4 = 392 of its 600
    // are free; from 9 properties on, all 600 are.
    qsizetype bytes = 0;
    for (const int property : kWrittenCellProperties)
        bytes += format.hasProperty(property) ? kWrittenPropertyBytes : 0;
    return std::min(cellCost, TB::CellCost + bytes * TB::CollapsedCostPerAttributeByte);
}

qsizetype CellCharge(const QTextTableCell &cell, qsizetype weight, qsizetype cellCost)
{
    // In an outermost table a cell without a row span gets 1 * 2 = 2 layouts, and a cell in a
    // table nested there 2 * 2 = 4.
    const qsizetype layouts = TC::Times(weight, cell.rowSpan() + 1);
    const TCellContent content = ContentOf(cell, layouts);
    // The first block comes with the cell itself, so only further ones count.
    const qsizetype own = TC::Add(TC::Times(content.chars, TB::CharCost),
                                  TC::Times(std::max<qsizetype>(content.blocks - 1, 0), TB::BlockCost));
    const qsizetype laidOut = std::max<qsizetype>(TC::Times(cellCost, weight) - FreeLayout(cell, cellCost), 0);
    // Two layouts of the content are free: a row span of 3 at weight 1 gives 4 layouts, of which 2
    // are charged.
    return TC::Add(TC::Add(laidOut, TC::Times(own, layouts - 2)), content.nested);
}

qsizetype TableCharge(const QTextTable &table, qsizetype weight)
{
    const qsizetype cellCost = table.format().borderCollapse() ? TB::CollapsedCellCost : TB::CellCost;
    qsizetype charge = 0;
    for (int row = 0; row < table.rows(); ++row) {
        for (int column = 0; column < table.columns(); ++column) {
            const QTextTableCell cell = table.cellAt(row, column);
            // cellAt gives the spanning cell for every place it covers, so only its top left place
            // is charged in full. A cell of 2 by 2 is one origin and three covered places.
            const bool origin = cell.row() == row && cell.column() == column;
            charge = TC::Add(charge, origin ? CellCharge(cell, weight, cellCost) : TC::Times(TB::CoveredCellCost, weight));
        }
    }
    return charge;
}

} // namespace

qsizetype TycRichDocumentCost::OfFrame(const QTextFrame &frame, qsizetype weight)
{
    qsizetype charge = 0;
    // Tables inside a table's cells are reached through ContentOf, not here, so they are not
    // counted twice.
    for (QTextFrame *child : frame.childFrames()) {
        if (const auto *table = qobject_cast<const QTextTable *>(child))
            charge = TC::Add(charge, TableCharge(*table, weight));
        else
            charge = TC::Add(charge, OfFrame(*child, weight));
    }
    return charge;
}

qsizetype TycRichDocumentCost::Of(const QTextDocument &document)
{
    return OfFrame(*document.rootFrame(), 1);
}
