/*
 * Exercises a combo box whose items pair a value with a colour swatch, through the widget and its
 * properties object. The swatch tests read single pixels of the image an item points to, so the
 * fixture sets the palette before items are added. The other tests follow how images are numbered
 * as items come and go, and how an edit value maps to a selection and back.
 */
#include "ControlsTestUtils.h"
#include "databound/ycDBColorImageComboBox.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

class ColorImageComboBox : public ::testing::Test
{
protected:
    void SetUp() override
    {
        combo.setPalette(TestPalette());
        props = combo.Properties();
    }

    QImage Swatch(int itemIndex) const
    {
        // Going through the item's own ImageIndex also checks that the item points at the image
        // made for it.
        const int image = props->Items().at(itemIndex).ImageIndex;
        return props->Images().Image(image).toImage().convertToFormat(QImage::Format_ARGB32);
    }

    TycDBColorImageComboBox combo;
    TycImageComboBoxProperties *props = nullptr;
};

struct SwatchCase
{
    const char *title;
    TColor color;
    QColor expectedFill; // invalid: the window colour
};

class ColorSwatch : public ColorImageComboBox, public ::testing::WithParamInterface<SwatchCase> {};

TEST_P(ColorSwatch, IsFramedInBlackWithATransparentMargin)
{
    const SwatchCase &c = GetParam();
    props->AddColorItem(QStringLiteral("Important"), c.color, 0, 1);
    const QImage swatch = Swatch(0);
    // Base is 0xFFFFF0 in the test palette, not pure white, so a fill that ignored the palette
    // would show up here.
    const QColor fill = c.expectedFill.isValid() ? c.expectedFill : TestPalette().color(QPalette::Base);

    // An assertion, because the pixel reads below need the full 16 by 16 image. Row 0 and column 0
    // are the transparent margin, the frame runs along 1 and 15, and the fill covers 2 to 14.
    ASSERT_EQ(swatch.size(), QSize(16, 16)) << c.title;
    EXPECT_EQ(swatch.pixelColor(0, 0).alpha(), 0) << c.title;
    EXPECT_EQ(swatch.pixelColor(0, 8).alpha(), 0) << c.title;
    EXPECT_EQ(swatch.pixelColor(8, 0).alpha(), 0) << c.title;
    for (const QPoint frame : {QPoint(1, 1), QPoint(15, 8), QPoint(8, 15), QPoint(15, 15)})
        EXPECT_EQ(swatch.pixelColor(frame), QColor(Qt::black)) << c.title;
    EXPECT_EQ(swatch.pixelColor(2, 2), fill) << c.title;
    EXPECT_EQ(swatch.pixelColor(14, 14), fill) << c.title;
}

// A TColor holds red in its lowest byte: 0x0000FF is red 255, and 0x808000 is red 0, green 128,
// blue 128.
INSTANTIATE_TEST_SUITE_P(
    Table, ColorSwatch,
    ::testing::Values(SwatchCase{"plain colour", 0x0000FF, QColor(255, 0, 0)},
                      SwatchCase{"default colour", clDefault, QColor()},
                      SwatchCase{"no colour", clNone, QColor()},
                      // The old mask colour must still show as a colour.
                      SwatchCase{"teal", 0x808000, QColor(0, 128, 128)}));

TEST_F(ColorImageComboBox, EveryColourItemAddsItsOwnImage)
{
    props->AddColorItem(QStringLiteral("None"), clDefault, 7, 0);
    props->AddColorItem(QStringLiteral("Important"), 0x0000FF, 8, 1);
    props->AddColorItem(QStringLiteral("Urgent"), 0x0000FF, 9, 2);

    EXPECT_EQ(props->Images().Count(), 3);
    EXPECT_EQ(props->Items().at(2).ImageIndex, 2);
    // The three items took images 0 to 2, two of them for the same colour, so a lone swatch gets
    // index 3 and adds no item.
    EXPECT_EQ(props->AddColorSwatch(0x00FF00), 3);
    ASSERT_EQ(combo.count(), 3);
    EXPECT_EQ(combo.itemText(1), QStringLiteral("Important"));
    EXPECT_EQ(combo.ItemTag(2), 9);
    EXPECT_FALSE(combo.itemIcon(1).isNull());
}

TEST_F(ColorImageComboBox, EditValueChoosesTheItemWithThatValue)
{
    QSignalSpy changed(&combo, &TycDBColorImageComboBox::EditValueChanged);
    props->AddColorItem(QStringLiteral("None"), clDefault, 0, 0);
    props->AddColorItem(QStringLiteral("Business"), 0xFF0000, 0, 5);
    // Filling the list neither chooses an item nor reports a change.
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_TRUE(combo.EditValue().isNull());
    EXPECT_EQ(changed.count(), 0);

    combo.SetEditValue(5);
    EXPECT_EQ(combo.currentText(), QStringLiteral("Business"));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toInt(), 5);

    // No item has the value 42, so the selection is dropped and the edit value reads as null, not
    // 42.
    combo.SetEditValue(42);
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_TRUE(combo.EditValue().isNull());

    combo.setCurrentIndex(0);
    EXPECT_EQ(combo.EditValue().toInt(), 0);
    // A null value also converts to 0, so this check is what tells a chosen 0 from no choice.
    EXPECT_FALSE(combo.EditValue().isNull());
}

TEST_F(ColorImageComboBox, ClearingItemsKeepsTheImages)
{
    props->AddColorItem(QStringLiteral("Personal"), 0x00FF00, 0, 1);
    props->ClearItems();
    EXPECT_EQ(combo.count(), 0);
    EXPECT_EQ(props->Images().Count(), 1);
    props->AddColorItem(QStringLiteral("Personal"), 0x00FF00, 0, 1);
    // The first image keeps index 0 after the clear, so the item added again gets a new one at
    // index 1.
    EXPECT_EQ(props->Items().at(0).ImageIndex, 1);
}

} // namespace
