/*
 * Works out positions only and draws nothing: timed items of one day get columns, and items of a
 * run of days get bar rows. Both sort the items first, stably, and then give each the first place
 * free. Timed items are cut into groups linked by overlap, and the column count is settled for
 * each group by itself, so a crowded morning does not narrow the afternoon.
 */
#include "SchedulerLayout.h"

#include "SchedulerDates.h"

#include <algorithm>

namespace SchedulerLayout {

bool IsTimedOn(const TSchedulerItem &item, qint64 day)
{
    // Both ends count, so an item from 22:00 to 02:00 is timed on two days and is placed once for
    // each.
    return !item.IsAllDayOrLonger() && item.FirstDay() <= day && item.LastDay() >= day;
}

namespace {

TTimedPlacement Span(TSchedulerItem *item, qint64 day, double minFraction)
{
    TTimedPlacement p;
    p.item = item;
    // Clamping cuts off what lies on other days: 22:00 to 02:00 becomes 22/24 to 1 on the first
    // day and 0 to 2/24 on the second.
    p.top = std::clamp(item->Start() - TDateTime(day), 0.0, 1.0);
    p.bottom = std::clamp(item->Finish() - TDateTime(day), 0.0, 1.0);
    // A short item grows downwards first and upwards only where the day ends. With a minimum of
    // 1/48, 23:50 to 23:55 gets bottom 1 and then top 47/48.
    p.bottom = std::min(1.0, std::max(p.bottom, p.top + minFraction));
    p.top = std::min(p.top, p.bottom - minFraction);
    return p;
}

// Gives each item of one overlapping group the first column free at its top.
void PlaceGroup(std::vector<TTimedPlacement> &all, size_t from, size_t to)
{
    // Holds the bottom of the last item in each column, which is enough because tops come in
    // ascending order. For 9-11, 9:30-10 and 10-12 the third item reuses column 1, since touching
    // is not overlapping, and the group has two columns.
    std::vector<double> columnBottoms;
    for (size_t i = from; i < to; ++i) {
        auto free = std::find_if(columnBottoms.begin(), columnBottoms.end(),
                                 [&](double bottom) { return bottom <= all[i].top; });
        if (free == columnBottoms.end()) {
            columnBottoms.push_back(all[i].bottom);
            all[i].column = int(columnBottoms.size()) - 1;
        } else {
            *free = all[i].bottom;
            all[i].column = int(free - columnBottoms.begin());
        }
    }
    // The count is final only once the whole group is placed, hence the second pass.
    for (size_t i = from; i < to; ++i)
        all[i].columns = int(columnBottoms.size());
}

} // namespace

std::vector<TTimedPlacement> PlaceTimedItems(const std::vector<TSchedulerItem *> &items, qint64 day,
                                             double minFraction)
{
    std::vector<TTimedPlacement> placed;
    for (TSchedulerItem *item : items)
        if (IsTimedOn(*item, day))
            placed.push_back(Span(item, day, minFraction));
    std::stable_sort(placed.begin(), placed.end(), [](const TTimedPlacement &a, const TTimedPlacement &b) {
        return a.top != b.top ? a.top < b.top : a.bottom > b.bottom;
    });
    // A group ends where no later item starts before the group's lowest bottom,
    // so items overlapping only through a third one still share the widths.
    size_t groupStart = 0;
    double groupBottom = -1;
    for (size_t i = 0; i < placed.size(); ++i) {
        // The index check keeps the first item from closing an empty group.
        if (placed[i].top >= groupBottom && i > groupStart) {
            PlaceGroup(placed, groupStart, i);
            groupStart = i;
        }
        groupBottom = i == groupStart ? placed[i].bottom : std::max(groupBottom, placed[i].bottom);
    }
    // The last group has no later item to close it; for an empty list this does nothing.
    PlaceGroup(placed, groupStart, placed.size());
    return placed;
}

std::vector<TBarPlacement> PlaceBars(const std::vector<TSchedulerItem *> &items, qint64 firstDay, int dayCount,
                                     int maxRows)
{
    const qint64 lastDay = firstDay + dayCount - 1;
    std::vector<TBarPlacement> bars;
    for (TSchedulerItem *item : items) {
        if (item->LastDay() < firstDay || item->FirstDay() > lastDay)
            continue;
        TBarPlacement bar;
        bar.item = item;
        bar.firstColumn = int(std::max(item->FirstDay(), firstDay) - firstDay);
        bar.lastColumn = int(std::min(item->LastDay(), lastDay) - firstDay);
        bars.push_back(bar);
    }
    std::stable_sort(bars.begin(), bars.end(), [](const TBarPlacement &a, const TBarPlacement &b) {
        const int spanA = a.lastColumn - a.firstColumn, spanB = b.lastColumn - b.firstColumn;
        if (spanA != spanB)
            return spanA > spanB;
        if (a.firstColumn != b.firstColumn)
            return a.firstColumn < b.firstColumn;
        return a.item->Start() < b.item->Start();
    });
    std::vector<std::vector<bool>> used; // [row][column]
    for (TBarPlacement &bar : bars) {
        int row = 0;
        for (; row < maxRows; ++row) {
            // Rows are added only when reached, so an unlimited maxRows costs no memory up front.
            if (row == int(used.size()))
                used.emplace_back(size_t(dayCount), false);
            auto &cells = used[size_t(row)];
            if (std::none_of(cells.begin() + bar.firstColumn, cells.begin() + bar.lastColumn + 1,
                             [](bool taken) { return taken; }))
                break;
        }
        if (row < maxRows)
            std::fill(used[size_t(row)].begin() + bar.firstColumn, used[size_t(row)].begin() + bar.lastColumn + 1, true);
        bar.row = row;
    }
    return bars;
}

} // namespace SchedulerLayout
