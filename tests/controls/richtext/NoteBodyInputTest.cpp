// Note bodies and pasted text that once froze the program or lost text on
// a save, from small fixtures.
#include "TestData.h"
#include "richtext/ycDBRichViewEditFrame.h"
#include "richtext/ycRichDocContainer.h"
#include "richtext/ycRichHtmlBounds.h"
#include "richtext/ycRichHtmlTree.h"
#include "richtext/ycRichTextDocument.h"
#include "richtext/ycRichViewEdit.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QMimeData>
#include <QTextBlock>
#include <QTextTable>
#include <gtest/gtest.h>
#include <algorithm>

namespace {

QString Fixture(const char *name)
{
    return TestDataPath(QString::fromLatin1(name));
}

QByteArray FixtureBytes(const char *name)
{
    return ReadTestData(QString::fromLatin1(name));
}

// --- U+FFFC in the text

enum class TVia { TextFile, RtfFile, Paste, OldPlainBody };

// Holds one way in for a text with U+FFFC, the character QTextDocument itself uses in its text for
// an inline object such as a picture. Arriving as plain text, it has to stay a character and
// neither turn into a picture nor vanish.
struct TObjectCharCase
{
    TVia via;
    const char *fixture;
    const char16_t *text; // after two saves and reloads
    bool afterPicture;    // a picture before it, which stays a picture
};

// Each case gets a frame of its own, so no text or format is left over from the case before. Put()
// brings the fixture in, and Pictures() tells real pictures from bare U+FFFC characters, which
// look the same in the plain text.
class ObjectCharacterTest : public ::testing::TestWithParam<TObjectCharCase>
{
protected:
    TycDBRichViewEditFrame frame;

    // Returns void because the ASSERT_ macros leave with a plain return, which ends Put() and not
    // the test that called it.
    void Put(const TObjectCharCase &c)
    {
        switch (c.via) {
        case TVia::TextFile:
            ASSERT_TRUE(frame.InsertTextFromFile(Fixture(c.fixture), TycTextFileType::AutoDetect));
            break;
        case TVia::RtfFile:
            ASSERT_TRUE(frame.InsertTextFromFile(Fixture(c.fixture), TycTextFileType::Rtf));
            break;
        case TVia::Paste:
            // Only plain text goes on the clipboard, so the paste has no HTML form to prefer.
            QApplication::clipboard()->setText(QString::fromUtf8(FixtureBytes(c.fixture)));
            frame.Editor()->paste();
            break;
        case TVia::OldPlainBody:
            // The bare bytes lack the container around them, hence PlainText here but Document
            // once the frame has saved them itself.
            ASSERT_EQ(frame.LoadBlob(FixtureBytes(c.fixture)), TycRichDocStatus::PlainText);
            break;
        }
    }

    int Pictures()
    {
        int count = 0;
        QTextDocument &document = *frame.Editor()->document();
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            // Neighbouring pictures of the same format share one fragment, with one character for
            // each picture. Adding the length therefore counts two equal pictures side by side as
            // 2, where counting fragments would give 1.
            for (auto it = block.begin(); !it.atEnd(); ++it)
                count += it.fragment().charFormat().isImageFormat() ? int(it.fragment().length()) : 0;
        }
        return count;
    }
};

QByteArray PngBytes()
{
    QImage image(5, 4, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

TEST_P(ObjectCharacterTest, SurvivesSavingAndReopening)
{
    const TObjectCharCase &c = GetParam();
    if (c.afterPicture)
        frame.Editor()->InsertPictureBytes(PngBytes());
    Put(c);
    // The first round turns the source into the stored form; the second shows that this form is
    // read and written again without further loss.
    for (int save = 0; save < 2; ++save)
        ASSERT_EQ(frame.LoadBlob(frame.SaveBlob()), TycRichDocStatus::Document);
    // A picture also appears as U+FFFC in toPlainText(). In the last case the first of the two
    // characters is the picture and the second is pasted text, so the text alone could not show
    // that either had changed its kind; the picture count of 1 does.
    EXPECT_EQ(frame.Editor()->toPlainText(), QString::fromUtf16(c.text));
    EXPECT_EQ(Pictures(), c.afterPicture ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Sources, ObjectCharacterTest,
    ::testing::Values(TObjectCharCase{TVia::TextFile, "notes/object-replacement.txt", u"\uFFFCin", false},
                      TObjectCharCase{TVia::RtfFile, "rtf/object-replacement.rtf", u"\uFFFCin\nnext x\uFFFCy", false},
                      TObjectCharCase{TVia::Paste, "notes/object-replacement.txt", u"\uFFFCin", false},
                      TObjectCharCase{TVia::OldPlainBody, "notes/object-replacement.txt", u"\uFFFCin", false},
                      TObjectCharCase{TVia::Paste, "notes/object-replacement.txt", u"\uFFFC\uFFFCin", true}));

// --- table and length attributes

namespace {

// Running maxima over a whole document. A single number of each sort is enough, because the bounds
// are upper limits that apply to everything alike.
struct TLayoutSizes
{
    double length = 0; // the largest spacing, padding, border, margin or width
    int span = 0;      // the most columns of a table or cells a cell spans
};

// Takes the size without its sign, so a margin of -5000 counts as 5000 and cannot slip under the
// limit.
void Take(TLayoutSizes &sizes, std::initializer_list<double> lengths)
{
    for (const double length : lengths)
        sizes.length = std::max(sizes.length, std::abs(length));
}

// Adds one frame and, by calling itself, the frames inside it. A table nested in a cell is a child
// frame of the outer table, so it is reached however deep it lies.
void TakeFrame(TLayoutSizes &sizes, QTextFrame *frame)
{
    const QTextFrameFormat format = frame->frameFormat();
    // rawValue() is the number without its unit: a width of 100% counts as 100, just as 100 pixels
    // would.
    Take(sizes, {format.border(), format.padding(), format.topMargin(), format.bottomMargin(), format.leftMargin(),
                 format.rightMargin(), format.width().rawValue(), format.height().rawValue()});
    if (auto *table = qobject_cast<QTextTable *>(frame)) {
        const QTextTableFormat tableFormat = table->format();
        Take(sizes, {tableFormat.cellSpacing(), tableFormat.cellPadding()});
        for (const QTextLength &width : tableFormat.columnWidthConstraints())
            Take(sizes, {width.rawValue()});
        // The grid itself counts as well as the spans, since a wide colspan makes Qt add columns
        // to the table.
        sizes.span = std::max({sizes.span, table->columns(), table->rows()});
        for (int row = 0; row < table->rows(); ++row) {
            for (int column = 0; column < table->columns(); ++column) {
                // A merged cell is returned for each grid position it covers. Taking it several
                // times does no harm to a maximum.
                const QTextTableCell cell = table->cellAt(row, column);
                const QTextTableCellFormat cellFormat = cell.format().toTableCellFormat();
                Take(sizes, {cellFormat.topPadding(), cellFormat.bottomPadding(), cellFormat.leftPadding(),
                             cellFormat.rightPadding()});
                sizes.span = std::max({sizes.span, cell.rowSpan(), cell.columnSpan()});
            }
        }
    }
    for (QTextFrame *child : frame->childFrames())
        TakeFrame(sizes, child);
}

// Frames and blocks are walked separately, because margins, indents and picture sizes belong to
// blocks and fragments, which the frame walk does not look at.
TLayoutSizes SizesOf(const QTextDocument &document)
{
    TLayoutSizes sizes;
    TakeFrame(sizes, document.rootFrame());
    // Stepping from block to block covers the whole document, including the text inside table
    // cells, so no recursion is needed here.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextBlockFormat format = block.blockFormat();
        Take(sizes, {format.topMargin(), format.bottomMargin(), format.leftMargin(), format.textIndent()});
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat chars = it.fragment().charFormat();
            if (chars.isImageFormat())
                Take(sizes, {chars.toImageFormat().width(), chars.toImageFormat().height()});
        }
    }
    return sizes;
}

// Checks the sizes first, so that a body still out of bounds fails here
// instead of hanging in the layout.
void ExpectBoundedAndLaidOut(QTextDocument &document, const char *text)
{
    const TLayoutSizes sizes = SizesOf(document);
    // The ASSERT_ forms matter: they return before the layout below is asked for, whereas EXPECT_
    // would carry on into it.
    ASSERT_LE(sizes.length, TycRichHtmlBounds::MaxLength);
    ASSERT_LE(sizes.span, TycRichHtmlBounds::MaxSpan);
    EXPECT_TRUE(document.toPlainText().contains(QString::fromLatin1(text)));
    // Gives percentage widths something to be measured against. Asking for the document size then
    // makes Qt finish the layout, which is the step that must end.
    document.setTextWidth(800);
    EXPECT_GT(document.documentLayout()->documentSize().height(), 0);
}

struct THtmlCase
{
    const char *fixture;
    const char *text; // still shown
};

class HostileHtmlTest : public ::testing::TestWithParam<THtmlCase>
{
protected:
    // The fixture name comes from the test parameter, so the stored and the pasted test read the
    // same bytes.
    QString Html() const
    {
        return QString::fromUtf8(FixtureBytes((std::string("notes/") + GetParam().fixture).c_str()));
    }
};

} // namespace

TEST_P(HostileHtmlTest, StoredBodyIsBoundedBeforeLayout)
{
    TycRichTextDocument document;
    // Wrapped in a container without pictures, the HTML takes the path of a saved note rather than
    // that of plain text.
    ASSERT_EQ(document.LoadBlob(TycRichDocContainer::Write(Html(), {})), TycRichDocStatus::Document);
    ExpectBoundedAndLaidOut(document, GetParam().text);
}

TEST_P(HostileHtmlTest, PastedHtmlIsBoundedBeforeLayout)
{
    TycDBRichViewEditFrame frame;
    // Made with new and never deleted here, because the clipboard takes ownership in
    // setMimeData().
    auto *data = new QMimeData;
    data->setHtml(Html());
    QApplication::clipboard()->setMimeData(data);
    frame.Editor()->paste();
    ExpectBoundedAndLaidOut(*frame.Editor()->document(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Bodies, HostileHtmlTest,
                         ::testing::Values(THtmlCase{"table-spacing.html", "x"}, THtmlCase{"colspan.html", "y"},
                                           THtmlCase{"cell-padding-style.html", "x"},
                                           THtmlCase{"style-sheet.html", "x"}, THtmlCase{"attribute-forms.html", "y"}));

// Pairs an HTML text with the spans Qt must end up with, which depend on the table around the cell
// as well as on the attribute.
struct TSpanCase
{
    const char16_t *html;
    int columnSpan; // of the first cell, as Qt builds it from the bounded HTML
    int rowSpan;
};

class HtmlSpanTest : public ::testing::TestWithParam<TSpanCase>
{
};

// A quoted ' 500 ' loses its spaces and comes out as 100. A rowspan of 99999999999, too large for
// an int, ends as 2 in a table of two rows. The reference &#x35; stands for the digit 5, so
// &#x35;00 is 500 and fills the 3 rows there are. A colspan that is no number gives 1.
TEST_P(HtmlSpanTest, SpansAreReadAsTheParserReadsThemAndBounded)
{
    QTextDocument document;
    document.setHtml(TycRichHtmlTree::Bound(QString::fromUtf16(GetParam().html)));
    // value(0) gives a null pointer when the HTML produced no table, which the next check catches
    // before the cells are read.
    auto *table = qobject_cast<QTextTable *>(document.rootFrame()->childFrames().value(0));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->cellAt(0, 0).columnSpan(), GetParam().columnSpan);
    EXPECT_EQ(table->cellAt(0, 0).rowSpan(), GetParam().rowSpan);
    EXPECT_TRUE(document.toPlainText().contains(u'x'));
}

// A row span reaches no further than the rows below it.
INSTANTIATE_TEST_SUITE_P(
    Texts, HtmlSpanTest,
    ::testing::Values(TSpanCase{u"<table><tr><td style=\"color:#1e8000; padding:1e8px\" colspan=\"3\">x</td></tr></table>", 3, 1},
                      TSpanCase{u"<TABLE><TR><TD COLSPAN = ' 500 '>x</TABLE>", 100, 1},
                      TSpanCase{u"<table><tr><td colspan=\" 500 \" rowspan=99999999999 width=wide>x<tr><td>y</table>", 100, 2},
                      TSpanCase{u"<table><tr><td rowspan=&#x35;00 colspan=2>x<tr><td>y<tr><td>z</table>", 2, 3},
                      TSpanCase{u"<table><tr><td colspan=wide rowspan='1e3'>x</table>", 1, 1}));

// Qt reads what it wrote the same after the bounds, which are canonical
// HTML rather than its bytes.
TEST(HtmlBounds, QtsOwnHtmlIsReadTheSame)
{
    QTextDocument document;
    // The colour #1e8000 is chosen with care: its digits also read as a number with an exponent,
    // yet it must come through untouched. The rest covers spans, nested lists, preformatted
    // spaces, an escaped & in a link and pictures with and without sizes.
    document.setHtml(QStringLiteral("<h1>Title</h1><p style=\"margin-left:40px\">a <b>b</b> <span style=\"color:#1e8000\">"
                                    "c</span>&nbsp;&nbsp;d <a href=\"https://example.org/?a=1&amp;b=2\">link</a></p>"
                                    "<table border=\"1\" cellspacing=\"2\" cellpadding=\"4\" width=\"100%\">"
                                    "<tr><td colspan=\"2\" width=\"120\">x</td></tr><tr><td>1</td><td>2</td></tr>"
                                    "</table><ul><li>one</li><li>two<ol><li>three</li></ol></li></ul><pre>  a\n  b</pre>"
                                    "<p><img src=\"qvpic:0123456789abcdef01234567\" width=\"640\" "
                                    "height=\"480\"/><img src=\"qvface:3\" /></p>"));
    const QString html = document.toHtml();
    // The unbounded HTML is parsed and written once more too. Both sides then pass through the
    // same Qt parser, so a difference can come only from Bound() and not from what Qt changes when
    // it reads its own output.
    QTextDocument original;
    original.setHtml(html);
    QTextDocument again;
    again.setHtml(TycRichHtmlTree::Bound(html));
    EXPECT_EQ(again.toHtml(), original.toHtml());
}
