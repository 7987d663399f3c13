/*
 * Handlers are found by object address and lower-cased event name in one registry of take and
 * restore functions, while handlers that are switched off wait on a separate stack. DisableEvent
 * moves a handler from its owner to the stack through take, and back through restore. Both
 * containers belong to the whole process and have no lock.
 */
#include "ycEventProperties.h"

#include "ycException.h"

#include <QHash>
#include <vector>

namespace {

struct SavedHandler
{
    const void *object;
    QString name;
    std::any handler;
};

QHash<const void *, QHash<QString, TEventProperties::Accessor>> &Registry()
{
    static QHash<const void *, QHash<QString, TEventProperties::Accessor>> registry;
    return registry;
}

std::vector<SavedHandler> &Stack()
{
    static std::vector<SavedHandler> stack;
    return stack;
}

QString Key(const QString &name)
{
    return name.toLower();
}

} // namespace

void TEventProperties::Register(const void *object, const QString &name, Accessor accessor)
{
    YC_ASSERT(object != nullptr && !name.isEmpty());
    Registry()[object].insert(Key(name), std::move(accessor));
}

void TEventProperties::Register(QObject *object, const QString &name, Accessor accessor)
{
    // Asked before the insert, so a second event of an object still in the registry adds no second
    // connection.
    const bool first = !Registry().contains(object);
    Register(static_cast<const void *>(object), name, std::move(accessor));
    if (first) {
        // The connection keeps the address only as a key: when destroyed fires, the object is
        // already partly gone and must not be used.
        const void *key = object;
        QObject::connect(object, &QObject::destroyed, [key]() { UnregisterAll(key); });
    }
}

void TEventProperties::Unregister(const void *object, const QString &name)
{
    auto it = Registry().find(object);
    if (it == Registry().end())
        return;
    it->remove(Key(name));
    if (it->isEmpty())
        Registry().erase(it);
}

void TEventProperties::UnregisterAll(const void *object)
{
    Registry().remove(object);
}

bool TEventProperties::HasEvent(const void *object, const QString &name)
{
    const auto it = Registry().constFind(object);
    return it != Registry().constEnd() && it->contains(Key(name));
}

void TEventProperties::DisableEvent(const void *object, const QString &name, bool disable)
{
    YC_ASSERT(HasEvent(object, name));
    const Accessor &accessor = Registry()[object][Key(name)];
    if (disable) {
        Stack().push_back(SavedHandler{object, Key(name), accessor.take()});
        return;
    }
    YC_ASSERT(!Stack().empty() && Stack().back().object == object && Stack().back().name == Key(name));
    // Popped before restore runs, so code called from restore sees the stack without this entry.
    SavedHandler saved = std::move(Stack().back());
    Stack().pop_back();
    accessor.restore(std::move(saved.handler));
}

int TEventProperties::DisabledCount()
{
    return int(Stack().size());
}
