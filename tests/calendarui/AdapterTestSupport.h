/*
 * Gives each test a temporary home folder, a fixed clock, a US English locale and a newly created
 * data file, and undoes these global settings afterwards. The event helpers return unsaved
 * records, so a test can change them further before it calls Save. The item helpers look through
 * the virtual Adapter, which lets a derived fixture point them at a different storage.
 */
#pragma once
// A new data file with the calendar model on a fixed clock (2024-03-01
// 08:00), and helpers that save events.

#include "CalendarModel.h"
#include "EventRecord.h"
#include "HeCxSchedulerStorage.h"
#include "HeDBFileBase.h"
#include "scheduler/SchedulerItem.h"
#include "scheduler/SchedulerStorage.h"
#include "util/ycDateUtils.h"
#include "ycInfoTypes.h"
#include "ycOptions.h"

#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

inline TDateTime EventAt(int y, int m, int d, int h = 0, int min = 0)
{
    return EncodeDateTime(y, m, d, h, min, 0, 0);
}

class AdapterFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        savedLocale = QLocale();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // The home folder and the clock are set before the old options instance is dropped, so the
        // next one is made under them.
        qputenv("QUORVANE_HOME", dir.path().toUtf8());
        SetNowProvider([] { return EventAt(2024, 3, 1, 8, 0); });
        TOptions::FreeInstance();
        TCalendarModel::Register();
        THeDBFileBase::Instance()->CreateAndOpen(dir.filePath(QStringLiteral("events.hef")), QString());
    }
    void TearDown() override
    {
        // The adapter goes first, while the data file it works on is still open.
        adapter.reset();
        THeDBFileBase::FreeInstance();
        TCalendarModel::Unregister();
        TOptions::FreeInstance();
        SetNowProvider({});
        qunsetenv("QUORVANE_HOME");
        QLocale::setDefault(savedLocale);
    }

    // The adapter whose items the helpers look at.
    virtual THeCxSchedulerStorage &Adapter()
    {
        // Made on first use, so events saved before that are already in the file when the adapter
        // appears.
        if (!adapter)
            adapter = std::make_unique<THeCxSchedulerStorage>();
        return *adapter;
    }

    TEvent::TPtr NewEvent(const QString &content, TDateTime start, TDateTime end)
    {
        TEvent::TPtr event = TEvent::Create();
        event->SetContent(content);
        event->SetStartTime(start);
        event->SetEndTime(end);
        const int root = TInfoTypeMgr::Instance().GetRootFolderID(TEvent::StaticInfoClass().GetInfoTypeID());
        event->GetFolders().Add(root, QStringLiteral("root"));
        return event;
    }
    // A daily series whose first occurrence is `first`, without end for count 0.
    TEvent::TPtr NewDaily(const QString &content, TDateTime first, TDateTime firstEnd, int count = 0)
    {
        TEvent::TPtr event = NewEvent(content, first, firstEnd);
        event->SetRecurrencePattern(TRecurrencePatternType::Daily);
        event->SetDailySubPattern(TDailySubPattern::EveryNDays);
        event->SetRecurrenceFrequency(1);
        // The cast to a whole number cuts off the time of day: 1 March 07:00 becomes 1 March
        // 00:00.
        event->SetRecurrenceStartDate(TDateTime(qint64(first)));
        event->SetRecurrenceTimes(count);
        event->SetRecurrenceRangeType(count > 0 ? TRecurrenceRangeType::EndAfterOccurrences
                                                : TRecurrenceRangeType::NoEndDate);
        // The end date is the day of the last occurrence: ten days from 1 March end on 10 March,
        // hence count - 1.
        if (count > 0)
            event->SetRecurrenceEndDate(TDateTime(qint64(first)) + count - 1);
        return event;
    }

    std::vector<TSchedulerItem *> ItemsOf(int id)
    {
        // A series gives one item per occurrence. The storage keeps ownership of the items.
        std::vector<TSchedulerItem *> items;
        TSchedulerStorage *storage = Adapter().Storage();
        for (int i = 0; i < storage->Count(); ++i)
            if (THeCxSchedulerStorage::GetEventID(storage->Item(i)) == id)
                items.push_back(storage->Item(i));
        return items;
    }
    int ItemsAt(int id, TDateTime scheduled)
    {
        // Compares the time the series planned, not the actual start, so a moved occurrence counts
        // at its old time.
        int n = 0;
        for (TSchedulerItem *item : ItemsOf(id))
            n += TDateUtils::SameDateTime(THeCxSchedulerStorage::GetScheduledTime(item), scheduled) ? 1 : 0;
        return n;
    }

    QTemporaryDir dir;
    QLocale savedLocale;
    std::unique_ptr<THeCxSchedulerStorage> adapter;
};
