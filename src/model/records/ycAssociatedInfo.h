#pragma once
// A record's links to contacts, folders and categories: one row per link in
// T_InfoContact, T_InfoFolder and T_InfoCategory, and in memory one small
// list per kind that the record creates on first use.

#include "util/ycObjectList.h"

#include <QList>
#include <QString>
#include <memory>

class TInfoObject;

enum TAssociatedInfoType : quint8 { aitContact = 0, aitFolder = 1, aitCategory = 2 };

// One link: the linked contact, folder or category and the text shown for it.
class TAssociatedInfo
{
public:
    // An empty name shows as "Untitled".
    TAssociatedInfo(int id, const QString &name);
    virtual ~TAssociatedInfo() = default;

    int ID() const { return m_id; }
    const QString &Name() const { return m_name; }
    void SetName(const QString &name) { m_name = name; }

private:
    int m_id;
    QString m_name;
};

// The links of one kind of one record. Every change marks the list modified
// and tells the owner's handlers of that kind, except while it loads.
class TAssociatedInfos : public TycObjectListEx<TAssociatedInfo>
{
public:
    ~TAssociatedInfos() override;

    TInfoObject &Owner() const { return m_owner; }
    virtual TAssociatedInfoType Kind() const = 0;

    // Appends a link unless the id is already linked.
    void Add(int id, const QString &name);
    void Remove(int id);
    void Rename(int id, const QString &name);
    int IndexOf(int id) const;
    bool Contains(int id) const { return IndexOf(id) >= 0; }
    bool ContainsAny(const QList<int> &ids) const;
    QList<int> GetIDs() const;
    TAssociatedInfo *GetItem(int index) const;
    // The names sorted without case by the platform's collation, joined with ", ".
    QString GetNamesText() const;
    // Copies of the other list's links (id and name), in its order.
    void AssignLinks(const TAssociatedInfos &other);

    // Clears and refills the list from the data file, through the owner's
    // mapper, without telling anyone.
    void Load();
    bool IsLoading() const { return m_loading; }

    // The linked object changed or went away: the shown entry follows it, but
    // the stored links did not change, so the list stays as modified as it was.
    void FollowRename(int id, const QString &name);
    void FollowRemoval(int id);

    TAssociatedInfo *CloneItem(int index) const override;

protected:
    explicit TAssociatedInfos(TInfoObject &owner);
    // Loads when the owner is stored already; then the list is unmodified.
    void Initialize();
    void Changed() override;
    virtual void LoadFromDataFile() = 0;

private:
    TInfoObject &m_owner;
    bool m_loading = false;
};

class TInfoContacts : public TAssociatedInfos
{
public:
    static std::unique_ptr<TInfoContacts> Create(TInfoObject &owner, bool load);
    TAssociatedInfoType Kind() const override { return aitContact; }

protected:
    using TAssociatedInfos::TAssociatedInfos;
    void LoadFromDataFile() override;
};

class TInfoFolders : public TAssociatedInfos
{
public:
    static std::unique_ptr<TInfoFolders> Create(TInfoObject &owner, bool load);
    TAssociatedInfoType Kind() const override { return aitFolder; }

protected:
    using TAssociatedInfos::TAssociatedInfos;
    void LoadFromDataFile() override;
};

class TInfoCategories : public TAssociatedInfos
{
public:
    static std::unique_ptr<TInfoCategories> Create(TInfoObject &owner, bool load);
    TAssociatedInfoType Kind() const override { return aitCategory; }

protected:
    using TAssociatedInfos::TAssociatedInfos;
    void LoadFromDataFile() override;
};

class TAssociatedInfoTypeUtils
{
public:
    // "Contact", "Folder", "Category": the link table is "T_Info" + text,
    // the linked table "T_" + text, the link column "C_" + text + "ID".
    static QString GetText(TAssociatedInfoType kind);
    // The domain class of the linked objects ("TContact" ...).
    static QString GetClassName(TAssociatedInfoType kind);
    // False for a class that is not a link target.
    static bool FromClassName(const QString &className, TAssociatedInfoType &kind);

    static QString GetDeleteSQL(TAssociatedInfoType kind, int infoTypeID, int infoID);
    static QString GetInsertSQL(TAssociatedInfoType kind, int infoTypeID, int infoID, int linkedID);
    static QString GetSelectSQL(TAssociatedInfoType kind, const QString &nameColumn, int infoTypeID, int infoID);
};
