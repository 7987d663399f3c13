/*
 * Holds the calendars of the open data file and answers questions about them. Rows pass from the
 * loader through LoadCalendars to PickDefaultAndSpare, which sets two plain pointers into the
 * owned list; the pick lists are built from those pointers and the options. Queries that name a
 * calendar ID look the calendar up and forward to its arithmetic. The two pointers must be picked
 * again or cleared whenever the list is replaced or emptied.
 */
#include "CalendarMgr.h"

#include "CalendarOptions.h"
#include "util/ycException.h"

#include <algorithm>

namespace {

std::unique_ptr<TCalendarMgr> &TheInstance()
{
    static std::unique_ptr<TCalendarMgr> instance;
    return instance;
}

// The first calendar flagged as Gregorian wins, so load order decides if there are several. An
// empty list gives nullptr.
TCalendar *FindDefaultIn(const std::vector<std::unique_ptr<TCalendar>> &calendars)
{
    for (const auto &calendar : calendars) {
        if (calendar->GetIsGregorianCalendar())
            return calendar.get();
    }
    return nullptr;
}

} // namespace

TCalendarMgr::TCalendarMgr() = default;
TCalendarMgr::~TCalendarMgr() = default;

TCalendarMgr *TCalendarMgr::Instance(bool create)
{
    if (!TheInstance() && create)
        TheInstance() = std::make_unique<TCalendarMgr>();
    return TheInstance().get();
}

void TCalendarMgr::Startup()
{
    Instance(true);
    SetCalendarStoreProvider(&TCalendarMgr::GetCalendarStore);
}

void TCalendarMgr::Shutdown()
{
    // The provider goes first: GetCalendarStore creates a manager on demand, so a store request
    // after the reset would bring back an empty one.
    SetCalendarStoreProvider(nullptr);
    TheInstance().reset();
}

IycCalendarStore *TCalendarMgr::GetCalendarStore()
{
    return Instance(true);
}

void TCalendarMgr::SetRowLoader(TCalendarRowLoader loader)
{
    m_loader = std::move(loader);
}

void TCalendarMgr::Reload()
{
    // Without a loader an empty row list is passed on, and LoadCalendars rejects it for want of a
    // default calendar. SetRowLoader therefore has to come before the first FileOpened.
    LoadCalendars(m_loader ? m_loader() : QList<TCalendarRow>());
}

void TCalendarMgr::LoadCalendars(const QList<TCalendarRow> &rows)
{
    // The new set is built and checked in a local list, so the calendars in use stay untouched
    // until the check has passed.
    std::vector<std::unique_ptr<TCalendar>> calendars;
    for (const TCalendarRow &row : rows)
        calendars.push_back(std::make_unique<TCalendar>(row));
    // A file must have its default calendar.
    YC_ASSERT(FindDefaultIn(calendars) != nullptr);
    // This frees the previous calendars, so m_default and m_spare are stale until the next call
    // picks them again. Nothing that reads them may come in between.
    m_calendars = std::move(calendars);
    PickDefaultAndSpare();
}

void TCalendarMgr::PickDefaultAndSpare()
{
    // The default has to be set before the spare is picked, because GetSpareCalendar compares its
    // find with m_default.
    m_default = FindDefaultIn(m_calendars);
    YC_ASSERT(m_default != nullptr);
    m_spare = GetSpareCalendar();
}

void TCalendarMgr::FileOpened()
{
    Reload();
}

void TCalendarMgr::FileClosing()
{
    // Both pointers are cleared before the calendars they point to are freed. Until the next load
    // the candidate list is empty and GetDefaultCalendarID fails its check.
    m_spare = nullptr;
    m_default = nullptr;
    m_calendars.clear();
}

void TCalendarMgr::OptionsChanged(quint8 changeKinds)
{
    // The kinds are bits: 6 (4 + 2) contains the calendar bit 4 and picks the spare again, 3 does
    // not. The default depends on the rows alone and stays.
    if (changeKinds & OptionsChangeCalendar)
        m_spare = GetSpareCalendar();
}

TCalendar *TCalendarMgr::GetCalendar(int index) const
{
    if (index < 0 || index >= Count())
        return nullptr;
    return m_calendars[std::size_t(index)].get();
}

TCalendar *TCalendarMgr::FindByID(int calendarID) const
{
    for (const auto &calendar : m_calendars) {
        if (calendar->GetID() == calendarID)
            return calendar.get();
    }
    return nullptr;
}

TCalendar *TCalendarMgr::FindByGUID(const QUuid &kind) const
{
    for (const auto &calendar : m_calendars) {
        if (calendar->GetCalendarGUID() == kind)
            return calendar.get();
    }
    return nullptr;
}

TCalendar *TCalendarMgr::GetSpareCalendar() const
{
    // Works the answer out from the current options without storing it; PickDefaultAndSpare and
    // OptionsChanged put it into m_spare.
    const ICalendarOptions *options = TCalendarOptionsFactory::GetCalendarOptions();
    if (!options->HasSpareCalendar())
        return nullptr;
    TCalendar *spare = FindByGUID(options->GetSpareCalendarGUID());
    // The default calendar as its own spare would be listed and shown twice.
    return spare == m_default ? nullptr : spare;
}

bool TCalendarMgr::AllowsAllCalendars() const
{
    return TCalendarOptionsFactory::GetCalendarOptions()->GetAllowUseAllCalendars();
}

QList<int> TCalendarMgr::GetCalendarIDs(TCalendarListKind kind) const
{
    // The order is default, spare, then the rest as loaded. With calendars 1 (default), 2 and 3
    // (spare), DefaultOnly gives 1, DefaultAndSpare gives 1, 3, and the full list is 1, 3, 2. A
    // default must be loaded, or GetDefaultCalendarID fails.
    QList<int> ids{GetDefaultCalendarID()};
    if (kind == TCalendarListKind::DefaultOnly)
        return ids;
    if (m_spare)
        ids.append(m_spare->GetID());
    if (kind == TCalendarListKind::DefaultAndSpare)
        return ids;
    // The option limits the Available kind alone; a kind that gets past this test lists the
    // remaining calendars whatever the option says.
    if (kind == TCalendarListKind::Available && !AllowsAllCalendars())
        return ids;
    for (const auto &calendar : m_calendars) {
        if (calendar.get() != m_default && calendar.get() != m_spare)
            ids.append(calendar->GetID());
    }
    return ids;
}

TCalendarDynArray TCalendarMgr::Candidates() const
{
    // Same order and option rule as GetCalendarIDs for the Available kind, but a missing default
    // is tolerated and simply left out.
    TCalendarDynArray result;
    if (m_default)
        result.append(m_default);
    if (m_spare)
        result.append(m_spare);
    if (!AllowsAllCalendars())
        return result;
    for (const auto &calendar : m_calendars) {
        if (calendar.get() != m_default && calendar.get() != m_spare)
            result.append(calendar.get());
    }
    return result;
}

TCalendarDynArray TCalendarMgr::GetAvailableCalendars(bool festivalsOnly) const
{
    const TCalendarDynArray candidates = Candidates();
    // HasFestivals, used in the loop below, comes back here through GetFestivals with
    // festivalsOnly false. Returning at this point is what keeps the two from calling each other
    // endlessly.
    if (!festivalsOnly)
        return candidates;
    TCalendarDynArray result;
    for (TCalendar *calendar : candidates) {
        const TCalendarArithmetic *arithmetic = calendar->GetCalendarArithmetic();
        // Gregorian-dated festivals of any calendar are offered with the default one.
        const bool offered = calendar == m_default
                                 ? HasFestivals()
                                 : arithmetic && arithmetic->HasNonGregorianFestivals();
        if (offered)
            result.append(calendar);
    }
    return result;
}

bool TCalendarMgr::IsAvailableCalendar(int calendarID) const
{
    const TCalendarDynArray available = GetAvailableCalendars(false);
    return std::any_of(available.begin(), available.end(),
                       [calendarID](const TCalendar *c) { return c->GetID() == calendarID; });
}

TFestivalInfoDynArray TCalendarMgr::GetFestivals() const
{
    // Each entry pairs a festival with the calendar it came from, so a festival ID known to two
    // available calendars appears twice. Festivals not dated by the Gregorian calendar are left
    // out.
    TFestivalInfoDynArray result;
    for (TCalendar *calendar : GetAvailableCalendars(false)) {
        const TCalendarArithmetic *arithmetic = calendar->GetCalendarArithmetic();
        if (!arithmetic)
            continue;
        for (int festivalID : arithmetic->GetGregorianFestivalIDs())
            result.append({festivalID, calendar->GetID()});
    }
    return result;
}

bool TCalendarMgr::HasFestivals() const
{
    return !GetFestivals().isEmpty();
}

bool TCalendarMgr::HasFestivalCalendars() const
{
    return !GetAvailableCalendars(true).isEmpty();
}

const TCalendarArithmetic &TCalendarMgr::ArithmeticOf(int calendarID) const
{
    // An unknown ID or a calendar without arithmetic is an internal error here, whereas the
    // festival lists just pass over a calendar without arithmetic. Callers with a doubtful ID can
    // ask CalendarExists first.
    const TCalendar *calendar = FindByID(calendarID);
    YC_ASSERT(calendar != nullptr);
    const TCalendarArithmetic *arithmetic = calendar->GetCalendarArithmetic();
    YC_ASSERT(arithmetic != nullptr);
    return *arithmetic;
}

QString TCalendarMgr::GetCalendarName(int calendarID) const
{
    const TCalendar *calendar = FindByID(calendarID);
    YC_ASSERT(calendar != nullptr);
    return calendar->GetName();
}

int TCalendarMgr::GetDefaultCalendarID() const
{
    YC_ASSERT(m_default != nullptr);
    return m_default->GetID();
}

bool TCalendarMgr::CalendarExists(int calendarID) const
{
    return FindByID(calendarID) != nullptr;
}

TDateTime TCalendarMgr::GetMinDate(int calendarID) const
{
    return ArithmeticOf(calendarID).GetMinDate();
}

TDateTime TCalendarMgr::GetMaxDate(int calendarID) const
{
    return ArithmeticOf(calendarID).GetMaxDate();
}

int TCalendarMgr::GetMonthNumber(int calendarID, int monthValue) const
{
    // Called for its checks alone, so that a wrong calendar ID fails here as in the other queries.
    // The number itself is the same in every calendar: 0x10004, leap month 4, gives 4.
    ArithmeticOf(calendarID);
    return TCalendarArithmetic::GetMonthNumber(monthValue);
}

int TCalendarMgr::GetMonthsInYear(int calendarID, int year) const
{
    return ArithmeticOf(calendarID).GetMonthsInYear(year);
}

bool TCalendarMgr::IsValidMonth(int calendarID, int year, int monthValue) const
{
    return ArithmeticOf(calendarID).IsValidMonth(year, monthValue);
}

int TCalendarMgr::MonthIndexToValue(int calendarID, int year, int monthIndex) const
{
    return ArithmeticOf(calendarID).MonthIndexToValue(year, monthIndex);
}

int TCalendarMgr::MonthValueToIndex(int calendarID, int year, int monthValue) const
{
    return ArithmeticOf(calendarID).MonthValueToIndex(year, monthValue);
}

QString TCalendarMgr::GetMonthName(int calendarID, int monthValue) const
{
    return ArithmeticOf(calendarID).GetMonthName(monthValue);
}

int TCalendarMgr::GetDaysInMonth(int calendarID, int year, int monthValue) const
{
    return ArithmeticOf(calendarID).GetDaysInMonth(year, monthValue);
}

QString TCalendarMgr::GetDayCellText(int calendarID, int year, int monthValue, int day) const
{
    // Flags 0 asks for the plain cell text, with none of the month or festival options set.
    return ArithmeticOf(calendarID).GetDayCellText(year, monthValue, day, 0);
}

TDateTime TCalendarMgr::EncodeDate(int calendarID, int year, int monthValue, int day) const
{
    return ArithmeticOf(calendarID).EncodeDate(year, monthValue, day);
}

void TCalendarMgr::DecodeDate(int calendarID, TDateTime date, int &year, int &monthValue, int &day) const
{
    ArithmeticOf(calendarID).DecodeDate(date, year, monthValue, day);
}

QString TCalendarMgr::DateToShortText(int calendarID, TDateTime date) const
{
    return ArithmeticOf(calendarID).DateToShortText(date);
}

bool TCalendarMgr::HasOwnDayTexts(int calendarID) const
{
    return ArithmeticOf(calendarID).HasOwnDayTexts();
}
