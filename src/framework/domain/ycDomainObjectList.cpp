/*
 * Keeps domain objects in memory while they are edited and writes the result in one call. Items
 * come in through Add, SetItem or LoadFromDataSet, and leave through SetItem, Delete or Clear,
 * which pass them to Release to be freed. Marking for deletion only records the pointer in
 * m_deleted. HasChanges, SaveChanges and Exists consult those marks, so an item must not be freed
 * while its mark remains.
 */
#include "ycDomainObjectList.h"

#include "ycDomainDataSet.h"
#include "util/ycException.h"

TDomainObjectList::TDomainObjectList() : Base(false)
{
}

TDomainObjectList::~TDomainObjectList()
{
    // Must run here: once this destructor ends, m_deleted is gone and Release could no longer
    // work.
    Clear();
}

std::unique_ptr<TDomainObjectList> TDomainObjectList::CreateFromDataSet(TDomainDataSet &dataSet)
{
    auto list = std::make_unique<TDomainObjectList>();
    list->LoadFromDataSet(dataSet);
    return list;
}

void TDomainObjectList::LoadFromDataSet(TDomainDataSet &dataSet)
{
    TDataSetControlsOff controlsOff(dataSet.DataSet());
    dataSet.PushBookmark();
    try {
        for (dataSet.First(); !dataSet.IsEOF(); dataSet.Next())
            Add(TDomainObject::CreateCopyOf(dataSet.CursorObject(), false));
    } catch (...) {
        // Pops on failure too, so each pushed bookmark is matched by one pop.
        dataSet.PopBookmark();
        throw;
    }
    dataSet.PopBookmark();
}

// --- items ---------------------------------------------------------------------

int TDomainObjectList::Add(TDomainObject *object)
{
    YC_ASSERT(object != nullptr);
    // An object listed twice would be freed twice by Clear.
    YC_ASSERT(IndexOf(object) < 0);
    return Base::Add(object);
}

void TDomainObjectList::SetItem(int index, TDomainObject *object)
{
    TDomainObject *old = GetItem(index);
    if (old == object)
        return;
    // Checked after the early return, because an object put back in its own place would find
    // itself here.
    YC_ASSERT(IndexOf(object) < 0);
    Base::SetItem(index, object);
    Release(old);
}

void TDomainObjectList::Delete(int index)
{
    TDomainObject *object = GetItem(index);
    Base::Delete(index);
    Release(object);
}

void TDomainObjectList::Clear()
{
    while (GetCount() > 0)
        Delete(GetCount() - 1);
}

void TDomainObjectList::Release(TDomainObject *object)
{
    // The mark goes before the object is freed; otherwise a later object at the same address would
    // count as marked.
    m_deleted.removeAll(object);
    TDomainObjectDeleter()(object);
}

// --- marking ---------------------------------------------------------------------

void TDomainObjectList::MarkDeleted(TDomainObject *object)
{
    YC_ASSERT(IndexOf(object) >= 0);
    if (!m_deleted.contains(object))
        m_deleted.append(object);
}

void TDomainObjectList::MarkAllDeleted()
{
    for (TDomainObject *object : *this)
        MarkDeleted(object);
}

bool TDomainObjectList::IsMarkedDeleted(const TDomainObject *object) const
{
    return m_deleted.contains(const_cast<TDomainObject *>(object));
}

// --- writing ---------------------------------------------------------------------

bool TDomainObjectList::HasChanges() const
{
    for (TDomainObject *object : *this) {
        // A marked item that is new was never stored, so dropping it needs no write.
        if (IsMarkedDeleted(object) ? !object->IsNew() : object->GetModified())
            return true;
    }
    return false;
}

void TDomainObjectList::SaveChanges()
{
    // Both loops walk copies, so a change to the lists during a write cannot upset them. If a
    // write throws, the earlier ones stand and the rest are not tried; the marked items stay in
    // the list with their marks.
    const QList<TDomainObject *> deleted = m_deleted;
    for (TDomainObject *object : deleted) {
        if (object->IsNew())
            continue;
        object->Delete();
        object->ClearID();
    }
    const QList<TDomainObject *> items(begin(), end());
    for (TDomainObject *object : items)
        if (!IsMarkedDeleted(object) && object->GetModified())
            object->Save();
}

// --- uniqueness ------------------------------------------------------------------

bool TDomainObjectList::Exists(const QString &columns, const QVariant &values, TDomainObject *ignoredObject,
                               int ignoredId)
{
    for (TDomainObject *object : *this) {
        if (IsMarkedDeleted(object) || object == ignoredObject)
            continue;
        // NoneID switches this test off; otherwise new items without an ID could all be passed
        // over.
        if (ignoredId != NoneID && object->GetID() == ignoredId)
            continue;
        if (object->IsDuplicateOf(columns, values))
            return true;
    }
    return false;
}

void TDomainObjectList::ValidateItem(TDomainObject *object)
{
    YC_ASSERT(object != nullptr);
    if (IDomainValidator *validator = TDataMapper::Validator())
        validator->Validate(*object, *this);
}
