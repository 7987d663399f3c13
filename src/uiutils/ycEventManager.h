#pragma once
// Switches a form's change handlers off and on as a group while the form
// fills its controls, so that only the user's edits count as changes. Each
// managed handler is a registered event (TEventProperties, TUIUtils::BindEvent).
// Calls nest.

#include <QList>
#include <QString>
#include <vector>

class TOnChangedEventManager
{
public:
    TOnChangedEventManager() = default;
    ~TOnChangedEventManager();
    TOnChangedEventManager(const TOnChangedEventManager &) = delete;
    TOnChangedEventManager &operator=(const TOnChangedEventManager &) = delete;

    // Registration is refused (asserts) while the events are off.
    void AddEvent(const void *control, const QString &eventName);
    // Their "OnClick" events; buttons without one are skipped.
    void SetRadioButtons(const QList<const void *> &buttons);
    // Their "OnEditValueChanged" events; editors without one are skipped.
    void SetEditProperties(const QList<const void *> &properties);

    void DisableEvents();
    // Asserts that the events are off.
    void EnableEvents();
    bool IsDisabled() const { return !m_switched.empty(); }

private:
    struct EventInfo
    {
        const void *object;
        QString name;
    };
    std::vector<EventInfo> PresentEvents() const;

    std::vector<EventInfo> m_events;
    QList<const void *> m_radioButtons;
    QList<const void *> m_editProperties;
    // Per nesting level, the events switched off, so the same ones come back
    // even if a control lost its event meanwhile.
    std::vector<std::vector<EventInfo>> m_switched;
};
