// Sizes a note body or a paste asks of the layout, in every unit and every
// place a length can stand, read back off the formats the document uses
// once it is loaded, and at each moment the layout is told of a change.
#include "NoteHtmlInput.h"
#include "richtext/ycRichDocContainer.h"
#include "richtext/ycRichHtmlBounds.h"
#include "richtext/ycRichTextDocument.h"
#include "richtext/ycRichViewEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTextBlock>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <gtest/gtest.h>
#include <cmath>
#include <optional>

namespace {

using TB = TycRichHtmlBounds;

void CollectFrame(QTextFrame *frame, QList<QTextFormat> &formats)
{
    formats.append(frame->frameFormat());
    if (auto *table = qobject_cast<QTextTable *>(frame)) {
        for (int row = 0; row < table->rows(); ++row) {
            for (int column = 0; column < table->columns(); ++column)
                formats.append(table->cellAt(row, column).format());
        }
    }
    for (QTextFrame *child : frame->childFrames())
        CollectFrame(child, formats);
}

// The formats the text is shown with; the document's format list also
// keeps formats nothing uses any more.
QList<QTextFormat> UsedFormats(const QTextDocument &document)
{
    QList<QTextFormat> formats;
    CollectFrame(document.rootFrame(), formats);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        formats << block.blockFormat() << block.charFormat();
        if (block.textList())
            formats.append(block.textList()->format());
        for (auto it = block.begin(); !it.atEnd(); ++it)
            formats.append(it.fragment().charFormat());
    }
    return formats;
}

double ValueOf(const QTextFormat &format, QTextFormat::Property property)
{
    const QVariant value = format.property(property);
    if (property == QTextFormat::TableColumnWidthConstraints) {
        double widest = 0;
        for (const QTextLength &length : format.lengthVectorProperty(property))
            widest = std::max(widest, length.rawValue());
        return widest;
    }
    if (value.typeId() == QMetaType::fromType<QTextLength>().id())
        return value.value<QTextLength>().rawValue();
    return value.toDouble();
}

// The value of the property farthest from zero among the formats in use.
std::optional<double> Extreme(const QTextDocument &document, QTextFormat::Property property)
{
    std::optional<double> extreme;
    for (const QTextFormat &format : UsedFormats(document)) {
        if (!format.hasProperty(property))
            continue;
        const double value = ValueOf(format, property);
        if (!extreme || std::abs(value) > std::abs(*extreme))
            extreme = value;
    }
    return extreme;
}

struct TFormatCase
{
    const char *html;
    QTextFormat::Property property;
    double bounded; // the property's value farthest from zero afterwards
};

std::ostream &operator<<(std::ostream &out, const TFormatCase &c)
{
    return out << c.html;
}

enum class TPath { OpenNote, Paste };

class FormatBoundsTest : public ::testing::TestWithParam<std::tuple<TFormatCase, TPath>>
{
protected:
    // A stored body is opened into a document without a layout, so a bound
    // that fails shows as a wrong value instead of a layout that never ends.
    TycRichTextDocument stored;
    TycDBRichViewEditFrame frame;
    // The property's extreme value each time the document told a layout of
    // a change.
    QList<double> seenByLayout;

    const TFormatCase &Case() const { return std::get<0>(GetParam()); }
    bool Opens() const { return std::get<1>(GetParam()) == TPath::OpenNote; }
    QTextDocument &Document() { return Opens() ? stored : *frame.Editor()->document(); }

    void Put()
    {
        // A document tells of its changes only once it has a layout; the
        // stored body's does no work while its page is empty.
        if (Opens()) {
            stored.setPageSize(QSizeF(0, 0));
            stored.documentLayout();
        }
        QObject::connect(&Document(), &QTextDocument::contentsChange, [this] {
            if (const std::optional<double> value = Extreme(Document(), Case().property))
                seenByLayout.append(*value);
        });
        const QString html = QString::fromUtf8(Case().html);
        if (Opens())
            OpenAsStoredNote(stored, html);
        else
            PasteHtml(frame, html);
    }
};

} // namespace

TEST_P(FormatBoundsTest, LengthsAreBoundedBeforeLayout)
{
    Put();
    const std::optional<double> value = Extreme(Document(), Case().property);
    ASSERT_TRUE(value.has_value()) << "Qt read no such property from the HTML";
    // Asserted, so a body still out of bounds fails here instead of hanging
    // in the layout below.
    ASSERT_DOUBLE_EQ(*value, Case().bounded);
    for (const double seen : seenByLayout)
        ASSERT_LE(std::abs(seen), std::abs(Case().bounded));
    EXPECT_TRUE(Document().toPlainText().contains(u'x'));
    Document().setTextWidth(800);
    EXPECT_LE(Document().size().width(), 10 * TB::MaxLength);
    EXPECT_LE(Document().size().height(), 10 * TB::MaxLength);
}

INSTANTIATE_TEST_SUITE_P(
    UnitsAndPlaces, FormatBoundsTest,
    ::testing::Combine(
        ::testing::Values(
            // em and ex of a font at its own bound still reach far past the length bound.
            TFormatCase{"<table><tr><td style=\"font-size:10000px; padding:10000em\">x</td></tr></table>",
                        QTextFormat::TableCellTopPadding, TB::MaxLength},
            TFormatCase{"<table><tr><td style=\"font-size:10000px; padding:10000em\">x</td></tr></table>",
                        QTextFormat::FontPixelSize, TB::MaxFontPixels},
            TFormatCase{"<table><tr><td style=\"padding-left:10000ex\">x</td></tr></table>",
                        QTextFormat::TableCellLeftPadding, TB::MaxLength},
            TFormatCase{"<p style=\"margin-top:1e8px\">x</p>", QTextFormat::BlockTopMargin, TB::MaxLength},
            TFormatCase{"<p style=\"margin-left:-1e8px\">x</p>", QTextFormat::BlockLeftMargin, -TB::MaxLength},
            TFormatCase{"<p style=\"text-indent:-100000000px\">x</p>", QTextFormat::TextIndent, -TB::MaxLength},
            TFormatCase{"<p style=\"font-size:1e8pt\">x</p>", QTextFormat::FontPointSize, TB::MaxFontPoints},
            TFormatCase{"<p style=\"-qt-block-indent:100000000\">x</p>", QTextFormat::BlockIndent, TB::MaxIndent},
            TFormatCase{"<p style=\"line-height:100000000%\">x</p>", QTextFormat::LineHeight, TB::MaxScalePercent},
            TFormatCase{"<p style=\"letter-spacing:10000px\">x</p>", QTextFormat::FontLetterSpacing, TB::MaxFontPixels},
            TFormatCase{"<p style=\"word-spacing:10000px\">x</p>", QTextFormat::FontWordSpacing, TB::MaxFontPixels},
            // Legacy attributes.
            TFormatCase{"<table border=\"1e8\"><tr><td>x</td></tr></table>", QTextFormat::FrameBorder, TB::MaxLength},
            TFormatCase{"<table cellspacing=\"100000000\"><tr><td>x</td></tr></table>", QTextFormat::TableCellSpacing,
                        TB::MaxLength},
            TFormatCase{"<table cellpadding=\"-1e8\"><tr><td>x</td></tr></table>", QTextFormat::TableCellPadding, 0},
            TFormatCase{"<table width=\"100000000%\"><tr><td>x</td></tr></table>", QTextFormat::FrameWidth,
                        TB::MaxPercent},
            TFormatCase{"<table><tr><td width=\"1e8\">x</td><td width=\"50%\">y</td></tr></table>",
                        QTextFormat::TableColumnWidthConstraints, TB::MaxLength},
            TFormatCase{"<table><tr><td width=\"500%\">x</td></tr></table>", QTextFormat::TableColumnWidthConstraints,
                        TB::MaxPercent},
            TFormatCase{"<p>x<img src=\"none\" width=\"100000000\" height=\"20\"></p>", QTextFormat::ImageWidth,
                        TB::MaxLength},
            TFormatCase{"<p>x</p><hr width=\"100000000\">", QTextFormat::BlockTrailingHorizontalRulerWidth,
                        TB::MaxLength},
            // Style sheets.
            TFormatCase{"<style>td { padding: 1e8px }</style><table><tr><td>x</td></tr></table>",
                        QTextFormat::TableCellBottomPadding, TB::MaxLength},
            TFormatCase{"<style>p { margin-bottom: 10000em }</style><p>x</p>", QTextFormat::BlockBottomMargin,
                        TB::MaxLength},
            TFormatCase{"<style>table { margin-top: -1e8px }</style><table><tr><td>x</td></tr></table>",
                        QTextFormat::FrameTopMargin, -TB::MaxLength}),
        ::testing::Values(TPath::OpenNote, TPath::Paste)));

// Nothing a note written in the editor holds is out of bounds, so the walk
// rewrites none of it.
TEST(FormatBounds, OrdinaryNoteIsLeftAlone)
{
    QTextDocument written;
    written.setHtml(QStringLiteral(
        "<h1>Title</h1><p style=\"margin-left:40px; text-indent:-20px; line-height:150%\">a <b>b</b> "
        "<span style=\"font-size:24pt; letter-spacing:2px\">c</span></p><ul><li>item</li></ul>"
        "<table border=\"1\" cellspacing=\"2\" cellpadding=\"4\" width=\"100%\"><tr><td colspan=\"2\" width=\"120\">"
        "x</td></tr><tr><td style=\"padding:6px\">1</td><td>2</td></tr></table><hr/>"
        "<p><img src=\"qvpic:0123456789abcdef01234567\" width=\"640\" height=\"480\"/></p>"));
    ASSERT_GT(written.allFormats().size(), 10);
    for (QTextFormat format : written.allFormats())
        EXPECT_FALSE(TB::BoundFormat(format)) << format.type();
}
