#pragma once
// Event handlers that code can switch off while it sets values itself, so
// that only the user's changes reach them. An object registers each such
// handler under its event name ("OnChange", "AfterScroll"); DisableEvent then
// finds it by object and name (names compare without regard to case).
//
// Switching off saves the handler on one process-wide stack and clears it;
// switching on pops it back. Calls nest and must pair up in reverse order.
// User-interface thread only.

#include <QObject>
#include <QString>
#include <any>
#include <functional>
#include <utility>

class TEventProperties
{
public:
    TEventProperties() = delete;

    struct Accessor
    {
        std::function<std::any()> take; // returns the handler and clears it
        std::function<void(std::any)> restore;
    };

    static void Register(const void *object, const QString &name, Accessor accessor);
    // Forgotten again when the object is destroyed.
    static void Register(QObject *object, const QString &name, Accessor accessor);
    template <typename Signature>
    static void Register(const void *object, const QString &name, std::function<Signature> &handler)
    {
        Register(object, name, MakeAccessor(handler));
    }
    static void Unregister(const void *object, const QString &name);
    static void UnregisterAll(const void *object);
    static bool HasEvent(const void *object, const QString &name);

    // Asserts that the object has the event, and when switching on, that it
    // is the one switched off last.
    static void DisableEvent(const void *object, const QString &name, bool disable);
    static int DisabledCount(); // entries on the stack

    template <typename Signature>
    static Accessor MakeAccessor(std::function<Signature> &handler)
    {
        return Accessor{[&handler]() { return std::any(std::exchange(handler, nullptr)); },
                        [&handler](std::any saved) { handler = std::any_cast<std::function<Signature>>(saved); }};
    }
};

// A switchable event handler as a member: registers itself under its owner
// and name for its lifetime.
template <typename... Args>
class TEventProperty
{
public:
    using Handler = std::function<void(Args...)>;

    TEventProperty(const void *owner, const QString &name)
        : m_owner(owner), m_name(name)
    {
        TEventProperties::Register(owner, name, m_handler);
    }
    ~TEventProperty() { TEventProperties::Unregister(m_owner, m_name); }
    TEventProperty(const TEventProperty &) = delete;
    TEventProperty &operator=(const TEventProperty &) = delete;

    void Set(Handler handler) { m_handler = std::move(handler); }
    const Handler &Get() const { return m_handler; }
    explicit operator bool() const { return static_cast<bool>(m_handler); }
    void operator()(Args... args) const
    {
        if (m_handler)
            m_handler(args...);
    }

private:
    const void *m_owner;
    QString m_name;
    Handler m_handler;
};
