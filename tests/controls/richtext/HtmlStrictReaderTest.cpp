// The strict reader builds the tree of HTML Qt wrote without the HTML5
// parser; wherever the parser could build another tree it refuses. Each case
// checks which reader built the tree and that both give the same bounds and
// the same HTML, counted and compared, never timed.
#include "PictureBytes.h"
#include "richtext/ycRichDocContainer.h"
#include "richtext/ycRichHtmlBounds.h"
#include "richtext/ycRichHtmlTree.h"
#include "richtext/ycRichTextDocument.h"

#include <QTextCursor>
#include <QTextList>
#include <QTextTable>
#include <functional>
#include <gtest/gtest.h>

namespace {

using TB = TycRichHtmlBounds;

// One run of the bounder. A null html means the chosen reader refused the input, which is not the
// same as an empty result, so the tests ask isNull.
struct TBounded
{
    QString html;
    // Filled by the same call that returns the HTML. The strict flag tells which reader built the
    // tree, and unchanged tells whether the bounds left it alone.
    TycHtmlBoundStats stats;
};

// With Strict a refusal comes back as a null string and nothing else is tried. With Any the parser
// takes over after a refusal, and Parser skips the strict reader.
TBounded BoundBy(const QString &html, TycHtmlReader reader)
{
    TBounded bounded;
    // The empty braces pass a default context, so table nesting is counted from outside any table,
    // as for a whole note rather than a paste into a cell.
    bounded.html = TycRichHtmlTree::Bound(html, {}, &bounded.stats, reader);
    return bounded;
}

// Both readers built the same tree: the bounder counted and wrote the same.
void ExpectSameTree(const QString &html)
{
    // Strict is named here instead of Any, because Any would hide a refusal behind the parser's
    // result.
    const TBounded strict = BoundBy(html, TycHtmlReader::Strict);
    const TBounded parser = BoundBy(html, TycHtmlReader::Parser);
    // Comparing a null string further would only add noise. The assertion leaves this helper
    // alone, so the calling test still runs its remaining checks.
    ASSERT_FALSE(strict.html.isNull()) << "the strict reader refused";
    // The two flags prove that different readers ran; without them the comparisons below could be
    // the parser measured against itself.
    EXPECT_TRUE(strict.stats.strict);
    EXPECT_FALSE(parser.stats.strict);
    // These are expectations, not assertions, so one run names every quantity in which the two
    // trees differ before the text itself is compared.
    EXPECT_EQ(strict.stats.elementDepth, parser.stats.elementDepth);
    EXPECT_EQ(strict.stats.tableDepth, parser.stats.tableDepth);
    EXPECT_EQ(strict.stats.tableCost, parser.stats.tableCost);
    EXPECT_EQ(strict.html, parser.html);
    // The allowance is linear: twice the input bytes permit twice the steps. Work that grew with
    // the square of the input would break it on the larger cases.
    EXPECT_LE(strict.stats.steps, TycRichHtmlTree::MaxStepsPerByte * strict.stats.inputBytes);
}

// The HTML a note is stored as, written by Qt from what `fill` made.
QString Stored(const std::function<void(TycRichTextDocument &, QTextCursor &)> &fill)
{
    // The cursor edits this document, so a fill may either replace the content through the
    // document or type through the cursor.
    TycRichTextDocument document;
    QTextCursor cursor(&document);
    fill(document, cursor);
    // Going through the saved blob and back puts whatever saving does to the HTML into the string
    // under test. Only the HTML is kept; the container's other contents are dropped.
    return TycRichDocContainer::Read(document.SaveBlob()).Html;
}

std::function<void(TycRichTextDocument &, QTextCursor &)> FromHtml(const QString &html)
{
    // The text is captured by value, because the function is kept in a test case and called long
    // after the argument is gone.
    return [html](TycRichTextDocument &document, QTextCursor &) { document.setHtml(html); };
}

// A case holds a function and not a finished document, so the document is built when the test runs
// and not when the list of values is put together.
struct TWrittenCase
{
    // Becomes part of the test's name, so it must be unique in the list and use only letters,
    // digits and underscores.
    const char *name;
    std::function<void(TycRichTextDocument &, QTextCursor &)> fill;
};

class QtWrittenHtml : public ::testing::TestWithParam<TWrittenCase>
{
};

// A body as Qt writes it, in the frame Qt writes around it.
QString InQtFrame(const QString &body)
{
    // The strict reader refuses a bare fragment, so without this frame a refusal would say nothing
    // about the body. The doctype and meta tags are not what it insists on: the big style sheet
    // case below has neither and is still read strictly.
    return QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\" "
                          "\"http://www.w3.org/TR/REC-html40/strict.dtd\">\n<html><head><meta name=\"qrichtext\" "
                          "content=\"1\" /><meta charset=\"utf-8\" /><style type=\"text/css\">\np, li { white-space: "
                          "pre-wrap; }\n</style></head><body style=\" font-size:9pt;\">\n") +
        body + QStringLiteral("</body></html>");
}

} // namespace

// Qt's own HTML is read by the strict reader and, nothing bounded, handed
// back byte for byte, but for the no-break spaces Qt writes raw and its
// reader would take for spaces.
TEST_P(QtWrittenHtml, IsReadStrictlyAndComesBackAsItWas)
{
    const QString stored = Stored(GetParam().fill);
    // Any lets the parser step in, so the strict flag checked next shows that it was not needed.
    const TBounded bounded = BoundBy(stored, TycHtmlReader::Any);
    EXPECT_TRUE(bounded.stats.strict) << qPrintable(stored);
    EXPECT_TRUE(bounded.stats.unchanged);
    // The replacement works on a copy, as the next line needs the stored text untouched. A raw
    // no-break space between a and b comes back as a&nbsp;b while unchanged stays true, so that
    // flag speaks of bounds and not of identical bytes.
    EXPECT_EQ(bounded.html, QString(stored).replace(QChar::Nbsp, QStringLiteral("&nbsp;")));
    ExpectSameTree(stored);
}

INSTANTIATE_TEST_SUITE_P(
    Documents, QtWrittenHtml,
    ::testing::Values(
        TWrittenCase{"formatting",
                     FromHtml(QStringLiteral("<p>plain <b>bold <i>both</i></b> <u>under</u> <s>struck</s> x<sup>2</sup> "
                                             "H<sub>2</sub>O <span style=\"color:#ff0000; font-size:20pt;\">red</span> "
                                             "&amp; &lt;tags&gt; \"quoted\" a&nbsp;b</p><h1>Title</h1><h3>Sub</h3>"
                                             "<pre>code\n  indented</pre><p align=\"center\">centred</p><hr />"
                                             "<p style=\"margin-left:40px\">indented<br />second line</p>"))},
        TWrittenCase{"tables_with_spans",
                     FromHtml(QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\" width=\"100%\">"
                                             "<thead><tr><th>a</th><th colspan=\"2\">bc</th></tr></thead>"
                                             "<tr><td rowspan=\"2\" bgcolor=\"#eeeeee\">d</td><td>e</td><td>f</td></tr>"
                                             "<tr><td colspan=\"2\" valign=\"top\"><b>gh</b></td></tr></table><p>after</p>"))},
        TWrittenCase{"nested_tables",
                     FromHtml(QStringLiteral("<table><tr><td>out<table><tr><td>in<table><tr><td>deepest</td></tr></table>"
                                             "</td><td>x</td></tr></table></td></tr></table>"))},
        TWrittenCase{"lists",
                     FromHtml(QStringLiteral("<ul><li>one</li><li>two<ul><li>two a</li><li>two b</li></ul></li></ul>"
                                             "<ol type=\"i\"><li>first</li><li><b>second</b></li></ol>"))},
        TWrittenCase{"pictures_and_emoticons",
                     [](TycRichTextDocument &document, QTextCursor &cursor) {
                         cursor.insertText(QStringLiteral("a picture "));
                         QTextImageFormat picture;
                         // AddPicture returns the name under which the document knows the picture.
                         // The same format is inserted again in the table below, so one picture is
                         // referred to twice.
                         picture.setName(document.AddPicture(PngBytes(Qt::darkGreen)));
                         picture.setWidth(40);
                         cursor.insertImage(picture);
                         cursor.insertText(QStringLiteral(" and a smile "));
                         QTextImageFormat smile;
                         smile.setName(TycRichTextDocument::EmoticonName(0));
                         cursor.insertImage(smile);
                         // Rows and columns count from zero, so this is the last cell of the two
                         // by two table. It puts an image inside a cell as well as in running
                         // text.
                         cursor.insertTable(2, 2)->cellAt(1, 1).firstCursorPosition().insertImage(picture);
                     }},
        TWrittenCase{"links", FromHtml(QStringLiteral("<p>see <a href=\"https://example.org/a?b=1&amp;c=2\">the "
                                                      "<b>site</b></a> or <a href=\"mailto:x@example.org\">mail</a></p>"))},
        TWrittenCase{"cjk_and_symbols",
                     FromHtml(QStringLiteral("<p>日本語のテキスト 中文 한국어 — “quotes” 😀 ½ é</p>"))},
        TWrittenCase{"object_replacement_stand_ins",
                     [](TycRichTextDocument &, QTextCursor &cursor) {
                         // U+FFFC is the character Qt's documents use in place of an embedded
                         // object. Here it is typed as text with no image behind it, once in the
                         // middle and once at the very end.
                         cursor.insertText(QStringLiteral("typed ") + QChar(QChar::ObjectReplacementCharacter) +
                                           QStringLiteral(" between ") + QChar(QChar::ObjectReplacementCharacter));
                     }},
        TWrittenCase{"empty", [](TycRichTextDocument &, QTextCursor &) {}}),
    [](const ::testing::TestParamInfo<TWrittenCase> &info) { return std::string(info.param.name); });

// Each thing an HTML5 parser could build another tree of, or the strict
// reader is not sure of, falls back to the parser and is bounded as the
// parser reads it.
TEST(HtmlStrictReader, FallsBackWhereAParserCouldBuildAnotherTree)
{
    // Each body sits in the Qt frame so that only its named oddity can cause the refusal; the
    // cases about the frame itself alter or omit it. The last case is well formed and is refused
    // for its depth alone.
    const std::pair<const char *, QString> cases[] = {
        {"unclosed paragraph", InQtFrame(QStringLiteral("<p>a<p>b</p>"))},
        {"misnested formatting", InQtFrame(QStringLiteral("<p><b>a<i>b</b>c</i></p>"))},
        {"block inside a paragraph", InQtFrame(QStringLiteral("<p>a<div>b</div></p>"))},
        {"table inside a paragraph", InQtFrame(QStringLiteral("<p>a<table><tr><td>b</td></tr></table></p>"))},
        {"text in a table", InQtFrame(QStringLiteral("<table>moved<tr><td>b</td></tr></table>"))},
        {"text in a row", InQtFrame(QStringLiteral("<table><tr>moved<td>b</td></tr></table>"))},
        {"cell outside a row", InQtFrame(QStringLiteral("<table><td>b</td></table>"))},
        {"head after rows", InQtFrame(QStringLiteral("<table><tr><td>a</td></tr><thead><tr><td>b</td></tr></thead></table>"))},
        {"nested links", InQtFrame(QStringLiteral("<p><a href=\"x\">a<span><a href=\"y\">b</a></span></a></p>"))},
        {"unknown element", InQtFrame(QStringLiteral("<p><blink>a</blink></p>"))},
        {"foreign element", InQtFrame(QStringLiteral("<p><svg><p>a</p></svg></p>"))},
        {"raw less-than", InQtFrame(QStringLiteral("<p>a < b</p>"))},
        {"raw ampersand", InQtFrame(QStringLiteral("<p>a & b</p>"))},
        {"unknown reference", InQtFrame(QStringLiteral("<p>&copy;</p>"))},
        {"reference without semicolon", InQtFrame(QStringLiteral("<p>&amp b</p>"))},
        {"reference the parser replaces", InQtFrame(QStringLiteral("<p>&#x80;&#0;</p>"))},
        {"comment", InQtFrame(QStringLiteral("<p>a<!-- b --></p>"))},
        {"processing instruction", InQtFrame(QStringLiteral("<?xml version=\"1.0\"?><p>a</p>"))},
        {"carriage return", InQtFrame(QStringLiteral("<p>a\r\nb</p>"))},
        {"line break after pre", InQtFrame(QStringLiteral("<pre>\ncode</pre>"))},
        {"referenced line break after pre", InQtFrame(QStringLiteral("<pre>&#10;code</pre>"))},
        {"unquoted attribute", InQtFrame(QStringLiteral("<p align=center>a</p>"))},
        {"attribute without value", InQtFrame(QStringLiteral("<table><tr><td nowrap>a</td></tr></table>"))},
        // Qt reads no reference in a value between single quotes.
        {"single-quoted attribute", InQtFrame(QStringLiteral("<p title='&amp;'>a</p>"))},
        {"repeated attribute", InQtFrame(QStringLiteral("<p align=\"left\" align=\"right\">a</p>"))},
        {"self-closed element", InQtFrame(QStringLiteral("<p><span />a</p>"))},
        {"end tag of no open element", InQtFrame(QStringLiteral("<p>a</p></span>"))},
        {"script", InQtFrame(QStringLiteral("<script>x</script><p>a</p>"))},
        {"text after the body", InQtFrame(QStringLiteral("<p>a</p>")) + QStringLiteral("b")},
        {"a fragment", QStringLiteral("<p>a</p>")},
        {"doctype after text", QStringLiteral(" ") + InQtFrame(QStringLiteral("<p>a</p>"))},
        {"deeper than the parser's guard",
         InQtFrame(QStringLiteral("<p>") + QStringLiteral("<b>").repeated(2 * TB::MaxElementDepth) + QStringLiteral("x") +
                   QStringLiteral("</b>").repeated(2 * TB::MaxElementDepth) + QStringLiteral("</p>"))},
    };
    for (const auto &[name, html] : cases) {
        // All cases share one test, so the name has to be added to each failure message.
        SCOPED_TRACE(name);
        EXPECT_TRUE(BoundBy(html, TycHtmlReader::Strict).html.isNull()) << "the strict reader took it";
        const TBounded any = BoundBy(html, TycHtmlReader::Any);
        const TBounded parser = BoundBy(html, TycHtmlReader::Parser);
        // The refused attempt must leave no trace: the flag is false, and the HTML and counts
        // equal those of a run that went straight to the parser.
        EXPECT_FALSE(any.stats.strict);
        EXPECT_EQ(any.html, parser.html);
        EXPECT_EQ(any.stats.elementDepth, parser.stats.elementDepth);
        EXPECT_EQ(any.stats.tableCost, parser.stats.tableCost);
    }
}

namespace {

QString Times(const QString &text, int times)
{
    return text.repeated(times);
}

// A 100-row table whose first cell spans every row and holds the same
// table, `depth` tables in all.
QString SpanningTables(int depth)
{
    // The innermost cell gets a letter in place of another table, which ends the recursion.
    if (depth == 0)
        return QStringLiteral("q");
    // One row with the spanning cell and 99 short ones make the 100 rows that the span covers
    // exactly. The inner table is written once per level, so the text grows only in step with
    // depth. The span is quoted because an unquoted value would send the whole text to the parser.
    return QStringLiteral("<table><tr><td rowspan=\"100\">") + SpanningTables(depth - 1) +
        QStringLiteral("</td><td>q</td></tr>") + Times(QStringLiteral("<tr><td>q</td></tr>"), 99) +
        QStringLiteral("</table>");
}

} // namespace

// Hostile HTML that is well formed is bounded through the strict reader as
// through the parser, and what Qt gets is what the bounder wrote.
TEST(HtmlStrictReader, WellFormedHostileHtmlIsBoundedAlikeByBothReaders)
{
    // Far enough over MaxElementDepth that the bound must act, yet short of twice that depth,
    // where the test above has the strict reader refuse. The 20 leaves room for the elements
    // around the repeated ones.
    const int deep = 2 * TB::MaxElementDepth - 20;
    // Every element here is closed and every value quoted, or the strict reader would refuse and
    // the comparison would fail at once. The wide table asks for 150 times 100, or 15,000 cells,
    // and the huge span for 5,000 columns from a single cell.
    const std::pair<const char *, QString> cases[] = {
        {"nested bold closed", InQtFrame(QStringLiteral("<p>") + Times(QStringLiteral("<b>w"), deep) +
                                         Times(QStringLiteral("</b>"), deep) + QStringLiteral("</p>"))},
        {"nested divs with pictures",
         InQtFrame(Times(QStringLiteral("<div><img src=\"x\" />"), deep - 4) + Times(QStringLiteral("</div>"), deep - 4))},
        {"row spans three deep", InQtFrame(SpanningTables(3))},
        {"row spans four deep", InQtFrame(SpanningTables(4))},
        {"tables twelve deep", InQtFrame(Times(QStringLiteral("<table><tr><td>c"), 12) +
                                         Times(QStringLiteral("</td></tr></table>"), 12))},
        {"wide table", InQtFrame(QStringLiteral("<table>") +
                                 Times("<tr>" + Times(QStringLiteral("<td>q</td>"), 150) + "</tr>", 100) +
                                 QStringLiteral("</table>"))},
        {"huge spans", InQtFrame(QStringLiteral("<table><tr><td colspan=\"5000\" rowspan=\"07\">a</td></tr></table>"))},
        {"big style sheet",
         QStringLiteral("<html><head><style type=\"text/css\">") + Times(QStringLiteral("i b u s i b u s {color:red}\n"), 5000) +
             QStringLiteral("</style></head><body><p style=\"margin-top:1e308px;\">x</p></body></html>")},
    };
    for (const auto &[name, html] : cases) {
        SCOPED_TRACE(name);
        // The trace set above also labels failures raised inside this helper.
        ExpectSameTree(html);
        const TBounded any = BoundBy(html, TycHtmlReader::Any);
        EXPECT_TRUE(any.stats.strict);
        EXPECT_FALSE(any.stats.unchanged) << "a bound changed it";
        // Checked apart from the flag, since the text can differ while unchanged is true, as it
        // does with no-break spaces.
        EXPECT_NE(any.html, html);
        // The depth is that of the HTML written, not of the input: nested bold goes in `deep`
        // levels down and must come out within the limit. Reaching a limit exactly is allowed.
        EXPECT_LE(any.stats.elementDepth, TB::MaxElementDepth);
        EXPECT_LE(any.stats.tableDepth, TB::MaxTableDepth);
        // All three limits are checked for every case, so cutting one quantity down cannot push
        // another over its bound unnoticed.
        EXPECT_LE(any.stats.tableCost, TB::MaxTableCost);
    }
}
