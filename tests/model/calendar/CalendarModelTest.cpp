/*
 * Runs the calendar model against a real data file and checks what the shared calendar manager
 * then offers. Set-up registers the model and creates the file in a temporary folder. One test
 * compares the stored rows with the manager's answers, before and after the file is closed. The
 * other sends an option change through the notification manager and expects the lunar calendar
 * back as the spare one.
 */
#include "CalendarMgr.h"
#include "CalendarModel.h"
#include "HeDBFileBase.h"
#include "LunarCalendar.h"
#include "ycAppInfo.h"
#include "db/ycDB.h"
#include "ycLocal.h"
#include "db/ycDataSet.h"
#include "ycOptions.h"
#include "ycOptionsNotification.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The model as the program registers it, on a new data file in a temporary
// folder with the settings file beside it.
class CalendarModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The home folder is set before the old options object is dropped, so an options object
        // made later in the test starts with the temporary folder in place.
        qputenv("QUORVANE_HOME", dir.path().toUtf8());
        TOptions::FreeInstance();
        TCalendarModel::Register();
        THeDBFileBase::Instance()->CreateAndOpen(dir.filePath(QStringLiteral("model.hef")), QString());
    }
    void TearDown() override
    {
        // The file object goes first, while the model is still registered; this reverses the order
        // in SetUp.
        THeDBFileBase::FreeInstance();
        TCalendarModel::Unregister();
        TOptions::FreeInstance();
        qunsetenv("QUORVANE_HOME");
    }
    QTemporaryDir dir;
};

TEST_F(CalendarModelTest, NewFileHasTheRegisteredCalendarsAndTheManagerServesThem)
{
    const QList<TCalendarRow> rows = TCalendarModel::ReadCalendarRows(*GetCurrentConnection());
    ASSERT_EQ(rows.size(), 2);
    EXPECT_TRUE(rows[0].isGregorianCalendar);
    EXPECT_FALSE(rows[1].isGregorianCalendar);
    EXPECT_EQ(QUuid::fromString(rows[1].calendarGUID), LunarCalendarGUID);

    TCalendarMgr &mgr = *TCalendarMgr::Instance();
    EXPECT_EQ(mgr.Count(), 2);
    ASSERT_NE(mgr.GetDefaultCalendar(), nullptr);
    EXPECT_EQ(mgr.GetDefaultCalendarID(), rows[0].id);
    EXPECT_EQ(mgr.GetCurrentSpareCalendar(), nullptr);

    THeDBFileBase::Instance()->Close();
    EXPECT_EQ(mgr.Count(), 0) << "closing the file drops its calendars";
}

TEST_F(CalendarModelTest, ChoosingTheLunarSpareCalendarInTheOptionsReachesTheManager)
{
    // Only a language that allows every calendar offers a spare one.
    QDir program(dir.filePath(QStringLiteral("program")));
    ASSERT_TRUE(program.mkpath(QStringLiteral("Language/Chs")));
    QFile language(program.filePath(QStringLiteral("Language/Language.ini")));
    ASSERT_TRUE(language.open(QIODevice::WriteOnly));
    language.write("[General]\r\nLanguage=Chs\r\n");
    language.close();
    QFile local(program.filePath(QStringLiteral("Language/Chs/Local.ini")));
    ASSERT_TRUE(local.open(QIODevice::WriteOnly));
    local.write("[General]\r\nAllowUseAllCalendars=1\r\n");
    local.close();
    // Both ini files are written and closed by now, so the locale object made after this reset can
    // find them under the new path.
    TAppInfo::SetAppPath(program.path() + u'/');
    TLocal::FreeInstance();

    TOptions::Instance().SetSpareCalendarGUID(LunarCalendarGUID);
    TOptionsNotificationMgr::Instance().Notify(ockCalendar);
    const TCalendar *spare = TCalendarMgr::Instance()->GetCurrentSpareCalendar();
    // Path and locale are process-wide, so they are put back before the assertion: a failing
    // ASSERT_NE returns at once and would leave them set for later tests.
    TAppInfo::SetAppPath(QString());
    TLocal::FreeInstance();
    ASSERT_NE(spare, nullptr);
    EXPECT_EQ(spare->GetCalendarGUID(), LunarCalendarGUID);
}

} // namespace
