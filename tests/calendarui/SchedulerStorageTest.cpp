/*
 * Checks the scheduler's item store without any widget: batching of change signals, custom fields,
 * lookup of items by day, and removal. Each test builds its own storage, fills it through a helper
 * and compares captions or signal counts. The rule behind most lookups is that an item covers the
 * time from its start up to, but not including, its finish. Lookup results come in start order,
 * while positions in the storage follow creation.
 */
#include "scheduler/SchedulerDates.h"
#include "scheduler/SchedulerItem.h"
#include "scheduler/SchedulerStorage.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

TDateTime At(int y, int m, int d, int h = 0, int min = 0)
{
    return EncodeDateTime(y, m, d, h, min, 0, 0);
}

// The item belongs to the storage from CreateItem on, so callers use the pointer only while the
// storage holds the item.
TSchedulerItem *AddItem(TSchedulerStorage &storage, TDateTime start, TDateTime finish, const QString &caption = {})
{
    TSchedulerItem *item = storage.CreateItem();
    item->SetCaption(caption);
    item->SetStart(start);
    item->SetFinish(finish);
    return item;
}

QStringList Captions(const std::vector<TSchedulerItem *> &items)
{
    QStringList captions;
    for (const TSchedulerItem *item : items)
        captions << item->Caption();
    return captions;
}

// Only the end that brings the nesting back to zero may announce, and several changes in one batch
// give a single signal.
TEST(SchedulerStorage, NestedUpdatesAnnounceOnceAtTheOutermostEnd)
{
    TSchedulerStorage storage;
    QSignalSpy changed(&storage, &TSchedulerStorage::Changed);
    storage.BeginUpdate();
    storage.BeginUpdate();
    AddItem(storage, At(2024, 5, 1, 9), At(2024, 5, 1, 10), QStringLiteral("a"));
    storage.EndUpdate();
    AddItem(storage, At(2024, 5, 2, 9), At(2024, 5, 2, 10), QStringLiteral("b"));
    // Index 0 is "a", the first one added; "b" then moves down to index 0.
    storage.DeleteItem(0);
    EXPECT_EQ(changed.count(), 0);
    storage.EndUpdate();
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(storage.Count(), 1);
    EXPECT_EQ(storage.Item(0)->Caption(), QStringLiteral("b"));
    // An update that changed nothing stays silent; an unmatched end is harmless.
    storage.BeginUpdate();
    storage.EndUpdate();
    storage.EndUpdate();
    EXPECT_EQ(changed.count(), 1);
}

TEST(SchedulerStorage, CustomFieldsByIndexHoldNullUntilSet)
{
    TSchedulerStorage storage;
    EXPECT_EQ(storage.AddCustomField(QStringLiteral("EventID")), 0);
    EXPECT_EQ(storage.AddCustomField(QStringLiteral("ScheduledTime")), 1);
    EXPECT_EQ(storage.IndexOfCustomField(QStringLiteral("ScheduledTime")), 1);
    TSchedulerItem *item = storage.CreateItem();
    EXPECT_TRUE(item->CustomField(0).isNull());
    // Only indexes 0 and 1 are registered. Reading one beyond them gives null instead of failing.
    EXPECT_TRUE(item->CustomField(7).isNull());
    // The second field is set before the first, so the storing of a value must not depend on the
    // lower ones being filled. Setting a null variant later clears the field again.
    item->SetCustomField(1, At(2024, 1, 1));
    item->SetCustomField(0, 42);
    EXPECT_EQ(item->CustomField(0).toInt(), 42);
    EXPECT_DOUBLE_EQ(item->CustomField(1).toDouble(), At(2024, 1, 1));
    item->SetCustomField(1, QVariant());
    EXPECT_TRUE(item->CustomField(1).isNull());
    EXPECT_TRUE(item->ResourceID().isNull());
}

// May 1 finds "week", which began on April 28, ahead of the two items starting that day, because
// results are sorted by start and not by when they were added.
TEST(SchedulerStorage, DayIndexFindsItemsTouchingTheDaysOnly)
{
    TSchedulerStorage storage;
    AddItem(storage, At(2024, 5, 1, 9), At(2024, 5, 1, 10), QStringLiteral("morning"));
    // Ends at midnight: does not touch May 2.
    AddItem(storage, At(2024, 5, 1, 22), At(2024, 5, 2), QStringLiteral("late"));
    AddItem(storage, At(2024, 4, 28), At(2024, 5, 4), QStringLiteral("week"));
    AddItem(storage, At(2024, 5, 2, 23), At(2024, 5, 3, 1), QStringLiteral("overnight"));
    // With start equal to finish the item has no length, yet it still has to be found on its day.
    AddItem(storage, At(2024, 6, 1, 12), At(2024, 6, 1, 12), QStringLiteral("moment"));
    const qint64 may1 = SchedulerDates::DayOf(At(2024, 5, 1));
    EXPECT_EQ(Captions(storage.ItemsInDays(may1, may1)),
              (QStringList{"week", "morning", "late"}));
    EXPECT_EQ(Captions(storage.ItemsInDays(may1 + 1, may1 + 1)), (QStringList{"week", "overnight"}));
    // Both items are here because of May 3 alone: "overnight" ends at 1:00 that day, and "week"
    // ends at the midnight that opens May 4.
    EXPECT_EQ(Captions(storage.ItemsInDays(may1 + 2, may1 + 3)), (QStringList{"week", "overnight"}));
    // Over several days each item comes once, all in start order.
    EXPECT_EQ(Captions(storage.ItemsInDays(may1, may1 + 2)), (QStringList{"week", "morning", "late", "overnight"}));
    // May 4 to May 31 lies between the last May item and the one on June 1.
    EXPECT_TRUE(storage.ItemsInDays(may1 + 3, may1 + 30).empty());
    const qint64 june1 = SchedulerDates::DayOf(At(2024, 6, 1));
    EXPECT_EQ(Captions(storage.ItemsInDays(june1, june1)), QStringList{"moment"});

    // The index follows a moved item.
    storage.Item(0)->SetStart(At(2024, 6, 1, 8));
    storage.Item(0)->SetFinish(At(2024, 6, 1, 9));
    EXPECT_EQ(Captions(storage.ItemsInDays(june1, june1)), (QStringList{"morning", "moment"}));
}

TEST(SchedulerStorage, DeletingAnItemLetsHoldersGoFirst)
{
    TSchedulerStorage storage;
    TSchedulerItem *item = AddItem(storage, At(2024, 5, 1, 9), At(2024, 5, 1, 10));
    QSignalSpy removed(&storage, &TSchedulerStorage::ItemRemoved);
    storage.DeleteItem(item);
    ASSERT_EQ(removed.count(), 1);
    // The pointer recorded by the spy is only compared, not followed, as the item has already been
    // deleted.
    EXPECT_EQ(removed.at(0).at(0).value<TSchedulerItem *>(), item);
    EXPECT_EQ(storage.Count(), 0);
    storage.DeleteItem(5); // out of range: nothing
    EXPECT_EQ(removed.count(), 1);
}

// The lowest and highest day the scheduler handles are January 1 of year 1 and December 31 of year
// 9999, and lookups on exactly those days must work.
TEST(SchedulerStorage, ItemsAtTheEdgesOfTheYearsShownStayIndexed)
{
    TSchedulerStorage storage;
    AddItem(storage, At(1, 1, 1), At(1, 1, 2), QStringLiteral("first"));
    AddItem(storage, At(9999, 12, 31, 10), At(9999, 12, 31, 11), QStringLiteral("last"));
    EXPECT_EQ(Captions(storage.ItemsInDays(SchedulerDates::MinDay(), SchedulerDates::MinDay())), QStringList{"first"});
    EXPECT_EQ(Captions(storage.ItemsInDays(SchedulerDates::MaxDay(), SchedulerDates::MaxDay())), QStringList{"last"});
}

} // namespace
