/*
 * Checks how a panel gets its colours and paints them. With the Office 2003 caption style on, the
 * panel takes its gradient from the current colour set and overrides what is assigned; with it
 * off, assigned colours count. The panel keeps the set it took until a theme change event makes it
 * look again. Tests that need a certain theme hold a scope for it; the others run on the classic
 * set.
 */
#include "ControlsTestUtils.h"
#include "widgets/YcPanel.h"
#include "widgets/ycCtrlPanel.h"

#include <QApplication>
#include <QEvent>
#include <gtest/gtest.h>

namespace {

const QColor kAssignedStart(10, 20, 30);
const QColor kAssignedStop(200, 210, 220);

// The order matters: the style comes first and the assignments after it, and they must not get
// through. The style also forces gradients on and theme awareness off, whatever is set later.
TEST(YcPanel, CaptionStyleKeepsTheSetColoursOverAssignedOnes)
{
    TThemeScope blue(QStringLiteral("NormalColor"));
    TYcPanel panel;
    panel.SetThemeAware(true);
    panel.SetOffice2003CaptionStyle(true);
    // A form assigns its designed colours after switching the style on.
    panel.SetGradientColorStart(kAssignedStart);
    panel.SetGradientColorStop(kAssignedStop);
    panel.SetUseGradients(false);
    panel.SetThemeAware(true);

    EXPECT_EQ(panel.GradientColorStart(), QColor(89, 135, 214));
    EXPECT_EQ(panel.GradientColorStop(), QColor(3, 56, 147));
    EXPECT_TRUE(panel.UseGradients());
    EXPECT_FALSE(panel.ThemeAware());
}

TEST(YcPanel, WithoutCaptionStyleKeepsAssignedColours)
{
    TYcPanel panel;
    panel.SetGradientColorStart(kAssignedStart);
    panel.SetGradientColorStop(kAssignedStop);
    panel.SetThemeAware(false);
    EXPECT_EQ(panel.GradientColorStart(), kAssignedStart);
    EXPECT_EQ(panel.GradientColorStop(), kAssignedStop);
    EXPECT_FALSE(panel.UseGradients());

    // Switching the style off again leaves the set's colours until reassigned.
    panel.SetOffice2003CaptionStyle(true);
    panel.SetOffice2003CaptionStyle(false);
    panel.SetGradientColorStart(kAssignedStart);
    EXPECT_EQ(panel.GradientColorStart(), kAssignedStart);
}

TEST(YcPanel, ThemeChangeReappliesTheCurrentSet)
{
    TYcPanel panel;
    panel.SetOffice2003CaptionStyle(true);
    // No theme scope is active yet, so this is the classic grey.
    EXPECT_EQ(panel.GradientColorStart(), QColor(0x80, 0x80, 0x80));

    TThemeScope olive(QStringLiteral("HomeStead"));
    QEvent themeChange(QEvent::ThemeChange);
    // Delivers the change to this panel directly, after the olive theme is in place.
    QApplication::sendEvent(&panel, &themeChange);
    EXPECT_EQ(panel.GradientColorStart(), QColor(0xAF, 0xC0, 0x82));
    EXPECT_EQ(panel.GradientColorStop(), QColor(0x63, 0x7A, 0x44));
}

TEST(YcPanel, PaintsTheGradientTopToBottomAndTheCaption)
{
    TThemeScope blue(QStringLiteral("NormalColor"));
    TYcPanel panel;
    // Without a border the gradient covers the full height, so rows 0 and 21 are its ends.
    panel.SetBorderOuter(pbNone);
    panel.SetOffice2003CaptionStyle(true);
    panel.SetAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    panel.SetCaption(QStringLiteral("Contacts"));
    QPalette palette = panel.palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    panel.setPalette(palette);
    panel.resize(200, 22);

    const QImage image = Grab(panel);
    // x 150 lies clear of the caption at the left.
    EXPECT_TRUE(NearColor(image.pixelColor(150, 0), QColor(89, 135, 214)));
    // The wider tolerance of 12 allows for a last row that stops just short of the end colour.
    EXPECT_TRUE(NearColor(image.pixelColor(150, 21), QColor(3, 56, 147), 12));
    // The caption is drawn in white at the left, nothing at the far right.
    bool whiteAtLeft = false;
    for (int x = 0; x < 60 && !whiteAtLeft; ++x)
        for (int y = 0; y < 22 && !whiteAtLeft; ++y)
            whiteAtLeft = NearColor(image.pixelColor(x, y), Qt::white, 40);
    EXPECT_TRUE(whiteAtLeft);
}

TEST(YcPanel, FlatBorderFramesTheClientArea)
{
    TYcPanel panel;
    panel.setPalette(TestPalette());
    panel.SetBorderOuter(pbFlat);
    panel.resize(40, 20);
    // One pixel of border on each side: 40 - 2 = 38 wide and 20 - 2 = 18 high.
    EXPECT_EQ(panel.ClientRect(), QRect(1, 1, 38, 18));
    const QImage image = Grab(panel);
    EXPECT_EQ(image.pixelColor(0, 10), TestPalette().color(QPalette::Dark));
    EXPECT_EQ(image.pixelColor(39, 10), TestPalette().color(QPalette::Dark));
    EXPECT_EQ(image.pixelColor(20, 10), TestPalette().color(QPalette::Window));
}

TEST(YcCtrlPanel, IsAPlainContainer)
{
    TycCtrlPanel panel;
    EXPECT_EQ(panel.contentsMargins(), QMargins());
}

} // namespace
