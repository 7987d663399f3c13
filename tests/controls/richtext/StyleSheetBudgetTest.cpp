// Style sheets as Qt reads them: character references decoded before its
// CSS parser sees the text, and what matching them costs counted on the
// tree, element by element with the elements around each.
#include "NoteHtmlInput.h"
#include "richtext/ycRichCssText.h"
#include "richtext/ycRichHtmlBounds.h"
#include "richtext/ycRichHtmlTree.h"
#include "richtext/ycRichTextDocument.h"

#include <QRegularExpression>
#include <QTextBlock>
#include <gtest/gtest.h>

namespace {

using TB = TycRichHtmlBounds;

// The colour and weight of the first character of `word` in the note.
QTextCharFormat FormatOf(const QTextDocument &document, const QString &word)
{
    const QTextCursor found = document.find(word);
    QTextCursor cursor(const_cast<QTextDocument *>(&document));
    cursor.setPosition(found.selectionStart() + 1);
    return cursor.charFormat();
}

QTextCharFormat Opened(const QString &html, const QString &word, TycHtmlReader reader = TycHtmlReader::Any)
{
    TycRichTextDocument document;
    document.setHtml(TycRichHtmlTree::Bound(html, {}, nullptr, reader));
    return FormatOf(document, word);
}

// The style sheets of what the bounder wrote, as Qt decodes them.
QByteArray SheetsWritten(const QString &html)
{
    static const QRegularExpression sheet(QStringLiteral("<style[^>]*>([^<]*)</style>"));
    QByteArray sheets;
    qsizetype steps = 0;
    for (auto it = sheet.globalMatch(TycRichHtmlTree::Bound(html)); it.hasNext();)
        sheets += TycRichCssText::Decode(it.next().captured(1).toUtf8(), steps);
    return sheets;
}

// A note as Qt writes its frame, so the strict reader takes it.
QString InQtFrame(const QString &sheet, const QString &body)
{
    return QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\" \"http://www.w3.org/TR/REC-html40/strict.dtd\">\n"
                          "<html><head><meta name=\"qrichtext\" content=\"1\" /><style type=\"text/css\">") +
        sheet + QStringLiteral("</style></head><body>\n") + body + QStringLiteral("</body></html>");
}

} // namespace

// Braces spelled as references are braces to Qt: the rule applies, through
// either reader, as it does when Qt reads the HTML as stored.
TEST(StyleSheets, ReferencedBracesAreBracesToQt)
{
    for (const QString &sheet : {QStringLiteral("p &#123; color:red &#125;"), QStringLiteral("p &#x7B; color:red &#x7d;"),
                                 QStringLiteral("p &#123; color:red } b { font-weight:bold &#125;")}) {
        SCOPED_TRACE(sheet.toStdString());
        const QString html = InQtFrame(sheet, QStringLiteral("<p>word <b>bold</b></p>"));
        QTextDocument asStored;
        asStored.setHtml(html);
        const QColor red = FormatOf(asStored, QStringLiteral("word")).foreground().color();
        ASSERT_EQ(red, QColor(Qt::red)) << "Qt reads the references as braces";
        EXPECT_EQ(Opened(html, QStringLiteral("word"), TycHtmlReader::Strict).foreground().color(), red);
        EXPECT_EQ(Opened(html, QStringLiteral("word"), TycHtmlReader::Parser).foreground().color(), red);
    }
}

// What the bounder writes is what it counted: references, ampersands and
// markup within the sheet reach Qt's CSS parser as text, never as braces or
// elements the count did not see, and numbers spelled as references meet
// the cap on CSS numbers.
TEST(StyleSheets, AreWrittenAsCounted)
{
    const QByteArray sheets = SheetsWritten(
        QStringLiteral("<style>p &#123; margin-top: &#49;&#101;&#51;&#48;&#56;px; font-family: \"A&amp;B\" &#125;"
                       "<b>hidden</b></style><p>x</p>"));
    EXPECT_FALSE(sheets.contains("1e308"));
    EXPECT_TRUE(sheets.contains(QByteArray::number(qint64(TB::MaxCssNumber))));
    EXPECT_TRUE(sheets.contains("\"A&B\""));
    EXPECT_TRUE(sheets.contains("<b>hidden</b>")) << "text of the sheet, which Qt parses as CSS";
    TycRichTextDocument document;
    document.setHtml(TycRichHtmlTree::Bound(QStringLiteral("<style>p{}<b>hidden</b></style><p>x</p>")));
    EXPECT_EQ(document.toPlainText().trimmed(), QStringLiteral("x"));
}

namespace {

struct TCostCase
{
    const char *sheet;
    qsizetype cost;
};

class StyleCost : public ::testing::TestWithParam<TCostCase>
{
};

} // namespace

// The body below has nine elements as written: html, head, style, body,
// three p (the first holding a b, the last inside a div with an id). Each
// element is matched with every element around it, so a rule keyed to a
// name is tried once for each element at or below one of that name: p 4
// times, b once, the id twice; a rule keyed to nothing 25 times; and a
// selector of several parts walks up from each element it is tried on
// (13 steps from the p). Each try costs StyleMatchCost and a unit for each
// declaration.
TEST_P(StyleCost, IsEveryTryOnTheTree)
{
    TycHtmlBoundStats stats;
    TycRichHtmlTree::Bound(QStringLiteral("<style>") + QString::fromLatin1(GetParam().sheet) +
                               QStringLiteral("</style><p><b>x</b></p><p>y</p><div id=\"d\"><p>z</p></div>"),
                           {}, &stats, TycHtmlReader::Parser);
    EXPECT_EQ(stats.styleCost, GetParam().cost);
}

INSTANTIATE_TEST_SUITE_P(
    Sheets, StyleCost,
    ::testing::Values(TCostCase{"p{color:red}", 4 * (TB::StyleMatchCost + 1)},
                      TCostCase{"P{color:red;font-weight:bold}", 4 * (TB::StyleMatchCost + 2)},
                      TCostCase{"b{color:red}", 1 * (TB::StyleMatchCost + 1)},
                      TCostCase{"*{color:red}", 25 * (TB::StyleMatchCost + 1)},
                      TCostCase{".c{color:red}", 25 * (TB::StyleMatchCost + 1)},
                      TCostCase{"#d{color:red}", 2 * (TB::StyleMatchCost + 1)},
                      TCostCase{"div#d{color:red}", 2 * (TB::StyleMatchCost + 1)},
                      TCostCase{"div p{color:red}", 4 * (TB::StyleMatchCost + 1) + 13 * TB::StyleWalkCost},
                      TCostCase{"p,b{color:red}", 5 * (TB::StyleMatchCost + 1)},
                      TCostCase{"p:not(.a,.b){color:red}", 4 * (TB::StyleMatchCost + 1)},
                      TCostCase{"/* a{ */ p{color:red}", 4 * (TB::StyleMatchCost + 1)},
                      TCostCase{"\\70{color:red}", 25 * (TB::StyleMatchCost + 1)},
                      TCostCase{"@media screen{p{color:red}}", 25 * (TB::StyleMatchCost + 1)},
                      TCostCase{"@page{margin:1cm}", 0},
                      TCostCase{"q{color:red}", 0}));

// A rule that costs more than what is left goes, and cheaper rules after it
// keep their chance: 1,999 selectors tried on 11,000 elements, then one
// keyed to a name.
TEST(StyleSheets, ARuleOverTheBudgetGoesAndCheaperOnesStay)
{
    QStringList selectors;
    for (int i = 0; i < 1999; ++i)
        selectors << QStringLiteral("*");
    const QString html = QStringLiteral("<style>") + selectors.join(u',') +
        QStringLiteral("{color:red} i{font-weight:bold}</style>") + QStringLiteral("<i>x</i>").repeated(11000) +
        QStringLiteral("<i>last</i>");
    TycHtmlBoundStats stats;
    TycRichTextDocument document;
    document.setHtml(TycRichHtmlTree::Bound(html, {}, &stats));
    EXPECT_LE(stats.styleCost, TB::MaxStyleCost);
    EXPECT_GT(stats.styleCost, 0);
    const QTextCharFormat format = FormatOf(document, QStringLiteral("last"));
    EXPECT_NE(format.foreground().color(), QColor(Qt::red));
    EXPECT_EQ(format.fontWeight(), QFont::Bold);
}

namespace {

struct TClassCase
{
    const char *name;
    const char *sheet;
    const char *classes;
    const char *written; // the class written, or none
};

class ClassWords : public ::testing::TestWithParam<TClassCase>
{
};

} // namespace

// Qt reads a class for the style sheets alone: it is written with the
// words some sheet names, each once, and the note shows as Qt shows the
// class as it came.
TEST_P(ClassWords, AreWrittenAsFarAsSheetsNameThem)
{
    const TClassCase &c = GetParam();
    const QString html = QStringLiteral("<style>") + QString::fromLatin1(c.sheet) + QStringLiteral("</style><p class=\"") +
        QString::fromLatin1(c.classes) + QStringLiteral("\">word</p>");
    static const QRegularExpression classAttribute(QStringLiteral("class=\"([^\"]*)\""));
    const QRegularExpressionMatch written = classAttribute.match(TycRichHtmlTree::Bound(html));
    if (c.written)
        EXPECT_EQ(written.captured(1), QString::fromLatin1(c.written));
    else
        EXPECT_FALSE(written.hasMatch()) << written.captured(1).toStdString();
    QTextDocument asItCame;
    asItCame.setHtml(html);
    EXPECT_EQ(Opened(html, QStringLiteral("word")).foreground().color(),
              FormatOf(asItCame, QStringLiteral("word")).foreground().color());
}

INSTANTIATE_TEST_SUITE_P(
    Classes, ClassWords,
    ::testing::Values(TClassCase{"named_once", ".q{color:red}", "a b q q c", "q"},
                      TClassCase{"none_named", "p{color:red}", "a b", nullptr},
                      TClassCase{"of_several_parts", "body .b .a{color:red}", "a x b a", "a b"},
                      TClassCase{"escaped", ".\\71{color:red}", "z q", "q"},
                      TClassCase{"tab_is_no_space", ".q{color:red}", "q\tz", nullptr},
                      TClassCase{"the_attribute_selected", "[class~=a]{color:red}", "a  x", "a  x"}),
    [](const ::testing::TestParamInfo<TClassCase> &info) { return std::string(info.param.name); });

// Each try of a selector with a class splits the class into words: 800
// selectors over a class naming them all cost what splitting it takes.
TEST(StyleSheets, ClassWordsAreCharged)
{
    QStringList selectors;
    QStringList words;
    for (int i = 0; i < 800; ++i) {
        selectors << QStringLiteral(".a%1").arg(i);
        words << QStringLiteral("a%1").arg(i);
    }
    const QString sheet = QStringLiteral("<style>") + selectors.join(u',') + QStringLiteral("{color:red}</style>");
    TycHtmlBoundStats plain;
    TycRichHtmlTree::Bound(sheet + QStringLiteral("<p>x</p>"), {}, &plain);
    TycHtmlBoundStats classed;
    TycRichHtmlTree::Bound(sheet + QStringLiteral("<p class=\"") + words.join(u' ') + QStringLiteral("\">x</p>"), {},
                           &classed);
    EXPECT_GE(classed.styleCost - plain.styleCost, 800 * 800 / TB::StyleClassWords);
}
