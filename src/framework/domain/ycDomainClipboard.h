#pragma once
// The program's own cut, copy and paste store for records (the system
// clipboard is not used). One entry per domain class, so copying a contact
// leaves a copied note alone; an entry holds a copy of one record or of
// several, and stays until it is replaced: the same copy pastes again.
//
// Everything here works on domain objects. What a paste needs of the record
// layer (putting the new record into the view's current folder) comes in
// through the before-save method; messages and focus go through the
// installed data checker.

#include "util/ycContnrs.h"
#include "ycDomainBase.h"

#include <QList>
#include <functional>
#include <memory>
#include <vector>

class IDataEditor;

using TDomainObjectPtrList = std::vector<TDomainObjectPtr<TDomainObject>>;

class TDomainClipboard
{
public:
    using TBeforeSave = std::function<void(TDomainObject *)>;

    static TDomainClipboard &Instance();

    bool HasData(const QString &domainClass) const;
    // Drops every entry (a closing data file takes its records with it).
    void Clear();

    // A read-only clone of the object replaces the class's entry.
    void CopyObject(TDomainObject &object);
    // Nothing for an empty list.
    void CopyObjects(const QString &domainClass, const QList<int> &ids);
    // False when the object may not be deleted; otherwise it is copied and
    // deleted.
    bool CutObject(TDomainObject &object, IDataEditor *editor);
    // Every record must allow its delete, or nothing is stored and nothing
    // deleted. The deletes run in one transaction.
    bool CutObjects(const QString &domainClass, const QList<int> &ids, IDataEditor *editor);

    // Each stored record is saved as a new record (a new id), after the
    // before-save method and validation (with its message) ran on it.
    // Stops at the first record that fails validation; those pasted before
    // it stay saved. False when nothing is stored or a paste failed.
    bool Paste(const QString &domainClass, const TBeforeSave &beforeSave, IDataEditor *editor);

    // The records loaded read-only, in the order of the ids; raises when one
    // of them is not in the data file.
    static TDomainObjectPtrList LoadObjects(const QString &domainClass, const QList<int> &ids);

private:
    struct TEntry
    {
        TDomainObjectPtrList objects;
        bool isList = false;
    };

    TDomainClipboard();
    static bool PasteOne(TDomainObjectPtr<TDomainObject> clone, const TBeforeSave &beforeSave,
                         IDataEditor *editor);
    static void DeleteAll(const TDomainObjectPtrList &objects);
    void Store(const QString &domainClass, TDomainObjectPtrList objects, bool isList);

    TycHashStrObjMap<TEntry> m_entries;
};
