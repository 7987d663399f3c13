#pragma once
// Several domain objects that a dialog edits in memory before anything is
// written: items can be marked deleted (they stay items until the changes are
// saved), uniqueness is answered over the items themselves, and all changes
// are written at once.

#include "ycDataMapper.h"
#include "ycDomainBase.h"
#include "util/ycObjectList.h"

#include <QList>

class TDomainDataSet;

// The list owns its items and frees them through the domain object's own
// release steps (observers unregistered, destroy listeners told), which a
// plain delete would skip.
class TDomainObjectList : public TNoRefInterfacedObjectList<TDomainObject>, public IRecordFinder
{
    using Base = TNoRefInterfacedObjectList<TDomainObject>;

public:
    TDomainObjectList();
    ~TDomainObjectList() override;
    static std::unique_ptr<TDomainObjectList> CreateFromDataSet(TDomainDataSet &dataSet);

    // A read-only copy of every row's cursor object, from the first row on;
    // the data set goes back to its row afterwards.
    void LoadFromDataSet(TDomainDataSet &dataSet);

    // Takes the object over; asserts that it is not an item yet.
    int Add(TDomainObject *object) override;
    template <class T>
    T *Add(TDomainObjectPtr<T> object)
    {
        YC_ASSERT(object != nullptr && IndexOf(object.get()) < 0);
        T *item = object.release();
        Add(static_cast<TDomainObject *>(item));
        return item;
    }
    void SetItem(int index, TDomainObject *object) override;
    void Delete(int index) override;
    void Clear() override;

    // Asserts that the object is an item.
    void MarkDeleted(TDomainObject *object);
    void MarkAllDeleted();
    bool IsMarkedDeleted(const TDomainObject *object) const;
    int DeletedCount() const { return int(m_deleted.size()); }

    // A kept item reports itself modified, or a marked item exists in the file.
    bool HasChanges() const;
    // Deletes the marked items that exist in the file (in marking order), then
    // saves the modified kept items (in list order); each is its own
    // transaction. Deleting first lets a kept item take over a name that a
    // deleted one held. A deleted item becomes new again, so a second call
    // writes nothing for it.
    void SaveChanges();

    // Among the kept items.
    bool Exists(const QString &columns, const QVariant &values, TDomainObject *ignoredObject,
                int ignoredId) override;
    // Runs the registered validation with this list as the record finder.
    void ValidateItem(TDomainObject *object);

private:
    void Release(TDomainObject *object);

    QList<TDomainObject *> m_deleted; // not owned; in marking order
};
