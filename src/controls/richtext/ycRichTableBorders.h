#pragma once
// Borders of single table cells. Qt 6.4 writes a cell border that is switched
// off as "0px" or "none", and reads neither back, so a hidden border would
// come back from the stored HTML; the borders therefore also travel beside
// the HTML, one byte per cell, and are put back after the HTML is read.

#include <QByteArray>
#include <QTextTableCellFormat>

class QTextDocument;
class QTextTable;
class QTextTableCell;

enum TycCellSide { csLeft = 1, csRight = 2, csTop = 4, csBottom = 8 };
inline constexpr int csAll = csLeft | csRight | csTop | csBottom;

class TycRichTableBorders
{
public:
    TycRichTableBorders() = delete;

    // The sides of the cell that show a border (csAll bits).
    static int Sides(const QTextTable &table, const QTextTableCell &cell);
    // Sets every side of the cell explicitly: on sides get a 1-pixel border
    // in the colour, the others none.
    static void SetSides(QTextTableCellFormat &format, int sides, const QColor &color);
    static bool HasExplicitSides(const QTextTableCellFormat &format);

    static QByteArray Save(const QTextDocument &document);
    // Data that does not fit the document's tables is ignored table by table.
    static void Apply(QTextDocument &document, const QByteArray &data);
};
