#include "ycDomainClipboard.h"

#include "ycDomainChecker.h"
#include "ycDomainNotificationMgr.h"
#include "util/ycException.h"
#include "util/ycFormat.h"

TDomainClipboard::TDomainClipboard() : m_entries(true, true)
{
}

TDomainClipboard &TDomainClipboard::Instance()
{
    // The stored objects unregister from the notification manager when they
    // are freed at exit, so the manager must be created first (and freed last).
    TDomainNotificationMgr::Instance();
    static TDomainClipboard instance;
    return instance;
}

bool TDomainClipboard::HasData(const QString &domainClass) const
{
    return m_entries.Exists(domainClass);
}

void TDomainClipboard::Clear()
{
    m_entries.Clear();
}

void TDomainClipboard::Store(const QString &domainClass, TDomainObjectPtrList objects, bool isList)
{
    auto entry = std::make_unique<TEntry>();
    entry->objects = std::move(objects);
    entry->isList = isList;
    m_entries.PutObject(domainClass, entry.release());
}

TDomainObjectPtrList TDomainClipboard::LoadObjects(const QString &domainClass, const QList<int> &ids)
{
    TDomainObjectPtrList objects;
    for (int id : ids) {
        auto object = TDomainObject::CreateOf(domainClass, id, false);
        if (object->IsNew())
            throw Exception(FormatArgs(QStringLiteral("Record %d not found."), id));
        object->AfterClone();
        objects.push_back(std::move(object));
    }
    return objects;
}

// --- copy and cut ------------------------------------------------------------------

void TDomainClipboard::CopyObject(TDomainObject &object)
{
    TDomainObjectPtrList objects;
    objects.push_back(object.Clone(false));
    Store(object.ClassName(), std::move(objects), false);
}

void TDomainClipboard::CopyObjects(const QString &domainClass, const QList<int> &ids)
{
    if (ids.isEmpty())
        return;
    Store(domainClass, LoadObjects(domainClass, ids), true);
}

bool TDomainClipboard::CutObject(TDomainObject &object, IDataEditor *editor)
{
    if (!TDomainChecker::Check(editor, [&object] { object.CheckDelete(); }))
        return false;
    CopyObject(object);
    object.Delete();
    return true;
}

bool TDomainClipboard::CutObjects(const QString &domainClass, const QList<int> &ids, IDataEditor *editor)
{
    if (ids.isEmpty())
        return false;
    TDomainObjectPtrList objects = LoadObjects(domainClass, ids);
    for (const auto &object : objects) {
        TDomainObject *item = object.get();
        if (!TDomainChecker::Check(editor, [item] { item->CheckDelete(); }))
            return false;
    }
    // Deleting marks the loaded objects deleted where the record type
    // deletes softly: the clipboard keeps them as they were before.
    TDomainObjectPtrList copies;
    for (const auto &object : objects)
        copies.push_back(object->Clone(false));
    DeleteAll(objects);
    Store(domainClass, std::move(copies), true);
    return true;
}

void TDomainClipboard::DeleteAll(const TDomainObjectPtrList &objects)
{
    // All or none: a failure halfway must not leave a cut that removed some
    // of the records and stored none of them.
    TycConnectionBase *connection = GetCurrentConnection();
    YC_ASSERT(connection != nullptr);
    connection->BeginTrans();
    try {
        for (const auto &object : objects)
            object->Delete();
        TDomainNotificationMgr::TDeferDelivery defer;
        connection->CommitTrans();
    } catch (...) {
        connection->RollbackTrans();
        throw;
    }
    TDomainNotificationMgr::Instance().DeliverPending(connection);
}

// --- paste ---------------------------------------------------------------------------

bool TDomainClipboard::Paste(const QString &domainClass, const TBeforeSave &beforeSave, IDataEditor *editor)
{
    TEntry *entry = m_entries.GetObject(domainClass);
    if (!entry)
        return false;
    // The entry may be replaced while pasting (a before-save method that
    // copies): work on clones taken first.
    TDomainObjectPtrList clones;
    for (const auto &object : entry->objects)
        clones.push_back(object->Clone(false));
    for (auto &clone : clones)
        if (!PasteOne(std::move(clone), beforeSave, editor))
            return false;
    return true;
}

bool TDomainClipboard::PasteOne(TDomainObjectPtr<TDomainObject> clone, const TBeforeSave &beforeSave,
                                IDataEditor *editor)
{
    clone->ClearID();
    clone->SetModified(true);
    if (beforeSave)
        beforeSave(clone.get());
    TDomainObject *object = clone.get();
    if (!TDomainChecker::Check(editor, [object] { object->Validate(); }))
        return false;
    object->Save();
    return true;
}
