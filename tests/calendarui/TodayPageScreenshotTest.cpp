// A picture of the Today page on the sample data file for a person to look
// at: runs only when QV_TODAY_SHOTS names a folder and QV_DEMO_FILE the
// sample file.
#include "CalendarModel.h"
#include "HeDBFileBase.h"
#include "TodayEventTaskViewFrames.h"
#include "TodayForm.h"
#include "ycOptions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(TodayPageScreenshots, TheSampleFile)
{
    const QString folder = qEnvironmentVariable("QV_TODAY_SHOTS");
    const QString demo = qEnvironmentVariable("QV_DEMO_FILE");
    if (folder.isEmpty() || demo.isEmpty())
        GTEST_SKIP() << "set QV_TODAY_SHOTS and QV_DEMO_FILE to write the picture";
    QTemporaryDir dir;
    // The page works on a copy in the temporary folder, so the sample file stays as it is.
    const QString copy = dir.filePath(QStringLiteral("Demo.hef"));
    ASSERT_TRUE(QFile::copy(demo, copy));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    qputenv("QUORVANE_HOME", dir.path().toUtf8());
    // Comes after the home variable is set, so a new options instance starts with the temporary
    // folder in its environment.
    TOptions::FreeInstance();
    TCalendarModel::Register();
    THeDBFileBase::Instance()->OpenFile(copy, QString());
    {
        // The page lives in this block only and is destroyed before the data file and the model
        // go.
        TTodayForm page;
        page.resize(1100, 620);
        page.show();
        QCoreApplication::processEvents();
        QDir().mkpath(folder);
        EXPECT_TRUE(page.grab().save(folder + "/today.png"));
        // The link under the mouse: the second event row.
        QTreeView *grid = page.EventFrame()->Grid();
        const QModelIndex group = grid->model()->index(0, 0);
        // Takes the second row of the first group, or the first when there is only one: two rows
        // give min(1, 1) = 1, one row gives 0. An empty group gives -1, hence an invalid index and
        // no hover picture.
        const QModelIndex row = grid->model()->index(std::min(1, grid->model()->rowCount(group) - 1), 0, group);
        if (row.isValid()) {
            const QPoint at = grid->visualRect(row).center();
            QMouseEvent move(QEvent::MouseMove, at, grid->viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                             Qt::NoModifier);
            // Sent straight to the viewport, so the hover look does not depend on where the real
            // cursor is.
            QCoreApplication::sendEvent(grid->viewport(), &move);
            QCoreApplication::processEvents();
            EXPECT_TRUE(page.grab().save(folder + "/today-hover.png"));
        }
    }
    THeDBFileBase::FreeInstance();
    TCalendarModel::Unregister();
    TOptions::FreeInstance();
    qunsetenv("QUORVANE_HOME");
}

} // namespace
