/*
 * Packs the borders of a document's table cells into bytes and writes them back into a document
 * holding the same tables. Save and Apply both walk the tables in the order Tables gives, so the
 * bytes name no table and depend on that order. Each table is a four-byte size followed by its
 * cells row by row. Sides works out what a cell shows, falling back on the table's format, while
 * SetSides writes all four sides into the cell itself.
 */
#include "ycRichTableBorders.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QtEndian>

namespace {

struct TSideProps
{
    int side;
    QTextFormat::Property width;
    QTextFormat::Property style;
    QTextFormat::Property brush;
};

// A side missing here would be skipped by Sides, SetSides and HasExplicitSides alike.
const TSideProps kSides[] = {
    {csLeft, QTextFormat::TableCellLeftBorder, QTextFormat::TableCellLeftBorderStyle, QTextFormat::TableCellLeftBorderBrush},
    {csRight, QTextFormat::TableCellRightBorder, QTextFormat::TableCellRightBorderStyle, QTextFormat::TableCellRightBorderBrush},
    {csTop, QTextFormat::TableCellTopBorder, QTextFormat::TableCellTopBorderStyle, QTextFormat::TableCellTopBorderBrush},
    {csBottom, QTextFormat::TableCellBottomBorder, QTextFormat::TableCellBottomBorderStyle, QTextFormat::TableCellBottomBorderBrush},
};

// Lies above the csAll bits, which reach 15, so it tells "set to no borders" (0x80) from "never
// set" (0). Left and top on give 0x85.
constexpr uchar kExplicit = 0x80;

// Tables in document order, nested ones after the table that holds them.
void CollectTables(QTextFrame *frame, QList<QTextTable *> &tables)
{
    for (QTextFrame *child : frame->childFrames()) {
        if (auto *table = qobject_cast<QTextTable *>(child))
            tables.append(table);
        // Frames that are no tables are searched too, since a table may sit inside one.
        CollectTables(child, tables);
    }
}

QList<QTextTable *> Tables(const QTextDocument &document)
{
    QList<QTextTable *> tables;
    CollectTables(document.rootFrame(), tables);
    return tables;
}

} // namespace

// Width and style fall back on the table separately, so a cell with only a width of its own still
// takes the table's style.
int TycRichTableBorders::Sides(const QTextTable &table, const QTextTableCell &cell)
{
    const QTextTableCellFormat format = cell.format().toTableCellFormat();
    const QTextTableFormat tableFormat = table.format();
    int sides = 0;
    for (const TSideProps &side : kSides) {
        const double width = format.hasProperty(side.width) ? format.doubleProperty(side.width) : tableFormat.border();
        const int style = format.hasProperty(side.style) ? format.intProperty(side.style) : tableFormat.borderStyle();
        if (width > 0 && style != QTextFrameFormat::BorderStyle_None)
            sides |= side.side;
    }
    return sides;
}

// Sides that are off are written as well, not cleared: without the property, Sides would fall back
// on the table's border and show them again.
void TycRichTableBorders::SetSides(QTextTableCellFormat &format, int sides, const QColor &color)
{
    for (const TSideProps &side : kSides) {
        const bool on = sides & side.side;
        format.setProperty(side.width, on ? 1.0 : 0.0);
        format.setProperty(side.style, on ? QTextFrameFormat::BorderStyle_Solid : QTextFrameFormat::BorderStyle_None);
        // Stored for hidden sides too, because ApplyToTable takes the colour from the left side
        // even when that is off.
        format.setProperty(side.brush, QBrush(color));
    }
}

bool TycRichTableBorders::HasExplicitSides(const QTextTableCellFormat &format)
{
    for (const TSideProps &side : kSides) {
        if (format.hasProperty(side.width) || format.hasProperty(side.style))
            return true;
    }
    return false;
}

// A 2-by-3 table takes 4 + 6 = 10 bytes. When no cell has sides of its own the result is empty,
// and Apply then leaves the document alone.
QByteArray TycRichTableBorders::Save(const QTextDocument &document)
{
    QByteArray out;
    bool anyExplicit = false;
    const QList<QTextTable *> tables = Tables(document);
    for (QTextTable *table : tables) {
        char dims[4];
        qToLittleEndian<quint16>(quint16(table->rows()), dims);
        qToLittleEndian<quint16>(quint16(table->columns()), dims + 2);
        out.append(dims, 4);
        for (int row = 0; row < table->rows(); ++row) {
            for (int column = 0; column < table->columns(); ++column) {
                const QTextTableCell cell = table->cellAt(row, column);
                uchar value = 0;
                // A merged cell is returned for each place it covers; only its top-left place
                // records it. The others stay 0 but still take a byte, which keeps the index at
                // row * columns + column.
                if (cell.row() == row && cell.column() == column
                    && HasExplicitSides(cell.format().toTableCellFormat())) {
                    value = uchar(kExplicit | Sides(*table, cell));
                    anyExplicit = true;
                }
                out.append(char(value));
            }
        }
    }
    return anyExplicit ? out : QByteArray();
}

namespace {

// Puts back the sides the data gives for one table, unless its size differs.
void ApplyToTable(QTextTable &table, const uchar *values, int rows, int columns)
{
    if (rows != table.rows() || columns != table.columns())
        return;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const uchar value = values[row * columns + column];
            QTextTableCell cell = table.cellAt(row, column);
            if (!(value & kExplicit) || cell.row() != row || cell.column() != column)
                continue;
            QTextTableCellFormat format = cell.format().toTableCellFormat();
            // The bytes carry no colour, so all four sides take that of the left border, or black
            // if it has none.
            const QBrush brush = format.leftBorderBrush();
            TycRichTableBorders::SetSides(format, value & csAll,
                                          brush.style() == Qt::NoBrush ? QColor(Qt::black) : brush.color());
            cell.setFormat(format);
        }
    }
}

} // namespace

void TycRichTableBorders::Apply(QTextDocument &document, const QByteArray &data)
{
    if (data.isEmpty())
        return;
    // Every cell format changed outside an edit block would have a shown
    // editor lay its whole table out again: a 30-by-30 table took seconds.
    QTextCursor edit(&document);
    edit.beginEditBlock();
    qsizetype pos = 0;
    for (QTextTable *table : Tables(document)) {
        if (data.size() - pos < 4)
            break;
        const int rows = qFromLittleEndian<quint16>(data.constData() + pos);
        const int columns = qFromLittleEndian<quint16>(data.constData() + pos + 2);
        pos += 4;
        // Checked before ApplyToTable reads the values. Where the next table starts would be
        // unknown, so the loop ends here and still reaches endEditBlock.
        if (data.size() - pos < qsizetype(rows) * columns)
            break;
        ApplyToTable(*table, reinterpret_cast<const uchar *>(data.constData() + pos), rows, columns);
        // Moves on by the stored size, so a table skipped for its size does not shift the ones
        // after it.
        pos += qsizetype(rows) * columns;
    }
    edit.endEditBlock();
}
