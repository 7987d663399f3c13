/*
 * Maps class names to their creation data; MakeClassInfo adds a concrete class when its
 * StaticClassInfo first runs, and Find asserts before that.
 */
#include "ycDomainClass.h"

#include "util/ycException.h"

QHash<QString, TDomainClassInfo> &TDomainClassRegistry::Map()
{
    static QHash<QString, TDomainClassInfo> map;
    return map;
}

void TDomainClassRegistry::Register(const TDomainClassInfo &info)
{
    YC_ASSERT(!info.className.isEmpty() && info.factory);
    // Registering a name again replaces its entry.
    Map().insert(info.className, info);
}

const TDomainClassInfo &TDomainClassRegistry::Find(const QString &className)
{
    auto it = Map().constFind(className);
    YC_ASSERT(it != Map().constEnd());
    return *it;
}

bool TDomainClassRegistry::IsRegistered(const QString &className)
{
    return Map().contains(className);
}
