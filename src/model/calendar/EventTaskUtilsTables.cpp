// The preset tables of the event and task editors.

#include "EventTaskUtils.h"

// The list is built on the first call and then shared, so the returned reference stays usable
// afterwards. Entries rise in length from 0 minutes to 2 weeks. Equality compares unit and amount,
// not length: a search for Hour 24 misses the entry Day 1.
const QList<TTimeAmount> &TEventTaskUtils::RemindBeforePresets()
{
    // clang-format off
    static const QList<TTimeAmount> presets = {
        {TTimeUnit::Minute, 0}, {TTimeUnit::Minute, 5}, {TTimeUnit::Minute, 10}, {TTimeUnit::Minute, 15},
        {TTimeUnit::Minute, 30},
        {TTimeUnit::Hour, 1},   {TTimeUnit::Hour, 2},   {TTimeUnit::Hour, 3},    {TTimeUnit::Hour, 4},
        {TTimeUnit::Hour, 5},   {TTimeUnit::Hour, 6},   {TTimeUnit::Hour, 7},    {TTimeUnit::Hour, 8},
        {TTimeUnit::Hour, 9},   {TTimeUnit::Hour, 10},  {TTimeUnit::Hour, 11},   {TTimeUnit::Hour, 12},
        {TTimeUnit::Hour, 18},
        {TTimeUnit::Day, 1},    {TTimeUnit::Day, 2},    {TTimeUnit::Day, 3},     {TTimeUnit::Day, 4},
        {TTimeUnit::Day, 5},
        {TTimeUnit::Week, 1},   {TTimeUnit::Week, 2},
    };
    // clang-format on
    return presets;
}

const QList<int> &TEventTaskUtils::CompletionPercentPresets()
{
    // Ascending, with both ends included: 0 is untouched, 100 is finished.
    static const QList<int> presets = {0, 25, 50, 75, 100};
    return presets;
}
