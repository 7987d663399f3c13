#include "widgets/TMSUtils.h"
#include "widgets/ycPackControls.h"

#include <QFrame>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Stands for the bar's panel class.
using TNavPanel = QFrame;

TEST(TMSUtils, FindNavBarPanelIgnoresCaseAndOtherControls)
{
    QWidget bar;
    auto *calendars = new TNavPanel;
    calendars->setParent(&bar);
    calendars->setObjectName(QStringLiteral("pnlCalendars"));
    // A plain widget, not a TNavPanel, one level below the panel. The typed search must pass over
    // it, while the untyped one must find it.
    auto *inner = new QWidget(calendars);
    inner->setObjectName(QStringLiteral("pnlContact"));

    EXPECT_EQ(TTMSUtils::FindNavBarPanel<TNavPanel>(&bar, QStringLiteral("PNLCALENDARS")), calendars);
    EXPECT_EQ(TTMSUtils::FindNavBarPanel<TNavPanel>(&bar, QStringLiteral("pnlContact")), nullptr);
    EXPECT_EQ(TTMSUtils::FindNavBarPanel(&bar, QStringLiteral("pnlContact")), inner);
    EXPECT_EQ(TTMSUtils::FindNavBarPanel<TNavPanel>(nullptr, QStringLiteral("pnlCalendars")), nullptr);
}

TEST(TabControl, ChangingHandlerCanRefuseATab)
{
    TycTabControl tabs;
    tabs.TabBar()->addTab(QStringLiteral("Monday"));
    tabs.TabBar()->addTab(QStringLiteral("Tuesday"));
    tabs.TabBar()->addTab(QStringLiteral("Wednesday"));
    QList<int> changes;
    // Connected after the tabs are added, so only the changes below are recorded.
    QObject::connect(&tabs, &TycTabControl::Changed, [&changes](int index) { changes.append(index); });
    tabs.SetChangingHandler([](int newIndex) { return newIndex != 2; });

    tabs.SetTabIndex(1);
    // The handler refuses index 2: tab 1 stays current and no change is reported.
    tabs.SetTabIndex(2);
    EXPECT_EQ(tabs.TabIndex(), 1);
    EXPECT_EQ(changes, QList<int>({1}));

    auto *client = new QWidget;
    tabs.SetClient(client);
    EXPECT_EQ(client->parentWidget(), &tabs);
}

TEST(ColorEdit, ShowsTheChosenColourAndIgnoresACancel)
{
    TycColorEdit edit;
    QColor next = QColor(0xFF, 0xFF, 0x80);
    // Captures next by reference, so assigning it later changes what the chooser returns.
    edit.SetColorChooser([&next](const QColor &, QWidget *) { return next; });
    QTest::mouseClick(&edit, Qt::LeftButton);
    EXPECT_EQ(edit.SelectedColor(), QColor(0xFF, 0xFF, 0x80));
    EXPECT_EQ(edit.text(), QStringLiteral("#FFFF80"));

    // An invalid colour means no choice was made, and the earlier one stays.
    next = QColor(); // cancelled
    QTest::mouseClick(&edit, Qt::LeftButton);
    EXPECT_EQ(edit.SelectedColor(), QColor(0xFF, 0xFF, 0x80));
}

} // namespace
