// HTML tables in a note body or a paste: Qt pads every row to the widest
// one, so a long row and many short rows once made tens of millions of
// cells from a few hundred kilobytes. Read back off the tables Qt made.
#include "NoteHtmlInput.h"
#include "richtext/ycRichDocumentCost.h"
#include "richtext/ycRichHtmlBounds.h"
#include "richtext/ycRichHtmlTree.h"

#include <QTextFrame>
#include <QTextTable>
#include <gtest/gtest.h>

namespace {

using TB = TycRichHtmlBounds;

struct TPart
{
    std::string text;
    int repeat = 1;
};

std::string Repeat(const char *text, int times)
{
    std::string repeated;
    for (int i = 0; i < times; ++i)
        repeated += text;
    return repeated;
}

// `q` stands only in cells, so its count tells whether any text was lost.
struct TTableCase
{
    const char *name;
    std::vector<TPart> parts;
    bool table = true; // false where the HTML5 rules make no table of the parts
};

QString HtmlOf(const TTableCase &c)
{
    QString html;
    for (const TPart &part : c.parts)
        html += QString::fromStdString(part.text).repeated(part.repeat);
    return html + QStringLiteral("<p>end</p>");
}

struct TShape
{
    int widest = 0;      // the most columns of a table
    int deepest = 0;     // the most tables within one another
    int tables = 0;
};

void TakeTables(TShape &shape, QTextFrame *frame, int depth)
{
    if (auto *table = qobject_cast<QTextTable *>(frame)) {
        shape.widest = std::max(shape.widest, table->columns());
        shape.deepest = std::max(shape.deepest, ++depth);
        ++shape.tables;
    }
    for (QTextFrame *child : frame->childFrames())
        TakeTables(shape, child, depth);
}

TShape ShapeOf(const QTextDocument &document)
{
    TShape shape;
    TakeTables(shape, document.rootFrame(), 0);
    return shape;
}

enum class TPath { OpenNote, Paste };

class HtmlTableBounds : public ::testing::TestWithParam<std::tuple<TTableCase, TPath>>
{
protected:
    TycDBRichViewEditFrame frame;

    void Put(const QString &html)
    {
        if (std::get<1>(GetParam()) == TPath::OpenNote)
            OpenAsStoredNote(frame, html);
        else
            PasteHtml(frame, html);
    }
};

std::string NameOf(const ::testing::TestParamInfo<std::tuple<TTableCase, TPath>> &info)
{
    return std::string(std::get<0>(info.param).name) +
        (std::get<1>(info.param) == TPath::OpenNote ? "_opened" : "_pasted");
}

} // namespace

TEST_P(HtmlTableBounds, LaidOutSizeIsBoundedAndNoTextIsLost)
{
    const QString html = HtmlOf(std::get<0>(GetParam()));
    // Read without a layout first, so a body still out of bounds fails
    // here instead of taking minutes in the editor's layout.
    QTextDocument read;
    read.setHtml(TycRichHtmlTree::Bound(html));
    const TShape bounded = ShapeOf(read);
    ASSERT_LE(bounded.widest, TB::MaxColumns);
    ASSERT_LE(TycRichDocumentCost::Of(read), TB::MaxTableCost);
    ASSERT_LE(bounded.deepest, TB::MaxTableDepth);
    Put(html);
    const TShape shape = ShapeOf(*frame.Editor()->document());
    EXPECT_LE(shape.widest, TB::MaxColumns);
    EXPECT_LE(TycRichDocumentCost::Of(*frame.Editor()->document()), TB::MaxTableCost);
    EXPECT_LE(shape.deepest, TB::MaxTableDepth);
    EXPECT_GE(shape.tables, std::get<0>(GetParam()).table ? 1 : 0);
    const QString text = frame.Editor()->document()->toPlainText();
    EXPECT_EQ(text.count(u'q'), html.count(u'q'));
    EXPECT_TRUE(text.contains(QStringLiteral("end"))) << "text after the tables";
}

// Each body asks for more than a note may hold, in a few kilobytes; a
// longer row or more rows only take the tests longer to fail.
INSTANTIATE_TEST_SUITE_P(
    Spellings, HtmlTableBounds,
    ::testing::Combine(
        ::testing::Values(
            TTableCase{"long_row_then_short_rows",
                       {{"<table><tr>"}, {"<td>q</td>", 150}, {"</tr>"}, {"<tr><td>q</td></tr>", 150}, {"</table>"}}},
            TTableCase{"unclosed_uppercase_cells",
                       {{"<TABLE><TR>"}, {"<TD>q", 75}, {"<TH>q", 75}, {"<TR><TD>q", 150}, {"</TABLE>"}}},
            TTableCase{"attributes_and_spaces_in_tags",
                       {{"<table border=1><tr >"}, {"< td  style=\"color:red\"\nwidth=10 >q</td\n>", 150},
                        {"<tr\tbgcolor=yellow><td align=left>q</td ></tr>", 150}, {"</table >"}}},
            TTableCase{"colspan_widens_the_row",
                       {{"<table><tr>"}, {"<td colspan=\"100\">q</td>", 3}, {"</tr>"}, {"<tr><td>q</td></tr>", 70}, {"</table>"}}},
            TTableCase{"rowspans_push_cells_out",
                       {{"<table><tr>"}, {"<td rowspan=\"100\">q</td>", 100}, {"</tr>"}, {"<tr><td>q</td><td>q</td></tr>", 99},
                        {"</table>"}}},
            TTableCase{"cells_without_rows",
                       {{"<table>"}, {"<td>q", 150}, {"<tr><td>q", 150}, {"</table>"}}},
            TTableCase{"no_table_tag", {{"<p>a</p>"}, {"<td>q</td>", 150}, {"<tr><td>q</td></tr>", 150}}, false},
            TTableCase{"head_and_body",
                       {{"<table><thead><tr>"}, {"<th>q</th>", 150}, {"</tr></thead><tbody>"}, {"<tr><td>q</td></tr>", 150},
                        {"</tbody></table>"}}},
            // A row closed at once leaves the next cell in no row, and Qt
            // makes it a table of its own inside the last one.
            TTableCase{"self_closed_cells", {{"<table><tr>"}, {"<td/>q", 150}, {"<tr/><td>q", 150}, {"</table>"}}},
            TTableCase{"tables_within_tables", {{"<table><tr><td>q", 30}}},
            // Outside a table, cells and captions make none.
            TTableCase{"tables_in_captions", {{"<td>q<caption>", 7}, {"<td>q</caption><td>q"}}, false},
            // Qt reuses a tag without a name for the next cell, which its
            // row then lists twice.
            TTableCase{"nameless_tags_between_cells", {{"<table><tr>"}, {"<td>q</td><>", 60}, {"</tr></table>"}}},
            // Every inner table is small; together they ask for 56,000 cells.
            TTableCase{"nested_tables",
                       {{"<table><tr>"},
                        {"<td>q<table><tr>" + Repeat("<td>q</td>", 8) + "</tr>" + Repeat("<tr><td>q</td></tr>", 9) +
                             "</table></td>",
                         700},
                        {"</tr></table>"}}},
            TTableCase{"many_full_tables",
                       {{"<table><tr>" + Repeat("<td>q</td>", 100) + "</tr>" + Repeat("<tr><td>q</td></tr>", 99) + "</table>",
                         6}}}),
        ::testing::Values(TPath::OpenNote, TPath::Paste)),
    NameOf);

namespace {

struct TNormalCase
{
    const char *name;
    std::string html;
    int rows;
    int columns;
};

class NormalHtmlTables : public ::testing::TestWithParam<std::tuple<TNormalCase, TPath>>
{
protected:
    TycDBRichViewEditFrame frame;
};

std::string NormalName(const ::testing::TestParamInfo<std::tuple<TNormalCase, TPath>> &info)
{
    return std::string(std::get<0>(info.param).name) +
        (std::get<1>(info.param) == TPath::OpenNote ? "_opened" : "_pasted");
}

} // namespace

// Tables a note really holds, longer ones included (rows may be added
// without end in the editor), come back as they were written.
TEST_P(NormalHtmlTables, AreLeftAlone)
{
    const TNormalCase &c = std::get<0>(GetParam());
    const QString html = QString::fromStdString(c.html);
    QTextDocument original;
    original.setHtml(html);
    QTextDocument bounded;
    bounded.setHtml(TycRichHtmlTree::Bound(html));
    ASSERT_EQ(bounded.toHtml(), original.toHtml());
    if (std::get<1>(GetParam()) == TPath::OpenNote)
        OpenAsStoredNote(frame, html);
    else
        PasteHtml(frame, html);
    if (HasFatalFailure())
        return;
    QList<QTextFrame *> frames = frame.Editor()->document()->rootFrame()->childFrames();
    ASSERT_FALSE(frames.isEmpty());
    auto *table = qobject_cast<QTextTable *>(frames.first());
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rows(), c.rows);
    EXPECT_EQ(table->columns(), c.columns);
}

INSTANTIATE_TEST_SUITE_P(
    Notes, NormalHtmlTables,
    ::testing::Combine(
        ::testing::Values(
            TNormalCase{"twenty_by_ten",
                        "<table>" + Repeat(("<tr>" + Repeat("<td>cell</td>", 10) + "</tr>").c_str(), 20) + "</table>", 20,
                        10},
            TNormalCase{"spans",
                        "<table border=\"1\"><tr><td colspan=\"2\">a</td><td rowspan=\"3\">b</td></tr>"
                        "<tr><td>c</td><td>d</td></tr><tr><td colspan=\"2\">e</td></tr></table>",
                        3, 3},
            TNormalCase{"nested", "<table><tr><td>a<table><tr><td>x</td><td>y</td></tr></table></td><td>b</td></tr></table>", 1,
                        2},
            TNormalCase{"long_list",
                        "<table><thead><tr><th>name</th><th>phone</th><th>mail</th></tr></thead><tbody>" +
                            Repeat("<tr><td>n</td><td>p</td><td>m</td></tr>", 1500) + "</tbody></table>",
                        1501, 3},
            // A list pasted from a spreadsheet.
            TNormalCase{"spreadsheet",
                        "<table>" + Repeat(("<tr>" + Repeat("<td>cell</td>", 10) + "</tr>").c_str(), 4000) + "</table>",
                        4000, 10},
            TNormalCase{"widest", "<table><tr>" + Repeat("<td>c</td>", 100) + "</tr><tr><td colspan=\"100\">all</td></tr></table>",
                        2, 100}),
        ::testing::Values(TPath::OpenNote, TPath::Paste)),
    NormalName);
