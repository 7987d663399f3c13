#pragma once
// Field-change subscriptions of a domain object. A handler is a member
// function of the record class; its identity (for removal and for partner
// links) is the member-function pointer itself. Partners are pairs of handlers
// that write each other's columns (an end time derived from a start time and
// a duration, and the duration derived back from the end): while one runs,
// the other is blocked, so a user's change runs each of them once.

#include <QByteArray>
#include <QString>
#include <cstring>
#include <functional>
#include <typeinfo>
#include <vector>

class TDomainObject;

struct TFieldHandler
{
    QByteArray key;                          // identity of the member function
    std::function<void(TDomainObject *)> call;

    template <typename T>
    static TFieldHandler Of(void (T::*method)())
    {
        TFieldHandler handler;
        handler.key = QByteArray(typeid(T).name())
                      + QByteArray(reinterpret_cast<const char *>(&method), sizeof(method));
        handler.call = [method](TDomainObject *object) {
            (static_cast<T *>(object)->*method)();
        };
        return handler;
    }
};

struct TFieldOnChangeInfo
{
    QString column;
    TFieldHandler handler;
};

class TFieldOnChangeInfos
{
public:
    void Add(const QString &column, TFieldHandler handler);
    // Removes the first subscription of that column with that handler;
    // answers whether there was one.
    bool Remove(const QString &column, const QByteArray &handlerKey);
    int Count() const { return int(m_infos.size()); }
    bool HasColumn(const QString &column) const;

    void LinkPartners(const QByteArray &a, const QByteArray &b);

    // Runs the handlers subscribed to the column, in the order they were
    // added; a blocked handler is skipped, and the partners of a running
    // handler are blocked until it returns or throws.
    void Dispatch(const QString &column, TDomainObject *object);

private:
    std::vector<QByteArray> PartnersOf(const QByteArray &key) const;
    bool IsBlocked(const QByteArray &key) const;
    void Unblock(const std::vector<QByteArray> &partners);

    std::vector<TFieldOnChangeInfo> m_infos;
    std::vector<QByteArray> m_partnersA;
    std::vector<QByteArray> m_partnersB;
    std::vector<QByteArray> m_blocked;
};
