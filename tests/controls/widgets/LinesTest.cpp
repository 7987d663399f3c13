/*
 * Checks the measuring and painting of a captioned group line and a plain separator line. Both fix
 * their own thickness: the group line derives its height from the caption's font, the separator
 * keeps 2 pixels across its direction, and a resize changes only the length. The painting tests
 * grab the widget into an image and compare single pixels with the test palette, where an etched
 * line is a dark row or column followed by a light one.
 */
#include "ControlsTestUtils.h"
#include "util/ycException.h"
#include "widgets/ycGroupLine.h"
#include "widgets/ycSepLine.h"

#include <QFontMetrics>
#include <gtest/gtest.h>

namespace {

// A size in pixels keeps the measured heights independent of the screen's resolution.
QFont TestFont(int pixelSize)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixelSize);
    return font;
}

// One blank on each side is the default; the counts can be set separately, 0 before and 3 after
// here.
TEST(GroupLine, CaptionIsPaddedWithBlanks)
{
    TycGroupLine line(QStringLiteral("File Location"));
    EXPECT_EQ(line.CaptionText(), QStringLiteral(" File Location "));
    line.SetAddSpacesBeforeLabelCaption(0);
    line.SetAddSpacesAfterLabelCaption(3);
    EXPECT_EQ(line.CaptionText(), QStringLiteral("File Location   "));
    EXPECT_EQ(line.LabelLeft(), 16);
    EXPECT_EQ(line.width(), 120);
}

// With no caption and no padding the text is empty, yet a height is still needed, so a blank is
// measured instead. Minimum and maximum are both set to the result, which is why the resize to 80
// has no effect.
TEST(GroupLine, HeightFollowsTheFontEvenWithoutCaption)
{
    TycGroupLine line;
    line.SetAddSpacesBeforeLabelCaption(0);
    line.SetAddSpacesAfterLabelCaption(0);
    line.setFont(TestFont(30));
    const QRect measured = line.DrawCaption();
    EXPECT_GT(measured.width(), 0); // measured as one blank
    EXPECT_GE(measured.height(), QFontMetrics(TestFont(30)).height());
    const int expected = measured.height() + 1;
    EXPECT_EQ(line.height(), expected);
    EXPECT_EQ(line.minimumHeight(), expected);
    EXPECT_EQ(line.maximumHeight(), expected);

    line.resize(200, 80); // the height cannot be changed otherwise
    EXPECT_EQ(line.height(), expected);

    line.setFont(TestFont(10));
    EXPECT_LT(line.height(), expected);
    EXPECT_EQ(line.height(), line.DrawCaption().height() + 1);
    line.SetCaption(QStringLiteral("File Password"));
    EXPECT_EQ(line.DrawCaption().height() + 1, line.height());
}

TEST(GroupLine, PaintsEtchedLinesLeftAndRightOfTheCaption)
{
    TycGroupLine line(QStringLiteral("Import Holidays"));
    line.setPalette(TestPalette());
    line.setFont(TestFont(12));
    line.resize(300, line.height());
    const QImage image = Grab(line);
    const QColor shadow = TestPalette().color(QPalette::Dark);
    const QColor highlight = TestPalette().color(QPalette::Light);
    // The etch takes two rows, dark at y and light at y + 1, centred in the height.
    const int y = (line.height() - 2) / 2;
    // The caption starts at 16, and the right line begins 2 pixels after its end.
    const int captionRight = 16 + line.DrawCaption().width() + 2;

    EXPECT_EQ(image.pixelColor(0, y), shadow);
    EXPECT_EQ(image.pixelColor(13, y), shadow);
    // The left dark line ends at x 13, leaving a gap before the caption at 16.
    EXPECT_NE(image.pixelColor(14, y), shadow);
    EXPECT_EQ(image.pixelColor(15, y + 1), highlight);
    EXPECT_EQ(image.pixelColor(captionRight, y), shadow);
    EXPECT_EQ(image.pixelColor(299, y), shadow);
    EXPECT_EQ(image.pixelColor(299, y + 1), highlight);
    // This is the caption's last column, 16 + width - 1: the line must not run through it.
    EXPECT_NE(image.pixelColor(captionRight - 3, y), shadow);
}

// The orientation to set, the bevel shape it must select, and a resize with the size that remains
// of it.
struct SepLineCase
{
    TycSepLineOrientation orientation;
    TycBevelShape shape;
    QSize resizedTo;
    QSize expected;
};

class SepLineOrientation : public ::testing::TestWithParam<SepLineCase> {};

TEST_P(SepLineOrientation, KeepsItsThicknessAndPaintsTheEtch)
{
    const SepLineCase &c = GetParam();
    TycSepLine line;
    line.setPalette(TestPalette());
    line.SetOrientation(c.orientation);
    line.resize(c.resizedTo);
    EXPECT_EQ(line.Shape(), c.shape);
    EXPECT_EQ(line.size(), c.expected);

    const QImage image = Grab(line);
    const QPoint mid(line.width() / 2, line.height() / 2);
    // The etch runs across the thickness, so the two pixels lie one below the other for a
    // horizontal line and side by side for a vertical one.
    const QPoint first = c.orientation == sloHorizontal ? QPoint(mid.x(), 0) : QPoint(0, mid.y());
    const QPoint second = c.orientation == sloHorizontal ? QPoint(mid.x(), 1) : QPoint(1, mid.y());
    EXPECT_EQ(image.pixelColor(first), TestPalette().color(QPalette::Dark));
    EXPECT_EQ(image.pixelColor(second), TestPalette().color(QPalette::Light));
}

INSTANTIATE_TEST_SUITE_P(
    Table, SepLineOrientation,
    ::testing::Values(SepLineCase{sloHorizontal, bsTopLine, QSize(80, 30), QSize(80, 2)},
                      SepLineCase{sloVertical, bsLeftLine, QSize(30, 80), QSize(2, 80)}));

TEST(SepLine, StartsHorizontalAndRefusesUnknownOrientations)
{
    TycSepLine line;
    EXPECT_EQ(line.Orientation(), sloHorizontal);
    EXPECT_EQ(line.size(), QSize(60, 2));
    // The value is refused before anything changes, so the line stays horizontal.
    EXPECT_THROW(line.SetOrientation(static_cast<TycSepLineOrientation>(7)), EAssertionFailed);
    EXPECT_EQ(line.Orientation(), sloHorizontal);
}

} // namespace
