/*
 * Collects the handlers that exist at the moment of the call, switches them off together and
 * remembers that exact set on a stack. EnableEvents takes the newest set and switches it on again,
 * so each DisableEvents needs one matching EnableEvents.
 */
#include "ycEventManager.h"

#include "util/ycEventProperties.h"
#include "util/ycException.h"
#include "ycUIUtils.h"

namespace {

const QString OnClick = QStringLiteral("OnClick");
const QString OnEditValueChanged = QStringLiteral("OnEditValueChanged");

} // namespace

TOnChangedEventManager::~TOnChangedEventManager() = default;

void TOnChangedEventManager::AddEvent(const void *control, const QString &eventName)
{
    // The managed set may change only while no level is open.
    YC_ASSERT(!IsDisabled());
    m_events.push_back(EventInfo{control, eventName});
}

void TOnChangedEventManager::SetRadioButtons(const QList<const void *> &buttons)
{
    YC_ASSERT(!IsDisabled());
    m_radioButtons = buttons;
}

void TOnChangedEventManager::SetEditProperties(const QList<const void *> &properties)
{
    YC_ASSERT(!IsDisabled());
    m_editProperties = properties;
}

std::vector<TOnChangedEventManager::EventInfo> TOnChangedEventManager::PresentEvents() const
{
    std::vector<EventInfo> events;
    for (const void *button : m_radioButtons) {
        // Looked up at each call, so a handler bound after SetRadioButtons is still found.
        if (TEventProperties::HasEvent(button, OnClick))
            events.push_back(EventInfo{button, OnClick});
    }
    for (const void *property : m_editProperties) {
        if (TEventProperties::HasEvent(property, OnEditValueChanged))
            events.push_back(EventInfo{property, OnEditValueChanged});
    }
    // Registered events must exist: a missing one is a programming error
    // that DisableEvent reports.
    events.insert(events.end(), m_events.begin(), m_events.end());
    return events;
}

void TOnChangedEventManager::DisableEvents()
{
    std::vector<EventInfo> events = PresentEvents();
    size_t done = 0;
    try {
        for (; done < events.size(); ++done)
            TUIUtils::DisableEvent(events[done].object, events[done].name, true);
    } catch (...) {
        // If one event fails, those already switched off come back on, newest first. With a
        // failure at index 2, done is 2 and the loop restores 1 and then 0.
        while (done-- > 0)
            TUIUtils::DisableEvent(events[done].object, events[done].name, false);
        throw;
    }
    // Pushed only after all succeeded, so a failed call leaves IsDisabled() as it was.
    m_switched.push_back(std::move(events));
}

void TOnChangedEventManager::EnableEvents()
{
    YC_ASSERT(IsDisabled());
    const std::vector<EventInfo> events = std::move(m_switched.back());
    // The level is closed before the handlers are switched on, so it is gone even if one of the
    // calls throws.
    m_switched.pop_back();
    for (auto it = events.rbegin(); it != events.rend(); ++it)
        TUIUtils::DisableEvent(it->object, it->name, false);
}
