#pragma once
// Lists of object pointers that own their objects or not, chosen at creation.
// An owning list deletes what it drops: Delete, Remove, Clear, SetItem with
// another object, and its destruction. An object must be in an owning list
// at most once.

#include "ycContnrs.h"
#include "ycException.h"

#include <QList>
#include <type_traits>

template <class T>
class TycObjectList
{
    static_assert(!std::is_polymorphic_v<T> || std::has_virtual_destructor_v<T>,
                  "an owning list deletes through T*: T needs a virtual destructor");

public:
    TycObjectList() : TycObjectList(true) {}
    explicit TycObjectList(bool ownsObjects) : m_ownsObjects(ownsObjects) {}
    // Frees the objects without calling the virtual operations: a derived
    // list that wants its notifications at the end calls Clear() itself.
    virtual ~TycObjectList() { FreeAll(); }
    TycObjectList(const TycObjectList &) = delete;
    TycObjectList &operator=(const TycObjectList &) = delete;

    bool OwnsObjects() const { return m_ownsObjects; }

    virtual int Add(T *object)
    {
        try {
            m_items.append(object);
        } catch (...) {
            FreeObject(object); // taken over, so never leaked
            throw;
        }
        return int(m_items.size()) - 1;
    }

    virtual void SetItem(int index, T *object)
    {
        CheckListIndex(index, m_items.size());
        T *old = std::exchange(m_items[index], object);
        if (old != object)
            FreeObject(old);
    }

    // A copy of the item for Assign between owning lists; lists whose items
    // can be copied override it.
    virtual T *CloneItem(int index) const
    {
        Q_UNUSED(index);
        YC_ASSERT(!"CloneItem is not implemented by this list");
        return nullptr;
    }

    // A new default item; lists that make their own items override it.
    virtual T *NewItem()
    {
        YC_ASSERT(!"NewItem is not implemented by this list");
        return nullptr;
    }

    virtual void Delete(int index)
    {
        CheckListIndex(index, m_items.size());
        FreeObject(m_items.takeAt(index));
    }

    virtual void Clear() { FreeAll(); }

    // Returns the former index of the object, -1 when it was not in the list.
    virtual int Remove(T *object)
    {
        const int index = IndexOf(object);
        if (index >= 0)
            Delete(index);
        return index;
    }

    virtual void Exchange(int index1, int index2)
    {
        CheckListIndex(index1, m_items.size());
        CheckListIndex(index2, m_items.size());
        m_items.swapItemsAt(index1, index2);
    }

    T *GetItem(int index) const
    {
        CheckListIndex(index, m_items.size());
        return m_items.at(index);
    }
    int IndexOf(const T *object) const { return int(m_items.indexOf(const_cast<T *>(object))); }
    int GetCount() const { return int(m_items.size()); }
    T *Last() const { return GetItem(GetCount() - 1); }

    // Owning lists receive copies (other.CloneItem), others the same objects.
    void Assign(const TycObjectList &other)
    {
        YC_ASSERT(m_ownsObjects == other.m_ownsObjects);
        if (&other == this)
            return; // Clear would empty the source first
        Clear();
        for (int i = 0; i < other.GetCount(); ++i)
            Add(m_ownsObjects ? other.CloneItem(i) : other.GetItem(i));
    }

    auto begin() const { return m_items.cbegin(); }
    auto end() const { return m_items.cend(); }

protected:
    void FreeObject(T *object) const
    {
        if (m_ownsObjects)
            delete object;
    }

private:
    void FreeAll()
    {
        const QList<T *> items = std::exchange(m_items, {});
        for (T *object : items)
            FreeObject(object);
    }

    QList<T *> m_items;
    bool m_ownsObjects;
};

// An object list that tracks changes: Add, Delete, Exchange and SetItem with
// another object set the modified flag and call Changed(); Delete calls
// ItemDeleting() while the item is still in the list.
template <class T>
class TycObjectListEx : public TycObjectList<T>
{
    using Base = TycObjectList<T>;

public:
    using Base::Base;

    bool IsModified() const { return m_modified; }
    void SetModified(bool modified) { m_modified = modified; }

    int Add(T *object) override
    {
        const int index = Base::Add(object);
        MarkChanged();
        return index;
    }

    void SetItem(int index, T *object) override
    {
        if (Base::GetItem(index) == object)
            return;
        Base::SetItem(index, object);
        MarkChanged();
    }

    void Delete(int index) override
    {
        ItemDeleting(Base::GetItem(index));
        Base::Delete(index);
        MarkChanged();
    }

    // Item by item from the last, so every deletion is announced.
    void Clear() override
    {
        for (int i = Base::GetCount() - 1; i >= 0; --i)
            Delete(i);
    }

    void Exchange(int index1, int index2) override
    {
        Base::Exchange(index1, index2);
        MarkChanged();
    }

protected:
    virtual void ItemDeleting(T *object) { Q_UNUSED(object); }
    virtual void Changed() {}

private:
    void MarkChanged()
    {
        m_modified = true;
        Changed();
    }

    bool m_modified = false;
};

// The base for lists that serve interfaces (abstract classes). Interfaces
// are not reference counted: whoever holds an interface pointer of the list
// does not own it; the list's owner frees it.
template <class T>
class TNoRefInterfacedObjectList : public TycObjectList<T>
{
public:
    using TycObjectList<T>::TycObjectList;

    // The interface when the list supports it, otherwise nullptr.
    template <class Interface>
    Interface *QueryInterface()
    {
        return dynamic_cast<Interface *>(this);
    }
};
