/*
 * Keeps two lists of listeners, plain interface pointers and callbacks keyed by an owner's
 * address, and passes both the same bit mask of changed option groups. The lists do not own the
 * listeners, so each must be removed before it is destroyed. Nothing here takes a lock, so
 * registering and notifying belong on one thread.
 */
#include "ycOptionsNotification.h"

#include "util/ycException.h"

#include <algorithm>

namespace {

std::unique_ptr<TOptionsNotificationMgr> g_instance;

} // namespace

TOptionsNotificationMgr &TOptionsNotificationMgr::Instance()
{
    // After FreeInstance the next call builds a new manager with no listeners, so references kept
    // from before are dangling.
    if (!g_instance)
        g_instance = std::make_unique<TOptionsNotificationMgr>();
    return *g_instance;
}

void TOptionsNotificationMgr::FreeInstance()
{
    g_instance.reset();
}

bool TOptionsNotificationMgr::HasListener(const void *owner) const
{
    return std::any_of(m_listeners.begin(), m_listeners.end(),
                       [owner](const MethodListener &listener) { return listener.owner == owner; });
}

void TOptionsNotificationMgr::AddListener(const void *owner, TOptionsChangeEvent listener)
{
    YC_ASSERT(owner && listener);
    YC_ASSERT(!HasListener(owner));
    m_listeners.push_back({owner, std::move(listener)});
}

void TOptionsNotificationMgr::RemoveListener(const void *owner)
{
    const auto found = std::find_if(m_listeners.begin(), m_listeners.end(),
                                    [owner](const MethodListener &listener) { return listener.owner == owner; });
    YC_ASSERT(found != m_listeners.end());
    m_listeners.erase(found);
}

void TOptionsNotificationMgr::AddIntfListener(IOptionsChangeListener *listener)
{
    YC_ASSERT(listener);
    YC_ASSERT(std::find(m_intfListeners.begin(), m_intfListeners.end(), listener) == m_intfListeners.end());
    m_intfListeners.push_back(listener);
}

void TOptionsNotificationMgr::RemoveIntfListener(IOptionsChangeListener *listener)
{
    const auto found = std::find(m_intfListeners.begin(), m_intfListeners.end(), listener);
    YC_ASSERT(found != m_intfListeners.end());
    m_intfListeners.erase(found);
}

// Listeners may add or remove listeners while they hear the news, so the
// broadcast walks copies and asks again before each call.
void TOptionsNotificationMgr::Notify(TOptionsChangeKinds kinds)
{
    if (kinds == 0)
        return;
    const std::vector<IOptionsChangeListener *> intfListeners = m_intfListeners;
    for (IOptionsChangeListener *listener : intfListeners) {
        // The live list is searched by address before the pointer is used, so a listener destroyed
        // after its removal is not touched.
        if (std::find(m_intfListeners.begin(), m_intfListeners.end(), listener) != m_intfListeners.end())
            listener->OptionsChanged(kinds);
    }
    // Copied only now, so a method listener added by an interface listener still hears this
    // change. The copy also keeps a callback alive while it removes itself.
    const std::vector<MethodListener> listeners = m_listeners;
    for (const MethodListener &listener : listeners) {
        if (HasListener(listener.owner))
            listener.event(kinds);
    }
}
