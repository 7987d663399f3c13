/*
 * Fills a folder tree for a dialog and translates between tree nodes and folder ids through
 * TTreeWidgetFolderNodes, which is set up anew over the same tree for each fill or search.
 */
#include "FolderDialogTrees.h"

#include "ycFolder.h"
#include "images/ycFolderTreeNodes.h"
#include "ycOptions.h"

#include <QTreeWidget>

void TFolderDialogTrees::Fill(QTreeWidget *tree, int infoTypeID, int selectedID)
{
    tree->setFont(TOptions::Instance().GetFolderFont());
    TTreeWidgetFolderNodes nodes(tree);
    TFolderUtils::FillFolderTree(infoTypeID, nodes, false, false);
    tree->expandAll();
    QTreeWidgetItem *node = FindNode(tree, selectedID);
    // NoneID or an id that is not in the tree falls back to the first top-level node; an empty
    // tree has none, and nothing is selected.
    if (!node)
        node = tree->topLevelItem(0);
    if (node) {
        tree->setCurrentItem(node);
        tree->scrollToItem(node);
    }
}

QTreeWidgetItem *TFolderDialogTrees::FindNode(QTreeWidget *tree, int folderID)
{
    if (folderID == NoneID)
        return nullptr;
    TTreeWidgetFolderNodes nodes(tree);
    return static_cast<QTreeWidgetItem *>(nodes.FindNode(folderID));
}

int TFolderDialogTrees::SelectedID(const QTreeWidget *tree)
{
    const QTreeWidgetItem *node = tree->currentItem();
    // In Qt the current node can be unselected, so both are tested.
    return node && node->isSelected() ? IDOf(node) : NoneID;
}

int TFolderDialogTrees::IDOf(const QTreeWidgetItem *node)
{
    return TTreeWidgetFolderNodes::DataOf(node);
}
