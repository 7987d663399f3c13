/*
 * Finds, reads and selects items by the value they carry under Qt::UserRole. The searches are
 * linear and stop at the first match, so a later duplicate is not reached, and a miss gives null.
 */
#include "ycTreeViewUtils.h"

#include "util/ycDateTime.h"

#include <QListWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

QTreeWidgetItem *TTreeViewUtils::FindNodeByData(QTreeWidget *tree, const QVariant &value)
{
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        if ((*it)->data(0, Qt::UserRole) == value)
            return *it;
    }
    return nullptr;
}

int TTreeViewUtils::GetNodeData(const QTreeWidgetItem *node)
{
    // A missing value, or one that is not a number, reads as 0.
    return node->data(0, Qt::UserRole).toInt();
}

int TTreeViewUtils::GetSelectedData(const QTreeWidget *tree)
{
    // selectedItems() is in selection order; the first in tree order counts.
    QTreeWidgetItemIterator it(const_cast<QTreeWidget *>(tree), QTreeWidgetItemIterator::Selected);
    return *it ? GetNodeData(*it) : NoneID;
}

void TTreeViewUtils::SelectNodeByData(QTreeWidget *tree, const QVariant &value)
{
    // Without a match the current item stays as it was.
    if (QTreeWidgetItem *node = FindNodeByData(tree, value))
        tree->setCurrentItem(node);
}

QListWidgetItem *TListViewUtils::FindItemByData(QListWidget *list, const QVariant &value)
{
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->data(Qt::UserRole) == value)
            return list->item(i);
    }
    return nullptr;
}

QTreeWidgetItem *TListViewUtils::FindItemByData(QTreeWidget *list, const QVariant &value)
{
    // Children are not searched, unlike in FindNodeByData, which walks the whole tree.
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        if (list->topLevelItem(i)->data(0, Qt::UserRole) == value)
            return list->topLevelItem(i);
    }
    return nullptr;
}
