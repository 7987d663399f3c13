#pragma once
// Formatting and insert commands of the rich-text editor, on the editor's
// cursor: a selection is changed as a whole, a bare caret changes the format
// typing continues with. Each command is one undo step.

#include <QColor>
#include <QFont>
#include <QTextCharFormat>

class QTextEdit;

class TycRichTextCommands
{
public:
    TycRichTextCommands() = delete;

    static constexpr int MinFontSize = 1;
    static constexpr int MaxFontSize = 1638;
    static constexpr int IndentStep = 20;
    static constexpr int MaxIndent = 200;

    // Typed sizes: empty gives nothing (0), text that is no number counts
    // as 10, the rest is kept within the bounds.
    static int ParseFontSize(const QString &text);

    static void MergeFormat(QTextEdit &edit, const QTextCharFormat &format);
    static void SetBold(QTextEdit &edit, bool on);
    static void SetItalic(QTextEdit &edit, bool on);
    static void SetUnderline(QTextEdit &edit, bool on);
    static void SetStrikeout(QTextEdit &edit, bool on);
    static void SetFontFamily(QTextEdit &edit, const QString &family);
    static void SetFontSize(QTextEdit &edit, int size);
    // The font and its colour in one step, so one undo takes back both.
    static void SetFont(QTextEdit &edit, const QFont &font, const QColor &color);
    static void SetTextColor(QTextEdit &edit, const QColor &color);
    static void SetBackColor(QTextEdit &edit, const QColor &color);
    // Every run of the selection grows or shrinks by delta points, within
    // the bounds.
    static void ChangeFontSizeBy(QTextEdit &edit, int delta);
    // Normal text when the caret's text already has that alignment.
    static void ToggleVerticalAlignment(QTextEdit &edit, QTextCharFormat::VerticalAlignment alignment);
    static double FontSizeAt(const QTextEdit &edit);

    static void SetAlignment(QTextEdit &edit, Qt::Alignment alignment);
    static void ChangeIndentBy(QTextEdit &edit, int delta);
    static void ApplyBullets(QTextEdit &edit);
    static void ApplyNumbering(QTextEdit &edit);
    static void RemoveList(QTextEdit &edit);

    static void InsertText(QTextEdit &edit, const QString &text);
    static void InsertSeparator(QTextEdit &edit);
    static void InsertImage(QTextEdit &edit, const QString &name);
    static QString DateText(const QDateTime &now);
    static QString TimeText(const QDateTime &now);
};
