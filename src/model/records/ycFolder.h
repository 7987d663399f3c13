#pragma once
// Folders and categories of the record types. Each type has one folder tree
// whose root is made with the data file and named after the type; a record
// may lie in several folders. Categories are a flat list per type.

#include "domain/HeDataMapperBase.h"
#include "domain/ycDomainBase.h"

#include <QList>
#include <QString>

class TInfoClass;

class TFolder : public THeModificationTrackObjectBase
{
    YC_DOMAIN_CLASS(TFolder)
public:
    int GetInfoTypeID() const { return GetInteger(QStringLiteral("C_InfoTypeID")); }
    void SetInfoTypeID(int value) { SetInteger(QStringLiteral("C_InfoTypeID"), value); }
    // NULL reads as the none id and the none id writes NULL.
    int GetParentID() const { return GetInteger(QStringLiteral("C_ParentID")); }
    void SetParentID(int value) { SetInteger(QStringLiteral("C_ParentID"), value); }
    int GetOrder() const { return GetInteger(QStringLiteral("C_Order")); }
    void SetOrder(int value) { SetInteger(QStringLiteral("C_Order"), value); }

    // A folder without a place among its siblings gets the next free order.
    void BeforeWrite() override;
};

class TCategory : public TDomainObject
{
    YC_DOMAIN_CLASS(TCategory)
public:
    int GetInfoTypeID() const { return GetInteger(QStringLiteral("C_InfoTypeID")); }
    void SetInfoTypeID(int value) { SetInteger(QStringLiteral("C_InfoTypeID"), value); }
};

class TFolderGateway
{
public:
    static bool NameExists(int infoTypeID, int parentID, const QString &name);
    static IDataSetSourcePtr FindByInfoType(int infoTypeID, int cursorKind);
    static IDataSetSourcePtr FindRootFolders(int cursorKind);
    static IDataSetSourcePtr FindRootFolders(TycConnectionBase &connection, int cursorKind);
    static IDataSetSourcePtr FindFoldersOfRecord(int infoTypeID, int infoID, int cursorKind);
    // The none id as parent: the type's top-level folders.
    static IDataSetSourcePtr FindChildren(int infoTypeID, int parentID, int cursorKind);
    static bool HasChildren(int infoTypeID, int parentID);
    // One more than the largest order of any folder of any type (1 for none),
    // so orders are unique across the table.
    static int GetNextOrder();

    static QString ChildrenCondition(int infoTypeID, int parentID);
};

class TFolderMapper : public THeModificationTrackObjectMapperBase
{
public:
    // Deletes this folder only (its view layouts and links too); records
    // filed nowhere else move to the type's root folder.
    void Delete(TDomainObject *object) override;
    void MoveRecordsToRoot(int folderID);
    // Exchanges the orders of two folders in one transaction.
    void SwapOrder(int folderID1, int folderID2);
    int GetInfoTypeOfFolder(int folderID);

    static QString MoveRecordsToRootSQL(int rootFolderID, int folderID);
};

class TCategoryGateway
{
public:
    static IDataSetSourcePtr FindCategoriesOfRecord(int infoTypeID, int infoID, int cursorKind);
    static IDataSetSourcePtr FindByInfoType(int infoTypeID, int cursorKind);
};

class TCategoryMapper : public THeDataMapper
{
public:
    void Delete(TDomainObject *object) override;
};

// ---------------------------------------------------------------------------
// Folder trees. The views show them in their own tree widgets; they fill
// them through this interface. A node carries a folder id, or one of the two
// ids of the special nodes below.

using TFolderTreeNode = void *; // nullptr: the top level

class IFolderTreeNodes
{
public:
    virtual ~IFolderTreeNodes() = default;
    virtual void BeginUpdate() = 0;
    virtual void EndUpdate() = 0;
    virtual void Clear() = 0;
    virtual TFolderTreeNode AddNode(TFolderTreeNode parent, const QString &text, int data, int imageIndex,
                                    int selectedImageIndex) = 0;
    virtual int GetNodeData(TFolderTreeNode node) const = 0;
    // The first node carrying the data, or nullptr.
    virtual TFolderTreeNode FindNode(int data) const = 0;
};

class TFolderUtils
{
public:
    static constexpr int AllNodeData = -2147483647 - 1;
    static constexpr int DeletedNodeData = -2147483647;

    // The type's special nodes (when asked) and its folders, depth first,
    // each level in folder order.
    static void FillFolderTree(int infoTypeID, IFolderTreeNodes &nodes, bool addAllNode, bool addDeletedNode);
    // Adds a loaded folder under its parent's node (top level without one).
    static TFolderTreeNode AddFolderNode(const TInfoClass &infoClass, int folderID, IFolderTreeNodes &nodes);
    static QList<int> GetSubFolderIDs(int infoTypeID, int folderID, bool includeSelf);
    // A folder is not a sub-folder of itself.
    static bool IsSubFolderOf(int infoTypeID, int folderID, int ancestorID);
    static bool IsAllNode(int nodeData) { return nodeData == AllNodeData; }
    static bool IsDeletedNode(int nodeData) { return nodeData == DeletedNodeData; }
    static bool IsFolderNode(int nodeData) { return !IsAllNode(nodeData) && !IsDeletedNode(nodeData); }

private:
    struct TFolderRow
    {
        int id;
        int parentID;
        QString name;
    };
    static void AddChildren(const QList<TFolderRow> &rows, int parentID, TFolderTreeNode parentNode,
                            const TInfoClass &infoClass, IFolderTreeNodes &nodes, int depth);
    static void CollectSubFolders(int infoTypeID, int folderID, QList<int> &ids, int depth);
};
