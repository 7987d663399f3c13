#pragma once
// Domain classes are known by name: the mapper registry, the observer lists
// and the factories below are all keyed by the class name ("TContact"). A
// class's table is "T_" + the name without its first letter, its key column
// "C_ID" and its name column "C_Name"; a record class declares its own static
// KeyFieldName(), NameFieldName() or TableName() to differ.

#include <QHash>
#include <QString>
#include <functional>

class TDomainObject;

struct TDomainClassInfo
{
    QString className;
    QString tableName;
    QString keyFieldName;
    QString nameFieldName;
    std::function<TDomainObject *()> factory; // a bare object, not yet constructed
};

class TDomainClassRegistry
{
public:
    // Each record class registers itself once at start-up (or lazily: the
    // registration of a class is idempotent).
    static void Register(const TDomainClassInfo &info);
    template <typename T>
    static void Register() { Register(T::StaticClassInfo()); }
    // Asserts that the class is registered.
    static const TDomainClassInfo &Find(const QString &className);
    static bool IsRegistered(const QString &className);

private:
    static QHash<QString, TDomainClassInfo> &Map();
};
