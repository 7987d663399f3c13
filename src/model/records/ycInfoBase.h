#pragma once
// The base of the eleven record classes. On top of the time-stamped domain
// object it keeps the record's links to contacts, folders and categories
// (lists made on first use), the recycle-bin flag, and through InfoClass()
// the description of its record type.

#include "ycAssociatedInfo.h"
#include "ycInfoClass.h"

#include <memory>

class TInfoObject;

using TInfoObjectMethod = TMethod<TInfoObject *>;
using TInfoObjectMethodList = TMethodList<TInfoObject *>;

class TInfoObject : public THeModificationTrackObjectBase
{
public:
    ~TInfoObject() override;

    static QString DeletedFlagFieldName() { return QStringLiteral("C_DeletedFlag"); }
    // Asserts that the object is a record.
    static TDomainObjectPtr<TInfoObject> Downcast(TDomainObjectPtr<TDomainObject> object);

    virtual const TInfoClass &InfoClass() const = 0;
    int GetInfoTypeID() const { return InfoClass().GetInfoTypeID(); }

    bool GetDeletedFlag() const;
    void SetDeletedFlag(bool value);

    TInfoContacts &GetContacts();
    TInfoFolders &GetFolders();
    TInfoCategories &GetCategories();
    TAssociatedInfos &GetAssociatedInfos(TAssociatedInfoType kind);
    // The list of that kind when it exists already, else nullptr; by the
    // linked class name ("TContact", "TFolder", "TCategory") nullptr for any
    // other class.
    TAssociatedInfos *FindAssociatedInfos(TAssociatedInfoType kind) const;
    TAssociatedInfos *GetAssociatedInfos(const QString &linkedClassName) const;
    bool IsContactsModified() const { return IsListModified(aitContact); }
    bool IsFoldersModified() const { return IsListModified(aitFolder); }
    bool IsCategoriesModified() const { return IsListModified(aitCategory); }

    void AddContactsChangedHandler(const TInfoObjectMethod &handler);
    void RemoveContactsChangedHandler(const TInfoObjectMethod &handler);
    void AddCategoriesChangedHandler(const TInfoObjectMethod &handler);
    void RemoveCategoriesChangedHandler(const TInfoObjectMethod &handler);
    void NotifyContactsChanged() { Notify(aitContact); }
    void NotifyFoldersChanged() { Notify(aitFolder); }
    void NotifyCategoriesChanged() { Notify(aitCategory); }
    void NotifyAssociationChanged(TAssociatedInfoType kind) { Notify(kind); }
    // The number of handlers of that kind (0 when the list was never made).
    int GetHandlerCount(TAssociatedInfoType kind) const;

    // The memo or blob column with the record's comment or content, or
    // nullptr when the row has no such column.
    TField *GetContentField() const;
    // The name becomes "Copy of <name>".
    virtual void MakeCopyName();

    // --- domain-object steps ---
    void InitNew() override;
    void Assign(const TDomainObject &source) override;
    void CurrentRowChanged() override;
    void RegisterObservers(bool doRegister) override;
    void ObjectUpdated(TDomainObject *object) override;
    void ObjectDeleted(TDomainObject *object) override;
    bool GetModified() const override;
    void SetModified(bool modified) override;
    void AfterClone() override;

private:
    std::unique_ptr<TAssociatedInfos> &Slot(TAssociatedInfoType kind);
    const std::unique_ptr<TAssociatedInfos> &Slot(TAssociatedInfoType kind) const;
    // Makes the list when missing; it loads only when asked and the record is stored.
    TAssociatedInfos &EnsureList(TAssociatedInfoType kind, bool load);
    bool IsListModified(TAssociatedInfoType kind) const;
    std::unique_ptr<TInfoObjectMethodList> &Handlers(TAssociatedInfoType kind);
    void Notify(TAssociatedInfoType kind);

    std::unique_ptr<TAssociatedInfos> m_lists[3];
    std::unique_ptr<TInfoObjectMethodList> m_handlers[3];
};
