/*
 * Keeps a record's links in memory and builds the SQL for their rows. The shared base list does
 * the searching, editing and change reporting; each kind only says which mapper method fills it.
 * Create builds a list and may load it, and loading goes from the list to the owner's mapper,
 * which is handed the list to fill. The m_loading flag silences notifications to the owner during
 * a load and when a linked object disappears.
 */
#include "ycAssociatedInfo.h"

#include "ycInfoBase.h"
#include "ycInfoMapper.h"
#include "util/ycException.h"
#include "util/ycFormat.h"

#include <QCollator>
#include <QCoreApplication>
#include <algorithm>

// --- TAssociatedInfo --------------------------------------------------------------------

TAssociatedInfo::TAssociatedInfo(int id, const QString &name)
    : m_id(id), m_name(name.isEmpty() ? QCoreApplication::translate("TAssociatedInfo", "Untitled") : name)
{
}

// --- TAssociatedInfos -------------------------------------------------------------------

TAssociatedInfos::TAssociatedInfos(TInfoObject &owner) : TycObjectListEx<TAssociatedInfo>(true), m_owner(owner)
{
}

TAssociatedInfos::~TAssociatedInfos() = default;

// A new owner has no stored links to read. The flag is cleared last so that filling the list does
// not count as an edit.
void TAssociatedInfos::Initialize()
{
    if (!m_owner.IsNew())
        Load();
    SetModified(false);
}

void TAssociatedInfos::Add(int id, const QString &name)
{
    // A second Add of the same id is ignored, and the name already shown is kept even if the new
    // one differs.
    if (!Contains(id))
        TycObjectListEx<TAssociatedInfo>::Add(new TAssociatedInfo(id, name));
}

void TAssociatedInfos::Remove(int id)
{
    const int index = IndexOf(id);
    if (index >= 0)
        Delete(index);
}

void TAssociatedInfos::Rename(int id, const QString &name)
{
    const int index = IndexOf(id);
    if (index < 0)
        return;
    // The entry is changed in place, which the list cannot notice, so the modified flag and the
    // notification follow by hand.
    GetItem(index)->SetName(name);
    SetModified(true);
    Changed();
}

int TAssociatedInfos::IndexOf(int id) const
{
    for (int i = 0; i < GetCount(); ++i)
        if (TycObjectListEx<TAssociatedInfo>::GetItem(i)->ID() == id)
            return i;
    return -1;
}

bool TAssociatedInfos::ContainsAny(const QList<int> &ids) const
{
    return std::any_of(ids.begin(), ids.end(), [this](int id) { return Contains(id); });
}

QList<int> TAssociatedInfos::GetIDs() const
{
    QList<int> ids;
    for (TAssociatedInfo *info : *this)
        ids << info->ID();
    return ids;
}

TAssociatedInfo *TAssociatedInfos::GetItem(int index) const
{
    TAssociatedInfo *item = TycObjectListEx<TAssociatedInfo>::GetItem(index);
    // Callers may use the result without a null check.
    YC_ASSERT(item != nullptr);
    return item;
}

QString TAssociatedInfos::GetNamesText() const
{
    QStringList names;
    for (TAssociatedInfo *info : *this)
        names << info->Name();
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Names that differ only in case compare equal, and the stable sort leaves them in list order.
    // "bob", "Anna" becomes "Anna, bob".
    std::stable_sort(names.begin(), names.end(),
                     [&collator](const QString &a, const QString &b) { return collator.compare(a, b) < 0; });
    return names.join(QStringLiteral(", "));
}

void TAssociatedInfos::AssignLinks(const TAssociatedInfos &other)
{
    // The list is emptied before the other is read, so the two must be different lists.
    Clear();
    for (TAssociatedInfo *info : other)
        Add(info->ID(), info->Name());
}

TAssociatedInfo *TAssociatedInfos::CloneItem(int index) const
{
    const TAssociatedInfo *item = GetItem(index);
    return new TAssociatedInfo(item->ID(), item->Name());
}

void TAssociatedInfos::Load()
{
    m_loading = true;
    try {
        LoadFromDataFile();
    } catch (...) {
        // The flag must be reset on failure too, or later edits would never reach the owner's
        // handlers.
        m_loading = false;
        throw;
    }
    m_loading = false;
}

void TAssociatedInfos::FollowRename(int id, const QString &name)
{
    const int index = IndexOf(id);
    // SetName stores what it is given, so the replacement for an empty name is repeated here.
    // Neither SetModified nor Changed is called, as no stored link changed.
    if (index >= 0)
        GetItem(index)->SetName(name.isEmpty() ? QCoreApplication::translate("TAssociatedInfo", "Untitled") : name);
}

void TAssociatedInfos::FollowRemoval(int id)
{
    const int index = IndexOf(id);
    if (index < 0)
        return;
    // Delete counts as an edit, so the earlier state is saved here and put back at the end. A list
    // with unsaved edits therefore stays modified.
    const bool wasModified = IsModified();
    m_loading = true; // the owner tells its handlers itself
    try {
        Delete(index);
    } catch (...) {
        m_loading = false;
        throw;
    }
    m_loading = false;
    SetModified(wasModified);
}

void TAssociatedInfos::Changed()
{
    if (!m_loading)
        m_owner.NotifyAssociationChanged(Kind());
}

// --- the three kinds --------------------------------------------------------------------

namespace {

// The mapper is reached through the source, so the caller keeps the source in its own variable
// until the load is done.
TInfoObjectMapper &MapperOf(TInfoObject &owner, std::unique_ptr<IDataMapperSource> &source)
{
    source = TDataMapper::GetMapperSource(owner.ClassName());
    auto *mapper = dynamic_cast<TInfoObjectMapper *>(&source->GetMapper());
    YC_ASSERT(mapper != nullptr);
    return *mapper;
}

} // namespace

// The load runs after construction because it ends in the virtual LoadFromDataFile, which a base
// constructor could not dispatch to this class. The protected constructor rules out make_unique.
// Even with load set, nothing is read for a new owner.
std::unique_ptr<TInfoContacts> TInfoContacts::Create(TInfoObject &owner, bool load)
{
    std::unique_ptr<TInfoContacts> list(new TInfoContacts(owner));
    if (load)
        list->Initialize();
    return list;
}

void TInfoContacts::LoadFromDataFile()
{
    std::unique_ptr<IDataMapperSource> source;
    MapperOf(Owner(), source).LoadContacts(*this);
}

std::unique_ptr<TInfoFolders> TInfoFolders::Create(TInfoObject &owner, bool load)
{
    std::unique_ptr<TInfoFolders> list(new TInfoFolders(owner));
    if (load)
        list->Initialize();
    return list;
}

void TInfoFolders::LoadFromDataFile()
{
    std::unique_ptr<IDataMapperSource> source;
    MapperOf(Owner(), source).LoadFolders(*this);
}

std::unique_ptr<TInfoCategories> TInfoCategories::Create(TInfoObject &owner, bool load)
{
    std::unique_ptr<TInfoCategories> list(new TInfoCategories(owner));
    if (load)
        list->Initialize();
    return list;
}

void TInfoCategories::LoadFromDataFile()
{
    std::unique_ptr<IDataMapperSource> source;
    MapperOf(Owner(), source).LoadCategories(*this);
}

// --- TAssociatedInfoTypeUtils -------------------------------------------------------------

QString TAssociatedInfoTypeUtils::GetText(TAssociatedInfoType kind)
{
    switch (kind) {
    case aitContact: return QStringLiteral("Contact");
    case aitFolder: return QStringLiteral("Folder");
    case aitCategory: return QStringLiteral("Category");
    }
    // Reached only by a value outside the enum, such as a bad cast from a number.
    RaiseAssertion(__FILE__, __LINE__, "link kind");
}

QString TAssociatedInfoTypeUtils::GetClassName(TAssociatedInfoType kind)
{
    return u'T' + GetText(kind);
}

// On false, kind keeps the value the caller gave it.
bool TAssociatedInfoTypeUtils::FromClassName(const QString &className, TAssociatedInfoType &kind)
{
    for (TAssociatedInfoType k : {aitContact, aitFolder, aitCategory}) {
        if (className == GetClassName(k)) {
            kind = k;
            return true;
        }
    }
    return false;
}

// Removes all links of this kind for one record, not a single link.
QString TAssociatedInfoTypeUtils::GetDeleteSQL(TAssociatedInfoType kind, int infoTypeID, int infoID)
{
    return FormatArgs(QStringLiteral("DELETE FROM T_Info%s WHERE C_InfoTypeID = %d AND C_InfoID = %d"), GetText(kind),
                      infoTypeID, infoID);
}

QString TAssociatedInfoTypeUtils::GetInsertSQL(TAssociatedInfoType kind, int infoTypeID, int infoID, int linkedID)
{
    // The numbered placeholders let the kind's text appear twice: for aitFolder the table is
    // T_InfoFolder and the column C_FolderID.
    return FormatArgs(
        QStringLiteral("INSERT INTO T_Info%0:s (C_InfoTypeID, C_InfoID, C_%0:sID) VALUES (%1:d, %2:d, %3:d)"),
        GetText(kind), infoTypeID, infoID, linkedID);
}

QString TAssociatedInfoTypeUtils::GetSelectSQL(TAssociatedInfoType kind, const QString &nameColumn, int infoTypeID,
                                               int infoID)
{
    // EXISTS returns a linked object once even if its link row were stored twice. For aitContact
    // the inner test is C_ContactID = C_ID, tying T_InfoContact to the outer T_Contact. nameColumn
    // enters the SQL as it stands, so it must be a column name or expression.
    return FormatArgs(QStringLiteral("SELECT C_ID, %0:s FROM T_%1:s WHERE EXISTS (SELECT C_InfoID FROM T_Info%1:s "
                                     "WHERE C_InfoTypeID = %2:d AND C_InfoID = %3:d AND C_%1:sID = C_ID)"),
                      nameColumn, GetText(kind), infoTypeID, infoID);
}
