#pragma once
// A QTreeWidget as the folder tree the folder utilities fill: each node's
// folder id in its data, the folder pictures from the image store.

#include "ycFolder.h"

class QTreeWidget;
class QTreeWidgetItem;

class TTreeWidgetFolderNodes : public IFolderTreeNodes
{
public:
    explicit TTreeWidgetFolderNodes(QTreeWidget *tree) : m_tree(tree) {}

    void BeginUpdate() override;
    void EndUpdate() override;
    void Clear() override;
    TFolderTreeNode AddNode(TFolderTreeNode parent, const QString &text, int data, int imageIndex,
                            int selectedImageIndex) override;
    int GetNodeData(TFolderTreeNode node) const override;
    TFolderTreeNode FindNode(int data) const override;

    static int DataOf(const QTreeWidgetItem *item);

private:
    QTreeWidget *m_tree;
};
