// Pictures of the event editor for a person to look at: a series on its
// recurrence page and the editor of one occurrence. Runs only when
// QV_RECURRENCE_SHOTS names a folder to write them to.
#include "CalendarModel.h"
#include "CalendarUIModule.h"
#include "EditEventForm.h"
#include "editors/EditInfoFormRegistry.h"
#include "EventRecord.h"
#include "HeDBFileBase.h"
#include "HeSQLiteDBFile.h"
#include "ViewsModule.h"
#include "util/ycDateTime.h"
#include "ycOptions.h"

#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QTabWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Stores one monthly series, then grabs its editor on the general page, on the recurrence page and
// opened for a single occurrence. The skip comes before any setting is touched, so a skipped run
// leaves nothing to restore.
TEST(EditEventFormScreenshots, SeriesOnItsRecurrencePageAndAnOccurrence)
{
    const QString folder = qEnvironmentVariable("QV_RECURRENCE_SHOTS");
    if (folder.isEmpty())
        GTEST_SKIP() << "set QV_RECURRENCE_SHOTS to write the pictures";
    QTemporaryDir dir;
    // A default-constructed QLocale takes the current default, so it has to be made before the
    // next line replaces that default.
    const QLocale savedLocale;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    qputenv("QUORVANE_HOME", dir.path().toUtf8());
    // Freed after the home folder is set, so that options loaded earlier under another folder are
    // not used for the pictures.
    TOptions::FreeInstance();
    TCalendarModel::Register();
    TViewsModule::Register();
    TCalendarUIModule::Register();
    THeDBFileBase::RegisterClass<THeSQLiteDBFile>();
    THeDBFileBase::Instance()->CreateAndOpen(dir.filePath(QStringLiteral("shots.hef")), QString());
    QDir().mkpath(folder);
    {
        const TDateTime start = EncodeDateTime(2024, 5, 6, 9, 0, 0, 0);
        // The enclosing block releases this event before the data file is closed below.
        TEvent::TPtr event = TEvent::Create();
        event->SetContent(QStringLiteral("Team meeting"));
        event->SetPlace(QStringLiteral("Room 4"));
        event->SetStartTime(start);
        // Times count in days, so 1.5 / 24 is an hour and a half, the 90 minutes given to the
        // recurrence defaults below.
        event->SetEndTime(start + 1.5 / 24);
        event->SetPriority(TEventTaskPriority::High);
        TRecurrenceInfo info;
        TRecurrenceInfo::SetDefaults(info, 90, start);
        info.SetPattern(TRecurrencePatternType::Monthly);
        // 6 May 2024 is the first Monday of its month. The next occurrence is the first Monday of
        // June, the 3rd, which is the one opened further down.
        info.SetMonthlySubPattern(TMonthlyAnnuallySubPattern::NthDayOfWeek);
        info.SetRangeType(TRecurrenceRangeType::EndAfterOccurrences);
        TRecurrenceInfo::CopyRecurrenceInfo(info, *event);
        event->Save();

        auto *series = dynamic_cast<TEditEventForm *>(
            TEditInfoBaseForm::OpenInfo(TEvent::StaticInfoClass(), NoneID, event->GetID()));
        ASSERT_NE(series, nullptr);
        // Lets pending layout and paint work finish, so the picture shows the window in its final
        // state.
        QApplication::processEvents();
        EXPECT_TRUE(series->grab().save(folder + "/event-series-general.png"));
        auto *pages = series->findChild<QTabWidget *>(QStringLiteral("pcMain"));
        ASSERT_NE(pages, nullptr);
        pages->setCurrentWidget(series->findChild<QWidget *>(QStringLiteral("tsRecurrence")));
        QApplication::processEvents();
        EXPECT_TRUE(series->grab().save(folder + "/event-series-recurrence.png"));

        auto *occurrence = dynamic_cast<TEditEventForm *>(TEditInfoBaseForm::OpenInfoWithKey(
            TEvent::StaticInfoClass(), NoneID, QVariant(EncodeDateTime(2024, 6, 3, 9, 0, 0, 0)), event->GetID()));
        ASSERT_NE(occurrence, nullptr);
        QApplication::processEvents();
        EXPECT_TRUE(occurrence->grab().save(folder + "/event-occurrence.png"));
    }
    TEditInfoFormRegistry::Instance().CloseAll();
    // Widgets released with deleteLater live until this event is delivered. Delivering it here
    // destroys the editors while the data file is still open.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    THeDBFileBase::FreeInstance();
    TOptions::FreeInstance();
    // The variable and the default locale belong to the whole process, so both are put back for
    // the tests that follow.
    qunsetenv("QUORVANE_HOME");
    QLocale::setDefault(savedLocale);
}

} // namespace
