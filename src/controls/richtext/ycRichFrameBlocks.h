#pragma once
// Qt keeps a block after every table. Its HTML writer leaves that block out
// when it is empty and writes it as a paragraph of its own when it holds
// anything; its reader starts a new block for the paragraph after a table,
// unless the table's last cell left it an empty block to fill. So text
// typed right after a table reads back one line lower, and the empty line
// after a table whose last cell is empty swallows the paragraph below it.
// The save marks each block after a table that holds anything (a user
// state, which Qt's HTML keeps); the load of HTML so saved puts each marked
// paragraph back into the block after its table, and moves any other out
// of it.

#include <QList>
#include <QTextBlock>

class QTextDocument;

class TycRichFrameBlocks
{
public:
    // Sets the marks; they are undone when the object goes.
    explicit TycRichFrameBlocks(const QTextDocument &document);
    ~TycRichFrameBlocks();
    TycRichFrameBlocks(const TycRichFrameBlocks &) = delete;
    TycRichFrameBlocks &operator=(const TycRichFrameBlocks &) = delete;

    // After a load, once its edit block has built the frames: every block
    // after a table as the marks say, and no mark left.
    static void Restore(QTextDocument &document);

private:
    QList<QPair<QTextBlock, int>> m_marked; // with the state each had
};
