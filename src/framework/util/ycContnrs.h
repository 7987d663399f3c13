#pragma once
// The framework's small containers: a string-to-object map with an iterator,
// method lists for listeners, a list of integers, and the stacks that let
// editors switch groups of handlers off and on again in nested pairs.

#include "ycException.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <typeinfo>
#include <utility>
#include <vector>

// A list index outside 0 .. count - 1: "List index out of bounds (<index>)".
class EListError : public Exception
{
public:
    using Exception::Exception;
};

[[noreturn]] void RaiseListIndexError(qsizetype index);

inline void CheckListIndex(qsizetype index, qsizetype count)
{
    if (index < 0 || index >= count)
        RaiseListIndexError(index);
}

// ---------------------------------------------------------------------------
// String-to-object map

template <class T>
class IycStrObjMapIterator
{
public:
    virtual ~IycStrObjMapIterator() = default;
    virtual void First() = 0;
    virtual void Next() = 0;
    virtual bool IsDone() const = 0;
    virtual QString CurrentKey() const = 0;
    virtual T *CurrentObject() const = 0;
};

template <class T>
class IycStrObjMap
{
public:
    virtual ~IycStrObjMap() = default;
    virtual T *GetObject(const QString &key) const = 0;
    virtual void PutObject(const QString &key, T *object) = 0;
    virtual int GetCount() const = 0;
    virtual void AddObject(const QString &key, T *object) = 0;
    virtual void Remove(const QString &key) = 0;
    virtual void Clear() = 0;
    virtual bool Exists(const QString &key) const = 0;
    virtual std::unique_ptr<IycStrObjMapIterator<T>> GetIterator() const = 0;
};

// Entries keep their insertion order; keys keep the spelling they were first
// put with. An owning map deletes objects it drops (replaced, removed,
// cleared, destroyed); one object must not be owned under two keys.
// Iterators share the entries weakly: an iterator that outlives its map
// reads as done instead of touching freed memory.
template <class T>
class TycHashStrObjMap : public IycStrObjMap<T>
{
public:
    explicit TycHashStrObjMap(bool ownsObjects = true, bool caseSensitive = false)
        : m_data(std::make_shared<Data>()), m_ownsObjects(ownsObjects), m_caseSensitive(caseSensitive)
    {
    }
    ~TycHashStrObjMap() override { Clear(); }
    TycHashStrObjMap(const TycHashStrObjMap &) = delete;
    TycHashStrObjMap &operator=(const TycHashStrObjMap &) = delete;

    bool OwnsObjects() const { return m_ownsObjects; }
    bool CaseSensitive() const { return m_caseSensitive; }

    T *GetObject(const QString &key) const override
    {
        const int pos = Find(key);
        return pos < 0 ? nullptr : m_data->entries[pos].object;
    }

    void PutObject(const QString &key, T *object) override
    {
        const int pos = Find(key);
        if (pos < 0) {
            m_data->index.insert(Normalize(key), int(m_data->entries.size()));
            m_data->entries.append({key, object});
            return;
        }
        T *old = std::exchange(m_data->entries[pos].object, object);
        if (old != object)
            FreeObject(old);
    }

    void AddObject(const QString &key, T *object) override { PutObject(key, object); }
    int GetCount() const override { return int(m_data->entries.size()); }
    bool Exists(const QString &key) const override { return Find(key) >= 0; }

    void Remove(const QString &key) override
    {
        const int pos = Find(key);
        if (pos < 0)
            return;
        T *object = m_data->entries.takeAt(pos).object;
        m_data->index.remove(Normalize(key));
        for (auto it = m_data->index.begin(); it != m_data->index.end(); ++it)
            if (it.value() > pos)
                --it.value();
        FreeObject(object);
    }

    void Clear() override
    {
        // The map is already empty while the objects are freed, so a
        // destructor that looks at the map sees a consistent one.
        const QList<Entry> entries = std::exchange(m_data->entries, {});
        m_data->index.clear();
        for (const Entry &entry : entries)
            FreeObject(entry.object);
    }

    std::unique_ptr<IycStrObjMapIterator<T>> GetIterator() const override
    {
        return std::make_unique<Iterator>(m_data);
    }

private:
    struct Entry
    {
        QString key;
        T *object = nullptr;
    };
    struct Data
    {
        QList<Entry> entries;
        QHash<QString, int> index; // normalized key -> position in entries
    };

    class Iterator : public IycStrObjMapIterator<T>
    {
    public:
        explicit Iterator(std::weak_ptr<const Data> data) : m_data(std::move(data)) {}
        void First() override { m_pos = 0; }
        void Next() override { ++m_pos; }
        bool IsDone() const override
        {
            const auto data = m_data.lock();
            return !data || m_pos < 0 || m_pos >= data->entries.size();
        }
        QString CurrentKey() const override
        {
            YC_ASSERT(!IsDone());
            return m_data.lock()->entries[m_pos].key;
        }
        T *CurrentObject() const override
        {
            YC_ASSERT(!IsDone());
            return m_data.lock()->entries[m_pos].object;
        }

    private:
        std::weak_ptr<const Data> m_data;
        qsizetype m_pos = 0;
    };

    QString Normalize(const QString &key) const { return m_caseSensitive ? key : key.toCaseFolded(); }
    int Find(const QString &key) const { return m_data->index.value(Normalize(key), -1); }
    void FreeObject(T *object) const
    {
        if (m_ownsObjects)
            delete object;
    }

    std::shared_ptr<Data> m_data;
    bool m_ownsObjects;
    bool m_caseSensitive;
};

// ---------------------------------------------------------------------------
// Method lists
//
// A method is a callable plus an identity: the "code and object" pair that
// tells listeners apart. Bound member functions take the object's address
// and the member pointer (with its type) as identity, so the same member of
// two objects differs and the same member of one object bound twice is equal.
// A lambda or other callable has the identity its creator gives it
// (TMethodId::Of(owner, tag)); two callables are the same method only when
// they were given equal identities.

class TMethodId
{
public:
    TMethodId() = default;

    template <class C, class Member>
    static TMethodId OfMember(const C *object, Member member)
    {
        static_assert(std::is_member_function_pointer_v<Member>, "a member function pointer");
        static_assert(sizeof(Member) <= CodeSize, "member function pointer too large");
        TMethodId id;
        id.m_object = object;
        id.m_codeType = &typeid(Member);
        std::memcpy(id.m_code.data(), &member, sizeof(Member));
        return id;
    }

    // An identity chosen by the caller: an owner and any address that tells
    // its handlers apart (a static tag, a member's address).
    static TMethodId Of(const void *object, const void *tag)
    {
        TMethodId id;
        id.m_object = object;
        id.m_codeType = &typeid(const void *);
        std::memcpy(id.m_code.data(), &tag, sizeof(tag));
        return id;
    }

    const void *Object() const { return m_object; }

    friend bool operator==(const TMethodId &a, const TMethodId &b)
    {
        const bool sameType = a.m_codeType == b.m_codeType
            || (a.m_codeType && b.m_codeType && *a.m_codeType == *b.m_codeType);
        return a.m_object == b.m_object && sameType && a.m_code == b.m_code;
    }

private:
    static constexpr std::size_t CodeSize = 32;
    const void *m_object = nullptr;
    const std::type_info *m_codeType = nullptr;
    std::array<unsigned char, CodeSize> m_code{};
};

template <class... Args>
class TMethod
{
public:
    using Function = std::function<void(Args...)>;

    TMethod() = default;
    TMethod(TMethodId id, Function function) : m_id(id), m_function(std::move(function)) {}

    template <class C, class Member>
    static TMethod Bind(C *object, Member member)
    {
        return TMethod(TMethodId::OfMember(object, member),
                       [object, member](Args... args) { std::invoke(member, object, args...); });
    }

    const TMethodId &Id() const { return m_id; }
    bool SameAs(const TMethod &other) const { return m_id == other.m_id; }
    explicit operator bool() const { return bool(m_function); }
    void operator()(Args... args) const { m_function(args...); }

private:
    TMethodId m_id;
    Function m_function;
};

template <class... Args>
class TMethodList
{
public:
    using Method = TMethod<Args...>;

    // Duplicates are allowed: a listener added twice is called twice.
    int Add(Method method)
    {
        m_items.push_back(std::move(method));
        return int(m_items.size()) - 1;
    }

    int IndexOf(const Method &method) const
    {
        for (std::size_t i = 0; i < m_items.size(); ++i)
            if (m_items[i].SameAs(method))
                return int(i);
        return -1;
    }

    // Removes the first equal entry only; returns its former index or -1.
    int Remove(const Method &method)
    {
        const int index = IndexOf(method);
        if (index >= 0)
            m_items.erase(m_items.begin() + index);
        return index;
    }

    const Method &GetItem(int index) const
    {
        CheckListIndex(index, qsizetype(m_items.size()));
        return m_items[std::size_t(index)];
    }

    int GetCount() const { return int(m_items.size()); }
    void Clear() { m_items.clear(); }

    // Calls every method in order. Works on a copy so that a handler may add
    // or remove listeners while being called.
    void Call(Args... args) const
    {
        const std::vector<Method> snapshot = m_items;
        for (const Method &method : snapshot)
            method(args...);
    }

private:
    std::vector<Method> m_items;
};

// ---------------------------------------------------------------------------

class TIntegerList
{
public:
    int Add(qint32 value);
    void AddArray(const QList<qint32> &values);
    void Delete(int index);
    qint32 GetItem(int index) const;
    int GetCount() const { return int(m_items.size()); }
    int IndexOf(qint32 value) const { return int(m_items.indexOf(value)); }
    // Removes the first occurrence; returns its former index or -1.
    int Remove(qint32 value);
    QList<qint32> ToArray() const { return m_items; }

private:
    QList<qint32> m_items;
};

// Duplicates allowed; the last pushed text is on top.
class TStringStack
{
public:
    void Push(const QString &text) { m_items.append(text); }
    QString Peek() const;
    QString Pop();
    int GetCount() const { return int(m_items.size()); }
    bool IsEmpty() const { return m_items.isEmpty(); }

private:
    QStringList m_items;
};

// A stack of saved handlers (or arrays of them): switching handlers off
// pushes them, switching them on again pops them, in nested pairs.
template <class Handler>
class TEventStack
{
public:
    void Push(Handler handler) { m_items.push_back(std::move(handler)); }
    Handler Pop()
    {
        YC_ASSERT(!m_items.empty());
        Handler top = std::move(m_items.back());
        m_items.pop_back();
        return top;
    }
    int GetCount() const { return int(m_items.size()); }
    bool IsEmpty() const { return m_items.empty(); }

private:
    std::vector<Handler> m_items;
};

// The handler types belong to the data set and the widgets, so the stacks
// take them as a parameter.
template <class DataSetNotifyEvent>
using TDataSetNotifyEventStack = TEventStack<DataSetNotifyEvent>;
template <class NotifyEvent>
using TNotifyEventDynArrayStack = TEventStack<std::vector<NotifyEvent>>;
