#pragma once
// Table commands of the rich-text editor on Qt's text tables. The selected
// cells are the cursor's cell selection; a bare caret (or a selection within
// one cell) selects that cell, so its row or column is what "Delete Rows" or
// "Delete Columns" takes. Every command is one undo step.

#include <QColor>
#include <QTextCharFormat>
#include <QTextCursor>

class QTextTable;

struct TycTableSelection
{
    QTextTable *Table = nullptr;
    int Row = 0;
    int RowCount = 0;
    int Column = 0;
    int ColumnCount = 0;

    bool Valid() const { return Table != nullptr && RowCount > 0 && ColumnCount > 0; }
};

class TycRichTableCommands
{
public:
    TycRichTableCommands() = delete;

    // A split may not make a table larger than this.
    static constexpr int MaxRowsOrColumns = 100;

    static TycTableSelection Selection(const QTextCursor &cursor);

    // Nothing happens for 0 rows or columns; returns the table made.
    static QTextTable *InsertTable(QTextCursor &cursor, int rows, int columns, const QColor &borderColor);
    static void AddRow(QTextCursor &cursor);
    static void AddColumn(QTextCursor &cursor);
    static void DeleteRows(QTextCursor &cursor);
    static void DeleteColumns(QTextCursor &cursor);
    static void MergeCells(QTextCursor &cursor);
    static void UnmergeCells(QTextCursor &cursor);
    // False (and nothing changed) when the table would outgrow the bound.
    static bool SplitCells(QTextCursor &cursor, int rows, int columns, bool mergeFirst);
    // The side of every selected cell becomes the opposite of the first
    // selected cell's.
    static void ToggleBorder(QTextCursor &cursor, int side, const QColor &color);
    // All on, unless the first selected cell shows all four: then all off.
    static void AllBorders(QTextCursor &cursor, const QColor &color);
    static void NoBorders(QTextCursor &cursor, const QColor &color);
    static void AlignCells(QTextCursor &cursor, QTextCharFormat::VerticalAlignment alignment);

private:
    static void SplitCell(QTextTable &table, int row, int column, int rows, int columns);
    static void DeleteTable(QTextCursor &cursor, QTextTable &table);
};
