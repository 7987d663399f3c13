/*
 * Turns HTML into the bounded HTML a note is built from, and measures the tables around a cursor
 * so that a paste can be bounded against them. The input goes as UTF-8 to the strict reader first
 * and, where that refuses, through the guard to Gumbo. Either tree goes through the same writer,
 * which fills the shared counts. Both readers take their nodes from one arena, so the writer has
 * to finish before the arena goes.
 */
#include "ycRichHtmlTree.h"

#include "ycRichDocumentCost.h"
#include "ycRichHtmlBounds.h"
#include "ycRichHtmlGuard.h"
#include "ycRichHtmlStrictReader.h"
#include "ycRichHtmlWriter.h"
#include "ycRichTableCost.h"

#include <QByteArray>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <algorithm>
#include <gumbo.h>
#include <memory>
#include <vector>

namespace {

// The parser's nodes live as long as one bounding: taken from large blocks
// and freed with them, they cost no allocation each and no walk to free.
class TArena
{
public:
    static void *Allocate(void *arena, size_t size) { return static_cast<TArena *>(arena)->Take(size); }
    static void Free(void *, void *) {}

private:
    static constexpr size_t kBlock = 1 << 20;

    void *Take(size_t size)
    {
        // Rounding up to 16 keeps each piece aligned for whatever type the parser puts there: 20
        // becomes 32, and 32 stays 32.
        size = (size + 15) & ~size_t(15);
        // What is left of the current block is given up when a request does not fit, and a request
        // above kBlock gets a block of its own size.
        if (size > m_left) {
            const size_t block = std::max(size, kBlock);
            m_blocks.push_back(std::make_unique<char[]>(block));
            m_next = m_blocks.back().get();
            m_left = block;
        }
        void *taken = m_next;
        m_next += size;
        m_left -= size;
        return taken;
    }

    std::vector<std::unique_ptr<char[]>> m_blocks;
    char *m_next = nullptr;
    size_t m_left = 0;
};

// The input with the characters at `at` as the writer writes them.
QByteArray WithReferences(const QByteArray &input, const std::vector<qsizetype> &at)
{
    QByteArray out;
    // Six more bytes a reference are enough: "&nbsp;" puts 6 bytes for 2, "&#xfffc;" 8 for 3.
    out.reserve(input.size() + qsizetype(at.size()) * 6);
    qsizetype copied = 0;
    // The positions must ascend, each at the first byte of its character, or the slice between two
    // of them would have a negative length.
    for (const qsizetype pos : at) {
        out += QByteArrayView(input).sliced(copied, pos - copied);
        const bool space = input.at(pos) == '\xC2';
        out += space ? "&nbsp;" : "&#xfffc;";
        copied = pos + (space ? 2 : 3);
    }
    out += QByteArrayView(input).sliced(copied);
    return out;
}

// The document returned lies in the arena and is valid only as long as it.
GumboNode *ParseWithGumbo(const QByteArray &html, TArena &arena)
{
    GumboOptions options = kGumboDefaultOptions;
    options.allocator = &TArena::Allocate;
    options.deallocator = &TArena::Free;
    options.userdata = &arena;
    options.max_errors = 0; // its errors are of no use here, and cost
    return gumbo_parse_with_options(&options, html.constData(), size_t(html.size()))->document;
}

} // namespace

QString TycRichHtmlTree::Bound(const QString &html, const TycHtmlContext &context, TycHtmlBoundStats *stats,
                               TycHtmlReader reader)
{
    TycHtmlBoundStats local;
    TycHtmlBoundStats &counts = stats ? *stats : local;
    // Counts left from an earlier call would otherwise be added to, as the writer and readers only
    // increase the steps.
    counts = TycHtmlBoundStats{};
    counts.tableDepth = context.tableDepth;
    const QByteArray input = html.toUtf8();
    counts.inputBytes = input.size();
    TArena arena;
    if (reader != TycHtmlReader::Parser) {
        const TycHtmlStrictRead read = TycHtmlStrictReader::Read(input, &TArena::Allocate, &arena, counts.steps);
        if (read.document) {
            counts.strict = true;
            TycRichHtmlWriter writer(context, counts);
            // Changed() is known only once the whole tree is written, so the writing is done even
            // where its result is then dropped for the input.
            const QByteArray written = writer.Document(read.document);
            // Qt reads the input as the tree it was read into, and nothing was bounded.
            counts.unchanged = reader == TycHtmlReader::Any && !writer.Changed();
            if (!counts.unchanged)
                return QString::fromUtf8(written);
            return read.references.empty() ? html : QString::fromUtf8(WithReferences(input, read.references));
        }
        if (reader == TycHtmlReader::Strict)
            return {};
    }
    const QByteArray guarded =
        TycRichHtmlGuard::Guard(TycRichHtmlGuard::ReferenceUnread(input, counts.steps), counts.steps);
    return QString::fromUtf8(TycRichHtmlWriter(context, counts).Document(ParseWithGumbo(guarded, arena)));
}

TycHtmlContext TycRichHtmlTree::ContextAt(const QTextCursor &cursor)
{
    TycHtmlContext context = TablesAt(cursor);
    if (cursor.document())
        context.spent = TycRichDocumentCost::Of(*cursor.document());
    return context;
}

// A cell's content is laid out once more for each further row the cell spans.
TycHtmlContext TycRichHtmlTree::TablesAt(const QTextCursor &cursor)
{
    TycHtmlContext context;
    int position = cursor.position();
    for (QTextFrame *frame = cursor.currentFrame(); frame; frame = frame->parentFrame()) {
        if (auto *table = qobject_cast<QTextTable *>(frame)) {
            ++context.tableDepth;
            // The factor is 2 for a cell of one row and 4 for a cell spanning three.
            const int rowSpan = std::max(table->cellAt(position).rowSpan(), 1);
            context.weight = TycRichTableCost::Times(context.weight, rowSpan + 1);
        }
        // One before the frame's first position lies in the parent frame, so an outer table's
        // cellAt finds the cell that holds this frame.
        position = frame->firstPosition() - 1;
    }
    return context;
}
