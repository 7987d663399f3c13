/*
 * Checks how folders and categories are ordered, named, shown and deleted in a real data file. The
 * fixture looks up the root folder and type ID of notes, and the tests build small trees under
 * that root. Results are read from the tables, from notes loaded anew, or from a text tree that
 * stands in for the view and records the nodes it is given. Deleting must leave no link or view
 * setting behind and no record without a folder.
 */
#include "RecordTestSupport.h"

#include "Note.h"
#include "Task.h"
#include "ycFolder.h"
#include "ycInfoTypes.h"

namespace {

// The tree a view would show, as indented text lines.
class TTextTree : public IFolderTreeNodes
{
public:
    struct TNode
    {
        TNode *parent;
        QString text;
        int data;
        int image;
        int selectedImage;
    };

    void BeginUpdate() override { ++updates; }
    void EndUpdate() override { --updates; }
    void Clear() override { nodes.clear(); }
    TFolderTreeNode AddNode(TFolderTreeNode parent, const QString &text, int data, int image,
                            int selectedImage) override
    {
        // The handle given out is the node's own address. It stays valid while the vector grows
        // because the vector holds pointers, but Clear ends it.
        nodes.push_back(std::make_unique<TNode>(TNode{static_cast<TNode *>(parent), text, data, image, selectedImage}));
        return nodes.back().get();
    }
    int GetNodeData(TFolderTreeNode node) const override { return static_cast<TNode *>(node)->data; }
    TFolderTreeNode FindNode(int data) const override
    {
        for (const auto &node : nodes)
            if (node->data == data)
                return node.get();
        return nullptr;
    }
    QStringList Lines() const
    {
        QStringList lines;
        for (const auto &node : nodes) {
            int depth = 0;
            // Lines come in the order the nodes were added, and depth is counted up the parents:
            // A1 under A under Notes has two, so it is indented by four spaces.
            for (TNode *p = node->parent; p; p = p->parent)
                ++depth;
            lines << QString(depth * 2, u' ') + QStringLiteral("%1 [%2/%3]").arg(node->text).arg(node->image).arg(
                         node->selectedImage);
        }
        return lines;
    }

    std::vector<std::unique_ptr<TNode>> nodes;
    int updates = 0;
};

} // namespace

class FolderTest : public RecordFileTest
{
protected:
    void SetUp() override
    {
        // The base opens the file first, since type IDs and root folders exist only while one is
        // open.
        RecordFileTest::SetUp();
        root = RootFolderOf(TNote::StaticInfoClass());
        typeID = TNote::StaticInfoClass().GetInfoTypeID();
    }
    // Loads the note again, so the answer comes from the stored links and not from a list an older
    // object still holds.
    QList<int> FoldersOf(int noteID) const { return TNote::Create(noteID)->GetFolders().GetIDs(); }

    int root = NoneID;
    int typeID = NoneID;
};

TEST_F(FolderTest, FirstUserFolderOfANewFileComesAfterTheRootFolders)
{
    const int folder = NewFolder(TNote::StaticInfoClass(), root, QStringLiteral("Work"));
    // The eleven record types have a root folder each, so the first free order is 12. The order
    // runs on across types, which gives the task folder 13 and not a new start.
    EXPECT_EQ(TFolder::Create(folder)->GetOrder(), 12);
    const int next = NewFolder(TTask::StaticInfoClass(), RootFolderOf(TTask::StaticInfoClass()), QStringLiteral("W"));
    EXPECT_EQ(TFolder::Create(next)->GetOrder(), 13);
    // Rows that refer to folders go first, then the subfolders, then the roots, so no step leaves
    // a reference hanging.
    Exec(QStringLiteral("DELETE FROM T_ViewSetting"));
    Exec(QStringLiteral("DELETE FROM T_Folder WHERE C_ParentID IS NOT NULL"));
    Exec(QStringLiteral("DELETE FROM T_Folder"));
    EXPECT_EQ(TFolderGateway::GetNextOrder(), 1);
}

TEST_F(FolderTest, DeletingAFolderMovesRecordsFiledOnlyThereToTheRoot)
{
    const int work = NewFolder(TNote::StaticInfoClass(), root, QStringLiteral("Work"));
    const int home = NewFolder(TNote::StaticInfoClass(), root, QStringLiteral("Home"));
    auto onlyWork = NewRecord<TNote>(QStringLiteral("only work"), false);
    // A new record starts in the root folder. Without the Clear it would have a second folder and
    // would not need moving.
    onlyWork->GetFolders().Clear();
    onlyWork->GetFolders().Add(work, QString());
    onlyWork->Save();
    auto both = NewRecord<TNote>(QStringLiteral("work and home"), false);
    both->GetFolders().Clear();
    both->GetFolders().Add(work, QString());
    both->GetFolders().Add(home, QString());
    both->Save();
    Exec(QStringLiteral("INSERT INTO T_ViewSetting VALUES (100, %1, %2, 2, NULL, NULL)").arg(typeID).arg(work));

    TFolder::Create(work)->Delete();
    EXPECT_EQ(FoldersOf(onlyWork->GetID()), QList<int>({root}));
    EXPECT_EQ(FoldersOf(both->GetID()), QList<int>({home}));
    EXPECT_EQ(Count(QStringLiteral("T_Folder"), QStringLiteral("C_ID = %1").arg(work)), 0);
    EXPECT_EQ(Count(QStringLiteral("T_ViewSetting"), QStringLiteral("C_FolderID = %1").arg(work)), 0);
}

TEST_F(FolderTest, MoveToRootStatementNamesTheTableNotAnAlias)
{
    // A record filed in 7 alone has its link changed to 1. One filed in 7 and 3 fails the NOT
    // EXISTS, so its link to 7 is left alone and it gains no link to the root.
    EXPECT_EQ(TFolderMapper::MoveRecordsToRootSQL(1, 7),
              "UPDATE T_InfoFolder SET C_FolderID = 1 WHERE C_FolderID = 7 AND NOT EXISTS (SELECT C_InfoID FROM "
              "T_InfoFolder T2 WHERE T2.C_InfoTypeID = T_InfoFolder.C_InfoTypeID AND T2.C_InfoID = "
              "T_InfoFolder.C_InfoID AND T2.C_FolderID <> T_InfoFolder.C_FolderID)");
}

TEST_F(FolderTest, TreeWalksAndOrderSwaps)
{
    const int a = NewFolder(TNote::StaticInfoClass(), root, QStringLiteral("A"));
    const int b = NewFolder(TNote::StaticInfoClass(), root, QStringLiteral("B"));
    const int a1 = NewFolder(TNote::StaticInfoClass(), a, QStringLiteral("A1"));
    // Depth first with the start folder included, whereas IsSubFolderOf does not count a folder as
    // lying under itself.
    EXPECT_EQ(TFolderUtils::GetSubFolderIDs(typeID, root, true), QList<int>({root, a, a1, b}));
    EXPECT_EQ(TFolderUtils::GetSubFolderIDs(typeID, a1, true), QList<int>({a1}));
    EXPECT_TRUE(TFolderUtils::IsSubFolderOf(typeID, a1, root));
    EXPECT_FALSE(TFolderUtils::IsSubFolderOf(typeID, a, a));
    EXPECT_FALSE(TFolderUtils::IsSubFolderOf(typeID, b, a));
    EXPECT_TRUE(TFolderGateway::HasChildren(typeID, a));
    EXPECT_FALSE(TFolderGateway::HasChildren(typeID, b));

    TFolderMapper().SwapOrder(a, b);
    TTextTree tree;
    TFolderUtils::FillFolderTree(typeID, tree, true, true);
    EXPECT_EQ(tree.updates, 0);
    // The swap moves A behind B, and A1 goes along with its parent. The image numbers are those of
    // the note type.
    EXPECT_EQ(tree.Lines(), QStringList({"All Notes [36/36]", "Deleted Notes [20/20]", "Notes [64/64]",
                                         "  B [18/19]", "  A [18/19]", "    A1 [18/19]"}));
    EXPECT_TRUE(TFolderUtils::IsAllNode(tree.nodes[0]->data));
    EXPECT_TRUE(TFolderUtils::IsDeletedNode(tree.nodes[1]->data));
    EXPECT_TRUE(TFolderUtils::IsFolderNode(tree.nodes[2]->data));

    const int b1 = NewFolder(TNote::StaticInfoClass(), b, QStringLiteral("B1"));
    // The new node must find its place in a tree already filled: its parent is the node whose data
    // is the ID of folder B.
    TFolderTreeNode node = TFolderUtils::AddFolderNode(TNote::StaticInfoClass(), b1, tree);
    EXPECT_EQ(static_cast<TTextTree::TNode *>(node)->parent->data, b);
}

TEST_F(FolderTest, SiblingNamesAndCategoryNamesAreUniqueWithoutCaseInAnyScript)
{
    NewFolder(TNote::StaticInfoClass(), root, QStringLiteral("Ärger"));
    EXPECT_TRUE(TFolderGateway::NameExists(typeID, root, QStringLiteral("äRGER")));
    EXPECT_THROW(NewFolder(TNote::StaticInfoClass(), root, QStringLiteral("äRGER")), Exception);
    // The same name is allowed here because it has another parent.
    NewFolder(TTask::StaticInfoClass(), RootFolderOf(TTask::StaticInfoClass()), QStringLiteral("äRGER"));

    NewCategory(TNote::StaticInfoClass(), QStringLiteral("Привет"));
    EXPECT_THROW(NewCategory(TNote::StaticInfoClass(), QStringLiteral("ПРИВЕТ")), Exception);
}

TEST_F(FolderTest, DeletingACategoryRemovesItsLinksAndFollowsLoadedLists)
{
    const int category = NewCategory(TNote::StaticInfoClass(), QStringLiteral("Work"));
    auto note = NewRecord<TNote>(QStringLiteral("Plan"), false);
    note->GetCategories().Add(category, QStringLiteral("Work"));
    note->Save();
    ASSERT_EQ(Count(QStringLiteral("T_InfoCategory")), 1);
    TCategory::Create(category)->Delete();
    EXPECT_EQ(Count(QStringLiteral("T_InfoCategory")), 0);
    // The list was loaded before the deletion and must drop the category without being read again.
    EXPECT_EQ(note->GetCategories().GetCount(), 0);
    EXPECT_EQ(TCategoryGateway::FindByInfoType(typeID, ckReadOnly)->GetDataSet().RecordCount(), 0);
}
