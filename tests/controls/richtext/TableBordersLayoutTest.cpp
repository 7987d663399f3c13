// Cell borders set on a shown editor: the table is laid out once for all
// cells, not once per cell, whether a stored note puts them back or a
// command sets them.
#include "richtext/ycDBRichViewEditFrame.h"
#include "richtext/ycRichDocContainer.h"
#include "richtext/ycRichTableBorders.h"
#include "richtext/ycRichViewEdit.h"

#include <QAction>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <gtest/gtest.h>

namespace {

class TableBordersLayout : public ::testing::Test
{
protected:
    TycDBRichViewEditFrame frame;
    int changes = 0;

    QTextDocument &Document() { return *frame.Editor()->document(); }

    QTextTable *FirstTable()
    {
        for (QTextFrame *child : Document().rootFrame()->childFrames()) {
            if (auto *table = qobject_cast<QTextTable *>(child))
                return table;
        }
        return nullptr;
    }

    // Each change the document reports is a layout pass of the shown editor.
    void CountChanges()
    {
        changes = 0;
        QObject::connect(&Document(), &QTextDocument::contentsChange, &frame, [this] { ++changes; });
    }

    // A note holding a bordered table of the size, as stored.
    QByteArray BorderedNote(int size)
    {
        Document().clear();
        frame.InsertTable(size, size);
        return frame.SaveBlob();
    }

    void ExpectAllBordered(int size)
    {
        QTextTable *table = FirstTable();
        ASSERT_NE(table, nullptr);
        ASSERT_EQ(table->rows(), size);
        for (int i : {0, size / 2, size - 1}) {
            const QTextTableCell cell = table->cellAt(i, size - 1 - i);
            EXPECT_TRUE(TycRichTableBorders::HasExplicitSides(cell.format().toTableCellFormat()));
            EXPECT_EQ(TycRichTableBorders::Sides(*table, cell), csAll);
        }
    }
};

TEST_F(TableBordersLayout, LoadingLaysTheTableOutAsOftenAsOneCell)
{
    const QByteArray small = BorderedNote(1);
    const QByteArray large = BorderedNote(30);
    frame.show();
    CountChanges();
    ASSERT_EQ(frame.LoadBlob(small), TycRichDocStatus::Document);
    const int smallChanges = changes;
    changes = 0;
    ASSERT_EQ(frame.LoadBlob(large), TycRichDocStatus::Document);
    EXPECT_EQ(changes, smallChanges);
    ExpectAllBordered(30);
}

TEST_F(TableBordersLayout, ApplyIsOneEdit)
{
    const QByteArray note = BorderedNote(30);
    const QByteArray borders = TycRichDocContainer::Read(note).CellBorders;
    ASSERT_FALSE(borders.isEmpty());
    frame.show();
    ASSERT_EQ(frame.LoadBlob(note), TycRichDocStatus::Document); // leaves no undo step
    CountChanges();
    TycRichTableBorders::Apply(Document(), borders);
    EXPECT_EQ(changes, 1);
    Document().undo(); // one undo step as well
    EXPECT_FALSE(Document().isUndoAvailable());
}

TEST_F(TableBordersLayout, AllBordersCommandIsOneEdit)
{
    frame.InsertTable(30, 30);
    frame.show();
    QTextTable *table = FirstTable();
    ASSERT_NE(table, nullptr);
    QTextCursor cursor = table->cellAt(0, 0).firstCursorPosition();
    cursor.setPosition(table->cellAt(29, 29).firstCursorPosition().position(), QTextCursor::KeepAnchor);
    frame.Editor()->setTextCursor(cursor);
    CountChanges();
    frame.Action(QStringLiteral("actTabCBAll"))->trigger(); // all shown: all hidden
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(TycRichTableBorders::Sides(*table, table->cellAt(29, 0)), 0);
}

// The largest table the editor makes, bordered, opens.
TEST_F(TableBordersLayout, LargestTableOpens)
{
    const QByteArray note = BorderedNote(100);
    frame.show();
    ASSERT_EQ(frame.LoadBlob(note), TycRichDocStatus::Document);
    ExpectAllBordered(100);
}

} // namespace
