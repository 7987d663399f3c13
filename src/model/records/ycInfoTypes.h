#pragma once
// Record types by GUID and by id. TInfoTypeRegistry maps the fixed GUID of
// each record class to the class, process-wide; TInfoTypeMgr holds the
// T_InfoType rows of the open data file, which number the types with ids.
// Everything stored in the file names a type by that id only.

#include "HeDBFileBase.h"
#include "ycInfoClass.h"

#include <QList>
#include <QStringList>
#include <vector>

class TInfoTypeRegistry
{
public:
    // Each record class is registered once at start-up; the order of
    // registration is the order of the types' ids in a new data file.
    static void Register(const TInfoClass &infoClass);
    static const TInfoClass *FindClass(const QUuid &guid);
    // The registered classes in registration order; asserts that all eleven
    // are there.
    static QList<const TInfoClass *> GetClasses();
    static int GetCount();
    // Forgets every registration (tests only).
    static void Clear();
};

// The eleven record types in display order (New menus, navigators, emptying
// the whole recycle bin). Asserts that the classes are registered.
QList<const TInfoClass *> AllInfoClasses();

// A row of T_InfoType.
class TInfoType : public TDomainObject
{
    YC_DOMAIN_CLASS(TInfoType)
public:
    static QString GUIDFieldName() { return QStringLiteral("C_InfoTypeGUID"); }
    QString GetInfoTypeGUIDString() const;
    // Raises EConvertError when the stored text is not a GUID.
    QUuid GetInfoTypeGUID() const;
    // The registered class of the row's GUID, or nullptr.
    const TInfoClass *GetInfoClass() const { return m_infoClass; }

    void AfterLoad() override;
    void RegisterFieldHandlers() override;

private:
    void GUIDChanged();
    void LookUpClass();

    const TInfoClass *m_infoClass = nullptr;
};

struct TRootFolderInfo
{
    int ID = NoneID;
    QString Name;
};

class TInfoTypeMgr : public IHeDBFileListener
{
public:
    static TInfoTypeMgr &Instance();

    // Reads the types and root folders of the connection; Clear forgets them.
    void Load(TycConnectionBase &connection);
    void Clear();
    bool IsLoaded() const { return m_rootFolders != nullptr; }

    void FileOpened(THeDBFileBase &dataFile) override;
    void FileClosing(THeDBFileBase &dataFile) override;

    int GetCount() const { return int(m_types.size()); }
    TInfoType *GetItem(int index) const;
    TInfoType *FindByID(int id) const;
    const TInfoClass *GetInfoClass(int id) const;
    TInfoType *FindByGUID(const QUuid &guid) const;
    // The stored text compared without case.
    TInfoType *FindByGUIDString(const QString &guid) const;
    // The record class name compared without case.
    TInfoType *FindByClassName(const QString &className) const;
    // Asserts that every name is a record type of the open file.
    QList<const TInfoClass *> GetInfoClasses(const QStringList &classNames) const;

    // The root folder of a type, or the none id and an empty name.
    TRootFolderInfo GetRootFolderInfo(int infoTypeID) const;
    int GetRootFolderID(int infoTypeID) const { return GetRootFolderInfo(infoTypeID).ID; }
    QString GetRootFolderName(int infoTypeID) const { return GetRootFolderInfo(infoTypeID).Name; }

private:
    TInfoTypeMgr() = default;

    std::vector<TDomainObjectPtr<TInfoType>> m_types;
    IDataSetSourcePtr m_rootFolders;
};
