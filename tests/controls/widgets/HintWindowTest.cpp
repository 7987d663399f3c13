/*
 * Checks how a hint window picks its animation, places and sizes itself, and serves as the
 * application's tool tip. The choice is a static function of plain values, so a table covers it
 * without showing a window. The other tests go through a real window: CalcHintRect measures the
 * text, and ActivateHint takes the moved rectangle and shows it. Effect settings and the installed
 * hint are application-wide, so the fixture resets them after each test.
 */
#include "widgets/ycHintWindow.h"

#include <QApplication>
#include <QHelpEvent>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// One row of the table: the inputs of ChooseAnimation in call order, apart from the hint's top
// edge, which the test fixes, and the animation they must give.
struct AnimationCase
{
    const char *title;
    qint64 msSinceLast;
    int length;
    bool canAnimate;
    bool animateHints;
    bool fadeHints;
    int mouseY;
    TycHintAnimation expected;
};

class HintAnimation : public ::testing::TestWithParam<AnimationCase> {};

TEST_P(HintAnimation, IsChosenFromSettingsLengthAndPace)
{
    const AnimationCase &c = GetParam();
    // The hint's top edge is at y 100.
    EXPECT_EQ(TycHintWindow::ChooseAnimation(c.msSinceLast, c.length, c.canAnimate, c.animateHints,
                                             c.fadeHints, c.mouseY, 100),
              c.expected)
        << c.title;
}

// Both limits are tested at their edges: 251 ms since the last hint animates and 250 does not, 99
// characters animate and 100 do not. Without fading, the slide leads away from the mouse: y 50
// lies above the top edge at 100, so the hint slides down.
INSTANTIATE_TEST_SUITE_P(
    Table, HintAnimation,
    ::testing::Values(
        AnimationCase{"fade", 1000, 20, true, true, true, 50, haFade},
        AnimationCase{"mouse above slides down", 1000, 20, true, true, false, 50, haSlideDown},
        AnimationCase{"mouse below slides up", 1000, 20, true, true, false, 150, haSlideUp},
        AnimationCase{"99 characters animate", 251, 99, true, true, true, 50, haFade},
        AnimationCase{"100 characters never animate", 1000, 100, true, true, true, 50, haNone},
        AnimationCase{"quick succession", 250, 20, true, true, true, 50, haNone},
        AnimationCase{"tool tip animation off", 1000, 20, true, false, true, 50, haNone},
        AnimationCase{"no window animation", 1000, 20, false, true, true, 50, haNone}));

class HintWindow : public ::testing::Test
{
protected:
    // Runs after a failed assertion too, so a later test does not inherit the effects or an
    // installed hint.
    void TearDown() override
    {
        QApplication::setEffectEnabled(Qt::UI_General, false);
        TycHintWindow::Uninstall();
    }

    // The virtual geometry spans the screens of the desktop, so its origin need not be (0, 0).
    QRect Desktop() const { return QGuiApplication::primaryScreen()->virtualGeometry(); }
};

TEST_F(HintWindow, ActivationShowsAParentlessTopmostWindowOnTheDesktop)
{
    TycHintWindow hint;
    const QString text = QStringLiteral("Go to Today");
    const QRect rect = hint.CalcHintRect(400, text);
    hint.ActivateHint(rect.translated(10, 20), text);

    EXPECT_TRUE(hint.isVisible());
    EXPECT_EQ(hint.parentWidget(), nullptr);
    EXPECT_TRUE(hint.windowFlags() & Qt::ToolTip);
    EXPECT_EQ(hint.Text(), text);
    EXPECT_FALSE(hint.Activating());
    // The shown window is 4 pixels taller than the rectangle passed in; position and width are
    // kept.
    EXPECT_EQ(hint.geometry(), rect.translated(10, 20).adjusted(0, 0, 0, 4));
    // Showing the hint must not take the activation.
    EXPECT_EQ(QApplication::activeWindow(), nullptr);

    // Beyond the bottom right corner: moved back inside.
    hint.ActivateHint(rect.translated(Desktop().bottomRight()), text);
    EXPECT_EQ(hint.geometry().bottomRight(), Desktop().bottomRight());
    EXPECT_EQ(hint.height(), rect.height() + 4);
    // Above and left of the desktop: moved to its edges.
    hint.ActivateHint(rect.translated(-500, -500), text);
    EXPECT_EQ(hint.geometry().topLeft(), Desktop().topLeft());
}

TEST_F(HintWindow, OnlyTheFirstOfQuickHintsAnimates)
{
    QApplication::setEffectEnabled(Qt::UI_General, true);
    QApplication::setEffectEnabled(Qt::UI_AnimateTooltip, true);
    QApplication::setEffectEnabled(Qt::UI_FadeTooltip, true);
    TycHintWindow hint;
    const QString text = QStringLiteral("New Event");
    hint.ActivateHint(hint.CalcHintRect(400, text).translated(50, 50), text);
    EXPECT_EQ(hint.LastAnimation(), haFade);
    // Follows at once, within the 250 ms in which hints come without animation.
    hint.ActivateHint(hint.CalcHintRect(400, text).translated(50, 50), text);
    EXPECT_EQ(hint.LastAnimation(), haNone);
}

TEST_F(HintWindow, TextChangedOutsideActivationSizesTheWindow)
{
    TycHintWindow hint;
    const QString text = QStringLiteral("Show in Week Calendar");
    hint.SetText(text);
    const QFontMetrics metrics(hint.font());
    // The size comes from the text alone: its advance plus 6 and the font height plus 4.
    EXPECT_EQ(hint.size(), QSize(metrics.horizontalAdvance(text) + 6, metrics.height() + 4));
}

TEST_F(HintWindow, InstalledWindowShowsToolTipsAndHidesOnKeyPress)
{
    TycHintWindow::Install();
    ASSERT_NE(TycHintWindow::Installed(), nullptr);
    QWidget button;
    button.setToolTip(QStringLiteral("Go to Today"));
    button.resize(60, 20);
    button.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&button));

    // Qt sends this event when the mouse rests on a widget; sending it by hand avoids the wait.
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), button.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(&button, &help);
    TycHintWindow *hint = TycHintWindow::Installed();
    EXPECT_TRUE(hint->isVisible());
    EXPECT_EQ(hint->Text(), QStringLiteral("Go to Today"));
    // The hint opens 20 pixels below the event's position, not below the button.
    EXPECT_EQ(hint->geometry().top(), button.mapToGlobal(QPoint(5, 5)).y() + 20);

    QTest::keyClick(&button, Qt::Key_A);
    EXPECT_FALSE(hint->isVisible());
}

} // namespace
