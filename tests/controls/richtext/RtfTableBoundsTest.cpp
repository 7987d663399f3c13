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
    const char *text;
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

class RtfTableBounds : public ::testing::TestWithParam<TTableCase>
{
protected:
    TycDBRichViewEditFrame frame;
    TMsgBoxRecorder boxes;
    QTemporaryDir dir;

    QString WriteFixture(const TTableCase &c)
    {
        QByteArray rtf;
        for (const TPart &part : c.parts)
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

TEST_P(RtfTableBounds, ShapeIsBoundedAndNoTextIsLost)
{
    const TTableCase &c = GetParam();
    ASSERT_TRUE(frame.InsertTextFromFile(WriteFixture(c), TycTextFileType::Rtf)) << boxes.LastText().toStdString();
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

} // namespace
