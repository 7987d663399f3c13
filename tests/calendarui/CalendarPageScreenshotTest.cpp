// Pictures of the calendar page on the sample data file for a person to look
// at: runs only when QV_CALENDAR_SHOTS names a folder and QV_DEMO_FILE the
// sample file.
#include "CalendarForm.h"
#include "CalendarModel.h"
#include "CalendarOptions.h"
#include "HeDBFileBase.h"
#include "LunarCalendar.h"
#include "scheduler/Scheduler.h"
#include "scheduler/SchedulerDates.h"
#include "ycOptions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The user's options with the lunar calendar as spare calendar, whatever the
// language allows.
class TLunarSpareOptions : public ICalendarOptions
{
public:
    bool HasSpareCalendar() const override { return true; }
    QUuid GetSpareCalendarGUID() const override { return LunarCalendarGUID; }
    bool GetAllowUseAllCalendars() const override { return true; }
    // The week settings are passed through to the user's options; only the answers about the spare
    // calendar are fixed.
    int GetFirstDayOfWeek() const override { return TOptions::Instance().GetFirstDayOfWeek(); }
    quint8 GetWorkdays() const override { return TOptions::Instance().GetWorkdays(); }
    int GetFirstWeekOfYear() const override { return TOptions::Instance().GetFirstWeekOfYear(); }
};

TEST(CalendarPageScreenshots, MonthAndDayViewsOnTheSampleFile)
{
    const QString folder = qEnvironmentVariable("QV_CALENDAR_SHOTS");
    const QString demo = qEnvironmentVariable("QV_DEMO_FILE");
    if (folder.isEmpty() || demo.isEmpty())
        GTEST_SKIP() << "set QV_CALENDAR_SHOTS and QV_DEMO_FILE to write the pictures";
    QTemporaryDir dir;
    const QString copy = dir.filePath(QStringLiteral("Demo.hef"));
    // The form works on a copy, so the sample file itself is not changed.
    ASSERT_TRUE(QFile::copy(demo, copy));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // Set before the old options are freed, so that the next TOptions instance is created with the
    // temporary folder as its home.
    qputenv("QUORVANE_HOME", dir.path().toUtf8());
    TOptions::FreeInstance();
    TCalendarModel::Register();
    TLunarSpareOptions lunar;
    TCalendarOptionsFactory::SetCalendarOptionsProvider([&lunar] { return &lunar; });
    THeDBFileBase::Instance()->OpenFile(copy, QString());
    {
        // The inner block destroys the form before the data file and the model it uses are taken
        // down.
        TCalendarForm page;
        page.resize(1280, 820);
        page.show();
        QCoreApplication::processEvents();
        page.SetViewKind(cvkMonth);
        QCoreApplication::processEvents();
        QDir().mkpath(folder);
        EXPECT_TRUE(page.grab().save(folder + "/calendar-month.png"));
        const qint64 today = SchedulerDates::DayOf(Today());
        // These are day numbers, so monday + 4 is the Friday and the scheduler is asked for one
        // working week, whatever day today is.
        const qint64 monday = SchedulerDates::WeekStart(today, 1);
        page.Scheduler()->NavigatorSelectionRequested(monday, monday + 4, false);
        QCoreApplication::processEvents();
        EXPECT_TRUE(page.grab().save(folder + "/calendar-day.png"));
    }
    // Undone in turn once the form is gone; the variable is removed too, because its folder
    // disappears with this test.
    THeDBFileBase::FreeInstance();
    TCalendarModel::Unregister();
    TOptions::FreeInstance();
    qunsetenv("QUORVANE_HOME");
}

} // namespace
