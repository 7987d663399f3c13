// Note HTML that cost Qt's reader, its layout or the bounder far more than
// its size, and HTML whose text a bound once lost. Each is opened as a note
// or pasted (into a cell, where it says so); the quantities that cost are
// counted on what the bounder wrote and on the document Qt built from it,
// never timed.
#include "NoteHtmlInput.h"
#include "richtext/ycRichDocumentCost.h"
#include "richtext/ycRichHtmlBounds.h"
#include "richtext/ycRichHtmlTree.h"
#include "richtext/ycRichTextDocument.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextFrame>
#include <QTextTable>
#include <functional>
#include <gtest/gtest.h>

namespace {

using TB = TycRichHtmlBounds;

QString Times(const QString &text, int times)
{
    return text.repeated(times);
}

// `depth` tables, each in the only cell of the one around it.
QString NestedTables(int depth, const QString &word)
{
    return Times(QStringLiteral("<table><tr><td>") + word, depth) + Times(QStringLiteral("</td></tr></table>"), depth);
}

// A 100-row table whose first cell spans every row and holds the same
// table, `depth` tables in all.
QString SpanningTables(int depth)
{
    if (depth == 0)
        return QStringLiteral("q");
    return QStringLiteral("<table><tr><td rowspan=100>") + SpanningTables(depth - 1) + QStringLiteral("</td><td>q</td></tr>") +
        Times(QStringLiteral("<tr><td>q</td></tr>"), 99) + QStringLiteral("</table>");
}

// Tables within tables, at most.
int TableDepth(const QTextFrame *frame)
{
    int inner = 0;
    for (QTextFrame *child : frame->childFrames())
        inner = std::max(inner, TableDepth(child));
    return inner + (qobject_cast<const QTextTable *>(frame) ? 1 : 0);
}

// The deepest element of HTML in which every element is closed.
int ElementDepth(const QString &html)
{
    static const QRegularExpression tag(QStringLiteral(R"(<(/?)([a-z0-9]+)[^>]*?(/?)>)"));
    int depth = 0;
    int deepest = 0;
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        if (!match.captured(1).isEmpty())
            --depth;
        else if (match.captured(3).isEmpty())
            deepest = std::max(deepest, ++depth);
        else
            deepest = std::max(deepest, depth + 1);
    }
    EXPECT_EQ(depth, 0) << "every element closed";
    return deepest;
}

QMap<QString, int> Words(const QString &text)
{
    static const QRegularExpression word(QStringLiteral(R"(\w+)"));
    QMap<QString, int> words;
    for (auto it = word.globalMatch(text); it.hasNext();)
        ++words[it.next().captured()];
    return words;
}

// Opens a note of `depth` tables and puts the caret in the innermost cell.
void OpenCell(TycDBRichViewEditFrame &frame, int depth)
{
    OpenAsStoredNote(frame, NestedTables(depth, QStringLiteral("c")));
    const QTextFrame *innermost = frame.Editor()->document()->rootFrame();
    while (!innermost->childFrames().isEmpty())
        innermost = innermost->childFrames().first();
    frame.Editor()->setTextCursor(qobject_cast<const QTextTable *>(innermost)->cellAt(0, 0).lastCursorPosition());
}

struct TTreeCase
{
    const char *name;
    std::function<QString()> html;
    int cellDepth = 0;    // pasted into a cell this many tables deep; opened as a note at 0
    bool readByQt = true; // Qt reads the original quickly enough to compare the words it shows
};

class HtmlTreeBounds : public ::testing::TestWithParam<TTreeCase>
{
protected:
    TycDBRichViewEditFrame frame;

};

} // namespace

TEST_P(HtmlTreeBounds, QuantitiesAreBoundedAndEveryWordStays)
{
    const TTreeCase &c = GetParam();
    const QString html = c.html();
    TycHtmlContext context;
    if (c.cellDepth > 0) {
        OpenCell(frame, c.cellDepth);
        context = TycRichHtmlTree::ContextAt(frame.Editor()->textCursor());
        EXPECT_EQ(context.tableDepth, c.cellDepth);
    }
    TycHtmlBoundStats stats;
    const QString bounded = TycRichHtmlTree::Bound(html, context, &stats);
    EXPECT_LE(stats.steps, TycRichHtmlTree::MaxStepsPerByte * stats.inputBytes)
        << "the bounder's work grows with its input alone";
    EXPECT_LE(stats.elementDepth, TB::MaxElementDepth);
    EXPECT_EQ(ElementDepth(bounded), stats.elementDepth);
    EXPECT_LE(stats.tableDepth, TB::MaxTableDepth);
    EXPECT_LE(stats.tableCost, TB::MaxTableCost);
    EXPECT_LE(stats.styleCost, TB::MaxStyleCost);
    ASSERT_FALSE(HasFailure()) << "not handed to Qt out of bounds";

    if (c.cellDepth > 0)
        PasteHtml(frame, html);
    else
        OpenAsStoredNote(frame, html);
    const QTextDocument &document = *frame.Editor()->document();
    EXPECT_LE(TycRichDocumentCost::Of(document), TB::MaxTableCost);
    EXPECT_LE(TableDepth(document.rootFrame()), TB::MaxTableDepth);

    const QMap<QString, int> shown = Words(frame.Editor()->toPlainText());
    QMap<QString, int> expected;
    if (c.readByQt) {
        QTextDocument original;
        original.setHtml(html);
        expected = Words(original.toPlainText());
    } else {
        // Too costly for Qt to read unbounded: its words are those outside tags and style sheets.
        static const QRegularExpression hidden(QStringLiteral("<style>[^<]*</style>|<[^>]*>"));
        expected = Words(QString(html).replace(hidden, QStringLiteral(" ")));
    }
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        EXPECT_GE(shown.value(it.key()), it.value()) << qPrintable(it.key());
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, HtmlTreeBounds,
    ::testing::Values(
        TTreeCase{"nested_bold_under_a_descendant_rule",
                  [] { return QStringLiteral("<style>i b{color:red}</style><i>") + Times(QStringLiteral("<b>"), 1000) + "deep"; },
                  0, false},
        TTreeCase{"nested_bold", [] { return Times(QStringLiteral("<b>"), 30000) + "deep"; }, 0, false},
        TTreeCase{"nested_div", [] { return Times(QStringLiteral("<div>"), 15000) + "deep"; }, 0, false},
        TTreeCase{"misnested_formatting",
                  [] {
                      QString html;
                      for (int i = 0; i < 3000; ++i)
                          html += QStringLiteral("<p><font color=\"#%1\">w%2</p>").arg(i, 6, 10, QLatin1Char('0')).arg(i);
                      return html;
                  },
                  0, false},
        TTreeCase{"a_cell_of_bold_then_many_cells",
                  [] {
                      return QStringLiteral("<table><tr>") + Times(QStringLiteral("<td>q"), 100) + Times(QStringLiteral("<b>"), 16000) +
                          Times(QStringLiteral("</td><td>q"), 5000) + QStringLiteral("</tr></table><p>end</p>");
                  },
                  0, false},
        TTreeCase{"row_spans_three_deep", [] { return SpanningTables(3); }, 0, false},
        TTreeCase{"row_spans_four_deep", [] { return SpanningTables(4); }, 0, false},
        TTreeCase{"deep_table_into_a_cell_two_deep", [] { return NestedTables(8, QStringLiteral("p")); }, 2, true},
        TTreeCase{"deep_table_into_a_cell_eight_deep", [] { return NestedTables(8, QStringLiteral("p")); }, 8, true},
        TTreeCase{"wide_table_into_a_cell_four_deep",
                  [] { return QStringLiteral("<table>") + Times("<tr>" + Times(QStringLiteral("<td>q</td>"), 100) + "</tr>", 100) +
                           QStringLiteral("</table>"); },
                  4, false},
        // Past the row's 100 cells, a cell left open with an element whose
        // text runs to its end tag; Qt ends it at the next tag.
        TTreeCase{"dropped_cell_after_an_open_style",
                  [] { return QStringLiteral("<table><tr>") + Times(QStringLiteral("<td>q</td>"), 101) +
                           QStringLiteral("<td>q<style>p{}</td><td>after</td></tr></table><p>end</p>"); }},
        TTreeCase{"dropped_cell_after_an_open_title",
                  [] { return QStringLiteral("<table><tr>") + Times(QStringLiteral("<td>q</td>"), 101) +
                           QStringLiteral("<td>q<title>t</td><td>after</td></tr></table><p>end</p>"); }},
        TTreeCase{"dropped_cell_after_an_open_head",
                  [] { return QStringLiteral("<table><tr>") + Times(QStringLiteral("<td>q</td>"), 101) +
                           QStringLiteral("<td>q<head></td><td>after</td></tr></table><p>end</p>"); }},
        TTreeCase{"style_left_open_at_the_end", [] { return QStringLiteral("<p>a</p><style>p{color:red}<p>after</p>"); }},
        TTreeCase{"nameless_tags_in_a_row",
                  [] { return QStringLiteral("<table><tr><td>a</td><>b<td>c</td></tr></table><p>end</p>"); }}),
    [](const ::testing::TestParamInfo<TTreeCase> &info) { return std::string(info.param.name); });

// Style sheets are bounded in size and in what Qt's matching costs; numbers
// in CSS before Qt reads them.
TEST(HtmlTreeBounds, StyleSheetsAndCssNumbersAreBounded)
{
    const QString html = QStringLiteral("<style>") + Times(QStringLiteral("i b u s i b u s {color:red}\n"), 5000) +
        QStringLiteral("</style><p style=\"margin-top:1e308px; line-height:99999999999999999999%; color:#1e8000\">x</p>");
    TycHtmlBoundStats stats;
    const QString bounded = TycRichHtmlTree::Bound(html, {}, &stats);
    static const QRegularExpression sheet(QStringLiteral("<style[^>]*>([^<]*)</style>"));
    qsizetype chars = 0;
    qsizetype rules = 0;
    for (auto it = sheet.globalMatch(bounded); it.hasNext();) {
        const QString text = it.next().captured(1);
        chars += text.size();
        rules += text.count(u'{');
    }
    EXPECT_LE(chars, TB::MaxStyleSheetChars);
    EXPECT_LE(stats.styleCost, TB::MaxStyleCost);
    EXPECT_GT(rules, 0);
    EXPECT_FALSE(bounded.contains(QStringLiteral("1e308")));
    EXPECT_FALSE(bounded.contains(QStringLiteral("9999999999")));
    EXPECT_TRUE(bounded.contains(QStringLiteral("#1e8000"))) << "a colour is no number";
}

// An RTF table inserted into a cell keeps to the nesting counted from there.
TEST(HtmlTreeBounds, RtfInsertedIntoADeepCellMakesNoDeeperTable)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("table.rtf"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{\\rtf1\\ansi\\trowd\\cellx1000\\cellx2000\\intbl alpha\\cell beta\\cell\\row}");
    file.close();
    for (const int depth : {2, TB::MaxTableDepth}) {
        TycDBRichViewEditFrame frame;
        OpenCell(frame, depth);
        ASSERT_TRUE(frame.InsertTextFromFile(path, TycTextFileType::Rtf));
        EXPECT_EQ(TableDepth(frame.Editor()->document()->rootFrame()), std::min(depth + 1, int(TB::MaxTableDepth))) << depth;
        EXPECT_TRUE(frame.Editor()->toPlainText().contains(QStringLiteral("alpha")));
        EXPECT_TRUE(frame.Editor()->toPlainText().contains(QStringLiteral("beta")));
    }
}

// Pasted text may hold U+FFFC and every other character at once; such a
// note is saved and reads back as it was.
TEST(HtmlTreeBounds, TextHoldingEveryPrivateCharacterIsSaved)
{
    QString text = QStringLiteral("a") + QChar(QChar::ObjectReplacementCharacter) + QStringLiteral("b ");
    for (char16_t c = 0xE000; c <= 0xF8FF; ++c)
        text += QChar(c);
    for (char16_t c = 0xFDD2; c <= 0xFDEF; ++c)
        text += QChar(c) + QStringLiteral("F");
    text += QChar(QChar::ObjectReplacementCharacter);
    TycDBRichViewEditFrame frame;
    QApplication::clipboard()->setText(text);
    frame.Editor()->paste();
    for (int save = 0; save < 2; ++save)
        ASSERT_EQ(frame.LoadBlob(frame.SaveBlob()), TycRichDocStatus::Document);
    const QString saved = frame.Editor()->toPlainText();
    qsizetype differs = 0;
    while (differs < std::min(saved.size(), text.size()) && saved.at(differs) == text.at(differs))
        ++differs;
    EXPECT_EQ(differs, text.size()) << "sizes " << saved.size() << " " << text.size() << " at "
                                    << std::hex << (differs < saved.size() ? saved.at(differs).unicode() : 0) << " "
                                    << (differs < text.size() ? text.at(differs).unicode() : 0);
}
