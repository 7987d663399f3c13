/*
 * Finds, files and deletes the folders and categories that records belong to, and builds folder
 * trees for display. Folders point to their parent by id, with NULL at the top level, while link
 * tables tie records to folders and categories. Deleting therefore settles the links before the
 * row itself goes. Filling a tree reads the folders of a type once and nests them in memory,
 * whereas the sub-folder functions query the table step by step along the parent links. These
 * walks stop at a fixed depth.
 */
#include "ycFolder.h"

#include "ycInfoClass.h"
#include "ycInfoTypes.h"
#include "util/ycException.h"
#include "util/ycFormat.h"

namespace {

const QString FolderTable = QStringLiteral("T_Folder");
const QString CategoryTable = QStringLiteral("T_Category");
const QString OrderColumn = QStringLiteral("C_Order");
// Folder trees are shallow; a cycle in damaged data must not recurse forever.
constexpr int MaxFolderDepth = 1000;

} // namespace

// --- TFolder ------------------------------------------------------------------------------

void TFolder::BeforeWrite()
{
    THeModificationTrackObjectBase::BeforeWrite();
    // An order that is already set is kept, which lets SwapOrder save its exchanged values.
    if (GetOrder() == NoneID)
        SetOrder(TFolderGateway::GetNextOrder());
}

// --- TFolderGateway ---------------------------------------------------------------------------

bool TFolderGateway::NameExists(int infoTypeID, int parentID, const QString &name)
{
    // The name is quoted by the connection, so that an apostrophe in it does not end the literal.
    TycConnectionBase &c = THeDataGateway::Connection();
    return THeDataGateway::Exists(FolderTable, FormatArgs(QStringLiteral("C_InfoTypeID = %d AND C_ParentID = %d AND "
                                                                         "C_Name = %s"),
                                                          infoTypeID, parentID, c.StrToSQL(name)));
}

IDataSetSourcePtr TFolderGateway::FindByInfoType(int infoTypeID, int cursorKind)
{
    // Sorted over the whole type, not per parent. FillFolderTree relies on this: picking out the
    // rows of one parent in sequence yields siblings in their order.
    return THeDataGateway::FindWhere(FolderTable, FormatArgs(QStringLiteral("C_InfoTypeID = %d"), infoTypeID),
                                     cursorKind, QStringLiteral("*"), OrderColumn);
}

IDataSetSourcePtr TFolderGateway::FindRootFolders(int cursorKind)
{
    return FindRootFolders(THeDataGateway::Connection(), cursorKind);
}

IDataSetSourcePtr TFolderGateway::FindRootFolders(TycConnectionBase &connection, int cursorKind)
{
    // Returns the roots of the types together with three columns only, so the order and parent
    // columns cannot be read from this result.
    return TDataGateway::FindWhere(connection, FolderTable, QStringLiteral("C_ParentID IS NULL"), cursorKind,
                                   QStringLiteral("C_ID,C_InfoTypeID,C_Name"));
}

IDataSetSourcePtr TFolderGateway::FindFoldersOfRecord(int infoTypeID, int infoID, int cursorKind)
{
    // EXISTS returns a folder once however many link rows match, where a join would repeat it.
    // T_Folder inside the sub-select refers to the outer row.
    return THeDataGateway::FindWhere(
        FolderTable,
        FormatArgs(QStringLiteral("EXISTS (SELECT C_InfoID FROM T_InfoFolder WHERE C_InfoTypeID = %d AND C_InfoID = "
                                  "%d AND C_FolderID = T_Folder.C_ID)"),
                   infoTypeID, infoID),
        cursorKind, QStringLiteral("*"), OrderColumn);
}

QString TFolderGateway::ChildrenCondition(int infoTypeID, int parentID)
{
    // In SQL a comparison "= NULL" is never true, so top-level folders need IS NULL.
    const QString parent = parentID == NoneID ? QStringLiteral("C_ParentID IS NULL")
                                              : FormatArgs(QStringLiteral("C_ParentID = %d"), parentID);
    return FormatArgs(QStringLiteral("C_InfoTypeID = %d AND "), infoTypeID) + parent;
}

IDataSetSourcePtr TFolderGateway::FindChildren(int infoTypeID, int parentID, int cursorKind)
{
    return THeDataGateway::FindWhere(FolderTable, ChildrenCondition(infoTypeID, parentID), cursorKind,
                                     QStringLiteral("*"), OrderColumn);
}

bool TFolderGateway::HasChildren(int infoTypeID, int parentID)
{
    // Uses the same condition as FindChildren, so both agree on what counts as a child.
    return THeDataGateway::Exists(FolderTable, ChildrenCondition(infoTypeID, parentID));
}

int TFolderGateway::GetNextOrder()
{
    IDataSetSourcePtr rows = THeDataGateway::Connection().OpenQuery(
        FormatArgs(QStringLiteral("SELECT Max(C_Order) AS MaxOrder FROM %s"), FolderTable), ckReadOnly);
    TDataSet &dataSet = rows->GetDataSet();
    dataSet.First();
    if (dataSet.Eof())
        return 1;
    const TField &max = dataSet.FieldByName(QStringLiteral("MaxOrder"));
    // Max over an empty table gives a row with NULL, hence the start at 1. Orders 1, 2 and 7 give
    // 8; gaps are not filled.
    return max.IsNull() ? 1 : max.AsInteger() + 1;
}

// --- TFolderMapper --------------------------------------------------------------------------------

QString TFolderMapper::MoveRecordsToRootSQL(int rootFolderID, int folderID)
{
    // SQLite takes no alias on the updated table: the table's own name is
    // the outer row inside the sub-select.
    return FormatArgs(QStringLiteral("UPDATE T_InfoFolder SET C_FolderID = %d WHERE C_FolderID = %d AND NOT EXISTS "
                                     "(SELECT C_InfoID FROM T_InfoFolder T2 WHERE T2.C_InfoTypeID = "
                                     "T_InfoFolder.C_InfoTypeID AND T2.C_InfoID = T_InfoFolder.C_InfoID AND "
                                     "T2.C_FolderID <> T_InfoFolder.C_FolderID)"),
                      rootFolderID, folderID);
}

void TFolderMapper::Delete(TDomainObject *object)
{
    const int folderID = object->GetID();
    ExecSQL(FormatArgs(QStringLiteral("DELETE FROM T_ViewSetting WHERE C_FolderID = %d"), folderID));
    // Must run before the links are deleted and while the folder row still exists, as it reads the
    // type from that row. With root 1, deleting folder 5 turns the link of a record filed only in
    // 5 into a link to 1; a record filed in 5 and 8 keeps both links for now.
    MoveRecordsToRoot(folderID);
    // Removes what is left: links of records that also lie in another folder and so need no new
    // place.
    ExecSQL(FormatArgs(QStringLiteral("DELETE FROM T_InfoFolder WHERE C_FolderID = %d"), folderID));
    THeModificationTrackObjectMapperBase::Delete(object);
}

void TFolderMapper::MoveRecordsToRoot(int folderID)
{
    const int rootID = TInfoTypeMgr::Instance().GetRootFolderID(GetInfoTypeOfFolder(folderID));
    YC_ASSERT(rootID != NoneID);
    // Moving records from the root to itself would change nothing, and Delete would then remove
    // their last links.
    YC_ASSERT(rootID != folderID);
    ExecSQL(MoveRecordsToRootSQL(rootID, folderID));
}

void TFolderMapper::SwapOrder(int folderID1, int folderID2)
{
    BeginTrans();
    try {
        auto folder1 = TFolder::Create(folderID1, true);
        auto folder2 = TFolder::Create(folderID2, true);
        // Saved first because the next line overwrites it. Orders 3 and 7 become 7 and 3.
        const int order1 = folder1->GetOrder();
        folder1->SetOrder(folder2->GetOrder());
        folder2->SetOrder(order1);
        // Between the two saves both rows hold the same order, so they have to succeed or fail
        // together.
        folder1->Save();
        folder2->Save();
        Commit();
    } catch (...) {
        // Also reached when loading a folder or the commit fails; the exception goes on to the
        // caller after the rollback.
        Rollback();
        throw;
    }
}

int TFolderMapper::GetInfoTypeOfFolder(int folderID)
{
    IDataSetSourcePtr row = TDataGateway::FindByKey(*GetConnection(), FolderTable, QStringLiteral("C_ID"), folderID,
                                                    ckReadOnly, QStringLiteral("C_InfoTypeID"));
    TDataSet &dataSet = row->GetDataSet();
    dataSet.First();
    // A missing folder has no type to report, and a made-up one would send records to the wrong
    // root.
    YC_ASSERT(!dataSet.Eof());
    return dataSet.FieldByName(QStringLiteral("C_InfoTypeID")).AsInteger();
}

// --- categories -------------------------------------------------------------------------------------

IDataSetSourcePtr TCategoryGateway::FindCategoriesOfRecord(int infoTypeID, int infoID, int cursorKind)
{
    return THeDataGateway::FindWhere(
        CategoryTable,
        FormatArgs(QStringLiteral("EXISTS (SELECT C_InfoID FROM T_InfoCategory WHERE C_InfoTypeID = %d AND C_InfoID = "
                                  "%d AND C_CategoryID = T_Category.C_ID)"),
                   infoTypeID, infoID),
        cursorKind);
}

IDataSetSourcePtr TCategoryGateway::FindByInfoType(int infoTypeID, int cursorKind)
{
    return THeDataGateway::FindByField(CategoryTable, QStringLiteral("C_InfoTypeID"), infoTypeID, cursorKind);
}

void TCategoryMapper::Delete(TDomainObject *object)
{
    // The links go first, so that none points to a missing category. Unlike with folders, the
    // records get no replacement.
    ExecSQL(FormatArgs(QStringLiteral("DELETE FROM T_InfoCategory WHERE C_CategoryID = %d"), object->GetID()));
    THeDataMapper::Delete(object);
}

// --- TFolderUtils -------------------------------------------------------------------------------------

void TFolderUtils::FillFolderTree(int infoTypeID, IFolderTreeNodes &nodes, bool addAllNode, bool addDeletedNode)
{
    const TInfoClass *infoClass = TInfoTypeMgr::Instance().GetInfoClass(infoTypeID);
    YC_ASSERT(infoClass != nullptr);
    // The rows are copied before the nodes are touched: a failing query leaves the shown tree as
    // it was, and AddChildren can pass over the list repeatedly.
    QList<TFolderRow> rows;
    IDataSetSourcePtr folders = TFolderGateway::FindByInfoType(infoTypeID, ckReadOnly);
    TDataSet &dataSet = folders->GetDataSet();
    for (dataSet.First(); !dataSet.Eof(); dataSet.Next())
        rows.append({dataSet.FieldByName(QStringLiteral("C_ID")).AsInteger(),
                     TDomainObject::ReadIntegerField(dataSet.FieldByName(QStringLiteral("C_ParentID"))),
                     dataSet.FieldByName(QStringLiteral("C_Name")).AsString()});

    nodes.BeginUpdate();
    try {
        nodes.Clear();
        // The special nodes come before the folders, at the top level. Their data are the two
        // lowest int values, which keeps them apart from folder ids.
        if (addAllNode)
            nodes.AddNode(nullptr, infoClass->GetAllRecordsCaption(), AllNodeData,
                          infoClass->GetAllRecordsImageIndex(), infoClass->GetAllRecordsSelectedImageIndex());
        if (addDeletedNode)
            nodes.AddNode(nullptr, infoClass->GetDeletedRecordsCaption(), DeletedNodeData,
                          infoClass->GetDeletedRecordsImageIndex(), infoClass->GetDeletedRecordsSelectedImageIndex());
        AddChildren(rows, NoneID, nullptr, *infoClass, nodes, 0);
    } catch (...) {
        // BeginUpdate needs its EndUpdate on failure too, or the tree would stay in its update
        // state.
        nodes.EndUpdate();
        throw;
    }
    nodes.EndUpdate();
}

void TFolderUtils::AddChildren(const QList<TFolderRow> &rows, int parentID, TFolderTreeNode parentNode,
                               const TInfoClass &infoClass, IFolderTreeNodes &nodes, int depth)
{
    // Each added node makes a further call even if it has no children, so a chain of 999 folders
    // passes and one more trips the assertion.
    YC_ASSERT(depth < MaxFolderDepth);
    // The whole list is scanned once per node and once for the top level: 100 folders take 101
    // passes. A row whose parent is not in the list is never reached and gets no node.
    for (const TFolderRow &row : rows) {
        if (row.parentID != parentID)
            continue;
        const bool root = row.parentID == NoneID;
        TFolderTreeNode node = nodes.AddNode(
            parentNode, row.name, row.id, root ? infoClass.GetRootFolderImageIndex() : infoClass.GetFolderImageIndex(),
            root ? infoClass.GetRootFolderSelectedImageIndex() : infoClass.GetFolderSelectedImageIndex());
        // Recursing before the next sibling is added gives the depth-first order.
        AddChildren(rows, row.id, node, infoClass, nodes, depth + 1);
    }
}

TFolderTreeNode TFolderUtils::AddFolderNode(const TInfoClass &infoClass, int folderID, IFolderTreeNodes &nodes)
{
    auto folder = TFolder::Create(folderID, false);
    const int parentID = folder->GetParentID();
    // FindNode gives nullptr if the parent has no node, and the folder then lands at the top
    // level.
    TFolderTreeNode parent = parentID == NoneID ? nullptr : nodes.FindNode(parentID);
    // Taken from the parent id, not from the node found, so a folder placed at the top for lack of
    // a parent node keeps the ordinary image.
    const bool root = parentID == NoneID;
    return nodes.AddNode(parent, folder->GetName(), folderID,
                         root ? infoClass.GetRootFolderImageIndex() : infoClass.GetFolderImageIndex(),
                         root ? infoClass.GetRootFolderSelectedImageIndex() : infoClass.GetFolderSelectedImageIndex());
}

QList<int> TFolderUtils::GetSubFolderIDs(int infoTypeID, int folderID, bool includeSelf)
{
    QList<int> ids;
    if (includeSelf)
        ids << folderID;
    // Each child is followed by its own subtree. If 5 holds 6 and 8, and 6 holds 7, the result is
    // 5, 6, 7, 8, or 6, 7, 8 without the folder itself.
    CollectSubFolders(infoTypeID, folderID, ids, 0);
    return ids;
}

void TFolderUtils::CollectSubFolders(int infoTypeID, int folderID, QList<int> &ids, int depth)
{
    // If 5 and 6 name each other as parent, the walk would go back and forth between them; the
    // limit ends it.
    YC_ASSERT(depth < MaxFolderDepth);
    // The ids are gathered first, so that the queries of the recursion do not run in the middle of
    // reading this result.
    QList<int> children;
    IDataSetSourcePtr rows = TFolderGateway::FindChildren(infoTypeID, folderID, ckReadOnly);
    TDataSet &dataSet = rows->GetDataSet();
    for (dataSet.First(); !dataSet.Eof(); dataSet.Next())
        children << dataSet.FieldByName(QStringLiteral("C_ID")).AsInteger();
    for (int child : children) {
        ids << child;
        CollectSubFolders(infoTypeID, child, ids, depth + 1);
    }
}

bool TFolderUtils::IsSubFolderOf(int infoTypeID, int folderID, int ancestorID)
{
    // Climbs from the folder towards the root with one query per level. With 7 in 6 and 6 in 5,
    // asking whether 7 lies under 5 reads parent 6, then parent 5, and returns true.
    int current = folderID;
    for (int depth = 0; depth < MaxFolderDepth; ++depth) {
        IDataSetSourcePtr row = THeDataGateway::FindWhere(
            FolderTable, FormatArgs(QStringLiteral("C_InfoTypeID = %d AND C_ID = %d"), infoTypeID, current),
            ckReadOnly, QStringLiteral("C_ParentID"));
        TDataSet &dataSet = row->GetDataSet();
        dataSet.First();
        // A folder that is missing or belongs to another type counts as not being below the
        // ancestor.
        if (dataSet.Eof())
            return false;
        const int parentID = TDomainObject::ReadIntegerField(dataSet.FieldByName(QStringLiteral("C_ParentID")));
        // Tested before the comparison with the ancestor, so NoneID as ancestor gives false.
        if (parentID == NoneID)
            return false;
        if (parentID == ancestorID)
            return true;
        current = parentID;
    }
    // Reached when the parent links form a cycle without the ancestor; unlike the recursive walks,
    // this one answers false and raises no assertion.
    return false;
}
