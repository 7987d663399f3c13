// RTF tables whose marks ask for more than a note's table holds, inserted
// with "Text from File...": the table keeps its bounds and every cell's
// text still comes in.
#include "richtext/ycDBRichViewEditFrame.h"
#include "richtext/ycRichTableCommands.h"
#include "richtext/ycRichTextFileReader.h"
#include "richtext/ycRichViewEdit.h"
#include "util/ycMsgBoxRecorder.h"

#include <QTemporaryDir>
#include <QTextTable>
#include <gtest/gtest.h>

namespace {

constexpr int Max = TycRichTableCommands::MaxRowsOrColumns;

struct TPart
{
    QByteArray text;
    int repeat = 1;
};

// The file is its parts, each repeated, with every group left open closed;
// `mark` is a letter only the repeated cells hold, so its count tells
// whether any text was lost.
struct TTableCase
{
    const char *name;
    std::vector<TPart> parts;
    int rows;
    int columns;
    QChar mark;
    int marks;
};

void PrintTo(const TTableCase &c, std::ostream *os)
{
    *os << c.name;
}

// The file is its parts, each repeated, with every group left open closed.
class RtfTableFile : public ::testing::Test
{
protected:
    TycDBRichViewEditFrame frame;
    TMsgBoxRecorder boxes;
    QTemporaryDir dir;

    QString WriteFixture(const std::vector<TPart> &parts)
    {
        QByteArray rtf;
        for (const TPart &part : parts)
            rtf += QByteArray(part.text).repeated(part.repeat);
        rtf += QByteArray(rtf.count('{') - rtf.count('}'), '}');
        QFile file(dir.filePath(QStringLiteral("table.rtf")));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(rtf);
        return file.fileName();
    }

    QList<QTextTable *> Tables()
    {
        QList<QTextTable *> tables;
        for (QTextFrame *child : frame.Editor()->document()->rootFrame()->childFrames())
            if (auto *table = qobject_cast<QTextTable *>(child))
                tables.append(table);
        return tables;
    }
};

class RtfTableBounds : public RtfTableFile, public ::testing::WithParamInterface<TTableCase> {};

TEST_P(RtfTableBounds, ShapeIsBoundedAndNoTextIsLost)
{
    const TTableCase &c = GetParam();
    ASSERT_TRUE(frame.InsertTextFromFile(WriteFixture(c.parts), TycTextFileType::Rtf)) << boxes.LastText().toStdString();
    const QList<QTextTable *> tables = Tables();
    ASSERT_EQ(tables.size(), 1);
    EXPECT_EQ(tables.at(0)->rows(), c.rows);
    EXPECT_EQ(tables.at(0)->columns(), c.columns);
    const QString text = frame.Editor()->document()->toPlainText();
    EXPECT_EQ(text.count(c.mark), c.marks);
    EXPECT_TRUE(text.contains(QStringLiteral("end"))) << "text after the table";
}

INSTANTIATE_TEST_SUITE_P(
    Files, RtfTableBounds,
    ::testing::Values(
        // Cell marks after the paragraph left the table once moved the next
        // cell thousands of columns out, and the table made them all.
        TTableCase{"gap_outside_the_table",
                   {{"{\\rtf1\\trowd\\cellx500\\cellx1000 \\intbl a\\cell\\pard "}, {"\\cell", 2000}, {"\\intbl q\\cell\\row\\pard end\\par"}},
                   1, 2, u'q', 1},
        TTableCase{"gap_inside_the_table", {{"{\\rtf1\\trowd\\cellx500 \\intbl "}, {"q\\cell ", 300}, {"\\row\\pard end\\par"}}, 1,
                   Max, u'q', 300},
        // Every row once laid out the whole table again.
        TTableCase{"many_rows", {{"{\\rtf1\\trowd\\cellx500\\cellx1000 "}, {"\\intbl q\\cell x\\cell\\row ", 400}, {"\\pard end\\par"}},
                   Max, 2, u'q', 400},
        TTableCase{"gap_then_many_rows",
                   {{"{\\rtf1\\trowd\\cellx500 \\intbl a\\pard "}, {"\\cell", 2000}, {"\\intbl b\\cell\\row "},
                    {"{\\intbl q\\cell\\row}", 400}, {"\\pard end\\par"}},
                   Max, 1, u'q', 400},
        // \intbl without a \row: one row, its cells past the last column
        // sharing that one.
        TTableCase{"nested_intbl_without_row", {{"{\\rtf1 "}, {"{\\intbl q\\cell ", 200}, {"\\pard end\\par"}}, 1, Max, u'q', 200},
        TTableCase{"intbl_without_row", {{"{\\rtf1\\intbl "}, {"\\intbl q\\cell ", 300}, {"\\pard end\\par"}}, 1, Max, u'q', 300}),
    [](const auto &info) { return std::string(info.param.name); });

// A file's tables together make no more cells than one table of the
// largest size; the rows of tables past that come in as text, a tab after
// each cell, and within a table past that rows and columns share its last.
struct TBudgetCase
{
    const char *name;
    std::vector<TPart> parts;
    int tables;
    int marks;
    const char *textRow; // a row past the budget, as it reads
};

void PrintTo(const TBudgetCase &c, std::ostream *os)
{
    *os << c.name;
}

class RtfCellBudget : public RtfTableFile, public ::testing::WithParamInterface<TBudgetCase> {};

TEST_P(RtfCellBudget, TablesShareOneBudgetAndNoTextIsLost)
{
    const TBudgetCase &c = GetParam();
    ASSERT_TRUE(frame.InsertTextFromFile(WriteFixture(c.parts), TycTextFileType::Rtf))
        << boxes.LastText().toStdString();
    int cells = 0;
    for (const QTextTable *table : Tables())
        cells += table->rows() * table->columns();
    EXPECT_EQ(Tables().size(), c.tables);
    EXPECT_EQ(cells, Max * Max);
    const QString text = frame.Editor()->document()->toPlainText();
    EXPECT_EQ(text.count(u'q'), c.marks);
    EXPECT_TRUE(text.contains(QString::fromLatin1(c.textRow))) << c.textRow;
    EXPECT_TRUE(text.contains(QStringLiteral("end"))) << "text after the tables";
}

// A table of Max rows of Max cells, a mark in its first.
const QByteArray FullTable = "\\trowd" + QByteArray("\\cellx100").repeated(Max) + "\\pard x\\par\\intbl q\\cell\\row"
                             + QByteArray("\\cell\\row").repeated(Max - 1);
// Grows to Max columns only in its last row, a mark in each of that row's cells.
const QByteArray LateColumns = "\\trowd\\cellx100\\pard x\\par\\intbl " + QByteArray("\\cell\\row ").repeated(Max - 1)
                               + QByteArray("q\\cell ").repeated(Max) + "\\row";

INSTANTIATE_TEST_SUITE_P(
    Files, RtfCellBudget,
    ::testing::Values(
        // One row definition serves every row: ten bytes a row of a hundred
        // cells, and a paragraph starts the next table.
        TBudgetCase{"full_tables_one_after_another",
                    {{"{\\rtf1"}, {FullTable, 3}, {"\\pard end\\par"}}, 1, 3, "\nx\nq\t\n\t\n"},
        TBudgetCase{"many_small_tables",
                    {{"{\\rtf1\\trowd\\cellx100\\cellx200\\cellx300\\cellx400 "},
                     {"\\pard x\\par\\intbl q\\cell q\\cell\\row\\cell\\row", Max * Max / 8 + 10},
                     {"\\pard end\\par"}},
                    Max * Max / 8, 2 * (Max * Max / 8 + 10), "\nx\nq\tq\t\n\t\n"},
        // Columns grown by a late row are counted for every row above.
        TBudgetCase{"columns_grown_late",
                    {{"{\\rtf1"}, {LateColumns, 2}, {"\\pard end\\par"}}, 1, 2 * Max, "\t\nq\tq\t"}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
