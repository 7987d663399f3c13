/*
 * Holds one process-wide provider function and asks it for the store on each call, so no store
 * pointer is kept here. The year limits are the years of the calendar's first and last dates,
 * decoded in that calendar.
 */
#include "CalendarStore.h"

namespace {

TCalendarStoreProvider &Provider()
{
    static TCalendarStoreProvider provider;
    return provider;
}

int DecodedYear(const IycCalendarStore &store, int calendarID, TDateTime date)
{
    int year = 0, monthValue = 0, day = 0;
    store.DecodeDate(calendarID, date, year, monthValue, day);
    return year;
}

} // namespace

void SetCalendarStoreProvider(TCalendarStoreProvider provider)
{
    Provider() = std::move(provider);
}

IycCalendarStore *GetCalendarStore()
{
    return Provider() ? Provider()() : nullptr;
}

int GetCalendarMinYear(const IycCalendarStore &store, int calendarID)
{
    return DecodedYear(store, calendarID, store.GetMinDate(calendarID));
}

int GetCalendarMaxYear(const IycCalendarStore &store, int calendarID)
{
    return DecodedYear(store, calendarID, store.GetMaxDate(calendarID));
}
