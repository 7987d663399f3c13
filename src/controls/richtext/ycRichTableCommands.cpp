/*
 * Carries out the editor's table commands on a QTextDocument. Apart from InsertTable, the public
 * commands turn the cursor into a range of rows and columns with Selection and change nothing when
 * it is not valid. Commands that change cell formats then work on the cells SelectedCells finds in
 * that range, reading and writing borders through TycRichTableBorders. SplitCells checks the size
 * limit before it touches the table and leaves the work on each cell to SplitCell. Work made of
 * several changes runs inside an edit block, so that one undo takes it back.
 */
#include "ycRichTableCommands.h"

#include "ycRichTableBorders.h"

#include <QTextTable>
#include <functional>

namespace {

// Cells whose top-left corner lies in the selection, each once.
QList<QTextTableCell> SelectedCells(const TycTableSelection &selection)
{
    QList<QTextTableCell> cells;
    for (int row = selection.Row; row < selection.Row + selection.RowCount; ++row) {
        for (int column = selection.Column; column < selection.Column + selection.ColumnCount; ++column) {
            const QTextTableCell cell = selection.Table->cellAt(row, column);
            // cellAt returns a merged cell for each place it covers: one of 2 by 2 comes up four
            // times and is taken only at its corner. If that corner lies outside the selection,
            // the cell is left out.
            if (cell.isValid() && cell.row() == row && cell.column() == column)
                cells.append(cell);
        }
    }
    return cells;
}

// The cells are gathered before the first change, so cells that a change creates, as in
// UnmergeCells, are not visited themselves.
void ForEachSelectedCell(QTextCursor &cursor, const std::function<void(QTextTableCell &)> &change)
{
    const TycTableSelection selection = TycRichTableCommands::Selection(cursor);
    if (!selection.Valid())
        return;
    cursor.beginEditBlock();
    for (QTextTableCell cell : SelectedCells(selection))
        change(cell);
    cursor.endEditBlock();
}

// Starts from the cell's present format because setFormat replaces it; a fresh one would lose
// alignment and other properties.
void SetCellSides(QTextTableCell &cell, int sides, const QColor &color)
{
    QTextTableCellFormat format = cell.format().toTableCellFormat();
    TycRichTableBorders::SetSides(format, sides, color);
    cell.setFormat(format);
}

// Sizes of `parts` nearly equal groups of `total`, larger ones first.
QList<int> Groups(int total, int parts)
{
    QList<int> sizes;
    // The remainder goes to the first groups: 5 in 3 parts gives 2, 2, 1. The sizes add up to
    // `total`, and none is 0 as long as `parts` is not above it.
    for (int i = 0; i < parts; ++i)
        sizes.append(total / parts + (i < total % parts ? 1 : 0));
    return sizes;
}

} // namespace

// Outside a table the result keeps a null Table, which Valid() rejects, so callers must test it
// before using the table.
TycTableSelection TycRichTableCommands::Selection(const QTextCursor &cursor)
{
    TycTableSelection selection;
    selection.Table = cursor.currentTable();
    if (!selection.Table)
        return selection;
    if (cursor.hasComplexSelection()) {
        cursor.selectedTableCells(&selection.Row, &selection.RowCount, &selection.Column, &selection.ColumnCount);
        return selection;
    }
    // A merged cell counts with its whole span: a caret in one two rows tall gives a RowCount of
    // 2, so DeleteRows takes both rows and AddRow inserts below them.
    const QTextTableCell cell = selection.Table->cellAt(cursor);
    selection.Row = cell.row();
    selection.Column = cell.column();
    selection.RowCount = cell.rowSpan();
    selection.ColumnCount = cell.columnSpan();
    return selection;
}

QTextTable *TycRichTableCommands::InsertTable(QTextCursor &cursor, int rows, int columns, const QColor &borderColor)
{
    if (rows <= 0 || columns <= 0)
        return nullptr;
    QTextTableFormat format;
    format.setBorder(1);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Outset);
    format.setBorderBrush(borderColor);
    format.setCellSpacing(0);
    format.setCellPadding(3);
    // One line between neighbouring cells rather than one from each.
    format.setBorderCollapse(true);
    format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    cursor.beginEditBlock();
    QTextTable *table = cursor.insertTable(rows, columns, format);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            QTextTableCell cell = table->cellAt(row, column);
            // Each cell gets its own sides although the table has a border too. That makes them
            // explicit, so TycRichTableBorders::Save records them.
            SetCellSides(cell, csAll, borderColor);
        }
    }
    cursor.endEditBlock();
    return table;
}

void TycRichTableCommands::AddRow(QTextCursor &cursor)
{
    const TycTableSelection selection = Selection(cursor);
    // With Row 1 and RowCount 2 the new row goes in at 3, right below the selection; at the
    // table's end this appends it.
    if (selection.Valid())
        selection.Table->insertRows(selection.Row + selection.RowCount, 1);
}

void TycRichTableCommands::AddColumn(QTextCursor &cursor)
{
    const TycTableSelection selection = Selection(cursor);
    if (selection.Valid())
        selection.Table->insertColumns(selection.Column + selection.ColumnCount, 1);
}

// The range takes in the characters that open and close the table's frame, one before its first
// position and one after its last. Removing only what lies between them would empty the cells and
// leave the table. `table` must not be used afterwards.
void TycRichTableCommands::DeleteTable(QTextCursor &cursor, QTextTable &table)
{
    QTextCursor whole(cursor.document());
    whole.setPosition(table.firstPosition() - 1);
    whole.setPosition(table.lastPosition() + 1, QTextCursor::KeepAnchor);
    whole.removeSelectedText();
}

void TycRichTableCommands::DeleteRows(QTextCursor &cursor)
{
    const TycTableSelection selection = Selection(cursor);
    if (!selection.Valid())
        return;
    cursor.beginEditBlock();
    // With each row selected there is no table left to keep, so it goes as a whole; a caret in a
    // one-row table is enough for that.
    if (selection.RowCount >= selection.Table->rows())
        DeleteTable(cursor, *selection.Table);
    else
        selection.Table->removeRows(selection.Row, selection.RowCount);
    cursor.endEditBlock();
}

void TycRichTableCommands::DeleteColumns(QTextCursor &cursor)
{
    const TycTableSelection selection = Selection(cursor);
    if (!selection.Valid())
        return;
    cursor.beginEditBlock();
    // A caret in a cell merged across the full width also gives the table's column count, and so
    // removes the table.
    if (selection.ColumnCount >= selection.Table->columns())
        DeleteTable(cursor, *selection.Table);
    else
        selection.Table->removeColumns(selection.Column, selection.ColumnCount);
    cursor.endEditBlock();
}

void TycRichTableCommands::MergeCells(QTextCursor &cursor)
{
    const TycTableSelection selection = Selection(cursor);
    if (selection.Valid())
        selection.Table->mergeCells(selection.Row, selection.Column, selection.RowCount, selection.ColumnCount);
}

void TycRichTableCommands::UnmergeCells(QTextCursor &cursor)
{
    ForEachSelectedCell(cursor, [&cursor](QTextTableCell &cell) {
        // Only a cell with a span can be split by Qt. Asking for 1 by 1 takes the merge fully
        // apart: a cell of 2 by 3 becomes six.
        if (cell.rowSpan() > 1 || cell.columnSpan() > 1)
            cursor.currentTable()->splitCell(cell.row(), cell.column(), 1, 1);
    });
}

// Qt's splitCell only takes a merge apart, so a cell spanning fewer rows or
// columns than asked for first grows: rows or columns are inserted after it
// and the cells beside it are merged over them, which leaves the rest of the
// table looking as before.
void TycRichTableCommands::SplitCell(QTextTable &table, int row, int column, int rows, int columns)
{
    QTextTableCell cell = table.cellAt(row, column);
    // Both spans are read before anything is inserted, since they fix where the new rows and
    // columns go.
    const int rowSpan = cell.rowSpan();
    const int columnSpan = cell.columnSpan();
    if (rows > rowSpan) {
        const int extra = rows - rowSpan;
        table.insertRows(row + rowSpan, extra);
        for (int c = 0; c < table.columns(); ++c) {
            // The cell's own columns are left to the merge after both loops.
            if (c >= column && c < column + columnSpan)
                continue;
            // A neighbour reaching past the new rows has grown with the insert.
            const QTextTableCell beside = table.cellAt(row + rowSpan - 1, c);
            // The first test handles a neighbour several columns wide just once, at its first
            // column. The second picks those that ended where the rows went in: for a one-row cell
            // in row 1 split into 3, a neighbour ending at row 2 is merged over the 2 new rows.
            if (beside.column() == c && beside.row() + beside.rowSpan() == row + rowSpan)
                table.mergeCells(beside.row(), c, beside.rowSpan() + extra, beside.columnSpan());
        }
    }
    // The height of the area to divide. A cell 3 rows tall split into 2 gets no new rows and keeps
    // 3, which Groups later shares out as 2 and 1.
    const int rowsNow = qMax(rows, rowSpan);
    if (columns > columnSpan) {
        const int extra = columns - columnSpan;
        table.insertColumns(column + columnSpan, extra);
        for (int r = 0; r < table.rows(); ++r) {
            // Uses rowsNow, not rowSpan: the rows just added below the cell belong to it and must
            // not be treated as neighbours.
            if (r >= row && r < row + rowsNow)
                continue;
            const QTextTableCell beside = table.cellAt(r, column + columnSpan - 1);
            // The same test turned round: a neighbour above or below is widened once, from its
            // first row, if it ended where the columns went in.
            if (beside.row() == r && beside.column() + beside.columnSpan() == column + columnSpan)
                table.mergeCells(r, beside.column(), beside.rowSpan(), beside.columnSpan() + extra);
        }
    }
    // The grown cell covers the new rows and columns too.
    table.mergeCells(row, column, rowsNow, qMax(columns, columnSpan));
    // Leaves a plain grid of single cells, from which the loops below build the parts asked for.
    table.splitCell(row, column, 1, 1);
    int r = row;
    for (int height : Groups(rowsNow, rows)) {
        int c = column;
        // A cell 3 columns wide split into 2 gets widths 2 and 1. Where columns were inserted,
        // each width is 1 and nothing needs merging across.
        for (int width : Groups(qMax(columns, columnSpan), columns)) {
            if (height > 1 || width > 1)
                table.mergeCells(r, c, height, width);
            c += width;
        }
        r += height;
    }
}

bool TycRichTableCommands::SplitCells(QTextCursor &cursor, int rows, int columns, bool mergeFirst)
{
    TycTableSelection selection = Selection(cursor);
    // Nothing to do also counts as success; false is kept for the size limit.
    if (!selection.Valid() || rows < 1 || columns < 1)
        return true;
    QTextTable &table = *selection.Table;
    // With mergeFirst the whole selection becomes its top-left cell, so that one alone is split.
    QList<QTextTableCell> cells = mergeFirst ? QList<QTextTableCell>{table.cellAt(selection.Row, selection.Column)}
                                             : SelectedCells(selection);
    int addedRows = 0;
    int addedColumns = 0;
    for (const QTextTableCell &cell : cells) {
        // Only what the span lacks is added: a cell 2 rows tall split into 5 needs 3 more, split
        // into 2 it needs none. With mergeFirst the selection's size stands in for the span, as
        // the merge has not happened yet.
        const int extraRows = qMax(0, rows - (mergeFirst ? selection.RowCount : cell.rowSpan()));
        const int extraColumns = qMax(0, columns - (mergeFirst ? selection.ColumnCount : cell.columnSpan()));
        addedRows += extraRows;
        addedColumns += extraColumns;
    }
    if (table.rows() + addedRows > MaxRowsOrColumns || table.columns() + addedColumns > MaxRowsOrColumns)
        return false;
    cursor.beginEditBlock();
    if (mergeFirst)
        table.mergeCells(selection.Row, selection.Column, selection.RowCount, selection.ColumnCount);
    // Bottom-right first, so inserting rows and columns moves no cell still to do.
    QList<QPair<int, int>> corners;
    for (const QTextTableCell &cell : cells)
        corners.prepend({cell.row(), cell.column()});
    for (const auto &[row, column] : corners)
        SplitCell(table, row, column, rows, columns);
    cursor.endEditBlock();
    return true;
}

void TycRichTableCommands::ToggleBorder(QTextCursor &cursor, int side, const QColor &color)
{
    const TycTableSelection selection = Selection(cursor);
    if (!selection.Valid())
        return;
    const QList<QTextTableCell> cells = SelectedCells(selection);
    if (cells.isEmpty())
        return;
    // Decided once before the loop, because the loop changes the first cell as well.
    const bool on = !(TycRichTableBorders::Sides(*selection.Table, cells.first()) & side);
    cursor.beginEditBlock();
    for (QTextTableCell cell : cells) {
        const int sides = TycRichTableBorders::Sides(*selection.Table, cell);
        // The other sides keep their state but are written too, in the new colour, including those
        // the cell had only from the table. Hiding the top (4) of a cell showing all four gives 15
        // & ~4 = 11.
        SetCellSides(cell, on ? (sides | side) : (sides & ~side), color);
    }
    cursor.endEditBlock();
}

void TycRichTableCommands::AllBorders(QTextCursor &cursor, const QColor &color)
{
    const TycTableSelection selection = Selection(cursor);
    if (!selection.Valid())
        return;
    const QList<QTextTableCell> cells = SelectedCells(selection);
    if (cells.isEmpty())
        return;
    // Read before the loop for the same reason as in ToggleBorder; a first cell with three sides
    // showing turns everything on.
    const bool allOn = TycRichTableBorders::Sides(*selection.Table, cells.first()) == csAll;
    cursor.beginEditBlock();
    for (QTextTableCell cell : cells)
        SetCellSides(cell, allOn ? 0 : csAll, color);
    cursor.endEditBlock();
}

void TycRichTableCommands::NoBorders(QTextCursor &cursor, const QColor &color)
{
    // Passing 0 stores each side as hidden, so the table's own border does not count for these
    // cells.
    ForEachSelectedCell(cursor, [&color](QTextTableCell &cell) { SetCellSides(cell, 0, color); });
}

void TycRichTableCommands::AlignCells(QTextCursor &cursor, QTextCharFormat::VerticalAlignment alignment)
{
    ForEachSelectedCell(cursor, [alignment](QTextTableCell &cell) {
        // Changing the cell's present format keeps its borders, which a new format would drop.
        QTextTableCellFormat format = cell.format().toTableCellFormat();
        format.setVerticalAlignment(alignment);
        cell.setFormat(format);
    });
}
