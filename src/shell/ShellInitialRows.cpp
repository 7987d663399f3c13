/*
 * Builds the first calendar and record type rows from the calendar registry and the shell's type
 * table, anew on each call, and offers itself as their provider.
 */
#include "ShellInitialRows.h"

#include "CalendarRegistry.h"
#include "ShellInfoTypes.h"

std::vector<THeCalendarKindRow> TShellInitialRowsProvider::CalendarKinds() const
{
    std::vector<THeCalendarKindRow> rows;
    for (const QUuid &kind : TCalendarRegistry::GetCalendarGUIDs())
        rows.push_back({CalendarGUIDToText(kind), TCalendarRegistry::GetCalendarName(kind),
                        TCalendarRegistry::IsDefaultCalendar(kind)});
    return rows;
}

std::vector<THeRecordTypeRow> TShellInitialRowsProvider::RecordTypes() const
{
    // Registration order is the display order reversed.
    std::vector<THeRecordTypeRow> rows;
    const QList<TShellInfoType> &types = TShellInfoTypes::All();
    // Walked backwards, TFavoriteURL comes first and TContact last, which matches the built-in ids
    // 1 to 11.
    for (auto it = types.crbegin(); it != types.crend(); ++it)
        rows.push_back({it->guid, it->pluralName});
    return rows;
}

void TShellInitialRowsProvider::RegisterIfNone()
{
    // Only the record types are tested; calendar rows from the present provider do not count.
    if (THeInitialRowsProvider::Instance().RecordTypes().empty())
        THeInitialRowsProvider::Register(std::make_unique<TShellInitialRowsProvider>());
}
