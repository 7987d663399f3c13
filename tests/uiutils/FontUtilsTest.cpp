/*
 * Checks the conversion of fonts to text and back, and the pixels that a gradient fill paints. The
 * font tests build their fonts with MakeFont, write or read the text form and compare each
 * property, also for text that is damaged. The gradient tests paint into small images in memory
 * and read single pixels on both sides of a band's edge.
 */
#include "ycFontUtils.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// Sets all four styles explicitly, so the tests do not depend on the defaults of QFont.
QFont MakeFont(const QString &family, int size, bool bold, bool italic, bool underline, bool strike)
{
    QFont font(family, size);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    font.setStrikeOut(strike);
    return font;
}

TEST(FontUtils, FontToText)
{
    EXPECT_EQ(TFontUtils::FontToText(MakeFont(QStringLiteral("Arial"), 10, true, true, false, false)),
              QStringLiteral("\"Arial\", 10, [Bold|Italic]"));
    EXPECT_EQ(TFontUtils::FontToText(MakeFont(QStringLiteral("DejaVu Sans"), 9, false, false, false, false)),
              QStringLiteral("\"DejaVu Sans\", 9, []"));
    EXPECT_EQ(TFontUtils::FontToText(MakeFont(QStringLiteral("Arial"), 12, true, true, true, true), QColor(255, 0, 0)),
              QStringLiteral("\"Arial\", 12, [Bold|Italic|Underline|Strikeout], [#ff0000]"));
    EXPECT_EQ(TFontUtils::FontToDisplayText(MakeFont(QStringLiteral("Arial"), 10, true, false, false, false)),
              QStringLiteral("Arial, 10"));
}

TEST(FontUtils, TextToFontRestoresWhatFontToTextWrote)
{
    const QFont original = MakeFont(QStringLiteral("Arial"), 10, true, true, false, false);
    // The target differs from the original in family, size and all four styles, so a property that
    // TextToFont skipped would keep its old value and fail below.
    QFont font = MakeFont(QStringLiteral("Courier"), 20, false, false, true, true);
    TFontUtils::TextToFont(TFontUtils::FontToText(original), font);
    EXPECT_EQ(font.family(), QStringLiteral("Arial"));
    EXPECT_EQ(font.pointSize(), 10);
    EXPECT_TRUE(font.bold());
    EXPECT_TRUE(font.italic());
    EXPECT_FALSE(font.underline()); // styles are reset, then set from the text
    EXPECT_FALSE(font.strikeOut());

    QColor color(Qt::black);
    TFontUtils::TextToFont(QStringLiteral("\"Sans\", 11, [Underline], [#0080ff]"), font, &color);
    EXPECT_EQ(color, QColor(0, 128, 255));
    EXPECT_TRUE(font.underline());
    EXPECT_FALSE(font.bold());
}

TEST(FontUtils, DamagedTextSetsWhatItCan)
{
    QFont font = MakeFont(QStringLiteral("Courier"), 20, true, false, false, false);
    // The family is taken, but "big" is no number: the size stays 20, and the styles after it are
    // not applied either, as bold would otherwise have been reset.
    TFontUtils::TextToFont(QStringLiteral("\"Arial\", big, [Italic]"), font);
    EXPECT_EQ(font.family(), QStringLiteral("Arial"));
    EXPECT_EQ(font.pointSize(), 20);
    EXPECT_TRUE(font.bold());
    TFontUtils::TextToFont(QStringLiteral("no quotes at all"), font);
    EXPECT_EQ(font.family(), QStringLiteral("Arial"));
    QColor color(Qt::green);
    // A colour that cannot be read leaves the caller's colour alone, while the size before it is
    // still taken.
    TFontUtils::TextToFont(QStringLiteral("\"Arial\", 10, [Bold], [not a colour]"), font, &color);
    EXPECT_EQ(color, QColor(Qt::green));
    EXPECT_EQ(font.pointSize(), 10);
}

TEST(GraphicsUtils, GradientBandsTopToBottom)
{
    QImage image(4, 64, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
        // The painter lives in its own block so that it has ended before the pixels are read.
        QPainter painter(&image);
        // 64 steps on 64 rows make each band one row high.
        TGraphicsUtils::GradientFill(painter, QColor(0, 0, 0), QColor(255, 255, 255), 64, image.rect(), false);
    }
    // Band i has from + round(i * (to - from) / steps).
    EXPECT_EQ(image.pixelColor(0, 0), QColor(0, 0, 0));
    EXPECT_EQ(image.pixelColor(3, 32), QColor(128, 128, 128)); // 127.5 rounds to even
    // The last band is 63: 63 * 255 / 64 is 251.02, so 251. The end colour itself is not reached.
    EXPECT_EQ(image.pixelColor(0, 63), QColor(251, 251, 251));
}

TEST(GraphicsUtils, GradientLeftToRightAndZeroSteps)
{
    QImage image(10, 2, QImage::Format_RGB32);
    {
        QPainter painter(&image);
        TGraphicsUtils::GradientFill(painter, QColor(200, 0, 0), QColor(0, 0, 200), 2, image.rect(), true);
    }
    EXPECT_EQ(image.pixelColor(4, 0), QColor(200, 0, 0));
    // Two steps on ten columns give bands five wide, so column 4 ends the first and column 5
    // starts the second: red is 200 + 1 * (0 - 200) / 2 = 100, and blue rises to 100.
    EXPECT_EQ(image.pixelColor(5, 1), QColor(100, 0, 100));
    {
        QPainter painter(&image);
        // Zero steps paints everything in the start colour. The image still holds the first
        // gradient, so the last pixel shows that it was painted over.
        TGraphicsUtils::GradientFill(painter, QColor(1, 2, 3), QColor(9, 9, 9), 0, image.rect(), true);
    }
    EXPECT_EQ(image.pixelColor(9, 1), QColor(1, 2, 3));
}

} // namespace
