#pragma once
// Tells the rest of the program which groups of options the options dialog
// has just changed. Interface listeners (the calendar manager) hear first,
// then method listeners, each in the order they registered.

#include <QtGlobal>
#include <functional>
#include <memory>
#include <vector>

using TOptionsChangeKinds = quint8;

enum TOptionsChangeKind : TOptionsChangeKinds {
    ockGeneral = 1, // start-up page, start with the desktop, tray
    ockContact = 2,
    ockCalendar = 4, // work days and hours, week start, first week, spare calendar
    ockToday = 8,
    ockEventLabels = 16,
    ockTaskLabels = 32,
    ockStickyNotes = 64,
    ockFonts = 128,
};

class IOptionsChangeListener
{
public:
    virtual ~IOptionsChangeListener() = default;
    virtual void OptionsChanged(TOptionsChangeKinds kinds) = 0;
};

using TOptionsChangeEvent = std::function<void(TOptionsChangeKinds)>;

class TOptionsNotificationMgr
{
public:
    static TOptionsNotificationMgr &Instance();
    static void FreeInstance();

    // A method listener is known by its owner; adding an owner twice or
    // removing one that is not there is an internal error.
    void AddListener(const void *owner, TOptionsChangeEvent listener);
    void RemoveListener(const void *owner);
    void AddIntfListener(IOptionsChangeListener *listener);
    void RemoveIntfListener(IOptionsChangeListener *listener);
    bool HasListener(const void *owner) const;

    // Nothing changed (0) is no news and reaches nobody. A listener removed
    // by an earlier one during the broadcast is not called any more.
    void Notify(TOptionsChangeKinds kinds);

private:
    struct MethodListener
    {
        const void *owner;
        TOptionsChangeEvent event;
    };
    std::vector<IOptionsChangeListener *> m_intfListeners;
    std::vector<MethodListener> m_listeners;
};
