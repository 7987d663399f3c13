#pragma once
// Where items go, apart from painting, so that the rules can be tested alone:
// timed items of one day side by side where they overlap, and bars of a week
// each on the first row free on all its days.

#include "SchedulerItem.h"

#include <limits>
#include <vector>

struct TTimedPlacement
{
    TSchedulerItem *item = nullptr;
    int column = 0;
    int columns = 1;  // columns of the group of items it overlaps with
    double top = 0;   // fraction of the day, 0..1
    double bottom = 0;
};

struct TBarPlacement
{
    TSchedulerItem *item = nullptr;
    int firstColumn = 0; // day index within the week, 0..6
    int lastColumn = 0;
    int row = 0;
};

namespace SchedulerLayout {

// Items drawn in the time rows of one day: those not all-day and shorter
// than a day. An item shorter than minFraction still takes that much room.
std::vector<TTimedPlacement> PlaceTimedItems(const std::vector<TSchedulerItem *> &items, qint64 day,
                                             double minFraction);
bool IsTimedOn(const TSchedulerItem &item, qint64 day);

// Bars of the days firstDay..firstDay+dayCount-1; longest spans take rows
// first. Only rows below maxRows are looked for: a bar finding none of them
// free on all its days gets the row maxRows, as it is not shown anyway.
std::vector<TBarPlacement> PlaceBars(const std::vector<TSchedulerItem *> &items, qint64 firstDay, int dayCount,
                                     int maxRows = std::numeric_limits<int>::max());

} // namespace SchedulerLayout
