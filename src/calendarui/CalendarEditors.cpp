/*
 * Keeps the three callbacks of the calendar page in one shared object: setters replace a callback,
 * getters return a reference to it, which is empty until set, so callers test it first.
 */
#include "CalendarEditors.h"

namespace {

struct TServices
{
    TCalendarEditors::TOpenInfo openInfo;
    TCalendarEditors::TOpenInfoWithKey openInfoWithKey;
    TCalendarEditors::TCreateTaskPane createTaskPane;
};

TServices &Services()
{
    static TServices services;
    return services;
}

} // namespace

void TCalendarEditors::SetOpenInfo(TOpenInfo service)
{
    Services().openInfo = std::move(service);
}

const TCalendarEditors::TOpenInfo &TCalendarEditors::OpenInfo()
{
    return Services().openInfo;
}

void TCalendarEditors::SetOpenInfoWithKey(TOpenInfoWithKey service)
{
    Services().openInfoWithKey = std::move(service);
}

const TCalendarEditors::TOpenInfoWithKey &TCalendarEditors::OpenInfoWithKey()
{
    return Services().openInfoWithKey;
}

void TCalendarEditors::SetCreateTaskPane(TCreateTaskPane service)
{
    Services().createTaskPane = std::move(service);
}

const TCalendarEditors::TCreateTaskPane &TCalendarEditors::CreateTaskPane()
{
    return Services().createTaskPane;
}

void TCalendarEditors::Clear()
{
    // Empties all three together; references handed out earlier stay valid and now see empty
    // functions.
    Services() = TServices();
}
