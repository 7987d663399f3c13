/*
 * Applies editor commands along three paths. Character commands build a format holding only the
 * properties to change and merge it, so the others survive; block commands visit the touched
 * paragraphs one by one; inserts go through the editor's cursor. textCursor() hands out a copy, so
 * moving that copy leaves the visible caret alone until it is set back. Commands with several
 * edits group them between beginEditBlock and endEditBlock.
 */
#include "ycRichTextCommands.h"

#include <QDateTime>
#include <QLocale>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextList>
#include <algorithm>
#include <functional>

namespace {

// Runs the change on every block the selection touches, as one undo step.
void ForEachBlock(QTextEdit &edit, const std::function<void(QTextCursor &, const QTextBlock &)> &change)
{
    QTextCursor cursor = edit.textCursor();
    QTextDocument *document = edit.document();
    const QTextBlock first = document->findBlock(cursor.selectionStart());
    // A selection that ends at the very start of a block still includes that block. Without a
    // selection both ends are the caret, so just its block is changed.
    const QTextBlock last = document->findBlock(cursor.selectionEnd());
    cursor.beginEditBlock();
    for (QTextBlock block = first; block.isValid(); block = block.next()) {
        QTextCursor at(block);
        change(at, block);
        if (block == last)
            break;
    }
    cursor.endEditBlock();
}

void ApplyList(QTextEdit &edit, QTextListFormat::Style style)
{
    QTextCursor cursor = edit.textCursor();
    QTextListFormat format;
    format.setStyle(style);
    format.setIndent(1);
    if (style == QTextListFormat::ListDecimal)
        format.setNumberSuffix(QStringLiteral("."));
    cursor.beginEditBlock();
    // Inside a list the whole list takes the new format, including items outside the selection;
    // otherwise a new list is made.
    if (QTextList *list = cursor.currentList())
        list->setFormat(format);
    else
        cursor.createList(format);
    cursor.endEditBlock();
}

} // namespace

int TycRichTextCommands::ParseFontSize(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return 0;
    bool ok = false;
    // Parsed in 64 bits and clamped before narrowing: "5000" gives 1638, and "0" gives 1, so a
    // result of 0 means empty text only. "12.5" is no whole number and gives 10.
    const qint64 size = trimmed.toLongLong(&ok);
    if (!ok)
        return 10;
    return int(std::clamp<qint64>(size, MinFontSize, MaxFontSize));
}

void TycRichTextCommands::MergeFormat(QTextEdit &edit, const QTextCharFormat &format)
{
    edit.mergeCurrentCharFormat(format);
}

void TycRichTextCommands::SetBold(QTextEdit &edit, bool on)
{
    QTextCharFormat format;
    // Off is written as an explicit normal weight, because a merge leaves a property alone when
    // the format does not set it.
    format.setFontWeight(on ? QFont::Bold : QFont::Normal);
    MergeFormat(edit, format);
}

void TycRichTextCommands::SetItalic(QTextEdit &edit, bool on)
{
    QTextCharFormat format;
    format.setFontItalic(on);
    MergeFormat(edit, format);
}

void TycRichTextCommands::SetUnderline(QTextEdit &edit, bool on)
{
    QTextCharFormat format;
    format.setFontUnderline(on);
    MergeFormat(edit, format);
}

void TycRichTextCommands::SetStrikeout(QTextEdit &edit, bool on)
{
    QTextCharFormat format;
    format.setFontStrikeOut(on);
    MergeFormat(edit, format);
}

void TycRichTextCommands::SetFontFamily(QTextEdit &edit, const QString &family)
{
    QTextCharFormat format;
    format.setFontFamilies({family});
    MergeFormat(edit, format);
}

void TycRichTextCommands::SetFontSize(QTextEdit &edit, int size)
{
    QTextCharFormat format;
    // The 0 that ParseFontSize returns for empty text would become 1 here, so callers have to sort
    // it out beforehand.
    format.setFontPointSize(qBound(MinFontSize, size, MaxFontSize));
    MergeFormat(edit, format);
}

void TycRichTextCommands::SetFont(QTextEdit &edit, const QFont &font, const QColor &color)
{
    QTextCharFormat format;
    // Takes over only what was set explicitly on the font; its defaults do not overwrite the
    // text's own properties.
    format.setFont(font, QTextCharFormat::FontPropertiesSpecifiedOnly);
    if (color.isValid())
        format.setForeground(color);
    MergeFormat(edit, format);
}

void TycRichTextCommands::SetTextColor(QTextEdit &edit, const QColor &color)
{
    QTextCharFormat format;
    format.setForeground(color);
    MergeFormat(edit, format);
}

void TycRichTextCommands::SetBackColor(QTextEdit &edit, const QColor &color)
{
    QTextCharFormat format;
    format.setBackground(color);
    MergeFormat(edit, format);
}

double TycRichTextCommands::FontSizeAt(const QTextEdit &edit)
{
    const double size = edit.currentCharFormat().fontPointSize();
    // The point size reads as 0 when the text sets none of its own.
    return size > 0 ? size : edit.document()->defaultFont().pointSizeF();
}

void TycRichTextCommands::ChangeFontSizeBy(QTextEdit &edit, int delta)
{
    const auto grown = [delta](double size) {
        return qBound<double>(MinFontSize, size + delta, MaxFontSize);
    };
    QTextCursor cursor = edit.textCursor();
    if (!cursor.hasSelection()) {
        // The cast drops fractions: 10.5 plus 1 becomes 11 at a bare caret, while a selected run
        // gets 11.5.
        SetFontSize(edit, int(grown(FontSizeAt(edit))));
        return;
    }
    const double defaultSize = edit.document()->defaultFont().pointSizeF();
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    cursor.beginEditBlock();
    // Unlike ForEachBlock, this leaves out a block that the selection only reaches the start of.
    // Each run grows from its own size, so with delta 2 runs of 10 and 14 become 12 and 16.
    for (QTextBlock block = edit.document()->findBlock(start); block.isValid() && block.position() < end;
         block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // Cuts the run to the selection: with 5 to 12 selected, a fragment at 8 of length 10
            // is changed from 8 to 12.
            const int from = qMax(start, fragment.position());
            const int to = qMin(end, fragment.position() + fragment.length());
            if (from >= to)
                continue;
            const double size = fragment.charFormat().fontPointSize();
            QTextCharFormat format;
            format.setFontPointSize(grown(size > 0 ? size : defaultSize));
            QTextCursor run(edit.document());
            run.setPosition(from);
            run.setPosition(to, QTextCursor::KeepAnchor);
            run.mergeCharFormat(format);
        }
    }
    cursor.endEditBlock();
}

void TycRichTextCommands::ToggleVerticalAlignment(QTextEdit &edit, QTextCharFormat::VerticalAlignment alignment)
{
    QTextCharFormat format;
    // Decided once from the current format, so a mixed selection ends up uniform.
    const bool already = edit.currentCharFormat().verticalAlignment() == alignment;
    format.setVerticalAlignment(already ? QTextCharFormat::AlignNormal : alignment);
    MergeFormat(edit, format);
}

void TycRichTextCommands::SetAlignment(QTextEdit &edit, Qt::Alignment alignment)
{
    ForEachBlock(edit, [alignment](QTextCursor &at, const QTextBlock &) {
        QTextBlockFormat format;
        format.setAlignment(alignment);
        at.mergeBlockFormat(format);
    });
}

void TycRichTextCommands::ChangeIndentBy(QTextEdit &edit, int delta)
{
    ForEachBlock(edit, [delta](QTextCursor &at, const QTextBlock &block) {
        QTextBlockFormat format;
        // Each block moves from its own margin, which keeps relative indents until a bound is hit:
        // 190 plus 20 stops at 200, 10 minus 20 at 0.
        format.setLeftMargin(qBound<double>(0, block.blockFormat().leftMargin() + delta, MaxIndent));
        at.mergeBlockFormat(format);
    });
}

void TycRichTextCommands::ApplyBullets(QTextEdit &edit)
{
    ApplyList(edit, QTextListFormat::ListDisc);
}

void TycRichTextCommands::ApplyNumbering(QTextEdit &edit)
{
    ApplyList(edit, QTextListFormat::ListDecimal);
}

void TycRichTextCommands::RemoveList(QTextEdit &edit)
{
    ForEachBlock(edit, [](QTextCursor &at, const QTextBlock &block) {
        if (QTextList *list = block.textList())
            list->remove(block);
        // Read after the removal, so that it no longer names the list. Qt adds the list's indent
        // to the block it removes, which the reset to 0 takes back; blocks outside a list lose
        // their indent too.
        QTextBlockFormat format = block.blockFormat();
        format.setIndent(0);
        at.setBlockFormat(format);
    });
}

void TycRichTextCommands::InsertText(QTextEdit &edit, const QString &text)
{
    edit.textCursor().insertText(text);
}

void TycRichTextCommands::InsertSeparator(QTextEdit &edit)
{
    QTextCursor cursor = edit.textCursor();
    cursor.beginEditBlock();
    QTextBlockFormat ruler;
    ruler.setProperty(QTextFormat::BlockTrailingHorizontalRulerWidth,
                      QTextLength(QTextLength::PercentageLength, 100));
    // An empty paragraph outside a list becomes the rule itself. Otherwise a new block is
    // inserted, and text after the caret moves down twice: "ab|cd" ends as "ab", the rule, then
    // "cd".
    if (!cursor.block().text().isEmpty() || cursor.block().textList())
        cursor.insertBlock(ruler);
    else
        cursor.setBlockFormat(ruler);
    // A plain block below, so that typing does not continue on the rule's line.
    cursor.insertBlock(QTextBlockFormat());
    cursor.endEditBlock();
    edit.setTextCursor(cursor);
}

void TycRichTextCommands::InsertImage(QTextEdit &edit, const QString &name)
{
    QTextImageFormat format;
    // Only the name enters the text; the document finds the picture by it, as TycRichTextDocument
    // does in loadResource.
    format.setName(name);
    edit.textCursor().insertImage(format);
}

QString TycRichTextCommands::DateText(const QDateTime &now)
{
    // Follows the system's regional settings, even if the program sets another default locale.
    return QLocale::system().toString(now.date(), QLocale::ShortFormat);
}

QString TycRichTextCommands::TimeText(const QDateTime &now)
{
    return QLocale::system().toString(now.time(), QLocale::LongFormat);
}
