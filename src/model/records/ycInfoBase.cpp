/*
 * Keeps a record's three link lists in step with its row and with the objects they link to. A list
 * is made when first asked for, through EnsureList, and dropped when the row changes; each kind
 * serves as index into both the lists and the handlers. Renames and deletions arrive through the
 * notification manager, update a list that exists and then call that kind's handlers. The modified
 * state is the record's own combined with that of its lists.
 */
#include "ycInfoBase.h"

#include "util/ycException.h"
#include "util/ycFormat.h"

#include <QCoreApplication>

TInfoObject::~TInfoObject() = default;

TDomainObjectPtr<TInfoObject> TInfoObject::Downcast(TDomainObjectPtr<TDomainObject> object)
{
    // The check runs while the argument still owns the object; release() then passes ownership on,
    // so there is one owner at any time. A null pointer fails the check too.
    YC_ASSERT(dynamic_cast<TInfoObject *>(object.get()) != nullptr);
    return TDomainObjectPtr<TInfoObject>(static_cast<TInfoObject *>(object.release()));
}

bool TInfoObject::GetDeletedFlag() const
{
    return FieldByName(DeletedFlagFieldName()).AsBoolean();
}

void TInfoObject::SetDeletedFlag(bool value)
{
    FieldByName(DeletedFlagFieldName()).SetAsBoolean(value);
}

// --- link lists ----------------------------------------------------------------------

std::unique_ptr<TAssociatedInfos> &TInfoObject::Slot(TAssociatedInfoType kind)
{
    YC_ASSERT(kind <= aitCategory);
    return m_lists[kind];
}

const std::unique_ptr<TAssociatedInfos> &TInfoObject::Slot(TAssociatedInfoType kind) const
{
    YC_ASSERT(kind <= aitCategory);
    return m_lists[kind];
}

// The load argument counts only in the call that makes the list. A list that exists is returned as
// it is, neither reloaded nor emptied.
TAssociatedInfos &TInfoObject::EnsureList(TAssociatedInfoType kind, bool load)
{
    std::unique_ptr<TAssociatedInfos> &slot = Slot(kind);
    if (!slot) {
        switch (kind) {
        case aitContact: slot = TInfoContacts::Create(*this, load); break;
        case aitFolder: slot = TInfoFolders::Create(*this, load); break;
        case aitCategory: slot = TInfoCategories::Create(*this, load); break;
        }
    }
    return *slot;
}

TInfoContacts &TInfoObject::GetContacts()
{
    return static_cast<TInfoContacts &>(EnsureList(aitContact, true));
}

TInfoFolders &TInfoObject::GetFolders()
{
    return static_cast<TInfoFolders &>(EnsureList(aitFolder, true));
}

TInfoCategories &TInfoObject::GetCategories()
{
    return static_cast<TInfoCategories &>(EnsureList(aitCategory, true));
}

TAssociatedInfos &TInfoObject::GetAssociatedInfos(TAssociatedInfoType kind)
{
    return EnsureList(kind, true);
}

TAssociatedInfos *TInfoObject::FindAssociatedInfos(TAssociatedInfoType kind) const
{
    return Slot(kind).get();
}

// Unlike the overload that takes a kind, this one never makes or loads a list; nullptr can
// therefore also mean that nobody has asked for the links yet.
TAssociatedInfos *TInfoObject::GetAssociatedInfos(const QString &linkedClassName) const
{
    TAssociatedInfoType kind;
    return TAssociatedInfoTypeUtils::FromClassName(linkedClassName, kind) ? FindAssociatedInfos(kind) : nullptr;
}

// A list that was never made counts as unmodified, so asking does not load it.
bool TInfoObject::IsListModified(TAssociatedInfoType kind) const
{
    const auto &list = Slot(kind);
    return list && list->IsModified();
}

// --- handlers ---------------------------------------------------------------------------

std::unique_ptr<TInfoObjectMethodList> &TInfoObject::Handlers(TAssociatedInfoType kind)
{
    YC_ASSERT(kind <= aitCategory);
    return m_handlers[kind];
}

void TInfoObject::AddContactsChangedHandler(const TInfoObjectMethod &handler)
{
    auto &list = Handlers(aitContact);
    if (!list)
        list = std::make_unique<TInfoObjectMethodList>();
    list->Add(handler);
}

void TInfoObject::RemoveContactsChangedHandler(const TInfoObjectMethod &handler)
{
    auto &list = Handlers(aitContact);
    // Removing requires that a contact handler was added before, since the first addition makes
    // the list.
    YC_ASSERT(list != nullptr);
    list->Remove(handler);
}

void TInfoObject::AddCategoriesChangedHandler(const TInfoObjectMethod &handler)
{
    auto &list = Handlers(aitCategory);
    if (!list)
        list = std::make_unique<TInfoObjectMethodList>();
    list->Add(handler);
}

void TInfoObject::RemoveCategoriesChangedHandler(const TInfoObjectMethod &handler)
{
    auto &list = Handlers(aitCategory);
    YC_ASSERT(list != nullptr);
    list->Remove(handler);
}

int TInfoObject::GetHandlerCount(TAssociatedInfoType kind) const
{
    YC_ASSERT(kind <= aitCategory);
    return m_handlers[kind] ? m_handlers[kind]->GetCount() : 0;
}

void TInfoObject::Notify(TAssociatedInfoType kind)
{
    if (const auto &list = Handlers(kind))
        list->Call(this);
}

// --- content --------------------------------------------------------------------------------

TField *TInfoObject::GetContentField() const
{
    TField *field = DataSet().FindField(InfoClass().GetContentFieldName());
    if (field)
        YC_ASSERT(field->IsBlob() || field->DataType() == TFieldType::Memo);
    return field;
}

void TInfoObject::MakeCopyName()
{
    SetName(FormatArgs(QCoreApplication::translate("TInfoObject", "Copy of %s"), GetName()));
}

// --- domain-object steps ----------------------------------------------------------------

void TInfoObject::InitNew()
{
    THeModificationTrackObjectBase::InitNew();
    SetDeletedFlag(false);
}

void TInfoObject::Assign(const TDomainObject &source)
{
    THeModificationTrackObjectBase::Assign(source);
    // The const is cast away because GetAssociatedInfos makes and loads the lists the source does
    // not have yet. Assigning can thus fill the source's lists, and a source that is not a record
    // fails the assertion.
    auto *record = const_cast<TInfoObject *>(dynamic_cast<const TInfoObject *>(&source));
    YC_ASSERT(record != nullptr);
    // The copy takes the source's links as they stand; loading its own first
    // would only be thrown away.
    for (TAssociatedInfoType kind : {aitContact, aitFolder, aitCategory})
        EnsureList(kind, false).AssignLinks(record->GetAssociatedInfos(kind));
}

void TInfoObject::CurrentRowChanged()
{
    THeModificationTrackObjectBase::CurrentRowChanged();
    // The lists belong to the previous row. They go before the handlers are called, so a handler
    // that asks for the links gets a list made for the new row. References obtained earlier from
    // GetContacts and its siblings are invalid from here on; the handlers themselves stay
    // registered.
    for (auto &list : m_lists)
        list.reset();
    NotifyContactsChanged();
    NotifyFoldersChanged();
    NotifyCategoriesChanged();
}

void TInfoObject::RegisterObservers(bool doRegister)
{
    THeModificationTrackObjectBase::RegisterObservers(doRegister);
    TDomainNotificationMgr &mgr = TDomainNotificationMgr::Instance();
    // These are the class names that FromClassName turns into a kind in ObjectUpdated and
    // ObjectDeleted. The same loop registers and unregisters, so both directions cover the same
    // names.
    for (const char *className : {"TCategory", "TFolder", "TContact"}) {
        mgr.RegisterUpdatedObserver(this, QLatin1String(className), doRegister);
        mgr.RegisterDeletedObserver(this, QLatin1String(className), doRegister);
    }
}

void TInfoObject::ObjectUpdated(TDomainObject *object)
{
    THeModificationTrackObjectBase::ObjectUpdated(object);
    TAssociatedInfoType kind;
    // Without a list there is no held name to correct, so the handlers are not called either.
    if (!TAssociatedInfoTypeUtils::FromClassName(object->ClassName(), kind) || !Slot(kind))
        return;
    Slot(kind)->FollowRename(object->GetID(), object->GetName());
    Notify(kind);
}

void TInfoObject::ObjectDeleted(TDomainObject *object)
{
    THeModificationTrackObjectBase::ObjectDeleted(object);
    TAssociatedInfoType kind;
    if (!TAssociatedInfoTypeUtils::FromClassName(object->ClassName(), kind) || !Slot(kind))
        return;
    // The list is changed before the handlers run, so they no longer find the deleted object in
    // it.
    Slot(kind)->FollowRemoval(object->GetID());
    Notify(kind);
}

// A record whose fields are untouched still counts as modified when just one link list has
// changed.
bool TInfoObject::GetModified() const
{
    return THeModificationTrackObjectBase::GetModified() || IsContactsModified() || IsFoldersModified()
        || IsCategoriesModified();
}

void TInfoObject::SetModified(bool modified)
{
    THeModificationTrackObjectBase::SetModified(modified);
    // Lists not made yet are skipped: SetModified(true) neither loads them nor marks them.
    for (auto &list : m_lists)
        if (list)
            list->SetModified(modified);
}

void TInfoObject::AfterClone()
{
    THeModificationTrackObjectBase::AfterClone();
    // Called for their side effect: each makes its list if it is missing, so the clone has all
    // three from the start instead of on first use.
    GetContacts();
    GetFolders();
    GetCategories();
}
