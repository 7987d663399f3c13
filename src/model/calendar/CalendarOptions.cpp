/*
 * Hands out the calendar settings from the registered provider or, failing that, from fixed
 * defaults, and derives the spare calendar and the non-work days from them.
 */
#include "CalendarOptions.h"

#include "CalendarMgr.h"

namespace {

constexpr quint8 AllWeekdays = 0xFE; // bits 1-7

class TDefaultCalendarOptions : public ICalendarOptions
{
public:
    bool HasSpareCalendar() const override { return false; }
    QUuid GetSpareCalendarGUID() const override { return {}; }
    bool GetAllowUseAllCalendars() const override { return false; }
    int GetFirstDayOfWeek() const override { return 7; }
    // 62 is 2 + 4 + 8 + 16 + 32, bits 1 to 5.
    quint8 GetWorkdays() const override { return 62; }
    int GetFirstWeekOfYear() const override { return 0; }
};

TCalendarOptionsProvider &Provider()
{
    static TCalendarOptionsProvider provider;
    return provider;
}

} // namespace

TCalendar *ICalendarOptions::GetSpareCalendar() const
{
    if (!HasSpareCalendar())
        return nullptr;
    // Unlike the manager's own GetSpareCalendar, this also returns the default calendar if the
    // options name it.
    return TCalendarMgr::Instance(true)->FindByGUID(GetSpareCalendarGUID());
}

quint8 ICalendarOptions::GetNonWorkdays() const
{
    // For work days 62 the inverted byte is 193; the mask drops the unused bit 0 and leaves 192,
    // Saturday and Sunday.
    return quint8(~GetWorkdays() & AllWeekdays);
}

ICalendarOptions *TCalendarOptionsFactory::GetCalendarOptions()
{
    static TDefaultCalendarOptions defaults;
    // A provider that returns nullptr also leads to the defaults.
    if (Provider()) {
        if (ICalendarOptions *options = Provider()())
            return options;
    }
    return &defaults;
}

void TCalendarOptionsFactory::SetCalendarOptionsProvider(TCalendarOptionsProvider provider)
{
    Provider() = std::move(provider);
}
