/*
 * Keeps the list of known calendar kinds with their names and default, and creates the arithmetic
 * for a kind. The list fills itself with the Gregorian and lunar kinds on first use; Register adds
 * to it.
 */
#include "CalendarRegistry.h"

#include "CalendarTexts.h"
#include "GregorianCalendar.h"
#include "LunarCalendar.h"
#include "util/ycException.h"

namespace {

// The two lists run in parallel: a kind and its name share one index, so they must grow together.
struct TRegistryState
{
    QList<QUuid> kinds;
    QList<QString> names;
    QUuid defaultKind;

    void Add(const QUuid &kind, const QString &name, bool isDefault)
    {
        // A kind may be added once; IndexOf finds the first match, so a second name would never be
        // reached.
        YC_ASSERT(!kinds.contains(kind));
        kinds.append(kind);
        names.append(name);
        // A later default replaces the earlier one.
        if (isDefault)
            defaultKind = kind;
    }
};

TRegistryState &State()
{
    static TRegistryState state = [] {
        TRegistryState standard;
        standard.Add(GregorianCalendarGUID, CalendarTexts::GregorianName(), true);
        standard.Add(LunarCalendarGUID, CalendarTexts::LunarName(), false);
        return standard;
    }();
    return state;
}

} // namespace

void TCalendarRegistry::Register(const QUuid &kind, const QString &name, bool isDefault)
{
    State().Add(kind, name, isDefault);
}

bool TCalendarRegistry::IsRegistered(const QUuid &kind)
{
    return IndexOf(kind) >= 0;
}

int TCalendarRegistry::IndexOf(const QUuid &kind)
{
    return int(State().kinds.indexOf(kind));
}

QString TCalendarRegistry::GetCalendarName(const QUuid &kind)
{
    const int index = IndexOf(kind);
    YC_ASSERT(index >= 0);
    return State().names.at(index);
}

bool TCalendarRegistry::IsDefaultCalendar(const QUuid &kind)
{
    // Without the null test, a null kind would pass as the default whenever none is set.
    return !State().defaultKind.isNull() && kind == State().defaultKind;
}

QUuid TCalendarRegistry::GetDefaultCalendarGUID()
{
    return State().defaultKind;
}

QList<QUuid> TCalendarRegistry::GetCalendarGUIDs()
{
    return State().kinds;
}

std::unique_ptr<TCalendarArithmetic> TCalendarArithmeticFactory::CreateCalendarArithmetic(const QUuid &kind)
{
    // The choice does not consult the registered list: a kind other than these two gives nullptr,
    // even after Register.
    if (kind == GregorianCalendarGUID)
        return std::make_unique<TGregorianCalendar>();
    if (kind == LunarCalendarGUID)
        return std::make_unique<TLunarCalendar>();
    return nullptr;
}

QString CalendarGUIDToText(const QUuid &kind)
{
    // QUuid writes lower-case hex digits, so the text is raised to upper case, braces included, 38
    // characters in all.
    return kind.toString(QUuid::WithBraces).toUpper();
}
