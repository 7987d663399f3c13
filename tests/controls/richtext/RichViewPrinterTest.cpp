// Printing a note to PDF: its page count follows from its text, whatever
// spacing its formats ask for, and a long ordinary note prints every page.
#include "richtext/ycRichViewPrinter.h"
#include "util/ycMsgBoxRecorder.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

QString Repeat(const QString &html, int times)
{
    QString out;
    for (int i = 0; i < times; ++i)
        out += html.arg(i);
    return out;
}

class RichViewPrinting : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QPrinter printer{QPrinter::HighResolution};

    RichViewPrinting()
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("note.pdf")));
    }

    // The pages of the PDF written, counted in the file.
    int PdfPages()
    {
        QFile pdf(printer.outputFileName());
        if (!pdf.open(QIODevice::ReadOnly))
            return -1;
        const QString text = QString::fromLatin1(pdf.readAll());
        return int(text.count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))));
    }

    int Print(const QString &html, int maxPages = TycRichViewPrinter::MaxPages)
    {
        QTextDocument document;
        document.setHtml(html);
        return TycRichViewPrinter::PrintTo(document, printer, maxPages);
    }
};

// Qt's own printing of 100 such paragraphs never ends; 60 of them take
// 541 pages.
TEST_F(RichViewPrinting, HugeMarginsPrintFewPages)
{
    const int pages = Print(Repeat(QStringLiteral("<p style=\"margin-top:10000px\">paragraph %1</p>"), 100));
    // Each paragraph at most MaxSpacing and a line below the one before.
    EXPECT_LE(pages, 100 * (TycRichViewPrinter::MaxSpacing + 20) / 900 + 1);
    EXPECT_EQ(PdfPages(), pages);
}

TEST_F(RichViewPrinting, LongNotePrintsEveryPage)
{
    // Qt's own printing puts 100,000 lines on one page; a fifth of them
    // shows that every page is printed.
    const int pages = Print(Repeat(QStringLiteral("<p>line %1</p>"), 20000));
    EXPECT_GE(pages, 20000 / 70); // no A4 page holds more lines
    EXPECT_EQ(PdfPages(), pages);
}

TEST_F(RichViewPrinting, PagesPastTheBoundAreLeftOutAndTold)
{
    TMsgBoxRecorder boxes;
    EXPECT_EQ(Print(Repeat(QStringLiteral("<p style=\"page-break-after:always\">page %1</p>"), 10), 3), 3);
    EXPECT_EQ(PdfPages(), 3);
    ASSERT_EQ(boxes.Boxes().size(), 1);
    EXPECT_EQ(boxes.Boxes().first().kind, TMsgBoxKind::Warning);
    EXPECT_TRUE(boxes.LastText().contains(QStringLiteral("only pages 1 to 3"))) << boxes.LastText().toStdString();
}

// Each kind of vertical spacing a format can ask for, twenty times over:
// the printed copy is no taller than the text and the bounded spacing need.
TEST(RichViewPrintableCopy, VerticalSpacingIsBounded)
{
    const char *const cases[] = {
        "<p style=\"margin-top:10000px\">a%1</p>",
        "<p style=\"margin-bottom:10000px\">a%1</p>",
        "<p style=\"line-height:10000px\">a%1</p>",
        "<table style=\"margin-top:10000px\"><tr><td>a%1</td></tr></table>",
        "<table cellpadding=\"10000\"><tr><td>a%1</td></tr></table>",
        "<table cellspacing=\"10000\"><tr><td>a%1</td></tr></table>",
        "<table border=\"10000\"><tr><td>a%1</td></tr></table>",
        "<table><tr><td style=\"padding-top:10000px;padding-bottom:10000px\">a%1</td></tr></table>",
        "<table height=\"10000\"><tr><td>a%1</td></tr></table>",
        "<p><img src=\"x.png\" width=\"10\" height=\"10000\">a%1</p>",
    };
    constexpr double pageHeight = 1000;
    for (const char *html : cases) {
        QTextDocument document;
        document.setHtml(Repeat(QString::fromLatin1(html), 20));
        document.setTextWidth(600);
        std::unique_ptr<QTextDocument> copy = TycRichViewPrinter::PrintableCopy(document, pageHeight);
        copy->setTextWidth(600);
        const double height = copy->documentLayout()->documentSize().height();
        EXPECT_GT(document.documentLayout()->documentSize().height(), 20 * 5000.0) << html;
        EXPECT_LE(height, 20 * (pageHeight + 4 * TycRichViewPrinter::MaxSpacing + 40)) << html;
        EXPECT_EQ(copy->toPlainText(), document.toPlainText()) << html;
    }
}

} // namespace
