#include "ycRichFrameBlocks.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>

namespace {

// The user state no block of a note has otherwise: nothing else of the
// program sets one. Within the bound on CSS numbers, which the bounder
// applies to Qt's own HTML too.
constexpr int kAfterFrame = 99173;

void FramesIn(const QTextFrame &frame, QList<const QTextFrame *> &frames)
{
    for (const QTextFrame *child : frame.childFrames()) {
        frames.append(child);
        FramesIn(*child, frames);
    }
}

QList<const QTextFrame *> Frames(const QTextDocument &document)
{
    QList<const QTextFrame *> frames;
    FramesIn(*document.rootFrame(), frames);
    return frames;
}

QTextBlock BlockAfter(const QTextDocument &document, const QTextFrame &frame)
{
    const QTextBlock block = document.findBlock(frame.lastPosition() + 1);
    return block.isValid() && block.position() > frame.lastPosition() ? block : QTextBlock();
}

// The paragraph Qt read into the block after the table belongs below it.
void MoveOut(QTextDocument &document, const QTextBlock &after)
{
    QTextCursor cursor(&document);
    cursor.setPosition(after.position());
    cursor.insertBlock();
    const QTextBlock left = document.findBlock(after.position());
    if (QTextList *list = left.textList())
        list->remove(left);
    cursor.setPosition(left.position());
    cursor.setBlockFormat(QTextBlockFormat());
}

// The marked paragraph Qt read below the block after the table belongs in it.
void MoveIn(QTextDocument &document, const QTextBlock &marked)
{
    const QTextBlockFormat format = marked.blockFormat();
    const QTextCharFormat chars = marked.charFormat();
    QTextCursor cursor(&document);
    cursor.setPosition(marked.position());
    cursor.deletePreviousChar();
    cursor.setBlockFormat(format);
    cursor.setBlockCharFormat(chars);
}

} // namespace

TycRichFrameBlocks::TycRichFrameBlocks(const QTextDocument &document)
{
    for (const QTextFrame *frame : Frames(document)) {
        QTextBlock after = BlockAfter(document, *frame);
        if (!after.isValid() || after.length() <= 1)
            continue;
        m_marked.append({after, after.userState()});
        after.setUserState(kAfterFrame);
    }
}

TycRichFrameBlocks::~TycRichFrameBlocks()
{
    for (auto &[block, state] : m_marked)
        block.setUserState(state);
}

void TycRichFrameBlocks::Restore(QTextDocument &document)
{
    QTextCursor edit(&document);
    edit.beginEditBlock();
    for (const QTextFrame *frame : Frames(document)) {
        QTextBlock after = BlockAfter(document, *frame);
        if (!after.isValid())
            continue;
        if (after.length() > 1) {
            if (after.userState() == kAfterFrame)
                after.setUserState(-1);
            else
                MoveOut(document, after);
            continue;
        }
        QTextBlock next = after.next();
        if (next.isValid() && next.userState() == kAfterFrame &&
            QTextCursor(next).currentFrame() == QTextCursor(after).currentFrame()) {
            next.setUserState(-1);
            MoveIn(document, next);
        }
    }
    edit.endEditBlock();
}
