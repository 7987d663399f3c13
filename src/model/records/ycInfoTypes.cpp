/*
 * Connects record classes, which the program knows by GUID, with the ids that the open data file
 * gives them. The registry lives as long as the process, while TInfoTypeMgr is filled when a file
 * opens and emptied when it closes. TInfoType joins the two by looking up its class in the
 * registry after loading and whenever its GUID changes. Classes must therefore be registered
 * before a file is loaded, or its types have no class. Pointers from the manager's finders are
 * valid only until the next Load or Clear.
 */
#include "ycInfoTypes.h"

#include "ycFolder.h"
#include "util/ycException.h"

#include <QHash>

// --- registry -------------------------------------------------------------------------

namespace {

// The list is created on the first call, so registration works even from the static initialisation
// of another source file. It keeps addresses, not copies, so a registered class object must stay
// alive.
QList<const TInfoClass *> &Registered()
{
    static QList<const TInfoClass *> classes;
    return classes;
}

// Has to change together with the names in AllInfoClasses when a record type is added.
constexpr int RecordTypeCount = 11;

} // namespace

void TInfoTypeRegistry::Register(const TInfoClass &infoClass)
{
    // A repeated registration of the same object is ignored and keeps its first position, which
    // matters because the order counts.
    QList<const TInfoClass *> &classes = Registered();
    if (!classes.contains(&infoClass))
        classes.append(&infoClass);
}

const TInfoClass *TInfoTypeRegistry::FindClass(const QUuid &guid)
{
    for (const TInfoClass *infoClass : Registered())
        if (infoClass->GetInfoTypeGUID() == guid)
            return infoClass;
    return nullptr;
}

QList<const TInfoClass *> TInfoTypeRegistry::GetClasses()
{
    YC_ASSERT(Registered().size() == RecordTypeCount);
    return Registered();
}

int TInfoTypeRegistry::GetCount()
{
    return int(Registered().size());
}

void TInfoTypeRegistry::Clear()
{
    Registered().clear();
}

QList<const TInfoClass *> AllInfoClasses()
{
    // Kept apart from the registration order, so that the display can be rearranged without
    // affecting the ids of new files.
    static const char *const displayOrder[] = {"TContact",     "TEvent",    "TTask",        "TDiary",
                                               "TStickyNote",  "TNote",     "TPassword",    "TSoftRegCode",
                                               "TEmailAccount", "TFTPAccount", "TFavoriteURL"};
    QList<const TInfoClass *> classes;
    for (const char *name : displayOrder) {
        const TInfoClass *infoClass = TInfoClass::FindByClassName(QLatin1String(name));
        YC_ASSERT(infoClass != nullptr);
        classes << infoClass;
    }
    return classes;
}

// --- TInfoType ---------------------------------------------------------------------------

QString TInfoType::GetInfoTypeGUIDString() const
{
    return FieldByName(GUIDFieldName()).AsString();
}

QUuid TInfoType::GetInfoTypeGUID() const
{
    return TInfoClass::StringToGUID(GetInfoTypeGUIDString());
}

void TInfoType::AfterLoad()
{
    TDomainObject::AfterLoad();
    LookUpClass();
}

void TInfoType::RegisterFieldHandlers()
{
    TDomainObject::RegisterFieldHandlers();
    // Keeps m_infoClass in step when the GUID is assigned after loading.
    SubscribeFieldChange(GUIDFieldName(), &TInfoType::GUIDChanged);
}

void TInfoType::GUIDChanged()
{
    LookUpClass();
}

void TInfoType::LookUpClass()
{
    const QString text = GetInfoTypeGUIDString();
    // Empty text is caught before the conversion, which raises an error for text that is not a
    // GUID. A row without a GUID simply has no class.
    m_infoClass = text.isEmpty() ? nullptr : TInfoTypeRegistry::FindClass(TInfoClass::StringToGUID(text));
}

// --- TInfoTypeMgr ----------------------------------------------------------------------------

TInfoTypeMgr &TInfoTypeMgr::Instance()
{
    static TInfoTypeMgr instance;
    return instance;
}

void TInfoTypeMgr::Load(TycConnectionBase &connection)
{
    // The root folders are set last, and IsLoaded looks at them, so it stays false if reading the
    // types fails halfway.
    Clear();
    IDataSetSourcePtr rows = connection.OpenQuery(QStringLiteral("SELECT * FROM T_InfoType ORDER BY C_ID"),
                                                  ckDetached);
    TDataSet &dataSet = rows->GetDataSet();
    for (dataSet.First(); !dataSet.Eof(); dataSet.Next()) {
        // Each object gets a row of its own: the cursor moves on.
        IDataSetSourcePtr row = TDataSetSource::Wrap(connection.CreateDataSetLike(dataSet));
        row->GetDataSet().Insert();
        TDataSetUtils::CopyFieldsByName(dataSet, row->GetDataSet());
        row->GetDataSet().Post();
        m_types.push_back(TInfoType::CreateFromRow(row, true, false, false));
    }
    m_rootFolders = TFolderGateway::FindRootFolders(connection, ckDetached);
}

void TInfoTypeMgr::Clear()
{
    m_types.clear();
    m_rootFolders.reset();
}

void TInfoTypeMgr::FileOpened(THeDBFileBase &dataFile)
{
    // The first test also covers the case where both connections are null: they would compare
    // equal, and the next line would dereference a null pointer.
    if (dataFile.GetConnection() && dataFile.GetConnection() == GetCurrentConnection())
        Load(*dataFile.GetConnection());
}

void TInfoTypeMgr::FileClosing(THeDBFileBase &dataFile)
{
    // Closing a file other than the current one leaves the loaded types alone.
    if (dataFile.GetConnection() == GetCurrentConnection())
        Clear();
}

TInfoType *TInfoTypeMgr::GetItem(int index) const
{
    CheckListIndex(index, qsizetype(m_types.size()));
    return m_types[std::size_t(index)].get();
}

TInfoType *TInfoTypeMgr::FindByID(int id) const
{
    for (const auto &type : m_types)
        if (type->GetID() == id)
            return type.get();
    return nullptr;
}

const TInfoClass *TInfoTypeMgr::GetInfoClass(int id) const
{
    // The result is nullptr both for an unknown id and for a known type whose class is not
    // registered.
    const TInfoType *type = FindByID(id);
    return type ? type->GetInfoClass() : nullptr;
}

TInfoType *TInfoTypeMgr::FindByGUID(const QUuid &guid) const
{
    // Each row's text is converted until one matches, so a malformed GUID in an earlier row raises
    // an error here. FindByGUIDString compares plain text and has no such case, but needs the same
    // notation.
    for (const auto &type : m_types)
        if (type->GetInfoTypeGUID() == guid)
            return type.get();
    return nullptr;
}

TInfoType *TInfoTypeMgr::FindByGUIDString(const QString &guid) const
{
    for (const auto &type : m_types)
        if (type->GetInfoTypeGUIDString().compare(guid, Qt::CaseInsensitive) == 0)
            return type.get();
    return nullptr;
}

TInfoType *TInfoTypeMgr::FindByClassName(const QString &className) const
{
    // Types without a registered class are passed over, since they have no name to compare.
    for (const auto &type : m_types)
        if (type->GetInfoClass() && type->GetInfoClass()->ClassName().compare(className, Qt::CaseInsensitive) == 0)
            return type.get();
    return nullptr;
}

QList<const TInfoClass *> TInfoTypeMgr::GetInfoClasses(const QStringList &classNames) const
{
    // The result follows the order of the names given, and a repeated name gives a repeated class.
    QList<const TInfoClass *> classes;
    for (const QString &name : classNames) {
        const TInfoType *type = FindByClassName(name);
        YC_ASSERT(type != nullptr);
        classes << type->GetInfoClass();
    }
    return classes;
}

TRootFolderInfo TInfoTypeMgr::GetRootFolderInfo(int infoTypeID) const
{
    TRootFolderInfo info;
    if (!m_rootFolders)
        return info;
    // Locate moves the cursor of the shared data set, so the values are copied out at once instead
    // of handing out the row.
    TDataSet &dataSet = m_rootFolders->GetDataSet();
    if (dataSet.Locate(QStringLiteral("C_InfoTypeID"), infoTypeID)) {
        info.ID = dataSet.FieldByName(QStringLiteral("C_ID")).AsInteger();
        info.Name = dataSet.FieldByName(QStringLiteral("C_Name")).AsString();
    }
    return info;
}
