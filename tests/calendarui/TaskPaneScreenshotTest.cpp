// Pictures of the calendar page with its task pane and of the event list on
// the sample data file, for a person to look at: runs only when
// QV_TASKPANE_SHOTS names a folder and QV_DEMO_FILE the sample file.
#include "CalendarForm.h"
#include "CalendarModel.h"
#include "CalendarUIModule.h"
#include "pages/EventViewForm.h"
#include "HeDBFileBase.h"
#include "pages/TaskViewForm.h"
#include "ViewsModule.h"
#include "ycFileOptions.h"
#include "ycOptions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(TaskPaneScreenshots, CalendarPageWithItsTaskPaneAndTheEventList)
{
    const QString folder = qEnvironmentVariable("QV_TASKPANE_SHOTS");
    const QString demo = qEnvironmentVariable("QV_DEMO_FILE");
    if (folder.isEmpty() || demo.isEmpty())
        GTEST_SKIP() << "set QV_TASKPANE_SHOTS and QV_DEMO_FILE to write the pictures";
    QTemporaryDir dir;
    const QString copy = dir.filePath(QStringLiteral("Demo.hef"));
    ASSERT_TRUE(QFile::copy(demo, copy));
    // QFile::copy carries over the source's permissions, so a read-only sample would give a
    // read-only copy; the owner gets write access before the file is opened.
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    qputenv("QUORVANE_HOME", dir.path().toUtf8());
    // Freed once the home variable points into the temporary folder, so that an options instance
    // created from here on finds that folder in its environment.
    TOptions::FreeInstance();
    TViewsModule::Register();
    TCalendarUIModule::Register();
    THeDBFileBase::Instance()->OpenFile(copy, QString());
    QDir().mkpath(folder);
    {
        // The task pane's options are set before the form is constructed. The block ends the
        // form's life before the data file is closed below.
        TGeneralFileOptions &options = TFileOptions::Instance().GetGeneralFileOptions();
        options.ShowCalendarTaskPane = true;
        options.CalendarTaskPaneViewKind = ctpvkTaskOfNext7Days;
        TCalendarForm page;
        page.resize(1280, 820);
        page.show();
        QCoreApplication::processEvents();
        page.SetViewKind(cvkWeek);
        QCoreApplication::processEvents();
        EXPECT_TRUE(page.grab().save(folder + "/calendar-taskpane.png"));
    }
    // The first pass pictures the events, the second the tasks. The view belongs to its pass, so
    // it is gone before the next one is built and before the file closes.
    for (const bool events : {true, false}) {
        std::unique_ptr<TInfoViewBaseForm> view;
        if (events)
            view = std::make_unique<TEventViewForm>();
        else
            view = std::make_unique<TTaskViewForm>();
        view->resize(1100, 700);
        view->show();
        view->ShowAll();
        // Lets posted layout and update events run, so that the picture shows the filled list at
        // its final size.
        QCoreApplication::processEvents();
        EXPECT_TRUE(view->grab().save(folder + (events ? "/event-list.png" : "/task-list.png")));
    }
    THeDBFileBase::FreeInstance();
    TCalendarModel::Unregister();
    TOptions::FreeInstance();
    qunsetenv("QUORVANE_HOME");
}

} // namespace
