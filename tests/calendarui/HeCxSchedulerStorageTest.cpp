/*
 * Checks how saved events become scheduler items: which months are loaded, which items a load, a
 * save or a deletion leaves, and how a refresh batch brings in changes made under a lock. Most
 * cases save events, load months through the adapter and count the items carrying the event's id,
 * telling occurrences apart by their scheduled time. The expected numbers rest on a first window
 * from October 2023 to September 2024, so moving that window changes them. The last test covers
 * the batch by itself, without an adapter.
 */
#include "AdapterTestSupport.h"
#include "ReloadEventParas.h"
#include "TaskRecord.h"
#include "util/ycException.h"

#include <set>

namespace {

TEST_F(AdapterFixture, FirstWindowIsTwelveMonthsAroundToday)
{
    // Keys are year and month run together. Counted from March 2024, the window takes five months
    // before and six after: 5 + 1 + 6 = 12.
    const QStringList keys = Adapter().LoadedMonthKeys();
    ASSERT_EQ(keys.size(), 12);
    EXPECT_EQ(keys.first(), QStringLiteral("202310"));
    EXPECT_EQ(keys.last(), QStringLiteral("202409"));
    // A range ends on its last day, 30 September, and not on the first day after it.
    EXPECT_EQ(Adapter().GetLoadedRanges(), (TDateRangeDynArray{{EventAt(2023, 10, 1), EventAt(2024, 9, 30)}}));
    EXPECT_EQ(Adapter().Storage()->CustomFieldName(THeCxSchedulerStorage::EventIDField), QStringLiteral("EventID"));
    EXPECT_EQ(Adapter().Storage()->CustomFieldName(THeCxSchedulerStorage::ScheduledTimeField), QStringLiteral("ScheduledTime"));
}

TEST_F(AdapterFixture, LoadedMonthsRunNoQueryAndNewOnesOnlyTheirSpan)
{
    const int queries = Adapter().QueryCount();
    // The later date is given first on purpose: LoadRange accepts the two in either order, while
    // LoadMonths below throws when the end precedes the start.
    Adapter().LoadRange(EventAt(2024, 9, 30, 23), EventAt(2023, 10, 1));
    EXPECT_EQ(Adapter().QueryCount(), queries);
    Adapter().LoadMonths(2023, 8, 2024, 11);
    // Four months are new, two on either side of the loaded twelve, and one query fetches them
    // together. That makes 16 keys.
    EXPECT_EQ(Adapter().QueryCount(), queries + 1);
    EXPECT_EQ(Adapter().LoadedMonthKeys().size(), 16);
    EXPECT_THROW(Adapter().LoadMonths(2024, 5, 2024, 4), EAssertionFailed);
}

TEST_F(AdapterFixture, HalfLoadedSpanMakesItemsOnlyForTheNewMonths)
{
    auto series = NewDaily("Walk", EventAt(2023, 6, 1, 7), EventAt(2023, 6, 1, 8));
    series->Save();
    Adapter();
    const int id = series->GetID();
    // The span holds 29 February 2024, hence 366 daily occurrences.
    EXPECT_EQ(ItemsOf(id).size(), size_t(366)); // 2023-10-01 .. 2024-09-30
    Adapter().LoadMonths(2023, 8, 2024, 11);
    const auto items = ItemsOf(id);
    std::set<TDateTime> times;
    for (const TSchedulerItem *item : items)
        times.insert(THeCxSchedulerStorage::GetScheduledTime(item));
    // The set drops equal times, so matching sizes prove that no occurrence was made twice.
    EXPECT_EQ(times.size(), items.size());
    // August and September 2023, the first window, then October and November 2024: 488 in all.
    EXPECT_EQ(items.size(), size_t(31 + 30 + 366 + 31 + 30));
}

TEST_F(AdapterFixture, RangeEdgesOfSeries)
{
    // The last occurrence within the window starts on 30 September at 23:30 and ends in October.
    // It still gets its item, so 20 to 30 September gives 11.
    auto late = NewDaily("Late", EventAt(2024, 9, 20, 23, 30), EventAt(2024, 9, 21, 0, 15));
    late->Save();
    // Starts one day past the window, so it must give no item although it is saved.
    auto after = NewDaily("After", EventAt(2024, 10, 1, 9), EventAt(2024, 10, 1, 10));
    after->Save();
    EXPECT_EQ(ItemsAt(late->GetID(), EventAt(2024, 9, 30, 23, 30)), 1);
    EXPECT_EQ(ItemsOf(late->GetID()).size(), 11u);
    EXPECT_TRUE(ItemsOf(after->GetID()).empty());
    // A plain occurrence runs for the series' whole minutes.
    const TSchedulerItem *item = ItemsOf(late->GetID()).front();
    // From 23:30 to 00:15 is 45 minutes. Times are fractions of a day, so they are compared with a
    // tolerance.
    EXPECT_NEAR(item->Finish() - item->Start(), 45 * OneMinute, OneMillisecond);
    EXPECT_EQ(item->State(), TSchedulerItem::StateBusy);
    EXPECT_TRUE(item->ResourceID().isNull());
    EXPECT_TRUE(THeCxSchedulerStorage::IsOccurrence(item));
}

TEST_F(AdapterFixture, ChangedAndDeletedOccurrences)
{
    auto series = NewDaily("Standup", EventAt(2024, 3, 1, 9), EventAt(2024, 3, 1, 9, 15), 10);
    // The occurrence is addressed by its scheduled 09:00. Its own start moves to 14:00 below, but
    // the scheduled time stays its key.
    TEventItem &changed = series->EditOccurrence(EventAt(2024, 3, 4, 9));
    changed.SetContent("Standup (moved)");
    changed.SetPlace("Room 2");
    changed.SetStartTime(EventAt(2024, 3, 4, 14));
    changed.SetEndTime(EventAt(2024, 3, 4, 15));
    series->DeleteOccurrence(EventAt(2024, 3, 6, 9));
    series->Save();
    const int id = series->GetID();
    // Ten occurrences less the deleted one; the changed one still counts.
    EXPECT_EQ(ItemsOf(id).size(), 9u);
    EXPECT_EQ(ItemsAt(id, EventAt(2024, 3, 6, 9)), 0);
    ASSERT_EQ(ItemsAt(id, EventAt(2024, 3, 4, 9)), 1);
    for (const TSchedulerItem *item : ItemsOf(id)) {
        // Finds the changed item by its scheduled time, since its start no longer says which
        // occurrence it is.
        if (!TDateUtils::SameDateTime(THeCxSchedulerStorage::GetScheduledTime(item), EventAt(2024, 3, 4, 9)))
            continue;
        EXPECT_EQ(item->Caption(), QStringLiteral("Standup (moved)"));
        EXPECT_EQ(item->Location(), QStringLiteral("Room 2"));
        EXPECT_NEAR(item->Start(), EventAt(2024, 3, 4, 14), OneMillisecond);
        EXPECT_NEAR(item->Finish(), EventAt(2024, 3, 4, 15), OneMillisecond);
    }
}

// One parameter set: the months to load after the first window and the joined ranges they should
// give. The name becomes part of the test's name, so it must be unique and made of letters and
// digits.
struct TRangesCase
{
    const char *name;
    std::vector<std::array<int, 4>> loads; // year1, month1, year2, month2
    TDateRangeDynArray expected;
};

class LoadedRanges : public AdapterFixture, public ::testing::WithParamInterface<TRangesCase>
{
};

TEST_P(LoadedRanges, JoinNeighbouringMonths)
{
    for (const auto &l : GetParam().loads)
        Adapter().LoadMonths(l[0], l[1], l[2], l[3]);
    TDateRangeDynArray ranges = Adapter().GetLoadedRanges();
    // The loads of the cases lie later than September 2024, so the first window stands at the
    // front and is dropped before comparing.
    ranges.removeFirst(); // the first window
    EXPECT_EQ(ranges, GetParam().expected);
}

// A missing April 2026 keeps two ranges apart, December 2026 and January 2027 join over the year
// end, and a load running to February 10000 is cut at December 9999.
INSTANTIATE_TEST_SUITE_P(
    Adapter, LoadedRanges,
    ::testing::Values(
        TRangesCase{"Gap", {{2026, 1, 2026, 3}, {2026, 5, 2026, 5}},
                    {{EventAt(2026, 1, 1), EventAt(2026, 3, 31)}, {EventAt(2026, 5, 1), EventAt(2026, 5, 31)}}},
        TRangesCase{"OverTheYearEnd", {{2026, 11, 2026, 12}, {2027, 1, 2027, 1}},
                    {{EventAt(2026, 11, 1), EventAt(2027, 1, 31)}}},
        TRangesCase{"ClampedToTheYearsShown", {{9999, 11, 10000, 2}}, {{EventAt(9999, 11, 1), EventAt(9999, 12, 31)}}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(AdapterFixture, RecycleBinTakesItemsAwayAndBack)
{
    auto event = NewEvent("Dentist", EventAt(2024, 3, 5, 10), EventAt(2024, 3, 5, 11));
    event->Save();
    Adapter();
    ASSERT_EQ(ItemsOf(event->GetID()).size(), 1u);
    // The record stays in the file with its flag set; saving it is what takes the item away, and
    // saving it with the flag cleared brings the item back.
    event->SetDeletedFlag(true);
    event->Save();
    EXPECT_TRUE(ItemsOf(event->GetID()).empty());
    event->SetDeletedFlag(false);
    event->Save();
    EXPECT_EQ(ItemsOf(event->GetID()).size(), 1u);
}

TEST_F(AdapterFixture, LockedChangesWaitForApplyReload)
{
    Adapter();
    auto kept = NewEvent("Kept", EventAt(2024, 3, 5, 10), EventAt(2024, 3, 5, 11));
    kept->Save();
    auto series = NewDaily("Daily", EventAt(2024, 3, 1, 9), EventAt(2024, 3, 1, 10), 5);
    series->Save();
    TReloadEventParas paras;
    {
        // While this lock lives, saves leave the items as they were: the new event has none and
        // the series still shows its five.
        THeCxSchedulerStorageLock lock(Adapter());
        auto added = NewEvent("Added", EventAt(2024, 3, 6, 10), EventAt(2024, 3, 6, 11));
        added->Save();
        EXPECT_TRUE(ItemsOf(added->GetID()).empty());
        kept->SetContent("Renamed");
        kept->Save();
        series->DeleteOccurrence(EventAt(2024, 3, 2, 9));
        series->Save();
        EXPECT_EQ(ItemsOf(series->GetID()).size(), 5u);
        paras.AddReloadID(added->GetID());
        paras.AddReloadID(kept->GetID());
        // The series is named by one pair of id and scheduled time, so just the deleted occurrence
        // is refreshed and four remain.
        paras.AddPair(series->GetID(), EventAt(2024, 3, 2, 9));
        Adapter().ApplyReload(paras);
        // ApplyReload works under the caller's lock and leaves the count as it found it; the
        // lock's destructor brings it to zero.
        EXPECT_EQ(Adapter().LockCount(), 1);
    }
    EXPECT_EQ(Adapter().LockCount(), 0);
    EXPECT_NO_THROW(Adapter().AssertUnlocked());
    EXPECT_EQ(ItemsOf(series->GetID()).size(), 4u);
    ASSERT_EQ(ItemsOf(kept->GetID()).size(), 1u);
    EXPECT_EQ(ItemsOf(kept->GetID()).front()->Caption(), QStringLiteral("Renamed"));
    // Applying does not empty the batch. The two reload ids are still there, and the series is not
    // among them because it was added as a pair.
    EXPECT_EQ(paras.GetReloadIDs().size(), 2);
}

TEST_F(AdapterFixture, ForeignItemHasNoEventAndNoTime)
{
    // Made straight on the storage, with no event behind it. The getters answer with NoneID and
    // NullDate instead of failing.
    TSchedulerItem *item = Adapter().Storage()->CreateItem();
    EXPECT_EQ(THeCxSchedulerStorage::GetEventID(item), NoneID);
    EXPECT_EQ(THeCxSchedulerStorage::GetScheduledTime(item), NullDate);
    EXPECT_FALSE(THeCxSchedulerStorage::IsOccurrence(item));
    // Locked by hand, so the Unlock() below has to match it.
    Adapter().Lock();
    EXPECT_THROW(Adapter().AssertUnlocked(), EAssertionFailed);
    Adapter().Unlock();
}

TEST_F(AdapterFixture, NoticesAboutOtherRecordsAreInternalErrors)
{
    // A task stands for a record of the wrong kind: the three notices accept events and throw on
    // anything else.
    TTask::TPtr task = TTask::Create();
    EXPECT_THROW(Adapter().ObjectInserted(task.get()), EAssertionFailed);
    EXPECT_THROW(Adapter().ObjectUpdated(task.get()), EAssertionFailed);
    EXPECT_THROW(Adapter().ObjectDeleted(task.get()), EAssertionFailed);
}

// --- mended faults ---

TEST_F(AdapterFixture, SavedSingleEventGetsOneItemWhateverIsLoaded)
{
    Adapter().LoadMonths(2026, 1, 2026, 1); // a second loaded range
    auto inWindow = NewEvent("In window", EventAt(2024, 3, 5, 10), EventAt(2024, 3, 5, 11));
    inWindow->Save();
    EXPECT_EQ(ItemsOf(inWindow->GetID()).size(), 1u);
    auto later = NewEvent("Later", EventAt(2025, 6, 5, 10), EventAt(2025, 6, 5, 11));
    // June 2025 lies between the two loaded ranges, so saving makes no item until that month is
    // loaded.
    later->Save();
    EXPECT_TRUE(ItemsOf(later->GetID()).empty());
    // Asking for 1 June brings in the event of the 5th, because whole months are loaded. Saving
    // the event once more then replaces its item and adds none.
    Adapter().LoadRange(EventAt(2025, 6, 1), EventAt(2025, 6, 1));
    EXPECT_EQ(ItemsOf(later->GetID()).size(), 1u);
    later->SetContent("Later, renamed");
    later->Save();
    EXPECT_EQ(ItemsOf(later->GetID()).size(), 1u);
}

TEST_F(AdapterFixture, OccurrenceInProgressAtASpansStartIsMadeOnce)
{
    // The shift starting on 30 September 2023 at 22:00 is still running when the first window
    // opens on 1 October. It therefore belongs to that window and to September, loaded next, but
    // may have one item.
    auto night = NewDaily("Night shift", EventAt(2023, 9, 1, 22), EventAt(2023, 9, 2, 6));
    night->Save();
    Adapter().LoadMonths(2023, 9, 2023, 9);
    Adapter().LoadMonths(2024, 10, 2024, 10);
    auto items = ItemsOf(night->GetID());
    std::set<TDateTime> times;
    for (const TSchedulerItem *item : items)
        times.insert(THeCxSchedulerStorage::GetScheduledTime(item));
    EXPECT_EQ(times.size(), items.size());
    EXPECT_EQ(ItemsAt(night->GetID(), EventAt(2023, 9, 30, 22)), 1);
    // Saved again: still one per occurrence over the three touching ranges.
    night->SetContent("Night");
    night->Save();
    EXPECT_EQ(ItemsOf(night->GetID()).size(), items.size());
}

TEST_F(AdapterFixture, SingleEventRunningIntoTheSpanIsLoaded)
{
    // Starts three days before the window and ends inside it, so a load that looked at start dates
    // alone would miss it.
    auto trip = NewEvent("Trip", EventAt(2023, 9, 28), EventAt(2023, 10, 3));
    trip->SetWholeDayFlag(true);
    trip->Save();
    ASSERT_EQ(ItemsOf(trip->GetID()).size(), 1u);
    EXPECT_TRUE(ItemsOf(trip->GetID()).front()->AllDayEvent());
    // Loading its own month later adds no second item.
    Adapter().LoadMonths(2023, 9, 2023, 9);
    EXPECT_EQ(ItemsOf(trip->GetID()).size(), 1u);
}

TEST_F(AdapterFixture, ReloadingLoadedMonthsShowsRowsSavedWithoutNotices)
{
    auto before = NewEvent("Before", EventAt(2024, 3, 5, 10), EventAt(2024, 3, 5, 11));
    before->Save();
    Adapter();
    int silentID = NoneID;
    {
        // Saved while the page holds the lock: no notice reaches the items.
        THeCxSchedulerStorageLock lock(Adapter());
        auto silent = NewEvent("Imported", EventAt(2024, 3, 7, 10), EventAt(2024, 3, 7, 11));
        silent->Save();
        silentID = silent->GetID();
    }
    EXPECT_TRUE(ItemsOf(silentID).empty());
    Adapter().ReloadLoadedMonths();
    EXPECT_EQ(ItemsOf(silentID).size(), 1u);
    // The event that was already shown still has one item: reloading replaces what is there and
    // does not add to it.
    EXPECT_EQ(ItemsOf(before->GetID()).size(), 1u);
}

TEST_F(AdapterFixture, ReloadOfARecordThatIsGoneMakesNothing)
{
    auto event = NewEvent("Gone", EventAt(2024, 3, 5, 10), EventAt(2024, 3, 5, 11));
    event->Save();
    const int id = event->GetID();
    Adapter();
    {
        THeCxSchedulerStorageLock lock(Adapter());
        // Deleted under the lock, so its item stays behind. The reload then finds no record,
        // removes that item and makes no new one.
        event->Delete();
    }
    TReloadEventParas paras;
    paras.AddReloadID(id);
    Adapter().ApplyReload(paras);
    EXPECT_TRUE(ItemsOf(id).empty());
}

// --- the refresh batch ---

TEST(ReloadEventParas, RulesOfTheBatch)
{
    const TDateTime t1 = EventAt(2024, 3, 1, 9), t2 = EventAt(2024, 3, 2, 9);
    TReloadEventParas p;
    p.AddPair(1, t1);
    // Half a millisecond apart counts as the same time, so three pairs remain: id 1 at t1, id 1 at
    // t2, and id 2 with no date.
    p.AddPair(1, t1 + OneMillisecond / 2); // the same pair
    p.AddPair(1, t2);
    p.AddPair(2, NullDate);
    EXPECT_EQ(p.Pairs().size(), 3);
    EXPECT_TRUE(p.Matches(1, t2));
    // Adding 2 to a time moves it two days on, to a moment no pair holds.
    EXPECT_FALSE(p.Matches(1, t1 + 2));
    EXPECT_TRUE(p.Matches(2, NullDate));
    EXPECT_FALSE(p.Matches(2, t1)); // one empty date is unequal

    p.AddDeleteID(1); // takes the pairs of the id
    EXPECT_EQ(p.Pairs().size(), 1);
    // With its id in the delete list, an event matches at whatever time is asked, here five days
    // after t1.
    EXPECT_TRUE(p.Matches(1, t1 + 5));
    p.AddPair(1, t1); // the id is going anyway
    EXPECT_EQ(p.Pairs().size(), 1);

    p.AddReloadID(1); // reload wins over delete
    EXPECT_TRUE(p.DeleteIDs().isEmpty());
    // Adding the id for deletion after its reload changes nothing, so reload wins in either order.
    p.AddDeleteID(1);
    EXPECT_TRUE(p.DeleteIDs().isEmpty());
    p.AddReloadID(3);
    p.AddReloadID(1);
    // Id 1 was added twice and is listed once.
    EXPECT_EQ(p.GetReloadIDs(), (QList<int>{1, 3}));
    EXPECT_TRUE(p.Matches(3, t2));
    EXPECT_FALSE(p.Matches(4, t2));
}

} // namespace
