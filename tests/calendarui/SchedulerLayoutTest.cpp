/*
 * Builds scheduler items in a TSchedulerStorage, passes them straight to SchedulerLayout and
 * compares the columns and rows it hands back, with no view involved. Timed items run through a
 * table of cases, day bars through one week. Both tests turn the placements into maps keyed by
 * caption, so captions must be unique within a case: a repeated one would overwrite the earlier
 * placement.
 */
#include "scheduler/SchedulerDates.h"
#include "scheduler/SchedulerLayout.h"
#include "scheduler/SchedulerStorage.h"

#include <gtest/gtest.h>
#include <map>

namespace {

struct TSpan
{
    const char *caption;
    double startHour;
    double finishHour;
    int dayOffset = 0; // finish on a later day
};

struct TOverlapCase
{
    const char *name;
    std::vector<TSpan> items;
    // caption -> column, columns
    std::map<std::string, std::pair<int, int>> expected;
};

class TimedOverlaps : public ::testing::TestWithParam<TOverlapCase>
{
};

TEST_P(TimedOverlaps, SideBySideWithinTheirGroup)
{
    TSchedulerStorage storage;
    const TDateTime day = EncodeDate(2024, 5, 6);
    std::vector<TSchedulerItem *> items;
    for (const TSpan &span : GetParam().items) {
        TSchedulerItem *item = storage.CreateItem();
        item->SetCaption(QString::fromLatin1(span.caption));
        item->SetStart(day + span.startHour / 24);
        // TDateTime counts days, so an hour is 1/24. The item "night", 22 to 2 with dayOffset 1,
        // ends at day + 1 + 2/24, two in the morning.
        item->SetFinish(day + span.dayOffset + span.finishHour / 24);
        items.push_back(item);
    }
    // Half an hour is the least length an item counts for: in "Moments" a holds its column from
    // 9:00 to 9:30, so b at 9:15 goes beside it.
    const auto placed = SchedulerLayout::PlaceTimedItems(items, SchedulerDates::DayOf(day), 1.0 / 48);
    std::map<std::string, std::pair<int, int>> actual;
    for (const TTimedPlacement &p : placed)
        actual[p.item->Caption().toStdString()] = {p.column, p.columns};
    // Comparing whole maps also catches an item that is placed but should be left out, such as
    // "long".
    EXPECT_EQ(actual, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Day, TimedOverlaps,
    ::testing::Values(
        TOverlapCase{"Apart", {{"a", 9, 10}, {"b", 10, 11}}, {{"a", {0, 1}}, {"b", {0, 1}}}},
        TOverlapCase{"TwoOverlap", {{"a", 9, 11}, {"b", 10, 12}}, {{"a", {0, 2}}, {"b", {1, 2}}}},
        // c overlaps only b, yet the three share one group and widths.
        TOverlapCase{"Chain", {{"a", 9, 11}, {"b", 10, 13}, {"c", 12, 14}},
                     {{"a", {0, 2}}, {"b", {1, 2}}, {"c", {0, 2}}}},
        TOverlapCase{"ThreeAtOnce", {{"a", 9, 12}, {"b", 9, 10}, {"c", 9.5, 11}},
                     {{"a", {0, 3}}, {"b", {1, 3}}, {"c", {2, 3}}}},
        // Zero-length items still take a row's height and collide.
        TOverlapCase{"Moments", {{"a", 9, 9}, {"b", 9.25, 9.25}}, {{"a", {0, 2}}, {"b", {1, 2}}}},
        // All-day and day-long items are not in the time rows; an overnight one is.
        TOverlapCase{"LongOnesLeaveTheRows", {{"long", 0, 0, 1}, {"night", 22, 2, 1}}, {{"night", {0, 1}}}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(MonthBars, LongestTakeTheFirstFreeRowOnAllTheirDays)
{
    TSchedulerStorage storage;
    const TDateTime monday = EncodeDate(2024, 5, 6);
    auto add = [&](const char *caption, int fromDay, int toDayExclusive) {
        TSchedulerItem *item = storage.CreateItem();
        item->SetCaption(QString::fromLatin1(caption));
        item->SetStart(monday + fromDay);
        item->SetFinish(monday + toDayExclusive);
        item->SetAllDayEvent(true);
        return item;
    };
    // The expected rows follow from lengths cut to the week: prev-week-to-tue lasts five days but
    // counts for two, so the three-day bars go first. mon-wed takes row 0, wed-fri meets it on
    // Wednesday and takes row 1, whose Monday and Tuesday are still free for prev-week-to-tue.
    std::vector<TSchedulerItem *> items{
        add("tue", 1, 2), add("mon-wed", 0, 3), add("wed-fri", 2, 5),
        add("prev-week-to-tue", -3, 2), add("sun-next-week", 6, 9), add("other week", 8, 9)};
    std::map<std::string, TBarPlacement> bars;
    for (const TBarPlacement &bar : SchedulerLayout::PlaceBars(items, SchedulerDates::DayOf(monday), 7))
        bars[bar.item->Caption().toStdString()] = bar;
    // "other week" starts on day 8, past the seven days, and gets no bar. Stopping here matters
    // because operator[] below would invent a zeroed bar for a missing caption.
    ASSERT_EQ(bars.size(), 5u);
    EXPECT_EQ(bars["mon-wed"].row, 0);
    EXPECT_EQ(bars["prev-week-to-tue"].row, 1);
    EXPECT_EQ(bars["prev-week-to-tue"].firstColumn, 0);
    EXPECT_EQ(bars["prev-week-to-tue"].lastColumn, 1);
    EXPECT_EQ(bars["wed-fri"].row, 1);
    EXPECT_EQ(bars["tue"].row, 2);
    EXPECT_EQ(bars["sun-next-week"].firstColumn, 6);
    EXPECT_EQ(bars["sun-next-week"].lastColumn, 6);
    EXPECT_EQ(bars["sun-next-week"].row, 0);

    // With room for two rows a bar finding none free gets the first row not
    // shown; the others keep their rows.
    for (const TBarPlacement &bar : SchedulerLayout::PlaceBars(items, SchedulerDates::DayOf(monday), 7, 2))
        EXPECT_EQ(bar.row, bars[bar.item->Caption().toStdString()].row) << bar.item->Caption().toStdString();
}

} // namespace
