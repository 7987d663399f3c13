// Pictures of the scheduler for a person to look at: runs only when
// QV_SCHEDULER_SHOTS names a folder to write them to.
#include "CalendarMgr.h"
#include "CalendarOptions.h"
#include "CalendarRegistry.h"
#include "GregorianCalendar.h"
#include "HeCxSchedulerDrawExtender.h"
#include "LunarCalendar.h"
#include "SchedulerTestSupport.h"
#include "scheduler/SchedulerDayView.h"
#include "scheduler/YcCxSchedulerDrawExtender.h"

#include <QDir>
#include <QLabel>

namespace {

// Options that name the lunar calendar as the spare one, so the pictures have a second calendar to
// draw beside the Gregorian dates. The workday mask 0x3E has bits 1 to 5 set.
class TLunarSpare : public ICalendarOptions
{
public:
    bool HasSpareCalendar() const override { return true; }
    QUuid GetSpareCalendarGUID() const override { return LunarCalendarGUID; }
    bool GetAllowUseAllCalendars() const override { return false; }
    int GetFirstDayOfWeek() const override { return 1; }
    quint8 GetWorkdays() const override { return 0x3E; }
    int GetFirstWeekOfYear() const override { return 0; }
};

TEST_F(SchedulerFixture, ScreenshotsOfMonthAndDayViews)
{
    const QString folder = qEnvironmentVariable("QV_SCHEDULER_SHOTS");
    // The skip returns from the test before any global provider, loader or draw extender is
    // installed, so this path has nothing to undo.
    if (folder.isEmpty())
        GTEST_SKIP() << "set QV_SCHEDULER_SHOTS to write the pictures";
    // The provider hands out the address of this local, so it must be taken away again before the
    // test returns.
    TLunarSpare options;
    TCalendarOptionsFactory::SetCalendarOptionsProvider([&options] { return &options; });
    const QList<TCalendarRow> rows{{1, CalendarGUIDToText(GregorianCalendarGUID), QStringLiteral("Gregorian"), true},
                                   {2, CalendarGUIDToText(LunarCalendarGUID), QString::fromUtf8("农历"), false}};
    // The loader is in place before the file counts as opened. It holds its own copy of the rows
    // and so does not depend on this scope.
    TCalendarMgr::Instance()->SetRowLoader([rows] { return rows; });
    TCalendarMgr::Instance()->FileOpened();
    InstallSpareCalendarDrawExtender();

    auto colored = [&](TSchedulerItem *item, int bgr) { item->SetLabelColor(bgr); };
    Add(At(2024, 5, 6, 9), At(2024, 5, 6, 10), "Team meeting");
    // This item and the next overlap from 10:00 to 10:30, which puts two items competing for the
    // same time into the pictures.
    colored(Add(At(2024, 5, 8, 9), At(2024, 5, 8, 10, 30), "Project review"), 0xB5E4FF);
    colored(Add(At(2024, 5, 8, 10), At(2024, 5, 8, 11), "Call with supplier"), 0xD0F0C0);
    Add(At(2024, 5, 8, 12), At(2024, 5, 8, 13), "Lunch with Anna")->SetLocation("Riverside Cafe");
    colored(Add(At(2024, 5, 8, 15), At(2024, 5, 8, 16, 30), "Dentist"), 0xC0C0FF);
    // The finish is exclusive: midnight on May 11 makes this an event of two days, May 9 and 10.
    colored(Add(At(2024, 5, 9), At(2024, 5, 11), "Trade fair", true), 0xF0D8B0);
    colored(Add(At(2024, 5, 7), At(2024, 5, 8), "Mother's birthday", true), 0xC8C8FF);
    Add(At(2024, 5, 10, 14), At(2024, 5, 10, 15), "Budget planning");
    for (int d = 13; d <= 17; ++d)
        Add(At(2024, 5, d, 8, 30), At(2024, 5, d, 9), "Daily stand-up");
    colored(Add(At(2024, 5, 20), At(2024, 5, 25), "Holiday in Lisbon", true), 0xB0E8E8);
    Add(At(2024, 5, 21, 18), At(2024, 5, 21, 19), "Evening run");
    Add(At(2024, 5, 28, 10), At(2024, 5, 28, 11), "Quarterly report");
    // Six interviews back to back, from 9:00 to 15:00, crowd a single day of the month picture.
    for (int i = 0; i < 6; ++i)
        Add(At(2024, 5, 30, 9 + i), At(2024, 5, 30, 10 + i), QStringLiteral("Interview %1").arg(i + 1));

    auto *pane = new QLabel(QStringLiteral("Tasks"));
    pane->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    pane->setStyleSheet(QStringLiteral("background: white; border: 1px solid #8DAED9; padding: 4px;"));
    scheduler->SetControlBoxWidget(pane);
    scheduler->resize(1280, 800);

    scheduler->SetViewType(TSchedulerViewType::Month);
    scheduler->SelectDays(Day(2024, 5, 8), Day(2024, 5, 8));
    // Saving a pixmap does not create missing folders, so the folder is made before the first
    // picture.
    QDir().mkpath(folder);
    EXPECT_TRUE(scheduler->grab().save(folder + "/scheduler-month.png"));

    scheduler->NavigatorSelectionRequested(Day(2024, 5, 6), Day(2024, 5, 10), false);
    // Rows are half hours counted from midnight, so row 15 is 7:30. The cast relies on the five
    // requested days having brought up the day view.
    static_cast<TSchedulerDayView *>(View())->ScrollToRow(15);
    scheduler->SetTimeSelection(At(2024, 5, 9, 11), At(2024, 5, 9, 12));
    EXPECT_TRUE(scheduler->grab().save(folder + "/scheduler-day.png"));

    scheduler->SetViewType(TSchedulerViewType::Week);
    EXPECT_TRUE(scheduler->grab().save(folder + "/scheduler-week.png"));

    // These settings outlive the fixture, whose teardown resets only the scheduler and the clock.
    // The checks above are EXPECTs, so a failed save still reaches this cleanup.
    SetSchedulerDrawExtender(nullptr);
    TCalendarMgr::Instance()->FileClosing();
    TCalendarOptionsFactory::SetCalendarOptionsProvider(nullptr);
}

} // namespace
