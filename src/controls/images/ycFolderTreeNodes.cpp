/*
 * Builds and searches a tree widget through node handles that are its items, each carrying an
 * integer in column 0 that AddNode stores and the lookups read back.
 */
#include "ycFolderTreeNodes.h"

#include "ImagesStore.h"

#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace {
constexpr int DataRole = Qt::UserRole;
}

void TTreeWidgetFolderNodes::BeginUpdate()
{
    m_tree->setUpdatesEnabled(false);
}

void TTreeWidgetFolderNodes::EndUpdate()
{
    m_tree->setUpdatesEnabled(true);
}

void TTreeWidgetFolderNodes::Clear()
{
    m_tree->clear();
}

// Without a parent the node becomes a top-level item. The tree owns the items, so handles are
// invalid after Clear.
TFolderTreeNode TTreeWidgetFolderNodes::AddNode(TFolderTreeNode parent, const QString &text, int data,
                                                int imageIndex, int)
{
    auto *item = parent ? new QTreeWidgetItem(static_cast<QTreeWidgetItem *>(parent)) : new QTreeWidgetItem(m_tree);
    item->setText(0, text);
    item->setData(0, DataRole, data);
    item->setIcon(0, TImagesStore::Icon(imageIndex));
    return item;
}

int TTreeWidgetFolderNodes::GetNodeData(TFolderTreeNode node) const
{
    return DataOf(static_cast<QTreeWidgetItem *>(node));
}

// Walks the tree from the top, parents before children, so the first match wins when data repeats.
TFolderTreeNode TTreeWidgetFolderNodes::FindNode(int data) const
{
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it)
        if (DataOf(*it) == data)
            return *it;
    return nullptr;
}

int TTreeWidgetFolderNodes::DataOf(const QTreeWidgetItem *item)
{
    return item->data(0, DataRole).toInt();
}
