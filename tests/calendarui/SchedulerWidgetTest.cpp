/*
 * Drives a whole scheduler the way a user does, by mouse and keyboard, and checks what it shows,
 * selects and signals. Requests from the date navigator may switch the view, and afterwards the
 * navigator, the view and the scheduler must agree on the days. Editing tests play the owner, who
 * is asked before an edit and may refuse. Positions are found by asking the view for item
 * rectangles or slots, so it has to be painted or scrolled before it is clicked.
 */
#include "SchedulerTestSupport.h"
#include "scheduler/SchedulerDateNavigator.h"
#include "scheduler/SchedulerDayView.h"
#include "scheduler/SchedulerMonthView.h"
#include "TimeZoneScope.h"

#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <cstdlib>
#include <ctime>

namespace {

using VT = TSchedulerViewType;

// One request to the navigator and the outcome it must have. All days are inclusive day numbers,
// and the expected range may be wider than the request or, at the ends of the years, leave it out.
struct TNavigatorCase
{
    // Becomes the last part of the test's name, so it must be unique in the list and free of
    // spaces and punctuation.
    const char *name;
    VT view;
    int firstDayOfWeek;
    qint64 first, last;
    bool wholeWeek;
    VT expectedView;
    qint64 expectedFirst, expectedLast;
};

class NavigatorSelection : public SchedulerFixture, public ::testing::WithParamInterface<TNavigatorCase>
{
};

// The days are compared in three places, the scheduler, its navigator and the active view, since
// each could go stale on its own.
TEST_P(NavigatorSelection, EqualsTheDaysTheViewShows)
{
    const TNavigatorCase &c = GetParam();
    TSchedulerOptions options;
    options.FirstDayOfWeek = c.firstDayOfWeek;
    // Options and view come before the request, because both decide which days it turns into.
    scheduler->SetOptions(options);
    scheduler->SetViewType(c.view);
    QSignalSpy rangeSpy(scheduler.get(), &TScheduler::DateNavigatorSelectionChanged);
    scheduler->NavigatorSelectionRequested(c.first, c.last, c.wholeWeek);

    EXPECT_EQ(scheduler->ViewType(), c.expectedView);
    const QList<qint64> shown = scheduler->ShownDays();
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown.first(), c.expectedFirst);
    EXPECT_EQ(shown.last(), c.expectedLast);
    EXPECT_EQ(scheduler->DateNavigator()->Selection(), shown);
    EXPECT_EQ(View()->Days(), shown);
    // One request may signal more than once on the way; only the last range has to be the final
    // one.
    ASSERT_GE(rangeSpy.count(), 1);
    EXPECT_DOUBLE_EQ(rangeSpy.last().at(0).toDouble(), TDateTime(c.expectedFirst));
    EXPECT_DOUBLE_EQ(rangeSpy.last().at(1).toDouble(), TDateTime(c.expectedLast));
    // The time selection is the requested days, whole, as far as they are shown.
    EXPECT_DOUBLE_EQ(scheduler->SelStart(), TDateTime(std::clamp(c.first, c.expectedFirst, c.expectedLast)));
}

// A range of 23 days, May 8 to 30, becomes a month view widened to whole weeks, May 6 to June 2. A
// click on a week number in the month view opens the week view. In year 1 January 1 is a Monday,
// so the first full week from Sunday starts on January 7. The year 9999 ends on a Friday, so the
// last full week from Monday ends on December 26.
INSTANTIATE_TEST_SUITE_P(
    Views, NavigatorSelection,
    ::testing::Values(
        TNavigatorCase{"DayOneDay", VT::Day, 1, Day(2024, 5, 8), Day(2024, 5, 8), false, VT::Day, Day(2024, 5, 8), Day(2024, 5, 8)},
        TNavigatorCase{"DayWorkWeek", VT::Day, 1, Day(2024, 5, 6), Day(2024, 5, 10), false, VT::Day, Day(2024, 5, 6), Day(2024, 5, 10)},
        TNavigatorCase{"WeekFromMonday", VT::Week, 1, Day(2024, 5, 8), Day(2024, 5, 8), false, VT::Week, Day(2024, 5, 6), Day(2024, 5, 12)},
        TNavigatorCase{"WeekFromSunday", VT::Week, 7, Day(2024, 5, 8), Day(2024, 5, 8), false, VT::Week, Day(2024, 5, 5), Day(2024, 5, 11)},
        TNavigatorCase{"MonthOfADay", VT::Month, 1, Day(2024, 5, 8), Day(2024, 5, 8), false, VT::Month, Day(2024, 4, 29), Day(2024, 6, 2)},
        TNavigatorCase{"WeekNumberInMonth", VT::Month, 1, Day(2024, 5, 13), Day(2024, 5, 19), true, VT::Week, Day(2024, 5, 13), Day(2024, 5, 19)},
        TNavigatorCase{"DraggedDaysFromWeek", VT::Week, 1, Day(2024, 5, 8), Day(2024, 5, 9), false, VT::Day, Day(2024, 5, 8), Day(2024, 5, 9)},
        TNavigatorCase{"LongRangeIsMonth", VT::Day, 1, Day(2024, 5, 8), Day(2024, 5, 30), false, VT::Month, Day(2024, 5, 6), Day(2024, 6, 2)},
        // Whole weeks only at the ends of the years shown.
        TNavigatorCase{"FirstYearSundayWeeks", VT::Month, 7, Day(1, 1, 3), Day(1, 1, 3), false, VT::Month, Day(1, 1, 7), Day(1, 2, 3)},
        TNavigatorCase{"LastYear", VT::Month, 1, Day(9999, 12, 31), Day(9999, 12, 31), false, VT::Month, Day(9999, 11, 29), Day(9999, 12, 26)}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(SchedulerFixture, NavigatorClicksAndWeekNumbersSelectThroughTheScheduler)
{
    scheduler->SetViewType(VT::Day);
    scheduler->SelectDays(Day(2024, 5, 8), Day(2024, 5, 8));
    TSchedulerDateNavigator *navigator = scheduler->DateNavigator();
    const QRect may14 = navigator->DayRect(Day(2024, 5, 14));
    const QRect may16 = navigator->DayRect(Day(2024, 5, 16));
    ASSERT_FALSE(may14.isEmpty());
    // Press, move and release make one drag, and both end days belong to the result: May 14 to 16
    // is three days.
    QTest::mousePress(navigator, Qt::LeftButton, {}, may14.center());
    QTest::mouseMove(navigator, may16.center());
    QTest::mouseRelease(navigator, Qt::LeftButton, {}, may16.center());
    EXPECT_EQ(scheduler->ShownDays(), SchedulerDates::DayRange(Day(2024, 5, 14), Day(2024, 5, 16)));

    scheduler->SetViewType(VT::Month);
    // The row is measured again after the switch to the month view, in case the navigator has
    // moved its days. An x of 6 lies left of the days, in the column of week numbers.
    const int weekRow = navigator->DayRect(Day(2024, 5, 14)).center().y();
    QTest::mouseClick(navigator, Qt::LeftButton, {}, QPoint(6, weekRow));
    EXPECT_EQ(scheduler->ViewType(), VT::Week);
    EXPECT_EQ(scheduler->ShownDays().first(), Day(2024, 5, 13));
    EXPECT_EQ(navigator->Selection(), scheduler->ShownDays());
}

// The selection keeps the order of the clicks, c, a, b, although a starts first. Ctrl on a
// selected item takes it out and leaves the order of the others.
TEST_F(SchedulerFixture, ClickAndCtrlClickSelectItemsInOrder)
{
    scheduler->SelectDays(Day(2024, 5, 8), Day(2024, 5, 8));
    TSchedulerItem *a = Add(At(2024, 5, 8, 11), At(2024, 5, 8, 12), "a");
    TSchedulerItem *b = Add(At(2024, 5, 8, 13), At(2024, 5, 8, 14), "b");
    TSchedulerItem *c = Add(At(2024, 5, 8, 15), At(2024, 5, 8, 16), "c");
    QSignalSpy selection(scheduler.get(), &TScheduler::SelectionChanged);
    QTest::mouseClick(View(), Qt::LeftButton, {}, CentreOf(c));
    QTest::mouseClick(View(), Qt::LeftButton, Qt::ControlModifier, CentreOf(a));
    QTest::mouseClick(View(), Qt::LeftButton, Qt::ControlModifier, CentreOf(b));
    EXPECT_EQ(scheduler->SelectedItems(), (QList<TSchedulerItem *>{c, a, b}));
    QTest::mouseClick(View(), Qt::LeftButton, Qt::ControlModifier, CentreOf(a));
    EXPECT_EQ(scheduler->SelectedItems(), (QList<TSchedulerItem *>{c, b}));
    // Counted before the deletion below, so it covers the four clicks alone, one signal for each.
    EXPECT_EQ(selection.count(), 4);
    // A deleted item leaves the selection.
    storage.DeleteItem(c);
    EXPECT_EQ(scheduler->SelectedItems(), QList<TSchedulerItem *>{b});
    // 200 pixels below the middle of b there is no item, and a plain click on empty time clears
    // the selection.
    QTest::mouseClick(View(), Qt::LeftButton, {}, CentreOf(b) + QPoint(0, 200));
    EXPECT_TRUE(scheduler->SelectedItems().isEmpty());
}

TEST_F(SchedulerFixture, DraggedSlotsInTheDayViewAreTheTimeSelection)
{
    scheduler->SelectDays(Day(2024, 5, 8), Day(2024, 5, 8));
    auto *day = static_cast<TSchedulerDayView *>(View());
    // Row 16 is 8:00, which brings both 10:00 and 11:30 into the visible part.
    day->ScrollToRow(16);
    Paint();
    TDateTime s = 0, f = 0;
    const int x = View()->width() / 2;
    QPoint from, to;
    // Walks down the middle of the view pixel by pixel until both slots are found. Slots of half a
    // day or longer are passed over, which leaves out the all-day area, whose slots are not half
    // hours.
    for (int y = 0; y < View()->height() && (from.isNull() || to.isNull()); ++y)
        if (View()->SlotAt(QPoint(x, y), s, f) && f - s < 0.5) {
            // Times are fractions of a day in floating point, so they are compared within a
            // minute. Two pixels further down keeps the click off the slot's upper edge.
            if (from.isNull() && std::abs(s - At(2024, 5, 8, 10)) < OneMinute)
                from = QPoint(x, y + 2);
            if (to.isNull() && std::abs(s - At(2024, 5, 8, 11, 30)) < OneMinute)
                to = QPoint(x, y + 2);
        }
    ASSERT_FALSE(from.isNull());
    ASSERT_FALSE(to.isNull());
    QSignalSpy time(scheduler.get(), &TScheduler::TimeSelectionChanged);
    QTest::mousePress(View(), Qt::LeftButton, {}, from);
    QTest::mouseMove(View(), to);
    QTest::mouseRelease(View(), Qt::LeftButton, {}, to);
    EXPECT_NEAR(scheduler->SelStart(), At(2024, 5, 8, 10), OneMillisecond);
    // The selection runs to the end of the slot where the mouse was released: the 11:30 slot ends
    // at 12:00.
    EXPECT_NEAR(scheduler->SelFinish(), At(2024, 5, 8, 12), OneMillisecond);
    EXPECT_GE(time.count(), 1);
    // A moment may be set.
    scheduler->SetTimeSelection(At(2024, 5, 8, 9), At(2024, 5, 8, 9));
    EXPECT_DOUBLE_EQ(scheduler->SelStart(), scheduler->SelFinish());
    // A slot the keys move to scrolls into view.
    scheduler->SetTimeSelection(At(2024, 5, 8, 23), At(2024, 5, 8, 23, 30));
    QTest::keyClick(View(), Qt::Key_Down);
    // Two pixels above the lower edge is the last visible row. Finding the 23:30 slot there shows
    // that the key scrolled the view to the end of the day.
    ASSERT_TRUE(day->SlotAt(QPoint(x, day->height() - 2), s, f));
    EXPECT_NEAR(s, At(2024, 5, 8, 23, 30), OneMillisecond);
}

// Starts each test with one selected item and plays the owner by recording every question and
// every finished edit.
class KeyboardEditing : public SchedulerFixture
{
protected:
    // The base setup comes first, since it creates the scheduler used here. The answer is written
    // through the pointer while the signal is being sent, and refuse is read at that moment, so a
    // test can set it later. The closing click selects the item and must come after the
    // connections.
    void SetUp() override
    {
        SchedulerFixture::SetUp();
        scheduler->SelectDays(Day(2024, 5, 8), Day(2024, 5, 8));
        item = Add(At(2024, 5, 8, 11), At(2024, 5, 8, 12), "Lunch");
        QObject::connect(scheduler.get(), &TScheduler::BeforeEditing, [this](TSchedulerItem *i, bool inPlace, bool *allow) {
            asked.push_back({i, inPlace});
            *allow = !refuse;
        });
        QObject::connect(scheduler.get(), &TScheduler::AfterEditing, [this](TSchedulerItem *i) { edited.push_back(i); });
        QTest::mouseClick(View(), Qt::LeftButton, {}, CentreOf(item));
    }

    TSchedulerItem *item = nullptr;
    bool refuse = false;
    // The item asked about, null for empty time, and whether the edit would be in place.
    std::vector<std::pair<TSchedulerItem *, bool>> asked;
    std::vector<TSchedulerItem *> edited;
};

TEST_F(KeyboardEditing, F2ThenEnterCommitsTheCaption)
{
    QTest::keyClick(View(), Qt::Key_F2);
    ASSERT_TRUE(scheduler->IsEditing());
    EXPECT_EQ(asked, (std::vector<std::pair<TSchedulerItem *, bool>>{{item, true}}));
    QLineEdit *editor = scheduler->InPlaceEditor();
    EXPECT_EQ(editor->text(), QStringLiteral("Lunch"));
    // Typing replaces "Lunch" instead of adding to it, so the editor must open with its whole text
    // selected.
    QTest::keyClicks(editor, "Dinner");
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_FALSE(scheduler->IsEditing());
    EXPECT_EQ(item->Caption(), QStringLiteral("Dinner"));
    EXPECT_EQ(edited, std::vector<TSchedulerItem *>{item});
}

// The typed key becomes the new text in place of the caption, not an addition to it. After Esc the
// caption is unchanged and the end of an edit is not announced.
TEST_F(KeyboardEditing, TypingStartsWithTheKeyAndEscCancels)
{
    QTest::keyClick(View(), Qt::Key_T);
    ASSERT_TRUE(scheduler->IsEditing());
    EXPECT_EQ(scheduler->InPlaceEditor()->text(), QStringLiteral("t"));
    QTest::keyClick(scheduler->InPlaceEditor(), Qt::Key_Escape);
    EXPECT_FALSE(scheduler->IsEditing());
    EXPECT_EQ(item->Caption(), QStringLiteral("Lunch"));
    EXPECT_TRUE(edited.empty());
}

// The owner is asked exactly once, and the refusal stops the editor from opening at all.
TEST_F(KeyboardEditing, RefusalKeepsTheItemAsItIs)
{
    refuse = true;
    QTest::keyClick(View(), Qt::Key_F2);
    EXPECT_FALSE(scheduler->IsEditing());
    EXPECT_EQ(asked.size(), 1u);
}

// These ways ask with inPlace false and open no editor in the view, even though the owner allows
// it. The last double click hits empty time 150 pixels below the item, so it asks with a null
// item.
TEST_F(KeyboardEditing, EnterAndDoubleClickAskForTheOwnersEditor)
{
    QTest::keyClick(View(), Qt::Key_Return);
    QTest::mouseDClick(View(), Qt::LeftButton, {}, CentreOf(item));
    QTest::mouseDClick(View(), Qt::LeftButton, {}, CentreOf(item) + QPoint(0, 150));
    EXPECT_EQ(asked, (std::vector<std::pair<TSchedulerItem *, bool>>{{item, false}, {item, false}, {nullptr, false}}));
    EXPECT_FALSE(scheduler->IsEditing());
}

// The key only sends a request; the item stays in the storage until the owner deletes it.
TEST_F(KeyboardEditing, DeleteAsksTheOwnerAndRemovesNothing)
{
    QSignalSpy deleting(scheduler.get(), &TScheduler::DeleteRequested);
    QTest::keyClick(View(), Qt::Key_Delete);
    EXPECT_EQ(deleting.count(), 1);
    EXPECT_EQ(storage.Count(), 1);
}

TEST_F(KeyboardEditing, RightClickShowsTheOwnersMenus)
{
    QMenu eventMenu, contentMenu;
    eventMenu.addAction("Open");
    contentMenu.addAction("New Event");
    scheduler->SetEventMenu(&eventMenu);
    scheduler->SetContentMenu(&contentMenu);
    // The setup has already selected the item. Clearing that first proves that the right press
    // selects it.
    scheduler->ClearItemSelection();
    const QPoint onItem = CentreOf(item);
    QTest::mousePress(View(), Qt::RightButton, {}, onItem);
    // The context menu event is built and sent by hand instead of counting on the simulated press
    // to raise one.
    QContextMenuEvent onItemEvent(QContextMenuEvent::Mouse, onItem, View()->mapToGlobal(onItem));
    QCoreApplication::sendEvent(View(), &onItemEvent);
    EXPECT_TRUE(eventMenu.isVisible());
    EXPECT_EQ(scheduler->SelectedItems(), QList<TSchedulerItem *>{item});
    eventMenu.hide();
    const QPoint empty = onItem + QPoint(0, 150);
    QContextMenuEvent elsewhere(QContextMenuEvent::Mouse, empty, View()->mapToGlobal(empty));
    QCoreApplication::sendEvent(View(), &elsewhere);
    EXPECT_TRUE(contentMenu.isVisible());
    EXPECT_FALSE(eventMenu.isVisible());
    contentMenu.hide();
}

// On this day clocks in Berlin jump from 2:00 to 3:00, so the item's 2:30 does not exist there.
// The view counts wall clock half hours regardless, giving 48 rows, and 2:30 is row 5.
TEST_F(SchedulerFixture, ClockChangeDayHasFortyEightWallClockRows)
{
    const TTimeZoneScope berlin("Europe/Berlin");
    scheduler->SetViewType(VT::Day);
    scheduler->SelectDays(Day(2024, 3, 31), Day(2024, 3, 31));
    auto *day = static_cast<TSchedulerDayView *>(View());
    TSchedulerItem *item = Add(At(2024, 3, 31, 2, 30), At(2024, 3, 31, 3), "In the gap");
    day->ScrollToRow(0);
    Paint();
    EXPECT_EQ(day->RowCount(), 48);
    EXPECT_EQ(day->RowOfItem(item), 5);
    TDateTime s = 0, f = 0;
    ASSERT_TRUE(day->SlotAt(day->ItemRect(item).center(), s, f));
    EXPECT_NEAR(s, At(2024, 3, 31, 2, 30), OneMillisecond);
    EXPECT_NEAR(f, At(2024, 3, 31, 3), OneMillisecond);

    // Two days selected across the change are exactly two whole days.
    scheduler->NavigatorSelectionRequested(Day(2024, 3, 31), Day(2024, 4, 1), false);
    EXPECT_DOUBLE_EQ(scheduler->SelStart(), At(2024, 3, 31));
    EXPECT_DOUBLE_EQ(scheduler->SelFinish(), At(2024, 4, 2));
    // Only 47 hours really pass between these two midnights, so a length taken from elapsed time
    // would fall short of 2.0.
    EXPECT_DOUBLE_EQ(scheduler->SelFinish() - scheduler->SelStart(), 2.0);
}

TEST_F(SchedulerFixture, MonthViewRunsBarsAcrossDaysAndMarksMore)
{
    scheduler->SetViewType(VT::Month);
    scheduler->SelectDays(Day(2024, 5, 8), Day(2024, 5, 8));
    auto *month = static_cast<TSchedulerMonthView *>(View());
    TSchedulerItem *trip = Add(At(2024, 5, 7), At(2024, 5, 10), "Trip", true);
    // Twelve one-hour items, from 8:00 to 20:00, are more than the cell of May 15 can show.
    for (int i = 0; i < 12; ++i)
        Add(At(2024, 5, 15, 8 + i), At(2024, 5, 15, 9 + i), QStringLiteral("busy %1").arg(i));
    Paint();
    const QRect bar = month->ItemRect(trip);
    const int index = int(month->Days().indexOf(Day(2024, 5, 7)));
    // The trip ends at midnight before May 10, so its bar covers the cells of May 7, 8 and 9: it
    // starts before the middle of the first, passes the middle of the third and stops short of the
    // fourth. All four cells lie in one week row, which makes comparing x values valid.
    EXPECT_LT(bar.left(), month->DayCell(index).center().x());
    EXPECT_GT(bar.right(), month->DayCell(index + 2).center().x());
    EXPECT_LT(bar.right(), month->DayCell(index + 3).left());
    EXPECT_EQ(month->DaysWithMore(), QList<qint64>{Day(2024, 5, 15)});
    EXPECT_EQ(month->ItemAt(bar.center()), trip);

    // The bars are laid out once per change: a removed item is gone from
    // them at once, even before its batch ends.
    storage.BeginUpdate();
    storage.DeleteItem(trip);
    // Asked while the batch is still open and without a paint in between, so an old layout would
    // still return the deleted item here.
    EXPECT_EQ(month->ItemAt(bar.center()), nullptr);
    storage.EndUpdate();
    Paint();
    EXPECT_EQ(month->DaysWithMore(), QList<qint64>{Day(2024, 5, 15)});
}

// Weekdays run from 1 for Monday to 7 for Sunday. The mask 0x3E has bits 1 to 5 set, so day 1 is a
// work day, while 6 and 7 are not.
TEST_F(SchedulerFixture, OptionsDecideWeekStartAndWorkDays)
{
    TSchedulerOptions options;
    options.FirstDayOfWeek = 7;
    options.WorkDays = 0x3E;
    scheduler->SetOptions(options);
    scheduler->SetViewType(VT::Week);
    EXPECT_EQ(SchedulerDates::WeekdayOf(scheduler->ShownDays().first()), 7);
    EXPECT_TRUE(scheduler->Options().IsWorkDay(1));
    EXPECT_FALSE(scheduler->Options().IsWorkDay(6));
    EXPECT_FALSE(scheduler->Options().IsWorkDay(7));
}

} // namespace
