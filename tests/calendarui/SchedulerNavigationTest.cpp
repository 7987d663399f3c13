// What the scheduler does without being asked: keys and wheel move the
// selection, "more" marks lead to the day, the all-day band scrolls, the day
// view opens on the working hours with the time marked, and items tell what
// they are in their hints.
#include "SchedulerTestSupport.h"
#include "scheduler/SchedulerDateNavigator.h"
#include "scheduler/SchedulerDayView.h"
#include "scheduler/SchedulerMonthView.h"
#include "scheduler/SchedulerPaint.h"
#include "scheduler/SchedulerWeekView.h"

#include <QLocale>
#include <QScrollBar>
#include <QSignalSpy>
#include <QToolTip>
#include <QWheelEvent>
#include <set>

namespace {

using VT = TSchedulerViewType;

struct TKey
{
    Qt::Key key;
    Qt::KeyboardModifiers modifiers = {};
};

struct TKeyCase
{
    const char *name;
    VT view;
    TDateTime selStart, selFinish; // the selection before the keys
    std::vector<TKey> keys;
    // The finish is exclusive: a selection of May 8 alone runs from May 8 to May 9, both at
    // midnight.
    TDateTime expectedStart, expectedFinish;
};

// SchedulerFixture is already a gtest fixture, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class SchedulerKeys : public SchedulerFixture, public ::testing::WithParamInterface<TKeyCase>
{
};

TEST_P(SchedulerKeys, MoveTheSelection)
{
    const TKeyCase &c = GetParam();
    scheduler->SetViewType(c.view);
    scheduler->SelectDays(SchedulerDates::DayOf(c.selStart), SchedulerDates::DayOf(c.selStart));
    // SelectDays brings the day on show; this then sets the exact range the keys start from, which
    // in the day view is a single slot. It has to come last, as the day selection would replace
    // it.
    scheduler->SetTimeSelection(c.selStart, c.selFinish);
    for (const TKey &key : c.keys)
        QTest::keyClick(View(), key.key, key.modifiers);
    // Times are fractions of a day held in floating point, and 10:30 reached by adding slots need
    // not equal 10:30 encoded directly, hence the tolerance.
    EXPECT_NEAR(scheduler->SelStart(), c.expectedStart, OneMillisecond);
    EXPECT_NEAR(scheduler->SelFinish(), c.expectedFinish, OneMillisecond);
    // The view always shows the selected day, and the navigator marks it.
    EXPECT_TRUE(scheduler->ShownDays().contains(SchedulerDates::DayOf(c.expectedStart)));
    // The day marked is that of the selection's start. After "DayUpPastMidnight" this is May 7,
    // although the selection finishes at midnight on May 8.
    EXPECT_EQ(scheduler->DateNavigator()->FocusDay(), SchedulerDates::DayOf(c.expectedStart));
}

const Qt::KeyboardModifiers Shift = Qt::ShiftModifier;

// Shift keeps the original day selected and moves the other end. In "MonthShiftBack" Left goes
// from May 8 to May 7 and Up to April 30, so the range runs back to April 30 and still finishes on
// May 9. In the week view Right goes from Tuesday the 7th to Friday the 10th, three days on, to
// the box beside it. Page Down in the month view goes to the same date of the next month, not four
// weeks on. Home goes to May 8, where the test clock stands.
INSTANTIATE_TEST_SUITE_P(
    Views, SchedulerKeys,
    ::testing::Values(
        TKeyCase{"MonthRight", VT::Month, At(2024, 5, 8), At(2024, 5, 9), {{Qt::Key_Right}}, At(2024, 5, 9), At(2024, 5, 10)},
        TKeyCase{"MonthDownIsAWeek", VT::Month, At(2024, 5, 8), At(2024, 5, 9), {{Qt::Key_Down}}, At(2024, 5, 15), At(2024, 5, 16)},
        TKeyCase{"MonthShiftExtends", VT::Month, At(2024, 5, 8), At(2024, 5, 9), {{Qt::Key_Right, Shift}, {Qt::Key_Right, Shift}},
                 At(2024, 5, 8), At(2024, 5, 11)},
        TKeyCase{"MonthShiftBack", VT::Month, At(2024, 5, 8), At(2024, 5, 9), {{Qt::Key_Left, Shift}, {Qt::Key_Up, Shift}},
                 At(2024, 4, 30), At(2024, 5, 9)},
        TKeyCase{"MonthDownIntoNextMonth", VT::Month, At(2024, 5, 29), At(2024, 5, 30), {{Qt::Key_Down}, {Qt::Key_Down}},
                 At(2024, 6, 12), At(2024, 6, 13)},
        TKeyCase{"MonthPageDown", VT::Month, At(2024, 5, 8), At(2024, 5, 9), {{Qt::Key_PageDown}}, At(2024, 6, 8), At(2024, 6, 9)},
        TKeyCase{"WeekDownIsADay", VT::Week, At(2024, 5, 8), At(2024, 5, 9), {{Qt::Key_Down}}, At(2024, 5, 9), At(2024, 5, 10)},
        TKeyCase{"WeekRightIsTheOtherColumn", VT::Week, At(2024, 5, 7), At(2024, 5, 8), {{Qt::Key_Right}}, At(2024, 5, 10),
                 At(2024, 5, 11)},
        TKeyCase{"WeekPageUp", VT::Week, At(2024, 5, 8), At(2024, 5, 9), {{Qt::Key_PageUp}}, At(2024, 5, 1), At(2024, 5, 2)},
        TKeyCase{"DayDownIsASlot", VT::Day, At(2024, 5, 8, 10), At(2024, 5, 8, 10, 30), {{Qt::Key_Down}}, At(2024, 5, 8, 10, 30),
                 At(2024, 5, 8, 11)},
        TKeyCase{"DayShiftExtendsSlots", VT::Day, At(2024, 5, 8, 10), At(2024, 5, 8, 10, 30),
                 {{Qt::Key_Down, Shift}, {Qt::Key_Down, Shift}}, At(2024, 5, 8, 10), At(2024, 5, 8, 11, 30)},
        TKeyCase{"DayUpPastMidnight", VT::Day, At(2024, 5, 8, 0), At(2024, 5, 8, 0, 30), {{Qt::Key_Up}}, At(2024, 5, 7, 23, 30),
                 At(2024, 5, 8)},
        TKeyCase{"DayRightIsTheNextDay", VT::Day, At(2024, 5, 8, 10), At(2024, 5, 8, 10, 30), {{Qt::Key_Right}},
                 At(2024, 5, 9, 10), At(2024, 5, 9, 10, 30)},
        TKeyCase{"DayPageDownKeepsTheSlot", VT::Day, At(2024, 5, 8, 10), At(2024, 5, 8, 10, 30), {{Qt::Key_PageDown}},
                 At(2024, 5, 9, 10), At(2024, 5, 9, 10, 30)},
        TKeyCase{"HomeIsToday", VT::Month, At(2024, 9, 3), At(2024, 9, 4), {{Qt::Key_Home}}, At(2024, 5, 8), At(2024, 5, 9)}),
    [](const auto &info) { return std::string(info.param.name); });

// Turns the wheel over the middle of the view. Negative notches turn it towards the user, which
// moves forward in time; positive ones go back.
void Wheel(QWidget *view, int notches)
{
    const QPointF at(view->width() / 2.0, view->height() / 2.0);
    // Qt reports one notch of a usual wheel as an angle of 120. The local and global positions
    // must name the same point, as a handler may use either.
    QWheelEvent event(at, view->mapToGlobal(at), QPoint(), QPoint(0, notches * 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    // sendEvent returns after the event has been handled, so callers can check the result at once,
    // and the event may live on the stack.
    QCoreApplication::sendEvent(view, &event);
}

TEST_F(SchedulerFixture, WheelScrollsMonthAndWeekByWeeks)
{
    scheduler->SetViewType(VT::Month);
    scheduler->SelectDays(Day(2024, 5, 8), Day(2024, 5, 8));
    const QList<qint64> month = scheduler->ShownDays();
    // One notch is one week whatever the view: the first day shown moves by 7, the number of days
    // stays, and the selection goes along from May 8 to May 15.
    Wheel(View(), -1);
    ASSERT_EQ(scheduler->ShownDays().size(), month.size());
    EXPECT_EQ(scheduler->ShownDays().first(), month.first() + 7);
    EXPECT_NEAR(scheduler->SelStart(), At(2024, 5, 15), OneMillisecond);
    // Two notches back from one week ahead end one week before the start: 7 - 14 = -7.
    Wheel(View(), 2);
    EXPECT_EQ(scheduler->ShownDays().first(), month.first() - 7);

    scheduler->SetViewType(VT::Week);
    // Read from the view instead of being written as a date, because the turns above have already
    // moved the days on show.
    const qint64 week = scheduler->ShownDays().first();
    Wheel(View(), -1);
    EXPECT_EQ(scheduler->ShownDays().first(), week + 7);
    EXPECT_EQ(scheduler->ShownDays().size(), 7);
}

TEST_F(SchedulerFixture, NavigatorTakesFocusAndItsArrowsMoveTheSelection)
{
    scheduler->SetViewType(VT::Month);
    scheduler->SelectDays(Day(2024, 5, 8), Day(2024, 5, 8));
    TSchedulerDateNavigator *navigator = scheduler->DateNavigator();
    EXPECT_EQ(navigator->focusPolicy(), Qt::StrongFocus);
    navigator->setFocus();
    QTest::keyClick(navigator, Qt::Key_Right);
    EXPECT_NEAR(scheduler->SelStart(), At(2024, 5, 9), OneMillisecond);
    QTest::keyClick(navigator, Qt::Key_Down);
    EXPECT_NEAR(scheduler->SelStart(), At(2024, 5, 16), OneMillisecond);
    // Moving the selection from the navigator must not switch the view.
    EXPECT_EQ(scheduler->ViewType(), VT::Month);
    // Past the months on show: the navigator follows.
    for (int i = 0; i < 8; ++i)
        QTest::keyClick(navigator, Qt::Key_Down);
    // Eight weeks are 56 days: from May 16, 15 to the end of May, 30 for June and 11 into July.
    EXPECT_NEAR(scheduler->SelStart(), At(2024, 7, 11), OneMillisecond);
    // A day the navigator does not show has an empty rectangle, so this proves that it scrolled
    // along.
    EXPECT_FALSE(navigator->DayRect(Day(2024, 7, 11)).isEmpty());
}

TEST_F(SchedulerFixture, NavigatorShowsDaysWithItems)
{
    Add(At(2024, 5, 15, 9), At(2024, 5, 15, 10), "Meeting");
    // The finish is exclusive, so the trip covers May 20 to 22 and the 23rd must stay unmarked.
    Add(At(2024, 5, 20), At(2024, 5, 23), "Trip", true);
    TSchedulerDateNavigator *navigator = scheduler->DateNavigator();
    std::set<qint64> marked;
    // Asking for every day of May also catches days marked without an item.
    for (qint64 day = Day(2024, 5, 1); day <= Day(2024, 5, 31); ++day)
        if (navigator->DayHasItems(day))
            marked.insert(day);
    EXPECT_EQ(marked, (std::set<qint64>{Day(2024, 5, 15), Day(2024, 5, 20), Day(2024, 5, 21), Day(2024, 5, 22)}));
}

// --- "more" marks ---

class MoreMarks : public SchedulerFixture, public ::testing::WithParamInterface<VT>
{
protected:
    // The day must be among those on show, since its index picks the cell. The cast goes by the
    // test parameter and not by the current view, so this may be called only while the view of
    // that type is active, that is, before the click that opens the day view.
    QRect CellOf(qint64 day) const
    {
        const int index = int(View()->Days().indexOf(day));
        if (GetParam() == VT::Month)
            return static_cast<TSchedulerMonthView *>(View())->DayCell(index);
        return static_cast<TSchedulerWeekView *>(View())->DayBox(index);
    }
};

TEST_P(MoreMarks, ClickShowsTheDayInTheDayViewAndDoubleClickElsewhereMakesAnEvent)
{
    scheduler->SetViewType(GetParam());
    scheduler->SelectDays(Day(2024, 5, 8), Day(2024, 5, 8));
    // Fourteen one-hour items from 7:00 to 21:00, more than the cell has room for, so that the day
    // gets a mark.
    for (int i = 0; i < 14; ++i)
        Add(At(2024, 5, 9, 7 + i), At(2024, 5, 9, 8 + i), QStringLiteral("busy %1").arg(i));
    Paint();
    const QRect cell = CellOf(Day(2024, 5, 9));
    const QPoint mark = SchedulerPaint::MoreMarkRect(cell).center();
    ASSERT_EQ(View()->MoreMarkDayAt(mark), Day(2024, 5, 9));
    // May 10 has no items, so the same spot in its cell is no mark.
    EXPECT_EQ(View()->MoreMarkDayAt(SchedulerPaint::MoreMarkRect(CellOf(Day(2024, 5, 10))).center()), -1);

    // The handler notes which item is to be edited and refuses through allow, so no editing
    // follows. A null item stands for an event yet to be made.
    std::vector<TSchedulerItem *> asked;
    QObject::connect(scheduler.get(), &TScheduler::BeforeEditing,
                     [&](TSchedulerItem *item, bool, bool *allow) { asked.push_back(item), *allow = false; });
    // Below the day's caption, beside the items: an empty slot of the day.
    QTest::mouseDClick(View(), Qt::LeftButton, {}, QPoint(cell.left() + 3, cell.bottom() - 1));
    // This is a list with one null entry, not an empty list: exactly one request came, and it was
    // for a new event.
    EXPECT_EQ(asked, std::vector<TSchedulerItem *>{nullptr});
    EXPECT_EQ(scheduler->ViewType(), GetParam());

    // Watched from here on, so that the count covers the click on the mark alone. Going to another
    // day and another view at once must still report a single change.
    QSignalSpy viewChanged(scheduler.get(), &TScheduler::ViewTypeChanged);
    QTest::mouseClick(View(), Qt::LeftButton, {}, mark);
    EXPECT_EQ(scheduler->ViewType(), VT::Day);
    EXPECT_EQ(scheduler->ShownDays(), QList<qint64>{Day(2024, 5, 9)});
    EXPECT_EQ(viewChanged.count(), 1);
}

INSTANTIATE_TEST_SUITE_P(WeekAndMonth, MoreMarks, ::testing::Values(VT::Month, VT::Week),
                         [](const auto &info) { return info.param == VT::Month ? "Month" : "Week"; });

TEST_F(SchedulerFixture, AllDayBandGrowsThenScrollsSoThatEveryItemIsReachable)
{
    scheduler->SelectDays(Day(2024, 5, 8), Day(2024, 5, 8));
    // No view type is set here, so the cast relies on the scheduler starting out in the day view.
    auto *day = static_cast<TSchedulerDayView *>(View());
    std::vector<TSchedulerItem *> items;
    for (int i = 0; i < 3; ++i)
        items.push_back(Add(At(2024, 5, 8), At(2024, 5, 9), QStringLiteral("all day %1").arg(i), true));
    Paint();
    EXPECT_EQ(day->AllDayRows(), 3);
    EXPECT_FALSE(day->AllDayScrollBar()->isVisible());

    for (int i = 3; i < 14; ++i)
        items.push_back(Add(At(2024, 5, 8), At(2024, 5, 9), QStringLiteral("all day %1").arg(i), true));
    Paint();
    EXPECT_EQ(day->AllDayRowsNeeded(), 14);
    // The band grows past three rows but stops short of all fourteen, leaving space for the hours;
    // the scroll bar makes up for the rest.
    EXPECT_LT(day->AllDayRows(), 14);
    EXPECT_GT(day->AllDayRows(), 3);
    ASSERT_TRUE(day->AllDayScrollBar()->isVisible());
    std::set<TSchedulerItem *> seen;
    // An item scrolled out of the band has an empty rectangle. No single position shows all
    // fourteen, so the items seen are gathered over all positions, the maximum included.
    for (int value = 0; value <= day->AllDayScrollBar()->maximum(); ++value) {
        day->AllDayScrollBar()->setValue(value);
        for (TSchedulerItem *item : items)
            if (!day->ItemRect(item).isEmpty())
                seen.insert(item);
    }
    EXPECT_EQ(seen.size(), items.size());
    // The wheel over the band scrolls the band, not the hours.
    day->AllDayScrollBar()->setValue(0);
    const int hours = day->FirstVisibleRow();
    // The height comes from the first item, which is why the band is scrolled back to the top
    // first: an item out of sight would give no point inside the band.
    const QPointF band(day->width() / 2.0, day->ItemRect(items[0]).center().y());
    QWheelEvent down(band, day->mapToGlobal(band), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(day, &down);
    // One notch moves the band by one row.
    EXPECT_EQ(day->AllDayScrollBar()->value(), 1);
    EXPECT_EQ(day->FirstVisibleRow(), hours);
}

// --- the day view's hours ---

TEST_F(SchedulerFixture, DayViewOpensAtTheWorkStartAndMarksTheTime)
{
    // Low enough that the hours scroll as far as the work start.
    scheduler->resize(1100, 420);
    // Lets events left pending by the resize run, so that the scrolling below works with the new
    // height.
    QCoreApplication::processEvents();
    TSchedulerOptions options;
    options.WorkStart = 9.5 * OneHour;
    scheduler->SetOptions(options);
    // Leaving for the month view makes the later switch to the day view a real change, with the
    // new work start already in place.
    scheduler->SetViewType(VT::Month);
    scheduler->SelectDays(Day(2024, 5, 8), Day(2024, 5, 8));
    scheduler->SetViewType(VT::Day);
    auto *day = static_cast<TSchedulerDayView *>(View());
    // Rows are half hours counted from midnight, so 9:30 is row 9.5 * 2 = 19.
    EXPECT_EQ(day->FirstVisibleRow(), 19);
    // A selection made by the program does not scroll away from it.
    scheduler->SetTimeSelection(At(2024, 5, 8, 23), At(2024, 5, 8, 23, 30));
    EXPECT_EQ(day->FirstVisibleRow(), 19);

    // The clock stands at 10:17 on May 8.
    Paint();
    TDateTime s = 0, f = 0;
    const int y = day->NowLineY();
    // NowLineY gives -1 when there is no line to draw, and looking up a slot at that height would
    // tell nothing.
    ASSERT_GE(y, 0);
    ASSERT_TRUE(day->SlotAt(QPoint(day->width() / 2, y), s, f));
    // 10:17 lies in the slot from 10:00 to 10:30, so the slot under the line starts at 10:00.
    EXPECT_NEAR(s, At(2024, 5, 8, 10), OneMillisecond);
    scheduler->SelectDays(Day(2024, 5, 9), Day(2024, 5, 9));
    // The line belongs to today, and May 9 is not today by the test clock.
    EXPECT_EQ(day->NowLineY(), -1);
}

// --- hints and marks ---

class ItemHints : public SchedulerFixture
{
protected:
    void SetUp() override
    {
        // The expected hints hold dates and times as written in the United States. The locale is
        // set before the fixture's own SetUp, so that whatever is built there already uses it.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        SchedulerFixture::SetUp();
    }
    void TearDown() override
    {
        SchedulerFixture::TearDown();
        // The default locale is shared by the whole process, so it is put back for the tests that
        // follow.
        QLocale::setDefault(QLocale::system());
    }
};

TEST_F(ItemHints, TellTimeSubjectPlaceAndRepetition)
{
    TSchedulerItem *lunch = Add(At(2024, 5, 8, 11), At(2024, 5, 8, 12, 30), "Lunch with a very long subject that is cut");
    lunch->SetLocation("Canteen");
    lunch->SetRecurring(true);
    // Within one day the date is written once, before both times. Place and repetition add a line
    // each only when set; the trip below has neither and gets two lines.
    EXPECT_EQ(SchedulerPaint::ItemHintLines(*lunch),
              (QStringList{QStringLiteral("5/8/24, 11:00 AM \u2013 12:30 PM"), "Lunch with a very long subject that is cut",
                           "Location: Canteen", "Repeats"}));
    TSchedulerItem *trip = Add(At(2024, 5, 8), At(2024, 5, 11), "<b>Trip</b>", true);
    // The exclusive finish of May 11 is shown as May 10, the last day the trip covers. The lines
    // keep the subject as typed; escaping is left to ItemHint.
    EXPECT_EQ(SchedulerPaint::ItemHintLines(*trip), (QStringList{QStringLiteral("5/8/24 \u2013 5/10/24, all day"), "<b>Trip</b>"}));
    // A subject is the user's text, never markup.
    EXPECT_TRUE(SchedulerPaint::ItemHint(*trip).contains("&lt;b&gt;Trip&lt;/b&gt;"));
    // Checked as well as the escaped form, since a hint holding both would still be shown with
    // markup.
    EXPECT_FALSE(SchedulerPaint::ItemHint(*trip).contains("<b>Trip</b>"));
}

TEST_F(ItemHints, ShowAsTooltipOverTheItemOnly)
{
    scheduler->SelectDays(Day(2024, 5, 8), Day(2024, 5, 8));
    TSchedulerItem *lunch = Add(At(2024, 5, 8, 11), At(2024, 5, 8, 12), "Lunch");
    const QPoint on = CentreOf(lunch);
    // A tooltip request is sent by hand, so the test need not wait for the pointer to rest on the
    // item.
    QHelpEvent over(QEvent::ToolTip, on, View()->mapToGlobal(on));
    QCoreApplication::sendEvent(View(), &over);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_TRUE(QToolTip::text().contains("Lunch"));
    // Far enough down to be clear of an item one hour long.
    const QPoint off = on + QPoint(0, 200);
    QHelpEvent beside(QEvent::ToolTip, off, View()->mapToGlobal(off));
    QCoreApplication::sendEvent(View(), &beside);
    // Qt events start out accepted, so this shows that the view turned the request down where
    // there is no item.
    EXPECT_FALSE(beside.isAccepted());
    // The tooltip belongs to the whole application and would otherwise stay visible into the next
    // test.
    QToolTip::hideText();
}

} // namespace
