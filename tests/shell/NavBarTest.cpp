/*
 * Checks the navigation bar, mostly inside a whole main form, and the bounds that form opens with.
 * Settings are filled before a TMainForm is built, and what the bar or window then reports is
 * compared with them. For the way back, the form has to be destroyed before the settings are read.
 * The last test uses a bare bar with two panels, to watch the activation query and the change
 * signal without a form around them.
 */
#include "ShellTestUtils.h"
#include "ycNavBar.h"

#include <QAction>
#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

namespace {

QStringList PanelNames(const TycNavBar *bar)
{
    QStringList names;
    for (const TycNavBarPanel *panel : bar->Panels())
        names.append(panel->objectName());
    return names;
}

// The position is the number of large buttons, and the rest of the ten panels get small ones:
// stored 3 gives 3 large and 7 small. Both ends, 0 and 10, are valid; 11 and -1 lie outside and
// give 7.
struct SplitterCase
{
    int stored;
    int shown;
};

class NavBarSplitterSetting : public ::testing::TestWithParam<SplitterCase>
{
};

TEST_P(NavBarSplitterSetting, OnlyPositionsWithinThePanelsAreTaken)
{
    TDefaultMainFormSettings settings;
    settings.SetNavBarSplitterPosition(GetParam().stored);
    TMainForm form(&settings);
    EXPECT_EQ(form.NavBar()->SplitterPosition(), GetParam().shown);
    EXPECT_EQ(form.NavBar()->LargeButtons().size(), GetParam().shown);
    EXPECT_EQ(form.NavBar()->SmallButtons().size(), 10 - GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(StoredPositions, NavBarSplitterSetting,
                         ::testing::Values(SplitterCase{11, 7}, SplitterCase{-1, 7}, SplitterCase{0, 0},
                                           SplitterCase{10, 10}, SplitterCase{3, 3}));

TEST(NavBar, ShowsTheTenPanelsTopDownAndKeepsWidthAndPositionAtExit)
{
    TDefaultMainFormSettings settings;
    {
        TMainForm form(&settings);
        EXPECT_EQ(PanelNames(form.NavBar()),
                  QStringList({"pnlCalendars", "pnlContact", "pnlEvent", "pnlTask", "pnlDiary", "pnlNote",
                               "pnlPassword", "pnlFavorite", "pnlAdvancedFind", "pnlRecycleBin"}));
        EXPECT_EQ(form.NavBar()->minimumWidth(), 50);
        EXPECT_EQ(form.NavBar()->maximumWidth(), 300);
        // Read back from the settings only after the inner block has destroyed the form.
        form.NavBar()->SetSplitterPosition(4);
    }
    EXPECT_EQ(settings.NavBarSplitterPosition(), 4);
}

TEST(MainFormBounds, FirstStartTakesTwoThirdsOfTheScreenCentredAndSavedBoundsStay)
{
    // Two thirds are cut to whole pixels: 1600 gives 1066 and 970 gives 646. The left edge is
    // (1600 - 1066) / 2 = 267 and the top 30 + (970 - 646) / 2 = 192, so the screen's own origin
    // counts.
    EXPECT_EQ(IMainFormSettings::FirstStartBounds(QRect(0, 30, 1600, 970)), QRect(267, 192, 1066, 646));
    EXPECT_EQ(IMainFormSettings::FirstStartBounds(QRect(1920, 0, 1200, 900)), QRect(2120, 150, 800, 600));

    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    TDefaultMainFormSettings settings;
    {
        TMainForm form(&settings);
        EXPECT_EQ(form.normalGeometry(), IMainFormSettings::FirstStartBounds(screen));
    }
    const QRect saved(screen.left() + 10, screen.top() + 20, 500, 400);
    settings.SetFormBounds({TFormBounds::fbsNormal, saved});
    TMainForm form(&settings);
    EXPECT_EQ(form.normalGeometry(), saved);
}

TEST(NavBar, MoreAndFewerButtonsStopAtTheEnds)
{
    TMainForm form;
    QAction *more = form.Action(QStringLiteral("actNavBarShowMoreButtons"));
    QAction *fewer = form.Action(QStringLiteral("actNavBarShowFewerButtons"));
    for (int i = 0; i < 5; ++i)
        more->trigger();
    form.UpdateActions();
    EXPECT_EQ(form.NavBar()->SplitterPosition(), 10);
    EXPECT_FALSE(more->isEnabled());
    // Ten steps lead from 10 to 0; the last two ask for -1 and must leave 0.
    for (int i = 0; i < 12; ++i)
        form.NavBar()->SetSplitterPosition(form.NavBar()->SplitterPosition() - 1);
    form.UpdateActions();
    EXPECT_EQ(form.NavBar()->SplitterPosition(), 0);
    EXPECT_FALSE(fewer->isEnabled());
    EXPECT_TRUE(more->isEnabled());
}

TEST(NavBar, ActivationQueryCanRefuseAndMutedChangesSendNothing)
{
    TycNavBar bar;
    auto *first = new TycNavBarPanel("pnlA", "A", 1, {});
    auto *second = new TycNavBarPanel("pnlB", "B", 0, {});
    bar.AddPanel(first);
    bar.AddPanel(second);
    int changes = 0;
    QObject::connect(&bar, &TycNavBar::activePanelChanged, [&changes]() { ++changes; });
    bool allow = false;
    bar.SetActivateQuery([&allow](TycNavBarPanel *) { return allow; });

    // The first panel added is already active, and a refused change leaves it so.
    EXPECT_FALSE(bar.SetActivePanel(second));
    EXPECT_EQ(bar.ActivePanel(), first);
    allow = true;
    // The false argument mutes the signal: the panel changes while the count stays 0.
    EXPECT_TRUE(bar.SetActivePanel(second, false));
    EXPECT_EQ(bar.ActivePanel(), second);
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(bar.SetActivePanel(first));
    EXPECT_EQ(changes, 1);
}

} // namespace
