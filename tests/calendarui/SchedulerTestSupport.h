/*
 * Freezes the time at 10:17 on May 8, 2024, then builds and shows a scheduler over a storage that
 * tests fill directly. Positions for clicks come from the active view after a fresh paint, so they
 * follow the latest items.
 */
#pragma once
// A scheduler on a fixed clock, shown offscreen, with helpers to add items
// and click at them.

#include "scheduler/Scheduler.h"
#include "scheduler/SchedulerDates.h"
#include "scheduler/SchedulerItem.h"
#include "scheduler/SchedulerStorage.h"
#include "scheduler/SchedulerView.h"

#include <QTest>
#include <gtest/gtest.h>

inline TDateTime At(int y, int m, int d, int h = 0, int min = 0)
{
    return EncodeDateTime(y, m, d, h, min, 0, 0);
}

inline qint64 Day(int y, int m, int d)
{
    return SchedulerDates::DayOf(EncodeDate(y, m, d));
}

class SchedulerFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The clock is set before the scheduler exists, so that nothing in it starts from the real
        // date.
        SetNowProvider([] { return At(2024, 5, 8, 10, 17); });
        scheduler = std::make_unique<TScheduler>();
        scheduler->SetStorage(&storage);
        scheduler->resize(1100, 760);
        scheduler->show();
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        // The scheduler goes while the fixed clock still holds.
        scheduler.reset();
        SetNowProvider(nullptr);
    }

    TSchedulerItem *Add(TDateTime start, TDateTime finish, const QString &caption, bool allDay = false)
    {
        TSchedulerItem *item = storage.CreateItem();
        item->SetCaption(caption);
        item->SetStart(start);
        item->SetFinish(finish);
        item->SetAllDayEvent(allDay);
        return item;
    }

    TSchedulerView *View() const { return scheduler->ActiveView(); }

    // Paints the active view so that its drawn texts are current.
    void Paint() const { (void)View()->grab(); }

    // The point is in the active view's coordinates, so clicks must be sent to View().
    QPoint CentreOf(const TSchedulerItem *item) const
    {
        Paint();
        return View()->ItemRect(item).center();
    }

    // Declared before the scheduler, so it is destroyed after it.
    TSchedulerStorage storage;
    std::unique_ptr<TScheduler> scheduler;
};
