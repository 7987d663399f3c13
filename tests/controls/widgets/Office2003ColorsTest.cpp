/*
 * Checks which Office 2003 colour set is chosen for the current visual style, and the values in
 * the sets. The style is read through a replaceable query, so a fake can report a theme on any
 * platform. The query is shared by the whole process: the fixture and the theme scope put it back,
 * and with no query set the classic colours apply.
 */
#include "ControlsTestUtils.h"
#include "widgets/ycGraphics.h"

#include <gtest/gtest.h>

namespace {

// The answers the fake gives. With installed false no fake is made, so the other inputs go unused.
struct ThemeCase
{
    const char *title;
    bool installed;
    bool active;
    bool callSucceeds;
    const char *colorName;
    TycOffice2003ColorScheme expected;
};

class Office2003ColorScheme : public ::testing::TestWithParam<ThemeCase>
{
protected:
    // Without this the last fake would decide the colours of later tests.
    void TearDown() override { TycOffice2003Colors::SetVisualStyleQuery(nullptr); }
};

TEST_P(Office2003ColorScheme, FollowsTheVisualStyle)
{
    const ThemeCase &c = GetParam();
    if (c.installed)
        TycOffice2003Colors::SetVisualStyleQuery(
            std::make_unique<TFakeVisualStyle>(c.active, c.callSucceeds, QString::fromLatin1(c.colorName)));
    EXPECT_EQ(TycOffice2003Colors::GetOffice2003ColorScheme(), c.expected) << c.title;
    EXPECT_EQ(TycOffice2003Colors::GetColors(), TycOffice2003Colors::ColorsOfScheme(c.expected)) << c.title;
}

// Blue, olive and silver need an active style, a successful call and an exactly matching name; the
// remaining cases fall back to classic.
INSTANTIATE_TEST_SUITE_P(
    Table, Office2003ColorScheme,
    ::testing::Values(
        ThemeCase{"no visual-style library", false, false, true, "", ocsClassic},
        ThemeCase{"visual styles off", true, false, true, "NormalColor", ocsClassic},
        ThemeCase{"failing theme call", true, true, false, "NormalColor", ocsClassic},
        ThemeCase{"blue theme", true, true, true, "NormalColor", ocsBlue},
        ThemeCase{"olive theme", true, true, true, "HomeStead", ocsOlive},
        ThemeCase{"silver theme", true, true, true, "Metallic", ocsSilver},
        ThemeCase{"names compare exactly", true, true, true, "metallic", ocsClassic},
        ThemeCase{"custom theme", true, true, true, "Royale", ocsClassic}));

TEST(Office2003Colors, SetsHoldTheirFourColoursInOrder)
{
    // 0xBBGGRR values: the blue set starts at red 89, green 135, blue 214.
    const TycOffice2003ColorSet blue = TycOffice2003Colors::ColorsOfScheme(ocsBlue);
    // Written as 0xBBGGRR this colour is 0xD68759.
    EXPECT_EQ(blue[0], QColor(89, 135, 214));
    EXPECT_EQ(blue[1], QColor(3, 56, 147));
    EXPECT_EQ(blue[2], QColor(0xC4, 0xDA, 0xFA));
    EXPECT_EQ(blue[3], QColor(0xA0, 0xBF, 0xF5));

    // Without a library the accessors give the classic set.
    EXPECT_EQ(TycOffice2003Colors::GradientStartColor(), QColor(0x80, 0x80, 0x80));
    // Start and stop are the same grey, so a classic gradient is a plain fill.
    EXPECT_EQ(TycOffice2003Colors::GradientStopColor(), QColor(0x80, 0x80, 0x80));
    EXPECT_EQ(TycOffice2003Colors::PaneLightColor(), QColor(0xF6, 0xF5, 0xF4));
    EXPECT_EQ(TycOffice2003Colors::PaneDarkColor(), QColor(0xD6, 0xD2, 0xCA));
}

TEST(Office2003Colors, ThemeChangeShowsAtTheNextLookup)
{
    {
        TThemeScope silver(QStringLiteral("Metallic"));
        EXPECT_EQ(TycOffice2003Colors::PaneDarkColor(), QColor(0xD8, 0xD8, 0xE6));
    }
    // The scope has ended and classic is back, so the earlier lookup was not kept.
    EXPECT_EQ(TycOffice2003Colors::PaneDarkColor(), QColor(0xD6, 0xD2, 0xCA));
}

TEST(Graphics, ColorValuesAreBlueGreenRed)
{
    // The lowest byte is red: 0x0080FF has blue 00, green 80 and red FF.
    EXPECT_EQ(TColorToQColor(0x0080FF), QColor(0xFF, 0x80, 0x00));
    EXPECT_EQ(QColorToTColor(QColor(0xFF, 0x80, 0x00)), 0x0080FF);
}

} // namespace
